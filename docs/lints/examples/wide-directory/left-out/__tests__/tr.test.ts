import { greet } from "../src";

test("greets in tr", () => {
  expect(greet("tr")).toBeTruthy();
});
