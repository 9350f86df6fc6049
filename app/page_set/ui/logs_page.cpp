/*
 * Builds the Logs tab: a tab bar over a stack of card lists, the filter controls, and the dialogs
 * for the filters and for cancelling an order. The controller holds the rows and choices. Widgets
 * pass clicks and texts to it, and its `updated` signal names what changed, upon which the page
 * refills the lists concerned. A refill clears a column down to its closing stretch and puts new
 * cards before it. The fill functions take the column as an argument and do not depend on the
 * page. A cancel runs from a card's button through the controller's consent to the confirmation
 * dialog.
 */
#include "app/page_set/ui/logs_page.h"

#include "app/page_set/ui/order_pin_field.h"
#include "app/ui_kit/ui/controls/text_form_field.h"

#include "app/core/format/number_format.h"
#include "app/order_status/logs/activity_log_controller.h"
#include "app/page_set/logs_page_controller.h"
#include "app/ui_kit/display_rules/asset_locator.h"
#include "app/ui_kit/display_rules/display_rules.h"
#include "app/ui_kit/ui/common/theme_colors.h"
#include "app/ui_kit/ui/controls/all_page_suggestion_field.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QSvgWidget>
#include <QTabBar>
#include <QVariantAnimation>

namespace app::page_set::ui {

namespace kit = app::ui_kit::ui;
using order_status::OutstandingOrderRow;

namespace {

// Parts the pieces of a card's line; `line` below widens it to spaces, as a label has no tab stops
// of its own.
const QString kTab = QStringLiteral("\t");

// Any other text counts as a buy for the status colours. The outstanding cards and the cancel
// dialog work the other way round: there, any text but "BUY" counts as a sell.
bool isSellText(const QString& side) {
    return side == u"SELL" || side == u"LSELL" || side == u"SHORT SELL";
}

QLabel* line(const QString& text, QWidget* parent, Qt::Alignment align = Qt::AlignLeft) {
    // A tab reads as a wide gap in a label.
    auto* l = new QLabel(QString(text).replace(kTab, QStringLiteral("   ")), parent);
    // Plain text, so a "<" or "&" in a symbol or company name is shown and not read as markup.
    l->setTextFormat(Qt::PlainText);
    l->setAlignment(align | Qt::AlignVCenter);
    return l;
}

// Trade rows and activity rows name the card's fields alike.
template <typename Row> kit::OrderEventItem itemOf(const Row& row) {
    // The values are matched to the fields of `OrderEventItem` by position alone. Many of them are
    // plain texts, so two in the wrong order can still compile and would show under each other's
    // label.
    return {row.terminalNo, row.clientCode,   row.market, row.symbol,   row.houseOrderId,
            row.ticketNo,   row.sideText,     row.status, row.timeText, row.orderedQty,
            row.cumQty,     row.remainingQty, row.price};
}
} // namespace

// The overloads are the public way in; the template stays private to this file and works for row
// types that have all the fields it names.
kit::OrderEventItem orderEventItemOf(const order_status::TradeLogRow& row) {
    return itemOf(row);
}

kit::OrderEventItem orderEventItemOf(const order_status::ActivityOrderRow& row) {
    return itemOf(row);
}

namespace {
// Only a plain "BUY" has the buy look here: a leverage buy is drawn as a sell.
kit::OrderEventCard::Content outstandingContent(const OutstandingOrderRow& row) {
    const bool buy = row.sideText == u"BUY";
    // In order: the left-hand lines, the right-hand lines, the icon, the side's name and the buy
    // flag. The exchange order id is third on the left, and `OutstandingOrderCard` finds it again
    // by that place.
    return {{row.market + kTab + row.symbol,
             QStringLiteral("Qty:\t") + core::formatQuantity(row.remainingQty) +
                 QStringLiteral(" @ ") + core::formatAmount(row.price),
             row.exchangeOrderId},
            {row.timeText, row.houseOrderId + QStringLiteral("\t\t") + row.clientCode},
            buy ? QStringLiteral("assets/vectors/notify_buy_icon.svg")
                : QStringLiteral("assets/vectors/notify_sell_icon.svg"),
            buy ? QStringLiteral("Buy") : QStringLiteral("Sell"),
            buy};
}
} // namespace

OutstandingOrderCard::OutstandingOrderCard(const OutstandingOrderRow& row,
                                           std::function<void()> cancel, QWidget* parent)
    : kit::OrderEventCard(outstandingContent(row), parent) {
    setObjectName(QStringLiteral("outstandingOrderCard"));
    setAccessibleName(QStringLiteral("Order ") + row.exchangeOrderId);
    // Index 2 is the third left-hand line, the exchange order id. It is set in a medium weight; a
    // card without that line is left as it is.
    if (QLabel* exchangeId = leftLine(2)) {
        QFont medium = exchangeId->font();
        medium.setWeight(QFont::Medium);
        exchangeId->setFont(medium);
    }
    m_cancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_cancel->setAccessibleName(QStringLiteral("Cancel"));
    m_cancel->setFixedWidth(120);
    m_cancel->setStyleSheet(QStringLiteral("background:%1;color:white;border-radius:10px;"
                                           "padding:4px;")
                                .arg(kit::ThemeColors::of(parent).falling().name()));
    // The callback is copied into the lambda, since it has to last as long as the button. An empty
    // one makes the button do nothing.
    connect(m_cancel, &QPushButton::clicked, this, [cancel] {
        if (cancel)
            cancel();
    });
    addRightWidget(m_cancel);
}

namespace {
// The status's colour by side; the theme's text colour when the status has none.
QColor activityStatusColour(const order_status::ActivityOrderRow& row, const QWidget* parent) {
    const kit::ThemeColors c = kit::ThemeColors::of(parent);
    // Buys and sells have separate colour tables, each with a light and a dark set. The result may
    // be empty, which the last line turns into the theme's text colour.
    const auto rgb = isSellText(row.sideText)
                         ? order_status::sellRowStatusColour(row.status, c.light)
                         : order_status::buyRowStatusColour(row.status, c.light);
    return rgb ? QColor::fromRgba(*rgb) : c.text;
}
} // namespace

ActivityOrderCard::ActivityOrderCard(const order_status::ActivityOrderRow& row, QWidget* parent)
    : kit::OrderEventCard(orderEventItemOf(row), parent) {
    setObjectName(QStringLiteral("activityOrderCard"));
    setAccessibleName(QStringLiteral("Order step ") + row.houseOrderId);
    // Worked out once and used for both the strip and the status text, so the two cannot differ.
    const QColor colour = activityStatusColour(row, parent);
    setStripColour(colour);
    // The status name in bold, in the strip's colour.
    QLabel* status = addRightLine(order_status::activityStatusName(row.status));
    QFont bold = status->font();
    bold.setBold(true);
    status->setFont(bold);
    QPalette p = status->palette();
    p.setColor(QPalette::WindowText, colour);
    status->setPalette(p);
}

namespace {
// Size of the chosen chip against the others: a 10 point font becomes 12 point.
constexpr double kChosenScale = 1.2;

// Must be called from within the widget's own `paintEvent`, as it opens a painter on it. The
// outline is drawn in by half a pixel on each side, so the smoothed edge is not cut off: a widget
// 200 wide is filled from 0.5 to 199.5.
void paintCardSurface(QWidget* w) {
    QPainter p(w);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath card;
    card.addRoundedRect(QRectF(w->rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
    p.fillPath(card, kit::ThemeColors::of(w).surface);
}

QLabel* coloured(const QString& text, const QColor& colour, bool bold, QWidget* parent,
                 Qt::Alignment align = Qt::AlignLeft) {
    QLabel* l = line(text, parent, align);
    QFont f = l->font();
    f.setBold(bold);
    l->setFont(f);
    // An invalid colour, as a default `QColor()` is, leaves the label in the colour it inherits.
    if (colour.isValid()) {
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, colour);
        l->setPalette(p);
    }
    return l;
}
} // namespace

// Makes a checkable chip per client, with a scale and an animation slot at the same index. The
// three lists must stay equally long, because `applyLook` and `select` use one index for all of
// them. The client list is fixed for the life of the strip; `fillConsolidatedCards` makes a new
// strip when it changes.
ConsolidatedClientChips::ConsolidatedClientChips(const QStringList& clients, int selected,
                                                 LogsPageController& c, QWidget* parent)
    : QWidget(parent)
    , m_clients(clients) {
    setObjectName(QStringLiteral("consolidatedClientChips"));
    setAccessibleName(QStringLiteral("Clients"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(this);
    scroll->setAccessibleName(QStringLiteral("Clients"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    // The strip scrolls sideways only.
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Room for the larger chosen chip above the list's 35.
    scroll->setFixedHeight(44);
    auto* body = new QWidget(scroll);
    auto* row = new QHBoxLayout(body);
    row->setContentsMargins(4, 0, 4, 0);
    // Kept as the base that `applyLook` scales from.
    m_font = font();
    m_font.setBold(true);
    for (int i = 0; i < clients.size(); ++i) {
        auto* chip = new QPushButton(clients.at(i), body);
        chip->setAccessibleName(clients.at(i));
        chip->setCheckable(true);
        // A click tells the controller and changes nothing here; the new look comes through
        // `select`. The controller is captured by reference and must outlive the strip.
        connect(chip, &QPushButton::clicked, this, [&c, i] { c.setConsolidatedLogsSelection(i); });
        row->addWidget(chip);
        m_chips << chip;
        m_scales << 1.0;
        m_changes << nullptr;
    }
    row->addStretch(1);
    scroll->setWidget(body);
    outer->addWidget(scroll);
    // The first look is set without animation: each chip at normal size, then the chosen one
    // enlarged. A selection outside the list skips the enlarging.
    for (int i = 0; i < m_chips.size(); ++i)
        applyLook(i, 1.0);
    m_selected = selected;
    if (selected >= 0 && selected < m_chips.size())
        applyLook(selected, kChosenScale);
}

void ConsolidatedClientChips::applyLook(int index, double scale) {
    QPushButton* chip = m_chips.at(index);
    // Recorded at each step, also in the middle of an animation, so that a later change can start
    // from the size now on screen.
    m_scales[index] = scale;
    QFont f = m_font;
    // Scaled from the base font and not from the chip's present one, otherwise the steps of an
    // animation would multiply up.
    f.setPointSizeF(m_font.pointSizeF() * scale);
    chip->setFont(f);
    const bool chosen = index == m_selected;
    // A click on a checkable button flips its state by itself, so the state is put back to what
    // `m_selected` says.
    chip->setChecked(chosen);
    chip->setFlat(!chosen);
    const kit::ThemeColors c = kit::ThemeColors::of(this);
    // The padding is the same in both styles; the chosen chip gets a border and the accent colour,
    // the others a filled background.
    chip->setStyleSheet(
        chosen ? QStringLiteral("QPushButton{color:%1;background:transparent;border:1px solid %2;"
                                "border-radius:8px;padding:2px 10px;}")
                     .arg(c.accent.name(), c.border.name())
               : QStringLiteral("QPushButton{color:%1;background:%2;border:none;"
                                "border-radius:8px;padding:2px 10px;}")
                     .arg(c.text.name(), c.border.name()));
}

void ConsolidatedClientChips::select(int index) {
    // Set before any chip is redrawn, because `applyLook` compares with it to choose the style.
    m_selected = index;
    for (int i = 0; i < m_chips.size(); ++i) {
        // A running change is stopped before another starts, or both would set the size of the
        // same chip.
        if (m_changes.value(i))
            m_changes.at(i)->stop();
        const double target = i == index ? kChosenScale : 1.0;
        // A chip already at its size needs no animation, but is still redrawn in case its style
        // changed.
        if (m_scales.at(i) == target) {
            applyLook(i, target);
            continue;
        }
        auto* change = new QVariantAnimation(this);
        change->setDuration(200);
        // Starts from the present size and not from an end point: a chip stopped at 1.1 goes on
        // from 1.1, either up to 1.2 or down to 1.0, without a jump.
        change->setStartValue(m_scales.at(i));
        change->setEndValue(target);
        // Each step goes through `applyLook`, so the font, the style and the recorded scale move
        // together.
        connect(change, &QVariantAnimation::valueChanged, this,
                [this, i](const QVariant& v) { applyLook(i, v.toDouble()); });
        m_changes[i] = change;
        // The animation deletes itself at its end or when stopped, so nothing here has to free it.
        change->start(QAbstractAnimation::DeleteWhenStopped);
    }
}

// Shows the totals of one account in two columns, quantities on the left and values on the right.
// The card is a snapshot: a refresh replaces it with a new one.
ConsolidatedTotalsCard::ConsolidatedTotalsCard(const order_status::ConsolidatedAccountGroup& group,
                                               QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("consolidatedTotalsCard"));
    setAccessibleName(QStringLiteral("Totals ") + group.account);
    const kit::ThemeColors c = kit::ThemeColors::of(parent);
    const QList<std::tuple<QString, QString, QColor>> left{
        {QStringLiteral("Total Buy Qty : "), core::formatQuantity(group.buyQty), c.rising()},
        {QStringLiteral("Total Sell Qty : "), core::formatQuantity(group.sellQty), c.falling()},
        {QStringLiteral("Total Net Qty : "), core::formatQuantity(group.netQty), c.text}};
    const QList<std::tuple<QString, QString, QColor>> right{
        {QStringLiteral("Total Buy Val : "), core::formatAmount(group.buyAmt), c.rising()},
        {QStringLiteral("Total Sell Val : "), core::formatAmount(group.sellAmt), c.falling()},
        {QStringLiteral("Total Net Val : "), core::formatAmount(group.netAmt), c.text}};
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(12, 10, 12, 10);
    int column = 0;
    // The same loop fills both columns. Row 1 of column 1, for example, is "Total Sell Val" with
    // the sell colour, level with "Total Sell Qty" in column 0.
    for (const auto* side : {&left, &right}) {
        for (int i = 0; i < side->size(); ++i) {
            const auto& [label, value, colour] = side->at(i);
            auto* cell = new QHBoxLayout;
            cell->addWidget(line(label, this));
            cell->addWidget(coloured(value, colour, true, this));
            cell->addStretch(1);
            grid->addLayout(cell, i, column);
            // Label and value joined by "|", in the order shown: the left column from top to
            // bottom, then the right.
            m_lines << label + u'|' + value;
            m_colours << colour;
        }
        ++column;
    }
}

// Shows one symbol of an account: the name, a table with buys on the left and sells on the right
// of the labels, and the net figures in a coloured box at the foot. All texts are set here, so a
// change of data needs a new card.
ConsolidatedSymbolCard::ConsolidatedSymbolCard(const order_status::ConsolidatedLine& l,
                                               const QString& companyName, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("consolidatedSymbolCard"));
    setAccessibleName(QStringLiteral("Symbol ") + l.symbol);
    const kit::ThemeColors c = kit::ThemeColors::of(parent);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 10, 0, 0);
    // No colour is given, so the symbol keeps the theme's text colour; the size is raised by 1.3
    // afterwards.
    auto* title = coloured(l.symbol, QColor(), true, this, Qt::AlignHCenter);
    QFont big = title->font();
    big.setPointSizeF(big.pointSizeF() * 1.3);
    title->setFont(big);
    column->addWidget(title);
    column->addWidget(line(companyName, this, Qt::AlignHCenter));
    auto* head = new QGridLayout;
    head->addWidget(coloured(QStringLiteral("Buy"), c.rising(), true, this, Qt::AlignRight), 0, 0);
    head->addWidget(coloured(QStringLiteral("Sell"), c.falling(), true, this), 0, 2);
    const QStringList buy{core::formatQuantity(l.buyQty), core::formatAmount(l.buyRate),
                          core::formatQuantity(l.buyAmt)};
    const QStringList sell{core::formatQuantity(l.sellQty), core::formatAmount(l.sellRate),
                           core::formatQuantity(l.sellAmt)};
    const QStringList labels{QStringLiteral("Vol"), QStringLiteral("Avg.Price"),
                             QStringLiteral("Value")};
    // Row 0 holds the "Buy" and "Sell" heads, so the figures start at row i + 1. Buys are aligned
    // right and sells left, which sets both against the labels in the middle column.
    for (int i = 0; i < 3; ++i) {
        head->addWidget(line(buy.at(i), this, Qt::AlignRight), i + 1, 0);
        head->addWidget(line(labels.at(i), this, Qt::AlignHCenter), i + 1, 1);
        head->addWidget(line(sell.at(i), this), i + 1, 2);
    }
    head->setContentsMargins(10, 0, 10, 0);
    column->addLayout(head);
    column->addSpacing(10);
    m_texts << l.symbol << companyName << buy << sell;

    // A whole net quantity above 0 shows its value without signs; any other as received.
    bool whole = false;
    // `whole` turns true only if the entire text is an integer. Quantity "50" with value "-5000"
    // shows "5000"; quantity "-50" keeps "-5000", and so does "12.5", which is no whole number.
    const qlonglong netQty = l.netQty.toLongLong(&whole);
    m_net << l.netQty << l.netRate
          << (whole && netQty > 0 ? QString(l.netAmt).remove(u'-') : l.netAmt);
    // The text "0" is matched exactly and gets the neutral colour; any other quantity is coloured
    // by the shared rule for signed values.
    m_netColour =
        l.netQty == u"0"
            ? QColor::fromRgba(ui_kit::display_rules::neutralArgb(c.light))
            : QColor::fromRgba(ui_kit::display_rules::signColorForValue(l.netQty, c.light));
    m_netBox = new QWidget(this);
    m_netBox->setObjectName(QStringLiteral("consolidatedNetBox"));
    m_netBox->setAttribute(Qt::WA_StyledBackground);
    // The selector names the box, so the background and the round corners do not pass on to the
    // labels inside it.
    m_netBox->setStyleSheet(QStringLiteral("#consolidatedNetBox{background:%1;"
                                           "border-bottom-left-radius:16px;"
                                           "border-bottom-right-radius:16px;}")
                                .arg(m_netColour.name()));
    auto* net = new QHBoxLayout(m_netBox);
    net->setContentsMargins(10, 10, 10, 10);
    const QStringList netLabels{QStringLiteral("Net.Vol"), QStringLiteral("Avg.Price"),
                                QStringLiteral("Value")};
    for (int i = 0; i < 3; ++i) {
        auto* cell = new QVBoxLayout;
        // White for both lines, as they stand on the coloured box and not on the card's surface.
        cell->addWidget(coloured(netLabels.at(i), Qt::white, false, m_netBox, Qt::AlignHCenter));
        cell->addWidget(coloured(m_net.at(i), Qt::white, true, m_netBox, Qt::AlignHCenter));
        net->addLayout(cell, 1);
    }
    column->addWidget(m_netBox);
}

void ConsolidatedSymbolCard::paintEvent(QPaintEvent*) {
    paintCardSurface(this);
}

// Reads the order from the controller's `cancelRow`, so the controller must have accepted the
// cancel before this is built; `openCancelConfirmation` sees to that. The order rows are written
// once, while the PIN, its error and the tick follow the controller through `sync`.
CancelConfirmationDialog::CancelConfirmationDialog(LogsPageController& c, QWidget* parent)
    : QDialog(parent)
    , m_c(c) {
    setObjectName(QStringLiteral("orderCancelConfirmationDialog"));
    setWindowTitle(QStringLiteral("Confirmation"));
    setAccessibleName(QStringLiteral("Confirmation"));
    setModal(true);
    auto* column = new QVBoxLayout(this);
    auto* title = new QLabel(QStringLiteral("Confirmation"), this);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    column->addWidget(title);
    column->addWidget(
        new QLabel(QStringLiteral("Are you sure you want to cancel this order?"), this));

    const OutstandingOrderRow& row = c.cancelRow();
    // Only "BUY" reads as a buy, as on the outstanding card the cancel came from, so both show the
    // same side.
    const bool buy = row.sideText == u"BUY";
    const kit::ThemeColors colours = kit::ThemeColors::of(parent);
    const QColor sideColour = buy ? colours.rising() : colours.falling();
    const QList<std::pair<QString, QString>> rows{
        {QStringLiteral("Clint Id"), row.clientCode},
        {QStringLiteral("Order Type"), buy ? QStringLiteral("Buy") : QStringLiteral("Sell")},
        {QStringLiteral("Market"), row.market},
        {QStringLiteral("Symbol"), row.symbol},
        {QStringLiteral("Order Qty"), core::formatQuantity(row.remainingQty)},
        {QStringLiteral("Price"), core::formatAmount(row.price)}};
    auto* grid = new QGridLayout;
    for (int i = 0; i < rows.size(); ++i) {
        auto* label = new QLabel(rows.at(i).first, this);
        label->setFont(bold);
        auto* value = new QLabel(rows.at(i).second, this);
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        value->setAccessibleName(rows.at(i).first);
        // The client's code stays in the text colour; the order's own values take the colour of
        // the side.
        if (i > 0) {
            QPalette p = value->palette();
            p.setColor(QPalette::WindowText, sideColour);
            value->setPalette(p);
        }
        grid->addWidget(label, i, 0);
        grid->addWidget(value, i, 1);
        // Label and value joined by "|", in the order of the grid.
        m_rows << rows.at(i).first + u'|' + rows.at(i).second;
    }
    column->addLayout(grid);
    column->addSpacing(10);
    m_pinField = makeOrderPinField(this);
    m_pin = m_pinField->edit();
    // Fires on typing and not on `setText`, so `sync` can write the field without setting the
    // controller's PIN again.
    connect(m_pin, &QLineEdit::textEdited, this, [this](const QString& t) { m_c.cancelPin = t; });
    column->addWidget(m_pinField);
    m_error = new app::ui_kit::ui::ErrorLine(this);
    m_error->setAccessibleName(QStringLiteral("Pin error"));
    QPalette red = m_error->palette();
    red.setColor(QPalette::WindowText, colours.falling());
    m_error->setPalette(red);
    column->addWidget(m_error);
    m_remember = new QCheckBox(QStringLiteral("Remember Pin"), this);
    m_remember->setAccessibleName(QStringLiteral("Remember Pin"));
    m_remember->setLayoutDirection(Qt::RightToLeft);
    // `clicked` does not fire for the `setChecked` in `sync`; with `toggled` the choice would be
    // flipped back by its own refresh.
    connect(m_remember, &QCheckBox::clicked, this, [this] { m_c.toggleCancelRemember(); });
    column->addWidget(m_remember, 0, Qt::AlignRight);
    auto* buttons = new QHBoxLayout;
    m_no = new QPushButton(QStringLiteral("No"), this);
    m_no->setAccessibleName(QStringLiteral("No"));
    m_yes = new QPushButton(QStringLiteral("Yes"), this);
    m_yes->setAccessibleName(QStringLiteral("Yes"));
    m_yes->setDefault(true);
    buttons->addStretch(1);
    buttons->addWidget(m_no);
    buttons->addWidget(m_yes);
    column->addLayout(buttons);
    // Goes through `reject` like Escape does, so the controller hears of a "No" in one place, the
    // `rejected` connection below. Calling the controller here as well would tell it twice.
    connect(m_no, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_yes, &QPushButton::clicked, this, [this] {
        // A refusal leaves the dialog open. `accept` does not emit `rejected`, so a confirmed
        // cancel is not followed by a "No".
        if (m_c.cancelConfirmationYes())
            accept();
    });
    // Escape or closing the window is a "No".
    connect(this, &QDialog::rejected, &m_c, &LogsPageController::cancelConfirmationNo);
    connect(&m_c, &LogsPageController::updated, this, [this](const QStringList& ids) {
        if (ids.contains(u"orderCancelConfirmationDialog"))
            sync();
    });
    // Shows what the controller already holds, such as a remembered PIN, before its first signal.
    sync();
}

void CancelConfirmationDialog::sync() {
    // An equal text is left alone, since `setText` would move the cursor to the end while the user
    // types.
    if (m_pin->text() != m_c.cancelPin)
        m_pin->setText(m_c.cancelPin);
    m_error->setText(m_c.cancelError());
    m_error->setVisible(!m_c.cancelError().isEmpty());
    m_remember->setChecked(m_c.cancelRemember());
}

namespace {
// Checkable, so Qt flips it at a click; the sheet's `sync` then sets the state the controller
// holds.
QPushButton* chip(const QString& label, QWidget* parent) {
    auto* b = new QPushButton(label, parent);
    b->setCheckable(true);
    b->setAccessibleName(label);
    return b;
}
QLabel* heading(const QString& text, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    QFont bold = l->font();
    bold.setBold(true);
    l->setFont(bold);
    return l;
}
} // namespace

// Builds a chip for each market type and order side the controller lists and sends clicks to it by
// index. Choices go to the controller at the click, so the sheet has no button to apply them, and
// closing it takes nothing back.
LogsFilterSheet::LogsFilterSheet(LogsPageController& c, QWidget* parent)
    : QDialog(parent)
    , m_c(c) {
    setObjectName(QStringLiteral("logsFilterSheet"));
    setWindowTitle(QStringLiteral("Filters"));
    setAccessibleName(QStringLiteral("Filters"));
    auto* column = new QVBoxLayout(this);
    column->addWidget(heading(QStringLiteral("Filters"), this));
    column->addSpacing(20);
    column->addWidget(heading(QStringLiteral("MARKET TYPE"), this));
    auto* markets = new QHBoxLayout;
    markets->setSpacing(8);
    for (int i = 0; i < c.marketTypes.size(); ++i) {
        QPushButton* b = chip(c.marketTypes.at(i), this);
        connect(b, &QPushButton::clicked, this, [this, i] { m_c.chooseMarketType(i); });
        markets->addWidget(b);
        m_market << b;
    }
    markets->addStretch(1);
    column->addLayout(markets);
    column->addSpacing(10);
    column->addWidget(heading(QStringLiteral("ORDER SIDE"), this));
    auto* sides = new QGridLayout;
    sides->setSpacing(8);
    for (int i = 0; i < c.orderSideChips().size(); ++i) {
        QPushButton* b = chip(c.orderSideChips().at(i).label, this);
        // Passes the state the chip has after the click, unlike the market chips, of which one is
        // chosen at a time and the index is enough.
        connect(b, &QPushButton::clicked, this,
                [this, i](bool chosen) { m_c.toggleOrderSideChip(i, chosen); });
        // Three to a row: chip 4 lands in row 1, column 1.
        sides->addWidget(b, i / 3, i % 3);
        m_sides << b;
    }
    column->addLayout(sides);
    column->addSpacing(10);
    connect(&m_c, &LogsPageController::updated, this, [this](const QStringList& ids) {
        if (ids.contains(u"LogsPageMarketTypeChips") || ids.contains(u"LogsPageOrderSideChips"))
            sync();
    });
    sync();
}

void LogsFilterSheet::sync() {
    // Checks the chip at the controller's index and unchecks the rest, which also undoes the flip
    // when the chosen chip is clicked again. `setChecked` emits no `clicked`, so this does not
    // call the controller back.
    for (int i = 0; i < m_market.size(); ++i)
        m_market.at(i)->setChecked(i == m_c.marketTypeIndex());
    for (int i = 0; i < m_sides.size(); ++i)
        m_sides.at(i)->setChecked(m_c.orderSideChips().value(i).chosen);
}

// The order matters. The tabs, the filter card and the lists must exist before the signals are
// connected, because the handlers and the closing calls use all of them.
LogsPage::LogsPage(LogsPageController& c, QWidget* parent)
    : QWidget(parent)
    , m_c(c) {
    setObjectName(QStringLiteral("logsPage"));
    setAccessibleName(QStringLiteral("Logs"));
    m_column = new QVBoxLayout(this);
    QVBoxLayout* column = m_column;
    m_tabs = new QTabBar(this);
    m_tabs->setAccessibleName(QStringLiteral("Log tabs"));
    m_tabs->setExpanding(false);
    for (const QString& label : LogsPageController::kTabLabels)
        m_tabs->addTab(label);
    column->addWidget(m_tabs);
    column->addSpacing(20);
    column->addWidget(filterCardBody());
    m_panes = new QStackedWidget(this);
    m_panes->setAccessibleName(QStringLiteral("Log lists"));
    // The lists go into the stack in the order of the tab labels: a tab's index is also the index
    // of its pane.
    m_panes->addWidget(logCardList(this, LogsPageController::kTabLabels.at(0), &m_outstanding));
    m_panes->addWidget(logCardList(this, LogsPageController::kTabLabels.at(1), &m_trades));
    m_panes->addWidget(logCardList(this, LogsPageController::kTabLabels.at(2), &m_activity));
    auto* consolidated = new QWidget(m_panes);
    consolidated->setAccessibleName(LogsPageController::kTabLabels.at(3));
    // This outer column holds the client strip above the scrolling list. `fillConsolidatedCards`
    // puts the strip in at place 0, so it stays in view while the cards scroll.
    m_consolidated = new QVBoxLayout(consolidated);
    m_consolidated->setContentsMargins(0, 0, 0, 0);
    m_consolidated->setSpacing(5);
    QVBoxLayout* symbols = nullptr;
    m_consolidated->addWidget(logCardList(this, LogsPageController::kTabLabels.at(3), &symbols), 1);
    m_consolidatedColumn = symbols;
    m_consolidatedColumn->setContentsMargins(10, 0, 10, 0);
    m_panes->addWidget(consolidated);
    column->addWidget(m_panes, 1);
    // Connected after the tabs are added: the first `addTab` makes that tab current and emits this
    // signal, which would reach the controller as a choice by the user.
    connect(m_tabs, &QTabBar::currentChanged, this, [this](int tab) {
        m_panes->setCurrentIndex(tab);
        m_c.onLogsTabChanged(tab);
    });
    // Lists that are not named keep their cards. The filter texts and the tab are compared on each
    // signal whatever the ids, which costs little as both are written only where they differ.
    connect(&m_c, &LogsPageController::updated, this, [this](const QStringList& ids) {
        if (ids.contains(u"LogsPageOutstandingLogs"))
            fillOutstanding();
        if (ids.contains(u"LogsPageTradeLogs"))
            fillTrades();
        if (ids.contains(u"LogsPageActivityLogs"))
            fillActivity();
        if (ids.contains(u"LogsPageConsolidatedTradeLogs"))
            fillConsolidated();
        if (ids.contains(u"LogsPageOrderSideChips"))
            syncAccountField();
        m_filters.showTexts(m_c);
        syncTab();
    });
    // The controller may hold rows, a tab and filters from before this page was built, so all
    // parts are filled once without waiting for a signal.
    syncTab();
    fillOutstanding();
    fillTrades();
    fillActivity();
    fillConsolidated();
    syncAccountField();
}

// Catches a change of tab that the controller made without a signal while the page was hidden.
void LogsPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    syncTab();
}

// Shows the tab that the controller has chosen, without reporting it back as a user's choice. If
// the bar is already there nothing is done, which relies on bar and panes moving together.
void showLogTab(QTabBar* tabs, QStackedWidget* panes, int tab) {
    if (tabs->currentIndex() == tab)
        return;
    // Blocks `currentChanged`, whose handler would call `onLogsTabChanged`. As that handler also
    // moves the panes, they have to be moved by hand below.
    const QSignalBlocker quiet(tabs);
    tabs->setCurrentIndex(tab);
    panes->setCurrentIndex(tab);
}

LogsFilterSheet* LogsPage::filterSheet() const {
    // The cast holds because `filterCardBody` stores a `LogsMarketTypeCard` in this pointer and
    // runs in the constructor.
    return static_cast<LogsMarketTypeCard*>(m_filterCard)->sheet();
}

void LogsPage::syncTab() {
    showLogTab(m_tabs, m_panes, m_c.currentTab());
}

// Besides building the card it sets `m_filterCard`, `m_marketType` and `m_filters`, which later
// calls use unchecked, so it must run before the first sync.
QWidget* LogsPage::filterCardBody() {
    auto* card = new QWidget(this);
    card->setObjectName(QStringLiteral("logsFilterCard"));
    card->setAccessibleName(QStringLiteral("Log filters"));
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* marketType = new LogsMarketTypeCard(m_c, card);
    m_filterCard = marketType;
    m_marketType = marketType->chosenLabel();
    column->addWidget(m_filterCard);
    column->addSpacing(20);
    m_filters =
        addLogsFilterRow(column, card, m_c, QStringLiteral("Account"), QStringLiteral("Symbol"));
    return card;
}

// Lays labels and an icon inside a flat button, so the whole row acts as one tap target.
LogsMarketTypeCard::LogsMarketTypeCard(LogsPageController& c, QWidget* parent)
    : QPushButton(parent)
    , m_c(c) {
    setAccessibleName(QStringLiteral("Market Type"));
    setFlat(true);
    // The labels let taps through to the card.
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(10, 4, 10, 4);
    auto* title = new QLabel(QStringLiteral("Market Type"), this);
    m_chosen = new QLabel(this);
    m_chosen->setAccessibleName(QStringLiteral("Chosen market type"));
    auto* icon = new QSvgWidget(
        ui_kit::AssetLocator::forInstalledProgram().resolve("assets/vectors/filter_icon.svg"),
        this);
    icon->setFixedSize(20, 20);
    icon->setAccessibleName(QStringLiteral("Filters"));
    for (QWidget* w : std::initializer_list<QWidget*>{title, m_chosen, icon})
        w->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(title);
    row->addStretch(1);
    row->addWidget(m_chosen);
    row->addSpacing(10);
    row->addWidget(icon);
    setMinimumHeight(36);
    connect(this, &QPushButton::clicked, this, [this] {
        // The pointer is still set while a sheet exists, so a second tap opens no second one.
        if (m_sheet)
            return;
        m_sheet = new LogsFilterSheet(m_c, this);
        // The sheet deletes itself on closing and the `QPointer` then reads null, which is what
        // lets the next tap open a new one.
        m_sheet->setAttribute(Qt::WA_DeleteOnClose);
        m_sheet->open();
    });
    showChosen();
    connect(&m_c, &LogsPageController::updated, this, [this](const QStringList& ids) {
        // Either id can mean another chosen type, so both lead to a new text.
        if (ids.contains(u"LogsPageMarketTypeChips") || ids.contains(u"LogsPageFilterCard"))
            showChosen();
    });
}

LogsFilterSheet* LogsMarketTypeCard::sheet() const {
    return m_sheet;
}

void LogsMarketTypeCard::showChosen() {
    // `value` gives an empty text for an index outside the list, where `at` would not allow it.
    m_chosen->setText(m_c.marketTypes.value(m_c.marketTypeIndex()));
}

// Both inputs are built by one lambda and differ in caption, suggestion source and the controller
// text they write. The controller is captured by reference and must outlive the fields. Typing
// only stores the text; the filters are applied through "Get".
LogsFilterRow addLogsFilterRow(QVBoxLayout* column, QWidget* parent, LogsPageController& c,
                               const QString& accountName, const QString& symbolName) {
    LogsFilterRow r;
    const auto input = [parent](const QString& caption, const QString& name,
                                std::function<QStringList()> source,
                                std::function<void(const QString&)> edited) {
        auto* field = new kit::AllPageSuggestionField(
            {caption, std::move(source), std::move(edited), {}, Qt::AlignLeft}, parent);
        field->setAccessibleName(name);
        // The inner edit gets the name too, since it is the part that takes the focus.
        field->lineEdit()->setAccessibleName(name);
        return field;
    };
    r.account = input(
        QStringLiteral("Account"), accountName, [&c] { return c.accountSuggestionSource(); },
        [&c](const QString& t) { c.accountText = t; });
    r.symbol = input(
        QStringLiteral("Symbol"), symbolName, [&c] { return c.symbolSuggestionSource(); },
        [&c](const QString& t) { c.symbolText = t; });
    // Starts with the texts the controller holds, so filters set earlier are seen again.
    r.account->setText(c.accountText);
    r.symbol->setText(c.symbolText);
    r.get = new QPushButton(QStringLiteral("Get"), parent);
    r.get->setAccessibleName(QStringLiteral("Get"));
    auto* row = new QHBoxLayout;
    row->addWidget(r.account, 1);
    row->addSpacing(20);
    row->addWidget(r.symbol, 1);
    row->addSpacing(16);
    row->addWidget(r.get, 1);
    column->addLayout(row);
    QObject::connect(r.get, &QPushButton::clicked, &c, [&c] { c.applyLogsFilters(); });
    // Enter presses the button instead of calling the controller, so both ways share one path, and
    // a disabled button would stop both.
    QObject::connect(r.account->lineEdit(), &QLineEdit::returnPressed, r.get, &QPushButton::click);
    return r;
}

// Leaves an input alone while it matches the controller. Typed text is stored there at once, so a
// refresh during typing finds both equal and does not move the cursor.
void LogsFilterRow::showTexts(const LogsPageController& c) const {
    if (account->text() != c.accountText)
        account->setText(c.accountText);
    if (symbol->text() != c.symbolText)
        symbol->setText(c.symbolText);
}

// Goes in at place 0, above the tab bar, and becomes a child of the page, which then owns it.
void LogsPage::setIndexSlider(QWidget* slider) {
    slider->setParent(this);
    m_column->insertWidget(0, slider);
}

QLineEdit* LogsPage::accountField() const {
    return m_filters.account->lineEdit();
}

void LogsPage::syncAccountField() {
    m_filters.account->setEnabled(m_c.accountFieldEnabled());
}

// Returns the scroll area and hands the card column out through `column`, which must not be null.
QWidget* logCardList(QWidget* parent, const QString& name, QVBoxLayout** column) {
    auto* scroll = new QScrollArea(parent);
    scroll->setAccessibleName(name);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* body = new QWidget(scroll);
    *column = new QVBoxLayout(body);
    (*column)->addStretch(1);
    scroll->setWidget(body);
    return scroll;
}

// Takes items from the front until one is left, the closing stretch from `logCardList`. With 3
// cards the count runs from 4 down to 1.
void clearLogCards(QVBoxLayout* column) {
    // A card whose button led here goes once that signal has returned.
    while (column->count() > 1) {
        QLayoutItem* item = column->takeAt(0);
        if (QWidget* w = item->widget()) {
            // Hidden at once, because the deletion waits for the event loop and the old card would
            // otherwise show among the new ones.
            w->hide();
            w->deleteLater();
        }
        // Frees the layout item only; a card is not deleted with it. For a spacing there is no
        // widget, and this is all there is to free.
        delete item;
    }
}

void fillOutstandingCards(
    QVBoxLayout* column, const QList<OutstandingOrderRow>& rows,
    const std::function<void(const order_status::OutstandingOrderRow&)>& cancel) {
    clearLogCards(column);
    for (int i = 0; i < rows.size(); ++i) {
        // A copy, as the button's callback keeps the row and may run after the controller's list
        // has been replaced.
        const OutstandingOrderRow row = rows.at(i);
        column->insertWidget(i, new OutstandingOrderCard(
                                    row, [cancel, row] { cancel(row); }, column->parentWidget()));
    }
}

void fillTradeCards(QVBoxLayout* column, const QList<order_status::TradeLogRow>& rows) {
    clearLogCards(column);
    for (int i = 0; i < rows.size(); ++i) {
        // Built from the shared card class, with no subclass: a trade has no button and no status
        // line to add.
        auto* card = new kit::OrderEventCard(orderEventItemOf(rows.at(i)), column->parentWidget());
        card->setObjectName(QStringLiteral("tradeLogCard"));
        card->setAccessibleName(QStringLiteral("Trade ") + rows.at(i).houseOrderId);
        column->insertWidget(i, card);
    }
}

void fillActivityCards(QVBoxLayout* column, const QList<order_status::ActivityOrderRow>& rows) {
    clearLogCards(column);
    for (int i = 0; i < rows.size(); ++i)
        column->insertWidget(i, new ActivityOrderCard(rows.at(i), column->parentWidget()));
}

// Refills the list for the chosen client and returns the strip to keep from now on: the same one,
// a new one, or null when there are no groups. The caller must store the result, because the strip
// passed in may be on its way to deletion.
ConsolidatedClientChips* fillConsolidatedCards(QVBoxLayout* column, QVBoxLayout* chipsColumn,
                                               ConsolidatedClientChips* chips,
                                               LogsPageController& c) {
    clearLogCards(column);
    const auto& groups = c.consolidated().groups;
    QStringList clients;
    for (const order_status::ConsolidatedAccountGroup& g : groups)
        clients << g.account;
    // The strip is kept while the clients are the same, so it can animate from the old choice to
    // the new. Another list of clients, or another order, needs new chips. It is deleted later and
    // not at once, since a click on one of its chips may have led here.
    if (chips && chips->clients() != clients) {
        chips->hide();
        chips->deleteLater();
        chips = nullptr;
    }
    // With no groups the list stays cleared and nothing is selected. A strip with chips was
    // already dropped above, its clients differing from the empty list.
    if (groups.isEmpty())
        return chips;
    const int selected = c.consolidatedSelection();
    if (chips) {
        chips->select(selected);
    } else {
        chips = new ConsolidatedClientChips(clients, selected, c, chipsColumn->parentWidget());
        chipsColumn->insertWidget(0, chips);
    }
    QWidget* body = column->parentWidget();
    const order_status::ConsolidatedAccountGroup& group = groups.at(selected);
    column->insertWidget(0, new ConsolidatedTotalsCard(group, body));
    // Before the closing stretch each time: with the totals card and the stretch the count is 2,
    // so the first symbol goes in at 1, the next at 2, and the order of the lines is kept.
    for (const order_status::ConsolidatedLine& l : group.lines)
        column->insertWidget(column->count() - 1,
                             new ConsolidatedSymbolCard(l, c.companyNameOf(l.symbol), body));
    // Leaves a gap of 15 under the last card; `clearLogCards` takes it away again with the cards.
    column->insertSpacing(column->count() - 1, 15);
    return chips;
}

void LogsPage::fillOutstanding() {
    fillOutstandingCards(m_outstanding, m_c.outstanding().rows,
                         [this](const OutstandingOrderRow& row) { openCancel(row); });
}

void LogsPage::fillTrades() {
    fillTradeCards(m_trades, m_c.trades().rows);
}

void LogsPage::fillActivity() {
    fillActivityCards(m_activity, m_c.activity().rows);
}

void LogsPage::fillConsolidated() {
    // Stores what comes back, as the strip may have been replaced or dropped.
    m_chips = fillConsolidatedCards(m_consolidatedColumn, m_consolidated, m_chips, m_c);
}

// Read from the layout at each call, since a refill replaces the card; null when no client has a
// group.
ConsolidatedTotalsCard* LogsPage::consolidatedTotals() const {
    const auto cards = logCardsIn<ConsolidatedTotalsCard>(m_consolidatedColumn);
    return cards.isEmpty() ? nullptr : cards.first();
}

QList<ConsolidatedSymbolCard*> LogsPage::consolidatedSymbolCards() const {
    return logCardsIn<ConsolidatedSymbolCard>(m_consolidatedColumn);
}

QList<ActivityOrderCard*> LogsPage::activityCards() const {
    return logCardsIn<ActivityOrderCard>(m_activity);
}

QList<OutstandingOrderCard*> LogsPage::outstandingCards() const {
    return logCardsIn<OutstandingOrderCard>(m_outstanding);
}

QList<kit::OrderEventCard*> LogsPage::tradeCards() const {
    return logCardsIn<kit::OrderEventCard>(m_trades);
}

// Opens the dialog if none is open and the controller agrees. The open dialog is tested first, so
// the controller is not asked about a second order while the first still waits for an answer.
void openCancelConfirmation(QPointer<CancelConfirmationDialog>& slot, LogsPageController& c,
                            const OutstandingOrderRow& row, QWidget* parent) {
    if (slot || !c.confirmPageSetCancel(row))
        return;
    // Comes after the controller's consent, because the constructor reads the order from
    // `cancelRow`.
    slot = new CancelConfirmationDialog(c, parent);
    // Deleting on close empties the caller's `QPointer`, so a later cancel can open a dialog
    // again.
    slot->setAttribute(Qt::WA_DeleteOnClose);
    slot->open();
    // Puts the cursor in the PIN field, so the user can type at once.
    slot->pinField()->setFocus();
}

void LogsPage::openCancel(const OutstandingOrderRow& row) {
    openCancelConfirmation(m_dialog, m_c, row, this);
}

} // namespace app::page_set::ui
