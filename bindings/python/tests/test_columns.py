"""The column calls: whole days through format_many and parse_many, bad
items reported at their index or coerced, the argument kinds they take,
the interpreter lock given up while they work, and a Dask cluster."""

import os
import pickle
import sys
import threading
import time
import unittest
from array import array

import tcconv
from tcconv import InvalidTimecodeError, Timecode

from sweeps import swept

COUNTED = ["film", "ndf", "df", "pal", "pal50", "df5994", "df5994b", "ndf60",
           "hundredths", "film2398", "df2398"]

try:
    import numpy
except ImportError:
    numpy = None


def day_of(name):
    return len(range(tcconv.maximum(name) + 1)) - (1728 if name == "df2398"
                                                   else 0)


class WholeDayTest(unittest.TestCase):
    def test_every_count_of_every_type_round_trips(self):
        """Every count of a day (sweeps.swept) is written as its value writes it and reads
        back to itself; df5994b's labels read back only in the first
        minute, where its day of labels that read back ends."""
        for name in COUNTED:
            with self.subTest(type=name):
                day = 3600 if name == "df5994b" else day_of(name)
                counts = array("I", swept(day))
                labels = tcconv.format_many(counts, name)
                self.assertEqual(len(labels), len(counts))
                for i in list(range(0, len(counts), 7919)) + [-1]:
                    self.assertEqual(labels[i], str(Timecode(counts[i], name)))
                self.assertEqual(tcconv.parse_many(labels, name),
                                 array("q", counts))

    def test_forms_agree_with_the_value_layer(self):
        forms = [({"suffix": True}, {}), ({"digits": True}, {"digits": True}),
                 ({"colons": True}, {"colons": True}),
                 ({"short": True}, None)]
        counts = list(range(0, day_of("df"), 13))
        for fmt, options in forms:
            with self.subTest(**fmt):
                labels = tcconv.format_many(counts, "df", **fmt)
                self.assertEqual(
                    labels, [Timecode(n, "df").format(**fmt) for n in counts])
                if options is not None:
                    self.assertEqual(
                        list(tcconv.parse_many(labels, "df", **options)),
                        counts)

    def test_lenient_reads_what_the_reader_reads(self):
        texts = ["00:01:00;00", "01:61:00;00", "garbage", "24:00:00;00"]
        self.assertEqual(
            list(tcconv.parse_many(texts, "df", strict=False)),
            [Timecode.parse(t, "df", strict=False).count for t in texts])


class ArgumentKindTest(unittest.TestCase):
    COUNTS = [0, 1, 1799, 1800, 107892, 2589407]
    WANT = ["00:00:00;00", "00:00:00;01", "00:00:59;29", "00:01:00;02",
            "01:00:00;00", "23:59:59;29"]

    def test_buffers_and_sequences_give_the_same_labels(self):
        kinds = {
            "list": self.COUNTS, "tuple": tuple(self.COUNTS),
            "range": range(0, 0),
            "array I": array("I", self.COUNTS),
            "array q": array("q", self.COUNTS),
            "array L": array("L", self.COUNTS),
            "memoryview": memoryview(array("i", self.COUNTS)),
            "strided memoryview": memoryview(
                array("q", [n for c in self.COUNTS for n in (c, -1)]))[::2],
        }
        if numpy is not None:
            kinds["numpy int64"] = numpy.array(self.COUNTS, dtype=numpy.int64)
            kinds["numpy uint32"] = numpy.array(self.COUNTS,
                                                dtype=numpy.uint32)
            kinds["numpy scalars"] = list(numpy.array(self.COUNTS))
        for kind, counts in kinds.items():
            with self.subTest(kind=kind):
                want = [] if kind == "range" else self.WANT
                self.assertEqual(tcconv.format_many(counts, "df"), want)

    def test_labels_as_str_bytes_or_wide_text(self):
        labels = ["01:00:00;00", b"00:01:00;02", "01:00:00;00 D"]
        self.assertEqual(tcconv.parse_many(labels, "df"),
                         array("q", [107892, 1800, 107892]))
        self.assertEqual(tcconv.parse_many((), "df"), array("q"))

    def test_wrong_kinds(self):
        cases = [
            (lambda: tcconv.format_many(array("d", [1.0]), "df"), TypeError,
             "format 'd'"),
            (lambda: tcconv.format_many([1, True], "df"), TypeError,
             r"counts\[1\] must be an int, not bool"),
            (lambda: tcconv.format_many([1.0], "df"), TypeError,
             r"counts\[0\] must be an int, not float"),
            (lambda: tcconv.format_many(5, "df"), TypeError,
             "counts must be a sequence of ints, not int"),
            (lambda: tcconv.format_many([1], "irig"), ValueError,
             "irig has no frame count"),
            (lambda: tcconv.parse_many("01:00:00;00", "df"), TypeError,
             "labels must be a sequence of str, not str"),
            (lambda: tcconv.parse_many(["01:00:00;00", None], "df"), TypeError,
             r"labels\[1\] must be str or bytes, not NoneType"),
            (lambda: tcconv.parse_many([], "df", errors="ignore"), ValueError,
             "errors must be 'raise' or 'coerce'"),
            (lambda: tcconv.parse_many([], "df", True), TypeError,
             "positional"),
        ]
        for call, error, message in cases:
            with self.subTest(message=message), \
                    self.assertRaisesRegex(error, message):
                call()


