/*
 * Checks the three window definitions as plain data, without starting the runtime or creating a
 * widget. Small lookup helpers come first. The EachWindow suite then applies the rules that hold
 * for all the windows, such as unique ids and children that fit their group box, and the remaining
 * tests pin down one window each. They address windows by position, so they depend on the order
 * that the first test confirms.
 */
#include "reader/forms/forms.h"

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "reader/assets/pictures.h"
#include "reader/forms/ids.h"

// Compiled with GBK as the execution character set, so that literals compare byte for byte.
namespace {

// Gives a pointer into the window's own table, or null when the id is absent, so callers assert
// before they use it. The window's own id and menu items are not searched.
const UnitDefinition* FindUnit(const WindowDefinition& window, UnitId id) {
  for (const UnitDefinition& unit : window.units)
    if (unit.unitId == id) return &unit;
  return nullptr;
}

// Index 0 is the main window, 1 the splash and 2 the colour window. The reference stays valid
// because ProgramWindows keeps its array for the whole run.
const WindowDefinition& Window(std::size_t index) { return ProgramWindows()[index]; }

// Captions of the top-level items in stored order: the visible ones when hidden is false, which
// make up the menu bar, or the pop-up menus when it is true.
std::vector<std::string> TopLevelCaptions(const WindowDefinition& window, bool hidden) {
  std::vector<std::string> captions;
  for (const MenuItemDefinition& item : window.menu)
    if (item.topLevel && item.hidden == hidden) captions.emplace_back(item.caption);
  return captions;
}

// The items of the named top-level item, in stored order.
std::vector<std::string> ItemsOf(const WindowDefinition& window, std::string_view topLevel) {
  std::vector<std::string> items;
  bool inside = false;
  for (const MenuItemDefinition& item : window.menu) {
    // The menu is a flat list in which a top-level item owns the items after it, up to the next
    // top-level one. Each top-level item therefore switches collecting on or off and is not
    // collected itself. For 程序 the result is 打开程序 and 退出程序, and 音乐 ends it.
    if (item.topLevel) inside = item.caption == topLevel;
    else if (inside) items.emplace_back(item.caption);
  }
  return items;
}

// Returns the first value of that property or null. Taking the first is enough, since
// NoPropertyIsGivenTwice rules out a second.
const DesignValue* FindValue(std::span<const DesignValue> values, std::int32_t property) {
  for (const DesignValue& value : values)
    if (value.property == property) return &value;
  return nullptr;
}

TEST(ProgramWindows, MainWindowFirstThenSplashAndColour) {
  const auto windows = ProgramWindows();
  ASSERT_EQ(windows.size(), 3u);
  EXPECT_EQ(windows[0].windowId, ids::MainWindowId);
  EXPECT_EQ(windows[0].unitId, ids::MainWindowUnit);
  EXPECT_EQ(windows[1].windowId, ids::SplashWindowId);
  EXPECT_EQ(windows[1].unitId, ids::SplashWindowUnit);
  EXPECT_EQ(windows[2].windowId, ids::ColorWindowId);
  EXPECT_EQ(windows[2].unitId, ids::ColorWindowUnit);
  // 18 units in the main window, 3 in the splash and 18 in the colour window.
  EXPECT_EQ(windows[0].units.size() + windows[1].units.size() + windows[2].units.size(), 39u);
}

// The parameter is the window's position in ProgramWindows.
class EachWindow : public testing::TestWithParam<std::size_t> {};

TEST_P(EachWindow, IdsAreUniqueWithinTheWindow) {
  const WindowDefinition& window = Window(GetParam());
  // Starts with the window's own id, because events are bound to it in the same way as to a unit;
  // a unit or menu item with that id would make a binding ambiguous.
  std::set<UnitId> seen = {window.unitId};
  for (const UnitDefinition& unit : window.units) EXPECT_TRUE(seen.insert(unit.unitId).second) << std::hex << unit.unitId;
  for (const MenuItemDefinition& item : window.menu) EXPECT_TRUE(seen.insert(item.unitId).second) << std::hex << item.unitId;
}

TEST_P(EachWindow, UnitNamesAreUniqueWithinTheWindow) {
  std::set<std::string_view> names;
  for (const UnitDefinition& unit : Window(GetParam()).units) EXPECT_TRUE(names.insert(unit.name).second);
}

TEST_P(EachWindow, EveryBindingNamesThisWindowOrOneOfItsUnitsOnce) {
  const WindowDefinition& window = Window(GetParam());
  // Keyed by unit and event together, so one unit may have several bindings as long as their
  // events differ. The main window itself has three.
  std::set<std::pair<UnitId, std::int32_t>> bound;
  for (const EventBinding& binding : window.bindings) {
    // An id may belong to the window, to one of its units or to one of its menu items. Anything
    // else is a binding that could not be matched to this window.
    const bool known = binding.unitId == window.unitId || FindUnit(window, binding.unitId) != nullptr ||
                       std::any_of(window.menu.begin(), window.menu.end(),
                                   [&](const MenuItemDefinition& m) { return m.unitId == binding.unitId; });
    EXPECT_TRUE(known) << std::hex << binding.unitId;
    EXPECT_TRUE(bound.insert({binding.unitId, binding.event}).second) << std::hex << binding.unitId;
  }
}

// A unit inside a group box is placed relative to it and must lie within it.
TEST_P(EachWindow, ChildrenLieInsideTheirGroupBox) {
  const WindowDefinition& window = Window(GetParam());
  for (const UnitDefinition& unit : window.units) {
    // Parent 0 is the window itself. Such units are not held to any bounds, which lets the common
    // dialog stand at left -8.
    if (unit.parentId == 0) continue;
    const UnitDefinition* parent = FindUnit(window, unit.parentId);
    // Stops here if the parent is missing, since the checks below read its size.
    ASSERT_NE(parent, nullptr) << unit.name;
    EXPECT_EQ(parent->unitTypeId, UnitType::GroupBox);
    EXPECT_GE(unit.left, 0);
    EXPECT_GE(unit.top, 0);
    EXPECT_LE(unit.left + unit.width, parent->width);
    // The tightest fit is the clock label in the top strip: 9 + 20 = 29 against a height of 30.
    // Edges that just touch are allowed.
    EXPECT_LE(unit.top + unit.height, parent->height);
  }
}

TEST_P(EachWindow, NoPropertyIsGivenTwice) {
  const WindowDefinition& window = Window(GetParam());
  // Takes any value list, so the window's own values and those of its units go through the same
  // check. A unit without values passes.
  auto check = [](std::span<const DesignValue> values) {
    std::set<std::int32_t> seen;
    for (const DesignValue& value : values) EXPECT_TRUE(seen.insert(value.property).second) << value.property;
  };
  check(window.values);
  for (const UnitDefinition& unit : window.units) check(unit.values);
}

TEST_P(EachWindow, IsCentredAtLoadAndClosedByEsc) {
  const WindowDefinition& window = Window(GetParam());
  ASSERT_NE(FindValue(window.values, WindowProperty::Placement), nullptr);
  EXPECT_EQ(FindValue(window.values, WindowProperty::Placement)->number, 1);
  ASSERT_NE(FindValue(window.values, WindowProperty::EscapeCloses), nullptr);
  EXPECT_EQ(FindValue(window.values, WindowProperty::EscapeCloses)->number, 1);
}

// Names each case after its window, as in MainWindow or ColorWindow, so that a failure shows which
// definition is at fault. A fourth window would need its index added here.
INSTANTIATE_TEST_SUITE_P(Windows, EachWindow, testing::Values(0, 1, 2),
                         [](const testing::TestParamInfo<std::size_t>& info) {
                           return std::string(ProgramWindows()[info.param].name);
                         });

TEST(MainWindow, HoldsEighteenUnitsAndTwentyThreeMenuItems) {
  const WindowDefinition& main = Window(0);
  EXPECT_EQ(main.units.size(), 18u);
  EXPECT_EQ(main.menu.size(), 23u);
  EXPECT_EQ(main.width, 800);
  EXPECT_EQ(main.height, 600);
}

TEST(MainWindow, MenuBarReadsFileFontBackgroundHelp) {
  const WindowDefinition& main = Window(0);
  // ItemsOf drops anything stored before the first top-level item, so the list has to begin with
  // one for the checks below to cover it all.
  ASSERT_TRUE(main.menu.front().topLevel);
  EXPECT_EQ(TopLevelCaptions(main, false), (std::vector<std::string>{"文件", "字体", "背景", "帮助"}));
  EXPECT_EQ(TopLevelCaptions(main, true), (std::vector<std::string>{"文件菜单", "保存菜单", "语速", "程序", "音乐"}));
  EXPECT_EQ(ItemsOf(main, "文件"),
            (std::vector<std::string>{"打开文件", "保存文件", "关闭文件", "保存为MP3格式", "保存为wav格式"}));
  EXPECT_EQ(ItemsOf(main, "程序"), (std::vector<std::string>{"打开程序", "退出程序"}));
  // The pop-up menus other than 程序 hold a single item each.
  for (std::string_view popup : {"文件菜单", "保存菜单", "语速", "音乐"}) EXPECT_EQ(ItemsOf(main, popup).size(), 1u);
}

// Items run a handler when clicked; top-level items only open their items.
TEST(MainWindow, EveryMenuItemAndNoTopLevelItemIsBound) {
  const WindowDefinition& main = Window(0);
  std::set<UnitId> clicked;
  for (const EventBinding& binding : main.bindings)
    if (binding.event == Event::Clicked) clicked.insert(binding.unitId);
  // Counting works in both directions: a top-level item must be missing from the set and any other
  // item present. Of 23 items, 9 are top-level and 14 need a click handler.
  for (const MenuItemDefinition& item : main.menu)
    EXPECT_EQ(clicked.count(item.unitId), item.topLevel ? 0u : 1u) << std::string(item.caption);
}

// Tab runs through the units that take the focus in stored order backwards.
TEST(MainWindow, StoredOrderGivesTheTabCycle) {
  // Labels, the timer, the group box, the link label and the dialog unit are left out, which
  // leaves 11 of the 18 units.
  const std::set<UnitTypeId> focusable = {UnitType::EditBox, UnitType::Button, UnitType::PictureButton,
                                          UnitType::SliderBar};
  std::vector<std::string> cycle;
  const auto units = Window(0).units;
  // Walks from the last stored unit to the first, so the cycle starts at the text box and ends at
  // 按钮4. Moving a unit in the table changes both this order and what lies in front.
  for (auto unit = units.rbegin(); unit != units.rend(); ++unit)
    if (focusable.count(unit->unitTypeId)) cycle.emplace_back(unit->name);
  EXPECT_EQ(cycle, (std::vector<std::string>{"文本框", "按钮1", "超级按钮1", "按钮2", "按钮3", "滑块条1",
                                             "超级按钮2", "滑块条2", "超级按钮3", "超级按钮4", "按钮4"}));
}

TEST(MainWindow, PictureButtonsCarryTheirPictures) {
  const WindowDefinition& main = Window(0);
  // Holds the picture functions themselves and calls them in the loop, so each button is compared
  // with the very picture that its definition should use.
  const std::pair<UnitId, const ByteSetHeader* (*)()> buttons[] = {
      {ids::FileMenuButtonUnit, pictures::OpenFolderButton},
      {ids::SaveMenuButtonUnit, pictures::HeartFolderButton},
      {ids::RateMenuButtonUnit, pictures::LipsButton},
      {ids::MusicMenuButtonUnit, pictures::MusicNoteButton},
  };
  for (const auto& [unitId, picture] : buttons) {
    const UnitDefinition* unit = FindUnit(main, unitId);
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(unit->unitTypeId, UnitType::PictureButton);
    const DesignValue* value = FindValue(unit->values, PictureButtonProperty::PicOut);
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->kind, DesignValue::Kind::Bytes);
    EXPECT_EQ(value->bytes, pictures::FileBytes(picture()));
  }
}

