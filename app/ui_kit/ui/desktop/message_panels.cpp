/*
 * Builds the message panel with its alerts and notifications tabs, plus three frames: a rail of
 * page buttons, the top movers' category chips above a table, and a holder that tells a tab strip
 * whether long names fit. In the message panel a tab click goes through selectTab, which marks the
 * tabs, fades the body and slides a highlight that the panel itself paints under the tabs. Data is
 * pushed in with setAlerts and setNotifications, which rebuild the rows, update the tab counts and
 * switch between the empty box and the list. Resizing picks one of three densities, and alert rows
 * are fitted again after each rebuild or density change.
 */
#include "app/ui_kit/ui/desktop/message_panels.h"
#include "app/ui_kit/ui/common/window_scale.h"

#include "app/ui_kit/ui/controls/list_helpers.h"

#include "app/ui_kit/display_rules/display_rules.h"
#include "app/ui_kit/paint_math/clock_tween.h"
#include "app/ui_kit/ui/common/kit_icons.h"
#include "app/ui_kit/ui/common/paint_utils.h"
#include "app/ui_kit/ui/common/theme_colors.h"
#include "app/ui_kit/ui/controls/app_button.h"
#include "app/ui_kit/ui/controls/cross_fade_stack.h"
#include "app/ui_kit/ui/controls/strip_controls.h"
#include "app/ui_kit/ui/desktop/desktop_boxes.h"
#include "app/ui_kit/ui/desktop/desktop_cells.h"
#include "app/ui_kit/ui/desktop/form_kit.h"
#include "engine/api/clock.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVariantAnimation>

namespace app::ui_kit::ui {

namespace dr = app::ui_kit::display_rules;

namespace {

// The scroll area takes ownership of the content and is itself returned without a parent, for the
// caller to place. Being resizable, it lets the content follow the viewport's width instead of
// keeping its own size.
QWidget* scrolling(QWidget* content, const QString& name) {
    auto* s = new QScrollArea;
    s->setAccessibleName(name);
    s->setWidgetResizable(true);
    s->setFrameShape(QFrame::NoFrame);
    s->setWidget(content);
    return s;
}

// The hairline between two alerts: one pixel of the theme's border colour at half strength.
class AlertSeparator final : public QWidget {
public:
    // The object name by which alertSeparatorCount finds these widgets. The class has no Q_OBJECT,
    // so a search by type could not tell it from other widgets.
    static constexpr auto kName = "alertSeparator";
    AlertSeparator() {
        setObjectName(QLatin1String(kName));
        setFixedHeight(1);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), withAlpha(ThemeColors::of(this).border, 0.5));
    }
};
} // namespace

