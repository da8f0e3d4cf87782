#pragma once

class QWidget;

namespace imgorder::ui {

// Asks the window manager for a fixed frame: a caption with a close button
// only, no icon, no minimise or maximise, a border that cannot be dragged.
// Call again after every change of the window flags, since Qt then writes its
// own frame hints anew.
void requestFixedFrame(QWidget& window);

// Centres the window with its frame on the screen once the window manager has
// said how large the frame is; without a frame the window stays where it is.
void centreFrameOnceShown(QWidget& window);

}  // namespace imgorder::ui
