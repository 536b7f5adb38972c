// The SAPI markup parser on any text: it never fails, reads nothing past its input, keeps every setting in
// range and gives out no more text than it was given. Each byte is one UTF-16 unit, so that markup written
// as plain ASCII mutates well; after a UTF-16 byte order mark the rest is UTF-16 itself.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/sapi/spoken_text.h"

namespace {

std::u16string Units(const std::uint8_t* data, std::size_t size) {
  std::u16string text;
  if (size >= 2 && data[0] == 0xFF && data[1] == 0xFE) {
    for (std::size_t i = 2; i + 1 < size; i += 2) text.push_back(static_cast<char16_t>(data[i] | (data[i + 1] << 8)));
  } else {
    text.assign(data, data + size);
  }
  return text;
}

void Check(bool holds) {
  if (!holds) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::u16string markup = Units(data, size);
  std::size_t spoken = 0;
  for (const sapi::Segment& segment : sapi::ParseSapiXml(markup)) {
    Check(segment.silenceMilliseconds >= 0 && segment.silenceMilliseconds <= 60'000);
    Check(segment.silenceMilliseconds > 0 ? segment.text.empty() : !segment.text.empty());
    const sapi::Prosody& p = segment.prosody;
    Check(p.volume >= 0 && p.volume <= 100 && p.rate >= -10 && p.rate <= 10 && p.pitch >= -10 && p.pitch <= 10);
    spoken += segment.text.size();
  }
  Check(spoken <= markup.size());
  return 0;
}
