// module.cpp: the extension module tcconv._core, compiled from the C++
// core over the C library. The package's Python layer (tcconv/__init__.py)
// imports it and hands it the Python classes it raises and returns.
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
PyObject* Bind(PyObject*, PyObject* const* args, Py_ssize_t nargs) {
  PyObject** slots[] = {&g.type_enum, &g.flag_enum, &g.no_count,
                        &g.invalid,   &g.bcd_flags, &g.fields};
  if (g.type_enum != nullptr) {
    PyErr_SetString(PyExc_RuntimeError,
                    "_bind has already handed the package's classes over");
    return nullptr;
  }
  if (nargs != static_cast<Py_ssize_t>(std::size(slots))) {
    PyErr_SetString(PyExc_TypeError, "_bind takes 6 classes");
    return nullptr;
  }
  PyObject* const int_type = reinterpret_cast<PyObject*>(&PyLong_Type);
  PyObject* const tuple_type = reinterpret_cast<PyObject*>(&PyTuple_Type);
  PyObject* const bases[] = {int_type,         int_type,   PyExc_ValueError,
                             PyExc_ValueError, tuple_type, tuple_type};
  for (Py_ssize_t i = 0; i < nargs; ++i) {
    if (!IsClassOf(args[i], bases[i])) {
      PyErr_Format(PyExc_TypeError,
                   "_bind argument %zd must be a class derived from %s, not "
                   "%s",
                   i + 1, reinterpret_cast<PyTypeObject*>(bases[i])->tp_name,
                   KindName(args[i]));
      return nullptr;
    }
  }
  PyObject* members[std::size(g.type_members)] = {};
  bool made = true;
  for (const TypeFacts& row : kTypeFacts) {
    const uint32_t code = static_cast<uint32_t>(row.type);
    PyObject* member = PyObject_CallFunction(args[0], "I", code);
    if (member != nullptr &&
        !PyObject_TypeCheck(member, reinterpret_cast<PyTypeObject*>(args[0]))) {
      PyErr_Format(PyExc_TypeError, "Type(%u) is not a Type", code);
      Py_CLEAR(member);
    }
    if (member == nullptr) {
      made = false;
      break;
    }
    Py_XSETREF(members[code], member);
  }
  if (!made) {
    for (PyObject*& member : members) Py_CLEAR(member);
    return nullptr;
  }
  for (Py_ssize_t i = 0; i < nargs; ++i) {
    Py_INCREF(args[i]);
    Py_XSETREF(*slots[i], args[i]);
  }
  for (size_t code = 0; code < std::size(members); ++code)
    Py_XSETREF(g.type_members[code], members[code]);
  Py_RETURN_NONE;
}

PyMethodDef kModuleMethods[] = {
    {"_bind", reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(Bind)),
     METH_FASTCALL, PyDoc_STR("Hands the package's classes to the module.")},
    {"format_many",
     reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(FormatMany)),
     METH_FASTCALL | METH_KEYWORDS, kFormatManyDoc},
    {"parse_many",
     reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(ParseMany)),
     METH_FASTCALL | METH_KEYWORDS, kParseManyDoc},
    {nullptr, nullptr, 0, nullptr},
};

PyModuleDef kModule = {
    PyModuleDef_HEAD_INIT,
    "tcconv._core",
    PyDoc_STR("The tcconv C++ core over the C library: the raw calls, the\n"
              "facts of each type, the strict check of a label, timecode\n"
              "values and the column calls."),
    -1,
    kModuleMethods,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
};

}  // namespace
}  // namespace tcconv::python

PyMODINIT_FUNC PyInit__core() {
  using namespace tcconv::python;
  if (PyType_Ready(&TimecodeBaseType) < 0 ||
      PyType_Ready(&DurationBaseType) < 0 || PyType_Ready(&RangeBaseType) < 0)
    return nullptr;
  PyObject* module = PyModule_Create(&kModule);
  if (module == nullptr) return nullptr;
  PyObject* array = PyImport_ImportModule("array");
  if (array != nullptr) {
    Py_XSETREF(g.array_type, PyObject_GetAttrString(array, "array"));
    Py_DECREF(array);
  }
  Py_INCREF(&TimecodeBaseType);
  Py_INCREF(&DurationBaseType);
  Py_INCREF(&RangeBaseType);
  if (g.array_type == nullptr ||
      PyModule_AddFunctions(module, kCallMethods) < 0 ||
      PyModule_AddFunctions(module, kDurationMethods) < 0 ||
      PyModule_AddObject(module, "TimecodeBase",
                         reinterpret_cast<PyObject*>(&TimecodeBaseType)) < 0 ||
      PyModule_AddObject(module, "DurationBase",
                         reinterpret_cast<PyObject*>(&DurationBaseType)) < 0 ||
      PyModule_AddObject(module, "TimeRangeBase",
                         reinterpret_cast<PyObject*>(&RangeBaseType)) < 0 ||
      PyModule_AddIntConstant(module, "TEXT_SIZE", TCCONV_TEXT_SIZE) < 0 ||
      PyModule_AddIntConstant(module, "NAME_SIZE", TCCONV_NAME_SIZE) < 0 ||
      PyModule_AddIntConstant(module, "USERBITS_SIZE", TCCONV_USERBITS_SIZE) <
          0 ||
      PyModule_AddIntConstant(module, "TYPE_MASK", TC_TYPE_MASK) < 0 ||
      PyModule_AddIntConstant(module, "FMT_MASK", TC_FMT_MASK) < 0) {
    Py_DECREF(module);
    return nullptr;
  }
  return module;
}
