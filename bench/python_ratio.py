#!/usr/bin/env python3
"""Cost of each Python call beside a bare ctypes call of the same C function.

The bare call is what a caller writes by hand: the library loaded with
ctypes.CDLL, the function bound once with argtypes and restype, a buffer
made once, the type word a plain int, and the result taken out of the
buffer (text as bytes, not decoded; text input already bytes). The last
column is the cheapest call ctypes can make of the same function (the
lock held and no argument types). All run over the same inputs,
interleaved, in one process; the time of the empty loop is subtracted
from each loop of single calls. The column calls convert a whole day of
df counts (a list of ints, and an array('I')) or labels in one call, and
their row gives the time per label. Beside them, with no limit, the
cheapest way CPython itself makes such a list: str.split of the day's
labels joined into one text, which makes and frees the same number of
str objects of the same lengths and converts nothing.
Exits 1 when a raw call is above 1/4 of its bare call, a value made,
written or parsed, a difference of two timecodes, a duration written or
a range's containment test above one bare call of tc2String, or a column call above 1/8 of a
bare call per label.

  bench/python_ratio.py [--build DIR] [--rounds N] [--calls N] [--no-limits]

The package is the one staged in the build folder DIR (with its built
extension) when given, else the one Python imports.
"""
import argparse
from array import array
import ctypes
import os
import sys
import timeit

