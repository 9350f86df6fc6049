/*
 * Builds the order form page with its slide-to-send control, result dialog and two depth lists.
 * The OrderDetailsController holds the order and the widgets show it: input goes to its methods or
 * public text fields, and its updated signal comes back with the ids of the changed parts, which
 * onUpdated maps to the sync methods. Some of these replace a widget instead of changing it, so
 * m_kinds, m_header and m_steppers point to different objects over the page's life. The
 * constructor lays out the page before it runs the syncs, because they work on the widgets made
 * there.
 */
#include "app/page_set/ui/order_details_page.h"

#include "app/core/format/number_format.h"
#include "app/orders/order_details_controller.h"
#include "app/page_set/ui/order_details_logs_panel.h"
#include "app/page_set/ui/order_pin_field.h"
#include "app/research/ui/symbol_overview_blocks.h"
#include "app/ui_kit/ui/common/share_motion.h"
#include "app/ui_kit/ui/common/theme_colors.h"
#include "app/ui_kit/ui/controls/all_page_suggestion_field.h"
#include "app/ui_kit/ui/controls/order_event_card.h"
#include "app/ui_kit/ui/controls/pick_fields.h"
#include "app/ui_kit/ui/controls/strip_controls.h"
#include "app/ui_kit/ui/controls/text_form_field.h"
#include "app/ui_kit/ui/controls/titled_page_bar.h"
#include "engine/api/clock.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QToolButton>
#include <algorithm>
#include <cmath>

namespace app::page_set::ui {

namespace kit = app::ui_kit::ui;
using orders::OrderDetailsController;

namespace {
// The thumb is 40 wide on a track of 300, so its left edge runs from 0 to 260. The fill leads the
// slide position by 28, which puts its edge under the thumb: at position 100 the thumb covers 100
// to 140 and the fill ends at 128.
constexpr int kTrackWidth = 300;
constexpr int kThumb = 40;
constexpr int kFillLead = 28;

QColor sideColour(const QWidget* w, int side) {
    const kit::ThemeColors c = kit::ThemeColors::of(w);
    return side == 0 ? c.rising() : c.falling();
}
} // namespace

SlideToSend::SlideToSend(OrderDetailsController& c, QWidget* parent)
    : QWidget(parent)
    , m_c(c) {
    setFixedSize(kTrackWidth, kThumb);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::OpenHandCursor);
    setAccessibleName(QStringLiteral("Slide to send"));
    setAccessibleDescription(QStringLiteral("Drag the thumb to the end, or press Enter, to send"));
}

// Capped twice: the position before the lead is added, and the sum after it. At 280 the sum is
// 308, so the fill stops at 300.
int SlideToSend::fillWidth() const {
    const double pos = std::min(m_c.slidePosition(), double(kTrackWidth));
    return std::min(kTrackWidth, int(pos) + kFillLead);
}

void SlideToSend::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const kit::ThemeColors c = kit::ThemeColors::of(this);
    const QColor side = sideColour(this, m_c.sideIndex());
    QPainterPath track;
    track.addRoundedRect(QRectF(rect()), kThumb / 2.0, kThumb / 2.0);
    p.setClipPath(track);
    p.fillRect(rect(), c.surface);
    QColor fill = side;
    fill.setAlphaF(0.35);
    p.fillRect(QRect(0, 0, fillWidth(), kThumb), fill);
    p.setPen(c.text);
    if (m_c.slideCompleted()) {
        p.setPen(Qt::white);
        p.drawText(rect(), Qt::AlignCenter, QStringLiteral("Send Successfully"));
    } else {
        // The arrows that invite the slide.
        p.setPen(QPen(side, 2));
        for (int i = 0; i < 3; ++i) {
            const int x = kTrackWidth / 2 + i * 12;
            p.drawLine(x, 14, x + 6, 20);
            p.drawLine(x + 6, 20, x, 26);
        }
    }
    // A completed slide pins the thumb at 260 whatever the position is; before that, the clamp
    // keeps it inside the track even for a position past either end.
    const int x = m_c.slideCompleted()
                      ? kTrackWidth - kThumb
                      : std::clamp(int(m_c.slidePosition()), 0, kTrackWidth - kThumb);
    p.setPen(hasFocus() ? QPen(c.accent, 2) : Qt::NoPen);
    p.setBrush(side);
    p.drawEllipse(QRectF(x, 0, kThumb, kThumb).adjusted(1, 1, -1, -1));
    p.setPen(QPen(Qt::white, 2.5));
    const QPointF m(x + kThumb / 2.0, kThumb / 2.0);
    if (m_c.slideCompleted()) {
        p.drawLine(m + QPointF(-8, 0), m + QPointF(-2, 6));
        p.drawLine(m + QPointF(-2, 6), m + QPointF(9, -6));
    } else {
        p.drawLine(m + QPointF(-4, -8), m + QPointF(4, 0));
        p.drawLine(m + QPointF(4, 0), m + QPointF(-4, 8));
    }
}

