#pragma once

#include "app/watch/column_prefs.h"
#include "app/watch/watch_appearance.h"
#include "app/watch/watch_columns.h"

#include <QObject>

namespace app::watch {

// The market-watch grid's column layout and where it is kept: widths and order in the column
// preferences under "marketWatch" (written 1.2 s after the last change), hidden columns in
// "market_watch_hidden_columns".
class WatchColumnSettings : public QObject {
    Q_OBJECT
public:
    WatchColumnSettings(ColumnPrefs& prefs, WatchAppearance& appearance,
                        double devicePixelRatio = 1.0, QObject* parent = nullptr);

    const WatchColumnLayout& layout() const { return m_layout; }

    // The view reports a drag or a resize with its full visual order and widths.
    void columnsChanged(const QList<QuoteField>& order, const QHash<QuoteField, int>& widths);
    // Column menu: refuses fixed columns; true when the column's visibility changed.
    bool setColumnHidden(QuoteField field, bool hidden);
    void showAllColumns();
    // "Default": no hidden columns, saved widths and order forgotten and written at once.
    void resetToDefault();

Q_SIGNALS:
    void layoutChanged();

private:
    ColumnPrefs& m_prefs;
    WatchAppearance& m_appearance;
    double m_ratio;
    WatchColumnLayout m_layout;
};

} // namespace app::watch
