#pragma once
// Menu items: top-level items on the window's menu bar (a hidden one serves only as a pop-up menu) and
// the items under them. Choosing an item raises its Clicked event.
#include <QString>
#include <vector>

#include "platform/runtime/units/unit.h"

class QAction;

namespace runtime {

class MenuItemUnit final : public Unit {
 public:
  MenuItemUnit(WindowUnit& window, const MenuItemDefinition& definition);

  const QString& caption() const { return caption_; }
  bool topLevel() const { return topLevel_; }
  bool hidden() const { return hidden_; }
  // The items under a top-level item, in stored order; empty for the others.
  const std::vector<MenuItemUnit*>& items() const { return items_; }
  void AddItem(MenuItemUnit* item) { items_.push_back(item); }

  // Raises Clicked, as choosing the item from any menu does.
  void Choose() const;

  // The item's action on the menu bar (null for hidden top-level items and their items' bar actions).
  QAction* action() const { return action_; }
  void SetAction(QAction* action) { action_ = action; }

 private:
  QString caption_;
  bool topLevel_;
  bool hidden_;
  std::vector<MenuItemUnit*> items_;
  QAction* action_ = nullptr;
};

}  // namespace runtime
