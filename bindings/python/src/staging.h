// staging.h: the rows a column call stages one chunk of a column in. The
// Python objects of a chunk are read into these rows with the interpreter
// lock held, the core converts the rows with it released, and the results
// become Python objects with it held again; so each row holds plain data
// only: a 64-bit number (a count or frames), a text of at most kWidth
// bytes, its size and a state byte that the call gives its own meaning.
#ifndef TCCONV_PYTHON_STAGING_H
#define TCCONV_PYTHON_STAGING_H

#include <Python.h>
#include <stddef.h>
#include <stdint.h>

namespace tcconv::python {

// Items a chunk holds: large enough that giving the lock up and taking it
// back costs nothing beside the chunk, small enough that the rows stay in
// cache.
inline constexpr Py_ssize_t kChunk = 4096;
// Below this many items the lock is kept.
inline constexpr Py_ssize_t kReleaseFrom = 256;

// The rows of one chunk, in one block: kChunk numbers, texts, sizes and
// states. Allocate raises MemoryError where the block cannot be had.
template <size_t kWidth>
struct StagingRows {
  int64_t* numbers = nullptr;
  char (*texts)[kWidth] = nullptr;
  uint8_t* sizes = nullptr;
  uint8_t* states = nullptr;

  StagingRows() = default;
  StagingRows(const StagingRows&) = delete;
  StagingRows& operator=(const StagingRows&) = delete;
  ~StagingRows() { PyMem_RawFree(block_); }

  bool Allocate() {
    constexpr size_t kRowBytes = sizeof(int64_t) + kWidth + 1 + 1;
    block_ = PyMem_RawMalloc(static_cast<size_t>(kChunk) * kRowBytes);
    if (block_ == nullptr) {
      PyErr_NoMemory();
      return false;
    }
    char* p = static_cast<char*>(block_);
    numbers = reinterpret_cast<int64_t*>(p);
    p += sizeof(int64_t) * kChunk;
    texts = reinterpret_cast<char(*)[kWidth]>(p);
    p += kWidth * kChunk;
    sizes = reinterpret_cast<uint8_t*>(p);
    states = sizes + kChunk;
    return true;
  }

 private:
  void* block_ = nullptr;
};

}  // namespace tcconv::python

#endif  // TCCONV_PYTHON_STAGING_H
