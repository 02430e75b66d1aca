// The answer of a file call (edl_abi.h, subs_abi.h) as it is written: a
// run of little-endian 32-bit words, laid out as edl_abi.h describes, that
// Finish copies into a block of malloc for the caller to free.
#ifndef TCCONV_ANSWER_BLOCK_H
#define TCCONV_ANSWER_BLOCK_H

#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include <string>
#include <string_view>
#include <vector>

#include "tcconv/files/text_file.hpp"
#include "tcconv/type_facts.hpp"

namespace tcconv_abi {

class Block {
 public:
  Block() { words_.assign(2, 0); }

  Block& Word(uint32_t w) {
    words_.push_back(w);
    return *this;
  }
  Block& Wide(int64_t v) {
    const uint64_t u = static_cast<uint64_t>(v);
    return Word(static_cast<uint32_t>(u)).Word(static_cast<uint32_t>(u >> 32));
  }
  Block& Text(std::string_view text) {
    Word(static_cast<uint32_t>(text.size()));
    const size_t at = words_.size();
    words_.resize(at + (text.size() + 3) / 4, 0);
    if (!text.empty()) memcpy(words_.data() + at, text.data(), text.size());
    return *this;
  }
  Block& Findings(const std::vector<tcconv::files::Finding>& findings) {
    Word(static_cast<uint32_t>(findings.size()));
    for (const tcconv::files::Finding& f : findings)
      Word(f.line).Word(f.column).Text(f.reason);
    return *this;
  }
  // The block with its size and status: 0, or 1 with a refusal's reason.
  void* Finish(uint32_t status = 0) {
    words_[0] = static_cast<uint32_t>(words_.size() * 4);
    words_[1] = status;
    void* out = malloc(words_.size() * 4);
    if (out != nullptr) memcpy(out, words_.data(), words_.size() * 4);
    return out;
  }

 private:
  std::vector<uint32_t> words_;
};

// An argument refused, with the reason.
inline void* Refused(std::string_view reason) {
  Block b;
  b.Text(reason);
  return b.Finish(1);
}

inline std::string_view View(const char* text, uint32_t size) noexcept {
  return text != nullptr ? std::string_view(text, size) : std::string_view();
}

// A type code the core names: one with an entry in the table of facts.
inline bool Known(uint32_t code) {
  return tcconv::FindTypeFacts(code) != nullptr;
}

// An operation's answer: the bytes, then the findings.
template <typename Result>
void* Answer(const Result& r) {
  Block b;
  b.Text(r.bytes).Findings(r.findings);
  return b.Finish();
}

}  // namespace tcconv_abi

#endif  // TCCONV_ANSWER_BLOCK_H
