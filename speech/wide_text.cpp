#include "speech/wide_text.h"

#include <new>

#include "platform/win/code_page.h"

std::optional<BString> ToWideText(const char* text) {
  if (!text) return BString{};
  const int units = MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
  if (units <= 0) return std::nullopt;
  const std::unique_ptr<WCHAR[]> buffer(new (std::nothrow) WCHAR[units]);
  if (!buffer || MultiByteToWideChar(CP_ACP, 0, text, -1, buffer.get(), units) != units) return std::nullopt;
  // The length is known: the string takes the converted units without measuring them again.
  BString wide(SysAllocStringLen(buffer.get(), static_cast<UINT>(units - 1)));
  if (!wide) return std::nullopt;
  return wide;
}
