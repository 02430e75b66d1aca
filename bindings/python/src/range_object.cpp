// range_object.cpp: the value type that tcconv.TimeRange derives from. It
// holds a start count, a duration of zero or more frames and the facts of
// its type; making, containment, overlap, intersection, union, shifting,
// the text form and conversion are the core's tcconv::TimeRange. The
// Python class adds repr, pickling, JSON, frames() and rate arguments.
#include "core_module.h"

namespace tcconv::python {

namespace {

// Unchecked cast: callers pass either self from one of this type's own slots or an object that
// RangeArg or IsRange has already accepted.
RangeObject* AsRange(PyObject* o) { return reinterpret_cast<RangeObject*>(o); }

// Rebuilds the core range from the stored start, frames and type on every call, so the object
// keeps no core value of its own. The results are dereferenced without a test, which holds only
// while the three fields are written together from a finished TimeRange, as NewRange does.
TimeRange CoreOf(PyObject* o) {
  const RangeObject* r = AsRange(o);
  // Every object holds what the core made, so the range exists.
  return *TimeRange::Make(
              *Timecode::FromCount(r->start, r->facts->type),
              *Duration::FromFrames(r->frames, r->facts->type).duration)
              .range;
}

// A range the core made, of cls, or ValueError with its reason; between
// types a TypeError.
PyObject* Made(PyTypeObject* cls, const RangeResult& result,
               bool other_type = false) {
  // other_type only chooses the exception class once the core has refused; it never causes a
  // refusal. Callers can therefore pass a plain comparison of types and leave the decision to the
  // core.
  if (!result) {
    RaiseReason(other_type ? PyExc_TypeError : PyExc_ValueError, result.reason);
    return nullptr;
  }
  // Passing cls on lets a Python subclass get its own class back from constructors and operations.
  return NewRange(cls, *result.range);
}

// A duration argument: a Duration, or an int of frames of `type`.
bool DurationArg(PyObject* o, Type type, const char* what, Duration* out) {
  // A Duration is taken with its own type, even when that differs from `type`. Callers compare the
  // two types afterwards to tell a TypeError from a ValueError.
  if (IsDuration(o)) {
    *out = DurationOf(o);
    return true;
  }
  if (!IsFrames(o)) {
    PyErr_Format(PyExc_TypeError, "%s must be a Duration or an int, not %s",
                 what, KindName(o));
    return false;
  }
  int64_t n = 0;
  // A bare int carries no type, so its frames are counted in the type the caller passes: the
  // start's in RangeNew, the range's in RangeShifted.
  if (!Frames64Arg(o, PyExc_ValueError, &n)) return false;
  *out = *Duration::FromFrames(n, type).duration;
  return true;
}

// Returns false with a TypeError already set, so callers return their own error value at once. It
// must come before TimecodeOf.
bool TimecodeArg(PyObject* o, const char* what) {
  if (IsTimecode(o)) return true;
  PyErr_Format(PyExc_TypeError, "%s must be a Timecode, not %s", what,
               KindName(o));
  return false;
}

// Has to pass before CoreOf(other), whose cast would otherwise read a foreign object's memory as a
// RangeObject.
bool RangeArg(PyObject* o) {
  if (IsRange(o)) return true;
  PyErr_Format(PyExc_TypeError, "other must be a TimeRange, not %s",
               KindName(o));
  return false;
}

PyObject* RangeNew(PyTypeObject* cls, PyObject* args, PyObject* kwargs) {
  PyObject* start = nullptr;
  PyObject* duration = nullptr;
  static const char* const names[] = {"start", "duration"};
  PyObject* a[2];
  if (!ParseArgs("TimeRange", args, kwargs, names, 2, 2, 2, a)) return nullptr;
  start = a[0];
  duration = a[1];
  // The zero is a placeholder: DurationArg overwrites it on success, and on failure the function
  // returns before d is read.
  Duration d = *Duration::FromFrames(0, Type::kDf).duration;
  // The start is checked before the duration because its type decides how an int duration is
  // counted.
  if (!TimecodeArg(start, "start")) return nullptr;
  const Timecode t = TimecodeOf(start);
  if (!DurationArg(duration, t.type(), "duration", &d)) return nullptr;
  return Made(cls, TimeRange::Make(t, d), d.type() != t.type());
}

PyObject* RangeStr(PyObject* self) {
  return NewText(CoreOf(self).Format().view());
}

PyObject* RangeFormatMethod(PyObject* self, PyObject*) {
  return RangeStr(self);
}

// Mixes just the three stored fields, so objects with the same type, start and frames hash alike.
// The type sits above bit 32 and the start below it; the product is taken before the xor. With
// type number 0, start 1 and 300 frames, 1 * 1000003 ^ 300 gives 1000303.
Py_hash_t RangeHash(PyObject* self) {
  const RangeObject* r = AsRange(self);
  const uint64_t h =
      (static_cast<uint64_t>(r->facts->type) << 32 | r->start) * 1000003u ^
      static_cast<uint64_t>(r->frames);
  const Py_hash_t hash = static_cast<Py_hash_t>(h);
  // CPython reads -1 from a hash slot as a raised exception, so that one value is moved to -2.
  return hash == -1 ? -2 : hash;
}

PyObject* RangeCompare(PyObject* a, PyObject* b, int op) {
  // NotImplemented hands the decision back to Python: == with a foreign object ends up False
  // unless that object says otherwise, and ordering two ranges with < raises TypeError.
  if (!IsRange(b) || (op != Py_EQ && op != Py_NE)) Py_RETURN_NOTIMPLEMENTED;
  // One expression serves both operators: for equal ranges under Py_NE it is true == false, hence
  // False.
  return PyBool_FromLong((CoreOf(a) == CoreOf(b)) == (op == Py_EQ));
}

PyObject* GetStart(PyObject* self, void*) {
  const RangeObject* r = AsRange(self);
  // The class comes from the module state, so a subclass of the range still hands out the module's
  // own Timecode.
  return NewTimecode(StateOf(Py_TYPE(self))->timecode, r->start, r->facts);
}

// The end is wrapped into the day, so its count can be below the start's: 600 df frames from
// 23:59:50;00 end at 00:00:10;00. Take the length from the stored frames, not from end minus
// start.
PyObject* GetEnd(PyObject* self, void*) {
  return NewTimecode(StateOf(Py_TYPE(self))->timecode,
                     CoreOf(self).end().count(), AsRange(self)->facts);
}

PyObject* GetDuration(PyObject* self, void*) {
  const RangeObject* r = AsRange(self);
  return NewDuration(StateOf(Py_TYPE(self))->duration, r->frames, r->facts);
}

PyObject* GetType(PyObject* self, void*) {
  return TypeMember(self, AsRange(self)->facts);
}

PyObject* GetName(PyObject* self, void*) {
  return NewText(AsRange(self)->facts->name);
}

PyObject* RangeContains(PyObject* self, PyObject* t) {
  if (!TimecodeArg(t, "timecode")) return nullptr;
  return PyBool_FromLong(CoreOf(self).Contains(TimecodeOf(t)));
}

// The slot behind `in` reports failure as -1, not nullptr. A value that is not a Timecode raises
// TypeError here, as in contains(), rather than giving False.
int RangeSqContains(PyObject* self, PyObject* t) {
  if (!TimecodeArg(t, "timecode")) return -1;
  return CoreOf(self).Contains(TimecodeOf(t));
}

PyObject* RangeOverlaps(PyObject* self, PyObject* other) {
  if (!RangeArg(other)) return nullptr;
  return PyBool_FromLong(CoreOf(self).Overlaps(CoreOf(other)));
}

PyObject* RangeIntersection(PyObject* self, PyObject* other) {
  if (!RangeArg(other)) return nullptr;
  // Facts pointers stand for the types here, which relies on FindTypeFacts giving one entry per
  // type. The result takes the class of self, not of other.
  return Made(Py_TYPE(self), CoreOf(self).Intersection(CoreOf(other)),
              AsRange(self)->facts != AsRange(other)->facts);
}

PyObject* RangeUnion(PyObject* self, PyObject* other) {
  if (!RangeArg(other)) return nullptr;
  return Made(Py_TYPE(self), CoreOf(self).Union(CoreOf(other)),
              AsRange(self)->facts != AsRange(other)->facts);
}

PyObject* RangeShifted(PyObject* self, PyObject* offset) {
  const TimeRange r = CoreOf(self);
  // Starting from the range's own duration only gives d a value; DurationArg replaces it with the
  // offset.
  Duration d = r.duration();
  if (!DurationArg(offset, r.type(), "offset", &d)) return nullptr;
  return Made(Py_TYPE(self), r.Shifted(d), d.type() != r.type());
}

// between(in_, out, type=None): two Timecodes, or labels of the type read
// strictly (beside a Timecode, in its type when no type is given). A
// Timecode beside labels is read as its own label, so that the core names
// the end it refuses.
PyObject* RangeBetween(PyObject* cls, PyObject* const* args, Py_ssize_t nargs,
                       PyObject* kwnames) {
  static const char* const names[] = {"in_", "out", "type"};
  PyObject* a[3];
  if (!ParseArgs("between", args, nargs, kwnames, names, 3, 2, 3, a))
    return nullptr;
  PyTypeObject* const made = reinterpret_cast<PyTypeObject*>(cls);
  const State* s = StateOf(made);
  const bool in_is_timecode = IsTimecode(a[0]),
             out_is_timecode = IsTimecode(a[1]);
  // With two Timecodes the types come from the values, and the type argument is not looked at on
  // this path.
  if (in_is_timecode && out_is_timecode) {
    const Timecode in = TimecodeOf(a[0]), out = TimecodeOf(a[1]);
    return Made(made, TimeRange::Between(in, out), in.type() != out.type());
  }
  // An omitted type and an explicit None are treated alike.
  PyObject* const given_type =
      a[2] != nullptr && a[2] != Py_None ? a[2] : nullptr;
  // The type the labels are read in.
  Type type = Type::kIrig;
  // A given type wins over that of a Timecode beside the label; the loop below deals with a
  // mismatch.
  if (given_type != nullptr) {
    if (!LabelTypeArg(given_type, &type)) return nullptr;
  } else if (in_is_timecode || out_is_timecode) {
    type = TimecodeOf(in_is_timecode ? a[0] : a[1]).type();
  } else {
    PyErr_SetString(
        PyExc_TypeError,
        "between two labels needs their type: between(in_, out, type)");
    return nullptr;
  }
  // These buffers own the characters that views points into, so they are declared outside the loop
  // and must outlive both the Between call and the raising of its reason.
  LabelText texts[2];
  Text own[2];
  std::string_view views[2];
  for (int i = 0; i < 2; ++i) {
    if (IsTimecode(a[i])) {
      const Timecode t = TimecodeOf(a[i]);
      // This Between is called for its refusal, not for a range: count 0 of the wanted type is
      // enough to make the core state its reason, which Made raises as a TypeError. With kIrig the
      // Timecode goes on as label text instead.
      if (t.type() != type && type != Type::kIrig) {
        // The core's reason for values of two types.
        return Made(made, TimeRange::Between(t, *Timecode::FromCount(0, type)),
                    true);
      }
      own[i] = t.Format();
      views[i] = own[i].view();
    } else {
      // The argument's name is passed so that an error can say which of the two was wrong.
      if (!texts[i].Set(a[i], i == 0 ? "in_" : "out")) return nullptr;
      views[i] = texts[i].view();
    }
  }
  const RangeResult result = TimeRange::Between(views[0], views[1], type);
  if (!result) {
    // The core's reason starts with the end it refuses.
    const int bad = result.reason.view().substr(0, 3) == "in:" ? 0 : 1;
    // The refused argument and its text go along with the reason. A reason beginning "in:" selects
    // index 0, and any other beginning selects 1, the out.
    RaiseReason(s->invalid, result.reason, a[bad], &texts[bad]);
    return nullptr;
  }
  return NewRange(made, *result.range);
}

PyObject* RangeParse(PyObject* cls, PyObject* const* args, Py_ssize_t nargs,
                     PyObject* kwnames) {
  static const char* const names[] = {"text", "type"};
  PyObject* a[2];
  if (!ParseArgs("parse", args, nargs, kwnames, names, 2, 2, 2, a))
    return nullptr;
  Type type = Type::kIrig;
  LabelText text;
  // The type is checked first, so when both arguments are bad the error is about the type.
  if (!LabelTypeArg(a[1], &type) || !text.Set(a[0], "text")) return nullptr;
  const RangeResult result = TimeRange::Parse(text.view(), type);
  if (!result) {
    RaiseReason(StateOf(reinterpret_cast<PyTypeObject*>(cls))->invalid,
                result.reason, a[0], &text);
    return nullptr;
  }
  return NewRange(reinterpret_cast<PyTypeObject*>(cls), *result.range);
}

// _convert(type, rounding, rate, to_rate).
PyObject* RangeConvert(PyObject* self, PyObject* const* args, Py_ssize_t nargs,
                       PyObject* kwnames) {
  ConvertArgs c;
  if (!c.Parse(args, nargs, kwnames)) return nullptr;
  // No other_type is passed, so a conversion the core refuses is raised as ValueError.
  return Made(Py_TYPE(self), CoreOf(self).Convert(c.target->type, c.rounding,
                                                  c.rate, c.to_rate));
}

#define METHOD TCCONV_METHOD
// METH_CLASS makes the first argument the class the method was called on, which is why RangeParse
// and RangeBetween cast it to a PyTypeObject and build the result from it.
constexpr int kFastClass = METH_FASTCALL | METH_KEYWORDS | METH_CLASS;

// The all-null last entry ends the table; CPython walks it until it meets a null name, so new
// methods go above it.
PyMethodDef kMethods[] = {
    METHOD("format", RangeFormatMethod, METH_NOARGS,
           "format()\n--\n\n"
           "The text form: the in label, '/' and the out, counted from the\n"
           "midnight before the in, so that past midnight its hours go on\n"
           "past 24; str() gives the same and parse reads it back.\n\n"
           "    >>> from tcconv import TimeRange\n"
           "    >>> TimeRange.between(\"23:59:50;00\", \"00:00:10;00\", "
           "\"df\").format()\n"
           "    '23:59:50;00/24:00:10;00'\n"),
    METHOD("parse", RangeParse, kFastClass,
           "parse(text, type)\n--\n\n"
           "The range of a text form: an in label, '/', and an out that is a\n"
           "label of the day (before the in, it crosses midnight) or hours\n"
           "past 24 as format writes them.\n\n"
           "    >>> from tcconv import TimeRange\n"
           "    >>> TimeRange.parse(\"23:00:00;00/01:00:00;00\", "
           "\"df\").format()\n"
           "    '23:00:00;00/25:00:00;00'\n"),
    METHOD("between", RangeBetween, kFastClass,
           "between(in_, out, type=None)\n--\n\n"
           "The range from an in to an out, the out exclusive: Timecodes,\n"
           "or labels of the type read strictly (beside a Timecode, of its\n"
           "type). An out before the in crosses midnight; an out equal to\n"
           "the in gives an empty range.\n\n"
           "    >>> from tcconv import TimeRange\n"
           "    >>> TimeRange.between(\"01:00:00;00\", \"01:00:10;00\", "
           "\"df\").duration\n"
           "    Duration(300, 'df')\n"),
    METHOD("contains", RangeContains, METH_O,
           "contains(timecode)\n--\n\n"
           "Whether the range holds the timecode (the end is not held);\n"
           "False for a timecode of another type. `t in r` is the same.\n"),
    METHOD("overlaps", RangeOverlaps, METH_O,
           "overlaps(other)\n--\n\n"
           "Whether the ranges hold a frame in common; False between types.\n"),
    METHOD("intersection", RangeIntersection, METH_O,
           "intersection(other)\n--\n\n"
           "The frames both ranges hold: a ValueError with the reason where\n"
           "they hold none, or meet in two separate spans; a TypeError\n"
           "between types.\n"),
    METHOD("union", RangeUnion, METH_O,
           "union(other)\n--\n\n"
           "The frames either range holds, for ranges that touch or overlap\n"
           "(else a ValueError with the reason), capped at a day.\n"),
    METHOD("shifted", RangeShifted, METH_O,
           "shifted(offset)\n--\n\n"
           "The same duration from a start moved by offset (a Duration or\n"
           "an int of frames), wrapped into the day.\n"),
    METHOD("_convert", RangeConvert, kFast,
           "_convert(type, rounding, rate, to_rate)\n"),
    {nullptr, nullptr, 0, nullptr},
};

// The null setters make these attributes read-only, so Python code cannot change through them the
// fields that the hash and CoreOf depend on.
PyGetSetDef kGetSet[] = {
    {"start", GetStart, nullptr, PyDoc_STR("The first frame, a Timecode."),
     nullptr},
    {"end", GetEnd, nullptr,
     PyDoc_STR("The first frame after the range, wrapped into the day."),
     nullptr},
    {"duration", GetDuration, nullptr,
     PyDoc_STR("The frames it lasts, a Duration."), nullptr},
    {"type", GetType, nullptr, PyDoc_STR("The type."), nullptr},
    {"_name", GetName, nullptr, PyDoc_STR("The type's name."), nullptr},
    {nullptr, nullptr, nullptr, nullptr, nullptr},
};

// Hash and comparison are set together: CPython inherits neither once a type defines one of them,
// and a type with comparison alone would be unhashable.
PyType_Slot kSlots[] = {
    {Py_tp_doc, const_cast<char*>("A start timecode and a duration of zero or "
                                  "more frames, the end exclusive.")},
    {Py_tp_new, reinterpret_cast<void*>(RangeNew)},
    {Py_tp_dealloc, reinterpret_cast<void*>(DeallocValue<ValueKind::kRange>)},
    {Py_tp_str, reinterpret_cast<void*>(RangeStr)},
    {Py_tp_hash, reinterpret_cast<void*>(RangeHash)},
    {Py_tp_richcompare, reinterpret_cast<void*>(RangeCompare)},
    {Py_sq_contains, reinterpret_cast<void*>(RangeSqContains)},
    {Py_tp_methods, kMethods},
    {Py_tp_getset, kGetSet},
    {0, nullptr},
};

}  // namespace

// The inverse of CoreOf: it splits a finished core range into the three fields. The type must be
// TimeRange or a subclass, since the new object is written to as a RangeObject. Returns nullptr
// when allocation fails.
PyObject* NewRange(PyTypeObject* type, TimeRange r) {
  PyObject* self = AllocValue<ValueKind::kRange>(type);
  if (self == nullptr) return nullptr;
  RangeObject* o = AsRange(self);
  o->start = r.start().count();
  o->frames = r.duration().frames();
  // The object keeps a pointer to the type's facts, not a copy, and other methods read it without
  // a null test.
  o->facts = FindTypeFacts(static_cast<uint32_t>(r.type()));
  return self;
}

// The size must be that of RangeObject, because NewRange writes its fields straight into the
// memory allocated for the type.
PyType_Spec kRangeSpec = {"tcconv.TimeRange", sizeof(RangeObject), 0,
                          kValueTypeFlags, kSlots};

}  // namespace tcconv::python
