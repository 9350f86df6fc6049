/*
 * Shows account figures as a wrapping set of outlined cards, some with a single amount, some with
 * three and two with a ring. The constructor builds the cards once, and each builder stores its
 * value labels under a text key. setValues() finds them again by those keys, formats the amounts
 * and picks the colours, so the keys on both sides must match exactly. Height is handled apart
 * from this: resizes and layout requests lead to fitHeight(), which fixes the widget to the height
 * of its wrapped lines.
 */
#include "app/portfolio/ui/summary_cards.h"
#include "app/ui_kit/ui/common/window_scale.h"

#include "app/ui_kit/ui/common/flow_layout.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace app::portfolio::ui {

namespace {

QColor greenOf(bool dark) {
    return dark ? QColor(0x26, 0xA4, 0x74) : QColor(0x06, 0x7A, 0x52);
}
QColor redOf(bool dark) {
    return dark ? QColor(0xDD, 0x5F, 0x60) : QColor(0xBE, 0x22, 0x33);
}

QColor neutralOf(const QWidget* w) {
    return w->palette().color(QPalette::PlaceholderText);
}

// A rounded card outline in the window's palette. Painted rather than styled: a style sheet on
// the card would stop the window's theme palette from reaching the labels inside it.
class SummaryCardFrame : public QFrame {
public:
    using QFrame::QFrame;

protected:
    // QFrame's own painting is not called, so this outline is the only frame, and without a brush
    // the background behind the card shows through.
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(palette().color(QPalette::Mid), 1));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
    }
};

QFrame* framedCard(QWidget* parent) {
    auto* card = new SummaryCardFrame(parent);
    card->setObjectName(QStringLiteral("accountSummaryCard"));
    return card;
}

QLabel* boldLabel(QWidget* parent) {
    auto* label = new QLabel(QStringLiteral("0.00"), parent);
    label->setTextFormat(Qt::PlainText);
    QFont f = label->font();
    f.setWeight(QFont::Bold);
    label->setFont(f);
    return label;
}

QLabel* neutralLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    // The role, not a colour taken now: the label follows later theme changes.
    label->setForegroundRole(QPalette::PlaceholderText);
    return label;
}

} // namespace

// Turns the sign of an amount's text into a colour. No value means that the caller picks its own:
// the labels here keep the window's text colour, while other callers use value_or().
std::optional<QColor> colorForSignedText(const QString& text, bool darkTheme) {
    const int sign = signOfSignedText(text);
    if (sign > 0)
        return greenOf(darkTheme);
    if (sign < 0)
        return redOf(darkTheme);
    return std::nullopt;
}

bool isDarkPalette(const QWidget* widget) {
    // Lightness runs from 0 to 255, so a window colour in the lower half counts as dark.
    return widget->palette().color(QPalette::Window).lightness() < 128;
}

PlRing::PlRing(QWidget* parent)
    : QWidget(parent) {
    setFixedSize(112, 112);
}

void PlRing::setValue(double ratio, const QColor& colour) {
    // NaN or infinity, as from a division by zero, becomes 0, which gives an empty ring that reads
    // 0.0%.
    m_ratio = std::isfinite(ratio) ? ratio : 0.0;
    m_colour = colour;
    update();
}

double PlRing::fillFraction() const {
    // The ring shows only the size of the ratio, up to one full turn: -0.25 fills a quarter, and
    // 1.8 fills it all while centreText() still reads 180.0%.
    return std::clamp(std::abs(m_ratio), 0.0, 1.0);
}

QString PlRing::centreText() const {
    return QString::number(m_ratio * 100, 'f', 1) + QLatin1Char('%');
}

void PlRing::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // An inset of 5, half the pen width of 10, keeps the whole stroke inside the widget.
    const QRectF box = QRectF(rect()).adjusted(5, 5, -5, -5);
    QPen track(palette().color(QPalette::Mid), 10);
    p.setPen(track);
    p.drawEllipse(box);
    // A pen with round caps can leave a dot even for an arc of no length, so an empty ring draws
    // the track alone.
    if (fillFraction() > 0) {
        QPen fill(m_colour, 10, Qt::SolidLine, Qt::RoundCap);
        // Qt counts arcs in sixteenths of a degree, counterclockwise from three o'clock. The start
        // is therefore 90 * 16 = 1440 at the top, and a fraction of 0.25 gives a span of -1440, a
        // quarter turn clockwise.
        p.setPen(fill);
        // From twelve o'clock, clockwise.
        p.drawArc(box, 90 * 16, -int(std::lround(fillFraction() * 360 * 16)));
    }
    QFont f = font();
    f.setWeight(QFont::Bold);
    f.setPixelSize(22);
    p.setFont(f);
    p.setPen(palette().color(QPalette::WindowText));
    p.drawText(rect(), Qt::AlignCenter, centreText());
}

