/*
 * Builds the modal dialog that asks for one component's name, Tc, Pc, omega and normal boiling
 * point. Focusing the Tc box fills the four numbers from the user component file by the typed
 * name. Confirming appends the entries to that file only if a numeric box changed since Form_Load.
 * A refused file link is reported at most once per load.
 */
#include "widgets/constantsdialog.h"

#include "services/linkrefusal.h"
#include "services/usercomponentfile.h"
#include "widgets/spokennames.h"
#include "widgets/textfit.h"
#include "widgets/windowplacement.h"

#include <QFont>
#include <QLabel>
#include <QLineEdit>

namespace calvex::widgets {
namespace {

// All layout sizes share one unit. The five rows start at 720 and are 480 apart, so the last
// starts at 2640 and the button at 3300, inside the height of 3840.
constexpr double dialogWidth = 5040;
constexpr double dialogHeight = 3840;
constexpr double rowTop = 720;
constexpr double rowPitch = 480;
constexpr double labelLeft = 240;
constexpr double labelWidth = 2700;
constexpr double boxLeft = 3000;
constexpr double boxWidth = 1800;
constexpr double rowHeight = 315;

} // namespace

ConstantsDialog::ConstantsDialog(int component, QWidget* parent) : FieldDialog(dialogWidth, dialogHeight, parent)
{
    setWindowTitle(QStringLiteral("enter value of Pc Tc and omega"));

    // Component 0 gets the single-compound heading; any other component is named by its number.
    const QString heading = component == 0 ? QStringLiteral(" Compound ") : QStringLiteral("For Component %1").arg(component);
    QLabel* title = addLabel(heading, {labelLeft, 180, dialogWidth - 2 * labelLeft, 400});
    QFont bold = title->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.2);
    title->setFont(bold);
    title->setAlignment(Qt::AlignCenter);

    const QString pcLabel = component == 0 ? QStringLiteral("Pc   ( in bar)") : QStringLiteral("Pc(bar)");
    const QString labels[] = {QStringLiteral("compound name"), QStringLiteral("Tc(kelvin)"), pcLabel,
                              QStringLiteral("omega"), QStringLiteral("Normal boiling Point(kelvin)")};
    for (int i = 0; i < 5; ++i) {
        const double top = rowTop + i * rowPitch;
        QLabel* caption = addLabel(labels[i], {labelLeft, top, labelWidth, rowHeight});
        // The name box takes any text, while the four numeric boxes take only unsigned numbers.
        const auto filter = i == NameBox ? std::nullopt : std::optional<services::KeyFilter>(services::KeyFilter::UnsignedNumber);
        QLineEdit* box = addBox(filter, {boxLeft, top, boxWidth, rowHeight});
        announceBy(*caption, *box);
        if (i != NameBox)
            connect(box, &QLineEdit::textChanged, this, [this, i] { Text1_Change(i); });
    }
    addConfirmButton(QStringLiteral("Click"), rowTop + 5 * rowPitch + 180);
    growWithText(*this);
    // Form_Load also runs from the constructor, so both flags start false before the first
    // showing.
    Form_Load();
}

QString ConstantsDialog::instanceName(int component)
{
    return component == 0 ? QStringLiteral("GetPcTcOmega") : QStringLiteral("GetPcTcOmega%1").arg(component);
}

void ConstantsDialog::Form_Load()
{
    m_entriesChanged = false;
    m_linkTold = false;
    placeOnScreen(*this);
}

void ConstantsDialog::Text1_Change(int index)
{
    // Only the numeric boxes count, so changing the name alone stores nothing.
    if (index >= TcBox && index <= TbBox)
        m_entriesChanged = true;
}

void ConstantsDialog::Text1_GotFocus(int index)
{
    if (index == TcBox)
        dataload();
}

void ConstantsDialog::dataload()
{
    const auto record = services::findUserComponent(fieldText(NameBox));
    // When nothing is found, the four boxes keep what they hold, and a refused link is reported
    // instead.
    if (!record) {
        tellRefusedLink();
        return;
    }
    Text1(TcBox)->setText(QString::fromStdString(record->Tc));
    Text1(PcBox)->setText(QString::fromStdString(record->Pc));
    Text1(OmegaBox)->setText(QString::fromStdString(record->omega));
    Text1(TbBox)->setText(QString::fromStdString(record->Tb));
}

void ConstantsDialog::Command1_Click()
{
    if (m_entriesChanged)
        adddata();
    // The dialog is hidden, not closed, so the caller can still read the boxes.
    hide();
}

void ConstantsDialog::adddata()
{
    // A record that cannot be stored is lost without a word, the dialog having nothing to offer
    // instead; but a link that keeps it from the file is named, as the user can put that right.
    if (!appendUserComponent(services::UserComponentRecord{fieldText(NameBox), fieldText(TcBox), fieldText(PcBox),
                                                           fieldText(OmegaBox), fieldText(TbBox)}))
        tellRefusedLink();
}

void ConstantsDialog::tellRefusedLink()
{
    if (m_linkTold)
        return;
    const std::string text = services::userComponentLinkText();
    // The link counts as reported only when there was text to show, so an empty text is tried
    // again later.
    m_linkTold = !text.empty();
    services::showRefusedLink(text);
}

} // namespace calvex::widgets
