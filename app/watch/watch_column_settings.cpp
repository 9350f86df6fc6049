/*
 * Loads the market-watch grid's column layout from two stores, changes it on request and writes it
 * back: widths and order go to the column preferences, hidden columns to the appearance settings.
 * A drag or resize reported by the view is saved without a signal, since the view already shows
 * it. Changes of visibility and a reset emit layoutChanged once the layout and its store are
 * updated.
 */
#include "app/watch/watch_column_settings.h"

namespace app::watch {

WatchColumnSettings::WatchColumnSettings(ui_kit::columns::ColumnPrefs& prefs,
                                         WatchAppearance& appearance, double devicePixelRatio,
                                         QObject* parent)
    : QObject(parent)
    , m_prefs(prefs)
    , m_appearance(appearance)
    , m_ratio(devicePixelRatio) {
    QHash<QString, int> widths;
    const QHash<QString, double> saved = m_prefs.readTableColumnWidths(kTable);
    for (auto it = saved.cbegin(); it != saved.cend(); ++it)
        widths.insert(it.key(), qRound(it.value()));
    m_layout = WatchColumnLayout::restore(widths, m_prefs.readTableColumnOrder(kTable),
                                          m_appearance.hiddenColumns(), m_ratio);
    m_prefs.addLayoutSource(this, [this] { saveMarketWatchColumns(); });
}

void WatchColumnSettings::columnsChanged(const QList<QuoteField>& order,
                                         const QHash<QuoteField, int>& widths) {
    // A partial order is ignored so that the layout keeps all its columns. Widths are merged, and
    // columns missing from the report keep theirs.
    if (order.size() == kWatchColumnCount)
        m_layout.order = order;
    for (auto it = widths.begin(); it != widths.end(); ++it)
        m_layout.widths.insert(it.key(), it.value());
    saveMarketWatchColumns();
}

void WatchColumnSettings::saveMarketWatchColumns() {
    QHash<QString, double> widths;
    const QHash<QString, int> fields = m_layout.widthFields();
    for (auto it = fields.cbegin(); it != fields.cend(); ++it)
        widths.insert(it.key(), it.value());
    m_prefs.saveTableColumnWidths(kTable, widths);
    m_prefs.saveTableColumnOrder(kTable, m_layout.orderFields());
}

bool WatchColumnSettings::setColumnHidden(QuoteField field, bool hidden) {
    // Also false when the column is already in the asked state, so neither the store nor the
    // listeners are disturbed.
    if (!m_layout.setHidden(field, hidden))
        return false;
    m_appearance.setHiddenColumns(m_layout.hiddenFields());
    Q_EMIT layoutChanged();
    return true;
}

void WatchColumnSettings::showAllColumns() {
    m_layout.hidden.clear();
    m_appearance.setHiddenColumns({});
    Q_EMIT layoutChanged();
}

void WatchColumnSettings::resetToDefault() {
    m_appearance.setHiddenColumns({});
    m_prefs.removeTable(kTable);
    m_layout = WatchColumnLayout::defaults();
    // defaults() gives the catalogue widths unsnapped, so they are fitted to the pixel ratio here.
    for (auto it = m_layout.widths.begin(); it != m_layout.widths.end(); ++it)
        it.value() = int(snapToPhysicalPixels(it.value(), m_ratio));
    Q_EMIT layoutChanged();
}

} // namespace app::watch
