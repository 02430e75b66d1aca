// The least a line converter over the library can do, as the yardstick of
// the tcconv tool's throughput: standard input read in 64 KB blocks, one
// conversion per line, output gathered and written in 64 KB blocks. It
// reads only well-formed input (a count or a label per line, '\n' ended)
// and has no options, messages or checks beyond the conversion's own:
//
//   tcconv_minimal_io to-tc TYPE       counts -> full separated labels
//   tcconv_minimal_io to-frames TYPE   labels -> counts (the strict check)
//   tcconv_minimal_io check TYPE       labels -> valid / invalid: REASON
//   tcconv_minimal_io convert FROM TO  labels -> labels of TO, nearest frame
//
// Labels are written by tcconv::WriteText straight into the output block,
// as the tool writes them. A line it cannot convert gives an empty line, so
// that its output stays line for line beside its input; the exit status is
// then 1.
#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string_view>

#include "tcconv.h"
#include "tcconv.hpp"

namespace {

constexpr size_t kBlock = 1 << 16;

// Output gathered into one block, written when the next line might not
// fit.
class BlockWriter {
 public:
  ~BlockWriter() { Flush(); }
  // Room for one line of at most 256 bytes.
  char* Reserve() {
    if (kBlock - used_ < 256) Flush();
    return block_ + used_;
  }
  void Commit(char* end) { used_ = static_cast<size_t>(end - block_); }
  void Flush() {
    size_t done = 0;
    while (done < used_) {
      const ssize_t n = write(STDOUT_FILENO, block_ + done, used_ - done);
      if (n <= 0) {
        std::perror("tcconv_minimal_io: write");
        _exit(1);
      }
      done += static_cast<size_t>(n);
    }
    used_ = 0;
  }

 private:
  char block_[kBlock];
  size_t used_ = 0;
};

char* Put(char* out, std::string_view text) {
  std::memcpy(out, text.data(), text.size());
  return out + text.size();
}

// Calls convert(line, out) for each line of standard input, without its
// '\n'; convert returns the end of what it wrote, or nullptr when it could
// not convert the line.
template <typename Convert>
int EachLine(Convert convert) {
  static char block[2 * kBlock];
  BlockWriter out;
  size_t kept = 0;  // the start of a line carried over from the last block
  bool bad = false;
  for (;;) {
    const ssize_t n = read(STDIN_FILENO, block + kept, kBlock);
    if (n < 0) {
      std::perror("tcconv_minimal_io: read");
      return 1;
    }
    const size_t end = kept + static_cast<size_t>(n);
    size_t at = 0;
    for (;;) {
      const void* nl = std::memchr(block + at, '\n', end - at);
      if (nl == nullptr) break;
      const size_t stop =
          static_cast<size_t>(static_cast<const char*>(nl) - block);
      char* line_out = out.Reserve();
      char* wrote = convert(std::string_view(block + at, stop - at), line_out);
      if (wrote == nullptr) {
        bad = true;
        wrote = line_out;
      }
      *wrote++ = '\n';
      out.Commit(wrote);
      at = stop + 1;
    }
    if (n == 0) break;
    kept = end - at;
    if (kept > kBlock) {
      std::fprintf(stderr, "tcconv_minimal_io: a line longer than 64 KB\n");
      return 1;
    }
    std::memmove(block, block + at, kept);
  }
  return bad ? 1 : 0;
}

std::optional<tcconv::Type> TypeArgument(const char* text) {
  const auto type = tcconv::TypeFromSpelling(text);
  if (!type) std::fprintf(stderr, "tcconv_minimal_io: no type %s\n", text);
  return type;
}

int Usage() {
  std::fprintf(stderr,
               "usage: tcconv_minimal_io to-tc|to-frames|check TYPE\n"
               "       tcconv_minimal_io convert FROM TO\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return Usage();
  const std::string_view command = argv[1];
  const auto type = TypeArgument(argv[2]);
  if (!type) return 2;
  const uint32_t word = static_cast<uint32_t>(*type);
  const tcconv::TypeWord check_word = tcconv::TypeWord::FromRaw(word);
  if (command == "to-tc" && argc == 3) {
    const tcconv::TypeWord text_word =
        tcconv::TypeWord::FromRaw(word | TC_SEPARATORS | TC_FULL);
    return EachLine([&](std::string_view line, char* out) -> char* {
      uint32_t count = 0;
      const char* end = line.data() + line.size();
      const auto read = std::from_chars(line.data(), end, count);
      if (read.ec != std::errc() || read.ptr != end) return nullptr;
      return out + tcconv::WriteText(count, text_word, out);
    });
  }
  if (command == "to-frames" && argc == 3) {
    return EachLine([&](std::string_view line, char* out) -> char* {
      const tcconv::CheckResult c = tcconv::CheckLabel(line, check_word);
      if (!c.valid) return nullptr;
      return std::to_chars(out, out + 16, c.count).ptr;
    });
  }
  if (command == "check" && argc == 3) {
    return EachLine([&](std::string_view line, char* out) -> char* {
      const tcconv::CheckResult c = tcconv::CheckLabel(line, check_word);
      if (c.valid) return Put(out, "valid");
      return Put(Put(out, "invalid: "), c.reason.view());
    });
  }
  if (command == "convert" && argc == 4) {
    const auto to = TypeArgument(argv[3]);
    if (!to) return 2;
    return EachLine([&](std::string_view line, char* out) -> char* {
      const tcconv::ParseResult from = tcconv::Timecode::Parse(line, *type);
      if (!from) return nullptr;
      const auto moved = from.timecode->ConvertTo(*to);
      if (!moved) return nullptr;
      return out + tcconv::WriteText(moved->count(),
                                     moved->type() | tcconv::Flags::kFull |
                                         tcconv::Flags::kSeparators,
                                     out);
    });
  }
  return Usage();
}
