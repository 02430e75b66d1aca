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

#include "int_column.h"
#include "tcconv.hpp"

namespace tcconv::python {

// What one instance of the module holds: the classes of the package
// (tcconv/_enums.py) handed over once by _bind, when the package is
// imported, and the module's value types, which are the package's
// Timecode, Duration and TimeRange: _bind_values puts the methods that
// the package writes in Python on them. Each interpreter that imports the
// module has its own.
struct State {
  PyObject* type_enum;   // tcconv.Type
  PyObject* flag_enum;   // tcconv.Flag
  PyObject* no_count;    // tcconv.NoCountError
  PyObject* invalid;     // tcconv.InvalidTimecodeError
  PyObject* bcd_flags;   // tcconv.BcdFlags
  PyObject* fields;      // tcconv.Fields
  PyObject* array_type;  // array.array
  // Type(code) for every named type code, for the values' type property.
  PyObject* type_members[detail::kLastTypeCode + 1];
  PyTypeObject* timecode;  // tcconv.Timecode
  PyTypeObject* duration;  // tcconv.Duration
  PyTypeObject* range;     // tcconv.TimeRange
  bool values_bound;       // _bind_values has run
  // Freed values of the module's own three types (not of classes derived
  // from them), kept for the next value of the same type: a value is made
  // and freed for nearly every call, and this skips the allocator.
  static constexpr int kSpareValues = 32;
  PyObject* spare[3][kSpareValues];
  int spare_count[3];
};
extern PyModuleDef kModuleDef;
inline State* ModuleState(PyObject* module) {
  return static_cast<State*>(PyModule_GetState(module));
}
// The value types, each with a dealloc of its own, which marks it among
// the types a class derives from: a class derived from a value type has
// it in its chain of bases, since it holds its layout.
enum class ValueKind { kTimecode, kDuration, kRange };
template <ValueKind>
void DeallocValue(PyObject* self);
template <ValueKind kKind>
bool IsValue(PyObject* o) {
  for (PyTypeObject* t = Py_TYPE(o); t != nullptr; t = t->tp_base)
    if (t->tp_dealloc == DeallocValue<kKind>) return true;
  return false;
}
inline bool IsTimecode(PyObject* o) { return IsValue<ValueKind::kTimecode>(o); }
inline bool IsDuration(PyObject* o) { return IsValue<ValueKind::kDuration>(o); }
inline bool IsRange(PyObject* o) { return IsValue<ValueKind::kRange>(o); }
// The state of the module whose value type `type` is or derives from;
// nullptr, with nothing raised, for any other type.
inline State* StateOf(PyTypeObject* type) {
  for (PyTypeObject* t = type; t != nullptr; t = t->tp_base) {
    if (t->tp_dealloc == DeallocValue<ValueKind::kTimecode> ||
        t->tp_dealloc == DeallocValue<ValueKind::kDuration> ||
        t->tp_dealloc == DeallocValue<ValueKind::kRange>)
      return ModuleState(reinterpret_cast<PyHeapTypeObject*>(t)->ht_module);
  }
  return nullptr;
}

// The module's own type of a kind.
template <ValueKind kKind>
PyTypeObject* OwnType(const State* s) {
  return kKind == ValueKind::kTimecode   ? s->timecode
         : kKind == ValueKind::kDuration ? s->duration
                                         : s->range;
}
// A new value of type, its fields to be set: a spare one where type is
// the module's own, else from the type's allocator.
template <ValueKind kKind>
PyObject* AllocValue(PyTypeObject* type) {
  State* s = StateOf(type);
  int& count = s->spare_count[static_cast<int>(kKind)];
  if (type == OwnType<kKind>(s) && count > 0)
    return PyObject_Init(s->spare[static_cast<int>(kKind)][--count], type);
  return type->tp_alloc(type, 0);
}
template <ValueKind kKind>
void DeallocValue(PyObject* self) {
  PyTypeObject* type = Py_TYPE(self);
  State* s = StateOf(type);
  int& count = s->spare_count[static_cast<int>(kKind)];
  if (type == OwnType<kKind>(s) && count < State::kSpareValues)
    s->spare[static_cast<int>(kKind)][count++] = self;
  else
    type->tp_free(self);
  Py_DECREF(type);  // an instance of a heap type holds its type
}

// The flags of the value types: heap types that classes may derive from.
// Their instances hold no references but their type, so they are not
// tracked by the cycle collector. Each type is made without
// Py_TPFLAGS_IMMUTABLETYPE, so that _bind_values can set the package's
// methods on it, and is then made immutable where Python has the flag.
constexpr unsigned int kValueTypeFlags =
    Py_TPFLAGS_DEFAULT | Py_TPFLAGS_BASETYPE;
// The value types' definitions (timecode_object.cpp, duration_object.cpp,
// range_object.cpp), made into types for each module.
extern PyType_Spec kTimecodeSpec;
extern PyType_Spec kDurationSpec;
extern PyType_Spec kRangeSpec;

struct TimecodeObject {
  PyObject_HEAD uint32_t count;
  const TypeFacts* facts;
};
struct DurationObject {
  PyObject_HEAD int64_t frames;
  const TypeFacts* facts;
};
struct RangeObject {
  PyObject_HEAD uint32_t start;
  int64_t frames;  // zero or more, the end within 64 bits of midnight
  const TypeFacts* facts;
};
PyObject* NewTimecode(PyTypeObject* type, uint32_t count,
                      const TypeFacts* facts);
PyObject* NewDuration(PyTypeObject* type, int64_t frames,
                      const TypeFacts* facts);
PyObject* NewRange(PyTypeObject* type, TimeRange r);
inline Duration DurationOf(PyObject* o) {
  const DurationObject* d = reinterpret_cast<const DurationObject*>(o);
  return *Duration::FromFrames(d->frames, d->facts->type).duration;
}
// Every value object holds what the core made, so the value exists.
inline Timecode TimecodeOf(PyObject* o) {
  const TimecodeObject* t = reinterpret_cast<const TimecodeObject*>(o);
  return *Timecode::FromCount(t->count, t->facts->type);
}
// The type property of a value: the Type member of its facts' code.
PyObject* TypeMember(PyObject* value, const TypeFacts* facts);

// Raises error with a reason of the core as its message: error(reason),
// or, where the input is given, error(reason, given) or, with an index
// of a column, error(reason, given, index), as the package's
// InvalidTimecodeError takes them. With text, the wider characters that
// it stood in for are put back into the reason.
class LabelText;
void RaiseReason(PyObject* error, std::string_view reason,
                 PyObject* given = nullptr, const LabelText* text = nullptr,
                 Py_ssize_t index = -1);
inline void RaiseReason(PyObject* error, const Reason& reason,
                        PyObject* given = nullptr,
                        const LabelText* text = nullptr,
                        Py_ssize_t index = -1) {
  RaiseReason(error, reason.view(), given, text, index);
}
// The same with a reason made into a str already.
void RaiseReason(PyObject* error, PyObject* reason, PyObject* given,
                 Py_ssize_t index = -1);
// Raises error with the reason after what it is about: "counts[3]: " and
// the reason, or "text: " where the index is -1.
void RaiseReasonAt(PyObject* error, const char* prefix, Py_ssize_t index,
                   std::string_view reason);
// The vectorcall of a value type: Timecode(...) and Duration(...) read
// as their tp_new reads them, without a tuple of the arguments
// (timecode_object.cpp, duration_object.cpp).
PyObject* TimecodeVectorcall(PyObject* type, PyObject* const* args,
                             size_t nargsf, PyObject* kwnames);
PyObject* DurationVectorcall(PyObject* type, PyObject* const* args,
                             size_t nargsf, PyObject* kwnames);
// A column of counts in the buffer protocol, held with its exporter until
// the call ends.
struct CountBuffer {
  Py_buffer view{};
  bool held = false;
  IntColumn column;
  CountBuffer() = default;
  CountBuffer(const CountBuffer&) = delete;
  CountBuffer& operator=(const CountBuffer&) = delete;
  ~CountBuffer() {
    if (held) PyBuffer_Release(&view);
  }

