// The seven windows as a user meets them, offscreen: the component list, the key filters, the
// "not listed" dialogs (the real dialogs, filled and confirmed through the scripted Ui), the
// check-and-prompt chains with their exact texts, the report and the chart.

#include "pure/purecalculatorwindow.h"

#include "services/programfolder.h"
#include "services/resultformat.h"
#include "tests/pure/purefixture.h"
#include "tests/support/calculatorwindowtest.h"
#include "tests/support/desktoplanguage.h"
#include "tests/support/environmentscope.h"
#include "tests/support/grouplink.h"
#include "tests/support/scriptedui.h"
#include "widgets/chartcontrol.h"
#include "widgets/chartwindow.h"
#include "widgets/dialogwindows.h"
#include "widgets/resultviewer.h"
#include "widgets/webbrowser.h"
#include "widgets/viewerwindows.h"
#include "widgets/windownames.h"
#include "widgets/windowregistry.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>

namespace calvex::pure {
namespace {

using services::ModalDialog;
using testing::PureFixtureFolder;
using testing::ScriptedUi;
using Texts = std::vector<std::string>;

// Compared word for word against the texts the windows show, so it has to match their wording
// exactly. Several tests expect it after a prompt reply is refused, e.g. an empty Tc or a refused
// acentric factor.
const std::string invalidInput = "invalid input so quiting";

// A dialog script that types the given texts into the boxes they name and confirms.
ScriptedUi::DialogScript fill(std::vector<std::pair<int, std::string>> boxes)
{
    // The script captures the pairs by value because ScriptedUi runs it later, when the window
    // opens its dialog and after fill has returned. It types the pairs in list order, then
    // confirms.
    return [boxes](ModalDialog& dialog) {
        for (const auto& [index, text] : boxes)
            dialog.typeFieldText(index, text);
        // Confirming after typing hands the filled fields back to the window. A box that no pair
        // names keeps what it held, which is how the not-listed test leaves Tc empty.
        dialog.confirm();
    };
}

// With no pairs the dialog is confirmed exactly as the window filled it. This lets a test check
// whether the window kept the values typed earlier.
ScriptedUi::DialogScript confirmOnly() { return fill({}); }

// Each helper below drives the window under test the way a user would, so the window's own signals
// and key filters run rather than being bypassed.
class PureWindowTest : public testing::CalculatorWindowTest<PureCalculatorWindow> {
protected:

    // The component is found by its shown text, since the list is sorted and positions differ from
    // database order. ASSERT_GE ends only this helper on a missing name, not the calling test.
    void select(const QString& component)
    {
        const int index = window->Combo2()->findText(component);
        ASSERT_GE(index, 0) << component.toStdString();
        window->Combo2()->setCurrentIndex(index);
    }

    // Clearing and then sending real key clicks passes each character through the box's key
    // filter. Setting the text directly would skip that filter, and the key-filter test depends on
    // it running.
    void type(QLineEdit* box, const QString& text)
    {
        box->clear();
        QTest::keyClicks(box, text);
    }

    // Windows without a temperature or pressure box return null for it (the controls test checks
    // this), so that half is skipped. The saturation windows can then be given empty strings for
    // the box they lack.
    void setState(const QString& T, const QString& Tunit, const QString& p, const QString& punit)
    {
        if (window->Text1_Temperature()) {
            type(window->Text1_Temperature(), T);
            window->Combo1_Unit_T()->setCurrentIndex(window->Combo1_Unit_T()->findText(Tunit));
        }
        if (window->Text1_Pressure()) {
            type(window->Text1_Pressure(), p);
            window->Combo1_Unit_p()->setCurrentIndex(window->Combo1_Unit_p()->findText(punit));
        }
    }

    // A real mouse click makes the button's clicked signal start the calculation, just as a user's
    // click does.
    void clickCalculate() { QTest::mouseClick(window->calculateButton(), Qt::LeftButton); }

    // A calculation that ends in a report writes result.htm into the fixture folder. Tests that
    // run several calculations remove the file between rows, so its presence reflects only the
    // latest one.
    bool reported() const { return std::filesystem::exists(folder.file("result.htm")); }

