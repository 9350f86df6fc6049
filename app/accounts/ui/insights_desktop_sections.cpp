/*
 * Shows one report as a chart card beside a grid card, or as a placeholder when the reply's first
 * table has no rows. Control runs through setReply, which takes down whatever is shown and builds
 * everything again from the new reply; the constructor calls it with an empty reply, so the
 * section starts on the placeholder. The section value picks the chart builder and card title in
 * lookOf and is passed on to the grid builder. The cards own the chart and the grid, and chart()
 * and grid() reach them through the cards, so they are null whenever the cards are.
 */
#include "app/accounts/ui/insights_desktop_sections.h"

#include "app/accounts/ui/insights_chart_view.h"
#include "app/ui_kit/ui/common/theme_colors.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPainter>
#include <QPainterPath>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace app::accounts::ui {

namespace kit = app::ui_kit::ui;

namespace {

// The alpha given to the accent colour behind selected rows, low enough for the text to stay
// readable.
constexpr double kSelectionShare = 0.2;

// Only the rows are ruled, in the divider colour: a line under each cell, none between columns.
class RowRule final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* p, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        // The base class paints first, so the rule lies on top of the cell's background and
        // selection colour instead of under them.
        QStyledItemDelegate::paint(p, option, index);
        // The view hands the same painter to one cell after another, so the pen must be put back
        // after the line.
        p->save();
        p->setPen(kit::ThemeColors::of(option.widget).border);
        p->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
        p->restore();
    }
};

// The title is a string literal read as Latin-1 in setReply, so it must stay within that character
// set. The function pointer lets setReply build the chart without knowing the section.
struct SectionLook {
    const char* chartTitle;
    InsightsChart (*chart)(const InsightsTable&);
};

SectionLook lookOf(InsightsSection section) {
    switch (section) {
    case InsightsSection::tradingHistory:
        return {"Trading History", buildTradingHistoryChart};
    case InsightsSection::markup:
        return {"Markup Details", buildMarkupChart};
    // Both leave the switch for the return below, so cgt gets the same look as fundsInOut. With no
    // default label, a compiler that checks enum switches can point out a newly added section.
    case InsightsSection::fundsInOut:
    case InsightsSection::cgt:
        break;
    }
    return {"Funds In/Out Details", buildFundsInOutChart};
}

} // namespace

InsightsSectionCard::InsightsSectionCard(const QString& title, QWidget* content, QWidget* parent)
    : QFrame(parent)
    , m_title(new QLabel(title, this))
    , m_content(content) {
    setAccessibleName(title);
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(14, 10, 14, 10);
    col->setSpacing(8);
    QFont f = m_title->font();
    f.setWeight(QFont::Bold);
    m_title->setFont(f);
    m_title->setAccessibleName(title);
    col->addWidget(m_title);
    // The card becomes the owner, so deleting the card deletes its chart or grid as well. The
    // content must not be null.
    content->setParent(this);
    // The stretch of 1 gives spare height to the content, while the title keeps its own.
    col->addWidget(content, 1);
}

void InsightsSectionCard::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Colours are looked up at each paint rather than stored, so a repaint after a theme change
    // uses the new ones.
    const kit::ThemeColors c = kit::ThemeColors::of(this);
    p.setPen(QPen(c.border, 1));
    p.setBrush(c.surface);
    // A 1-pixel pen is centred on its path, so the half-pixel inset keeps the border whole: on a
    // card 100 wide the path runs from 0.5 to 99.5 and the stroke covers 0 to 1 and 99 to 100.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kRadius, kRadius);
}

InsightsGridWrapper::InsightsGridWrapper(const InsightsGrid& grid, const QString& name,
                                         bool centred, QWidget* parent)
    : QTableWidget(int(grid.rows.size()), int(grid.columns.size()), parent) {
    setAccessibleName(name);
    setHorizontalHeaderLabels(grid.columns);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(kRowHeight);
    horizontalHeader()->setFixedHeight(kHeaderHeight);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // The built-in grid would also draw lines between columns; RowRule draws the horizontal ones
    // instead.
    setShowGrid(false);
    setFrameShape(QFrame::NoFrame);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    // A view does not take ownership of its delegate, so the table is passed as its parent.
    setItemDelegate(new RowRule(this));
    const kit::ThemeColors c = kit::ThemeColors::of(parent ? parent : this);
    QPalette pal = palette();
    pal.setColor(QPalette::Highlight, kit::withAlpha(c.accent, kSelectionShare));
    pal.setColor(QPalette::HighlightedText, c.text);
    setPalette(pal);
    for (int r = 0; r < grid.rows.size(); ++r)
        for (int col = 0; col < grid.columns.size(); ++col) {
            // A row with fewer values than there are columns gives empty cells here, since value()
            // returns a default instead of reading out of range.
            auto* item = new QTableWidgetItem(grid.rows.at(r).value(col));
            item->setTextAlignment(centred ? Qt::Alignment(Qt::AlignCenter)
                                           : (col == 0 ? Qt::AlignLeft : Qt::AlignRight) |
                                                 Qt::AlignVCenter);
            setItem(r, col, item);
        }
}

