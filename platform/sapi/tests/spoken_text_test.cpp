#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/sapi/sapi.h"
#include "platform/sapi/spoken_text.h"

namespace sapi {
namespace {

// One segment as a compact text: "text|volume|rate|pitch|flags" or "silence:ms".
std::string Describe(const Segment& segment) {
  if (segment.silenceMilliseconds > 0) return "silence:" + std::to_string(segment.silenceMilliseconds);
  std::string text;
  for (char16_t c : segment.text) text += c < 0x80 ? static_cast<char>(c) : '#';
  const Prosody& p = segment.prosody;
  return text + "|" + std::to_string(p.volume) + "|" + std::to_string(p.rate) + "|" + std::to_string(p.pitch) + "|" +
         (p.emphasis ? "e" : "") + (p.spell ? "s" : "");
}

std::vector<std::string> Parse(std::u16string_view markup) {
  std::vector<std::string> described;
  for (const Segment& segment : ParseSapiXml(markup)) described.push_back(Describe(segment));
  return described;
}

struct MarkupCase {
  const char* name;
  std::u16string markup;
  std::vector<std::string> expected;
};

class SapiXmlTest : public ::testing::TestWithParam<MarkupCase> {};

TEST_P(SapiXmlTest, ParsesIntoSegments) { EXPECT_EQ(Parse(GetParam().markup), GetParam().expected); }

INSTANTIATE_TEST_SUITE_P(
    Markup, SapiXmlTest,
    ::testing::Values(
        MarkupCase{"ScopedVolumeEndsWithItsTag", u"a<volume level=\"50\">b</volume>c", {"a|100|0|0|", "b|50|0|0|", "c|100|0|0|"}},
        MarkupCase{"NestedVolumesMultiply", u"<volume level='50'><volume level='50'>q</volume></volume>", {"q|25|0|0|"}},
        MarkupCase{"EmptyTagHoldsToTheEndOfItsScope",
                   u"<pitch middle='2'>a<rate absspeed='5'/>b</pitch>c", {"a|100|0|2|", "b|100|5|2|", "c|100|0|0|"}},
        MarkupCase{"RelativeRateAddsAndClamps", u"<rate absspeed='8'><rate speed='5'>x</rate></rate>", {"x|100|10|0|"}},
        MarkupCase{"EmphasisAndSpelling", u"<emph>a</emph><spell>bc</spell>", {"a|100|0|0|e", "bc|100|0|0|s"}},
        MarkupCase{"SilenceIsItsOwnSegment", u"a<silence msec=\"300\"/>b", {"a|100|0|0|", "silence:300", "b|100|0|0|"}},
        MarkupCase{"HugeSilenceIsCapped", u"<silence msec='999999999'/>", {"silence:60000"}},
        MarkupCase{"UnknownTagsAreSkipped", u"<?xml version='1.0'?><!-- note --><voice required='x'>hi</voice>", {"hi|100|0|0|"}},
        MarkupCase{"CapitalisedTagsCount", u"<VOLUME LEVEL='10'>z</VOLUME>", {"z|10|0|0|"}},
        MarkupCase{"StrayClosingTagIsIgnored", u"</pitch>text", {"text|100|0|0|"}},
        MarkupCase{"ClosingAnOuterTagClosesTheInnerOnes", u"<volume level='50'><emph>a</volume>b", {"a|50|0|0|e", "b|100|0|0|"}},
        MarkupCase{"UnterminatedTagEndsTheText", u"before <volume level=", {"before |100|0|0|"}},
        MarkupCase{"UnterminatedCommentEndsTheText", u"x<!-- y", {"x|100|0|0|"}},
        MarkupCase{"EntitiesAreDecoded", u"&lt;&amp;&gt;&quot;&apos;&#65;&#x42;", {"<&>\"'AB|100|0|0|"}},
        MarkupCase{"UnknownOrBrokenEntitiesStayAsWritten", u"&nbsp; &#xZZ; &", {"&nbsp; &#xZZ; &|100|0|0|"}},
        MarkupCase{"GarbageAttributesAreHarmless", u"<volume level=abc =\"\" '>v</volume>", {"v|100|0|0|"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SapiXml, AstralEntityBecomesASurrogatePair) {
  const auto segments = ParseSapiXml(u"&#x1F600;");
  ASSERT_EQ(segments.size(), 1u);
  EXPECT_EQ(segments[0].text, u"\U0001F600");
}

TEST(PrepareSpokenText, TextBeginningWithMarkupIsParsedUnlessMarkedPlain) {
  std::vector<Segment> segments;
  ASSERT_EQ(PrepareSpokenText(u"  <volume level='20'>x</volume>", SPF_ASYNC, segments), S_OK);
  ASSERT_FALSE(segments.empty());
  EXPECT_EQ(segments.back().text, u"x");
  EXPECT_EQ(segments.back().prosody.volume, 20);

  ASSERT_EQ(PrepareSpokenText(u"<b>x", SPF_ASYNC | SPF_IS_NOT_XML, segments), S_OK);
  ASSERT_EQ(segments.size(), 1u);
  EXPECT_EQ(segments[0].text, u"<b>x");

  ASSERT_EQ(PrepareSpokenText(u"a <b> c", SPF_ASYNC, segments), S_OK);
  ASSERT_EQ(segments.size(), 1u);
  EXPECT_EQ(segments[0].text, u"a <b> c");
}

TEST(PrepareSpokenText, EmptyTextHasNoSegmentsAndNullIsRefused) {
  std::vector<Segment> segments;
  EXPECT_EQ(PrepareSpokenText(u"", 0, segments), S_OK);
  EXPECT_TRUE(segments.empty());
  EXPECT_LT(PrepareSpokenText(nullptr, 0, segments), 0);
}

class SpokenFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() / ("sapi-text-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  std::u16string Write(const std::string& name, const std::string& bytes) {
    const auto path = folder_ / name;
    std::ofstream(path, std::ios::binary) << bytes;
    const std::string text = path.string();
    return std::u16string(text.begin(), text.end());
  }

  std::filesystem::path folder_;
};

TEST_F(SpokenFileTest, ReadsGbkAndUtf16WithByteOrderMark) {
  std::vector<Segment> segments;
  // 北京 in GBK.
  ASSERT_EQ(PrepareSpokenText(Write("gbk.txt", "\xB1\xB1\xBE\xA9").c_str(), SPF_IS_FILENAME, segments), S_OK);
  ASSERT_EQ(segments.size(), 1u);
  EXPECT_EQ(segments[0].text, u"北京");

  ASSERT_EQ(PrepareSpokenText(Write("utf16.txt", std::string("\xFF\xFE\x17\x53\xAC\x4E", 6)).c_str(), SPF_IS_FILENAME,
                              segments),
            S_OK);
  ASSERT_EQ(segments.size(), 1u);
  EXPECT_EQ(segments[0].text, u"北京");
}

TEST_F(SpokenFileTest, FileContentCanBeMarkup) {
  std::vector<Segment> segments;
  ASSERT_EQ(PrepareSpokenText(Write("x.xml", "<volume level='30'>hi</volume>").c_str(), SPF_IS_FILENAME | SPF_IS_XML,
                              segments),
            S_OK);
  ASSERT_EQ(segments.size(), 1u);
  EXPECT_EQ(segments[0].prosody.volume, 30);
}

TEST_F(SpokenFileTest, MissingFileOrEmptyNameFails) {
  std::vector<Segment> segments;
  const std::string missing = (folder_ / "none.txt").string();
  EXPECT_LT(PrepareSpokenText(std::u16string(missing.begin(), missing.end()).c_str(), SPF_IS_FILENAME, segments), 0);
  EXPECT_LT(PrepareSpokenText(u"", SPF_IS_FILENAME, segments), 0);
}

TEST(EngineText, SpellingSpacesTheCharactersAndBadSurrogatesAreReplaced) {
  EXPECT_EQ(EngineText(u"ab", true), "a b ");
  EXPECT_EQ(EngineText(u"中\U0001F600", false), "中\U0001F600");
  EXPECT_EQ(EngineText(std::u16string(1, char16_t{0xD800}) + u"x", false), "\uFFFDx");
}

TEST(NextTextPiece, LongTextIsCutAfterSentencesAndNeverInsideACharacter) {
  const std::u16string shortText(80, u'字');
  EXPECT_EQ(NextTextPiece(shortText, 0).end, 80u);
  EXPECT_FALSE(NextTextPiece(shortText, 0).endsSentence);

  const std::u16string sentences = std::u16string(50, u'字') + u"。" + std::u16string(80, u'字') + u"。" +
                                   std::u16string(100, u'字');
  const TextPiece first = NextTextPiece(sentences, 0);
  EXPECT_EQ(first.end, 132u);   // the first sentence end after 100 characters
  EXPECT_TRUE(first.endsSentence);
  EXPECT_EQ(NextTextPiece(sentences, first.end).end, sentences.size());

  const std::u16string endsWithStop = std::u16string(150, u'字') + u"。";
  EXPECT_FALSE(NextTextPiece(endsWithStop, 0).endsSentence);   // no pause after the whole text

  // No sentence end: a hard cut, moved off the middle of a surrogate pair.
  std::u16string unbroken(299, u'a');
  unbroken += u"\U0001F600";
  unbroken += std::u16string(100, u'a');
  const TextPiece cut = NextTextPiece(unbroken, 0);
  EXPECT_EQ(cut.end, 299u);
  EXPECT_FALSE(cut.endsSentence);
}

}  // namespace
}  // namespace sapi
