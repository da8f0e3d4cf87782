#include "ui/qt/window_frame.h"

namespace imgorder::ui {

// Elsewhere Qt's window flags say all there is to say about the frame.
void requestFixedFrame(QWidget&) {}

}  // namespace imgorder::ui