AccountSummaryCards::AccountSummaryCards(QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("accountSummaryCards"));
    // Its height is the wrapped cards' own, already at the window's factors.
    app::ui_kit::ui::keepWindowPixels(this);
    // A wrap, 20 apart both ways: as many cards on a line as the panel's width holds.
    auto* flow = new app::ui_kit::ui::FlowLayout(20, 20, this);
    flow->setAlignTop(true);
    m_flow = flow;
    const QString values[] = {QStringLiteral("Net Worth"), QStringLiteral("Ledger Balance"),
                              QStringLiteral("Tradable"), QStringLiteral("Drawable")};
    for (const QString& title : values)
        flow->addWidget(valueCard(title));
    flow->addWidget(
        groupCard(QStringLiteral("Holdings"),
                  {QStringLiteral("Value"), QStringLiteral("Invest"), QStringLiteral("P/L")}));
    flow->addWidget(
        groupCard(QStringLiteral("Leverage"),
                  {QStringLiteral("M2M"), QStringLiteral("Invest"), QStringLiteral("P/L")}));
    flow->addWidget(ringCard(QStringLiteral("Today's P/L")));
    flow->addWidget(ringCard(QStringLiteral("Total P/L")));
    // Fills the labels through the normal path, so they show formatted values and colours before
    // any data arrives.
    setValues(emptyAccountSummary(), PlTotals{});
}

void AccountSummaryCards::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    fitHeight();
}

bool AccountSummaryCards::event(QEvent* e) {
    // New figures change the cards' widths, and so the lines they wrap into.
    if (e->type() == QEvent::LayoutRequest)
        fitHeight();
    // The base class still gets the event, as the layout request needs its usual handling too.
    return QWidget::event(e);
}

void AccountSummaryCards::fitHeight() {
    // The panel's column and scroll view size by minimum heights, not by height-for-width: the
    // wrapped lines ask for their height here, so no card is cut at the bottom and no gap stays.
    const int needed = m_flow->heightForWidth(width());
    // setFixedHeight() can cause another layout request, which leads back here through event().
    // Setting the height only when it differs lets that cycle end.
    if (minimumHeight() != needed || maximumHeight() != needed)
        setFixedHeight(needed);
}

// Builds a card with one amount, whose title is also its key in m_values.
QWidget* AccountSummaryCards::valueCard(const QString& title) {
    QFrame* card = framedCard(this);
    card->setMinimumWidth(kValueCardMinWidth);
    auto* box = new QVBoxLayout(card);
    box->setSpacing(8);
    box->addWidget(neutralLabel(title, card));
    QLabel* value = boldLabel(card);
    box->addWidget(value);
    m_values.insert(title, value);
    return card;
}

// Builds a card with a heading and one column for each item, with dividers between the columns but
// none before the first.
QWidget* AccountSummaryCards::groupCard(const QString& title, const QStringList& items) {
    QFrame* card = framedCard(this);
    auto* box = new QVBoxLayout(card);
    box->setSpacing(16);
    auto* heading = boldLabel(card);
    heading->setText(title);
    QFont f = heading->font();
    f.setLetterSpacing(QFont::AbsoluteSpacing, 0.4);
    heading->setFont(f);
    heading->setForegroundRole(QPalette::Highlight);
    box->addWidget(heading);
    auto* row = new QHBoxLayout;
    for (int i = 0; i < items.size(); ++i) {
        if (i > 0) {
            auto* divider = new QFrame(card);
            divider->setFrameShape(QFrame::VLine);
            divider->setFixedHeight(42);
            row->addWidget(divider);
        }
        auto* column = new QVBoxLayout;
        column->setSpacing(8);
        // Only the shown text is in capitals; the key below keeps the item's own spelling.
        column->addWidget(neutralLabel(items[i].toUpper(), card));
        QLabel* value = boldLabel(card);
        column->addWidget(value);
        row->addLayout(column, 1);
        // The group's title goes in front because both groups have "Invest" and "P/L": the keys
        // become "Holdings/P/L" and "Leverage/P/L".
        m_values.insert(title + QLatin1Char('/') + items[i], value);
    }
    box->addLayout(row);
    return card;
}

