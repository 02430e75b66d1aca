// The stack protector's guard and its failure call, for the WebAssembly
// module only: Debian's compiler runtime for wasm32 is built with stack
// protection (its 128-bit division, which rate conversion needs, checks
// the guard) and wasi-libc defines neither. A smashed stack traps.
#include <stdint.h>

extern "C" {
uintptr_t __stack_chk_guard = 0x2f8c0e75u;
[[noreturn]] void __stack_chk_fail(void) { __builtin_trap(); }
}
