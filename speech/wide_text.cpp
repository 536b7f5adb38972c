#include "speech/wide_text.h"

#include "platform/win/code_page.h"

std::optional<BString> ToWideText(const char* text) {
  if (!text) return BString{};
  const int units = MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
  if (units <= 0) return std::nullopt;
  // Decoded straight into the string, whose zero after its length takes the text's terminator.
  BString wide(SysAllocStringLen(nullptr, static_cast<UINT>(units - 1)));
  if (!wide || MultiByteToWideChar(CP_ACP, 0, text, -1, wide.get(), units) != units) return std::nullopt;
  return wide;
}
