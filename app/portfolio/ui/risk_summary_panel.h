/*
 * Declares a widget that holds filter fields, a button and a framed text grid, and hands them out
 * through plain accessors. The forward declarations keep the controller, field and grid headers
 * out of whatever includes this one.
 */
#pragma once

#include <QPointer>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

namespace app::portfolio {
class RiskSummaryController;
}
namespace app::ui_kit::ui {
class SymbolSuggestionField;
}

namespace app::portfolio::ui {

class TextGridFrame;
class TextGridView;

// The dealer's "Risk Summary" panel: account, dealer and account-% filters with "Get", the error
// line, the grid of the reply and the record count.
class RiskSummaryPanel : public QWidget {
    Q_OBJECT
public:
    static inline const QString kNoRecords =
        QStringLiteral("No records — press Get (filters are optional)");

    explicit RiskSummaryPanel(RiskSummaryController* controller, QWidget* parent = nullptr);

    QLineEdit* accountField() const { return m_account; }
    ui_kit::ui::SymbolSuggestionField* accountSuggestionField() const { return m_accountField; }
    QLineEdit* dealerField() const { return m_dealer; }
    QLineEdit* accountPercentField() const { return m_percent; }
    QPushButton* getButton() const { return m_get; }
    QLabel* errorLine() const;
    QLabel* emptyText() const;
    QLabel* totalLine() const;
    TextGridView* grid() const;

private:
    void sync();
    void refreshRows();
    void get();

    // The panel does not own the controller. A QPointer turns null by itself when its object is
    // destroyed, so it has to be tested before use; the raw widget pointers below have no such
    // guard.
    QPointer<RiskSummaryController> m_controller;
    ui_kit::ui::SymbolSuggestionField* m_accountField;
    QLineEdit* m_account;
    QLineEdit* m_dealer;
    QLineEdit* m_percent;
    QPushButton* m_get;
    TextGridFrame* m_frame;
};

} // namespace app::portfolio::ui
