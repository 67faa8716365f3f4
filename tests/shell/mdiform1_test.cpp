/*
 * Drives the shell's main frame through its toolbar, its menu bar and the keyboard in a running Qt
 * application, and checks what each path opens, copies, cuts, pastes or starts. Before each test
 * the Frame fixture builds on ShellTest: it registers a form with a text box, an editable list, a
 * list, a button, a read-only box and a spin box, opens the frame and waits until it is active. A
 * test opens that form through the registry and moves the focus with focus(). It then triggers
 * toolbar actions with press() or menu actions with chooseMenu(), by object name. It reads the
 * outcome from the clipboard, the form's controls, loadedNames(), the ScriptedUi's records and the
 * fixture's endings count.
 */
#include "shell/mdiform1.h"

#include "services/programfolder.h"
#include "services/runhome.h"
#include "shell/clipboardactions.h"
#include "shell/desktop.h"
#include "shell/framemenu.h"
#include "tests/shell/shellfixture.h"
#include "tests/support/environmentscope.h"
#include "tests/support/scratchfolder.h"
#include "tests/support/scriptedui.h"
#include "widgets/windownames.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSet>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <string>

namespace calvex::shell::testing {
namespace {

// A text box that binds every Ctrl key of its own, as line edits do for Ctrl+E, Ctrl+K and
// others under the emacs-like bindings of some desktops (the offscreen platform has none).
class BindingLineEdit : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

protected:
    bool event(QEvent* event) override
    {
        // Accepting ShortcutOverride tells Qt this widget takes the key itself, so Qt does not
        // fire an application shortcut with the same Ctrl sequence while this box has the focus.
        // Other events, and overrides without Ctrl, go on to QLineEdit.
        if (event->type() == QEvent::ShortcutOverride
            && static_cast<QKeyEvent*>(event)->modifiers().testFlag(Qt::ControlModifier)) {
            event->accept();
            return true;
        }
        return QLineEdit::event(event);
    }
};

// A calculator stand-in with a text box, a unit list, a component list and a button.
class FormStandIn : public StandIn {
public:
    // The name matches the one SetUp registers this factory under, so registry.show with that name
    // builds this class and openForm's dynamic_cast succeeds.
    FormStandIn() : StandIn(QStringLiteral("EnthalpyCalculator"))
    {
        auto* layout = new QVBoxLayout(this);
        // A BindingLineEdit, so any Ctrl key pressed here reaches the box first. A menu shortcut
        // typed here opens its window only if the frame passes the key on itself.
        text = new BindingLineEdit(this);
        text->setObjectName("Text1_Temperature");
        units = new QComboBox(this);
        // Being editable, the combo box gets a line edit of its own, so the key tests treat it as
        // a text box.
        units->setEditable(true);
        units->addItems({"kelvin", "celsius"});
        list = new QListWidget(this);
        list->addItems({"methane", "ethane"});
        button = new QPushButton("Calculate", this);
        // Read-only, with a known text: the read-only test checks that Ctrl+V, X, Z and Y left
        // "8.314" as it was.
        result = new QLineEdit("8.314", this);
        result->setReadOnly(true);
        spin = new QSpinBox(this);
        for (QWidget* control : std::initializer_list<QWidget*>{text, units, list, button, result, spin})
            layout->addWidget(control);
    }
    QLineEdit* text;
    QSpinBox* spin;
    QComboBox* units;
    QListWidget* list;
    QPushButton* button;
    QLineEdit* result;
};

class Frame : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        standInsForAll();
        registry.registerWindow("EnthalpyCalculator", [] { return new FormStandIn; });
        frame = openFrame();
        frame->activateWindow();
        // Focus changes and key clicks need an active window; the ASSERT ends the test at once if
        // the frame never becomes active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(frame));
    }
    FormStandIn* openForm()
    {
        auto* form = dynamic_cast<FormStandIn*>(registry.show("EnthalpyCalculator"));
        // gtest's ASSERT macros work only in functions returning void, so a missing form is
        // recorded with EXPECT and nullptr is returned.
        EXPECT_NE(form, nullptr);
        return form;
    }
    void focus(QWidget* control)
    {
        control->setFocus();
        // setFocus may take effect only after later events, so this waits up to 2000 ms for the
        // focus to arrive.
        ASSERT_TRUE(QTest::qWaitFor([control] { return control->hasFocus(); }, 2000));
    }
    // Triggers the action directly, not by a click, so the focus stays on the control that focus()
    // chose.
    void press(const char* key) { frame->Toolbar->findChild<QAction*>(QString::fromLatin1(key))->trigger(); }
    // findChild searches the whole tree under the menu bar, so items inside submenus are found by
    // their control name too.
    void chooseMenu(const char* control) { frame->menuBar()->findChild<QAction*>(QString::fromLatin1(control))->trigger(); }
    static QString clipboardText() { return QApplication::clipboard()->text(); }
    static void setClipboard(const QString& text) { QApplication::clipboard()->setText(text); }

    MDIForm1* frame = nullptr;
};

