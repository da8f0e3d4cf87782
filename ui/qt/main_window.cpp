#include "ui/qt/main_window.h"

#include <filesystem>
#include <system_error>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QVBoxLayout>
#include <QWindow>

#include "engine/tables.h"
#include "ui/commands/window_layout.h"
#include "ui/commands/window_texts.h"
#include "ui/qt/display_list_model.h"
#include "ui/qt/display_list_view.h"
#include "ui/qt/exact_native_path.h"
#include "ui/qt/folder_drop.h"
#include "ui/qt/qt_text.h"
#include "ui/qt/window_frame.h"

namespace imgorder::ui {

namespace {

// The dialog's answer as the exact path on disk. Qt decodes file names
// lossily: a name with bytes that are not UTF-8 comes back with U+FFFD in
// it, and its encoded form would name another folder, so it is refused.
FolderChoice folderChoiceFromQt(const QString& folder) {
  if (folder.isEmpty()) return {};
  const std::optional<std::string> exact = exactNativePath(folder);
  return exact ? FolderChoice{*exact, true} : FolderChoice{QFile::encodeName(folder).toStdString(), false};
}

// Handling events between the items of a pick costs time; doing it this
// often keeps the window responsive without slowing a large folder down.
constexpr qint64 kEventIntervalMs = 15;

constexpr int kClientWidth = 304;
constexpr int kListWidth = 296;
constexpr int kListHeight = 280;
constexpr int kBrowseButtonWidth = 48;

// Close button only: no minimise, no maximise. A normal window rather than a
// dialog, so that it keeps its taskbar entry.
constexpr Qt::WindowFlags kWindowFlags =
    Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;

}  // namespace

MainWindow::MainWindow(QWidget* parent)
    : QWidget(parent, kWindowFlags),
      commands_(*this),
      displayModel_(std::make_unique<DisplayListModel>(commands_.displayList())) {
  setWindowTitle(qtext(texts::kCaption));
  setBackgroundRole(QPalette::Button);
  setAutoFillBackground(true);

  buildControls();
  placeControls();

  // Qt adds hints of its own when the native window is made; set the exact ones.
  winId();
  if (QWindow* window = windowHandle()) window->setFlags(kWindowFlags);
  requestFixedFrame(*this);

  // Centred with the frame as far as it is known now; the rest once shown.
  const QRect screenArea = screen()->geometry();
  const QSize outer = frameGeometry().size();
  move(screenArea.x() + (screenArea.width() - outer.width()) / 2,
       screenArea.y() + (screenArea.height() - outer.height()) / 2);
  centreFrameOnceShown(*this);
  installDesktopActions();
}

MainWindow::~MainWindow() { displayView_->setModel(nullptr); }

void MainWindow::buildControls() {
  folderEdit_ = new QLineEdit(qtext(texts::kFolderPrompt), this);
  folderEdit_->setObjectName(QStringLiteral("编辑框1"));
  folderEdit_->setReadOnly(true);
  folderEdit_->setAccessibleName(qtext(texts::kFolderEditName));
  folderEdit_->setCursorPosition(0);

  browseButton_ = new QPushButton(qtext(texts::kBrowseButton), this);
  browseButton_->setObjectName(QStringLiteral("按钮1"));
  browseButton_->setAutoDefault(false);
  // "…" says nothing when read aloud.
  browseButton_->setAccessibleName(qtext(texts::kBrowseInstruction));

  displayView_ = new DisplayListView(this);
  displayView_->setObjectName(QStringLiteral("超级列表框_显示列表"));
  displayView_->setModel(displayModel_.get());
  displayView_->setAccessibleName(qtext(texts::kDisplayListName));
  displayModel_->setColumnAlignment(display_column::number, Qt::AlignCenter);
  displayView_->setColumnWidth(display_column::name, layout::kNameColumnWidth);
  displayView_->setColumnWidth(display_column::number, layout::kNumberColumnWidth);
  displayView_->setContextMenuPolicy(Qt::CustomContextMenu);

  QPalette editPalette = folderEdit_->palette();
  editPalette.setColor(QPalette::Base, Qt::white);
  editPalette.setColor(QPalette::Text, Qt::black);
  folderEdit_->setPalette(editPalette);

  orderLabel_ = new QLabel(qtext(texts::kOrderLabel), this);
  orderLabel_->setObjectName(QStringLiteral("标签1"));
  orderLabel_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  // Inheriting the window's button-face role would draw it in button-text colour.
  orderLabel_->setForegroundRole(QPalette::WindowText);
  QPalette labelPalette = orderLabel_->palette();
  labelPalette.setColor(QPalette::WindowText, QColor(255, 0, 0));
  orderLabel_->setPalette(labelPalette);

  onTopCheckBox_ = new QCheckBox(qtext(texts::kOnTopCheckBox), this);
  onTopCheckBox_->setObjectName(QStringLiteral("选择框1"));

  menu_ = new QMenu(qtext("菜单"), this);
  menu_->setObjectName(QStringLiteral("菜单"));
  deleteAction_ = menu_->addAction(qtext(texts::kDeleteMenuItem));

  setTabOrder(folderEdit_, browseButton_);
  setTabOrder(browseButton_, onTopCheckBox_);
  setTabOrder(onTopCheckBox_, displayView_);

  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  connect(escape, &QShortcut::activated, this, &QWidget::close);

  connect(browseButton_, &QPushButton::clicked, this, [this] { commands_.onBrowseClicked(); });
  connect(onTopCheckBox_, &QCheckBox::clicked, this, [this](bool checked) { commands_.onOnTopClicked(checked); });
  connect(displayView_, &QWidget::customContextMenuRequested, this, &MainWindow::onDisplayListRightClick);
  displayView_->viewport()->installEventFilter(this);
  displayView_->installEventFilter(this);
  connect(deleteAction_, &QAction::triggered, this, [this] { commands_.deleteSelectedFile(); });
}

void MainWindow::placeControls() {
  // Edit box and button on top, the list, then label and check box; heights follow the font.
  browseButton_->setFixedWidth(kBrowseButtonWidth);  // one character; the edit box needs the room
  displayView_->setFixedSize(kListWidth, kListHeight);

  auto* top = new QHBoxLayout;
  top->setSpacing(8);
  top->addWidget(folderEdit_, 1);
  top->addWidget(browseButton_);

  auto* bottom = new QHBoxLayout;
  bottom->setSpacing(8);
  bottom->addWidget(orderLabel_);
  bottom->addStretch(1);
  bottom->addWidget(onTopCheckBox_);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(4, 3, 4, 3);
  column->setSpacing(4);
  column->addLayout(top);
  column->addWidget(displayView_);
  column->addLayout(bottom);

  const QSize needed = column->sizeHint();
  setFixedSize(std::max(kClientWidth, needed.width()), needed.height());
}

void MainWindow::setFolderText(const std::string& text) {
  folderEdit_->setText(qtext(text));
  folderEdit_->setCursorPosition(0);
}

FolderChoice MainWindow::browseForFolder(const std::string& instruction) {
  const QString caption = qtext(instruction);
  const QString folder =
      folderChooser_ ? folderChooser_(this, caption)
                     : QFileDialog::getExistingDirectory(this, caption, dialogStartFolder(), QFileDialog::ShowDirsOnly);
  return folderChoiceFromQt(folder);
}

void MainWindow::showStopBox(const std::string& text, const std::string& caption) {
  QMessageBox box(QMessageBox::Critical,
                  // X11 puts the program's name into an empty title.
                  caption.empty() ? QStringLiteral(" ") : qtext(caption), qtext(text), QMessageBox::Ok, this);
  // A file name is no markup: Qt would otherwise guess rich text from it.
  box.setTextFormat(Qt::PlainText);
  box.setWindowModality(Qt::WindowModal);
  box.exec();
}

PickProgress MainWindow::processPendingEvents() {
  if (!closing_ && (!sinceEventsHandled_.isValid() || sinceEventsHandled_.elapsed() >= kEventIntervalMs)) {
    QCoreApplication::processEvents();
    sinceEventsHandled_.start();
  }
  return closing_ ? PickProgress::Abandon : PickProgress::Continue;
}

std::optional<std::int32_t> MainWindow::selectedDisplayRow() const {
  const int row = displayView_->selectedRow();
  if (row < 0) return std::nullopt;
  return row;
}

void MainWindow::setAlwaysOnTop(bool onTop) {
  Qt::WindowFlags flags = windowFlags();
  flags.setFlag(Qt::WindowStaysOnTopHint, onTop);
  // setWindowFlags would re-create the native window, which flickers and moves it.
  overrideWindowFlags(flags);
  if (QWindow* window = windowHandle()) window->setFlags(flags);
  requestFixedFrame(*this);
}

void MainWindow::closeEvent(QCloseEvent* event) {
  closing_ = true;
  event->accept();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonPress && watched == displayView_->viewport()) {
    // As the platform's list control does: a press on blank space (below the
    // rows, or beside the columns) leaves no row selected, so a deletion
    // chosen next acts on nothing rather than on an earlier selection.
    const auto* press = static_cast<QMouseEvent*>(event);
    if (!displayView_->indexAt(press->position().toPoint()).isValid()) {
      displayView_->selectionModel()->clearSelection();
    }
  } else if (event->type() == QEvent::ContextMenu &&
             static_cast<QContextMenuEvent*>(event)->reason() == QContextMenuEvent::Keyboard &&
             (watched == displayView_ || watched == displayView_->viewport())) {
    onDisplayListMenuKey();
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

void MainWindow::onDisplayListRightClick(const QPoint& viewportPos) {
  const QModelIndex index = displayView_->indexAt(viewportPos);
  if (index.isValid()) {
    displayView_->selectionModel()->setCurrentIndex(index,
                                                    QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  } else {
    displayView_->selectionModel()->clearSelection();
  }
  menu_->exec(QCursor::pos() + QPoint(layout::kMenuOffset, layout::kMenuOffset));
}

void MainWindow::installDesktopActions() {
  // Text dropped on the read-only edit box would be refused there, not picked.
  folderEdit_->setAcceptDrops(false);
  new FolderDrop(
      *this, [this](const std::string& folder) { commands_.pick(folder); }, [this] { return commands_.pickRunning(); });

  auto* repick = new QShortcut(QKeySequence(Qt::Key_F5), this);
  connect(repick, &QShortcut::activated, this, [this] { commands_.refresh(); });

  auto* copyOrder = new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C), this);
  connect(copyOrder, &QShortcut::activated, this, [this] {
    // Exactly what the list shows, even when that is nothing: a paste must
    // never bring back an earlier folder's order. Before the first pick the
    // list shows no order at all.
    if (commands_.pickedFolder().empty()) return;
    QGuiApplication::clipboard()->setText(qtext(commands_.mergeOrderText()));
  });

  displayModel_->setToolTipProvider([this](int row) { return QString::fromStdString(commands_.displayRowTip(row)); });
}

QString MainWindow::dialogStartFolder() const {
  const std::string& picked = commands_.pickedFolder();
  // A folder removed since would leave the dialog in the working directory.
  std::error_code error;
  if (picked.empty() || !std::filesystem::is_directory(picked, error)) return QDir::homePath();
  return QFile::decodeName(picked.c_str());
}

void MainWindow::onDisplayListMenuKey() {
  const int row = displayView_->selectedRow();
  if (row < 0) return;
  const QModelIndex index = displayModel_->index(row, display_column::name);
  displayView_->scrollTo(index);
  const QRect cell = displayView_->visualRect(index);
  menu_->exec(displayView_->viewport()->mapToGlobal(cell.bottomLeft()));
}

}  // namespace imgorder::ui