// The tab order, the order of the body's pages and the indices used by setAlerts and
// setNotifications must agree: 0 is alerts, 1 is notifications. The slide starts at -1, the left
// end, to match the first tab being built as selected.
MessageWindowPanel::MessageWindowPanel(QWidget* parent)
    : QWidget(parent)
    , m_slide(new paint_math::ClockTween(engine::SystemClock::instance(), kSlideMs,
                                         paint_math::ClockTween::cubic(0.645, 0.045, 0.355, 1.0),
                                         -1.0, this)) {
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(8, 8, 8, 8);
    m_header = new QWidget(this);
    m_header->setFixedHeight(kHeaderHeight);
    m_header->setCursor(Qt::PointingHandCursor);
    auto* tabs = new QHBoxLayout(m_header);
    tabs->setContentsMargins(4, 4, 4, 4);
    tabs->setSpacing(0);
    const QStringList titles{QStringLiteral("Market Alerts"), QStringLiteral("Notifications")};
    for (int i = 0; i < titles.size(); ++i) {
        auto* t = new CountTabItem(i, titles[i], 0, i == 0, [this](int idx) { selectTab(idx); });
        m_tabs << t;
        tabs->addWidget(t, 1);
    }
    col->addWidget(m_header);
    // The highlight is not a widget: each step of the slide stores the new alignment and repaints
    // the panel, which draws the highlight from it.
    connect(m_slide, &paint_math::ClockTween::valueChanged, this, [this](double v) {
        m_alignment = v;
        update();
    });

    m_body = new CrossFadeStack(kBodyFadeMs, this);
    // Alerts view: empty box or the list.
    m_alertStack = new QStackedWidget;
    // In this stack, as in the notification stack, page 0 is the empty box and page 1 the list;
    // the setters and the shows... queries rely on that order.
    m_alertStack->addWidget(new EmptyStateBox(
        KitIcon::bellOff, QStringLiteral("No market alerts yet"),
        QStringLiteral("Order updates and market status\nwill appear here live.")));
    auto* alertHost = new QWidget;
    m_alertList = new QVBoxLayout(alertHost);
    // The rows bring their own inner space; the panel is short and every line counts.
    m_alertList->setContentsMargins(0, 4, 0, 4);
    m_alertList->setSpacing(0);
    // The stretch keeps a few rows at the top and stays the last item: rebuildAlerts inserts
    // before it and never removes it.
    m_alertList->addStretch();
    m_alertStack->addWidget(scrolling(alertHost, QStringLiteral("Market Alerts")));
    m_body->addWidget(m_alertStack);
    // Notifications view: account row, divider, list.
    auto* notes = new QWidget;
    m_notes = new QVBoxLayout(notes);
    m_notes->setContentsMargins(0, 8, 0, 0);
    m_notes->setSpacing(6);
    auto* nc = m_notes;
    auto* accountRow = new QHBoxLayout;
    m_account = new QLineEdit;
    m_account->setPlaceholderText(QStringLiteral("Account Number"));
    m_account->setAccessibleName(QStringLiteral("Account Number"));
    // Only a hint to on-screen keyboards; load upper-cases the text whatever was typed.
    m_account->setInputMethodHints(Qt::ImhUppercaseOnly);
    m_account->addAction(kitIcon(KitIcon::wallet, palette().color(QPalette::Text), 17),
                         QLineEdit::LeadingPosition);
    // Return in the field and the Get button both end in load, so they send the same cleaned text.
    connect(m_account, &QLineEdit::returnPressed, this, &MessageWindowPanel::load);
    accountRow->addWidget(m_account, 1);
    auto* get = m_get = makeTextActionButton(
        QStringLiteral("Get"), [this] { load(); }, std::nullopt, 6, 18);
    get->setObjectName(QStringLiteral("get"));
    get->setAccessibleName(QStringLiteral("Get"));
    // The label control of "Get" is its own (the box's 20-px default is for plain labels).
    get->setFontSpec(16, 700);
    accountRow->addSpacing(10);
    accountRow->addWidget(get);
    nc->addLayout(accountRow);
    m_divider = new QFrame;
    m_divider->setFrameShape(QFrame::HLine);
    nc->addWidget(m_divider);
    m_notificationStack = new QStackedWidget;
    m_notificationStack->addWidget(new EmptyStateBox(
        KitIcon::mailUnread, QStringLiteral("No notifications"),
        QStringLiteral("Enter an account number and tap Get\nto load its notifications.")));
    // The rows stand in the kit's separated list, which gives the sides their 10; the host adds
    // the 10 above and below.
    auto* noteHost = new QWidget;
    m_notificationList = new QVBoxLayout(noteHost);
    m_notificationList->setContentsMargins(0, 10, 0, 10);
    m_notificationStack->addWidget(scrolling(noteHost, QStringLiteral("Notifications")));
    nc->addWidget(m_notificationStack, 1);
    m_body->addWidget(notes);
    col->addWidget(m_body, 1);
}

// Trims and upper-cases the account before handing it on, so " ab12 " arrives as "AB12". An empty
// field is passed on as an empty string; the callback has to deal with it.
void MessageWindowPanel::load() {
    if (m_onLoad) {
        m_onLoad(m_account->text().trimmed().toUpper());
    }
}

// Choosing the current tab again does nothing, so no fade or slide is restarted.
void MessageWindowPanel::selectTab(int index) {
    if (index == m_selected) {
        return;
    }
    m_selected = index;
    for (int i = 0; i < m_tabs.size(); ++i) {
        m_tabs[i]->setSelected(i == index);
    }
    m_body->fadeTo(index == 0 ? 0 : 1);
    // The target is an alignment, not a pixel position: paintEvent turns it into one from the
    // header's current width, so a resize during the slide still draws the highlight in the right
    // place.
    const double target = dr::tabHighlightAlignment(index, int(m_tabs.size()));
    if (isVisible())
        m_slide->animateTo(target);
    else
        m_slide->jumpTo(target);
}

