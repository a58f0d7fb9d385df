import { greet } from "../src";

test("greets in es", () => {
  expect(greet("es")).toBeTruthy();
});
