#include "platform/runtime/units/window_widget.h"

#include <QCloseEvent>
#include <QMenuBar>
#include <QPainter>

#include "platform/runtime/internal/picture.h"
#include "platform/runtime/units/window.h"

namespace runtime {

ClientArea::ClientArea(QWidget* parent) : QWidget(parent) { setAutoFillBackground(true); }

void ClientArea::SetPicture(QImage picture) {
  picture_ = std::move(picture);
  update();
}

void ClientArea::SetPictureMode(std::int32_t mode) {
  mode_ = mode;
  update();
}

void ClientArea::paintEvent(QPaintEvent*) {
  if (picture_.isNull()) return;
  QPainter painter(this);
  PaintBackPicture(painter, rect(), picture_, mode_);
}

WindowWidget::WindowWidget() : client_(new ClientArea(this)) {}

// The unit goes before the widgets, so nothing reaches it while they are torn down.
WindowWidget::~WindowWidget() { unit_.reset(); }

void WindowWidget::Adopt(std::unique_ptr<WindowUnit> unit) { unit_ = std::move(unit); }

QMenuBar* WindowWidget::menuBar() {
  if (menuBar_ == nullptr) {
    menuBar_ = new QMenuBar(this);
    // The bar belongs inside the window: its height is part of the window's outer size.
    menuBar_->setNativeMenuBar(false);
    LayOut();
  }
  return menuBar_;
}

void WindowWidget::LayOut() {
  const int barHeight = menuBar_ != nullptr ? menuBar_->sizeHint().height() : 0;
  if (menuBar_ != nullptr) menuBar_->setGeometry(0, 0, width(), barHeight);
  client_->setGeometry(0, barHeight, width(), std::max(0, height() - barHeight));
}

void WindowWidget::closeEvent(QCloseEvent* event) {
  // The unit decides; the widget is never closed behind its back.
  event->ignore();
  if (unit_ != nullptr) unit_->OnUserCloseRequest();
}

void WindowWidget::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  LayOut();
  if (unit_ != nullptr) unit_->OnResizeReported();
}

void WindowWidget::moveEvent(QMoveEvent* event) {
  QWidget::moveEvent(event);
  if (unit_ != nullptr) unit_->OnGeometryChanged();
}

void WindowWidget::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::WindowStateChange && unit_ != nullptr) unit_->OnGeometryChanged();
}

}  // namespace runtime