void SlideToSend::mousePressEvent(QMouseEvent* e) {
    m_dragging = true;
    m_lastX = e->position().x();
}

void SlideToSend::mouseMoveEvent(QMouseEvent* e) {
    if (!m_dragging)
        return;
    const double x = e->position().x();
    // The controller gets steps, not positions: a press at 10 followed by moves to 25 and 40 sends
    // 15 twice. That is why m_lastX moves along each time.
    m_c.dragSlide(x - m_lastX);
    m_lastX = x;
}

void SlideToSend::mouseReleaseEvent(QMouseEvent*) {
    // The flag is cleared before the controller is told, so one press gives at most one
    // releaseSlide, whatever that call sets off.
    if (!std::exchange(m_dragging, false))
        return;
    m_c.releaseSlide();
}

// The keyboard's slide: Enter is a full slide and its release.
void SlideToSend::keyPressEvent(QKeyEvent* e) {
    if (e->key() != Qt::Key_Return && e->key() != Qt::Key_Enter && e->key() != Qt::Key_Space)
        return QWidget::keyPressEvent(e);
    // The same two calls as for a mouse drag, so the controller applies the same rules to both.
    // Space works like Enter here.
    m_c.dragSlide(OrderDetailsController::kSlideEnd);
    m_c.releaseSlide();
}

namespace {

// The dialog's card: the theme's surface with its hairline outline, so it stands out from the
// page it covers while the layer around it stays clear.
class ResultCard final : public QFrame {
public:
    using QFrame::QFrame;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const kit::ThemeColors c = kit::ThemeColors::of(this);
        p.setPen(QPen(c.border, 1));
        p.setBrush(c.surface);
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
    }
};

} // namespace

// Takes one of two shapes. With a parent it becomes a child widget that covers the parent and
// follows its size through eventFilter; without one it stays a window of its own around the card.
// An empty message is replaced by kDefaultMessage.
OrderResultDialog::OrderResultDialog(const QString& message, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("orderResultDialog"));
    // Over a window the dialog is a see-through layer across it: a press outside the card closes
    // it, as the page set's dialogs do.
    if (parent) {
        setWindowFlags(Qt::Widget);
        setAttribute(Qt::WA_TranslucentBackground);
        setAutoFillBackground(false);
        parent->installEventFilter(this);
    }
    setAccessibleName(QStringLiteral("Dismiss"));
    setModal(true);
    auto* outer = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    m_card = new ResultCard(this);
    m_card->setObjectName(QStringLiteral("orderResultCard"));
    m_card->setAccessibleName(QStringLiteral("Order"));
    row->addStretch(1);
    row->addWidget(m_card);
    row->addStretch(1);
    outer->addStretch(1);
    outer->addLayout(row);
    outer->addStretch(1);
    auto* column = new QVBoxLayout(m_card);
    column->addSpacing(24);
    auto* title = new QLabel(QStringLiteral("Order"), m_card);
    QFont f = title->font();
    f.setPointSizeF(f.pointSizeF() * 1.4);
    f.setBold(true);
    title->setFont(f);
    title->setAlignment(Qt::AlignCenter);
    title->setAccessibleName(QStringLiteral("Order"));
    auto* text = new QLabel(message.isEmpty() ? kDefaultMessage : message, m_card);
    text->setObjectName(QStringLiteral("orderResultMessage"));
    text->setAlignment(Qt::AlignCenter);
    text->setWordWrap(true);
    text->setAccessibleName(text->text());
    column->addWidget(title);
    column->addSpacing(6);
    column->addWidget(text);
    m_card->setMinimumSize(320, 140);
    if (parent)
        setGeometry(parent->rect());
}

