import { greet } from "../src";

test("greets in cs", () => {
  expect(greet("cs")).toBeTruthy();
});
