#pragma once
// The launcher `MAINMENUFORM`: three category buttons whose panels of calculator buttons show
// on hover and when Tab, Shift+Tab or a shortcut reaches the category button, a clock button,
// and a click on a calculator button that closes every other window and opens that calculator.
// Tab goes from each category button through its panel's buttons; one panel shows at a time.

#include "widgets/keybutton.h"
#include "widgets/windowregistry.h"

#include <QPoint>
#include <QWidget>

#include <array>
#include <optional>
#include <vector>

class QGroupBox;
class QTimer;

namespace calvex::shell {

class MAINMENUFORM : public QWidget, public widgets::LoadHandler {
    Q_OBJECT

public:
    static constexpr int keyCount = 32;

    MAINMENUFORM();

    void Form_Load() override;
    void key_Click(int Index);
    void key_MouseMove(int Index);
    void key_KeyboardReached(int Index);
    void tmrCurrTime_Timer();

    // The index of the button with the hover highlight; it lives as long as the program.
    static int highlightIndex() { return s_highlight; }

    std::vector<widgets::KeyButton*> key;
    QGroupBox* Frame1 = nullptr;
    QGroupBox* Frame2 = nullptr;
    QGroupBox* Frame3 = nullptr;
    QTimer* tmrCurrTime = nullptr;

protected:
    bool focusNextPrevChild(bool next) override;

private:
    // The panel of category button `Index`, null for any other index.
    const QGroupBox* panelOf(int Index) const;
    void pointerOverKey(int Index);
    // The keyboard's turn: the panel it asks for (null leaves them as they are) stays shown
    // until the pointer moves.
    void showPanelForKeyboard(const QGroupBox* panel);
    void showPanel(const QGroupBox* panel);

    bool m_changingPanels = false;
    std::optional<QPoint> m_pointerAtKeyboardChoice;
    static int s_highlight;
};

} // namespace calvex::shell
