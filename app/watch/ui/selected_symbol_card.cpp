/*
 * Draws the detail column for one selected quote row, or a placeholder when there is none. The
 * constructor builds every label once and registers it by name in m_parts; showRow() then only
 * rewrites texts and colours through that map, and text() reads them back. The names therefore tie
 * the layout code, the field table in showRow() and callers together. The market and symbol kept
 * from the last row are what the order button sends out.
 */
#include "app/watch/ui/selected_symbol_card.h"

#include "app/portfolio/position_rows.h"
#include "app/ui_kit/ui/controls/app_button.h"
#include "app/ui_kit/ui/paint/painter_views.h"
#include "app/watch/ui/watch_cell_delegate.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>

namespace app::watch {

namespace pf = app::portfolio;

namespace {

// Parses a number that may carry grouping commas, so "1,234.50" gives 1234.5. The parser also
// accepts "nan" and "inf", which the finite check turns into 0 along with empty or unreadable
// text, so comparisons on the result count them as unchanged.
double numberOf(const QString& text) {
    bool ok = false;
    const double v = QString(text).remove(u',').toDouble(&ok);
    return ok && std::isfinite(v) ? v : 0.0;
}

QFrame* divider(QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFixedHeight(1);
    line->setStyleSheet(QStringLiteral("background: palette(mid); border: none;"));
    return line;
}

// Changes only the WindowText role, so it shows on labels that keep their default foreground role.
// Labels switched to the PlaceholderText role, such as the captions, would not react.
void setColour(QLabel* label, const QColor& colour) {
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, colour);
    label->setPalette(p);
}

// What each pair of the three sections shows: (label, field, is an amount).
struct Pair {
    // The key under which addSection() registered the value label, not a translated caption.
    const char* label;
    QuoteField field;
    // Picks the amount formatter for prices and the quantity formatter for volumes and trade
    // counts.
    bool amount;
};

} // namespace

// The arrow follows the net change, while the sign in the brackets follows the percentage on its
// own. Text that does not parse counts as 0 and gets neither arrow nor plus.
QString selectedChangeText(const QString& netChange, const QString& netChangePercentage) {
    const double change = numberOf(netChange);
    const double pct = numberOf(netChangePercentage);
    QString out;
    if (change > 0)
        out = QString::fromUtf8("↗ +");
    else if (change < 0)
        out = QString::fromUtf8("↘ ");
    // Only the plus has to be added here, since the number formatting writes a minus itself: 2.314
    // becomes "+2.31%" and -2.314 becomes "-2.31%".
    out += pf::formatPositionAmount(netChange) + QStringLiteral(" (") +
           (pct > 0 ? QStringLiteral("+") : QString()) + QString::number(pct, 'f', 2) +
           QStringLiteral("%)");
    return out;
}

