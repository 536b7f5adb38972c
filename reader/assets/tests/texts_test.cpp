/*
 * Compares the reader's texts byte for byte with GBK, which iconv makes from UTF-8 spellings
 * written here, and checks the headers of two byte sets. It relies on the two sides being encoded
 * differently: narrow literals in this test must be UTF-8, while those of the texts must reach the
 * program as GBK.
 */
#include "reader/assets/texts.h"

#include <iconv.h>

#include <cstring>
#include <string>

#include <gtest/gtest.h>

namespace {

// The GBK bytes of a UTF-8 text, as the system code page holds it.
std::string Gbk(const std::string& utf8) {
  iconv_t converter = iconv_open("GBK", "UTF-8");
  // Ample room: in these texts ASCII stays one byte and a Chinese character shrinks from three
  // bytes to two.
  std::string out(utf8.size() * 2 + 1, '\0');
  char* in = const_cast<char*>(utf8.data());
  std::size_t inLeft = utf8.size();
  char* to = out.data();
  std::size_t outLeft = out.size();
  const std::size_t converted = iconv(converter, &in, &inLeft, &to, &outLeft);
  iconv_close(converter);
  EXPECT_NE(converted, static_cast<std::size_t>(-1)) << utf8;
  // iconv has lowered outLeft by what it wrote, so the difference is the length of the result.
  out.resize(out.size() - outLeft);
  return out;
}

TEST(Texts, GreetingPrefixIsGbkBytes) {
  // 现在是北京时间：
  EXPECT_STREQ(texts::GreetingPrefix, "\xCF\xD6\xD4\xDA\xCA\xC7\xB1\xB1\xBE\xA9\xCA\xB1\xBC\xE4\xA3\xBA");
}

TEST(Texts, EveryTextHoldsItsWordsInGbk) {
  struct Case {
    const char* text;
    const char* utf8;
  };
  const Case cases[] = {
      {texts::VoiceName, "Microsoft Simplified Chinese"},
      {texts::TrayTip, "Velqin朗读器"},
      {texts::Mp3AndWavFilter, "音频文件（*.mp3）|*.mp3|音频文件（*.wav）|*.wav|"},
      {texts::Mp3DefaultExt, "*.mp3"},
      {texts::Mp3Extension, ".mp3"},
      {texts::WavFilter, "音频文件（*.wav）|*.wav|"},
      {texts::WavDefaultExt, "*.wav"},
      {texts::WavExtension, ".wav"},
      {texts::Mp3OnlyFilter, "音频文件（*.mp3）|*.mp3"},
      {texts::TextFileFilter, "文本文档（*.txt）|*.txt"},
      {texts::TextFileExtension, ".txt"},
      {texts::HelpTitle, "帮助"},
  };
  for (const Case& c : cases) EXPECT_EQ(std::string(c.text), Gbk(c.utf8)) << c.utf8;
}

TEST(Texts, SupportLineIsTheFixedWordsAndDigits) {
  const std::string prefix = Gbk("客服QQ：");
  const std::string line = texts::SupportContactLine;
  // Without this check a line that ended after the prefix would pass the digit search below, which
  // finds nothing wrong in an empty rest.
  ASSERT_GT(line.size(), prefix.size());
  EXPECT_EQ(line.substr(0, prefix.size()), prefix);
  EXPECT_EQ(line.find_first_not_of("0123456789", prefix.size()), std::string::npos);
}

TEST(Texts, EmptyTextIsOneZeroByte) { EXPECT_EQ(texts::EmptyText[0], '\0'); }

TEST(ByteSets, EmptyByteSetHoldsNothing) {
  const ByteSetHeader* empty = texts::EmptyByteSet();
  EXPECT_EQ(empty->one, 1);
  EXPECT_EQ(empty->length, 0);
}

TEST(ByteSets, TrayIconImageIsTheWholeIconFile) {
  const ByteSetHeader* icon = texts::TrayIconImage();
  EXPECT_EQ(icon->one, 1);
  EXPECT_EQ(icon->length, 238142);
  const unsigned char* bytes = reinterpret_cast<const unsigned char*>(icon + 1);
  // The icon directory's start in little-endian pairs: 0, type 1, one image, then width and height
  // of 240.
  const unsigned char iconFileStart[] = {0, 0, 1, 0, 1, 0, 240, 240};
  EXPECT_EQ(std::memcmp(bytes, iconFileStart, sizeof iconFileStart), 0);
}

}  // namespace
