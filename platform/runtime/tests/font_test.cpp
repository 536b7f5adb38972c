/*
 * Checks how font descriptions from a program become Qt fonts: the choice of face, the height in
 * pixels and the styles. A record gives its size in points and falls back to a serif face, while a
 * design font gives pixels and falls back to a sans face. Qt fonts need a running application, so
 * one is shared by all the tests here and lives from before the first to after the last. The
 * expected heights are computed from the screen's own resolution, but the face names require those
 * fonts to be installed.
 */
#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QRawFont>
#include <QScreen>
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "platform/runtime/internal/font.h"
#include "platform/runtime/testing/runtime_testing.h"

namespace {

class Fonts : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { application = new runtime::testing::TestApplication(ProgramDefinition{}, false); }
  static void TearDownTestSuite() { delete application; }
  static inline runtime::testing::TestApplication* application = nullptr;
};

// Face names reach the runtime as GBK bytes; "\xCB\xCE\xCC\xE5" is the Song face, 宋体.
FontRecord Record(const char* face, std::int32_t points = 12) { return {0, 0, 0, 0, 0, points, face}; }

// The limit lies between 31 and 32 bytes: the longer name is not shortened but replaced by the
// Song face.
TEST_F(Fonts, AMissingOrOverlongFaceIsTheSongFaceAndShowsChinese) {
  const std::string longest(31, 'A');
  const std::string tooLong(32, 'A');
  const std::pair<const char*, const char*> songCases[] = {
      {"no face", nullptr}, {"32 bytes", tooLong.c_str()}, {"the Song face by name", "\xCB\xCE\xCC\xE5"}};
  for (const auto& [what, face] : songCases) {
    const QFont font = runtime::FontFromRecord(Record(face));
    EXPECT_EQ(font.families().value(0), u"Noto Serif CJK SC") << what;
    // The raw font is the one Qt really loads, so this fails if the face is only asked for by name
    // and a font without the character is used instead.
    EXPECT_TRUE(QRawFont::fromFont(font).supportsCharacter(U'朗')) << what;
  }
  // Qt's family list holds the requested name even if no such font is installed, so an invented
  // name of 31 letters can be compared.
  EXPECT_EQ(runtime::FontFromRecord(Record(longest.c_str())).families().value(0), QString::fromLatin1(longest));
  EXPECT_EQ(runtime::FontFromRecord(Record("DejaVu Sans")).families().value(0), u"DejaVu Sans");
}

TEST_F(Fonts, PointsBecomeAPixelHeightForTheScreensResolution) {
  const double dpi = QGuiApplication::primaryScreen()->logicalDotsPerInchY();
  for (const int points : {9, 12, 20}) {
    // A point is 1/72 inch. At 96 dots per inch, 9 points give 12 pixels, 12 give 16, and 20 give
    // 26.67, rounded to 27.
    EXPECT_EQ(runtime::FontFromRecord(Record("DejaVu Sans", points)).pixelSize(), std::lround(points * dpi / 72.0));
  }
  const QFont fallback = runtime::FontFromRecord(Record("DejaVu Sans", 0));
  // A QFont keeps its size either in points or in pixels and answers -1 for the other, so both are
  // compared to show that size and unit match the application's font.
  EXPECT_EQ(fallback.pointSizeF(), QGuiApplication::font().pointSizeF());
  EXPECT_EQ(fallback.pixelSize(), QGuiApplication::font().pixelSize());
}

TEST_F(Fonts, EveryStyleOfTheRecordApplies) {
  const QFont plain = runtime::FontFromRecord(Record("DejaVu Sans"));
  EXPECT_EQ(plain.weight(), QFont::Normal);
  EXPECT_FALSE(plain.italic() || plain.underline() || plain.strikeOut());
  const QFont styled = runtime::FontFromRecord({0, 1, 1, 1, 1, 12, "DejaVu Sans"});
  EXPECT_EQ(styled.weight(), QFont::Bold);
  EXPECT_TRUE(styled.italic());
  EXPECT_TRUE(styled.underline());
  EXPECT_TRUE(styled.strikeOut());
}

// The font of units without one of their own: Latin letters and digits half as wide as a Chinese
// character, 9 points high on this screen, and the application's font.
TEST_F(Fonts, TheDefaultFontHasHalfWidthLatinAtNinePoints) {
  const QFont font = runtime::DefaultUserInterfaceFont();
  EXPECT_EQ(font.family().toStdString(), "Noto Sans Mono CJK SC");
  const double dpi = QGuiApplication::primaryScreen()->logicalDotsPerInchY();
  EXPECT_EQ(font.pixelSize(), std::lround(9 * dpi / 72.0));
  const QFontMetrics metrics(font);
  const int chinese = metrics.horizontalAdvance(QStringLiteral("年"));
  for (const QChar latin : QStringLiteral("0123456789AaMmWw")) {
    // At a height of 12 pixels, for example, a Chinese character 12 wide needs every Latin one to
    // be 6 wide. Doubling the Latin side avoids a division that could hide an odd pixel.
    EXPECT_EQ(2 * metrics.horizontalAdvance(latin), chinese) << latin.toLatin1();
  }
  EXPECT_EQ(QApplication::font(), font);
  EXPECT_EQ(runtime::FontFromRecord(Record("DejaVu Sans", 0)).pixelSize(), font.pixelSize()) << "the default height";
}

TEST_F(Fonts, ADesignFontWithoutAFaceUsesTheChineseSansFace) {
  const QFont font = runtime::FontFromDesign({32, 700, false, true, false, 134, {}});
  EXPECT_EQ(font.families().value(0), u"Noto Sans CJK SC");
  // The height is already in pixels and is taken as it is, without the conversion by resolution
  // that records get.
  EXPECT_EQ(font.pixelSize(), 32);
  EXPECT_EQ(font.weight(), QFont::Bold);
  EXPECT_TRUE(font.underline());
  EXPECT_FALSE(font.italic() || font.strikeOut());
  EXPECT_TRUE(QRawFont::fromFont(font).supportsCharacter(U'朗'));
}

}  // namespace
