// The text area's background colour, picked in the colour window, and the text colour that follows
// it. The rule after a pick and the rule after a change of the text differ for white and for the
// colours that are neither white, black nor navy.
#include <array>

#include "reader/calls.h"
#include "reader/forms/ids.h"
#include "reader/handlers.h"
#include "reader/main_window.h"
#include "reader/records.h"

namespace {

constexpr Colour Black = 0x000000;
constexpr Colour Navy = 0x800000;
constexpr Colour White = 0xFFFFFF;

// The colour that each label of the colour window stores, 标签1 (the default-colour label) first.
constexpr std::array<Colour, 16> LabelColors{
    White,    0x000000, 0x800000, 0x008000, 0x808000, 0x008080, 0xC0C0C0, 0x808080,  // 标签1 to 标签8
    0xFF8080, 0xFFA8FF, 0x00D8D8, 0x80A080, 0x606060, 0xC080FF, 0x0080FF, 0xFFFFFF,  // 标签9 to 标签16
};

Colour ReadBackColor() {
  return static_cast<Colour>(ReadNumber(ids::MainWindowId, ids::TextBoxUnit, EditBoxProperty::BackColor));
}
void WriteTextColor(Colour colour) {
  WriteNumber(ids::MainWindowId, ids::TextBoxUnit, EditBoxProperty::TextColor, static_cast<std::int32_t>(colour));
}
bool IsDark(Colour background) { return background == Black || background == Navy; }

void PickLabelColor(std::size_t labelNumber) {
  ChosenColor = LabelColors[labelNumber - 1];
  CallCore(CoreCommand::Destroy, records::Window(ids::ColorWindowId, ids::ColorWindowUnit), records::Omitted());
}

}  // namespace

void OnBackgroundColorMenuClicked() {
  CallCore(CoreCommand::LoadWindow, records::Window(ids::ColorWindowId, ids::ColorWindowUnit), records::Omitted(),
           records::Bool(true));
  if (!MainWindowIsLoaded()) return;
  WriteNumber(ids::MainWindowId, ids::TextBoxUnit, EditBoxProperty::BackColor, static_cast<std::int32_t>(ChosenColor));
  const Colour background = ReadBackColor();
  if (IsDark(background)) {
    WriteTextColor(White);
  } else if (background == White) {
    WriteTextColor(Black);
  }
}

void OnTextBoxContentChanged() {
  const Colour background = ReadBackColor();
  if (IsDark(background)) {
    WriteTextColor(White);
  } else if (background != White) {
    WriteTextColor(Black);
  }
}

void OnDefaultColorLabelPressed(std::int32_t, std::int32_t, std::int32_t) { PickLabelColor(1); }
void OnColorLabel2Pressed(std::int32_t, std::int32_t, std::int32_t) { PickLabelColor(2); }
void OnColorLabel3Pressed(std::int32_t, std::int32_t, std::int32_t) { PickLabelColor(3); }
void OnColorLabel4Pressed(std::int32_t, std::int32_t, std::int32_t) { PickLabelColor(4); }
void OnColorLabel5Pressed(std::int32_t, std::int32_t, std::int32_t) { PickLabelColor(5); }
void OnColorLabel6Pressed(std::int32_t, std::int32_t, std::int32_t) { PickLabelColor(6); }
void OnColorLabel7Pressed(std::int32_t, std::int32_t, std::int32_t) { PickLabelColor(7); }
void OnColorLabel8Pressed(std::int32_t, std::int32_t, std::int32_t) { PickLabelColor(8); }
void OnColorLabel9Pressed(std::int32_t, std::int32_t, std::int32_t) { PickLabelColor(9); }
void OnColorLabel10Pressed(std::int32_t, std::int32_t, std::int32_t) { PickLabelColor(10); }
void OnColorLabel11Pressed(std::int32_t, std::int32_t, std::int32_t) { PickLabelColor(11); }
void OnColorLabel12Pressed(std::int32_t, std::int32_t, std::int32_t) { PickLabelColor(12); }
void OnColorLabel13Pressed(std::int32_t, std::int32_t, std::int32_t) { PickLabelColor(13); }
void OnColorLabel14Pressed(std::int32_t, std::int32_t, std::int32_t) { PickLabelColor(14); }
void OnColorLabel15Pressed(std::int32_t, std::int32_t, std::int32_t) { PickLabelColor(15); }
void OnColorLabel16Pressed(std::int32_t, std::int32_t, std::int32_t) { PickLabelColor(16); }
