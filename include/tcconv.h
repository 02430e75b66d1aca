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
#define TCCONV_VERSION_MINOR 0
#define TCCONV_VERSION_PATCH 0
/* One number for compile-time comparisons: 10000 * major + 100 * minor
 * + patch, so 1.2.3 is 10203. */
#define TCCONV_VERSION_NUMBER                                  \
  (TCCONV_VERSION_MAJOR * 10000 + TCCONV_VERSION_MINOR * 100 + \
   TCCONV_VERSION_PATCH)

#if defined(_WIN32) && !defined(TCCONV_STATIC)
#  ifdef TCCONV_BUILDING
#    define TCCONV_API __declspec(dllexport)
#  else
#    define TCCONV_API __declspec(dllimport)
#  endif
#elif defined(__GNUC__)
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

/* Type codes (bits 0-7). */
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

/* Last valid count of one day for the type; widened by TC_FIELDS for the
 * types whose day widens. */
TCCONV_API int32_t tc2Maximum(uint32_t tctype);

/* The count wrapped into one day: a negative count has the day added
 * once, any other is reduced modulo the day. */
TCCONV_API int32_t tc2Range(int32_t count, uint32_t tctype);

/* Writes the type's display name and a NUL; out needs 19 bytes. Returns 0. */
TCCONV_API int32_t tctype2String(uint32_t tctype, char* out);

/* Writes the count as a timecode in the selected encoding: text with a NUL
 * (14 bytes) or exactly 4 bytes for BCD, byte and packed forms. For the
 * IRIG type the count is a packed time of day. Returns 0. */
TCCONV_API int32_t tc2String(uint32_t count, uint32_t tctype, char* out);

/* Reads a timecode in the selected encoding and returns its frame count,
 * also stored in *count. Returns 0 for a NULL timecode and -1 (storing
 * 0xFFFFFFFF) for a type without a count. Text is read up to 15
 * characters; the BCD form's four bytes are written back masked. */
TCCONV_API int32_t tc2Frame(char* timecode, uint32_t tctype, uint32_t* count);

/* Copies the n characters of digits into out with separators between pairs
 * counted from the end: out needs n + s + 1 bytes, where s = (n - 1) / 2 for
 * n >= 1 and 0 for an empty input, and at least 12 under TC_FULL.
 * Returns 0. */
TCCONV_API int32_t tc2AddColons(char* out, const char* digits, uint32_t tctype);

/* Writes the user bits as eight upper-case hex digits and a NUL (9 bytes).
 * Returns 0. */
TCCONV_API int32_t ub2String(uint32_t userbits, uint32_t tctype, char* out);

/* Reads up to eight hex digits after an optional leading "0x", skipping
 * other characters; returns the value, also stored in *userbits. */
TCCONV_API uint32_t ub2Value(const char* text, uint32_t tctype,
                             uint32_t* userbits);

#ifdef __cplusplus
}
#endif

#endif /* TCCONV_H */