TEST(MainWindow, SlidersStartAtTheirDesignPositions) {
  const WindowDefinition& main = Window(0);
  struct Case {
    UnitId unit;
    std::int64_t min, max, position;
  };
  // The volume starts at the bottom of its range, the rate near the middle of its own.
  for (const Case& c : {Case{ids::VolumeSliderUnit, 1, 100, 1}, Case{ids::RateSliderUnit, 1, 20, 9}}) {
    const UnitDefinition* slider = FindUnit(main, c.unit);
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(FindValue(slider->values, SliderBarProperty::MinPosition)->number, c.min);
    EXPECT_EQ(FindValue(slider->values, SliderBarProperty::MaxPosition)->number, c.max);
    EXPECT_EQ(FindValue(slider->values, SliderBarProperty::Position)->number, c.position);
  }
}

TEST(SplashWindow, ShowsTheSplashPictureStretched) {
  const WindowDefinition& splash = Window(1);
  EXPECT_EQ(splash.width, 420);
  EXPECT_EQ(splash.height, 269);
  const DesignValue* picture = FindValue(splash.values, WindowProperty::BackPicture);
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->bytes, pictures::FileBytes(pictures::SplashPicture()));
  EXPECT_EQ(FindValue(splash.values, WindowProperty::PictureMode)->number, 3);
  EXPECT_EQ(FindValue(splash.values, WindowProperty::BorderStyle)->number, 0);
}

