/*
 * Builds the company pages of a symbol, one tab for each name given. The name is both the tab's
 * label and the key to its contents: on the controller's changed signal, rebuild throws the old
 * page away and lets buildContent fill a fresh scroll area from the controller's company data, and
 * a false result brings up a placeholder instead. State that must outlast a rebuild, such as the
 * Quarterly or Annually choice and the charts' clock, lives in the panel and not in the page.
 */
#include "app/orders/ui/detailed_company_tabs.h"

#include "app/core/format/number_format.h"
#include "app/orders/d_detailed_buy_sell_controller.h"
#include "app/orders/number_text.h"
#include "app/orders/ui/detailed_chart_view.h"
#include "app/orders/ui/scrolling_figure_table.h"
#include "app/research/ratio_groups.h"
#include "app/research/technical_ratings.h"
#include "app/ui_kit/ui/charts/series_column_chart.h"
#include "app/ui_kit/ui/common/theme_colors.h"
#include "app/ui_kit/ui/desktop/form_kit.h"
#include "app/ui_kit/ui/feedback/loading_overlay.h"

#include <QHeaderView>
#include <QLabel>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace app::orders::ui {

namespace kit = app::ui_kit::ui;
namespace rs = app::research;

namespace {

QLabel* title(const QString& text, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    l->setObjectName(QStringLiteral("companySectionTitle"));
    return l;
}

QString dashIfEmpty(const QString& s) {
    return s.trimmed().isEmpty() ? QStringLiteral("-") : s;
}

// autoFillBackground paints with the palette's Window role, so both must be set for the shading to
// show.
QWidget* labelValueRow(const QString& label, const QString& value, bool shaded, QWidget* parent) {
    auto* row = new QWidget(parent);
    row->setAutoFillBackground(shaded);
    if (shaded) {
        QPalette p = row->palette();
        p.setColor(QPalette::Window, kit::withAlpha(p.color(QPalette::Mid), 0.25));
        row->setPalette(p);
    }
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(6, 3, 6, 3);
    h->addWidget(new QLabel(label, row));
    h->addStretch(1);
    auto* v = new QLabel(value, row);
    QFont f = v->font();
    f.setBold(true);
    v->setFont(f);
    v->setTextInteractionFlags(Qt::TextSelectableByMouse);
    h->addWidget(v);
    return row;
}

// Without ratings the table has two columns and the rows' rating is not read. With them a third
// column is coloured by the sign of ratingTone: above 0 rising, below 0 falling, 0 neutral.
QWidget* ratingTable(const QList<rs::TechnicalRatingRow>& rows, bool withRating, QWidget* parent) {
    auto* t = new QTableWidget(int(rows.size()), withRating ? 3 : 2, parent);
    t->setAccessibleName(QStringLiteral("Ratings"));
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->verticalHeader()->hide();
    t->setHorizontalHeaderLabels(withRating ? QStringList{QString(), "Value", "Action"}
                                            : QStringList{"Name", "Classic"});
    const kit::ThemeColors tc = kit::ThemeColors::of(parent);
    for (int r = 0; r < rows.size(); ++r) {
        t->setItem(r, 0, new QTableWidgetItem(rows[r].label));
        auto* v = new QTableWidgetItem(rows[r].value);
        v->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        t->setItem(r, 1, v);
        if (withRating) {
            auto* a = new QTableWidgetItem(rows[r].rating);
            const int tone = rs::ratingTone(rows[r].rating);
            const QColor c = tone > 0 ? tc.rising() : (tone < 0 ? tc.falling() : tc.neutral());
            a->setForeground(c);
            a->setBackground(kit::withAlpha(c, 0.25));
            a->setTextAlignment(Qt::AlignCenter);
            t->setItem(r, 2, a);
        }
    }
    t->horizontalHeader()->setStretchLastSection(true);
    // The minimum grows with the rows: a table of 10 rows asks for 28 + 26 * 10 = 288 px.
    t->setMinimumHeight(28 + 26 * int(rows.size()));
    return t;
}

} // namespace