    // This is the folder whose properties.mdb and templates the windows read, and from which
    // reportValues gives the values of the last report.
    PureFixtureFolder folder;
};

// Every window kind must show the same list. Each entry's item data is its sno, so a chosen name
// maps back to its database row whatever position sorting gave it.
TEST_F(PureWindowTest, ComponentListIsSortedWithoutRegardToCaseAndKeepsEachSno)
{
    for (const PureWindowKind kind : pureWindowKinds()) {
        open(kind);
        QComboBox* list = window->Combo2();
        QStringList names;
        for (int i = 0; i < list->count(); ++i)
            names << list->itemText(i);
        // "not listed" is sorted in among the real names rather than placed last: "n-butane" comes
        // before it because '-' sorts before 'o'.
        EXPECT_EQ(names, (QStringList{"Argon", "methane", "n-butane", "not listed", "propane", "zero omega fluid"}));
        // Opening a window selects the first entry, "Argon".
        EXPECT_EQ(list->currentIndex(), 0);
        EXPECT_EQ(list->itemData(list->findText("propane")).toInt(), testing::propaneSno);
        EXPECT_EQ(list->itemData(list->findText("Argon")).toInt(), testing::argonSno);
    }
    // Opening any window with a readable database shows no message, prompt or dialog.
    EXPECT_TRUE(ui.texts().empty());
}

// Each window reports a failed load in its own words, and the exact texts are compared.
TEST_F(PureWindowTest, UnreadableDatabaseShowsTheWindowsLoadMessage)
{
    // Without the database, loading fails while the window is still being opened.
    std::filesystem::remove(folder.file("properties.mdb"));
    const std::pair<PureWindowKind, const char*> rows[] = {
        {PureWindowKind::Enthalpy, "error in loading data"},
        {PureWindowKind::SaturationPressure, "error in loading database"},
        {PureWindowKind::SaturationTemperature, "error in Form_Load"},
    };
    for (const auto& [kind, message] : rows) {
        // Messages are cleared per row, so only the window just opened is compared.
        ui.clear();
        open(kind);
        EXPECT_EQ(ui.messages(), Texts{message});
        // A failed load leaves the component list empty.
        EXPECT_EQ(window->Combo2()->count(), 0);
    }
    // The molar-volume window then leaves its temperature unit list without an entry.
    open(PureWindowKind::MolarVolume);
    // After a failed load this window's temperature unit list has no current entry, while its
    // pressure list still shows bar.
    EXPECT_EQ(window->Combo1_Unit_T()->currentText(), "");
    EXPECT_EQ(window->Combo1_Unit_p()->currentText(), "bar");
}

// Kept through a link of the user's own where the folder's group may write, the database is not
// read: a box names the link and how to make it work, before the window's own words.
TEST_F(PureWindowTest, ADatabaseKeptThroughALinkThatIsNotFollowedIsNamedBeforeTheLoadMessage)
{
    // The helper moves the database behind such a link and returns the exact text of the box that
    // names it. That box must come before the window's own load message.
    const std::string why = testing::keepThroughLinkInGroupFolder(folder.path(), "properties.mdb");
    ui.clear();
    open(PureWindowKind::Enthalpy);
    EXPECT_EQ(ui.messages(), (Texts{why, "error in loading data"}));
}

// Captions are compared exactly, so the doubled and trailing spaces are part of what each window
// shows.
TEST_F(PureWindowTest, ControlsCarryTheWindowsNamesCaptionsAndUnits)
{
    struct Row {
        PureWindowKind kind;
        const char* caption;
        const char* button;
        const char* buttonCaption;
        QStringList temperatureUnits; // empty: no temperature box
        QStringList pressureUnits;    // empty: no pressure box
    };
    // These two lists are shared by most windows. Fugacity and molar volume list the same units in
    // other orders.
    const QStringList frameT{"fahrenheit", "celsius", "kelvin"};
    const QStringList frameP{"atm", "bar", "kpa", "mm Hg", "Mpa", "pa", "psia"};
    const Row rows[] = {
        {PureWindowKind::Enthalpy, "Enthalpy  Calculator", "Command1_Calculator", "Click To Calculate Entropy", frameT, frameP},
        {PureWindowKind::Entropy, "Entropy Calculator", "Command1_Calculator", "Click To Calculate Entropy", frameT, frameP},
        {PureWindowKind::Fugacity, "Fugacity  Calculator", "Command1_Calculator", "Click To Calculate Fugacity",
         {"celsius", "fahrenheit", "kelvin"}, frameP},
        {PureWindowKind::MolarVolume, "Molar Volume Calculator", "Command1", "Click To Calculate Molar Volume",
         {"kelvin", "fahrenheit", "celsius"}, {"bar", "atm", "kpa", "mm Hg", "Mpa", "pa", "psia"}},
        {PureWindowKind::Departure, "Departure Function Calculator", "Command1_Calculator", "          Click To Calculate ",
         frameT, frameP},
        {PureWindowKind::SaturationPressure, "Saturation Pressure  Calculator", "Command1_saturatedpressureCalculator",
         "Click To Calculate Saturation Pressure", frameT, {}},
        {PureWindowKind::SaturationTemperature, "Saturation Temperature Calculator ", "Command1_Calculator",
         "Click To Calculate Saturated Temperature", {}, frameP},
    };
    for (const Row& row : rows) {
        open(row.kind);
        // Failures carry the window's object name, because each row opens a different window.
        SCOPED_TRACE(window->objectName().toStdString());
        EXPECT_EQ(window->windowTitle(), row.caption);
        EXPECT_EQ(window->calculateButton()->objectName(), row.button);
        EXPECT_EQ(window->calculateButton()->text(), row.buttonCaption);
        // A window has a temperature or pressure box exactly when its row lists units for that
        // box.
        EXPECT_EQ(window->Text1_Temperature() != nullptr, !row.temperatureUnits.isEmpty());
        EXPECT_EQ(window->Text1_Pressure() != nullptr, !row.pressureUnits.isEmpty());
        // The loop condition tolerates a null list, so a window without that unit list compares
        // equal to an empty row entry.
        const auto entries = [](QComboBox* list) {
            QStringList texts;
            for (int i = 0; list && i < list->count(); ++i)
                texts << list->itemText(i);
            return texts;
        };
        EXPECT_EQ(entries(window->Combo1_Unit_T()), row.temperatureUnits);
        EXPECT_EQ(entries(window->Combo1_Unit_p()), row.pressureUnits);
        // The defaults are kelvin and bar whatever their position in the list: kelvin is third in
        // the frame's list and first in the molar-volume one.
        if (window->Combo1_Unit_T()) {
            EXPECT_EQ(window->Combo1_Unit_T()->currentText(), "kelvin");
        }
        if (window->Combo1_Unit_p()) {
            EXPECT_EQ(window->Combo1_Unit_p()->currentText(), "bar");
        }
        // On opening, button 1 is checked and the calculator's optionno agrees with it.
        EXPECT_TRUE(window->Option(1)->isChecked());
        EXPECT_EQ(window->calculator().optionno(), 1);
        EXPECT_EQ(window->Option(2)->text(), "Peng Robinson");
    }
}

// An accessibility tool's toggle checks a button without a click; the calculation must use the
// equation shown checked.
TEST_F(PureWindowTest, EquationFollowsTheCheckedButtonHoweverItWasChecked)
{
    // The rows run 4, 3, 2, 1, so each step moves the check away from the previous row's button.
    // toggle() on the unchecked button 3 checks it without any click.
    open(PureWindowKind::Fugacity);
    const std::pair<int, std::function<void()>> rows[] = {
        {4, [&] { window->Option(4)->setChecked(true); }},
        {3, [&] { window->Option(3)->toggle(); }},
        {2, [&] { window->Option(2)->click(); }},
        {1, [&] { window->Option(1)->setChecked(true); }},
    };
    for (const auto& [option, check] : rows) {
        check();
        EXPECT_TRUE(window->Option(option)->isChecked()) << option;
        // optionno must follow the check in every case: setChecked, toggle and click all have to
        // reach the calculator.
        EXPECT_EQ(window->calculator().optionno(), option);
    }
}

// Worked rows: the Enthalpy temperature box keeps a leading minus and one point and drops the rest
// ("-12.5.3-x" gives "-12.53"). Its pressure box refuses the minus too, and a minus typed later in
// molar volume is dropped ("3-00" gives "300"). The saturation boxes allow repeated points:
// "1.2.3-" gives "1.2.3", while "-2.5.1 e" in the pressure box gives "2.5.1".
TEST_F(PureWindowTest, KeyFiltersOfTheNumberBoxes)
{
    struct Row {
        PureWindowKind kind;
        bool temperatureBox;
        const char* typed;
        const char* shown;
    };
    const Row rows[] = {
        {PureWindowKind::Enthalpy, true, "-12.5.3-x", "-12.53"},
        {PureWindowKind::Enthalpy, false, "-1.2.3a", "1.23"},
        {PureWindowKind::MolarVolume, true, "3-00", "300"},
        {PureWindowKind::SaturationPressure, true, "1.2.3-", "1.2.3"},
        {PureWindowKind::SaturationPressure, true, "-5", "-5"},
        {PureWindowKind::SaturationTemperature, false, "-2.5.1 e", "2.5.1"},
    };
    for (const Row& row : rows) {
        open(row.kind);
        // Each row names the box whose filter it tests.
        QLineEdit* box = row.temperatureBox ? window->Text1_Temperature() : window->Text1_Pressure();
        type(box, row.typed);
        EXPECT_EQ(box->text(), row.shown) << window->objectName().toStdString() << " " << row.typed;
    }
}

// The window is shown and made active because keyboard focus, and with it Tab, only moves inside
// an active window.
TEST_F(PureWindowTest, TabMovesThroughTheControlsInTheirOrder)
{
    open(PureWindowKind::Fugacity);
    window->show();
    QApplication::setActiveWindow(window.get());
    window->Text1_Temperature()->setFocus();
    const std::vector<QWidget*> order{window->Combo1_Unit_T(), window->Text1_Pressure(), window->Combo1_Unit_p(),
                                      window->Combo2(), window->Option(1)};
    for (QWidget* next : order) {
        // Tab is sent to whatever holds focus at that moment, so each step starts from where the
        // previous one left off.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), next) << next->objectName().toStdString();
    }
}

// In the Enthalpy window typed letters leave all three lists unchanged. In molar volume, "c"
// reaches celsius and "p" reaches propane, but "p" leaves the pressure unit at bar even though
// "pa" and "psia" are listed.
TEST_F(PureWindowTest, UnitAndComponentListsTakeTypedLettersOnlyWhereTheWindowLetsThem)
{
    enum class List { TemperatureUnits, PressureUnits, Components };
    const struct {
        PureWindowKind kind;
        List list;
        const char* typed;
        const char* shown;
    } rows[] = {
        {PureWindowKind::Enthalpy, List::TemperatureUnits, "c", "kelvin"},
        {PureWindowKind::Enthalpy, List::PressureUnits, "p", "bar"},
        {PureWindowKind::Enthalpy, List::Components, "p", "Argon"},
        {PureWindowKind::MolarVolume, List::TemperatureUnits, "c", "celsius"},
        {PureWindowKind::MolarVolume, List::PressureUnits, "p", "bar"},
        {PureWindowKind::MolarVolume, List::Components, "p", "propane"},
        {PureWindowKind::Departure, List::Components, "m", "methane"},
    };
    for (const auto& row : rows) {
        open(row.kind);
        // Rows name the list by kind, because each window exposes its lists through different
        // members.
        QComboBox* list = row.list == List::TemperatureUnits ? window->Combo1_Unit_T()
                        : row.list == List::PressureUnits    ? window->Combo1_Unit_p()
                                                             : window->Combo2();
        QTest::keyClicks(list, row.typed);
        EXPECT_EQ(list->currentText(), row.shown) << window->objectName().toStdString() << " "
                                                  << list->objectName().toStdString();
    }
}

// Worked rows: -300 celsius is -26.85 K and -460 fahrenheit is about -0.18 K, so both are refused.
// -40 celsius is 233.15 K and passes. A reply in bar converts to pascal, so 2 bar is reported as
// 200000, and 25 celsius as 298.15.
TEST_F(PureWindowTest, StateIsCheckedInKelvinAndPascalAndAReplyIsInThePromptsUnit)
{
    const std::string reference = "The Enthalpy Of Saturated Liquid at the \r\nspecified Temperature will be assigned a "
                                  "value of zero \r\nPLEASE SPECIFY THE TEMPERATURE(KELVIN) OF THE REFERENCE STATE";
    struct Row {
        PureWindowKind kind;
        QString component;
        int option;
        QString T, Tunit, p, punit;
        Texts answers;
        Texts shown;
        std::vector<std::pair<std::size_t, const char*>> values; // report value number, text
        int reportedKind;
    };
    const Row rows[] = {
        {PureWindowKind::Enthalpy, "propane", 2, "-300", "celsius", "1", "bar", {"250", "300"},
         {reference, "Temperature cannot be zero or negative", "Enter valid Temperature in kelvin"},
         {{1, "300  kelvin"}, {7, "300"}}, 7},
        {PureWindowKind::Departure, "propane", 1, "25", "celsius", "0", "atm", {"2"},
         {"Pressure cannot be zero or negative", "Enter valid Pressure  in bar"},
         {{1, "25  celsius"}, {2, "2  bar"}, {7, "298.15"}, {8, "200000"}}, 5},
        // Below 0 celsius, above 0 K: no message (the check used to test the typed -40).
        {PureWindowKind::Departure, "propane", 1, "-40", "celsius", "1", "bar", {}, {},
         {{1, "-40  celsius"}, {7, "233.15"}}, 5},
        // An empty box is no temperature, although 0 celsius would be one.
        {PureWindowKind::Fugacity, "propane", 2, "", "celsius", "20", "bar", {"300"},
         {"Temperature cannot be zero or negative", "Enter valid Temperature in kelvin"},
         {{1, "300  kelvin"}, {7, "300"}}, 4},
        {PureWindowKind::SaturationPressure, "n-butane", 2, "-460", "fahrenheit", "", "", {"300"},
         {"Temperature(in kelvin) cannot be zero or negative", "Enter valid Temperature in kelvin"},
         {{1, "300(kelvin)"}, {7, "300"}}, 2},
        {PureWindowKind::SaturationTemperature, "n-butane", 2, "", "", "0", "atm", {"2"},
         {"Pressure cannot be zero or negative", "Enter valid Pressure  in bar"}, {{1, "2(bar)"}, {7, "200000"}}, 3},
    };
    // The traced name tells failing rows apart, since two of them use the Departure window.
    for (const Row& row : rows) {
        SCOPED_TRACE(pureWindowConfig(row.kind).name);
        ui.clear();
        // reportedKinds gathers one entry per finished calculation, so it is cleared per row and
        // each row expects exactly one.
        reportedKinds.clear();
        open(row.kind);
        select(row.component);
        window->Option(row.option)->click();
        setState(row.T, row.Tunit, row.p, row.punit);
        // Answers are queued in the order the prompts come. For Enthalpy the reference-temperature
        // prompt takes "250" first, and the temperature re-prompt then takes "300".
        for (const std::string& answer : row.answers)
            ui.answer(answer);
        clickCalculate();
        EXPECT_EQ(ui.texts(), row.shown);
        const Texts values = folder.reportValues();
        for (const auto& [number, text] : row.values)
            EXPECT_EQ(values[number], text) << "value " << number;
        EXPECT_EQ(reportedKinds, std::vector<int>{row.reportedKind});
    }
}

// Cancelling the re-prompt for a refused temperature or pressure ends the calculation with no
// further message and no report. An empty pressure or temperature box counts as refused here too.
TEST_F(PureWindowTest, CancelledStatePromptsEndWithoutFurtherMessage)
{
    struct Row {
        PureWindowKind kind;
        QString T, p;
        Texts shown;
    };
    const Row rows[] = {
        {PureWindowKind::Fugacity, "0", "1", {"Temperature cannot be zero or negative", "Enter valid Temperature in kelvin"}},
        {PureWindowKind::MolarVolume, "300", "", {"Pressure cannot be zero or negative", "Enter valid Pressure  in bar"}},
        {PureWindowKind::SaturationPressure, "", "",
         {"Temperature(in kelvin) cannot be zero or negative", "Enter valid Temperature in kelvin"}},
        {PureWindowKind::SaturationTemperature, "", "0", {"Pressure cannot be zero or negative", "Enter valid Pressure  in bar"}},
    };
    for (const Row& row : rows) {
        ui.clear();
        open(row.kind);
        select("propane");
        setState(row.T, "kelvin", row.p, "bar");
        // cancel() makes the next prompt return as cancelled.
        ui.cancel();
        clickCalculate();
        EXPECT_EQ(ui.texts(), row.shown) << window->objectName().toStdString();
        // Stopping at the prompt must not leave a page behind.
        EXPECT_FALSE(reported());
    }
}

// Leaving the list on "not listed" opens the constants dialog and then the second dialog. Box 1 is
// left empty, so each calculation must ask for Tc by prompt.
TEST_F(PureWindowTest, NotListedComponentAsksItsConstantsAndTcAgain)
{
    open(PureWindowKind::Enthalpy);
    select("not listed");
    window->Option(2)->click();
    setState("300", "kelvin", "1", "bar");
    // Leaving the list shows both dialogs; Tc is left empty.
    ui.onDialog(fill({{0, "mystery"}, {2, "40"}, {3, "0.2"}, {4, "250"}})).onDialog(fill({{0, "20"}, {1, "0.1"}}));
    // The focus-loss slot is called directly instead of moving focus, which would depend on window
    // activation.
    window->Combo2_LostFocus();
    EXPECT_EQ(ui.texts(), (Texts{"GetPcTcOmega", "InputABCD"}));

    const std::string reference = "The Enthalpy Of Saturated Liquid at the \r\nspecified Temperature will be assigned a "
                                  "value of zero \r\nPLEASE SPECIFY THE TEMPERATURE(KELVIN) OF THE REFERENCE STATE";
    const std::string tcPrompt = "Please enter the Critical Temperature(in kelvin) it is unavailable";
    struct Row {
        const char* reply;
        Texts messages;
    };
    // The rows refuse "" and "-5" and accept "400". Only the last row reports, and its page is
    // read after the loop.
    for (const Row& row : {Row{"", {invalidInput}}, Row{"-5", {"Tc cannot be negative so quiting"}}, Row{"400", {}}}) {
        SCOPED_TRACE(row.reply);
        ui.clear();
        // The reply is not written into the dialog: each calculation shows both dialogs again.
        ui.onDialog(confirmOnly()).onDialog(confirmOnly()).answer("250").answer(row.reply);
        clickCalculate();
        // Each calculation shows both dialogs again, then the reference prompt and the Tc prompt,
        // then the row's message, if any.
        Texts expected{"GetPcTcOmega", "InputABCD", reference, tcPrompt};
        expected.insert(expected.end(), row.messages.begin(), row.messages.end());
        EXPECT_EQ(ui.texts(), expected);
    }
    // Both dialogs were confirmed untouched in the loop, so "mystery", 40, 20 and 0.1 here prove
    // the window kept what was typed when the list lost focus, while Tc comes from the accepted
    // reply 400.
    const Texts values = folder.reportValues();
    EXPECT_EQ(values[3], "mystery");
    EXPECT_EQ(values[4], "400");
    EXPECT_EQ(values[5], "40");
    EXPECT_EQ(values[9], "20");
    EXPECT_EQ(values[10], "0.1");
    EXPECT_EQ(values[11], "0");
}

// An empty reference temperature is refused and asked again. The non-number "abc" given at that
// second prompt then ends the calculation without another message and without a report.
TEST_F(PureWindowTest, ReferenceTemperatureIsRefusedWhenNotAboveZero)
{
    open(PureWindowKind::Entropy);
    select("propane");
    window->Option(2)->click();
    setState("300", "kelvin", "1", "bar");
    const std::string reference = "The Entropy Of Saturated Liquid at the \r\nspecified Temperature will be assigned a "
                                  "value of zero \r\nPLEASE SPECIFY THE TEMPERATURE(KELVIN) OF THE REFERENCE STATE";
    ui.answer("").answer("abc");
    clickCalculate();
    EXPECT_EQ(ui.texts(),
              (Texts{reference, "Reference Temperature cannot be  negative", "Enter valid Temperature in kelvin"}));
    EXPECT_FALSE(reported());

    ui.clear();
    // With "-3" refused and "298.15" accepted, the report shows the accepted reference temperature
    // as value 16, and the window reports kind 6.
    ui.answer("-3").answer("298.15");
    clickCalculate();
    EXPECT_EQ(ui.texts(),
              (Texts{reference, "Reference Temperature cannot be  negative", "Enter valid Temperature in kelvin"}));
    EXPECT_EQ(folder.reportValues()[16], "298.15(Kelvin)");
    EXPECT_EQ(reportedKinds, std::vector<int>{6});
}

// All rows use 120 K and 1 bar with equation 2. "zero omega fluid" is prompted by the Departure
// and molar-volume windows, so a stored zero counts as unavailable there.
TEST_F(PureWindowTest, AcentricFactorChecksDifferByWindow)
{
    struct Row {
        PureWindowKind kind;
        const char* component;
        const char* reply; // nullptr: no prompt
        Texts messages;
        bool reports;
    };
    const std::string acentric = "Please enter the Acentric factor it is unavailable";
    const Row rows[] = {
        // A stored negative value is used unchanged by the frame's rule ...
        {PureWindowKind::Fugacity, "Argon", nullptr, {}, true},
        {PureWindowKind::SaturationTemperature, "Argon", nullptr, {}, true},
        // ... and asked again by the molar-volume and saturation-pressure windows.
        {PureWindowKind::MolarVolume, "Argon", "-0.1", {invalidInput}, false},
        {PureWindowKind::SaturationPressure, "Argon", "-0.1", {"omega cannot be negative so quiting"}, false},
        {PureWindowKind::SaturationPressure, "Argon", "", {invalidInput}, false},
        {PureWindowKind::Departure, "zero omega fluid", "-1", {"omega cannot be negative so quiting"}, false},
        {PureWindowKind::Departure, "zero omega fluid", "0.3", {}, true},
        {PureWindowKind::MolarVolume, "zero omega fluid", "0.3", {}, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(pureWindowConfig(row.kind).name + " " + row.component);
        ui.clear();
        // The page is removed before each row, so reported() describes this row's calculation
        // alone.
        std::filesystem::remove(folder.file("result.htm"));
        open(row.kind);
        select(row.component);
        window->Option(2)->click();
        setState("120", "kelvin", "1", "bar");
        if (row.reply)
            ui.answer(row.reply);
        clickCalculate();
        Texts expected;
        // The acentric-factor prompt is expected only in rows that script a reply, and it comes
        // before any refusal message.
        if (row.reply)
            expected.push_back(acentric);
        expected.insert(expected.end(), row.messages.begin(), row.messages.end());
        EXPECT_EQ(ui.texts(), expected);
        EXPECT_EQ(reported(), row.reports);
    }
}

// The molar-volume window asks for a not-listed component's constants at each calculation rather
// than on leaving the list, and does not refill the dialog from the previous run.
TEST_F(PureWindowTest, MolarVolumeWindowAsksANotListedComponentAgainWithEmptyBoxes)
{
    open(PureWindowKind::MolarVolume);
    select("not listed");
    setState("300", "kelvin", "1", "bar");
    // These are propane's constants typed by hand, with Tc 369.8 K and Pc 42.48 bar, so the
    // calculation needs no prompt.
    const auto propaneByHand = fill({{0, "my propane"}, {1, "369.8"}, {2, "42.48"}, {3, "0.152"}, {4, "231.1"}});
    ui.onDialog(propaneByHand);
    clickCalculate();
    EXPECT_EQ(folder.reportValues()[3], "my propane");
    ui.clear();
    ui.onDialog([](ModalDialog& dialog) {
        EXPECT_EQ(dialog.fieldText(0), "");
        EXPECT_EQ(dialog.fieldText(1), "");
        dialog.typeFieldText(0, "again");
        for (int box = 1; box <= 4; ++box)
            dialog.typeFieldText(box, "1");
        dialog.confirm();
    });
    clickCalculate();
    // With every box filled, the second calculation shows the dialog and nothing else.
    EXPECT_EQ(ui.texts(), Texts{"GetPcTcOmega"});
}

// Unlike molar volume, the Fugacity window asks once and reuses the dialog's constants. Removing
// the page before the second click makes the value read below come from the second report.
TEST_F(PureWindowTest, FugacityWindowKeepsTheDialogsConstantsBetweenCalculations)
{
    open(PureWindowKind::Fugacity);
    select("not listed");
    setState("300", "kelvin", "1", "bar");
    ui.onDialog(fill({{0, "my propane"}, {1, "369.8"}, {2, "42.48"}, {3, "0.152"}, {4, "231.1"}}));
    clickCalculate();
    ui.clear();
    std::filesystem::remove(folder.file("result.htm"));
    clickCalculate();
    EXPECT_TRUE(ui.texts().empty());
    EXPECT_EQ(folder.reportValues()[3], "my propane");
}

// The chart is built from the report just written, so the calculation has to finish first, which
// the reference answer "250" allows.
TEST_F(PureWindowTest, ReportAndChartOfTheEnthalpyWindow)
{
    open(PureWindowKind::Enthalpy);
    select("propane");
    window->Option(2)->click();
    setState("300", "kelvin", "1", "bar");
    ui.answer("250");
    clickCalculate();
    ASSERT_TRUE(reported());

    window->graphplotting("T");
    widgets::ChartControl* chart = widgets::loadedChart();
    ASSERT_NE(chart, nullptr);
    // Plotting against T loads 20 rows and 4 columns, and the series drawn are columns 1 and 3.
    EXPECT_EQ(chart->rowCount(), 20);
    EXPECT_EQ(chart->columnCount(), 4);
    EXPECT_EQ(chart->axisTitleText(widgets::ChartControl::AxisX), "Temperature(kelvin)");
    EXPECT_EQ(chart->axisTitleText(widgets::ChartControl::AxisY), "Enthalpy(KJ/mole) and Entropy(J/mole-K)");
    EXPECT_EQ(chart->seriesLegendText(1), "Enthalpy");
    EXPECT_EQ(chart->seriesLegendText(3), "Entropy");
    // The last x value equals propane's critical temperature, 369.8 K. Plotting against P below
    // ends at its critical pressure, 42.48 bar.
    EXPECT_FLOAT_EQ(chart->chartData().cell(20, 1), 369.8f);
    // The chart window is found through the registry under its registered name and must be shown.
    EXPECT_TRUE(widgets::WindowRegistry::instance().find(widgets::chartWindow)->isVisible());

    // Replotting reuses the loaded chart object, changing only its axis and data, and shows no
    // message.
    window->graphplotting("P");
    EXPECT_EQ(chart->axisTitleText(widgets::ChartControl::AxisX), "Pressure(bar)");
    EXPECT_FLOAT_EQ(chart->chartData().cell(20, 1), 42.48f);
    EXPECT_TRUE(ui.messages().empty());
}

// At 300 K and 5 bar each window computes propane without any prompt, which fixes the chart the
// later plot must reproduce.
TEST_F(PureWindowTest, PlottingAfterAnAbortedCalculationGivesTheSameChart)
{
    for (const PureWindowKind kind : {PureWindowKind::Fugacity, PureWindowKind::MolarVolume, PureWindowKind::Departure}) {
        SCOPED_TRACE(pureWindowConfig(kind).name);
        open(kind);
        select("propane");
        window->Option(2)->click();
        setState("300", "kelvin", "5", "bar");
        clickCalculate();
        window->graphplotting("T");
        // A copy of the data is kept, because the same chart object is reloaded by the next plot.
        const services::ChartArray before = widgets::loadedChart()->chartData();

        // Stopped at the pressure prompt, with T in celsius and Pc in bar in the window's fields.
        select("methane");
        // 0 bar triggers the pressure prompt, and cancelling it leaves the aborted run's converted
        // fields in the window. Plotting must still use the last finished calculation.
        setState("20", "celsius", "0", "bar");
        ui.cancel();
        clickCalculate();
        window->graphplotting("T");
        EXPECT_EQ(widgets::loadedChart()->chartData(), before);
    }
}

TEST_F(PureWindowTest, SaturationWindowsPlotWithoutArgument)
{
    struct Row {
        PureWindowKind kind;
        const char* x;
        const char* y;
    };
    // Both saturation windows plot with an empty argument, each choosing its own axis.
    for (const Row& row : {Row{PureWindowKind::SaturationPressure, "Temperature(kelvin)", "Saturation Pressure(bar)"},
                           Row{PureWindowKind::SaturationTemperature, "Pressure(bar)", "Saturation Temperature(kelvin)"}}) {
        open(row.kind);
        select("n-butane");
        window->Option(2)->click();
        setState("300", "kelvin", "2", "bar");
        clickCalculate();
        ASSERT_TRUE(reported());
        window->graphplotting("");
        widgets::ChartControl* chart = widgets::loadedChart();
        EXPECT_EQ(chart->axisTitleText(widgets::ChartControl::AxisX), row.x);
        EXPECT_EQ(chart->axisTitleText(widgets::ChartControl::AxisY), row.y);
        EXPECT_EQ(chart->columnCount(), 2);
        // The plot has two columns and at least ten rows, and every saturation value in column 2
        // must be positive.
        EXPECT_GE(chart->rowCount(), 10);
        for (int r = 1; r <= chart->rowCount(); ++r)
            EXPECT_GT(chart->chartData().cell(r, 2), 0.0f);
    }
    // reportedKinds is not cleared between the two rows, so it holds one kind per window, in
    // order.
    EXPECT_EQ(reportedKinds, (std::vector<int>{2, 3}));
}

// An installed copy with no folder to write shows its report and chart from the run's own
// temporary folder, which goes with them when the program ends (as on the next start).
TEST_F(PureWindowTest, WithNoFolderToWriteTheReportAndChartAreShownAndNotKept)
{
    // The XDG base directory rules require the runtime folder to be private to its owner, hence
    // owner-only permissions before it is named in XDG_RUNTIME_DIR.
    testing::ScratchFolder runtime;
    std::filesystem::permissions(runtime.path(), std::filesystem::perms::owner_all);
    const testing::EnvironmentScope runtimeFolder("XDG_RUNTIME_DIR", runtime.path().string());
    // The marker makes the fixture folder count as an installation, so useUserFolder looks for a
    // user data folder and, finding none, returns the text shown to the user.
    folder.write(services::installedMarkerName, "");
    EXPECT_EQ(services::useUserFolder(folder.path(), std::nullopt),
              "No data folder could be found: neither XDG_DATA_HOME nor HOME is set and the account has no home "
              "folder. Reports and plots are shown but not kept after exit; changes to the data cannot be saved.");
    // With this presenter the report opens in the result viewer window, which is looked up below.
    services::setReportPresenter(widgets::presentReport);

    open(PureWindowKind::SaturationPressure);
    select("n-butane");
    window->Option(2)->click();
    setState("300", "kelvin", "", "");
    clickCalculate();
    EXPECT_TRUE(ui.messages().empty());
    window->graphplotting("");

    const auto* viewer =
        widgets::WindowRegistry::instance().findAs<widgets::frmTextEditor>(widgets::resultViewerWindow);
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(viewer->isVisible());
    const std::filesystem::path shownPage = viewer->WebBrowser1()->LocationPath().toStdString();
    // The page lies in a folder directly inside the runtime folder, one level below it.
    EXPECT_EQ(shownPage.parent_path().parent_path(), runtime.path());
    EXPECT_TRUE(viewer->WebBrowser1()->toPlainText().contains(QStringLiteral("300(kelvin)")));
    EXPECT_GE(widgets::loadedChart()->rowCount(), 10);
    EXPECT_GT(widgets::loadedChart()->chartData().cell(1, 2), 0.0f);
    // The plot's points file is written beside the page, not in the installation.
    EXPECT_TRUE(std::filesystem::exists(shownPage.parent_path() / services::points1FileName));
    EXPECT_FALSE(reported()) << "nothing in the installation";
    EXPECT_FALSE(std::filesystem::exists(folder.file(services::points1FileName)));

    // Setting the program folder again removes the run's temporary folder, leaving the runtime
    // folder empty, as happens when the program ends.
    services::setProgramFolder(folder.path());
    EXPECT_TRUE(std::filesystem::is_empty(runtime.path()));
}

TEST_F(PureWindowTest, TheRealTemplatesHoldOnePlaceholderPerReportValue)
{
    // Every template must hold exactly as many "variable" placeholders as its window's
    // config.count of report values.
    for (const PureWindowKind kind : pureWindowKinds()) {
        const PureWindowConfig& config = pureWindowConfig(kind);
        folder.copyProgramFile(config.templateName);
        const std::string page = folder.read(config.templateName);
        std::size_t placeholders = 0;
        // The search restarts one character after each match, so every occurrence is counted.
        for (std::size_t at = page.find("variable"); at != std::string::npos; at = page.find("variable", at + 1))
            ++placeholders;
        EXPECT_EQ(placeholders, static_cast<std::size_t>(config.count)) << config.templateName;
    }
    // A report through the real page leaves no placeholder behind.
    open(PureWindowKind::SaturationPressure);
    select("n-butane");
    window->Option(2)->click();
    setState("300", "kelvin", "", "");
    clickCalculate();
    const std::string page = folder.read("result.htm");
    // Filling the real saturation-pressure page replaces every placeholder and still writes its
    // numbered cells.
    EXPECT_EQ(page.find("variable"), std::string::npos);
    EXPECT_NE(page.find("<td class=\"num\">1</td>"), std::string::npos);
}

// On a desktop whose language writes a decimal comma a typed point is still the decimal point:
// the page, the chart and the texts shown are those of the C locale.
TEST_F(PureWindowTest, ADecimalCommaDesktopGivesThePageAndChartOfTheCLocale)
{
    // One run returns the page, the chart data and every text shown, so the two locales are
    // compared as a whole.
    const auto run = [&] {
        ui.clear();
        open(PureWindowKind::SaturationPressure);
        select("propane");
        window->Option(2)->click();
        setState("300.9", "kelvin", "", "");
        clickCalculate();
        window->graphplotting("");
        return std::tuple{folder.read("result.htm"), widgets::loadedChart()->chartData(), ui.texts()};
    };
    const auto underC = run();
    // The typed point is read as a decimal point under the C locale: 300.9 is reported unchanged.
    EXPECT_EQ(folder.reportValues()[1], "300.9(kelvin)");
    // While this object lives the desktop uses a decimal comma, and the second run must give
    // identical results.
    testing::DecimalCommaDesktop desktop;
    EXPECT_EQ(run(), underC);
}

} // namespace
} // namespace calvex::pure
