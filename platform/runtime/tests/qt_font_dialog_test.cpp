// The program's font dialog, Qt's own, shown by the program's dialog host and answered here as a user
// would: what it presets, and what confirming it gives.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <functional>
#include <optional>

#include "platform/runtime/internal/qt_dialog_host.h"
#include "platform/runtime/testing/runtime_testing.h"

namespace {

using runtime::FontChoice;
using runtime::testing::PostTask;
using runtime::testing::TestApplication;
using runtime::testing::Watchdog;

// Puts the dialog host's modal font dialog on screen and drives it from a task that runs while the
// dialog's own event loop holds the test. A test hands Show a preset and a function that acts as
// the user; the helpers below the class read the dialog's fields and lists, pick a face or press
// OK through ordinary Qt widgets. The answer comes back as an optional FontChoice, empty when the
// dialog was cancelled. The action has to be posted before the dialog is asked for, because the
// host's call does not return until the dialog closes.
class QtFontDialog : public ::testing::Test {
 protected:
  // Shows the dialog with this preset; user acts on it once it is up.
  std::optional<FontChoice> Show(const FontChoice& preset, std::function<void(QFontDialog&)> user) {
    Watchdog watchdog(std::chrono::seconds(20));
    bool answered = false;
    // The task captures locals by reference, which holds because it runs inside ShowFontDialog,
    // before Show returns.
    PostTask([&] {
      auto* dialog = qobject_cast<QFontDialog*>(QApplication::activeModalWidget());
      answered = dialog != nullptr;
      if (dialog == nullptr) return;
      user(*dialog);
      // A user function may leave the dialog open, for example when an ASSERT in it fails and
      // returns early. Rejecting then ends the modal loop, so Show can return and the test can
      // report.
      if (dialog->isVisible()) dialog->reject();
    });
    std::optional<FontChoice> choice = host_.ShowFontDialog(preset);
    EXPECT_TRUE(answered) << "the dialog was shown modally";
    return choice;
  }

  // Declared before host_, so the application exists when the host is built and outlives it:
  // members are destroyed in reverse order.
  TestApplication app_{ProgramDefinition{}};
  runtime::QtDialogHost host_;
};

// The fields that show a choice: the read-only face and style fields and the size field, which takes
// numbers; the sample text is none of them.
QStringList ChoiceFields(const QFontDialog& dialog) {
  QStringList texts;
  for (const QLineEdit* edit : dialog.findChildren<QLineEdit*>()) {
    // The validator tells the editable size field from the editable sample text, which has none.
    if (edit->isReadOnly() || edit->validator() != nullptr) texts << edit->text();
  }
  return texts;
}

QStringList SelectedRows(const QFontDialog& dialog) {
  QStringList rows;
  for (const QListView* list : dialog.findChildren<QListView*>()) {
    // Rows of the face, style and size lists come back in one flat list, so a caller checks for a
    // text and not for the list it came from.
    for (const QModelIndex& index : list->selectionModel()->selectedIndexes()) rows << index.data().toString();
  }
  return rows;
}

void Confirm(QFontDialog& dialog) { dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click(); }

// As the user clicks a row of the face list.
bool ChooseFace(QFontDialog& dialog, const QString& face) {
  for (QListView* list : dialog.findChildren<QListView*>()) {
    // The style and size lists are searched too; they hold no such text, so the loop moves on to
    // the next list.
    const QModelIndexList found = list->model()->match(list->model()->index(0, 0), Qt::DisplayRole, face, 1,
                                                       Qt::MatchExactly);
    if (found.isEmpty()) continue;
    // Moves the current row and the selection together and drops the earlier selection, as one
    // click would.
    list->selectionModel()->setCurrentIndex(found.first(), QItemSelectionModel::ClearAndSelect);
    return true;
  }
  return false;
}

TEST_F(QtFontDialog, WithoutAPresetItShowsNoFaceAndNoSizeAndConfirmingGivesNeither) {
  const std::optional<FontChoice> choice = Show(FontChoice{}, [](QFontDialog& dialog) {
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("字体"));
    const QStringList fields = ChoiceFields(dialog);
    EXPECT_EQ(fields.size(), 3);
    for (const QString& text : fields) EXPECT_EQ(text.toStdString(), "");
    EXPECT_EQ(SelectedRows(dialog).join(u',').toStdString(), "") << "no row chosen";
    Confirm(dialog);
  });
  ASSERT_TRUE(choice.has_value());
  EXPECT_EQ(choice->faceName, "");
  EXPECT_EQ(choice->pointSize, 0);
  EXPECT_FALSE(choice->italic || choice->underline || choice->strikeOut);
}

TEST_F(QtFontDialog, AFaceChosenWithoutASizeGivesTheFaceAndSizeZero) {
  const std::optional<FontChoice> choice = Show(FontChoice{}, [](QFontDialog& dialog) {
    // ASSERT leaves just this lambda. Show then rejects the dialog, and the missing choice fails
    // the test below as well.
    ASSERT_TRUE(ChooseFace(dialog, QStringLiteral("DejaVu Sans")));
    Confirm(dialog);
  });
  ASSERT_TRUE(choice.has_value());
  EXPECT_EQ(choice->faceName, "DejaVu Sans");
  EXPECT_EQ(choice->pointSize, 0);
  EXPECT_EQ(choice->weight, 400);
  EXPECT_FALSE(choice->italic);
}

TEST_F(QtFontDialog, ALaterDialogStartsFromTheLastChoiceAndCancellingGivesNothing) {
  // 14 points, weight 400, upright, underlined, not struck out.
  FontChoice preset{"DejaVu Sans", 14, 400, false, true, false, 0};
  const std::optional<FontChoice> cancelled = Show(preset, [](QFontDialog& dialog) {
    EXPECT_TRUE(ChoiceFields(dialog).contains(QStringLiteral("DejaVu Sans")));
    EXPECT_TRUE(ChoiceFields(dialog).contains(QStringLiteral("14")));
    EXPECT_TRUE(SelectedRows(dialog).contains(QStringLiteral("DejaVu Sans")));
    EXPECT_TRUE(SelectedRows(dialog).contains(QStringLiteral("14")));
    dialog.reject();
  });
  EXPECT_FALSE(cancelled.has_value());

  // Confirm is itself the user function: OK is pressed with nothing touched, so what comes back is
  // the preset after its passage through the dialog's lists.
  const std::optional<FontChoice> kept = Show(preset, Confirm);
  ASSERT_TRUE(kept.has_value());
  EXPECT_EQ(kept->faceName, "DejaVu Sans");
  EXPECT_EQ(kept->pointSize, 14);
  EXPECT_EQ(kept->weight, 400);
  EXPECT_FALSE(kept->italic) << "the upright style, though this face names it otherwise";
  EXPECT_TRUE(kept->underline);

  // Weight and slant both have to be found again from one row of the style list.
  preset = {"DejaVu Sans", 12, 700, true, false, false, 0};
  const std::optional<FontChoice> boldItalic = Show(preset, Confirm);
  ASSERT_TRUE(boldItalic.has_value());
  EXPECT_EQ(boldItalic->weight, 700);
  EXPECT_TRUE(boldItalic->italic);
}

}  // namespace