CompanyPanelPlaceholder::CompanyPanelPlaceholder(QWidget* parent)
    : QLabel(parent) {
    setAlignment(Qt::AlignCenter);
    setObjectName(QStringLiteral("companyPlaceholder"));
    setAccessibleName(QStringLiteral("Company data"));
    // Constructing the layout with this installs it on the label; setLoading later reaches it
    // through layout() to centre the spinner.
    new QVBoxLayout(this);
    setLoading(false);
}

// Text and spinner share the label's area, so the text is emptied while loading. Repeated calls
// with true keep the running spinner instead of adding a second one.
void CompanyPanelPlaceholder::setLoading(bool loading) {
    setText(loading ? QString() : QStringLiteral("No data available"));
    if (!loading) {
        delete m_spinner;
        return;
    }
    if (m_spinner)
        return;
    auto* spinner = new kit::Spinner(kSpinnerSize, 2, this);
    spinner->setAccessibleName(QStringLiteral("Loading company data"));
    layout()->addWidget(spinner);
    layout()->setAlignment(spinner, Qt::AlignCenter);
    m_spinner = spinner;
}

// The connection and the first rebuild come last because rebuild needs m_stack and m_placeholder.
// That rebuild may already call lastPrice, so the function must be usable before this constructor
// returns. The lp5 flag picks the data source of the Fundamental tab and leaves the pivot points
// out of the Technical one.
CompanyTabPanel::CompanyTabPanel(DDetailedBuySellController& controller, QString name,
                                 std::function<QString()> lastPrice, bool lp5, QWidget* parent)
    : QWidget(parent)
    , m_c(&controller)
    , m_name(std::move(name))
    , m_lastPrice(std::move(lastPrice))
    , m_lp5(lp5) {
    setAccessibleName(m_name);
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    m_stack = new QStackedWidget(this);
    col->addWidget(m_stack);
    m_placeholder = new CompanyPanelPlaceholder(m_stack);
    m_stack->addWidget(m_placeholder);
    connect(&controller, &DDetailedBuySellController::changed, this, &CompanyTabPanel::rebuild);
    rebuild();
}

// Charts on the page now get the clock here; those built by later rebuilds read it from m_clock.
// Only a pointer is kept, so the clock must outlive the panel's use of it.
void CompanyTabPanel::setClock(engine::Clock& clock) {
    m_clock = &clock;
    for (auto* chart : findChildren<kit::SeriesColumnChart*>())
        chart->setClock(clock);
}

bool CompanyTabPanel::showsPlaceholder() const {
    return m_stack->currentWidget() == m_placeholder;
}

// Gives an empty text while a placeholder is loading, as setLoading clears its text, and also when
// the page holds no placeholder.
QString CompanyTabPanel::placeholderText() const {
    if (showsPlaceholder())
        return m_placeholder->text();
    // A statement tab keeps its period chips over its own placeholder.
    const auto* inner = m_content ? m_content->findChild<CompanyPanelPlaceholder*>() : nullptr;
    return inner ? inner->text() : QString();
}

// Collects label texts and table cells at any depth of the page; column headings are left out
// because item() covers the table's body alone. The list is empty while the panel's own
// placeholder shows, since m_content is then null.
QStringList CompanyTabPanel::shownTexts() const {
    QStringList out;
    if (!m_content)
        return out;
    for (QWidget* w : m_content->findChildren<QWidget*>()) {
        if (auto* l = qobject_cast<QLabel*>(w))
            out << l->text();
        else if (auto* t = qobject_cast<QTableWidget*>(w))
            for (int r = 0; r < t->rowCount(); ++r)
                for (int c = 0; c < t->columnCount(); ++c)
                    if (t->item(r, c))
                        out << t->item(r, c)->text();
    }
    return out;
}

KeyStatisticsTable* CompanyTabPanel::keyStatistics() const {
    return m_content ? m_content->findChild<KeyStatisticsTable*>() : nullptr;
}

