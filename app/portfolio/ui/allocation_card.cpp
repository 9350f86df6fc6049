/*
 * Draws one market's allocation as a card with metric chips above a list of horizontal bars. A
 * click on a chip only tells the controller the new chart focus. The controller's updated signal
 * then leads to rebuild, which checks the right chip, computes the bars and passes them to the
 * painting widget. That widget keeps its own copy of the bars and sets its height from their
 * number. Chip placement is separate and depends only on the card's width.
 */
#include "app/portfolio/ui/allocation_card.h"

#include "app/portfolio/account_position_controller.h"
#include "app/ui_kit/ui/common/theme_colors.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace app::portfolio::ui {

using app::ui_kit::ui::ThemeColors;
using app::ui_kit::ui::withAlpha;

namespace {
constexpr int kChipSpacing = 12;
// Used both for the card's margins and for the room reflowChips works with, so the two stay in
// agreement.
constexpr int kCardMarginX = 24;
} // namespace

// One painted row per bar: symbol, track with its fill, the metric's label.
class AllocationBarsView : public QWidget {
public:
    static constexpr int kRowHeight = 44;
    static constexpr int kSymbolWidth = 124;
    static constexpr int kLabelWidth = 156;

    explicit AllocationBarsView(QWidget* parent)
        : QWidget(parent) {
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    // The height follows the number of bars: 5 bars give 220 pixels and none gives 0. update() is
    // still needed, because new values with the same count don't change the size and so wouldn't
    // cause a repaint.
    void setBars(const QList<AllocationBar>& bars) {
        m_bars = bars;
        setFixedHeight(int(bars.size()) * kRowHeight);
        update();
    }
    QSize sizeHint() const override {
        return {kSymbolWidth + kLabelWidth + 160, int(m_bars.size()) * kRowHeight};
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const ThemeColors colours = ThemeColors::of(this);
        QFont bold = font();
        bold.setBold(true);
        // In a narrow card the symbol and label boxes give way before the bar does.
        const int symbolWidth = std::min(kSymbolWidth, width() / 5);
        const int labelWidth = std::min(kLabelWidth, width() / 4);
        const int trackLeft = symbolWidth + 12;
        // At width 400 the symbol box is 80 and the label box 100, so the track starts at 92 and
        // is 400 - 92 - 16 - 100 = 192 wide. At very small widths the sum goes below zero, and the
        // track is then held at 0.
        const int trackWidth = std::max(0, width() - trackLeft - 16 - labelWidth);
        for (int i = 0; i < m_bars.size(); ++i) {
            const AllocationBar& b = m_bars.at(i);
            const int top = i * kRowHeight;
            const QRect symbolBox(0, top, symbolWidth, kRowHeight);
            p.setFont(bold);
            p.setPen(colours.text);
            p.drawText(symbolBox, Qt::AlignVCenter | Qt::AlignLeft,
                       p.fontMetrics().elidedText(b.symbol, Qt::ElideRight, symbolWidth));
            const QRectF track(trackLeft, top + (kRowHeight - 28) / 2.0, trackWidth, 28);
            p.setPen(Qt::NoPen);
            p.setBrush(withAlpha(colours.border, 0.6));
            p.drawRoundedRect(track, 8, 8);
            const QColor sign = b.negative ? colours.falling() : colours.rising();
            // A bar with no fill shows the bare track. The clamp keeps a fraction above 1 from
            // running into the label; 0.25 of a 192 wide track paints 48.
            if (b.fill > 0) {
                QRectF fill = track;
                fill.setWidth(track.width() * std::clamp(b.fill, 0.0, 1.0));
                p.setBrush(withAlpha(sign, 0.85));
                p.drawRoundedRect(fill, 8, 8);
            }
            // The symbol was drawn in bold, so the normal font must be back before the label is
            // measured and elided.
            p.setFont(font());
            p.setPen(b.labelColoured ? sign : colours.text);
            const QRect labelBox(width() - labelWidth, top, labelWidth, kRowHeight);
            p.drawText(labelBox, Qt::AlignVCenter | Qt::AlignRight,
                       p.fontMetrics().elidedText(b.label, Qt::ElideRight, labelWidth));
        }
    }

private:
    QList<AllocationBar> m_bars;
};

// Any type other than 1 or 2 is titled as equity. The result also ends the card's object name, so
// changing a title changes that name too.
QString MarketAllocationCard::titleOf(int type) {
    switch (type) {
    case 1:
        return QStringLiteral("Future");
    case 2:
        return QStringLiteral("Leverage");
    default:
        return QStringLiteral("Equity");
    }
}

// The type is clamped to 0..2, so 7 acts as 2 and -1 as 0. Later calls to the controller use the
// clamped m_type.
MarketAllocationCard::MarketAllocationCard(DAccountPosition* controller, int type, QWidget* parent)
    : QWidget(parent)
    , m_controller(controller)
    , m_type(std::clamp(type, 0, 2))
    , m_chips(new QButtonGroup(this)) {
    setObjectName(QStringLiteral("allocationCard") + titleOf(m_type));
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(kCardMarginX, 20, kCardMarginX, 20);
    box->setSpacing(0);
    auto* title = new QLabel(titleOf(m_type), this);
    QFont bold = title->font();
    bold.setBold(true);
    bold.setLetterSpacing(QFont::AbsoluteSpacing, 0.4);
    title->setFont(bold);
    box->addWidget(title);
    box->addSpacing(12);
    m_chipGrid = new QGridLayout;
    m_chipGrid->setSpacing(kChipSpacing);
    const QStringList& labels = allocationMetricLabels();
    for (int i = 0; i < labels.size(); ++i) {
        auto* chip = new QPushButton(labels.at(i), this);
        chip->setCheckable(true);
        chip->setFlat(true);
        chip->setAccessibleName(labels.at(i));
        // The button id is the metric's index in the label list. The same number goes to
        // setChartFocus and comes back from metric(), so the order of the labels matters.
        m_chips->addButton(chip, i);
    }
    m_chips->setExclusive(true);
    box->addLayout(m_chipGrid);
    // The chips are in no layout until this call. m_chipColumns starts at 0, which no computed
    // column count equals, so the first pass always places them.
    reflowChips();
    box->addSpacing(20);
    m_barsView = new AllocationBarsView(this);
    box->addWidget(m_barsView);
    m_noData = new QLabel(kNoData, this);
    m_noData->setAlignment(Qt::AlignCenter);
    m_noData->setContentsMargins(0, 32, 0, 32);
    box->addWidget(m_noData);
    box->addStretch(1);

    // idClicked comes from clicks and not from setChecked, so the chip that rebuild checks isn't
    // reported back to the controller.
    connect(m_chips, &QButtonGroup::idClicked, this, [this](int id) {
        if (m_controller)
            m_controller->setChartFocus(m_type, id);
    });
    if (controller)
        connect(controller, &DAccountPosition::updated, this, [this](const QString& id) {
            // The bars stand at live prices, like the grids beside them.
            if (id == QLatin1String("allocation") || id == QLatin1String("chartFocus") ||
                id == QLatin1String("priceRevision") || id == QLatin1String("holdings") ||
                id == QLatin1String("openPositions"))
                rebuild();
        });
    rebuild();
}

void MarketAllocationCard::paintEvent(QPaintEvent* e) {
    QWidget::paintEvent(e);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const ThemeColors colours = ThemeColors::of(this);
    p.setPen(QPen(colours.cardOutline(), 1));
    p.setBrush(colours.surface);
    // A one pixel pen is centred on its path, so the half pixel inset keeps the outline inside the
    // widget instead of cutting it at the edge.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 16, 16);
}

void MarketAllocationCard::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    reflowChips();
}