  // True when o is such a column; false with an exception set for a
  // buffer that cannot be read as one (a released view as ValueError, a
  // kind of memory the protocol cannot describe with strides, another
  // item format or shape as TypeError); false with nothing set for an
  // object without the buffer protocol.
  bool Get(PyObject* o);
};
// array('q') of n zeros, its memory in *out (released by the caller), or
// nullptr with the exception set.
PyObject* NewCountArray(const State* s, Py_ssize_t n, Py_buffer* out);
// The duration form of the column calls (duration_columns.cpp): signed
// 64-bit frames to duration labels and back.
PyObject* FormatDurations(PyObject* counts, const TypeFacts* facts);
PyObject* ParseDurations(State* s, PyObject* labels, const TypeFacts* facts);
// The one reader of arguments: positional first, then keywords. names
// has one entry per parameter; parameters from `positional` on can only
// be given by keyword; the first `required` must be given. Fills out[]
// with borrowed references, nullptr for a parameter not given.
bool ParseKeywordArgs(const char* function, PyObject* const* args,
                      Py_ssize_t nargs, PyObject* kwnames,
                      const char* const* names, Py_ssize_t count,
                      Py_ssize_t required, Py_ssize_t positional,
                      PyObject** out);
inline bool ParseArgs(const char* function, PyObject* const* args,
                      Py_ssize_t nargs, PyObject* kwnames,
                      const char* const* names, Py_ssize_t count,
                      Py_ssize_t required, Py_ssize_t positional,
                      PyObject** out) {
  if (kwnames != nullptr || nargs < required || nargs > positional)
    return ParseKeywordArgs(function, args, nargs, kwnames, names, count,
                            required, positional, out);
  for (Py_ssize_t i = 0; i < count; ++i) out[i] = i < nargs ? args[i] : nullptr;
  return true;
}
// The same for a call given as a tuple and a dict of keywords, as a
// type's tp_new gets it.
bool ParseArgs(const char* function, PyObject* args, PyObject* kwargs,
               const char* const* names, Py_ssize_t count, Py_ssize_t required,
               Py_ssize_t positional, PyObject** out);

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
// an int without type-code or selector bits (not the module's Type).
bool TypeWordArg(PyObject* module, PyObject* type, PyObject* flags,
                 uint32_t* word);

// The facts of a type that has a frame count: a Type, a type code or a
// spelling of a type. Returns nullptr with the exception set.
const TypeFacts* CountedTypeArg(PyObject* o);
// The facts of the type that labels are read in: one with a frame count,
// as CountedTypeArg reads it, or IRIG by its name or code, whose labels
// the core's readers refuse with their reason. nullptr with the exception
// set.
const TypeFacts* LabelTypeFacts(PyObject* o);
// The same as a Type.
bool LabelTypeArg(PyObject* o, Type* type);

// Frames as the value calls take them: an int, not a bool.
inline bool IsFrames(PyObject* o) {
  return PyLong_Check(o) && !PyBool_Check(o);
}
// An int within 64 bits; past them `error` with the core's reason.
bool Frames64Arg(PyObject* o, PyObject* error, int64_t* out);

// A str of 8-bit characters.
PyObject* NewText(std::string_view text);
// A reason of the core as a str.
inline PyObject* NewReason(const Reason& reason) {
  return NewText(reason.view());
}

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
  bool Set(PyObject* text, const char* what, bool narrow = false) {
    // An ASCII str, as labels nearly always are, is read in place.
    if (!has_buffer_ && PyUnicode_Check(text) &&
        PyUnicode_IS_COMPACT_ASCII(text)) {
      wide_used_ = false;
      view_ = std::string_view(static_cast<const char*>(PyUnicode_DATA(text)),
                               static_cast<size_t>(PyUnicode_GET_LENGTH(text)));
      return true;
    }
    return SetAny(text, what, narrow);
  }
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
  bool SetAny(PyObject* text, const char* what, bool narrow);
  void Release() {
    if (has_buffer_) PyBuffer_Release(&buffer_);
    has_buffer_ = false;
  }
  std::string_view view_;
  Py_buffer buffer_{};
  bool has_buffer_ = false;
  // Filled only for a str with wider characters (wide_used_), so that a
  // text read in place clears nothing.
  bool wide_used_ = false;
  char copy_[kWideCopy];
  Py_UCS4 wide_[kWideCopy];  // the character each placeholder stands for
};