bool OrderResultDialog::eventFilter(QObject* watched, QEvent* event) {
    // As a child, the dialog has its geometry in the parent's coordinates, so the parent's rect()
    // covers it from corner to corner. The event still goes on to the base class.
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return QDialog::eventFilter(watched, event);
}

void OrderResultDialog::mousePressEvent(QMouseEvent* event) {
    // The card and its labels leave presses unhandled, so those on the card arrive here as well,
    // and the geometry test tells them from presses on the layer around it. Without a parent there
    // is no such layer.
    if (parentWidget() && !m_card->geometry().contains(event->position().toPoint())) {
        close();
        return;
    }
    QDialog::mousePressEvent(event);
}

// The dialog deletes itself on close, so the returned pointer is good just until then. A null over
// gives a dialog without a parent; its timer callback then finds no anchor and does nothing.
OrderResultDialog* OrderResultDialog::show(QWidget* over, const QString& message,
                                           engine::Clock& clock) {
    auto* dialog = new OrderResultDialog(message, over ? over->window() : nullptr);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
    dialog->raise();
    // One timer per dialog; it closes whatever dialog is on top then, never the page.
    QWidget* anchor = over ? over->window() : nullptr;
    QPointer<QWidget> guard(anchor);
    clock.singleShot(kAutoCloseMs, anchor, [guard] {
        if (!guard)
            return;
        const auto dialogs = guard->findChildren<OrderResultDialog*>(Qt::FindDirectChildrenOnly);
        // raise() moves a child to the end of its parent's list, so walking backwards meets the
        // topmost dialog first. A dialog that is closed but not yet deleted is still listed, and
        // isVisible() skips it. With two dialogs left open, the first timer closes the second
        // dialog and the next timer closes the first.
        for (auto it = dialogs.rbegin(); it != dialogs.rend(); ++it) {
            if ((*it)->isVisible()) {
                (*it)->close();
                return;
            }
        }
    });
    return dialog;
}

// The rows of one depth list, as tall as its levels, inside the list's scrolling area.
class OrderDepthRows final : public QWidget {
public:
    explicit OrderDepthRows(OrderDepthList* list)
        : QWidget(list)
        , m_list(list) {
        setAccessibleName(list->accessibleName() + QStringLiteral(" levels"));
    }
    QSize sizeHint() const override {
        return {180, int(m_list->m_rows.size()) * OrderDepthList::kRowHeight};
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        m_list->paintRows(p, width());
    }

private:
    OrderDepthList* m_list;
};

OrderDepthList::OrderDepthList(bool sellSide, QWidget* parent)
    : QWidget(parent)
    , m_sell(sellSide)
    , m_bars(new kit::ShareMotion(kBarMs, QEasingCurve::Linear, this)) {
    setAccessibleName(sellSide ? QStringLiteral("Sell depth") : QStringLiteral("Buy depth"));
    setMinimumWidth(150);
    // A deep book scrolls inside the list; the list never grows past its height.
    setFixedHeight(kHeaderHeight + kListHeight);
    auto* column = new QVBoxLayout(this);
    // The top margin leaves free the strip in which paintEvent draws the column titles, so the
    // rows scroll below it.
    column->setContentsMargins(0, kHeaderHeight, 0, 0);
    m_list = new QScrollArea(this);
    m_list->setAccessibleName(accessibleName() + QStringLiteral(" list"));
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setWidgetResizable(true);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setFixedHeight(kListHeight);
    m_rowsView = new OrderDepthRows(this);
    m_list->setWidget(m_rowsView);
    column->addWidget(m_list);
    // Each step of the bar motion repaints just the rows. update() is overloaded, so the form
    // without arguments has to be picked by hand.
    connect(m_bars, &kit::ShareMotion::changed, m_rowsView, qOverload<>(&QWidget::update));
    setBook({});
    // The blank rows show at once; only books move the bars.
    m_bars->setTargets(m_bars->targets(), false);
}

