/*
 * Shows the market totals, the breadth of the market and a card per index on one scrolling page.
 * The constructor builds the fixed widgets once; after that `syncStatus` redraws the upper part
 * when the summary controller reports a change, and `syncCards` rewrites the cards when the home
 * controller names the index rows among its updated ids. The arrows change no widget themselves:
 * they ask the summary controller for another page. The breadth bar and the label row above it
 * take their widths from the same shares, which keeps the two aligned.
 */
#include "app/page_set/ui/indices_summary_page.h"

#include "app/core/format/number_format.h"
#include "app/market/market_overview_rows.h"
#include "app/page_set/home_page_controller.h"
#include "app/page_set/indices_summary_controller.h"
#include "app/page_set/ui/home_tab.h"
#include "app/session/pages/login_market_summary.h"
#include "app/ui_kit/ui/common/theme_colors.h"
#include "app/ui_kit/ui/controls/scroll_threshold.h"
#include "app/ui_kit/ui/controls/titled_page_bar.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace app::page_set::ui {

namespace kit = app::ui_kit::ui;

namespace {

// Fixed for both light and dark looks, while the segments on either side take their colours from
// the theme.
const QColor kUnchangedGrey(224, 224, 224);

// Rounds to a whole number in plain notation first, so a large value reaches the formatter as
// digits and not with an exponent: 1234567.8 goes in as "1234568".
QString compact(double v) {
    return core::formatCompactNumber(QString::number(v, 'f', 0));
}

// Zero counts as a gain here and gets the "+", though `changeColourOf` paints it neutral. A
// negative value gets no prefix and goes to the formatter with its own sign.
QString signedText(double v) {
    return (v >= 0 ? QStringLiteral("+") : QString()) + core::formatAmountValue(v);
}

// Above zero the gain colour, below it the loss colour; a zero change (or none readable) is
// neither, so it takes the neutral blue.
QColor changeColourOf(double v, const kit::ThemeColors& c) {
    if (v > 0)
        return c.rising();
    if (v < 0)
        return c.falling();
    return c.neutral();
}

// Gives an HTML fragment, so the label that shows it must be set to rich text. Both values go into
// one `arg` call, which fills the markers in a single pass: a "%" inside the text is not taken for
// a marker.
QString coloured(const QString& text, const QColor& c) {
    return QStringLiteral("<b style='color:%1'>%2</b>").arg(c.name(), text);
}

} // namespace

// Three segments weighted by the breadth shares: advanced, unchanged, declined.
class BreadthBar final : public QWidget {
public:
    explicit BreadthBar(QWidget* parent)
        : QWidget(parent) {
        setFixedHeight(8);
        setAccessibleName(QStringLiteral("Market breadth"));
    }
    // Stores the shares and asks for a repaint; the widths are worked out in `paintEvent`, so a
    // resize needs no further call.
    void setShares(std::array<int, 3> shares) {
        m_shares = shares;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath clip;
        // Clipping to one rounded outline rounds the outer ends of the bar and leaves the joints
        // between segments straight. The radius 4 is half the fixed height of 8.
        clip.addRoundedRect(QRectF(rect()), 4, 4);
        p.setClipPath(clip);
        const kit::ThemeColors c = kit::ThemeColors::of(this);
        const QColor colours[3] = {c.rising(), kUnchangedGrey, c.falling()};
        // A double, so the division below keeps its fraction. Shares 50, 10 and 40 on a bar 200
        // wide give segments of 100, 20 and 80.
        const double total = m_shares[0] + m_shares[1] + m_shares[2];
        double x = 0;
        for (int i = 0; i < 3; ++i) {
            const double w = width() * m_shares[std::size_t(i)] / total;
            p.fillRect(QRectF(x, 0, w, height()), colours[i]);
            // Each segment starts where the last one ended, in fractions of a pixel, so rounding
            // opens no gap between them.
            x += w;
        }
    }

private:
    // Three equal parts until the first `setShares`.
    std::array<int, 3> m_shares{1, 1, 1};
};

