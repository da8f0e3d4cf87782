#include "ui/qt/folder_drop.h"

#include <QDropEvent>
#include <QMimeData>
#include <QTimer>
#include <QUrl>
#include <QWidget>

#include "files/native_path.h"
#include "ui/qt/exact_native_path.h"

namespace imgorder::ui {

FolderDrop::FolderDrop(QWidget& window, PickFolder pickFolder, Busy busy)
    : QObject(&window), pickFolder_(std::move(pickFolder)), busy_(std::move(busy)) {
  window.setAcceptDrops(true);
  window.installEventFilter(this);
}

std::optional<std::string> FolderDrop::droppedFolder(const QMimeData* data) {
  if (!data || !data->hasUrls()) return std::nullopt;
  // Several items dropped together: the first one decides.
  const QList<QUrl> urls = data->urls();
  if (urls.isEmpty() || !urls.front().isLocalFile()) return std::nullopt;
  const std::optional<std::string> exact = exactNativePath(urls.front().toLocalFile());
  return exact ? files::folderToPick(*exact) : std::nullopt;
}

bool FolderDrop::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
      auto* drag = static_cast<QDropEvent*>(event);
      if (!busy_() && droppedFolder(drag->mimeData())) {
        drag->acceptProposedAction();
      } else {
        drag->ignore();
      }
      return true;
    }
    case QEvent::Drop: {
      auto* drop = static_cast<QDropEvent*>(event);
      const std::optional<std::string> folder = droppedFolder(drop->mimeData());
      if (!folder || busy_()) {
        drop->ignore();
        return true;
      }
      drop->acceptProposedAction();
      QTimer::singleShot(0, this, [this, folder = *folder] { pickFolder_(folder); });
      return true;
    }
    default:
      return QObject::eventFilter(watched, event);
  }
}

}  // namespace imgorder::ui
