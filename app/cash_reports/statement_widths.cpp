/*
 * Keeps one grid's column widths in memory and passes changes to a store; without a store, widths
 * last only as long as the object.
 */
#include "app/cash_reports/statement_widths.h"

#include "app/ui_kit/columns/column_layout_store.h"

#include <algorithm>

namespace app::cash_reports {

void StatementWidths::load() {
    if (m_store)
        m_widths = m_store->readTableColumnWidths(m_table);
}

void StatementWidths::resize(const QString& title, double width) {
    m_widths.insert(title, std::clamp(width, kMin, kMax));
    if (m_store)
        m_store->saveTableColumnWidths(m_table, m_widths);
}

} // namespace app::cash_reports
