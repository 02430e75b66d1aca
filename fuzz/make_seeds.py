#!/usr/bin/env python3
"""Writes the seed corpus of each fuzz target into fuzz/corpus/<target>/.

Each seed is the target's input layout: little-endian 32-bit words, then
the bytes of a timecode or text. Run from anywhere; it overwrites the seeds.
"""
import pathlib
import struct

ROOT = pathlib.Path(__file__).resolve().parent / "corpus"

TEXT, BCD, BYTES, PACKED = 0x100, 0x200, 0x400, 0x800
REVERSE, EXTENDED = 0x1000, 0x2000
SEPARATORS, FULL, SUFFIX, COLONS = 0x10000, 0x20000, 0x40000, 0x80000
DROP_BIT, COLOR_BIT, PAIRS, FIELDS = 0x100000, 0x200000, 0x400000, 0x10000000
SHIFTED, MERGE = 0x40000000, 0x80000000


def words(*values):
    return b"".join(struct.pack("<I", v & 0xFFFFFFFF) for v in values)


def write(target, seeds):
    folder = ROOT / target
    folder.mkdir(parents=True, exist_ok=True)
    for old in folder.iterdir():
        old.unlink()
    for name, data in seeds.items():
        (folder / name).write_bytes(data)


write("tc2frame", {
    "df_text": words(4, 0) + b"01:00:00;00",
    "code0_mark": words(0, 0) + b"000001.D01",
    "ms_form": words(0, 0) + b"00:00:01.500",
    "fifteen": words(2, 0) + b"::::::::::::::5",
    "high_byte": words(2, 0) + b"0001\xc301",
    "reverse_text": words(2 | REVERSE, 0) + b"04:03:02:01",
    "film_df": words(132, 0) + b"23:59:59+23",
    "bcd_flags": words(16 | BCD | PAIRS, 0) + bytes([0xC1, 0x82, 0x83, 0xC4]),
    "bcd_df": words(4 | BCD, 0) + bytes([0xC1, 0, 0, 0]),
    "bytes_stop": words(2 | BYTES, 0) + bytes([1, 2, 3, 0x3D]),
    "bytes_negative": words(2 | BYTES | REVERSE, 0) + bytes([1, 2, 3, 0xFF]),
    "packed": words(2 | PACKED, 0) + words(0x000850C4),
    "packed_shifted": words(4 | PACKED | SHIFTED, 0) + words(0x8428CD00),
    "irig": words(69 | FIELDS, 0) + b"12:00:00.00",
})

write("tc2string", {
    "df_hour": words(4 | FULL | SEPARATORS, 107892, 0, 0) + b"\0",
    "df_minute": words(4 | SEPARATORS | SUFFIX, 1800, 0, 0) + b"\0",
    "p5994_pairs": words(32 | FULL | SEPARATORS | PAIRS | FIELDS, 5178817, 0, 0) + b"\0",
    "film_df_day": words(132 | FULL | SEPARATORS, 2073599, 0, 0) + b"\0",
    "hundredths_ext": words(68 | FULL | SEPARATORS | SUFFIX | EXTENDED, 10789200, 0, 0) + b"\0",
    "code0_day": words(0 | SEPARATORS, 2589409, 0, 0) + b"\0",
    "reverse": words(4 | SEPARATORS | REVERSE, 107894, 0, 0) + b"\0",
    "irig_g": words(69 | (5 << 24) | FULL | SEPARATORS, 1606321127, 0, 0) + b"\0",
    "bcd_flags": words(4 | BCD | DROP_BIT | COLOR_BIT | REVERSE, 111694, 0, 0) + b"\1",
    "bytes": words(68 | BYTES, 111694, 0, 0) + b"\1",
    "packed_merge": words(2 | PACKED | MERGE, 111694, 0xFFFFFFFF, 0) + b"\1",
    "packed_shifted_merge": words(4 | PACKED | MERGE | SHIFTED, 111694, 0xFFFFFFFF, 0) + b"\1",
    "packed_40h": words(2 | PACKED | EXTENDED, 4427969, 0, 0) + b"\0",
    "irig_packed": words(69 | (5 << 24) | PACKED, 841891836, 0, 0) + b"\0",
})