void OrderDepthList::setBook(const connections::MarketDepthBook& book) {
    const QVector<connections::MarketDepthLevel>& levels =
        m_sell ? book.sellLevels : book.buyLevels;
    const double total = m_sell ? book.totalSellVolume : book.totalBuyVolume;
    m_rows.clear();
    QList<double> shares;
    const int n = levels.isEmpty() ? 10 : int(levels.size());
    for (int i = 0; i < n; ++i) {
        const connections::MarketDepthLevel level =
            levels.isEmpty() ? connections::MarketDepthLevel{} : levels.at(i);
        const QString price = level.price.isEmpty() ? QStringLiteral("0.0") : level.price;
        const QString volume = level.volume.isEmpty() ? QStringLiteral("0") : level.volume;
        // A level of 50 in a total of 200 gives 0.25. Text that is not a number counts as 0. A
        // total of 0 gives NaN or infinity, which the isfinite test below turns into an empty bar
        // before clamp sees it, and a level above its total stops at a full bar.
        const double share = core::parseDecimalLenient(volume).value_or(0) / total;
        m_rows << Row{core::formatAmount(price), core::formatQuantity(volume)};
        shares << (std::isfinite(share) ? std::clamp(share, 0.0, 1.0) : 0.0);
    }
    m_bars->setTargets(shares);
    // The scroll area takes its range from this height, so a longer book can be scrolled to its
    // end.
    m_rowsView->setFixedHeight(int(m_rows.size()) * kRowHeight);
    m_rowsView->update();
}

QStringList OrderDepthList::shownRows() const {
    QStringList out;
    for (const Row& r : m_rows)
        out << r.price + u'|' + r.volume;
    return out;
}

// Inside this class the name hides the free sideColour above, and the colours differ: buy is
// neutral here but rising in the form.
QColor OrderDepthList::sideColour() const {
    const kit::ThemeColors c = kit::ThemeColors::of(this);
    return m_sell ? c.falling() : c.neutral();
}

