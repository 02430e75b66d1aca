// tcconv for JavaScript: the eight calls of the library, built for
// WebAssembly, under their C names; the TC_ constants; and timecode values.
export * from "./constants.js";
export {
  tc2AddColons,
  tc2Frame,
  tc2Maximum,
  tc2Range,
  tc2String,
  tctype2String,
  ub2String,
  ub2Value,
} from "./raw.js";
export {
  InvalidTimecodeError,
  Timecode,
  TYPE_NAMES,
  TYPE_SPELLINGS,
  checkLabel,
  formatMany,
  isValid,
  parseMany,
  parseRate,
  rate,
  typeFacts,
  typeName,
} from "./timecode.js";
export { Duration, TimeRange } from "./duration.js";
export { EdlError, EdlList, edl } from "./edl.js";
export { SubtitleFile, SubtitleError, subtitles } from "./subtitles.js";
export { CaptionFile, SccError, scc } from "./scc.js";
