/*
 * Shows sector volumes as four summary cards, a distribution chart, a row of ring tiles and a
 * table. The constructor builds the fixed frame once; refresh() then fills it from the
 * controller's current rows whenever the controller reports a change or the palette changes. The
 * distribution rows and ring tiles are thrown away and rebuilt on each refresh that has rows,
 * while the cards and table are updated in place. The layout has a wide and a narrow form, and
 * arrange() moves the same widgets between them. The read-back methods at the end report what the
 * widgets currently show.
 */
#include "app/market/ui/sector_analytics_window.h"
#include "app/ui_kit/ui/common/accessible_alert.h"

#include "app/market/ui/market_window_parts.h"
#include "app/portfolio/position_rows.h"
#include "app/ui_kit/ui/common/theme_colors.h"
#include "app/ui_kit/ui/paint/painter_views.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <cmath>

namespace app::market {

namespace {

using ui_kit::ui::ThemeColors;
using ui_kit::ui::withAlpha;

// The accent laid over the surface at an opacity.
QColor accentTint(const ThemeColors& t, double opacity) {
    // Mixes each channel into an opaque colour instead of using alpha. With an accent channel of
    // 200, a surface channel of 100 and opacity 0.12 the result is 24 + 88 = 112.
    const QColor a = t.accent;
    const QColor s = t.surface;
    const auto mix = [opacity](int x, int y) {
        return int(std::lround(x * opacity + y * (1 - opacity)));
    };
    return QColor(mix(a.red(), s.red()), mix(a.green(), s.green()), mix(a.blue(), s.blue()));
}

// NaN and infinities become 0, since std::clamp would let NaN through to the painting; 1.2 becomes
// 1.
double clampedFraction(double f) {
    return std::isfinite(f) ? std::clamp(f, 0.0, 1.0) : 0.0;
}

// A track with the filled fraction from the left.
void setProportion(SegmentBar* bar, double fraction, bool rest = false) {
    // The two flexes add up to 1, so a fraction of 0.25 fills a quarter of the bar. `rest` swaps
    // the full accent for a paler tint that still stands out from the 0.12 track.
    const double f = clampedFraction(fraction);
    bar->setSegments(
        {{f, [rest](const ThemeColors& t) { return rest ? accentTint(t, 0.32) : t.accent; }},
         {1 - f, [](const ThemeColors& t) { return accentTint(t, 0.12); }}});
}

// A top symbol's share of its sector: the kit's progress ring with the share written in it,
// the symbol under it and its volume over the sector's name.
class RingTile : public QWidget {
public:
    // Copies what it needs out of the row and keeps no reference to it. The figures never change
    // afterwards; refresh() replaces the tile instead.
    RingTile(const SectorPerformanceRow& row, QWidget* parent)
        : QWidget(parent) {
        const double share = topSymbolShare(row);
        setMinimumSize(120, 140);
        setAccessibleName(row.itemName + QStringLiteral(" share of ") + row.sectorName);
        auto* col = new QVBoxLayout(this);
        col->setContentsMargins(4, 8, 4, 6);
        col->setSpacing(2);
        auto* ring = new app::ui_kit::ui::ProgressRingView(this);
        ring->setFixedSize(78, 78);
        ring->setValue(share);
        // The layout sits on the ring itself, so the label is centred over the painted ring.
        auto* inRing = new QVBoxLayout(ring);
        inRing->setContentsMargins(0, 0, 0, 0);
        auto* percent = new QLabel(app::ui_kit::ui::ProgressRingView::percentText(share), ring);
        percent->setObjectName(QStringLiteral("ringShare"));
        percent->setAlignment(Qt::AlignCenter);
        QFont bold = percent->font();
        bold.setBold(true);
        percent->setFont(bold);
        inRing->addWidget(percent);
        col->addWidget(ring, 0, Qt::AlignHCenter);
        m_name = new QLabel(this);
        m_name->setObjectName(QStringLiteral("ringSymbol"));
        m_name->setAlignment(Qt::AlignCenter);
        m_name->setFont(bold);
        // The full text is kept apart from the label, which may hold a shortened form that could
        // not be widened again.
        m_nameText = row.itemName;
        col->addWidget(m_name);
        m_caption = new QLabel(this);
        m_caption->setObjectName(QStringLiteral("ringCaption"));
        m_caption->setAlignment(Qt::AlignCenter);
        m_captionText = formatCompactVolume(parseGroupedNumber(row.maxVol)) +
                        QStringLiteral(" / ") + row.sectorName;
        // The muted colour comes from the parent, because the label's own palette is the one being
        // changed. Setting a palette is itself a palette change, so it is written only when the
        // colour differs.
        ui_kit::ui::onPaletteChanges(m_caption, [](QWidget* w) {
            const QColor muted = ThemeColors::of(w->parentWidget()).muted;
            QPalette pal = w->palette();
            if (pal.color(QPalette::WindowText) != muted) {
                pal.setColor(QPalette::WindowText, muted);
                w->setPalette(pal);
            }
        });
        col->addWidget(m_caption);
        col->addStretch(1);
        // The final width is not known yet; resizeEvent shortens the texts again once the layout
        // has sized the tile.
        elide();
    }

protected:
    void resizeEvent(QResizeEvent*) override { elide(); }
    void paintEvent(QPaintEvent*) override {
        const ThemeColors t = ThemeColors::of(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(accentTint(t, 0.12));
        p.drawRoundedRect(rect(), 6, 6);
    }

private:
    void elide() {
        // The 8 px are the column's left and right margins of 4 each: a tile 120 px wide leaves
        // 112 for text. The lower bound keeps a very narrow tile from asking for a negative width.
        const int room = std::max(0, width() - 8);
        m_name->setText(m_name->fontMetrics().elidedText(m_nameText, Qt::ElideRight, room));
        m_caption->setText(
            m_caption->fontMetrics().elidedText(m_captionText, Qt::ElideRight, room));
    }

    QLabel* m_name;
    QLabel* m_caption;
    QString m_nameText;
    QString m_captionText;
};

// The accessible name identifies the label's role and stays the same while its text changes.
QLabel* namedLabel(const QString& name, QWidget* parent, bool bold = false) {
    auto* l = new QLabel(parent);
    l->setAccessibleName(name);
    if (bold) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    return l;
}

// takeAt hands over the layout item, so it is deleted here. Its widget goes through deleteLater
// and remains a child of its parent until the event loop runs, though no longer in the layout.
// Nested layouts are not descended into.
void clearLayout(QLayout* layout) {
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* w = item->widget())
            w->deleteLater();
        delete item;
    }
}

} // namespace

