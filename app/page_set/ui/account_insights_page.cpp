/*
 * Lays out the account row, a strip of four report chips and a stack of four scroll areas, and
 * fills each area from the controller's reply for that section. Get, a picked account, a chip tap
 * and start() all end in load(). The outcome returns through the controller's updated signal,
 * whose id decides between field text, overlay, toast and section rebuild. New data is shown by
 * replacing a section's whole body, so what has to outlast a rebuild, such as the hidden series,
 * is kept in the page. One index, 0 to 3, serves chips, stack pages, scroll areas and
 * InsightsSection, so their orders must agree.
 */
#include "app/page_set/ui/account_insights_page.h"

#include "app/accounts/account_codes.h"
#include "app/accounts/account_insights.h"
#include "app/accounts/cgt_details.h"
#include "app/accounts/insights_page_rules.h"
#include "app/accounts/ui/insights_chart_view.h"
#include "app/ui_kit/ui/common/theme_colors.h"
#include "app/ui_kit/ui/controls/account_number_row.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace app::page_set::ui {

namespace kit = app::ui_kit::ui;
using accounts::CgtMode;
using accounts::InsightsSection;

namespace {

constexpr int kChipGap = 10;
// Space on each side of the label: a label 60 pixels wide makes a chip of 60 + 2 * 16 = 92.
constexpr int kChipPadding = 16;
constexpr double kUnselectedShare = 0.3;
constexpr double kSelectionShare = 0.2;
constexpr int kGridColumnWidth = 100;

// Only the rows are ruled: a line under each cell (no style sheet here, it would cut the table
// off the window's palette).
class RowRuleDelegate final : public QStyledItemDelegate {
public:
    // The colour is copied here, so a grid keeps its line colour until its section is built again.
    RowRuleDelegate(QColor line, QObject* parent)
        : QStyledItemDelegate(parent)
        , m_line(line) {}
    void paint(QPainter* p, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        // The cell goes first, so that its background or selection does not cover the line.
        QStyledItemDelegate::paint(p, option, index);
        // The view uses one painter for many cells; without save and restore this pen would carry
        // over into the next one.
        p->save();
        p->setPen(m_line);
        // Each cell draws its own piece along its bottom edge, and the pieces of neighbouring
        // cells join into one line across the row.
        p->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
        p->restore();
    }

private:
    QColor m_line;
};

// Only the given direction gets a scroll bar. A policy of "always off" hides the bar but not its
// value, so code can still move the content, as the chip strip does.
QScrollArea* scroller(Qt::Orientation along, QWidget* parent) {
    auto* s = new QScrollArea(parent);
    s->setFrameShape(QFrame::NoFrame);
    // The content is stretched to the viewport and scrolls only once its minimum size is larger
    // than that.
    s->setWidgetResizable(true);
    s->setHorizontalScrollBarPolicy(along == Qt::Horizontal ? Qt::ScrollBarAsNeeded
                                                            : Qt::ScrollBarAlwaysOff);
    s->setVerticalScrollBarPolicy(along == Qt::Vertical ? Qt::ScrollBarAsNeeded
                                                        : Qt::ScrollBarAlwaysOff);
    return s;
}

// A breakdown grid of a body: lines under the header and between rows only, the accent at 20 %
// as selection, columns at their own widths, every cell centred. "Year" heads its column from
// the left where the grid asks for it.
QTableWidget* bodyGrid(const QString& name, const QStringList& columns,
                       const QList<QStringList>& rows, const QList<QList<QColor>>& colours,
                       bool yearFromLeft, const kit::ThemeColors& c, QWidget* parent) {
    auto* t = new QTableWidget(int(rows.size()), int(columns.size()), parent);
    t->setAccessibleName(name);
    t->setObjectName(name);
    t->setHorizontalHeaderLabels(columns);
    t->verticalHeader()->hide();
    // Fixed rows keep their height whatever the text in them, which the height sums for the grids
    // rely on.
    t->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    t->verticalHeader()->setDefaultSectionSize(AccountInsightsPage::kGridRowHeight);
    t->horizontalHeader()->setFixedHeight(AccountInsightsPage::kGridRowHeight);
    t->horizontalHeader()->setDefaultSectionSize(kGridColumnWidth);
    // Both bars are off: the callers give the grid a fixed height, and the section's own scroll
    // area does the scrolling.
    t->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setShowGrid(false);
    t->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // With no columns there is no header item 0 to align.
    if (yearFromLeft && !columns.isEmpty())
        t->horizontalHeaderItem(0)->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Only the selection is the grid's own; every other colour comes from the window's theme.
    QPalette pal;
    pal.setColor(QPalette::Highlight, kit::withAlpha(c.accent, kSelectionShare));
    // The highlight is only a faint tint, so selected text keeps the ordinary text colour.
    pal.setColor(QPalette::HighlightedText, c.text);
    t->setPalette(pal);
    // setItemDelegate() does not take ownership; the table as parent is what deletes the delegate.
    t->setItemDelegate(new RowRuleDelegate(c.border, t));
    for (int r = 0; r < rows.size(); ++r)
        for (int col = 0; col < rows.at(r).size(); ++col) {
            auto* item = new QTableWidgetItem(rows.at(r).at(col));
            item->setTextAlignment(Qt::AlignCenter);
            // value() gives an invalid colour where the list is missing or too short, so a caller
            // may pass {} and every cell then keeps the theme's text colour.
            const QColor tone = colours.value(r).value(col);
            if (tone.isValid())
                item->setForeground(tone);
            t->setItem(r, col, item);
        }
    return t;
}

// The CGT grid of one mode: "Profit" and "Loss" in the colour of their sign.
QTableWidget* cgtGrid(CgtMode mode, const accounts::InsightsTable& table, int height,
                      const kit::ThemeColors& c, QWidget* parent) {
    // Rows and colours grow together, one entry each per grid row, because bodyGrid() looks the
    // colours up by row number. A tone that is none of the three named below becomes an invalid
    // colour, which means plain text.
    QList<QStringList> rows;
    QList<QList<QColor>> colours;
    for (const accounts::CgtGridRow& row : accounts::cgtGridRows(mode, table)) {
        rows.append(row.cells);
        QList<QColor> tones;
        for (accounts::CgtTone tone : row.tones)
            tones << (tone == accounts::CgtTone::positive   ? c.rising()
                      : tone == accounts::CgtTone::negative ? c.falling()
                      : tone == accounts::CgtTone::zero     ? c.neutral()
                                                            : QColor());
        colours.append(tones);
    }
    QTableWidget* t = bodyGrid(mode == CgtMode::monthly ? QStringLiteral("CGT monthly breakdown")
                                                        : QStringLiteral("CGT yearly breakdown"),
                               accounts::cgtGridColumns(), rows, colours, true, c, parent);
    t->setFixedHeight(height);
    return t;
}

// Leaves the height to the caller, since the funds section works it out differently from the
// trading and markup sections.
QTableWidget* yearlyGrid(InsightsSection section, const accounts::InsightsTable& table,
                         const kit::ThemeColors& c, QWidget* parent) {
    const accounts::InsightsGrid grid = accounts::insightsYearlyGrid(section, table);
    // The trading grid heads "Year" from the left like the CGT grids; the others centre it.
    return bodyGrid(accounts::insightsSectionTitle(section) + QStringLiteral(" breakdown"),
                    grid.columns, grid.rows, {}, section == InsightsSection::tradingHistory, c,
                    parent);
}

} // namespace

