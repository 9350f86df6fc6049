#pragma once

#include "app/ui_kit/ui/common/accessible_alert.h"
#include <QDialog>
#include <QHash>
#include <QList>
#include <QPointer>

class QLabel;
class QPushButton;
class QScrollArea;
class QToolButton;
class QVBoxLayout;

namespace app::portfolio {
class DPortfolioDetails;
}

namespace app::portfolio::ui {

class ResizableTextTable;

// The detail of one holding of the panel's account: header (symbol, "FUT"/"REG" pill, account,
// close), the chips "Inventory", "Open", "Executed", "Pending", the error line and the tab's
// tables or the notice "Nothing to show for this tab". It holds no state of its own beyond the
// column widths of this open: everything comes from DPortfolioDetails.
class SymbolPositionDialog : public QDialog {
    Q_OBJECT
public:
    explicit SymbolPositionDialog(DPortfolioDetails* details, QWidget* parent = nullptr);

    QLabel* symbolLabel() const { return m_symbol; }
    QLabel* marketPill() const { return m_pill; }
    QLabel* accountLabel() const { return m_account; }
    QLabel* errorLine() const { return m_error; }
    QToolButton* closeButton() const { return m_close; }
    QList<QPushButton*> chips() const { return m_chips; }
    // What the body shows now: its tables, the section titles and the notice (empty while a
    // table is shown).
    QList<ResizableTextTable*> tables() const;
    QStringList sectionTitles() const;
    QString noticeText() const;
    bool showsSpinner() const;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    void sync();
    void rebuildBody();

    QPointer<DPortfolioDetails> m_details;
    QLabel* m_symbol;
    QLabel* m_pill;
    QLabel* m_account;
    QToolButton* m_close;
    QList<QPushButton*> m_chips;
    app::ui_kit::ui::ErrorLine* m_error;
    QScrollArea* m_scroll;
    QWidget* m_body = nullptr;
    QHash<QString, QList<int>> m_widths;
    int m_shownVersion = -1;
    bool m_shownBusy = false;
    int m_shownTab = -1;
};

} // namespace app::portfolio::ui