RAW_LIMIT = 0.25
VALUE_LIMIT = 1.0
COLUMN_LIMIT = 0.125


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", help="a build folder of this tree")
    parser.add_argument("--rounds", type=int, default=7)
    parser.add_argument("--calls", type=int, default=20000)
    parser.add_argument("--no-limits", action="store_true",
                        help="print the ratios, exit 0 whatever they are")
    args = parser.parse_args()
    if args.build:
        sys.path.insert(0, os.path.join(args.build, "bindings", "python"))
    import tcconv
    from tcconv import Flag, Timecode, Type

    # The library that the package's extension linked.
    path = next(line.split()[-1] for line in open("/proc/self/maps")
                if "libtcconv.so" in line)
    lib = ctypes.CDLL(path)
    u32, i32 = ctypes.c_uint32, ctypes.c_int32

    def bind(name, restype, argtypes):
        func = lib[name]
        func.restype, func.argtypes = restype, argtypes
        return func

    write = bind("tc2String", i32, [u32, u32, ctypes.c_void_p])
    read = bind("tc2Frame", i32, [ctypes.c_void_p, u32, ctypes.c_void_p])
    fast = ctypes.PyDLL(path)
    fast_write, fast_read = fast["tc2String"], fast["tc2Frame"]
    fast_write.restype = fast_read.restype = i32
    text_buf = ctypes.create_string_buffer(14)
    four_buf = ctypes.create_string_buffer(4)
    word_buf = ctypes.c_uint32(0)
    word_ref = ctypes.byref(word_buf)
    count_buf = ctypes.c_uint32(0)
    count_ref = ctypes.byref(count_buf)

    full = Flag.SEPARATORS | Flag.FULL
    df_text = int(Type.DF) | 0x100 | int(full)
    df_bcd, df_bytes, df_packed = 0x204, 0x404, 0x804
    counts = list(range(0, 2589408, 2589408 // args.calls))[:args.calls]
    texts = [tcconv.to_text(n, Type.DF, full) for n in counts]
    btexts = [t.encode() for t in texts]
    bcds = [tcconv.to_bcd(n, Type.DF) for n in counts]
    byte_forms = [tcconv.to_bytes(n, Type.DF) for n in counts]
    packs = [tcconv.to_packed(n, Type.DF) for n in counts]

    def bare_to_text():
        for n in counts:
            write(n, df_text, text_buf)
            text_buf.value

    def fast_to_text():
        for n in counts:
            fast_write(n, df_text, text_buf)
            text_buf.value

    def fast_from_text():
        for t in btexts:
            fast_read(t, df_text, None)

    def bare_to_four(word):
        def run():
            for n in counts:
                write(n, word, four_buf)
                four_buf.raw
        return run

    def bare_to_packed():
        for n in counts:
            word_buf.value = 0
            write(n, df_packed, word_ref)
            word_buf.value

    def bare_from_text():
        for t in btexts:
            read(t, df_text, count_ref)

    def bare_from_four(data, word):
        def run():
            for d in data:
                read(d, word, count_ref)
        return run

    def bare_from_packed():
        for p in packs:
            word_buf.value = p
            read(word_ref, df_packed, count_ref)

    to_text, from_text = tcconv.to_text, tcconv.from_text
    to_bcd, from_bcd = tcconv.to_bcd, tcconv.from_bcd
    to_bytes, from_bytes = tcconv.to_bytes, tcconv.from_bytes
    to_packed, from_packed = tcconv.to_packed, tcconv.from_packed
    DF = Type.DF

    def ours_to_text():
        for n in counts:
            to_text(n, DF, full)

    def ours(call, inputs):
        def run():
            for x in inputs:
                call(x, DF)
        return run

    def value_format():
        for n in counts:
            str(Timecode(n, DF))

    def value_format_name():
        for n in counts:
            str(Timecode(n, "df"))

    def value_parse():
        for t in texts:
            Timecode.parse(t, DF)

    def value_make():
        for n in counts:
            Timecode(n, DF)

    def value_from_label():
        for t in texts:
            Timecode(t, DF)

    from tcconv import Duration, TimeRange
    stamps = [Timecode(n, DF) for n in counts]
    noon = Timecode(1294704, DF)
    durations = [Duration(n - 1294704, DF) for n in counts]
    shot = TimeRange.between(Timecode(0, DF), noon)

    def value_difference():
        for t in stamps:
            t - noon

    def duration_format():
        for d in durations:
            str(d)

    def range_contains():
        contains = shot.contains
        for t in stamps:
            contains(t)

    day = list(range(2589408))
    day_labels = tcconv.format_many(day, DF)
    format_many, parse_many = tcconv.format_many, tcconv.parse_many

    def column_format():
        format_many(day, DF)

    day_array = array("I", day)

    def column_format_array():
        format_many(day_array, DF)

    def column_parse():
        parse_many(day_labels, DF)

    day_text = " ".join(day_labels)

    def split_labels():
        day_text.split(" ")

    def empty():
        for n in counts:
            pass

    fastest = {"to_text": fast_to_text, "from_text": fast_from_text}
    rows = [
        ("to_text", ours_to_text, bare_to_text, RAW_LIMIT),
        ("from_text", ours(from_text, texts), bare_from_text, RAW_LIMIT),
        ("to_bcd", ours(to_bcd, counts), bare_to_four(df_bcd), RAW_LIMIT),
        ("from_bcd", ours(from_bcd, bcds),
         bare_from_four([ctypes.create_string_buffer(b, 4) for b in bcds],
                        df_bcd), RAW_LIMIT),
        ("to_bytes", ours(to_bytes, counts), bare_to_four(df_bytes),
         RAW_LIMIT),
        ("from_bytes", ours(from_bytes, byte_forms),
         bare_from_four(byte_forms, df_bytes), RAW_LIMIT),
        ("to_packed", ours(to_packed, counts), bare_to_packed, RAW_LIMIT),
        ("from_packed", ours(from_packed, packs), bare_from_packed,
         RAW_LIMIT),
        ("str(Timecode(n, Type.DF))", value_format, bare_to_text,
         VALUE_LIMIT),
        ("str(Timecode(n, 'df'))", value_format_name, bare_to_text,
         VALUE_LIMIT),
        ("Timecode(n, Type.DF)", value_make, bare_to_text, VALUE_LIMIT),
        ("Timecode(label, Type.DF)", value_from_label, bare_from_text,
         VALUE_LIMIT),
        ("Timecode.parse (strict)", value_parse, bare_from_text,
         VALUE_LIMIT),
        ("Timecode - Timecode", value_difference, bare_to_text, VALUE_LIMIT),
        ("str(Duration)", duration_format, bare_to_text, VALUE_LIMIT),
        ("TimeRange.contains", range_contains, bare_to_text, VALUE_LIMIT),
        ("format_many, per label", column_format, bare_to_text,
         COLUMN_LIMIT),
        ("format_many of array('I')", column_format_array, bare_to_text,
         COLUMN_LIMIT),
        ("parse_many, per label", column_parse, bare_from_text,
         COLUMN_LIMIT),
        ("str.split of the labels", split_labels, bare_to_text, None),
    ]
    # Items per run of each row's own function.
    items = {name: len(counts) for name, _, _, _ in rows}
    items["empty"] = len(counts)
    items["format_many, per label"] = len(day)
    items["format_many of array('I')"] = len(day)
    items["parse_many, per label"] = len(day_labels)
    items["str.split of the labels"] = len(day_labels)
    best = {}
    runs = [("empty", empty)] + [(name + "/ours", f) for name, f, _, _ in rows] \
        + [(name + "/bare", b) for name, _, b, _ in rows] \
        + [(name + "/fast", f) for name, f in fastest.items()]
    for _ in range(args.rounds):
        for key, func in runs:
            name = key.rsplit("/", 1)[0]
            per = items[name] if key.endswith("/ours") else len(counts)
            t = timeit.timeit(func, number=1) / per
            best[key] = min(best.get(key, t), t)
    loop = best["empty"]
    failed = 0
    print(f"{'call':26} {'ours ns':>8} {'bare ns':>8} {'ratio':>6} {'limit':>5}"
          f" {'cheapest ns':>12}")
    for name, _, _, limit in rows:
        column = items[name] != len(counts)
        ours_ns = (best[name + "/ours"] - (0 if column else loop)) * 1e9
        bare_ns = (best[name + "/bare"] - loop) * 1e9
        ratio = ours_ns / bare_ns
        over = limit is not None and ratio > limit
        failed += over
        cheapest = best.get(name + "/fast")
        print(f"{name:26} {ours_ns:8.0f} {bare_ns:8.0f} {ratio:6.2f} "
              f"{'-' if limit is None else limit:>5} "
              f"{'' if cheapest is None else f'{(cheapest - loop) * 1e9:12.0f}'}"
              f"{'  OVER' if over else ''}")
    if failed and not args.no_limits:
        sys.exit(1)


if __name__ == "__main__":
    main()
