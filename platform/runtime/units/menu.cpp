/*
 * Fills a menu item from its definition, converting the caption from GBK once, and raises Clicked
 * when the item is chosen.
 */
#include "platform/runtime/units/menu.h"

#include "platform/runtime/internal/gbk_text.h"
#include "platform/runtime/units/window.h"

namespace runtime {

MenuItemUnit::MenuItemUnit(WindowUnit& window, const MenuItemDefinition& definition)
    : Unit(window, definition.unitId, UnitType::Menu),
      caption_(FromGbk(definition.caption)),
      topLevel_(definition.topLevel),
      hidden_(definition.hidden) {}

void MenuItemUnit::Choose() const { Raise(Event::Clicked); }

}  // namespace runtime
