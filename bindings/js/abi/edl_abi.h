/*
 * The edit-list calls of the C++ core (tcconv/files/edl.hpp) behind a C
 * interface, for the WebAssembly module: a list read into its events and
 * findings, checked, offset, conformed to another rate and relabelled.
 *
 * Unlike the value calls, these allocate, as the core's file readers do.
 * The caller places the list's bytes in the module's memory with
 * tcv_edl_alloc, makes the call, and gives the block back with
 * tcv_edl_free. Every call answers with a block that the module
 * allocates with its malloc and the caller frees with tcv_edl_free; 0
 * when the module is out of memory. A call keeps nothing between calls:
 * each reads the list anew from the bytes given.
 *
 * A block is a run of little-endian 32-bit words; a text in it is its
 * length in bytes, then its bytes, padded with zeros to a 4-byte
 * boundary; a 64-bit number is its low word, then its high word. Every
 * block starts with its size in bytes and a status: 0, or 1 when an
 * argument was refused, followed then by the reason as a text and nothing
 * else.
 *
 *   finding: line, column, reason (a text)
 *   findings: their number, then each finding
 *   label: its text as in the file, 1 and its count or 0 and 0
 *   range: 1, start count, frames (64-bit), or 0, 0, 0, 0
 *   event: line, type code, number, reel, channels as written, transition
 *          (texts), channels (bit 0 V, bit n An), 1 and the transition's
 *          frames (64-bit) or 0, 0, 0; the four labels (source in and
 *          out, record in and out); the source and record ranges; 1 and
 *          the M2 line's line, its speed in units of 10^-places frames a
 *          second (64-bit), places, its timecode (a label), or 0 and as
 *          many zero words
 *
 *   split: line, type code, the delay as written (a text), 1 and its
 *          frames (64-bit) or 0, 0, 0
 *
 *   tcv_edl_read:  the list type's code, the events (their number, then
 *                  each event), the findings of reading, the splits
 *                  (their number, then each split)
 *   tcv_edl_check: the findings of reading and of the checks
 *   the rest:      the list's bytes (a text), the findings; where any,
 *                  the bytes are those given
 */
#ifndef TCCONV_EDL_ABI_H
#define TCCONV_EDL_ABI_H

#include <stdint.h>

#include "value_abi.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Room for n bytes in the module's memory, or 0; and its release. */
TCV_API void* tcv_edl_alloc(uint32_t size);
TCV_API void tcv_edl_free(void* block);

/* The list read at the rate of the type (a code with a frame count). */
TCV_API void* tcv_edl_read(const char* bytes, uint32_t size, uint32_t code);

TCV_API void* tcv_edl_check(const char* bytes, uint32_t size, uint32_t code);

/* Every timecode of the side ("record", "source" or "both", read as the
 * tool reads --side) moved by the offset: a signed number of frames or a
 * duration label counted in the type by_code, read as the tool reads --by
 * with --by-type; refused where that type has other labels a second than
 * the list type. */
TCV_API void* tcv_edl_offset(const char* bytes, uint32_t size, uint32_t code,
                             const char* by, uint32_t by_size, const char* side,
                             uint32_t side_size, uint32_t by_code);

/* Conformed to the type `to` with a rounding (TCV_NEAREST, TCV_DOWN,
 * TCV_UP). */
TCV_API void* tcv_edl_conform(const char* bytes, uint32_t size, uint32_t code,
                              uint32_t to, uint32_t rounding);

TCV_API void* tcv_edl_relabel(const char* bytes, uint32_t size, uint32_t code,
                              uint32_t to);

#ifdef __cplusplus
}
#endif

#endif /* TCCONV_EDL_ABI_H */
