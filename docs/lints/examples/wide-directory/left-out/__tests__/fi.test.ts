import { greet } from "../src";

test("greets in fi", () => {
  expect(greet("fi")).toBeTruthy();
});