QWidget* AccountSummaryCards::ringCard(const QString& title) {
    QFrame* card = framedCard(this);
    card->setMinimumWidth(kRingCardMinWidth);
    auto* row = new QHBoxLayout(card);
    row->setSpacing(24);
    auto* ring = new PlRing(card);
    row->addWidget(ring);
    auto* column = new QVBoxLayout;
    column->setSpacing(8);
    // Equal stretches above and below keep the title and amount centred beside the ring.
    column->addStretch(1);
    column->addWidget(neutralLabel(title, card));
    QLabel* value = boldLabel(card);
    column->addWidget(value);
    column->addStretch(1);
    row->addLayout(column, 1);
    // Label and ring share the title as key, each in its own map, so setValues() can update both
    // from one entry.
    m_values.insert(title, value);
    m_rings.insert(title, ring);
    return card;
}

void AccountSummaryCards::setValue(const QString& key, const QString& text,
                                   std::optional<QColor> colour) {
    // value() gives null for an unknown key, and the call then changes nothing.
    QLabel* label = m_values.value(key);
    if (!label)
        return;
    label->setText(text);
    // Only a signed value gets a colour of its own; the others keep following the window's text
    // colour (an empty palette resolves nothing, so every role stays inherited).
    QPalette p;
    if (colour)
        p.setColor(QPalette::WindowText, *colour);
    label->setPalette(p);
    // An invalid QColor stands for "no colour of its own". valueColour() returns the same for an
    // unknown key.
    m_colours.insert(key, colour.value_or(QColor()));
}

void AccountSummaryCards::setValues(const AccountSummary& s, const PlTotals& t) {
    // The theme is read once per call, and the green and red stay as set until the next call.
    const bool dark = isDarkPalette(this);
    setValue(QStringLiteral("Net Worth"), formatPositionAmount(s.netWorth), std::nullopt);
    setValue(QStringLiteral("Ledger Balance"), formatPositionAmount(s.ledgerBalance),
             colorForSignedText(s.ledgerBalance, dark));
    setValue(QStringLiteral("Tradable"), formatPositionAmount(s.tradableAmount), std::nullopt);
    setValue(QStringLiteral("Drawable"), formatPositionAmount(s.drawableAmount), std::nullopt);
    // The texts are references into the summary that was passed in, so this table must not outlive
    // the call.
    const struct {
        const char* key;
        const QString& text;
        bool signedValue;
    } items[] = {{"Holdings/Value", s.cdcAmt, false},
                 {"Holdings/Invest", s.collateralInvestment, false},
                 {"Holdings/P/L", s.collateralProfit, true},
                 {"Leverage/M2M", s.realizedPlAmt, false},
                 {"Leverage/Invest", s.leverageInvestment, false},
                 {"Leverage/P/L", s.leverageProfit, true}};
    for (const auto& item : items)
        setValue(QLatin1String(item.key), formatPositionAmount(item.text),
                 item.signedValue ? colorForSignedText(item.text, dark) : std::nullopt);
    // Unlike colorForSignedText(), this always gives a colour, because the ring needs one: an
    // amount of 0, NaN or infinity takes the muted one.
    const auto ringColour = [this, dark](double amount) {
        if (amount == 0 || !std::isfinite(amount))
            return neutralOf(this);
        return amount > 0 ? greenOf(dark) : redOf(dark);
    };
    const std::pair<const char*, std::pair<double, double>> rings[] = {
        {"Today's P/L", {t.todayAmount, t.todayRatio}},
        {"Total P/L", {t.totalAmount, t.totalRatio}}};
    for (const auto& [title, values] : rings) {
        const QColor colour = ringColour(values.first);
        setValue(QLatin1String(title), formatPositionAmountValue(values.first), colour);
        // The amount goes to the label and the ratio to the ring. The ring is used without a null
        // test, so both titles above must be ones that the constructor gave to ringCard().
        m_rings.value(QLatin1String(title))->setValue(values.second, colour);
    }
}

QString AccountSummaryCards::valueText(const QString& key) const {
    QLabel* label = m_values.value(key);
    return label ? label->text() : QString();
}

QColor AccountSummaryCards::valueColour(const QString& key) const {
    return m_colours.value(key);
}

} // namespace app::portfolio::ui