// The boxes created without a parent get one when they are added to a layout further down: the
// card and chart boxes through the content column, the two chart panels through arrange(). m_body
// and m_distributionRows stay null until they are built, so nothing may call refresh() before
// then.
SectorVolumeAnalyticsWindow::SectorVolumeAnalyticsWindow(SectorPerformanceController& controller,
                                                         QWidget* parent)
    : QWidget(parent)
    , m_controller(&controller)
    , m_error(new app::ui_kit::ui::ErrorLine(this))
    , m_body(nullptr)
    , m_concentrationBar(nullptr)
    , m_distribution(new QWidget)
    , m_distributionRows(nullptr)
    , m_concentration(new QWidget)
    , m_tiles(new QWidget)
    , m_summary(namedLabel(QStringLiteral("Concentration summary"), this))
    , m_table(marketTable(
          {"SECTOR", "TOTAL VOLUME · MKT SHARE", "TOP SYMBOL", "SYMBOL VOL · SECTOR CONTRIB"},
          {5, 4, 2, 4}, {false, true, false, true}, QStringLiteral("Sector table"), this))
    , m_total(namedLabel(QStringLiteral("Total Records"), this))
    , m_footerBusy(marketBusyIndicator(QStringLiteral("Loading"), this))
    , m_cardsBox(new QWidget)
    , m_chartsBox(new QWidget) {
    setAccessibleName(QStringLiteral("Sector Performance"));
    QPalette errorInk = m_error->palette();
    errorInk.setColor(QPalette::WindowText, marketErrorColour());
    m_error->setPalette(errorInk);
    m_error->setAccessibleName(QStringLiteral("Error"));
    m_error->setWordWrap(true);

    // The position in this array is the card number that refresh() and cardTexts() use.
    static const char* const titles[] = {"TOTAL MARKET VOLUME", "MOST ACTIVE SECTOR",
                                         "TOP VOLUME LEADER", "VOLUME CONCENTRATION"};
    for (int c = 0; c < 4; ++c) {
        auto* card = new QFrame(m_cardsBox);
        card->setFrameShape(QFrame::StyledPanel);
        card->setAccessibleName(QLatin1String(titles[c]));
        auto* col = new QVBoxLayout(card);
        auto* head = new QHBoxLayout;
        // Label 0 is the title, 1 the short note beside it, 2 the bold main value and 3 the line
        // at the bottom.
        for (int i = 0; i < 4; ++i)
            m_cardLabels[c][i] = namedLabel(
                QLatin1String(titles[c]) + QStringLiteral(" ") + QString::number(i), card, i == 2);
        m_cardLabels[c][0]->setText(QLatin1String(titles[c]));
        head->addWidget(m_cardLabels[c][0], 1);
        head->addWidget(m_cardLabels[c][1]);
        col->addLayout(head);
        col->addWidget(m_cardLabels[c][2]);
        if (c == 3) {
            m_concentrationBar =
                new SegmentBar(6, QStringLiteral("Top three sectors' share"), card);
            col->addWidget(m_concentrationBar);
        }
        col->addWidget(m_cardLabels[c][3]);
        m_cards[c] = card;
    }
    // Copied from a value label, so the larger font stays bold. Only cards 0 and 3 get it; the
    // values of the other two include a name and need more room.
    QFont big = m_cardLabels[0][2]->font();
    big.setPointSizeF(big.pointSizeF() * 1.4);
    m_cardLabels[0][2]->setFont(big);
    m_cardLabels[3][2]->setFont(big);

    auto* distCol = new QVBoxLayout(m_distribution);
    distCol->addWidget(marketSectionHeader(
        QStringLiteral("Sector Total Volume Distribution & Share"), m_distribution));
    // The rows have a layout of their own, so clearing them leaves the section header and the
    // stretch in place.
    m_distributionRows = new QVBoxLayout;
    m_distributionRows->setSpacing(8);
    distCol->addLayout(m_distributionRows);
    distCol->addStretch();
    m_distribution->setAccessibleName(QStringLiteral("Sector Total Volume Distribution & Share"));

    auto* concCol = new QVBoxLayout(m_concentration);
    concCol->addWidget(marketSectionHeader(
        QStringLiteral("Top Symbol Concentration vs Sector Volume"), m_concentration));
    // Constructing a layout with a widget installs it there, so it is reached later through
    // layout(). The two grids below work the same way, and arrange() relies on their being
    // QGridLayouts.
    new QHBoxLayout(m_tiles);
    m_tiles->layout()->setSpacing(16);
    concCol->addWidget(m_tiles);
    m_summary->setWordWrap(true);
    concCol->addWidget(m_summary);
    concCol->addStretch();
    m_concentration->setAccessibleName(QStringLiteral("Top Symbol Concentration vs Sector Volume"));

    new QGridLayout(m_cardsBox);
    new QGridLayout(m_chartsBox);
    m_table->verticalHeader()->setDefaultSectionSize(40);
    m_table->setMinimumHeight(320);

    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 12, 12);
    column->addWidget(m_cardsBox);
    column->addSpacing(10);
    column->addWidget(m_chartsBox);
    column->addSpacing(10);
    column->addWidget(m_table);
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    scroll->setWidget(content);
    scroll->setAccessibleName(QStringLiteral("Sector analytics"));
    // The scroll area becomes page 0 of the body, ahead of the busy and empty pages.
    m_body = marketListBody(scroll, QStringLiteral("Loading sectors"), this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 0);
    layout->addWidget(m_error);
    layout->addWidget(m_body, 1);
    layout->addLayout(marketListFooter(m_total, m_footerBusy));
    // resizeEvent arranges only when the width crosses the threshold, so the first placement has
    // to be made here.
    arrange();
    // `this` as the context object ends the connection when the window is destroyed.
    connect(&controller, &MarketListState::changed, this, [this] { refresh(); });
    // The total's accent colour is written into its rich text, so a theme change needs the text
    // built again, not just a repaint.
    ui_kit::ui::onPaletteChanges(this, [this](QWidget*) { refresh(); });
}

