// module.cpp: the extension module tcconv._core, compiled from the C++
// core over the C library. The package's Python layer (tcconv/__init__.py)
// imports it and hands it the Python classes it raises and returns. The
// module is made in two phases and keeps what it holds in its own state,
// so that each interpreter that imports it has a module of its own.
#include <iterator>

#include "core_module.h"

namespace tcconv::python {
namespace {

// Whether o is a class derived from base.
bool IsClassOf(PyObject* o, PyObject* base) {
  return PyType_Check(o) &&
         PyType_IsSubtype(reinterpret_cast<PyTypeObject*>(o),
                          reinterpret_cast<PyTypeObject*>(base));
}

// _bind(Type, Flag, NoCountError, InvalidTimecodeError, BcdFlags, Fields),
// once, when the package is imported. Every argument is checked and every
// Type member made before any is kept: a refused call leaves the module as
// it was.
PyObject* Bind(PyObject* module, PyObject* const* args, Py_ssize_t nargs,
               PyObject* kwnames) {
  static const char* const names[] = {"type_enum", "flag_enum", "no_count",
                                      "invalid",   "bcd_flags", "fields"};
  constexpr Py_ssize_t kCount = std::size(names);
  State* s = ModuleState(module);
  PyObject** slots[] = {&s->type_enum, &s->flag_enum, &s->no_count,
                        &s->invalid,   &s->bcd_flags, &s->fields};
  if (s->type_enum != nullptr) {
    PyErr_SetString(PyExc_RuntimeError,
                    "_bind has already handed the package's classes over");
    return nullptr;
  }
  PyObject* a[kCount];
  if (!ParseArgs("_bind", args, nargs, kwnames, names, kCount, kCount, kCount,
                 a))
    return nullptr;
  PyObject* const int_type = reinterpret_cast<PyObject*>(&PyLong_Type);
  PyObject* const tuple_type = reinterpret_cast<PyObject*>(&PyTuple_Type);
  PyObject* const bases[] = {int_type,         int_type,   PyExc_ValueError,
                             PyExc_ValueError, tuple_type, tuple_type};
  for (Py_ssize_t i = 0; i < kCount; ++i) {
    if (!IsClassOf(a[i], bases[i])) {
      PyErr_Format(PyExc_TypeError,
                   "_bind argument %zd must be a class derived from %s, not "
                   "%s",
                   i + 1, reinterpret_cast<PyTypeObject*>(bases[i])->tp_name,
                   KindName(a[i]));
      return nullptr;
    }
  }
  PyObject* members[detail::kLastTypeCode + 1] = {};
  for (const TypeFacts& row : kTypeFacts) {
    const uint32_t code = static_cast<uint32_t>(row.type);
    PyObject* member = PyObject_CallFunction(a[0], "I", code);
    if (member != nullptr &&
        !PyObject_TypeCheck(member, reinterpret_cast<PyTypeObject*>(a[0]))) {
      PyErr_Format(PyExc_TypeError, "Type(%u) is not a Type", code);
      Py_CLEAR(member);
    }
    if (member == nullptr) {
      for (PyObject*& made : members) Py_CLEAR(made);
      return nullptr;
    }
    Py_XSETREF(members[code], member);
  }
  for (Py_ssize_t i = 0; i < kCount; ++i) {
    Py_INCREF(a[i]);
    Py_XSETREF(*slots[i], a[i]);
  }
  for (size_t code = 0; code < std::size(members); ++code)
    Py_XSETREF(s->type_members[code], members[code]);
  Py_RETURN_NONE;
}

// A class method of a value type that binds to the type itself without
// making a new bound method each time: Timecode.parse(...) reads the
// attribute and calls it, and the bound method that reading makes would
// cost as much as the parse. A class derived from the type gets a bound
// method of its own, as a class method gives it.
struct ClassMethod {
  PyObject_HEAD PyMethodDef* def;
  PyTypeObject* owner;
  PyObject* bound;  // def bound to owner
};

ClassMethod* AsClassMethod(PyObject* o) {
  return reinterpret_cast<ClassMethod*>(o);
}

PyObject* ClassMethodGet(PyObject* self, PyObject* obj, PyObject* type) {
  ClassMethod* m = AsClassMethod(self);
  PyObject* cls =
      type != nullptr ? type : reinterpret_cast<PyObject*>(Py_TYPE(obj));
  if (cls == reinterpret_cast<PyObject*>(m->owner)) {
    Py_INCREF(m->bound);
    return m->bound;
  }
  if (!PyType_Check(cls) ||
      !PyType_IsSubtype(reinterpret_cast<PyTypeObject*>(cls), m->owner)) {
    PyErr_Format(PyExc_TypeError, "%s.%s needs a class derived from %s",
                 m->owner->tp_name, m->def->ml_name, m->owner->tp_name);
    return nullptr;
  }
  return PyCFunction_NewEx(m->def, cls, nullptr);
}

// What the bound method says of itself: its name, doc and signature.
PyObject* ClassMethodAttr(PyObject* self, void* name) {
  return PyObject_GetAttrString(AsClassMethod(self)->bound,
                                static_cast<const char*>(name));
}

PyObject* ClassMethodOwner(PyObject* self, void*) {
  PyObject* owner = reinterpret_cast<PyObject*>(AsClassMethod(self)->owner);
  Py_INCREF(owner);
  return owner;
}

int ClassMethodTraverse(PyObject* self, visitproc visit, void* arg) {
  Py_VISIT(Py_TYPE(self));
  Py_VISIT(AsClassMethod(self)->owner);
  Py_VISIT(AsClassMethod(self)->bound);
  return 0;
}

int ClassMethodClear(PyObject* self) {
  Py_CLEAR(AsClassMethod(self)->owner);
  Py_CLEAR(AsClassMethod(self)->bound);
  return 0;
}

void ClassMethodDealloc(PyObject* self) {
  PyTypeObject* type = Py_TYPE(self);
  PyObject_GC_UnTrack(self);
  ClassMethodClear(self);
  type->tp_free(self);
  Py_DECREF(type);
}

PyGetSetDef kClassMethodGetSet[] = {
    {"__doc__", ClassMethodAttr, nullptr, nullptr,
     const_cast<char*>("__doc__")},
    {"__name__", ClassMethodAttr, nullptr, nullptr,
     const_cast<char*>("__name__")},
    {"__qualname__", ClassMethodAttr, nullptr, nullptr,
     const_cast<char*>("__qualname__")},
    {"__text_signature__", ClassMethodAttr, nullptr, nullptr,
     const_cast<char*>("__text_signature__")},
    {"__objclass__", ClassMethodOwner, nullptr, nullptr, nullptr},
    {nullptr, nullptr, nullptr, nullptr, nullptr},
};

PyType_Slot kClassMethodSlots[] = {
    {Py_tp_descr_get, reinterpret_cast<void*>(ClassMethodGet)},
    {Py_tp_getset, kClassMethodGetSet},
    {Py_tp_traverse, reinterpret_cast<void*>(ClassMethodTraverse)},
    {Py_tp_clear, reinterpret_cast<void*>(ClassMethodClear)},
    {Py_tp_dealloc, reinterpret_cast<void*>(ClassMethodDealloc)},
    {0, nullptr},
};

PyType_Spec kClassMethodSpec = {"tcconv._core.ClassMethod", sizeof(ClassMethod),
                                0, Py_TPFLAGS_DEFAULT | Py_TPFLAGS_HAVE_GC,
                                kClassMethodSlots};

// Each class method that the module defines on type, in place of the
// descriptor that Python made of it; kind is the module's ClassMethod.
int BindClassMethods(PyTypeObject* kind, PyTypeObject* type) {
  PyObject* found = PyDict_Items(type->tp_dict);
  int status = found == nullptr ? -1 : 0;
  for (Py_ssize_t i = 0; status == 0 && i < PyList_GET_SIZE(found); ++i) {
    PyObject* name = PyTuple_GET_ITEM(PyList_GET_ITEM(found, i), 0);
    PyObject* value = PyTuple_GET_ITEM(PyList_GET_ITEM(found, i), 1);
    if (!Py_IS_TYPE(value, &PyClassMethodDescr_Type)) continue;
    ClassMethod* m = PyObject_GC_New(ClassMethod, kind);
    if (m == nullptr) {
      status = -1;
      break;
    }
    Py_INCREF(kind);  // an instance of a heap type holds its type
    m->def = reinterpret_cast<PyMethodDescrObject*>(value)->d_method;
    m->owner = type;
    Py_INCREF(type);
    m->bound =
        PyCFunction_NewEx(m->def, reinterpret_cast<PyObject*>(type), nullptr);
    PyObject_GC_Track(m);
    if (m->bound == nullptr ||
        PyObject_SetAttr(reinterpret_cast<PyObject*>(type), name,
                         reinterpret_cast<PyObject*>(m)) < 0)
      status = -1;
    Py_DECREF(m);
  }
  Py_XDECREF(found);
  return status;
}

// Whether a name of a class's namespace is a method or attribute of the
// class, not one that Python makes for every class.
bool IsOwnAttribute(PyObject* name) {
  static const char* const made[] = {"__module__", "__qualname__", "__dict__",
                                     "__weakref__", "__slots__"};
  if (!PyUnicode_Check(name)) return false;
  for (const char* m : made)
    if (PyUnicode_CompareWithASCIIString(name, m) == 0) return false;
  return true;
}

// _bind_values(timecode, duration, time_range), once, when the package is
// imported: each argument is a class whose namespace holds the methods
// the package writes in Python (repr, pickling, JSON, real time), which
// are set on the module's value type; the types, made immutable where
// Python has the flag, are returned. The public classes are the module's
// own types, so that the values made here are not tracked by the cycle
// collector, as instances of a class made by a class statement are.
PyObject* BindValues(PyObject* module, PyObject* const* args, Py_ssize_t nargs,
                     PyObject* kwnames) {
  static const char* const names[] = {"timecode", "duration", "time_range"};
  State* s = ModuleState(module);
  PyTypeObject* const types[] = {s->timecode, s->duration, s->range};
  PyObject* a[3];
  if (s->values_bound) {
    PyErr_SetString(PyExc_RuntimeError,
                    "_bind_values has already set the package's methods");
    return nullptr;
  }
  if (!ParseArgs("_bind_values", args, nargs, kwnames, names, 3, 3, 3, a))
    return nullptr;
  for (Py_ssize_t i = 0; i < 3; ++i) {
    if (!PyType_Check(a[i])) {
      PyErr_Format(PyExc_TypeError,
                   "_bind_values argument %zd must be a class, not %s", i + 1,
                   KindName(a[i]));
      return nullptr;
    }
  }
  PyObject* kind = PyType_FromModuleAndSpec(module, &kClassMethodSpec, nullptr);
  if (kind == nullptr) return nullptr;
  s->values_bound = true;
  for (Py_ssize_t i = 0; i < 3; ++i) {
    PyObject* space = reinterpret_cast<PyTypeObject*>(a[i])->tp_dict;
    PyObject *key, *value;
    Py_ssize_t at = 0;
    // Set as attributes, so that a method such as __repr__ fills its slot.
    while (PyDict_Next(space, &at, &key, &value))
      if (IsOwnAttribute(key) &&
          PyObject_SetAttr(reinterpret_cast<PyObject*>(types[i]), key, value) <
              0) {
        Py_DECREF(kind);
        return nullptr;
      }
    if (BindClassMethods(reinterpret_cast<PyTypeObject*>(kind), types[i]) < 0) {
      Py_DECREF(kind);
      return nullptr;
    }
#ifdef Py_TPFLAGS_IMMUTABLETYPE
    types[i]->tp_flags |= Py_TPFLAGS_IMMUTABLETYPE;
    PyType_Modified(types[i]);
#endif
  }
  Py_DECREF(kind);
  return PyTuple_Pack(3, types[0], types[1], types[2]);
}

PyMethodDef kModuleMethods[] = {
    TCCONV_METHOD("_bind", Bind, kFast,
                  "Hands the package's classes to the module."),
    TCCONV_METHOD("_bind_values", BindValues, kFast,
                  "Sets the package's methods on the value types."),
    {nullptr, nullptr, 0, nullptr},
};

// Every reference of the state, for the collector and for clearing.
template <typename Visit>
int EachReference(State* s, Visit visit) {
  PyObject** held[] = {
      &s->type_enum,
      &s->flag_enum,
      &s->no_count,
      &s->invalid,
      &s->bcd_flags,
      &s->fields,
      &s->array_type,
      reinterpret_cast<PyObject**>(&s->timecode),
      reinterpret_cast<PyObject**>(&s->duration),
      reinterpret_cast<PyObject**>(&s->range),
  };
  for (PyObject** o : held)
    if (int r = visit(o)) return r;
  for (PyObject*& o : s->type_members)
    if (int r = visit(&o)) return r;
  return 0;
}

int Traverse(PyObject* module, visitproc visit, void* arg) {
  return EachReference(ModuleState(module), [&](PyObject** o) {
    Py_VISIT(*o);
    return 0;
  });
}

int Clear(PyObject* module) {
  State* s = ModuleState(module);
  // The spare values hold nothing, not even their type.
  for (int kind = 0; kind < 3; ++kind)
    while (s->spare_count[kind] > 0)
      PyObject_Free(s->spare[kind][--s->spare_count[kind]]);
  return EachReference(s, [](PyObject** o) {
    Py_CLEAR(*o);
    return 0;
  });
}

void Free(void* module) { Clear(static_cast<PyObject*>(module)); }

// The second phase: the value types made for this module, the functions
// and the constants added.
int Exec(PyObject* module) {
  State* s = ModuleState(module);
  PyType_Spec* const layouts[] = {&kTimecodeSpec, &kDurationSpec, &kRangeSpec};
  PyTypeObject** const types[] = {&s->timecode, &s->duration, &s->range};
  // The names the package's stubs know the types by.
  const char* const names[] = {"TimecodeBase", "DurationBase", "TimeRangeBase"};
  for (size_t i = 0; i < std::size(layouts); ++i) {
    PyObject* type = PyType_FromModuleAndSpec(module, layouts[i], nullptr);
    if (type == nullptr) return -1;
    *types[i] = reinterpret_cast<PyTypeObject*>(type);
    Py_INCREF(type);
    if (PyModule_AddObject(module, names[i], type) < 0) {
      Py_DECREF(type);
      return -1;
    }
  }
#ifdef Py_TPFLAGS_IMMUTABLETYPE
  // A call of the class itself is read without a tuple of its arguments.
  // Set only where the type becomes immutable: nothing can then give it
  // another __new__ or __init__ that the call would pass by. Classes
  // derived from it do not inherit it.
  s->timecode->tp_vectorcall = TimecodeVectorcall;
  s->duration->tp_vectorcall = DurationVectorcall;
#endif
  PyObject* array = PyImport_ImportModule("array");
  if (array == nullptr) return -1;
  s->array_type = PyObject_GetAttrString(array, "array");
  Py_DECREF(array);
  if (s->array_type == nullptr ||
      PyModule_AddFunctions(module, kCallMethods) < 0 ||
      PyModule_AddFunctions(module, kColumnMethods) < 0 ||
      PyModule_AddFunctions(module, kEdlMethods) < 0 ||
      PyModule_AddFunctions(module, kSubsMethods) < 0 ||
      PyModule_AddIntConstant(module, "TEXT_SIZE", TCCONV_TEXT_SIZE) < 0 ||
      PyModule_AddIntConstant(module, "NAME_SIZE", TCCONV_NAME_SIZE) < 0 ||
      PyModule_AddIntConstant(module, "USERBITS_SIZE", TCCONV_USERBITS_SIZE) <
          0 ||
      PyModule_AddIntConstant(module, "TYPE_MASK", TC_TYPE_MASK) < 0 ||
      PyModule_AddIntConstant(module, "FMT_MASK", TC_FMT_MASK) < 0)
    return -1;
  return 0;
}

// The module holds nothing outside its state, and the library keeps no
// state: an interpreter with its own lock may load it too.
PyModuleDef_Slot kSlots[] = {
    {Py_mod_exec, reinterpret_cast<void*>(Exec)},
#ifdef Py_mod_multiple_interpreters
    {Py_mod_multiple_interpreters, Py_MOD_PER_INTERPRETER_GIL_SUPPORTED},
#endif
    {0, nullptr},
};

}  // namespace

PyModuleDef kModuleDef = {
    PyModuleDef_HEAD_INIT,
    "tcconv._core",
    PyDoc_STR("The tcconv C++ core over the C library: the raw calls, the\n"
              "facts of each type, the strict check of a label, timecode\n"
              "values and the column calls."),
    sizeof(State),
    kModuleMethods,
    kSlots,
    Traverse,
    Clear,
    Free,
};

}  // namespace tcconv::python

PyMODINIT_FUNC PyInit__core() {
  return PyModuleDef_Init(&tcconv::python::kModuleDef);
}
