// calls.cpp: the eight C calls with checked arguments, the facts of a
// type and the strict check of a label, as module functions.
#include <string.h>

#include <type_traits>

#include "core_module.h"

namespace tcconv::python {
namespace {

// Turns Python arguments into the plain values the core takes, makes the core call, and turns its
// result, or its reason for refusing, back into a Python object. The eight conversions share one
// template, RawCall, which is given a constant list of names, an input reader and a core function;
// the Result overloads then pick the Python type. The three label checks share ParseCheckArgs,
// which fills a CheckArgs that each answers in its own form. Failure is a null return with a
// Python exception set. The method table at the end binds the functions to their Python names.
constexpr RawNames kToText{"to_text", "count", {"count", "tctype", "flags"}};
constexpr RawNames kToBcd{"to_bcd", "count", {"count", "tctype", "flags"}};
constexpr RawNames kToBytes{"to_bytes", "count", {"count", "tctype", "flags"}};
// The fourth name is needed because RawCall finds that ToPacked takes a third argument and then
// parses four. The number of names here must agree with the kCount that RawCall derives from the
// call.
constexpr RawNames kToPacked{
    "to_packed", "count", {"count", "tctype", "flags", "previous"}};
constexpr RawNames kFromText{
    "from_text", "timecode text", {"text", "tctype", "flags"}};
constexpr RawNames kFromBcd{
    "from_bcd", "BCD form", {"data", "tctype", "flags"}};
constexpr RawNames kFromBytes{
    "from_bytes", "byte form", {"data", "tctype", "flags"}};
constexpr RawNames kFromPacked{
    "from_packed", "packed word", {"packed", "tctype", "flags"}};

// What a raw call gives, as a Python object.
PyObject* Result(PyObject*, uint32_t, const Text& text) {
  // The unnamed module and word give each overload the same call form, so RawCall needs no case
  // per result type. Only the overload for an optional count uses them, for its exception.
  return NewText(text.view());
}
PyObject* Result(PyObject*, uint32_t, const Bytes4& bytes) {
  return NewBytes4(bytes);
}
PyObject* Result(PyObject*, uint32_t, uint32_t word) {
  return PyLong_FromUnsignedLong(word);
}
// Serves the calls that may have no count to give. A plain uint32_t would also convert to this
// optional, but the overload above matches it exactly and wins, so a packed word does not come
// here.
PyObject* Result(PyObject* module, uint32_t word,
                 std::optional<uint32_t> count) {
  if (!count) {
    // The core gave no reason with the empty result, so it is asked for one here. The mask strips
    // flags from the word, leaving the bare code that the cast to Type needs, and 0 stands in as
    // there is no count to report.
    RaiseReason(
        ModuleState(module)->no_count,
        Timecode::WhyNotCount(0, static_cast<Type>(word & TC_TYPE_MASK)));
    return nullptr;
  }
  return PyLong_FromUnsignedLong(*count);
}

// One of the eight C calls: (input, tctype, flags=0), to_packed with
// previous=0 after them. The type word is read before the input.
template <const RawNames& kNames, typename Input, auto kCall>
PyObject* RawCall(PyObject* module, PyObject* const* args, Py_ssize_t nargs,
                  PyObject* kwnames) {
  // Decided from the signature of kCall, not from its name: a call that accepts a third uint32_t
  // gets the previous argument, any other gets three arguments. Changing a core signature
  // therefore changes the Python one.
  constexpr bool kPrevious =
      std::is_invocable_v<decltype(kCall), uint32_t, TypeWord, uint32_t>;
  constexpr Py_ssize_t kCount = kPrevious ? 4 : 3;
  // Left unset here and filled by ParseArgs, with null for an optional argument that was left out.
  // Nothing may read a slot before ParseArgs has succeeded, which the short-circuit below ensures.
  PyObject* a[kCount];
  uint32_t word = 0, previous = 0;
  Input input;
  // The chain stops at the first failure, whose exception is the one the caller sees. With both a
  // bad type and a bad input, the type is reported. The 2 makes input and type required, and the
  // last kCount lets every argument be positional.
  if (!ParseArgs(kNames.function, args, nargs, kwnames, kNames.params, kCount,
                 2, kCount, a) ||
      !TypeWordArg(module, a[1], a[2], &word) || !input.Set(a[0], kNames.what))
    return nullptr;
  // This has to be a compile-time branch: for a call without previous, a[3] lies outside the array
  // and the three-argument call would not compile.
  if constexpr (kPrevious) {
    // An omitted previous keeps the 0 set above, so merging then has no old bits to keep.
    if (a[3] != nullptr && !U32Arg(a[3], "previous", &previous)) return nullptr;
    return Result(module, word,
                  kCall(input.value, TypeWord::FromRaw(word), previous));
  } else {
    return Result(module, word, kCall(input.value, TypeWord::FromRaw(word)));
  }
}

// (tctype, flags=0) queries.
bool TypeOnly(const char* function, PyObject* module, PyObject* const* args,
              Py_ssize_t nargs, PyObject* kwnames, uint32_t* word) {
  // Shared by maximum and type_name; only the function name used for messages differs.
  static const char* const names[] = {"tctype", "flags"};
  PyObject* a[2];
  // One argument is required and both may be positional. For maximum("df") the slots are "df" and
  // null, and TypeWordArg makes the word from the type alone.
  return ParseArgs(function, args, nargs, kwnames, names, 2, 1, 2, a) &&
         TypeWordArg(module, a[0], a[1], word);
}

PyObject* PyMaximum(PyObject* module, PyObject* const* args, Py_ssize_t nargs,
                    PyObject* kwnames) {
  uint32_t word = 0;
  if (!TypeOnly("maximum", module, args, nargs, kwnames, &word)) return nullptr;
  // The last count is one less than the day that type_facts gives: for df, 2589408 - 1 = 2589407.
  return PyLong_FromLong(Maximum(TypeWord::FromRaw(word)));
}

PyObject* PyTypeName(PyObject* module, PyObject* const* args, Py_ssize_t nargs,
                     PyObject* kwnames) {
  uint32_t word = 0;
  if (!TypeOnly("type_name", module, args, nargs, kwnames, &word))
    return nullptr;
  // The flags matter to the name, not just the type code: the subtype bits from irig_subtype(1),
  // passed as flags, give 'IRIG Type A'.
  return NewText(Name(TypeWord::FromRaw(word)).view());
}

// The names of the calls of (input, tctype, flags=0) beside the eight.
const char* const kCountWord[] = {"count", "tctype", "flags"};
const char* const kDigitsWord[] = {"digits", "tctype", "flags"};

PyObject* PyDayRange(PyObject* module, PyObject* const* args, Py_ssize_t nargs,
                     PyObject* kwnames) {
  PyObject* a[3];
  uint32_t word = 0;
  long long count = 0;
  // Here the count is read before the type, unlike in RawCall, so a bad count is the error
  // reported when both are wrong. The signed 32-bit bounds are what make the cast below lossless.
  if (!ParseArgs("day_range", args, nargs, kwnames, kCountWord, 3, 2, 3, a) ||
      !IntArg(a[0], "count", INT32_MIN, INT32_MAX, &count) ||
      !TypeWordArg(module, a[1], a[2], &word))
    return nullptr;
  // A negative count wraps back from the end of the day: for ndf, -1 + 2592000 = 2591999.
  return PyLong_FromLong(
      Range(static_cast<int32_t>(count), TypeWord::FromRaw(word)));
}

PyObject* PyAddColons(PyObject* module, PyObject* const* args, Py_ssize_t nargs,
                      PyObject* kwnames) {
  PyObject* a[3];
  uint32_t word = 0;
  // Owns or holds what view refers to below, so it has to live until the result is made.
  LabelText digits;
  if (!ParseArgs("add_colons", args, nargs, kwnames, kDigitsWord, 3, 2, 3, a) ||
      !TypeWordArg(module, a[1], a[2], &word) ||
      !digits.Set(a[0], "digits", /*narrow=*/true))
    return nullptr;
  // The C call reads up to a NUL and writes a separator between each pair:
  // n + (n - 1) / 2 + 1 bytes, and at least 12 under TC_FULL. Longer
  // strings than the core's ColonText are passed straight to the call.
  std::string_view view = digits.view();
  // A Python str may hold a NUL in the middle, where the C call would stop. Cutting the view there
  // first makes n the length that call really reads, so the size below fits and both paths give
  // the same text.
  const size_t nul = view.find('\0');
  if (nul != std::string_view::npos) view = view.substr(0, nul);
  const size_t n = view.size();
  // The length test is what lets the result be dereferenced without a check. Empty input also
  // leaves here, so n is at least 1 below and n - 1 cannot wrap round to a huge size.
  if (n <= kMaxColonDigits)
    return NewText(AddColons(view, TypeWord::FromRaw(word))->view());
  // For 20 digits this is 20 + 9 separators + 1 NUL = 30 bytes. The formula has no separate
  // allowance for the 12 bytes of TC_FULL; it reaches them from n = 8 (8 + 3 + 1), so
  // kMaxColonDigits must not drop below 7.
  const size_t size = n + (n - 1) / 2 + 1;
  // One block holds both strings: n + 1 bytes of terminated input, then size bytes of output. That
  // leaves a single allocation to check and a single one to free.
  char* in = static_cast<char*>(PyMem_Malloc(n + 1 + size));
  if (in == nullptr) return PyErr_NoMemory();
  memcpy(in, view.data(), n);
  // The view carries no promise of a terminator after its last character, and the C call finds the
  // end of its input by the NUL.
  in[n] = '\0';
  char* out = in + n + 1;
  tc2AddColons(out, in, word);
  // strnlen keeps the search for the NUL inside the output half. The str has to be made before the
  // block is freed, since out points into it.
  PyObject* result = NewText(std::string_view(out, strnlen(out, size)));
  // Reached whether or not NewText succeeded; a null result is passed on after the block is
  // released.
  PyMem_Free(in);
  return result;
}

PyObject* PyUserbitsToText(PyObject*, PyObject* arg) {
  uint32_t userbits = 0;
  // Taken as a METH_O function, so the argument arrives directly and ParseArgs is not involved;
  // the text names it in messages.
  if (!U32Arg(arg, "user bits", &userbits)) return nullptr;
  return NewText(UserBitsToText(userbits).view());
}

PyObject* PyUserbitsFromText(PyObject*, PyObject* arg) {
  LabelText text;
  if (!text.Set(arg, "user-bits text", /*narrow=*/true)) return nullptr;
  // Once the text is accepted there is no failure to report: characters that are not hex digits
  // are skipped, so "0x12 34" gives 0x1234.
  return PyLong_FromUnsignedLong(UserBitsFromText(text.view()));
}

PyObject* PyIrigSubtype(PyObject*, PyObject* arg) {
  long long n = 0;
  // The bounds keep the subtype to four bits. Subtype 6 becomes 0x6000000, that is 6 shifted left
  // by 24, and a larger number would spill past those four bits.
  if (!IntArg(arg, "IRIG subtype", 0, 15, &n)) return nullptr;
  return PyLong_FromUnsignedLong(
      static_cast<uint32_t>(IrigSubtype(static_cast<uint32_t>(n))));
}

PyObject* PyIrigTime(PyObject*, PyObject* const* args, Py_ssize_t nargs,
                     PyObject* kwnames) {
  static const char* const names[] = {"hours", "minutes", "seconds",
                                      "milliseconds"};
  // These are field widths, not clock limits: 6 + 6 + 6 + 14 bits make up the 32 of the result.
  // Hours of 40 therefore pass here, while 64 is refused because it needs a seventh bit.
  static const long long limits[] = {63, 63, 63, 0x3FFF};
  PyObject* a[4];
  long long parts[4];
  if (!ParseArgs("irig_time", args, nargs, kwnames, names, 4, 4, 4, a))
    return nullptr;
  // Arguments are checked from left to right, so the first one out of range is named. The lower
  // bound of 0 makes the casts to uint32_t below keep their values.
  for (int i = 0; i < 4; ++i)
    if (!IntArg(a[i], names[i], 0, limits[i], &parts[i])) return nullptr;
  return PyLong_FromUnsignedLong(IrigTime(
      static_cast<uint32_t>(parts[0]), static_cast<uint32_t>(parts[1]),
      static_cast<uint32_t>(parts[2]), static_cast<uint32_t>(parts[3])));
}

// The facts of a type as a dict.
PyObject* PyTypeFacts(PyObject* module, PyObject* arg) {
  uint32_t word = 0;
  // The null stands for the flags, which this function does not take.
  if (!TypeWordArg(module, arg, nullptr, &word)) return nullptr;
  // The argument may be a whole type word given as an int, so flag bits are masked off before the
  // lookup, which goes by code alone.
  const TypeFacts* f = FindTypeFacts(word & TC_TYPE_MASK);
  if (f == nullptr) {
    // Formats the argument as the caller gave it, not the masked code, so the message shows a
    // value the caller can recognise.
    PyErr_Format(PyExc_ValueError, "type %S is not a type code", arg);
    return nullptr;
  }
  // One-character arrays without a NUL, so they can only be passed with an explicit length. A
  // separator of 0 or a letter of ' ' means none, and the length of 0 then yields an empty str.
  const char separator[1] = {f->separator};
  const char letter[1] = {f->letter};
  const std::string_view name = f->name;
  return Py_BuildValue(
      "{s:s#,s:I,s:I,s:I,s:(LL),s:I,s:s#,s:s#,s:s}", "name", name.data(),
      static_cast<Py_ssize_t>(name.size()), "code",
      static_cast<unsigned>(f->type), "labels", f->labels, "dropped",
      f->dropped, "rate", static_cast<long long>(f->rate.num),
      static_cast<long long>(f->rate.den), "day", f->day, "separator",
      separator, static_cast<Py_ssize_t>(f->separator != 0 ? 1 : 0), "letter",
      letter, static_cast<Py_ssize_t>(f->letter != ' ' ? 1 : 0), "description",
      f->description);
}

// A rate as the core reads one, as (num, den) in lowest terms: a str is
// read as N, N/D or a decimal, a float as a decimal number; else a
// ValueError with the core's reason.
PyObject* PyRate(PyObject*, PyObject* arg) {
  RateResult r;
  // An int is neither of the two accepted kinds and ends in the TypeError below; a whole rate has
  // to be written as "25" or 25.0.
  if (PyFloat_Check(arg)) {
    r = RateFromReal(PyFloat_AS_DOUBLE(arg));
  } else if (PyUnicode_Check(arg)) {
    Py_ssize_t size = 0;
    // The UTF-8 bytes belong to the str object and are not freed here. The call fails with its own
    // exception for a str that has no UTF-8 form, such as one with a lone surrogate.
    const char* text = PyUnicode_AsUTF8AndSize(arg, &size);
    if (text == nullptr) return nullptr;
    r = ParseRate(std::string_view(text, static_cast<size_t>(size)));
  } else {
    PyErr_Format(PyExc_TypeError, "rate must be a str or a float, not %s",
                 KindName(arg));
    return nullptr;
  }
  // Both ways of reading meet here, so a bad float and a bad text are reported alike.
  if (!r) {
    RaiseReason(PyExc_ValueError, r.reason);
    return nullptr;
  }
  return Py_BuildValue("(LL)", static_cast<long long>(r.rate->num),
                       static_cast<long long>(r.rate->den));
}

// A rounding by its name, as the number the value calls take; else a
// ValueError with the core's reason.
PyObject* PyRounding(PyObject*, PyObject* arg) {
  if (!PyUnicode_Check(arg)) {
    PyErr_Format(PyExc_TypeError,
                 "rounding must be a str, the name of a rounding, not %s",
                 KindName(arg));
    return nullptr;
  }
  Py_ssize_t size = 0;
  const char* text = PyUnicode_AsUTF8AndSize(arg, &size);
  if (text == nullptr) return nullptr;
  // The view borrows the str's own UTF-8 bytes, which stay valid because the caller holds arg
  // during the call.
  const RoundingResult r =
      ParseRounding(std::string_view(text, static_cast<size_t>(size)));
  if (!r) {
    RaiseReason(PyExc_ValueError, r.reason);
    return nullptr;
  }
  // The enumerator's value is what Python code sees, 1 for "down", so renumbering the enum changes
  // what this function returns.
  return PyLong_FromLong(static_cast<long>(*r.rounding));
}

// _seconds_terms(seconds, type, rate, duration): the 64-bit terms that
// _from_seconds hands the core for the seconds, a float or (num, den).
PyObject* PySecondsTerms(PyObject*, PyObject* const* args, Py_ssize_t nargs,
                         PyObject* kwnames) {
  static const char* const names[] = {"seconds", "type", "rate", "duration"};
  PyObject* a[4];
  const TypeFacts* facts = nullptr;
  std::optional<Rate> rate;
  bool duration = false;
  Rate terms;
  // All four arguments are required. The seconds come first in the signature but are read last,
  // because their conversion needs the type, the rate and the duration setting. The order also
  // keeps facts->type from being evaluated before facts is known to be non-null.
  if (!ParseArgs("_seconds_terms", args, nargs, kwnames, names, 4, 4, 4, a) ||
      (facts = CountedTypeArg(a[1])) == nullptr ||
      !OptionalRateArg(a[2], &rate) || !BoolArg(a[3], "duration", &duration) ||
      !SecondsArg(a[0], facts->type, rate,
                  duration ? SecondsOf::kDuration : SecondsOf::kTimecode,
                  &terms))
    return nullptr;
  // The terms need not equal the given seconds, only land on the same frame. 1e-30 as an exact
  // fraction needs a denominator far beyond 64 bits; for pal it becomes 1/100, still inside the
  // first frame of 1/25 second.
  return Py_BuildValue("(LL)", static_cast<long long>(terms.num),
                       static_cast<long long>(terms.den));
}

// (text, tctype, colons, digits) of the strict check.
struct CheckArgs {
  LabelText text;
  // Null until ParseCheckArgs has returned true; the checks use it without testing it.
  const TypeFacts* facts = nullptr;
  // Kept apart from an error, because IRIG is an accepted type here whose labels have no strict
  // check; each caller gives its own answer for it.
  bool irig = false;
  bool colons = false;  // taken and changes nothing
  // Of the options, only digits is set from the arguments; the others keep their defaults.
  ParseOptions options;
};

// Fills out for the three checks, or returns false with an exception set. The positional count is
// the one difference in their signatures: 2 makes colons and digits keyword-only for check_label
// and is_valid, while check passes 4 and takes them by position too.
bool ParseCheckArgs(const char* function, PyObject* const* args,
                    Py_ssize_t nargs, PyObject* kwnames, Py_ssize_t positional,
                    CheckArgs* out) {
  static const char* const names[] = {"text", "tctype", "colons", "digits"};
  PyObject* a[4];
  if (!ParseArgs(function, args, nargs, kwnames, names, 4, 2, positional, a) ||
      !BoolArg(a[2], "colons", &out->colons) ||
      !BoolArg(a[3], "digits", &out->options.digits))
    return false;
  if ((out->facts = LabelTypeFacts(a[1])) == nullptr) return false;
  out->irig = out->facts->type == Type::kIrig;
  // The text is read last, but for IRIG as well, so an argument that is no text raises even where
  // the type alone settles the answer.
  return out->text.Set(a[0], "text");
}

// Asks the core why IRIG has no counts, so the wording matches that of the count calls. Returns a
// new reference, or null with an exception set.
PyObject* IrigReason() {
  return NewReason(Timecode::WhyNotCount(0, Type::kIrig));
}

PyObject* PyCheckLabel(PyObject*, PyObject* const* args, Py_ssize_t nargs,
                       PyObject* kwnames) {
  CheckArgs c;
  if (!ParseCheckArgs("check_label", args, nargs, kwnames, 2, &c))
    return nullptr;
  // A reason is returned, not raised: exceptions from this function are for wrong arguments, never
  // for a text that fails the check.
  if (c.irig) return IrigReason();
  // The view points into c.text, so c must stay alive while the result is in use.
  const CheckResult r = CheckLabel(c.text.view(), c.facts->type, c.options);
  if (r.valid) Py_RETURN_NONE;
  return c.text.Reason(r.reason.view());
}

PyObject* PyIsValid(PyObject*, PyObject* const* args, Py_ssize_t nargs,
                    PyObject* kwnames) {
  CheckArgs c;
  if (!ParseCheckArgs("is_valid", args, nargs, kwnames, 2, &c)) return nullptr;
  // Answered before CheckLabel is reached, in line with the reason that check_label gives for the
  // same type.
  if (c.irig) Py_RETURN_FALSE;
  return PyBool_FromLong(
      CheckLabel(c.text.view(), c.facts->type, c.options).valid);
}

PyObject* PyCheck(PyObject*, PyObject* const* args, Py_ssize_t nargs,
                  PyObject* kwnames) {
  CheckArgs c;
  if (!ParseCheckArgs("check", args, nargs, kwnames, 4, &c)) return nullptr;
  if (c.irig) {
    PyObject* reason = IrigReason();
    // N hands the reference to the tuple, so reason must not be released here; with O it would
    // leak.
    return reason == nullptr ? nullptr : Py_BuildValue("(Ni)", reason, 0);
  }
  const CheckResult r = CheckLabel(c.text.view(), c.facts->type, c.options);
  // None is only borrowed here, so O takes the new reference the tuple needs. A count of 0 can be
  // a real one, for the first label of the day, and is also the filler for a failed check; callers
  // must go by the first item.
  if (r.valid) return Py_BuildValue("(OI)", Py_None, r.count);
  PyObject* reason = c.text.Reason(r.reason.view());
  return reason == nullptr ? nullptr : Py_BuildValue("(Ni)", reason, 0);
}

// For functions that take an argument array and keyword names, the form ParseArgs reads.
#define FAST(name, function, doc) TCCONV_METHOD(name, function, kFast, doc)
// For functions of exactly one argument, which Python passes by position only; hence the "/" in
// their signatures.
#define ONE(name, function, doc)  TCCONV_METHOD(name, function, METH_O, doc)

}  // namespace

// Sits outside the unnamed namespace so that other sources can link to it. The template arguments
// of RawCall contain commas, so each instance is wrapped in parentheses to reach the macro as one
// argument. The line before each "--" is the signature Python shows; nothing ties it to the names
// and counts given to ParseArgs, so the two must be changed together. The all-null entry ends the
// table and has to stay last.
PyMethodDef kCallMethods[] = {
    FAST("to_text", (RawCall<kToText, WordInput, ToText>),
         "to_text(count, tctype, flags=0)\n--\n\n"
         "The count as timecode text; for IRIG the count is an irig_time().\n\n"
         "The type is a Type, a type name such as 'df', or any 32-bit type\n"
         "word as an int; flags are Flag values:\n\n"
         "    >>> from tcconv import Flag, Type, to_text\n"
         "    >>> to_text(107892, Type.DF, Flag.SEPARATORS | Flag.FULL)\n"
         "    '01:00:00;00'\n"
         "    >>> to_text(107892, \"df\")\n"
         "    '1000000'\n\n"
         "A type code or an encoding selector given where flags belong is\n"
         "refused, as the C library would OR it into the type word:\n\n"
         "    >>> to_text(107892, Type.DF, Type.PAL)\n"
         "    Traceback (most recent call last):\n"
         "    ...\n"
         "    TypeError: flags must be Flag values or an int, not Type\n"
         "    >>> to_text(107892, Type.DF, 0x108)\n"
         "    Traceback (most recent call last):\n"
         "    ...\n"
         "    ValueError: flags 0x00000108 hold type-code or selector bits "
         "(0x00000FFF); give the type as the type argument\n"),
    FAST("to_bcd", (RawCall<kToBcd, WordInput, ToBcd>),
         "to_bcd(count, tctype, flags=0)\n--\n\n"
         "The count in the BCD form, 4 bytes.\n\n"
         "    >>> from tcconv import Flag, Type\n"
         "    >>> to_bcd(111694, Type.NDF, Flag.BCD_COLOR_BIT)\n"
         "    b'\\x81\\x02\\x03\\x04'\n"),
    FAST("to_bytes", (RawCall<kToBytes, WordInput, ToBytes>),
         "to_bytes(count, tctype, flags=0)\n--\n\n"
         "The count in the byte form, 4 bytes.\n"),
    FAST("to_packed", (RawCall<kToPacked, WordInput, ToPacked>),
         "to_packed(count, tctype, flags=0, previous=0)\n--\n\n"
         "The count as a packed word; Flag.PACKED_MERGE keeps the bits of\n"
         "previous that lie outside the layout.\n\n"
         "    >>> hex(to_packed(111694, \"ndf\"))\n"
         "    '0x850c4'\n"),
    FAST("from_text", (RawCall<kFromText, TextInput, FromText>),
         "from_text(text, tctype, flags=0)\n--\n\n"
         "The frame count of a timecode text (at most 15 characters are\n"
         "read; the text is not changed). NoCountError where the type has\n"
         "no frame count.\n\n"
         "    >>> from_text(\"01:00:00;00\", \"df\")\n"
         "    107892\n"),
    FAST("from_bcd", (RawCall<kFromBcd, BytesInput, FromBcd>),
         "from_bcd(data, tctype, flags=0)\n--\n\n"
         "The frame count of a 4-byte BCD form. The caller's bytes are not\n"
         "changed: the C call, which masks the flags in what it reads, gets\n"
         "a copy.\n"),
    FAST("from_bytes", (RawCall<kFromBytes, BytesInput, FromBytes>),
         "from_bytes(data, tctype, flags=0)\n--\n\n"
         "The frame count of a 4-byte byte form.\n\n"
         "    >>> from_bytes(bytes([1, 2, 3, 4]), \"ndf\")\n"
         "    111694\n"),
    FAST("from_packed", (RawCall<kFromPacked, WordInput, FromPacked>),
         "from_packed(packed, tctype, flags=0)\n--\n\n"
         "The frame count of a packed word.\n"),
    FAST("maximum", PyMaximum,
         "maximum(tctype, flags=0)\n--\n\n"
         "The last valid count of one day.\n\n"
         "    >>> maximum(\"df\")\n"
         "    2589407\n"),
    FAST("day_range", PyDayRange,
         "day_range(count, tctype, flags=0)\n--\n\n"
         "The count wrapped into one day (a signed 32-bit count).\n\n"
         "    >>> day_range(-1, \"ndf\")\n"
         "    2591999\n"),
    FAST("type_name", PyTypeName,
         "type_name(tctype, flags=0)\n--\n\n"
         "The type's display name.\n\n"
         "    >>> type_name(\"irig\", irig_subtype(1))\n"
         "    'IRIG Type A'\n"),
    FAST("add_colons", PyAddColons,
         "add_colons(digits, tctype, flags=0)\n--\n\n"
         "The digits with separators between pairs counted from the end.\n\n"
         "    >>> add_colons(\"01020304\", \"df\")\n"
         "    '01:02:03;04'\n"),
    ONE("userbits_to_text", PyUserbitsToText,
        "userbits_to_text(userbits, /)\n--\n\n"
        "User bits as eight upper-case hex digits.\n\n"
        "    >>> userbits_to_text(0x0123abcd)\n"
        "    '0123ABCD'\n"),
    ONE("userbits_from_text", PyUserbitsFromText,
        "userbits_from_text(text, /)\n--\n\n"
        "User bits from hex text: an optional 0x, then up to 8 characters\n"
        "of which non-hex ones are skipped.\n\n"
        "    >>> hex(userbits_from_text(\"0x12 34\"))\n"
        "    '0x1234'\n"),
    ONE("irig_subtype", PyIrigSubtype,
        "irig_subtype(n, /)\n--\n\n"
        "IRIG subtype n (0-15) as bits of the type word.\n\n"
        "    >>> hex(irig_subtype(6))\n"
        "    '0x6000000'\n"),
    FAST("irig_time", PyIrigTime,
         "irig_time(hours, minutes, seconds, milliseconds)\n--\n\n"
         "Packs a time of day into the value that to_text takes for IRIG.\n\n"
         "    >>> from tcconv import Flag\n"
         "    >>> to_text(irig_time(23, 59, 58, 999), \"irig\",\n"
         "    ...         Flag.SEPARATORS | Flag.FULL)\n"
         "    '23:59:58.99'\n"),
    ONE("type_facts", PyTypeFacts,
        "type_facts(tctype, /)\n--\n\n"
        "The facts of a type: its name, code, labels per second, labels\n"
        "dropped a minute, real rate as (num, den), frames in a day, the\n"
        "separator before the frames, the type letter and a description.\n\n"
        "    >>> f = type_facts(\"df\")\n"
        "    >>> f[\"rate\"], f[\"day\"], f[\"separator\"], f[\"letter\"]\n"
        "    ((30000, 1001), 2589408, ';', 'D')\n"),
    ONE("_rate", PyRate,
        "_rate(rate, /)\n--\n\n"
        "(num, den) of a rate written N, N/D or as a decimal (a str), or\n"
        "given as a float.\n\n"
        "    >>> _rate(\"30000/1001\"), _rate(\"25.0\"), _rate(23.976)\n"
        "    ((30000, 1001), (25, 1), (24000, 1001))\n"),
    FAST("_seconds_terms", PySecondsTerms,
         "_seconds_terms(seconds, type, rate, duration)\n--\n\n"
         "(num, den) in 64 bits of seconds given as a float or (num, den),\n"
         "landing on the frame of the type that the exact time lands on.\n\n"
         "    >>> _seconds_terms(1e-30, \"pal\", None, False)\n"
         "    (1, 100)\n"),
    ONE("_rounding", PyRounding,
        "_rounding(name, /)\n--\n\n"
        "The number of a rounding named nearest, down or up.\n\n"
        "    >>> _rounding(\"down\")\n"
        "    1\n"),
    FAST("check_label", PyCheckLabel,
         "check_label(text, tctype, *, colons=False, digits=False)\n--\n\n"
         "Why the text is not a valid label of the type, or None when it "
         "is.\n\n"
         "    >>> check_label(\"01:00:00;00\", \"df\") is None\n"
         "    True\n"
         "    >>> check_label(\"01:61:00;00\", \"df\")\n"
         "    'minutes 61 out of range 00-59 for df'\n"
         "    >>> check_label(\"01:00:00/00\", \"df\")\n"
         "    \"expected ';' or ':' before the frames of df, got '/'\"\n"
         "    >>> check_label(\"01000000\", \"df\", digits=True) is None\n"
         "    True\n"),
    FAST("is_valid", PyIsValid,
         "is_valid(text, tctype, *, colons=False, digits=False)\n--\n\n"
         "Whether the text is a valid label of the type.\n\n"
         "    >>> is_valid(\"00:01:00;02\", \"df\"), is_valid(\"00:01:00;00\", "
         "\"df\")\n"
         "    (True, False)\n"),
    FAST("check", PyCheck,
         "check(text, tctype, colons=False, digits=False)\n--\n\n"
         "(reason, count) of the strict check: reason None and the label's\n"
         "count for a valid label, else the reason and 0.\n"),
    {nullptr, nullptr, 0, nullptr},
};

}  // namespace tcconv::python