// Builds the page anew instead of updating it, so the scroll position goes back to the top. Once
// the controller has ended, the last page stays as it is.
void CompanyTabPanel::rebuild() {
    if (!m_c)
        return;
    if (m_content) {
        // removeWidget takes the page out of the stack without deleting it. deleteLater waits for
        // the event loop, so a handler of one of the page's own widgets can still finish, and
        // m_content is cleared at once so that the accessors no longer look into the old page.
        m_stack->removeWidget(m_content);
        m_content->deleteLater();
        m_content = nullptr;
    }
    auto* scroll = new QScrollArea(m_stack);
    scroll->setAccessibleName(m_name);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* inner = new QWidget(scroll);
    auto* col = new QVBoxLayout(inner);
    col->setContentsMargins(6, 6, 6, 6);
    col->setSpacing(6);
    if (!buildContent(col)) {
        // inner is a child of scroll, so this frees it and its layout too. m_content stays null,
        // which tells the accessors there is no page.
        delete scroll;
        m_placeholder->setLoading(m_c->isLoading());
        m_stack->setCurrentWidget(m_placeholder);
        return;
    }
    col->addStretch(1);
    scroll->setWidget(inner);
    m_content = scroll;
    m_stack->addWidget(scroll);
    m_stack->setCurrentWidget(scroll);
}

