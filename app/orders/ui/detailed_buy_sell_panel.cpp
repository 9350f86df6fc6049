/*
 * Builds a buy/sell ticket that, given a company controller or a depth feed, gains a chart column
 * on its left and a summary column on its right. The order controller is the source of truth: taps
 * on the side switch, side chips and fill chips call into it, and its signals come back to
 * refreshSide, refreshOrders and followSymbol, which redraw from its present state. followSymbol
 * passes the ticket's symbol on to the depth feed, the chart and the company data. The company
 * controller, the depth feed and the two order stores are optional, so their uses are guarded, and
 * the child widgets must be built before the first refresh.
 */
#include "app/orders/ui/detailed_buy_sell_panel.h"

#include "app/order_status/activity_store.h"
#include "app/order_status/outstanding_store.h"
#include "app/orders/d_detailed_buy_sell_controller.h"
#include "app/orders/d_order_controller.h"
#include "app/orders/detailed_window_rules.h"
#include "app/orders/number_text.h"
#include "app/orders/order_form_ports.h"
#include "app/orders/order_form_rules.h"
#include "app/orders/ui/d_order_form.h"
#include "app/orders/ui/detailed_chart_view.h"
#include "app/orders/ui/detailed_company_tabs.h"
#include "app/orders/ui/detailed_summary_column.h"
#include "app/ui_kit/ui/common/theme_colors.h"
#include "app/ui_kit/ui/desktop/form_kit.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace app::orders::ui {

namespace kit = app::ui_kit::ui;

namespace {

constexpr int kHandleWidth = 8;

// Every other code counts as a sell, so the short sale code takes the sell colours and the sell
// chips.
bool isBuySide(const QString& side) {
    return side == u"BUY" || side == u"LBUY";
}

// The short names of the side chips under the switch.
QString chipLabel(const QString& side) {
    if (side == u"BUY")
        return QStringLiteral("Buy");
    if (side == u"LBUY")
        return QStringLiteral("LBuy");
    if (side == u"SELL")
        return QStringLiteral("Sell");
    if (side == u"LSELL")
        return QStringLiteral("LSell");
    // Any code not matched above ends here; refreshSide passes just "SSELL" this way.
    return QStringLiteral("Short Sell");
}

// An 8-pixel strip with a thin rule between two columns; a drag reports how far it moved.
class ColumnHandle : public QWidget {
public:
    ColumnHandle(std::function<void(double)> onDrag, const QString& name, QWidget* parent)
        : QWidget(parent)
        , m_onDrag(std::move(onDrag)) {
        setFixedWidth(kHandleWidth);
        setCursor(Qt::SizeHorCursor);
        setAccessibleName(name);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setPen(kit::ThemeColors::of(this).gridLine());
        p.drawLine(width() / 2, 0, width() / 2, height());
    }
    // Global coordinates are used because the handle itself moves as the columns resize, which
    // would shift positions measured inside it.
    void mousePressEvent(QMouseEvent* e) override { m_last = e->globalPosition().x(); }
    void mouseMoveEvent(QMouseEvent* e) override {
        if (!(e->buttons() & Qt::LeftButton))
            return;
        const double x = e->globalPosition().x();
        const double dx = x - m_last;
        // Each report is the step since the last one, not the distance from the press. A press at
        // 500 followed by moves to 504 and 501 reports 4 and then -3, so the receiver must add the
        // steps up.
        m_last = x;
        if (dx != 0 && m_onDrag)
            m_onDrag(dx);
    }

private:
    std::function<void(double)> m_onDrag;
    double m_last = 0;
};

QFrame* horizontalRule(QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    return line;
}

} // namespace

// m_pos is the thumb's place, 0 for BUY on the left and 1 for SELL on the right. The animation
// writes it and each new value repaints the switch.
SideSwitch::SideSwitch(std::function<void(bool)> onTap, QWidget* parent)
    : QWidget(parent)
    , m_onTap(std::move(onTap)) {
    setObjectName(QStringLiteral("detailedSideSwitch"));
    setAccessibleName(QStringLiteral("BUY or SELL"));
    setMinimumHeight(36);
    setCursor(Qt::PointingHandCursor);
    m_slide = new QVariantAnimation(this);
    m_slide->setDuration(kSlideMs);
    m_slide->setEasingCurve(QEasingCurve::OutCubic);
    connect(m_slide, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        m_pos = v.toDouble();
        update();
    });
}

