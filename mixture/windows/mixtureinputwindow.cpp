/*
 * Builds the window where the user sets the temperature and pressure with their units, the number
 * of components and the equation of state, then opens the component selection window filled with
 * the component list. The configuration chosen by kind decides the captions, whether the
 * temperature and pressure rows appear, how the count list treats keys, and whether the first
 * equation option exists. The chosen equation is kept as text in the hidden m_optionno box, which
 * the option buttons set. Key presses on the unit lists, and on the count list when its keys are
 * swallowed, pass through eventFilter to the KeyPress handlers, where setting KeyAscii to 0
 * discards the key.
 */
#include "mixture/windows/mixtureinputwindow.h"

#include "mixture/windows/componentselectionwindow.h"
#include "pure/purecalculatorwindow.h"
#include "services/linkrefusal.h"
#include "services/numbers.h"
#include "services/ui.h"
#include "widgets/colours.h"
#include "widgets/controlevents.h"
#include "widgets/controlstyle.h"
#include "widgets/filteredbox.h"
#include "widgets/optionbuttons.h"
#include "widgets/spokennames.h"
#include "widgets/typedlist.h"
#include "widgets/windowplacement.h"
#include "widgets/windowregistry.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace calvex::mixture {
namespace {

using widgets::boxFont;
using widgets::labelFont;

// Design sizes in twips.
constexpr double windowWidthTwips = 7200;
constexpr double marginTwips = 240;
constexpr double numberBoxWidthTwips = 1500;
constexpr double unitListWidthTwips = 1500;
constexpr double buttonHeightTwips = 495;

// Turns a design size in twips into pixels for this widget.
int pixels(const QWidget* widget, double twips) { return widgets::widthFromTwips(*widget, twips); }

} // namespace

// With no services given, the window makes its own from programWindowServices and holds them in
// m_ownServices. m_services binds to *m_ownServices, so m_ownServices must be declared before
// m_services to be set by then.
MixtureInputWindow::MixtureInputWindow(MixtureWindowKind kind, pure::PureWindowServices* services, QWidget* parent)
    : QWidget(parent),
      m_config(mixtureWindowConfig(kind)),
      m_ownServices(services ? nullptr : pure::programWindowServices()),
      m_services(services ? *services : *m_ownServices)
{
    setObjectName(QString::fromStdString(m_config.inputName));
    setWindowTitle(QString::fromStdString(m_config.inputCaption));
    // The controls must exist before Form_Load selects the defaults.
    buildControls();
    Form_Load();
}

MixtureInputWindow::~MixtureInputWindow() = default;

QLabel* MixtureInputWindow::addLabel(const char* name, const QString& text)
{
    auto* label = new QLabel(text, this);
    label->setObjectName(QString::fromLatin1(name));
    label->setFont(labelFont());
    return label;
}

// names holds, in order, the box's object name, the list's object name, the caption's object name
// and the caption's text. Only the caption and the box are placed here; the caller places the
// returned list. signedBox lets the temperature box take a sign, which the pressure box does not.
QComboBox* MixtureInputWindow::addUnitList(QGridLayout& grid, int row, const char* names[4],
                                           const std::vector<std::string>& units, QLineEdit*& box, bool signedBox)
{
    box = new QLineEdit(this);
    box->setObjectName(QString::fromLatin1(names[0]));
    box->setFont(boxFont());
    box->setMinimumWidth(pixels(this, numberBoxWidthTwips));
    widgets::setKeyFilter(*box, signedBox ? services::KeyFilter::SignedNumber : services::KeyFilter::UnsignedNumber);
    auto* list = new QComboBox(this);
    list->setObjectName(QString::fromLatin1(names[1]));
    list->setFont(boxFont());
    list->setMinimumWidth(pixels(this, unitListWidthTwips));
    for (const std::string& unit : units)
        list->addItem(QString::fromStdString(unit));
    // The window filters the list's events, so its typed keys reach eventFilter and the unit-list
    // KeyPress handlers.
    list->installEventFilter(this);
    QLabel* caption = addLabel(names[2], QString::fromLatin1(names[3]));
    widgets::announceBy(*caption, *box);
    grid.addWidget(caption, row, 0);
    grid.addWidget(box, row, 1);
    return list;
}

