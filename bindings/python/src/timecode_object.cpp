// timecode_object.cpp: the value type that tcconv.Timecode derives from.
// It holds a count of one day and the facts of its type; making, writing,
// reading, arithmetic, comparison and conversion are the core's
// tcconv::Timecode. The Python class adds repr, pickling, the real time as
// a Fraction and the reading of rate arguments.
#include "core_module.h"

namespace tcconv::python {

namespace {

TimecodeObject* AsValue(PyObject* o) {
  return reinterpret_cast<TimecodeObject*>(o);
}

Timecode CoreOf(PyObject* o) {
  const TimecodeObject* t = AsValue(o);
  // Every object holds a count of its type's day, so the value exists.
  return *Timecode::FromCount(t->count, t->facts->type);
}

// Values of two types do not mix: a TypeError with the core's reason.
PyObject* MixError(PyObject* a, PyObject* b) {
  PyObject* reason = NewReason(CoreOf(a).Plus(CoreOf(b)).reason);
  if (reason != nullptr) {
    PyErr_SetObject(PyExc_TypeError, reason);
    Py_DECREF(reason);
  }
  return nullptr;
}

// Raises InvalidTimecodeError with the core's reason for a label, the
// wider characters of the text restored, and the text as given.
void RaiseInvalidLabel(const LabelText& text, const Reason& why,
                       PyObject* given) {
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
  return PyUnicode_Check(o) || PyBytes_Check(o) || PyByteArray_Check(o);
}

// A count argument: an int, not a bool, or a Duration's frames (what
// Timecode - Timecode gave as an int before it gave a Duration).
bool CountArg(PyObject* o, long long* count) {
  if (IsDuration(o)) {
    *count = reinterpret_cast<const DurationObject*>(o)->frames;
    return true;
  }
  if (PyBool_Check(o) || !PyLong_Check(o)) {
    PyErr_Format(PyExc_TypeError, "count must be an int, not %s", KindName(o));
    return false;
  }
  int overflow = 0;
  *count = PyLong_AsLongLongAndOverflow(o, &overflow);
  if (overflow == 0 && *count == -1 && PyErr_Occurred()) return false;
  if (overflow != 0) *count = overflow > 0 ? INT64_MAX : INT64_MIN;
  return true;
}

PyObject* ValueNew(PyTypeObject* type, PyObject* args, PyObject* kwargs) {
  PyObject* count_arg = nullptr;
  PyObject* type_arg = nullptr;
  // A label may come with the form options of parse, as keywords.
  PyObject* form[kFormOptionCount] = {};
  static const char* names[] = {"count", "type", TCCONV_FORM_OPTION_NAMES,
                                nullptr};
  if (kwargs == nullptr && PyTuple_GET_SIZE(args) == 2) {
    count_arg = PyTuple_GET_ITEM(args, 0);
    type_arg = PyTuple_GET_ITEM(args, 1);
  } else if (!PyArg_ParseTupleAndKeywords(args, kwargs, "OO|$OOOOO:Timecode",
                                          const_cast<char**>(names), &count_arg,
                                          &type_arg, &form[0], &form[1],
                                          &form[2], &form[3], &form[4])) {
    return nullptr;
  }
  static_assert(kFormOptionCount == 5, "one O in the format a form option");
  ParseOptions options;
  if (!FormReadArg(form, &options)) return nullptr;
  if (IsLabelKind(count_arg)) {
    // Timecode("01:00:00;00", "df"): the strict read of Timecode.parse.
    if (NamesIrig(type_arg)) {
      RaiseWithReason(g.invalid, Timecode::WhyNotCount(0, Type::kIrig).view(),
                      count_arg);
      return nullptr;
    }
    const TypeFacts* facts = CountedTypeArg(type_arg);
    LabelText text;
    if (facts == nullptr || !text.Set(count_arg, "text")) return nullptr;
    const ParseResult result =
        Timecode::Parse(text.view(), facts->type, options);
    if (!result) {
      RaiseInvalidLabel(text, result.reason, count_arg);
      return nullptr;
    }
    return NewTimecode(type, result.timecode->count(), facts);
  }
  for (PyObject* option : form) {
    if (option != nullptr) {
      PyErr_SetString(PyExc_TypeError,
                      "the form options read a label; a count takes none");
      return nullptr;
    }
  }
  const TypeFacts* facts = CountedTypeArg(type_arg);
  long long count = 0;
  if (facts == nullptr || !CountArg(count_arg, &count)) return nullptr;
  if (count < 0 || count >= facts->day) {
    PyObject* reason = NewReason(Timecode::WhyNotCount(count, facts->type));
    if (reason != nullptr) {
      PyErr_SetObject(PyExc_ValueError, reason);
      Py_DECREF(reason);
    }
    return nullptr;
  }
  return NewTimecode(type, static_cast<uint32_t>(count), facts);
}

void ValueDealloc(PyObject* self) { Py_TYPE(self)->tp_free(self); }

PyObject* ValueStr(PyObject* self) {
  return NewText(CoreOf(self).Format().view());
}

Py_hash_t ValueHash(PyObject* self) {
  const TimecodeObject* t = AsValue(self);
  return static_cast<Py_hash_t>(static_cast<uint64_t>(t->facts->type) << 32 |
                                t->count);
}

PyObject* ValueCompare(PyObject* a, PyObject* b, int op) {
  if (!IsTimecode(a) || !IsTimecode(b)) Py_RETURN_NOTIMPLEMENTED;
  const TimecodeObject* x = AsValue(a);
  const TimecodeObject* y = AsValue(b);
  if (op == Py_EQ || op == Py_NE) {
    const bool same = x->facts == y->facts && x->count == y->count;
    return PyBool_FromLong(same == (op == Py_EQ));
  }
  if (x->facts != y->facts) return MixError(a, b);
  Py_RETURN_RICHCOMPARE(x->count, y->count, op);
}

// Frames as an int64, a Python int past it first reduced into the day.
bool FramesArg(PyObject* o, uint32_t day, int64_t* frames) {
  int overflow = 0;
  const long long n = PyLong_AsLongLongAndOverflow(o, &overflow);
  if (overflow == 0) {
    if (n == -1 && PyErr_Occurred()) return false;
    *frames = n;
    return true;
  }
  PyObject* modulus = PyLong_FromUnsignedLong(day);
  if (modulus == nullptr) return false;
  PyObject* rest = PyNumber_Remainder(o, modulus);
  Py_DECREF(modulus);
  if (rest == nullptr) return false;
  *frames = PyLong_AsLongLong(rest);
  Py_DECREF(rest);
  return !PyErr_Occurred();
}

bool IsFrames(PyObject* o) { return PyLong_Check(o) && !PyBool_Check(o); }

// value + label or value - label: the label read strictly in the value's
// type stands for its count.
PyObject* WithLabel(PyObject* value, PyObject* label, bool plus) {
  LabelText text;
  if (!text.Set(label, "label")) return nullptr;
  const Timecode core = CoreOf(value);
  const ParseResult result =
      plus ? core.Plus(text.view()) : core.Minus(text.view());
  if (!result) {
    RaiseInvalidLabel(text, result.reason, label);
    return nullptr;
  }
  return NewTimecode(Py_TYPE(value), result.timecode->count(),
                     AsValue(value)->facts);
}

PyObject* ValueAdd(PyObject* a, PyObject* b) {
  if (IsTimecode(a) && IsTimecode(b)) {
    const ParseResult sum = CoreOf(a).Plus(CoreOf(b));
    if (!sum) return MixError(a, b);
    return NewTimecode(Py_TYPE(a), sum.timecode->count(), AsValue(a)->facts);
  }
  PyObject* value = IsTimecode(a) ? a : b;
  PyObject* other = value == a ? b : a;
  if (IsLabelKind(other)) return WithLabel(value, other, true);
  if (!IsFrames(other)) Py_RETURN_NOTIMPLEMENTED;
  int64_t frames = 0;
  if (!FramesArg(other, AsValue(value)->facts->day, &frames)) return nullptr;
  const Timecode sum = CoreOf(value) + frames;
  return NewTimecode(Py_TYPE(value), sum.count(), AsValue(value)->facts);
}

PyObject* ValueSubtract(PyObject* a, PyObject* b) {
  if (!IsTimecode(a)) Py_RETURN_NOTIMPLEMENTED;
  if (IsTimecode(b)) {
    // The signed frames from b to a, without wrapping.
    const DurationResult between = Duration::Between(CoreOf(b), CoreOf(a));
    if (!between) return MixError(a, b);
    return NewDuration(g_values.duration, between.duration->frames(),
                       AsValue(a)->facts);
  }
  if (IsLabelKind(b)) return WithLabel(a, b, false);
  if (!IsFrames(b)) Py_RETURN_NOTIMPLEMENTED;
  int64_t frames = 0;
  if (!FramesArg(b, AsValue(a)->facts->day, &frames)) return nullptr;
  const Timecode difference = CoreOf(a) - frames;
  return NewTimecode(Py_TYPE(a), difference.count(), AsValue(a)->facts);
}

PyObject* GetCount(PyObject* self, void*) {
  return PyLong_FromUnsignedLong(AsValue(self)->count);
}

PyObject* ValueInt(PyObject* self) {
  return PyLong_FromUnsignedLong(AsValue(self)->count);
}

PyObject* GetFields(PyObject* self, void*) {
  const LabelFields f = CoreOf(self).Fields();
  return PyObject_CallFunction(g.fields, "IIII", f.hours, f.minutes, f.seconds,
                               f.frames);
}

PyObject* GetType(PyObject* self, void*) {
  PyObject* member =
      g.type_members[static_cast<uint32_t>(AsValue(self)->facts->type)];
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
  return NewText(AsValue(self)->facts->name);
}

PyObject* ValueFormat(PyObject* self, PyObject* const* args, Py_ssize_t nargs,
                      PyObject* kwnames) {
  static const char* const names[] = {TCCONV_FORM_OPTION_NAMES};
  PyObject* a[kFormOptionCount];
  Flags flags;
  if (!ParseArgs("format", args, nargs, kwnames, names, kFormOptionCount, 0, 0,
                 a) ||
      !FormFlagsArg(a, AsValue(self)->facts, &flags))
    return nullptr;
  return NewText(CoreOf(self).Format(flags).view());
}

PyObject* ValueSeconds(PyObject* self, PyObject*) {
  const Rate seconds = CoreOf(self).Seconds();
  return Py_BuildValue("(LL)", static_cast<long long>(seconds.num),
                       static_cast<long long>(seconds.den));
}

}  // namespace

bool OptionalRateArg(PyObject* o, std::optional<Rate>* rate) {
  if (o == nullptr || o == Py_None) return true;
  if (!PyTuple_Check(o) || PyTuple_GET_SIZE(o) != 2) {
    PyErr_SetString(PyExc_TypeError, "rate must be None or (num, den)");
    return false;
  }
  long long terms[2];
  for (Py_ssize_t i = 0; i < 2; ++i)
    if (!IntArg(PyTuple_GET_ITEM(o, i), "rate", 1, INT64_MAX, &terms[i]))
      return false;
  *rate = Rate{terms[0], terms[1]};
  return true;
}

bool DecimalMarkArg(PyObject* o, char* mark) {
  if (!PyUnicode_Check(o)) {
    PyErr_Format(PyExc_TypeError, "decimal must be a str, not %s", KindName(o));
    return false;
  }
  if (PyUnicode_GetLength(o) != 1) {
    RaiseWithCutRepr(PyExc_ValueError, "decimal must be one character, not ",
                     o);
    return false;
  }
  // A mark past 7 bits is refused as a control character is: neither is
  // a decimal mark.
  const Py_UCS4 c = PyUnicode_ReadChar(o, 0);
  *mark = c < 0x80 ? static_cast<char>(c) : '?';
  return true;
}

namespace {

// _convert(type, rounding, rate, to_rate): rounding 0 nearest, 1 down,
// 2 up; each rate None for the type's own, or (num, den) as the Python
// class reads it.
PyObject* ValueConvert(PyObject* self, PyObject* const* args,
                       Py_ssize_t nargs) {
  if (nargs != 4) {
    PyErr_SetString(PyExc_TypeError, "_convert takes 4 arguments");
    return nullptr;
  }
  const TypeFacts* target = CountedTypeArg(args[0]);
  if (target == nullptr) return nullptr;
  long long rounding = 0;
  std::optional<Rate> rate;
  std::optional<Rate> to_rate;
  if (!IntArg(args[1], "rounding", 0, 2, &rounding) ||
      !OptionalRateArg(args[2], &rate) || !OptionalRateArg(args[3], &to_rate))
    return nullptr;
  const std::optional<Timecode> converted = CoreOf(self).ConvertTo(
      target->type, static_cast<Rounding>(rounding), rate, to_rate);
  if (!converted) {
    RaiseValueError(
        WhyNotConvert(CoreOf(self), target->type, rate, to_rate).view());
    return nullptr;
  }
  return NewTimecode(Py_TYPE(self), converted->count(), target);
}

// _from_seconds(num, den, type, rounding, rate): the frame at num / den
// seconds from midnight.
PyObject* ValueFromSeconds(PyObject* cls, PyObject* const* args,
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
  const ParseResult result = Timecode::FromSeconds(
      Rate{num, den}, facts->type, static_cast<Rounding>(rounding), rate);
  if (!result) {
    RaiseValueError(result.reason.view());
    return nullptr;
  }
  return NewTimecode(reinterpret_cast<PyTypeObject*>(cls),
                     result.timecode->count(), facts);
}

// _from_time_string(text, type, rounding, rate): the frame at a clock time.
PyObject* ValueFromTimeString(PyObject* cls, PyObject* const* args,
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
  const ParseResult result = Timecode::FromTimeString(
      text.view(), facts->type, static_cast<Rounding>(rounding), rate);
  if (!result) {
    RaiseInvalidLabel(text, result.reason, args[0]);
    return nullptr;
  }
  return NewTimecode(reinterpret_cast<PyTypeObject*>(cls),
                     result.timecode->count(), facts);
}

// _to_time_string(decimal, places, rate): the real time as a clock time.
PyObject* ValueToTimeString(PyObject* self, PyObject* const* args,
                            Py_ssize_t nargs) {
  if (nargs != 3) {
    PyErr_SetString(PyExc_TypeError, "_to_time_string takes 3 arguments");
    return nullptr;
  }
  char c = '.';
  long long places = 0;
  std::optional<Rate> rate;
  if (!DecimalMarkArg(args[0], &c) ||
      !IntArg(args[1], "places", 0, UINT32_MAX, &places) ||
      !OptionalRateArg(args[2], &rate))
    return nullptr;
  const Reason why =
      CoreOf(self).WhyNotTimeString(c, static_cast<uint32_t>(places), rate);
  if (!why.empty()) {
    RaiseValueError(why.view());
    return nullptr;
  }
  return NewText(
      CoreOf(self).ToTimeString(c, static_cast<uint32_t>(places), rate).view());
}

PyObject* ValueToBcd(PyObject* self, PyObject* const* args, Py_ssize_t nargs,
                     PyObject* kwnames) {
  static const char* const names[] = {"drop", "color"};
  PyObject* a[2];
  bool drop = false, color = false;
  if (!ParseArgs("to_bcd", args, nargs, kwnames, names, 2, 0, 2, a) ||
      !BoolArg(a[0], "drop", &drop) || !BoolArg(a[1], "color", &color))
    return nullptr;
  return NewBytes4(CoreOf(self).ToBcd(drop, color));
}

PyObject* ValueToBytes(PyObject* self, PyObject*) {
  return NewBytes4(CoreOf(self).ToBytes());
}

PyObject* ValueToPacked(PyObject* self, PyObject*) {
  return PyLong_FromUnsignedLong(CoreOf(self).ToPacked());
}

// (input, type, strict=True) of the classmethods that read a form.
bool ReadArgs(const char* function, const char* first, PyObject* const* args,
              Py_ssize_t nargs, PyObject* kwnames, PyObject** input,
              const TypeFacts** facts, bool* strict) {
  const char* const names[] = {first, "type", "strict"};
  PyObject* a[3];
  if (!ParseArgs(function, args, nargs, kwnames, names, 3, 2, 3, a))
    return false;
  *input = a[0];
  *strict = true;
  if (a[2] != nullptr && !BoolArg(a[2], "strict", strict)) return false;
  return (*facts = CountedTypeArg(a[1])) != nullptr;
}

PyObject* Made(PyObject* cls, const ParseResult& result, PyObject* input) {
  if (!result) {
    RaiseWithReason(g.invalid, result.reason.view(), input);
    return nullptr;
  }
  return NewTimecode(
      reinterpret_cast<PyTypeObject*>(cls), result.timecode->count(),
      FindTypeFacts(static_cast<uint32_t>(result.timecode->type())));
}

PyObject* ValueParse(PyObject* cls, PyObject* const* args, Py_ssize_t nargs,
                     PyObject* kwnames) {
  static const char* const names[] = {"text", "type", "strict",
                                      TCCONV_FORM_OPTION_NAMES};
  PyObject* a[3 + kFormOptionCount];
  bool strict = true;
  ParseOptions options;
  if (!ParseArgs("parse", args, nargs, kwnames, names, 3 + kFormOptionCount, 2,
                 3, a) ||
      (a[2] != nullptr && !BoolArg(a[2], "strict", &strict)) ||
      !FormReadArg(a + 3, &options))
    return nullptr;
  if (NamesIrig(a[1])) {
    RaiseWithReason(g.invalid, Timecode::WhyNotCount(0, Type::kIrig).view(),
                    a[0]);
    return nullptr;
  }
  const TypeFacts* facts = CountedTypeArg(a[1]);
  LabelText text;
  if (facts == nullptr || !text.Set(a[0], "text")) return nullptr;
  if (!strict)
    return Made(cls, Timecode::ParseLenient(text.view(), facts->type), a[0]);
  const ParseResult result = Timecode::Parse(text.view(), facts->type, options);
  if (!result) {
    RaiseInvalidLabel(text, result.reason, a[0]);
    return nullptr;
  }
  return NewTimecode(reinterpret_cast<PyTypeObject*>(cls),
                     result.timecode->count(), facts);
}

PyObject* ValueFromBcd(PyObject* cls, PyObject* const* args, Py_ssize_t nargs,
                       PyObject* kwnames) {
  PyObject* input = nullptr;
  const TypeFacts* facts = nullptr;
  bool strict = true;
  Bytes4 bytes;
  if (!ReadArgs("from_bcd", "data", args, nargs, kwnames, &input, &facts,
                &strict) ||
      !FourBytesArg(input, "BCD form", &bytes))
    return nullptr;
  const BcdResult result = Timecode::FromBcd(bytes, facts->type, strict);
  if (!result) {
    RaiseWithReason(g.invalid, result.reason.view(), input);
    return nullptr;
  }
  PyObject* value = NewTimecode(reinterpret_cast<PyTypeObject*>(cls),
                                result.timecode->count(), facts);
  if (value == nullptr) return nullptr;
  PyObject* flags =
      PyObject_CallFunction(g.bcd_flags, "OO", result.drop ? Py_True : Py_False,
                            result.color ? Py_True : Py_False);
  if (flags == nullptr) {
    Py_DECREF(value);
    return nullptr;
  }
  return Py_BuildValue("(NN)", value, flags);
}

PyObject* ValueFromBytes(PyObject* cls, PyObject* const* args, Py_ssize_t nargs,
                         PyObject* kwnames) {
  PyObject* input = nullptr;
  const TypeFacts* facts = nullptr;
  bool strict = true;
  Bytes4 bytes;
  if (!ReadArgs("from_bytes", "data", args, nargs, kwnames, &input, &facts,
                &strict) ||
      !FourBytesArg(input, "byte form", &bytes))
    return nullptr;
  return Made(cls, Timecode::FromBytes(bytes, facts->type, strict), input);
}

PyObject* ValueFromPacked(PyObject* cls, PyObject* const* args,
                          Py_ssize_t nargs, PyObject* kwnames) {
  PyObject* input = nullptr;
  const TypeFacts* facts = nullptr;
  bool strict = true;
  uint32_t packed = 0;
  if (!ReadArgs("from_packed", "packed", args, nargs, kwnames, &input, &facts,
                &strict) ||
      !U32Arg(input, "packed word", &packed))
    return nullptr;
  return Made(cls, Timecode::FromPacked(packed, facts->type, strict), input);
}

#define METHOD(name, function, flags, doc)                                     \
  {                                                                            \
    name,                                                                      \
        reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(function)), \
        flags, PyDoc_STR(doc)                                                  \
  }
constexpr int kFast = METH_FASTCALL | METH_KEYWORDS;

PyMethodDef kValueMethods[] = {
    METHOD("format", ValueFormat, kFast,
           "format(*, short=False, suffix=False, colons=False, digits=False,\n"
           "       editor=False)\n"
           "--\n\n"
           "The label: all four fields with separators unless short or\n"
           "digits asks otherwise; suffix adds the type letter, colons puts\n"
           "':' before the frames; editor writes the editors' form, ':'\n"
           "before the frames and ';' for drop frame (with colons or digits\n"
           "a TypeError). parse and Timecode(label, type) read back each\n"
           "form with the same options.\n\n"
           "    >>> from tcconv import Timecode\n"
           "    >>> Timecode(90000, \"pal\").format(editor=True)\n"
           "    '01:00:00:00'\n"
           "    >>> Timecode(17982, \"df\").format(short=True)\n"
           "    '10:00;00'\n"),
    METHOD("parse", ValueParse, kFast | METH_CLASS,
           "parse(text, type, strict=True, *, short=False, suffix=False,\n"
           "      colons=False, digits=False, editor=False)\n"
           "--\n\n"
           "The value of a label. Strict (the default): only a valid label\n"
           "of the type, else InvalidTimecodeError with the reason. Lenient:\n"
           "whatever count the C reader reads, wrapped into the day. The\n"
           "options are format's: short and digits read those forms, which\n"
           "are taken only when asked (01000000 is also a count); a type\n"
           "letter and ':' before the frames are read anyway.\n\n"
           "    >>> from tcconv import Timecode\n"
           "    >>> Timecode.parse(\"10:00;00\", \"df\", short=True)\n"
           "    Timecode(17982, 'df')\n"
           "    >>> Timecode.parse(\"01:61:00;00\", \"df\", strict=False)\n"
           "    Timecode(217582, 'df')\n"),
    METHOD("to_bcd", ValueToBcd, kFast,
           "to_bcd(drop=False, color=False)\n--\n\n"
           "The BCD form, with the drop-frame and color-frame flags when\n"
           "asked.\n\n"
           "    >>> from tcconv import Timecode\n"
           "    >>> Timecode(111694, \"ndf\").to_bcd(color=True)\n"
           "    b'\\x81\\x02\\x03\\x04'\n"),
    METHOD("from_bcd", ValueFromBcd, kFast | METH_CLASS,
           "from_bcd(data, type, strict=True)\n--\n\n"
           "The value of a BCD form and the flags of its first byte. The\n"
           "caller's bytes are never changed.\n\n"
           "    >>> from tcconv import Timecode\n"
           "    >>> Timecode.from_bcd(b\"\\xc1\\x00\\x00\\x00\", \"df\")\n"
           "    (Timecode(107892, 'df'), BcdFlags(drop=True, color=True))\n"),
    METHOD("to_bytes", ValueToBytes, METH_NOARGS,
           "to_bytes()\n--\n\n"
           "The byte form: one binary byte per field, hours first.\n\n"
           "    >>> from tcconv import Timecode\n"
           "    >>> Timecode(111694, \"ndf\").to_bytes()\n"
           "    b'\\x01\\x02\\x03\\x04'\n"),
    METHOD(
        "from_bytes", ValueFromBytes, kFast | METH_CLASS,
        "from_bytes(data, type, strict=True)\n--\n\n"
        "The value of a byte form.\n\n"
        "    >>> from tcconv import Timecode\n"
        "    >>> Timecode.from_bytes(bytes([1, 0, 0, 0]), \"df\")\n"
        "    Timecode(107892, 'df')\n"
        "    >>> Timecode.from_bytes(bytes([1, 61, 0, 0]), \"df\")\n"
        "    Traceback (most recent call last):\n"
        "    ...\n"
        "    tcconv.InvalidTimecodeError: bytes 01 3D 00 00 read as count 1, "
        "which is written 00 00 00 01\n"),
    METHOD("to_packed", ValueToPacked, METH_NOARGS,
           "to_packed()\n--\n\n"
           "The packed word (the unshifted layout).\n\n"
           "    >>> from tcconv import Timecode\n"
           "    >>> hex(Timecode(111694, \"ndf\").to_packed())\n"
           "    '0x850c4'\n"),
    METHOD("from_packed", ValueFromPacked, kFast | METH_CLASS,
           "from_packed(packed, type, strict=True)\n--\n\n"
           "The value of a packed word. Strict: the bits of the layout must\n"
           "be those the count is written with (the marker bit 12 and bits\n"
           "24-31 are not part of it).\n"),
    METHOD("_seconds", ValueSeconds, METH_NOARGS,
           "(num, den) of the real time from midnight in seconds.\n"),
    METHOD("_from_seconds", ValueFromSeconds, METH_FASTCALL | METH_CLASS,
           "_from_seconds(num, den, type, rounding, rate)\n"),
    METHOD("_from_time_string", ValueFromTimeString, METH_FASTCALL | METH_CLASS,
           "_from_time_string(text, type, rounding, rate)\n"),
    METHOD("_to_time_string", ValueToTimeString, METH_FASTCALL,
           "_to_time_string(decimal, places, rate)\n"),
    METHOD("_convert", ValueConvert, METH_FASTCALL,
           "_convert(type, rounding, rate, to_rate)\n"),
    {nullptr, nullptr, 0, nullptr},
};

PyGetSetDef kValueGetSet[] = {
    {"count", GetCount, nullptr,
     PyDoc_STR("The frame count, 0 to the type's last count."), nullptr},
    {"type", GetType, nullptr, PyDoc_STR("The type."), nullptr},
    {"fields", GetFields, nullptr,
     PyDoc_STR("(hours, minutes, seconds, frames) as the label shows them.\n\n"
               "    >>> from tcconv import Timecode\n"
               "    >>> Timecode(\"01:00:00;00\", \"df\").fields\n"
               "    Fields(hours=1, minutes=0, seconds=0, frames=0)\n"),
     nullptr},
    {"_name", GetName, nullptr, PyDoc_STR("The type's name."), nullptr},
    {nullptr, nullptr, nullptr, nullptr, nullptr},
};

PyNumberMethods kValueNumber = [] {
  PyNumberMethods n{};
  n.nb_add = ValueAdd;
  n.nb_subtract = ValueSubtract;
  n.nb_int = ValueInt;
  return n;
}();

}  // namespace

PyTypeObject TimecodeBaseType = [] {
  PyTypeObject t{};
  t.ob_base = PyVarObject{PyObject_HEAD_INIT(nullptr) 0};
  t.tp_name = "tcconv._core.TimecodeBase";
  t.tp_basicsize = sizeof(TimecodeObject);
  t.tp_flags = Py_TPFLAGS_DEFAULT | Py_TPFLAGS_BASETYPE;
  t.tp_doc = PyDoc_STR("A frame count within one day of a type.");
  t.tp_new = ValueNew;
  t.tp_dealloc = ValueDealloc;
  t.tp_str = ValueStr;
  t.tp_hash = ValueHash;
  t.tp_richcompare = ValueCompare;
  t.tp_as_number = &kValueNumber;
  t.tp_methods = kValueMethods;
  t.tp_getset = kValueGetSet;
  return t;
}();

PyObject* NewTimecode(PyTypeObject* type, uint32_t count,
                      const TypeFacts* facts) {
  PyObject* self = type->tp_alloc(type, 0);
  if (self == nullptr) return nullptr;
  AsValue(self)->count = count;
  AsValue(self)->facts = facts;
  return self;
}

}  // namespace tcconv::python
