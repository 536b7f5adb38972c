// ColorWindow: a borderless window of the default-colour label and fifteen swatches, each pressed
// with the left button to pick its colour.
#include <array>

#include "reader/forms/ids.h"
#include "reader/forms/windows.h"
#include "reader/handlers.h"

namespace {

using namespace ids;

// Placement 1 centres the window at load and EscapeCloses 1 lets Esc close it; forms_test expects
// both in all three windows. With no border to hold a close button, Esc matters more here than in
// the main window.
constexpr DesignValue WindowValues[] = {
    TextValue(WindowProperty::Caption, ""),
    NumberValue(WindowProperty::BorderStyle, 0),
    NumberValue(WindowProperty::ControlBox, 1),
    NumberValue(WindowProperty::MinButton, 0),
    NumberValue(WindowProperty::MaxButton, 0),
    NumberValue(WindowProperty::Placement, 1),
    NumberValue(WindowProperty::EscapeCloses, 1),
    NumberValue(WindowProperty::BackColor, DefaultColour),
};

constexpr DesignValue DefaultColorLabelValues[] = {
    TextValue(LabelProperty::Caption, "    默认底色"),
    NumberValue(LabelProperty::TextColor, 0),
    NumberValue(LabelProperty::BackColor, DefaultColour),
    NumberValue(LabelProperty::BorderStyle, 0),
};

// One row of the table below. Left and top count from the parent: parentId 0 means the window
// itself, a group box id means that box. So 标签2 at 6, 9 inside 分组框2, which stands at 7, 31, shows
// at 13, 40, level with the first row of window-placed swatches at top 40.
struct Swatch {
  std::string_view name;
  UnitId unitId;
  UnitId parentId;
  std::int32_t left, top;
  Colour colour;
};

// Fifteen swatches in three rows inside 分组框2.
constexpr Swatch Swatches[] = {
    {"标签2", ColorLabel2Unit, SwatchGroupBoxUnit, 6, 9, 0x000000},
    {"标签3", ColorLabel3Unit, 0, 45, 40, 0x800000},
    {"标签4", ColorLabel4Unit, 0, 76, 40, 0x008000},
    {"标签5", ColorLabel5Unit, 0, 107, 40, 0x808000},
    {"标签6", ColorLabel6Unit, 0, 138, 40, 0x008080},
    {"标签7", ColorLabel7Unit, 0, 169, 40, 0xC0C0C0},
    {"标签8", ColorLabel8Unit, 0, 200, 40, 0x808080},
    {"标签9", ColorLabel9Unit, 0, 14, 69, 0xFF8080},
    {"标签10", ColorLabel10Unit, 0, 46, 69, 0xFFA8FF},
    {"标签11", ColorLabel11Unit, 0, 77, 69, 0x00D8D8},
    {"标签12", ColorLabel12Unit, 0, 108, 69, 0x80A080},
    {"标签13", ColorLabel13Unit, 0, 139, 69, 0x606060},
    {"标签14", ColorLabel14Unit, 0, 170, 69, 0xC080FF},
    {"标签15", ColorLabel15Unit, 0, 201, 69, 0x0080FF},
    {"标签16", ColorLabel16Unit, 0, 14, 98, 0xFFFFFF},
};
constexpr std::size_t SwatchCount = std::size(Swatches);

// One list of four values for each swatch, built at compile time. The unit table refers to these
// lists instead of holding its own, so they must live as long as the program.
constexpr auto SwatchValues = [] {
  std::array<std::array<DesignValue, 4>, SwatchCount> values{};
  for (std::size_t i = 0; i < SwatchCount; ++i)
    values[i] = {TextValue(LabelProperty::Caption, ""), NumberValue(LabelProperty::TextColor, 0),
                 NumberValue(LabelProperty::BackColor, Swatches[i].colour),
                 NumberValue(LabelProperty::BorderStyle, 1)};   // sunken client edge
  return values;
}();

// Labels first, so that they lie in front of the group boxes, which fill their whole area.
constexpr auto Units = [] {
  // 1 + 15 + 2 = 18 entries: the default-colour label at 0, the swatches at 1 to 15 and the group
  // boxes at 16 and 17.
  std::array<UnitDefinition, 1 + SwatchCount + 2> units{};
  units[0] = {"标签1", DefaultColorLabelUnit, UnitType::Label, DefaultColorGroupBoxUnit, 63, 8, 144, 20, true, false,
              DefaultColorLabelValues};
  for (std::size_t i = 0; i < SwatchCount; ++i) {
    const Swatch& s = Swatches[i];
    // The same index picks the swatch and its value list, so the two tables must keep the same
    // order. All swatches are 24 by 24.
    units[1 + i] = {s.name, s.unitId, UnitType::Label, s.parentId, s.left, s.top, 24, 24, true, false,
                    SwatchValues[i]};
  }
  // The boxes come last so that the labels lie in front and receive the mouse press.
  units[1 + SwatchCount] = {"分组框1", DefaultColorGroupBoxUnit, UnitType::GroupBox, 0, 6, 0, 224, 32, true, false, {}};
  units[2 + SwatchCount] = {"分组框2", SwatchGroupBoxUnit, UnitType::GroupBox, 0, 7, 31, 224, 155, true, false, {}};
  return units;
}();

// The tables above grow with Swatches, but this list does not: a new swatch also needs its id in
// ids.h, a handler and a line here. forms_test checks that the labels are bound and that no unit
// and event pair occurs twice.
constexpr EventBinding Bindings[] = {
    {DefaultColorLabelUnit, Event::LeftButtonDown, OnDefaultColorLabelPressed},
    {ColorLabel2Unit, Event::LeftButtonDown, OnColorLabel2Pressed},
    {ColorLabel3Unit, Event::LeftButtonDown, OnColorLabel3Pressed},
    {ColorLabel4Unit, Event::LeftButtonDown, OnColorLabel4Pressed},
    {ColorLabel5Unit, Event::LeftButtonDown, OnColorLabel5Pressed},
    {ColorLabel6Unit, Event::LeftButtonDown, OnColorLabel6Pressed},
    {ColorLabel7Unit, Event::LeftButtonDown, OnColorLabel7Pressed},
    {ColorLabel8Unit, Event::LeftButtonDown, OnColorLabel8Pressed},
    {ColorLabel9Unit, Event::LeftButtonDown, OnColorLabel9Pressed},
    {ColorLabel10Unit, Event::LeftButtonDown, OnColorLabel10Pressed},
    {ColorLabel11Unit, Event::LeftButtonDown, OnColorLabel11Pressed},
    {ColorLabel12Unit, Event::LeftButtonDown, OnColorLabel12Pressed},
    {ColorLabel13Unit, Event::LeftButtonDown, OnColorLabel13Pressed},
    {ColorLabel14Unit, Event::LeftButtonDown, OnColorLabel14Pressed},
    {ColorLabel15Unit, Event::LeftButtonDown, OnColorLabel15Pressed},
    {ColorLabel16Unit, Event::LeftButtonDown, OnColorLabel16Pressed},
};

}  // namespace

// The empty braces stand for the menu, which this window does not have. The definition refers to
// the tables above, which last for the whole run.
WindowDefinition ColorWindowDefinition() {
  return {"ColorWindow", ColorWindowId, ColorWindowUnit, 50, 50, 235, 191, true, false,
          WindowValues, Units, {}, Bindings};
}