void MixtureInputWindow::buildControls()
{
    auto* outer = new QVBoxLayout(this);
    const int margin = pixels(this, marginTwips);
    // The top margin is half the others.
    outer->setContentsMargins(margin, margin / 2, margin, margin);

    QLabel* title = addLabel("Label1", QString::fromStdString(m_config.title));
    title->setFont(labelFont(14));
    title->setAlignment(Qt::AlignCenter);
    widgets::setTextColour(*title, widgets::titleColour());
    outer->addWidget(title);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(margin / 2);
    int row = 0;
    if (m_config.asksTemperature) {
        const char* names[4] = {"Text1_Temperature", "Combo1_Unit_T", "Label2", " Temperature"};
        // The temperature row fills columns 0 to 3 and then moves row on, so the pressure row and
        // the count row fall below it.
        m_temperatureUnits = addUnitList(*grid, row, names, m_config.temperatureUnits, m_temperatureBox, true);
        QLabel* unitCaption = addLabel("Label3", QStringLiteral("Unit "));
        widgets::announceBy(*unitCaption, *m_temperatureUnits, QStringLiteral("Temperature unit"));
        grid->addWidget(unitCaption, row, 2, Qt::AlignRight);
        grid->addWidget(m_temperatureUnits, row++, 3);
    }
    if (m_config.asksPressure) {
        const char* names[4] = {"Text1_Pressure", "Combo1_Unit_p", "Label4", "Pressure"};
        m_pressureUnits = addUnitList(*grid, row, names, m_config.pressureUnits, m_pressureBox, false);
        QLabel* unitCaption = addLabel("Label5", QStringLiteral("Unit"));
        widgets::announceBy(*unitCaption, *m_pressureUnits, QStringLiteral("Pressure unit"));
        grid->addWidget(unitCaption, row, 2, Qt::AlignRight);
        grid->addWidget(m_pressureUnits, row++, 3);
    }
    m_count = new QComboBox(this);
    m_count->setObjectName(QStringLiteral("Combo3"));
    m_count->setFont(boxFont());
    // A Typed count list lets keys reach the list. A Swallowed list has its keys routed through
    // eventFilter and discarded.
    if (m_config.countKeys == CountKeys::Typed)
        widgets::makeTypedList(*m_count);
    // Index 0 is "2", so the count list offers 2 to 6 components.
    for (const char* item : {"2", "3", "4", "5", "6"})
        m_count->addItem(QString::fromLatin1(item));
    if (m_config.countKeys == CountKeys::Swallowed)
        m_count->installEventFilter(this);
    QLabel* countCaption = addLabel("Label6", QStringLiteral("Select No Of Component   Mixture"));
    widgets::announceBy(*countCaption, *m_count);
    grid->addWidget(countCaption, row, 0, 1, 2);
    grid->addWidget(m_count, row, 3);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    outer->addLayout(grid);

    outer->addWidget(addLabel("Label7", QStringLiteral("Select Equation you want to use")));
    auto* options = new QHBoxLayout;
    auto* group = new QButtonGroup(this);
    const char* captions[4] = {"Vanderwaal ", "Peng Robinson", "Redlick KWong", "Soave Redlick Kwong"};
    // When family is false, no first option button is made and the buttons start at Peng Robinson.
    // Group ids run 1 to 4, matching the option numbers.
    for (int i = m_config.family ? 0 : 1; i < 4; ++i) {
        m_options[i] = new QRadioButton(QString::fromLatin1(captions[i]), this);
        m_options[i]->setObjectName(QStringLiteral("Option%1").arg(i + 1));
        m_options[i]->setFont(labelFont());
        group->addButton(m_options[i], i + 1);
        options->addWidget(m_options[i]);
    }
    static constexpr void (MixtureInputWindow::*handlers[])() = {
        &MixtureInputWindow::Option1_Click, &MixtureInputWindow::Option2_Click, &MixtureInputWindow::Option3_Click,
        &MixtureInputWindow::Option4_Click};
    // The handlers are indexed like the option buttons, each writing its own number into
    // m_optionno.
    widgets::onOptionChecked(*group, *this, handlers);
    outer->addLayout(options);

    // Hidden: it carries the chosen option number as text for the calculation to read.
    m_optionno = new QLineEdit(this);
    m_optionno->setObjectName(QStringLiteral("Text1_optionno"));
    m_optionno->hide();

    m_command = new QPushButton(QStringLiteral("Click To Enter Compound Name and Mole Fraction"), this);
    m_command->setObjectName(QStringLiteral("Command1"));
    m_command->setFont(labelFont());
    m_command->setMinimumHeight(widgets::sizeFromTwips(*this, 0, buttonHeightTwips).height());
    m_command->setAutoDefault(false);
    connect(m_command, &QPushButton::clicked, this, &MixtureInputWindow::Command1_Click);
    outer->addWidget(m_command);
    setMinimumWidth(pixels(this, windowWidthTwips));
}

