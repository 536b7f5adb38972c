#pragma once
// Runs the event loop until a widget has painted: the moment the user sees what changed.
#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QEvent>
#include <QObject>

namespace bench {

class PaintWatch final : public QObject {
 public:
  // Watches the area's viewport, where a text box draws its text.
  explicit PaintWatch(QAbstractScrollArea& area) : viewport_(*area.viewport()) { viewport_.installEventFilter(this); }
  ~PaintWatch() override { viewport_.removeEventFilter(this); }

  // Returns once the viewport has painted after the last call.
  void WaitForPaint() {
    while (!painted_) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    painted_ = false;
  }

 private:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) painted_ = true;
    return false;
  }

  QWidget& viewport_;
  bool painted_ = false;
};

}  // namespace bench
