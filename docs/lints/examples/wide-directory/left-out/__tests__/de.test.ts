import { greet } from "../src";

test("greets in de", () => {
  expect(greet("de")).toBeTruthy();
});
