import { greet } from "../src";

test("greets in pl", () => {
  expect(greet("pl")).toBeTruthy();
});
