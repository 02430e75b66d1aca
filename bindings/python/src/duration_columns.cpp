// duration_columns.cpp: the duration form of format_many and parse_many,
// a column of signed 64-bit frame counts to duration labels and back, each
// label as tcconv::Duration writes and reads it. A count past 64 bits or a
// label the core refuses is an error that names its index; nothing is
// clamped or wrapped. As for labels of the day, work goes in chunks: the
// Python objects of a chunk are read with the interpreter lock held, the
// core converts the chunk with it released, and the results become Python
// objects with it held again.
#include <string.h>

#include "core_module.h"
#include "staging.h"

namespace tcconv::python {

namespace {

// A staged text: a duration label, or a text no longer than one, which is
// read with the lock released; a longer text is read with it held.
constexpr size_t kRow = sizeof(DurationText);

bool IsText(PyObject* o) {
  return PyUnicode_Check(o) || PyBytes_Check(o) || PyByteArray_Check(o);
}

// The staging rows of a chunk: frames and a text of each, and what each
// row holds: a str's or a bytes' text to read, or frames read already with
// the lock held.
using Rows = StagingRows<kRow>;
enum RowState : uint8_t { kText, kBytes, kDone };

// Raises ValueError("counts[i]: " + the core's reason for frames past 64
// bits).
void RaisePast64(Py_ssize_t index) {
  RaiseReasonAt(PyExc_ValueError, "counts", index, WhyNotFrames64().view());
}

// The frames of item i of a sequence: an int or an object with __index__
// (a numpy integer, a Duration), not a bool.
bool SequenceFrames(PyObject* item, Py_ssize_t i, int64_t* frames) {
  if (PyBool_Check(item) || !PyIndex_Check(item)) {
    PyErr_Format(PyExc_TypeError, "counts[%zd] must be an int, not %s", i,
                 KindName(item));
    return false;
  }
  PyObject* index = PyNumber_Index(item);
  if (index == nullptr) return false;
  int overflow = 0;
  const long long n = PyLong_AsLongLongAndOverflow(index, &overflow);
  Py_DECREF(index);
  if (overflow != 0) {
    RaisePast64(i);
    return false;
  }
  if (n == -1 && PyErr_Occurred()) return false;
  *frames = n;
  return true;
}

}  // namespace

PyObject* FormatDurations(PyObject* counts, const TypeFacts* facts) {
  if (IsText(counts)) {
    PyErr_Format(PyExc_TypeError, "counts must be a sequence of ints, not %s",
                 KindName(counts));
    return nullptr;
  }
  const Type type = facts->type;
  CountBuffer buffer;
  PyObject* seq = nullptr;  // a strong reference, released at the end
  Py_ssize_t n = 0;
  if (buffer.Get(counts)) {
    n = buffer.column.Size();
  } else {
    if (PyErr_Occurred()) return nullptr;
    seq = PySequence_Fast(counts, "counts must be a sequence of ints");
    if (seq == nullptr) return nullptr;
    n = PySequence_Fast_GET_SIZE(seq);
  }
  Rows rows;
  PyObject* result = rows.Allocate() ? PyList_New(n) : nullptr;
  for (Py_ssize_t start = 0; result != nullptr && start < n; start += kChunk) {
    const Py_ssize_t m = n - start < kChunk ? n - start : kChunk;
    for (Py_ssize_t i = 0; result != nullptr && i < m; ++i) {
      const Py_ssize_t at = start + i;
      if (seq == nullptr) {
        if (buffer.column.PastInt64(at)) {
          RaisePast64(at);
          Py_CLEAR(result);
        } else {
          rows.numbers[i] = buffer.column.At(at);
        }
        continue;
      }
      // An __index__ may change the list: take its items again each time.
      if (at >= PySequence_Fast_GET_SIZE(seq)) {
        PyErr_SetString(PyExc_RuntimeError,
                        "the column changed size during format_many()");
        Py_CLEAR(result);
        break;
      }
      PyObject* item = PySequence_Fast_GET_ITEM(seq, at);
      Py_INCREF(item);
      if (!SequenceFrames(item, at, &rows.numbers[i])) Py_CLEAR(result);
      Py_DECREF(item);
    }
    if (result == nullptr) break;
    {
      PyThreadState* saved = m >= kReleaseFrom ? PyEval_SaveThread() : nullptr;
      for (Py_ssize_t i = 0; i < m; ++i) {
        const DurationText label =
            Duration::FromFrames(rows.numbers[i], type).duration->Format();
        memcpy(rows.texts[i], label.view().data(), label.size());
        rows.sizes[i] = static_cast<uint8_t>(label.size());
      }
      if (saved != nullptr) PyEval_RestoreThread(saved);
    }
    for (Py_ssize_t i = 0; i < m; ++i) {
      PyObject* label = NewText(std::string_view(rows.texts[i], rows.sizes[i]));
      if (label == nullptr) {
        Py_CLEAR(result);
        break;
      }
      PyList_SET_ITEM(result, start + i, label);
    }
  }
  Py_XDECREF(seq);
  return result;
}

namespace {

// Item i of a chunk read with the lock held: staged when it is a str of
// 8-bit characters or bytes short enough, else read in full here. False
// with an exception set for an item that is no text or a label refused.
bool StageLabel(const State* s, PyObject* item, Py_ssize_t index, Type type,
                Rows& rows, Py_ssize_t i) {
  rows.states[i] = kText;
  if (PyUnicode_CheckExact(item) && PyUnicode_IS_READY(item) &&
      PyUnicode_KIND(item) == PyUnicode_1BYTE_KIND &&
      static_cast<size_t>(PyUnicode_GET_LENGTH(item)) <= kRow) {
    rows.sizes[i] = static_cast<uint8_t>(PyUnicode_GET_LENGTH(item));
    memcpy(rows.texts[i], PyUnicode_1BYTE_DATA(item), rows.sizes[i]);
    return true;
  }
  if (PyBytes_CheckExact(item) &&
      static_cast<size_t>(PyBytes_GET_SIZE(item)) <= kRow) {
    rows.sizes[i] = static_cast<uint8_t>(PyBytes_GET_SIZE(item));
    memcpy(rows.texts[i], PyBytes_AS_STRING(item), rows.sizes[i]);
    rows.states[i] = kBytes;
    return true;
  }
  LabelText text;
  if (!text.Set(item, "label")) {
    if (PyErr_ExceptionMatches(PyExc_TypeError)) {
      PyErr_Clear();
      PyErr_Format(PyExc_TypeError, "labels[%zd] must be str or bytes, not %s",
                   index, KindName(item));
    }
    return false;
  }
  const DurationResult read = Duration::Parse(text.view(), type);
  if (!read) {
    RaiseReason(s->invalid, read.reason, item, &text, index);
    return false;
  }
  rows.numbers[i] = read.duration->frames();
  rows.states[i] = kDone;
  return true;
}

}  // namespace

PyObject* ParseDurations(State* s, PyObject* labels, const TypeFacts* facts) {
  if (IsText(labels)) {
    PyErr_Format(PyExc_TypeError, "labels must be a sequence of str, not %s",
                 KindName(labels));
    return nullptr;
  }
  PyObject* seq = PySequence_Fast(labels, "labels must be a sequence of str");
  if (seq == nullptr) return nullptr;
  const Type type = facts->type;
  const Py_ssize_t n = PySequence_Fast_GET_SIZE(seq);
  Rows rows;
  PyObject* result = nullptr;
  Py_buffer out{};
  bool has_out = false;
  if (rows.Allocate()) {
    result = NewCountArray(s, n, &out);
    has_out = result != nullptr;
  }
  for (Py_ssize_t start = 0; result != nullptr && start < n; start += kChunk) {
    const Py_ssize_t m = n - start < kChunk ? n - start : kChunk;
    for (Py_ssize_t i = 0; result != nullptr && i < m; ++i) {
      // A buffer exporter may change the list: take its items again each
      // time, and hold the item while it is read.
      if (start + i >= PySequence_Fast_GET_SIZE(seq)) {
        PyErr_SetString(PyExc_RuntimeError,
                        "the column changed size during parse_many()");
        Py_CLEAR(result);
        break;
      }
      PyObject* item = PySequence_Fast_GET_ITEM(seq, start + i);
      Py_INCREF(item);
      if (!StageLabel(s, item, start + i, type, rows, i)) Py_CLEAR(result);
      Py_DECREF(item);
    }
    if (result == nullptr) break;
    Py_ssize_t bad = -1;
    {
      PyThreadState* saved = m >= kReleaseFrom ? PyEval_SaveThread() : nullptr;
      for (Py_ssize_t i = 0; i < m; ++i) {
        if (rows.states[i] == kDone) continue;
        const DurationResult read = Duration::Parse(
            std::string_view(rows.texts[i], rows.sizes[i]), type);
        if (!read) {
          bad = i;
          break;
        }
        rows.numbers[i] = read.duration->frames();
      }
      if (saved != nullptr) PyEval_RestoreThread(saved);
    }
    if (bad >= 0) {
      // The first bad label as it was read: its copy, of the kind given,
      // and the reason the core gives it (the list may have changed
      // since).
      const std::string_view text(rows.texts[bad], rows.sizes[bad]);
      PyObject* given =
          rows.states[bad] == kBytes
              ? PyBytes_FromStringAndSize(text.data(),
                                          static_cast<Py_ssize_t>(text.size()))
              : NewText(text);
      if (given != nullptr)
        RaiseReason(s->invalid, Duration::Parse(text, type).reason, given,
                    nullptr, start + bad);
      Py_XDECREF(given);
      Py_CLEAR(result);
      break;
    }
    memcpy(static_cast<int64_t*>(out.buf) + start, rows.numbers,
           static_cast<size_t>(m) * sizeof(int64_t));
  }
  if (has_out) PyBuffer_Release(&out);
  Py_DECREF(seq);
  return result;
}

}  // namespace tcconv::python