InsightsEmptyPlaceholder::InsightsEmptyPlaceholder(QWidget* parent)
    : QLabel(kText, parent) {
    setAccessibleName(kText);
    setAlignment(Qt::AlignCenter);
    QPalette p = palette();
    // QLabel draws plain text in the WindowText role, so changing that role alone mutes it.
    p.setColor(QPalette::WindowText, kit::ThemeColors::of(parent ? parent : this).muted);
    setPalette(p);
}

DesktopInsightsSection::DesktopInsightsSection(InsightsSection section, QWidget* parent)
    : QWidget(parent)
    , m_section(section) {
    setAccessibleName(insightsSectionTitle(section));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(kCardGap);
    // Must come last: setReply adds to the layout installed above and reads m_section.
    setReply({});
}

void DesktopInsightsSection::clear() {
    for (QWidget* w : {static_cast<QWidget*>(m_placeholder), static_cast<QWidget*>(m_chartCard),
                       static_cast<QWidget*>(m_gridCard)})
        if (w) {
            // deleteLater acts only once control is back in the event loop, so the old widgets are
            // taken out of the layout and hidden now; otherwise they would share the row with the
            // new ones until then.
            layout()->removeWidget(w);
            w->hide();
            w->deleteLater();
        }
    // Reset at once so that the accessors never return a widget that is waiting for deletion.
    m_placeholder = nullptr;
    m_chartCard = nullptr;
    m_gridCard = nullptr;
}

void DesktopInsightsSection::setReply(const InsightsReply& reply) {
    clear();
    auto* row = static_cast<QHBoxLayout*>(layout());
    // value(0) gives a default table when the reply has none, so a reply without tables and one
    // without rows both lead to the placeholder.
    const InsightsTable table = reply.tables.value(0);
    if (table.rows.isEmpty()) {
        m_placeholder = new InsightsEmptyPlaceholder(this);
        row->addWidget(m_placeholder, 1);
        return;
    }
    const SectionLook look = lookOf(m_section);
    const InsightsChartView::Look desktop{InsightsChartView::Orientation::columns, true, false,
                                          true};
    // Created without a parent; the card below adopts it.
    auto* chart = new InsightsChartView(look.chart(table), desktop);
    // A legend tap hides or shows its series here; nothing else depends on it.
    connect(chart, &InsightsChartView::legendTapped, chart, [chart](int series) {
        QSet<int> hidden;
        for (int s = 0; s < chart->chart().series.size(); ++s)
            if (!chart->seriesShown(s) != (s == series))
                hidden.insert(s);
        chart->setHiddenSeries(hidden);
    });
    m_chartCard = new InsightsSectionCard(QLatin1String(look.chartTitle), chart, this);
    auto* grid = new InsightsGridWrapper(insightsYearlyGrid(m_section, table),
                                         QStringLiteral("Yearly Breakdown"),
                                         m_section == InsightsSection::tradingHistory, this);
    m_gridCard = new InsightsSectionCard(QStringLiteral("Yearly Breakdown"), grid, this);
    // The stretch factors split what the gap leaves: a row 512 wide minus the 12 gap is shared as
    // 300 and 200, as long as the minimum sizes allow it.
    row->addWidget(m_chartCard, kChartFlex);
    row->addWidget(m_gridCard, kGridFlex);
}

InsightsChartView* DesktopInsightsSection::chart() const {
    // The card stores its content as a plain QWidget, hence the cast; there is no card while the
    // placeholder is shown.
    return m_chartCard ? qobject_cast<InsightsChartView*>(m_chartCard->content()) : nullptr;
}

InsightsGridWrapper* DesktopInsightsSection::grid() const {
    return m_gridCard ? qobject_cast<InsightsGridWrapper*>(m_gridCard->content()) : nullptr;
}

DesktopInsightsSection* desktopTradingHistorySection(QWidget* parent) {
    return new DesktopInsightsSection(InsightsSection::tradingHistory, parent);
}

DesktopInsightsSection* desktopMarkupSection(QWidget* parent) {
    return new DesktopInsightsSection(InsightsSection::markup, parent);
}

DesktopInsightsSection* desktopFundsInOutSection(QWidget* parent) {
    return new DesktopInsightsSection(InsightsSection::fundsInOut, parent);
}

} // namespace app::accounts::ui
