// columns.cpp: format_many and parse_many, a column of counts or labels in
// one call. Work goes in chunks: the Python objects of a chunk are read
// with the interpreter lock held, the core converts the chunk with the lock
// released, and the results become Python objects with it held again, so
// that other threads run while a long column is converted.
#include <string.h>

#include "core_module.h"

namespace tcconv::python {

namespace {

// Counts or labels per chunk: large enough that giving the lock up and
// taking it back costs nothing beside the chunk, small enough that the
// staging buffers stay in cache.
constexpr Py_ssize_t kChunk = 4096;
// Below this many items the lock is kept.
constexpr Py_ssize_t kReleaseFrom = 256;

// The longest text a label can be (13 characters) is under the 15 that
// the C reader reads; a longer text is kept as its first 15 characters,
// which no label has as many of, so that the strict check refuses it as it
// refuses the whole text.
constexpr size_t kLabelRead = 15;

// An integer column in the buffer protocol: one dimension, items of an
// integer format in the machine's byte order.
struct IntColumn {
  Py_buffer view{};
  bool is_signed = false;

  // False with nothing set when the object is no integer buffer that can
  // be read this way; false with an exception set for a buffer of another
  // kind of item.
  bool Get(PyObject* o) {
    if (!PyObject_CheckBuffer(o)) return false;
    if (PyObject_GetBuffer(o, &view, PyBUF_RECORDS_RO) < 0) {
      PyErr_Clear();
      return false;
    }
    const char* f = view.format != nullptr ? view.format : "B";
    if (*f == '@' || *f == '=' || *f == '<') ++f;
    const bool integer =
        f[0] != '\0' && f[1] == '\0' && strchr("bBhHiIlLqQnN", f[0]) != nullptr;
    if (!integer || view.ndim != 1 ||
        (view.itemsize != 1 && view.itemsize != 2 && view.itemsize != 4 &&
         view.itemsize != 8)) {
      PyErr_Format(PyExc_TypeError,
                   "counts must be one column of integers, not a buffer of "
                   "format '%s' in %d dimensions",
                   view.format != nullptr ? view.format : "B", view.ndim);
      PyBuffer_Release(&view);
      return false;
    }
    is_signed = strchr("bhilqn", f[0]) != nullptr;
    return true;
  }
  Py_ssize_t size() const { return view.shape[0]; }

