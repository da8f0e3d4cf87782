/*
 * Qt Test suite for MainWindow, the Qt window over MainCommands. It drives the real widgets, found
 * by object name, with simulated clicks, keys, context-menu requests and drag-and-drop events. It
 * checks the list model, the edit box, the message boxes, the clipboard, tool tips and accessible
 * names. init gives each test a fresh Fixture folder with three img files and a shown window.
 * setFolderChooser replaces the folder dialog, so no real dialog opens. BoxAnswerer and
 * whenMenuOpens poll with timers because message boxes and pop-up menus run their own event loops,
 * and those loops would block the test until closed.
 */
#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <QUrl>
#include <QWindow>

#include <sys/stat.h>

#include <cstdio>
#include <functional>
#include <memory>

#include "engine/tables.h"
#include "files/name_encoding.h"
#include "ui/commands/window_texts.h"
#include "ui/qt/app_setup.h"
#include "ui/qt/main_window.h"

using imgorder::ui::MainWindow;
namespace texts = imgorder::ui::texts;

namespace {

// Converts a UTF-8 view to QString by its explicit length, so the view need not end in a null.
QString qtext(std::string_view utf8) { return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())); }

// What a message box showed before the watcher pressed its first button.
struct SeenBox {
  QString title;
  QString text;
  QMessageBox::Icon icon;
  Qt::WindowModality modality;
  QWidget* parent;
  QStringList buttons;
  Qt::TextFormat format;
};

// Answers every message box that opens while it lives, as a user would.
class BoxAnswerer {
 public:
  // Every 10 ms the timer scans the top-level widgets for visible message boxes. It records what
  // each one shows and clicks its first button. The timer also fires inside a box's own event
  // loop, which is how a modal box gets answered while the test's call is still blocked.
  BoxAnswerer() {
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* box = qobject_cast<QMessageBox*>(widget);
        if (!box || !box->isVisible()) continue;
        QStringList buttons;
        for (QAbstractButton* button : box->buttons()) buttons << button->text();
        seen.push_back({box->windowTitle(), box->text(), box->icon(), box->windowModality(), box->parentWidget(),
                        buttons, box->textFormat()});
        box->buttons().front()->click();
      }
    });
    timer_.start(10);
  }
  QList<SeenBox> seen;

 private:
  QTimer timer_;
};

// Runs `act` on the pop-up menu as soon as it is open.
void whenMenuOpens(std::function<void(QMenu*)> act) {
  // The timer lives on the heap because the caller returns before the menu's blocking loop starts.
  // On the first tick that finds an active pop-up menu, the timer stops, schedules its own
  // deletion and runs act once.
  auto* timer = new QTimer;
  QObject::connect(timer, &QTimer::timeout, [timer, act] {
    if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
      timer->stop();
      timer->deleteLater();
      act(menu);
    }
  });
  timer->start(10);
}

// A folder holding .img files whose merge order is known.
struct Fixture {
  // Each file is created empty by opening it for writing, and the folder goes away with the
  // Fixture.
  Fixture() {
    for (const char* name : {"cap_d.img", "shoes_f.img", "外套coat_c.img"}) {
      QFile file(dir.filePath(QString::fromUtf8(name)));
      file.open(QIODevice::WriteOnly);
    }
  }
  QString path() const { return dir.path(); }
  QTemporaryDir dir;
  const QStringList order = {"shoes_f.img", "外套coat_c.img", "cap_d.img"};
};

class MainWindowTest : public QObject {
  Q_OBJECT

