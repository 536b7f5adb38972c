/*
 * Both directions go through the ANSI code page calls with explicit lengths, so those calls write
 * no terminating zero and the heap functions add it themselves. GbkSize measures and EncodeInto
 * writes for both encoders; EncodeInto checks nothing, so its callers must size the buffer from
 * GbkSize first. A size of 0 stands for empty, too long and failed alike.
 */
#include "platform/runtime/internal/gbk_text.h"

#include <cstring>
#include <limits>

#include "platform/runtime/runtime.h"
#include "platform/win/code_page.h"

namespace runtime {
namespace {

constexpr std::size_t LongestText = std::numeric_limits<std::int32_t>::max() - 1;   // a heap block holds a zero too

const WCHAR* WideOf(const QString& text) { return reinterpret_cast<const WCHAR*>(text.utf16()); }

// The GBK size of the text; 0 when it is empty or too long.
int GbkSize(const QString& text, bool* replaced) {
  if (text.isEmpty() || static_cast<std::size_t>(text.size()) > LongestText) return 0;
  BOOL used = FALSE;
  const int size = WideCharToMultiByte(CP_ACP, 0, WideOf(text), static_cast<int>(text.size()), nullptr, 0, nullptr,
                                       replaced ? &used : nullptr);
  if (replaced) *replaced = used != FALSE;
  // A negative size turns into a huge unsigned value, so this one comparison rejects it along with
  // sizes that leave no room for the zero.
  return static_cast<std::size_t>(size) > LongestText ? 0 : size;
}

// Returns the number of bytes written; the room is known to suffice.
std::size_t EncodeInto(QStringView text, char* gbk, std::size_t room) {
  return static_cast<std::size_t>(WideCharToMultiByte(CP_ACP, 0, reinterpret_cast<const WCHAR*>(text.utf16()),
                                                      static_cast<int>(text.size()), gbk, static_cast<int>(room),
                                                      nullptr, nullptr));
}

}  // namespace

QString FromGbk(std::string_view gbk) {
  if (gbk.empty() || gbk.size() > LongestText) return {};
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
  if (size > 0) EncodeInto(text, gbk.data(), gbk.size());
  return gbk;
}

std::string_view GbkView(const char* text) { return text == nullptr ? std::string_view{} : std::string_view{text}; }

char* NewHeapText(std::string_view gbk) {
  if (gbk.empty() || gbk.size() > LongestText) return nullptr;
  // The bound above keeps the sum within 32 bits: at most 2147483646 bytes plus the zero. The
  // caller owns the block.
  auto* block = static_cast<char*>(AllocateMemory(static_cast<std::int32_t>(gbk.size() + 1)));
  std::memcpy(block, gbk.data(), gbk.size());
  block[gbk.size()] = '\0';
  return block;
}

char* NewHeapGbkWithCrLf(const QString& text) {
  const int size = GbkSize(text, nullptr);
  const auto lineFeeds = static_cast<std::size_t>(text.count(QLatin1Char('\n')));
  // The measured size already counts each LF as one byte, so only the CRs are added: "a\nb"
  // measures 3, gives 4 here and takes a block of 5.
  const std::size_t blockSize = static_cast<std::size_t>(size) + lineFeeds;
  if (size == 0 || blockSize > LongestText) return nullptr;
  auto* block = static_cast<char*>(AllocateMemory(static_cast<std::int32_t>(blockSize + 1)));
  // Line by line, a CR before each LF: one pass over the text, and no widened copy of it.
  std::size_t written = 0;
  for (qsizetype start = 0;;) {
    const qsizetype lineFeed = text.indexOf(QLatin1Char('\n'), start);
    const QStringView line = QStringView(text).sliced(start, (lineFeed < 0 ? text.size() : lineFeed) - start);
    // An empty line is skipped because the code page call takes a length of 0 as an error. Cutting
    // at LFs splits no character, so the lines' sizes add up to the measured total.
    if (!line.isEmpty()) written += EncodeInto(line, block + written, blockSize - written);
    if (lineFeed < 0) break;
    block[written++] = '\r';
    block[written++] = '\n';
    start = lineFeed + 1;
  }
  block[written] = '\0';
  return block;
}

}  // namespace runtime
