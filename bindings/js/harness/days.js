// The length of a value's day, worked out by hand for the tests: the
// library's day (tc2Maximum + 1), but for df2398 the 24 hours of its
// labels, 1728 frames fewer (one label in 1200 skipped).
import { Timecode, tc2Maximum } from "../src/index.js";

export const dayOf = (name) =>
  name === "df2398" ? 2073600 - 1728 : tc2Maximum(new Timecode(0, name).type) + 1;