write("add_colons", {
    "df": words(4) + b"01020304",
    "odd": words(4) + b"1020304",
    "empty_full": words(4 | FULL),
    "short_full": words(4 | FULL) + b"4",
    "long": words(2) + b"12345678901234567890",
    "letters": words(4) + b"ab:cd",
    "film_df": words(132 | COLONS) + b"012345678",
})

write("user_bits", {
    "plain": words(0, 0x0123ABCD) + b"12345678",
    "prefix": words(0, 0xFFFFFFFF) + b"0x123456789",
    "spaces": words(0, 0) + b"12 34 56 78",
    "double_prefix": words(0, 1) + b"0x0x12",
    "lower": words(0, 0xABCDEF01) + b"ffffffffff",
    "high_bytes": words(0, 7) + b"\x80z1\xff2",
})

DIGITS_FORM, COLONS_FORM = 1, 2
write("strict_parse", {
    "df_hour": words(4, 0) + b"01:00:00;00",
    "df_skipped": words(4, 0) + b"00:01:00;00",
    "df_suffix": words(4, 0) + b"01:00:00;00 D",
    "df_colons": words(4, COLONS_FORM) + b"01:00:00:00",
    "df_digits": words(4, DIGITS_FORM) + b"01000000 D",
    "df5994b": words(34, 0) + b"01:00:00;00",
    "df2398_1200": words(132, 0) + b"00:00:49+23",
    "pal_mark": words(4, 0) + b"01:00:00.00",
    "hours_24": words(2, 0) + b"24:00:00:00",
    "code0": words(0, DIGITS_FORM) + b"01000000 P",
    "reverse_ext": words(4 | REVERSE | EXTENDED, 0) + b"29:59:59;99",
    "pairs_fields": words(32 | PAIRS | FIELDS, 0) + b"00:01:00;01",
    "irig": words(69, 0) + b"12:00:00.00",
    "nul_inside": words(4, 0) + b"01:00:00;0\0",
    "long": words(4, DIGITS_FORM) + b"0" * 40,
    "longest_reason": words(0, 3) + b" 1",
})


# value_abi: a type word, a second type code, a 64-bit count (low word
# first), a word of knobs, then the text. Knobs: bits 0-7 the reason
# buffer's size, 8-15 the label buffer's, 16-17 the check's options (1 the
# colons form, 2 the digits form), 18-19 the rounding, bit 20 lenient
# binary readers, 21-23 and 24-30 given rates, bit 31 given rates used.
def knobs(reason=128, label=14, options=0, rounding=0, lenient=0, rates=0):
    return reason | label << 8 | options << 16 | rounding << 18 | lenient << 20 | rates


ABI_COLONS, ABI_DIGITS = 1, 2
write("value_abi", {
    "df_hour": words(4, 8, 107892, 0, knobs()) + b"01:00:00;00",
    "df_skipped_cut": words(4, 8, 1800, 0, knobs(reason=20, label=5)) + b"00:01:00;00",
    "df_suffix": words(4, 2, 0, 0, knobs(rounding=1)) + b"01:00:00;00 D",
    "df_colons": words(4, 1, 5, 0, knobs(options=ABI_COLONS, rounding=2)) + b"01:00:00:00",
    "df_digits": words(4, 132, 0, 0, knobs(options=ABI_DIGITS)) + b"01000000 D",
    "df2398_1200": words(132, 128, 2071872, 0, knobs()) + b"00:00:49+23",
    "df5994b": words(34, 32, 0, 0, knobs(label=12)) + b"01:00:00;00",
    "code0_mark": words(0, 4, 0, 0, knobs()) + b"01:00:00.00",
    "flags_word": words(4 | REVERSE | EXTENDED, 4, 0, 0, knobs()) + b"29:59:59;99",
    "irig": words(69, 69, 0, 0, knobs(reason=1)) + b"12:00:00.00",
    "negative_count": words(8, 4, 0xFFFFFFFF, 0xFFFFFFFF, knobs(reason=0)) + b"",
    "rates": words(2, 8, 90000, 0, knobs(rates=0x80000000 | 30 << 24 | 2 << 21)) + b"00:00:00:00",
    "bcd_flags": words(4, 4, 0, 0, knobs(lenient=1)) + bytes([0xC1, 0, 0, 0]),
    "bcd_strict": words(4, 4, 0, 0, knobs(reason=9)) + bytes([0x00, 0x01, 0x00, 0x00]),
})