// Shows a side without calling m_onTap, so a refresh from the controller cannot loop back into it
// as a new tap.
void SideSwitch::setBuy(bool buy) {
    if (buy == m_buy && m_slide->state() != QAbstractAnimation::Running)
        return;
    m_buy = buy;
    m_slide->stop();
    const double target = buy ? 0.0 : 1.0;
    // Nobody would see the slide in a hidden switch, so the thumb jumps to its place and is right
    // at the first show.
    if (!isVisible()) {
        m_pos = target;
        update();
        return;
    }
    // Starting from the present position keeps a reversal smooth: a thumb caught at 0.4 on its way
    // to SELL slides back from 0.4 to 0 rather than jumping to 1 first.
    m_slide->setStartValue(m_pos);
    m_slide->setEndValue(target);
    m_slide->start();
}

void SideSwitch::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const kit::ThemeColors t = kit::ThemeColors::of(this);
    const QRectF track = QRectF(rect()).adjusted(1, 1, -1, -1);
    const double r = track.height() / 2;
    p.setPen(t.border);
    p.setBrush(t.surface);
    p.drawRoundedRect(track, r, r);
    // The thumb is half the track wide, so a full slide moves it by half the track. In a switch
    // 202 wide the track starts at 1 and is 200 wide; m_pos 0.5 puts the thumb's left edge at 1 +
    // 0.5 * 200 / 2 = 51.
    const QRectF half(track.left() + m_pos * track.width() / 2, track.top(), track.width() / 2,
                      track.height());
    p.setPen(Qt::NoPen);
    p.setBrush(m_buy ? t.rising() : t.falling());
    p.drawRoundedRect(half.adjusted(2, 2, -2, -2), r - 2, r - 2);
    QFont f = font();
    f.setBold(true);
    p.setFont(f);
    const QRectF left(track.left(), track.top(), track.width() / 2, track.height());
    const QRectF right(track.center().x(), track.top(), track.width() / 2, track.height());
    // Colours follow m_buy, not m_pos, so they change at once while the thumb is still sliding.
    p.setPen(m_buy ? QColor(Qt::white) : t.text);
    p.drawText(left, Qt::AlignCenter, QStringLiteral("BUY"));
    p.setPen(!m_buy ? QColor(Qt::white) : t.text);
    p.drawText(right, Qt::AlignCenter, QStringLiteral("SELL"));
}

// The tap counts on release, so dragging off the switch before letting go cancels it. The switch
// does not move itself here: it reports the half that was hit, and the thumb moves when setBuy is
// called. At a width of 200, x = 99 means BUY and x = 100 means SELL.
void SideSwitch::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && m_onTap)
        m_onTap(e->position().x() < width() / 2.0);
}

