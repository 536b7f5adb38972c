#include "platform/runtime/internal/gbk_text.h"

#include <cstring>
#include <limits>

#include "platform/runtime/runtime.h"
#include "platform/win/code_page.h"

namespace runtime {
namespace {

constexpr std::size_t kLongest = std::numeric_limits<std::int32_t>::max() - 1;   // a heap block holds a zero too

const WCHAR* WideOf(const QString& text) { return reinterpret_cast<const WCHAR*>(text.utf16()); }

// The GBK size of the text; 0 when it is empty or too long.
int GbkSize(const QString& text, bool* replaced) {
  if (text.isEmpty() || static_cast<std::size_t>(text.size()) > kLongest) return 0;
  BOOL used = FALSE;
  const int size = WideCharToMultiByte(CP_ACP, 0, WideOf(text), static_cast<int>(text.size()), nullptr, 0, nullptr,
                                       replaced ? &used : nullptr);
  if (replaced) *replaced = used != FALSE;
  return static_cast<std::size_t>(size) > kLongest ? 0 : size;
}

void EncodeInto(const QString& text, char* gbk, int size) {
  WideCharToMultiByte(CP_ACP, 0, WideOf(text), static_cast<int>(text.size()), gbk, size, nullptr, nullptr);
}

}  // namespace

QString FromGbk(std::string_view gbk) {
  if (gbk.empty() || gbk.size() > kLongest) return {};
  const int size = static_cast<int>(gbk.size());
  const int units = MultiByteToWideChar(CP_ACP, 0, gbk.data(), size, nullptr, 0);
  QString text(units, Qt::Uninitialized);
  MultiByteToWideChar(CP_ACP, 0, gbk.data(), size, reinterpret_cast<WCHAR*>(text.data()), units);
  return text;
}

QString FromGbkAsHeld(std::string_view gbk) {
  QString text = FromGbk(gbk);
  text.replace(QChar::ReplacementCharacter, QLatin1Char('?'));
  return text;
}

std::string ToGbk(const QString& text, bool* replaced) {
  const int size = GbkSize(text, replaced);
  std::string gbk(static_cast<std::size_t>(size), '\0');
  if (size > 0) EncodeInto(text, gbk.data(), size);
  return gbk;
}

std::string_view GbkView(const char* text) { return text == nullptr ? std::string_view{} : std::string_view{text}; }

char* NewHeapText(std::string_view gbk) {
  if (gbk.empty() || gbk.size() > kLongest) return nullptr;
  auto* block = static_cast<char*>(AllocateMemory(static_cast<std::int32_t>(gbk.size() + 1)));
  std::memcpy(block, gbk.data(), gbk.size());
  block[gbk.size()] = '\0';
  return block;
}

char* NewHeapGbk(const QString& text) {
  const int size = GbkSize(text, nullptr);
  if (size == 0) return nullptr;
  auto* block = static_cast<char*>(AllocateMemory(size + 1));
  EncodeInto(text, block, size);
  block[size] = '\0';
  return block;
}

}  // namespace runtime
