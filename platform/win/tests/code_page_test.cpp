#include "platform/win/code_page.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// Narrow literals in this file are GBK bytes (compiled with a GBK execution character set).
struct ReaderText {
  const char* gbk;
  const char16_t* wide;
};

const ReaderText ReaderTexts[] = {
    {"中文", u"中文"},
    {"现在是北京时间：", u"现在是北京时间："},
    {"运行时出错!", u"运行时出错!"},
    {"错误代码：", u"错误代码："},
    {"音频文件（*.wav）|*.wav|", u"音频文件（*.wav）|*.wav|"},
    {"Velqin朗读器", u"Velqin朗读器"},
    {"客服QQ：", u"客服QQ："},
    {"Microsoft Simplified Chinese", u"Microsoft Simplified Chinese"},
    {"粤语 客家话", u"粤语 客家话"},
};

std::string ToGbk(const std::u16string& text, int length, BOOL* used = nullptr, const char* defaultChar = nullptr) {
  int size = WideCharToMultiByte(CP_ACP, 0, text.c_str(), length, nullptr, 0, defaultChar, used);
  std::string bytes(static_cast<std::size_t>(size), '\0');
  EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, text.c_str(), length, bytes.data(), size, defaultChar, used), size);
  return bytes;
}

// Decodes exactly length bytes from a heap block of that size, so a read past the end trips the sanitizer.
std::u16string FromGbkExact(std::string_view bytes) {
  auto block = std::make_unique<char[]>(bytes.size());
  std::memcpy(block.get(), bytes.data(), bytes.size());
  int length = static_cast<int>(bytes.size());
  int size = MultiByteToWideChar(CP_GBK, 0, block.get(), length, nullptr, 0);
  std::u16string wide(static_cast<std::size_t>(size), u'\0');
  EXPECT_EQ(MultiByteToWideChar(CP_GBK, 0, block.get(), length, wide.data(), size), size);
  return wide;
}

TEST(CodePage, ReaderTextsRoundTripByteForByte) {
  EXPECT_EQ(std::string("中文"), std::string("\xD6\xD0\xCE\xC4"));
  for (const auto& text : ReaderTexts) {
    SCOPED_TRACE(text.gbk);
    std::u16string expected(text.wide);
    int size = MultiByteToWideChar(CP_ACP, 0, text.gbk, -1, nullptr, 0);
    ASSERT_EQ(size, static_cast<int>(expected.size()) + 1) << "the size counts the terminator";
    std::u16string wide(static_cast<std::size_t>(size), u'x');
    ASSERT_EQ(MultiByteToWideChar(CP_ACP, 0, text.gbk, -1, wide.data(), size), size);
    EXPECT_EQ(wide, expected + u'\0');

    BOOL used = TRUE;
    std::string bytes = ToGbk(expected, -1, &used);
    EXPECT_EQ(bytes, std::string(text.gbk) + '\0');
    EXPECT_FALSE(used);
  }
}

TEST(CodePage, ExplicitLengthConvertsNoTerminator) {
  EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "中文", 4, nullptr, 0), 2);
  EXPECT_EQ(ToGbk(u"中文", 2), "\xD6\xD0\xCE\xC4");
}

TEST(CodePage, BufferTooSmallFailsWithoutWritingPastIt) {
  WCHAR wide[3] = {u'#', u'#', u'#'};
  EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "中文", -1, wide, 2), 0);
  EXPECT_EQ(wide[2], u'#');
  EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "中文", -1, wide, 3), 3) << "an exact fit succeeds";

  char bytes[6] = "#####";
  EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, u"中文", -1, bytes, 4, nullptr, nullptr), 0) << "no room for the terminator";
  EXPECT_EQ(bytes[4], '#');
  EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, u"中文", -1, bytes, 5, nullptr, nullptr), 5);
}

TEST(CodePage, CharacterThatGbkLacksBecomesDefaultCharacter) {
  struct Case {
    std::u16string text;
    const char* defaultChar;
    std::string expected;
  };
  const Case cases[] = {
      {u"中한文", nullptr, "\xD6\xD0?\xCE\xC4"},        // Hangul is not in GBK
      {u"中한文", "*", "\xD6\xD0*\xCE\xC4"},
      {u"a\U0001F600b", nullptr, "a?b"},                  // one default character for a surrogate pair
      {std::u16string(u"a") + char16_t(0xDC00) + u"b", nullptr, "a?b"},   // unpaired low surrogate
      {std::u16string(u"a") + char16_t(0xD800), nullptr, "a?"},           // unpaired high surrogate at the end
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected);
    BOOL used = FALSE;
    EXPECT_EQ(ToGbk(c.text, static_cast<int>(c.text.size()), &used, c.defaultChar), c.expected);
    EXPECT_TRUE(used);
  }
}

