// arguments.cpp: Python arguments turned into the core's types, and the
// core's results into Python objects.
#include <stdio.h>
#include <string.h>

#include <iterator>

#include "core_module.h"

namespace tcconv::python {

// With no given object the exception carries the reason alone. Otherwise the error class is called
// with the reason, the object and, for an index of 0 or more, that index, so the class must accept
// two or three arguments. If building any of these fails, the exception from that failure is left
// set instead.
void RaiseReason(PyObject* error, PyObject* reason, PyObject* given,
                 Py_ssize_t index) {
  if (given == nullptr) {
    PyErr_SetObject(error, reason);
    return;
  }
  PyObject* at = index >= 0 ? PyLong_FromSsize_t(index) : nullptr;
  if (index >= 0 && at == nullptr) return;
  // The argument list ends at its first null, so a null index here gives a call with two arguments
  // rather than three.
  PyObject* exc =
      PyObject_CallFunctionObjArgs(error, reason, given, at, nullptr);
  Py_XDECREF(at);
  if (exc == nullptr) return;
  // The class is taken from the finished instance, so the instance is raised as it is, with
  // whatever its constructor stored. PyErr_SetObject takes its own references, so this one is
  // still released.
  PyErr_SetObject(reinterpret_cast<PyObject*>(Py_TYPE(exc)), exc);
  Py_DECREF(exc);
}

// Where the refused text is at hand, its Reason puts back the wide characters that the core saw as
// placeholder bytes. Otherwise the reason is decoded byte for byte.
void RaiseReason(PyObject* error, std::string_view reason, PyObject* given,
                 const LabelText* text, Py_ssize_t index) {
  PyObject* message = text != nullptr ? text->Reason(reason) : NewText(reason);
  if (message == nullptr) return;
  RaiseReason(error, message, given, index);
  Py_DECREF(message);
}

void RaiseReasonAt(PyObject* error, const char* what, Py_ssize_t index,
                   std::string_view reason) {
  // The reason is a view with no promised NUL at its end, so it becomes a str first and goes into
  // the format as %U. A negative index leaves out the brackets.
  PyObject* message = NewText(reason);
  if (message == nullptr) return;
  if (index >= 0)
    PyErr_Format(error, "%s[%zd]: %U", what, index, message);
  else
    PyErr_Format(error, "%s: %U", what, message);
  Py_DECREF(message);
}

// Returns a new reference to the Python object bound for a type. The value serves only to reach
// the module state through its class, and the table is indexed by the type's code.
PyObject* TypeMember(PyObject* value, const TypeFacts* facts) {
  PyObject* member =
      StateOf(Py_TYPE(value))->type_members[static_cast<uint32_t>(facts->type)];
  if (member == nullptr) {
    PyErr_SetString(PyExc_RuntimeError,
                    "tcconv._core is used before the package bound its "
                    "classes; import tcconv");
    return nullptr;
  }
  // The table keeps its own reference, so the caller gets a second one to release.
  Py_INCREF(member);
  return member;
}

namespace {

// Bits that a flags argument may not set. TypeWordArg ORs flags into the type word, where these
// bits would alter the type or its format.
constexpr uint32_t kFlagForbidden = TC_TYPE_MASK | TC_FMT_MASK;

bool IsKind(PyObject* o, PyObject* cls) {
  // A null class matches nothing, so a class slot that is not filled yet can be passed. Instances
  // of subclasses match.
  return cls != nullptr &&
         PyObject_TypeCheck(o, reinterpret_cast<PyTypeObject*>(cls));
}

// The type a str spells (a name in any case or a rate, as the core's
// spelling table has them); nullptr with the core's refusal, which lists
// every choice, as a ValueError.
//
// A program names its types with a few spellings, so the last few ASCII
// spellings read, with their types, are kept per thread and compared
// first: the core reads each distinct spelling once, not once a call.
// Only texts are kept, no objects, so the memory is the same whatever
// interpreter the thread runs.
struct KnownSpelling {
  // Not NUL-terminated; size tells how many bytes count. Fifteen characters and the size byte fill
  // 16 bytes, so the pointer follows without padding.
  char text[15];
  uint8_t size;
  // Null marks an unused slot, which is how thread-local storage starts out.
  const TypeFacts* facts;
};
constexpr size_t kKnownSpellings = 4;
thread_local KnownSpelling t_known[kKnownSpellings];
// Counts up without being reset and is reduced modulo 4 on use, so the fifth spelling kept
// replaces the first.
thread_local size_t t_next_known;

// Whether a str is short ASCII, as the kept spellings are.
bool KeepableSpelling(PyObject* o) {
  // The object must already be known to be a str. Compact ASCII has one byte per character, so the
  // length checked here is also the number of bytes compared and copied.
  return PyUnicode_IS_COMPACT_ASCII(o) && PyUnicode_GET_LENGTH(o) > 0 &&
         PyUnicode_GET_LENGTH(o) <=
             static_cast<Py_ssize_t>(sizeof t_known[0].text);
}

// The type of a kept spelling, or nullptr.
const TypeFacts* KnownSpellingFacts(PyObject* o) {
  if (!KeepableSpelling(o)) return nullptr;
  const auto size = static_cast<size_t>(PyUnicode_GET_LENGTH(o));
  const void* data = PyUnicode_DATA(o);
  // The comparison is exact, so the same name in two letter cases takes two slots. An empty slot
  // is passed over before its text is looked at.
  for (const KnownSpelling& known : t_known)
    if (known.facts != nullptr && known.size == size &&
        memcmp(known.text, data, size) == 0)
      return known.facts;
  return nullptr;
}

// Looks among the kept spellings first, then asks the core. A refused spelling is not kept, so
// each later call with it is read again and raises its reason again.
const TypeFacts* FactsOfSpelling(PyObject* o) {
  if (const TypeFacts* known = KnownSpellingFacts(o)) return known;
  const bool ascii = KeepableSpelling(o);
  LabelText text;
  if (!text.Set(o, "type")) return nullptr;
  const SpellingResult spelt = ParseTypeSpelling(text.view());
  if (!spelt) {
    RaiseReason(PyExc_ValueError, spelt.reason, nullptr, &text);
    return nullptr;
  }
  const TypeFacts* facts = FindTypeFacts(static_cast<uint32_t>(*spelt.type));
  if (ascii && facts != nullptr) {
    // KeepableSpelling has bounded the length to 1..15, so the size fits its byte and the copy
    // fits the slot.
    KnownSpelling& slot = t_known[t_next_known++ % kKnownSpellings];
    slot.size = static_cast<uint8_t>(text.view().size());
    memcpy(slot.text, text.view().data(), slot.size);
    slot.facts = facts;
  }
  return facts;
}

// An int or a Flag that may be a type word: a Flag holds one when a Type
// is OR-ed with flags (Type.DF | Flag.FULL). A Type given as flags, a
// bool and any other kind are not.
bool IsWordKind(PyObject* o) { return PyLong_Check(o) && !PyBool_Check(o); }

}  // namespace

namespace {

// Puts a keyword argument in its parameter's place.
bool KeywordArg(const char* function, const char* const* names,
                Py_ssize_t count, PyObject* key, PyObject* value,
                PyObject** out) {
  // A slot that is already filled means the argument came by position or by an earlier keyword.
  // The value stored is a borrowed reference, which lives as long as the call's arguments.
  Py_ssize_t i = 0;
  while (i < count && PyUnicode_CompareWithASCIIString(key, names[i]) != 0) ++i;
  if (i == count) {
    PyErr_Format(PyExc_TypeError,
                 "%s() got an unexpected keyword argument '%U'", function, key);
    return false;
  }
  if (out[i] != nullptr) {
    PyErr_Format(PyExc_TypeError, "%s() got multiple values for argument '%s'",
                 function, names[i]);
    return false;
  }
  out[i] = value;
  return true;
}

// Must run before the keywords are placed: it sets every slot, to null where no positional
// argument was given, and both the duplicate check and the check for missing arguments rest on
// those nulls. With one argument for four parameters, out[0] is set and out[1] to out[3] are null.
bool PositionalArgs(const char* function, PyObject* const* args,
                    Py_ssize_t nargs, Py_ssize_t count, Py_ssize_t positional,
                    PyObject** out) {
  if (nargs > positional) {
    PyErr_Format(PyExc_TypeError,
                 "%s() takes at most %zd positional arguments (%zd given)",
                 function, positional, nargs);
    return false;
  }
  for (Py_ssize_t i = 0; i < count; ++i) out[i] = i < nargs ? args[i] : nullptr;
  return true;
}

// Required parameters stand first in the list of names, so checking the first few slots is enough.
// The error names the first one missing.
bool RequiredArgs(const char* function, const char* const* names,
                  Py_ssize_t required, PyObject** out) {
  for (Py_ssize_t i = 0; i < required; ++i) {
    if (out[i] == nullptr) {
      PyErr_Format(PyExc_TypeError, "%s() missing required argument '%s'",
                   function, names[i]);
      return false;
    }
  }
  return true;
}

}  // namespace

// Reads a call in the vectorcall layout, where the keyword values follow the positional ones in
// args and kwnames holds their names in the same order. With nargs 2, the first keyword's value is
// args[2]. The slots receive borrowed references.
bool ParseKeywordArgs(const char* function, PyObject* const* args,
                      Py_ssize_t nargs, PyObject* kwnames,
                      const char* const* names, Py_ssize_t count,
                      Py_ssize_t required, Py_ssize_t positional,
                      PyObject** out) {
  if (!PositionalArgs(function, args, nargs, count, positional, out))
    return false;
  // A call without keywords may pass a null kwnames instead of an empty tuple.
  const Py_ssize_t given = kwnames != nullptr ? PyTuple_GET_SIZE(kwnames) : 0;
  for (Py_ssize_t k = 0; k < given; ++k)
    if (!KeywordArg(function, names, count, PyTuple_GET_ITEM(kwnames, k),
                    args[nargs + k], out))
      return false;
  return RequiredArgs(function, names, required, out);
}

// The same parsing for a call that comes as a tuple and a dict. The tuple's item array is handed
// on directly, so no arguments are copied.
bool ParseArgs(const char* function, PyObject* args, PyObject* kwargs,
               const char* const* names, Py_ssize_t count, Py_ssize_t required,
               Py_ssize_t positional, PyObject** out) {
  if (!PositionalArgs(function, &PyTuple_GET_ITEM(args, 0),
                      PyTuple_GET_SIZE(args), count, positional, out))
    return false;
  PyObject *key, *value;
  Py_ssize_t at = 0;
  // PyDict_Next lends the key and value without new references, and nothing in the loop changes
  // the dict.
  while (kwargs != nullptr && PyDict_Next(kwargs, &at, &key, &value))
    if (!KeywordArg(function, names, count, key, value, out)) return false;
  return RequiredArgs(function, names, required, out);
}

// The part of a type's name after its last dot, so "numpy.bool_" is shown as "bool_". The pointer
// leads into the type's own name and must not be freed.
const char* KindName(PyObject* o) {
  const char* name = Py_TYPE(o)->tp_name;
  const char* dot = strrchr(name, '.');
  return dot != nullptr ? dot + 1 : name;
}

// Accepts an int from low to high, both included, and writes the result only on success. A bool is
// an int subclass in Python, so it has to be refused by its own test.
bool IntArg(PyObject* o, const char* what, long long low, long long high,
            long long* out) {
  if (PyBool_Check(o) || !PyLong_Check(o)) {
    PyErr_Format(PyExc_TypeError, "%s must be an int, not %s", what,
                 KindName(o));
    return false;
  }
  int overflow = 0;
  const long long value = PyLong_AsLongLongAndOverflow(o, &overflow);
  // The number -1 is also the call's error value, so only a pending exception tells the two apart.
  if (overflow == 0 && value == -1 && PyErr_Occurred()) return false;
  if (overflow != 0 || value < low || value > high) {
    // The message prints the object and not the converted value, since a number past 64 bits has
    // no usable long long.
    PyObject* plain = PyNumber_Long(o);  // an enum member as its number
    if (plain == nullptr) return false;
    PyErr_Format(PyExc_ValueError, "%s %S is outside %lld..%lld", what, plain,
                 low, high);
    Py_DECREF(plain);
    return false;
  }
  *out = value;
  return true;
}

bool U32Arg(PyObject* o, const char* what, uint32_t* out) {
  // An int or an IntEnum member in range, read as IntArg reads it.
  if (PyLong_Check(o) && !PyBool_Check(o)) {
    int overflow = 0;
    const long long value = PyLong_AsLongLongAndOverflow(o, &overflow);
    // Whatever misses this range goes on to IntArg, which does the reading again and words the
    // refusal, so the quick path raises nothing itself.
    if (overflow == 0 && value >= 0 && value <= 0xFFFFFFFFLL) {
      *out = static_cast<uint32_t>(value);
      return true;
    }
  }
  long long value = 0;
  if (!IntArg(o, what, 0, 0xFFFFFFFFLL, &value)) return false;
  *out = static_cast<uint32_t>(value);
  return true;
}

// A null object is an argument that was not given and reads as false. The ints 0 and 1 are refused
// like any other kind.
bool BoolArg(PyObject* o, const char* what, bool* out) {
  if (o == nullptr) {
    *out = false;
    return true;
  }
  if (o == Py_True || o == Py_False) {
    *out = o == Py_True;
    return true;
  }
  // numpy's bool scalar, known by its name so that numpy need not be
  // imported: "numpy.bool_" before numpy 2, "numpy.bool" since.
  const char* name = Py_TYPE(o)->tp_name;
  if (strcmp(name, "numpy.bool_") == 0 || strcmp(name, "numpy.bool") == 0) {
    const int truth = PyObject_IsTrue(o);
    if (truth < 0) return false;
    *out = truth != 0;
    return true;
  }
  PyErr_Format(PyExc_TypeError, "%s must be a bool, not %s", what, KindName(o));
  return false;
}

// A repr of up to 40 characters is returned whole; a longer one becomes its first 40 and three
// dots. The result is a new reference, or null with the exception set when the repr itself fails.
PyObject* CutRepr(PyObject* o) {
  constexpr Py_ssize_t kShown = 40;
  PyObject* r = PyObject_Repr(o);
  if (r == nullptr || PyUnicode_GET_LENGTH(r) <= kShown) return r;
  PyObject* head = PyUnicode_Substring(r, 0, kShown);
  Py_DECREF(r);
  if (head == nullptr) return nullptr;
  PyObject* cut = PyUnicode_FromFormat("%U...", head);
  Py_DECREF(head);
  return cut;
}

void RaiseWithCutRepr(PyObject* error, const char* message, PyObject* o) {
  PyObject* shown = CutRepr(o);
  // If the object's repr raises, that exception stands in place of the intended one.
  if (shown == nullptr) return;
  PyErr_Format(error, "%s%U", message, shown);
  Py_DECREF(shown);
}

// On success the caller holds the buffer and must release it. A memoryview with a step, such as
// m[::2], fails the simple request with a BufferError, which is turned into a ValueError naming
// the argument; other exceptions pass unchanged.
bool GetTextBuffer(PyObject* o, Py_buffer* view, const char* what) {
  if (PyObject_GetBuffer(o, view, PyBUF_SIMPLE) == 0) return true;
  if (PyErr_ExceptionMatches(PyExc_BufferError)) {
    PyErr_Clear();
    PyErr_Format(PyExc_ValueError,
                 "%s must be contiguous bytes; this %s is not contiguous", what,
                 KindName(o));
  }
  return false;
}

// Builds one type word from the type and the optional flags. A spelling gives just the type's
// code, while an int is taken as a whole word that may already hold flags. The word is written
// only when both arguments have passed.
bool TypeWordArg(PyObject* module, PyObject* type, PyObject* flags,
                 uint32_t* word) {
  uint32_t bits = 0;
  if (PyUnicode_Check(type)) {
    const TypeFacts* facts = FactsOfSpelling(type);
    if (facts == nullptr) return false;
    bits = static_cast<uint32_t>(facts->type);
  } else if (!IsWordKind(type)) {
    PyErr_Format(PyExc_TypeError,
                 "type must be a Type, a type name or a type word int, not %s",
                 KindName(type));
    return false;
  } else if (!U32Arg(type, "type word", &bits)) {
    return false;
  }
  if (flags != nullptr) {
    // A Type member is an int as well, so it is singled out here to get an error about its kind
    // instead of one about its bits.
    if (PyBool_Check(flags) || !PyLong_Check(flags) ||
        IsKind(flags, ModuleState(module)->type_enum)) {
      PyErr_Format(PyExc_TypeError,
                   "flags must be Flag values or an int, not %s",
                   KindName(flags));
      return false;
    }
    uint32_t given = 0;
    if (!U32Arg(flags, "flags", &given)) return false;
    // Codes do not survive being OR-ed together: 1 with 2 would read as 3, a different code. Such
    // flags are refused before they reach the word.
    if ((given & kFlagForbidden) != 0) {
      char message[128];
      // Formatted with snprintf because PyErr_Format does not take %X in every Python 3 version.
      snprintf(message, sizeof message,
               "flags 0x%08X hold type-code or selector bits (0x%08X); give "
               "the type as the type argument",
               given, kFlagForbidden);
      PyErr_SetString(PyExc_ValueError, message);
      return false;
    }
    bits |= given;
  }
  *word = bits;
  return true;
}

// Expects an int and raises the caller's choice of exception class when it does not fit in 64
// signed bits. Zero and negative numbers pass.
bool Frames64Arg(PyObject* o, PyObject* error, int64_t* out) {
  int overflow = 0;
  const long long n = PyLong_AsLongLongAndOverflow(o, &overflow);
  if (overflow == 0 && n == -1 && PyErr_Occurred()) return false;
  if (overflow != 0) {
    RaiseReason(error, WhyNotFrames64());
    return false;
  }
  *out = n;
  return true;
}

namespace {

// The type of a number given as a type, from its text as Python writes it
// (str of an int, repr of a float): the core's rule for a type given as
// a number; nullptr with the core's refusal as a ValueError.
const TypeFacts* FactsOfNumber(PyObject* o) {
  PyObject* text = nullptr;
  if (PyFloat_Check(o)) {
    // No flag asks for a trailing ".0", so 25.0 becomes "25", the same text as the int 25, while
    // 29.97 stays "29.97".
    char* repr =
        PyOS_double_to_string(PyFloat_AS_DOUBLE(o), 'r', 0, 0, nullptr);
    if (repr == nullptr) return nullptr;
    text = PyUnicode_FromString(repr);
    // PyOS_double_to_string allocates its result with PyMem_Malloc, so it is freed by the matching
    // call.
    PyMem_Free(repr);
  } else {
    PyObject* plain = PyNumber_Long(o);  // an enum member as its number
    if (plain == nullptr) return nullptr;
    text = PyObject_Str(plain);
    Py_DECREF(plain);
  }
  if (text == nullptr) return nullptr;
  Py_ssize_t size = 0;
  const char* utf8 = PyUnicode_AsUTF8AndSize(text, &size);
  const TypeFacts* facts = nullptr;
  if (utf8 != nullptr) {
    const SpellingResult r =
        ParseTypeNumber(std::string_view(utf8, static_cast<size_t>(size)));
    if (r)
      facts = FindTypeFacts(static_cast<uint32_t>(*r.type));
    else
      RaiseReason(PyExc_ValueError, r.reason);
  }
  // The UTF-8 bytes belong to the str object, so it is released only after the parse and any
  // refusal are done with them.
  Py_DECREF(text);
  return facts;
}

}  // namespace

namespace {

// The facts of a type code given as an int or as a Type, where the code
// is a named type's: what FactsOfNumber makes of its text, without the
// text. nullptr, with nothing raised, for any other object or number,
// which FactsOfNumber reads. An int subclass counts only where int() of
// it is the int itself, as it is for a Type.
const TypeFacts* FactsOfCode(PyObject* o) {
  // An equal nb_int slot shows that the subclass does not define its own __int__. One that does
  // could give another number than its stored value, so it is left to FactsOfNumber.
  if (!PyLong_CheckExact(o) &&
      !(PyLong_Check(o) && !PyBool_Check(o) &&
        Py_TYPE(o)->tp_as_number->nb_int == PyLong_Type.tp_as_number->nb_int))
    return nullptr;
  int overflow = 0;
  const long long code = PyLong_AsLongLongAndOverflow(o, &overflow);
  // The range is checked before the cast to 32 bits, which would turn 4294967296 into code 0.
  if (overflow != 0 || code < 0 || code > detail::kLastTypeCode) return nullptr;
  return FindTypeFacts(static_cast<uint32_t>(code));
}

// The facts of any named type, IRIG too: a Type, a type code, a spelling
// or a rate. nullptr with the exception set.
const TypeFacts* NamedTypeArg(PyObject* o) {
  if (PyUnicode_Check(o)) return FactsOfSpelling(o);
  // FactsOfCode raises nothing when it returns null, so the steps after it can still accept the
  // object as a rate or raise an error of their own.
  if (const TypeFacts* code = FactsOfCode(o)) return code;
  if (!IsWordKind(o) && !PyFloat_Check(o)) {
    PyErr_Format(PyExc_TypeError,
                 "type must be a Type, a type code, a type name or a rate, "
                 "not %s",
                 KindName(o));
    return nullptr;
  }
  return FactsOfNumber(o);
}

// Passes a null through, since its exception is already set, and refuses a type with no labels,
// which has no count to work with. Wrapping the lookup this way keeps the first error.
const TypeFacts* WithCount(const TypeFacts* facts) {
  if (facts != nullptr && facts->labels == 0) {
    RaiseReason(PyExc_ValueError, Timecode::WhyNotCount(0, facts->type));
    return nullptr;
  }
  return facts;
}

}  // namespace

const TypeFacts* CountedTypeArg(PyObject* o) {
  return WithCount(NamedTypeArg(o));
}

// Like CountedTypeArg, except that IRIG is let through although it has no count, because this
// serves labels and not counts.
const TypeFacts* LabelTypeFacts(PyObject* o) {
  const TypeFacts* facts = NamedTypeArg(o);
  // A float that is IRIG's code is refused as a type without a count.
  if (facts != nullptr && facts->type == Type::kIrig && !PyFloat_Check(o))
    return facts;
  return WithCount(facts);
}

bool LabelTypeArg(PyObject* o, Type* type) {
  const TypeFacts* facts = LabelTypeFacts(o);
  // The caller's type is left as it was when the argument is refused.
  if (facts != nullptr) *type = facts->type;
  return facts != nullptr;
}

PyObject* NewText(std::string_view text) {
  // Latin-1 maps each byte to the character of the same number, so no byte is invalid and the str
  // has as many characters as the text has bytes. LabelText::Reason needs this to find its
  // placeholder bytes again.
  return PyUnicode_DecodeLatin1(text.data(),
                                static_cast<Py_ssize_t>(text.size()), nullptr);
}

// Makes view_ show the argument as bytes. A str stored one byte per character is viewed in place,
// a wider str is copied into copy_, and bytes, bytearray or memoryview are viewed through a held
// buffer. The in-place view takes no reference to the str, so the caller must keep it alive while
// the view is used.
bool LabelText::SetAny(PyObject* text, const char* what, bool narrow) {
  // Anything held from an earlier text is let go first, so one object can be set again.
  Release();
  wide_used_ = false;
  if (PyUnicode_Check(text)) {
    if (PyUnicode_READY(text) < 0) return false;
    const Py_ssize_t size = PyUnicode_GET_LENGTH(text);
    // One-byte storage covers all of Latin-1 and not just ASCII, so U+00E9 arrives as the single
    // byte 0xE9.
    if (PyUnicode_KIND(text) == PyUnicode_1BYTE_KIND) {
      view_ = std::string_view(
          reinterpret_cast<const char*>(PyUnicode_1BYTE_DATA(text)),
          static_cast<size_t>(size));
      return true;
    }
    const int kind = PyUnicode_KIND(text);
    const void* data = PyUnicode_DATA(text);
    if (narrow) {
      for (Py_ssize_t i = 0; i < size; ++i) {
        if (PyUnicode_READ(kind, data, i) > 0xFF) {
          PyObject* shown = CutRepr(text);
          if (shown != nullptr) {
            PyErr_Format(PyExc_ValueError,
                         "%s holds a character outside 8 bits: %U", what,
                         shown);
            Py_DECREF(shown);
          }
          return false;
        }
      }
    } else if (size > static_cast<Py_ssize_t>(kWideCopy)) {
      // The copy would be shortened; a text this long is none of the texts
      // the value calls read, whatever its characters.
      RaiseReasonAt(PyExc_ValueError, what, -1,
                    WhyTextTooLong(static_cast<size_t>(size)).view());
      return false;
    }
    const size_t n = size < static_cast<Py_ssize_t>(kWideCopy)
                         ? static_cast<size_t>(size)
                         : kWideCopy;
    wide_used_ = true;
    // Zero in wide_ means that the character at that place was not replaced, so entries left from
    // an earlier text have to be cleared.
    memset(wide_, 0, sizeof wide_);
    for (size_t i = 0; i < n; ++i) {
      const Py_UCS4 c = PyUnicode_READ(kind, data, static_cast<Py_ssize_t>(i));
      // A character past 8 bits cannot go to the core as a byte, so its place gets a placeholder
      // and wide_ remembers the original. With U+20AC first in the text, wide_[0] is 0x20AC and
      // copy_[0] is Placeholder(0).
      if (c > 0xFF) {
        wide_[i] = c;
        copy_[i] = Placeholder(i);
      } else {
        copy_[i] = static_cast<char>(c);
      }
    }
    view_ = std::string_view(copy_, n);
    return true;
  }
  // Other objects that export a buffer, such as array.array, are refused: only the three
  // bytes-like types are taken as text.
  if (PyObject_CheckBuffer(text) &&
      (PyBytes_Check(text) || PyByteArray_Check(text) ||
       PyMemoryView_Check(text))) {
    if (!GetTextBuffer(text, &buffer_, what)) return false;
    has_buffer_ = true;
    view_ = std::string_view(static_cast<const char*>(buffer_.buf),
                             static_cast<size_t>(buffer_.len));
    return true;
  }
  PyErr_Format(PyExc_TypeError, "%s must be str or bytes, not %s", what,
               KindName(text));
  return false;
}

// Turns a reason that may quote the text into a str with the original wide characters. When no
// character was replaced, the decoded reason is returned as it is.
PyObject* LabelText::Reason(std::string_view reason) const {
  PyObject* text = NewText(reason);
  bool wide = false;
  if (wide_used_)
    for (Py_UCS4 c : wide_) wide = wide || c != 0;
  if (text == nullptr || !wide) return text;
  // Each placeholder byte 0x01-0x0F back to the character it stands for.
  const Py_ssize_t size = PyUnicode_GET_LENGTH(text);
  // The copy is independent of the str, which is why the length is read before the str is released
  // and the copy is freed separately below.
  Py_UCS4* chars = PyUnicode_AsUCS4Copy(text);
  Py_DECREF(text);
  if (chars == nullptr) return nullptr;
  for (Py_ssize_t i = 0; i < size; ++i) {
    // The search goes by the placeholder's value and not by position, because the reason may quote
    // a character anywhere in its wording. The character put back is past 0xFF, so it cannot be
    // taken for another placeholder.
    for (size_t k = 0; k < kWideCopy; ++k) {
      if (wide_[k] != 0 &&
          chars[i] == static_cast<unsigned char>(Placeholder(k))) {
        chars[i] = wide_[k];
        break;
      }
    }
  }
  PyObject* restored =
      PyUnicode_FromKindAndData(PyUnicode_4BYTE_KIND, chars, size);
  PyMem_Free(chars);
  return restored;
}

// An absent rate or None leaves the caller's optional untouched, so it must be empty beforehand.
// Both terms must be from 1 to INT64_MAX, which rules out a zero denominator; (30000, 1001) is
// stored as given, without reduction.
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

namespace {

// Checks only that there is one character; a comma and a letter both pass here. Length counts code
// points, so a single character outside ASCII reaches the mapping below.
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

// A rounding of the private calls: 0 nearest, 1 down, 2 up.
bool RoundingArg(PyObject* o, Rounding* rounding) {
  long long n = 0;
  // The range 0..2 is what makes the cast to Rounding valid.
  if (!IntArg(o, "rounding", 0, 2, &n)) return false;
  *rounding = static_cast<Rounding>(n);
  return true;
}

}  // namespace

bool ConvertArgs::Parse(PyObject* const* args, Py_ssize_t nargs,
                        PyObject* kwnames) {
  static const char* const names[] = {"type", "rounding", "rate", "to_rate"};
  PyObject* a[4];
  // The chain stops at the first argument that fails, with its exception set. ParseArgs has to
  // come first because it fills the array that the others read. All four arguments are required,
  // and None stands for a rate not given.
  return ParseArgs("_convert", args, nargs, kwnames, names, 4, 4, 4, a) &&
         (target = CountedTypeArg(a[0])) != nullptr &&
         RoundingArg(a[1], &rounding) && OptionalRateArg(a[2], &rate) &&
         OptionalRateArg(a[3], &to_rate);
}

namespace {

// The magnitude of an int as little-endian 64-bit limbs, in place for
// the sizes of a float's terms and on the heap past them.
class IntLimbs {
 public:
  IntLimbs() = default;
  // limbs_ may point into the object itself or to a block it owns, so a plain copy would point
  // into another object or free the block twice.
  IntLimbs(const IntLimbs&) = delete;
  IntLimbs& operator=(const IntLimbs&) = delete;
  ~IntLimbs() {
    if (limbs_ != inline_) PyMem_Free(limbs_);
  }
  // Only the magnitude is kept; the caller has to read the sign itself. It is meant to be called
  // once per object, as Read sets limbs_ without freeing an earlier block.
  bool Set(PyObject* n) {
    PyObject* magnitude = PyNumber_Absolute(n);
    if (magnitude == nullptr) return false;
    const bool read = Read(magnitude);
    Py_DECREF(magnitude);
    return read;
  }
  const uint64_t* data() const { return limbs_; }
  size_t size() const { return size_; }

