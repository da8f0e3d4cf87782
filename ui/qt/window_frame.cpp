#include <QEvent>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include "ui/qt/window_frame.h"

namespace imgorder::ui {

namespace {

// How long to wait for the window manager to report the frame: a window
// without a frame (no window manager, or none that reports) stays as placed.
constexpr int kCheckIntervalMs = 10;
constexpr int kChecks = 100;

// The window manager frames the window while it is being shown and keeps the
// client area where it was, which puts the frame too high. Qt learns the
// frame's size without telling anyone, so look for it for a short while.
class FrameCentring : public QObject {
 public:
  explicit FrameCentring(QWidget& window) : QObject(&window), window_(window) {
    window.installEventFilter(this);
    connect(&timer_, &QTimer::timeout, this, &FrameCentring::check);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == &window_ && event->type() == QEvent::Show && !timer_.isActive()) {
      window_.removeEventFilter(this);
      timer_.start(kCheckIntervalMs);
    }
    return false;
  }

 private:
  void check() {
    QWindow* native = window_.windowHandle();
    const bool framed = native && !native->frameMargins().isNull();
    if (framed) {
      const QRect screen = native->screen()->geometry();
      const QSize outer = native->frameGeometry().size();
      native->setFramePosition(QPoint(screen.x() + (screen.width() - outer.width()) / 2,
                                      screen.y() + (screen.height() - outer.height()) / 2));
    }
    if (framed || ++checks_ >= kChecks) {
      timer_.stop();
      deleteLater();
    }
  }

  QWidget& window_;
  QTimer timer_;
  int checks_ = 0;
};

}  // namespace

void centreFrameOnceShown(QWidget& window) { new FrameCentring(window); }

}  // namespace imgorder::ui
