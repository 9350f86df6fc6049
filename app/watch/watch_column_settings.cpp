#include "app/watch/watch_column_settings.h"

namespace app::watch {

namespace {
QString table() {
    return QString::fromLatin1(ColumnPrefs::kMarketWatchTable);
}
} // namespace

WatchColumnSettings::WatchColumnSettings(ColumnPrefs& prefs, WatchAppearance& appearance,
                                         double devicePixelRatio, QObject* parent)
    : QObject(parent)
    , m_prefs(prefs)
    , m_appearance(appearance)
    , m_ratio(devicePixelRatio) {
    m_layout = WatchColumnLayout::restore(m_prefs.readTableColumnWidths(table()),
                                          m_prefs.readTableColumnOrder(table()),
                                          m_appearance.hiddenColumns(), m_ratio);
}

void WatchColumnSettings::columnsChanged(const QList<QuoteField>& order,
                                         const QHash<QuoteField, int>& widths) {
    if (order.size() == kWatchColumnCount)
        m_layout.order = order;
    for (auto it = widths.begin(); it != widths.end(); ++it)
        m_layout.widths.insert(it.key(), it.value());
    m_prefs.saveTableColumns(table(), m_layout.widthFields(), m_layout.orderFields());
}

bool WatchColumnSettings::setColumnHidden(QuoteField field, bool hidden) {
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
    m_prefs.removeTableColumnPrefs(table());
    m_prefs.saveColumnPrefsNow();
    m_layout = WatchColumnLayout::defaults();
    for (auto it = m_layout.widths.begin(); it != m_layout.widths.end(); ++it)
        it.value() = int(snapToPhysicalPixels(it.value(), m_ratio));
    Q_EMIT layoutChanged();
}

} // namespace app::watch
