#pragma once
// A loaded window: its top-level widget, its units in stored order and its menu items. It is a unit
// too, addressed by the window's own UnitId. Its widget owns it; the runtime destroys a window by
// retiring it (no events, no timers, no platform windows) and letting the widget go later, so that
// no handler still running on it is pulled from under its feet.
#include <QElapsedTimer>
#include <QPoint>
#include <QSize>
#include <deque>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "platform/runtime/units/unit.h"

class QEventLoop;
class QShortcut;

namespace runtime {

class WindowWidget;

class WindowUnit final : public Unit {
 public:
  // Builds the window hidden, with its menu bar, its units and their design values.
  static WindowUnit& Create(const WindowDefinition& definition);
  ~WindowUnit() override;

  WindowId id() const { return definition_.windowId; }
  const WindowDefinition& definition() const { return definition_; }
  WindowWidget& windowWidget() const { return *widget_; }

  // A unit of this window, the window itself or a menu item; null when there is none by that id.
  Unit* FindUnit(UnitId unit);

  std::uintptr_t ReadProperty(std::int32_t property, std::int32_t member) override;
  void WriteProperty(std::int32_t property, std::int32_t member, std::uintptr_t valueLow,
                     std::uint32_t valueHigh) override;
  void Retire() override;
  bool retired() const { return retired_; }

  // Raises Created, Moved and Resized, each only while the window is still loaded.
  void RaiseLoadEvents();
  // Restores a minimised or maximised window, then centres it on the primary screen.
  void Centre();
  std::int32_t placement() const { return placement_; }

  // Shown modally: blocks input to the others, then runs a nested loop until EndModal.
  void ExecModal(std::span<WindowUnit* const> others);
  // As the window goes: the windows its modal run blocked take input again and its loop ends.
  void EndModal();
  // Marks that a close request is on its way; false when one already was.
  bool MarkClosing() { return !std::exchange(closing_, true); }

  // A close request: MayClose is raised, then the window goes.
  void OnCloseRequest();
  // From the user: the close box, Alt+F4, Esc. A window that takes no input refuses them, as it does
  // clicks and keys.
  void OnUserCloseRequest();
  // From the widget: a change of place, size or state.
  void OnGeometryChanged();
  // From the widget: the window system reports a new size.
  void OnResizeReported();

 private:
  explicit WindowUnit(const WindowDefinition& definition, WindowWidget& widget);
  void BuildMenu();
  void BuildUnits();
  void ApplyWindowFlags();
  void ApplyEnabled();
  // Input is refused while the window is disabled or a modal window of the program blocks it.
  void BlockInput(bool blocked);
  QSize OuterSize() const;
  QPoint OuterPosition() const;
  void SetOuterSize(QSize size);
  void RequestInnerSize(QSize size);

  const WindowDefinition& definition_;
  WindowWidget* widget_;
  QShortcut* escape_ = nullptr;
  std::vector<std::unique_ptr<Unit>> units_;   // stored order, then the menu items
  bool retired_ = false;
  QEventLoop* modalLoop_ = nullptr;         // the nested loop of a modal run, until it ends
  std::vector<WindowId> blockedByModal_;    // the windows that the modal run blocked
  bool closing_ = false;
  bool disabledProperty_ = false;
  int blockCount_ = 0;
  std::int32_t borderStyle_ = 1;
  bool controlBox_ = true, maxButton_ = true, minButton_ = true;
  std::string caption_;
  Colour backColor_ = DefaultColour;
  std::string backPicture_;
  std::int32_t pictureMode_ = 0;
  bool escapeCloses_ = false;
  std::int32_t placement_ = 0;
  bool loaded_ = false;      // from the load events on, changes of place and size raise Moved and Resized
  bool reporting_ = false;   // a Moved or Resized handler runs
  QSize frame_;           // what the frame adds to the widget's size, as far as it is known
  QSize reportedSize_{-1, -1};   // the outer size and place that the handlers were last told
  std::deque<QSize> outstanding_;   // widget sizes asked of the window system, not yet answered
  QElapsedTimer lastRequest_;
  bool requesting_ = false;   // our own resize runs: its resize event is no answer of the window system
  QPoint reportedPosition_{-1, -1};
};

}  // namespace runtime