// The chips keep their whole labels: on a narrow card they wrap into two rows (or one column)
// rather than squeezing each label under its text.
void MarketAllocationCard::reflowChips() {
    const QList<QAbstractButton*> chips = m_chips->buttons();
    if (chips.isEmpty())
        return;
    int widest = 0;
    for (QAbstractButton* chip : chips)
        widest = std::max(widest, chip->sizeHint().width());
    const int room = width() - 2 * kCardMarginX;
    const auto fits = [&](int columns) {
        return columns * widest + (columns - 1) * kChipSpacing <= room;
    };
    const int n = int(chips.size());
    // With four chips, the widest 100, one row needs 4 * 100 + 3 * 12 = 436. A card 400 wide has
    // room for 352, so two columns (212) are used; at 240 the room is 192 and one column is left.
    // An odd count rounds up, so the first row is the fuller one.
    const int columns = fits(n) ? n : fits((n + 1) / 2) ? (n + 1) / 2 : 1;
    // Resizes that keep the column count leave the grid untouched.
    if (columns == m_chipColumns)
        return;
    m_chipColumns = columns;
    for (QAbstractButton* chip : chips)
        m_chipGrid->removeWidget(chip);
    // With two columns, chip 3 goes to row 1, column 1. The stretch loop after this covers columns
    // 0 to n, so a stretch left from an earlier arrangement is cleared as well.
    for (int i = 0; i < n; ++i)
        m_chipGrid->addWidget(chips.at(i), i / columns, i % columns, Qt::AlignLeft);
    // The free room stays at the row's end, as beside a single row of chips.
    for (int c = 0; c <= n; ++c)
        m_chipGrid->setColumnStretch(c, c == columns ? 1 : 0);
}

// Without a controller the first metric counts as chosen.
int MarketAllocationCard::metric() const {
    return m_controller ? m_controller->chartFocus(m_type) : 0;
}

void MarketAllocationCard::rebuild() {
    const int m = metric();
    // An index with no chip gives a null button and leaves the checked chip as it is.
    if (QAbstractButton* chip = m_chips->button(m); chip && !chip->isChecked())
        chip->setChecked(true);
    m_bars = m_controller ? allocationBars(m_controller->liveAllocation(m_type), m)
                          : QList<AllocationBar>();
    // The bars are handed over before visibility changes, so the view already has its new height
    // when it appears. Exactly one of the bars and the no-data label is set visible.
    m_barsView->setBars(m_bars);
    m_barsView->setVisible(!m_bars.isEmpty());
    m_noData->setVisible(m_bars.isEmpty());
}

} // namespace app::portfolio::ui
