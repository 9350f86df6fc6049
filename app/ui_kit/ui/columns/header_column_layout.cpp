/*
 * Restores a header's column widths and order from a store, then saves them again whenever the
 * header reports a change. keepColumnLayout settles the column names and creates a keeper, whose
 * constructor sets the size limits, applies the stored layout and only then connects to the
 * header's signals. Widths and order are both matched by column name, so a saved layout does not
 * depend on logical positions.
 */
#include "app/ui_kit/ui/columns/header_column_layout.h"

#include "app/ui_kit/columns/column_layout_store.h"

#include <QHeaderView>

#include <algorithm>
#include <numeric>

namespace app::ui_kit::ui {

namespace {

// Lives as the header's child, so that it goes with the grid.
class HeaderColumnKeeper : public QObject {
public:
    HeaderColumnKeeper(QHeaderView& header, columns::ColumnLayoutStore& store, QString tableKey,
                       ColumnWidthLimits limits, QStringList names)
        : QObject(&header)
        , m_header(header)
        , m_store(store)
        , m_key(std::move(tableKey))
        , m_limits(limits)
        , m_names(std::move(names)) {
        header.setMinimumSectionSize(int(limits.min));
        header.setMaximumSectionSize(int(limits.max));
        apply();
        connect(&header, &QHeaderView::sectionResized, this, [this] {
            if (!m_applying)
                storeWidths();
        });
        connect(&header, &QHeaderView::sectionMoved, this, [this] {
            if (!m_applying)
                m_store.saveTableColumnOrder(m_key, visualOrder());
        });
    }

private:
    int count() const { return int(m_names.size()); }

    void apply() {
        m_applying = true;
        const QHash<QString, double> widths = m_store.readTableColumnWidths(m_key);
        for (int c = 0; c < count(); ++c) {
            const auto it = widths.constFind(m_names[c]);
            // A width stored under other limits is pulled into the present ones: with a maximum of
            // 500, a stored 620 is applied as 500. A column without a stored width keeps its size.
            if (it != widths.constEnd())
                m_header.resizeSection(c, int(std::clamp(*it, m_limits.min, m_limits.max)));
        }
        const QStringList order = m_store.readTableColumnOrder(m_key);
        if (!order.isEmpty()) {
            QList<int> logical(count());
            std::iota(logical.begin(), logical.end(), 0);
            // With columns A, B, C and a stored order of C, A, the ranks are 1, 3 and 0, which
            // gives C, A, B. Adding the order's size puts unknown columns behind all the stored
            // ones.
            const auto rank = [&](int c) {
                const qsizetype i = order.indexOf(m_names[c]);
                return i >= 0 ? i : order.size() + c;
            };
            std::stable_sort(logical.begin(), logical.end(),
                             [&](int a, int b) { return rank(a) < rank(b); });
            // Filling places from the left means a moved section comes from its target place or
            // from further right, so the places already filled stay as they are.
            for (int visual = 0; visual < count(); ++visual)
                m_header.moveSection(m_header.visualIndex(logical[visual]), visual);
        }
        m_applying = false;
    }

    void storeWidths() {
        QHash<QString, double> widths;
        for (int c = 0; c < count(); ++c)
            widths.insert(m_names[c], m_header.sectionSize(c));
        m_store.saveTableColumnWidths(m_key, widths);
    }

    QStringList visualOrder() const {
        QStringList out;
        for (int visual = 0; visual < count(); ++visual)
            out.append(m_names.value(m_header.logicalIndex(visual)));
        return out;
    }

    QHeaderView& m_header;
    columns::ColumnLayoutStore& m_store;
    QString m_key;
    ColumnWidthLimits m_limits;
    QStringList m_names;
    bool m_applying = false;
};

} // namespace

void keepColumnLayout(QHeaderView& header, columns::ColumnLayoutStore& store,
                      const QString& tableKey, ColumnWidthLimits limits, QStringList names) {
    // The header texts are read once, here, so a later change of text does not change the names
    // used for storing.
    if (names.isEmpty() && header.model()) {
        for (int c = 0; c < header.count(); ++c)
            names.append(header.model()->headerData(c, header.orientation()).toString());
    }
    new HeaderColumnKeeper(header, store, tableKey, limits, std::move(names));
}

} // namespace app::ui_kit::ui