TEST(SplashWindow, LabelsUseBoldGb2312FontsOfTheirHeights) {
  const WindowDefinition& splash = Window(1);
  struct Case {
    UnitId unit;
    std::int32_t height;
    bool underline;
  };
  // The two labels share weight and character set and differ in height and underline, so only
  // those two stand in the table.
  for (const Case& c : {Case{ids::MakerLabelUnit, 32, false}, Case{ids::ContactLineLabelUnit, 16, true}}) {
    const UnitDefinition* label = FindUnit(splash, c.unit);
    ASSERT_NE(label, nullptr);
    const DesignValue* font = FindValue(label->values, TransparentLabelProperty::Font);
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->font.heightPixels, c.height);
    EXPECT_EQ(font->font.weight, 700);
    EXPECT_EQ(font->font.underline, c.underline);
    EXPECT_EQ(font->font.charSet, 134);
    EXPECT_TRUE(font->font.faceName.empty());
    EXPECT_FALSE(FindValue(label->values, TransparentLabelProperty::Caption)->bytes.empty());
  }
}

// Every label is pressed to choose its colour; the swatches all show different colours.
TEST(ColorWindow, SixteenLabelsEachBoundToALeftPress) {
  const WindowDefinition& colour = Window(2);
  // A set, so its size at the end counts distinct units: sixteen proves that every binding names a
  // different one.
  std::set<UnitId> pressed;
  for (const EventBinding& binding : colour.bindings) {
    EXPECT_EQ(binding.event, Event::LeftButtonDown);
    pressed.insert(binding.unitId);
  }
  std::set<std::int64_t> colours;
  int labels = 0;
  for (const UnitDefinition& unit : colour.units) {
    if (unit.unitTypeId != UnitType::Label) continue;
    ++labels;
    EXPECT_EQ(pressed.count(unit.unitId), 1u) << std::string(unit.name);
    // The default-colour label is wider than a swatch and shows the default colour, so it is left
    // out of the size and colour checks.
    if (unit.unitId != ids::DefaultColorLabelUnit) {
      EXPECT_EQ(unit.width, 24);
      EXPECT_EQ(unit.height, 24);
      // The insertion fails when an earlier swatch already has this colour.
      EXPECT_TRUE(colours.insert(FindValue(unit.values, LabelProperty::BackColor)->number).second);
    }
  }
  EXPECT_EQ(labels, 16);
  // Together with the check in the loop this shows that the bound units are exactly the sixteen
  // labels.
  EXPECT_EQ(pressed.size(), 16u);
}

