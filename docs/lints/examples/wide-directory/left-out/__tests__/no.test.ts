import { greet } from "../src";

test("greets in no", () => {
  expect(greet("no")).toBeTruthy();
});
