// The TC_ constants of the library's header, under the same names.

export const TC_TYPE_MASK = 0x000000FF;
export const TC_FMT_MASK = 0x00000F00;
export const TC_TYPE_FILM = 0x00000001; // 24 labels per second
export const TC_TYPE_NDF = 0x00000002; // 30, non-drop
export const TC_TYPE_DF = 0x00000004; // 29.97 drop frame
export const TC_TYPE_PAL = 0x00000008; // 25
export const TC_TYPE_PAL_720P = 0x00000010; // 50
export const TC_TYPE_DF_720P = 0x00000020; // 59.94 drop frame
export const TC_TYPE_DF_720P_B = 0x00000022; // 59.94, read with 2 labels dropped
export const TC_TYPE_NDF_720P = 0x00000040; // 60
export const TC_TYPE_HUNDREDTHS = 0x00000044; // 100 per second
export const TC_TYPE_IRIG = 0x00000045; // IRIG time of day
export const TC_TYPE_FILM_2398 = 0x00000080; // 23.98, counted as 24
export const TC_TYPE_FILM_2398_DF = 0x00000084; // 23.98 drop frame
export const TC_FMT_TEXT = 0x00000100;
export const TC_FMT_BCD = 0x00000200;
export const TC_FMT_BYTES = 0x00000400;
export const TC_FMT_PACKED = 0x00000800;
export const TC_REVERSE = 0x00001000; // fields ordered frames..hours
export const TC_EXTENDED = 0x00002000; // counts past one day, up to 99 h
export const TC_SEPARATORS = 0x00010000; // text: separators between fields
export const TC_FULL = 0x00020000; // text: all four fields, two digits
export const TC_SUFFIX = 0x00040000; // text: a space and the type letter
export const TC_COLONS = 0x00080000; // text: ":" before the last field
export const TC_BCD_DROP_BIT = 0x00100000; // BCD: drop-frame flag in byte 0
export const TC_BCD_COLOR_BIT = 0x00200000; // BCD: color-frame flag in byte 0
export const TC_FRAME_PAIRS = 0x00400000; // 50/60 types: frames count pairs
export const TC_IRIG_SUBTYPE = 0x0F000000; // IRIG subtype n as n << 24
export const TC_FIELDS = 0x10000000; // counts are video fields
export const TC_PACKED_SHIFTED = 0x40000000; // packed layout 7 bits higher
export const TC_PACKED_MERGE = 0x80000000; // packed: keep caller's outside bits

// The IRIG time value that tc2String takes in place of a count for
// TC_TYPE_IRIG: hours in bits 26-31, minutes 20-25, seconds 14-19 and
// milliseconds 0-13, each masked to its width.
export function TC_IRIG_TIME(hours, minutes, seconds, milliseconds) {
  return (
    (((hours & 0x3f) << 26) |
      ((minutes & 0x3f) << 20) |
      ((seconds & 0x3f) << 14) |
      (milliseconds & 0x3fff)) >>>
    0
  );
}
