// edl_module.cpp: the edit-list calls of tcconv._core, over the core's
// reader and operations (tcconv/files/edl.hpp). Each call reads the
// list's bytes again, which is cheap, so that the Python list object
// holds bytes alone; the events come back as tuples of plain values and
// TimeRange objects, the findings as (line, column, reason) with the
// reason as bytes, which tcconv/edl.py decodes as it decodes the list.
#include <string>
#include <string_view>
#include <vector>

#include "core_module.h"
#include "file_results.h"
#include "tcconv/files/edl.hpp"

namespace tcconv::python {
namespace {

// The list's bytes and its type: a bytes-like object and a type with a
// frame count.
struct ListArgs {
  Py_buffer view{};
  bool held = false;
  const TypeFacts* facts = nullptr;
  ListArgs() = default;
  ListArgs(const ListArgs&) = delete;
  ListArgs& operator=(const ListArgs&) = delete;
  ~ListArgs() {
    if (held) PyBuffer_Release(&view);
  }
  bool Set(PyObject* data, PyObject* type) {
    if (!GetTextBuffer(data, &view, "data")) return false;
    held = true;
    return (facts = CountedTypeArg(type)) != nullptr;
  }
  edl::List Read() const {
    return edl::Read(std::string_view(static_cast<const char*>(view.buf),
                                      static_cast<size_t>(view.len)),
                     facts->type);
  }
};

// A range of the labels in force, or None where a label did not read.
PyObject* NewOptionalRange(const State* s,
                           const std::optional<TimeRange>& range) {
  if (!range) Py_RETURN_NONE;
  return NewRange(s->range, *range);
}

PyObject* NewOptionalInt(const std::optional<int64_t>& n) {
  if (!n) Py_RETURN_NONE;
  return PyLong_FromLongLong(*n);
}

// (line, type, number, reel, channels, transition, frames, source,
// record, speed, labels): speed None or (units, places, line), labels the
// four timecodes as written.
PyObject* NewEvent(const State* s, const edl::List& list, const edl::Event& e) {
  const std::string_view bytes = list.bytes;
  PyObject* speed = nullptr;
  if (e.speed) {
    const edl::Speed& m = list.speeds[*e.speed];
    speed = Py_BuildValue("(LII)", static_cast<long long>(m.tenths), m.places,
                          m.line);
  } else {
    Py_INCREF(Py_None);
    speed = Py_None;
  }
  PyObject* type = s->type_members[static_cast<uint32_t>(e.type)];
  Py_XINCREF(type);
  PyObject* parts[] = {
      PyLong_FromUnsignedLong(e.line),
      type,
      NewFileBytes(e.number),
      NewFileBytes(e.reel),
      NewFileBytes(e.channel_text),
      NewFileBytes(e.transition),
      NewOptionalInt(e.frames),
      NewOptionalRange(s, e.source),
      NewOptionalRange(s, e.record),
      speed,
      Py_BuildValue("(y#y#y#y#)", e.source_in.span.In(bytes).data(),
                    static_cast<Py_ssize_t>(e.source_in.span.length),
                    e.source_out.span.In(bytes).data(),
                    static_cast<Py_ssize_t>(e.source_out.span.length),
                    e.record_in.span.In(bytes).data(),
                    static_cast<Py_ssize_t>(e.record_in.span.length),
                    e.record_out.span.In(bytes).data(),
                    static_cast<Py_ssize_t>(e.record_out.span.length)),
  };
  constexpr Py_ssize_t kParts = std::size(parts);
  PyObject* out = PyTuple_New(kParts);
  for (Py_ssize_t i = 0; i < kParts; ++i) {
    if (parts[i] == nullptr || out == nullptr) {
      for (PyObject*& p : parts) Py_XDECREF(p);
      Py_XDECREF(out);
      if (!PyErr_Occurred())
        PyErr_SetString(PyExc_RuntimeError, "the package is not bound");
      return nullptr;
    }
  }
  for (Py_ssize_t i = 0; i < kParts; ++i) PyTuple_SET_ITEM(out, i, parts[i]);
  return out;
}

// [(line, type, delay, label), ...]: each SPLIT line's delay, a Duration
// of the labels in force or None where it did not read, and its label as
// written.
PyObject* NewSplits(const State* s, const edl::List& list) {
  PyObject* out = PyList_New(static_cast<Py_ssize_t>(list.splits.size()));
  if (out == nullptr) return nullptr;
  for (size_t i = 0; i < list.splits.size(); ++i) {
    const edl::Split& split = list.splits[i];
    PyObject* type = s->type_members[static_cast<uint32_t>(split.type)];
    if (type == nullptr) {
      Py_DECREF(out);
      PyErr_SetString(PyExc_RuntimeError, "the package is not bound");
      return nullptr;
    }
    PyObject* delay = Py_None;
    if (split.delay)
      delay = NewDuration(s->duration, split.delay->frames(),
                          FindTypeFacts(static_cast<uint32_t>(split.type)));
    else
      Py_INCREF(Py_None);
    const std::string_view label = split.delay_span.In(list.bytes);
    PyObject* item =
        delay == nullptr
            ? nullptr
            : Py_BuildValue("(IONy#)", split.line, type, delay, label.data(),
                            static_cast<Py_ssize_t>(label.size()));
    if (item == nullptr) {
      Py_DECREF(out);
      return nullptr;
    }
    PyList_SET_ITEM(out, static_cast<Py_ssize_t>(i), item);
  }
  return out;
}

// _edl_read(data, type) -> (events, findings, splits)
PyObject* EdlRead(PyObject* module, PyObject* const* args, Py_ssize_t nargs,
                  PyObject* kwnames) {
  static const char* const names[] = {"data", "type"};
  PyObject* a[2];
  ListArgs in;
  if (!ParseArgs("_edl_read", args, nargs, kwnames, names, 2, 2, 2, a) ||
      !in.Set(a[0], a[1]))
    return nullptr;
  const State* s = ModuleState(module);
  const edl::List list = in.Read();
  PyObject* events = PyList_New(static_cast<Py_ssize_t>(list.events.size()));
  if (events == nullptr) return nullptr;
  for (size_t i = 0; i < list.events.size(); ++i) {
    PyObject* e = NewEvent(s, list, list.events[i]);
    if (e == nullptr) {
      Py_DECREF(events);
      return nullptr;
    }
    PyList_SET_ITEM(events, static_cast<Py_ssize_t>(i), e);
  }
  PyObject* findings = NewFindings(list.findings);
  if (findings == nullptr) {
    Py_DECREF(events);
    return nullptr;
  }
  PyObject* splits = NewSplits(s, list);
  if (splits == nullptr) {
    Py_DECREF(events);
    Py_DECREF(findings);
    return nullptr;
  }
  return Py_BuildValue("(NNN)", events, findings, splits);
}

// _edl_check(data, type) -> findings
PyObject* EdlCheck(PyObject*, PyObject* const* args, Py_ssize_t nargs,
                   PyObject* kwnames) {
  static const char* const names[] = {"data", "type"};
  PyObject* a[2];
  ListArgs in;
  if (!ParseArgs("_edl_check", args, nargs, kwnames, names, 2, 2, 2, a) ||
      !in.Set(a[0], a[1]))
    return nullptr;
  return NewFindings(edl::Check(in.Read()));
}

// A str argument as the core reads it, 8-bit characters; wider ones are
// kept as placeholders that no word of the core holds.
bool WordArg(PyObject* o, const char* what, LabelText* text) {
  return text->Set(o, what);
}

// _edl_offset(data, type, by, side, by_type=None) -> (bytes, findings);
// by is frames (an int) or the text of a duration, counted in by_type (a
// Duration's type), or else in the list type.
PyObject* EdlOffset(PyObject*, PyObject* const* args, Py_ssize_t nargs,
                    PyObject* kwnames) {
  static const char* const names[] = {"data", "type", "by", "side", "by_type"};
  PyObject* a[5] = {};
  ListArgs in;
  if (!ParseArgs("_edl_offset", args, nargs, kwnames, names, 5, 4, 5, a) ||
      !in.Set(a[0], a[1]))
    return nullptr;
  Type by_type = in.facts->type;
  if (a[4] != nullptr && a[4] != Py_None) {
    const TypeFacts* facts = CountedTypeArg(a[4]);
    if (facts == nullptr) return nullptr;
    by_type = facts->type;
  }
  if (const std::string why = edl::WhyNotOffsetBy(by_type, in.facts->type);
      !why.empty()) {
    PyErr_SetString(PyExc_ValueError, why.c_str());
    return nullptr;
  }
  int64_t by = 0;
  if (IsFrames(a[2])) {
    if (!Frames64Arg(a[2], PyExc_ValueError, &by)) return nullptr;
  } else if (PyUnicode_Check(a[2])) {
    LabelText text;
    if (!WordArg(a[2], "by", &text)) return nullptr;
    const DurationResult d = edl::ParseOffset(text.view(), by_type);
    if (!d) {
      PyObject* reason = text.Reason(d.reason.view());
      if (reason != nullptr) RaiseReason(PyExc_ValueError, reason, nullptr);
      Py_XDECREF(reason);
      return nullptr;
    }
    by = d.duration->frames();
  } else {
    PyErr_Format(PyExc_TypeError,
                 "by must be an int of frames or a duration label, not %s",
                 KindName(a[2]));
    return nullptr;
  }
  LabelText side_text;
  if (!WordArg(a[3], "side", &side_text)) return nullptr;
  const edl::SideResult side = edl::ParseSide(side_text.view());
  if (!side.side) {
    PyObject* reason = side_text.Reason(side.reason);
    if (reason != nullptr) RaiseReason(PyExc_ValueError, reason, nullptr);
    Py_XDECREF(reason);
    return nullptr;
  }
  return NewFileResult(edl::Offset(in.Read(), by, *side.side));
}

// _edl_conform(data, type, to, rounding) -> (bytes, findings)
PyObject* EdlConform(PyObject*, PyObject* const* args, Py_ssize_t nargs,
                     PyObject* kwnames) {
  static const char* const names[] = {"data", "type", "to", "rounding"};
  PyObject* a[4];
  ListArgs in;
  const TypeFacts* to = nullptr;
  if (!ParseArgs("_edl_conform", args, nargs, kwnames, names, 4, 4, 4, a) ||
      !in.Set(a[0], a[1]) || (to = CountedTypeArg(a[2])) == nullptr)
    return nullptr;
  LabelText rounding_text;
  if (!WordArg(a[3], "rounding", &rounding_text)) return nullptr;
  const RoundingResult rounding = ParseRounding(rounding_text.view());
  if (!rounding) {
    PyObject* reason = rounding_text.Reason(rounding.reason.view());
    if (reason != nullptr) RaiseReason(PyExc_ValueError, reason, nullptr);
    Py_XDECREF(reason);
    return nullptr;
  }
  return NewFileResult(edl::Conform(in.Read(), to->type, *rounding.rounding));
}

// _edl_relabel(data, type, to) -> (bytes, findings)
PyObject* EdlRelabel(PyObject*, PyObject* const* args, Py_ssize_t nargs,
                     PyObject* kwnames) {
  static const char* const names[] = {"data", "type", "to"};
  PyObject* a[3];
  ListArgs in;
  const TypeFacts* to = nullptr;
  if (!ParseArgs("_edl_relabel", args, nargs, kwnames, names, 3, 3, 3, a) ||
      !in.Set(a[0], a[1]) || (to = CountedTypeArg(a[2])) == nullptr)
    return nullptr;
  return NewFileResult(edl::Relabel(in.Read(), to->type));
}

}  // namespace

PyMethodDef kEdlMethods[] = {
    TCCONV_METHOD("_edl_read", EdlRead, kFast,
                  "_edl_read(data, type)\n--\n\n"
                  "The events and the findings of reading an edit list."),
    TCCONV_METHOD("_edl_check", EdlCheck, kFast,
                  "_edl_check(data, type)\n--\n\n"
                  "Every finding of reading and checking an edit list."),
    TCCONV_METHOD("_edl_offset", EdlOffset, kFast,
                  "_edl_offset(data, type, by, side, by_type=None)\n--\n\n"
                  "The list's bytes with one side moved, and the findings."),
    TCCONV_METHOD("_edl_conform", EdlConform, kFast,
                  "_edl_conform(data, type, to, rounding)\n--\n\n"
                  "The list's bytes moved to another rate by real time, and "
                  "the findings."),
    TCCONV_METHOD("_edl_relabel", EdlRelabel, kFast,
                  "_edl_relabel(data, type, to)\n--\n\n"
                  "The same frame counts as labels of another type, and the "
                  "findings."),
    {nullptr, nullptr, 0, nullptr},
};

}  // namespace tcconv::python