SelectedSymbolCard::SelectedSymbolCard(WatchAppearance& appearance, QWidget* parent)
    : QWidget(parent)
    , m_appearance(appearance) {
    setObjectName(QStringLiteral("selectedSymbolCard"));
    setFixedWidth(kWidth);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_placeholder = new QLabel(kPlaceholder, this);
    m_placeholder->setAlignment(Qt::AlignCenter);
    m_placeholder->setForegroundRole(QPalette::PlaceholderText);
    outer->addWidget(m_placeholder, 1);

    auto* scroll = new QScrollArea(this);
    scroll->setAccessibleName(QStringLiteral("Selected symbol"));
    m_scroll = scroll;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    // Has to exist before the first addLabel() call, which makes each label a child of it.
    m_body = new QWidget(scroll);
    m_body->setAutoFillBackground(false);
    auto* col = new QVBoxLayout(m_body);
    col->setContentsMargins(14, 12, 14, 12);
    col->setSpacing(6);
    QLabel* header = addLabel(col, QStringLiteral("header"), 11, 600);
    header->setText(tr("SELECTED SYMBOL"));
    header->setForegroundRole(QPalette::PlaceholderText);
    auto* titleRow = new QHBoxLayout;
    // Passing no layout registers the label without placing it, so it can go into the title row by
    // hand.
    QLabel* symbol = addLabel(nullptr, QStringLiteral("symbol"), 18, 700);
    titleRow->addWidget(symbol);
    QLabel* badge = addLabel(nullptr, QStringLiteral("market"), 10, 600);
    badge->setContentsMargins(6, 1, 6, 1);
    titleRow->addWidget(badge);
    titleRow->addStretch(1);
    col->addLayout(titleRow);
    addLabel(col, QStringLiteral("name"), 12, 400)->setForegroundRole(QPalette::PlaceholderText);
    col->addWidget(divider(m_body));
    addLabel(col, QStringLiteral("last"), 22, 700);
    addLabel(col, QStringLiteral("change"), 13, 600);
    m_spark = new ui_kit::ui::SparklineView(m_body);
    m_spark->setObjectName(QStringLiteral("selectedSparkline"));
    m_spark->setMinimumHeight(48);
    col->addWidget(m_spark);
    col->addWidget(divider(m_body));
    addSection(col, tr("BOOK"), {{"Bid price", "Bid volume"}, {"Ask price", "Ask volume"}});
    col->addWidget(divider(m_body));
    addSection(col, tr("SESSION RANGE"), {{"Day high", "Day low"}, {"Upper cap", "Lower lock"}});
    col->addWidget(divider(m_body));
    addSection(col, tr("MARKET SNAPSHOT"),
               {{"Traded volume", "Trades"}, {"Average", "Prev close"}});
    col->addSpacing(8);
    m_order =
        new ui_kit::ui::AppButton(QString::fromUtf8("🛒  ") + tr("Open order ticket"), m_body);
    m_order->setObjectName(QStringLiteral("openOrderTicket"));
    m_order->setFontSpec(13, 600);
    // The symbol is read at the time of the tap, so the signal carries the row shown then; without
    // a row nothing is sent.
    m_order->setOnTap([this]() {
        if (!m_symbol.isEmpty())
            Q_EMIT orderTicketRequested(m_market, m_symbol);
    });
    col->addWidget(m_order);
    col->addStretch(1);
    // Handed over once its layout is filled, as a scroll area expects of its widget; the area owns
    // it from here.
    scroll->setWidget(m_body);
    outer->addWidget(scroll, 1);
    // The card starts with the placeholder; showRow() swaps the two.
    scroll->hide();
}

// Creates a plain-text label and registers it under its name. A name used twice would leave only
// the later label reachable through m_parts, so names must be unique across the card. Plain text
// keeps markup characters in a symbol name from being interpreted.
QLabel* SelectedSymbolCard::addLabel(QVBoxLayout* layout, const QString& name, int size,
                                     int weight) {
    auto* label = new QLabel(m_body);
    label->setObjectName(QStringLiteral("selected_") + name);
    label->setTextFormat(Qt::PlainText);
    QFont f = label->font();
    f.setPixelSize(size);
    f.setWeight(QFont::Weight(weight));
    label->setFont(f);
    if (layout)
        layout->addWidget(label);
    m_parts.insert(name, label);
    return label;
}

// Lays out two columns, each value under its caption. In BOOK, "Bid price" sits at row 0, column 0
// with its value at row 1, and "Ask price" starts at row 2. Each inner list must hold two texts,
// because both are indexed unchecked.
void SelectedSymbolCard::addSection(QVBoxLayout* layout, const QString& title,
                                    const QList<QStringList>& pairs) {
    QLabel* head = addLabel(layout, title, 11, 600);
    head->setText(title);
    head->setForegroundRole(QPalette::PlaceholderText);
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(2);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    int row = 0;
    for (const QStringList& pair : pairs) {
        for (int c = 0; c < 2; ++c) {
            // Only the caption is translated. The value label keeps the English text as its key,
            // so showRow() and text() find it in any language.
            auto* caption = new QLabel(tr(qPrintable(pair[c])), m_body);
            caption->setForegroundRole(QPalette::PlaceholderText);
            grid->addWidget(caption, row, c);
            QLabel* value = addLabel(nullptr, pair[c], 13, 600);
            grid->addWidget(value, row + 1, c);
        }
        row += 2;
    }
    layout->addLayout(grid);
}

