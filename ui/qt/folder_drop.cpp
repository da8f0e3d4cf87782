/*
 * Decides whether something dragged onto a window names a folder and, on a drop, hands that folder
 * to the pick callback. The event filter asks readingAction for a copy or link action, asks busy
 * whether a pick is running, and asks droppedFolder for the path. A drag is accepted only when all
 * three agree, and the drop repeats every check because state can change between moving and
 * dropping.
 */
#include "ui/qt/folder_drop.h"

#include <filesystem>
#include <optional>
#include <system_error>

#include <QDropEvent>
#include <QMimeData>
#include <QTimer>
#include <QUrl>
#include <QWidget>

#include "files/native_path.h"
#include "ui/qt/exact_native_path.h"

namespace imgorder::ui {

namespace {

// A drop only tells where a folder is. Taken as a move, it would let the
// dragging program remove the user's original.
std::optional<Qt::DropAction> readingAction(const QDropEvent& event) {
  const Qt::DropAction proposed = event.proposedAction();
  // A source that proposes Move but also allows Copy gets Copy; one that allows only Move gets
  // none, so the drag is refused.
  if (proposed == Qt::CopyAction || proposed == Qt::LinkAction) return proposed;
  if (event.possibleActions().testFlag(Qt::CopyAction)) return Qt::CopyAction;
  if (event.possibleActions().testFlag(Qt::LinkAction)) return Qt::LinkAction;
  return std::nullopt;
}

}  // namespace

FolderDrop::FolderDrop(QWidget& window, PickFolder pickFolder, Busy busy)
    : QObject(&window), pickFolder_(std::move(pickFolder)), busy_(std::move(busy)) {
  window.setAcceptDrops(true);
  // As a child of the window, the filter lives as long as the window and sees its drag events
  // first.
  window.installEventFilter(this);
}

std::optional<std::string> FolderDrop::droppedFolder(const QMimeData* data) {
  if (!data || !data->hasUrls()) return std::nullopt;
  // Several items dropped together: the first one decides.
  const QList<QUrl> urls = data->urls();
  if (urls.isEmpty() || !urls.front().isLocalFile()) return std::nullopt;
  const std::optional<std::string> exact = exactNativePath(urls.front().toLocalFile());
  // Unlike a start argument, a drop of nothing is no request to look.
  std::error_code error;
  // The error_code overload turns a failure into "does not exist" instead of throwing.
  if (!exact || !std::filesystem::exists(*exact, error)) return std::nullopt;
  return files::folderToPick(*exact);
}

bool FolderDrop::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
      auto* drag = static_cast<QDropEvent*>(event);
      const std::optional<Qt::DropAction> action = readingAction(*drag);
      if (action && !busy_() && droppedFolder(drag->mimeData())) {
        drag->setDropAction(*action);
        drag->accept();
      } else {
        drag->ignore();
      }
      // Returning true keeps the window itself from handling the drag.
      return true;
    }
    case QEvent::Drop: {
      auto* drop = static_cast<QDropEvent*>(event);
      const std::optional<Qt::DropAction> action = readingAction(*drop);
      const std::optional<std::string> folder = droppedFolder(drop->mimeData());
      if (!action || !folder || busy_()) {
        drop->ignore();
        return true;
      }
      drop->setDropAction(*action);
      drop->accept();
      // Deferred to the event loop so that the drop returns first; the folder is copied into the
      // lambda, and with this as context the call is dropped if the filter is destroyed first.
      QTimer::singleShot(0, this, [this, folder = *folder] { pickFolder_(folder); });
      return true;
    }
    default:
      return QObject::eventFilter(watched, event);
  }
}

}  // namespace imgorder::ui