void SectorVolumeAnalyticsWindow::opened() {
    if (m_controller)
        m_controller->load();
}

// Rearranges only on crossing kWideWidth, which spares the grids a rebuild at each step of a drag.
void SectorVolumeAnalyticsWindow::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    const bool wide = width() >= kWideWidth;
    if (wide != m_wide) {
        m_wide = wide;
        arrange();
    }
}

// Each widget is taken out before it is added again, as a grid would otherwise hold two items for
// it. On the first call the removals find nothing, and adding the panels to the chart grid gives
// them their parent.
void SectorVolumeAnalyticsWindow::arrange() {
    auto* cards = static_cast<QGridLayout*>(m_cardsBox->layout());
    auto* charts = static_cast<QGridLayout*>(m_chartsBox->layout());
    for (int c = 0; c < 4; ++c) {
        cards->removeWidget(m_cards[c]);
        // Wide puts the cards in one row. Narrow makes two rows of two: card 3 lands at row 3 / 2
        // = 1, column 3 % 2 = 1.
        cards->addWidget(m_cards[c], m_wide ? 0 : c / 2, m_wide ? c : c % 2);
    }
    cards->setHorizontalSpacing(m_wide ? 20 : 10);
    cards->setVerticalSpacing(20);
    charts->removeWidget(m_distribution);
    charts->removeWidget(m_concentration);
    charts->addWidget(m_distribution, 0, 0);
    charts->addWidget(m_concentration, m_wide ? 0 : 1, m_wide ? 1 : 0);
    charts->setSpacing(20);
}