TEST_F(Frame, HasTheNamesOtherWindowsFindItBy)
{
    EXPECT_EQ(frame->objectName(), "MDIForm1");
    EXPECT_EQ(frame->windowTitle(), "Calvex");
    // The frame is also found through the registry under widgets::frameWindow, and the toolbar is
    // found under it by its object name.
    EXPECT_EQ(registry.find(widgets::frameWindow)->findChild<QToolBar*>("Toolbar"), frame->Toolbar);
    EXPECT_EQ(registry.mdiArea(), frame->mdiArea());
    EXPECT_EQ(frame->StatusBar3->objectName(), "StatusBar3");
}

TEST_F(Frame, ToolbarStaysOutOfTheTabChain)
{
    // Its Cut, Copy and Paste act on the box that has the focus.
    ASSERT_EQ(frame->Toolbar->actions().size(), 10);
    // widgetForAction gives each action's tool button. With NoFocus, a click on Cut, Copy or Paste
    // leaves the focus on the form's box that they act on.
    for (QAction* action : frame->Toolbar->actions())
        EXPECT_EQ(frame->Toolbar->widgetForAction(action)->focusPolicy(), Qt::NoFocus)
            << action->objectName().toStdString();
}

TEST_F(Frame, CentresItselfAndCarriesSevenStatusPanels)
{
    const QRect screen = frame->screen()->geometry();
    const QRect outer = frame->frameGeometry();
    // Equal margins mean left * 2 + width == screen width. For example, a screen 1920 wide and a
    // frame 1000 wide give left 460, and 460 * 2 + 1000 = 1920. A tolerance of 1 allows for an odd
    // difference.
    EXPECT_LE(std::abs(outer.left() * 2 + outer.width() - screen.width()), 1);
    EXPECT_LE(std::abs(outer.top() * 2 + outer.height() - screen.height()), 1);
    // Only direct children are counted, so labels held inside other widgets of the status bar do
    // not add to the seven.
    const QList<QLabel*> panels = frame->StatusBar3->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_EQ(panels.size(), 7);
    EXPECT_EQ(panels[0]->text(), "Calvex");
    EXPECT_EQ(panels[0]->toolTip(), "Calvex");
    // The sixth panel is compared with the same locale call made now, so the test holds on any day
    // and in any locale.
    EXPECT_EQ(panels[5]->text(), QLocale().toString(QDate::currentDate(), QLocale::ShortFormat));
}

TEST_F(Frame, IgnoresCloseRequestsAndHasNoCloseButton)
{
    EXPECT_FALSE(frame->windowFlags() & Qt::WindowCloseButtonHint);
    // close() returns false when the close event is ignored.
    EXPECT_FALSE(frame->close());
    // Pending events run first, so a hide posted by the close attempt would show up in the check
    // below.
    QApplication::processEvents();
    EXPECT_TRUE(frame->isVisible());
    EXPECT_EQ(loadedNames(), (QStringList{"MDIForm1", "MAINMENUFORM"}));
}

