/*
 * Holds what the unit kinds share: common property reads and writes, delivery of design values,
 * the platform window and the report of left presses. A widget, once attached, is the source of
 * the place and visibility that reads give; without one the stored members answer. Design numbers,
 * texts and byte sets are turned into the argument form of WriteProperty, so a kind's override
 * handles load and run time with the same code. Events leave through Raise by id, and Retire
 * undoes the platform window that AttachWidget made.
 */
#include "platform/runtime/units/unit.h"

#include <QMouseEvent>
#include <QWidget>
#include <algorithm>

#include "platform/runtime/units/property_values.h"
#include "platform/runtime/units/unit_objects.h"
#include "platform/runtime/units/unit_registry.h"
#include "platform/runtime/units/window.h"
#include "platform/win/messages.h"

namespace runtime {
namespace {

constexpr std::int32_t MaximumCoordinate = 32627;

// The key state of LeftButtonDown: 1 Ctrl, 2 Shift, 4 Alt.
std::int32_t KeyState(Qt::KeyboardModifiers modifiers) {
  // The flags add up, so Ctrl and Alt together give 1 + 4 = 5.
  return (modifiers.testFlag(Qt::ControlModifier) ? 1 : 0) | (modifiers.testFlag(Qt::ShiftModifier) ? 2 : 0) |
         (modifiers.testFlag(Qt::AltModifier) ? 4 : 0);
}

// Reports presses in the coordinates of the surface that takes them: the unit's client area.
class LeftButtonWatcher final : public QObject {
 public:
  LeftButtonWatcher(const Unit& unit, QWidget* surface, QObject* parent)
      : QObject(parent), unit_(unit), surface_(surface) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // Filters see presses before Qt drops them for a disabled widget, or one in a disabled window.
    if (event->type() == QEvent::MouseButtonPress && surface_->isEnabled()) {
      const auto* press = static_cast<QMouseEvent*>(event);
      if (press->button() == Qt::LeftButton) {
        const QPoint at = surface_->mapFromGlobal(press->globalPosition().toPoint());
        const std::int32_t arguments[] = {at.x(), at.y(), KeyState(press->modifiers())};
        unit_.Raise(Event::LeftButtonDown, arguments);
      }
    }
    // The base filter lets the event through, so the widget still gets the press after the handler
    // has run.
    return QObject::eventFilter(watched, event);
  }

 private:
  const Unit& unit_;
  QWidget* surface_;
};

}  // namespace

std::int32_t ClampSize(std::int32_t size) { return std::clamp(size, 0, MaximumCoordinate); }
std::int32_t ClampPosition(std::int32_t position) {
  return std::clamp(position, -MaximumCoordinate, MaximumCoordinate);
}

Unit::Unit(WindowUnit& window, UnitId unitId, UnitTypeId typeId)
    : window_(window), unitId_(unitId), typeId_(typeId) {}

// A virtual call from here would reach this class's version anyway, so a kind's own Retire is not
// run by destruction. If the unit was retired before, this call finds no platform window and does
// nothing.
Unit::~Unit() { Unit::Retire(); }

WindowId Unit::windowId() const { return window_.id(); }

UnitWindowObject* Unit::windowObject() const { return UnitObjectFor(windowId(), unitId_); }

void Unit::AttachWidget(QWidget* widget, QWidget* mouseSurface) {
  widget_ = widget;
  // A press belongs to the unit under the pointer only, as a platform window's would.
  widget->setAttribute(Qt::WA_NoMousePropagation);
  QWidget* surface = mouseSurface != nullptr ? mouseSurface : widget;
  // The watcher is a child of context_, so it goes together with the unit it refers to, even if
  // the surface lives longer.
  surface->installEventFilter(new LeftButtonWatcher(*this, surface, &context_));
  platformWindow_ = CreateMessageWindow(
      [this](HWND, UINT message, WPARAM wParam, LPARAM lParam) { return HandleMessage(message, wParam, lParam); });
  windowObject()->window = platformWindow_;
}

LRESULT Unit::HandleMessage(UINT, WPARAM, LPARAM) { return 0; }

void Unit::Retire() {
  if (platformWindow_ != nullptr) {
    // The handle is cleared before the window is destroyed, so a holder of the object does not
    // find a dead handle there.
    windowObject()->window = nullptr;
    DestroyWindow(platformWindow_);
    platformWindow_ = nullptr;
  }
}