// The arguments of the private calls through which the Python classes
// convert and read and write real time, each rate None (or not given) for
// the type's own or (num, den), each rounding 0 nearest, 1 down, 2 up, as
// the Python classes read them.
struct ConvertArgs {  // _convert(type, rounding, rate, to_rate)
  const TypeFacts* target = nullptr;
  Rounding rounding = Rounding::kNearest;
  std::optional<Rate> rate, to_rate;
  bool Parse(PyObject* const* args, Py_ssize_t nargs, PyObject* kwnames);
};
// Seconds of the private calls, a float or the (num, den) of an exact
// fraction in lowest terms of any size, in the 64-bit terms the core's
// FromSeconds takes for the type at rate; else a ValueError with the
// core's reason.
bool SecondsArg(PyObject* o, Type type, std::optional<Rate> rate, SecondsOf of,
                Rate* out);
struct FromSecondsArgs {  // _from_seconds(seconds, type, rounding, rate)
  explicit FromSecondsArgs(SecondsOf what) : of(what) {}
  SecondsOf of;
  Rate seconds;
  const TypeFacts* facts = nullptr;
  Rounding rounding = Rounding::kNearest;
  std::optional<Rate> rate;
  bool Parse(PyObject* const* args, Py_ssize_t nargs, PyObject* kwnames);
};
struct FromTimeStringArgs {  // _from_time_string(text, type, rounding, rate)
  LabelText text;
  PyObject* given = nullptr;
  const TypeFacts* facts = nullptr;
  Rounding rounding = Rounding::kNearest;
  std::optional<Rate> rate;
  bool Parse(PyObject* const* args, Py_ssize_t nargs, PyObject* kwnames);
};
struct ToTimeStringArgs {  // _to_time_string(decimal, places, rate)
  char mark = '.';
  uint32_t places = 0;
  std::optional<Rate> rate;
  bool Parse(PyObject* const* args, Py_ssize_t nargs, PyObject* kwnames);
};
// A rate argument alone: None for the type's own, or (num, den).
bool OptionalRateArg(PyObject* o, std::optional<Rate>* rate);

