#include "platform/runtime/definition_check.h"

#include <algorithm>
#include <set>

namespace runtime {
namespace {

constexpr std::uint32_t KindOf(std::uint32_t id) { return id >> 28; }
constexpr std::uint32_t WindowKind = 5, WindowUnitKind = 0, UnitKind = 1, MenuItemKind = 2;

bool KnownUnitType(UnitTypeId type) {
  constexpr UnitTypeId known[] = {UnitType::EditBox,   UnitType::GroupBox,     UnitType::Label,
                                  UnitType::Button,    UnitType::SliderBar,    UnitType::LinkLabel,
                                  UnitType::CommonDialog, UnitType::Timer,     UnitType::PictureButton,
                                  UnitType::TransparentLabel};
  return std::find(std::begin(known), std::end(known), type) != std::end(known);
}

const UnitDefinition* FindUnit(const WindowDefinition& window, UnitId id) {
  const auto found = std::find_if(window.units.begin(), window.units.end(), [&](const auto& u) { return u.unitId == id; });
  return found == window.units.end() ? nullptr : &*found;
}

bool ParentChainIsSound(const WindowDefinition& window, const UnitDefinition& unit) {
  UnitId parent = unit.parentId;
  for (std::size_t steps = 0; parent != 0; ++steps) {
    const UnitDefinition* found = FindUnit(window, parent);
    if (found == nullptr || found->unitTypeId != UnitType::GroupBox || steps >= window.units.size()) return false;
    parent = found->parentId;
  }
  return true;
}

bool WindowIsSound(const WindowDefinition& window) {
  if (KindOf(window.windowId) != WindowKind || KindOf(window.unitId) != WindowUnitKind) return false;
  std::set<UnitId> ids{window.unitId};
  for (const UnitDefinition& unit : window.units) {
    if (KindOf(unit.unitId) != UnitKind || !ids.insert(unit.unitId).second) return false;
    if (!KnownUnitType(unit.unitTypeId) || !ParentChainIsSound(window, unit)) return false;
  }
  if (!window.menu.empty() && !window.menu.front().topLevel) return false;
  for (const MenuItemDefinition& item : window.menu) {
    if (KindOf(item.unitId) != MenuItemKind || !ids.insert(item.unitId).second) return false;
  }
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
