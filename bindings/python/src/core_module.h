// core_module.h: what the parts of the extension module tcconv._core
// share: the Python classes of the package that the module raises and
// returns, and the conversions of Python arguments into the C++ core's
// types. Every rule, fact and reason comes from the core (tcconv.hpp);
// this layer turns Python objects into its arguments and its results into
// Python objects.
#ifndef TCCONV_PYTHON_CORE_MODULE_H
#define TCCONV_PYTHON_CORE_MODULE_H

#define PY_SSIZE_T_CLEAN
#include <Python.h>
#include <stddef.h>
#include <stdint.h>

#include <string_view>

#include "tcconv.hpp"

namespace tcconv::python {

// Classes defined in Python (tcconv/_enums.py) and handed over once by
// _bind, when the package is imported.
struct Classes {
  PyObject* type_enum = nullptr;   // tcconv.Type
  PyObject* flag_enum = nullptr;   // tcconv.Flag
  PyObject* no_count = nullptr;    // tcconv.NoCountError
  PyObject* invalid = nullptr;     // tcconv.InvalidTimecodeError
  PyObject* bcd_flags = nullptr;   // tcconv.BcdFlags
  PyObject* fields = nullptr;      // tcconv.Fields
  PyObject* array_type = nullptr;  // array.array
  // Type(code) for every named type code, for the values' type property.
  PyObject* type_members[detail::kLastTypeCode + 1] = {};
};
extern Classes g;

// The value type that tcconv.Timecode derives from.
extern PyTypeObject TimecodeBaseType;
struct TimecodeObject {
  PyObject_HEAD uint32_t count;
  const TypeFacts* facts;
};
PyObject* NewTimecode(PyTypeObject* type, uint32_t count,
                      const TypeFacts* facts);
inline bool IsTimecode(PyObject* o) {
  return PyObject_TypeCheck(o, &TimecodeBaseType);
}

// The value types that tcconv.Duration and tcconv.TimeRange derive from
// (duration_object.cpp, range_object.cpp).
extern PyTypeObject DurationBaseType;
extern PyTypeObject RangeBaseType;
struct DurationObject {
  PyObject_HEAD int64_t frames;
  const TypeFacts* facts;
};
struct RangeObject {
  PyObject_HEAD uint32_t start;
  int64_t frames;  // zero or more, the end within 64 bits of midnight
  const TypeFacts* facts;
};
inline bool IsDuration(PyObject* o) {
  return PyObject_TypeCheck(o, &DurationBaseType);
}
inline bool IsRange(PyObject* o) {
  return PyObject_TypeCheck(o, &RangeBaseType);
}
// The Python classes that values made by the core become: tcconv.Timecode,
// tcconv.Duration and tcconv.TimeRange once _bind_durations has handed
// them over, the base types before.
struct ValueClasses {
  PyTypeObject* timecode = &TimecodeBaseType;
  PyTypeObject* duration = &DurationBaseType;
  PyTypeObject* range = &RangeBaseType;
};
extern ValueClasses g_values;
PyObject* NewDuration(PyTypeObject* type, int64_t frames,
                      const TypeFacts* facts);
inline PyObject* NewDuration(Duration d) {
  return NewDuration(g_values.duration, d.frames(),
                     FindTypeFacts(static_cast<uint32_t>(d.type())));
}
PyObject* NewRange(PyTypeObject* type, TimeRange r);
inline Duration DurationOf(PyObject* o) {
  const DurationObject* d = reinterpret_cast<const DurationObject*>(o);
  return *Duration::FromFrames(d->frames, d->facts->type).duration;
}
inline Timecode TimecodeOf(PyObject* o) {
  const TimecodeObject* t = reinterpret_cast<const TimecodeObject*>(o);
  return *Timecode::FromCount(t->count, t->facts->type);
}
// Raises error with a reason of the core.
void RaiseReason(PyObject* error, const Reason& reason);
// _bind_durations(Timecode, Duration, TimeRange) (duration_object.cpp).
extern PyMethodDef kDurationMethods[];
// The duration form of the column calls (duration_columns.cpp): signed
// 64-bit frames to duration labels and back.
PyObject* FormatDurations(PyObject* counts, const TypeFacts* facts);
PyObject* ParseDurations(PyObject* labels, const TypeFacts* facts);
// A rate argument of the clock-time calls: None (or not given) for the
// type's own, or (num, den) as the Python classes read it.
bool OptionalRateArg(PyObject* o, std::optional<Rate>* rate);
// The decimal mark of a clock time: a str of one character; one past 7
// bits becomes a character the core refuses as it refuses a control one.
bool DecimalMarkArg(PyObject* o, char* mark);

// Arguments of the fast calls: positional first, then keywords. names has
// one entry per parameter; parameters from keyword_only on can only be
// given by keyword; the first `required` must be given. Fills out[] with
// borrowed references or nullptr for a parameter not given.
bool ParseArgs(const char* function, PyObject* const* args, Py_ssize_t nargs,
               PyObject* kwnames, const char* const* names, Py_ssize_t count,
               Py_ssize_t required, Py_ssize_t keyword_only, PyObject** out);

// The name a message gives an object's class: "float", "Flag".
const char* KindName(PyObject* o);

// An int in [low, high]; TypeError for any other kind (bool too),
// ValueError outside the range, each naming `what`.
bool IntArg(PyObject* o, const char* what, long long low, long long high,
            long long* out);
bool U32Arg(PyObject* o, const char* what, uint32_t* out);
// An optional boolean option: a bool or a numpy bool, false when not
// given; TypeError naming `what` for any other kind, whatever its truth.
bool BoolArg(PyObject* o, const char* what, bool* out);
// The repr of o as a message quotes it: at most 40 characters, then
// "..." where it is cut.
PyObject* CutRepr(PyObject* o);
// Raises error(message + CutRepr(o)).
void RaiseWithCutRepr(PyObject* error, const char* message, PyObject* o);
// A contiguous buffer of bytes; a ValueError naming `what` for memory
// that is not contiguous, and the exporter's own error otherwise.
bool GetTextBuffer(PyObject* o, Py_buffer* view, const char* what);

// The type word of the raw calls: a Type, a spelling of a type (a name
// in any case or a rate, "29.97") or any 32-bit word, a Type OR-ed with
// Flag values included, with the flags OR-ed in; flags are Flag values or
// an int without type-code or selector bits.
bool TypeWordArg(PyObject* type, PyObject* flags, uint32_t* word);

// The facts of a type that has a frame count: a Type, a type code or a
// spelling of a type. Returns nullptr with the exception set.
const TypeFacts* CountedTypeArg(PyObject* o);
// Raises error with the core's reason for a code without a frame count.
void RaiseNoCount(PyObject* error, uint32_t code);

// Sets a ValueError whose message is the core's reason.
void RaiseValueError(std::string_view reason);
// Whether the argument names the IRIG type, which has no frame count.
bool NamesIrig(PyObject* o);

// A str of 8-bit characters.
PyObject* NewText(std::string_view text);
// A reason of the core as a str.
inline PyObject* NewReason(const Reason& reason) {
  return NewText(reason.view());
}
// Raises class(reason, text) for an exception class of the package.
void RaiseWithReason(PyObject* error, std::string_view reason, PyObject* text);

// A timecode text as the core reads it, 8-bit characters. A str of 8-bit
// characters and a bytes-like object are read in place. A str with wider
// characters is copied whole with each wider character replaced by a
// control character, which no label, clock time or spelling holds, so
// that the check refuses the text where it would refuse the character; a
// reason that quotes it gets the character back from Reason(). Such a str
// longer than the copy holds is refused with its length (WhyTextTooLong),
// never read shortened; the raw calls (`narrow`) refuse any wider
// character instead.
class LabelText {
 public:
  LabelText() = default;
  LabelText(const LabelText&) = delete;
  LabelText& operator=(const LabelText&) = delete;
  ~LabelText() { Release(); }

