/*
 * Builds a top-level window from its definition, answers its place and size in outer (framed)
 * measures and turns changes of them into Moved and Resized. Create makes the widget, menu and
 * units and applies the design values; RaiseLoadEvents then opens the way for geometry events,
 * which OnGeometryChanged raises by comparing the present geometry with what was last reported.
 * Size writes go through RequestInnerSize, whose list of requests lets OnResizeReported tell late
 * answers from the user's own changes. Retire shuts the window down and hands over the widget,
 * which owns this unit, for deletion.
 */
#include "platform/runtime/units/window.h"

#include <QEventLoop>
#include <QGuiApplication>
#include <QMenuBar>
#include <QPointer>
#include <QScreen>
#include <QShortcut>
#include <QSystemTrayIcon>
#include <algorithm>

#include "platform/runtime/internal/colour.h"
#include "platform/runtime/internal/gbk_text.h"
#include "platform/runtime/internal/picture.h"
#include "platform/runtime/units/menu.h"
#include "platform/runtime/units/property_values.h"
#include "platform/runtime/units/unit_factory.h"
#include "platform/runtime/units/unit_registry.h"
#include "platform/runtime/units/window_widget.h"
#include "platform/runtime/window_loading.h"

namespace runtime {
namespace {

// What a minimised window reports as its outer size, as the platform the reader was made for does.
constexpr QSize MinimisedSize{160, 28};
// After this long without a write, no answer of the window system is still on its way.
constexpr qint64 StaleAnswerTime = 1000;

bool TakesTab(const Unit& unit) {
  return unit.widget() != nullptr && (unit.widget()->focusPolicy() & Qt::TabFocus) != 0;
}

}  // namespace

// The widget takes ownership of the unit, so the returned reference is good for as long as the
// widget lives. The shortcut has to exist before the design values, because writing EscapeCloses
// uses it, and the flags are applied again at the end so that a definition that sets none of them
// still gets the defaults.
WindowUnit& WindowUnit::Create(const WindowDefinition& definition) {
  auto* widget = new WindowWidget();
  auto owned = std::unique_ptr<WindowUnit>(new WindowUnit(definition, *widget));
  WindowUnit& window = *owned;
  widget->Adopt(std::move(owned));
  window.AttachWidget(widget, widget->client());
  window.escape_ = new QShortcut(QKeySequence(Qt::Key_Escape), widget);
  window.escape_->setEnabled(false);
  QObject::connect(window.escape_, &QShortcut::activated, window.context(), [&window] { window.OnUserCloseRequest(); });
  window.BuildMenu();
  window.widget_->resize(std::max(1, ClampSize(definition.width)), std::max(1, ClampSize(definition.height)));
  window.widget_->move(ClampPosition(definition.left), ClampPosition(definition.top));
  window.widget_->LayOut();
  window.BuildUnits();
  window.disabledProperty_ = definition.disabled;
  for (const DesignValue& value : definition.values) window.ApplyDesignValue(value);
  window.ApplyWindowFlags();
  window.ApplyEnabled();
  return window;
}

WindowUnit::WindowUnit(const WindowDefinition& definition, WindowWidget& widget)
    : Unit(*this, definition.unitId, UnitType::Window), definition_(definition), widget_(&widget) {}

WindowUnit::~WindowUnit() = default;

Unit* WindowUnit::FindUnit(UnitId unit) {
  if (unit == unitId()) return this;
  const auto found = std::find_if(units_.begin(), units_.end(), [&](const auto& u) { return u->unitId() == unit; });
  return found == units_.end() ? nullptr : found->get();
}

// Items arrive as a flat list in which a sub-item belongs to the nearest top-level item before it:
// File, Open, Edit with Open not top-level puts Open under File. Units are made for all items
// first, so each top-level item knows its sub-items when the bar is built, and hidden ones still
// exist for lookups.
void WindowUnit::BuildMenu() {
  std::vector<MenuItemUnit*> items;
  MenuItemUnit* topLevel = nullptr;
  for (const MenuItemDefinition& item : definition_.menu) {
    auto unit = std::make_unique<MenuItemUnit>(*this, item);
    items.push_back(unit.get());
    if (item.topLevel) {
      topLevel = unit.get();
    } else if (topLevel != nullptr) {
      topLevel->AddItem(unit.get());
    }
    units_.push_back(std::move(unit));
  }
  const auto connectChoice = [](MenuItemUnit* item, QAction* action) {
    item->SetAction(action);
    QObject::connect(action, &QAction::triggered, item->context(), [item] { item->Choose(); });
  };
  for (MenuItemUnit* item : items) {
    if (!item->topLevel() || item->hidden()) continue;
    if (item->items().empty()) {
      // A top-level item without items of its own is chosen from the bar itself.
      connectChoice(item, widget_->menuBar()->addAction(item->caption()));
      continue;
    }
    QMenu* menu = widget_->menuBar()->addMenu(item->caption());
    // Opening a menu is not a choice, so its action is stored but not connected to Choose.
    item->SetAction(menu->menuAction());
    for (MenuItemUnit* sub : item->items()) connectChoice(sub, menu->addAction(sub->caption()));
  }
}

void WindowUnit::BuildUnits() {
  QWidget* client = widget_->client();
  // Menu items are already in units_: with three of them, the first definition's unit is
  // units_[3].
  const std::size_t first = units_.size();
  for (const UnitDefinition& definition : definition_.units) units_.push_back(CreateUnit(*this, definition, client));
  const auto made = [&](std::size_t i) -> Unit& { return *units_[first + i]; };
  const auto& definitions = definition_.units;
  // Parents are looked up after all units exist, since a parent may be stored after its child.
  for (std::size_t i = 0; i < definitions.size(); ++i) {
    Unit* parent = definitions[i].parentId == 0 ? nullptr : FindUnit(definitions[i].parentId);
    if (parent != nullptr && parent->widget() != nullptr && made(i).widget() != nullptr) {
      made(i).widget()->setParent(parent->widget());
    }
  }
  // Siblings stack in stored order, the first stored in front.
  for (std::size_t i = definitions.size(); i-- > 0;) {
    if (made(i).widget() != nullptr) made(i).widget()->raise();
  }
  // Place and visibility follow the change of parent, because setParent hides a widget and its
  // geometry is relative to the parent.
  for (std::size_t i = 0; i < definitions.size(); ++i) {
    const UnitDefinition& d = definitions[i];
    made(i).ApplyDesignPlace(QRect(d.left, d.top, d.width, d.height), d.visible, d.disabled);
    for (const DesignValue& value : d.values) made(i).ApplyDesignValue(value);
  }
  // Tab runs through the stored order backwards.
  QWidget* previous = nullptr;
  for (std::size_t i = definitions.size(); i-- > 0;) {
    if (!TakesTab(made(i))) continue;
    // Units that take no tab are left out of the chain: A, B, C with B skipped links C to A.
    if (previous != nullptr) QWidget::setTabOrder(previous, made(i).widget());
    previous = made(i).widget();
  }
}

void WindowUnit::ApplyWindowFlags() {
  Qt::WindowFlags flags = Qt::Window;
  if (borderStyle_ == 0) {
    flags |= Qt::FramelessWindowHint;
  } else {
    flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (controlBox_) {
      flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
      if (minButton_) flags |= Qt::WindowMinimizeButtonHint;
      if (maxButton_) flags |= Qt::WindowMaximizeButtonHint;
    }
  }
  if (widget_->windowFlags() == flags) return;
  const bool shown = widget_->isVisible();
  widget_->setWindowFlags(flags);   // hides the window
  if (shown) widget_->show();
}

// Blocks are counted so that they nest: a window blocked by two modal windows is at 2 and stays
// blocked at 1 when the first ends. The floor of 0 keeps an unmatched release from cancelling a
// later block.
void WindowUnit::BlockInput(bool blocked) {
  blockCount_ = std::max(0, blockCount_ + (blocked ? 1 : -1));
  ApplyEnabled();
}

void WindowUnit::ExecModal(std::span<WindowUnit* const> others) {
  for (WindowUnit* other : others) {
    if (other == this) continue;
    other->BlockInput(true);
    // Ids are kept rather than pointers, because a blocked window may be gone by the time EndModal
    // releases it.
    blockedByModal_.push_back(other->id());
  }
  QEventLoop loop;
  modalLoop_ = &loop;
  // This runs until the loop is stopped, as EndModal does; nothing of the unit is used afterwards,
  // as it may be closed by then.
  loop.exec();
}

void WindowUnit::EndModal() {
  // The list is emptied as it is taken, so a second end releases no window twice.
  for (const WindowId blocked : std::exchange(blockedByModal_, {})) {
    if (WindowUnit* other = FindWindow(blocked)) other->BlockInput(false);
  }
  // Taken once: a second end, or one after the loop has gone, finds no loop to stop.
  if (QEventLoop* loop = std::exchange(modalLoop_, nullptr)) loop->exit(0);
}

void WindowUnit::ApplyEnabled() { widget_->setEnabled(!disabledProperty_ && blockCount_ == 0); }

QSize WindowUnit::OuterSize() const {
  if (widget_->isMinimized()) return MinimisedSize;
  return widget_->frameGeometry().size();
}

QPoint WindowUnit::OuterPosition() const { return widget_->frameGeometry().topLeft(); }

void WindowUnit::SetOuterSize(QSize size) {
  // What a size write does to a minimised window is the platform's affair: here, nothing.
  if (widget_->isMinimized()) return;
  // The frame is outer minus inner: an outer 816 by 639 around 800 by 600 is a frame of 16 by 39,
  // so a write of 500 by 400 asks for an inner 484 by 361.
  const QSize frame = widget_->frameGeometry().size() - widget_->size();
  RequestInnerSize({size.width() - frame.width(), size.height() - frame.height()});
  OnGeometryChanged();
}

void WindowUnit::RequestInnerSize(QSize size) {
  if (lastRequest_.isValid() && lastRequest_.elapsed() > StaleAnswerTime) outstanding_.clear();
  outstanding_.push_back(size.expandedTo({1, 1}));
  lastRequest_.start();
  // While the flag is set, a resize reported from within these calls is not mistaken for a window
  // manager's late answer.
  requesting_ = true;
  widget_->resize(outstanding_.back());
  widget_->LayOut();
  requesting_ = false;
}

// With 300x200 and 400x200 outstanding, a report of 300x200 removes the first and returns, as the
// second is still to come; the report of 400x200 then empties the list and goes on to
// OnGeometryChanged. A match also drops the requests before it.
void WindowUnit::OnResizeReported() {
  if (lastRequest_.isValid() && lastRequest_.elapsed() > StaleAnswerTime) outstanding_.clear();
  if (!requesting_ && !outstanding_.empty()) {
    // A window manager answers size requests late and in order. The answer to an earlier request,
    // arriving while a later one is outstanding, is no change of size: it would undo the later writes.
    const auto answered = std::find(outstanding_.begin(), outstanding_.end(), widget_->size());
    if (answered == outstanding_.end()) {
      outstanding_.clear();   // the user's own change
    } else {
      outstanding_.erase(outstanding_.begin(), answered + 1);
      if (!outstanding_.empty()) return;
    }
  }
  OnGeometryChanged();
}

void WindowUnit::Centre() {
  if (widget_->isMinimized() || widget_->isMaximized()) widget_->showNormal();
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return;
  const QSize area = screen->geometry().size();
  const QSize outer = OuterSize();
  // An outer size of 500 by 400 on a 1920 by 1080 screen goes to 710, 340.
  const QPoint centred((area.width() - outer.width()) / 2, (area.height() - outer.height()) / 2);
  if (centred != OuterPosition()) widget_->move(centred);
  OnGeometryChanged();
}

void WindowUnit::RaiseLoadEvents() {
  frame_ = widget_->frameGeometry().size() - widget_->size();
  loaded_ = true;
  // Holding reporting_ keeps OnGeometryChanged from raising events between these three. The
  // reported values are refreshed before each one, so a move made by the Created handler is
  // covered by the Moved that follows, and what a Resized handler changes is picked up by the call
  // at the end.
  reporting_ = true;
  const QPointer<WindowWidget> alive(widget_);
  for (const std::int32_t event : {Event::Created, Event::Moved, Event::Resized}) {
    reportedSize_ = OuterSize();
    reportedPosition_ = OuterPosition();
    Raise(event);
    if (alive == nullptr) return;
    if (retired_) break;
  }
  reporting_ = false;
  OnGeometryChanged();
}

void WindowUnit::OnGeometryChanged() {
  if (retired_ || !loaded_) return;
  const QSize frame = widget_->frameGeometry().size() - widget_->size();
  if (frame != frame_ && !widget_->isMinimized()) {
    // The frame became known (the window was shown): the outer size and place stay as they were.
    frame_ = frame;
    // frame_ is already updated here, so a nested call caused by the move or resize does not come
    // in again.
    widget_->move(reportedPosition_);
    RequestInnerSize(reportedSize_ - frame);
  }
  // A change made by a Moved or Resized handler is reported once that handler has returned, so that a
  // handler enlarging the window in two writes sees both before it runs again; all of it happens
  // before the outermost change returns.
  if (reporting_) return;
  reporting_ = true;
  const QPointer<WindowWidget> alive(widget_);
  // Each round raises one event and compares again, place before size, so the loop ends once both
  // are as last reported.
  while (true) {
    if (OuterPosition() != reportedPosition_) {
      reportedPosition_ = OuterPosition();
      Raise(Event::Moved);
    } else if (OuterSize() != reportedSize_) {
      reportedSize_ = OuterSize();
      Raise(Event::Resized);
    } else {
      break;
    }
    if (alive == nullptr) return;   // the window went during the handler, and this unit with it
    if (retired_) break;
  }
  reporting_ = false;
}

void WindowUnit::OnCloseRequest() {
  if (retired_) return;
  Raise(Event::MayClose);
  CloseLoadedWindow(*this);
}

// A window disabled by its property or blocked by a modal one ignores the user's attempt to close
// it.
void WindowUnit::OnUserCloseRequest() {
  if (widget_->isEnabled()) OnCloseRequest();
}

void WindowUnit::Retire() {
  if (retired_) return;
  // The flag goes up first, so geometry changes caused by the hiding below raise nothing and a
  // second call returns at once.
  retired_ = true;
  for (const auto& unit : units_) unit->Retire();
  Unit::Retire();
  // The window's notification-area icon goes with it now, not when the widgets are deleted.
  for (QSystemTrayIcon* icon : widget_->findChildren<QSystemTrayIcon*>()) icon->hide();
  widget_->hide();
  // A handler of this window may still be running, and deleting the widget deletes this unit, so
  // it is not deleted directly here.
  DeleteWhenHandlersHaveReturned(widget_);
}

std::uintptr_t WindowUnit::ReadProperty(std::int32_t property, std::int32_t member) {
  switch (property) {
    case CommonProperty::Left: return FromNumber(OuterPosition().x());
    case CommonProperty::Top: return FromNumber(OuterPosition().y());
    case CommonProperty::Width: return FromNumber(OuterSize().width());
    case CommonProperty::Height: return FromNumber(OuterSize().height());
    case CommonProperty::Visible: return widget_->isVisible();
    // The property as written, not the widget's state, which a modal block also turns off.
    case CommonProperty::Disable: return disabledProperty_;
    case WindowProperty::BorderStyle: return FromNumber(borderStyle_);
    case WindowProperty::Caption: return HeapText(caption_);
    case WindowProperty::ControlBox: return controlBox_;
    case WindowProperty::MaxButton: return maxButton_;
    case WindowProperty::MinButton: return minButton_;
    case WindowProperty::BackColor: return backColor_;
    case WindowProperty::BackPicture: return HeapByteSet(backPicture_);
    case WindowProperty::PictureMode: return FromNumber(pictureMode_);
    case WindowProperty::EscapeCloses: return escapeCloses_;
    case WindowProperty::Placement: return FromNumber(placement_);
    default: return Unit::ReadProperty(property, member);
  }
}

void WindowUnit::WriteProperty(std::int32_t property, std::int32_t member, std::uintptr_t valueLow,
                               std::uint32_t valueHigh) {
  const std::int32_t number = NumberValue(valueLow);
  switch (property) {
    case CommonProperty::Left:
      // For a top-level widget, move places the frame's corner, the same point that OuterPosition
      // gives, so the other coordinate stays put.
      widget_->move(ClampPosition(number), OuterPosition().y());
      OnGeometryChanged();
      break;
    case CommonProperty::Top:
      widget_->move(OuterPosition().x(), ClampPosition(number));
      OnGeometryChanged();
      break;
    case CommonProperty::Width: SetOuterSize({ClampSize(number), OuterSize().height()}); break;
    case CommonProperty::Height: SetOuterSize({OuterSize().width(), ClampSize(number)}); break;
    case CommonProperty::Visible: widget_->setVisible(number != 0); break;
    case CommonProperty::Disable:
      disabledProperty_ = number != 0;
      ApplyEnabled();
      break;
    case WindowProperty::BorderStyle:
      borderStyle_ = number;
      ApplyWindowFlags();
      break;
    case WindowProperty::Caption:
      caption_ = TextValue(valueLow);
      widget_->setWindowTitle(FromGbk(caption_));
      break;
    case WindowProperty::ControlBox:
      controlBox_ = number != 0;
      ApplyWindowFlags();
      break;
    case WindowProperty::MaxButton:
      maxButton_ = number != 0;
      ApplyWindowFlags();
      break;
    case WindowProperty::MinButton:
      minButton_ = number != 0;
      ApplyWindowFlags();
      break;
    case WindowProperty::BackColor:
      backColor_ = static_cast<Colour>(valueLow);
      SetPaletteColours(*widget_->client(), {{QPalette::Window, backColor_}});
      break;
    case WindowProperty::BackPicture:
      backPicture_ = ByteSetValue(valueLow);
      widget_->client()->SetPicture(DecodePicture(backPicture_));
      break;
    case WindowProperty::PictureMode:
      pictureMode_ = number;
      widget_->client()->SetPictureMode(pictureMode_);
      break;
    case WindowProperty::EscapeCloses:
      escapeCloses_ = number != 0;
      escape_->setEnabled(escapeCloses_);
      break;
    case WindowProperty::Placement:
      placement_ = number;
      // Centring happens at once only for a window already on screen; otherwise the value is just
      // stored.
      if (placement_ == 1 && widget_->isVisible()) Centre();
      break;
    default: Unit::WriteProperty(property, member, valueLow, valueHigh); break;
  }
}

}  // namespace runtime
