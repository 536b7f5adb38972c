// The check of window definitions before anything is loaded: parents are group boxes of the same
// window without cycles, however long the chains.
#include <gtest/gtest.h>

#include <vector>

#include "platform/runtime/definition_check.h"

namespace {

constexpr WindowId Main = 0x52000001;
constexpr UnitId MainUnit = 0x06000001;

UnitDefinition Unit(UnitId id, UnitTypeId type, UnitId parent) {
  return {"", id, type, parent, 0, 0, 10, 10, true, false, {}};
}

bool IsSound(const std::vector<UnitDefinition>& units) {
  const WindowDefinition windows[] = {{"MainWindow", Main, MainUnit, 0, 0, 300, 200, true, false, {}, units, {}, {}}};
  return runtime::DefinitionsAreSound(ProgramDefinition{windows, {}});
}

// Group box i + 1 holds group box i; the last lies in the client area.
std::vector<UnitDefinition> Chain(std::uint32_t length) {
  std::vector<UnitDefinition> units;
  for (std::uint32_t i = 1; i <= length; ++i) {
    units.push_back(Unit(0x10000000 + i, UnitType::GroupBox, i < length ? 0x10000001 + i : 0));
  }
  return units;
}

TEST(DefinitionCheckTest, ParentsAreGroupBoxesOfTheWindowWithoutCycles) {
  constexpr UnitId Box = 0x10000001, Other = 0x10000002, Text = 0x10000003;
  const struct {
    const char* what;
    std::vector<UnitDefinition> units;
    bool sound;
  } cases[] = {
      {"a label in a group box", {Unit(Box, UnitType::GroupBox, 0), Unit(Text, UnitType::Label, Box)}, true},
      {"a parent that is not a group box", {Unit(Box, UnitType::Label, 0), Unit(Text, UnitType::Label, Box)}, false},
      {"a parent the window does not have", {Unit(Text, UnitType::Label, Box)}, false},
      {"a group box in itself", {Unit(Box, UnitType::GroupBox, Box)}, false},
      {"two group boxes in each other",
       {Unit(Box, UnitType::GroupBox, Other), Unit(Other, UnitType::GroupBox, Box), Unit(Text, UnitType::Label, Box)},
       false},
  };
  for (const auto& [what, units, sound] : cases) EXPECT_EQ(IsSound(units), sound) << what;
}

TEST(DefinitionCheckTest, ALongChainOfGroupBoxesIsCheckedInLittleMoreThanItsLength) {
  std::vector<UnitDefinition> units = Chain(50000);
  EXPECT_TRUE(IsSound(units));
  units.back().parentId = units.front().unitId;   // the outermost now lies in the innermost
  EXPECT_FALSE(IsSound(units));
}

}  // namespace