InsightsTabChip::InsightsTabChip(const QString& label, bool selected, QWidget* parent)
    : QAbstractButton(parent)
    , m_selected(selected) {
    setText(label);
    setAccessibleName(label);
    // The checked state mirrors m_selected for accessibility tools; the drawing reads m_selected
    // alone.
    setCheckable(true);
    setChecked(selected);
    setCursor(Qt::PointingHandCursor);
}

// A click flips the checked state of a checkable button by itself, so clicking the selected chip
// unchecks it. The click then leads through selectInsightsSection() and rebuildChips() to this
// call, which sets both states alike again.
void InsightsTabChip::setSelected(bool selected) {
    m_selected = selected;
    setChecked(selected);
    update();
}

// The theme is asked on every call, so a repaint after a theme change already has the new accent.
QColor InsightsTabChip::fillColor() const {
    const QColor accent = kit::ThemeColors::of(this).accent;
    return m_selected ? accent : kit::withAlpha(accent, kUnselectedShare);
}

QSize InsightsTabChip::sizeHint() const {
    const QFontMetrics fm(font());
    // The height of 32 is what the strip leaves: kStripHeight 40 less the chip row's margins of 4
    // above and 4 below.
    return QSize(fm.horizontalAdvance(text()) + 2 * kChipPadding, 32);
}

