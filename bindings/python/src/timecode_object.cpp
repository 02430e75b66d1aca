// timecode_object.cpp: the value type that tcconv.Timecode derives from.
// It holds a count of one day and the facts of its type; making, writing,
// reading, arithmetic, comparison and conversion are the core's
// tcconv::Timecode. The Python class adds repr, pickling, the real time as
// a Fraction and the reading of rate arguments.
#include "core_module.h"

namespace tcconv::python {

namespace {

TimecodeObject* AsValue(PyObject* o) { return reinterpret_cast<TimecodeObject*>(o); }

Timecode CoreOf(PyObject* o) {
  const TimecodeObject* t = AsValue(o);
  // Every object holds a count of its type's day, so the value exists.
  return *Timecode::FromCount(t->count, t->facts->type);
}

PyObject* MixError(PyObject* a, PyObject* b) {
  FixedString<32> x, y;
  x.Append(AsValue(a)->facts->name);
  y.Append(AsValue(b)->facts->name);
  PyErr_Format(PyExc_TypeError, "values of different types do not mix: %s and %s",
               x.c_str(), y.c_str());
  return nullptr;
}

// A count argument: an int, not a bool.
bool CountArg(PyObject* o, long long* count) {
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
  static const char* names[] = {"count", "type", nullptr};
  if (kwargs == nullptr && PyTuple_GET_SIZE(args) == 2) {
    count_arg = PyTuple_GET_ITEM(args, 0);
    type_arg = PyTuple_GET_ITEM(args, 1);
  } else if (!PyArg_ParseTupleAndKeywords(args, kwargs, "OO:Timecode",
                                          const_cast<char**>(names), &count_arg,
                                          &type_arg)) {
    return nullptr;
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

PyObject* ValueStr(PyObject* self) { return NewText(CoreOf(self).Format().view()); }

Py_hash_t ValueHash(PyObject* self) {
  const TimecodeObject* t = AsValue(self);
  return static_cast<Py_hash_t>(
      static_cast<uint64_t>(t->facts->type) << 32 | t->count);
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

PyObject* ValueAdd(PyObject* a, PyObject* b) {
  if (IsTimecode(a) && IsTimecode(b)) {
    if (AsValue(a)->facts != AsValue(b)->facts) return MixError(a, b);
    const Timecode sum = CoreOf(a) + AsValue(b)->count;
    return NewTimecode(Py_TYPE(a), sum.count(), AsValue(a)->facts);
  }
  PyObject* value = IsTimecode(a) ? a : b;
  PyObject* other = value == a ? b : a;
  if (!IsFrames(other)) Py_RETURN_NOTIMPLEMENTED;
  int64_t frames = 0;
  if (!FramesArg(other, AsValue(value)->facts->day, &frames)) return nullptr;
  const Timecode sum = CoreOf(value) + frames;
  return NewTimecode(Py_TYPE(value), sum.count(), AsValue(value)->facts);
}

PyObject* ValueSubtract(PyObject* a, PyObject* b) {
  if (!IsTimecode(a)) Py_RETURN_NOTIMPLEMENTED;
  if (IsTimecode(b)) {
    const std::optional<int64_t> frames = CoreOf(b).FramesUntil(CoreOf(a));
    if (!frames) return MixError(a, b);
    return PyLong_FromLongLong(*frames);
  }
  if (!IsFrames(b)) Py_RETURN_NOTIMPLEMENTED;
  int64_t frames = 0;
  if (!FramesArg(b, AsValue(a)->facts->day, &frames)) return nullptr;
  const Timecode difference = CoreOf(a) - frames;
  return NewTimecode(Py_TYPE(a), difference.count(), AsValue(a)->facts);
}

PyObject* GetCount(PyObject* self, void*) {
  return PyLong_FromUnsignedLong(AsValue(self)->count);
}

PyObject* GetType(PyObject* self, void*) {
  PyObject* member = g.type_members[static_cast<uint32_t>(AsValue(self)->facts->type)];
  Py_XINCREF(member);
  return member;
}

PyObject* GetName(PyObject* self, void*) {
  return NewText(AsValue(self)->facts->name);
}

PyObject* ValueFormat(PyObject* self, PyObject* const* args, Py_ssize_t nargs,
                      PyObject* kwnames) {
  static const char* const names[] = {"short", "suffix", "colons", "digits"};
  PyObject* a[4];
  bool options[4];
  if (!ParseArgs("format", args, nargs, kwnames, names, 4, 0, 0, a)) return nullptr;
  for (int i = 0; i < 4; ++i)
    if (!TruthArg(a[i], &options[i])) return nullptr;
  return NewText(
      CoreOf(self)
          .Format(FormatFlags(options[0], options[1], options[2], options[3]))
          .view());
}

PyObject* ValueSeconds(PyObject* self, PyObject*) {
  const Rational seconds = CoreOf(self).Seconds();
  return Py_BuildValue("(LL)", static_cast<long long>(seconds.num),
                       static_cast<long long>(seconds.den));
}

// _convert(type, rounding, num, den, to_num, to_den): rounding 0 nearest,
// 1 down, 2 up; the rates as read by the Python class.
PyObject* ValueConvert(PyObject* self, PyObject* const* args, Py_ssize_t nargs) {
  if (nargs != 6) {
    PyErr_SetString(PyExc_TypeError, "_convert takes 6 arguments");
    return nullptr;
  }
  const TypeFacts* target = CountedTypeArg(args[0]);
  if (target == nullptr) return nullptr;
  long long rounding = 0;
  long long terms[4];
  if (!IntArg(args[1], "rounding", 0, 2, &rounding)) return nullptr;
  static const char* const what[] = {"rate", "rate", "to_rate", "to_rate"};
  for (int i = 0; i < 4; ++i) {
    if (!IntArg(args[2 + i], what[i], 1, INT64_MAX, &terms[i])) return nullptr;
  }
  const std::optional<Timecode> converted =
      CoreOf(self).ConvertTo(target->type, static_cast<Rounding>(rounding),
                             Rate{terms[0], terms[1]}, Rate{terms[2], terms[3]});
  if (!converted) {
    PyErr_SetString(PyExc_ValueError,
                    "the rates are too large to convert between exactly");
    return nullptr;
  }
  return NewTimecode(Py_TYPE(self), converted->count(), target);
}

PyObject* ValueToBcd(PyObject* self, PyObject* const* args, Py_ssize_t nargs,
                     PyObject* kwnames) {
  static const char* const names[] = {"drop", "color"};
  PyObject* a[2];
  bool drop = false, color = false;
  if (!ParseArgs("to_bcd", args, nargs, kwnames, names, 2, 0, 2, a) ||
      !TruthArg(a[0], &drop) || !TruthArg(a[1], &color))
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
  if (!ParseArgs(function, args, nargs, kwnames, names, 3, 2, 3, a)) return false;
  *input = a[0];
  *strict = true;
  if (a[2] != nullptr && !TruthArg(a[2], strict)) return false;
  return (*facts = CountedTypeArg(a[1])) != nullptr;
}

PyObject* Made(PyObject* cls, const ParseResult& result, PyObject* input) {
  if (!result) {
    RaiseWithReason(g.invalid, result.reason.view(), input);
    return nullptr;
  }
  return NewTimecode(reinterpret_cast<PyTypeObject*>(cls),
                     result.timecode->count(),
                     FindTypeFacts(static_cast<uint32_t>(result.timecode->type())));
}

PyObject* ValueParse(PyObject* cls, PyObject* const* args, Py_ssize_t nargs,
                     PyObject* kwnames) {
  static const char* const names[] = {"text", "type", "strict", "colons",
                                      "digits"};
  PyObject* a[5];
  bool strict = true, colons = false, digits = false;
  if (!ParseArgs("parse", args, nargs, kwnames, names, 5, 2, 3, a) ||
      (a[2] != nullptr && !TruthArg(a[2], &strict)) ||
      !TruthArg(a[3], &colons) || !TruthArg(a[4], &digits))
    return nullptr;
  if (NamesIrig(a[1])) {
    RaiseWithReason(g.invalid, Timecode::WhyNotCount(0, Type::kIrig).view(),
                    a[0]);
    return nullptr;
  }
  const TypeFacts* facts = CountedTypeArg(a[1]);
  LabelText text;
  if (facts == nullptr || !text.Set(a[0], "text")) return nullptr;
  if (!strict) return Made(cls, Timecode::ParseLenient(text.view(), facts->type), a[0]);
  const ParseResult result =
      Timecode::Parse(text.view(), facts->type, ParseOptions{colons, digits});
  if (!result) {
    PyObject* reason = text.Reason(result.reason.view());
    if (reason == nullptr) return nullptr;
    PyObject* exc = PyObject_CallFunctionObjArgs(g.invalid, reason, a[0], nullptr);
    Py_DECREF(reason);
    if (exc != nullptr) {
      PyErr_SetObject(g.invalid, exc);
      Py_DECREF(exc);
    }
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
  if (!ReadArgs("from_bcd", "data", args, nargs, kwnames, &input, &facts, &strict) ||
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
  PyObject* flags = PyObject_CallFunction(g.bcd_flags, "OO",
                                          result.drop ? Py_True : Py_False,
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

PyObject* ValueFromPacked(PyObject* cls, PyObject* const* args, Py_ssize_t nargs,
                          PyObject* kwnames) {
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

#define METHOD(name, function, flags, doc)                                  \
  {                                                                         \
    name,                                                                   \
        reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(function)), \
        flags, PyDoc_STR(doc)                                               \
  }
constexpr int kFast = METH_FASTCALL | METH_KEYWORDS;

PyMethodDef kValueMethods[] = {
    METHOD("format", ValueFormat, kFast,
           "format(*, short=False, suffix=False, colons=False, digits=False)\n"
           "--\n\n"
           "The label: all four fields with separators unless short or\n"
           "digits asks otherwise; suffix adds the type letter, colons puts\n"
           "':' before the frames.\n"),
    METHOD("parse", ValueParse, kFast | METH_CLASS,
           "parse(text, type, strict=True, *, colons=False, digits=False)\n"
           "--\n\n"
           "The value of a label. Strict (the default): only a valid label\n"
           "of the type, else InvalidTimecodeError with the reason. Lenient:\n"
           "whatever count the C reader reads, wrapped into the day.\n\n"
           "    >>> from tcconv import Timecode\n"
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
    METHOD("from_bytes", ValueFromBytes, kFast | METH_CLASS,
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
    METHOD("_convert", ValueConvert, METH_FASTCALL,
           "_convert(type, rounding, num, den, to_num, to_den)\n"),
    {nullptr, nullptr, 0, nullptr},
};

PyGetSetDef kValueGetSet[] = {
    {"count", GetCount, nullptr,
     PyDoc_STR("The frame count, 0 to the type's last count."), nullptr},
    {"type", GetType, nullptr, PyDoc_STR("The type."), nullptr},
    {"_name", GetName, nullptr, PyDoc_STR("The type's name."), nullptr},
    {nullptr, nullptr, nullptr, nullptr, nullptr},
};

PyNumberMethods kValueNumber = [] {
  PyNumberMethods n{};
  n.nb_add = ValueAdd;
  n.nb_subtract = ValueSubtract;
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
