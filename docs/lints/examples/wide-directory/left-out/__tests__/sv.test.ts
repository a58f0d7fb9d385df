import { greet } from "../src";

test("greets in sv", () => {
  expect(greet("sv")).toBeTruthy();
});
