/*
 * Converts text between the code page and UTF-16, and copies text into heap blocks. Both
 * conversions call the system function twice, first without a buffer to learn the size, then to
 * fill it. Lengths are passed explicitly, so embedded zeros survive and no terminator is counted.
 */
#include "platform/runtime/gbk_text.h"

#include <cstring>

#include "platform/runtime/runtime.h"
#include "platform/win/code_page.h"

namespace runtime {

QString FromGbk(std::string_view gbk) {
  if (gbk.empty()) return {};
  const int size = static_cast<int>(gbk.size());
  const int units = MultiByteToWideChar(CP_ACP, 0, gbk.data(), size, nullptr, 0);
  QString text(units, Qt::Uninitialized);
  MultiByteToWideChar(CP_ACP, 0, gbk.data(), size, reinterpret_cast<WCHAR*>(text.data()), units);
  return text;
}

std::string ToGbk(const QString& text) {
  if (text.isEmpty()) return {};
  const auto* wide = reinterpret_cast<const WCHAR*>(text.utf16());
  const int units = static_cast<int>(text.size());
  const int size = WideCharToMultiByte(CP_ACP, 0, wide, units, nullptr, 0, nullptr, nullptr);
  std::string gbk(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_ACP, 0, wide, units, gbk.data(), size, nullptr, nullptr);
  return gbk;
}

std::string_view GbkView(const char* text) { return text == nullptr ? std::string_view{} : std::string_view{text}; }

// The caller owns the block. Three bytes of text take a block of four, with the zero at index 3.
char* NewHeapText(std::string_view gbk) {
  if (gbk.empty()) return nullptr;
  auto* block = static_cast<char*>(AllocateMemory(static_cast<std::int32_t>(gbk.size() + 1)));
  std::memcpy(block, gbk.data(), gbk.size());
  block[gbk.size()] = '\0';
  return block;
}

}  // namespace runtime