// Safe to call repeatedly: error, total and busy state are set first and apply to an empty result
// too, while the analytics are touched only when there are rows.
void SectorVolumeAnalyticsWindow::refresh() {
    if (!m_controller)
        return;
    const SectorPerformanceController& c = *m_controller;
    const ThemeColors t = ThemeColors::of(this);
    m_error->setText(c.errorText());
    m_error->setVisible(!c.errorText().isEmpty());
    const QList<SectorPerformanceRow>& rows = c.result().rows;
    m_total->setText(QStringLiteral("Total Records: <b><span style=\"color:%1\">%2</span></b>")
                         .arg(t.accent.name())
                         .arg(rows.size()));
    m_footerBusy->setVisible(c.isBusy());
    // Rows take precedence over the busy state, so a reload keeps the earlier figures on screen
    // and shows only the footer indicator. The busy page appears when there is nothing to show
    // yet.
    m_body->setCurrentIndex(!rows.isEmpty() ? 0 : c.isBusy() ? 1 : 2);
    // Has to come before the analytics: first() and the volumeLeader dereference below need at
    // least one row. The old card and chart contents stay in place, hidden behind the other page.
    if (rows.isEmpty())
        return;
    const SectorAnalytics a = computeSectorAnalytics(rows);
    const SectorPerformanceRow& active = a.rowsByVolume.first();
    const SectorPerformanceRow& leader = *a.volumeLeader;
    // Fills labels 1 to 3 of a card; label 0 keeps the title from the constructor.
    const auto set = [this](int card, const QString& pill, const QString& value,
                            const QString& subtitle) {
        m_cardLabels[card][1]->setText(pill);
        m_cardLabels[card][2]->setText(value);
        m_cardLabels[card][3]->setText(subtitle);
    };
    set(0, QString::number(rows.size()) + QStringLiteral(" sectors"),
        formatCompactVolume(a.totalVolume),
        QStringLiteral("Mean per sector ") + formatCompactVolume(a.meanVolume));
    set(1,
        formatSharePercent(a.shareOf(parseGroupedNumber(active.totVol))) + QStringLiteral(" share"),
        active.sectorName + u' ' + formatCompactVolume(parseGroupedNumber(active.totVol)),
        QStringLiteral("Top symbol ") + active.itemName);
    set(2, formatSharePercent(a.shareOf(parseGroupedNumber(leader.maxVol))),
        leader.itemName + u' ' + formatCompactVolume(parseGroupedNumber(leader.maxVol)),
        formatSharePercent(topSymbolShare(leader)) + QStringLiteral(" of ") + leader.sectorName);
    set(3, QStringLiteral("Top 3 sectors"),
        formatSharePercent(a.shareOf(a.topThreeVolume)) + QStringLiteral("   ") +
            formatCompactVolume(a.topThreeVolume) + QStringLiteral(" / ") +
            formatCompactVolume(a.totalVolume),
        {});
    SegmentBar::Segments stack;
    static const double kOpacity[] = {1.0, 0.7, 0.45};
    // With fewer than three sectors the stack simply has fewer segments before the remainder.
    for (qsizetype i = 0; i < std::min<qsizetype>(3, a.rowsByVolume.size()); ++i) {
        const double share = a.shareOf(parseGroupedNumber(a.rowsByVolume[i].totVol));
        const double opacity = kOpacity[i];
        // The flex is the share in thousandths, at least 1 so that a tiny sector still gets a
        // sliver: 0.4236 becomes 424 and 0.0002 becomes 1. The sum may pass 1000, which does no
        // harm because SegmentBar divides by the actual total. The opacity is captured by value
        // since the shade runs later, during painting.
        stack.append({std::max(1.0, std::round(share * 1000)),
                      [opacity](const ThemeColors& th) { return accentTint(th, opacity); }});
    }
    // The remainder follows the same minimum, so a thin pale end stays even when the top three
    // hold the whole volume.
    stack.append({std::max(1.0, std::round((1 - a.shareOf(a.topThreeVolume)) * 1000)),
                  [](const ThemeColors& th) { return accentTint(th, 0.12); }});
    static_cast<SegmentBar*>(m_concentrationBar)->setSegments(stack);

    clearLayout(m_distributionRows);
    const QList<SectorBar> bars = sectorDistributionBars(a);
    // Bars are measured against the longest bar, not the market total. The combined rest may
    // exceed the largest sector: with 50 for the largest and 80 for the rest, the scale is 80 and
    // the bars fill 0.625 and 1.
    double scale = a.largestSectorVolume;
    for (const SectorBar& b : bars)
        if (b.rest)
            scale = std::max(scale, b.volume);
    for (const SectorBar& b : bars) {
        auto* row = new QWidget(m_distribution);
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        auto* label = namedLabel(b.label, row, true);
        // The same 150 px serve as the label's width and the limit for shortening, so the bars
        // start in line whatever the name's length.
        label->setFixedWidth(150);
        label->setText(label->fontMetrics().elidedText(b.label, Qt::ElideRight, 150));
        auto* bar = new SegmentBar(12, b.label + QStringLiteral(" volume"), row);
        setProportion(bar, scale > 0 ? b.volume / scale : 0, b.rest);
        QString text = formatSharePercent(a.shareOf(b.volume)) + QStringLiteral(" (") +
                       formatCompactVolume(b.volume);
        // Closes the parenthesis opened above; the combined row also says how many sectors it
        // stands for.
        text += b.rest ? QStringLiteral(" · %1 sectors)").arg(b.sectors) : QStringLiteral(")");
        auto* figure = namedLabel(b.label + QStringLiteral(" share"), row);
        figure->setText(text);
        figure->setMinimumWidth(130);
        figure->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        line->addWidget(label);
        line->addWidget(bar, 1);
        line->addWidget(figure);
        m_distributionRows->addWidget(row);
    }

    clearLayout(m_tiles->layout());
    for (qsizetype i = 0; i < std::min<qsizetype>(4, a.rowsByTopSymbol.size()); ++i)
        m_tiles->layout()->addWidget(new RingTile(a.rowsByTopSymbol[i], m_tiles));
    m_summary->setText(concentrationSummary(a));

    // Comes before the cells because setMarketCell needs existing rows; it also drops rows left
    // over from a longer result.
    m_table->setRowCount(int(a.rowsByVolume.size()));
    for (int r = 0; r < a.rowsByVolume.size(); ++r) {
        const SectorPerformanceRow& s = a.rowsByVolume[r];
        setMarketCell(m_table, r, 0, s.sectorName, {}, true);
        // The quantity is formatted from the row's own text, while the share needs that text
        // parsed into a number first.
        setMarketCell(m_table, r, 1,
                      portfolio::formatPositionQuantity(s.totVol) + QStringLiteral("  ") +
                          formatSharePercent(a.shareOf(parseGroupedNumber(s.totVol))) +
                          QStringLiteral(" Mkt"),
                      {}, true);
        setMarketCell(m_table, r, 2, s.itemName, {}, true);
        setMarketCell(m_table, r, 3,
                      portfolio::formatPositionQuantity(s.maxVol) + QStringLiteral("  ") +
                          formatSharePercent(topSymbolShare(s)) + QStringLiteral(" share"));
    }
}

