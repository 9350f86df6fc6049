/*
 * Builds a read-only table in two parts: one column of names at the left and a table of figures
 * beside it that scrolls sideways on its own. The constructor does nearly all the work: it makes
 * both parts through one helper, fills them row by row, then gives them the same row and header
 * heights. Each part is made as high as its rows, so neither needs to scroll vertically and no
 * link between their scroll positions is needed. Later only the border is painted.
 */
#include "app/orders/ui/scrolling_figure_table.h"

#include "app/research/ratio_groups.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <QScroller>
#include <QTableWidget>
#include <algorithm>

namespace app::orders::ui {

namespace {

QTableWidget* tablePart(int rows, int columns, const QString& name, QWidget* parent) {
    auto* t = new QTableWidget(rows, columns, parent);
    t->setAccessibleName(name);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionMode(QAbstractItemView::NoSelection);
    t->setFocusPolicy(Qt::NoFocus);
    t->setFrameShape(QFrame::NoFrame);
    t->setAlternatingRowColors(true);
    t->verticalHeader()->hide();
    t->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    t->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    t->horizontalHeader()->setHighlightSections(false);
    return t;
}

} // namespace

QString ScrollingFigureTable::valueText(const QString& value) {
    return value.isEmpty() ? QStringLiteral("-") : research::figureCellText(value);
}

ScrollingFigureTable::ScrollingFigureTable(const QStringList& columns, const QList<NamedRow>& rows,
                                           QWidget* parent)
    : QFrame(parent) {
    setAccessibleName(QStringLiteral("Figures"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(2, 2, 2, 2);
    row->setSpacing(0);

    // The widest of the titles and the rows decides the column count: 3 titles and a row of 5
    // values give 5 columns.
    qsizetype width = columns.size();
    for (const NamedRow& r : rows)
        width = std::max(width, r.second.size());
    m_names = tablePart(int(rows.size()), 1, QStringLiteral("Figure names"), this);
    m_figures = tablePart(int(rows.size()), int(width), QStringLiteral("Figure values"), this);
    m_names->setHorizontalHeaderLabels({QString()});
    QStringList titles = columns;
    // Without a label of its own a column's header shows its number, so the titles are filled up
    // with empty strings.
    while (titles.size() < width)
        titles << QString();
    m_figures->setHorizontalHeaderLabels(titles);
    m_names->setWordWrap(true);
    m_names->setTextElideMode(Qt::ElideRight);
    for (int r = 0; r < rows.size(); ++r) {
        auto* name = new QTableWidgetItem(rows[r].first);
        QFont f = name->font();
        f.setBold(true);
        name->setFont(f);
        name->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        m_names->setItem(r, 0, name);
        const QStringList& values = rows[r].second;
        // Cells past the end of a short row get no item and stay blank, while an empty value
        // within the row shows "-".
        for (int c = 0; c < values.size(); ++c) {
            auto* item = new QTableWidgetItem(valueText(values[c]));
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            m_figures->setItem(r, c, item);
        }
    }
    // Room for a name of two lines in every row of both parts, and one header height.
    const int lines = m_names->fontMetrics().lineSpacing();
    // A line spacing of 16 gives rows of 40 pixels.
    const int rowHeight = 2 * lines + 8;
    m_names->verticalHeader()->setDefaultSectionSize(rowHeight);
    m_figures->verticalHeader()->setDefaultSectionSize(rowHeight);
    m_figures->resizeColumnsToContents();
    // Each header would otherwise take its own height, and the first rows of the two parts would
    // not start level.
    const int header = std::max(m_names->horizontalHeader()->sizeHint().height(),
                                m_figures->horizontalHeader()->sizeHint().height());
    m_names->horizontalHeader()->setFixedHeight(header);
    m_figures->horizontalHeader()->setFixedHeight(header);
    m_names->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_names->resizeColumnToContents(0);
    // A name column measured at 90 pixels becomes 120 and one of 300 becomes 220, where longer
    // names wrap and then end in an ellipsis.
    m_names->setColumnWidth(0, std::clamp(m_names->columnWidth(0), 120, 220));
    m_names->setFixedWidth(m_names->columnWidth(0));
    m_figures->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_figures->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    // The figures take what width is left beside the names and scroll within it.
    m_figures->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    m_figures->setMinimumWidth(60);
    QScroller::grabGesture(m_figures->viewport(), QScroller::LeftMouseButtonGesture);
    // A header of 24 and five rows of 40 give 224 pixels.
    const int body = header + rowHeight * int(rows.size());
    // The names' part stands as high as the figures' part without its scroll bar.
    m_names->setFixedHeight(body);
    m_figures->setFixedHeight(body + m_figures->horizontalScrollBar()->sizeHint().height());
    row->addWidget(m_names, 0, Qt::AlignTop);
    row->addWidget(m_figures, 1, Qt::AlignTop);
    // The 4 is the layout's top and bottom margin of 2 each.
    setFixedHeight(m_figures->height() + 4);
}

void ScrollingFigureTable::paintEvent(QPaintEvent*) {
    // A rounded border in the theme's line colour (a style sheet here would restyle the tables).
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(palette().color(QPalette::Mid), 1));
    p.setBrush(Qt::NoBrush);
    // The half-pixel inset keeps the whole one-pixel line inside the widget instead of cutting off
    // its outer half.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
}

} // namespace app::orders::ui
