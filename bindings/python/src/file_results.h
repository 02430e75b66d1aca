// file_results.h: what the file calls of tcconv._core (edit lists,
// subtitles, captions) give back alike: bytes, the findings as (line,
// column, reason) with the reason as bytes, and an operation's result as
// (bytes, findings), which the package's Python files decode as they
// decode the file.
#ifndef TCCONV_PYTHON_FILE_RESULTS_H
#define TCCONV_PYTHON_FILE_RESULTS_H

#include <string_view>
#include <vector>

#include "core_module.h"
#include "tcconv/files/text_file.hpp"

namespace tcconv::python {

inline PyObject* NewFileBytes(std::string_view bytes) {
  return PyBytes_FromStringAndSize(bytes.data(),
                                   static_cast<Py_ssize_t>(bytes.size()));
}

// [(line, column, reason), ...]
inline PyObject* NewFindings(const std::vector<files::Finding>& findings) {
  PyObject* out = PyList_New(static_cast<Py_ssize_t>(findings.size()));
  if (out == nullptr) return nullptr;
  for (size_t i = 0; i < findings.size(); ++i) {
    const files::Finding& f = findings[i];
    PyObject* item = Py_BuildValue("(IIy#)", f.line, f.column, f.reason.data(),
                                   static_cast<Py_ssize_t>(f.reason.size()));
    if (item == nullptr) {
      Py_DECREF(out);
      return nullptr;
    }
    PyList_SET_ITEM(out, static_cast<Py_ssize_t>(i), item);
  }
  return out;
}

// (bytes, findings) of an operation's result: the new bytes, or the
// bytes unchanged with the findings that refused it.
template <typename Result>
PyObject* NewFileResult(const Result& r) {
  PyObject* findings = NewFindings(r.findings);
  if (findings == nullptr) return nullptr;
  return Py_BuildValue("(y#N)", r.bytes.data(),
                       static_cast<Py_ssize_t>(r.bytes.size()), findings);
}

// The bytes of a file argument, held until the call ends: any contiguous
// bytes-like object.
struct FileBytes {
  Py_buffer view{};
  bool held = false;
  FileBytes() = default;
  FileBytes(const FileBytes&) = delete;
  FileBytes& operator=(const FileBytes&) = delete;
  ~FileBytes() {
    if (held) PyBuffer_Release(&view);
  }
  bool Set(PyObject* data) {
    held = GetTextBuffer(data, &view, "data");
    return held;
  }
  std::string_view bytes() const {
    return std::string_view(static_cast<const char*>(view.buf),
                            static_cast<size_t>(view.len));
  }
};

// Raises a ValueError with a reason of the core about a text argument,
// the wider characters of the text put back where the reason quotes it.
inline void RaiseTextReason(const LabelText& text, std::string_view reason) {
  PyObject* message = text.Reason(reason);
  if (message != nullptr) RaiseReason(PyExc_ValueError, message, nullptr);
  Py_XDECREF(message);
}

// A rounding by its name, as the core reads it.
inline bool RoundingWord(PyObject* o, Rounding* rounding) {
  LabelText text;
  if (!text.Set(o, "rounding")) return false;
  const RoundingResult r = ParseRounding(text.view());
  if (!r) {
    RaiseTextReason(text, r.reason.view());
    return false;
  }
  *rounding = *r.rounding;
  return true;
}

}  // namespace tcconv::python

#endif  // TCCONV_PYTHON_FILE_RESULTS_H
