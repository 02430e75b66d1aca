"""Lists the unittest cases of the test modules in a folder, without
importing them (they load the library, which is not built yet when CMake
configures).

Usage: python_test_ids.py FOLDER PATTERN...

Prints one line per test class, "module.Class method method ...", with the
test methods it defines or inherits from the module's other test classes,
and "module" alone for a module whose tests only its load_tests function
knows (doctests, say) or that has no test class.
"""
import ast
import fnmatch
import os
import sys


def base_names(node):
    for base in node.bases:
        if isinstance(base, ast.Name):
            yield base.id
        elif isinstance(base, ast.Attribute):
            yield base.attr


def module_lines(name, tree):
    classes = {}  # test class name -> its test methods, in order
    for node in tree.body:
        if not isinstance(node, ast.ClassDef):
            continue
        bases = list(base_names(node))
        if not any(b.endswith("TestCase") or b in classes for b in bases):
            continue
        methods = []
        for base in bases:
            methods += [m for m in classes.get(base, []) if m not in methods]
        for item in node.body:
            if (isinstance(item, (ast.FunctionDef, ast.AsyncFunctionDef))
                    and item.name.startswith("test") and item.name not in methods):
                methods.append(item.name)
        classes[node.name] = methods
    loads_tests = any(isinstance(n, ast.FunctionDef) and n.name == "load_tests"
                      for n in tree.body)
    runnable = {c: m for c, m in classes.items() if m}
    if loads_tests or not runnable:
        return [name]
    return [" ".join([f"{name}.{c}", *m]) for c, m in runnable.items()]


def main():
    folder, patterns = sys.argv[1], sys.argv[2:]
    for file in sorted(os.listdir(folder)):
        if not file.endswith(".py") or not any(fnmatch.fnmatch(file, p) for p in patterns):
            continue
        with open(os.path.join(folder, file), encoding="utf-8") as f:
            tree = ast.parse(f.read(), file)
        for line in module_lines(file[:-3], tree):
            print(line)


if __name__ == "__main__":
    main()
