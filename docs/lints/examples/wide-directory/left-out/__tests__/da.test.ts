import { greet } from "../src";

test("greets in da", () => {
  expect(greet("da")).toBeTruthy();
});