# int_column: the byte-order prefix (index into "", @, =, <, >, !), the item
# code (index into bBhHiIlLqQnNfd?xc), the item size (0: the code's own),
# the dimensions, the knobs (1 no strides, 2 reversed, 4 no format), the
# item count, the step in items, the stated length; then the memory.
ORDERS = ["", "@", "=", "<", ">", "!"]
CODES = "bBhHiIlLqQnNfd?xc"


def column(order, code, count, memory, size=0, ndim=1, knobs=0, step=1, length=0):
    head = bytes([ORDERS.index(order), CODES.index(code), size, ndim, knobs])
    return head + words(count, step - 1, length) + memory


COUNTS = struct.pack("<4I", 1, 1800, 107892, 2589407)
write("int_column", {
    "native_u32": column("", "I", 4, COUNTS),
    "little_i32_no_strides": column("<", "i", 4, COUNTS, knobs=1, length=16),
    "big_u16": column(">", "H", 8, COUNTS),
    "network_q_reversed": column("!", "q", 2, COUNTS, knobs=2),
    "standard_l_step": column("=", "l", 2, COUNTS, step=2),
    "native_l": column("@", "l", 2, COUNTS),
    "short_length": column("", "I", 4, COUNTS, knobs=1, length=15),
    "no_format": column("", "B", 16, COUNTS, knobs=4),
    "double": column("", "d", 2, COUNTS),
    "wrong_size": column("<", "I", 4, COUNTS, size=8),
    "two_dims": column("", "B", 2, COUNTS, ndim=2),
    "signed_bytes": column("", "b", 16, bytes(range(248, 256)) * 2),
    "size_t_standard": column("=", "n", 2, COUNTS),
})

# edl_reader: a byte that picks the list's type (its index in the
# target's table: 2 df, 3 pal, 1 ndf, 0 film; the high nibble the other
# type), then an edit list: each fixture and each case of the shared table.
EDL = pathlib.Path(__file__).resolve().parent.parent / "tests" / "data" / "edl"
EDL_TYPES = {"24": 0, "30": 1, "29.97": 2, "25": 3, "50": 4, "59.94": 5,
             "60": 6, "23.976": 7}
edl_seeds = {
    "fcm_changes": bytes([0x32]) + (EDL / "fcm_changes.edl").read_bytes(),
    "dissolve_wipe": bytes([0x23]) + (EDL / "dissolve_wipe.edl").read_bytes(),
    "speed": bytes([0x23]) + (EDL / "speed.edl").read_bytes(),
    "audio_split": bytes([0x31]) + (EDL / "audio_split.edl").read_bytes(),
    "bom_latin1": bytes([0x70]) + (EDL / "bom_latin1.edl").read_bytes(),
}
import json  # noqa: E402
for k, case in enumerate(json.loads((EDL / "findings.json").read_text())["cases"]):
    edl_seeds[f"case_{k:02d}"] = (bytes([EDL_TYPES[case["type"]]])
                                  + case["list"].encode("latin-1"))
write("edl_reader", edl_seeds)

# subs_reader and scc_reader: a subtitle or caption file, each fixture and
# each case of the shared table of findings.
SUBS = EDL.parent / "subs"
subs_cases = json.loads((SUBS / "findings.json").read_text())["cases"]
for target, kind, suffixes in (("subs_reader", "subs", (".srt", ".vtt")),
                               ("scc_reader", "scc", (".scc",))):
    seeds = {p.stem: p.read_bytes() for p in sorted(SUBS.iterdir())
             if p.suffix in suffixes}
    for k, case in enumerate(subs_cases):
        if case["kind"] == kind:
            seeds[f"case_{k:02d}"] = case["file"].encode("latin-1")
    write(target, seeds)
