import { greet } from "../src";

test("greets in fr", () => {
  expect(greet("fr")).toBeTruthy();
});