TEST_F(Frame, ToolbarButtonsInOrderWithTheirToolTips)
{
    const QList<QAction*> actions = frame->Toolbar->actions();
    // Each row holds the object name, the text and the tooltip; nullptr means the tooltip is not
    // checked.
    const std::vector<std::array<const char*, 3>> expected = {
        {"MainPage", "Main Page", "GoTo Main Page"}, {"Save", "Save", "Save"},
        {"Copy", "Copy", "copy the selected text"},  {"Cut", "Cut", "Cut The Selected Text"},
        {"Paste", "Paste", nullptr},                 {"help", "help", "help"},
        {"About", "About", "About  Calvex"},          {"Calc", "Calc", "Calculator"},
        {"Exit", "Exit", "Exit"},                    {"Back", "Back", nullptr},
    };
    ASSERT_EQ(actions.size(), static_cast<qsizetype>(expected.size()));
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const QAction* action = actions[static_cast<qsizetype>(i)];
        EXPECT_EQ(action->objectName(), expected[i][0]);
        EXPECT_EQ(action->text(), expected[i][1]);
        EXPECT_FALSE(action->icon().isNull()) << expected[i][0];
        if (expected[i][2]) {
            EXPECT_EQ(action->toolTip(), expected[i][2]);
        }
    }
}

TEST_F(Frame, EveryWindowItemOpensAKnownWindowWithItsOwnShortcut)
{
    QSet<QString> shortcuts;
    int windowItems = 0;
    int unifacItems = 0;
    for (const FrameMenuItem& item : frameMenuItems()) {
        auto* action = frame->menuBar()->findChild<QAction*>(QString::fromLatin1(item.control));
        ASSERT_NE(action, nullptr) << item.control;
        EXPECT_EQ(action->text(), QString::fromLatin1(item.caption));
        // Only items that open a calculator are counted and checked for their shortcuts.
        if (item.action != FrameAction::Calculator)
            continue;
        // A calculator item without a window opens the unifac window, as the shortcut test below
        // expects.
        item.choice.window ? ++windowItems : ++unifacItems;
        if (item.choice.window) {
            EXPECT_TRUE(registry.isKnown(QString::fromLatin1(item.choice.window))) << item.choice.window;
        }
        // Shortcuts are compared as strings, so two items without one would both give "" and fail
        // here; at most one item may lack a shortcut.
        EXPECT_FALSE(shortcuts.contains(action->shortcut().toString())) << item.control;
        shortcuts.insert(action->shortcut().toString());
    }
    EXPECT_EQ(windowItems, 25);
    EXPECT_EQ(unifacItems, 3);
    // Neither key belongs to a calculator item, so Save's and Cut's usual keys stay free.
    EXPECT_FALSE(shortcuts.contains("Ctrl+S"));
    EXPECT_FALSE(shortcuts.contains("Ctrl+X"));
    // Captions are compared exactly, leading space included.
    EXPECT_EQ(frame->menuBar()->findChild<QAction*>("DepartureFunction")->text(), " Departure Functions");
    EXPECT_EQ(frame->findChild<QMenu*>("PhaseEquilibrium")->title(), "Phase Equilbrium");
    EXPECT_EQ(frame->menuBar()->findChild<QAction*>("pxywilsonscal")->shortcut(), QKeySequence("Shift+Ctrl+F1"));
}

