#pragma once

#include <functional>
#include <memory>

#include <QElapsedTimer>
#include <QWidget>

#include "ui/commands/main_commands.h"
#include "ui/commands/window_port.h"

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;

namespace imgorder::ui {

class DisplayListView;
class DisplayListModel;

// The main window: builds the controls, answers the commands' port and wires
// the user's actions to the commands.
class MainWindow : public QWidget, public WindowPort {
  Q_OBJECT

 public:
  // Answers the folder dialog instead of the user: the chosen path, or empty.
  using FolderChooser = std::function<QString(QWidget* parent, const QString& instruction)>;

  explicit MainWindow(QWidget* parent = nullptr);
  ~MainWindow() override;

  // An empty chooser brings back the platform's folder dialog.
  void setFolderChooser(FolderChooser chooser) { folderChooser_ = std::move(chooser); }

  MainCommands& commands() { return commands_; }

  // Where the folder dialog opens: the last picked folder, or the home folder.
  QString dialogStartFolder() const;

  void setFolderText(const std::string& text) override;
  FolderChoice browseForFolder(const std::string& instruction) override;
  void showStopBox(const std::string& text, const std::string& caption) override;
  PickProgress processPendingEvents() override;
  std::optional<std::int32_t> selectedDisplayRow() const override;
  void setAlwaysOnTop(bool onTop) override;

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildControls();
  void placeControls();
  // F5, Ctrl+Shift+C, dropping a folder and the rows' tooltips.
  void installDesktopActions();
  void onDisplayListRightClick(const QPoint& viewportPos);
  // The menu for the selected row, from the keyboard's menu key.
  void onDisplayListMenuKey();

  MainCommands commands_;
  // Declared after commands_ so that it lets go of the display list first.
  std::unique_ptr<DisplayListModel> displayModel_;
  FolderChooser folderChooser_;
  QElapsedTimer sinceEventsHandled_;
  bool closing_ = false;

  QLineEdit* folderEdit_ = nullptr;
  QPushButton* browseButton_ = nullptr;
  DisplayListView* displayView_ = nullptr;
  QLabel* orderLabel_ = nullptr;
  QCheckBox* onTopCheckBox_ = nullptr;
  QMenu* menu_ = nullptr;
  QAction* deleteAction_ = nullptr;
};

}  // namespace imgorder::ui