void SelectedSymbolCard::paintEvent(QPaintEvent*) {
    // Framed in the watch's background and border colours (the theme's card and divider colours
    // when none is set).
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QColor fill = palette().color(QPalette::Base);
    // The see-through effect applies to the theme colour alone; a configured background replaces
    // it together with its own alpha.
    fill.setAlphaF(0.85f);
    if (const auto bg = m_appearance.slotColor(DWatchColorSlot::background))
        fill = QColor::fromRgba(*bg);
    QColor border = palette().color(QPalette::Mid);
    if (const auto b = m_appearance.slotColor(DWatchColorSlot::border))
        border = QColor::fromRgba(*b);
    p.setPen(QPen(border, 1));
    p.setBrush(fill);
    // The half-pixel inset centres the 1-pixel border on whole pixels and keeps it inside the
    // widget.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
}

// Asks for the hidden flag rather than actual visibility, so the answer is right even while the
// card itself is not on screen.
bool SelectedSymbolCard::showsPlaceholder() const {
    return !m_placeholder->isHidden();
}

// An unknown name gives an empty text. After the placeholder comes up, the labels still hold the
// texts of the last row.
QString SelectedSymbolCard::text(const QString& part) const {
    const QLabel* label = m_parts.value(part);
    return label ? label->text() : QString();
}

void SelectedSymbolCard::showRow(const std::optional<QuoteTick>& row, const QList<double>& points) {
    m_placeholder->setVisible(!row);
    m_scroll->setVisible(bool(row));
    if (!row) {
        // Clearing the symbol is what stops the order button from sending the previous row.
        m_market.clear();
        m_symbol.clear();
        return;
    }
    const QuoteTick& q = *row;
    // An empty market code is shown as REG, and the order signal carries the same value.
    m_market = q.marketCode().isEmpty() ? QStringLiteral("REG") : q.marketCode();
    m_symbol = q.symbolCode();
    const WatchCellColours colours = WatchCellColours::from(palette(), m_appearance);
    const double change = numberOf(q.get(QuoteField::netChange));
    const QColor changeColour = change > 0   ? colours.positive
                                : change < 0 ? colours.negative
                                             : palette().color(QPalette::PlaceholderText);
    m_parts["symbol"]->setText(m_symbol);
    m_parts["market"]->setText(m_market);
    // Colours spelt out: a style sheet would not see the panel's theme.
    m_parts["market"]->setStyleSheet(
        QStringLiteral("color: %1; border: 1px solid %2; border-radius: 5px;")
            .arg(palette().color(QPalette::Text).name(), palette().color(QPalette::Mid).name()));
    m_parts["name"]->setText(q.get(QuoteField::symbolName));
    m_parts["last"]->setText(pf::formatPositionAmount(q.get(QuoteField::lastTradePrice)));
    m_parts["change"]->setText(
        selectedChangeText(q.get(QuoteField::netChange), q.get(QuoteField::netChangePercentage)));
    setColour(m_parts["change"], changeColour);
    m_spark->setValues(std::vector<double>(points.begin(), points.end()), changeColour);

    // Each label must equal a key given to addSection() in the constructor, because the loop below
    // uses the label it looks up without a null check. A new field needs an entry in both places.
    static const Pair pairs[] = {
        {"Bid price", QuoteField::bidPrice, true},
        {"Bid volume", QuoteField::bidVolume, false},
        {"Ask price", QuoteField::askPrice, true},
        {"Ask volume", QuoteField::askVolume, false},
        {"Day high", QuoteField::highPrice, true},
        {"Day low", QuoteField::lowPrice, true},
        {"Upper cap", QuoteField::upperPrice, true},
        {"Lower lock", QuoteField::lowerPrice, true},
        {"Traded volume", QuoteField::volume, false},
        {"Trades", QuoteField::totalTrades, false},
        {"Average", QuoteField::avgPrice, true},
        {"Prev close", QuoteField::lastDayClosingPrice, true},
    };
    for (const Pair& pair : pairs) {
        QLabel* value = m_parts.value(QString::fromLatin1(pair.label));
        const QString raw = q.get(pair.field);
        value->setText(pair.amount ? pf::formatPositionAmount(raw)
                                   : pf::formatPositionQuantity(raw));
    }
    // These four colours depend on the part and not on its value, but are set with each row so
    // that they follow a changed theme or appearance.
    setColour(m_parts["Bid price"], colours.bid);
    setColour(m_parts["Ask price"], colours.ask);
    setColour(m_parts["Day high"], colours.positive);
    setColour(m_parts["Day low"], colours.negative);
}

} // namespace app::watch
