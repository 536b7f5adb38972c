#include "platform/win/icu_code_pages.h"

#include <unicode/ucnv.h>
#include <unicode/ustring.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <vector>

namespace win_detail {
namespace {

struct ConverterCloser {
  void operator()(UConverter* converter) const { ucnv_close(converter); }
};
using Converter = std::unique_ptr<UConverter, ConverterCloser>;

// Exact mappings only: no best-fit fallbacks, and what the code page lacks is skipped rather than
// substituted, so that each result unit can be traced to its source by the offsets.
Converter OpenWindows936() {
  UErrorCode error = U_ZERO_ERROR;
  Converter converter(ucnv_open("windows-936", &error));
  if (U_FAILURE(error)) return nullptr;
  ucnv_setFallback(converter.get(), false);
  ucnv_setToUCallBack(converter.get(), UCNV_TO_U_CALLBACK_SKIP, nullptr, nullptr, nullptr, &error);
  ucnv_setFromUCallBack(converter.get(), UCNV_FROM_U_CALLBACK_SKIP, nullptr, nullptr, nullptr, &error);
  if (U_FAILURE(error)) return nullptr;
  return converter;
}

// Decodes the sequences, each size bytes long, and calls take(index, character) for each one that gave
// exactly one UTF-16 unit.
template <typename Take>
void DecodeEach(UConverter* converter, const std::vector<char>& sequences, std::size_t size, Take take) {
  std::vector<char16_t> units(sequences.size());
  std::vector<int32_t> offsets(units.size());
  const char* source = sequences.data();
  char16_t* target = units.data();
  UErrorCode error = U_ZERO_ERROR;
  ucnv_resetToUnicode(converter);
  ucnv_toUnicode(converter, &target, units.data() + units.size(), &source, sequences.data() + sequences.size(),
                 offsets.data(), true, &error);
  if (U_FAILURE(error)) return;
  const std::size_t count = static_cast<std::size_t>(target - units.data());
  for (std::size_t i = 0; i < count; ++i) {
    const bool alone = (i == 0 || offsets[i - 1] != offsets[i]) && (i + 1 == count || offsets[i + 1] != offsets[i]);
    if (alone && offsets[i] % size == 0) take(static_cast<std::size_t>(offsets[i]) / size, units[i]);
  }
}

bool IsTrailByte(int byte) { return byte >= 0x40 && byte <= 0xFE && byte != 0x7F; }

void FillDecoding(UConverter* converter, GbkTables& tables) {
  // One byte: ASCII, 0x80 (the euro sign) and 0xFF, which the code page gives a Private Use character of
  // its own, so that a stray 0xFF in a file survives an open and a save.
  std::vector<char> singles;
  for (int byte = 0; byte <= 0x80; ++byte) singles.push_back(static_cast<char>(byte));
  singles.push_back(static_cast<char>(0xFF));
  DecodeEach(converter, singles, 1, [&](std::size_t index, char16_t unit) {
    tables.single[index < 0x81 ? index : 0xFF] = unit;
  });

  std::vector<char> pairs;
  std::vector<std::size_t> places;
  for (int lead = 0x81; lead <= 0xFE; ++lead) {
    for (int trail = 0; trail < 256; ++trail) {
      if (!IsTrailByte(trail)) continue;
      pairs.push_back(static_cast<char>(lead));
      pairs.push_back(static_cast<char>(trail));
      places.push_back(static_cast<std::size_t>(lead - 0x81) * 256 + trail);
    }
  }
  DecodeEach(converter, pairs, 2, [&](std::size_t index, char16_t unit) {
    tables.pair[places[index]] = unit;
    tables.lead[0x81 + places[index] / 256] = true;
  });
}

char16_t Decoded(const GbkTables& tables, std::uint16_t bytes) {
  if (bytes < 0x100) return tables.single[bytes];
  const unsigned lead = bytes >> 8;
  return tables.lead[lead] ? tables.Pair(static_cast<unsigned char>(lead), bytes & 0xFF) : GbkTables::NoCharacter;
}

// Every unit that is no surrogate, encoded at once; the offsets tell which unit each byte came from.
void FillEncoding(UConverter* converter, GbkTables& tables) {
  std::vector<char16_t> units;
  for (unsigned unit = 0; unit < 0x10000; ++unit) {
    if (unit < 0xD800 || unit > 0xDFFF) units.push_back(static_cast<char16_t>(unit));
  }
  std::vector<char> bytes(units.size() * 4);
  std::vector<int32_t> offsets(bytes.size());
  const char16_t* source = units.data();
  char* target = bytes.data();
  UErrorCode error = U_ZERO_ERROR;
  ucnv_fromUnicode(converter, &target, bytes.data() + bytes.size(), &source, units.data() + units.size(),
                   offsets.data(), true, &error);
  if (U_FAILURE(error)) return;
  const std::size_t count = static_cast<std::size_t>(target - bytes.data());
  for (std::size_t i = 0; i < count;) {
    const char16_t unit = units[static_cast<std::size_t>(offsets[i])];
    const bool twoBytes = i + 1 < count && offsets[i + 1] == offsets[i];
    const auto first = static_cast<unsigned char>(bytes[i]);
    const std::uint16_t code = twoBytes ? static_cast<std::uint16_t>(first << 8 | static_cast<unsigned char>(bytes[i + 1])) : first;
    // Only mappings that decode back: the code page gives each character one sequence.
    if (Decoded(tables, code) == unit) tables.bytes[unit] = code;
    i += twoBytes ? 2 : 1;
  }
}

std::unique_ptr<GbkTables> BuildGbkTables() {
  auto tables = std::make_unique<GbkTables>();
  tables->single.fill(GbkTables::NoCharacter);
  tables->lead.fill(false);
  tables->pair.fill(GbkTables::NoCharacter);
  tables->bytes.fill(GbkTables::NoBytes);
  if (Converter converter = OpenWindows936()) {
    FillDecoding(converter.get(), *tables);
    FillEncoding(converter.get(), *tables);
  }
  return tables;
}

int32_t Capacity(std::size_t capacity) { return static_cast<int32_t>(std::min<std::size_t>(capacity, INT32_MAX)); }

}  // namespace

const GbkTables& Gbk() {
  // Never destroyed: threads that still convert while the process exits find the tables in place.
  static const GbkTables& tables = *BuildGbkTables().release();
  return tables;
}

std::ptrdiff_t Utf8ToUtf16(std::string_view bytes, char16_t* out, std::size_t capacity) {
  if (bytes.size() > INT32_MAX) return -1;
  int32_t length = 0;
  UErrorCode error = U_ZERO_ERROR;
  u_strFromUTF8WithSub(out, out ? Capacity(capacity) : 0, &length, bytes.data(), static_cast<int32_t>(bytes.size()),
                       0xFFFD, nullptr, &error);
  return U_FAILURE(error) && error != U_BUFFER_OVERFLOW_ERROR ? -1 : length;
}

std::ptrdiff_t Utf16ToUtf8(std::u16string_view text, char* out, std::size_t capacity, bool* substituted) {
  if (text.size() > INT32_MAX) return -1;
  int32_t length = 0;
  int32_t substitutions = 0;
  UErrorCode error = U_ZERO_ERROR;
  u_strToUTF8WithSub(out, out ? Capacity(capacity) : 0, &length, text.data(), static_cast<int32_t>(text.size()),
                     0xFFFD, &substitutions, &error);
  if (substituted) *substituted = substitutions > 0;
  return U_FAILURE(error) && error != U_BUFFER_OVERFLOW_ERROR ? -1 : length;
}

}  // namespace win_detail