TEST_F(Frame, CtrlZOpensTheFlashCalculatorWithTheFocusOutsideATextBox)
{
    FormStandIn* form = openForm();
    focus(form->button);
    // A button has no text to undo, so Ctrl+Z goes to its menu item and opens FlashCalculator.
    QTest::keyClick(form->button, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(loadedNames(), (QStringList{"MDIForm1", "MAINMENUFORM", "FlashCalculator"}));
}

TEST_F(Frame, EditingKeysActOnTheFocusedTextBoxInsteadOfTheMenu)
{
    FormStandIn* form = openForm();
    focus(form->text);
    // Trace: after "300", Ctrl+A selects it, Ctrl+C copies it, Ctrl+X empties the box, Ctrl+Z
    // restores "300", Ctrl+Y empties the box again and Ctrl+V pastes "300" back.
    QTest::keyClicks(form->text, "300");
    QTest::keyClick(form->text, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(form->text->selectedText(), "300");
    QTest::keyClick(form->text, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(clipboardText(), "300");
    QTest::keyClick(form->text, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(form->text->text(), "");
    QTest::keyClick(form->text, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(form->text->text(), "300");
    QTest::keyClick(form->text, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(form->text->text(), "");
    QTest::keyClick(form->text, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(form->text->text(), "300");
    // No calculator window joined the list, so none of these keys reached a menu item.
    EXPECT_EQ(loadedNames(), (QStringList{"MDIForm1", "MAINMENUFORM", "EnthalpyCalculator"}));
}

TEST_F(Frame, EveryOtherMenuShortcutOpensItsWindowFromATextBoxEditableListOrSpinBox)
{
    const QList<QKeySequence> editingKeys = {QKeySequence("Ctrl+A"), QKeySequence("Ctrl+C"), QKeySequence("Ctrl+V"),
                                             QKeySequence("Ctrl+X"), QKeySequence("Ctrl+Z"), QKeySequence("Ctrl+Y")};
    int pressed = 0;
    for (const FrameMenuItem& item : frameMenuItems()) {
        const QKeySequence shortcut(QString::fromLatin1(item.shortcut));
        // 25 + 3 = 28 calculator items. Ctrl+X is none of their shortcuts, and each shortcut
        // appears once, so the five other editing keys cover five items and 23 items remain.
        if (item.action != FrameAction::Calculator || editingKeys.contains(shortcut))
            continue;
        const QString opened = item.choice.window ? QString::fromLatin1(item.choice.window) : widgets::unifacWindow;
        // Each shortcut is tried from three kinds of box, each time on a newly opened form.
        for (int control = 0; control < 3; ++control, ++pressed) {
            FormStandIn* form = openForm();
            QWidget* box = std::array<QWidget*, 3>{form->text, form->units, form->spin}[control];
            const std::string where = box->metaObject()->className();
            // The spy counts the action's triggered signal: exactly one means the key was neither
            // lost nor handled twice.
            QSignalSpy chosen(frame->menuBar()->findChild<QAction*>(QString::fromLatin1(item.control)), &QAction::triggered);
            focus(box);
            // Typing "12" first gives the box text and an undo history, so it has a reason to keep
            // editing keys.
            QTest::keyClicks(box, "12");
            QTest::keySequence(box, shortcut);
            destroyUnloaded();
            // Each message names the shortcut and the class of the box it was pressed in.
            EXPECT_EQ(chosen.count(), 1) << item.shortcut << " from " << where;
            EXPECT_TRUE(loadedNames().contains(opened)) << item.shortcut << " from " << where;
        }
    }
    EXPECT_EQ(pressed, 3 * 23);
}

TEST_F(Frame, EditingKeysInAReadOnlyTextBoxChooseNoMenuItem)
{
    FormStandIn* form = openForm();
    focus(form->result);
    // Keys that change text must leave a read-only box unchanged, and none of them may open a
    // window.
    for (Qt::Key key : {Qt::Key_V, Qt::Key_X, Qt::Key_Z, Qt::Key_Y, Qt::Key_A, Qt::Key_C})
        QTest::keyClick(form->result, key, Qt::ControlModifier);
    EXPECT_EQ(form->result->text(), "8.314");
    EXPECT_EQ(loadedNames(), (QStringList{"MDIForm1", "MAINMENUFORM", "EnthalpyCalculator"}));
}

TEST_F(Frame, EditingKeysActOnAFocusedEditableList)
{
    FormStandIn* form = openForm();
    focus(form->units);
    // Inside the editable combo box, Ctrl+A and Ctrl+V stay with its line edit and open nothing.
    QTest::keyClick(form->units, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(form->units, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(loadedNames(), (QStringList{"MDIForm1", "MAINMENUFORM", "EnthalpyCalculator"}));
}

TEST_F(Frame, CopyPutsTheSelectionOnlyAndNothingWhenNothingIsSelected)
{
    FormStandIn* form = openForm();
    form->text->setText("312.5");
    focus(form->text);
    setClipboard("old");
    form->text->deselect();
    // With nothing selected, Copy empties the clipboard rather than leaving "old".
    press("Copy");
    EXPECT_EQ(clipboardText(), "");
    // setSelection(1, 2) on "312.5" selects "12"; Copy takes only that and leaves the text whole.
    form->text->setSelection(1, 2);
    press("Copy");
    EXPECT_EQ(clipboardText(), "12");
    EXPECT_EQ(form->text->text(), "312.5");
}

TEST_F(Frame, CutPutsTheSelectedTextOnTheClipboardAndRemovesIt)
{
    FormStandIn* form = openForm();
    form->text->setText("312.5");
    focus(form->text);
    // setSelection(3, 2) selects ".5"; Cut leaves "312". With no selection, a second Cut only
    // empties the clipboard.
    form->text->setSelection(3, 2);
    press("Cut");
    EXPECT_EQ(clipboardText(), ".5");
    EXPECT_EQ(form->text->text(), "312");
    form->text->deselect();
    press("Cut");
    EXPECT_EQ(clipboardText(), "");
    EXPECT_EQ(form->text->text(), "312");
}

TEST_F(Frame, PasteReplacesTheTextAndLeavesItWhenTheClipboardHasNone)
{
    FormStandIn* form = openForm();
    form->text->setText("312.5");
    focus(form->text);
    QApplication::clipboard()->clear();
    // Paste from an empty clipboard leaves the text; with "77" it replaces the whole text instead
    // of inserting at the cursor.
    press("Paste");
    EXPECT_EQ(form->text->text(), "312.5");
    setClipboard("77");
    press("Paste");
    EXPECT_EQ(form->text->text(), "77");
}

TEST_F(Frame, ListAndComboBoxCutCopyAndPaste)
{
    FormStandIn* form = openForm();
    focus(form->list);
    form->list->setCurrentRow(1);
    press("Copy");
    EXPECT_EQ(clipboardText(), "ethane");
    // Paste appends a new row even though "ethane" is already there: three rows. Cutting row 0
    // then removes "methane" and leaves two.
    press("Paste");
    EXPECT_EQ(form->list->count(), 3);
    EXPECT_EQ(form->list->item(2)->text(), "ethane") << "appended even when it equals an item";
    form->list->setCurrentRow(0);
    press("Cut");
    EXPECT_EQ(clipboardText(), "methane");
    EXPECT_EQ(form->list->count(), 2);

    focus(form->units);
    form->units->setCurrentIndex(1);
    // On the combo box, Cut copies the shown text "celsius" and empties the edit text; Paste puts
    // "kelvin" in the edit text.
    press("Cut");
    EXPECT_EQ(clipboardText(), "celsius");
    EXPECT_EQ(form->units->currentText(), "");
    setClipboard("kelvin");
    press("Paste");
    EXPECT_EQ(form->units->currentText(), "kelvin");
}

TEST_F(Frame, CutAndCopyOnAButtonOnlyClearTheClipboard)
{
    FormStandIn* form = openForm();
    focus(form->button);
    setClipboard("kept?");
    // A button has no text, so Cut and Copy leave an empty clipboard; Paste changes neither the
    // clipboard nor the button.
    press("Cut");
    EXPECT_EQ(clipboardText(), "");
    setClipboard("kept?");
    press("Copy");
    EXPECT_EQ(clipboardText(), "");
    setClipboard("kept");
    press("Paste");
    EXPECT_EQ(clipboardText(), "kept");
    EXPECT_EQ(form->button->text(), "Calculate");
}

// On Wayland the click on the toolbar that brings the program back from another program comes
// before the frame is active again: no control has the focus and the frame has no active child.
TEST_F(Frame, CutCopyAndPasteActOnTheLastFocusedControlWhileTheFrameIsNotActiveYet)
{
    FormStandIn* form = openForm();
    const struct {
        const char* key;
        const char* window; // the frame's current child
        const char* clipboardBefore;
        const char* clipboardAfter;
        const char* textAfter;
    } rows[] = {
        {"Copy", "EnthalpyCalculator", "another program's text", "12", "312.5"},
        {"Cut", "EnthalpyCalculator", "another program's text", "12", "3.5"},
        {"Paste", "EnthalpyCalculator", "350", "350", "350"},
        {"Copy", "MAINMENUFORM", "another program's text", "", "312.5"}, // a child without controls
    };
    // Each row selects "12" in "312.5", makes row.window the frame's current child, puts the row's
    // text on the clipboard and then deactivates the application. Cut removes "12", leaving "3.5".
    // Under MAINMENUFORM, Copy takes nothing from the form's box and empties the clipboard.
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.key) + " in " + row.window);
        form->text->setText("312.5");
        focus(form->text);
        form->text->setSelection(1, 2);
        registry.show(QString::fromLatin1(row.window));
        setClipboard(QString::fromLatin1(row.clipboardBefore));
        // Clearing the active window and sending ApplicationDeactivate leave no focus widget and
        // no active subwindow, which the two ASSERTs check before the press.
        QApplication::setActiveWindow(nullptr);
        QEvent leaving(QEvent::ApplicationDeactivate);
        QApplication::sendEvent(qApp, &leaving);
        ASSERT_EQ(QApplication::focusWidget(), nullptr);
        ASSERT_EQ(frame->mdiArea()->activeSubWindow(), nullptr);
        press(row.key);
        EXPECT_EQ(clipboardText(), row.clipboardAfter);
        EXPECT_EQ(form->text->text(), row.textAfter);
        // The application is made active again so the next row starts from the same state.
        QEvent returning(QEvent::ApplicationActivate);
        QApplication::sendEvent(qApp, &returning);
        QApplication::setActiveWindow(frame);
    }
}

TEST_F(Frame, ExitAsksAndNoLeavesEverythingAsItWas)
{
    registry.show("EnthalpyCalculator");
    // ScriptedUi answers the frame's questions and records the texts it asks and the messages it
    // shows.
    calvex::testing::ScriptedUi ui;
    ui.answerNo();
    press("Exit");
    // Answering No leaves every window loaded and endings at 0; a Yes on the second press ends the
    // program once.
    EXPECT_EQ(ui.texts(), std::vector<std::string>{"Want To End Calvex"});
    EXPECT_EQ(endings, 0);
    EXPECT_EQ(loadedNames(), (QStringList{"MDIForm1", "MAINMENUFORM", "EnthalpyCalculator"}));
    ui.answerYes();
    press("Exit");
    EXPECT_EQ(endings, 1);
}

TEST_F(Frame, ExitMenuItemEndsWithoutAQuestion)
{
    calvex::testing::ScriptedUi ui;
    chooseMenu("Exit");
    EXPECT_EQ(endings, 1);
    // The menu item ends the program at once: no question is recorded.
    EXPECT_TRUE(ui.texts().empty());
}

TEST_F(Frame, SaveShowsItsMessageAndChangesNothing)
{
    calvex::testing::ScriptedUi ui;
    press("Save");
    EXPECT_EQ(ui.messages(), std::vector<std::string>{"This Application cannnot be saved "});
    EXPECT_EQ(loadedNames(), (QStringList{"MDIForm1", "MAINMENUFORM"}));
}

TEST_F(Frame, AboutIsShownModallyOrGivesTheNote)
{
    // With an empty factory, About shows only the note that the calculation is not available.
    registry.registerWindow(widgets::aboutWindow, {}, widgets::Placement::Dialog);
    {
        calvex::testing::ScriptedUi ui;
        press("About");
        EXPECT_EQ(ui.messages(), std::vector<std::string>{"This calculation is not available in this version of Calvex yet."});
    }
    bool ranModally = false;
    registry.registerWindow(widgets::aboutWindow, [&ranModally] {
        auto* box = new QDialog;
        // A zero-delay timer fires only once an event loop runs, so it first sees the box while
        // exec() is running. It records whether the box is modal and visible, then accepts it,
        // which lets chooseMenu return.
        QTimer::singleShot(0, box, [box, &ranModally] {
            ranModally = box->isModal() && box->isVisible();
            box->accept();
        });
        return box;
    }, widgets::Placement::Dialog);
    chooseMenu("About");
    EXPECT_TRUE(ranModally);
}

TEST_F(Frame, CalcStartsTheFirstDesktopCalculatorOnThePath)
{
    calvex::testing::ScratchFolder folder;
    const QString bin = QString::fromStdString(folder.path().string());
    const QString marker = bin + "/started";
    // The script takes the name of the last program in desktopCalculatorPrograms; with PATH set to
    // this folder alone, it is the only one that can be found.
    QFile script(bin + "/" + desktopCalculatorPrograms().last());
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write(QStringLiteral("#!/bin/sh\necho started > '%1'\n").arg(marker).toUtf8());
    script.close();
    // The owner's execute bit makes the script one that PATH lookup can start.
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", bin.toUtf8());
    press("Calc");
    // PATH is restored right after the press, so the program must have been looked up when Calc
    // was pressed.
    qputenv("PATH", path);
    // The program runs in its own process, so the test waits up to 5000 ms for its marker file.
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(marker); }, 5000));
}

TEST_F(Frame, ProgramsTheMenusStartLiveOnOutsideTheRunsFolder)
{
    // An account with no data folder: the run gets a temporary folder of its own, its home.
    calvex::testing::ScratchFolder folder;
    // The user folder has no data folder, so the run gets a temporary folder of its own.
    services::useUserFolder(folder.path(), std::nullopt);
    const std::optional<std::filesystem::path> run = services::runFolder();
    ASSERT_TRUE(run);
    const std::optional<std::filesystem::path> home = services::accountHome();
    ASSERT_TRUE(home && std::filesystem::is_directory(*home)) << "the tests' account has a home of its own";
    // The test's own process points HOME, XDG_CONFIG_HOME and the bus address at the run folder.
    // The checks below expect a started program to get the account's home instead, no
    // XDG_CONFIG_HOME and the fixed bus address.
    const calvex::testing::EnvironmentScope runHome("HOME", (*run / "home").string());
    std::filesystem::create_directory(*run / "home");
    const calvex::testing::EnvironmentScope runConfig("XDG_CONFIG_HOME", (*run / "home/.config").string());
    const calvex::testing::EnvironmentScope runBus("DBUS_SESSION_BUS_ADDRESS", services::noBusAddress(run));

    const std::filesystem::path bin = folder.file("bin");
    std::filesystem::create_directory(bin);
    const std::filesystem::path started = folder.file("started");
    const struct {
        QString program;
        std::function<void()> start;
        const char* arguments;
    } rows[] = {
        {desktopCalculatorPrograms().last(), [this] { chooseMenu("Calc"); }, ""},
        {QStringLiteral("xdg-open"), [] { openAddress(QStringLiteral("mailto:someone@example.org")); },
         "mailto:someone@example.org"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.program.toStdString());
        std::filesystem::remove(started);
        const std::filesystem::path program = bin / row.program.toStdString();
        // The script writes its arguments, its working folder and its environment to a .tmp file,
        // then moves it into place. The wait below therefore sees the file only once it is
        // complete.
        std::ofstream(program) << "#!/bin/sh\n{ echo \"$*\"; pwd; /usr/bin/env; } > '" << started.string()
                               << ".tmp' && /bin/mv '" << started.string() << ".tmp' '" << started.string() << "'\n";
        std::filesystem::permissions(program, std::filesystem::perms::owner_all);
        {
            // PATH is changed only while the program is started, since that is when it is looked
            // up.
            const calvex::testing::EnvironmentScope path("PATH", bin.string());
            row.start();
        }
        // On a timeout the failure is recorded and the next row is tried instead of reading a file
        // that does not exist.
        if (!QTest::qWaitFor([&] { return std::filesystem::exists(started); }, 5000)) {
            ADD_FAILURE() << "not started";
            continue;
        }
        std::ifstream in(started);
        std::string arguments, workingFolder;
        std::getline(in, arguments);
        std::getline(in, workingFolder);
        std::map<std::string, std::string> environment;
        for (std::string line; std::getline(in, line);)
            environment.emplace(line.substr(0, line.find('=')), line.substr(line.find('=') + 1));
        EXPECT_EQ(arguments, row.arguments);
        // The program starts in the test's current folder, not in the run folder.
        EXPECT_EQ(workingFolder, std::filesystem::current_path().string());
        EXPECT_EQ(environment["HOME"], home->string());
        EXPECT_FALSE(environment.contains("XDG_CONFIG_HOME"));
        EXPECT_EQ(environment["DBUS_SESSION_BUS_ADDRESS"], "unix:path=/dev/null/no-bus");
    }
}

TEST_F(Frame, CalcWithNoDesktopCalculatorDoesNothing)
{
    calvex::testing::ScriptedUi ui;
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", "/nonexistent");
    // The toolbar handler is called directly; with no calculator on PATH it shows no message and
    // opens no window.
    frame->Toolbar_ButtonClick("Calc");
    qputenv("PATH", path);
    EXPECT_TRUE(ui.texts().empty());
    EXPECT_EQ(loadedNames(), (QStringList{"MDIForm1", "MAINMENUFORM"}));
}

} // namespace
} // namespace calvex::shell::testing
