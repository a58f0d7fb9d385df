import { greet } from "../src";

test("greets in ja", () => {
  expect(greet("ja")).toBeTruthy();
});
