// Choosing the text area's font in the font dialog.
#include <gtest/gtest.h>

#include <QPlainTextEdit>

#include "platform/runtime/internal/font.h"
#include "platform/runtime/testing/runtime_testing.h"
#include "reader/forms/ids.h"
#include "reader/tests/support/gbk.h"
#include "reader/tests/support/reader_run.h"

namespace {

using namespace reader_testing;
using namespace runtime::testing;

QFont TextAreaFont() { return UnitWidget(ids::MainWindowId, ids::TextBoxUnit)->font(); }

// Takes the expected family from the reader's own font conversion, so the test holds whatever
// family the system has for 宋体. The string is kept in a local because the record only points to
// its bytes.
QString SongFace() {
  const std::string song = Gbk("宋体");
  return runtime::FontFromRecord(FontRecord{0, 0, 0, 0, 0, 12, song.c_str()}).family();
}

// The colour is the same in each choice, and no test here looks at it.
runtime::FontChoice Choice(std::string face, int points, int weight, bool italic, bool underline, bool strikeOut) {
  return {std::move(face), points, weight, italic, underline, strikeOut, 0x0000FF};
}

TEST(FontChoice, ConfirmedChoiceAppliesToTheWholeTextAreaAndCancelChangesNothing) {
  ReaderRun run;
  // The answers are taken in the order queued, one for each dialog: a confirmed choice, a cancel,
  // another confirmed choice.
  run.dialogs().QueueFontAnswer(Choice("DejaVu Sans", 20, 700, true, true, false));
  run.dialogs().QueueFontAnswer(std::nullopt);
  run.dialogs().QueueFontAnswer(Choice("DejaVu Serif", 10, 600, false, false, true));
  run.SkipSplash();
  run.Then([&] {
    TypeText(ids::MainWindowId, ids::TextBoxUnit, QStringLiteral("整个文本"));
    ChooseMenuItem(ids::MainWindowId, ids::ChooseFontMenuUnit);
    const QFont chosen = TextAreaFont();
    EXPECT_EQ(chosen.family(), QStringLiteral("DejaVu Sans"));
    // Twenty points as pixels of this screen.
    const int dpi = UnitWidget(ids::MainWindowId, ids::TextBoxUnit)->logicalDpiY();
    // At 96 dots per inch, 20 points are 26.67 and so 27 pixels. The resolution is read from the
    // widget because it differs between screens.
    EXPECT_EQ(chosen.pixelSize(), qRound(20 * dpi / 72.0));
    EXPECT_TRUE(chosen.bold());
    EXPECT_TRUE(chosen.italic());
    EXPECT_TRUE(chosen.underline());
    EXPECT_FALSE(chosen.strikeOut());
    const auto* edit = qobject_cast<QPlainTextEdit*>(UnitWidget(ids::MainWindowId, ids::TextBoxUnit));
    EXPECT_EQ(edit->textCursor().charFormat().font().family(), chosen.family()) << "the whole text, not a selection";

    ChooseMenuItem(ids::MainWindowId, ids::ChooseFontMenuUnit);
    // Compares the whole font, so a change of size, weight or style would show as well as one of
    // the family.
    EXPECT_EQ(TextAreaFont(), chosen) << "a cancelled dialog changes nothing";

    ChooseMenuItem(ids::MainWindowId, ids::ChooseFontMenuUnit);
    EXPECT_EQ(TextAreaFont().family(), QStringLiteral("DejaVu Serif"));
    // QFont counts any weight above medium as bold, so a 600 handed on unchanged would make this
    // true.
    EXPECT_FALSE(TextAreaFont().bold()) << "a weight below 700 is the default weight";
    EXPECT_TRUE(TextAreaFont().strikeOut());
  });
  run.CloseMainWindow();
  EXPECT_EQ(run.Run(), 0);
  // The first dialog presets nothing; each later one starts from the last confirmed choice.
  const std::vector<runtime::FontChoice>& presets = run.dialogs().fontDialogs();
  // Stops the test before the indexing below when a dialog is missing.
  ASSERT_EQ(presets.size(), 3u);
  EXPECT_EQ(presets[0].faceName, "");
  EXPECT_EQ(presets[0].pointSize, 0);
  EXPECT_EQ(presets[1].faceName, "DejaVu Sans");
  // The second dialog was cancelled, so the third still starts from the first choice.
  EXPECT_EQ(presets[2].faceName, "DejaVu Sans");
}

TEST(FontChoice, FaceNameLongerThan31BytesGivesTheSongFace) {
  ReaderRun run;
  // 32 bytes is the shortest name over the limit. The expected family is that of 宋体, not the one
  // the text area had before or a cut-off name.
  run.dialogs().QueueFontAnswer(Choice(std::string(32, 'F'), 12, 400, false, false, false));
  run.SkipSplash();
  run.Then([] {
    ChooseMenuItem(ids::MainWindowId, ids::ChooseFontMenuUnit);
    EXPECT_EQ(TextAreaFont().family(), SongFace());
  });
  run.CloseMainWindow();
  EXPECT_EQ(run.Run(), 0);
}

}  // namespace
