#pragma once

#include "app/watch/symbol_browse.h"

#include <QPointer>
#include <QWidget>
#include <functional>

class QLabel;
class QLineEdit;
class QStackedWidget;
class QTableView;

namespace app::ui_kit::ui {
class ChoiceChipRow;
}

namespace app::watch {

// The Symbol Browse panel: the whole master list as a table, narrowed by a search text on the
// chosen field. It reads the master list at every rebuild, so a reload shows at the next one,
// and follows the watch-row filter flag while it is open.
class SymbolBrowsePanel : public QWidget {
    Q_OBJECT
public:
    using Symbols = std::function<QList<SymbolEntity>()>;
    SymbolBrowsePanel(Symbols symbols, WatchRowFilterFlag* filter, QWidget* parent = nullptr);
    ~SymbolBrowsePanel() override;

    // The panel was opened or closed in the workspace: opening makes the flag subscription and
    // starts with an empty search in the scrip mode; closing cancels the subscription.
    void open();
    void close();
    bool isSubscribed() const { return bool(m_subscription); }
    int rebuildCount() const { return m_rebuilds; }

    void setMode(SymbolBrowseMode mode);
    SymbolBrowseMode mode() const { return m_mode; }
    QLineEdit* searchField() const { return m_search; }
    QString totalText() const;
    const SymbolBrowseModel& model() const { return *m_model; }
    bool showsNoSymbols() const;

    // Rebuilds the rows from the master list held now.
    void rebuild();

private:
    Symbols m_symbols;
    QPointer<WatchRowFilterFlag> m_filter;
    QMetaObject::Connection m_subscription;
    SymbolBrowseMode m_mode = SymbolBrowseMode::scrip;
    int m_rebuilds = 0;
    QLineEdit* m_search;
    ui_kit::ui::ChoiceChipRow* m_modes;
    QLabel* m_total;
    QStackedWidget* m_body;
    QTableView* m_table;
    SymbolBrowseModel* m_model;
};

} // namespace app::watch