// m_company is read from m_details, not from the parameter, which has been moved from by then;
// m_details must therefore be initialised first.
DetailedBuySellPanel::DetailedBuySellPanel(DOrderController& controller,
                                           const SymbolDirectory* symbols, Details details,
                                           QWidget* parent)
    : QWidget(parent)
    , m_details(std::move(details))
    , m_company(m_details.company)
    , m_c(&controller)
    , m_symbols(symbols) {
    // The columns change width as the symbol's figures arrive: the panel paints its own ground
    // so that nothing of an earlier frame stays behind a moved button or label.
    setAutoFillBackground(true);
    // A frame smaller than the three columns need scrolls them rather than lay one over
    // another (the chart's time axis over the tabs, the figures over the depth).
    auto* frame = new QVBoxLayout(this);
    frame->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setAccessibleName(QStringLiteral("Detailed Buy / Sell"));
    frame->addWidget(scroll);
    auto* row = new QWidget(scroll);
    row->setObjectName(QStringLiteral("detailedColumns"));
    scroll->setWidget(row);
    auto* outer = new QHBoxLayout(row);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    // Either source is enough for the three-column layout. With neither, the ticket stands alone
    // and takes the whole width through its stretch of 1.
    if (m_details.company || m_details.depth) {
        outer->addWidget(buildChartColumn(), 1);
        // The handle does not resize anything itself. It tells the company controller how far it
        // was dragged, and columnsChanged brings the new widths back through applyColumnWidths. In
        // a panel with depth but no company controller a drag has no effect.
        outer->addWidget(new ColumnHandle(
            [this](double dx) {
                if (m_details.company)
                    m_details.company->dragTicketHandle(dx);
            },
            QStringLiteral("Resize the ticket column"), this));
    }
    m_ticket = buildTicketColumn(controller);
    outer->addWidget(m_ticket, m_details.company || m_details.depth ? 0 : 1);
    if (m_details.company || m_details.depth) {
        outer->addWidget(new ColumnHandle(
            [this](double dx) {
                if (m_details.company)
                    m_details.company->dragDepthHandle(dx);
            },
            QStringLiteral("Resize the depth column"), this));
        m_summary =
            new DetailedSummaryColumn(controller, m_details.depth, m_details.depthSources, this);
        outer->addWidget(m_summary);
        // The symbol settles into a quote 300 ms after the last keystroke: the details follow
        // that, not every typed letter.
        connect(&controller, &DOrderController::quoteChanged, this,
                &DetailedBuySellPanel::followSymbol);
        connect(&controller, &DOrderController::marketChanged, this,
                &DetailedBuySellPanel::followSymbol);
        // The ticket may already hold a symbol when the panel opens, and no signal would announce
        // it, so the details are asked for once here.
        followSymbol();
    }
    if (m_details.company) {
        connect(m_details.company, &DDetailedBuySellController::columnsChanged, this,
                &DetailedBuySellPanel::applyColumnWidths);
        // Picking an orders tab goes through the company controller when there is one; this signal
        // is what then redraws the list.
        connect(m_details.company, &DDetailedBuySellController::ordersTabChanged, this,
                &DetailedBuySellPanel::refreshOrders);
    }
    if (m_chartView) {
        const auto showPrice = [this] {
            if (m_c && m_chartView)
                m_chartView->showLastPrice(m_c->quote().lastTradePrice, m_c->quote().netChange);
        };
        connect(&controller, &DOrderController::quoteChanged, this, showPrice);
        // Shows the price the ticket already has, without waiting for the next quote.
        showPrice();
    }
    applyColumnWidths();
    // The order lists depend on the ticket's account text as well as on the stores, so a change of
    // the ticket's fields refreshes them too.
    connect(&controller, &DOrderController::sideChanged, this, &DetailedBuySellPanel::refreshSide);
    connect(&controller, &DOrderController::fieldsChanged, this,
            &DetailedBuySellPanel::refreshOrders);
    if (m_details.outstanding)
        connect(m_details.outstanding, &order_status::DOutstandingLogsStore::rowsChanged, this,
                &DetailedBuySellPanel::refreshOrders);
    if (m_details.activity)
        connect(m_details.activity, &order_status::DActivityLogsStore::rowsChanged, this,
                &DetailedBuySellPanel::refreshOrders);
    // Both refreshes write to widgets that buildTicketColumn creates, so they come after it. The
    // first refreshSide also makes the side chips, as none exist yet.
    refreshSide();
    refreshOrders();
}

// The body runs before the base class deletes the child widgets, so the chart and the depth views
// still exist while their sources are released. The two setActive calls undo those of showEvent.
DetailedBuySellPanel::~DetailedBuySellPanel() {
    // The window's chart lets the chart server's replies go back to the index chart.
    if (m_company)
        m_company->releaseDetailedChart();
    // The window's depth outlives a hidden panel (a workspace tab switch) and ends with it.
    if (m_details.depth) {
        m_details.depth->setActive(DepthPanelFeed::Detailed, false);
        m_details.depth->setActive(DepthPanelFeed::DetailedByPrice, false);
    }
}

QWidget* DetailedBuySellPanel::buildChartColumn() {
    auto* box = new QWidget(this);
    box->setObjectName(QStringLiteral("detailedCompanyColumn"));
    // Room for the company figures beside their names; a narrower frame scrolls the columns.
    box->setMinimumWidth(kChartColumnMinWidth);
    auto* col = new QVBoxLayout(box);
    col->setContentsMargins(6, 6, 6, 6);
    col->setSpacing(6);
    // The chart needs both the company controller and the clock. Without a clock the column shows
    // the tabs alone, and m_chartView is tested before each later use.
    if (m_details.company && m_details.clock) {
        m_chartView = new DetailedChartView(*m_details.company, *m_details.clock, box);
        col->addWidget(m_chartView);
    }
    if (m_details.company) {
        const QString level = m_details.userLevel;
        // The tabs ask for the last price through this callback whenever they need it. The guarded
        // pointer makes the answer an empty string once the order controller is gone.
        QPointer<DOrderController> ticket = m_c;
        m_companyTabs = new DetailedCompanyTabs(
            *m_details.company, detailedCompanyTabNames(level),
            [ticket] { return ticket ? ticket->quote().lastTradePrice : QString(); },
            level == u"LP5", box);
        if (m_details.clock)
            m_companyTabs->setClock(*m_details.clock);
        col->addWidget(m_companyTabs, 1);
    } else {
        // With depth but no company controller the column has no content; the stretch just fills
        // its height.
        col->addStretch(1);
    }
    return box;
}

