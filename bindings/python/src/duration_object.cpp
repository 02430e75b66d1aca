// duration_object.cpp: the value type that tcconv.Duration derives from.
// It holds a signed 64-bit number of frames and the facts of its type;
// labels, reading, arithmetic, comparison, real time and conversion are
// the core's tcconv::Duration. The Python class adds repr, pickling, JSON,
// the real time as a Fraction and the reading of rate arguments.
#include "core_module.h"

namespace tcconv::python {

// Makes the object that the calls below return. The class is the caller's choice, so a subclass
// can be passed, and facts is kept as a bare pointer, so it must outlive the object. The frames
// are stored as given: any int64_t is a valid count, and range checks belong to whoever read the
// number.
PyObject* NewDuration(PyTypeObject* type, int64_t frames,
                      const TypeFacts* facts) {
  PyObject* self = AllocValue<ValueKind::kDuration>(type);
  if (self == nullptr) return nullptr;
  DurationObject* d = reinterpret_cast<DurationObject*>(self);
  d->frames = frames;
  d->facts = facts;
  return self;
}

namespace {

// An unchecked cast: o must be known to be a duration, either as the self of a slot or method or
// through IsDuration.
DurationObject* AsDuration(PyObject* o) {
  return reinterpret_cast<DurationObject*>(o);
}

// The result of an operation of the core on d: a new tcconv.Duration, or
// `error` with the core's reason.
PyObject* Made(PyObject* d, const DurationResult& result, PyObject* error) {
  // The core reports a refusal in the result itself, so this test must come before result.duration
  // is read.
  if (!result) {
    RaiseReason(error, result.reason);
    return nullptr;
  }
  // d serves only to reach the module's state. The result is of the class registered there, so
  // arithmetic on an instance of a subclass gives the registered class and not the subclass.
  return NewDuration(
      StateOf(Py_TYPE(d))->duration, result.duration->frames(),
      FindTypeFacts(static_cast<uint32_t>(result.duration->type())));
}

// An int operand of arithmetic (frames, a factor or a divisor) within
// 64 bits; past them an OverflowError, as for a result past them.
bool FactorArg(PyObject* o, int64_t* out) {
  return Frames64Arg(o, PyExc_OverflowError, out);
}

// An int operand of arithmetic as a duration of d's type.
bool SameTypeFrames(PyObject* o, Duration d, Duration* out) {
  int64_t frames = 0;
  // On failure *out keeps its old value and the exception is already set, so callers just return.
  if (!FactorArg(o, &frames)) return false;
  *out = *Duration::FromFrames(frames, d.type()).duration;
  return true;
}

// Decides in MakeDuration whether the first argument is read as a label or as a count. A
// memoryview counts as a label here.
bool IsLabelKind(PyObject* o) {
  return PyUnicode_Check(o) || PyBytes_Check(o) || PyByteArray_Check(o) ||
         PyMemoryView_Check(o);
}

// A duration label read strictly, as Duration::Parse reads it.
PyObject* ParseLabel(PyTypeObject* cls, PyObject* label, PyObject* type_arg) {
  Type type = Type::kIrig;
  LabelText text;
  // The type is read before the text, so when both are wrong the error is about the type.
  if (!LabelTypeArg(type_arg, &type) || !text.Set(label, "text"))
    return nullptr;
  const DurationResult result = Duration::Parse(text.view(), type);
  if (!result) {
    RaiseReason(StateOf(cls)->invalid, result.reason, label, &text);
    return nullptr;
  }
  // The object is of cls itself, so the constructor and parse() of a subclass give instances of
  // that subclass.
  return NewDuration(cls, result.duration->frames(),
                     FindTypeFacts(static_cast<uint32_t>(type)));
}

// Shared by DurationNew and DurationVectorcall, so that both ways of calling the class take the
// same keywords.
constexpr const char* kDurationParams[] = {"frames", "type"};

// Duration(frames or label, type), its arguments read.
PyObject* MakeDuration(PyTypeObject* cls, PyObject* const* a) {
  PyObject* const frames_arg = a[0];
  PyObject* const type_arg = a[1];
  // Labels go first, since they read the type argument in their own way, through LabelTypeArg; a
  // count needs CountedTypeArg below.
  if (IsLabelKind(frames_arg)) return ParseLabel(cls, frames_arg, type_arg);
  const TypeFacts* facts = CountedTypeArg(type_arg);
  if (facts == nullptr) return nullptr;
  // Checked ahead of Frames64Arg so that the message can name both accepted forms, an int or a
  // label.
  if (!IsFrames(frames_arg)) {
    PyErr_Format(PyExc_TypeError,
                 "frames must be an int or a duration label, not %s",
                 KindName(frames_arg));
    return nullptr;
  }
  int64_t frames = 0;
  // A count past 64 bits is a ValueError here, as a bad argument, while the same excess in
  // arithmetic is an OverflowError through FactorArg.
  if (!Frames64Arg(frames_arg, PyExc_ValueError, &frames)) return nullptr;
  return NewDuration(cls, frames, facts);
}

// The tp_new route, with the arguments as a tuple and a dict. It must accept what
// DurationVectorcall accepts, so both only unpack and leave the work to MakeDuration.
PyObject* DurationNew(PyTypeObject* cls, PyObject* args, PyObject* kwargs) {
  PyObject* a[2];
  if (!ParseArgs("Duration", args, kwargs, kDurationParams, 2, 2, 2, a))
    return nullptr;
  return MakeDuration(cls, a);
}

PyObject* DurationStr(PyObject* self) {
  // The view points into the temporary that Format() returns, which lives until the end of this
  // full expression; keeping the view in a variable for later use would leave it dangling.
  return NewText(DurationOf(self).Format().view());
}

PyObject* DurationFormatMethod(PyObject* self, PyObject*) {
  return DurationStr(self);
}

// As hash(int) of the frames: |n| mod 2^61 - 1 with n's sign, -1 as -2.
Py_hash_t DurationHash(PyObject* self) {
  // A duration compares equal to the int of its frames, so the two must hash alike to find each
  // other in a dict or a set. For example, -1 frames gives magnitude 1, then h = -1, and so -2,
  // which is also hash(-1).
  const int64_t n = AsDuration(self)->frames;
  constexpr uint64_t kModulus = (uint64_t{1} << 61) - 1;
  // Negated as unsigned, because -n overflows for the lowest int64_t. For n = -2^63 the magnitude
  // is 2^63, which leaves 4 modulo 2^61 - 1, so the hash is -4.
  const uint64_t magnitude =
      n < 0 ? 0 - static_cast<uint64_t>(n) : static_cast<uint64_t>(n);
  Py_hash_t h = static_cast<Py_hash_t>(magnitude % kModulus);
  if (n < 0) h = -h;
  // Python takes -1 from a hash slot to mean that an exception is set, so it can't be returned as
  // a value.
  return h == -1 ? -2 : h;
}

PyObject* DurationCompare(PyObject* a, PyObject* b, int op) {
  if (IsDuration(b)) {
    const Duration x = DurationOf(a), y = DurationOf(b);
    // Equality is answered before the type check, so == and != between durations of different
    // types give a bool, and only the ordering operators raise TypeError.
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
  if (!IsFrames(b)) Py_RETURN_NOTIMPLEMENTED;
  // Compared as Python ints so that b may be of any size: against 2**70 the answer is still right,
  // where narrowing b to 64 bits would have to fail.
  PyObject* frames = PyLong_FromLongLong(AsDuration(a)->frames);
  if (frames == nullptr) return nullptr;
  PyObject* result = PyObject_RichCompare(frames, b, op);
  Py_DECREF(frames);
  return result;
}

// t + d, d + t, t - d: the timecode wrapped into the day, of t's class.
PyObject* WithTimecode(PyObject* t, PyObject* d, bool plus) {
  const Duration duration = DurationOf(d);
  // The duration is the receiver in both calls, so TakenFrom(t) is t - d and not d - t.
  const ParseResult moved = plus ? duration.AddedTo(TimecodeOf(t))
                                 : duration.TakenFrom(TimecodeOf(t));
  if (!moved) {
    RaiseReason(PyExc_TypeError, moved.reason);
    return nullptr;
  }
  // Class and facts both come from t, so a subclass of the timecode is kept, unlike the results of
  // Made.
  return NewTimecode(Py_TYPE(t), moved.timecode->count(),
                     reinterpret_cast<TimecodeObject*>(t)->facts);
}

// d + e, d - e for two durations or a duration and an int, which counts
// frames of its type; between types a TypeError with the core's reason,
// past 64 bits an OverflowError.
PyObject* Combine(PyObject* a, PyObject* b, bool plus) {
  // Starting values only: each branch below that goes on to the sum sets both x and y, and the
  // last one returns.
  Duration x = *Duration::FromFrames(0, Type::kDf).duration;
  Duration y = x;
  const bool a_is_duration = IsDuration(a), b_is_duration = IsDuration(b);
  if (a_is_duration && b_is_duration) {
    x = DurationOf(a);
    y = DurationOf(b);
    // Tested here and not left to Plus or Minus, because Made below raises OverflowError for
    // whatever they refuse, and a mismatch of types must be a TypeError.
    const Reason why = x.WhyNotSameType(y);
    if (!why.empty()) {
      RaiseReason(PyExc_TypeError, why);
      return nullptr;
    }
  } else if (a_is_duration && IsFrames(b)) {
    x = DurationOf(a);
    // The int takes the type of the duration beside it, so the two always match and need no check.
    if (!SameTypeFrames(b, x, &y)) return nullptr;
  } else if (IsFrames(a) && b_is_duration) {
    // The operands keep their places, which matters for a difference: 10 - d with d of 4 frames
    // has x = 10 and y = 4 and gives 6 frames.
    y = DurationOf(b);
    if (!SameTypeFrames(a, y, &x)) return nullptr;
  } else {
    // Not an error yet: Python may still try the other operand's method, and raises TypeError
    // itself if that has no answer.
    Py_RETURN_NOTIMPLEMENTED;
  }
  // Made needs an actual duration object to find the module's state, so it gets whichever operand
  // is one.
  return Made(a_is_duration ? a : b, plus ? x.Plus(y) : x.Minus(y),
              PyExc_OverflowError);
}

// A number slot is called with its own type on either side, so both orders of timecode and
// duration are tested before the plain sums.
PyObject* DurationAdd(PyObject* a, PyObject* b) {
  if (IsTimecode(a) && IsDuration(b)) return WithTimecode(a, b, true);
  if (IsDuration(a) && IsTimecode(b)) return WithTimecode(b, a, true);
  return Combine(a, b, true);
}

// Only timecode minus duration has a case of its own; the reverse order goes to Combine with the
// other pairs.
PyObject* DurationSubtract(PyObject* a, PyObject* b) {
  if (IsTimecode(a) && IsDuration(b)) return WithTimecode(a, b, false);
  return Combine(a, b, false);
}

PyObject* DurationMultiply(PyObject* a, PyObject* b) {
  // Python calls this slot only when at least one operand is of this type, so if a is not a
  // duration, b is, and the product is the same in either order.
  PyObject* d = IsDuration(a) ? a : b;
  PyObject* factor = d == a ? b : a;
  if (!IsFrames(factor)) Py_RETURN_NOTIMPLEMENTED;
  int64_t n = 0;
  if (!FactorArg(factor, &n)) return nullptr;
  return Made(d, DurationOf(d).Times(n), PyExc_OverflowError);
}

// The error of a refused division: by zero, or past 64 bits.
PyObject* DivisionError(int64_t divisor) {
  // A divisor other than zero can still be refused: -2^63 frames divided by -1 would be 2^63, one
  // more than int64_t holds.
  return divisor == 0 ? PyExc_ZeroDivisionError : PyExc_OverflowError;
}

PyObject* DurationFloorDivide(PyObject* a, PyObject* b) {
  // Only a duration on the left is divided; an int divided by a duration is left to Python, which
  // ends in a TypeError if nothing else takes it.
  if (!IsDuration(a) || !IsFrames(b)) Py_RETURN_NOTIMPLEMENTED;
  int64_t n = 0;
  if (!FactorArg(b, &n)) return nullptr;
  return Made(a, DurationOf(a).FloorDiv(n), DivisionError(n));
}

PyObject* DurationDivmod(PyObject* a, PyObject* b) {
  if (!IsDuration(a) || !IsFrames(b)) Py_RETURN_NOTIMPLEMENTED;
  int64_t n = 0;
  if (!FactorArg(b, &n)) return nullptr;
  const DurationDivMod divided = DurationOf(a).DivMod(n);
  // Quotient and remainder may be read only after this test; one reason covers a refusal of
  // either.
  if (!divided) {
    RaiseReason(DivisionError(n), divided.reason);
    return nullptr;
  }
  const TypeFacts* facts = AsDuration(a)->facts;
  PyTypeObject* const made = StateOf(Py_TYPE(a))->duration;
  // "N" hands both new references to the tuple. If either allocation returned null, the build
  // fails as a whole and returns null.
  return Py_BuildValue("(NN)",
                       NewDuration(made, divided.quotient->frames(), facts),
                       NewDuration(made, divided.remainder->frames(), facts));
}

PyObject* DurationNegative(PyObject* self) {
  // The lowest count, -2^63, has no positive counterpart in 64 bits, so negating it is an
  // OverflowError, as is its absolute value below.
  return Made(self, DurationOf(self).Negated(), PyExc_OverflowError);
}

PyObject* DurationAbsolute(PyObject* self) {
  return Made(self, DurationOf(self).Abs(), PyExc_OverflowError);
}

PyObject* DurationPositive(PyObject* self) {
  // No setter exists for the value, so the same object can be shared instead of copied; a subclass
  // instance therefore keeps its class here.
  Py_INCREF(self);
  return self;
}

// False only for zero frames; a negative duration is true. The result is 0 or 1, never the -1 that
// would signal an error.
int DurationBool(PyObject* self) { return AsDuration(self)->frames != 0; }

// Serves int(), the index protocol and the frames attribute alike, so the three can't disagree.
PyObject* DurationInt(PyObject* self) {
  return PyLong_FromLongLong(AsDuration(self)->frames);
}

PyObject* GetFrames(PyObject* self, void*) { return DurationInt(self); }

PyObject* GetType(PyObject* self, void*) {
  return TypeMember(self, AsDuration(self)->facts);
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
  // As a class method it receives the class it was called on, which ParseLabel uses for the new
  // object.
  return ParseLabel(reinterpret_cast<PyTypeObject*>(cls), a[0], a[1]);
}

// _seconds(rate): (num, den) of the real time in seconds.
PyObject* DurationSeconds(PyObject* self, PyObject* rate_arg) {
  std::optional<Rate> rate;
  if (!OptionalRateArg(rate_arg, &rate)) return nullptr;
  // An rate left empty is passed on as such, and the core decides whether it can do without one; a
  // refusal becomes a ValueError.
  const SecondsResult seconds = DurationOf(self).Seconds(rate);
  if (!seconds) {
    RaiseReason(PyExc_ValueError, seconds.reason);
    return nullptr;
  }
  // The casts matter: "L" reads a long long from the variable arguments, and int64_t may be a
  // plain long.
  return Py_BuildValue("(LL)", static_cast<long long>(seconds.seconds->num),
                       static_cast<long long>(seconds.seconds->den));
}

// _to_time_string(decimal, places, rate).
PyObject* DurationToTimeString(PyObject* self, PyObject* const* args,
                               Py_ssize_t nargs, PyObject* kwnames) {
  ToTimeStringArgs c;
  if (!c.Parse(args, nargs, kwnames)) return nullptr;
  const TimeStringResult text =
      DurationOf(self).ToTimeString(c.mark, c.places, c.rate);
  if (!text) {
    RaiseReason(PyExc_ValueError, text.reason);
    return nullptr;
  }
  return NewText(text.text->view());
}

// _from_seconds(seconds, type, rounding, rate).
PyObject* DurationFromSeconds(PyObject* cls, PyObject* const* args,
                              Py_ssize_t nargs, PyObject* kwnames) {
  FromSecondsArgs c(SecondsOf::kDuration);
  if (!c.Parse(args, nargs, kwnames)) return nullptr;
  const DurationResult result =
      Duration::FromSeconds(c.seconds, c.facts->type, c.rounding, c.rate);
  if (!result) {
    // A ValueError, since the input is a number; DurationFromTimeString raises the module's
    // invalid error instead, because there a text was refused.
    RaiseReason(PyExc_ValueError, result.reason);
    return nullptr;
  }
  return NewDuration(reinterpret_cast<PyTypeObject*>(cls),
                     result.duration->frames(), c.facts);
}

// _from_time_string(text, type, rounding, rate).
PyObject* DurationFromTimeString(PyObject* cls, PyObject* const* args,
                                 Py_ssize_t nargs, PyObject* kwnames) {
  FromTimeStringArgs c;
  if (!c.Parse(args, nargs, kwnames)) return nullptr;
  PyTypeObject* const type = reinterpret_cast<PyTypeObject*>(cls);
  const DurationResult result = Duration::FromTimeString(
      c.text.view(), c.facts->type, c.rounding, c.rate);
  if (!result) {
    // The given object and its text go along with the reason, so the error can refer to what the
    // caller passed.
    RaiseReason(StateOf(type)->invalid, result.reason, c.given, &c.text);
    return nullptr;
  }
  return NewDuration(type, result.duration->frames(), c.facts);
}

// _convert(type, rounding, rate, to_rate).
PyObject* DurationConvert(PyObject* self, PyObject* const* args,
                          Py_ssize_t nargs, PyObject* kwnames) {
  ConvertArgs c;
  if (!c.Parse(args, nargs, kwnames)) return nullptr;
  const DurationResult result =
      DurationOf(self).Convert(c.target->type, c.rounding, c.rate, c.to_rate);
  if (!result) {
    RaiseReason(PyExc_ValueError, result.reason);
    return nullptr;
  }
  // Unlike arithmetic, a conversion keeps the class of self, and takes the facts of the target
  // type so that the new count is read in the new type.
  return NewDuration(Py_TYPE(self), result.duration->frames(), c.target);
}

}  // namespace

namespace {

#define METHOD TCCONV_METHOD

// The flags must fit each function's signature: those with METH_CLASS cast their first argument to
// a type, the others to a duration object. The entry of nulls ends the table.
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
    METHOD("_to_time_string", DurationToTimeString, kFast,
           "_to_time_string(decimal, places, rate)\n"),
    METHOD("_from_seconds", DurationFromSeconds, kFast | METH_CLASS,
           "_from_seconds(seconds, type, rounding, rate)\n"),
    METHOD("_from_time_string", DurationFromTimeString, kFast | METH_CLASS,
           "_from_time_string(text, type, rounding, rate)\n"),
    METHOD("_convert", DurationConvert, kFast,
           "_convert(type, rounding, rate, to_rate)\n"),
    {nullptr, nullptr, 0, nullptr},
};

// The null in each setter's place makes the attribute read-only, which the hash relies on: a count
// that changed would lose its place in a dict.
PyGetSetDef kGetSet[] = {
    {"frames", GetFrames, nullptr,
     PyDoc_STR("The signed number of frames, within 64 bits."), nullptr},
    {"type", GetType, nullptr, PyDoc_STR("The type."), nullptr},
    {"_name", GetName, nullptr, PyDoc_STR("The type's name."), nullptr},
    {nullptr, nullptr, nullptr, nullptr, nullptr},
};

// A whole number of frames, usable wherever an index is (nb_index): code
// that used the int a timecode difference once was (range(b - a), a
// count) runs on.
PyType_Slot kSlots[] = {
    {Py_tp_doc,
     const_cast<char*>("A signed whole number of frames of a type.")},
    {Py_tp_new, reinterpret_cast<void*>(DurationNew)},
    {Py_tp_dealloc,
     reinterpret_cast<void*>(DeallocValue<ValueKind::kDuration>)},
    {Py_tp_str, reinterpret_cast<void*>(DurationStr)},
    {Py_tp_hash, reinterpret_cast<void*>(DurationHash)},
    {Py_tp_richcompare, reinterpret_cast<void*>(DurationCompare)},
    {Py_nb_add, reinterpret_cast<void*>(DurationAdd)},
    {Py_nb_subtract, reinterpret_cast<void*>(DurationSubtract)},
    {Py_nb_multiply, reinterpret_cast<void*>(DurationMultiply)},
    {Py_nb_floor_divide, reinterpret_cast<void*>(DurationFloorDivide)},
    {Py_nb_divmod, reinterpret_cast<void*>(DurationDivmod)},
    {Py_nb_negative, reinterpret_cast<void*>(DurationNegative)},
    {Py_nb_positive, reinterpret_cast<void*>(DurationPositive)},
    {Py_nb_absolute, reinterpret_cast<void*>(DurationAbsolute)},
    {Py_nb_bool, reinterpret_cast<void*>(DurationBool)},
    {Py_nb_int, reinterpret_cast<void*>(DurationInt)},
    {Py_nb_index, reinterpret_cast<void*>(DurationInt)},
    {Py_tp_methods, kMethods},
    {Py_tp_getset, kGetSet},
    {0, nullptr},
};

}  // namespace

PyObject* DurationVectorcall(PyObject* type, PyObject* const* args,
                             size_t nargsf, PyObject* kwnames) {
  PyObject* a[2];
  // nargsf may carry a flag bit beside the number of arguments, and PyVectorcall_NARGS takes it
  // off; used directly, it could be read as a huge count.
  if (!ParseArgs("Duration", args, PyVectorcall_NARGS(nargsf), kwnames,
                 kDurationParams, 2, 2, 2, a))
    return nullptr;
  return MakeDuration(reinterpret_cast<PyTypeObject*>(type), a);
}

// The size must be that of DurationObject, since NewDuration writes its fields into the allocated
// object; the 0 after it says that instances have no variable-length part.
PyType_Spec kDurationSpec = {"tcconv.Duration", sizeof(DurationObject), 0,
                             kValueTypeFlags, kSlots};

}  // namespace tcconv::python
