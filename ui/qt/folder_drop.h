#pragma once

#include <functional>
#include <optional>
#include <string>

#include <QObject>

class QMimeData;
class QWidget;

namespace imgorder::ui {

// Lets the user drop a folder, or a file inside one, on a window: the drop
// hands the folder on once the drop has finished, so that the dragging
// program is not kept waiting while the folder is listed.
class FolderDrop : public QObject {
 public:
  using PickFolder = std::function<void(const std::string& folder)>;
  using Busy = std::function<bool()>;

  // `busy` refuses drops while it answers true.
  FolderDrop(QWidget& window, PickFolder pickFolder, Busy busy);

  // The folder a drop of `data` would pick; none also for a path to nothing.
  static std::optional<std::string> droppedFolder(const QMimeData* data);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  PickFolder pickFolder_;
  Busy busy_;
};

}  // namespace imgorder::ui
