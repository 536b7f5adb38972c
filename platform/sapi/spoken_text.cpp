#include "platform/sapi/spoken_text.h"

#include <cerrno>
#include <fstream>
#include <iterator>

#include "platform/sapi/failure.h"
#include "platform/sapi/sapi.h"
#include "platform/win/code_page.h"

namespace sapi {
namespace {

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

// Calls visit with each code point of UTF-16 text.
template <class Visit>
void ForEachCodePoint(std::u16string_view text, Visit visit) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t unit = text[i];
    const bool high = unit >= 0xD800 && unit <= 0xDBFF;
    const bool low = unit >= 0xDC00 && unit <= 0xDFFF;
    if (high && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      visit(0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (text[i + 1] - 0xDC00));
      ++i;
    } else {
      visit((high || low) ? U'\uFFFD' : static_cast<char32_t>(unit));
    }
  }
}

bool LooksLikeMarkup(std::u16string_view text) {
  const std::size_t first = text.find_first_not_of(u" \t\r\n");
  return first != std::u16string_view::npos && text[first] == u'<';
}

std::u16string DecodeFileText(const std::string& bytes) {
  if (bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF && static_cast<unsigned char>(bytes[1]) == 0xFE) {
    std::u16string text;
    text.reserve((bytes.size() - 2) / 2);
    for (std::size_t i = 2; i + 1 < bytes.size(); i += 2) {
      text.push_back(static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                           (static_cast<unsigned char>(bytes[i + 1]) << 8)));
    }
    return text;
  }
  if (bytes.empty()) return {};
  const int length = static_cast<int>(bytes.size());
  const int needed = MultiByteToWideChar(CP_ACP, 0, bytes.data(), length, nullptr, 0);
  std::u16string text(static_cast<std::size_t>(needed), u'\0');
  if (needed > 0) MultiByteToWideChar(CP_ACP, 0, bytes.data(), length, text.data(), needed);
  return text;
}

HRESULT ReadFileText(const WCHAR* name, std::u16string& text) {
  std::string path;
  ForEachCodePoint(name, [&](char32_t c) { AppendUtf8(path, c); });
  if (path.empty()) return ToHresult(Failure::kInvalidName);
  errno = 0;
  std::ifstream file(path, std::ios::binary);
  if (!file) return errno == 0 ? ToHresult(Failure::kFileNotFound) : HresultFromErrno(errno);
  const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  if (file.bad()) return ToHresult(Failure::kAccessDenied);
  text = DecodeFileText(bytes);
  return S_OK;
}

}  // namespace

HRESULT PrepareSpokenText(const WCHAR* text, DWORD flags, std::vector<Segment>& segments) {
  if (text == nullptr) return E_POINTER;
  std::u16string content;
  if ((flags & SPF_IS_FILENAME) != 0) {
    if (const HRESULT hr = ReadFileText(text, content); Failed(hr)) return hr;
  } else {
    content = text;
  }
  const bool markup = (flags & SPF_IS_XML) != 0 || ((flags & SPF_IS_NOT_XML) == 0 && LooksLikeMarkup(content));
  segments.clear();
  if (markup) {
    segments = ParseSapiXml(content);
  } else if (!content.empty()) {
    segments.push_back({std::move(content), 0, {}});
  }
  return S_OK;
}

TextPiece NextTextPiece(std::u16string_view text, std::size_t start) {
  // A piece for the loudspeakers is held in memory while the one before it plays: 300 characters of
  // Mandarin are about two minutes of audio, 5 MB.
  constexpr std::size_t kShortest = 100;
  constexpr std::size_t kLongest = 300;
  constexpr std::u16string_view kSentenceEnds = u"。！？；.!?;\n";
  if (text.size() - start <= kShortest) return {text.size(), false};
  const std::size_t found = text.find_first_of(kSentenceEnds, start + kShortest);
  if (found != std::u16string_view::npos && found < start + kLongest) return {found + 1, found + 1 < text.size()};
  std::size_t end = std::min(text.size(), start + kLongest);
  // Never between the halves of a surrogate pair.
  if (end < text.size() && text[end] >= 0xDC00 && text[end] <= 0xDFFF) --end;
  return {end, false};
}

std::string EngineText(std::u16string_view text, bool spell) {
  std::string utf8;
  utf8.reserve(text.size() * (spell ? 4 : 3));
  ForEachCodePoint(text, [&](char32_t c) {
    AppendUtf8(utf8, c);
    if (spell) utf8.push_back(' ');
  });
  return utf8;
}

}  // namespace sapi
