// What turns a Speak call's input into the engine's text: plain text, markup or a file's bytes, then cut
// into pieces and made UTF-8. The first byte chooses how the rest is taken (bit 0: a file's bytes, else
// one UTF-16 unit per byte up to the first zero; bit 1: SPF_IS_XML; bit 2: SPF_IS_NOT_XML). Every piece
// moves forward, ends inside its text and never splits a surrogate pair.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sapi/sapi.h"
#include "platform/sapi/spoken_text.h"

namespace {

void Check(bool holds) {
  if (!holds) std::abort();
}

bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }
bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }

void CheckPieces(const sapi::Segment& segment) {
  const std::u16string_view text = segment.text;
  for (std::size_t start = 0; start < text.size();) {
    const sapi::TextPiece piece = sapi::NextTextPiece(text, start);
    Check(piece.end > start && piece.end <= text.size());
    Check(!(piece.end < text.size() && IsHighSurrogate(text[piece.end - 1]) && IsLowSurrogate(text[piece.end])));
    const std::string utf8 = sapi::EngineText(text.substr(start, piece.end - start), segment.prosody.spell);
    Check(utf8.size() <= (piece.end - start) * 4);
    start = piece.end;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::uint8_t mode = data[0];
  const DWORD flags = ((mode & 2) != 0 ? SPF_IS_XML : 0) | ((mode & 4) != 0 ? SPF_IS_NOT_XML : 0);
  std::vector<sapi::Segment> segments;
  HRESULT hr = S_OK;
  if ((mode & 1) != 0) {
    sapi::PrepareFileText(std::string_view(reinterpret_cast<const char*>(data + 1), size - 1),
                          flags | SPF_IS_FILENAME, segments);
  } else {
    std::u16string text(data + 1, data + size);
    text.resize(text.find(u'\0') == std::u16string::npos ? text.size() : text.find(u'\0'));
    hr = sapi::PrepareSpokenText(text.c_str(), flags, segments);
  }
  Check(Succeeded(hr));
  for (const sapi::Segment& segment : segments) CheckPieces(segment);
  return 0;
}
