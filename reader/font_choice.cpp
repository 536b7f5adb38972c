// Choosing the text area's font in the font dialog of the shared dialog unit.
#include "reader/calls.h"
#include "reader/forms/ids.h"
#include "reader/handlers.h"
#include "reader/main_window.h"
#include "reader/records.h"

namespace {

constexpr std::int32_t FontDialog = 2;

std::int32_t ReadDialogNumber(std::int32_t property) {
  return ReadNumber(ids::MainWindowId, ids::CommonDialogUnit, property);
}

}  // namespace

void OnChooseFontMenuClicked() {
  WriteNumber(ids::MainWindowId, ids::CommonDialogUnit, CommonDialogProperty::Type, FontDialog);
  if (CallCore(CoreCommand::OpenCommonDialog, records::SharedDialog()).valueLow == 0 || !MainWindowIsLoaded()) return;

  auto* font = static_cast<FontRecord*>(AllocateMemory(sizeof(FontRecord)));
  font->Angle = 0;
  font->PointSize = ReadDialogNumber(CommonDialogProperty::FontSize);
  font->Bold = ReadDialogNumber(CommonDialogProperty::FontBold);
  font->Italic = ReadDialogNumber(CommonDialogProperty::FontItalic);
  font->Underline = ReadDialogNumber(CommonDialogProperty::FontUnderline);
  font->StrikeOut = ReadDialogNumber(CommonDialogProperty::FontStrikeOut);
  char* faceName = ReadText(ids::MainWindowId, ids::CommonDialogUnit, CommonDialogProperty::FontName);
  font->FaceName = faceName;
  WriteAddress(ids::MainWindowId, ids::TextBoxUnit, EditBoxProperty::Font, font);
  FreeMemory(faceName);
  FreeMemory(font);
}