// The order of construction matters: the fill chips and the buying power title are made first
// because the form takes them as parameters and places them among its own fields.
QWidget* DetailedBuySellPanel::buildTicketColumn(DOrderController& controller) {
    auto* ticket = new QWidget(this);
    ticket->setObjectName(QStringLiteral("detailedTicketColumn"));
    auto* top = new QVBoxLayout(ticket);
    top->setContentsMargins(6, 6, 6, 6);
    top->setSpacing(6);

    // A tap applies the plain BUY or SELL code. The longer variants, LBUY, LSELL and SSELL, are
    // reached through the chips below.
    m_switch = new SideSwitch(
        [this](bool buy) {
            if (m_c)
                m_c->applyOrderTicketSide(buy ? QStringLiteral("BUY") : QStringLiteral("SELL"));
        },
        ticket);
    top->addWidget(m_switch);
    // Left empty here; refreshSide fills it with the chips of the current side.
    m_chipRow = new QWidget(ticket);
    auto* chipLayout = new QHBoxLayout(m_chipRow);
    chipLayout->setContentsMargins(0, 0, 0, 0);
    chipLayout->setSpacing(4);
    top->addWidget(m_chipRow);

    auto* fill = new QWidget(ticket);
    auto* fillRow = new QHBoxLayout(fill);
    fillRow->setContentsMargins(0, 0, 0, 0);
    fillRow->setSpacing(4);
    for (int percent : {25, 50, 75, 100}) {
        auto* chip = new kit::PillButton(kit::PillButton::Style::chip,
                                         QString::number(percent) + u'%', fill);
        // The volume is worked out at the tap, not when the chip is made, so it uses the price,
        // side and buying power of that moment. When chipVolume has no answer the volume field is
        // left as it is.
        chip->setOnTap([this, percent] {
            if (const auto v = chipVolume(percent); v && m_c)
                m_c->setQuickFillVolume(*v);
        });
        chip->setAccessibleName(QStringLiteral("Fill %1% of the volume").arg(percent));
        chip->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // m_chips holds these percentage chips; the side chips are kept in m_sides.
        m_chips << chip;
        fillRow->addWidget(chip, 1);
    }
    m_powerTitle = new QLabel(ticket);
    m_powerTitle->setObjectName(QStringLiteral("detailedPowerTitle"));
    QFont tf = m_powerTitle->font();
    tf.setBold(true);
    m_powerTitle->setFont(tf);

    DOrderForm::Params params;
    params.showHeader = false;
    params.vertical = true;
    params.afterVolume = fill;
    params.afterRemember = m_powerTitle;
    // The form needs more room than the narrowest ticket column gives: it scrolls sideways
    // there rather than spill under the summary column.
    auto* formScroll = new QScrollArea(ticket);
    formScroll->setWidgetResizable(true);
    formScroll->setFrameShape(QFrame::NoFrame);
    formScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    formScroll->setAccessibleName(QStringLiteral("Order form"));
    m_form = new DOrderForm(controller, m_symbols, params, formScroll);
    formScroll->setWidget(m_form);
    // With the vertical bar switched off, the area must be tall enough for the whole form. The
    // height of the horizontal bar is added so that the bar does not cover the last row when it
    // appears.
    formScroll->setMinimumHeight(m_form->sizeHint().height() +
                                 formScroll->horizontalScrollBar()->sizeHint().height());
    top->addWidget(formScroll);
    top->addWidget(horizontalRule(ticket));

    auto* tabs = new QHBoxLayout;
    tabs->setSpacing(2);
    int index = 0;
    for (const QString& label : {QStringLiteral("Outstanding"), QStringLiteral("Trade Logs"),
                                 QStringLiteral("Activity Logs")}) {
        auto* b = new kit::PillButton(kit::PillButton::Style::segment, label, ticket);
        b->setAccessibleName(label);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // index is captured by value, so each button keeps its own number: 0, 1 and 2 in the order
        // of the labels. refreshOrders compares the same number with the chosen tab.
        b->setOnTap([this, index] {
            if (m_details.company) {
                m_details.company->setOrdersTab(index);
            } else {
                // Without a company controller there is no ordersTabChanged signal, so the panel
                // remembers the tab itself and redraws at once.
                m_localOrdersTab = index;
                refreshOrders();
            }
        });
        m_orderTabs << b;
        tabs->addWidget(b, 1);
        ++index;
    }
    top->addLayout(tabs);
    // One page of the stack is the "No records" label, the other the list; refreshOrders picks the
    // page.
    m_ordersStack = new QStackedWidget(ticket);
    m_noOrders = new QLabel(QStringLiteral("No records"), m_ordersStack);
    m_noOrders->setAlignment(Qt::AlignCenter);
    m_noOrders->setAccessibleName(QStringLiteral("Orders"));
    m_orders = new QListWidget(m_ordersStack);
    m_orders->setAccessibleName(QStringLiteral("Orders"));
    m_ordersStack->addWidget(m_noOrders);
    m_ordersStack->addWidget(m_orders);
    top->addWidget(m_ordersStack, 1);
    return ticket;
}

