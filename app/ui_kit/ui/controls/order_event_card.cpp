/*
 * Holds the widgets that order screens are put together from: the event card, the quantity
 * stepper, the side selector, the image tile and the symbol header. Each builds its child widgets
 * once, in its constructor, from the values handed in, and passes user input on through callbacks
 * or a signal. For the event card, free functions first turn the order's texts into lines, an icon
 * and a side; its public constructor packs these for the protected one, which does the layout and
 * also serves derived cards.
 */
#include "app/ui_kit/ui/controls/order_event_card.h"

#include "app/core/format/number_format.h"
#include "app/ui_kit/display_rules/asset_locator.h"
#include "app/ui_kit/display_rules/display_rules.h"
#include "app/ui_kit/ui/common/theme_colors.h"
#include "app/ui_kit/ui/controls/index_cards.h"
#include "app/ui_kit/ui/controls/symbol_logo.h"
#include "app/ui_kit/ui/controls/text_form_field.h"

#include <QFontInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRadioButton>
#include <QResizeEvent>
#include <QSvgWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace app::ui_kit::ui {

namespace {

// Plain text is forced because QLabel otherwise guesses the format, and a name containing markup
// characters could be shown as rich text.
QLabel* plainLabel(const QString& text, QWidget* parent, Qt::Alignment align) {
    auto* l = new QLabel(text, parent);
    l->setTextFormat(Qt::PlainText);
    l->setAlignment(align | Qt::AlignVCenter);
    return l;
}

} // namespace

// The match is exact and minds the case: "buy" is not a buying side.
bool isBuyingOrderSide(const QString& sideText) {
    return sideText == QLatin1String("BUY") || sideText == QLatin1String("LBUY");
}

QString orderEventIconPath(const QString& sideText) {
    if (sideText == QLatin1String("LBUY"))
        return QStringLiteral("assets/vectors/notify_lbuy_icon.svg");
    if (sideText == QLatin1String("SELL"))
        return QStringLiteral("assets/vectors/notify_sell_icon.svg");
    if (sideText == QLatin1String("SHORT SELL"))
        return QStringLiteral("assets/vectors/notify_ssell_icon.svg");
    if (sideText == QLatin1String("LSELL"))
        return QStringLiteral("assets/vectors/notify_lsell_icon.svg");
    // "BUY" has no test of its own above; it ends here together with the unknown texts.
    return QStringLiteral("assets/vectors/notify_buy_icon.svg");
}

QStringList orderEventLeftLines(const OrderEventItem& item) {
    // The positions matter: the card sets entry 0 in bold beside the icon, and its public
    // constructor finds the remaining line as entry 2.
    return {item.market + u'\t' + item.symbol,
            QStringLiteral("Filled:\t") + core::formatQuantity(item.filledQty) +
                QStringLiteral(" @ ") + core::formatAmount(item.price),
            QStringLiteral("Remaining:\t") + core::formatQuantity(item.remainingQty) +
                QStringLiteral(" of ") + core::formatQuantity(item.orderedQty)};
}

QStringList orderEventRightLines(const OrderEventItem& item) {
    return {item.timeText, item.houseOrderId + QStringLiteral("\t\t") + item.clientCode};
}

OrderEventCard::OrderEventCard(const OrderEventItem& item, QWidget* parent)
    : OrderEventCard(Content{orderEventLeftLines(item), orderEventRightLines(item),
                             orderEventIconPath(item.sideText),
                             item.sideText.isEmpty() ? QStringLiteral("Side") : item.sideText,
                             isBuyingOrderSide(item.sideText)},
                     parent) {
    setAccessibleName(item.sideText + u' ' + item.symbol + QStringLiteral(" order"));
    // The remaining line gives way first when the card is narrow.
    if (QLabel* remaining = leftLine(2)) {
        remaining->setMinimumWidth(0);
        // Ignored takes the text's width out of the layout's reckoning, so a long line is cut
        // short and doesn't force the card wider.
        remaining->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    }
}