  // False with a TypeError naming `what` for an object that is not text.
  // With `narrow`, a str with wider characters is a ValueError instead.
  bool Set(PyObject* text, const char* what, bool narrow = false);
  std::string_view view() const { return view_; }
  // The reason as a str, wider characters restored.
  PyObject* Reason(std::string_view reason) const;

 private:
  static constexpr size_t kWideCopy = kLongestValueText;
  static_assert(kWideCopy <= 32, "one placeholder a character");
  // The placeholder of character k: 0x01-0x1F, then DEL.
  static constexpr char Placeholder(size_t k) {
    return static_cast<char>(k < 31 ? 1 + k : 0x7F);
  }
  void Release();
  std::string_view view_;
  Py_buffer buffer_{};
  bool has_buffer_ = false;
  char copy_[kWideCopy] = {};
  Py_UCS4 wide_[kWideCopy] = {};  // the character each placeholder stands for
};

// Exactly four bytes from a bytes-like object.
bool FourBytesArg(PyObject* o, const char* what, Bytes4* out);
PyObject* NewBytes4(const Bytes4& bytes);

// Module functions of the raw calls, the facts and the check (calls.cpp).
extern PyMethodDef kCallMethods[];

// Column calls (columns.cpp).
PyObject* FormatMany(PyObject* module, PyObject* const* args, Py_ssize_t nargs,
                     PyObject* kwnames);
PyObject* ParseMany(PyObject* module, PyObject* const* args, Py_ssize_t nargs,
                    PyObject* kwnames);
extern const char kFormatManyDoc[];
extern const char kParseManyDoc[];

// The options that name a form of a label, in this order in every call
// that takes them: short, suffix, colons, digits, editor.
constexpr int kFormOptionCount = 5;
#define TCCONV_FORM_OPTION_NAMES "short", "suffix", "colons", "digits", "editor"

// The flags of format's form options, a[0] to a[4] (nullptr where not
// given), for a label of facts' type; false with a TypeError set for an
// option that is not a bool, or the editors' form with colons or digits,
// which place the marks it places.
bool FormFlagsArg(PyObject* const* a, const TypeFacts* facts, Flags* flags);

// What the strict reader takes of the same options: short and digits
// name forms it reads only when asked; a type letter and ':' before the
// frames are read anyway, so that suffix, colons and editor, taken so that
// the options of format read back what they wrote, change nothing. False
// with a TypeError set for an option that is not a bool.
bool FormReadArg(PyObject* const* a, ParseOptions* options);

}  // namespace tcconv::python

#endif  // TCCONV_PYTHON_CORE_MODULE_H
