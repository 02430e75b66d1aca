/*
 * The value calls of the C++ core behind a C interface of plain integers
 * and caller-provided byte buffers, for the WebAssembly module: the facts
 * of a type, the strict check of a label and its reason, the lenient
 * parse, the reason a count is not of the day, formatting, conversion
 * between rates, seconds as a fraction, the binary forms read strictly,
 * the spellings of a type and of a real rate, the fields of a label,
 * clock time, and durations and time ranges.
 *
 * Compiled into the WebAssembly module beside the library's eight calls,
 * and natively only into the fuzz target: libtcconv.so does not export
 * these. Nothing here allocates, throws or keeps state.
 *
 * A text input is a pointer and a size: no terminator is needed, and no
 * byte past the size is read. Every output buffer comes with its size;
 * a text output is cut to size - 1 bytes and always terminated (nothing
 * is written for a size of 0), so a buffer of any size is never overrun.
 * TCV_REASON_SIZE and TCCONV_TEXT_SIZE hold every reason and label whole.
 */
#ifndef TCCONV_VALUE_ABI_H
#define TCCONV_VALUE_ABI_H

#include <stdint.h>

#if defined(__GNUC__)
#  define TCV_API __attribute__((visibility("default")))
#else
#  define TCV_API
#endif

/* Bytes that hold the longest reason and its NUL. */
#define TCV_REASON_SIZE 192

/* Bytes that hold the longest reason that lists the choices of a type,
 * and its NUL. */
#define TCV_LIST_REASON_SIZE 320

/* Bytes that hold the longest clock time and its NUL. */
#define TCV_CLOCK_SIZE 40

/* Options of the strict check: the colons form (kept for callers; ':' is
 * read before the frames of every named type), the eight digits HHMMSSFF,
 * and the short form that the writer gives without TC_FULL (10:00;00). */
#define TCV_COLONS 0x00000001u
#define TCV_DIGITS 0x00000002u
#define TCV_SHORT  0x00000004u

/* Rounding of a conversion between rates. */
#define TCV_NEAREST 0u /* halves go up */
#define TCV_DOWN    1u
#define TCV_UP      2u

/* The drop-frame and colour-frame flags of a BCD form's byte 0. */
#define TCV_BCD_DROP  0x00000001u
#define TCV_BCD_COLOR 0x00000002u

/* The facts of one type; every field a 4-byte word or bytes, so that the
 * layout is the same in wasm32 and natively (120 bytes). */
typedef struct TcvTypeFacts {
  uint32_t code;   /* TC_TYPE_ code */
  uint32_t labels; /* labels per second; 0 for a type without a count */
  /* Labels missing at the start of each minute not a multiple of ten. */
  uint32_t dropped;
  /* 1 when the label at index 1199 mod 1200 is missing. */
  uint32_t skips_one_in_1200;
  uint32_t rate_num; /* real frames per second, num / den in lowest terms */
  uint32_t rate_den;
  uint32_t day;       /* frames in one day; 0 for a type without a count */
  uint32_t separator; /* the character before the frames; 0 for none */
  uint32_t letter;    /* the type letter; ' ' when the type has none */
  uint32_t separator_is_mark; /* 1 when the reader takes the separator as
                                 naming this type */
  char name[16];              /* the tool's name, NUL-terminated */
  char description[64];       /* NUL-terminated */
} TcvTypeFacts;

