/*
 * Wraps a plain-text editor whose typed text is held to what GBK can express. A user's edit
 * arrives in two steps: contentsChange widens the range of added text, then textChanged checks
 * that range, replaces what GBK lacks and raises ContentChanged. While the code itself changes the
 * text, writing_ is set and both steps do nothing. The look properties are kept in fields and
 * applied together by ApplyLook after one of them is written.
 */
#include "platform/runtime/units/edit_box.h"

#include <QPlainTextEdit>
#include <QTextCursor>

#include "platform/runtime/internal/colour.h"
#include "platform/runtime/internal/font.h"
#include "platform/runtime/internal/gbk_text.h"

namespace runtime {
namespace {

// A bit in ScrollBars, so 2 and 3 show the vertical bar while 0 and 1 do not.
constexpr std::int32_t VerticalScrollBar = 2;

}  // namespace

EditBoxUnit::EditBoxUnit(WindowUnit& window, UnitId unitId, QWidget* parent)
    : Unit(window, unitId, UnitType::EditBox), edit_(new QPlainTextEdit(parent)) {
  // Tab moves the focus to the next unit instead of entering a tab character.
  edit_->setTabChangesFocus(true);
  // The editor is a scroll area: its mouse and paint events go to the viewport, so that is handed
  // over too.
  AttachWidget(edit_, edit_->viewport());
  // Only this signal tells where text was added, and it comes before textChanged, which has no
  // arguments. The range is therefore ready when OnTextChanged needs it.
  QObject::connect(edit_->document(), &QTextDocument::contentsChange, context(),
                   [this](int position, int, int added) { NoteEdit(position, added); });
  QObject::connect(edit_, &QPlainTextEdit::textChanged, context(), [this] { OnTextChanged(); });
  ApplyLook();
}

void EditBoxUnit::NoteEdit(int position, int added) {
  // A change that only removes text brings in nothing that needs checking.
  if (writing_ || added <= 0) return;
  // Additions made before the next check merge into one covering range: 2 characters at 4, then 3
  // at 10, give 4 to 13.
  editStart_ = editStart_ < 0 ? position : std::min(editStart_, position);
  editEnd_ = std::max(editEnd_, position + added);
}

void EditBoxUnit::OnTextChanged() {
  if (writing_) return;
  ReplaceForeignCharacters();
  Raise(Event::ContentChanged);
}

void EditBoxUnit::ReplaceForeignCharacters() {
  if (editStart_ < 0) return;
  QTextCursor cursor(edit_->document());
  // characterCount includes the closing paragraph separator, so the last valid cursor position is
  // one less: "abc" counts 4 and ends at 3. A range reaching beyond that is cut back.
  cursor.setPosition(std::min(editStart_, cursor.document()->characterCount() - 1));
  cursor.setPosition(std::min(editEnd_, cursor.document()->characterCount() - 1), QTextCursor::KeepAnchor);
  // Cleared before the early return below, so that a checked range is not carried into the next
  // edit.
  editStart_ = editEnd_ = -1;
  QString added = cursor.selectedText();
  // selectedText marks line breaks with Unicode separators that GBK lacks. Left as they are, they
  // would count as foreign characters.
  added.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
  added.replace(QChar::LineSeparator, QLatin1Char('\n'));
  // Encoded once; decoded again only when GBK lacks something, which then reads as "?".
  bool replaced = false;
  const std::string gbk = ToGbk(added, &replaced);
  if (!replaced) return;
  const QString held = FromGbk(gbk);
  // The replacement sends both signals again. The flag keeps it from being recorded or raising a
  // second ContentChanged.
  writing_ = true;
  // Joined to the user's own edit, so that one undo takes back the typing and the replacement
  // together.
  cursor.joinPreviousEditBlock();
  cursor.insertText(held);
  cursor.endEditBlock();
  writing_ = false;
}

void EditBoxUnit::ApplyLook() {
  SetPaletteColours(*edit_, {{QPalette::Text, textColor_}, {QPalette::Base, backColor_}});
  if (hideSelection_) {
    // Without the focus the box draws its selection in the inactive colours: make it invisible there.
    QPalette palette = edit_->palette();
    // Reads the colours set just above, so this has to come after SetPaletteColours.
    palette.setColor(QPalette::Inactive, QPalette::Highlight, palette.color(QPalette::Active, QPalette::Base));
    palette.setColor(QPalette::Inactive, QPalette::HighlightedText, palette.color(QPalette::Active, QPalette::Text));
    edit_->setPalette(palette);
  }
  edit_->setFrameShape(borderStyle_ == 0 ? QFrame::NoFrame : QFrame::StyledPanel);
  edit_->setLineWrapMode(multiLine_ ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
  const bool vertical = (scrollBars_ & VerticalScrollBar) != 0;
  edit_->setVerticalScrollBarPolicy(vertical ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
  edit_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

std::uintptr_t EditBoxUnit::ReadProperty(std::int32_t property, std::int32_t member) {
  switch (property) {
    case EditBoxProperty::Content:
      return reinterpret_cast<std::uintptr_t>(NewHeapGbkWithCrLf(edit_->toPlainText()));
    case EditBoxProperty::BorderStyle: return FromNumber(borderStyle_);
    case EditBoxProperty::TextColor: return textColor_;
    case EditBoxProperty::BackColor: return backColor_;
    case EditBoxProperty::Font: return ReadFont(font_, member);
    case EditBoxProperty::MultiLine: return multiLine_;
    case EditBoxProperty::ScrollBars: return FromNumber(scrollBars_);
    case EditBoxProperty::HideSelection: return hideSelection_;
    default: return Unit::ReadProperty(property, member);
  }
}

void EditBoxUnit::WriteProperty(std::int32_t property, std::int32_t member, std::uintptr_t valueLow,
                                std::uint32_t valueHigh) {
  const std::int32_t number = NumberValue(valueLow);
  switch (property) {
    case EditBoxProperty::Content:
      // Silences the signals of setPlainText, leaving the Raise below as the one event for this
      // write. It is raised even if the new text equals the old.
      writing_ = true;
      // The document itself takes CR LF, a lone CR and a lone LF each as one line break.
      edit_->setPlainText(FromGbkAsHeld(TextValue(valueLow)));
      writing_ = false;
      editStart_ = editEnd_ = -1;
      Raise(Event::ContentChanged);
      return;
    case EditBoxProperty::BorderStyle: borderStyle_ = number; break;
    case EditBoxProperty::TextColor: textColor_ = static_cast<Colour>(valueLow); break;
    case EditBoxProperty::BackColor: backColor_ = static_cast<Colour>(valueLow); break;
    case EditBoxProperty::Font:
      // Changes one member, or the whole record for member -1, and then rebuilds the widget's font
      // from the full record.
      WriteFont(font_, member, valueLow);
      edit_->setFont(FontFromRecord(RecordOf(font_)));
      return;
    case EditBoxProperty::MultiLine: multiLine_ = number != 0; break;
    case EditBoxProperty::ScrollBars: scrollBars_ = number; break;
    case EditBoxProperty::HideSelection: hideSelection_ = number != 0; break;
    default: Unit::WriteProperty(property, member, valueLow, valueHigh); return;
  }
  ApplyLook();
}

void EditBoxUnit::ApplyDesignValue(const DesignValue& value) {
  if (value.kind == DesignValue::Kind::Font) {
    edit_->setFont(FontFromDesign(value.font));
    return;
  }
  Unit::ApplyDesignValue(value);
}

}  // namespace runtime