// Fractions of a pixel are cut off, so a stored width of 287.6 gives a column of 287. The chart
// column gets no fixed width and takes what is left.
void DetailedBuySellPanel::applyColumnWidths() {
    if (!m_details.company)
        return;
    m_ticket->setFixedWidth(int(m_details.company->ticketColumnWidth()));
    if (m_summary)
        m_summary->setFixedWidth(int(m_details.company->depthColumnWidth()));
}

DepthBookView* DetailedBuySellPanel::depthView() const {
    return m_summary ? m_summary->byOrderView() : nullptr;
}

DepthBookView* DetailedBuySellPanel::byPriceView() const {
    return m_summary ? m_summary->byPriceView() : nullptr;
}

QWidget* DetailedBuySellPanel::summaryColumn() const {
    return m_summary;
}

// Runs on each quote or market change and sorts two cases: a new symbol, which loads everything
// again, and news about the symbol already shown, which only updates it.
void DetailedBuySellPanel::followSymbol() {
    if (!m_c)
        return;
    const QString symbol = m_c->orderFormSymbolText();
    // An emptied symbol box keeps the last symbol's details on view.
    if (symbol.isEmpty())
        return;
    // m_chartAsked is set below only when there is a company controller. A panel with depth alone
    // therefore goes on to the lower part each time, where it just sets the two depth keys.
    if (symbol == m_detailsSymbol && m_chartAsked) {
        // A tick of the same symbol extends the chart's bars.
        if (m_details.company && m_c->quote().symbolCode == symbol)
            m_details.company->applyLastPriceToDetailedBars(m_c->quote().lastTradePrice);
        if (m_details.depth) {
            // The key is set again for an unchanged symbol because the market may be what changed.
            // Market "X" and symbol "ABC" give the key "X_ABC".
            const QString key = m_c->market() + u'_' + symbol;
            m_details.depth->setKey(DepthPanelFeed::Detailed, key);
            m_details.depth->setKey(DepthPanelFeed::DetailedByPrice, key);
        }
        return;
    }
    m_detailsSymbol = symbol;
    if (m_details.depth) {
        const QString key = m_c->market() + u'_' + symbol;
        m_details.depth->setKey(DepthPanelFeed::Detailed, key);
        m_details.depth->setKey(DepthPanelFeed::DetailedByPrice, key);
    }
    if (m_details.company) {
        // A new panel asks once whatever was drawn before (its page may be a new session's).
        if (m_chartView && (!m_chartAsked || m_details.company->chartSymbol() != symbol)) {
            // Must come before the request below, so that a request left open earlier does not
            // stand in for this panel's first one.
            if (!m_chartAsked)
                m_details.company->forgetUnansweredCandles();
            m_details.company->requestDetailedCandles(symbol);
        }
        m_chartAsked = true;
        m_details.company->loadDetailedCompanyData(symbol);
    }
}