void OrderDepthList::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const kit::ThemeColors c = kit::ThemeColors::of(this);
    const int w = width();
    const QRect header(0, 0, w, kHeaderHeight);
    p.setPen(c.text);
    p.drawText(header.adjusted(4, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Price"));
    p.drawText(header.adjusted(0, 0, -4, 0), Qt::AlignRight | Qt::AlignVCenter,
               QStringLiteral("Volume"));
    p.setPen(sideColour());
    p.drawText(header, Qt::AlignCenter, m_sell ? QStringLiteral("Sell") : QStringLiteral("Buy"));
    p.setPen(c.gridLine());
    p.drawLine(0, kHeaderHeight - 1, w, kHeaderHeight - 1);
}

void OrderDepthList::paintRows(QPainter& p, int w) const {
    const QColor side = sideColour();
    for (int i = 0; i < m_rows.size(); ++i) {
        const QRect row(0, i * kRowHeight, w, kRowHeight);
        // With a width of 180 and a shown share of 0.25 the bar is 45 pixels long. It uses shownAt
        // and not the target, so it follows the motion. The texts are drawn after it and stay on
        // top.
        p.fillRect(QRect(row.left(), row.top() + 2, int(w * m_bars->shownAt(i)), kRowHeight - 4),
                   kit::withAlpha(side, kBarOpacity));
        p.setPen(side);
        p.drawText(row.adjusted(4, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, m_rows.at(i).price);
        p.drawText(row.adjusted(0, 0, -4, 0), Qt::AlignRight | Qt::AlignVCenter,
                   m_rows.at(i).volume);
    }
}

namespace {

kit::SymbolHeaderQuote headerQuoteOf(const connections::SymbolQuote& q) {
    // Filled by position, so the order here has to follow that of SymbolHeaderQuote.
    return {q.marketCode, q.symbolCode,          q.symbolName, q.lastTradePrice,
            q.netChange,  q.netChangePercentage, q.volume,     q.highPrice,
            q.lowPrice,   q.upperPrice,          q.lowerPrice, q.isSharia};
}

// Indexed by Field, as are m_fields, m_fieldRows and m_steppers; captions and accessible names
// both come from here.
const QString kFieldNames[3] = {QStringLiteral("Volume"), QStringLiteral("Price"),
                                QStringLiteral("Limit Price")};

} // namespace

// A null logs leaves the page without a log panel. From top to bottom the page holds the title
// bar, the quote cards and the scrolled body, where the form and the depth lists stand side by
// side above the slide track, the send button and the logs.
OrderDetailsPage::OrderDetailsPage(OrderDetailsController& c, std::function<void()> back,
                                   LogsPageController* logs, QWidget* parent)
    : QWidget(parent)
    , m_c(c) {
    setObjectName(QStringLiteral("orderDetailsPage"));
    setAccessibleName(QStringLiteral("Order Details"));
    auto* outer = new QVBoxLayout(this);
    // The titled bar: the back control and the title, nothing at its end.
    ui_kit::ui::TitledPageBar::Options barOptions;
    barOptions.actions = QList<QWidget*>{};
    outer->addWidget(new ui_kit::ui::TitledPageBar(
        QStringLiteral("Order Details"),
        [back] {
            if (back)
                back();
        },
        barOptions, this));
    // The symbol's header card and its price card, both drawn again from each quote.
    m_quoteViews = new QVBoxLayout;
    m_priceCard = new research::ui::BestBidOfferCard(this);
    m_quoteViews->addWidget(m_priceCard);
    outer->addLayout(m_quoteViews);

    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setAccessibleName(QStringLiteral("Order form"));
    auto* body = new QWidget(scroll);
    auto* bodyColumn = new QVBoxLayout(body);
    // The form beside the symbol's by-price book.
    auto* split = new QHBoxLayout;
    bodyColumn->addLayout(split);
    m_column = new QVBoxLayout;
    split->addLayout(m_column, 3);
    auto* depthColumn = new QVBoxLayout;
    split->addLayout(depthColumn, 2);
    for (int i = 0; i < 2; ++i) {
        m_depth[i] = new OrderDepthList(i == 1, body);
        if (i == 1)
            depthColumn->addSpacing(10);
        depthColumn->addWidget(m_depth[i]);
    }
    depthColumn->addStretch(1);
    if (logs) {
        m_logs = new OrderLogsPanel(*logs, body);
        bodyColumn->addWidget(m_logs);
    }
    bodyColumn->addStretch(1);
    scroll->setWidget(body);
    outer->addWidget(scroll, 1);

    auto* sides = new QHBoxLayout;
    sides->setSpacing(0);
    for (int i = 0; i < 2; ++i) {
        m_sides[i] = new kit::SegmentedTabItem(
            OrderDetailsController::kSideNames.at(i), i, m_c.sideIndex(),
            sideColour(this, m_c.sideIndex()), [this, i] { m_c.selectOrderDetailsSideIndex(i); },
            body);
        m_sides[i]->setAccessibleName(OrderDetailsController::kSideNames.at(i));
        sides->addWidget(m_sides[i], 1);
    }
    m_column->addLayout(sides);
    m_type = new QComboBox(body);
    m_type->setAccessibleName(QStringLiteral("Order type"));
    // activated comes from the user's choice alone, so the changes syncPrices makes to the list do
    // not come back as a selection.
    connect(m_type, &QComboBox::activated, this,
            [this](int i) { m_c.selectOrderDetailsType(m_type->itemText(i)); });
    m_column->addWidget(m_type);

    // The validator matches the whole text: "12.50", ".5" and an empty field pass, while a third
    // decimal is refused as it is typed.
    const QRegularExpression priceRule(QStringLiteral("\\d*\\.?\\d{0,2}"));
    for (int f = VolumeField; f <= LimitField; ++f) {
        auto* row = new QWidget(body);
        auto* rowColumn = new QVBoxLayout(row);
        rowColumn->setContentsMargins(0, 0, 0, 0);
        auto* caption = new QLabel(kFieldNames[f], row);
        rowColumn->addWidget(caption);
        m_fields[f] = new QLineEdit(row);
        m_fields[f]->setAccessibleName(kFieldNames[f]);
        m_fields[f]->setValidator(new QRegularExpressionValidator(
            f == VolumeField ? QRegularExpression(QStringLiteral("\\d*")) : priceRule,
            m_fields[f]));
        // Has to be set before placeStepper, which takes both the field and its row from the
        // member arrays.
        m_fieldRows[f] = row;
        placeStepper(Field(f), true);
        if (f == LimitField)
            rowColumn->addSpacing(10);
        if (f == PriceField)
            m_priceLabel = caption;
        m_column->addWidget(row);
    }

    auto* accountRow = new QHBoxLayout;
    // A pick is the account typed: it loads that account's buying power.
    m_account =
        new kit::AllPageSuggestionField({QStringLiteral("Account"),
                                         [this] { return m_c.accountSuggestionSource(); },
                                         [this](const QString& t) { m_c.setAccountText(t); },
                                         {},
                                         Qt::AlignHCenter},
                                        body);
    m_pinField = makeOrderPinField(body);
    m_pin = m_pinField->edit();
    accountRow->addWidget(m_account, 2);
    accountRow->addWidget(m_pinField, 1);
    m_column->addLayout(accountRow);
    m_remember = new QCheckBox(QStringLiteral("Remember Pin"), body);
    m_remember->setAccessibleName(QStringLiteral("Remember Pin"));
    // clicked comes from the user alone; setChecked in syncFields does not raise it, so a refresh
    // cannot toggle the setting back.
    connect(m_remember, &QCheckBox::clicked, this, [this] { m_c.toggleOrderDetailsRemember(); });
    m_column->addWidget(m_remember);

    auto* card = new QFrame(body);
    card->setObjectName(QStringLiteral("buyingPowerCard"));
    card->setFrameShape(QFrame::StyledPanel);
    card->setAccessibleName(QStringLiteral("Buying power"));
    auto* cardColumn = new QVBoxLayout(card);
    m_powerTitle = new QLabel(card);
    QFont bold = m_powerTitle->font();
    bold.setBold(true);
    m_powerTitle->setFont(bold);
    cardColumn->addWidget(m_powerTitle);
    m_powerRows = new QGridLayout;
    cardColumn->addLayout(m_powerRows);
    m_column->addWidget(card);

    m_slide = new SlideToSend(m_c, body);
    m_send = new QPushButton(QStringLiteral("Send"), body);
    m_send->setAccessibleName(QStringLiteral("Send"));
    connect(m_send, &QPushButton::clicked, this, [this] { m_c.submit(); });
    m_column->addStretch(1);
    // The slide track keeps its full width under the form and the book together, so the two
    // columns still fit beside each other at the page set's design width.
    bodyColumn->insertWidget(1, m_slide, 0, Qt::AlignHCenter);
    // Index 0 of the body is the split row, so the track and the button go in at 1 and 2, ahead of
    // the log panel added earlier.
    bodyColumn->insertWidget(2, m_send);

    // textEdited is raised by typing and not by setText, so what syncFields writes does not loop
    // back. The limit price and the pin go straight into the controller's fields; volume and price
    // go through its setters.
    connect(m_fields[LimitField], &QLineEdit::textEdited, this,
            [this](const QString& t) { m_c.limitPrice = t; });
    connect(m_pin, &QLineEdit::textEdited, this, [this](const QString& t) { m_c.pin = t; });
    connect(m_fields[VolumeField], &QLineEdit::textEdited, &m_c,
            &OrderDetailsController::setVolumeText);
    connect(m_fields[PriceField], &QLineEdit::textEdited, &m_c,
            &OrderDetailsController::setPriceText);
    connect(&m_c, &OrderDetailsController::updated, this, &OrderDetailsPage::onUpdated);
    syncSides();
    // Inserts the selector at index 1 of m_column, between the side buttons and the type list, so
    // those must already be in the column.
    syncKinds();
    syncPrices();
    syncFields();
    syncQuote();
    syncPower();
    syncSlide();
}

// Each part is drawn again on its own refresh id; the typed fields follow every refresh.
void OrderDetailsPage::onUpdated(const QStringList& ids) {
    if (ids.contains(u"OrderDetailsCustomToggleButton"))
        syncSides();
    if (ids.contains(u"OrderDetailsRadioButton"))
        syncKinds();
    if (ids.contains(u"OrderDetailsCustomDropdownButton"))
        syncPrices();
    if (ids.contains(u"OrderDetailsControllerSymbolStream"))
        syncQuote();
    if (ids.contains(u"OrderDetailsControllerMboList"))
        m_depth[0]->setBook(m_c.depth());
    if (ids.contains(u"OrderDetailsControllerMbpList"))
        m_depth[1]->setBook(m_c.depth());
    if (ids.contains(u"OrderDetailsBuyingPower"))
        syncPower();
    if (ids.contains(u"OrderDetailsCustomSlidableButton"))
        syncSlide();
    syncFields();
}

void OrderDetailsPage::syncSlide() {
    // Exactly one of the track and the button is set visible. The track paints from the
    // controller's state, so it needs update() for each move of the thumb even when its visibility
    // stays the same.
    m_slide->setVisible(m_c.slideToSend());
    m_send->setVisible(!m_c.slideToSend());
    m_slide->update();
}

// Makes a stepper around the field's line edit and puts it in the field's row, in place of an
// earlier one if there is one. The line edit itself is kept, with its text, validator and
// connections.
void OrderDetailsPage::placeStepper(Field field, bool enabled) {
    const auto step = [this, field](int by) {
        if (field == VolumeField)
            m_c.stepOrderVolume(by);
        else if (field == PriceField)
            m_c.stepOrderPrice(by);
        else
            m_c.stepOrderLimitPrice(by);
    };
    kit::QuantityStepper* old = m_steppers[field];
    // Built before the old stepper goes, so that the line edit has moved into the new one and is
    // not deleted along with the old.
    auto* stepper = new kit::QuantityStepper(
        m_fields[field], {kFieldNames[field], enabled, [step] { step(-1); }, [step] { step(+1); }},
        m_fieldRows[field]);
    auto* rowColumn = static_cast<QVBoxLayout*>(m_fieldRows[field]->layout());
    if (old) {
        rowColumn->replaceWidget(old, stepper);
        old->hide();
        // Deferred, so that a stepper whose own button led here still exists when that call
        // returns.
        old->deleteLater();
        // A new parent hides the field until it is shown again.
        m_fields[field]->show();
        stepper->show();
    } else {
        rowColumn->addWidget(stepper);
    }
    m_steppers[field] = stepper;
}

void OrderDetailsPage::syncPower() {
    m_powerTitle->setText(m_c.buyingPowerTitle());
    // takeAt hands over the layout item but leaves its widget with the card, so both have to be
    // deleted. It returns null once the grid is empty, which ends the loop.
    while (QLayoutItem* item = m_powerRows->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const auto rows = m_c.buyingPowerRows();
    for (int i = 0; i < rows.size(); ++i) {
        auto* label = new QLabel(rows.at(i).first, m_powerTitle->parentWidget());
        auto* value = new QLabel(rows.at(i).second, m_powerTitle->parentWidget());
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        value->setAccessibleName(rows.at(i).first);
        m_powerRows->addWidget(label, i, 0);
        m_powerRows->addWidget(value, i, 1);
        // Rows made after the page is up show at once, not at the next turn of the loop.
        label->show();
        value->show();
    }
}

QStringList OrderDetailsPage::buyingPowerCard() const {
    QStringList out{m_powerTitle->text()};
    // A grid's rowCount does not shrink when items are taken out: after five rows and then three
    // it still says five, and the last two have no items. The null test below skips them.
    for (int i = 0; i < m_powerRows->rowCount(); ++i) {
        auto* label = m_powerRows->itemAtPosition(i, 0);
        auto* value = m_powerRows->itemAtPosition(i, 1);
        if (label && value)
            out << qobject_cast<QLabel*>(label->widget())->text() + u'|' +
                       qobject_cast<QLabel*>(value->widget())->text();
    }
    return out;
}

void OrderDetailsPage::syncSides() {
    const int side = m_c.sideIndex();
    const QColor colour = sideColour(this, side);
    for (int i = 0; i < 2; ++i)
        m_sides[i]->setSelection(side, colour);
    // The button has its colour in a style sheet, so it must be set again when the side changes;
    // the slide track reads the side each time it paints.
    m_send->setStyleSheet(QStringLiteral("background:%1;color:white;").arg(colour.name()));
}

void OrderDetailsPage::syncKinds() {
    const QList<OrderDetailsController::Kind> kinds = m_c.offeredKinds();
    QStringList names;
    for (OrderDetailsController::Kind k : kinds)
        names << OrderDetailsController::kindName(k);
    // The lambda keeps its own copy of the kinds, so a tapped index is looked up in the list this
    // selector was built from, even if the offer has changed since. indexOf gives -1 when the
    // current kind is not offered.
    auto* selector = new kit::OrderSideSelector(
        names, int(kinds.indexOf(m_c.kind())),
        [this, kinds](int i) { m_c.selectOrderDetailsSide(kinds.at(i)); },
        m_column->parentWidget());
    // The old selector may be the one whose tap led here: it goes once its signal has returned.
    if (m_kinds) {
        m_column->replaceWidget(m_kinds, selector);
        m_kinds->hide();
        m_kinds->deleteLater();
    } else {
        m_column->insertWidget(1, selector);
    }
    selector->show();
    m_kinds = selector;
}

void OrderDetailsPage::syncPrices() {
    const QSignalBlocker blockType(m_type);
    // Every quote refreshes this part: the list is filled again only when the types offered
    // change, so an open drop-down is left alone.
    const QStringList types = m_c.offeredTypes();
    kit::setComboItems(m_type, types);
    m_type->setCurrentText(m_c.orderType());
    // For MKT the price field has to be disabled, for other types enabled. The test isEnabled() ==
    // market below is therefore true just when the two disagree, so a refresh without such a
    // change keeps the stepper.
    const bool market = m_c.orderType() == u"MKT";
    m_priceLabel->setText(market ? QStringLiteral("MKT") : QStringLiteral("Price"));
    // The stepper is made with its enabled flag: a change of it makes a new one.
    if (m_fields[PriceField]->isEnabled() == market)
        placeStepper(PriceField, !market);
    m_fieldRows[LimitField]->setVisible(m_c.orderType() == u"SLO");
}

void OrderDetailsPage::syncFields() {
    // setText moves the cursor to the end and drops the selection, so a field that already shows
    // the controller's text is left alone; otherwise a refresh would disturb someone typing in the
    // middle of it.
    const auto put = [](QLineEdit* field, const QString& text) {
        if (field->text() != text)
            field->setText(text);
    };
    put(m_fields[VolumeField], m_c.volume);
    put(m_fields[PriceField], m_c.price);
    put(m_fields[LimitField], m_c.limitPrice);
    m_account->setText(m_c.account);
    put(m_pin, m_c.pin);
    m_remember->setChecked(m_c.remember);
}

// The page stores the cache pointer and does not delete it. syncQuote then makes the header again,
// so the logo source applies at once to the quote already shown.
void OrderDetailsPage::setLogoCache(core::LogoImageCache* cache, LogoUrlFor urlFor) {
    m_logoCache = cache;
    m_logoUrlFor = std::move(urlFor);
    syncQuote();
}

void OrderDetailsPage::syncQuote() {
    const connections::SymbolQuote& q = m_c.quote();
    // The quote's own image comes first; the lookup by symbol code is used just when that is empty
    // and there is a code to ask for.
    QString logoUrl = q.symbolImg;
    if (logoUrl.isEmpty() && m_logoUrlFor && !q.symbolCode.isEmpty())
        logoUrl = m_logoUrlFor(q.symbolCode);
    auto* header = m_logoCache ? new kit::OrderDetailsSymbolHeader(headerQuoteOf(q), logoUrl,
                                                                   m_logoCache, this)
                               : new kit::OrderDetailsSymbolHeader(headerQuoteOf(q), this);
    if (m_header) {
        m_quoteViews->replaceWidget(m_header, header);
        delete m_header;
    } else {
        m_quoteViews->insertWidget(0, header);
    }
    // Made after the page is up, it would otherwise stay hidden.
    header->show();
    m_header = header;
    m_priceCard->showQuote(q);
}

} // namespace app::page_set::ui
