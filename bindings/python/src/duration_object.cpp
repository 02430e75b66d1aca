// duration_object.cpp: the value type that tcconv.Duration derives from.
// It holds a signed 64-bit number of frames and the facts of its type;
// labels, reading, arithmetic, comparison, real time and conversion are
// the core's tcconv::Duration. The Python class adds repr, pickling, JSON,
// the real time as a Fraction and the reading of rate arguments.
#include "core_module.h"

namespace tcconv::python {

ValueClasses g_values;

void RaiseReason(PyObject* error, const Reason& reason) {
  PyObject* text = NewReason(reason);
  if (text == nullptr) return;
  PyErr_SetObject(error, text);
  Py_DECREF(text);
}

PyObject* NewDuration(PyTypeObject* type, int64_t frames,
                      const TypeFacts* facts) {
  PyObject* self = type->tp_alloc(type, 0);
  if (self == nullptr) return nullptr;
  DurationObject* d = reinterpret_cast<DurationObject*>(self);
  d->frames = frames;
  d->facts = facts;
  return self;
}

namespace {

DurationObject* AsDuration(PyObject* o) {
  return reinterpret_cast<DurationObject*>(o);
}

bool IsFrames(PyObject* o) { return PyLong_Check(o) && !PyBool_Check(o); }

// An int as 64-bit frames; ValueError with the core's reason past them.
bool FramesArg(PyObject* o, int64_t* frames) {
  int overflow = 0;
  const long long n = PyLong_AsLongLongAndOverflow(o, &overflow);
  if (overflow == 0 && n == -1 && PyErr_Occurred()) return false;
  if (overflow != 0) {
    RaiseReason(PyExc_ValueError, WhyNotFrames64());
    return false;
  }
  *frames = n;
  return true;
}

// The result of an operation of the core: a new tcconv.Duration, or
// `error` with the core's reason.
PyObject* Made(const DurationResult& result, PyObject* error) {
  if (!result) {
    RaiseReason(error, result.reason);
    return nullptr;
  }
  return NewDuration(
      g_values.duration, result.duration->frames(),
      FindTypeFacts(static_cast<uint32_t>(result.duration->type())));
}

// An int operand of arithmetic (frames, a factor or a divisor) within
// 64 bits; past them an OverflowError, as for a result past them.
bool FactorArg(PyObject* o, int64_t* out) {
  int overflow = 0;
  const long long n = PyLong_AsLongLongAndOverflow(o, &overflow);
  if (overflow == 0 && n == -1 && PyErr_Occurred()) return false;
  if (overflow != 0) {
    RaiseReason(PyExc_OverflowError, WhyNotFrames64());
    return false;
  }
  *out = n;
  return true;
}

// An int operand of arithmetic as a duration of d's type.
bool SameTypeFrames(PyObject* o, Duration d, Duration* out) {
  int64_t frames = 0;
  if (!FactorArg(o, &frames)) return false;
  *out = *Duration::FromFrames(frames, d.type()).duration;
  return true;
}

// Raises InvalidTimecodeError with the core's reason for a label, the
// wider characters restored, and the text as given.
void RaiseInvalid(const LabelText& text, const Reason& why, PyObject* given) {
  PyObject* reason = text.Reason(why.view());
  if (reason == nullptr) return;
  PyObject* exc =
      PyObject_CallFunctionObjArgs(g.invalid, reason, given, nullptr);
  Py_DECREF(reason);
  if (exc != nullptr) {
    PyErr_SetObject(g.invalid, exc);
    Py_DECREF(exc);
  }
}

bool IsLabelKind(PyObject* o) {
  return PyUnicode_Check(o) || PyBytes_Check(o) || PyByteArray_Check(o) ||
         PyMemoryView_Check(o);
}

// A duration label read strictly, as Duration::Parse reads it.
PyObject* ParseLabel(PyTypeObject* cls, PyObject* label, PyObject* type_arg) {
  // IRIG has no frame count: the core's reader refuses the label with its
  // reason.
  const TypeFacts* facts = nullptr;
  if (!NamesIrig(type_arg) && (facts = CountedTypeArg(type_arg)) == nullptr)
    return nullptr;
  LabelText text;
  if (!text.Set(label, "text")) return nullptr;
  const DurationResult result = Duration::Parse(
      text.view(), facts != nullptr ? facts->type : Type::kIrig);
  if (!result) {
    RaiseInvalid(text, result.reason, label);
    return nullptr;
  }
  return NewDuration(cls, result.duration->frames(), facts);
}

PyObject* DurationNew(PyTypeObject* cls, PyObject* args, PyObject* kwargs) {
  PyObject* frames_arg = nullptr;
  PyObject* type_arg = nullptr;
  static const char* names[] = {"frames", "type", nullptr};
  if (!PyArg_ParseTupleAndKeywords(args, kwargs, "OO:Duration",
                                   const_cast<char**>(names), &frames_arg,
                                   &type_arg))
    return nullptr;
  if (IsLabelKind(frames_arg)) return ParseLabel(cls, frames_arg, type_arg);
  const TypeFacts* facts = CountedTypeArg(type_arg);
  if (facts == nullptr) return nullptr;
  if (!IsFrames(frames_arg)) {
    PyErr_Format(PyExc_TypeError,
                 "frames must be an int or a duration label, not %s",
                 KindName(frames_arg));
    return nullptr;
  }
  int64_t frames = 0;
  if (!FramesArg(frames_arg, &frames)) return nullptr;
  return NewDuration(cls, frames, facts);
}

void DurationDealloc(PyObject* self) { Py_TYPE(self)->tp_free(self); }

PyObject* DurationStr(PyObject* self) {
  return NewText(DurationOf(self).Format().view());
}

PyObject* DurationFormatMethod(PyObject* self, PyObject*) {
  return DurationStr(self);
}

// As hash(int) of the frames: |n| mod 2^61 - 1 with n's sign, -1 as -2.
Py_hash_t DurationHash(PyObject* self) {
  const int64_t n = AsDuration(self)->frames;
  constexpr uint64_t kModulus = (uint64_t{1} << 61) - 1;
  const uint64_t magnitude =
      n < 0 ? 0 - static_cast<uint64_t>(n) : static_cast<uint64_t>(n);
  Py_hash_t h = static_cast<Py_hash_t>(magnitude % kModulus);
  if (n < 0) h = -h;
  return h == -1 ? -2 : h;
}

PyObject* DurationCompare(PyObject* a, PyObject* b, int op) {
  if (IsDuration(a) && IsDuration(b)) {
    const Duration x = DurationOf(a), y = DurationOf(b);
    if (op == Py_EQ) return PyBool_FromLong(x == y);
    if (op == Py_NE) return PyBool_FromLong(x != y);
    const Reason why = x.WhyNotSameType(y);
    if (!why.empty()) {
      RaiseReason(PyExc_TypeError, why);
      return nullptr;
    }
    Py_RETURN_RICHCOMPARE(x.frames(), y.frames(), op);
  }
  // Against an int: the frames, as the int they equal.
  PyObject* value = IsDuration(a) ? a : b;
  PyObject* other = value == a ? b : a;
  if (!IsFrames(other)) Py_RETURN_NOTIMPLEMENTED;
  PyObject* frames = PyLong_FromLongLong(AsDuration(value)->frames);
  if (frames == nullptr) return nullptr;
  PyObject* result = value == a ? PyObject_RichCompare(frames, other, op)
                                : PyObject_RichCompare(other, frames, op);
  Py_DECREF(frames);
  return result;
}

// t + d, d + t, t - d: the timecode wrapped into the day, of t's class.
PyObject* WithTimecode(PyObject* t, PyObject* d, bool plus) {
  const Duration duration = DurationOf(d);
  const ParseResult moved = plus ? duration.AddedTo(TimecodeOf(t))
                                 : duration.TakenFrom(TimecodeOf(t));
  if (!moved) {
    RaiseReason(PyExc_TypeError, moved.reason);
    return nullptr;
  }
  return NewTimecode(Py_TYPE(t), moved.timecode->count(),
                     reinterpret_cast<TimecodeObject*>(t)->facts);
}

// d + e, d - e for two durations or a duration and an int, which counts
// frames of its type; between types a TypeError with the core's reason,
// past 64 bits an OverflowError.
PyObject* Combine(PyObject* a, PyObject* b, bool plus) {
  Duration x = *Duration::FromFrames(0, Type::kDf).duration;
  Duration y = x;
  if (IsDuration(a) && IsDuration(b)) {
    x = DurationOf(a);
    y = DurationOf(b);
    const Reason why = x.WhyNotSameType(y);
    if (!why.empty()) {
      RaiseReason(PyExc_TypeError, why);
      return nullptr;
    }
  } else if (IsDuration(a) && IsFrames(b)) {
    x = DurationOf(a);
    if (!SameTypeFrames(b, x, &y)) return nullptr;
  } else if (IsFrames(a) && IsDuration(b)) {
    y = DurationOf(b);
    if (!SameTypeFrames(a, y, &x)) return nullptr;
  } else {
    Py_RETURN_NOTIMPLEMENTED;
  }
  return Made(plus ? x.Plus(y) : x.Minus(y), PyExc_OverflowError);
}

PyObject* DurationAdd(PyObject* a, PyObject* b) {
  if (IsTimecode(a) && IsDuration(b)) return WithTimecode(a, b, true);
  if (IsDuration(a) && IsTimecode(b)) return WithTimecode(b, a, true);
  return Combine(a, b, true);
}

PyObject* DurationSubtract(PyObject* a, PyObject* b) {
  if (IsTimecode(a) && IsDuration(b)) return WithTimecode(a, b, false);
  return Combine(a, b, false);
}

PyObject* DurationMultiply(PyObject* a, PyObject* b) {
  PyObject* d = IsDuration(a) ? a : b;
  PyObject* factor = d == a ? b : a;
  if (!IsFrames(factor)) Py_RETURN_NOTIMPLEMENTED;
  int64_t n = 0;
  if (!FactorArg(factor, &n)) return nullptr;
  return Made(DurationOf(d).Times(n), PyExc_OverflowError);
}

// The error of a refused division: by zero, or past 64 bits.
PyObject* DivisionError(int64_t divisor) {
  return divisor == 0 ? PyExc_ZeroDivisionError : PyExc_OverflowError;
}

PyObject* DurationFloorDivide(PyObject* a, PyObject* b) {
  if (!IsDuration(a) || !IsFrames(b)) Py_RETURN_NOTIMPLEMENTED;
  int64_t n = 0;
  if (!FactorArg(b, &n)) return nullptr;
  return Made(DurationOf(a).FloorDiv(n), DivisionError(n));
}

PyObject* DurationDivmod(PyObject* a, PyObject* b) {
  if (!IsDuration(a) || !IsFrames(b)) Py_RETURN_NOTIMPLEMENTED;
  int64_t n = 0;
  if (!FactorArg(b, &n)) return nullptr;
  const DurationDivMod divided = DurationOf(a).DivMod(n);
  if (!divided) {
    RaiseReason(DivisionError(n), divided.reason);
    return nullptr;
  }
  const TypeFacts* facts = AsDuration(a)->facts;
  return Py_BuildValue(
      "(NN)", NewDuration(g_values.duration, divided.quotient->frames(), facts),
      NewDuration(g_values.duration, divided.remainder->frames(), facts));
}

PyObject* DurationNegative(PyObject* self) {
  return Made(DurationOf(self).Negated(), PyExc_OverflowError);
}

PyObject* DurationAbsolute(PyObject* self) {
  return Made(DurationOf(self).Abs(), PyExc_OverflowError);
}

PyObject* DurationPositive(PyObject* self) {
  Py_INCREF(self);
  return self;
}

int DurationBool(PyObject* self) { return AsDuration(self)->frames != 0; }

PyObject* DurationInt(PyObject* self) {
  return PyLong_FromLongLong(AsDuration(self)->frames);
}

PyObject* GetFrames(PyObject* self, void*) { return DurationInt(self); }

PyObject* GetType(PyObject* self, void*) {
  PyObject* member =
      g.type_members[static_cast<uint32_t>(AsDuration(self)->facts->type)];
  if (member == nullptr) {
    PyErr_SetString(PyExc_RuntimeError,
                    "tcconv._core is used before the package bound its "
                    "classes; import tcconv");
    return nullptr;
  }
  Py_INCREF(member);
  return member;
}

PyObject* GetName(PyObject* self, void*) {
  return NewText(AsDuration(self)->facts->name);
}

PyObject* DurationParse(PyObject* cls, PyObject* const* args, Py_ssize_t nargs,
                        PyObject* kwnames) {
  static const char* const names[] = {"text", "type"};
  PyObject* a[2];
  if (!ParseArgs("parse", args, nargs, kwnames, names, 2, 2, 2, a))
    return nullptr;
  return ParseLabel(reinterpret_cast<PyTypeObject*>(cls), a[0], a[1]);
}

// _seconds(rate): (num, den) of the real time in seconds.
PyObject* DurationSeconds(PyObject* self, PyObject* rate_arg) {
  std::optional<Rate> rate;
  if (!OptionalRateArg(rate_arg, &rate)) return nullptr;
  const SecondsResult seconds = DurationOf(self).Seconds(rate);
  if (!seconds) {
    RaiseReason(PyExc_ValueError, seconds.reason);
    return nullptr;
  }
  return Py_BuildValue("(LL)", static_cast<long long>(seconds.seconds->num),
                       static_cast<long long>(seconds.seconds->den));
}

// _to_time_string(decimal, places, rate).
PyObject* DurationToTimeString(PyObject* self, PyObject* const* args,
                               Py_ssize_t nargs) {
  if (nargs != 3) {
    PyErr_SetString(PyExc_TypeError, "_to_time_string takes 3 arguments");
    return nullptr;
  }
  char mark = '.';
  long long places = 0;
  std::optional<Rate> rate;
  if (!DecimalMarkArg(args[0], &mark) ||
      !IntArg(args[1], "places", 0, UINT32_MAX, &places) ||
      !OptionalRateArg(args[2], &rate))
    return nullptr;
  const TimeStringResult text =
      DurationOf(self).ToTimeString(mark, static_cast<uint32_t>(places), rate);
  if (!text) {
    RaiseReason(PyExc_ValueError, text.reason);
    return nullptr;
  }
  return NewText(text.text->view());
}

// _from_seconds(num, den, type, rounding, rate).
PyObject* DurationFromSeconds(PyObject* cls, PyObject* const* args,
                              Py_ssize_t nargs) {
  if (nargs != 5) {
    PyErr_SetString(PyExc_TypeError, "_from_seconds takes 5 arguments");
    return nullptr;
  }
  long long num = 0, den = 0, rounding = 0;
  std::optional<Rate> rate;
  if (!IntArg(args[0], "seconds", INT64_MIN, INT64_MAX, &num) ||
      !IntArg(args[1], "seconds", INT64_MIN, INT64_MAX, &den))
    return nullptr;
  const TypeFacts* facts = CountedTypeArg(args[2]);
  if (facts == nullptr || !IntArg(args[3], "rounding", 0, 2, &rounding) ||
      !OptionalRateArg(args[4], &rate))
    return nullptr;
  const DurationResult result = Duration::FromSeconds(
      Rate{num, den}, facts->type, static_cast<Rounding>(rounding), rate);
  if (!result) {
    RaiseReason(PyExc_ValueError, result.reason);
    return nullptr;
  }
  return NewDuration(reinterpret_cast<PyTypeObject*>(cls),
                     result.duration->frames(), facts);
}

// _from_time_string(text, type, rounding, rate).
PyObject* DurationFromTimeString(PyObject* cls, PyObject* const* args,
                                 Py_ssize_t nargs) {
  if (nargs != 4) {
    PyErr_SetString(PyExc_TypeError, "_from_time_string takes 4 arguments");
    return nullptr;
  }
  long long rounding = 0;
  std::optional<Rate> rate;
  const TypeFacts* facts = CountedTypeArg(args[1]);
  LabelText text;
  if (facts == nullptr || !IntArg(args[2], "rounding", 0, 2, &rounding) ||
      !OptionalRateArg(args[3], &rate) || !text.Set(args[0], "text"))
    return nullptr;
  const DurationResult result = Duration::FromTimeString(
      text.view(), facts->type, static_cast<Rounding>(rounding), rate);
  if (!result) {
    RaiseInvalid(text, result.reason, args[0]);
    return nullptr;
  }
  return NewDuration(reinterpret_cast<PyTypeObject*>(cls),
                     result.duration->frames(), facts);
}

// _convert(type, rounding, rate, to_rate).
PyObject* DurationConvert(PyObject* self, PyObject* const* args,
                          Py_ssize_t nargs) {
  if (nargs != 4) {
    PyErr_SetString(PyExc_TypeError, "_convert takes 4 arguments");
    return nullptr;
  }
  const TypeFacts* target = CountedTypeArg(args[0]);
  long long rounding = 0;
  std::optional<Rate> rate, to_rate;
  if (target == nullptr || !IntArg(args[1], "rounding", 0, 2, &rounding) ||
      !OptionalRateArg(args[2], &rate) || !OptionalRateArg(args[3], &to_rate))
    return nullptr;
  const DurationResult result = DurationOf(self).Convert(
      target->type, static_cast<Rounding>(rounding), rate, to_rate);
  if (!result) {
    RaiseReason(PyExc_ValueError, result.reason);
    return nullptr;
  }
  return NewDuration(Py_TYPE(self), result.duration->frames(), target);
}

// _bind_durations(Timecode, Duration, TimeRange), once, when the package
// is imported: the classes that values made here become.
PyObject* BindDurations(PyObject*, PyObject* const* args, Py_ssize_t nargs) {
  PyTypeObject* const bases[] = {&TimecodeBaseType, &DurationBaseType,
                                 &RangeBaseType};
  if (g_values.duration != &DurationBaseType) {
    PyErr_SetString(PyExc_RuntimeError,
                    "_bind_durations has already handed the classes over");
    return nullptr;
  }
  if (nargs != 3) {
    PyErr_SetString(PyExc_TypeError, "_bind_durations takes 3 classes");
    return nullptr;
  }
  for (Py_ssize_t i = 0; i < 3; ++i) {
    if (!PyType_Check(args[i]) ||
        !PyType_IsSubtype(reinterpret_cast<PyTypeObject*>(args[i]), bases[i])) {
      PyErr_Format(PyExc_TypeError,
                   "_bind_durations argument %zd must be a class derived "
                   "from %s",
                   i + 1, bases[i]->tp_name);
      return nullptr;
    }
  }
  PyTypeObject** slots[] = {&g_values.timecode, &g_values.duration,
                            &g_values.range};
  for (Py_ssize_t i = 0; i < 3; ++i) {
    Py_INCREF(args[i]);
    *slots[i] = reinterpret_cast<PyTypeObject*>(args[i]);
  }
  Py_RETURN_NONE;
}

#define METHOD(name, function, flags, doc)                                     \
  {                                                                            \
    name,                                                                      \
        reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(function)), \
        flags, PyDoc_STR(doc)                                                  \
  }

PyMethodDef kMethods[] = {
    METHOD("format", DurationFormatMethod, METH_NOARGS,
           "format()\n--\n\n"
           "The label: '-' before a negative duration, hours with as many\n"
           "digits as they need (24 a day), then minutes, seconds and\n"
           "frames as the type labels them; str() gives the same.\n\n"
           "    >>> from tcconv import Duration\n"
           "    >>> Duration(3751828, \"df\").format()\n"
           "    '34:46:26;04'\n"
           "    >>> Duration(-300, \"df\").format()\n"
           "    '-00:00:10;00'\n"),
    METHOD("parse", DurationParse, METH_FASTCALL | METH_KEYWORDS | METH_CLASS,
           "parse(text, type)\n--\n\n"
           "The duration of a label as format writes it, read strictly:\n"
           "the hours past each whole day and the rest must be a label of\n"
           "the type's day, else InvalidTimecodeError with the reason.\n\n"
           "    >>> from tcconv import Duration\n"
           "    >>> Duration.parse(\"-17:23:13:02\", \"pal\")\n"
           "    Duration(-1564827, 'pal')\n"
           "    >>> Duration.parse(\"25:01:00;00\", \"df\")\n"
           "    Traceback (most recent call last):\n"
           "    ...\n"
           "    tcconv.InvalidTimecodeError: after 24 hours, 01:01:00;00 is "
           "skipped in df; the next label is 01:01:00;02\n"),
    METHOD("_seconds", DurationSeconds, METH_O,
           "_seconds(rate): (num, den) of the real time in seconds.\n"),
    METHOD("_to_time_string", DurationToTimeString, METH_FASTCALL,
           "_to_time_string(decimal, places, rate)\n"),
    METHOD("_from_seconds", DurationFromSeconds, METH_FASTCALL | METH_CLASS,
           "_from_seconds(num, den, type, rounding, rate)\n"),
    METHOD("_from_time_string", DurationFromTimeString,
           METH_FASTCALL | METH_CLASS,
           "_from_time_string(text, type, rounding, rate)\n"),
    METHOD("_convert", DurationConvert, METH_FASTCALL,
           "_convert(type, rounding, rate, to_rate)\n"),
    {nullptr, nullptr, 0, nullptr},
};

PyGetSetDef kGetSet[] = {
    {"frames", GetFrames, nullptr,
     PyDoc_STR("The signed number of frames, within 64 bits."), nullptr},
    {"type", GetType, nullptr, PyDoc_STR("The type."), nullptr},
    {"_name", GetName, nullptr, PyDoc_STR("The type's name."), nullptr},
    {nullptr, nullptr, nullptr, nullptr, nullptr},
};

PyNumberMethods kNumber = [] {
  PyNumberMethods n{};
  n.nb_add = DurationAdd;
  n.nb_subtract = DurationSubtract;
  n.nb_multiply = DurationMultiply;
  n.nb_floor_divide = DurationFloorDivide;
  n.nb_divmod = DurationDivmod;
  n.nb_negative = DurationNegative;
  n.nb_positive = DurationPositive;
  n.nb_absolute = DurationAbsolute;
  n.nb_bool = DurationBool;
  n.nb_int = DurationInt;
  // A whole number of frames, usable wherever an index is: code that used
  // the int a timecode difference once was (range(b - a), a count) runs
  // on.
  n.nb_index = DurationInt;
  return n;
}();

}  // namespace

PyMethodDef kDurationMethods[] = {
    METHOD("_bind_durations", BindDurations, METH_FASTCALL,
           "Hands the package's value classes to the module."),
    {nullptr, nullptr, 0, nullptr},
};

PyTypeObject DurationBaseType = [] {
  PyTypeObject t{};
  t.ob_base = PyVarObject{PyObject_HEAD_INIT(nullptr) 0};
  t.tp_name = "tcconv._core.DurationBase";
  t.tp_basicsize = sizeof(DurationObject);
  t.tp_flags = Py_TPFLAGS_DEFAULT | Py_TPFLAGS_BASETYPE;
  t.tp_doc = PyDoc_STR("A signed whole number of frames of a type.");
  t.tp_new = DurationNew;
  t.tp_dealloc = DurationDealloc;
  t.tp_str = DurationStr;
  t.tp_hash = DurationHash;
  t.tp_richcompare = DurationCompare;
  t.tp_as_number = &kNumber;
  t.tp_methods = kMethods;
  t.tp_getset = kGetSet;
  return t;
}();

}  // namespace tcconv::python
