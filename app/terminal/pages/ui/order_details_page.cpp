/*
 * Draws the order form and keeps it in step with OrderDetailsController, which holds the order's
 * state. Edits, clicks and slides go to the controller; its updated signal brings changes back,
 * and the ids it carries choose which sync methods run. Values written back do not emit the
 * user-action signals connected here, so a refresh does not feed itself. The slide control, the
 * result dialog and the depth lists that go with the form are implemented here too.
 */
#include "app/terminal/pages/ui/order_details_page.h"

#include "app/core/format/number_format.h"
#include "app/orders/order_details_controller.h"
#include "app/ui_kit/ui/common/theme_colors.h"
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
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QToolButton>
#include <algorithm>
#include <cmath>

namespace app::terminal::ui {

namespace kit = app::ui_kit::ui;
using orders::OrderDetailsController;

namespace {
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

// The tinted part runs 28 pixels past the slide position, which puts its edge beneath the 40-pixel
// thumb: at position 100 the thumb spans 100 to 140 and the fill ends at 128. Near the end it is
// capped, so 290 gives 300 and not 318.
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
    // The clip gives the rectangular fills the track's rounded ends; without it the surface and
    // the tint would paint into the corners.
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
    // The thumb's left edge stops at 260, so the 40-pixel circle stays within the track even where
    // the slide position runs further; a completed slide pins it there whatever the position says.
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

// A drag may begin anywhere on the track. The thumb does not jump to the pointer, since only
// movement from here on is passed along.
void SlideToSend::mousePressEvent(QMouseEvent* e) {
    m_dragging = true;
    m_lastX = e->position().x();
}

void SlideToSend::mouseMoveEvent(QMouseEvent* e) {
    if (!m_dragging)
        return;
    const double x = e->position().x();
    // Hands over steps, not positions: a press at 50 followed by moves to 80 and 75 sends +30 and
    // then -5. m_lastX has to advance with each event or earlier movement would be counted again.
    m_c.dragSlide(x - m_lastX);
    m_lastX = x;
}

void SlideToSend::mouseReleaseEvent(QMouseEvent*) {
    if (!std::exchange(m_dragging, false))
        return;
    m_c.releaseSlide();
}

// The keyboard's slide: Enter is a full slide and its release.
void SlideToSend::keyPressEvent(QKeyEvent* e) {
    // Space counts as well as both Enter keys. Anything else goes to QWidget, which leaves the
    // event unaccepted so that a parent can use it.
    if (e->key() != Qt::Key_Return && e->key() != Qt::Key_Enter && e->key() != Qt::Key_Space)
        return QWidget::keyPressEvent(e);
    m_c.dragSlide(OrderDetailsController::kSlideEnd);
    m_c.releaseSlide();
}

OrderResultDialog::OrderResultDialog(const QString& message, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("orderResultDialog"));
    setAccessibleName(QStringLiteral("Order"));
    setModal(true);
    auto* column = new QVBoxLayout(this);
    column->addSpacing(24);
    auto* title = new QLabel(QStringLiteral("Order"), this);
    QFont f = title->font();
    f.setPointSizeF(f.pointSizeF() * 1.4);
    f.setBold(true);
    title->setFont(f);
    title->setAlignment(Qt::AlignCenter);
    title->setAccessibleName(QStringLiteral("Order"));
    auto* text = new QLabel(message.isEmpty() ? kDefaultMessage : message, this);
    text->setObjectName(QStringLiteral("orderResultMessage"));
    text->setAlignment(Qt::AlignCenter);
    text->setWordWrap(true);
    text->setAccessibleName(text->text());
    column->addWidget(title);
    column->addSpacing(6);
    column->addWidget(text);
    setMinimumSize(320, 140);
}

// Opens the dialog without blocking and sets a timed close. The dialog deletes itself when closed,
// so a caller that keeps the returned pointer should hold it in a QPointer. Its parent is the
// window of `over`, which is also where the timer callback searches.
OrderResultDialog* OrderResultDialog::show(QWidget* over, const QString& message,
                                           engine::Clock& clock) {
    auto* dialog = new OrderResultDialog(message, over ? over->window() : nullptr);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
    // One timer per dialog; it closes whatever dialog is on top then, never the page.
    QWidget* anchor = over ? over->window() : nullptr;
    QPointer<QWidget> guard(anchor);
    clock.singleShot(kAutoCloseMs, anchor, [guard] {
        if (!guard)
            return;
        const auto dialogs = guard->findChildren<OrderResultDialog*>(Qt::FindDirectChildrenOnly);
        // Children come in creation order, so walking backwards meets the newest first. With
        // dialogs A and B open, A's timer closes B and B's timer then closes A; one closed but not
        // yet deleted is skipped by the visibility test.
        for (auto it = dialogs.rbegin(); it != dialogs.rend(); ++it) {
            if ((*it)->isVisible()) {
                (*it)->close();
                return;
            }
        }
    });
    return dialog;
}

OrderDepthList::OrderDepthList(bool sellSide, QWidget* parent)
    : QWidget(parent)
    , m_sell(sellSide) {
    setAccessibleName(sellSide ? QStringLiteral("Sell depth") : QStringLiteral("Buy depth"));
    setMinimumWidth(150);
    // An empty book still yields ten placeholder rows, so the list has its height before any depth
    // arrives.
    setBook({});
}

QSize OrderDepthList::sizeHint() const {
    return {180, kHeaderHeight + int(m_rows.size()) * kRowHeight};
}

void OrderDepthList::setBook(const connections::MarketDepthBook& book) {
    const QVector<connections::MarketDepthLevel>& levels =
        m_sell ? book.sellLevels : book.buyLevels;
    const double total = m_sell ? book.totalSellVolume : book.totalBuyVolume;
    m_rows.clear();
    const int n = levels.isEmpty() ? 10 : int(levels.size());
    for (int i = 0; i < n; ++i) {
        const connections::MarketDepthLevel level =
            levels.isEmpty() ? connections::MarketDepthLevel{} : levels.at(i);
        const QString price = level.price.isEmpty() ? QStringLiteral("0.0") : level.price;
        const QString volume = level.volume.isEmpty() ? QStringLiteral("0") : level.volume;
        // A volume of 250 in a total of 1000 gives 0.25. Text that does not parse counts as 0, and
        // a zero total makes the quotient NaN or infinite, which the finite test below turns into
        // an empty bar. The clamp keeps a level larger than the total from overrunning the row.
        const double share = core::parseDecimalLenient(volume).value_or(0) / total;
        m_rows << Row{core::formatAmount(price), core::formatQuantity(volume),
                      std::isfinite(share) ? std::clamp(share, 0.0, 1.0) : 0.0};
    }
    // sizeHint depends on the row count, which may have changed, so the layout has to be told;
    // update alone would only repaint at the old size.
    updateGeometry();
    update();
}

QStringList OrderDepthList::shownRows() const {
    QStringList out;
    for (const Row& r : m_rows)
        out << r.price + u'|' + r.volume;
    return out;
}

void OrderDepthList::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const kit::ThemeColors c = kit::ThemeColors::of(this);
    const QColor side = m_sell ? c.falling() : c.neutral();
    const int w = width();
    const QRect header(0, 0, w, kHeaderHeight);
    p.setPen(c.text);
    p.drawText(header.adjusted(4, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Price"));
    p.drawText(header.adjusted(0, 0, -4, 0), Qt::AlignRight | Qt::AlignVCenter,
               QStringLiteral("Volume"));
    p.setPen(side);
    p.drawText(header, Qt::AlignCenter, m_sell ? QStringLiteral("Sell") : QStringLiteral("Buy"));
    p.setPen(c.gridLine());
    p.drawLine(0, kHeaderHeight - 1, w, kHeaderHeight - 1);
    for (int i = 0; i < m_rows.size(); ++i) {
        const QRect row(0, kHeaderHeight + i * kRowHeight, w, kRowHeight);
        // The bar goes down before the texts and stops two pixels short of the row at top and
        // bottom, so neighbouring bars stay apart. At a width of 180 a share of 0.25 is 45 pixels.
        p.fillRect(QRect(row.left(), row.top() + 2, int(w * m_rows.at(i).share), kRowHeight - 4),
                   kit::withAlpha(side, 0.15));
        p.setPen(side);
        p.drawText(row.adjusted(4, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, m_rows.at(i).price);
        p.drawText(row.adjusted(0, 0, -4, 0), Qt::AlignRight | Qt::AlignVCenter,
                   m_rows.at(i).volume);
    }
}

// Builds the fixed widgets once, wires them to the controller, then fills them with the first sync
// calls. Those calls must stay last, because they use members that are set throughout the
// constructor.
OrderDetailsPage::OrderDetailsPage(OrderDetailsController& c, std::function<void()> back,
                                   QWidget* parent)
    : QWidget(parent)
    , m_c(c) {
    setObjectName(QStringLiteral("orderDetailsPage"));
    setAccessibleName(QStringLiteral("Order Details"));
    auto* outer = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    auto* backButton = new QToolButton(this);
    backButton->setText(QStringLiteral("‹"));
    backButton->setAccessibleName(QStringLiteral("Back"));
    connect(backButton, &QToolButton::clicked, this, [back] {
        if (back)
            back();
    });
    auto* title = new QLabel(QStringLiteral("Order Details"), this);
    bar->addWidget(backButton);
    bar->addWidget(title, 1);
    outer->addLayout(bar);
    m_quote = new QLabel(this);
    m_quote->setAccessibleName(QStringLiteral("Quote"));
    outer->addWidget(m_quote);

    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setAccessibleName(QStringLiteral("Order form"));
    auto* body = new QWidget(scroll);
    // The form beside the symbol's by-price book.
    auto* split = new QHBoxLayout(body);
    auto* column = new QVBoxLayout;
    split->addLayout(column, 3);
    auto* depthColumn = new QVBoxLayout;
    split->addLayout(depthColumn, 2);
    for (int i = 0; i < 2; ++i) {
        m_depth[i] = new OrderDepthList(i == 1, body);
        if (i == 1)
            depthColumn->addSpacing(10);
        depthColumn->addWidget(m_depth[i]);
    }
    depthColumn->addStretch(1);
    scroll->setWidget(body);
    outer->addWidget(scroll, 1);

    auto* sides = new QHBoxLayout;
    for (int i = 0; i < 2; ++i) {
        m_sides[i] = new QPushButton(OrderDetailsController::kSideNames.at(i), body);
        m_sides[i]->setCheckable(true);
        m_sides[i]->setAccessibleName(OrderDetailsController::kSideNames.at(i));
        connect(m_sides[i], &QPushButton::clicked, this,
                [this, i] { m_c.selectOrderDetailsSideIndex(i); });
        sides->addWidget(m_sides[i]);
    }
    column->addLayout(sides);
    m_kinds = new QWidget(body);
    m_kinds->setAccessibleName(QStringLiteral("Order kind"));
    new QHBoxLayout(m_kinds);
    column->addWidget(m_kinds);
    m_type = new QComboBox(body);
    m_type->setAccessibleName(QStringLiteral("Order type"));
    // activated fires for the user's choice only, so refilling the list in sync selects nothing on
    // the controller. The text is sent because the offered types, and so their indices, can
    // change.
    connect(m_type, &QComboBox::activated, this,
            [this](int i) { m_c.selectOrderDetailsType(m_type->itemText(i)); });
    column->addWidget(m_type);

    m_volume =
        numberField(QStringLiteral("Volume"), column, [this](int s) { m_c.stepOrderVolume(s); });
    m_volume->setValidator(new QRegularExpressionValidator(QRegularExpression("\\d*"), m_volume));
    // Accepts digits with at most two decimals, and the half-typed forms on the way: "12", "12."
    // and ".5" pass, "12.345" does not.
    const QRegularExpression priceRule(QStringLiteral("\\d*\\.?\\d{0,2}"));
    m_price = numberField(
        QStringLiteral("Price"), column, [this](int s) { m_c.stepOrderPrice(s); }, &m_priceLabel);
    m_price->setValidator(new QRegularExpressionValidator(priceRule, m_price));
    m_limit = numberField(QStringLiteral("Limit Price"), column,
                          [this](int s) { m_c.stepOrderLimitPrice(s); });
    m_limit->setValidator(new QRegularExpressionValidator(priceRule, m_limit));
    // The row widget that numberField made, so hiding it takes the caption and both step buttons
    // along with the field.
    m_limitRow = m_limit->parentWidget();

    auto* accountRow = new QHBoxLayout;
    m_account = new QLineEdit(body);
    m_account->setPlaceholderText(QStringLiteral("Account"));
    m_account->setAccessibleName(QStringLiteral("Account"));
    m_account->setAlignment(Qt::AlignCenter);
    m_pin = new QLineEdit(body);
    m_pin->setPlaceholderText(QStringLiteral("Pin"));
    m_pin->setAccessibleName(QStringLiteral("Pin"));
    m_pin->setEchoMode(QLineEdit::Password);
    m_pin->setMaxLength(4);
    m_pin->setValidator(new QRegularExpressionValidator(QRegularExpression("\\d{0,4}"), m_pin));
    accountRow->addWidget(m_account, 2);
    accountRow->addWidget(m_pin, 1);
    column->addLayout(accountRow);
    m_remember = new QCheckBox(QStringLiteral("Remember Pin"), body);
    m_remember->setAccessibleName(QStringLiteral("Remember Pin"));
    // clicked, unlike toggled, stays silent when sync calls setChecked; with toggled, a refresh
    // that changed the box would toggle the controller again.
    connect(m_remember, &QCheckBox::clicked, this, [this] { m_c.toggleOrderDetailsRemember(); });
    column->addWidget(m_remember);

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
    column->addWidget(card);

    m_slide = new SlideToSend(m_c, body);
    m_send = new QPushButton(QStringLiteral("Send"), body);
    m_send->setAccessibleName(QStringLiteral("Send"));
    connect(m_send, &QPushButton::clicked, this, [this] { m_c.submit(); });
    column->addWidget(m_slide, 0, Qt::AlignHCenter);
    column->addWidget(m_send);
    column->addStretch(1);

    // Writes typed text straight into a public member of the controller, without running a setter.
    // textEdited reports the user's edits only, so the setText in sync does not come back through
    // here.
    const auto bindText = [this](QLineEdit* field, QString OrderDetailsController::*member) {
        connect(field, &QLineEdit::textEdited, this,
                [this, member](const QString& t) { m_c.*member = t; });
    };
    bindText(m_limit, &OrderDetailsController::limitPrice);
    bindText(m_pin, &OrderDetailsController::pin);
    connect(m_volume, &QLineEdit::textEdited, &m_c, &OrderDetailsController::setVolumeText);
    connect(m_price, &QLineEdit::textEdited, &m_c, &OrderDetailsController::setPriceText);
    connect(m_account, &QLineEdit::textEdited, &m_c, &OrderDetailsController::setAccountText);
    connect(&m_c, &OrderDetailsController::updated, this, [this](const QStringList& ids) {
        // When the slide's id comes alone, only the slide is repainted; a full sync would rebuild
        // the kind buttons and the type list for nothing. Any other list runs sync first and then
        // the parts it names: "OrderDetailsControllerMbpList" gives sync, then syncDepth.
        if (ids.contains(u"OrderDetailsCustomSlidableButton") && ids.size() == 1)
            m_slide->update();
        else
            sync();
        if (ids.contains(u"OrderDetailsControllerSymbolStream"))
            syncQuote();
        if (ids.contains(u"OrderDetailsControllerMbpList"))
            syncDepth();
        if (ids.contains(u"OrderDetailsBuyingPower"))
            syncPower();
    });
    sync();
    syncQuote();
    syncPower();
}

void OrderDetailsPage::syncPower() {
    m_powerTitle->setText(m_c.buyingPowerTitle());
    // takeAt hands over the layout item but leaves its widget alive, so both are deleted.
    // Immediate deletion suits these labels, which have no click under way, unlike the kind
    // buttons in sync.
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
    // A QGridLayout does not shrink its row count when items are taken out: after five rows have
    // been replaced by three it still reports five, and positions 3 and 4 hold nothing. Hence the
    // test for both items.
    for (int i = 0; i < m_powerRows->rowCount(); ++i) {
        auto* label = m_powerRows->itemAtPosition(i, 0);
        auto* value = m_powerRows->itemAtPosition(i, 1);
        if (label && value)
            out << qobject_cast<QLabel*>(label->widget())->text() + u'|' +
                       qobject_cast<QLabel*>(value->widget())->text();
    }
    return out;
}

void OrderDetailsPage::syncDepth() {
    for (OrderDepthList* list : m_depth)
        list->setBook(m_c.depth());
}

// Makes a captioned field whose minus and plus buttons call step with -1 and +1. The column must
// already belong to a widget's layout, because its parentWidget() becomes the row's parent.
// `label`, when given, receives the caption so that sync can rename it, as it does for the price.
QLineEdit* OrderDetailsPage::numberField(const QString& name, QVBoxLayout* column,
                                         std::function<void(int)> step, QLabel** label) {
    auto* row = new QWidget(column->parentWidget());
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    auto* caption = new QLabel(name, row);
    auto* minus = new QToolButton(row);
    minus->setText(QStringLiteral("−"));
    minus->setAccessibleName(name + QStringLiteral(" minus"));
    auto* field = new QLineEdit(row);
    field->setAccessibleName(name);
    auto* plus = new QToolButton(row);
    plus->setText(QStringLiteral("+"));
    plus->setAccessibleName(name + QStringLiteral(" plus"));
    connect(minus, &QToolButton::clicked, this, [step] { step(-1); });
    connect(plus, &QToolButton::clicked, this, [step] { step(+1); });
    line->addWidget(caption, 1);
    line->addWidget(minus);
    line->addWidget(field, 2);
    line->addWidget(plus);
    column->addWidget(row);
    if (label)
        *label = caption;
    return field;
}

// Brings the form in line with the controller, apart from the quote, depth and power parts. Kind
// buttons and types are rebuilt from scratch because what is offered can differ from call to call.
void OrderDetailsPage::sync() {
    const QSignalBlocker blockType(m_type);
    const int side = m_c.sideIndex();
    // A checkable button flips itself when clicked, so the marks are set again from the
    // controller's side; clicking the chosen side would otherwise leave neither marked.
    for (int i = 0; i < 2; ++i)
        m_sides[i]->setChecked(i == side);
    const QColor colour = sideColour(this, side);
    m_send->setStyleSheet(QStringLiteral("background:%1;color:white;").arg(colour.name()));

    // A button may be the one whose click led here: it goes once its signal has returned.
    for (QRadioButton* b : std::as_const(m_kindButtons)) {
        // Hidden at once, as deleteLater keeps the widget until the event loop gets to it and the
        // old buttons would stand beside the new.
        b->hide();
        b->deleteLater();
    }
    m_kindButtons.clear();
    for (OrderDetailsController::Kind k : m_c.offeredKinds()) {
        auto* b = new QRadioButton(OrderDetailsController::kindName(k), m_kinds);
        b->setAccessibleName(OrderDetailsController::kindName(k));
        b->setChecked(k == m_c.kind());
        connect(b, &QRadioButton::clicked, this, [this, k] { m_c.selectOrderDetailsSide(k); });
        m_kinds->layout()->addWidget(b);
        b->show();
        m_kindButtons << b;
    }
    m_type->clear();
    m_type->addItems(m_c.offeredTypes());
    m_type->setCurrentText(m_c.orderType());

    // The type decides the price inputs: "MKT" locks the price and hides the limit row, "SLO"
    // offers price and limit, and other types the price alone.
    const bool market = m_c.orderType() == u"MKT";
    m_priceLabel->setText(market ? QStringLiteral("MKT") : QStringLiteral("Price"));
    m_price->setEnabled(!market);
    m_limitRow->setVisible(m_c.orderType() == u"SLO");
    // setText moves the cursor to the end, so a field that already holds the text is left alone;
    // otherwise a refresh during typing in the middle of a number would throw the cursor out of
    // place.
    const auto put = [](QLineEdit* field, const QString& text) {
        if (field->text() != text)
            field->setText(text);
    };
    put(m_volume, m_c.volume);
    put(m_price, m_c.price);
    put(m_limit, m_c.limitPrice);
    put(m_account, m_c.account);
    put(m_pin, m_c.pin);
    m_remember->setChecked(m_c.remember);
    m_slide->setVisible(m_c.slideToSend());
    m_send->setVisible(!m_c.slideToSend());
    m_slide->update();
}

void OrderDetailsPage::syncQuote() {
    const auto& q = m_c.quote();
    // The four-argument arg() fills all places in one pass, so a percent sign in a value is not
    // taken for another placeholder.
    m_quote->setText(QStringLiteral("%1  %2   Bid %3   Ask %4")
                         .arg(q.key(), q.lastTradePrice, q.bidPrice, q.askPrice));
}

} // namespace app::terminal::ui
