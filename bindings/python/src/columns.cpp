// columns.cpp: format_many and parse_many, a column of counts or labels in
// one call. Work goes in chunks: the Python objects of a chunk are read
// with the interpreter lock held, the core converts the chunk with the lock
// released, and the results become Python objects with it held again, so
// that other threads run while a long column is converted.
#include <string.h>

#include "core_module.h"
#include "staging.h"

namespace tcconv::python {

bool CountBuffer::Get(PyObject* o) {
  if (!PyObject_CheckBuffer(o)) return false;
  if (PyObject_GetBuffer(o, &view, PyBUF_RECORDS_RO) < 0) {
    if (PyErr_ExceptionMatches(PyExc_BufferError)) {
      PyObject *type, *value, *trace;
      PyErr_Fetch(&type, &value, &trace);
      PyErr_Format(PyExc_TypeError,
                   "counts must be one column of integers; the %s buffer "
                   "cannot be read as one: %S",
                   KindName(o), value != nullptr ? value : Py_None);
      Py_XDECREF(type);
      Py_XDECREF(value);
      Py_XDECREF(trace);
    }
    return false;
  }
  held = true;
  BufferShape shape;
  shape.buf = view.buf;
  shape.len = view.len;
  shape.itemsize = view.itemsize;
  shape.ndim = view.ndim;
  shape.shape = view.shape;
  shape.strides = view.strides;
  shape.format = view.format;
  switch (column.Plan(shape)) {
    case IntColumn::Refusal::kNone:
      return true;
    case IntColumn::Refusal::kFormat:
    case IntColumn::Refusal::kDimensions:
      PyErr_Format(PyExc_TypeError,
                   "counts must be one column of integers, not a buffer of "
                   "format '%s' (%zd-byte items) in %d dimensions",
                   view.format != nullptr ? view.format : "B", view.itemsize,
                   view.ndim);
      return false;
    case IntColumn::Refusal::kExtent:
      PyErr_Format(PyExc_ValueError,
                   "counts: the %s buffer describes items outside its %zd "
                   "bytes",
                   KindName(o), view.len);
      return false;
  }
  return false;
}

namespace {

// The longest text a label can be (13 characters) is under the 15 that
// the C reader reads. A text up to this long is copied and read with the
// lock released; a longer one, which is no label, is read in full with
// the lock held.
constexpr size_t kLabelRead = 15;

// A str, bytes or bytearray is a column of characters, never of counts or
// labels: TypeError.
bool RefuseText(PyObject* o, const char* what, const char* items) {
  if (!PyUnicode_Check(o) && !PyBytes_Check(o) && !PyByteArray_Check(o))
    return false;
  PyErr_Format(PyExc_TypeError, "%s must be a sequence of %s, not %s", what,
               items, KindName(o));
  return true;
}

// A list or tuple of the items of o, a strong reference, or nullptr with
// an exception set: the caller's own exception from __iter__, __len__ or
// __next__ as it was raised, a TypeError for an object that is not
// iterable at all.
PyObject* FastSequence(PyObject* o, const char* what, const char* items) {
  if (RefuseText(o, what, items)) return nullptr;
  if (Py_TYPE(o)->tp_iter == nullptr && !PySequence_Check(o)) {
    PyErr_Format(PyExc_TypeError, "%s must be a sequence of %s, not %s", what,
                 items, KindName(o));
    return nullptr;
  }
  return PySequence_Fast(o, "the column is not iterable");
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

using Staging = StagingRows<16>;

// The counts of a chunk of a sequence, read with the lock held. The
// list's item array is read through a pointer taken again after any user
// code (an __index__) has run, so that a list changed under the call is
// read as it now is, never through an array it has freed.
bool ReadCounts(PyObject* seq, Py_ssize_t start, Py_ssize_t m,
                int64_t* counts) {
  PyObject** items = PySequence_Fast_ITEMS(seq);
  Py_ssize_t size = PySequence_Fast_GET_SIZE(seq);
  for (Py_ssize_t i = 0; i < m; ++i) {
    if (start + i >= size) {
      PyErr_SetString(PyExc_RuntimeError,
                      "the column changed size during format_many()");
      return false;
    }
    PyObject* item = items[start + i];
    int overflow = 0;
    if (PyLong_CheckExact(item)) {
      counts[i] = PyLong_AsLongLongAndOverflow(item, &overflow);
    } else if (!PyBool_Check(item) && PyIndex_Check(item)) {
      Py_INCREF(item);
      PyObject* index = PyNumber_Index(item);
      Py_DECREF(item);
      items = PySequence_Fast_ITEMS(seq);
      size = PySequence_Fast_GET_SIZE(seq);
      if (index == nullptr) return false;
      counts[i] = PyLong_AsLongLongAndOverflow(index, &overflow);
      Py_DECREF(index);
    } else {
      PyErr_Format(PyExc_TypeError, "counts[%zd] must be an int, not %s",
                   start + i, KindName(item));
      return false;
    }
    if (overflow != 0) counts[i] = overflow > 0 ? INT64_MAX : INT64_MIN;
  }
  return true;
}

}  // namespace

PyObject* NewCountArray(const State* s, Py_ssize_t n, Py_buffer* out) {
  // array('q', 8 zero bytes) * n: n zeros in one allocation.
  PyObject* zero = PyBytes_FromStringAndSize("\0\0\0\0\0\0\0\0", 8);
  PyObject* one = zero != nullptr
                      ? PyObject_CallFunction(s->array_type, "sO", "q", zero)
                      : nullptr;
  Py_XDECREF(zero);
  PyObject* result = one != nullptr ? PySequence_Repeat(one, n) : nullptr;
  Py_XDECREF(one);
  if (result != nullptr && PyObject_GetBuffer(result, out, PyBUF_WRITABLE) < 0)
    Py_CLEAR(result);
  return result;
}

namespace {

constexpr char kFormatManyDoc[] =
    "format_many(counts, type, *, short=False, suffix=False, colons=False, "
    "digits=False, editor=False, duration=False)\n--\n\n"
    "The label of each count, as Timecode(count, type).format(...) writes\n"
    "it. counts is anything with the buffer protocol holding integers\n"
    "(array('I'), array('q'), memoryview, a numpy integer array, in\n"
    "either byte order) or a sequence of ints; a str, bytes or bytearray\n"
    "is text, not counts, and a TypeError. A count outside the day is a\n"
    "ValueError that names its index. With duration=True the counts are\n"
    "signed 64-bit frames, each written as Duration(frames, type).format()\n"
    "writes it (no form option is taken).\n\n"
    "    >>> from array import array\n"
    "    >>> format_many(array('I', [0, 1800, 107892]), \"df\")\n"
    "    ['00:00:00;00', '00:01:00;02', '01:00:00;00']\n"
    "    >>> format_many([107892], \"df\", suffix=True)\n"
    "    ['01:00:00;00 D']\n"
    "    >>> format_many([-300, 3751828], \"df\", duration=True)\n"
    "    ['-00:00:10;00', '34:46:26;04']\n";

PyObject* FormatMany(PyObject*, PyObject* const* args, Py_ssize_t nargs,
                     PyObject* kwnames) {
  static const char* const names[] = {"counts", "type",
                                      TCCONV_FORM_OPTION_NAMES, "duration"};
  PyObject* a[3 + kFormOptionCount];
  bool duration = false;
  if (!ParseArgs("format_many", args, nargs, kwnames, names,
                 3 + kFormOptionCount, 2, 2, a) ||
      !BoolArg(a[2 + kFormOptionCount], "duration", &duration))
    return nullptr;
  const TypeFacts* facts = CountedTypeArg(a[1]);
  if (duration) {
    // A duration has one form, the one Duration.format writes.
    for (int i = 0; i < kFormOptionCount; ++i) {
      if (a[2 + i] != nullptr) {
        PyErr_SetString(PyExc_TypeError,
                        "a duration has one label form: duration=True "
                        "takes no form option");
        return nullptr;
      }
    }
    return facts != nullptr ? FormatDurations(a[0], facts) : nullptr;
  }
  Flags flags;
  if (facts == nullptr || !FormFlagsArg(a + 2, facts, &flags)) return nullptr;
  const TypeWord word = facts->type | flags;
  const int64_t day = facts->day;
  const uint32_t raw = word.WithFormat(Format::kText).raw();

  if (RefuseText(a[0], "counts", "ints")) return nullptr;
  CountBuffer buffer;
  PyObject* seq = nullptr;  // a strong reference, released at the end
  Py_ssize_t n = 0;
  if (buffer.Get(a[0])) {
    n = buffer.column.Size();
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
    if (seq != nullptr && !ReadCounts(seq, start, m, staging.numbers)) {
      Py_CLEAR(result);
      break;
    }
    Py_ssize_t bad_in_chunk = -1;
    {
      PyThreadState* saved = m >= kReleaseFrom ? PyEval_SaveThread() : nullptr;
      if (seq == nullptr) buffer.column.Read(start, m, staging.numbers);
      for (Py_ssize_t i = 0; i < m; ++i) {
        const int64_t count = staging.numbers[i];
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
  if (bad >= 0)
    RaiseReasonAt(PyExc_ValueError, "counts", bad,
                  Timecode::WhyNotCount(bad_count, facts->type).view());
  Py_XDECREF(seq);
  return result;
}

constexpr char kParseManyDoc[] =
    "parse_many(labels, type, *, strict=True, errors='raise', short=False, "
    "suffix=False, colons=False, digits=False, editor=False, "
    "duration=False)\n--\n\n"
    "The count of each label as an array('q'), as Timecode.parse reads\n"
    "it. labels is a sequence of str (or bytes). With errors='raise' the\n"
    "first text that is not a label raises InvalidTimecodeError naming\n"
    "its index and the reason; with errors='coerce' each such text, and\n"
    "each item that is no text (None, NaN), gives -1. With duration=True\n"
    "each label is a duration read as Duration.parse reads it, strictly\n"
    "(no strict, errors or form option is taken: -1 is a duration).\n\n"
    "    >>> parse_many([\"00:00:00;00\", \"01:00:00;00\"], \"df\")\n"
    "    array('q', [0, 107892])\n"
    "    >>> parse_many([\"01:00:00;00\", \"00:01:00;00\"], \"df\", "
    "errors=\"coerce\")\n"
    "    array('q', [107892, -1])\n"
    "    >>> parse_many([\"-00:00:10;00\", \"34:46:26;04\"], \"df\", "
    "duration=True)\n"
    "    array('q', [-300, 3751828])\n"
    "    >>> parse_many([\"01:00:00;00\", \"00:01:00;00\"], \"df\")\n"
    "    Traceback (most recent call last):\n"
    "    ...\n"
    "    tcconv.InvalidTimecodeError: labels[1]: 00:01:00;00 is skipped in df; "
    "the next label is 00:01:00;02\n";

// A label of a chunk: copied from a str or from bytes and to be read with
// the lock released, or read already (a count, or bad).
enum LabelState : uint8_t { kText, kBytes, kDone, kBad };

// One label read in full with the lock held: a text that is not an 8-bit
// str or bytes, or one longer than kLabelRead. Returns the count; -1 for a
// text that is not a label, with *reason (when given) set to why; -2 with
// an exception
// set for an item that is no text.
int64_t ParseOne(PyObject* item, const TypeFacts* facts, bool strict,
                 ParseOptions options, PyObject** reason) {
  LabelText text;
  if (!text.Set(item, "label")) return -2;
  if (!strict)
    return Timecode::ParseLenient(text.view(), facts->type).timecode->count();
  const ParseResult r = Timecode::Parse(text.view(), facts->type, options);
  if (r) return r.timecode->count();
  if (reason == nullptr) return -1;
  *reason = text.Reason(r.reason.view());
  return *reason != nullptr ? -1 : -2;
}

PyObject* ParseMany(PyObject* module, PyObject* const* args, Py_ssize_t nargs,
                    PyObject* kwnames) {
  State* const s = ModuleState(module);
  static const char* const names[] = {
      "labels",  "type", "strict", "errors", TCCONV_FORM_OPTION_NAMES,
      "duration"};
  PyObject* a[5 + kFormOptionCount];
  bool strict = true;
  bool duration = false;
  ParseOptions options;
  if (!ParseArgs("parse_many", args, nargs, kwnames, names,
                 5 + kFormOptionCount, 2, 2, a) ||
      (a[2] != nullptr && !BoolArg(a[2], "strict", &strict)) ||
      !FormReadArg(a + 4, &options) ||
      !BoolArg(a[4 + kFormOptionCount], "duration", &duration))
    return nullptr;
  if (duration) {
    // Durations are read strictly, in their one form; -1, the mark of a
    // coerced label, is a duration too.
    bool other = a[2] != nullptr || a[3] != nullptr;
    for (int i = 0; i < kFormOptionCount; ++i)
      other = other || a[4 + i] != nullptr;
    if (other) {
      PyErr_SetString(PyExc_TypeError,
                      "durations are read strictly in their one form: "
                      "duration=True takes no strict, errors or form option");
      return nullptr;
    }
    const TypeFacts* facts = CountedTypeArg(a[1]);
    return facts != nullptr ? ParseDurations(s, a[0], facts) : nullptr;
  }
  bool coerce = false;
  if (a[3] != nullptr) {
    if (PyUnicode_Check(a[3]) &&
        PyUnicode_CompareWithASCIIString(a[3], "coerce") == 0) {
      coerce = true;
    } else if (!PyUnicode_Check(a[3]) ||
               PyUnicode_CompareWithASCIIString(a[3], "raise") != 0) {
      RaiseWithCutRepr(PyExc_ValueError,
                       "errors must be 'raise' or 'coerce', not ", a[3]);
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
    result = NewCountArray(s, n, &out);
    has_out = result != nullptr;
  }
  int64_t* counts = has_out ? static_cast<int64_t*>(out.buf) : nullptr;
  for (Py_ssize_t start = 0; result != nullptr && start < n; start += kChunk) {
    const Py_ssize_t m = n - start < kChunk ? n - start : kChunk;
    // The chunk's short texts are copied into the staging rows whole; the
    // others are read here, and the first bad one among them is kept with
    // its reason. Nothing in the copying runs Python code or allocates, so
    // the list's item array stays as it is; it is taken again after the
    // reading of any other item, which may.
    PyObject* first_reason = nullptr;
    PyObject* first_item = nullptr;
    Py_ssize_t first_bad = -1;
    PyObject** items = PySequence_Fast_ITEMS(seq);
    Py_ssize_t size_now = PySequence_Fast_GET_SIZE(seq);
    for (Py_ssize_t i = 0; i < m; ++i) {
      if (start + i >= size_now) {
        PyErr_SetString(PyExc_RuntimeError,
                        "the column changed size during parse_many()");
        Py_CLEAR(result);
        break;
      }
      PyObject* item = items[start + i];
      if (PyUnicode_CheckExact(item) && PyUnicode_IS_READY(item) &&
          PyUnicode_KIND(item) == PyUnicode_1BYTE_KIND &&
          static_cast<size_t>(PyUnicode_GET_LENGTH(item)) <= kLabelRead) {
        const size_t size = static_cast<size_t>(PyUnicode_GET_LENGTH(item));
        memcpy(staging.texts[i], PyUnicode_1BYTE_DATA(item), size);
        staging.sizes[i] = static_cast<uint8_t>(size);
        staging.states[i] = kText;
        continue;
      }
      if (PyBytes_CheckExact(item) &&
          static_cast<size_t>(PyBytes_GET_SIZE(item)) <= kLabelRead) {
        const size_t size = static_cast<size_t>(PyBytes_GET_SIZE(item));
        memcpy(staging.texts[i], PyBytes_AS_STRING(item), size);
        staging.sizes[i] = static_cast<uint8_t>(size);
        staging.states[i] = kBytes;
        continue;
      }
      // Wider characters, longer texts, other text kinds, or no text.
      Py_INCREF(item);
      PyObject* reason = nullptr;
      const int64_t count =
          ParseOne(item, facts, strict, options,
                   first_bad < 0 && !coerce ? &reason : nullptr);
      items = PySequence_Fast_ITEMS(seq);
      size_now = PySequence_Fast_GET_SIZE(seq);
      if (count == -2) {
        if (!coerce) {
          if (PyErr_ExceptionMatches(PyExc_TypeError)) {
            PyErr_Clear();
            PyErr_Format(PyExc_TypeError,
                         "labels[%zd] must be str or bytes, not %s", start + i,
                         KindName(item));
          }
          Py_DECREF(item);
          Py_CLEAR(result);
          break;
        }
        PyErr_Clear();
      }
      if (reason != nullptr) {
        first_reason = reason;
        first_item = item;  // the reference taken above
        first_bad = i;
      } else {
        Py_DECREF(item);
      }
      counts[start + i] = count < 0 ? -1 : count;
      staging.states[i] = count >= 0 ? kDone : kBad;
    }
    Py_ssize_t bad_in_chunk = -1;
    if (result != nullptr) {
      PyThreadState* saved = m >= kReleaseFrom ? PyEval_SaveThread() : nullptr;
      for (Py_ssize_t i = 0; i < m; ++i) {
        const uint8_t state = staging.states[i];
        if (state == kDone) continue;
        if (state == kBad) {
          if (coerce) continue;
          bad_in_chunk = i;
          break;
        }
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
      // The first bad label as it was read: the item kept with its reason,
      // or a copy and the reason the copy gives.
      if (bad_in_chunk == first_bad) {
        RaiseReason(s->invalid, first_reason, first_item, start + bad_in_chunk);
      } else {
        const std::string_view text(staging.texts[bad_in_chunk],
                                    staging.sizes[bad_in_chunk]);
        PyObject* reason =
            NewReason(Timecode::Parse(text, type, options).reason);
        PyObject* given =
            staging.states[bad_in_chunk] == kBytes
                ? PyBytes_FromStringAndSize(
                      text.data(), static_cast<Py_ssize_t>(text.size()))
                : NewText(text);
        if (reason != nullptr && given != nullptr)
          RaiseReason(s->invalid, reason, given, start + bad_in_chunk);
        Py_XDECREF(reason);
        Py_XDECREF(given);
      }
      Py_CLEAR(result);
    }
    Py_XDECREF(first_reason);
    Py_XDECREF(first_item);
  }
  if (has_out) PyBuffer_Release(&out);
  Py_DECREF(seq);
  return result;
}

}  // namespace

PyMethodDef kColumnMethods[] = {
    TCCONV_METHOD("format_many", FormatMany, kFast, kFormatManyDoc),
    TCCONV_METHOD("parse_many", ParseMany, kFast, kParseManyDoc),
    {nullptr, nullptr, 0, nullptr},
};

}  // namespace tcconv::python