#ifdef __cplusplus
extern "C" {
#endif

/* The sizes and offsets of the buffers and records above, so that a
 * caller reads them from the module instead of restating them: the
 * number for the item, or -1 for an item that names none. */
#define TCV_LAYOUT_REASON_SIZE      0u
#define TCV_LAYOUT_LIST_REASON_SIZE 1u
#define TCV_LAYOUT_FACTS_SIZE       2u /* sizeof (TcvTypeFacts) */
/* 3 onwards: the offset of each member of TcvTypeFacts, in its order. */
#define TCV_LAYOUT_FACTS_CODE              3u
#define TCV_LAYOUT_FACTS_LABELS            4u
#define TCV_LAYOUT_FACTS_DROPPED           5u
#define TCV_LAYOUT_FACTS_SKIPS_ONE_IN_1200 6u
#define TCV_LAYOUT_FACTS_RATE_NUM          7u
#define TCV_LAYOUT_FACTS_RATE_DEN          8u
#define TCV_LAYOUT_FACTS_DAY               9u
#define TCV_LAYOUT_FACTS_SEPARATOR         10u
#define TCV_LAYOUT_FACTS_LETTER            11u
#define TCV_LAYOUT_FACTS_SEPARATOR_IS_MARK 12u
#define TCV_LAYOUT_FACTS_NAME              13u
#define TCV_LAYOUT_FACTS_DESCRIPTION       14u

TCV_API int32_t tcv_layout(uint32_t item);

/* The code of the index-th type, in code order, or -1 past the last. */
TCV_API int32_t tcv_type_code(uint32_t index);

/* Writes the type's facts; returns 0, or -1 (writing nothing) for a code
 * that names no type. */
TCV_API int32_t tcv_type_facts(uint32_t code, TcvTypeFacts* out);

/* The strict check of a label under a whole type word: code (0 takes the
 * type from the text), TC_REVERSE, TC_FIELDS, TC_FRAME_PAIRS,
 * TC_EXTENDED, TC_COLONS and the IRIG subtype. Returns the label's count,
 * or -1 with the reason written. *code, when not NULL, is the type
 * checked against. */
TCV_API int32_t tcv_check_label(const char* text, uint32_t text_size,
                                uint32_t tctype, uint32_t options,
                                uint32_t* code, char* reason,
                                uint32_t reason_size);

/* The strict parse of a value of a type: the count of the label, or -1
 * with the reason written. The code is one type's, never 0. */
TCV_API int32_t tcv_parse(const char* text, uint32_t text_size, uint32_t code,
                          uint32_t options, char* reason, uint32_t reason_size);

/* The reader's count of any text, wrapped into the day, or -1 with the
 * reason written for a type without a count. */
TCV_API int32_t tcv_parse_lenient(const char* text, uint32_t text_size,
                                  uint32_t code, char* reason,
                                  uint32_t reason_size);

/* Why the count is not one of the type's day: writes the reason and
 * returns its length, or returns 0 (writing an empty text) for a count of
 * the day. */
TCV_API int32_t tcv_count_reason(int64_t count, uint32_t code, char* reason,
                                 uint32_t reason_size);

/* Why a count cannot be passed as tc2Range's signed 32-bit count: writes
 * the reason and returns its length, or returns 0 (writing an empty text)
 * for a count that fits. */
TCV_API int32_t tcv_int32_reason(int64_t count, char* reason,
                                 uint32_t reason_size);

/* The TC_ text flags that write the editors' form of the type's labels:
 * ':' before the frames of a non-drop type, the type's ';' for drop
 * frame. OR-ed into the flags of tcv_format. */
TCV_API uint32_t tcv_editor_flags(uint32_t code);

/* The label of a count of the day with the TC_ text flags given; returns
 * its length, or -1 (writing nothing) for a count outside the day. */
TCV_API int32_t tcv_format(uint32_t count, uint32_t code, uint32_t flags,
                           char* out, uint32_t out_size);

/* The frame of type to_code at the same real time, rounded, wrapped into
 * its day. rates, when not NULL, holds four numbers: the source rate's
 * num and den, the target rate's num and den; a num of 0 takes the
 * type's own rate. Returns -1 for a count outside the day, a type without
 * a count, a rate that is not positive or a product past 128 bits. */
TCV_API int32_t tcv_convert(uint32_t count, uint32_t code, uint32_t to_code,
                            uint32_t rounding, const int64_t* rates);

/* The real time of a count of the day in seconds, in lowest terms, as
 * out[0] / out[1]; returns 0, or -1 (writing nothing) for a count outside
 * the day. */
TCV_API int32_t tcv_seconds(uint32_t count, uint32_t code, int64_t* out);

/* A value read from the binary forms; strict (non-zero) takes only the
 * bytes or word written for their count, lenient the count read wrapped
 * into the day. Returns the count, or -1 with the reason written. The BCD
 * reader also gives byte 0's flags as TCV_BCD_DROP | TCV_BCD_COLOR in
 * *flags when not NULL. The input is only read. */
TCV_API int32_t tcv_from_bcd(const uint8_t* bytes, uint32_t code,
                             uint32_t strict, uint32_t* flags, char* reason,
                             uint32_t reason_size);
TCV_API int32_t tcv_from_bytes(const uint8_t* bytes, uint32_t code,
                               uint32_t strict, char* reason,
                               uint32_t reason_size);
TCV_API int32_t tcv_from_packed(uint32_t word, uint32_t code, uint32_t strict,
                                char* reason, uint32_t reason_size);

/* The type code that a name in any case or a rate spelling (29.97,
 * 23.98df) names, or -1 with the refusal written, which lists every
 * choice. A NULL text stands for no type given at all, and gets the
 * reason for that. */
TCV_API int32_t tcv_type_spelling(const char* text, uint32_t text_size,
                                  char* reason, uint32_t reason_size);

/* The index-th rate spelling of the table (names aside), written to out;
 * returns the code of the type it names, or -1 (writing nothing) past the
 * last. */
TCV_API int32_t tcv_spelling(uint32_t index, char* out, uint32_t out_size);

/* A real rate given as a decimal number: a whole number is that rate, a
 * number within 0.01 of a 1001-based rate is that rate. Writes num and den
 * to out[0], out[1] and returns 0, or returns -1 with the reason written. */
TCV_API int32_t tcv_rate_from_real(double fps, int64_t* out, char* reason,
                                   uint32_t reason_size);

/* A rate as the core reads its text: N, N/D or a decimal (29.97, 25.0).
 * Writes num and den, in lowest terms, to out[0], out[1] and returns 0, or
 * returns -1 with the reason written. */
TCV_API int32_t tcv_rate(const char* text, uint32_t text_size, int64_t* out,
                         char* reason, uint32_t reason_size);

/* A rounding by its name: TCV_NEAREST, TCV_DOWN or TCV_UP, or -1 with the
 * reason written. */
TCV_API int32_t tcv_rounding(const char* text, uint32_t text_size, char* reason,
                             uint32_t reason_size);

/* The code of a type given as a number, in the number's decimal text
 * ("4", "25", "29.97"): a named type's code is that type, a rate spelling
 * the type it names, trailing zeros of its places aside; or -1 with the
 * refusal written, which lists every choice. */
TCV_API int32_t tcv_type_number(const char* text, uint32_t text_size,
                                char* reason, uint32_t reason_size);

/* Why tcv_convert with these arguments gives -1: writes the reason and
 * returns its length, or returns 0 (writing an empty text) when it gives
 * a count. */
TCV_API int32_t tcv_convert_reason(uint32_t count, uint32_t code,
                                   uint32_t to_code, const int64_t* rates,
                                   char* reason, uint32_t reason_size);

/* Why a value of `code` does not combine or compare with one of
 * `other_code`: writes the reason and returns its length, or returns 0
 * (writing an empty text) for the same type. */
TCV_API int32_t tcv_other_type(uint32_t code, uint32_t other_code, char* reason,
                               uint32_t reason_size);

/* The BCD bytes of a count of the day, with byte 0's drop-frame and
 * colour flags as TCV_BCD_DROP | TCV_BCD_COLOR asks, into out[0..3];
 * returns 0, or -1 (writing nothing) for a count outside the day. */
TCV_API int32_t tcv_to_bcd(uint32_t count, uint32_t code, uint32_t flags,
                           uint8_t* out);

/* The count of a value of the day moved by `frames` (either sign), wrapped
 * into the day; -1 for a count outside the day. */
TCV_API int32_t tcv_offset(uint32_t count, uint32_t code, int64_t frames);

/* The hours, minutes, seconds and frames of the full label of a count of
 * the day, into out[0..3]; returns 0, or -1 (writing nothing) for a count
 * outside the day. */
TCV_API int32_t tcv_fields(uint32_t count, uint32_t code, uint32_t* out);

/* A value of the day plus (subtract 0) or minus (subtract non-zero) the
 * count of another value, wrapped into the day: the count, or -1 with the
 * reason written when the other value is of another type or either count
 * lies outside its day. */
TCV_API int32_t tcv_combine(uint32_t count, uint32_t code, uint32_t other_count,
                            uint32_t other_code, uint32_t subtract,
                            char* reason, uint32_t reason_size);

/* In the clock-time calls, rate is NULL for the type's real rate, or
 * points at num and den, which must be positive. */

/* The frame of the type at num / den seconds from midnight, rounded as
 * asked and wrapped into the day: the count, or -1 with the reason
 * written. */
TCV_API int32_t tcv_from_seconds(int64_t num, int64_t den, uint32_t code,
                                 uint32_t rounding, const int64_t* rate,
                                 char* reason, uint32_t reason_size);

/* The 64-bit num and den that tcv_from_seconds (duration 0) or
 * tcv_duration_from_seconds (duration non-zero) take for a time given as
 * a double, its exact value, landing on the frame that time lands on in
 * every rounding: 0 with them in out[0..1], or -1 with the reason written
 * (a NaN, an infinity, a time past 64 bits at the rate). */
TCV_API int32_t tcv_exact_seconds(double seconds, uint32_t code,
                                  const int64_t* rate, uint32_t duration,
                                  int64_t* out, char* reason,
                                  uint32_t reason_size);

/* The same for the exact fraction (negative ? -1 : 1) * num / den of any
 * size in lowest terms, the magnitudes as little-endian 64-bit limbs, with
 * scratch room for 2 * den_size + 2 limbs. */
TCV_API int32_t tcv_exact_seconds_limbs(uint32_t negative, const uint64_t* num,
                                        uint32_t num_size, const uint64_t* den,
                                        uint32_t den_size, uint64_t* scratch,
                                        uint32_t code, const int64_t* rate,
                                        uint32_t duration, int64_t* out,
                                        char* reason, uint32_t reason_size);

/* The real time of a count of the day as HH:MM:SS, then the decimal mark
 * ('.' or ',') and `places` (0-9) decimal places, rounded halves up.
 * Returns its length, or -1 with the reason written (nothing in out),
 * also when the hours would pass 64 bits. */
TCV_API int32_t tcv_to_time_string(uint32_t count, uint32_t code,
                                   uint32_t decimal, uint32_t places,
                                   const int64_t* rate, char* out,
                                   uint32_t out_size, char* reason,
                                   uint32_t reason_size);

/* The frame at a clock time HH:MM:SS with up to nine decimal places after
 * '.' or ',', as tcv_from_seconds: the count, or -1 with the reason
 * written. */
TCV_API int32_t tcv_from_time_string(const char* text, uint32_t text_size,
                                     uint32_t code, uint32_t rounding,
                                     const int64_t* rate, char* reason,
                                     uint32_t reason_size);

/* Durations: a signed 64-bit number of frames of a type with a count,
 * with no bound of a day. A call that makes a duration writes its frames
 * to out[0] and returns 0, or returns -1 with the reason written (nothing
 * in out). */

/* Bytes that hold the longest duration label and its NUL. */
#define TCV_DURATION_SIZE 32

/* The duration's label, [-]HH:MM:SS and the type's separator before the
 * frames, hours past 24 as needed: returns its length, or -1 (writing
 * nothing) for a type without a count. */
TCV_API int32_t tcv_duration_format(int64_t frames, uint32_t code, char* out,
                                    uint32_t out_size);

/* The strict reading of a duration label of the type. */
TCV_API int32_t tcv_duration_parse(const char* text, uint32_t text_size,
                                   uint32_t code, int64_t* out, char* reason,
                                   uint32_t reason_size);

/* Why the frames cannot be held exactly as a double: writes the reason
 * and returns its length, or returns 0 (writing an empty text) when they
 * can. */
TCV_API int32_t tcv_duration_exact_reason(int64_t frames, char* reason,
                                          uint32_t reason_size);

/* The operations of tcv_duration_arith: the operand is a duration of
 * operand_code for PLUS and MINUS, a whole number for TIMES, FLOOR_DIV
 * and DIVMOD (the floor quotient to out[0], the remainder, which has the
 * divisor's sign, to out[1]), unused for NEGATE and ABS. */
#define TCV_DURATION_PLUS      0u
#define TCV_DURATION_MINUS     1u
#define TCV_DURATION_NEGATE    2u
#define TCV_DURATION_ABS       3u
#define TCV_DURATION_TIMES     4u
#define TCV_DURATION_FLOOR_DIV 5u
#define TCV_DURATION_DIVMOD    6u

TCV_API int32_t tcv_duration_arith(uint32_t op, int64_t frames, uint32_t code,
                                   int64_t operand, uint32_t operand_code,
                                   int64_t* out, char* reason,
                                   uint32_t reason_size);

/* The duration from a value of the day to another (out - in), signed,
 * without wrapping; refused between types. */
TCV_API int32_t tcv_duration_between(uint32_t in_count, uint32_t in_code,
                                     uint32_t out_count, uint32_t out_code,
                                     int64_t* out, char* reason,
                                     uint32_t reason_size);

/* A value of the day plus (subtract 0) or minus (subtract non-zero) a
 * duration, wrapped into the day: the count, or -1 with the reason
 * written. */
TCV_API int32_t tcv_duration_move(uint32_t count, uint32_t code, int64_t frames,
                                  uint32_t frames_code, uint32_t subtract,
                                  char* reason, uint32_t reason_size);

/* The real time of a duration as the signed fraction out[0] / out[1] in
 * lowest terms, at the type's rate or at `rate` (NULL, or num and den). */
TCV_API int32_t tcv_duration_seconds(int64_t frames, uint32_t code,
                                     const int64_t* rate, int64_t* out,
                                     char* reason, uint32_t reason_size);

/* The real time as [-]HH:MM:SS, the decimal mark and `places` places,
 * hours past 24 as needed: returns its length, or -1 with the reason
 * written (nothing in out). */
TCV_API int32_t tcv_duration_to_time_string(int64_t frames, uint32_t code,
                                            uint32_t decimal, uint32_t places,
                                            const int64_t* rate, char* out,
                                            uint32_t out_size, char* reason,
                                            uint32_t reason_size);

/* The frames at num / den seconds, which may be negative, the magnitude
 * rounded as asked and the sign put back. */
TCV_API int32_t tcv_duration_from_seconds(int64_t num, int64_t den,
                                          uint32_t code, uint32_t rounding,
                                          const int64_t* rate, int64_t* out,
                                          char* reason, uint32_t reason_size);

/* An optional '-' and a clock time, as tcv_duration_from_seconds. */
TCV_API int32_t tcv_duration_from_time_string(
    const char* text, uint32_t text_size, uint32_t code, uint32_t rounding,
    const int64_t* rate, int64_t* out, char* reason, uint32_t reason_size);

/* The frames of to_code that last the same real time, rounded in
 * magnitude; rates as for tcv_convert. */
TCV_API int32_t tcv_duration_convert(int64_t frames, uint32_t code,
                                     uint32_t to_code, uint32_t rounding,
                                     const int64_t* rates, int64_t* out,
                                     char* reason, uint32_t reason_size);

/* Time ranges: a start count of the day and a duration of zero or more
 * frames of its type, with an exclusive end. A call that makes a range
 * writes its start count to out[0] and its frames to out[1] and returns
 * 0, or returns -1 with the reason written (nothing in out). A range
 * given as start, code and frames that is no range (a count outside the
 * day, negative frames, an end past 64 bits) is refused with the reason
 * that tcv_range_make gives. */

/* Bytes that hold the longest range text and its NUL. */
#define TCV_RANGE_SIZE 48

/* A range from a start and a duration of frames_code. */
TCV_API int32_t tcv_range_make(uint32_t start, uint32_t code, int64_t frames,
                               uint32_t frames_code, int64_t* out, char* reason,
                               uint32_t reason_size);

/* The range from an in to an out (exclusive) of the day; an out before
 * the in crosses midnight. */
TCV_API int32_t tcv_range_between(uint32_t in_count, uint32_t in_code,
                                  uint32_t out_count, uint32_t out_code,
                                  int64_t* out, char* reason,
                                  uint32_t reason_size);

/* The same from two labels of the type, each read strictly; the reason
 * starts with "in: " or "out: ". */
TCV_API int32_t tcv_range_between_labels(const char* in_text, uint32_t in_size,
                                         const char* out_text,
                                         uint32_t out_size, uint32_t code,
                                         int64_t* out, char* reason,
                                         uint32_t reason_size);

/* The text form, IN/OUT, the out counted from the midnight before the
 * in: returns its length, or -1 (writing nothing) for no range. */
TCV_API int32_t tcv_range_format(uint32_t start, uint32_t code, int64_t frames,
                                 char* out, uint32_t out_size);

/* Reads the text form. */
TCV_API int32_t tcv_range_parse(const char* text, uint32_t text_size,
                                uint32_t code, int64_t* out, char* reason,
                                uint32_t reason_size);

/* 1 when the range holds the value, else 0 (also between types); -1 for
 * no range. */
TCV_API int32_t tcv_range_contains(uint32_t start, uint32_t code,
                                   int64_t frames, uint32_t count,
                                   uint32_t count_code);

/* The operations of tcv_range_combine: OVERLAPS returns 1 or 0 and
 * writes nothing; INTERSECTION and UNION make a range. */
#define TCV_RANGE_OVERLAPS     0u
#define TCV_RANGE_INTERSECTION 1u
#define TCV_RANGE_UNION        2u

TCV_API int32_t tcv_range_combine(uint32_t op, uint32_t start, uint32_t code,
                                  int64_t frames, uint32_t other_start,
                                  uint32_t other_code, int64_t other_frames,
                                  int64_t* out, char* reason,
                                  uint32_t reason_size);

/* The range of the same frames from a start moved by a duration of
 * offset_code, wrapped into the day. */
TCV_API int32_t tcv_range_shifted(uint32_t start, uint32_t code, int64_t frames,
                                  int64_t offset, uint32_t offset_code,
                                  int64_t* out, char* reason,
                                  uint32_t reason_size);

/* The range of to_code whose start and end stand at the real times of
 * this range's start and end, each rounded the same way; rates as for
 * tcv_convert. */
TCV_API int32_t tcv_range_convert(uint32_t start, uint32_t code, int64_t frames,
                                  uint32_t to_code, uint32_t rounding,
                                  const int64_t* rates, int64_t* out,
                                  char* reason, uint32_t reason_size);

/* Columns: many counts or labels in one call, each as the one-value call
 * above gives it. */

/* The labels of counts[0..n) with the TC_ text flags, as tcv_format
 * writes them, one after another into out, each ended by '\n' (no label
 * holds one), which holds n * TCCONV_TEXT_SIZE bytes; ends[i] gets the
 * offset just past the i-th label's '\n'.
 * Returns the number of labels written: n, or the index of the first
 * count outside the day, where writing stopped. */
TCV_API int32_t tcv_format_many(const uint32_t* counts, uint32_t n,
                                uint32_t code, uint32_t flags, char* out,
                                uint32_t out_size, uint32_t* ends);

/* The counts of n texts, the i-th at texts + spans[2i], spans[2i + 1]
 * bytes long, read as tcv_parse reads them (strict non-zero, with the
 * options) or as tcv_parse_lenient does, into counts[i]; -1 for a text
 * that is not a label. Without coerce, reading stops at the first such
 * text: returns its index, with the reason written. Returns n when every
 * text was read or coerce is non-zero. */
TCV_API int32_t tcv_parse_many(const char* texts, const uint32_t* spans,
                               uint32_t n, uint32_t code, uint32_t options,
                               uint32_t strict, uint32_t coerce,
                               int32_t* counts, char* reason,
                               uint32_t reason_size);

/* The frames of n duration labels, spanned as for tcv_parse_many, each
 * read as tcv_duration_parse reads it, into frames[i] where a double
 * holds them exactly; NaN for any other text under coerce. Without
 * coerce, reading stops at the first such text: returns its index, with
 * the reason written (the label's, or why its frames are no double).
 * Returns n when every text was read or coerce is non-zero. */
TCV_API int32_t tcv_duration_parse_many(const char* texts,
                                        const uint32_t* spans, uint32_t n,
                                        uint32_t code, uint32_t coerce,
                                        double* frames, char* reason,
                                        uint32_t reason_size);

#ifdef __cplusplus
}
#endif

#endif /* TCCONV_VALUE_ABI_H */
