// What the WebAssembly module needs from a C runtime beyond wasi-libc, or
// faster than it: the stack protector's guard and failure call, and
// memcmp.
#include <stddef.h>
#include <stdint.h>

extern "C" {

// Debian's compiler runtime for wasm32 is built with stack protection (its
// 128-bit division, which rate conversion needs, checks the guard) and
// wasi-libc defines neither. A smashed stack traps.
uintptr_t __stack_chk_guard = 0x2f8c0e75u;
[[noreturn]] void __stack_chk_fail(void) { __builtin_trap(); }

// wasi-libc compares a byte at a time; the strict check compares every
// label it reads with the one written for its count, so this compares
// eight bytes at a time until they differ. The module's own definition
// is linked in place of the library's. no_builtin keeps the compiler from
// turning the byte loop back into a call of memcmp.
__attribute__((no_builtin("memcmp"))) int memcmp(const void* a, const void* b,
                                                 size_t n) {
  const unsigned char* p = static_cast<const unsigned char*>(a);
  const unsigned char* q = static_cast<const unsigned char*>(b);
  for (; n >= 8; n -= 8, p += 8, q += 8) {
    uint64_t x, y;
    __builtin_memcpy(&x, p, 8);
    __builtin_memcpy(&y, q, 8);
    if (x != y) break;
  }
  for (; n != 0; --n, ++p, ++q)
    if (*p != *q) return *p - *q;
  return 0;
}

}  // extern "C"

// The core words a refused real rate with snprintf, which links the C
// library's stdio and with it the system calls that its streams write
// through. A string is all the module ever prints to, so these are never
// called; defining the names that the C library imports them by keeps the
// module free of imports. 52 is WASI's "function not supported".
extern "C" {
int32_t __imported_wasi_snapshot_preview1_fd_close(int32_t) { return 52; }
int32_t __imported_wasi_snapshot_preview1_fd_seek(int32_t, int64_t, int32_t,
                                                  int32_t) {
  return 52;
}
int32_t __imported_wasi_snapshot_preview1_fd_write(int32_t, int32_t, int32_t,
                                                   int32_t) {
  return 52;
}
}  // extern "C"

// The edit-list calls allocate through the C++ core's std::string and
// std::vector; without exceptions, a failed allocation traps, as libc++
// ends any other failure it cannot report.
#include <stdlib.h>

#include <new>

void* operator new(size_t size) {
  void* p = malloc(size != 0 ? size : 1);
  if (p == nullptr) __builtin_trap();
  return p;
}
void* operator new[](size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { free(p); }
void operator delete[](void* p) noexcept { free(p); }
void operator delete(void* p, size_t) noexcept { free(p); }
void operator delete[](void* p, size_t) noexcept { free(p); }
// std::stable_sort asks for its buffer without throwing, and falls back
// to sorting in place without one.
void* operator new(size_t size, const std::nothrow_t&) noexcept {
  return malloc(size != 0 ? size : 1);
}
void* operator new[](size_t size, const std::nothrow_t&) noexcept {
  return malloc(size != 0 ? size : 1);
}
void operator delete(void* p, const std::nothrow_t&) noexcept { free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { free(p); }
