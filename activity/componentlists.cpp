/*
 * Builds two component frames, each with a drop-down list, and fills both lists from the component
 * list in the database. It also fits the lists with event filters: one opens a component's
 * constants dialog when the focus leaves a "not listed" entry, and another discards typed keys.
 * addComponentFrames must make the lists before loadComponentLists fills them and componentChoice
 * reads them. Each filter object is parented to its list, so it is deleted along with the list.
 */
#include "activity/componentlists.h"

#include "activity/binarycomponents.h"
#include "pure/componentlistbox.h"
#include "pure/purewindowconfig.h"
#include "services/linkrefusal.h"
#include "services/ui.h"
#include "widgets/controlevents.h"
#include "widgets/controlstyle.h"
#include "widgets/spokennames.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QKeyEvent>

namespace calvex::activity {
namespace {

constexpr double listWidthTwips = 3000;

class NotListedWatcher : public QObject {
public:
    // The list is the QObject parent, so the watcher lives exactly as long as the list it watches.
    NotListedWatcher(pure::PureWindowServices& services, QComboBox& list, int index)
        : QObject(&list), m_services(services), m_list(list), m_index(index)
    {
        list.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Reacts only to its own list losing focus within its window.
        if (watched != &m_list || !widgets::isLeavingControl(*event, *m_list.window()))
            return false;
        // The dialog takes the focus itself; that must not open it again.
        if (m_showing || m_list.currentText() != QLatin1String(pure::notListed))
            return false;
        // Without a dialog of that name, leaving the entry does nothing.
        if (services::ModalDialog* dialog = m_services.dialog(constantsDialogName(m_index))) {
            m_showing = true;
            services::ui().showModal(*dialog);
            m_showing = false;
        }
        // Never consumes the event, so the focus still moves as the user asked.
        return false;
    }

private:
    pure::PureWindowServices& m_services;
    QComboBox& m_list;
    int m_index;
    // Set only while the modal dialog is open, to block the re-entry noted above.
    bool m_showing = false;
};

class KeySwallower : public QObject {
public:
    explicit KeySwallower(QComboBox& list) : QObject(&list) { list.installEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        // Consumes key presses that carry text, so typing can neither pick nor edit an entry. Tab
        // and Backtab pass through so the focus can still move, and keys without text, such as the
        // arrows, still move through the list.
        return !key->text().isEmpty() && key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab;
    }
};

} // namespace

// Index 0 of the returned array is the "Component 1" list and index 1 is the second list. The
// caller's layout takes ownership of the new row layout.
std::array<QComboBox*, 2> addComponentFrames(QWidget& window, QBoxLayout& layout, const QFont& captionFont)
{
    std::array<QComboBox*, 2> lists{};
    auto* frames = new QHBoxLayout;
    for (int i = 0; i < 2; ++i) {
        auto* frame = new QGroupBox(i == 0 ? QStringLiteral("Component 1") : QStringLiteral("Component2"), &window);
        frame->setObjectName(QStringLiteral("Frame0_%1").arg(i));
        frame->setFont(captionFont);
        auto* row = new QHBoxLayout(frame);
        auto* list = new QComboBox(frame);
        list->setObjectName(QStringLiteral("Combo2_%1").arg(i));
        list->setFont(widgets::boxFont());
        // The width is given in twips and turned into pixels for this window.
        list->setMinimumWidth(widgets::widthFromTwips(window, listWidthTwips));
        list->setMaxVisibleItems(20);
        // Both frames caption their list alike; the frame's title tells them apart.
        auto* compound = widgets::newSpokenCaption(QStringLiteral("Compound"),
                                                    QStringLiteral("Compound, ") + frame->title(), *list, frame);
        compound->setFont(widgets::boxFont());
        row->addWidget(compound);
        row->addWidget(list, 1);
        frames->addWidget(frame);
        lists[static_cast<std::size_t>(i)] = list;
    }
    layout.addLayout(frames);
    return lists;
}

bool loadComponentLists(pure::PureWindowServices& services, const std::array<QComboBox*, 2>& lists)
{
    for (QComboBox* list : lists) {
        // Each list makes its own listComponents call, so a later failure can leave the first list
        // already filled.
        const pure::ComponentList components = services.listComponents();
        if (components.ok())
            pure::fillComponentList(*list, components);
        // A fetch that succeeds but yields an empty list counts as a load failure. The refused
        // link is shown before the error message, and the loop ends there.
        if (!components.ok() || list->count() == 0) {
            services::showRefusedLink(components.refusedLink);
            services::ui().message("error in loading data");
            return false;
        }
        // Selects the first entry, so componentChoice always has a current item to read.
        list->setCurrentIndex(0);
    }
    return true;
}

void showDialogsOnLeavingNotListed(pure::PureWindowServices& services, const std::array<QComboBox*, 2>& lists)
{
    // The watcher index picks the dialog: list 0 opens "GetPcTcOmega1" and list 1 opens
    // "GetPcTcOmega2".
    for (int i = 0; i < 2; ++i)
        new NotListedWatcher(services, *lists[static_cast<std::size_t>(i)], i);
}

// listed comes from the caller, not from the list. sno is set only when the current item carries
// data, so an entry without data leaves it empty.
ComponentChoice componentChoice(const QComboBox& list, bool listed)
{
    ComponentChoice choice;
    choice.listed = listed;
    choice.listText = list.currentText().toStdString();
    const QVariant sno = list.currentData();
    if (sno.isValid())
        choice.sno = sno.toInt();
    return choice;
}

// The swallower is parented to the list, so no owner is needed here.
void makePickOnly(QComboBox& list) { new KeySwallower(list); }

} // namespace calvex::activity