OrderEventCard::OrderEventCard(const Content& content, QWidget* parent)
    : QWidget(parent)
    , m_buying(content.buying)
    , m_icon(content.icon)
    , m_lines(content.left + content.right) {
    setObjectName(QStringLiteral("orderEventCard"));
    auto* row = new QHBoxLayout(this);
    // The left margin is 8 + 10 = 18, which keeps the text 10 pixels clear of the painted strip.
    row->setContentsMargins(kStripWidth + 10, 8, 10, 8);
    auto* left = new QVBoxLayout;
    left->setSpacing(2);
    m_right = new QVBoxLayout;
    m_right->setSpacing(2);
    for (int i = 0; i < content.left.size(); ++i) {
        QLabel* line = plainLabel(content.left.at(i), this, Qt::AlignLeft);
        m_left.append(line);
        // Only the first line shares its row with the icon; later ones go straight into the
        // column. The icon is made in that first pass, so content without left lines shows none.
        if (i > 0) {
            left->addWidget(line);
            continue;
        }
        QFont bold = line->font();
        bold.setWeight(QFont::Bold);
        line->setFont(bold);
        auto* head = new QHBoxLayout;
        head->setSpacing(10);
        head->addWidget(line);
        auto* icon = new QSvgWidget(AssetLocator::forInstalledProgram().resolve(m_icon), this);
        icon->setFixedSize(28, 28);
        icon->setAccessibleName(content.iconName);
        head->addWidget(icon);
        head->addStretch(1);
        left->addLayout(head);
    }
    for (int i = 0; i < content.right.size(); ++i) {
        QLabel* line = plainLabel(content.right.at(i), this, Qt::AlignRight);
        // The second right line, which holds the order id and client code for an order event,
        // stands out by its medium weight.
        if (i == 1) {
            QFont medium = line->font();
            medium.setWeight(QFont::Medium);
            line->setFont(medium);
        }
        m_right->addWidget(line);
    }
    // Each block takes half of the width beside the strip.
    row->addLayout(left, 1);
    row->addLayout(m_right, 1);
}

// The text also joins lines(), whose right block comes last, so appending keeps the order shown. A
// control added by addRightWidget() leaves lines() unchanged.
QLabel* OrderEventCard::addRightLine(const QString& text) {
    QLabel* line = plainLabel(text, this, Qt::AlignRight);
    m_lines.append(text);
    m_right->addWidget(line);
    return line;
}

void OrderEventCard::addRightWidget(QWidget* widget) {
    widget->setParent(this);
    m_right->addWidget(widget, 0, Qt::AlignRight);
}

// A default QColor is invalid, which here means that no colour was set and the side decides. The
// theme is asked at each call, so the strip follows a theme change at the next repaint.
QColor OrderEventCard::stripColour() const {
    if (m_strip.isValid())
        return m_strip;
    const ThemeColors theme = ThemeColors::of(this);
    return m_buying ? theme.rising() : theme.falling();
}

void OrderEventCard::paintEvent(QPaintEvent*) {
    const ThemeColors theme = ThemeColors::of(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath card;
    card.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
    p.fillPath(card, theme.surface);
    // Clipping to the card trims the strip's left side to the card's own rounded corners.
    p.setClipPath(card);
    // The strip's own right corners are rounded too.
    QPainterPath strip;
    // The path starts 10 pixels outside the card and is 8 + 10 = 18 wide, so it ends at x = 8. Its
    // rounded left corners fall outside the widget and only the right ones show.
    strip.addRoundedRect(QRectF(-10, 0, kStripWidth + 10, height()), 10, 10);
    p.fillPath(strip, stripColour());
}

QuantityStepper::QuantityStepper(QLineEdit* field, Options options, QWidget* parent)
    : QWidget(parent)
    , m_field(field) {
    setAccessibleName(options.name);
    setFixedHeight(80);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    // This helper borrows the options only while the constructor runs. Each click handler holds
    // its own copy of the flag and the action, so whether the buttons act is fixed at
    // construction.
    auto button = [this, &options](const QString& glyph, const QString& what,
                                   std::function<void()> action) {
        auto* b = new QToolButton(this);
        b->setText(glyph);
        b->setAccessibleName(what + u' ' + options.name);
        b->setFixedSize(90, 44);
        b->setAutoRaise(true);
        const bool enabled = options.enabled;
        // The button stays tappable-looking; a disabled stepper just does nothing.
        connect(b, &QToolButton::clicked, this, [enabled, action = std::move(action)] {
            if (enabled && action)
                action();
        });
        return b;
    };
    m_minus = button(QStringLiteral("−"), QStringLiteral("Decrease"), options.decrement);
    m_plus = button(QStringLiteral("+"), QStringLiteral("Increase"), options.increment);
    // The kit's standard field around the caller's input: bold centred text on a light fill,
    // with no visible frame, not even while focused.
    // The text keeps the size the field came with: a four-figure price with its decimals must
    // fit between the buttons of the page set's narrow form column.
    const int textSize = QFontInfo(field->font()).pixelSize();
    auto* box = new AppTextFormField({}, field, this);
    box->setTextSize(textSize);
    box->setFontWeight(700);
    box->setTextAlignment(Qt::AlignCenter);
    box->box()->setFill(QColor(0xFFF3F5F7));
    box->box()->setFocusColour(QColor(Qt::transparent));
    box->box()->setPadding(0, 0);
    // Turns off typing as well, so a disabled stepper takes no change from the buttons or the
    // keyboard.
    field->setEnabled(options.enabled);
    // A starting value; resizeEvent() narrows it when the field gets too little room.
    field->setTextMargins(20, 0, 20, 0);
    if (field->accessibleName().isEmpty())
        field->setAccessibleName(options.name);
    row->addWidget(m_minus);
    row->addWidget(box, 1);
    row->addWidget(m_plus);
}

// Half of the spare width goes to each side, held between 0 and 20. With 100 pixels of text, a
// field of 130 gives 15, one of 200 gives 20 instead of 50, and one of 80 gives 0 instead of -10.
int QuantityStepper::textMarginFor(int fieldWidth, int textWidth) {
    constexpr int kMargin = 20;
    return std::clamp((fieldWidth - textWidth) / 2, 0, kMargin);
}

void QuantityStepper::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Room for a seven-figure volume or a four-figure price with its decimals, and the frame.
    const int needed = m_field->fontMetrics().horizontalAdvance(QStringLiteral("0000000.00")) + 4;
    const int margin = textMarginFor(m_field->width(), needed);
    // Both sides are set alike, so the left one stands for the pair. The test spares the field
    // needless updates while the size changes without altering the margin.
    if (m_field->textMargins().left() != margin)
        m_field->setTextMargins(margin, 0, margin, 0);
}