class BadItemTest(unittest.TestCase):
    """Bad items among 20000 good labels, across chunks: the first in
    order is reported, with its index and the value layer's reason."""
    N = 20000

    def column(self, bad):
        labels = tcconv.format_many(range(self.N), "df")
        for index, text in bad.items():
            labels[index] = text
        return labels

    CASES = [
        # (bad items by index, the index reported)
        ({10000: "00:01:00;00"}, 10000),
        ({0: "00:01:00;00"}, 0),
        ({19999: "24:00:00;00"}, 19999),
        ({15000: "00:01:00;00", 9000: "01:00:00\u20ac00"}, 9000),
        ({150: "00:01:00;01", 300: "01:00:00\u20ac00"}, 150),
        ({4096: "1:00:00;00", 4095: "01:00:00/00"}, 4095),
    ]

    def test_first_bad_label_is_reported_at_its_index(self):
        for bad, index in self.CASES:
            with self.subTest(bad=bad):
                labels = self.column(bad)
                with self.assertRaises(InvalidTimecodeError) as caught:
                    tcconv.parse_many(labels, "df")
                err = caught.exception
                reason = tcconv.check_label(labels[index], "df")
                self.assertEqual((err.index, err.text, err.reason),
                                 (index, labels[index], reason))
                self.assertEqual(str(err), f"labels[{index}]: {reason}")

    def test_bad_items_are_coerced(self):
        bad = {7: "00:01:00;00", 5000: None, 9999: float("nan"),
               12000: "01:00:00\u20ac00", 19999: b"xx"}
        got = tcconv.parse_many(self.column(bad), "df", errors="coerce")
        want = array("q", range(self.N))
        for index in bad:
            want[index] = -1
        self.assertEqual(got, want)

    def test_count_outside_the_day_names_its_index(self):
        cases = [(array("q", [0, 5, -1]), 2, "count -1 out of range"),
                 (list(range(5000)) + [2589408], 5000,
                  "count 2589408 out of range 0-2589407 for df"),
                 (array("Q", [2**40]), 0, "count 1099511627776 out of range")]
        for counts, index, reason in cases:
            with self.subTest(index=index), self.assertRaisesRegex(
                    ValueError, rf"^counts\[{index}\]: {reason}"):
                tcconv.format_many(counts, "df")


class LockTest(unittest.TestCase):
    def test_other_threads_run_while_a_column_converts(self):
        """A thread that yields the lock at every step counts the steps it
        makes while the main thread is inside a call over a day of labels.
        Forced switches are made rare, so that it can only step there when
        the call gives the lock up."""
        labels = tcconv.format_many(range(day_of("df")), "df")
        counts = list(range(day_of("df")))
        for name, call in (
                ("parse_many", lambda: tcconv.parse_many(labels, "df")),
                ("format_many", lambda: tcconv.format_many(counts, "df"))):
            with self.subTest(call=name):
                state = {"inside": False, "stop": False, "steps": 0}

                def count():
                    while not state["stop"]:
                        if state["inside"]:
                            state["steps"] += 1
                        time.sleep(0)

                interval = sys.getswitchinterval()
                sys.setswitchinterval(1.0)
                thread = threading.Thread(target=count)
                thread.start()
                try:
                    state["inside"] = True
                    call()
                    state["inside"] = False
                finally:
                    state["stop"] = True
                    thread.join()
                    sys.setswitchinterval(interval)
                self.assertGreater(state["steps"], 10)


def dask_or_skip():
    try:
        import dask.dataframe as dd
        import distributed
        import pandas
    except ImportError as err:
        raise unittest.SkipTest(
            f"the Dask test needs dask, distributed and pandas ({err}); "
            "Debian: apt-get install python3-dask python3-distributed "
            "python3-pandas")
    return dd, distributed, pandas


class DaskTest(unittest.TestCase):
    """A column of a dask.dataframe converted on a local cluster of two
    worker processes: the same labels and counts as in one process, and
    values pickled across the workers."""

    @classmethod
    def setUpClass(cls):
        cls.dd, distributed, cls.pd = dask_or_skip()
        cls.cluster = distributed.LocalCluster(
            n_workers=2, threads_per_worker=1, processes=True,
            dashboard_address=None, silence_logs=40)
        cls.client = distributed.Client(cls.cluster)

    @classmethod
    def tearDownClass(cls):
        cls.client.close()
        cls.cluster.close()

    def test_column_on_two_workers(self):
        pd, dd = self.pd, self.dd
        pids = self.client.run(os.getpid)
        self.assertEqual(len(set(pids.values()) | {os.getpid()}), 3)

        counts = list(range(0, 100000 * 25, 25))
        frame = dd.from_pandas(pd.DataFrame({"count": counts}),
                               npartitions=8)

        def labels_of(part):
            return pd.Series(tcconv.format_many(part.to_numpy(), "df"),
                             index=part.index)

        def counts_of(part):
            return pd.Series(tcconv.parse_many(list(part), "df"),
                             index=part.index)

        def values_of(part):
            return part.map(lambda n: Timecode(n, "df") + 1)

        frame["label"] = frame["count"].map_partitions(
            labels_of, meta=("label", object))
        frame["back"] = frame["label"].map_partitions(
            counts_of, meta=("back", "int64"))
        frame["value"] = frame["count"].map_partitions(
            values_of, meta=("value", object))
        got = frame.compute()

        self.assertEqual(list(got["label"]), tcconv.format_many(counts, "df"))
        self.assertEqual(list(got["back"]), counts)
        self.assertEqual(list(got["value"]),
                         [Timecode(n, "df") + 1 for n in counts])
        # Values sent to a worker and back arrive equal.
        sample = [Timecode(n, "df2398") for n in (0, 1199, 2071871)]
        back = self.client.submit(lambda v: [pickle.loads(pickle.dumps(t))
                                             for t in v], sample).result()
        self.assertEqual(back, sample)


if __name__ == "__main__":
    unittest.main()