// Fills col for the tab's name and returns false when there is nothing to show. Widgets are
// parented to the layout's own widget, so they go with the page. rebuild has checked m_c before
// calling. A name matched by none of the branches reaches the last return and keeps its
// placeholder.
bool CompanyTabPanel::buildContent(QVBoxLayout* col) {
    const DetailedCompanyInfo& info = m_c->company();
    QWidget* parent = col->parentWidget();
    if (m_name == u"Overview") {
        QList<research::DividendPerShareEntity> dividends;
        // Drops entries whose dividend is exactly the text 0; a text such as 0.00 would stay and
        // get a column.
        for (const auto& p : info.dividendPerShare)
            if (p.dividend != u"0")
                dividends << p;
        const rs::StockQuote& q = info.stock;
        // One filled source out of the four is enough for the page. A section without data is then
        // skipped, except the dividends, whose heading changes to No Dividend.
        if (q.listedIn.isEmpty() && info.historical.rows.isEmpty() &&
            info.profitAfterTaxation.isEmpty() && dividends.isEmpty())
            return false;
        if (!q.listedIn.isEmpty()) {
            col->addWidget(title(QStringLiteral("Equity Profile"), parent));
            const double shares = numberOr0(q.shares);
            // Free float is shown as a share of all shares: 200 of 800 gives 200 * 100 / 800 =
            // 25.00%. A share count of 0 gives 0.00% instead of a division by zero.
            const double ff = numberOr0(q.freeFloat);
            const QString percent =
                QString::number(shares == 0 ? 0.0 : ff * 100 / shares, 'f', 2) + u'%';
            const QList<QPair<QString, QString>> lines{
                {QStringLiteral("Total Shares"), core::formatCompactNumber(q.shares)},
                {QStringLiteral("Free Float"), core::formatCompactNumber(q.freeFloat)},
                {QStringLiteral("Free Float %"), percent},
                {QStringLiteral("Market Cap"), core::formatCompactNumber(q.marketCap)},
                {QStringLiteral("52 Week High"), q.high52},
                {QStringLiteral("52 Week Low"), q.low52}};
            for (int i = 0; i < lines.size(); ++i)
                col->addWidget(labelValueRow(lines[i].first, lines[i].second, i % 2 == 0, parent));
        }
        if (!info.historical.rows.isEmpty()) {
            // The table carries its own "Key Statistics" title.
            auto* stats = new KeyStatisticsTable(*m_c, parent);
            stats->setMinimumHeight(150);
            col->addWidget(stats);
        }
        // The early return serves the dividends, whose heading is wanted even without points; an
        // empty Annual Profit is skipped before the call. Both series use the same entity, so for
        // Annual Profit the field p.dividend holds the profit.
        const auto series = [&](const QString& heading,
                                const QList<research::DividendPerShareEntity>& points) {
            col->addWidget(title(heading, parent));
            if (points.isEmpty())
                return;
            QList<kit::SeriesColumnChart::Column> columns;
            // Any "-" in the value marks a loss (a negative profit or dividend).
            for (const research::DividendPerShareEntity& p : points)
                columns.append({p.year, p.dividend, p.dividend.contains(u'-')});
            auto* chart = new kit::SeriesColumnChart(parent);
            chart->setAccessibleName(heading);
            if (m_clock)
                chart->setClock(*m_clock);
            chart->setFixedHeight(kSeriesChartHeight);
            chart->setColumns(std::move(columns));
            col->addWidget(chart);
        };
        if (!info.profitAfterTaxation.isEmpty())
            series(QStringLiteral("Annual Profit"), info.profitAfterTaxation);
        series(dividends.isEmpty() ? QStringLiteral("No Dividend") : QStringLiteral("Dividend"),
               dividends);
        return true;
    }
    if (m_name == u"Profile") {
        const rs::CompanyProfile& p = info.profile;
        // A website or an address alone does not bring up the page; it takes a person or a
        // description.
        if (p.people.isEmpty() && p.description.isEmpty())
            return false;
        col->addWidget(title(QStringLiteral("Description"), parent));
        auto* d = new QLabel(p.description, parent);
        d->setWordWrap(true);
        col->addWidget(d);
        int i = 0;
        for (const rs::CompanyPerson& person : p.people)
            col->addWidget(labelValueRow(dashIfEmpty(person.position), dashIfEmpty(person.name),
                                         i++ % 2 == 0, parent));
        col->addWidget(
            labelValueRow(QStringLiteral("Symbol"), dashIfEmpty(p.symbol), false, parent));
        col->addWidget(
            labelValueRow(QStringLiteral("Website"), dashIfEmpty(p.website), true, parent));
        col->addWidget(
            labelValueRow(QStringLiteral("Address"), dashIfEmpty(p.address), false, parent));
        col->addWidget(
            labelValueRow(QStringLiteral("Register"), dashIfEmpty(p.registrar), true, parent));
        col->addWidget(
            labelValueRow(QStringLiteral("Auditor"), dashIfEmpty(p.auditor), false, parent));
        return true;
    }
    if (m_name == u"Fundamental") {
        QStringList columns;
        QList<QPair<QString, QStringList>> rows;
        // Both sources are brought to one shape, a name with its list of values, so that the loop
        // below can draw either. Every group's table gets the same column headings.
        if (m_lp5) {
            columns = info.keyMetrics.periods;
            for (const rs::KeyMetricRow& r : info.keyMetrics.rows)
                rows.append({r.name, r.values});
        } else {
            for (const rs::PeriodEntity& p : info.fundamentals.periods)
                columns << p.year;
            for (const rs::FieldEntity& f : info.fundamentals.rows)
                rows.append({f.label, f.values});
        }
        if (rows.isEmpty())
            return false;
        for (const rs::RatioGroup& group : rs::ratioGroups(rows, m_lp5)) {
            col->addWidget(title(group.name, parent));
            auto* table = new ScrollingFigureTable(columns, group.rows, parent);
            table->setAccessibleName(group.name);
            col->addWidget(table);
        }
        return true;
    }
    if (m_name == u"Income Statement" || m_name == u"Balance Sheet") {
        const bool income = m_name == u"Income Statement";
        // Choice 0 is quarterly and 1 annual, matching the order of the chips below. The choice
        // belongs to the panel, so it holds when the company data changes.
        const rs::FinancialStatement& s =
            m_statementChoice == 0 ? (income ? info.incomeQuarterly : info.balanceQuarterly)
                                   : (income ? info.incomeAnnual : info.balanceAnnual);
        auto* chips = new QHBoxLayout;
        int index = 0;
        for (const QString& label : {QStringLiteral("Quarterly"), QStringLiteral("Annually")}) {
            auto* chip = new kit::PillButton(kit::PillButton::Style::choice, label, parent);
            chip->setAccessibleName(label);
            chip->setSelected(index == m_statementChoice);
            // exchange stores the new choice and returns the old one: tapping Annually at choice 0
            // returns 0, which differs from 1, and rebuilds, while a second tap returns 1 and does
            // nothing. The queued call lets this handler return before the page that owns the chip
            // is replaced.
            chip->setOnTap([this, index] {
                if (std::exchange(m_statementChoice, index) != index)
                    QMetaObject::invokeMethod(this, &CompanyTabPanel::rebuild,
                                              Qt::QueuedConnection);
            });
            chips->addWidget(chip);
            ++index;
        }
        chips->addStretch(1);
        col->addLayout(chips);
        // Returns true although there are no rows, so the chips stay and the other period can
        // still be chosen.
        if (s.rows.isEmpty()) {
            auto* none = new CompanyPanelPlaceholder(parent);
            none->setLoading(m_c->isLoading());
            col->addWidget(none);
            return true;
        }
        QStringList columns;
        // A period with year 2024 and quarter Q1 is headed 2024 Q1; without a quarter the heading
        // is just 2024.
        for (const rs::StatementPeriod& p : s.periods)
            columns << (p.quarter.isEmpty() ? p.year : p.year + u' ' + p.quarter);
        QList<QPair<QString, QStringList>> rows;
        for (const rs::StatementRow& r : s.rows)
            rows.append({r.label, r.values});
        col->addWidget(new ScrollingFigureTable(columns, rows, parent));
        return true;
    }
    if (m_name == u"Technical") {
        // The indicators alone decide here; pivot points without them do not bring up the page.
        if (info.technicals.isEmpty())
            return false;
        if (!m_lp5) {
            col->addWidget(title(QStringLiteral("Pivot Points"), parent));
            col->addWidget(ratingTable(rs::pivotPointRows(info.stock.pivotPoints), false, parent));
        }
        col->addWidget(title(QStringLiteral("Technical Indicators"), parent));
        col->addWidget(ratingTable(rs::technicalIndicatorRows(info.technicals), true, parent));
        col->addWidget(title(QStringLiteral("Simple Moving Average (SMA)"), parent));
        // The last price is read once per rebuild, so these ratings keep to it until the
        // controller next reports a change. An unset function counts as an empty price.
        col->addWidget(ratingTable(
            rs::movingAverageRows(info.technicals, m_lastPrice ? m_lastPrice() : QString()), true,
            parent));
        return true;
    }
    if (m_name == u"News") {
        if (info.news.isEmpty())
            return false;
        for (const rs::NewsItem& n : info.news) {
            auto* card = new QFrame(parent);
            card->setFrameShape(QFrame::StyledPanel);
            auto* v = new QVBoxLayout(card);
            auto* head = new QHBoxLayout;
            auto* t = new QLabel(n.title, card);
            QFont f = t->font();
            f.setBold(true);
            t->setFont(f);
            t->setWordWrap(true);
            // The stretch factor gives the spare width to the title, which wraps, while the date
            // keeps to its own size.
            head->addWidget(t, 1);
            head->addWidget(new QLabel(n.date, card));
            v->addLayout(head);
            if (!n.description.isEmpty()) {
                auto* d = new QLabel(n.description, card);
                d->setWordWrap(true);
                v->addWidget(d);
            }
            if (!n.source.isEmpty())
                v->addWidget(new QLabel(n.source, card));
            col->addWidget(card);
        }
        return true;
    }
    return false;
}

