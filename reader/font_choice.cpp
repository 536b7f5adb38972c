// Choosing the text area's font in the font dialog of the shared dialog unit.
#include "reader/calls.h"
#include "reader/forms/ids.h"
#include "reader/handlers.h"
#include "reader/shared_dialog.h"

namespace {

// Reads one number from the main window's shared dialog unit. The font values there are the user's
// choice once SharedDialogConfirmed has returned true, so the handler below calls this after that
// check.
std::int32_t ReadDialogNumber(std::int32_t property) {
  return ReadNumber(ids::MainWindowId, ids::CommonDialogUnit, property);
}

}  // namespace

void OnChooseFontMenuClicked() {
  WriteNumber(ids::MainWindowId, ids::CommonDialogUnit, CommonDialogProperty::Type, dialog_type::Font);
  // Leaving here costs nothing: no block has been allocated yet, and the text box keeps its
  // present font.
  if (!SharedDialogConfirmed()) return;

  auto* font = static_cast<FontRecord*>(AllocateMemory(sizeof(FontRecord)));
  font->Angle = 0;
  font->PointSize = ReadDialogNumber(CommonDialogProperty::FontSize);
  font->Bold = ReadDialogNumber(CommonDialogProperty::FontBold);
  font->Italic = ReadDialogNumber(CommonDialogProperty::FontItalic);
  font->Underline = ReadDialogNumber(CommonDialogProperty::FontUnderline);
  font->StrikeOut = ReadDialogNumber(CommonDialogProperty::FontStrikeOut);
  char* faceName = ReadText(ids::MainWindowId, ids::CommonDialogUnit, CommonDialogProperty::FontName);
  // The record borrows this block, so it must stay alive until the font has been written. It is
  // null when the dialog holds no face name.
  font->FaceName = faceName;
  WriteAddress(ids::MainWindowId, ids::TextBoxUnit, EditBoxProperty::Font, font);
  FreeMemory(faceName);
  FreeMemory(font);
}