void QuantityStepper::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath box;
    box.addRoundedRect(QRectF(rect()), 10, 10);
    p.fillPath(box, ThemeColors::of(this).surface);
}

OrderSideSelector::OrderSideSelector(const QStringList& options, int selected,
                                     std::function<void(int)> select, QWidget* parent)
    : QWidget(parent)
    , m_spread(options.size() >= 4) {
    setAccessibleName(QStringLiteral("Order side"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < options.size(); ++i) {
        // With four options a stretch goes before the second, third and fourth, so the row fills
        // the width. With three there is a single stretch after the last, which pushes them to the
        // start.
        if (m_spread && i > 0)
            row->addStretch(1);
        auto* label = new QToolButton(this);
        label->setText(options.at(i));
        label->setAutoRaise(true);
        label->setAccessibleName(options.at(i));
        auto* radio = new QRadioButton(this);
        radio->setAccessibleName(options.at(i) + QStringLiteral(" side"));
        // Checked before the handler below is connected, so showing the initial choice doesn't
        // call select. An index outside the options leaves every radio unchecked.
        radio->setChecked(i == selected);
        // A tap on the label only reports the index; it doesn't check the radio.
        connect(label, &QToolButton::clicked, this, [select, i] {
            if (select)
                select(i);
        });
        // Radios under one parent exclude each other, so one choice toggles two of them: the old
        // one off, the new one on. Acting on the latter alone gives one call per change.
        connect(radio, &QRadioButton::toggled, this, [select, i](bool on) {
            if (on && select)
                select(i);
        });
        row->addWidget(label);
        row->addWidget(radio);
        m_radios.append(radio);
    }
    if (!m_spread)
        row->addStretch(1);
}

FundActionTile::FundActionTile(const QString& imagePath, const QString& caption, QWidget* parent)
    : QWidget(parent)
    , m_imagePath(imagePath) {
    setAccessibleName(caption);
    setCursor(Qt::PointingHandCursor);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(10, 10, 10, 10);
    column->setSpacing(10);
    auto* image = new QLabel(this);
    // The size is fixed before any picture is loaded, so a tile whose image can't be read keeps
    // its shape with an empty area.
    image->setFixedSize(200, 160);
    image->setAlignment(Qt::AlignCenter);
    const QPixmap picture(AssetLocator::forInstalledProgram().resolve(imagePath));
    // The picture is fitted whole into 200 x 160 with its proportions kept: one of 400 x 400 shows
    // at 160 x 160.
    if (!picture.isNull())
        image->setPixmap(
            picture.scaled(image->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    column->addWidget(image, 0, Qt::AlignHCenter);
    column->addWidget(plainLabel(caption, this, Qt::AlignHCenter), 0, Qt::AlignHCenter);
}

void FundActionTile::mouseReleaseEvent(QMouseEvent* event) {
    // Counts on release and only inside the tile, so dragging off before letting go cancels the
    // tap.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT tapped();
}

void FundActionTile::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(withAlpha(ThemeColors::of(this).accent, 0.3), 1));
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
}

namespace {
constexpr int kHeaderLogoSize = 35;
} // namespace

OrderDetailsSymbolHeader::OrderDetailsSymbolHeader(const SymbolHeaderQuote& q, QWidget* parent)
    : OrderDetailsSymbolHeader(q, QString(), nullptr, parent) {}

OrderDetailsSymbolHeader::OrderDetailsSymbolHeader(const SymbolHeaderQuote& q,
                                                   const QString& logoUrl,
                                                   core::LogoImageCache* logos, QWidget* parent)
    : QWidget(parent)
    , m_sharia(q.shariaStatus == QLatin1String("Y")) {
    setAccessibleName(q.symbolCode + QStringLiteral(" header"));
    // The colours are read once and written into the labels' style sheets, so they stay as they
    // are for the life of this header.
    const ThemeColors theme = ThemeColors::of(this);
    m_sign = QColor::fromRgba(display_rules::signColorForValue(q.netChangePercentage, theme.light));
    // A percentage that can't be parsed is shown as zero.
    m_change = core::formatAmount(q.netChange) + u' ' +
               parenPercentText(core::parseDecimalLenient(q.netChangePercentage).value_or(0));
    m_volume = QStringLiteral("Vol. ") + core::formatQuantity(q.volume);
    // This order is both what priceCells() returns and how the bottom row runs from left to right.
    m_cells = {{QStringLiteral("Lo: ") + core::formatAmount(q.lowPrice), theme.falling()},
               {QStringLiteral("Hi: ") + core::formatAmount(q.highPrice), theme.rising()},
               {QStringLiteral("L: ") + core::formatAmount(q.lowerPrice), theme.falling()},
               {QStringLiteral("U: ") + core::formatAmount(q.upperPrice), theme.rising()}};
    auto coloured = [this](const QString& text, const QColor& colour, bool bold) {
        QLabel* l = plainLabel(text, this, Qt::AlignLeft);
        // name() yields the colour as #rrggbb, so an alpha value would be lost here.
        l->setStyleSheet(
            QStringLiteral("QLabel { color: %1; %2}")
                .arg(colour.name(), bold ? QStringLiteral("font-weight: bold; ") : QString()));
        return l;
    };
    auto* grid = new QGridLayout(this);
    grid->addWidget(coloured(q.marketCode, theme.text, true), 0, 0);
    m_logo = new SymbolLogo(logos, logoUrl, kHeaderLogoSize, this);
    // Spans rows 1 and 2 of the first column, beside the name row and the price row.
    grid->addWidget(m_logo, 1, 0, 2, 1, Qt::AlignLeft | Qt::AlignTop);
    auto* first = new QHBoxLayout;
    first->addWidget(plainLabel(q.symbolCode, this, Qt::AlignLeft));
    if (m_sharia) {
        QLabel* mark = coloured(QStringLiteral("☪"), theme.rising(), false);
        mark->setAccessibleName(QStringLiteral("Sharia compliant"));
        first->addWidget(mark);
    }
    first->addStretch(1);
    first->addWidget(coloured(m_change, m_sign, true));
    QLabel* price = plainLabel(core::formatAmount(q.lastTradePrice), this, Qt::AlignHCenter);
    price->setFixedWidth(160);
    price->setStyleSheet(QStringLiteral("QLabel { color: white; font-weight: bold; background: %1;"
                                        " border-radius: 10px; }")
                             .arg(m_sign.name()));
    first->addWidget(price);
    grid->addLayout(first, 0, 1);
    auto* second = new QHBoxLayout;
    QLabel* name = plainLabel(q.symbolName, this, Qt::AlignLeft);
    name->setWordWrap(true);
    // Room for two lines of the name; a longer one is cut off and doesn't make the header taller.
    name->setMaximumHeight(2 * name->fontMetrics().lineSpacing());
    second->addWidget(name, 1);
    second->addWidget(coloured(m_volume, theme.text, true));
    grid->addLayout(second, 1, 1);
    auto* third = new QHBoxLayout;
    for (int i = 0; i < m_cells.size(); ++i) {
        QLabel* cell = coloured(m_cells.at(i).first, m_cells.at(i).second, false);
        // The last cell is set to the right so that the row ends flush with the price box and the
        // volume above it.
        if (i == m_cells.size() - 1)
            cell->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        third->addWidget(cell, 1);
    }
    grid->addLayout(third, 2, 1);
    // All spare width goes to the second column, so the market code and logo column stays as
    // narrow as its content.
    grid->setColumnStretch(1, 1);
}

} // namespace app::ui_kit::ui
