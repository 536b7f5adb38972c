#include "speech/description_match.h"

#include <cstring>
#include <memory>
#include <new>
#include <string_view>

#include "platform/win/code_page.h"
#include "speech/owned_memory.h"

namespace {
constexpr std::string_view EnglishKeyword = "chinese";
// 中文 in GBK, compared as these bytes whatever the system code page is.
constexpr std::string_view ChineseKeyword = "\xD6\xD0\xCE\xC4";

// The description in the system code page, terminator included; null when it cannot be made.
CoTaskMemory<char> NarrowCopy(const WCHAR* description, int& size) {
  if (!description) return nullptr;
  size = WideCharToMultiByte(CP_ACP, 0, description, -1, nullptr, 0, nullptr, nullptr);
  if (size <= 0) return nullptr;
  CoTaskMemory<char> copy(static_cast<char*>(CoTaskMemAlloc(static_cast<std::size_t>(size))));
  if (!copy || WideCharToMultiByte(CP_ACP, 0, description, -1, copy.get(), size, nullptr, nullptr) != size)
    return nullptr;
  return copy;
}

// True when keyword starts at one of the text's character boundaries in the system code page.
bool ContainsAtCharacterBoundary(std::string_view text, std::string_view keyword) {
  for (std::size_t at = 0; at < text.size();) {
    if (text.substr(at).starts_with(keyword)) return true;
    at += IsDBCSLeadByte(static_cast<BYTE>(text[at])) && at + 1 < text.size() ? 2 : 1;
  }
  return false;
}

DescriptionMatch NamesChinese(const char* narrow, int size) {
  const std::unique_ptr<char[]> lowered(new (std::nothrow) char[static_cast<std::size_t>(size)]);
  if (!lowered) return DescriptionMatch::OutOfMemory;
  std::memcpy(lowered.get(), narrow, static_cast<std::size_t>(size));
  CharLowerBuffA(lowered.get(), static_cast<DWORD>(size - 1));
  const std::string_view text(lowered.get());
  const bool names = ContainsAtCharacterBoundary(text, EnglishKeyword) || ContainsAtCharacterBoundary(text, ChineseKeyword);
  return names ? DescriptionMatch::Yes : DescriptionMatch::No;
}
}  // namespace

DescriptionMatch MatchDescription(const WCHAR* description, const char* name) {
  int size = 0;
  const CoTaskMemory<char> narrow = NarrowCopy(description, size);
  if (!narrow) return DescriptionMatch::No;
  if (name) return std::strcmp(name, narrow.get()) == 0 ? DescriptionMatch::Yes : DescriptionMatch::No;
  return NamesChinese(narrow.get(), size);
}