 private:
  template <typename T>
  static T* control(const MainWindow& window, const char* name) {
    // A missing control ends the whole run through qFatal, rather than returning a null pointer
    // for a later check to trip over.
    auto* found = window.findChild<T*>(QString::fromUtf8(name));
    if (!found) qFatal("no control %s", name);
    return found;
  }
  static QTableView* view(const MainWindow& window) { return control<QTableView>(window, "超级列表框_显示列表"); }
  static QStringList column(const MainWindow& window, int col) {
    QAbstractItemModel* model = view(window)->model();
    QStringList cells;
    for (int row = 0; row < model->rowCount(); ++row) {
      cells << model->data(model->index(row, col)).toString();
    }
    return cells;
  }
  // Renders the widget and looks for any strongly red pixel: red above 200, green and blue below
  // 60.
  static bool drawsInRed(QWidget* widget) {
    const QImage image = widget->grab().toImage();
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        const QColor pixel = image.pixelColor(x, y);
        if (pixel.red() > 200 && pixel.green() < 60 && pixel.blue() < 60) return true;
      }
    }
    return false;
  }
  static QStringList numbersUpTo(int count) {
    QStringList numbers;
    for (int i = 1; i <= count; ++i) numbers << QString::number(i);
    return numbers;
  }
  // The chooser returns the folder directly and ignores its arguments, so the click picks it
  // without a dialog.
  static void pick(MainWindow& window, const QString& folder) {
    window.setFolderChooser([folder](QWidget*, const QString&) { return folder; });
    QTest::mouseClick(control<QPushButton>(window, "按钮1"), Qt::LeftButton);
  }
  // Each path becomes a local-file URL. The caller owns the data, which must outlive the events
  // that point to it.
  static std::unique_ptr<QMimeData> urlsOf(const QStringList& paths) {
    auto data = std::make_unique<QMimeData>();
    QList<QUrl> urls;
    for (const QString& path : paths) urls << QUrl::fromLocalFile(path);
    data->setUrls(urls);
    return data;
  }
  struct DropSeen {
    bool enterAccepted;
    Qt::DropAction enterAction;
    bool dropAccepted;
    Qt::DropAction dropAction;
  };
  // Drags `data` over the window and drops it there, as a source that offers
  // `actions` with the user holding `modifiers`.
  static DropSeen dragAndDropAs(MainWindow& window, const QMimeData* data, Qt::DropActions actions,
                                Qt::KeyboardModifiers modifiers) {
    // Both events are sent straight to the window at its centre, not through a real drag. The
    // window's own handlers decide whether each step is accepted and which action is taken.
    const QPoint at = window.rect().center();
    QDragEnterEvent enter(at, actions, data, Qt::LeftButton, modifiers);
    QApplication::sendEvent(&window, &enter);
    QDropEvent drop(QPointF(at), actions, data, Qt::LeftButton, modifiers);
    QApplication::sendEvent(&window, &drop);
    return {enter.isAccepted(), enter.dropAction(), drop.isAccepted(), drop.dropAction()};
  }
  // Whether each step was accepted, for a source that offers a copy.
  static std::pair<bool, bool> dragAndDrop(MainWindow& window, const QMimeData* data) {
    const DropSeen seen = dragAndDropAs(window, data, Qt::CopyAction, Qt::NoModifier);
    return {seen.enterAccepted, seen.dropAccepted};
  }
  // Selects a row the way a click does.
  static void selectRow(const MainWindow& window, int row) {
    QTableView* list = view(window);
    // ClearAndSelect with Rows leaves one whole row selected and current, as a click does.
    list->selectionModel()->setCurrentIndex(list->model()->index(row, 0),
                                            QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  }
  static QString toolTipAt(const MainWindow& window, int row) {
    QTableView* list = view(window);
    // Sends a tool-tip help event at the centre of the row's first cell and reads the tip if one
    // is shown. It hides the tip afterwards so that it cannot carry over into the next call.
    const QPoint at = list->visualRect(list->model()->index(row, 0)).center();
    QHelpEvent event(QEvent::ToolTip, at, list->viewport()->mapToGlobal(at));
    QApplication::sendEvent(list->viewport(), &event);
    const QString text = QToolTip::isVisible() ? QToolTip::text() : QString();
    QToolTip::hideText();
    return text;
  }

  // Right-clicks the list at a point of its viewport, the way the platform
  // reports it: the press, then the request for a context menu.
  static void rightClick(const MainWindow& window, QPoint at) {
    QWidget* viewport = view(window)->viewport();
    const QPoint global = viewport->mapToGlobal(at);
    // The cursor is moved to the point first; deletionFromTheMenu expects the menu at the cursor
    // plus 3, 3.
    QCursor::setPos(global);
    QTest::mousePress(viewport, Qt::RightButton, {}, at);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, global);
    QApplication::sendEvent(viewport, &event);
    QTest::mouseRelease(viewport, Qt::RightButton, {}, at);
  }
  static QPoint rowCentre(const MainWindow& window, int row) {
    QTableView* list = view(window);
    return list->visualRect(list->model()->index(row, 0)).center();
  }

 private slots:
  // Loads Qt's translations, which noFilesBox relies on for the text of the box's standard button.
  void initTestCase() { QVERIFY(imgorder::ui::loadQtTranslations(*qApp)); }
  // Each test gets a fresh folder and a fresh window, on screen.
  void init() {
    fixture_ = std::make_unique<Fixture>();
    window_ = std::make_unique<MainWindow>();
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
  }
  void cleanup() {
    // The window is destroyed before the folder it may have listed.
    window_.reset();
    fixture_.reset();
  }

  void startState() {
    MainWindow& window = *window_;

    QCOMPARE(window.windowTitle(), qtext(texts::kCaption));
    // Equal minimum and maximum sizes mean the window cannot be resized.
    QCOMPARE(window.minimumSize(), window.maximumSize());
    const Qt::WindowFlags flags = window.windowFlags();
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowStaysOnTopHint));
    // Centred with its frame, once the platform has reported the frame.
    const QRect screen = window.screen()->geometry();
    QTRY_VERIFY(!window.windowHandle()->frameMargins().isNull());
    const QSize outer = window.frameGeometry().size();
    QVERIFY(outer.height() > window.height());
    // Example: a screen 1920 wide at x 0 and a frame 500 wide give a left edge of (1920 - 500) / 2
    // = 710. QTRY retries, since the platform may place the window after the frame is known.
    QTRY_COMPARE(window.frameGeometry().topLeft(), QPoint(screen.x() + (screen.width() - outer.width()) / 2,
                                                          screen.y() + (screen.height() - outer.height()) / 2));

    auto* edit = control<QLineEdit>(window, "编辑框1");
    QCOMPARE(edit->text(), qtext(texts::kFolderPrompt));
    QVERIFY(edit->isReadOnly());
    auto* button = control<QPushButton>(window, "按钮1");
    // The button shows a single ellipsis character, U+2026.
    QCOMPARE(button->text(), QString(QChar(0x2026)));
    auto* label = control<QLabel>(window, "标签1");
    QCOMPARE(label->text(), qtext(texts::kOrderLabel));
    QVERIFY(drawsInRed(label));
    auto* check = control<QCheckBox>(window, "选择框1");
    QCOMPARE(check->text(), qtext(texts::kOnTopCheckBox));
    QVERIFY(!check->isChecked());
    auto* menu = control<QMenu>(window, "菜单");
    // The context menu holds exactly one action, the delete item.
    QCOMPARE(menu->actions().size(), 1);
    QCOMPARE(menu->actions().front()->text(), qtext(texts::kDeleteMenuItem));

    // Edit box and button on top, the list under them, label and check box below.
    QVERIFY(button->geometry().left() > edit->geometry().right());
    QVERIFY(view(window)->geometry().top() > button->geometry().bottom());
    QVERIFY(label->geometry().top() > view(window)->geometry().bottom());
    QVERIFY(check->geometry().left() > label->geometry().right());
    QVERIFY(window.rect().contains(check->geometry()));

    QTableView* list = view(window);
    QCOMPARE(list->model()->rowCount(), 10);
    QStringList intro;
    for (std::string_view row : texts::kIntroRows) intro << qtext(row);
    QCOMPARE(column(window, 0), intro);
    QCOMPARE(column(window, 1), QStringList(10, QString()));
    QVERIFY(list->horizontalHeader()->isHidden());
    QVERIFY(list->verticalHeader()->isHidden());
    QCOMPARE(list->verticalHeader()->sectionResizeMode(0), QHeaderView::Fixed);
    // Both columns show whole, with no sideways scrolling.
    QVERIFY(list->columnWidth(0) + list->columnWidth(1) <= list->viewport()->width());
    QVERIFY(list->horizontalScrollBar()->maximum() == 0);
    // The number column's text is centred.
    QCOMPARE(list->model()->data(list->model()->index(0, 1), Qt::TextAlignmentRole).toInt(), int(Qt::AlignCenter));
    QCOMPARE(list->selectionBehavior(), QAbstractItemView::SelectRows);
    QCOMPARE(list->selectionMode(), QAbstractItemView::SingleSelection);
    QCOMPARE(list->editTriggers(), QAbstractItemView::NoEditTriggers);
    QVERIFY(!list->showGrid());
    // The inactive highlight matches the active one, so the selected row stays marked when the
    // window loses focus.
    QCOMPARE(list->palette().color(QPalette::Inactive, QPalette::Highlight),
             list->palette().color(QPalette::Active, QPalette::Highlight));
  }

  void tabOrder() {
    MainWindow& window = *window_;
    // Key focus needs an active window. Tab then moves from the edit box to the button, the check
    // box and the list, and back to the edit box.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    auto* edit = control<QLineEdit>(window, "编辑框1");
    const QList<QWidget*> order = {control<QPushButton>(window, "按钮1"), control<QCheckBox>(window, "选择框1"),
                                   view(window), edit};
    edit->setFocus();
    QCOMPARE(QApplication::focusWidget(), edit);
    for (QWidget* next : order) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      QCOMPARE(QApplication::focusWidget(), next);
    }
  }

  void pickThroughTheDialog() {
    Fixture& fixture = *fixture_;
    MainWindow& window = *window_;
    QWidget* dialogParent = nullptr;
    QString instruction;
    // The chooser captures the parent and the instruction it is given. This checks that the dialog
    // belongs to the window and shows the browse instruction.
    window.setFolderChooser([&](QWidget* parent, const QString& text) {
      dialogParent = parent;
      instruction = text;
      return fixture.path();
    });
    QTest::mouseClick(control<QPushButton>(window, "按钮1"), Qt::LeftButton);

    QCOMPARE(dialogParent, &window);
    QCOMPARE(instruction, qtext(texts::kBrowseInstruction));
    QCOMPARE(control<QLineEdit>(window, "编辑框1")->text(), fixture.path() + "/");
    QCOMPARE(column(window, 0), fixture.order);
    QCOMPARE(column(window, 1), numbersUpTo(3));

    // A chooser that returns an empty string acts as a cancelled dialog, and the earlier pick
    // stays.
    window.setFolderChooser([](QWidget*, const QString&) { return QString(); });
    QTest::mouseClick(control<QPushButton>(window, "按钮1"), Qt::LeftButton);
    QCOMPARE(control<QLineEdit>(window, "编辑框1")->text(), fixture.path() + "/");
    QCOMPARE(column(window, 0), fixture.order);
  }

  void noFilesBox() {
    QTemporaryDir empty;
    MainWindow& window = *window_;
    // The answerer exists before the pick, so its timer answers the box that opens inside the
    // pick.
    BoxAnswerer answerer;
    pick(window, empty.path());

    QCOMPARE(answerer.seen.size(), 1);
    const SeenBox& box = answerer.seen.front();
    QCOMPARE(box.text, qtext(imgorder::pick::kNoFilesMessage));
    // The title is a single space. The box has a critical icon and one button, and it is
    // window-modal over the main window. The list ends empty, and the edit box shows the folder
    // with a slash.
    QCOMPARE(box.title, QStringLiteral(" "));
    QCOMPARE(box.icon, QMessageBox::Critical);
    QCOMPARE(box.buttons, QStringList{QStringLiteral("确定")});
    QCOMPARE(box.modality, Qt::WindowModal);
    QCOMPARE(box.parent, &window);
    QCOMPARE(view(window)->model()->rowCount(), 0);
    QCOMPARE(control<QLineEdit>(window, "编辑框1")->text(), empty.path() + "/");
  }

  void deletionFromTheMenu() {
    Fixture& fixture = *fixture_;
    MainWindow& window = *window_;
    pick(window, fixture.path());

    QTableView* list = view(window);
    QPoint menuAt;
    QPoint expectedAt;
    // The hook records the menu's position and where the cursor is at that moment, then triggers
    // the delete item with Return. The right-click on row 1 is what opens the menu.
    whenMenuOpens([&](QMenu* menu) {
      menuAt = menu->pos();
      expectedAt = QCursor::pos() + QPoint(3, 3);
      menu->setActiveAction(menu->actions().front());
      QTest::keyClick(menu, Qt::Key_Return);
    });
    rightClick(window, list->visualRect(list->model()->index(1, 0)).center());

    QCOMPARE(menuAt, expectedAt);
    // Row 1's file is gone and the others remain, and the two rows left are numbered 1 and 2.
    QVERIFY(!QFile::exists(fixture.dir.filePath(fixture.order[1])));
    QVERIFY(QFile::exists(fixture.dir.filePath(fixture.order[0])));
    QCOMPARE(column(window, 0), (QStringList{fixture.order[0], fixture.order[2]}));
    QCOMPARE(column(window, 1), numbersUpTo(2));
    // The deleted row takes the selection with it: no other file is chosen.
    QCOMPARE(window.selectedDisplayRow(), std::nullopt);
  }

  // A press on blank space leaves no row selected, as the platform's list
  // control does, so the menu then acts on nothing, not on an earlier choice.
  void pressOnBlankSpaceForgetsTheSelection_data() {
    QTest::addColumn<bool>("rowSelectedBefore");
    QTest::addColumn<bool>("besideTheColumns");
    QTest::newRow("below the last row, nothing selected") << false << false;
    QTest::newRow("below the last row") << true << false;
    QTest::newRow("on a row's line, right of both columns") << true << true;
  }
  void pressOnBlankSpaceForgetsTheSelection() {
    QFETCH(bool, rowSelectedBefore);
    QFETCH(bool, besideTheColumns);
    Fixture& fixture = *fixture_;
    MainWindow& window = *window_;
    pick(window, fixture.path());

    QWidget* viewport = view(window)->viewport();
    if (rowSelectedBefore) {
      QTest::mouseClick(viewport, Qt::LeftButton, {}, rowCentre(window, 0));
      QCOMPARE(window.selectedDisplayRow(), std::optional(0));
    }
    // The blank point is either near the viewport's bottom, below the three rows, or at its far
    // right on row 0's line, past both columns. indexAt confirms that no cell lies there.
    const QPoint blank =
        besideTheColumns ? QPoint(viewport->width() - 5, rowCentre(window, 0).y()) : QPoint(10, viewport->height() - 5);
    QVERIFY(!view(window)->indexAt(blank).isValid());

    BoxAnswerer answerer;
    bool menuOpened = false;
    whenMenuOpens([&](QMenu* menu) {
      menuOpened = true;
      // Triggering the item with no row selected must give a failure box that names an empty file,
      // and must delete nothing.
      menu->actions().front()->trigger();
      menu->close();
    });
    rightClick(window, blank);
    QTRY_COMPARE(answerer.seen.size(), 1);
    QVERIFY(menuOpened);
    QCOMPARE(answerer.seen.front().text, QStringLiteral("删除文件: [\u2068\u2069] 失败"));
    QCOMPARE(answerer.seen.front().title, QStringLiteral("提示:"));
    QCOMPARE(answerer.seen.front().icon, QMessageBox::Critical);
    for (const QString& name : fixture.order) QVERIFY(QFile::exists(fixture.dir.filePath(name)));
    QCOMPARE(column(window, 0), fixture.order);

    // Selecting row 1 and then left-clicking blank space clears the selection too.
    QTest::mouseClick(viewport, Qt::LeftButton, {}, rowCentre(window, 1));
    QTest::mouseClick(viewport, Qt::LeftButton, {}, blank);
    QCOMPARE(window.selectedDisplayRow(), std::nullopt);
  }

  void menuKeyActsOnTheSelectedRowOnly() {
    Fixture& fixture = *fixture_;
    MainWindow& window = *window_;
    pick(window, fixture.path());
    QTableView* list = view(window);

    // No row selected: no menu, nothing deleted.
    bool opened = false;
    QObject::connect(control<QMenu>(window, "菜单"), &QMenu::aboutToShow, [&] { opened = true; });
    // A keyboard context-menu request with no row selected opens no menu at all.
    QContextMenuEvent noRow(QContextMenuEvent::Keyboard, QPoint(5, 5), list->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(list, &noRow);
    QVERIFY(!opened);

    list->selectRow(1);
    QPoint menuAt;
    whenMenuOpens([&](QMenu* menu) {
      menuAt = menu->pos();
      menu->actions().front()->trigger();
      menu->close();
    });
    // The cursor is parked at the window's corner, so the menu's place must come from the selected
    // row, not the mouse. It opens at row 1's bottom-left corner in global coordinates.
    QCursor::setPos(window.mapToGlobal(QPoint(0, 0)));
    QContextMenuEvent key(QContextMenuEvent::Keyboard, QPoint(5, 5), list->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(list, &key);
    QTRY_VERIFY(!QFile::exists(fixture.dir.filePath(fixture.order[1])));
    QCOMPARE(menuAt, list->viewport()->mapToGlobal(list->visualRect(list->model()->index(1, 0)).bottomLeft()));
    QVERIFY(QFile::exists(fixture.dir.filePath(fixture.order[0])));
    QVERIFY(QFile::exists(fixture.dir.filePath(fixture.order[2])));
  }

  void failureBoxShowsMarkupAsPlainText() {
    QTemporaryDir dir;
    // The name is full of HTML markup. The file is removed after the pick, so the deletion fails
    // and the box quotes the name.
    const QString name = QStringLiteral("<font size=7 color=red>HUGE<br>fake line<br>.img");
    QFile(dir.filePath(name)).open(QIODevice::WriteOnly);
    MainWindow& window = *window_;
    pick(window, dir.path());
    QVERIFY(QFile::remove(dir.filePath(name)));

    BoxAnswerer answerer;
    view(window)->selectRow(0);
    window.commands().deleteSelectedFile();
    QTRY_COMPARE(answerer.seen.size(), 1);
    // The box uses plain text, so the markup shows literally between the isolate marks.
    QCOMPARE(answerer.seen.front().format, Qt::PlainText);
    QCOMPARE(answerer.seen.front().text, QStringLiteral("删除文件: [\u2068") + name + QStringLiteral("\u2069] 失败"));
  }

  // Invisible characters show, in the rows and in what is copied from them,
  // and a name quoted in a message cannot turn the message around.
  void invisibleCharactersShowWhereverANameDoes() {
    QTemporaryDir dir;
    const QString plain = QStringLiteral("(cap)cap01234c.img");
    // The second name hides a zero-width space, and the third puts a right-to-left override after
    // a Hebrew letter.
    const QString hidden = QStringLiteral("(cap)cap\u200B01234c.img");
    const QString reversing = QStringLiteral("\u05D0\u202Egmi.)cap(tac.img");
    for (const QString& name : {plain, hidden, reversing}) QFile(dir.filePath(name)).open(QIODevice::WriteOnly);
    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    pick(window, dir.path());
    // The invisible code points show as backslash-u escapes, while the visible Hebrew letter stays
    // as it is.
    const QStringList shown = {plain, QStringLiteral("(cap)cap\\u200B01234c.img"),
                               QStringLiteral("\u05D0\\u202Egmi.)cap(tac.img")};
    QCOMPARE(column(window, 0), shown);

    QTableView* list = view(window);
    list->setFocus();
    selectRow(window, 1);
    // Ctrl+C copies the selected row's shown name, and Ctrl+Shift+C copies the whole numbered
    // order as shown.
    QTest::keyClick(list, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), shown[1]);
    QTest::keyClick(list, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), "1\t" + shown[0] + "\n2\t" + shown[1] + "\n3\t" + shown[2] + "\n");

    // The file is removed first so that the deletion fails. The box then quotes the escaped, shown
    // name inside the isolates, so the override cannot reverse the message.
    QVERIFY(QFile::remove(dir.filePath(reversing)));
    BoxAnswerer answerer;
    selectRow(window, 2);
    window.commands().deleteSelectedFile();
    QTRY_COMPARE(answerer.seen.size(), 1);
    QCOMPARE(answerer.seen.front().text,
             QStringLiteral("删除文件: [\u2068") + shown[2] + QStringLiteral("\u2069] 失败"));
  }

  // Qt reads file names as UTF-8 and cannot hold a byte that is not: such a
  // folder is refused rather than listed (or deleted from) under another name.
  void folderTheToolkitCannotRepresentIsRefused() {
    QTemporaryDir dir;
    BoxAnswerer answerer;
    MainWindow& window = *window_;
    // The path ends in U+FFFD, the character Qt puts in place of a non-UTF-8 byte. The window
    // refuses it with kFolderNotExact, and the prompt stays in the edit box.
    pick(window, dir.path() + QStringLiteral("/mods") + QChar(QChar::ReplacementCharacter));
    QTRY_COMPARE(answerer.seen.size(), 1);
    QCOMPARE(answerer.seen.front().text, qtext(texts::kFolderNotExact));
    QCOMPARE(control<QLineEdit>(window, "编辑框1")->text(), qtext(texts::kFolderPrompt));
  }

  void secondPickDuringAPickIsIgnored() {
    Fixture& fixture = *fixture_;
    QTemporaryDir other;
    QFile(other.filePath("belt_f.img")).open(QIODevice::WriteOnly);
    MainWindow& window = *window_;
    auto* button = control<QPushButton>(window, "按钮1");
    int clicks = 0;
    connect(button, &QPushButton::clicked, [&] { ++clicks; });
    int dialogs = 0;
    window.setFolderChooser([&](QWidget*, const QString&) {
      // The second click arrives while the pick handles events.
      if (++dialogs == 1) QTimer::singleShot(0, button, &QPushButton::click);
      return dialogs == 1 ? fixture.path() : other.path();
    });
    QTest::mouseClick(button, Qt::LeftButton);

    QCOMPARE(clicks, 2);
    QCOMPARE(dialogs, 1);
    QCOMPARE(control<QLineEdit>(window, "编辑框1")->text(), fixture.path() + "/");
    QCOMPARE(column(window, 0), fixture.order);
  }

  void closeDuringAPickEndsIt() {
    Fixture& fixture = *fixture_;
    MainWindow& window = *window_;
    BoxAnswerer answerer;
    window.setFolderChooser([&](QWidget*, const QString&) {
      // The close is queued, so it runs during the pick's event handling. The pick must end with
      // empty lists, and the 50 ms wait gives a late box time to appear.
      QMetaObject::invokeMethod(&window, &QWidget::close, Qt::QueuedConnection);
      return fixture.path();
    });
    QTest::mouseClick(control<QPushButton>(window, "按钮1"), Qt::LeftButton);

    QVERIFY(!window.isVisible());
    QVERIFY(!window.commands().pickRunning());
    QCOMPARE(view(window)->model()->rowCount(), 0);
    QCOMPARE(window.commands().workTable().rowCount(), 0);
    QTest::qWait(50);
    QVERIFY(answerer.seen.isEmpty());
  }

  void escapeCloses_data() {
    QTest::addColumn<QString>("focus");
    QTest::newRow("edit box") << QStringLiteral("编辑框1");
    QTest::newRow("browse button") << QStringLiteral("按钮1");
    QTest::newRow("check box") << QStringLiteral("选择框1");
    QTest::newRow("display list") << QStringLiteral("超级列表框_显示列表");
  }

  // Escape must close the window from each control that can hold focus.
  void escapeCloses() {
    QFETCH(QString, focus);
    MainWindow& window = *window_;
    QVERIFY(QTest::qWaitForWindowActive(&window));
    auto* widget = window.findChild<QWidget*>(focus);
    QVERIFY(widget);
    widget->setFocus();
    QTest::keyClick(widget, Qt::Key_Escape);
    QTRY_VERIFY(!window.isVisible());
  }

  void alwaysOnTop() {
    MainWindow& window = *window_;
    const WId native = window.winId();
    const QRect geometry = window.geometry();
    auto* check = control<QCheckBox>(window, "选择框1");

    // Each click toggles the on-top flag on the widget and on its native window. The native
    // handle, the geometry and the visibility must stay as they were.
    for (bool on : {true, false}) {
      QTest::mouseClick(check, Qt::LeftButton);
      QCOMPARE(check->isChecked(), on);
      QCOMPARE(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint), on);
      QCOMPARE(window.windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint), on);
      QCOMPARE(window.winId(), native);
      QCOMPARE(window.geometry(), geometry);
      QVERIFY(window.isVisible());
    }
  }

  // No argument gives no folder. One argument is made absolute against the current directory, even
  // when the folder is missing. Two arguments are a usage error.
  void startArguments_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("usageError");
    QTest::addColumn<QString>("folder");
    const QString here = QDir::currentPath();
    QTest::newRow("none") << QStringList{"imgorder"} << false << QString();
    QTest::newRow("folder") << QStringList{"imgorder", here} << false << here;
    QTest::newRow("relative folder") << QStringList{"imgorder", "."} << false << here;
    QTest::newRow("missing folder") << QStringList{"imgorder", "no such folder"} << false << here + "/no such folder";
    QTest::newRow("two folders") << QStringList{"imgorder", here, here} << true << QString();
  }

  void startArguments() {
    QFETCH(QStringList, arguments);
    QFETCH(bool, usageError);
    QFETCH(QString, folder);
    std::vector<std::string> argv;
    for (const QString& argument : arguments) argv.push_back(argument.toStdString());
    const imgorder::ui::StartArguments start = imgorder::ui::readStartArguments(argv);
    QCOMPARE(start.usageError, usageError);
    QCOMPARE(QString::fromStdString(start.folder.value_or("")), folder);
  }

  // A file stands for its folder; a name that is not UTF-8 keeps its bytes.
  void startArgumentsKeepExactBytes() {
    Fixture& fixture = *fixture_;
    // encodeName gives the path's bytes in the file system's encoding. A file argument yields its
    // folder, and the folder with a non-UTF-8 byte comes back byte for byte.
    const std::string base = QFile::encodeName(fixture.path()).toStdString();
    QCOMPARE(imgorder::ui::readStartArguments({"imgorder", base + "/" + fixture.order[1].toStdString()}).folder,
             std::optional(base));
    const std::string oddFolder = base + "/mods\xff";
    QCOMPARE(::mkdir(oddFolder.c_str(), 0700), 0);
    std::fclose(std::fopen((oddFolder + "/cap0001a.img").c_str(), "w"));
    QCOMPARE(imgorder::ui::readStartArguments({"imgorder", oddFolder + "/cap0001a.img"}).folder,
             std::optional(oddFolder));
  }

  void dropPicksTheFolder_data() {
    QTest::addColumn<bool>("dropAFile");
    QTest::newRow("folder") << false;
    QTest::newRow("file inside it") << true;
  }

  void dropPicksTheFolder() {
    QFETCH(bool, dropAFile);
    Fixture& fixture = *fixture_;
    MainWindow& window = *window_;
    // Drops reach the window wherever they land: no control takes them first.
    QVERIFY(window.acceptDrops());
    for (QWidget* child : window.findChildren<QWidget*>()) {
      QVERIFY2(!child->acceptDrops(), qPrintable(child->objectName()));
    }

    const QString dropped = dropAFile ? fixture.dir.filePath(fixture.order[2]) : fixture.path();
    // The list must show the fixture folder, not the root path dropped along with it.
    const auto data = urlsOf({dropped, QDir::rootPath()});
    QCOMPARE(dragAndDrop(window, data.get()), std::make_pair(true, true));
    QTRY_COMPARE(column(window, 0), fixture.order);
    QCOMPARE(column(window, 1), numbersUpTo(3));
    QCOMPARE(control<QLineEdit>(window, "编辑框1")->text(), fixture.path() + "/");
  }

  void dropOfNoLocalPathIsRefused() {
    MainWindow& window = *window_;
    QMimeData text;
    text.setText(QStringLiteral("/tmp"));
    QMimeData web;
    web.setUrls({QUrl(QStringLiteral("https://example.invalid/a.img"))});
    // What Qt makes of a name that is not UTF-8: it names another folder.
    QMimeData lossy;
    lossy.setUrls({QUrl::fromLocalFile(QDir::tempPath() + QStringLiteral("/mods\uFFFD"))});
    // A path to nothing is no folder to list.
    QTemporaryDir dir;
    QMimeData missing;
    missing.setUrls({QUrl::fromLocalFile(dir.filePath(QStringLiteral("x.img")))});
    // Plain text, a non-file URL, a path with U+FFFD and a path to a missing file are each
    // refused, both on entry and on drop. After a short wait, the intro rows and the prompt
    // remain.
    for (const QMimeData* data : {&text, &web, &lossy, &missing}) {
      QCOMPARE(dragAndDrop(window, data), std::make_pair(false, false));
    }
    QTest::qWait(20);
    QCOMPARE(view(window)->model()->rowCount(), 10);
    QCOMPARE(control<QLineEdit>(window, "编辑框1")->text(), qtext(texts::kFolderPrompt));
  }

  // A drop only tells where the folder is: the dragging program must never
  // take it as moved and remove the original.
  void dropIsACopyOrALinkNeverAMove_data() {
    QTest::addColumn<Qt::DropActions>("offered");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<Qt::DropAction>("taken");
    // With Shift held, a move is proposed; the window takes a copy when one is offered and a link
    // otherwise. With Ctrl+Shift it takes a link. A source that offers only a move is refused
    // outright.
    QTest::newRow("move proposed, copy offered")
        << (Qt::MoveAction | Qt::CopyAction) << Qt::KeyboardModifiers(Qt::ShiftModifier) << true << Qt::CopyAction;
    QTest::newRow("move proposed, link offered")
        << (Qt::MoveAction | Qt::LinkAction) << Qt::KeyboardModifiers(Qt::ShiftModifier) << true << Qt::LinkAction;
    QTest::newRow("link proposed") << (Qt::CopyAction | Qt::LinkAction | Qt::MoveAction)
                                   << Qt::KeyboardModifiers(Qt::ControlModifier | Qt::ShiftModifier) << true
                                   << Qt::LinkAction;
    QTest::newRow("only a move offered") << Qt::DropActions(Qt::MoveAction) << Qt::KeyboardModifiers(Qt::NoModifier)
                                         << false << Qt::MoveAction;
  }
  void dropIsACopyOrALinkNeverAMove() {
    QFETCH(Qt::DropActions, offered);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(bool, accepted);
    QFETCH(Qt::DropAction, taken);
    // A local folder and window give each data row a fresh start, apart from init's.
    Fixture fixture;
    MainWindow window;
    window.show();
    const auto data = urlsOf({fixture.path()});
    const DropSeen seen = dragAndDropAs(window, data.get(), offered, modifiers);
    QCOMPARE(seen.enterAccepted, accepted);
    QCOMPARE(seen.dropAccepted, accepted);
    if (accepted) {
      QCOMPARE(seen.enterAction, taken);
      QCOMPARE(seen.dropAction, taken);
      QTRY_COMPARE(column(window, 0), fixture.order);
    } else {
      QTest::qWait(20);
      QCOMPARE(view(window)->model()->rowCount(), 10);
    }
  }

  void dropDuringAPickIsRefused() {
    Fixture& fixture = *fixture_;
    QTemporaryDir other;
    QFile(other.filePath("belt_f.img")).open(QIODevice::WriteOnly);
    MainWindow& window = *window_;
    const auto data = urlsOf({other.path()});
    // Starting both at true means a drop that never ran would fail the check.
    std::pair<bool, bool> accepted{true, true};
    window.setFolderChooser([&](QWidget*, const QString&) {
      // Arrives while the pick handles events.
      QTimer::singleShot(0, &window, [&] { accepted = dragAndDrop(window, data.get()); });
      return fixture.path();
    });
    QTest::mouseClick(control<QPushButton>(window, "按钮1"), Qt::LeftButton);
    QTest::qWait(50);

    QCOMPARE(accepted, std::make_pair(false, false));
    QCOMPARE(column(window, 0), fixture.order);
    QCOMPARE(control<QLineEdit>(window, "编辑框1")->text(), fixture.path() + "/");
  }

  void f5PicksThePickedFolderAgain() {
    Fixture& fixture = *fixture_;
    MainWindow& window = *window_;
    QVERIFY(QTest::qWaitForWindowActive(&window));
    BoxAnswerer answerer;
    // F5 before any pick changes nothing.
    QTest::keyClick(&window, Qt::Key_F5);
    QCOMPARE(view(window)->model()->rowCount(), 10);
    QCOMPARE(control<QLineEdit>(window, "编辑框1")->text(), qtext(texts::kFolderPrompt));

    pick(window, fixture.path());
    QFile(fixture.dir.filePath("belt_f.img")).open(QIODevice::WriteOnly);
    QFile::remove(fixture.dir.filePath(fixture.order[0]));
    // A chooser that aborts proves F5 lists the picked folder again without a dialog. The new
    // belt_f.img appears first, and the removed file is gone.
    window.setFolderChooser([](QWidget*, const QString&) -> QString {
      qFatal("F5 must not open the dialog");
      return {};
    });
    QTest::keyClick(view(window), Qt::Key_F5);
    QCOMPARE(column(window, 0), (QStringList{"belt_f.img", fixture.order[1], fixture.order[2]}));
    QCOMPARE(column(window, 1), numbersUpTo(3));
    QVERIFY(answerer.seen.isEmpty());
  }

  void copyShortcuts() {
    Fixture& fixture = *fixture_;
    MainWindow& window = *window_;
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->setText(QStringLiteral("before"));
    QTest::keyClick(&window, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    // Before any pick, Ctrl+Shift+C leaves the clipboard as it was. After a pick of an empty
    // folder, it empties the clipboard instead, as the next test shows.
    QCOMPARE(clipboard->text(), QStringLiteral("before"));  // nothing picked yet

    pick(window, fixture.path());
    QTableView* list = view(window);
    list->setFocus();
    // The number cell has the focus; the name is what is copied.
    list->selectionModel()->setCurrentIndex(list->model()->index(1, 1),
                                            QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    QTest::keyClick(list, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(clipboard->text(), fixture.order[1]);

    QTest::keyClick(list, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(clipboard->text(), QStringLiteral("1\tshoes_f.img\n2\t外套coat_c.img\n3\tcap_d.img\n"));

    // With no row selected, Ctrl+C leaves the clipboard untouched.
    list->selectionModel()->clearSelection();
    clipboard->setText(QStringLiteral("kept"));
    QTest::keyClick(list, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(clipboard->text(), QStringLiteral("kept"));
  }

  // Ctrl+Shift+C copies what the list shows, also when it shows no row: a
  // paste never brings back an earlier folder's order.
  void mergeOrderCopyOfAnEmptyListEmptiesTheClipboard() {
    Fixture fixture;
    QTemporaryDir empty;
    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    BoxAnswerer answerer;
    QClipboard* clipboard = QGuiApplication::clipboard();
    auto copyOrder = [&] { QTest::keyClick(&window, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier); };

    pick(window, fixture.path());
    copyOrder();
    QVERIFY(clipboard->text().contains(QStringLiteral("cap_d.img")));
    pick(window, empty.path());
    QTRY_COMPARE(answerer.seen.size(), 1);  // the no-files box
    window.activateWindow();                // the closed box took the activation with it
    QVERIFY(QTest::qWaitForWindowActive(&window));
    copyOrder();
    QCOMPARE(clipboard->text(), QString());

    pick(window, fixture.path());
    copyOrder();
    QVERIFY(!clipboard->text().isEmpty());
    // Deleting row 0 three times empties the list, and the copy then empties the clipboard again.
    for (int left = 3; left > 0; --left) {
      selectRow(window, 0);
      window.commands().deleteSelectedFile();
    }
    QCOMPARE(view(window)->model()->rowCount(), 0);
    copyOrder();
    QCOMPARE(clipboard->text(), QString());
  }

  // What a screen reader says for each control and for the list's columns.
  void accessibleNames() {
    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QList<std::pair<QWidget*, QString>> expected = {
        {control<QLineEdit>(window, "编辑框1"), qtext(texts::kFolderEditName)},
        {control<QPushButton>(window, "按钮1"), qtext(texts::kBrowseInstruction)},
        {view(window), qtext(texts::kDisplayListName)},
        {control<QLabel>(window, "标签1"), qtext(texts::kOrderLabel)},
        {control<QCheckBox>(window, "选择框1"), qtext(texts::kOnTopCheckBox)},
    };
    QAccessibleInterface* windowAccess = QAccessible::queryAccessibleInterface(&window);
    QVERIFY(windowAccess);
    QCOMPARE(windowAccess->text(QAccessible::Name), qtext(texts::kCaption));
    // The window has exactly these five accessible children, each with its own name.
    QCOMPARE(windowAccess->childCount(), expected.size());
    for (const auto& [widget, name] : expected) {
      QAccessibleInterface* access = QAccessible::queryAccessibleInterface(widget);
      QVERIFY(access);
      QCOMPARE(access->text(QAccessible::Name), name);
      QVERIFY(windowAccess->indexOfChild(access) >= 0);
    }
    QAccessibleTableInterface* table = QAccessible::queryAccessibleInterface(view(window))->tableInterface();
    QVERIFY(table);
    QCOMPARE(table->columnDescription(0), QStringLiteral("列表"));
    QCOMPARE(table->columnDescription(1), QStringLiteral("序"));
  }

  void rowTooltipsFollowDeletions() {
    Fixture& fixture = *fixture_;
    MainWindow& window = *window_;
    QCOMPARE(toolTipAt(window, 0), QString());  // an introduction row explains nothing

    // readme.img matches no layer keyword, so it goes last. After row 0 is deleted, each tip
    // follows the file that moved up into its row.
    QFile(fixture.dir.filePath("readme.img")).open(QIODevice::WriteOnly);
    pick(window, fixture.path());
    selectRow(window, 0);
    window.commands().deleteSelectedFile();
    QCOMPARE(column(window, 0), (QStringList{fixture.order[1], fixture.order[2], "readme.img"}));
    QCOMPARE(toolTipAt(window, 0), QStringLiteral("层级 2300,由关键字「coat_c」决定"));
    QCOMPARE(toolTipAt(window, 1), QStringLiteral("层级 300,由关键字「cap_d」决定"));
    QCOMPARE(toolTipAt(window, 2), QStringLiteral("未匹配任何图层关键字,排在最后"));
  }

  void dialogOpensInTheLastPickedFolder() {
    Fixture& fixture = *fixture_;
    MainWindow& window = *window_;
    // With no pick made, the dialog starts in the home folder. After a drop it starts in the
    // picked folder with a slash, and once that folder is removed it falls back to home. QTRY
    // waits for the drop's pick to finish.
    QCOMPARE(window.dialogStartFolder(), QDir::homePath());
    const auto data = urlsOf({fixture.path()});
    dragAndDrop(window, data.get());
    QTRY_COMPARE(window.dialogStartFolder(), fixture.path() + "/");
    // Gone since: the home folder again, not the working directory.
    QVERIFY(fixture.dir.remove());
    QCOMPARE(window.dialogStartFolder(), QDir::homePath());
  }

  // Row heights are fixed, so a long list is never measured row by row
  // (its speed is the benchmark's business, not a test's).
  void largeListKeepsFixedRowHeights() {
    MainWindow& window = *window_;
    imgorder::ui::DisplayList& list = window.commands().displayList();
    // The new list copies the ten intro rows, adds 100000 text rows, and replaces the shown rows
    // in one reset through takeRows. The repaint and event processing draw it before the checks.
    imgorder::ui::DisplayList rows(window.commands().listing().entries);
    for (std::int32_t row = 0; row < list.rowCount(); ++row) rows.appendText(list.getCell(row, 0));
    for (int i = 0; i < 100000; ++i) rows.appendText("coat_c0001.img");
    list.takeRows(std::move(rows));
    view(window)->viewport()->repaint();
    QCoreApplication::processEvents();

    // Ten intro rows plus 100000 added rows make 100010.
    QCOMPARE(view(window)->model()->rowCount(), 100010);
    QCOMPARE(view(window)->verticalHeader()->sectionResizeMode(0), QHeaderView::Fixed);
    QVERIFY(view(window)->verticalScrollBar()->maximum() > 0);
  }

 private:
  std::unique_ptr<Fixture> fixture_;
  std::unique_ptr<MainWindow> window_;
};

}  // namespace

// Creates the application and runs every private slot as a test. The moc include supplies the
// Q_OBJECT code for a class declared in this source file.
QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