// Passes the clock to the slide, the body fade and the tabs together, so that they all run on the
// same time.
void MessageWindowPanel::setClock(engine::Clock& clock) {
    m_slide->setClock(clock);
    m_body->setClock(clock);
    for (CountTabItem* t : m_tabs)
        t->setClock(clock);
}

CrossFadeStack* MessageWindowPanel::body() const {
    return m_body;
}

CountTabItem* MessageWindowPanel::tab(int index) const {
    // QList::value gives a null pointer for an index out of range instead of asserting, so callers
    // can probe but must check the result.
    return m_tabs.value(index);
}

// Takes the complete list, oldest first, and replaces what was shown; it does not append.
void MessageWindowPanel::setAlerts(const std::vector<AlertEntry>& alerts) {
    m_alerts = alerts;
    m_tabs[0]->setCount(int(alerts.size()));
    rebuildAlerts();
}

void MessageWindowPanel::rebuildAlerts() {
    // Stops at one item to spare the trailing stretch. A layout item does not own its widget, so
    // the row and the item are deleted separately.
    while (m_alertList->count() > 1) {
        QLayoutItem* item = m_alertList->takeAt(0);
        delete item->widget();
        delete item;
    }
    // Position i shows entry count - 1 - i: the newest on top, a hairline between two rows.
    for (int i = int(m_alerts.size()) - 1; i >= 0; --i) {
        const AlertEntry& a = m_alerts[size_t(i)];
        // True for every row but the first one made. Alerts A, B, C give C, line, B, line, A:
        // three rows and two hairlines, each inserted just before the stretch.
        if (i + 1 < int(m_alerts.size()))
            m_alertList->insertWidget(m_alertList->count() - 1, new AlertSeparator);
        auto* row = new AlertRow(a.time, a.text, a.colour);
        // Kept on the row so that shownAlertTexts can read it back in display order.
        row->setProperty("text", a.text);
        m_alertList->insertWidget(m_alertList->count() - 1, row);
    }
    // New rows have to take on the panel's present density, because resizeEvent does this only
    // when the density changes.
    fitAlertRows();
    m_alertStack->setCurrentIndex(m_alerts.empty() ? 0 : 1);
}

// Walks the layout from top to bottom, so the newest alert comes first. The cast gives null for
// hairlines and for the stretch, which skips them.
QStringList MessageWindowPanel::shownAlertTexts() const {
    QStringList out;
    for (int i = 0; i < m_alertList->count(); ++i) {
        if (auto* row = qobject_cast<AlertRow*>(m_alertList->itemAt(i)->widget())) {
            out << row->property("text").toString();
        }
    }
    return out;
}

// Deleting the old view also takes it out of the layout, so at most one list stands there. With no
// rows a view is still built, but the empty box is shown in front of it.
void MessageWindowPanel::setNotifications(const QList<QWidget*>& rows) {
    delete m_notificationView;
    m_notificationView =
        makeSeparatedListView(int(rows.size()), [&rows](int i) { return rows.at(i); });
    m_notificationView->setObjectName(QStringLiteral("notificationRows"));
    m_notificationList->addWidget(m_notificationView);
    m_notificationCount = int(rows.size());
    m_tabs[1]->setCount(m_notificationCount);
    m_notificationStack->setCurrentIndex(rows.isEmpty() ? 0 : 1);
}

int MessageWindowPanel::alertSeparatorCount() const {
    return int(findChildren<QWidget*>(QLatin1String(AlertSeparator::kName)).size());
}

bool MessageWindowPanel::showsEmptyAlerts() const {
    return m_alertStack->currentIndex() == 0;
}
bool MessageWindowPanel::showsEmptyNotifications() const {
    return m_notificationStack->currentIndex() == 0;
}

