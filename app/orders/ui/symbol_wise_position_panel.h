#pragma once

#include "app/ui_kit/ui/common/accessible_alert.h"
#include <QPointer>
#include <QWidget>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QGraphicsOpacityEffect;

namespace engine {
class Clock;
}
namespace app::ui_kit::paint_math {
class ClockTween;
}

namespace app::ui_kit::ui {
class AppButton;
class PillButton;
class SymbolSuggestionField;
} // namespace app::ui_kit::ui

namespace app::orders {
class SymbolWiseBulkOrderController;
}

namespace app::orders::ui {

class SymbolWiseClientGrid;

// The dealer's Take Up / Liquidation panel: pick a symbol, load every client's position in it,
// set the Upto Price and the volume share, tick the clients, type the PIN and send one limit
// order per client. Everything it shows belongs to the controller, which outlives the panel.
class SymbolWisePositionPanel : public QWidget {
    Q_OBJECT
public:
    // While a load or a send runs the content is dimmed to this, over kDimMs.
    static constexpr int kDimMs = 150;
    static constexpr double kDimmedOpacity = 0.4;

    explicit SymbolWisePositionPanel(SymbolWiseBulkOrderController& controller,
                                     QWidget* parent = nullptr);

    ui_kit::ui::SymbolSuggestionField* symbolField() const { return m_symbol; }
    QLineEdit* uptoPriceField() const { return m_upto; }
    QLineEdit* volPercentField() const { return m_percent; }
    QLineEdit* pinField() const { return m_pin; }
    ui_kit::ui::AppButton* actionButton() const { return m_action; }
    SymbolWiseClientGrid* grid() const { return m_grid; }
    QString errorLine() const;
    QString bandLine() const;
    QString summaryLine() const;
    QString busyText() const;
    QString executionTitle() const;
    // The content's opacity now (1 while nothing runs).
    double contentOpacity() const;
    QWidget* busyCard() const { return m_busyCard; }
    // The clock of the dimming (the system clock until set).
    void setClock(engine::Clock& clock);

    // "Lower 9.00 · Upper 11.00"; "—" for an end the day's table does not hold.
    static QString bandText(const std::pair<QString, QString>& band);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refreshTop();
    void refreshState();
    void refreshSummary();
    void loadThenRefocus();
    void send();
    void onFocusRequested(int which);

    QPointer<SymbolWiseBulkOrderController> m_c;
    QWidget* m_content = nullptr;
    QFrame* m_card = nullptr;
    ui_kit::ui::SymbolSuggestionField* m_symbol = nullptr;
    QLabel* m_band = nullptr;
    ui_kit::ui::PillButton* m_takeUp = nullptr;
    ui_kit::ui::PillButton* m_liquidation = nullptr;
    QLabel* m_execTitle = nullptr;
    QLabel* m_percentLabel = nullptr;
    QLineEdit* m_upto = nullptr;
    QLineEdit* m_percent = nullptr;
    QCheckBox* m_selectAll = nullptr;
    QCheckBox* m_remember = nullptr;
    QLineEdit* m_pin = nullptr;
    ui_kit::ui::AppButton* m_action = nullptr;
    app::ui_kit::ui::ErrorLine* m_error = nullptr;
    SymbolWiseClientGrid* m_grid = nullptr;
    QLabel* m_summary = nullptr;
    QWidget* m_busyCard = nullptr;
    QWidget* m_busySpinner = nullptr;
    QLabel* m_busy = nullptr;
    QGraphicsOpacityEffect* m_dimEffect = nullptr;
    ui_kit::paint_math::ClockTween* m_dim = nullptr;
};

} // namespace app::orders::ui