  // Item i, or INT64_MAX for an unsigned value past it: every such value
  // lies past any day.
  int64_t At(Py_ssize_t i) const {
    const char* p = static_cast<const char*>(view.buf) + i * view.strides[0];
    switch (view.itemsize) {
      case 1:
        return is_signed ? int64_t{*reinterpret_cast<const int8_t*>(p)}
                         : int64_t{*reinterpret_cast<const uint8_t*>(p)};
      case 2: {
        uint16_t v;
        memcpy(&v, p, 2);
        return is_signed ? int64_t{static_cast<int16_t>(v)} : int64_t{v};
      }
      case 4: {
        uint32_t v;
        memcpy(&v, p, 4);
        return is_signed ? int64_t{static_cast<int32_t>(v)} : int64_t{v};
      }
      default: {
        uint64_t v;
        memcpy(&v, p, 8);
        if (is_signed) return static_cast<int64_t>(v);
        return v > static_cast<uint64_t>(INT64_MAX) ? INT64_MAX
                                                    : static_cast<int64_t>(v);
      }
    }
  }
};

// A sequence given as a list or tuple; refuses a str or bytes, whose items
// are characters.
PyObject* FastSequence(PyObject* o, const char* what, const char* items) {
  if (PyUnicode_Check(o) || PyBytes_Check(o)) {
    PyErr_Format(PyExc_TypeError, "%s must be a sequence of %s, not %s", what,
                 items, KindName(o));
    return nullptr;
  }
  PyObject* seq = PySequence_Fast(o, "");
  if (seq == nullptr) {
    PyErr_Format(PyExc_TypeError, "%s must be a sequence of %s, not %s", what,
                 items, KindName(o));
  }
  return seq;
}

bool StillSized(PyObject* seq, Py_ssize_t size, const char* function) {
  if (PySequence_Fast_GET_SIZE(seq) >= size) return true;
  PyErr_Format(PyExc_RuntimeError, "the column changed size during %s()",
               function);
  return false;
}

// A label of 1 to 13 characters copied in two fixed-size moves that
// overlap where it is shorter than both, which costs less than a copy of
// any length for texts this short. PyUnicode_New has put the NUL after it.
inline void CopyLabel(char* to, const char* text, size_t size) {
  if (size >= 8) {
    memcpy(to, text, 8);
    memcpy(to + size - 8, text + size - 8, 8);
  } else if (size >= 4) {
    memcpy(to, text, 4);
    memcpy(to + size - 4, text + size - 4, 4);
  } else {
    for (size_t i = 0; i < size; ++i) to[i] = text[i];
  }
}

PyObject* NewLabel(const char* text, size_t size) {
  PyObject* s = PyUnicode_New(static_cast<Py_ssize_t>(size), 127);
  if (s != nullptr)
    CopyLabel(reinterpret_cast<char*>(PyUnicode_1BYTE_DATA(s)), text, size);
  return s;
}

struct Staging {
  int64_t* counts = nullptr;
  char (*texts)[16] = nullptr;
  uint8_t* sizes = nullptr;
  int8_t* states = nullptr;
  void* block = nullptr;
  bool Allocate() {
    block = PyMem_RawMalloc(static_cast<size_t>(kChunk) * (8 + 16 + 1 + 1));
    if (block == nullptr) {
      PyErr_NoMemory();
      return false;
    }
    char* p = static_cast<char*>(block);
    counts = reinterpret_cast<int64_t*>(p);
    texts = reinterpret_cast<char(*)[16]>(p + 8 * kChunk);
    sizes = reinterpret_cast<uint8_t*>(p + 24 * kChunk);
    states = reinterpret_cast<int8_t*>(p + 25 * kChunk);
    return true;
  }
  ~Staging() { PyMem_RawFree(block); }
};

}  // namespace

const char kFormatManyDoc[] =
    "format_many(counts, type, *, short=False, suffix=False, colons=False, "
    "digits=False)\n--\n\n"
    "The label of each count, as Timecode(count, type).format(...) writes\n"
    "it. counts is anything with the buffer protocol holding integers\n"
    "(array('I'), array('q'), memoryview, a numpy integer array) or a\n"
    "sequence of ints. A count outside the day is a ValueError that names\n"
    "its index.\n\n"
    "    >>> from array import array\n"
    "    >>> format_many(array('I', [0, 1800, 107892]), \"df\")\n"
    "    ['00:00:00;00', '00:01:00;02', '01:00:00;00']\n"
    "    >>> format_many([107892], \"df\", suffix=True)\n"
    "    ['01:00:00;00 D']\n";

PyObject* FormatMany(PyObject*, PyObject* const* args, Py_ssize_t nargs,
                     PyObject* kwnames) {
  static const char* const names[] = {"counts", "type",   "short",
                                      "suffix", "colons", "digits"};
  PyObject* a[6];
  bool options[4];
  if (!ParseArgs("format_many", args, nargs, kwnames, names, 6, 2, 2, a))
    return nullptr;
  for (int i = 0; i < 4; ++i)
    if (!TruthArg(a[2 + i], &options[i])) return nullptr;
  const TypeFacts* facts = CountedTypeArg(a[1]);
  if (facts == nullptr) return nullptr;
  const TypeWord word =
      facts->type | FormatFlags(options[0], options[1], options[2], options[3]);
  const int64_t day = facts->day;
  const uint32_t raw = word.WithFormat(Format::kText).raw();

  IntColumn column;
  PyObject* seq = nullptr;
  Py_ssize_t n = 0;
  if (column.Get(a[0])) {
    n = column.size();
  } else {
    if (PyErr_Occurred()) return nullptr;
    seq = FastSequence(a[0], "counts", "ints");
    if (seq == nullptr) return nullptr;
    n = PySequence_Fast_GET_SIZE(seq);
  }
  Staging staging;
  PyObject* result = staging.Allocate() ? PyList_New(n) : nullptr;
  Py_ssize_t bad = -1;
  int64_t bad_count = 0;
  uint8_t length = 11;  // the length of the last label written
  for (Py_ssize_t start = 0; result != nullptr && start < n; start += kChunk) {
    const Py_ssize_t m = n - start < kChunk ? n - start : kChunk;
    if (seq != nullptr) {
      if (!StillSized(seq, n, "format_many")) {
        Py_CLEAR(result);
        break;
      }
      PyObject** items = PySequence_Fast_ITEMS(seq);
      for (Py_ssize_t i = 0; i < m; ++i) {
        PyObject* item = items[start + i];
        int overflow = 0;
        if (PyLong_CheckExact(item)) {
          staging.counts[i] = PyLong_AsLongLongAndOverflow(item, &overflow);
        } else if (!PyBool_Check(item) && PyIndex_Check(item)) {
          PyObject* index = PyNumber_Index(item);
          if (index == nullptr) break;
          staging.counts[i] = PyLong_AsLongLongAndOverflow(index, &overflow);
          Py_DECREF(index);
        } else {
          PyErr_Format(PyExc_TypeError, "counts[%zd] must be an int, not %s",
                       start + i, KindName(item));
          break;
        }
        if (overflow != 0)
          staging.counts[i] = overflow > 0 ? INT64_MAX : INT64_MIN;
      }
      if (PyErr_Occurred()) {
        Py_CLEAR(result);
        break;
      }
    }
    Py_ssize_t bad_in_chunk = -1;
    {
      PyThreadState* saved = m >= kReleaseFrom ? PyEval_SaveThread() : nullptr;
      for (Py_ssize_t i = 0; i < m; ++i) {
        const int64_t count =
            seq != nullptr ? staging.counts[i] : column.At(start + i);
        if (count < 0 || count >= day) {
          bad_in_chunk = i;
          bad_count = count;
          break;
        }
        // The C call writes straight into the staging row, which holds
        // its longest text and NUL. It writes the label, one NUL and
        // nothing after, so a mark set before the call that reads NUL
        // after it is where the label ends; most labels of a column are
        // as long as the one before, and the rest are measured.
        static_assert(sizeof staging.texts[0] >= TCCONV_TEXT_SIZE);
        char* text = staging.texts[i];
        text[length] = '\x7f';
        tc2String(static_cast<uint32_t>(count), raw, text);
        if (text[length] != '\0')
          length = static_cast<uint8_t>(strnlen(text, TCCONV_TEXT_SIZE - 1));
        staging.sizes[i] = length;
      }
      if (saved != nullptr) PyEval_RestoreThread(saved);
    }
    const Py_ssize_t made = bad_in_chunk >= 0 ? bad_in_chunk : m;
    for (Py_ssize_t i = 0; i < made; ++i) {
      PyObject* label = NewLabel(staging.texts[i], staging.sizes[i]);
      if (label == nullptr) {
        Py_CLEAR(result);
        break;
      }
      PyList_SET_ITEM(result, start + i, label);
    }
    if (bad_in_chunk >= 0 && result != nullptr) {
      bad = start + bad_in_chunk;
      Py_CLEAR(result);
    }
  }
  if (bad >= 0) {
    PyObject* reason = NewReason(Timecode::WhyNotCount(bad_count, facts->type));
    if (reason != nullptr) {
      PyErr_Format(PyExc_ValueError, "counts[%zd]: %U", bad, reason);
      Py_DECREF(reason);
    }
  }
  Py_XDECREF(seq);
  if (seq == nullptr) PyBuffer_Release(&column.view);
  return result;
}

const char kParseManyDoc[] =
    "parse_many(labels, type, *, strict=True, errors='raise', colons=False, "
    "digits=False)\n--\n\n"
    "The count of each label as an array('q'), as Timecode.parse reads\n"
    "it. labels is a sequence of str (or bytes). With errors='raise' the\n"
    "first text that is not a label raises InvalidTimecodeError naming\n"
    "its index and the reason; with errors='coerce' each such text, and\n"
    "each item that is no text (None, NaN), gives -1.\n\n"
    "    >>> parse_many([\"00:00:00;00\", \"01:00:00;00\"], \"df\")\n"
    "    array('q', [0, 107892])\n"
    "    >>> parse_many([\"01:00:00;00\", \"00:01:00;00\"], \"df\", "
    "errors=\"coerce\")\n"
    "    array('q', [107892, -1])\n"
    "    >>> parse_many([\"01:00:00;00\", \"00:01:00;00\"], \"df\")\n"
    "    Traceback (most recent call last):\n"
    "    ...\n"
    "    tcconv.InvalidTimecodeError: labels[1]: 00:01:00;00 is skipped in df; "
    "the next label is 00:01:00;02\n";

namespace {

enum State : int8_t { kToDo, kDone, kBad };

// One label with the lock held: a text that is not an 8-bit str or bytes,
// or the reason for the first bad label. Returns the count, or -1 with
// *reason set (when asked) for a text that is not a label.
int64_t ParseOne(PyObject* item, const TypeFacts* facts, bool strict,
                 ParseOptions options, PyObject** reason) {
  LabelText text;
  if (!text.Set(item, "label")) return -2;
  if (!strict)
    return Timecode::ParseLenient(text.view(), facts->type).timecode->count();
  const ParseResult r = Timecode::Parse(text.view(), facts->type, options);
  if (r) return r.timecode->count();
  if (reason != nullptr) *reason = text.Reason(r.reason.view());
  return -1;
}

}  // namespace

PyObject* ParseMany(PyObject*, PyObject* const* args, Py_ssize_t nargs,
                    PyObject* kwnames) {
  static const char* const names[] = {"labels", "type",   "strict",
                                      "errors", "colons", "digits"};
  PyObject* a[6];
  bool strict = true;
  ParseOptions options;
  if (!ParseArgs("parse_many", args, nargs, kwnames, names, 6, 2, 2, a) ||
      (a[2] != nullptr && !TruthArg(a[2], &strict)) ||
      !TruthArg(a[4], &options.colons) || !TruthArg(a[5], &options.digits))
    return nullptr;
  bool coerce = false;
  if (a[3] != nullptr) {
    if (PyUnicode_Check(a[3]) &&
        PyUnicode_CompareWithASCIIString(a[3], "coerce") == 0) {
      coerce = true;
    } else if (!PyUnicode_Check(a[3]) ||
               PyUnicode_CompareWithASCIIString(a[3], "raise") != 0) {
      PyErr_Format(PyExc_ValueError,
                   "errors must be 'raise' or 'coerce', not %R", a[3]);
      return nullptr;
    }
  }
  const TypeFacts* facts = CountedTypeArg(a[1]);
  if (facts == nullptr) return nullptr;
  const Type type = facts->type;

  PyObject* seq = FastSequence(a[0], "labels", "str");
  if (seq == nullptr) return nullptr;
  const Py_ssize_t n = PySequence_Fast_GET_SIZE(seq);
  Staging staging;
  PyObject* result = nullptr;
  Py_buffer out{};
  bool has_out = false;
  if (staging.Allocate()) {
    // array('q', 8 zero bytes) * n: n zeros in one allocation.
    PyObject* zero = PyBytes_FromStringAndSize("\0\0\0\0\0\0\0\0", 8);
    PyObject* one = zero != nullptr
                        ? PyObject_CallFunction(g.array_type, "sO", "q", zero)
                        : nullptr;
    Py_XDECREF(zero);
    if (one != nullptr) {
      result = PySequence_Repeat(one, n);
      Py_DECREF(one);
    }
    if (result != nullptr) {
      if (PyObject_GetBuffer(result, &out, PyBUF_WRITABLE) < 0) {
        Py_CLEAR(result);
      } else {
        has_out = true;
      }
    }
  }
  int64_t* counts = has_out ? static_cast<int64_t*>(out.buf) : nullptr;
  Py_ssize_t bad = -1;
  for (Py_ssize_t start = 0; result != nullptr && start < n; start += kChunk) {
    const Py_ssize_t m = n - start < kChunk ? n - start : kChunk;
    if (!StillSized(seq, n, "parse_many")) {
      Py_CLEAR(result);
      break;
    }
    PyObject** items = PySequence_Fast_ITEMS(seq);
    for (Py_ssize_t i = 0; i < m && result != nullptr; ++i) {
      PyObject* item = items[start + i];
      const char* data = nullptr;
      Py_ssize_t size = 0;
      if (PyUnicode_CheckExact(item) && PyUnicode_IS_READY(item) &&
          PyUnicode_KIND(item) == PyUnicode_1BYTE_KIND) {
        data = reinterpret_cast<const char*>(PyUnicode_1BYTE_DATA(item));
        size = PyUnicode_GET_LENGTH(item);
      } else if (PyBytes_CheckExact(item)) {
        data = PyBytes_AS_STRING(item);
        size = PyBytes_GET_SIZE(item);
      }
      if (data != nullptr) {
        const size_t kept = static_cast<size_t>(size) < kLabelRead
                                ? static_cast<size_t>(size)
                                : kLabelRead;
        memcpy(staging.texts[i], data, kept);
        staging.sizes[i] = static_cast<uint8_t>(kept);
        staging.states[i] = kToDo;
        continue;
      }
      // Wider characters, other text kinds, or no text at all.
      const int64_t count = ParseOne(item, facts, strict, options, nullptr);
      if (count == -2) {
        if (!coerce) {
          PyErr_Clear();
          PyErr_Format(PyExc_TypeError,
                       "labels[%zd] must be str or bytes, not %s", start + i,
                       KindName(item));
          Py_CLEAR(result);
          break;
        }
        PyErr_Clear();
      }
      counts[start + i] = count < 0 ? -1 : count;
      staging.states[i] = count >= 0 ? kDone : kBad;
    }
    if (result == nullptr) break;
    Py_ssize_t bad_in_chunk = -1;
    {
      PyThreadState* saved = m >= kReleaseFrom ? PyEval_SaveThread() : nullptr;
      for (Py_ssize_t i = 0; i < m; ++i) {
        if (staging.states[i] == kBad && !coerce) {
          bad_in_chunk = i;
          break;
        }
        if (staging.states[i] != kToDo) continue;
        const std::string_view text(staging.texts[i], staging.sizes[i]);
        const ParseResult r = strict ? Timecode::Parse(text, type, options)
                                     : Timecode::ParseLenient(text, type);
        if (r) {
          counts[start + i] = r.timecode->count();
        } else if (coerce) {
          counts[start + i] = -1;
        } else {
          bad_in_chunk = i;
          break;
        }
      }
      if (saved != nullptr) PyEval_RestoreThread(saved);
    }
    if (bad_in_chunk >= 0) {
      bad = start + bad_in_chunk;
      break;
    }
  }
  if (bad >= 0 && result != nullptr) {
    // The reason of the first bad label, from the item itself.
    PyObject* item = PySequence_Fast_ITEMS(seq)[bad];
    PyObject* reason = nullptr;
    ParseOne(item, facts, strict, options, &reason);
    if (reason != nullptr) {
      PyObject* index = PyLong_FromSsize_t(bad);
      PyObject* exc = index != nullptr
                          ? PyObject_CallFunctionObjArgs(g.invalid, reason,
                                                         item, index, nullptr)
                          : nullptr;
      if (exc != nullptr) {
        PyErr_SetObject(g.invalid, exc);
        Py_DECREF(exc);
      }
      Py_XDECREF(index);
      Py_DECREF(reason);
    }
    Py_CLEAR(result);
  }
  if (has_out) PyBuffer_Release(&out);
  Py_DECREF(seq);
  return result;
}

}  // namespace tcconv::python
