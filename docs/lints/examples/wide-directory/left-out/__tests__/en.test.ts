import { greet } from "../src";

test("greets in en", () => {
  expect(greet("en")).toBeTruthy();
});
