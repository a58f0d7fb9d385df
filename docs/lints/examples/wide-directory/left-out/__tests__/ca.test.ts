import { greet } from "../src";

test("greets in ca", () => {
  expect(greet("ca")).toBeTruthy();
});
