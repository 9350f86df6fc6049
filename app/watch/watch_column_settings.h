#pragma once

#include "app/ui_kit/columns/column_prefs.h"
#include "app/watch/watch_appearance.h"
#include "app/watch/watch_columns.h"

#include <QObject>

namespace app::watch {

// The market-watch grid's column layout and where it is kept: widths and order in the window's
// column store under "marketWatch" (written 1.2 s after the last change, and stored as they are
// when the terminal exits), hidden columns in "market_watch_hidden_columns".
class WatchColumnSettings : public QObject {
    Q_OBJECT
public:
    static inline const QString kTable = QStringLiteral("marketWatch");

    WatchColumnSettings(ui_kit::columns::ColumnPrefs& prefs, WatchAppearance& appearance,
                        double devicePixelRatio = 1.0, QObject* parent = nullptr);

    const WatchColumnLayout& layout() const { return m_layout; }

    // The view reports a drag or a resize with its full visual order and widths.
    void columnsChanged(const QList<QuoteField>& order, const QHash<QuoteField, int>& widths);
    // Column menu: refuses fixed columns; true when the column's visibility changed.
    bool setColumnHidden(QuoteField field, bool hidden);
    void showAllColumns();
    // "Default": no hidden columns, saved widths and order forgotten and written at once.
    void resetToDefault();
    // Stores the grid's widths and order under "marketWatch".
    void saveMarketWatchColumns();

Q_SIGNALS:
    void layoutChanged();

private:
    ui_kit::columns::ColumnPrefs& m_prefs;
    WatchAppearance& m_appearance;
    double m_ratio;
    WatchColumnLayout m_layout;
};

} // namespace app::watch
