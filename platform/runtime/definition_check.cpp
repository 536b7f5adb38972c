/*
 * Walks the program's definitions and answers no at the first rule broken. Window ids are gathered
 * across the program, while each window gathers its own id and those of its units and menu items
 * in one set, which finds duplicates and later resolves the bindings. The parent check relies on
 * unit ids already found unique.
 */
#include "platform/runtime/definition_check.h"

#include <algorithm>
#include <map>
#include <set>

namespace runtime {
namespace {

// The kind is the top four bits: 0x50000001 gives 5, a window.
constexpr std::uint32_t KindOf(std::uint32_t id) { return id >> 28; }
constexpr std::uint32_t WindowKind = 5, WindowUnitKind = 0, UnitKind = 1, MenuItemKind = 2;

// A unit type absent from this list makes the whole program's definitions fail.
bool KnownUnitType(UnitTypeId type) {
  constexpr UnitTypeId known[] = {UnitType::EditBox,   UnitType::GroupBox,     UnitType::Label,
                                  UnitType::Button,    UnitType::SliderBar,    UnitType::LinkLabel,
                                  UnitType::CommonDialog, UnitType::Timer,     UnitType::PictureButton,
                                  UnitType::TransparentLabel};
  return std::find(std::begin(known), std::end(known), type) != std::end(known);
}

// Every parent is a group box of the same window, with no cycle. Each group box's chain is walked once:
// a walk ends at a group box already found sound, so that long chains cost no more than short ones.
bool ParentChainsAreSound(const WindowDefinition& window) {
  std::map<UnitId, const UnitDefinition*> units;
  for (const UnitDefinition& unit : window.units) units.emplace(unit.unitId, &unit);
  std::set<UnitId> sound;
  for (const UnitDefinition& unit : window.units) {
    std::set<UnitId> walked;
    for (UnitId parent = unit.parentId; parent != 0 && !sound.contains(parent);) {
      const auto found = units.find(parent);
      // Fails when the parent is no unit of this window, is not a group box, or was already met on
      // this walk. If A lies in B and B in A, the walk from A inserts B, then A, and fails on B.
      if (found == units.end() || found->second->unitTypeId != UnitType::GroupBox || !walked.insert(parent).second) {
        return false;
      }
      parent = found->second->parentId;
    }
    // Reached only when the walk ended at 0 or at a sound box, so everything walked is sound too.
    sound.merge(walked);
  }
  return true;
}

bool WindowIsSound(const WindowDefinition& window) {
  if (KindOf(window.windowId) != WindowKind || KindOf(window.unitId) != WindowUnitKind) return false;
  std::set<UnitId> ids{window.unitId};
  for (const UnitDefinition& unit : window.units) {
    if (KindOf(unit.unitId) != UnitKind || !ids.insert(unit.unitId).second) return false;
    if (!KnownUnitType(unit.unitTypeId)) return false;
  }
  // Must follow the loop above, since the map built there would silently keep just the first of
  // two equal ids.
  if (!ParentChainsAreSound(window)) return false;
  if (!window.menu.empty() && !window.menu.front().topLevel) return false;
  for (const MenuItemDefinition& item : window.menu) {
    if (KindOf(item.unitId) != MenuItemKind || !ids.insert(item.unitId).second) return false;
  }
  // By now the set is complete, so a binding may name the window itself, a unit or a menu item.
  return std::all_of(window.bindings.begin(), window.bindings.end(), [&](const EventBinding& binding) {
    return ids.contains(binding.unitId) && binding.handler.bound();
  });
}

}  // namespace

bool DefinitionsAreSound(const ProgramDefinition& program) {
  std::set<WindowId> windows;
  return std::all_of(program.windows.begin(), program.windows.end(), [&](const WindowDefinition& window) {
    return windows.insert(window.windowId).second && WindowIsSound(window);
  });
}

}  // namespace runtime