void Unit::Raise(std::int32_t event, std::span<const std::int32_t> arguments) const {
  RaiseEvent(windowId(), unitId_, event, arguments);
}

void Unit::ApplyDesignPlace(const QRect& place, bool visible, bool disabled) {
  // The place is stored as given, while the widget gets it clamped: a left of 40000 puts a widget
  // at 32627, but a unit without a widget reads back 40000.
  place_ = place;
  visible_ = visible;
  disabled_ = disabled;
  if (widget_ == nullptr) return;
  widget_->setGeometry(QRect(ClampPosition(place.x()), ClampPosition(place.y()), ClampSize(place.width()),
                             ClampSize(place.height())));
  widget_->setVisible(visible);
  widget_->setEnabled(!disabled);
}

void Unit::ApplyDesignValue(const DesignValue& value) {
  switch (value.kind) {
    case DesignValue::Kind::Number:
      WriteProperty(value.property, -1, static_cast<std::uint32_t>(value.number),
                    static_cast<std::uint32_t>(static_cast<std::uint64_t>(value.number) >> 32));
      break;
    case DesignValue::Kind::Text: {
      // The copy supplies the terminating zero and lives only until the end of this case, so
      // WriteProperty must take its own copy of the text.
      const std::string text(value.bytes);
      WriteProperty(value.property, -1, reinterpret_cast<std::uintptr_t>(text.c_str()), 0);
      break;
    }
    case DesignValue::Kind::Bytes: {
      // The block is a header holding 1 and the byte count, followed by the bytes: three bytes
      // give 1, 3 and then the three. Like the text, it is gone after the call.
      std::string block(sizeof(ByteSetHeader), '\0');
      const ByteSetHeader header{1, static_cast<std::int32_t>(value.bytes.size())};
      std::copy_n(reinterpret_cast<const char*>(&header), sizeof header, block.begin());
      block.append(value.bytes);
      WriteProperty(value.property, -1, reinterpret_cast<std::uintptr_t>(block.data()), 0);
      break;
    }
    case DesignValue::Kind::Font:
      break;
  }
}

std::uintptr_t Unit::ReadProperty(std::int32_t property, std::int32_t) {
  const QRect place = widget_ != nullptr ? widget_->geometry() : place_;
  switch (property) {
    case CommonProperty::Left: return FromNumber(place.x());
    case CommonProperty::Top: return FromNumber(place.y());
    case CommonProperty::Width: return FromNumber(place.width());
    case CommonProperty::Height: return FromNumber(place.height());
    case CommonProperty::Tag: return HeapText(tag_);
    // isHidden tells the widget's own setting: one set visible in a window not yet shown still
    // reads true.
    case CommonProperty::Visible: return widget_ != nullptr ? !widget_->isHidden() : visible_;
    // The unit's own state: a widget also reads disabled while its window is.
    case CommonProperty::Disable: return disabled_;
    case CommonProperty::MousePointer: return FromNumber(mousePointer_);
    default: return 0;
  }
}

void Unit::WriteProperty(std::int32_t property, std::int32_t, std::uintptr_t valueLow, std::uint32_t) {
  const std::int32_t number = NumberValue(valueLow);
  // Starting from the present rectangle keeps the other three values: with 10, 20, 100, 50 for
  // left, top, width and height, writing 30 to Left gives 30, 20, 100, 50.
  QRect place = widget_ != nullptr ? widget_->geometry() : place_;
  switch (property) {
    case CommonProperty::Left: place.moveLeft(ClampPosition(number)); break;
    case CommonProperty::Top: place.moveTop(ClampPosition(number)); break;
    case CommonProperty::Width: place.setWidth(ClampSize(number)); break;
    case CommonProperty::Height: place.setHeight(ClampSize(number)); break;
    case CommonProperty::Tag: tag_ = TextValue(valueLow); return;
    case CommonProperty::Visible:
      visible_ = number != 0;
      if (widget_ != nullptr) widget_->setVisible(visible_);
      return;
    case CommonProperty::Disable:
      disabled_ = number != 0;
      if (widget_ != nullptr) widget_->setEnabled(!disabled_);
      return;
    case CommonProperty::MousePointer: mousePointer_ = number; return;
    default: return;
  }
  place_ = place;
  if (widget_ != nullptr) widget_->setGeometry(place);
}

}  // namespace runtime