// The widgets come first, then the connections, then one call of each sync method. Those calls
// must stay last: they write to the tiles, labels and bar made above, and they show what the
// controllers already hold without waiting for the next signal.
IndicesSummaryPage::IndicesSummaryPage(IndicesSummaryController& summary, HomePageController& home,
                                       std::function<void()> back, QWidget* parent)
    : QWidget(parent)
    , m_summary(summary)
    , m_home(home) {
    setObjectName(QStringLiteral("indicesSummaryPage"));
    setAccessibleName(QStringLiteral("Indices Summary"));
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(
        new kit::TitledPageBar(QStringLiteral("Indices Summary"), std::move(back), this));
    auto* scroll = new QScrollArea(this);
    scroll->setAccessibleName(QStringLiteral("Indices Summary content"));
    // Lets the content take the width of the view, so the tiles and the bar follow the window.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    outer->addWidget(scroll, 1);
    m_backToTop = kit::makeBackToTopButton(scroll, this);
    outer->addWidget(m_backToTop, 0, Qt::AlignRight);
    auto* content = new QWidget(scroll);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(15, 20, 15, 20);

    auto* pager = new QHBoxLayout;
    auto* previous = new QToolButton(content);
    previous->setArrowType(Qt::LeftArrow);
    previous->setAccessibleName(QStringLiteral("Previous markets"));
    auto* next = new QToolButton(content);
    next->setArrowType(Qt::RightArrow);
    next->setAccessibleName(QStringLiteral("Next markets"));
    // Does nothing on page 0, the first page.
    connect(previous, &QToolButton::clicked, this, [this] {
        if (m_summary.marketStatusPage() > 0)
            m_summary.selectIndicesSummaryMarketPage(m_summary.marketStatusPage() - 1);
    });
    connect(next, &QToolButton::clicked, this, [this] {
        // Counted at the click and not kept, because the number of markets can change with each
        // refresh. With 3 pages, page 1 may move on to 2, and page 2 stays since 2 + 1 < 3 fails.
        const int pages = marketTotalsPageCount(int(m_summary.breadth().totalVolumeByMkt.size()),
                                                IndicesSummaryController::kTilesPerPage);
        if (m_summary.marketStatusPage() + 1 < pages)
            m_summary.selectIndicesSummaryMarketPage(m_summary.marketStatusPage() + 1);
    });
    auto* grid = new QGridLayout;
    grid->setSpacing(10);
    // The slots are made once and stay; `fillMarketTiles` puts the current page's markets into
    // them. Two to a row: slot 2 lands in row 1, column 0, and slot 3 beside it.
    for (int i = 0; i < IndicesSummaryController::kTilesPerPage; ++i) {
        QWidget* tile = marketSlot(QStringLiteral("Market tile %1").arg(i + 1), content);
        grid->addWidget(tile, i / 2, i % 2);
        m_tiles.append(tile);
    }
    pager->addWidget(previous);
    pager->addLayout(grid, 1);
    pager->addWidget(next);
    column->addLayout(pager);
    m_dots = marketSlot(QStringLiteral("Market pages"), content);
    column->addWidget(m_dots);
    column->addSpacing(20);
    // The label row: an empty part as wide as the advanced segment, then the label over the
    // unchanged and declined segments, so the text begins where the unchanged segment does.
    m_unchangedRow = new QWidget(content);
    m_unchangedRow->setAccessibleName(QStringLiteral("Unchanged row"));
    m_unchangedLayout = new QHBoxLayout(m_unchangedRow);
    m_unchangedLayout->setContentsMargins(0, 0, 0, 0);
    m_unchangedLayout->setSpacing(0);
    m_unchangedLead = new QWidget(m_unchangedRow);
    // The ignored width hint leaves the split of the row to the stretch factors alone. With a
    // normal policy the label's text would claim its own width and push the start of the text away
    // from the segment it belongs to.
    m_unchangedLead->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_unchangedLayout->addWidget(m_unchangedLead);
    m_unchanged = new QLabel(m_unchangedRow);
    m_unchanged->setAccessibleName(QStringLiteral("Unchanged"));
    m_unchanged->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_unchangedLayout->addWidget(m_unchanged);
    column->addWidget(m_unchangedRow);
    column->addSpacing(2);
    m_bar = new BreadthBar(content);
    column->addWidget(m_bar);
    m_counts = new QLabel(content);
    m_counts->setAccessibleName(QStringLiteral("Advanced and declined"));
    m_counts->setTextFormat(Qt::RichText);
    column->addWidget(m_counts);
    column->addSpacing(40);
    m_cardColumn = new QVBoxLayout;
    m_cardColumn->setSpacing(10);
    column->addLayout(m_cardColumn);
    // Takes up the height left over, so the cards stay at the top when there are few.
    column->addStretch(1);
    scroll->setWidget(content);

    connect(&m_summary, &IndicesSummaryController::updated, this, [this] { syncStatus(); });
    // The home controller reports other changes through the same signal; only the id of the index
    // rows leads to new card texts.
    connect(&m_home, &HomePageController::updated, this, [this](const QStringList& ids) {
        if (ids.contains(u"HomePageSliderExChange"))
            syncCards();
    });
    syncStatus();
    syncCards();
}