 private:
  bool Read(PyObject* magnitude) {
    PyObject* length = PyObject_CallMethod(magnitude, "bit_length", nullptr);
    if (length == nullptr) return false;
    const size_t bits = PyLong_AsSize_t(length);
    Py_DECREF(length);
    if (bits == static_cast<size_t>(-1) && PyErr_Occurred()) return false;
    // Rounds up to whole limbs: 64 bits take 1, 65 bits take 2, and zero takes none, so size() is
    // 0 for it.
    size_ = (bits + 63) / 64;
    if (size_ > kInline) {
      limbs_ = static_cast<uint64_t*>(PyMem_Calloc(size_, sizeof(uint64_t)));
      if (limbs_ == nullptr) {
        // Pointing back to the inline array keeps limbs_ from being null and tells the destructor
        // that there is nothing to free.
        limbs_ = inline_;
        PyErr_NoMemory();
        return false;
      }
    }
    PyObject* bytes =
        PyObject_CallMethod(magnitude, "to_bytes", "ns",
                            static_cast<Py_ssize_t>(8 * size_), "little");
    if (bytes == nullptr) return false;
    const unsigned char* b =
        reinterpret_cast<const unsigned char*>(PyBytes_AS_STRING(bytes));
    for (size_t i = 0; i < size_; ++i) {
      uint64_t limb = 0;
      // Takes the bytes of a limb from the highest, k = 7, down to 0, so the result does not
      // depend on the machine's byte order. The bytes 01 02 followed by zeros give 0x0201.
      for (size_t k = 8; k-- > 0;) limb = (limb << 8) | b[8 * i + k];
      limbs_[i] = limb;
    }
    Py_DECREF(bytes);
    return true;
  }
  // The smallest float is 2 to the power -1074, whose denominator has 1075 bits and takes 17
  // limbs, so the terms of any finite float fit inline.
  static constexpr size_t kInline = 18;
  uint64_t inline_[kInline] = {};
  uint64_t* limbs_ = inline_;
  size_t size_ = 0;
};

}  // namespace

// Accepts a float or an exact fraction of two ints and hands either to the core's ExactSeconds.
// The result is written only when the core accepts the value.
bool SecondsArg(PyObject* o, Type type, std::optional<Rate> rate, SecondsOf of,
                Rate* out) {
  SecondsTermsResult terms;
  if (PyFloat_Check(o)) {
    terms = ExactSeconds(PyFloat_AS_DOUBLE(o), type, rate, of);
  } else {
    if (!PyTuple_Check(o) || PyTuple_GET_SIZE(o) != 2 ||
        !PyLong_Check(PyTuple_GET_ITEM(o, 0)) ||
        !PyLong_Check(PyTuple_GET_ITEM(o, 1))) {
      PyErr_SetString(PyExc_TypeError,
                      "seconds must be a float or (num, den) of ints");
      return false;
    }
    PyObject* num = PyTuple_GET_ITEM(o, 0);
    PyObject* den = PyTuple_GET_ITEM(o, 1);
    PyObject* zero = PyLong_FromLong(0);
    if (zero == nullptr) return false;
    // The terms may be far wider than 64 bits, so their signs are found by comparing Python
    // objects, and that comparison can itself fail with -1.
    const int negative = PyObject_RichCompareBool(num, zero, Py_LT);
    const int positive = PyObject_RichCompareBool(den, zero, Py_GT);
    Py_DECREF(zero);
    if (negative < 0 || positive < 0) return false;
    // IntLimbs drops signs, so a denominator of -2 would pass for 2 if it were not refused here.
    // The numerator's sign travels separately as negative.
    if (!positive) {
      PyErr_SetString(PyExc_ValueError, "seconds need a positive denominator");
      return false;
    }
    IntLimbs n, d;
    if (!n.Set(num) || !d.Set(den)) return false;
    // Sized for a denominator of 18 limbs, the same number that IntLimbs holds inline, so usual
    // fractions need no heap memory. Only the denominator's size decides how much is needed.
    uint64_t room[ExactSecondsScratch(18)];
    uint64_t* scratch = room;
    const size_t need = ExactSecondsScratch(d.size());
    if (need > std::size(room)) {
      scratch = static_cast<uint64_t*>(PyMem_Malloc(need * sizeof(uint64_t)));
      if (scratch == nullptr) {
        PyErr_NoMemory();
        return false;
      }
    }
    terms = ExactSeconds(negative != 0, n.data(), n.size(), d.data(), d.size(),
                         scratch, type, rate, of);
    // Freed before the result is looked at, so a refusal and a success both release it.
    if (scratch != room) PyMem_Free(scratch);
  }
  if (!terms) {
    RaiseReason(PyExc_ValueError, terms.reason);
    return false;
  }
  *out = *terms.seconds;
  return true;
}

bool FromSecondsArgs::Parse(PyObject* const* args, Py_ssize_t nargs,
                            PyObject* kwnames) {
  static const char* const names[] = {"seconds", "type", "rounding", "rate"};
  PyObject* a[4];
  // The type and the rate are read before the seconds, although seconds is the first parameter,
  // because SecondsArg needs both of them.
  return ParseArgs("_from_seconds", args, nargs, kwnames, names, 4, 4, 4, a) &&
         (facts = CountedTypeArg(a[1])) != nullptr &&
         RoundingArg(a[2], &rounding) && OptionalRateArg(a[3], &rate) &&
         SecondsArg(a[0], facts->type, rate, of, &seconds);
}

bool FromTimeStringArgs::Parse(PyObject* const* args, Py_ssize_t nargs,
                               PyObject* kwnames) {
  static const char* const names[] = {"text", "type", "rounding", "rate"};
  PyObject* a[4];
  if (!ParseArgs("_from_time_string", args, nargs, kwnames, names, 4, 4, 4, a))
    return false;
  // A borrowed reference to the text object, kept beside the view that text makes of it.
  given = a[0];
  // The text is set last, so a buffer is taken only once the other arguments have passed.
  return (facts = CountedTypeArg(a[1])) != nullptr &&
         RoundingArg(a[2], &rounding) && OptionalRateArg(a[3], &rate) &&
         text.Set(a[0], "text");
}

bool ToTimeStringArgs::Parse(PyObject* const* args, Py_ssize_t nargs,
                             PyObject* kwnames) {
  static const char* const names[] = {"decimal", "places", "rate"};
  PyObject* a[3];
  long long n = 0;
  if (!ParseArgs("_to_time_string", args, nargs, kwnames, names, 3, 3, 3, a) ||
      !DecimalMarkArg(a[0], &mark) ||
      !IntArg(a[1], "places", 0, UINT32_MAX, &n))
    return false;
  // IntArg has held the number to 0..UINT32_MAX, so the cast loses nothing.
  places = static_cast<uint32_t>(n);
  return OptionalRateArg(a[2], &rate);
}

bool FourBytesArg(PyObject* o, const char* what, Bytes4* out) {
  // An exact bytes object of the right size is copied directly, without a buffer request. A wrong
  // size takes the longer way below, which words the error.
  if (PyBytes_CheckExact(o) && PyBytes_GET_SIZE(o) == 4) {
    memcpy(out->data(), PyBytes_AS_STRING(o), 4);
    return true;
  }
  if (!(PyBytes_Check(o) || PyByteArray_Check(o) || PyMemoryView_Check(o))) {
    PyErr_Format(PyExc_TypeError, "%s must be bytes, not %s", what,
                 KindName(o));
    return false;
  }
  Py_buffer view;
  if (!GetTextBuffer(o, &view, what)) return false;
  // The length counts bytes and not items, so a memoryview over a single 32-bit number also
  // passes. It is noted, and the bytes are copied, before the release makes the view invalid.
  const bool four = view.len == 4;
  if (four) memcpy(out->data(), view.buf, 4);
  const Py_ssize_t got = view.len;
  PyBuffer_Release(&view);
  if (!four) {
    PyErr_Format(PyExc_ValueError, "%s must be exactly 4 bytes, got %zd", what,
                 got);
    return false;
  }
  return true;
}

PyObject* NewBytes4(const Bytes4& bytes) {
  return PyBytes_FromStringAndSize(reinterpret_cast<const char*>(bytes.data()),
                                   4);
}

namespace {

// The order matters: FormFlagsArg and FormReadArg pick the options by index, so a name moved here
// must move there too.
const char* const kFormOptionNames[kFormOptionCount] = {
    TCCONV_FORM_OPTION_NAMES};

// Expects one slot per option, null where it was not given. On success every entry of options is
// set; on failure the rest may be unset, so callers must not read them.
bool FormOptionsArg(PyObject* const* a, bool* options) {
  bool given = false;
  for (int i = 0; i < kFormOptionCount; ++i) given |= a[i] != nullptr;
  if (!given) {  // as most calls give them
    for (int i = 0; i < kFormOptionCount; ++i) options[i] = false;
    return true;
  }
  for (int i = 0; i < kFormOptionCount; ++i) {
    // Most calls give none of them.
    options[i] = false;
    if (a[i] != nullptr && !BoolArg(a[i], kFormOptionNames[i], &options[i]))
      return false;
  }
  return true;
}

}  // namespace

// With no options the result is kFull and kSeparators. short_form and digits each take one of
// these away, and the other options add flags: short_form with suffix gives kSeparators and
// kSuffix.
bool FormFlagsArg(PyObject* const* a, const TypeFacts* facts, Flags* flags) {
  bool o[kFormOptionCount];
  if (!FormOptionsArg(a, o)) return false;
  const bool short_form = o[0], suffix = o[1], colons = o[2], digits = o[3],
             editor = o[4];
  // The editor form brings its own flags for the type, so a request that also sets the separators
  // is refused instead of being merged.
  if (editor && (colons || digits)) {
    PyErr_SetString(PyExc_TypeError, "editor takes neither colons nor digits");
    return false;
  }
  *flags = Flags::kNone;
  if (!short_form) *flags |= Flags::kFull;
  if (!digits) *flags |= Flags::kSeparators;
  if (suffix) *flags |= Flags::kSuffix;
  if (colons) *flags |= Flags::kColons;
  // The one place where facts is read, as the editor's flags depend on the type.
  if (editor) *flags |= EditorFlags(facts->type);
  return true;
}

// All five options are checked to be bools, but only short_form and digits are passed on; suffix,
// colons and editor do not change how a label is read.
bool FormReadArg(PyObject* const* a, ParseOptions* options) {
  bool o[kFormOptionCount];
  if (!FormOptionsArg(a, o)) return false;
  options->short_form = o[0];
  options->digits = o[3];
  return true;
}

}  // namespace tcconv::python
