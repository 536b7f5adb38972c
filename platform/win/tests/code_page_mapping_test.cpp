// The GBK code page against glibc's iconv, an independent implementation of the same code page, over
// every one- and two-byte sequence and every BMP code point. Where glibc has no mapping, Windows' code page
// has its user-defined areas and the unassigned cells of the symbol rows in the Private Use Area.
#include <iconv.h>

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>

#include "platform/win/code_page.h"

namespace {

// One conversion through iconv: the result when the whole input converts, nothing when it is refused.
class Iconv final {
 public:
  Iconv(const char* to, const char* from) : descriptor_(iconv_open(to, from)) {}
  ~Iconv() { if (descriptor_ != reinterpret_cast<iconv_t>(-1)) iconv_close(descriptor_); }
  Iconv(const Iconv&) = delete;
  Iconv& operator=(const Iconv&) = delete;
  bool Valid() const { return descriptor_ != reinterpret_cast<iconv_t>(-1); }

  std::optional<std::string> Convert(std::string in) {
    iconv(descriptor_, nullptr, nullptr, nullptr, nullptr);
    char out[16];
    char* source = in.data();
    std::size_t sourceLeft = in.size();
    char* target = out;
    std::size_t targetLeft = sizeof out;
    if (iconv(descriptor_, &source, &sourceLeft, &target, &targetLeft) == static_cast<std::size_t>(-1) ||
        iconv(descriptor_, nullptr, nullptr, &target, &targetLeft) == static_cast<std::size_t>(-1) || sourceLeft != 0) {
      return std::nullopt;
    }
    return std::string(out, target);
  }

 private:
  iconv_t descriptor_;
};

std::u16string Decode(const std::string& bytes) {
  WCHAR wide[4] = {};
  const int size = MultiByteToWideChar(CP_GBK, 0, bytes.data(), static_cast<int>(bytes.size()), wide, 4);
  EXPECT_EQ(MultiByteToWideChar(CP_GBK, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0), size);
  return std::u16string(wide, static_cast<std::size_t>(size));
}

std::u16string Utf16(const std::string& units) {
  return std::u16string(reinterpret_cast<const char16_t*>(units.data()), units.size() / 2);
}

std::string Pair(int lead, int trail) { return {static_cast<char>(lead), static_cast<char>(trail)}; }

// Windows numbers the three user-defined areas row by row from U+E000.
std::optional<char16_t> UserDefined(int lead, int trail) {
  auto valid = [](int t) { return t != 0x7F; };
  if (lead >= 0xAA && lead <= 0xAF && trail >= 0xA1 && trail <= 0xFE) return 0xE000 + (lead - 0xAA) * 94 + (trail - 0xA1);
  if (lead >= 0xF8 && lead <= 0xFE && trail >= 0xA1 && trail <= 0xFE) return 0xE234 + (lead - 0xF8) * 94 + (trail - 0xA1);
  if (lead >= 0xA1 && lead <= 0xA7 && trail >= 0x40 && trail <= 0xA0 && valid(trail)) {
    return 0xE4C6 + (lead - 0xA1) * 96 + (trail - 0x40) - (trail > 0x7F ? 1 : 0);
  }
  return std::nullopt;
}

TEST(CodePageMapping, EverySequenceDecodesAsGlibcOrIntoThePrivateUseArea) {
  Iconv glibc("UTF-16LE", "GBK");
  ASSERT_TRUE(glibc.Valid());
  for (int byte = 0; byte < 256; ++byte) {
    const std::string single(1, static_cast<char>(byte));
    const auto expected = glibc.Convert(single);
    if (byte == 0xFF) continue;
    EXPECT_EQ(Decode(single), expected ? Utf16(*expected) : u"\uFFFD") << byte;
  }
  EXPECT_EQ(Decode("\x80"), u"\u20AC");
  // glibc lacks it; the code page gives 0xFF a Private Use character of its own.
  EXPECT_EQ(Decode("\xFF"), u"\uF8F5");

  std::set<char16_t> privateUse;
  int userDefined = 0;
  for (int lead = 0x81; lead <= 0xFE; ++lead) {
    for (int trail = 0; trail < 256; ++trail) {
      SCOPED_TRACE(testing::Message() << std::hex << lead << " " << trail);
      const std::string bytes = Pair(lead, trail);
      const std::u16string wide = Decode(bytes);
      if (const auto expected = glibc.Convert(bytes)) {
        ASSERT_EQ(wide, Utf16(*expected));
      } else if (trail < 0x40 || trail == 0x7F || trail == 0xFF) {
        // No pair: the lead byte alone is malformed, and decoding goes on at the second byte.
        ASSERT_EQ(wide, u'\uFFFD' + Decode(std::string(1, static_cast<char>(trail))));
      } else {
        ASSERT_EQ(wide.size(), 1u);
        if (const auto area = UserDefined(lead, trail)) {
          ASSERT_EQ(wide[0], *area);
          ++userDefined;
        } else {
          ASSERT_GE(wide[0], 0xE766);
          ASSERT_LE(wide[0], 0xE864);
        }
        privateUse.insert(wide[0]);
      }
    }
  }
  EXPECT_EQ(userDefined, 1894);
  // Each of U+E000 to U+E864 once: 2,149 sequences that glibc lacks.
  EXPECT_EQ(privateUse.size(), 0xE865u - 0xE000u);
  EXPECT_EQ(*privateUse.begin(), 0xE000);
  EXPECT_EQ(*privateUse.rbegin(), 0xE864);
}

TEST(CodePageMapping, EveryBmpCodePointEncodesAsGlibcOrFromThePrivateUseArea) {
  Iconv glibc("GBK", "UTF-16LE");
  ASSERT_TRUE(glibc.Valid());
  for (unsigned unit = 0; unit < 0x10000; ++unit) {
    if (unit >= 0xD800 && unit < 0xE000) continue;
    SCOPED_TRACE(testing::Message() << std::hex << unit);
    const auto wide = static_cast<WCHAR>(unit);
    char bytes[4] = {};
    BOOL used = FALSE;
    const int size = WideCharToMultiByte(CP_GBK, 0, &wide, 1, bytes, 4, nullptr, &used);
    ASSERT_EQ(WideCharToMultiByte(CP_GBK, 0, &wide, 1, nullptr, 0, nullptr, nullptr), size);
    const std::string ours(bytes, static_cast<std::size_t>(size));
    const std::string units(reinterpret_cast<const char*>(&wide), 2);
    if (const auto expected = glibc.Convert(units)) {
      ASSERT_EQ(ours, *expected);
      ASSERT_FALSE(used);
    } else if (unit == 0xF8F5) {
      ASSERT_EQ(ours, "\xFF");
      ASSERT_FALSE(used);
    } else if (unit >= 0xE000 && unit <= 0xE864) {
      ASSERT_EQ(ours.size(), 2u);
      ASSERT_EQ(Decode(ours), std::u16string(1, wide)) << "the Private Use character goes back to its sequence";
      ASSERT_FALSE(used);
    } else {
      ASSERT_EQ(ours, "?");
      ASSERT_TRUE(used);
    }
  }
}

}  // namespace