// Defined here and not in the header, since turning a `BreadthBar*` into a `QWidget*` needs the
// full class, which the header only declares.
QWidget* IndicesSummaryPage::breadthBar() const {
    return m_bar;
}

void IndicesSummaryPage::syncStatus() {
    const auto& b = m_summary.breadth();
    fillMarketTiles(m_tiles, m_dots, b.totalVolumeByMkt, m_summary.marketStatusPage());

    // One set of shares drives both the bar and the label row. With 50, 10 and 40 the empty lead
    // gets stretch 50 and the label 10 + 40 = 50, so the text begins at half the width, just where
    // the grey segment does.
    const auto shares = market::breadthShares(b);
    m_bar->setShares(shares);
    // A share of 0 or 1 hides the whole row, as the segment is then a sliver or absent.
    m_unchangedRow->setVisible(shares[1] > 1);
    m_unchangedLayout->setStretch(0, shares[0]);
    m_unchangedLayout->setStretch(1, shares[1] + shares[2]);
    m_unchanged->setText(QStringLiteral("Unchanged: ") + QString::number(b.unchanged));
    // Read anew at each sync, so the colours written into the HTML are those of the theme at that
    // moment.
    const kit::ThemeColors c = kit::ThemeColors::of(this);
    // A table of full width puts one count at the left edge and the other at the right within a
    // single label.
    m_counts->setText(QStringLiteral("<table width='100%'><tr><td>Advanced: %1</td>"
                                     "<td align='right'>Declined: %2</td></tr></table>")
                          .arg(coloured(QString::number(b.advanced), c.rising()),
                               coloured(QString::number(b.declined), c.falling())));
}

// Reuses the labels it has and makes more when the rows outnumber them: with 3 cards and 5 rows
// two are added and the first three get new texts. Card i shows row i, so the order of the feed is
// the order on the page.
void IndicesSummaryPage::syncCards() {
    const auto& rows = m_home.feed().indexRows();
    const kit::ThemeColors c = kit::ThemeColors::of(this);
    auto colourOf = [&c](double v) { return changeColourOf(v, c); };
    while (m_cards.size() < rows.size()) {
        auto* card = new QLabel(this);
        card->setTextFormat(Qt::RichText);
        card->setAccessibleName(QStringLiteral("Index card"));
        m_cardColumn->addWidget(card);
        m_cards.append(card);
    }
    for (int i = 0; i < rows.size(); ++i) {
        // The percent of the change takes its colour from the change itself, so the two match; the
        // percents of the high and low distances are coloured by their own sign. The twelve values
        // go in with one `arg` call, so a "%" in a percent text cannot be mistaken for a marker.
        const auto& r = rows.at(i);
        m_cards.at(i)->setText(
            QStringLiteral("<b>%1</b> %2 &nbsp; %3 %4<br>VOLUME %5 &nbsp; VALUE %6<br>"
                           "HIGH %7 %8 %9 &nbsp; LOW %10 %11 %12")
                .arg(r.code, core::formatAmountValue(r.current),
                     coloured(signedText(r.change), colourOf(r.change)),
                     coloured(core::parenPercentText(r.changePercent), colourOf(r.change)),
                     compact(double(r.volume)), compact(r.value), core::formatAmountValue(r.high),
                     coloured(signedText(r.highDistance), colourOf(r.highDistance)),
                     coloured(core::parenPercentText(r.highDistancePercent),
                              colourOf(r.highDistancePercent)),
                     core::formatAmountValue(r.low),
                     coloured(signedText(r.lowDistance), colourOf(r.lowDistance)),
                     coloured(core::parenPercentText(r.lowDistancePercent),
                              colourOf(r.lowDistancePercent))));
    }
}

} // namespace app::page_set::ui
