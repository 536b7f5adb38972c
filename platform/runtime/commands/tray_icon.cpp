/*
 * Gives a window its notification icon and turns activations of that icon into the window's
 * TrayEvent. The command finds the window and checks for a notification area, then AttachTrayIcon
 * reuses the icon among the widget's direct children or creates and connects one. Later
 * activations pass through TrayEventKind and reach the window by its ids.
 */
#include "platform/runtime/commands/tray_icon.h"

#include <QSystemTrayIcon>
#include <array>
#include <QWidget>

#include "platform/runtime/commands/command_arguments.h"
#include "platform/runtime/commands/core_commands.h"
#include "platform/runtime/internal/gbk_text.h"
#include "platform/runtime/internal/picture.h"
#include "platform/runtime/units/property_values.h"
#include "platform/runtime/units/unit_registry.h"
#include "platform/runtime/units/window.h"

namespace runtime {
namespace {

constexpr std::size_t TipBytes = 62;

// The first 62 bytes of the tip, without splitting a double-byte character.
std::string_view CutTip(std::string_view tip) {
  std::size_t end = 0;
  while (end < tip.size()) {
    // A lead byte takes its partner along. After 61 single bytes a pair would end at 63, so the
    // tip stops at 61; a lead byte with nothing after it is dropped.
    const std::size_t next = end + (static_cast<unsigned char>(tip[end]) >= 0x81 ? 2 : 1);
    if (next > TipBytes || next > tip.size()) break;
    end = next;
  }
  return tip.substr(0, end);
}

// Returns 0 for reasons that raise no event, such as a middle click.
std::int32_t TrayEventKind(QSystemTrayIcon::ActivationReason reason) {
  switch (reason) {
    case QSystemTrayIcon::Trigger: return 1;
    case QSystemTrayIcon::DoubleClick: return 2;
    case QSystemTrayIcon::Context: return 3;
    default: return 0;
  }
}

}  // namespace

void AttachTrayIcon(WindowUnit& window, std::string_view iconFile, std::string_view tip) {
  QWidget* owner = window.widget();
  auto* trayIcon = owner->findChild<QSystemTrayIcon*>(QString(), Qt::FindDirectChildrenOnly);
  if (trayIcon == nullptr) {
    trayIcon = new QSystemTrayIcon(owner);
    // The handler runs long after this call, so it holds copies of the ids and no reference to the
    // window. Connecting only on creation keeps one click from raising the event twice.
    const WindowId windowId = window.id();
    const UnitId unitId = window.unitId();
    QObject::connect(trayIcon, &QSystemTrayIcon::activated, trayIcon, [windowId, unitId](auto reason) {
      const std::int32_t kind = TrayEventKind(reason);
      if (kind != 0) RaiseEvent(windowId, unitId, Event::TrayEvent, std::array{kind});
    });
  }
  trayIcon->setIcon(IconFromFile(iconFile));
  // Cut before decoding, because the limit counts GBK bytes.
  trayIcon->setToolTip(FromGbk(CutTip(tip)));
  trayIcon->show();
}

// (window, icon file as a byte set, tip). Where the desktop has no notification area nothing happens
// and the result is false.
void CoreSetTrayIcon(ArgumentRecord* result, std::int32_t count, ArgumentRecord* arguments) {
  SetBoolResult(result, false);
  WindowUnit* window = FindWindow(WindowArgument(ArgumentAt(count, arguments, 0)));
  if (window == nullptr || !QSystemTrayIcon::isSystemTrayAvailable()) return;
  const std::string_view iconBytes =
      ByteSetValue(reinterpret_cast<std::uintptr_t>(RecordAddress(ArgumentAt(count, arguments, 1))));
  AttachTrayIcon(*window, iconBytes, TextArgument(ArgumentAt(count, arguments, 2)));
  SetBoolResult(result, true);
}

}  // namespace runtime