void MessageWindowPanel::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    // Docked in a desk's short bottom cell the tab strip and margins give their room to the
    // alerts, so that more than one stays in view; a taller panel keeps the full strip.
    // Below kTightBelow (the same cell of a 1280 x 720 window) the strip and margins shrink
    // once more.
    const bool compact = height() < scaledHeight(this, kCompactBelow);
    const bool tight = height() < scaledHeight(this, kTightBelow);
    // Most size changes stay within one density and end here; the margins are set again only when
    // a threshold is crossed.
    if (compact == m_compact && tight == m_tight)
        return;
    m_compact = compact;
    m_tight = tight;
    // For example, a panel that is compact but not tight gets 2 above and below and 6 at the
    // sides; a tight one gets 1 and 6.
    const int v = tight ? 1 : compact ? 2 : 8;
    layout()->setContentsMargins(compact ? 6 : 8, v, compact ? 6 : 8, v);
    m_header->setFixedHeight(tight     ? kTightHeaderHeight
                             : compact ? kCompactHeaderHeight
                                       : kHeaderHeight);
    const int inset = tight ? 1 : compact ? 3 : 4;
    m_header->layout()->setContentsMargins(inset, inset, inset, inset);
    m_alertList->setContentsMargins(0, compact ? 0 : 4, 0, compact ? 0 : 4);
    // The account row and its divider stand over the notifications: in a short panel they
    // keep to their own height and leave the rest to the list.
    m_notes->setContentsMargins(0, compact ? 2 : 8, 0, 0);
    m_notes->setSpacing(compact ? 2 : 6);
    m_get->setPadding(18, compact ? 2 : 6);
    m_divider->setVisible(!compact);
    m_notificationList->setContentsMargins(compact ? 4 : 10, compact ? 2 : 10, compact ? 4 : 10,
                                           compact ? 2 : 10);
    // A spacing of -1 gives the layout back its style's default, which is what it had before the
    // panel was first made compact.
    static_cast<QBoxLayout*>(layout())->setSpacing(tight ? 1 : compact ? 2 : -1);
    applyWindowScale(this);
    fitAlertRows();
}

void MessageWindowPanel::fitAlertRows() {
    // The rows would give way to the scroll area's height and be drawn over each other in a
    // short panel: each keeps its own height and the list scrolls instead.
    for (auto* row : findChildren<AlertRow*>()) {
        // The padding goes in before sizeHint is read, so the minimum height belongs to the
        // current density and not to the previous one.
        row->setVerticalPadding(m_tight ? 1 : m_compact ? 3 : 6);
        // The row's own height, in window pixels already.
        keepWindowPixels(row);
        row->setMinimumHeight(row->sizeHint().height());
    }
}

// Draws the header's background and the highlight. A parent is painted before its children, so the
// tab labels end up on top of both.
void MessageWindowPanel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const ThemeColors t = ThemeColors::of(this);
    const QRectF header = QRectF(m_header->geometry());
    p.setPen(QPen(t.border, 1));
    p.setBrush(t.surface);
    p.drawRoundedRect(header.adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
    // At least 1, so that the division below cannot be by zero.
    const double n = std::max<qsizetype>(1, m_tabs.size());
    const double w = (header.width() - 8) / n;
    // Maps the alignment from -1..1 onto the free width. With a header 308 wide and two tabs, w is
    // 150: -1 puts the highlight 4 from the left edge, 0 at 79 and 1 at 154, exactly over the
    // second tab.
    const double x = header.left() + 4 + (m_alignment + 1) / 2 * (header.width() - 8 - w);
    const double inset = m_compact ? 3 : 4;
    const QRectF hl(x, header.top() + inset, w, header.height() - 2 * inset);
    drawSoftShadow(p, hl, 12, withAlpha(t.accent, 0.35), QPointF(0, 2), 8);
    p.setPen(Qt::NoPen);
    p.setBrush(t.accent);
    p.drawRoundedRect(hl, 12, 12);
}

// Uses the default options, for callers that bring none of their own.
ToolbarPagesRail::ToolbarPagesRail(const QStringList& pages, int current,
                                   std::function<void(int)> onSelect, QWidget* profileButton,
                                   QWidget* parent)
    : ToolbarPagesRail(pages, current, std::move(onSelect), profileButton, parent, Options{}) {}