QRadioButton* MixtureInputWindow::Option(int number) const
{
    // Returns null outside 1 to 4, and also for option 1 when that button was never made.
    return number >= 1 && number <= 4 ? m_options[number - 1] : nullptr;
}

void MixtureInputWindow::Form_Load()
{
    m_count->setCurrentIndex(0);
    // Sets the current index and also the text, so a typed count list shows "2" as well.
    m_count->setCurrentText(QStringLiteral("2"));
    // The default option is the first button the window made: 1 for a family window and 2
    // otherwise. Its number is written to m_optionno by hand, not left to the click handler.
    const int selected = m_config.family ? 1 : 2;
    m_options[selected - 1]->setChecked(true);
    m_optionno->setText(QString::number(selected));
    if (m_temperatureUnits)
        m_temperatureUnits->setCurrentIndex(m_temperatureUnits->findText(QStringLiteral("kelvin")));
    if (m_pressureUnits)
        m_pressureUnits->setCurrentIndex(m_pressureUnits->findText(QStringLiteral("bar")));
}

void MixtureInputWindow::Option1_Click() { m_optionno->setText(QStringLiteral("1")); }
void MixtureInputWindow::Option2_Click() { m_optionno->setText(QStringLiteral("2")); }
void MixtureInputWindow::Option3_Click() { m_optionno->setText(QStringLiteral("3")); }
void MixtureInputWindow::Option4_Click() { m_optionno->setText(QStringLiteral("4")); }

void MixtureInputWindow::Combo3_KeyPress(int& KeyAscii)
{
    // Discards the key only when this window's configuration swallows count keys.
    if (m_config.countKeys == CountKeys::Swallowed)
        KeyAscii = 0;
}

void MixtureInputWindow::Combo1_Unit_T_KeyPress(int& KeyAscii) { KeyAscii = 0; }
void MixtureInputWindow::Combo1_Unit_p_KeyPress(int& KeyAscii) { KeyAscii = 0; }

void MixtureInputWindow::loadFailed()
{
    // An empty loadFailure message means a failure shows nothing.
    if (!m_config.loadFailure.empty())
        services::ui().message(m_config.loadFailure);
}

void MixtureInputWindow::Command1_Click()
{
    // Count text that is not a whole number fails before the selection window is loaded.
    const std::optional<short> n = services::wholeNumber(m_count->currentText().toStdString());
    if (!n) {
        loadFailed();
        return;
    }
    auto& registry = widgets::WindowRegistry::instance();
    const QString selectionName = QString::fromStdString(m_config.selectionName);
    auto* selection = registry.loadAs<ComponentSelectionWindow>(selectionName);
    // If the registry cannot load the selection window, the click does nothing, with no message.
    if (!selection)
        return;
    // Frames beyond this count would show components the run does not read.
    selection->hideFramesFrom(*n);
    std::optional<pure::ComponentList> list;
    for (int slot = 0; slot < *n; ++slot) {
        // The selection window has six component slots; a larger count fails at the seventh.
        if (slot >= maxComponents) {
            loadFailed();
            return;
        }
        // The component list is fetched once and reused for every slot. A failed fetch or fill
        // shows the refused link and the load-failure message, and leaves the selection window
        // unshown.
        if (!list)
            list = m_services.listComponents();
        if (!list->ok() || !selection->fillList(slot, *list)) {
            services::showRefusedLink(list->refusedLink);
            loadFailed();
            return;
        }
    }
    // The frames are fitted only after every slot is filled, and then the window is shown by its
    // configured name.
    selection->fitFrames();
    registry.show(selectionName);
}

bool MixtureInputWindow::eventFilter(QObject* watched, QEvent* event)
{
    // Only typed key events yield a value; every other event goes to QWidget's own filter.
    const std::optional<int> typed = widgets::typedKeyAscii(*event);
    if (!typed)
        return QWidget::eventFilter(watched, event);
    int KeyAscii = *typed;
    if (watched == m_temperatureUnits)
        Combo1_Unit_T_KeyPress(KeyAscii);
    else if (watched == m_pressureUnits)
        Combo1_Unit_p_KeyPress(KeyAscii);
    else if (watched == m_count)
        Combo3_KeyPress(KeyAscii);
    // Returns true to discard the key when its handler set KeyAscii to 0. A key whose typed value
    // is already 0 is also discarded, even on a control with no handler here.
    return KeyAscii == 0;
}

} // namespace calvex::mixture
