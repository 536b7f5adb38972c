#include <QAction>
#include <QCursor>
#include <QMenu>
#include <QMouseEvent>
#include <QWidget>
#include <map>

#include "platform/runtime/commands/command_arguments.h"
#include "platform/runtime/commands/core_commands.h"
#include "platform/runtime/units/menu.h"
#include "platform/runtime/units/unit_registry.h"
#include "platform/runtime/units/window.h"

namespace runtime {
namespace {

// A pop-up menu that may refuse the right button, as the notification-area menu does.
class PopupMenuWidget final : public QMenu {
 public:
  explicit PopupMenuWidget(bool leftButtonOnly) : leftButtonOnly_(leftButtonOnly) {}

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (leftButtonOnly_ && event->button() != Qt::LeftButton) {
      event->accept();
      return;
    }
    QMenu::mouseReleaseEvent(event);
  }

 private:
  bool leftButtonOnly_;
};

enum class Alignment { TopLeftAt, TopRightAt };

// Pops up the items of a top-level menu item at point and returns when the menu closes. The chosen
// item raises Clicked afterwards, found again by its ids in case its window went meanwhile.
void PopUp(WindowId windowId, UnitId menuId, QPoint point, Alignment alignment, bool leftButtonOnly) {
  const MenuItemUnit* menu = FindMenuItem(windowId, menuId);
  if (menu == nullptr || !menu->topLevel() || menu->items().empty()) return;
  PopupMenuWidget popup(leftButtonOnly);
  std::map<QAction*, UnitId> itemOf;
  for (const MenuItemUnit* item : menu->items()) itemOf[popup.addAction(item->caption())] = item->unitId();
  if (alignment == Alignment::TopRightAt) point.rx() -= popup.sizeHint().width();
  QAction* chosen = popup.exec(point);
  if (chosen == nullptr) return;
  if (const MenuItemUnit* item = FindMenuItem(windowId, itemOf[chosen])) item->Choose();
}

}  // namespace

// (window, menu, x, y): the menu's top-left corner at (x, y); an omitted x is the pointer's x plus 3,
// an omitted y the pointer's y. Either button chooses.
void CorePopupMenu(ArgumentRecord*, std::int32_t count, ArgumentRecord* arguments) {
  const ArgumentRecord& menu = ArgumentAt(count, arguments, 1);
  const ArgumentRecord& x = ArgumentAt(count, arguments, 2);
  const ArgumentRecord& y = ArgumentAt(count, arguments, 3);
  const QPoint pointer = QCursor::pos();
  const QPoint point(IsOmitted(x) ? pointer.x() + 3 : IntArgument(x), IsOmitted(y) ? pointer.y() : IntArgument(y));
  PopUp(WindowArgument(menu), UnitArgument(menu), point, Alignment::TopLeftAt, false);
}

// (window, menu): the window comes to the front, and the menu opens with its right edge at the
// pointer's x minus 5 and its top at the pointer's y minus 5. Only the left button chooses.
void CorePopupTrayMenu(ArgumentRecord*, std::int32_t count, ArgumentRecord* arguments) {
  const ArgumentRecord& window = ArgumentAt(count, arguments, 0);
  const ArgumentRecord& menu = ArgumentAt(count, arguments, 1);
  if (WindowUnit* owner = FindWindow(WindowArgument(window))) {
    owner->widget()->raise();
    owner->widget()->activateWindow();
  }
  PopUp(WindowArgument(menu), UnitArgument(menu), QCursor::pos() - QPoint(5, 5), Alignment::TopRightAt, true);
}

void CoreGetMouseY(ArgumentRecord* result, std::int32_t, ArgumentRecord*) { SetIntResult(result, QCursor::pos().y()); }

}  // namespace runtime