// Without makeButton the rail has a fixed width and makes square-ish letter buttons; with it the
// caller supplies each button and the rail sets no width.
ToolbarPagesRail::ToolbarPagesRail(const QStringList& pages, int current,
                                   std::function<void(int)> onSelect, QWidget* profileButton,
                                   QWidget* parent, Options options)
    : QWidget(parent)
    , m_paintsSurface(options.paintsSurface) {
    auto* col = new QVBoxLayout(this);
    if (options.makeButton) {
        // The caller's buttons fill the rail's width and size themselves.
        col->setContentsMargins(0, 8, 0, 8);
        col->setSpacing(0);
    } else {
        setFixedWidth(58);
        col->setContentsMargins(6, 8, 6, 8);
        col->setSpacing(6);
    }
    for (int i = 0; i < pages.size(); ++i) {
        const QString hint = dr::railHint(pages[i], i);
        m_hints << hint;
        QAbstractButton* b = nullptr;
        if (options.makeButton) {
            // The result is used at once below, so the callback must return a button and not null.
            b = options.makeButton(i, hint, this);
        } else {
            auto* letter = new QToolButton(this);
            // Only the first letter fits the button; the tooltip carries the full hint.
            letter->setText(pages[i].left(1));
            letter->setToolTip(hint);
            letter->setFixedSize(44, 40);
            letter->setFont(kitFont(14, 700));
            b = letter;
        }
        b->setParent(this);
        // Must come before setChecked, which has no effect on a button that is not checkable. A
        // current index outside the pages leaves them all unchecked.
        b->setCheckable(true);
        b->setChecked(i == current);
        // Each connection holds its own copy of onSelect and of the index, so it does not depend
        // on the constructor's arguments living on.
        connect(b, &QAbstractButton::clicked, this, [onSelect, i] {
            if (onSelect) {
                onSelect(i);
            }
        });
        m_buttons << b;
        col->addWidget(b);
    }
    col->addStretch();
    if (profileButton) {
        // Stands below the stretch, at the bottom of the rail. Beside caller-made buttons it is
        // centred; otherwise it gets no alignment and may fill the column.
        col->addWidget(profileButton, 0, options.makeButton ? Qt::AlignHCenter : Qt::Alignment());
    }
}

void ToolbarPagesRail::paintEvent(QPaintEvent*) {
    if (!m_paintsSurface)
        return;
    QPainter p(this);
    const ThemeColors t = ThemeColors::of(this);
    p.fillRect(rect(), t.surface);
    p.setPen(QPen(t.border, 0.5));
    p.drawLine(QPointF(width() - 0.25, 0), QPointF(width() - 0.25, height()));
}

// These strings are both the chips' labels and the values passed to onSelect, so rewording one
// changes what the callback receives.
const QStringList& TopMoversPanelFrame::categories() {
    static const QStringList c{"Leaders", "Advancers", "Advancers %", "Decliners", "Decliners %"};
    return c;
}

TopMoversPanelFrame::TopMoversPanelFrame(const QString& selected,
                                         std::function<void(const QString&)> onSelect,
                                         QWidget* table, QWidget* parent)
    : QWidget(parent) {
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 10, 0, 0);
    col->setSpacing(10);
    m_chips = new ChoiceChipRow(categories(), selected, std::move(onSelect), this);
    col->addWidget(m_chips);
    // The table is optional; when there is one it takes all the height the chips leave.
    if (table) {
        col->addWidget(table, 1);
    }
}

LogsTabStripFrame::LogsTabStripFrame(QWidget* strip, std::function<void(bool)> onWidth,
                                     QWidget* parent)
    : QWidget(parent)
    , m_onWidth(std::move(onWidth)) {
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    if (strip) {
        l->addWidget(strip);
    }
}

// Reports only when the answer differs from the last one reported, not on each resize. While there
// is no callback m_last stays as it is.
void LogsTabStripFrame::resizeEvent(QResizeEvent*) {
    const int fits = longNamesFit(width()) ? 1 : 0;
    if (fits != m_last && m_onWidth) {
        // Stored before the call, so a resize that the callback sets off does not report the same
        // answer again.
        m_last = fits;
        m_onWidth(fits == 1);
    }
}

} // namespace app::ui_kit::ui