// Gathers what the volume rule needs from the ticket's present state. An empty result means there
// is no volume to fill in, and the tap is then ignored.
std::optional<qint64> DetailedBuySellPanel::chipVolume(int percent) const {
    if (!m_c)
        return std::nullopt;
    const QString symbol = m_c->orderFormSymbolText();
    // Without a symbol or a symbol directory the order is reckoned as not being for a future.
    const bool future = !symbol.isEmpty() && m_symbols && m_symbols->isFutureSymbol(symbol);
    const QString priceText = m_c->priceText().trimmed();
    // A typed price wins; an empty or blank box falls back to the last trade price. With the box
    // at "  " and a last trade of "12.50", the price used is 12.50.
    const double price = numberOr0(priceText.isEmpty() ? m_c->quote().lastTradePrice : priceText);
    return fillVolumeByPercent(m_c->side(), m_c->buyingPower(), price, future, percent);
}

QString DetailedBuySellPanel::buyingPowerTitle() const {
    return m_powerTitle->text();
}

// Brings the switch, the buying power title and the side chips in line with the controller's side.
void DetailedBuySellPanel::refreshSide() {
    if (!m_c)
        return;
    const QString side = m_c->side();
    const bool buy = isBuySide(side);
    m_switch->setBuy(buy);
    // The full qualification is needed: the member function buyingPowerTitle hides the free
    // function of the same name.
    m_powerTitle->setText(app::orders::buyingPowerTitle(side));
    const QStringList codes =
        buy ? QStringList{"BUY", "LBUY"} : QStringList{"SELL", "LSELL", "SSELL"};
    QStringList shown;
    for (kit::PillButton* b : m_sides)
        shown << b->property("orderSide").toString();
    // The chips are replaced only when the group flips between buy and sell. Going from BUY to
    // LBUY compares {BUY, LBUY} with the same list, so the buttons stay, including the one whose
    // tap is being handled.
    if (shown != codes) {
        qDeleteAll(m_sides);
        m_sides.clear();
        for (const QString& code : codes) {
            auto* b = new kit::PillButton(kit::PillButton::Style::chip, chipLabel(code), m_chipRow);
            b->setMinimumWidth(b->sizeHint().width());
            b->setOnTap([this, code] {
                if (m_c)
                    m_c->applyOrderTicketSide(code);
            });
            // The code is stored on the button because its label is a short form; the comparison
            // above and the selection below both read it back.
            b->setProperty("orderSide", code);
            b->setAccessibleName(sideLabel(code));
            b->show();
            m_chipRow->layout()->addWidget(b);
            m_sides << b;
        }
    }
    const kit::ThemeColors t = kit::ThemeColors::of(this);
    // Runs for kept chips as well as new ones, since the chosen side can change within a group.
    for (kit::PillButton* b : m_sides) {
        b->setAccent(buy ? t.rising() : t.falling());
        b->setSelected(b->property("orderSide").toString() == side);
    }
}

// Rebuilds the visible list from scratch for the chosen tab and the ticket's account, so a
// selected row does not survive a refresh. A store that was not given counts as one without rows.
void DetailedBuySellPanel::refreshOrders() {
    if (!m_c || !m_orders)
        return;
    const int tab = m_details.company ? m_details.company->ordersTab() : m_localOrdersTab;
    for (int i = 0; i < m_orderTabs.size(); ++i)
        m_orderTabs[i]->setSelected(i == tab);
    const QList<QStringList> cards = detailedOrderCards(
        tab, m_c->accountText(),
        m_details.outstanding ? m_details.outstanding->rows()
                              : QList<order_status::OutstandingOrderRow>(),
        m_details.activity ? m_details.activity->rows() : QList<order_status::ActivityOrderRow>());
    m_orders->clear();
    for (const QStringList& card : cards)
        m_orders->addItem(card.join(u'\n'));
    // The cast gives both branches one type; a QLabel pointer and a QListWidget pointer have no
    // common type the compiler would choose.
    m_ordersStack->setCurrentWidget(cards.isEmpty() ? static_cast<QWidget*>(m_noOrders) : m_orders);
}

// Reports what the user sees: the label's text when the empty page is up, otherwise one text per
// item.
QStringList DetailedBuySellPanel::orderListTexts() const {
    if (m_ordersStack->currentWidget() == m_noOrders)
        return {m_noOrders->text()};
    QStringList out;
    for (int i = 0; i < m_orders->count(); ++i)
        out << m_orders->item(i)->text();
    return out;
}

// Activation waits for the first show, so a panel that is built but not shown does not switch its
// depth slots on. Later shows repeat the calls.
void DetailedBuySellPanel::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    if (m_details.depth) {
        m_details.depth->setActive(DepthPanelFeed::Detailed, true);
        m_details.depth->setActive(DepthPanelFeed::DetailedByPrice, true);
    }
}

} // namespace app::orders::ui
