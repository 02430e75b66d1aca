/*
 * tcconv: conversions between frame counts and SMPTE-style timecodes.
 *
 * Every call takes one unsigned 32-bit type word (the "tctype"): a type
 * code in bits 0-7, an encoding selector in bits 8-11, one-bit flags and,
 * for IRIG, a subtype in bits 24-27. Build it by OR-ing one TC_TYPE_ code,
 * at most one TC_FMT_ selector, any flags and at most one IRIG subtype.
 *
 * The library keeps no state, allocates nothing and writes only into the
 * memory passed in. Output buffers carry no size argument: provide the
 * sizes given beside each function. A NULL output pointer is never
 * written through; the function then returns its usual result.
 */
#ifndef TCCONV_H
#define TCCONV_H

#include <stdint.h>

#define TCCONV_VERSION_MAJOR 1
#define TCCONV_VERSION_MINOR 1
#define TCCONV_VERSION_PATCH 0
/* One number for compile-time comparisons: 10000 * major + 100 * minor
 * + patch, so 1.2.3 is 10203. */
#define TCCONV_VERSION_NUMBER                                  \
  (TCCONV_VERSION_MAJOR * 10000 + TCCONV_VERSION_MINOR * 100 + \
   TCCONV_VERSION_PATCH)

#if defined(__GNUC__)
#  define TCCONV_API __attribute__((visibility("default")))
#else
#  define TCCONV_API
#endif

/* Bytes to provide for each output: the longest text that tc2String
 * writes and its NUL, the longest name of tctype2String and its NUL, and
 * the eight hex digits of ub2String and their NUL. The binary encodings
 * are exactly 4 bytes. */
#define TCCONV_TEXT_SIZE     14
#define TCCONV_NAME_SIZE     19
#define TCCONV_USERBITS_SIZE 9

/* The type code and the encoding selector, each read as one whole value:
 * (tctype & TC_TYPE_MASK) is compared with a TC_TYPE_ code, never tested
 * bit by bit, and (tctype & TC_FMT_MASK) with a TC_FMT_ selector. */
#define TC_TYPE_MASK 0x000000FFu
#define TC_FMT_MASK  0x00000F00u

/* Type codes (bits 0-7). A code is one whole value, never a set of bits:
 * TC_TYPE_DF_720P_B (0x22) is its own type, not TC_TYPE_DF_720P with
 * TC_TYPE_NDF, and TC_TYPE_HUNDREDTHS (0x44) is not TC_TYPE_NDF_720P with
 * TC_TYPE_DF. Every other code, 0 included, is accepted; each function
 * answers it with its own default, given beside the function. */
#define TC_TYPE_FILM         0x00000001u /* 24 labels per second */
#define TC_TYPE_NDF          0x00000002u /* 30, non-drop */
#define TC_TYPE_DF           0x00000004u /* 29.97 drop frame */
#define TC_TYPE_PAL          0x00000008u /* 25 */
#define TC_TYPE_PAL_720P     0x00000010u /* 50 */
#define TC_TYPE_DF_720P      0x00000020u /* 59.94 drop frame */
#define TC_TYPE_DF_720P_B    0x00000022u /* 59.94, read with 2 labels dropped */
#define TC_TYPE_NDF_720P     0x00000040u /* 60 */
#define TC_TYPE_HUNDREDTHS   0x00000044u /* 100 per second */
#define TC_TYPE_IRIG         0x00000045u /* IRIG time of day */
#define TC_TYPE_FILM_2398    0x00000080u /* 23.98, counted as 24 */
#define TC_TYPE_FILM_2398_DF 0x00000084u /* 23.98 drop frame */

/* Encoding selectors (bits 8-11, compared as one value). */
#define TC_FMT_TEXT   0x00000100u
#define TC_FMT_BCD    0x00000200u
#define TC_FMT_BYTES  0x00000400u
#define TC_FMT_PACKED 0x00000800u

/* Flags. */
#define TC_REVERSE        0x00001000u /* fields ordered frames..hours */
#define TC_EXTENDED       0x00002000u /* counts past one day, up to 99 h */
#define TC_SEPARATORS     0x00010000u /* text: separators between fields */
#define TC_FULL           0x00020000u /* text: all four fields, two digits */
#define TC_SUFFIX         0x00040000u /* text: a space and the type letter */
#define TC_COLONS         0x00080000u /* text: ":" before the last field */
#define TC_BCD_DROP_BIT   0x00100000u /* BCD: drop-frame flag in byte 0 */
#define TC_BCD_COLOR_BIT  0x00200000u /* BCD: color-frame flag in byte 0 */
#define TC_FRAME_PAIRS    0x00400000u /* 50/60 types: frames count pairs */
#define TC_IRIG_SUBTYPE   0x0F000000u /* IRIG subtype n as n << 24 */
#define TC_FIELDS         0x10000000u /* counts are video fields */
#define TC_PACKED_SHIFTED 0x40000000u /* packed layout 7 bits higher */
#define TC_PACKED_MERGE   0x80000000u /* packed: keep caller's outside bits */

/* The IRIG time value that tc2String takes in place of a count for
 * TC_TYPE_IRIG: hours in bits 26-31, minutes in bits 20-25, seconds in
 * bits 14-19 and milliseconds in bits 0-13. Each part is masked to its
 * width. */