// The swatches lie within the frame of 分组框2 and do not overlap; labels lie in front of both boxes.
TEST(ColorWindow, SwatchesSitApartInsideTheirFrame) {
  const WindowDefinition& colour = Window(2);
  const UnitDefinition* frame = FindUnit(colour, ids::SwatchGroupBoxUnit);
  ASSERT_NE(frame, nullptr);
  struct Box {
    int left, top, right, bottom;
  };
  std::vector<Box> boxes;
  // Set once the first group box is met. A swatch stored after that point would lie behind a box
  // and could not be pressed.
  bool groupBoxSeen = false;
  for (const UnitDefinition& unit : colour.units) {
    if (unit.unitTypeId == UnitType::GroupBox) groupBoxSeen = true;
    if (unit.unitTypeId != UnitType::Label || unit.unitId == ids::DefaultColorLabelUnit) continue;
    EXPECT_FALSE(groupBoxSeen) << "a label stored behind a group box is hidden by it";
    // Brings all swatches into window coordinates before they are compared, since one of them is
    // placed inside the frame and the rest in the window. 标签2 becomes 6 + 7 = 13 and 9 + 31 = 40,
    // while 标签3 keeps its 45 and 40.
    const int dx = unit.parentId == frame->unitId ? frame->left : 0;
    const int dy = unit.parentId == frame->unitId ? frame->top : 0;
    const Box box = {unit.left + dx, unit.top + dy, unit.left + dx + unit.width, unit.top + dy + unit.height};
    // In the same coordinates the frame runs from 7, 31 to 231, 186.
    EXPECT_GE(box.left, frame->left);
    EXPECT_GE(box.top, frame->top);
    EXPECT_LE(box.right, frame->left + frame->width);
    EXPECT_LE(box.bottom, frame->top + frame->height);
    // Two boxes are apart if one ends before the other begins, sideways or downwards. 标签2 spans 13
    // to 37 and 标签3 begins at 45, so that pair passes on the horizontal test alone. Each new box
    // is compared with those before it, which covers each pair once.
    for (const Box& other : boxes)
      EXPECT_TRUE(box.right <= other.left || other.right <= box.left || box.bottom <= other.top ||
                  other.bottom <= box.top)
          << std::string(unit.name);
    boxes.push_back(box);
  }
  // Guards against a loop that skipped swatches and so passed without checking them.
  EXPECT_EQ(boxes.size(), 15u);
}

}  // namespace
