/*
 * Draws the market summary from a LoginMarketSummary it does not own, and rebuilds it whenever
 * that object asks. The arrow is worked out on every rebuild, while each half is emptied first and
 * filled again only if its own load has succeeded. The labels are the only record of the lines
 * shown: indexLines() and leaderLines() read them back from the widget tree, so a change in how
 * rebuild() nests its labels changes what they return.
 */
#include "app/session/pages/ui/login_top_section.h"

#include "app/core/format/number_format.h"
#include "app/session/pages/login_market_summary.h"
#include "app/session/pages/ui/page_set_widgets.h"
#include "app/session/ui/sign_in_widgets.h"
#include "app/ui_kit/display_rules/display_rules.h"
#include "app/ui_kit/ui/common/theme_colors.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QSvgRenderer>
#include <QVBoxLayout>
#include <cmath>

namespace app::session::ui {

namespace kit = app::ui_kit::ui;

namespace {

// Minimum height of the left half, which keeps its room while no index figures are there.
constexpr int kRowHeight = 95;

// Above zero, zero (or not a number), below zero.
QColor changeColourFor(double value, const kit::ThemeColors& c) {
    if (value > 0)
        return c.rising();
    if (value < 0)
        return c.falling();
    return c.neutral();
}

QLabel* colouredLabel(const QString& text, const QColor& colour, QWidget* parent, bool bold) {
    auto* label = new QLabel(text, parent);
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, colour);
    label->setPalette(pal);
    if (bold) {
        QFont f = label->font();
        f.setWeight(QFont::Bold);
        label->setFont(f);
    }
    return label;
}

// The packaged arrow drawn in one colour: its strokes take `colour`, the rest stays clear.
QPixmap tintedArrow(const QString& assetPath, const QColor& colour, const QSize& size,
                    qreal ratio) {
    // The image holds device pixels while the painter works in logical units: at a ratio of 1.5 a
    // 32 by 32 arrow gets 48 by 48 pixels and is still drawn into a 32 by 32 rectangle. Without
    // the ratio it would be scaled up and blurred.
    QImage image(size * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    QSvgRenderer svg(assetFile(assetPath));
    QPainter p(&image);
    if (svg.isValid())
        svg.render(&p, QRectF(QPointF(0, 0), QSizeF(size)));
    // SourceIn keeps the alpha already in the image and replaces its colour, so only the strokes
    // are tinted. If the SVG could not be read there is no alpha to fill and the result stays
    // clear.
    p.setCompositionMode(QPainter::CompositionMode_SourceIn);
    p.fillRect(QRectF(QPointF(0, 0), QSizeF(size)), colour);
    // The painter has to let go of the image before it is converted.
    p.end();
    return QPixmap::fromImage(image);
}

// Deletes the direct child widgets, which take their own children with them. The layout is not a
// widget, so it stays for the next lines, and each deleted widget drops out of it. Deleting at
// once, not on a later turn of the event loop, keeps old and new lines from standing side by side.
// The loop runs over a list of its own, so removing children does not disturb it.
void clear(QWidget* w) {
    for (QWidget* child : w->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        delete child;
}

} // namespace

LoginTopSection::LoginTopSection(LoginMarketSummary& summary, QWidget* parent)
    : QWidget(parent)
    , m_summary(summary) {
    setAccessibleName(QStringLiteral("Market summary"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    auto* header = new QHBoxLayout;
    auto* kse = new QHBoxLayout;
    kse->addStretch(1);
    kse->addWidget(pageText(QStringLiteral("KSE100"), 50, 700, this));
    m_arrow = new QLabel(this);
    m_arrow->setFixedSize(32, 32);
    m_arrow->setAlignment(Qt::AlignCenter);
    kse->addWidget(m_arrow);
    kse->addStretch(1);
    header->addLayout(kse, 1);
    header->addWidget(pageText(QStringLiteral("Market"), 50, 700, this), 1);
    column->addLayout(header);
    column->addSpacing(10);
    auto* halves = new QHBoxLayout;
    m_left = new QWidget(this);
    m_right = new QWidget(this);
    m_left->setMinimumHeight(kRowHeight);
    // The lines sit together at the top of their half, as tall as the leaders beside them may be.
    (new QVBoxLayout(m_left))->setAlignment(Qt::AlignTop);
    (new QVBoxLayout(m_right))->setAlignment(Qt::AlignTop);
    halves->addWidget(m_left, 1);
    halves->addSpacing(20);
    halves->addWidget(m_right, 1);
    column->addLayout(halves);
    // The signal carries the id of the part to refresh; other ids leave this section as it is.
    connect(&m_summary, &LoginMarketSummary::updateRequested, this, [this](const QString& id) {
        if (id == u"LoginPageTopSection")
            rebuild();
    });
    // Sets the first arrow, and shows whatever the summary already holds without waiting for a
    // signal.
    rebuild();
}

QColor LoginTopSection::arrowColour() const {
    return m_arrowColour;
}

QString LoginTopSection::arrowImagePath() const {
    return m_up ? QStringLiteral("assets/vectors/rounded_arrow_up.svg")
                : QStringLiteral("assets/vectors/rounded_arrow_down.svg");
}

QStringList LoginTopSection::indexLines() const {
    QStringList lines;
    // Children come in the order they were added, which is the order from top to bottom. A plain
    // label is a line by itself; any other widget is a row whose labels are joined by spaces, as
    // with "Volume" and its figure.
    for (auto* line : m_left->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (auto* label = qobject_cast<QLabel*>(line)) {
            lines << label->text();
            continue;
        }
        QStringList cells;
        for (auto* label : line->findChildren<QLabel*>())
            cells << label->text();
        lines << cells.join(u' ');
    }
    return lines;
}

QStringList LoginTopSection::leaderLines() const {
    QStringList lines;
    for (auto* line : m_right->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        QStringList cells;
        for (auto* label : line->findChildren<QLabel*>())
            cells << label->text();
        lines << cells.join(u' ');
    }
    return lines;
}

void LoginTopSection::rebuild() {
    const kit::ThemeColors c = kit::ThemeColors::of(this);
    const IndexStatistic& index = m_summary.index();
    const double percent = changePercentOf(index);
    // An empty change reads as 0: the up arrow in the zero colour.
    m_up = !(percent < 0);
    // A percent that is not finite is coloured as 0. So -0.4 gives the down arrow in the falling
    // colour, 0.4 the up arrow in the rising colour, and NaN the up arrow in the neutral one.
    m_arrowColour = changeColourFor(std::isfinite(percent) ? percent : 0, c);
    // Reads m_up, through arrowImagePath(), and m_arrowColour, so both must be set before this.
    m_arrow->setPixmap(
        tintedArrow(arrowImagePath(), m_arrowColour, m_arrow->size(), devicePixelRatioF()));
    m_arrow->setAccessibleName(m_up ? QStringLiteral("Index up") : QStringLiteral("Index down"));

    clear(m_left);
    if (m_summary.indexLoaded()) {
        auto* left = static_cast<QVBoxLayout*>(m_left->layout());
        left->addWidget(new QLabel(core::formatAmount(twoDecimals(index.currentIndex)), m_left));
        // The figures take their colour from the net change, the arrow above from the percent.
        const QColor sign =
            QColor::fromRgba(ui_kit::display_rules::signColorForValue(index.netChange, c.light));
        left->addWidget(colouredLabel(twoDecimals(index.netChange) + QLatin1Char(' ') +
                                          core::parenPercentText(percent),
                                      sign, m_left, false));
        // "Volume" and its figure with even space around them.
        auto* volume = new QWidget(m_left);
        volume->setObjectName(QStringLiteral("indexVolume"));
        auto* around = new QHBoxLayout(volume);
        around->setContentsMargins(0, 0, 0, 0);
        // Spare width is shared 1:2:1. With 80 pixels to spare, 20 go before the word, 40 between
        // the two and 20 after, so each label has 20 on either side.
        around->addStretch(1);
        around->addWidget(new QLabel(QStringLiteral("Volume"), volume));
        around->addStretch(2);
        around->addWidget(new QLabel(core::formatCompactNumber(index.volumeTraded), volume));
        around->addStretch(1);
        left->addWidget(volume);
    }
    clear(m_right);
    if (m_summary.leadersLoaded()) {
        auto* right = static_cast<QVBoxLayout*>(m_right->layout());
        // One row per leader, in the summary's order. The three cells have equal stretch, which
        // lines up symbol, price and volume from row to row though each row has a layout of its
        // own.
        for (const TopLeaderRow& row : m_summary.leaders()) {
            auto* line = new QWidget(m_right);
            auto* cells = new QHBoxLayout(line);
            cells->setContentsMargins(0, 0, 0, 0);
            const QColor colour =
                QColor::fromRgba(ui_kit::display_rules::signColorForValue(row.netChange, c.light));
            cells->addWidget(colouredLabel(row.symbol, colour, line, true), 1);
            auto* price = colouredLabel(core::formatAmount(row.price), colour, line, true);
            price->setAlignment(Qt::AlignCenter);
            cells->addWidget(price, 1);
            auto* volume = colouredLabel(core::formatCompactNumber(row.volume), colour, line, true);
            volume->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            cells->addWidget(volume, 1);
            right->addWidget(line);
        }
    }
}

} // namespace app::session::ui
