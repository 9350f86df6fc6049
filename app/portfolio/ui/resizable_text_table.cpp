/*
 * Fills a table widget once from the given texts and then manages only its column widths. The
 * constructor takes the widths kept under the table's key or shares out the parent's width, and
 * from then on each column resize stores the full list of widths again. An event filter on the
 * parent passes its new width to setAvailableWidth(), which replaces all widths with equal shares
 * from shareOf(). sizeHint() asks for the height of all rows, so the surroundings do the vertical
 * scrolling.
 */
#include "app/portfolio/ui/resizable_text_table.h"

#include <QEvent>
#include <QHeaderView>
#include <QScrollBar>
#include <algorithm>

namespace app::portfolio::ui {

ResizableTextTable::ResizableTextTable(const PositionTable& table,
                                       QHash<QString, QList<int>>* widths, QWidget* parent)
    : QTableWidget(parent)
    , m_key(table.key)
    , m_hasTotals(table.totals.has_value()) {
    setObjectName(QStringLiteral("positionTable_") + table.key);
    const int columns = int(table.titles.size());
    setColumnCount(columns);
    setRowCount(int(table.rows.size()) + (m_hasTotals ? 1 : 0));
    setHorizontalHeaderLabels(table.titles);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::NoSelection);
    setFocusPolicy(Qt::NoFocus);
    setAlternatingRowColors(true);
    setWordWrap(false);
    verticalHeader()->hide();
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    QHeaderView* header = horizontalHeader();
    header->setSectionResizeMode(QHeaderView::Interactive);
    header->setMinimumSectionSize(60);
    header->setMaximumSectionSize(800);
    header->setStretchLastSection(false);
    QFont bold = font();
    bold.setBold(true);
    header->setFont(bold);

    const auto alignOf = [&](int c) {
        return c < table.leadingTextColumns ? Qt::AlignLeft | Qt::AlignVCenter
                                            : Qt::AlignRight | Qt::AlignVCenter;
    };
    for (int r = 0; r < table.rows.size(); ++r)
        for (int c = 0; c < columns; ++c) {
            // A row with fewer texts than there are titles gives an empty text for the rest, which
            // is shown as "-".
            const QString text = table.rows[r].value(c);
            auto* item = new QTableWidgetItem(text.isEmpty() ? QStringLiteral("-") : text);
            item->setTextAlignment(alignOf(c));
            setItem(r, c, item);
        }
    if (m_hasTotals) {
        // The totals come right after the data, at the extra row counted in setRowCount(): with 7
        // data rows that is index 7.
        const int r = int(table.rows.size());
        QColor band = palette().color(QPalette::Highlight);
        band.setAlphaF(0.08);
        for (int c = 0; c < columns; ++c) {
            // A totals cell without a figure stays empty.
            auto* item = new QTableWidgetItem(table.totals->value(c));
            item->setTextAlignment(alignOf(c));
            item->setFont(bold);
            item->setBackground(band);
            setItem(r, c, item);
        }
    }

    // Widths: those kept for the key, else the available width shared (60..400 each).
    const QList<int> kept = widths ? widths->value(m_key) : QList<int>();
    // Remembered so that a first resize event with this same width does not replace the kept
    // widths.
    m_lastAvailable = parent ? parent->width() : -1;
    const int share = shareOf(m_lastAvailable);
    // Kept widths are brought into the header's range, 30 becoming 60 and 900 becoming 800.
    // Columns beyond the kept list get the share.
    for (int c = 0; c < columns; ++c)
        setColumnWidth(c, c < kept.size() ? std::clamp(kept[c], 60, 800) : share);
    // The space it is given is its parent's width (the scroll view's viewport it was made
    // against, until the layout takes it over): a change of it shares the width out again.
    if (parent) {
        // The watched widget stays the constructor's parent, even if the table is later put under
        // another one.
        m_available = parent;
        parent->installEventFilter(this);
    }
    // Connected only now, so the widths set above are not stored as if they had been dragged. The
    // handler holds the bare pointer, so the hash must outlive the table.
    if (widths)
        connect(header, &QHeaderView::sectionResized, this, [this, widths](int, int, int) {
            QList<int> now;
            for (int c = 0; c < columnCount(); ++c)
                now.append(columnWidth(c));
            widths->insert(m_key, now);
        });
}

// Without columns the early return avoids a division by zero. A width of 900 gives 4 columns 225
// each; 2 columns would get 450 and are held to 400, and 20 would get 45 and are raised to 60. An
// unknown width, 0 or less, gives 140.
int ResizableTextTable::shareOf(int available) const {
    const int columns = columnCount();
    if (!columns)
        return 140;
    return available > 0 ? std::clamp(available / columns, 60, 400) : 140;
}

void ResizableTextTable::setAvailableWidth(int available) {
    // A parent that changes only its height ends here, which is what keeps dragged widths in
    // place.
    if (available == m_lastAvailable)
        return;
    m_lastAvailable = available;
    // Every column, dragged ones too: the table starts over for its new room.
    const int share = shareOf(available);
    // These changes fire sectionResized too, so the equal shares also replace the widths stored
    // under the key.
    for (int c = 0; c < columnCount(); ++c)
        setColumnWidth(c, share);
}

bool ResizableTextTable::eventFilter(QObject* watched, QEvent* event) {
    // The event is only observed: it still goes on to the base class, whose answer is returned.
    if (event->type() == QEvent::Resize && watched == m_available)
        setAvailableWidth(static_cast<QWidget*>(watched)->width());
    return QTableWidget::eventFilter(watched, event);
}

QStringList ResizableTextTable::rowTexts(int row) const {
    QStringList out;
    // A cell without an item gives an empty text, so the list has one entry per column even for a
    // row that does not exist.
    for (int c = 0; c < columnCount(); ++c)
        out.append(item(row, c) ? item(row, c)->text() : QString());
    return out;
}

QSize ResizableTextTable::sizeHint() const {
    // As high as all its rows: the dialog's body scrolls, not the table.
    int h = horizontalHeader()->height() + 2 * frameWidth();
    for (int r = 0; r < rowCount(); ++r)
        h += rowHeight(r);
    // Room for the sideways scroll bar is always included, so that it does not cover the last row
    // when it appears. Header 30, frame 1, five rows of 30 and a bar of 15 make 30 + 2 + 150 + 15
    // = 197.
    h += horizontalScrollBar()->sizeHint().height();
    return QSize(QTableWidget::sizeHint().width(), h);
}

} // namespace app::portfolio::ui
