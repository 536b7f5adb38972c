#pragma once
// The top-level widget of a loaded window: the menu bar (when the window has one) above the client
// area where the units lie. It owns the window's unit and hands its close requests and changes of
// place, size and state to it.
#include <QImage>
#include <QWidget>
#include <cstdint>
#include <memory>

class QMenuBar;

namespace runtime {

class WindowUnit;

// The client area: its background colour, and the background picture drawn in the picture mode.
class ClientArea final : public QWidget {
 public:
  explicit ClientArea(QWidget* parent);
  void SetPicture(QImage picture);
  void SetPictureMode(std::int32_t mode);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QImage picture_;
  std::int32_t mode_ = 0;
};

class WindowWidget final : public QWidget {
 public:
  WindowWidget();
  ~WindowWidget() override;

  void Adopt(std::unique_ptr<WindowUnit> unit);
  ClientArea* client() const { return client_; }
  // The menu bar, made on first use.
  QMenuBar* menuBar();
  // Places the menu bar and the client area for the present size.
  void LayOut();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  std::unique_ptr<WindowUnit> unit_;
  QMenuBar* menuBar_ = nullptr;
  ClientArea* client_;
};

}  // namespace runtime