void InsightsTabChip::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const kit::ThemeColors c = kit::ThemeColors::of(this);
    p.setPen(Qt::NoPen);
    p.setBrush(fillColor());
    // Half a pixel off each side keeps the smoothed edge inside the widget. A radius of half the
    // height rounds the ends fully: a chip 32 high has a box of 31 and a radius of 15.5.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    p.setPen(m_selected ? QColor(Qt::white) : c.text);
    p.drawText(rect(), Qt::AlignCenter, text());
}

// Builds the widgets, then the connections, then the first contents; that order matters because
// rebuildChips() needs the chip layout and the stack, and rebuildSection() needs m_bodies. m_c is
// read from m_d, so m_d must stay declared before it. Nothing is loaded here: that waits for
// start(). Without a controller the page still stands, with chips and empty bodies.
AccountInsightsPage::AccountInsightsPage(Deps deps, QWidget* parent)
    : QWidget(parent)
    , m_d(std::move(deps))
    , m_c(m_d.controller) {
    setObjectName(QStringLiteral("accountInsightsPage"));
    setAccessibleName(QStringLiteral("Account Insights"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    kit::AccountNumberRow::Options options;
    options.onGet = [this] { get(); };
    options.onPick = [this] { get(); };
    m_row = new kit::AccountNumberRow(options, this);
    column->addWidget(m_row);
    column->addSpacing(kGap);

    QScrollArea* strip = scroller(Qt::Horizontal, this);
    strip->setAccessibleName(QStringLiteral("Reports"));
    strip->setFixedHeight(kStripHeight);
    // Overrides the bar that scroller() allows, which would take its height from the 40 pixel
    // strip; eventFilter() does the scrolling instead.
    strip->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Wheel events reach a scroll area through its viewport, so the filter is installed there and
    // not on the strip.
    strip->viewport()->installEventFilter(this);
    m_strip = strip;
    m_chipRow = new QWidget(strip);
    m_chipLayout = new QHBoxLayout(m_chipRow);
    m_chipLayout->setContentsMargins(kSidePadding, 4, kSidePadding, 4);
    m_chipLayout->setSpacing(kChipGap);
    strip->setWidget(m_chipRow);
    column->addWidget(strip);
    column->addSpacing(kGap);

    auto* stackBox = new QWidget(this);
    auto* stackColumn = new QVBoxLayout(stackBox);
    stackColumn->setContentsMargins(kSidePadding, 0, kSidePadding, 0);
    m_stack = new QStackedWidget(stackBox);
    m_stack->setAccessibleName(QStringLiteral("Report"));
    // Area i, stack page i and InsightsSection(i) belong together; rebuildSection() and
    // setCurrentIndex() count on it.
    for (int i = 0; i < 4; ++i) {
        QScrollArea* body = scroller(Qt::Vertical, m_stack);
        body->setAccessibleName(accounts::insightsSectionTitle(InsightsSection(i)));
        m_bodies.append(body);
        m_stack->addWidget(body);
    }
    stackColumn->addWidget(m_stack);
    column->addWidget(stackBox, 1);

    // The signal tells only of later changes, so the codes already there are handed over once by
    // hand.
    if (m_d.codes) {
        const auto syncCodes = [this] { m_row->setAccountCodes(m_d.codes->accountCodes().codes); };
        connect(m_d.codes, &accounts::AccountCodeSource::changed, this, syncCodes);
        syncCodes();
    }
    if (m_c) {
        m_row->accountField()->setText(m_c->accountText());
        // textEdited reports typing but not setText(), so text written from the controller below
        // does not echo back to it. get() and selectInsightsSection() read the field themselves
        // and so cover text that was set by code.
        connect(m_row->accountField(), &QLineEdit::textEdited, this, [this](const QString& text) {
            if (m_c)
                m_c->setAccountText(text);
        });
        // The id is either one of three state names or a section title; an id that matches none of
        // them changes nothing.
        connect(m_c, &accounts::DAccountInsights::updated, this, [this](const QString& id) {
            if (!m_c)
                return;
            if (id == u"accountText") {
                m_row->accountField()->setText(m_c->accountText());
            } else if (id == u"loading") {
                if (m_d.overlay)
                    m_d.overlay(m_c->loading());
            } else if (id == u"errorText") {
                // The page names any refused account as a missing one, as the page set's
                // other account screens do.
                const QString text = m_c->errorText() == accounts::DAccountInsights::kNotValid
                                         ? accounts::DAccountInsights::kRequired
                                         : m_c->errorText();
                // An empty text means there is no error to tell, for instance after it was
                // cleared.
                if (!text.isEmpty() && m_d.toast)
                    m_d.toast(text);
            } else {
                // The section titles double as update ids, so a title must be the same here and
                // where the controller sends it.
                for (int i = 0; i < 4; ++i)
                    if (id == accounts::insightsSectionTitle(InsightsSection(i)))
                        rebuildSection(i);
            }
        });
    }
    // The controller may already hold replies, as its state is shared with the desktop panel, so
    // the bodies are built from whatever is there before any load.
    rebuildChips();
    for (int i = 0; i < 4; ++i)
        rebuildSection(i);
}

// Returning true for the wheel keeps the scroll area from handling the same event again;
// everything else goes to the base class.
bool AccountInsightsPage::eventFilter(QObject* watched, QEvent* event) {
    // The strip has no bar of its own: the wheel moves it sideways.
    if (watched == m_strip->viewport() && event->type() == QEvent::Wheel) {
        auto* wheel = static_cast<QWheelEvent*>(event);
        const QPoint step = wheel->angleDelta();
        QScrollBar* bar = m_strip->horizontalScrollBar();
        // A sideways delta wins over an upright one, and half of it is used: one notch down, -120,
        // moves the strip 60 pixels to the right. The scroll bar limits the value to its own
        // range.
        bar->setValue(bar->value() - (step.x() != 0 ? step.x() : step.y()) / 2);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

AccountInsightsPage::~AccountInsightsPage() {
    // A page closed while its report loads takes the overlay with it: the reply will not.
    if (m_c && m_c->loading() && m_d.overlay)
        m_d.overlay(false);
}

// Children come in the order they were added, so entry i is the chip of section i. The layout's
// stretch is no widget and does not count.
QList<InsightsTabChip*> AccountInsightsPage::chips() const {
    return m_chipRow->findChildren<InsightsTabChip*>(QString(), Qt::FindDirectChildrenOnly);
}

// An index outside the list gives null. The returned body is good only until that section is
// rebuilt, so don't keep the pointer.
QWidget* AccountInsightsPage::sectionBody(int section) const {
    return section >= 0 && section < m_bodies.size() ? m_bodies.at(section)->widget() : nullptr;
}

void AccountInsightsPage::start() {
    if (!m_c)
        return;
    // Must come before the check below, which reads the account text this call settles. A text of
    // spaces alone counts as no account.
    m_c->resolveInsightsDefaultAccount();
    // Without a default account the page waits for the user's account, as the panel does,
    // instead of opening on "Account Number is required."; Get still says it.
    if (m_c->accountText().trimmed().isEmpty())
        return;
    load(0);
}

// The one way to a report, so the network check stands only here. Offline it returns before
// touching the controller: this call then causes no overlay and no toast, and the last body stays.
// The result is not returned but arrives as updates.
void AccountInsightsPage::load(int index) {
    if (!m_c || (m_d.networkAvailable && !m_d.networkAvailable()))
        return;
    m_c->loadClientAnalysisTab(index);
}

void AccountInsightsPage::get() {
    if (!m_c)
        return;
    // This runs ahead of the network check in load(), so the Account page is asked to refresh
    // offline too.
    if (m_d.refreshAccountPage)
        m_d.refreshAccountPage();
    m_c->setAccountText(m_row->accountField()->text());
    load(m_c->selectedSection());
}

void AccountInsightsPage::selectInsightsSection(int index) {
    if (!m_c)
        return;
    m_c->setSelectedSection(index);
    // The tap loads for what the field says now, even if Get was not pressed after typing.
    m_c->setAccountText(m_row->accountField()->text());
    // The monthly CGT bars grow in again when that body is next shown.
    if (m_cgtMonthly)
        m_cgtMonthly->replayGrowth();
    // Offline this does nothing, yet the chips and the stack still move and show the section's
    // last body.
    load(index);
    // The chips and the stack follow at once; the report's body when its reply arrives.
    rebuildChips();
}

// Makes the chips on the first call only, when the layout is empty; later calls just move the
// selection. This way the chip being clicked is not deleted inside its own signal.
void AccountInsightsPage::rebuildChips() {
    const int selected = m_c ? m_c->selectedSection() : 0;
    if (m_chipLayout->isEmpty()) {
        for (int i = 0; i < 4; ++i) {
            auto* chip = new InsightsTabChip(accounts::insightsSectionTitle(InsightsSection(i)),
                                             false, m_chipRow);
            connect(chip, &QAbstractButton::clicked, this, [this, i] { selectInsightsSection(i); });
            m_chipLayout->addWidget(chip);
        }
        // The stretch takes the spare width, so the chips stay together on the left.
        m_chipLayout->addStretch(1);
    }
    const QList<InsightsTabChip*> all = chips();
    for (int i = 0; i < all.size(); ++i)
        all.at(i)->setSelected(i == selected);
    // The stack is kept in range while the chips are not: an index of 5 would show page 3 with no
    // chip selected.
    m_stack->setCurrentIndex(qBound(0, selected, 3));
}

void AccountInsightsPage::rebuildSection(int section) {
    // A legend tap inside the old body asks for this rebuild: that body goes once the tap is
    // over.
    if (QWidget* old = m_bodies.at(section)->takeWidget())
        old->deleteLater();
    // setWidget() deletes a widget still in place at once, which would destroy the tapped chart in
    // the middle of its own signal; taking the old body out first avoids that. The scroll area
    // owns the new body.
    m_bodies.at(section)->setWidget(buildBody(section));
}

// Sets up a new chart for its place in a body and ties its legend to m_hidden under the chart's
// title. Two charts with the same title would share their hidden series.
QWidget* AccountInsightsPage::chartCard(int section, const QString& key,
                                        accounts::ui::InsightsChartView* view, int height) {
    view->setFixedHeight(height);
    // This is how a rebuilt chart gets back the series hidden before; an unknown title gives an
    // empty set, so all of them show.
    view->setHiddenSeries(m_hidden.value(key));
    const bool card =
        view->look().orientation == accounts::ui::InsightsChartView::Orientation::bars;
    // The view is both sender and captured pointer. The connection ends with the view, so the
    // pointer is good whenever the handler runs.
    connect(view, &accounts::ui::InsightsChartView::legendTapped, this,
            [this, section, key, card, view](int series) {
                QSet<int>& hidden = m_hidden[key];
                // remove() tells whether the series was in the set, which makes this a toggle: a
                // tap on series 1 turns {} into {1}, the next tap turns {1} into {}.
                if (!hidden.remove(series))
                    hidden.insert(series);
                // The set has to be changed before this point: the toggle leads to a new card, and
                // that card reads m_hidden as it is made. Column charts are not rebuilt and take
                // the new set directly.
                if (card && m_c) // the cards redraw their section, the second series flips plain
                    m_c->toggleFirstSeriesPlain(
                        series, accounts::insightsSectionTitle(InsightsSection(section)));
                else
                    view->setHiddenSeries(hidden);
            });
    return view;
}

// Builds a section from the reply the controller holds now. The body has no parent until
// rebuildSection() hands it to the scroll area. A section without rows leaves its case early and
// keeps only the final stretch.
QWidget* AccountInsightsPage::buildBody(int section) {
    auto* body = new QWidget;
    body->setAccessibleName(accounts::insightsSectionTitle(InsightsSection(section)));
    auto* col = new QVBoxLayout(body);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    if (!m_c)
        return body;
    using View = accounts::ui::InsightsChartView;
    // The body is not in the window yet: the colours are the page's.
    const kit::ThemeColors colours = kit::ThemeColors::of(this);
    // The plain flag is read once, at build time, so a change to it shows only after the section
    // is rebuilt.
    const View::Look card{View::Orientation::bars, m_c->firstSeriesPlain(), true};
    const View::Look columns{View::Orientation::columns, true, false};
    const accounts::InsightsReply& reply = m_c->reply(InsightsSection(section));
    // Before a reply has arrived there may be no table at all; value(0) then gives an empty one,
    // and the row checks below handle it.
    const accounts::InsightsTable table = reply.tables.value(0);
    const auto addChart = [&](accounts::InsightsChart chart, View::Look look, int height) {
        // The title is copied first because the next line moves the chart into its view.
        const QString key = chart.title;
        col->addWidget(chartCard(section, key, new View(std::move(chart), look, body), height));
    };
    switch (InsightsSection(section)) {
    case InsightsSection::cgt: {
        const accounts::InsightsTable yearly = reply.tables.value(1);
        // Without monthly rows the body stays empty, yearly rows or not.
        if (table.rows.isEmpty())
            break;
        const int months = int(table.rows.size());
        const int years = int(yearly.rows.size());
        col->addSpacing(kGap);
        addChart(accounts::cgtChartCard(CgtMode::monthly, table), card,
                 accounts::insightsCardHeight(accounts::InsightsCard::cgtMonthly, months));
        // Picks the chart just added, so it must stay between the monthly addChart() and the
        // yearly one; any later and it would find the yearly card.
        m_cgtMonthly = body->findChildren<View*>().last();
        col->addSpacing(kGap);
        col->addWidget(
            cgtGrid(CgtMode::monthly, table,
                    accounts::insightsGridBoxHeight(accounts::InsightsGridBox::cgtMonthly, months),
                    colours, body));
        // The yearly card and grid are added whenever there are monthly rows; without yearly rows
        // their heights are worked out for 0.
        addChart(accounts::cgtChartCard(CgtMode::yearly, yearly), card,
                 accounts::insightsCardHeight(accounts::InsightsCard::cgtYearly, years));
        col->addSpacing(kGap);
        col->addWidget(
            cgtGrid(CgtMode::yearly, yearly,
                    accounts::insightsGridBoxHeight(accounts::InsightsGridBox::cgtYearly, years),
                    colours, body));
        col->addSpacing(20);
        break;
    }
    case InsightsSection::tradingHistory:
    case InsightsSection::markup: {
        if (table.rows.isEmpty())
            break;
        const bool trading = InsightsSection(section) == InsightsSection::tradingHistory;
        // These column charts have a fixed height, whereas the heights of the bar cards are worked
        // out from the number of rows.
        addChart(trading ? accounts::tradingChart(table) : accounts::markupChart(table), columns,
                 trading ? kTradingChartHeight : kMarkupChartHeight);
        col->addSpacing(kGap);
        QTableWidget* grid = yearlyGrid(InsightsSection(section), table, colours, body);
        grid->setFixedHeight(accounts::insightsGridBoxHeight(accounts::InsightsGridBox::yearly,
                                                             int(table.rows.size())));
        col->addWidget(grid);
        col->addSpacing(trading ? 20 : 5);
        break;
    }
    case InsightsSection::fundsInOut: {
        if (table.rows.isEmpty())
            break;
        const int n = int(table.rows.size());
        addChart(accounts::fundsChartCard(table), card,
                 accounts::insightsCardHeight(accounts::InsightsCard::funds, n));
        col->addSpacing(20);
        // The funds grid has no height of its own: it is as tall as its rows, so the page
        // scrolls rather than the grid.
        QTableWidget* grid = yearlyGrid(InsightsSection::fundsInOut, table, colours, body);
        // bodyGrid() gives the header and each row the same kGridRowHeight, so 3 rows need (3 + 1)
        // * 40 + 2 = 162 pixels.
        grid->setFixedHeight((n + 1) * kGridRowHeight + 2);
        col->addWidget(grid);
        col->addSpacing(20);
        break;
    }
    }
    // Takes up the height left over, so a short body stays at the top instead of being spread out.
    col->addStretch(1);
    return body;
}

} // namespace app::page_set::ui
