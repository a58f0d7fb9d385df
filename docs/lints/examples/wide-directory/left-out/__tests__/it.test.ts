import { greet } from "../src";

test("greets in it", () => {
  expect(greet("it")).toBeTruthy();
});
