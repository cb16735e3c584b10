#include "text/gbk.h"

#include <iconv.h>

#include <cerrno>
#include <new>
#include <string>

#include "runtime/value_memory.h"
#include "text/gbk_character_length.h"

namespace quorvel {
namespace {

// Makes `text` `bytes` long; memory that cannot be had is reported with the size asked.
void Resize(std::string& text, std::size_t bytes) {
  try {
    text.resize(bytes);
  } catch (const std::bad_alloc&) {
    throw OutOfMemory(bytes);
  }
}

// One iconv conversion descriptor, closed when it goes out of scope.
class Converter {
 public:
  Converter(const char* to, const char* from) : descriptor_(iconv_open(to, from)) {
    if (descriptor_ == reinterpret_cast<iconv_t>(-1)) {
      const int reason = errno;
      // EINVAL: the C library has no such converter (its gconv modules lack or cannot load
      // it); the message names the converter, as "Invalid argument" alone does not.
      throw GbkConversionError(reason, std::generic_category(),
                               reason == EINVAL ? std::string("no converter from ") + from +
                                                      " to " + to + " (iconv_open)"
                                                : std::string("iconv_open"));
    }
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;
  ~Converter() { iconv_close(descriptor_); }

  // Converts `input` in one pass, straight into the result. Where a character cannot be
  // converted or the input is malformed, writes `replacement`, skips `skip(rest)` bytes of the
  // input and goes on with the same conversion. `most_bytes` is the longest the result can
  // be, so its memory is normally asked for once; if it was too little, the result grows.
  template <typename Skip>
  std::string Convert(std::string_view input, Skip skip, std::string_view replacement,
                      std::size_t most_bytes) {
    std::string output;
    Resize(output, most_bytes);
    std::size_t written = 0;
    char* in = const_cast<char*>(input.data());  // iconv's signature; the input is not changed
    std::size_t in_left = input.size();
    while (in_left > 0) {
      char* out = output.data() + written;
      std::size_t out_left = output.size() - written;
      const std::size_t result = iconv(descriptor_, &in, &in_left, &out, &out_left);
      written = static_cast<std::size_t>(out - output.data());
      if (result != static_cast<std::size_t>(-1)) continue;
      if (errno == E2BIG) {
        Resize(output, 2 * output.size() + 16);
        continue;
      }
      if (errno != EILSEQ && errno != EINVAL) {
        throw GbkConversionError(errno, std::generic_category(), "iconv");
      }
      if (output.size() - written < replacement.size()) {
        Resize(output, 2 * output.size() + replacement.size());
      }
      output.replace(written, replacement.size(), replacement);
      written += replacement.size();
      const std::size_t skipped = skip(std::string_view(in, in_left));
      in += skipped;
      in_left -= skipped;
    }
    output.resize(written);
    return output;
  }

 private:
  iconv_t descriptor_;
};

// A wide character stands for exactly one character of the text.
std::size_t OneWideCharacter(std::string_view /*rest*/) { return sizeof(wchar_t); }

}  // namespace

// glibc converts UTF-8 to GBK in two steps, through its wide characters. When the second step
// meets a character that GBK lacks, the first step converts its whole buffer again (thousands
// of characters) to find where it stopped, so a text of such characters took quadratic time.
// Decoding to wide characters first leaves each conversion one step: the decoding stops only
// at malformed bytes, and the conversion to GBK stops at each unmappable character at no
// extra cost.
std::string Utf8ToGbk(std::string_view utf8) {
  static const wchar_t kQuestionMark = L'?';
  const std::string wide =
      Converter("WCHAR_T", "UTF-8")
          .Convert(utf8, Utf8CharacterLength,
                   {reinterpret_cast<const char*>(&kQuestionMark), sizeof kQuestionMark},
                   utf8.size() * sizeof(wchar_t));
  // A character of n UTF-8 bytes takes at most n GBK bytes, and "?" stands for one or more.
  return Converter("GBK", "WCHAR_T").Convert(wide, OneWideCharacter, "?", utf8.size());
}

// GBK to UTF-8 stops only in its first step, which costs nothing extra. A GBK byte becomes at
// most three UTF-8 bytes (the single byte 0x80 is the euro sign).
std::string GbkToUtf8(std::string_view gbk) {
  return Converter("UTF-8", "GBK").Convert(gbk, GbkCharacterLength, "?", 3 * gbk.size());
}

}  // namespace quorvel
