// subs_module.cpp: the subtitle and caption calls of tcconv._core, over
// the core's readers and operations (tcconv/files/subtitles.hpp for SRT
// and WebVTT, tcconv/files/scc.hpp for caption files). As with edit
// lists, each call reads the file's bytes again, so that the Python file
// objects hold bytes alone; times come back as whole milliseconds (ints),
// labels as the module's Timecode and Duration values, text and reasons
// as bytes, which tcconv/subtitles.py and tcconv/scc.py decode.
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core_module.h"
#include "file_results.h"
#include "tcconv/files/scc.hpp"
#include "tcconv/files/subtitles.hpp"

namespace tcconv::python {
namespace {

// A tuple of the parts, which it takes over; nullptr, with every part
// released, where one of them is nullptr or the tuple cannot be made.
template <size_t kParts>
PyObject* TakeTuple(PyObject* (&parts)[kParts]) {
  PyObject* out = PyTuple_New(static_cast<Py_ssize_t>(kParts));
  bool complete = out != nullptr;
  for (PyObject* p : parts) complete = complete && p != nullptr;
  if (!complete) {
    for (PyObject*& p : parts) Py_XDECREF(p);
    Py_XDECREF(out);
    if (!PyErr_Occurred())
      PyErr_SetString(PyExc_RuntimeError, "the package is not bound");
    return nullptr;
  }
  for (size_t i = 0; i < kParts; ++i)
    PyTuple_SET_ITEM(out, static_cast<Py_ssize_t>(i), parts[i]);
  return out;
}

// A list of what make(item) gives for each item; nullptr where one fails.
template <typename Items, typename Make>
PyObject* NewList(const Items& items, Make make) {
  PyObject* out = PyList_New(static_cast<Py_ssize_t>(items.size()));
  if (out == nullptr) return nullptr;
  Py_ssize_t i = 0;
  for (const auto& item : items) {
    PyObject* o = make(item);
    if (o == nullptr) {
      Py_DECREF(out);
      return nullptr;
    }
    PyList_SET_ITEM(out, i++, o);
  }
  return out;
}

PyObject* NewOptionalMs(const subs::Time& t) {
  if (!t.read) Py_RETURN_NONE;
  return PyLong_FromLongLong(t.ms);
}

PyObject* NewTypeMember(const State* s, Type type) {
  PyObject* member = s->type_members[static_cast<uint32_t>(type)];
  Py_XINCREF(member);
  return member;  // nullptr, with nothing raised, before _bind
}

bool Bound(const State* s) {
  if (s->timecode != nullptr && s->duration != nullptr) return true;
  // The value types go only when the module's state is cleared.
  PyErr_SetString(PyExc_RuntimeError,
                  "tcconv._core's value types have been cleared");
  return false;
}

// (ordinal, line, index, in, out, in as written, out as written,
// settings, text, [(ms, as written), ...]): in and out are milliseconds,
// or None where the time did not read.
PyObject* NewCue(std::string_view bytes, const subs::Cue& cue) {
  PyObject* timestamps =
      NewList(cue.timestamps, [&](const subs::Time& t) -> PyObject* {
        const std::string_view written = t.span.In(bytes);
        return Py_BuildValue("(Ly#)", static_cast<long long>(t.ms),
                             written.data(),
                             static_cast<Py_ssize_t>(written.size()));
      });
  PyObject* parts[] = {
      PyLong_FromUnsignedLong(cue.ordinal),
      PyLong_FromUnsignedLong(cue.line),
      NewFileBytes(cue.index),
      NewOptionalMs(cue.in),
      NewOptionalMs(cue.out),
      NewFileBytes(cue.in.span.In(bytes)),
      NewFileBytes(cue.out.span.In(bytes)),
      NewFileBytes(cue.settings.In(bytes)),
      NewFileBytes(cue.text.In(bytes)),
      timestamps,
  };
  return TakeTuple(parts);
}

// _subs_read(data) -> (format name, cues, findings)
PyObject* SubsRead(PyObject*, PyObject* const* args, Py_ssize_t nargs,
                   PyObject* kwnames) {
  static const char* const names[] = {"data"};
  PyObject* a[1];
  FileBytes in;
  if (!ParseArgs("_subs_read", args, nargs, kwnames, names, 1, 1, 1, a) ||
      !in.Set(a[0]))
    return nullptr;
  const subs::File file = subs::Read(in.bytes());
  const std::string_view format = subs::FormatName(file.format);
  PyObject* parts[] = {
      PyUnicode_FromStringAndSize(format.data(),
                                  static_cast<Py_ssize_t>(format.size())),
      NewList(file.cues,
              [&](const subs::Cue& cue) { return NewCue(file.bytes, cue); }),
      NewFindings(file.findings),
  };
  return TakeTuple(parts);
}

// _subs_check(data) -> findings
PyObject* SubsCheck(PyObject*, PyObject* const* args, Py_ssize_t nargs,
                    PyObject* kwnames) {
  static const char* const names[] = {"data"};
  PyObject* a[1];
  FileBytes in;
  if (!ParseArgs("_subs_check", args, nargs, kwnames, names, 1, 1, 1, a) ||
      !in.Set(a[0]))
    return nullptr;
  return NewFindings(subs::Check(subs::Read(in.bytes())));
}

// _subs_shift(data, by) -> (bytes, findings): by is milliseconds (an int)
// or a shift as the tool's --by reads it, a signed clock time or decimal
// seconds (a str).
PyObject* SubsShift(PyObject*, PyObject* const* args, Py_ssize_t nargs,
                    PyObject* kwnames) {
  static const char* const names[] = {"data", "by"};
  PyObject* a[2];
  FileBytes in;
  if (!ParseArgs("_subs_shift", args, nargs, kwnames, names, 2, 2, 2, a) ||
      !in.Set(a[0]))
    return nullptr;
  int64_t ms = 0;
  if (IsFrames(a[1])) {
    // Past 64 bits is past every time a file writes, either way: the
    // core refuses the nearest 64-bit shift with its reason, naming the
    // cue, as it would the shift itself.
    int overflow = 0;
    const long long n = PyLong_AsLongLongAndOverflow(a[1], &overflow);
    if (n == -1 && PyErr_Occurred()) return nullptr;
    ms = overflow > 0 ? INT64_MAX : overflow < 0 ? INT64_MIN : n;
  } else if (PyUnicode_Check(a[1])) {
    LabelText text;
    if (!text.Set(a[1], "by")) return nullptr;
    const subs::ShiftResult r = subs::ParseShift(text.view());
    if (!r) {
      RaiseTextReason(text, r.reason);
      return nullptr;
    }
    ms = *r.ms;
  } else {
    PyErr_Format(PyExc_TypeError,
                 "by must be an int of milliseconds or a shift as text, not "
                 "%s",
                 KindName(a[1]));
    return nullptr;
  }
  return NewFileResult(subs::Shift(subs::Read(in.bytes()), ms));
}

bool RateTerms(PyObject* o, Rate* rate) {
  std::optional<Rate> r;
  if (o == Py_None) {
    PyErr_SetString(PyExc_TypeError, "rate must be (num, den), not None");
    return false;
  }
  if (!OptionalRateArg(o, &r)) return false;
  *rate = *r;
  return true;
}

// _subs_conform(data, from_rate, to_rate, rounding) -> (bytes, findings);
// each rate (num, den).
PyObject* SubsConform(PyObject*, PyObject* const* args, Py_ssize_t nargs,
                      PyObject* kwnames) {
  static const char* const names[] = {"data", "from_rate", "to_rate",
                                      "rounding"};
  PyObject* a[4];
  FileBytes in;
  Rate from, to;
  Rounding rounding = Rounding::kNearest;
  if (!ParseArgs("_subs_conform", args, nargs, kwnames, names, 4, 4, 4, a) ||
      !in.Set(a[0]) || !RateTerms(a[1], &from) || !RateTerms(a[2], &to) ||
      !RoundingWord(a[3], &rounding))
    return nullptr;
  return NewFileResult(
      subs::Conform(subs::Read(in.bytes()), from, to, rounding));
}

// _subs_snap(data, type, rounding) -> (bytes, findings)
PyObject* SubsSnap(PyObject*, PyObject* const* args, Py_ssize_t nargs,
                   PyObject* kwnames) {
  static const char* const names[] = {"data", "type", "rounding"};
  PyObject* a[3];
  FileBytes in;
  const TypeFacts* facts = nullptr;
  Rounding rounding = Rounding::kNearest;
  if (!ParseArgs("_subs_snap", args, nargs, kwnames, names, 3, 3, 3, a) ||
      !in.Set(a[0]) || (facts = CountedTypeArg(a[1])) == nullptr ||
      !RoundingWord(a[2], &rounding))
    return nullptr;
  return NewFileResult(
      subs::Snap(subs::Read(in.bytes()), facts->type, rounding));
}

// _subs_cues(data, type, rounding) -> (rows, findings); a row is (index,
// line, in, out, duration), the labels Timecodes and the frames between
// them a Duration of the type.
PyObject* SubsCues(PyObject* module, PyObject* const* args, Py_ssize_t nargs,
                   PyObject* kwnames) {
  static const char* const names[] = {"data", "type", "rounding"};
  PyObject* a[3];
  FileBytes in;
  const TypeFacts* facts = nullptr;
  Rounding rounding = Rounding::kNearest;
  if (!ParseArgs("_subs_cues", args, nargs, kwnames, names, 3, 3, 3, a) ||
      !in.Set(a[0]) || (facts = CountedTypeArg(a[1])) == nullptr ||
      !RoundingWord(a[2], &rounding))
    return nullptr;
  const State* s = ModuleState(module);
  if (!Bound(s)) return nullptr;
  const subs::CueTable table =
      subs::Cues(subs::Read(in.bytes()), facts->type, rounding);
  PyObject* parts[] = {
      NewList(table.rows,
              [&](const subs::CueRow& row) -> PyObject* {
                PyObject* row_parts[] = {
                    NewFileBytes(row.index),
                    PyLong_FromUnsignedLong(row.line),
                    NewTimecode(s->timecode, row.in.count(), facts),
                    NewTimecode(s->timecode, row.out.count(), facts),
                    NewDuration(s->duration, row.duration.frames(), facts),
                };
                return TakeTuple(row_parts);
              }),
      NewFindings(table.findings),
  };
  return TakeTuple(parts);
}

// _scc_read(data) -> (type, captions, findings); a caption is (line,
// label as written, Timecode or None where it did not read, words).
PyObject* SccRead(PyObject* module, PyObject* const* args, Py_ssize_t nargs,
                  PyObject* kwnames) {
  static const char* const names[] = {"data"};
  PyObject* a[1];
  FileBytes in;
  if (!ParseArgs("_scc_read", args, nargs, kwnames, names, 1, 1, 1, a) ||
      !in.Set(a[0]))
    return nullptr;
  const State* s = ModuleState(module);
  if (!Bound(s)) return nullptr;
  const scc::File file = scc::Read(in.bytes());
  const std::string_view bytes = file.bytes;
  PyObject* parts[] = {
      NewTypeMember(s, file.type()),
      NewList(file.captions,
              [&](const scc::Caption& c) -> PyObject* {
                PyObject* value = Py_None;
                if (c.value)
                  value = NewTimecode(
                      s->timecode, c.value->count(),
                      FindTypeFacts(static_cast<uint32_t>(c.value->type())));
                else
                  Py_INCREF(Py_None);
                PyObject* caption_parts[] = {
                    PyLong_FromUnsignedLong(c.line),
                    NewFileBytes(c.label.In(bytes)),
                    value,
                    NewFileBytes(c.words.In(bytes)),
                };
                return TakeTuple(caption_parts);
              }),
      NewFindings(file.findings),
  };
  return TakeTuple(parts);
}

// _scc_check(data) -> findings
PyObject* SccCheck(PyObject*, PyObject* const* args, Py_ssize_t nargs,
                   PyObject* kwnames) {
  static const char* const names[] = {"data"};
  PyObject* a[1];
  FileBytes in;
  if (!ParseArgs("_scc_check", args, nargs, kwnames, names, 1, 1, 1, a) ||
      !in.Set(a[0]))
    return nullptr;
  return NewFindings(scc::Check(scc::Read(in.bytes())));
}

// _scc_shift(data, by, by_type=None) -> (bytes, findings): by is frames
// (an int), counted in by_type where given (a Duration's type, which the
// core checks is one of the file's rate), or a duration label of the
// file's labels (a str).
PyObject* SccShift(PyObject*, PyObject* const* args, Py_ssize_t nargs,
                   PyObject* kwnames) {
  static const char* const names[] = {"data", "by", "by_type"};
  PyObject* a[3] = {};
  FileBytes in;
  if (!ParseArgs("_scc_shift", args, nargs, kwnames, names, 3, 2, 3, a) ||
      !in.Set(a[0]))
    return nullptr;
  const scc::File file = scc::Read(in.bytes());
  if (IsFrames(a[1])) {
    int64_t frames = 0;
    if (!Frames64Arg(a[1], PyExc_ValueError, &frames)) return nullptr;
    if (a[2] == nullptr || a[2] == Py_None)
      return NewFileResult(scc::Shift(file, frames));
    const TypeFacts* facts = CountedTypeArg(a[2]);
    if (facts == nullptr) return nullptr;
    const DurationResult by = Duration::FromFrames(frames, facts->type);
    if (!by) {
      RaiseReason(PyExc_ValueError, by.reason);
      return nullptr;
    }
    return NewFileResult(scc::Shift(file, *by.duration));
  }
  if (!PyUnicode_Check(a[1])) {
    PyErr_Format(PyExc_TypeError,
                 "by must be an int of frames, a Duration or a duration "
                 "label, not %s",
                 KindName(a[1]));
    return nullptr;
  }
  LabelText text;
  if (!text.Set(a[1], "by")) return nullptr;
  const DurationResult by = scc::ParseOffset(text.view(), file);
  if (!by) {
    RaiseTextReason(text, by.reason.view());
    return nullptr;
  }
  return NewFileResult(scc::Shift(file, *by.duration));
}

// _scc_relabel(data, to) -> (bytes, findings)
PyObject* SccRelabel(PyObject*, PyObject* const* args, Py_ssize_t nargs,
                     PyObject* kwnames) {
  static const char* const names[] = {"data", "to"};
  PyObject* a[2];
  FileBytes in;
  const TypeFacts* to = nullptr;
  if (!ParseArgs("_scc_relabel", args, nargs, kwnames, names, 2, 2, 2, a) ||
      !in.Set(a[0]) || (to = CountedTypeArg(a[1])) == nullptr)
    return nullptr;
  return NewFileResult(scc::Relabel(scc::Read(in.bytes()), to->type));
}

}  // namespace

PyMethodDef kSubsMethods[] = {
    TCCONV_METHOD("_subs_read", SubsRead, kFast,
                  "_subs_read(data)\n--\n\n"
                  "The form, the cues and the findings of reading a subtitle "
                  "file."),
    TCCONV_METHOD("_subs_check", SubsCheck, kFast,
                  "_subs_check(data)\n--\n\n"
                  "Every finding of reading and checking a subtitle file."),
    TCCONV_METHOD("_subs_shift", SubsShift, kFast,
                  "_subs_shift(data, by)\n--\n\n"
                  "The file's bytes with every time moved, and the "
                  "findings."),
    TCCONV_METHOD("_subs_conform", SubsConform, kFast,
                  "_subs_conform(data, from_rate, to_rate, rounding)\n--\n\n"
                  "The file's bytes after a speed change, and the findings."),
    TCCONV_METHOD("_subs_snap", SubsSnap, kFast,
                  "_subs_snap(data, type, rounding)\n--\n\n"
                  "The file's bytes with every time on a frame, and the "
                  "findings."),
    TCCONV_METHOD("_subs_cues", SubsCues, kFast,
                  "_subs_cues(data, type, rounding)\n--\n\n"
                  "Each cue's labels and duration, and the findings."),
    TCCONV_METHOD("_scc_read", SccRead, kFast,
                  "_scc_read(data)\n--\n\n"
                  "The labels' type, the captions and the findings of "
                  "reading a caption file."),
    TCCONV_METHOD("_scc_check", SccCheck, kFast,
                  "_scc_check(data)\n--\n\n"
                  "Every finding of reading and checking a caption file."),
    TCCONV_METHOD("_scc_shift", SccShift, kFast,
                  "_scc_shift(data, by, by_type=None)\n--\n\n"
                  "The file's bytes with every timecode moved, and the "
                  "findings."),
    TCCONV_METHOD("_scc_relabel", SccRelabel, kFast,
                  "_scc_relabel(data, to)\n--\n\n"
                  "The same frame counts as labels of df or ndf, and the "
                  "findings."),
    {nullptr, nullptr, 0, nullptr},
};

}  // namespace tcconv::python