// Each panel gets its own copy of lastPrice, so whatever it captures by reference must outlive the
// panels. m_panels keeps them in tab order.
DetailedCompanyTabs::DetailedCompanyTabs(DDetailedBuySellController& controller,
                                         const QStringList& names,
                                         std::function<QString()> lastPrice, bool lp5,
                                         QWidget* parent)
    : QWidget(parent) {
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("detailedCompanyTabs"));
    m_tabs->setAccessibleName(QStringLiteral("Company"));
    m_tabs->setDocumentMode(true);
    m_tabs->setUsesScrollButtons(true);
    for (const QString& name : names) {
        auto* panel = new CompanyTabPanel(controller, name, lastPrice, lp5, m_tabs);
        m_panels << panel;
        m_tabs->addTab(panel, name);
    }
    // With a single tab there is no bar to choose from.
    m_tabs->tabBar()->setVisible(names.size() > 1);
    col->addWidget(m_tabs);
}

void DetailedCompanyTabs::setClock(engine::Clock& clock) {
    for (CompanyTabPanel* p : m_panels)
        p->setClock(clock);
}

QStringList DetailedCompanyTabs::tabNames() const {
    QStringList out;
    for (CompanyTabPanel* p : m_panels)
        out << p->name();
    return out;
}

// Returns the first match, so of two tabs with the same name the second can't be reached here; an
// unknown name gives nullptr.
CompanyTabPanel* DetailedCompanyTabs::panel(const QString& name) const {
    for (CompanyTabPanel* p : m_panels)
        if (p->name() == name)
            return p;
    return nullptr;
}

} // namespace app::orders::ui
