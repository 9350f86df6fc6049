#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>

class QCheckBox;
class QComboBox;
class QFrame;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QProgressBar;
class QStackedWidget;
class QTableView;

namespace app::order_status {
class LogWindowController;
}
namespace app::ui_kit::ui {
class MarketFilterDropdown;
class PillButton;
} // namespace app::ui_kit::ui

namespace app::order_status::ui {

class LogGridModel;

// The frame every log window shares: the filter bar (Account, Trader, Symbol, Market, the side
// chips and Refresh, then the window's own controls), the grid with its loading and empty
// states, and the totals strip.
class LogWindow : public QWidget {
    Q_OBJECT
public:
    static constexpr int kRowHeight = 36;
    static constexpr int kHeaderHeight = 34;
    static constexpr int kMaxSuggestions = 40;
    using SymbolList = std::function<QStringList()>;

    LogWindow(LogWindowController& controller, SymbolList symbols, QWidget* parent = nullptr);
    ~LogWindow() override;

    LogWindowController* controller() const;
    LogGridModel* model() const { return m_model; }
    QTableView* grid() const { return m_grid; }
    QLineEdit* accountField() const { return m_account; }
    // The text of the empty grid ("" while rows or the progress show).
    QString shownEmptyText() const;
    QLineEdit* traderField() const { return m_trader; }
    QLineEdit* symbolField() const { return m_symbol; }
    ui_kit::ui::MarketFilterDropdown* marketDropdown() const { return m_market; }
    QComboBox* marketBox() const;
    ui_kit::ui::PillButton* sideChip(int index) const { return m_chips.value(index); }
    ui_kit::ui::PillButton* refreshButton() const { return m_refresh; }
    QCheckBox* selectAllBox() const { return m_selectAll; }
    // "label: value" per item of the totals strip.
    QStringList totalsTexts() const;
    // The bar under the grid that holds the totals, and the thin lines between them.
    QWidget* totalsBar() const;
    QList<QFrame*> totalsSeparators() const;
    bool showsEmptyText() const;
    bool showsProgress() const;
    // Where the window puts its own controls, after Refresh.
    QHBoxLayout* extrasRow() const { return m_extras; }
    // The matches offered for a typed text: containing it in any case, sorted, at most 40.
    static QStringList suggestionsFor(const QStringList& codes, const QString& typed);

Q_SIGNALS:
    // The shown rows or totals were brought up to date.
    void refreshed();

protected:
    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    QWidget* buildFilterBar();
    // A captioned filter field; with `codes` it is the shared suggestion field over them.
    QLineEdit* addField(QWidget* bar, int column, const QString& label, int stretch,
                        std::function<QStringList()> codes = {});
    void readFilters();
    void syncFromController();
    void scheduleSync();
    void rebuildTotals();
    void applyWidths();
    void placeSelectAll();
    void applyTheme();

    QPointer<LogWindowController> m_controller;
    SymbolList m_symbols;
    LogGridModel* m_model;
    QLineEdit* m_account = nullptr;
    QLineEdit* m_trader = nullptr;
    QLineEdit* m_symbol = nullptr;
    ui_kit::ui::MarketFilterDropdown* m_market = nullptr;
    QList<ui_kit::ui::PillButton*> m_chips;
    ui_kit::ui::PillButton* m_refresh = nullptr;
    QHBoxLayout* m_extras = nullptr;
    QStackedWidget* m_body = nullptr;
    QTableView* m_grid = nullptr;
    QLabel* m_empty = nullptr;
    QProgressBar* m_progress = nullptr;
    QCheckBox* m_selectAll = nullptr;
    QHBoxLayout* m_totals = nullptr;
    QList<QLabel*> m_totalLabels;
    QList<QFrame*> m_totalSeparators;
    bool m_stale = false;
    bool m_syncQueued = false;
    bool m_applyingWidths = false;
};

} // namespace app::order_status::ui
