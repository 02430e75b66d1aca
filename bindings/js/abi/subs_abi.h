/*
 * The subtitle and caption calls of the C++ core (tcconv/files/subtitles.hpp
 * for SRT and WebVTT, tcconv/files/scc.hpp for caption files) behind a C
 * interface, for the WebAssembly module: a file read into its cues or
 * captions and findings, checked, shifted, conformed, snapped, listed as
 * labels and relabelled.
 *
 * The calls work as the edit-list calls of edl_abi.h do: the caller
 * places the file's bytes and any text argument in the module's memory
 * with tcv_edl_alloc, and frees them and the block each call answers with
 * (0 when the module is out of memory) with tcv_edl_free. The blocks are
 * laid out as edl_abi.h describes (a size, a status, and on a refusal of
 * an argument its reason as a text), and hold:
 *
 *   time: the time as written (a text), then 1 and its milliseconds
 *         (64-bit), or 0, 0, 0 where it was not read
 *   cue: ordinal, line of its timing line, index or identifier (a text,
 *        empty where there is none), in and out (times), settings and
 *        text (texts), timestamps (their number, then each: milliseconds,
 *        64-bit)
 *   row: index (a text), line, the in and out counts, frames (64-bit)
 *   caption: line, label as written (a text), 1 and its count or 0 and
 *            0, the type code its mark before the frames says, words (a
 *            text)
 *
 *   tcv_subs_read:  the format's name (a text: SRT or WebVTT), the cues
 *                   (their number, then each cue), the findings of reading
 *   tcv_subs_cues:  the rows (their number, then each row), the findings
 *   tcv_scc_read:   the type code of the file's labels (df, or ndf where
 *                   none says), the line that said it (0 for none), the
 *                   captions (their number, then each), the findings of
 *                   reading
 *   the checks:     the findings of reading and of the checks
 *   the rest:       the file's bytes (a text), the findings; where any,
 *                   the bytes are those given
 */
#ifndef TCCONV_SUBS_ABI_H
#define TCCONV_SUBS_ABI_H

#include <stdint.h>

#include "value_abi.h"

#ifdef __cplusplus
extern "C" {
#endif

/* A subtitle file, SRT or WebVTT as its first line says. */
TCV_API void* tcv_subs_read(const char* bytes, uint32_t size);

TCV_API void* tcv_subs_check(const char* bytes, uint32_t size);

/* Every time moved by a number of milliseconds, either way. */
TCV_API void* tcv_subs_shift(const char* bytes, uint32_t size, int64_t ms);

/* Every time moved by a shift written as the tool reads --by: a signed
 * clock time or decimal seconds. */
TCV_API void* tcv_subs_shift_text(const char* bytes, uint32_t size,
                                  const char* by, uint32_t by_size);

/* Every time multiplied by from / to (real rates, num and den) and
 * rounded to the millisecond (TCV_NEAREST, TCV_DOWN, TCV_UP). */
TCV_API void* tcv_subs_conform(const char* bytes, uint32_t size,
                               int64_t from_num, int64_t from_den,
                               int64_t to_num, int64_t to_den,
                               uint32_t rounding);

/* Every time moved to a frame of the type by the rounding. */
TCV_API void* tcv_subs_snap(const char* bytes, uint32_t size, uint32_t code,
                            uint32_t rounding);

/* The cues as labels of the type, each time at its frame by the rounding. */
TCV_API void* tcv_subs_cues(const char* bytes, uint32_t size, uint32_t code,
                            uint32_t rounding);

/* A caption file. */
TCV_API void* tcv_scc_read(const char* bytes, uint32_t size);

TCV_API void* tcv_scc_check(const char* bytes, uint32_t size);

/* Every timecode moved by an offset written as the tool reads --by: a
 * signed number of frames or a duration label of the file's labels. */
TCV_API void* tcv_scc_shift(const char* bytes, uint32_t size, const char* by,
                            uint32_t by_size);

/* Every timecode moved by a duration of frames of the type. */
TCV_API void* tcv_scc_shift_by(const char* bytes, uint32_t size, int64_t frames,
                               uint32_t code);

/* The same frame counts written as labels of the type. */
TCV_API void* tcv_scc_relabel(const char* bytes, uint32_t size, uint32_t to);

#ifdef __cplusplus
}
#endif

#endif /* TCCONV_SUBS_ABI_H */