TEST(CodePage, MalformedGbkBecomesReplacementWithoutReadingPastTheEnd) {
  struct Case {
    std::string bytes;
    std::u16string expected;
  };
  const Case cases[] = {
      {"\xD6\xD0\xCE", u"中\uFFFD"},          // lone lead byte at the end
      {"\xD6", u"\uFFFD"},
      {"\xD6\x20z", u"\uFFFD z"},             // invalid trail byte: decoding resumes at it
      {"\xFF" "a", u"\uF8F5a"},             // 0xFF is a single byte of the code page's own
      {"a\x80", u"a\u20AC"},                   // 0x80 is the euro sign, a single byte
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bytes);
    EXPECT_EQ(FromGbkExact(c.bytes), c.expected);
  }
}

TEST(CodePage, BadArgumentsFail) {
  WCHAR wide[8];
  char bytes[8];
  EXPECT_EQ(MultiByteToWideChar(1252, 0, "a", -1, wide, 8), 0);
  EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, nullptr, -1, wide, 8), 0);
  EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "a", 0, wide, 8), 0);
  EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "a", -2, wide, 8), 0);
  EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "a", -1, nullptr, 8), 0);
  EXPECT_EQ(WideCharToMultiByte(1252, 0, u"a", -1, bytes, 8, nullptr, nullptr), 0);
  EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, nullptr, -1, bytes, 8, nullptr, nullptr), 0);
  EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, u"a", -1, bytes, -1, nullptr, nullptr), 0);
}

TEST(CodePage, Utf8IsSupportedWithoutDefaultCharacter) {
  char bytes[8] = {};
  EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, u"中文", 2, bytes, 8, nullptr, nullptr), 6);
  EXPECT_EQ(std::string(bytes, 6), "\xE4\xB8\xAD\xE6\x96\x87");
  BOOL used = FALSE;
  EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, u"a", 1, bytes, 8, nullptr, &used), 0);
  WCHAR wide[2] = {};
  EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, "\xE4\xB8\xAD", 3, wide, 2), 1);
  EXPECT_EQ(wide[0], u'中');
}

TEST(CodePage, WholeTextHelpers) {
  EXPECT_EQ(code_page::Decode(CP_ACP, "中文"), u"中文");
  bool used = false;
  const std::u16string withHangul = u"中한";
  EXPECT_EQ(code_page::Encode(CP_ACP, withHangul, &used), "\xD6\xD0?");
  EXPECT_TRUE(used);
  EXPECT_EQ(code_page::Encode(CP_UTF8, u"中"), "\xE4\xB8\xAD");
  EXPECT_EQ(code_page::Decode(1252, "a"), u"");
}

TEST(CodePage, LeadBytes) {
  const std::pair<BYTE, BOOL> cases[] = {{'A', FALSE}, {0x7F, FALSE}, {0x80, FALSE}, {0x81, TRUE},
                                         {0xD6, TRUE}, {0xFE, TRUE},   {0xFF, FALSE}};
  for (auto [byte, lead] : cases) EXPECT_EQ(IsDBCSLeadByte(byte), lead) << int(byte);
}

std::string Lowered(std::string text, DWORD length) {
  EXPECT_EQ(CharLowerBuffA(text.data(), length), length);
  return text;
}

TEST(CodePage, LowerCasingNeverSplitsADoubleByteCharacter) {
  // 語 is D5 5A and 機 is 99 43: their trail bytes are 'Z' and 'C', which a byte-wise lowering would change.
  ASSERT_EQ(std::string("語機"), "\xD5\x5A\x99\x43");
  struct Case {
    std::string text;
    std::string expected;
  };
  const Case cases[] = {
      {"Microsoft Simplified CHINESE", "microsoft simplified chinese"},
      {"語機", "語機"},
      {"CHINESE語Z機C", "chinese語z機c"},
      {"ＡＢＣ", "ａｂｃ"},                  // full-width letters, lowered as whole characters
      {"ΩЯⅢ", "ωяⅲ"},                       // Greek, Cyrillic, Roman numeral
      {"中文ABC", "中文abc"},
      {"\x80Z", "\x80z"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Lowered(c.text, static_cast<DWORD>(c.text.size())), c.expected);
  }
}

TEST(CodePage, LowerCasingStopsAtTheLength) {
  // A lead byte that ends the range stays, and the byte after the range is never taken as its trail.
  EXPECT_EQ(Lowered("A\xD5Z", 2), "a\xD5Z");
  EXPECT_EQ(Lowered("ABC", 2), "abC");
  EXPECT_EQ(CharLowerBuffA(nullptr, 4), 0u);
}

}  // namespace