#define TC_IRIG_TIME(hours, minutes, seconds, milliseconds)                  \
  ((((uint32_t)(hours)&0x3Fu) << 26) | (((uint32_t)(minutes)&0x3Fu) << 20) | \
   (((uint32_t)(seconds)&0x3Fu) << 14) | ((uint32_t)(milliseconds)&0x3FFFu))

#ifdef __cplusplus
extern "C" {
#endif

/* The day. A day of a type is tc2Maximum(tctype) + 1 counts: 24 hours of
 * its frames, or of its video fields under TC_FIELDS for the types whose
 * day widens (all but the 50 and 60 label types, whose day stays in
 * frames). Counts of one day are 0 to tc2Maximum(tctype). */

/* The last count of one day: from 2073599 (24 labels per second) to
 * 17279998 (hundredths under TC_FIELDS); always positive. Reads only the
 * type code and TC_FIELDS. A code without a type of its own, IRIG
 * included, has the day of TC_TYPE_DF. */
TCCONV_API int32_t tc2Maximum(uint32_t tctype);

/* The count wrapped into one day, 0 to tc2Maximum(tctype), with one
 * exception: a negative count has the day added once, so a count below
 * minus one day stays negative. Reads only the type code and TC_FIELDS. */
TCCONV_API int32_t tc2Range(int32_t count, uint32_t tctype);

/* Writes the type's display name and a NUL, at most TCCONV_NAME_SIZE
 * bytes; for TC_TYPE_IRIG the name carries the subtype. A code without a
 * name of its own, TC_TYPE_NDF among them, is named "NTSC Non-Drop".
 * Returns 0. */
TCCONV_API int32_t tctype2String(uint32_t tctype, char* out);

/* Writes the count as a timecode in the selected encoding: text and a NUL
 * (at most TCCONV_TEXT_SIZE bytes) or exactly 4 bytes for the BCD, byte
 * and packed forms. Returns 0.
 *
 * Without TC_EXTENDED and TC_FIELDS a count within one day is written as
 * it is, and so is a count of exactly one day, as 24:00:00 and frame 00.
 * A greater count is written as the last count of the day.
 *
 * With TC_EXTENDED a count may run on past one day: below 99 hours of the
 * type it is written as it is, from 99 hours up as the last frame of hour
 * 99. With TC_FIELDS the count is of video fields and written as its
 * frame; without TC_EXTENDED a count past the second field of one day past
 * the last frame is written as the last frame, and for the 50 and 60 label
 * types, whose day stays in frames, a field count past one day of frames
 * is written as the last frame of half a day. Under either flag a count whose
 * frame reaches 100 hours of TC_TYPE_DF (10789200 frames), whatever the
 * type, is written as 99:59:59 and the type's last frame label.
 *
 * A code without a type of its own is written at 30 labels per second,
 * without dropped labels, within the day of TC_TYPE_DF. For TC_TYPE_IRIG
 * the count is an IRIG time of day packed by TC_IRIG_TIME. */
TCCONV_API int32_t tc2String(uint32_t count, uint32_t tctype, char* out);

/* Reads a timecode in the selected encoding and returns its count, also
 * stored in *count. Text is read up to 15 characters; the BCD form's four
 * bytes are written back with their flag bits cleared.
 *
 * Fields are not range-checked: each is summed as it stands, so a count
 * may exceed one day (up to twice 255 hours under TC_FIELDS, still below
 * 2^31) and a dropped label reads as the count two labels earlier.
 *
 * Returns 0 (and stores 0) for a NULL timecode, and -1 (storing
 * 0xFFFFFFFF) for a code without a count: IRIG and every code that is not
 * one of the eleven counted types. Code 0 in the text form takes the type
 * that the text's separator or letter names, else TC_TYPE_NDF; in the BCD
 * and byte forms it reads as TC_TYPE_NDF; in the packed form it has no
 * count. */
TCCONV_API int32_t tc2Frame(char* timecode, uint32_t tctype, uint32_t* count);

/* Copies the n characters of digits into out with separators between pairs
 * counted from the end, the type's separator before the last pair and ":"
 * between the others: out needs n + s + 1 bytes, where s = (n - 1) / 2 for
 * n >= 1 and 0 for an empty input, and at least 12 under TC_FULL, which
 * first fills them with "00:00:00:00". A code without a separator of its
 * own takes ":". Returns 0. */
TCCONV_API int32_t tc2AddColons(char* out, const char* digits, uint32_t tctype);

/* Writes the user bits as eight upper-case hex digits and a NUL
 * (TCCONV_USERBITS_SIZE bytes). The type word is not read. Returns 0. */
TCCONV_API int32_t ub2String(uint32_t userbits, uint32_t tctype, char* out);

/* Reads hex digits after an optional leading "0x" from the next eight
 * characters, skipping the others, and stops at a NUL; returns the value,
 * also stored in *userbits. The type word is not read. */
TCCONV_API uint32_t ub2Value(const char* text, uint32_t tctype,
                             uint32_t* userbits);

#ifdef __cplusplus
}
#endif

#endif /* TCCONV_H */