// Exactly four bytes from a bytes-like object.
bool FourBytesArg(PyObject* o, const char* what, Bytes4* out);
PyObject* NewBytes4(const Bytes4& bytes);

// The names of a call that converts one input of a type: the function,
// what its first argument is called in a message, and its parameters.
struct RawNames {
  const char* function;
  const char* what;
  const char* params[4];
};
// What such a call converts: a count or packed word, a text, four bytes.
struct WordInput {
  uint32_t value = 0;
  bool Set(PyObject* o, const char* what) { return U32Arg(o, what, &value); }
};
struct TextInput {
  LabelText text;
  std::string_view value;
  bool Set(PyObject* o, const char* what) {
    if (!text.Set(o, what, /*narrow=*/true)) return false;
    value = text.view();
    return true;
  }
};
struct BytesInput {
  Bytes4 value;
  bool Set(PyObject* o, const char* what) {
    return FourBytesArg(o, what, &value);
  }
};

// Module functions of the raw calls, the facts and the check (calls.cpp)
// and the column calls (columns.cpp), and the edit-list calls
// (edl_module.cpp), and the subtitle and caption calls (subs_module.cpp).
extern PyMethodDef kCallMethods[];
extern PyMethodDef kColumnMethods[];
extern PyMethodDef kEdlMethods[];
extern PyMethodDef kSubsMethods[];

// A method table entry of a function of any of CPython's signatures.
#define TCCONV_METHOD(name, function, flags, doc)                              \
  {                                                                            \
    name,                                                                      \
        reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(function)), \
        flags, PyDoc_STR(doc)                                                  \
  }
constexpr int kFast = METH_FASTCALL | METH_KEYWORDS;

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
