import { greet } from "../src";

test("greets in nl", () => {
  expect(greet("nl")).toBeTruthy();
});
