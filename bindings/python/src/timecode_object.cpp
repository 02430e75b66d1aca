// timecode_object.cpp: the value type that tcconv.Timecode derives from.
// It holds a count of one day and the facts of its type; making, writing,
// reading, arithmetic, comparison and conversion are the core's
// tcconv::Timecode. The Python class adds repr, pickling, the real time as
// a Fraction and the reading of rate arguments.
#include "core_module.h"

namespace tcconv::python {

namespace {

// An unchecked cast: the caller must already know that o is a value, as the self of a slot or
// method or through IsTimecode.
TimecodeObject* AsValue(PyObject* o) {
  return reinterpret_cast<TimecodeObject*>(o);
}

// Values of two types do not mix: a TypeError with the core's reason.
PyObject* MixError(PyObject* a, PyObject* b) {
  // The sum is formed only for the reason it fails with. Addition, subtraction and ordering all
  // end here, so call it only for two values that Plus refuses; otherwise there is no reason to
  // raise.
  RaiseReason(PyExc_TypeError, TimecodeOf(a).Plus(TimecodeOf(b)).reason);
  return nullptr;
}

// InvalidTimecodeError of the module of cls, a value class.
PyObject* Invalid(PyTypeObject* cls) { return StateOf(cls)->invalid; }

// Subclasses count too. The constructor, + and - ask this before they look for a number, so text
// is taken as a label and never as a count.
bool IsLabelKind(PyObject* o) {
  return PyUnicode_Check(o) || PyBytes_Check(o) || PyByteArray_Check(o);
}

// A count argument: an int, not a bool, or a Duration's frames (what
// Timecode - Timecode gave as an int before it gave a Duration).
bool CountArg(PyObject* o, long long* count) {
  // Only the frames of a Duration are read, not its type. A negative one passes here and is
  // refused by the range check in MakeValue.
  if (IsDuration(o)) {
    *count = reinterpret_cast<const DurationObject*>(o)->frames;
    return true;
  }
  // bool is a subclass of int, so without its own test True would pass as count 1.
  if (PyBool_Check(o) || !PyLong_Check(o)) {
    PyErr_Format(PyExc_TypeError, "count must be an int, not %s", KindName(o));
    return false;
  }
  int overflow = 0;
  *count = PyLong_AsLongLongAndOverflow(o, &overflow);
  // -1 is both a proper number and the error mark, and only a pending exception tells them apart.
  if (overflow == 0 && *count == -1 && PyErr_Occurred()) return false;
  // A number past 64 bits sets no exception, so it is pinned to the nearer end. 2**70 becomes
  // INT64_MAX, which MakeValue then refuses as out of range with a ValueError, like any other
  // count past the day.
  if (overflow != 0) *count = overflow > 0 ? INT64_MAX : INT64_MIN;
  return true;
}

// IRIG's labels are no timecode's: InvalidTimecodeError with the reason.
PyObject* NoIrigLabel(PyTypeObject* type, PyObject* label) {
  // The label is not read at all. The reason is the one WhyNotCount gives for the type, and the
  // label goes along only for the error.
  RaiseReason(Invalid(type), Timecode::WhyNotCount(0, Type::kIrig), label);
  return nullptr;
}

// A value of type read strictly from a label, as Timecode.parse and
// Timecode(label, type) read it.
PyObject* ReadLabel(PyTypeObject* type, PyObject* label, PyObject* type_arg,
                    ParseOptions options) {
  // The type is settled before the label is touched, so when both arguments are bad the error is
  // about the type.
  const TypeFacts* facts = LabelTypeFacts(type_arg);
  if (facts == nullptr) return nullptr;
  if (facts->type == Type::kIrig) return NoIrigLabel(type, label);
  // The view handed to Parse and the text handed to RaiseReason both come from this object, so it
  // has to live until the function returns.
  LabelText text;
  if (!text.Set(label, "text")) return nullptr;
  const ParseResult result = Timecode::Parse(text.view(), facts->type, options);
  if (!result) {
    RaiseReason(Invalid(type), result.reason, label, &text);
    return nullptr;
  }
  return NewTimecode(type, result.timecode->count(), facts);
}

// The order is a contract with MakeValue: a[0] is the count or label, a[1] the type, and the form
// options follow from a[2]. ValueNew and TimecodeVectorcall both parse against this list, so the
// two ways of calling accept the same names.
constexpr const char* kValueParams[] = {"count", "type",
                                        TCCONV_FORM_OPTION_NAMES};
constexpr Py_ssize_t kValueParamCount = 2 + kFormOptionCount;

// Timecode(count or label, type, *form options), its arguments read: a
// label may come with the form options of parse; form is nullptr where
// the call gave none.
PyObject* MakeValue(PyTypeObject* type, PyObject* count_arg, PyObject* type_arg,
                    PyObject* const* form) {
  // With form nullptr the options keep their defaults, which is also what the two-argument call of
  // parse passes.
  ParseOptions options;
  if (form != nullptr && !FormReadArg(form, &options)) return nullptr;
  // Timecode("01:00:00;00", "df"): the strict read of Timecode.parse.
  if (IsLabelKind(count_arg))
    return ReadLabel(type, count_arg, type_arg, options);
  // The test is whether an option was given, not what it says: short=False beside a count is
  // refused as well.
  for (int i = 0; form != nullptr && i < kFormOptionCount; ++i) {
    if (form[i] != nullptr) {
      PyErr_SetString(PyExc_TypeError,
                      "the form options read a label; a count takes none");
      return nullptr;
    }
  }
  const TypeFacts* facts = CountedTypeArg(type_arg);
  long long count = 0;
  // The type is checked first, and a failure there leaves the count unread. Either failure has
  // already set its exception.
  if (facts == nullptr || !CountArg(count_arg, &count)) return nullptr;
  // This check makes the narrowing to uint32_t below lossless and keeps the rule that a value lies
  // within its day. For "pal", at 90000 frames an hour, 2159999 is the last count taken and
  // 2160000 is refused; nothing wraps here, unlike in addition.
  if (count < 0 || count >= facts->day) {
    RaiseReason(PyExc_ValueError, Timecode::WhyNotCount(count, facts->type));
    return nullptr;
  }
  return NewTimecode(type, static_cast<uint32_t>(count), facts);
}

// Construction through a tuple and a dict. It does the same as TimecodeVectorcall, which gets its
// arguments as an array: both fill a[] from kValueParams, require the two leading arguments and
// leave the rest to MakeValue.
PyObject* ValueNew(PyTypeObject* type, PyObject* args, PyObject* kwargs) {
  PyObject* a[kValueParamCount];
  if (!ParseArgs("Timecode", args, kwargs, kValueParams, kValueParamCount, 2, 2,
                 a))
    return nullptr;
  return MakeValue(type, a[0], a[1], a + 2);
}

// Formats with the default flags, so str() is the full label with separators and the same as
// format() without options.
PyObject* ValueStr(PyObject* self) {
  return NewText(TimecodeOf(self).Format().view());
}

// The type's number fills the high 32 bits and the count the low ones: type number 4 with count 1
// gives 0x400000001. Values that compare equal share both parts and so hash alike. Python reserves
// -1 for an error; it would need a count of 0xFFFFFFFF, which no count below a uint32_t day can
// reach.
Py_hash_t ValueHash(PyObject* self) {
  const TimecodeObject* t = AsValue(self);
  return static_cast<Py_hash_t>(static_cast<uint64_t>(t->facts->type) << 32 |
                                t->count);
}

// Equality never raises: values of two types are simply unequal, so they can share a dict or set.
// Ordering them is a TypeError. Types are compared by the address of their facts, which holds only
// while every value of a type points at the same TypeFacts.
PyObject* ValueCompare(PyObject* a, PyObject* b, int op) {
  // Python then asks the other operand, and for == and != falls back to identity, so a value never
  // equals a plain int of the same count.
  if (!IsTimecode(a) || !IsTimecode(b)) Py_RETURN_NOTIMPLEMENTED;
  const TimecodeObject* x = AsValue(a);
  const TimecodeObject* y = AsValue(b);
  if (op == Py_EQ || op == Py_NE) {
    const bool same = x->facts == y->facts && x->count == y->count;
    // One expression serves both operators. For != the right side is false, so the result is true
    // exactly when the values differ.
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
  // Whole days do not change a wrapped sum, so the remainder stands for the number. Python's
  // remainder by a positive modulus is never negative: with a day of 2160000 frames, 2**64 leaves
  // 111616 and -2**64 leaves 2048384, and both fit easily.
  PyObject* modulus = PyLong_FromUnsignedLong(day);
  if (modulus == nullptr) return false;
  PyObject* rest = PyNumber_Remainder(o, modulus);
  Py_DECREF(modulus);
  if (rest == nullptr) return false;
  *frames = PyLong_AsLongLong(rest);
  Py_DECREF(rest);
  // A remainder that failed to convert shows only as a pending exception, so that decides the
  // result.
  return !PyErr_Occurred();
}

// value + label or value - label: the label read strictly in the value's
// type stands for its count.
PyObject* WithLabel(PyObject* value, PyObject* label, bool plus) {
  LabelText text;
  if (!text.Set(label, "label")) return nullptr;
  const Timecode core = TimecodeOf(value);
  const ParseResult result =
      plus ? core.Plus(text.view()) : core.Minus(text.view());
  if (!result) {
    RaiseReason(Invalid(Py_TYPE(value)), result.reason, label, &text);
    return nullptr;
  }
  // The result takes the class of the value, so a subclass gives back its own kind, and its facts,
  // since the label was read in that type.
  return NewTimecode(Py_TYPE(value), result.timecode->count(),
                     AsValue(value)->facts);
}

// Python calls this slot when either operand is a value, so the value may stand on the right, as
// in 5 + t or "00:00:01:00" + t. Two values add their counts if their types agree; a label counts
// as a value of the same type; frames wrap around the day. The result is a new object.
PyObject* ValueAdd(PyObject* a, PyObject* b) {
  if (IsTimecode(a) && IsTimecode(b)) {
    const ParseResult sum = TimecodeOf(a).Plus(TimecodeOf(b));
    if (!sum) return MixError(a, b);
    return NewTimecode(Py_TYPE(a), sum.timecode->count(), AsValue(a)->facts);
  }
  // At least one side is a value here, and both being values was dealt with above, so other is
  // never a value.
  PyObject* value = IsTimecode(a) ? a : b;
  PyObject* other = value == a ? b : a;
  if (IsLabelKind(other)) return WithLabel(value, other, true);
  // Not an error yet: Python may still find an addition in the other operand's class, and raises
  // the TypeError itself if there is none.
  if (!IsFrames(other)) Py_RETURN_NOTIMPLEMENTED;
  int64_t frames = 0;
  if (!FramesArg(other, AsValue(value)->facts->day, &frames)) return nullptr;
  const Timecode sum = TimecodeOf(value) + frames;
  return NewTimecode(Py_TYPE(value), sum.count(), AsValue(value)->facts);
}

// Unlike addition this has an order: the value must be on the left, and label - value is left to
// Python to refuse. Value minus value gives a Duration with a sign, so count 10 minus count 25 is
// -15 frames, while value minus a label or frames gives another value within the day.
PyObject* ValueSubtract(PyObject* a, PyObject* b) {
  if (!IsTimecode(a)) Py_RETURN_NOTIMPLEMENTED;
  if (IsTimecode(b)) {
    // The signed frames from b to a, without wrapping.
    const DurationResult between =
        Duration::Between(TimecodeOf(b), TimecodeOf(a));
    if (!between) return MixError(a, b);
    return NewDuration(StateOf(Py_TYPE(a))->duration,
                       between.duration->frames(), AsValue(a)->facts);
  }
  if (IsLabelKind(b)) return WithLabel(a, b, false);
  if (!IsFrames(b)) Py_RETURN_NOTIMPLEMENTED;
  int64_t frames = 0;
  if (!FramesArg(b, AsValue(a)->facts->day, &frames)) return nullptr;
  const Timecode difference = TimecodeOf(a) - frames;
  return NewTimecode(Py_TYPE(a), difference.count(), AsValue(a)->facts);
}

PyObject* GetCount(PyObject* self, void*) {
  return PyLong_FromUnsignedLong(AsValue(self)->count);
}

PyObject* ValueInt(PyObject* self) {
  return PyLong_FromUnsignedLong(AsValue(self)->count);
}

// The label's four numbers are worked out anew on each read, and the class that holds them comes
// from the module's state, found through the type of self.
PyObject* GetFields(PyObject* self, void*) {
  const LabelFields f = TimecodeOf(self).Fields();
  return PyObject_CallFunction(StateOf(Py_TYPE(self))->fields, "IIII", f.hours,
                               f.minutes, f.seconds, f.frames);
}

PyObject* GetType(PyObject* self, void*) {
  return TypeMember(self, AsValue(self)->facts);
}

PyObject* GetName(PyObject* self, void*) {
  return NewText(AsValue(self)->facts->name);
}

// The options are keyword-only. The type's facts go into the making of the flags because a form
// can depend on the type, as editor does when it picks ';' for drop frame.
PyObject* ValueFormat(PyObject* self, PyObject* const* args, Py_ssize_t nargs,
                      PyObject* kwnames) {
  static const char* const names[] = {TCCONV_FORM_OPTION_NAMES};
  PyObject* a[kFormOptionCount];
  Flags flags;
  if (!ParseArgs("format", args, nargs, kwnames, names, kFormOptionCount, 0, 0,
                 a) ||
      !FormFlagsArg(a, AsValue(self)->facts, &flags))
    return nullptr;
  return NewText(TimecodeOf(self).Format(flags).view());
}

// Returns a plain pair of ints, from which the Python class makes its Fraction. The casts matter:
// "LL" reads two long long from a variable argument list, where nothing converts them.
PyObject* ValueSeconds(PyObject* self, PyObject*) {
  const Rate seconds = TimecodeOf(self).Seconds();
  return Py_BuildValue("(LL)", static_cast<long long>(seconds.num),
                       static_cast<long long>(seconds.den));
}

// _convert(type, rounding, rate, to_rate): rounding 0 nearest, 1 down,
// 2 up; each rate None for the type's own, or (num, den) as the Python
// class reads it.
PyObject* ValueConvert(PyObject* self, PyObject* const* args, Py_ssize_t nargs,
                       PyObject* kwnames) {
  ConvertArgs c;
  if (!c.Parse(args, nargs, kwnames)) return nullptr;
  const std::optional<Timecode> converted =
      TimecodeOf(self).ConvertTo(c.target->type, c.rounding, c.rate, c.to_rate);
  if (!converted) {
    // The core returns only an empty optional, so the reason is asked for afterwards with the same
    // type and rates. Rounding is not passed, as it plays no part in the reason.
    RaiseReason(
        PyExc_ValueError,
        WhyNotConvert(TimecodeOf(self), c.target->type, c.rate, c.to_rate));
    return nullptr;
  }
  // The class stays that of self while the facts become the target's, so the new value belongs to
  // the new type.
  return NewTimecode(Py_TYPE(self), converted->count(), c.target);
}

// _from_seconds(seconds, type, rounding, rate): the frame at the seconds
// from midnight.
PyObject* ValueFromSeconds(PyObject* cls, PyObject* const* args,
                           Py_ssize_t nargs, PyObject* kwnames) {
  FromSecondsArgs c(SecondsOf::kTimecode);
  if (!c.Parse(args, nargs, kwnames)) return nullptr;
  const ParseResult result =
      Timecode::FromSeconds(c.seconds, c.facts->type, c.rounding, c.rate);
  if (!result) {
    // A plain ValueError, since the seconds are a number and not a written form; the time string
    // below raises InvalidTimecodeError and quotes its input.
    RaiseReason(PyExc_ValueError, result.reason);
    return nullptr;
  }
  return NewTimecode(reinterpret_cast<PyTypeObject*>(cls),
                     result.timecode->count(), c.facts);
}

// _from_time_string(text, type, rounding, rate): the frame at a clock time.
PyObject* ValueFromTimeString(PyObject* cls, PyObject* const* args,
                              Py_ssize_t nargs, PyObject* kwnames) {
  // Holds the text as well as the parsed arguments, so c.text.view() stays valid through the read
  // and the error.
  FromTimeStringArgs c;
  if (!c.Parse(args, nargs, kwnames)) return nullptr;
  const ParseResult result = Timecode::FromTimeString(
      c.text.view(), c.facts->type, c.rounding, c.rate);
  if (!result) {
    RaiseReason(Invalid(reinterpret_cast<PyTypeObject*>(cls)), result.reason,
                c.given, &c.text);
    return nullptr;
  }
  return NewTimecode(reinterpret_cast<PyTypeObject*>(cls),
                     result.timecode->count(), c.facts);
}

// _to_time_string(decimal, places, rate): the real time as a clock time.
PyObject* ValueToTimeString(PyObject* self, PyObject* const* args,
                            Py_ssize_t nargs, PyObject* kwnames) {
  ToTimeStringArgs c;
  if (!c.Parse(args, nargs, kwnames)) return nullptr;
  // ToTimeString has no way to report a failure, so the arguments are tested first. Both calls
  // must get the same mark, places and rate, or the test says nothing about the text.
  const Reason why =
      TimecodeOf(self).WhyNotTimeString(c.mark, c.places, c.rate);
  if (!why.empty()) {
    RaiseReason(PyExc_ValueError, why);
    return nullptr;
  }
  return NewText(
      TimecodeOf(self).ToTimeString(c.mark, c.places, c.rate).view());
}

// The flags share the first byte with the hours. 01:02:03:04 with color=True starts with 0x81,
// which is 0x80 for the flag and 0x01 for the hour; the drop flag is 0x40, so hour 1 with both is
// 0xC1.
PyObject* ValueToBcd(PyObject* self, PyObject* const* args, Py_ssize_t nargs,
                     PyObject* kwnames) {
  static const char* const names[] = {"drop", "color"};
  PyObject* a[2];
  bool drop = false, color = false;
  if (!ParseArgs("to_bcd", args, nargs, kwnames, names, 2, 0, 2, a) ||
      !BoolArg(a[0], "drop", &drop) || !BoolArg(a[1], "color", &color))
    return nullptr;
  return NewBytes4(TimecodeOf(self).ToBcd(drop, color));
}

// Plain binary fields without flags. Count 111694 in "ndf" is 3723 seconds of 30 frames and 4
// more, so 01:02:03:04 and the bytes 1, 2, 3, 4.
PyObject* ValueToBytes(PyObject* self, PyObject*) {
  return NewBytes4(TimecodeOf(self).ToBytes());
}

// For 01:02:03:04 the word is 1 << 19 | 2 << 13 | 1 << 12 | 3 << 6 | 4, or 0x850C4, with the
// marker bit at 12 between minutes and seconds.
PyObject* ValueToPacked(PyObject* self, PyObject*) {
  return PyLong_FromUnsignedLong(TimecodeOf(self).ToPacked());
}

// A value read from a form by the core, of cls, or InvalidTimecodeError
// with the core's reason and the input as given; from_bcd gives the flags
// of the first byte beside the value.
PyObject* Made(PyObject* cls, const ParseResult& result, PyObject* input) {
  PyTypeObject* const type = reinterpret_cast<PyTypeObject*>(cls);
  if (!result) {
    RaiseReason(Invalid(type), result.reason, input);
    return nullptr;
  }
  // The facts are looked up again from the result's type, which yields the shared entry that
  // ValueCompare relies on.
  return NewTimecode(
      type, result.timecode->count(),
      FindTypeFacts(static_cast<uint32_t>(result.timecode->type())));
}

// The overload for reads that also carry flags: the same errors as above, but success is a pair of
// value and flags. Overload choice by result type is what lets ValueFrom serve all three forms.
PyObject* Made(PyObject* cls, const BcdResult& result, PyObject* input) {
  PyTypeObject* const type = reinterpret_cast<PyTypeObject*>(cls);
  if (!result) {
    RaiseReason(Invalid(type), result.reason, input);
    return nullptr;
  }
  PyObject* value = NewTimecode(
      type, result.timecode->count(),
      FindTypeFacts(static_cast<uint32_t>(result.timecode->type())));
  if (value == nullptr) return nullptr;
  PyObject* flags = PyObject_CallFunction(StateOf(type)->bcd_flags, "OO",
                                          result.drop ? Py_True : Py_False,
                                          result.color ? Py_True : Py_False);
  if (flags == nullptr) {
    // The value is owned here until the tuple takes it, so it must be released when the flags
    // cannot be made.
    Py_DECREF(value);
    return nullptr;
  }
  // "N" hands both references over to the tuple, so neither is released afterwards; with "O" they
  // would leak.
  return Py_BuildValue("(NN)", value, flags);
}

// These sit at namespace scope because ValueFrom takes them as reference template arguments, which
// need objects with static storage.
constexpr RawNames kFromBcd{"from_bcd", "BCD form", {"data", "type", "strict"}};
constexpr RawNames kFromBytes{
    "from_bytes", "byte form", {"data", "type", "strict"}};
constexpr RawNames kFromPacked{
    "from_packed", "packed word", {"packed", "type", "strict"}};

// from_bcd, from_bytes, from_packed: (input, type, strict=True).
template <const RawNames& kNames, typename Input, auto kRead>
PyObject* ValueFrom(PyObject* cls, PyObject* const* args, Py_ssize_t nargs,
                    PyObject* kwnames) {
  PyObject* a[3];
  bool strict = true;
  const TypeFacts* facts = nullptr;
  Input input;
  // The order carries weight: a[] is filled by ParseArgs before anything reads it, and each later
  // step runs only if the one before succeeded. An omitted strict is nullptr and leaves the
  // default true.
  if (!ParseArgs(kNames.function, args, nargs, kwnames, kNames.params, 3, 2, 3,
                 a) ||
      (a[2] != nullptr && !BoolArg(a[2], "strict", &strict)) ||
      (facts = CountedTypeArg(a[1])) == nullptr ||
      !input.Set(a[0], kNames.what))
    return nullptr;
  // The return type of kRead picks the Made overload, so from_bcd gives a pair and the other two a
  // single value.
  return Made(cls, kRead(input.value, facts->type, strict), a[0]);
}

// Strict reading goes through ReadLabel, shared with the constructor, so both accept the same
// labels and raise the same errors. Only strict=False takes the path at the end, which repeats the
// type and IRIG checks for itself.
PyObject* ValueParse(PyObject* cls, PyObject* const* args, Py_ssize_t nargs,
                     PyObject* kwnames) {
  static const char* const names[] = {"text", "type", "strict",
                                      TCCONV_FORM_OPTION_NAMES};
  PyTypeObject* const type = reinterpret_cast<PyTypeObject*>(cls);
  // parse(text, type), as nearly every call is made: strict, no options.
  if (nargs == 2 && kwnames == nullptr)
    return ReadLabel(type, args[0], args[1], ParseOptions{});
  PyObject* a[3 + kFormOptionCount];
  bool strict = true;
  ParseOptions options;
  if (!ParseArgs("parse", args, nargs, kwnames, names, 3 + kFormOptionCount, 2,
                 3, a) ||
      (a[2] != nullptr && !BoolArg(a[2], "strict", &strict)) ||
      !FormReadArg(a + 3, &options))
    return nullptr;
  if (strict) return ReadLabel(type, a[0], a[1], options);
  const TypeFacts* facts = LabelTypeFacts(a[1]);
  if (facts == nullptr) return nullptr;
  if (facts->type == Type::kIrig) return NoIrigLabel(type, a[0]);
  LabelText text;
  if (!text.Set(a[0], "text")) return nullptr;
  // Fields past their range still count: 01:61:00;00 in "df" is 121 minutes, 217800 less 2 for
  // each of the 109 minutes not divisible by ten, so 217582.
  return Made(cls, Timecode::ParseLenient(text.view(), facts->type), a[0]);
}

#define METHOD TCCONV_METHOD

// In a docstring the part before "--" becomes the signature Python shows, so it must match the
// names the function parses. The parentheses around ValueFrom<...> keep its commas from splitting
// the macro's arguments. The all-null entry ends the table.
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
    METHOD("from_bcd", (ValueFrom<kFromBcd, BytesInput, Timecode::FromBcd>),
           kFast | METH_CLASS,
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
        "from_bytes", (ValueFrom<kFromBytes, BytesInput, Timecode::FromBytes>),
        kFast | METH_CLASS,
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
    METHOD("from_packed",
           (ValueFrom<kFromPacked, WordInput, Timecode::FromPacked>),
           kFast | METH_CLASS,
           "from_packed(packed, type, strict=True)\n--\n\n"
           "The value of a packed word. Strict: the bits of the layout must\n"
           "be those the count is written with (the marker bit 12 and bits\n"
           "24-31 are not part of it).\n"),
    METHOD("_seconds", ValueSeconds, METH_NOARGS,
           "(num, den) of the real time from midnight in seconds.\n"),
    METHOD("_from_seconds", ValueFromSeconds, kFast | METH_CLASS,
           "_from_seconds(seconds, type, rounding, rate)\n"),
    METHOD("_from_time_string", ValueFromTimeString, kFast | METH_CLASS,
           "_from_time_string(text, type, rounding, rate)\n"),
    METHOD("_to_time_string", ValueToTimeString, kFast,
           "_to_time_string(decimal, places, rate)\n"),
    METHOD("_convert", ValueConvert, kFast,
           "_convert(type, rounding, rate, to_rate)\n"),
    {nullptr, nullptr, 0, nullptr},
};

// No entry has a setter, so assigning to one raises AttributeError; the hash depends on a value
// not changing.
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

// Hash and comparison are set together, since a type that defines only the comparison loses its
// hash. There is no in-place addition, so t += 1 binds t to a new value and leaves the old one as
// it was.
PyType_Slot kValueSlots[] = {
    {Py_tp_doc, const_cast<char*>("A frame count within one day of a type.")},
    {Py_tp_new, reinterpret_cast<void*>(ValueNew)},
    {Py_tp_dealloc,
     reinterpret_cast<void*>(DeallocValue<ValueKind::kTimecode>)},
    {Py_tp_str, reinterpret_cast<void*>(ValueStr)},
    {Py_tp_hash, reinterpret_cast<void*>(ValueHash)},
    {Py_tp_richcompare, reinterpret_cast<void*>(ValueCompare)},
    {Py_nb_add, reinterpret_cast<void*>(ValueAdd)},
    {Py_nb_subtract, reinterpret_cast<void*>(ValueSubtract)},
    {Py_nb_int, reinterpret_cast<void*>(ValueInt)},
    {Py_tp_methods, kValueMethods},
    {Py_tp_getset, kValueGetSet},
    {0, nullptr},
};

}  // namespace

// The fast call path. PyVectorcall_NARGS strips the flag bit Python may set in nargsf, so the raw
// number must not be used as a count. Two positional arguments skip the parsing and pass nullptr
// for the form options, which MakeValue treats like a call that named none.
PyObject* TimecodeVectorcall(PyObject* type, PyObject* const* args,
                             size_t nargsf, PyObject* kwnames) {
  PyTypeObject* const cls = reinterpret_cast<PyTypeObject*>(type);
  const Py_ssize_t nargs = PyVectorcall_NARGS(nargsf);
  if (nargs == 2 && kwnames == nullptr)  // as nearly every call is made
    return MakeValue(cls, args[0], args[1], nullptr);
  PyObject* a[kValueParamCount];
  if (!ParseArgs("Timecode", args, nargs, kwnames, kValueParams,
                 kValueParamCount, 2, 2, a))
    return nullptr;
  return MakeValue(cls, a[0], a[1], a + 2);
}

PyType_Spec kTimecodeSpec = {"tcconv.Timecode", sizeof(TimecodeObject), 0,
                             kValueTypeFlags, kValueSlots};

// Returns a new reference, or nullptr with the failure of AllocValue. The count is not checked:
// callers must pass one below facts->day. The facts are kept as a bare pointer, so they must
// outlive the value and be the shared entry of their type.
PyObject* NewTimecode(PyTypeObject* type, uint32_t count,
                      const TypeFacts* facts) {
  PyObject* self = AllocValue<ValueKind::kTimecode>(type);
  if (self == nullptr) return nullptr;
  AsValue(self)->count = count;
  AsValue(self)->facts = facts;
  return self;
}

}  // namespace tcconv::python
