import { greet } from "../src";

test("greets in pt", () => {
  expect(greet("pt")).toBeTruthy();
});
