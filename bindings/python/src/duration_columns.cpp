// duration_columns.cpp: the duration form of format_many and parse_many,
// a column of signed 64-bit frame counts to duration labels and back, each
// label as tcconv::Duration writes and reads it. A count past 64 bits or a
// label the core refuses is an error that names its index; nothing is
// clamped or wrapped.
#include "core_module.h"
#include "int_column.h"

namespace tcconv::python {

namespace {

bool IsText(PyObject* o) {
  return PyUnicode_Check(o) || PyBytes_Check(o) || PyByteArray_Check(o);
}

// Raises ValueError("counts[i]: " + the core's reason for frames past 64
// bits).
void RaisePast64(Py_ssize_t index) {
  PyObject* reason = NewReason(WhyNotFrames64());
  if (reason == nullptr) return;
  PyErr_Format(PyExc_ValueError, "counts[%zd]: %U", index, reason);
  Py_DECREF(reason);
}

// The frames of item i of a sequence: an int or an object with __index__
// (a numpy integer), not a bool.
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

PyObject* Label(int64_t frames, Type type) {
  return NewText(Duration::FromFrames(frames, type).duration->Format().view());
}

}  // namespace

PyObject* FormatDurations(PyObject* counts, const TypeFacts* facts) {
  if (IsText(counts)) {
    PyErr_Format(PyExc_TypeError, "counts must be a sequence of ints, not %s",
                 KindName(counts));
    return nullptr;
  }
  const Type type = facts->type;
  if (PyObject_CheckBuffer(counts)) {
    Py_buffer view{};
    if (PyObject_GetBuffer(counts, &view, PyBUF_RECORDS_RO) < 0) return nullptr;
    BufferShape shape;
    shape.buf = view.buf;
    shape.len = view.len;
    shape.itemsize = view.itemsize;
    shape.ndim = view.ndim;
    shape.shape = view.shape;
    shape.strides = view.strides;
    shape.format = view.format;
    IntColumn column;
    PyObject* result = nullptr;
    if (column.Plan(shape) != IntColumn::Refusal::kNone) {
      PyErr_Format(PyExc_TypeError,
                   "counts must be one column of integers, not a buffer of "
                   "format '%s' (%zd-byte items) in %d dimensions",
                   view.format != nullptr ? view.format : "B", view.itemsize,
                   view.ndim);
    } else {
      result = PyList_New(column.Size());
      for (Py_ssize_t i = 0; result != nullptr && i < column.Size(); ++i) {
        if (column.PastInt64(i)) {
          RaisePast64(i);
          Py_CLEAR(result);
          break;
        }
        PyObject* label = Label(column.At(i), type);
        if (label == nullptr) {
          Py_CLEAR(result);
          break;
        }
        PyList_SET_ITEM(result, i, label);
      }
    }
    PyBuffer_Release(&view);
    return result;
  }
  PyObject* seq = PySequence_Fast(counts, "counts must be a sequence of ints");
  if (seq == nullptr) return nullptr;
  const Py_ssize_t n = PySequence_Fast_GET_SIZE(seq);
  PyObject* result = PyList_New(n);
  for (Py_ssize_t i = 0; result != nullptr && i < n; ++i) {
    // An __index__ may change the list: take its items again each time.
    if (i >= PySequence_Fast_GET_SIZE(seq)) {
      PyErr_SetString(PyExc_RuntimeError,
                      "the column changed size during format_many()");
      Py_CLEAR(result);
      break;
    }
    PyObject* item = PySequence_Fast_GET_ITEM(seq, i);
    Py_INCREF(item);
    int64_t frames = 0;
    const bool read = SequenceFrames(item, i, &frames);
    Py_DECREF(item);
    PyObject* label = read ? Label(frames, type) : nullptr;
    if (label == nullptr) {
      Py_CLEAR(result);
      break;
    }
    PyList_SET_ITEM(result, i, label);
  }
  Py_DECREF(seq);
  return result;
}

PyObject* ParseDurations(PyObject* labels, const TypeFacts* facts) {
  if (IsText(labels)) {
    PyErr_Format(PyExc_TypeError, "labels must be a sequence of str, not %s",
                 KindName(labels));
    return nullptr;
  }
  PyObject* seq = PySequence_Fast(labels, "labels must be a sequence of str");
  if (seq == nullptr) return nullptr;
  const Py_ssize_t n = PySequence_Fast_GET_SIZE(seq);
  // array('q', 8 zero bytes) * n: n zeros in one allocation.
  PyObject* zero = PyBytes_FromStringAndSize("\0\0\0\0\0\0\0\0", 8);
  PyObject* one = zero != nullptr
                      ? PyObject_CallFunction(g.array_type, "sO", "q", zero)
                      : nullptr;
  Py_XDECREF(zero);
  PyObject* result = one != nullptr ? PySequence_Repeat(one, n) : nullptr;
  Py_XDECREF(one);
  Py_buffer out{};
  if (result != nullptr && PyObject_GetBuffer(result, &out, PyBUF_WRITABLE) < 0)
    Py_CLEAR(result);
  for (Py_ssize_t i = 0; result != nullptr && i < n; ++i) {
    // A buffer exporter may change the list: take its items again each
    // time, and hold the item while it is read.
    if (i >= PySequence_Fast_GET_SIZE(seq)) {
      PyErr_SetString(PyExc_RuntimeError,
                      "the column changed size during parse_many()");
      PyBuffer_Release(&out);
      Py_CLEAR(result);
      break;
    }
    PyObject* item = PySequence_Fast_GET_ITEM(seq, i);
    Py_INCREF(item);
    LabelText text;
    bool ok = text.Set(item, "label");
    if (!ok && PyErr_ExceptionMatches(PyExc_TypeError)) {
      PyErr_Clear();
      PyErr_Format(PyExc_TypeError, "labels[%zd] must be str or bytes, not %s",
                   i, KindName(item));
    }
    if (ok) {
      const DurationResult read = Duration::Parse(text.view(), facts->type);
      ok = read.duration.has_value();
      if (ok) {
        static_cast<int64_t*>(out.buf)[i] = read.duration->frames();
      } else {
        PyObject* reason = text.Reason(read.reason.view());
        PyObject* at = PyLong_FromSsize_t(i);
        PyObject* exc = reason != nullptr && at != nullptr
                            ? PyObject_CallFunctionObjArgs(g.invalid, reason,
                                                           item, at, nullptr)
                            : nullptr;
        if (exc != nullptr) {
          PyErr_SetObject(g.invalid, exc);
          Py_DECREF(exc);
        }
        Py_XDECREF(reason);
        Py_XDECREF(at);
      }
    }
    Py_DECREF(item);
    if (!ok) {
      PyBuffer_Release(&out);
      Py_CLEAR(result);
    }
  }
  if (result != nullptr) PyBuffer_Release(&out);
  Py_DECREF(seq);
  return result;
}

}  // namespace tcconv::python
