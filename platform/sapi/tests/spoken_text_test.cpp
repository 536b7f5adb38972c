/*
 * Checks how marked-up or plain text, given directly or in a file, becomes the segments that are
 * spoken, and how a segment's text is prepared and cut for the engine. The markup tests flatten
 * each parsed segment into a short string, so a table row can state its whole expected result,
 * including the number and order of segments. The file tests share a fixture with a scratch folder
 * and cover both ways in: preparing a file in one call, and opening it first and reading it later.
 * Tests with very large or never-ending input run under a time limit.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/sapi/sapi.h"
#include "platform/sapi/spoken_text.h"
#include "platform/win/testing/watchdog.h"

namespace sapi {
namespace {

// One segment as a compact text: "text|volume|rate|pitch|flags" or "silence:ms".
std::string Describe(const Segment& segment) {
  // Silence takes precedence: a segment with a positive duration is described by that alone, and
  // its text and prosody would not show in a failure message.
  if (segment.silenceMilliseconds > 0) return "silence:" + std::to_string(segment.silenceMilliseconds);
  std::string text;
  // Works on UTF-16 units, so a character outside the basic plane would show as two '#'. Expected
  // strings in the table therefore stay plain ASCII.
  for (char16_t c : segment.text) text += c < 0x80 ? static_cast<char>(c) : '#';
  const Prosody& p = segment.prosody;
  // The last bar is there even without flags, so plain text at the defaults reads "a|100|0|0|".
  // With both flags set, the order is "es".
  return text + "|" + std::to_string(p.volume) + "|" + std::to_string(p.rate) + "|" + std::to_string(p.pitch) + "|" +
         (p.emphasis ? "e" : "") + (p.spell ? "s" : "");
}

std::vector<std::string> Parse(std::u16string_view markup) {
  std::vector<std::string> described;
  for (const Segment& segment : ParseSapiXml(markup)) described.push_back(Describe(segment));
  return described;
}

// The name becomes part of the test's name, so GoogleTest needs it to be unique and made of
// letters, digits or underscores.
struct MarkupCase {
  const char* name;
  std::u16string markup;
  std::vector<std::string> expected;
};

class SapiXmlTest : public ::testing::TestWithParam<MarkupCase> {};

TEST_P(SapiXmlTest, ParsesIntoSegments) { EXPECT_EQ(Parse(GetParam().markup), GetParam().expected); }

// The defaults are volume 100, rate 0 and pitch 0. Nested volumes multiply as percentages (50% of
// 50% is 25), while a relative rate adds and is clamped (8 + 5 = 13 becomes 10). Neighbouring text
// of equal prosody comes back as one segment, as "ab" in DoubleSlash shows. In the last row
// "#00000065" has nine characters and decodes to A, while "#000000065" has ten and stays as
// written.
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
        MarkupCase{"GarbageAttributesAreHarmless", u"<volume level=abc =\"\" '>v</volume>", {"v|100|0|0|"}},
        // Tags without a name are skipped like unknown ones, wherever their slash is.
        MarkupCase{"ClosingTagWithoutAName", u"</>", {}},
        MarkupCase{"EmptyTag", u"<>", {}},
        MarkupCase{"EmptyTagWithOnlyASlash", u"< />", {}},
        MarkupCase{"DoubleSlash", u"a<//>b", {"ab|100|0|0|"}},
        MarkupCase{"UnknownTagClosedWithoutAName", u"<b>hello</>", {"hello|100|0|0|"}},
        MarkupCase{"NamelessClosingTagLeavesTheScopeOpen", u"<volume level='50'>a</>b</volume>c", {"ab|50|0|0|", "c|100|0|0|"}},
        MarkupCase{"LoneLessThanAtTheEndEndsTheText", u"<emph>a <", {"a |100|0|0|e"}},
        MarkupCase{"LoneAmpersandAtTheEnd", u"<emph>a &", {"a &|100|0|0|e"}},
        MarkupCase{"EntityNamesAreAtMostNineCharacters", u"&#00000065;&#000000065;", {"A&#000000065;|100|0|0|"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Reserves the whole length first, so building the inputs of 100,000 repeats does not add repeated
// copying to the timed tests.
std::u16string Repeated(std::u16string_view piece, std::size_t times) {
  std::u16string text;
  text.reserve(piece.size() * times);
  for (std::size_t i = 0; i < times; ++i) text += piece;
  return text;
}

TEST(SapiXml, ScopesPastTheDeepestNestingAreIgnoredWithTheirClosingTags) {
  // 255 volumes inside the pitch fill the nesting; the 745 deeper ones are ignored, and so are their
  // closing tags, so the pitch ends where its own closing tag stands.
  const std::u16string deep = u"<pitch middle='1'>" + Repeated(u"<volume level='100'>", 1000) + u"x" +
                              Repeated(u"</volume>", 1000) + u"y</pitch>z";
  // x and y share volume 100 and pitch 1, so they form one segment; z starts a new one because the
  // pitch has ended.
  EXPECT_EQ(Parse(deep), (std::vector<std::string>{"xy|100|0|1|", "z|100|0|0|"}));

  // The volume of 10 lies past the deepest nesting; the unknown tag inside it pairs with nothing.
  const std::u16string tooDeep = u"<volume level='50'>" + Repeated(u"<emph>", 255) +
                                 u"<volume level='10'><voice>v</voice></volume>w" + Repeated(u"</emph>", 255) +
                                 u"</volume>u";
  // The outer volume and 255 emphases make 256 open scopes. Had the inner volume counted, v would
  // have volume 5; had its closing tag ended the outer volume, w would have 100.
  EXPECT_EQ(Parse(tooDeep), (std::vector<std::string>{"vw|50|0|0|e", "u|100|0|0|"}));

  // An ignored rate pairs with a closing rate only: the closing volume ends the outer volume.
  const std::u16string otherKind = u"<volume level='50'>" + Repeated(u"<emph>", 255) + u"<rate absspeed='5'>a</volume>b";
  // The ignored rate leaves a at rate 0. Closing the outer volume also closes the 255 emphases
  // inside it, so b has no emphasis flag.
  EXPECT_EQ(Parse(otherKind), (std::vector<std::string>{"a|50|0|0|e", "b|100|0|0|"}));
}

TEST(SapiXml, HostileMarkupParsesInLinearTime) {
  // Each of these took from seconds to minutes when parsing was quadratic.
  Watchdog watchdog(std::chrono::seconds(20));
  // Every ampersand could begin an entity, and no semicolon follows. Searching from each one to
  // the end of the text would take about 45 billion steps (300,000 squared, halved).
  const std::vector<Segment> ampersands = ParseSapiXml(u"<a>" + std::u16string(300'000, u'&'));
  ASSERT_EQ(ampersands.size(), 1u);
  EXPECT_EQ(ampersands[0].text, std::u16string(300'000, u'&'));
  // None of these closing tags matches an open scope. Comparing each with every opening tag would
  // take 10 billion steps.
  EXPECT_TRUE(ParseSapiXml(Repeated(u"<rate>", 100'000) + Repeated(u"</x>", 100'000)).empty());
  EXPECT_TRUE(ParseSapiXml(Repeated(u"<rate>", 100'000) + Repeated(u"</volume>", 100'000)).empty());
  EXPECT_EQ(Parse(Repeated(u"<emph>", 100'000) + u"e" + Repeated(u"</emph>", 100'000) + u"f"),
            (std::vector<std::string>{"e|100|0|0|e", "f|100|0|0|"}));
  // The inner "--" looks like the start of a comment's end but never becomes one, so the first
  // comment swallows the rest and no text is left.
  EXPECT_EQ(Parse(u"<emph>" + Repeated(u"<!-- -- ", 100'000)), std::vector<std::string>{});
}

TEST(SapiXml, AstralEntityBecomesASurrogatePair) {
  const auto segments = ParseSapiXml(u"&#x1F600;");
  ASSERT_EQ(segments.size(), 1u);
  // 0x1F600 less 0x10000 is 0xF600; its upper ten bits give 0xD83D and its lower ten 0xDE00, so
  // the text holds two units.
  EXPECT_EQ(segments[0].text, u"\U0001F600");
}

TEST(PrepareSpokenText, TextBeginningWithMarkupIsParsedUnlessMarkedPlain) {
  std::vector<Segment> segments;
  ASSERT_EQ(PrepareSpokenText(u"  <volume level='20'>x</volume>", SPF_ASYNC, segments), S_OK);
  ASSERT_FALSE(segments.empty());
  // Looks at the last segment because the two leading spaces may form a segment of their own.
  EXPECT_EQ(segments.back().text, u"x");
  EXPECT_EQ(segments.back().prosody.volume, 20);

  // The same vector is passed again, and the single segment afterwards shows that each call
  // replaces what was there.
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
  // A null pointer is an error, unlike an empty string, which is valid text with nothing to say.
  // Negative results are failures.
  EXPECT_LT(PrepareSpokenText(nullptr, 0, segments), 0);
}

// Gives each test a scratch folder named after the process, so test processes running side by side
// do not touch each other's files. The folder goes with all its contents after each test.
class SpokenFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() / ("sapi-text-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  std::u16string Write(const std::string& name, const std::string& bytes) {
    const auto path = folder_ / name;
    // The unnamed stream is closed at the end of this statement, so the bytes are on file before
    // the name is handed out.
    std::ofstream(path, std::ios::binary) << bytes;
    const std::string text = path.string();
    // Widens byte by byte, which is right for ASCII paths only.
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

  // The bytes FF FE mark little-endian UTF-16, so 17 53 reads as U+5317 and AC 4E as U+4EAC.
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
  // The empty string that is valid as text is no valid file name, so the flag alone changes the
  // outcome.
  EXPECT_LT(PrepareSpokenText(u"", SPF_IS_FILENAME, segments), 0);
}

std::u16string Utf16(const std::filesystem::path& path) {
  const std::string text = path.string();
  return std::u16string(text.begin(), text.end());
}

TEST_F(SpokenFileTest, OnlyRegularFilesAreSpoken) {
  // A pipe without a writer once blocked the reading for ever, /dev/zero grew without end and a folder
  // threw out of the call.
  Watchdog watchdog(std::chrono::seconds(20));
  const auto fifo = folder_ / "fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  std::vector<Segment> segments;
  for (const std::filesystem::path& path : {folder_, fifo, std::filesystem::path("/dev/zero")}) {
    SCOPED_TRACE(path.string());
    EXPECT_EQ(PrepareSpokenText(Utf16(path).c_str(), SPF_IS_FILENAME, segments), STG_E_ACCESSDENIED);
    SpokenFile file;
    // An asynchronous request has to be refused when the file is opened, while the caller can
    // still be told, and the object must stay empty.
    EXPECT_EQ(SpokenFile::Open(Utf16(path).c_str(), SPF_IS_FILENAME | SPF_ASYNC, file), STG_E_ACCESSDENIED);
    EXPECT_FALSE(file);
  }
}

TEST_F(SpokenFileTest, FilesLongerThanTheRuntimeReadsAreRefusedUnread) {
  // Sparse files: the sizes cost no disk, and a file that were read would take minutes and gigabytes.
  Watchdog watchdog(std::chrono::seconds(20));
  // One byte over the limit, the largest 32-bit size, and a size whose low 32 bits are just 5: cut
  // to 32 bits, the last would pass for a tiny file.
  for (const off_t size : {off_t{LongestSpokenFile} + 1, off_t{0xFFFF'FFFF}, off_t{0x1'0000'0005}}) {
    SCOPED_TRACE(size);
    const auto path = folder_ / "long.txt";
    const int descriptor = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(descriptor, 0);
    ASSERT_EQ(ftruncate(descriptor, size), 0);
    close(descriptor);
    std::vector<Segment> segments;
    const HRESULT hr = PrepareSpokenText(Utf16(path).c_str(), SPF_IS_FILENAME, segments);
    EXPECT_LT(hr, 0);
    // Running out of memory would mean that the size was accepted and a buffer asked for; the
    // refusal has to come before that.
    EXPECT_NE(hr, E_OUTOFMEMORY);
    EXPECT_TRUE(segments.empty());
  }
}

TEST(FileText, IsUtf16AfterItsByteOrderMarkAndOtherwiseGbk) {
  struct Case {
    std::string bytes;
    std::u16string text;
  };
  // The lengths are given because the UTF-16 strings contain zero bytes. The literals are split
  // after \xFE because a following a or b would be read as another hex digit. In the last case the
  // space after 0x81 cannot complete a character, so it is kept and only the 0x81 is replaced.
  const std::vector<Case> cases = {
      {std::string("\xFF\xFE" "a\0" "\x60\x4F", 6), u"a\u4F60"},
      {std::string("\xFF\xFE" "b\0" "c", 5), u"b"},   // an odd last byte is no character
      {"\xC4\xE3" "x", u"\u4F60x"},
      {"\x81" " z" "\xC4", u"\uFFFD z\uFFFD"},   // bytes that start no character
  };
  for (const Case& c : cases) {
    std::vector<Segment> segments;
    PrepareFileText(c.bytes, SPF_IS_NOT_XML, segments);
    ASSERT_EQ(segments.size(), 1u);
    EXPECT_EQ(segments[0].text, c.text);
  }
}

TEST_F(SpokenFileTest, AnOpenedFileIsReadOnceWhenItsSegmentsAreWanted) {
  const std::u16string name = Write("later.xml", "<volume level='30'>hi</volume>");
  SpokenFile file;
  ASSERT_EQ(SpokenFile::Open(name.c_str(), SPF_IS_FILENAME | SPF_ASYNC, file), S_OK);
  // The descriptor holds the file, so what happens to its name no longer matters.
  std::filesystem::remove(folder_ / "later.xml");
  std::vector<Segment> segments;
  ASSERT_EQ(file.Read(segments), S_OK);
  // Reading uses the object up: it converts to false afterwards and holds no file.
  EXPECT_FALSE(file);
  ASSERT_EQ(segments.size(), 1u);
  EXPECT_EQ(segments[0].prosody.volume, 30);
}

TEST(EngineText, SpellingSpacesTheCharactersAndBadSurrogatesAreReplaced) {
  // A space follows every character, the last one included.
  EXPECT_EQ(EngineText(u"ab", true), "a b ");
  EXPECT_EQ(EngineText(u"中\U0001F600", false), "中\U0001F600");
  EXPECT_EQ(EngineText(std::u16string(1, char16_t{0xD800}) + u"x", false), "\uFFFDx");
}

TEST(NextTextPiece, LongTextIsCutAfterSentencesAndNeverInsideACharacter) {
  const std::u16string shortText(80, u'字');
  EXPECT_EQ(NextTextPiece(shortText, 0).end, 80u);
  EXPECT_FALSE(NextTextPiece(shortText, 0).endsSentence);

  // The stops end at 51 and 51 + 81 = 132. The first comes too early to cut at, so the piece ends
  // at 132, and the next call, starting there, takes the remaining 100 characters.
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