// Returns the texts in label order: title, note, value, bottom line. The card must be 0 to 3, as
// the index is not checked; card 3 has an empty last entry.
QStringList SectorVolumeAnalyticsWindow::cardTexts(int card) const {
    QStringList out;
    for (QLabel* l : m_cardLabels[card])
        out << l->text();
    return out;
}

// Walks the layout and not the panel's children, which may still include replaced rows waiting for
// deletion. Each row reads as name|figure, the order in which refresh() creates its labels, and a
// long name appears in its shortened form.
QStringList SectorVolumeAnalyticsWindow::distributionTexts() const {
    QStringList out;
    for (int i = 0; i < m_distributionRows->count(); ++i) {
        QWidget* row = m_distributionRows->itemAt(i)->widget();
        const QList<QLabel*> labels = row->findChildren<QLabel*>();
        QStringList parts;
        for (QLabel* l : labels)
            parts << l->text();
        out << parts.join(u'|');
    }
    return out;
}

QString SectorVolumeAnalyticsWindow::summaryText() const {
    return m_summary->text();
}

QString SectorVolumeAnalyticsWindow::bodyState() const {
    switch (m_body->currentIndex()) {
    case 0:
        return QStringLiteral("analytics");
    case 1:
        return QStringLiteral("busy");
    default:
        return QStringLiteral("No data");
    }
}

} // namespace app::market
