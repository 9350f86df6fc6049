/*
 * Builds the widgets behind a symbol's company tabs: figure grids, news items, profile rows and
 * rating tables. A show call takes plain data and rebuilds the content instead of updating it.
 * Views on the shared scrolling body ask for a fresh column, fill it from top to bottom and end
 * with a stretch; the statement view keeps its layout and replaces its toggle segments and grid.
 * Grouping, tones and date texts come from helper functions, which leaves layout and colour to the
 * code here.
 */
#include "app/research/ui/symbol_company_tabs.h"

#include "app/core/net/logo_image_cache.h"
#include "app/research/technical_ratings.h"
#include "app/ui_kit/ui/common/theme_colors.h"
#include "app/ui_kit/ui/controls/strip_controls.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace app::research::ui {

namespace {

using ui_kit::ui::ThemeColors;
using ui_kit::ui::withAlpha;

constexpr int kGridRowHeight = 40;
constexpr int kPeriodColumnWidth = 170;
constexpr int kValueColumnWidth = 100;

QFont bold(QFont f, int weight = QFont::Bold) {
    f.setWeight(QFont::Weight(weight));
    return f;
}

// Plain text keeps markup characters in received titles and descriptions from being read as rich
// text. An empty text still gets an accessible name, "Empty".
QLabel* plain(const QString& text, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setTextFormat(Qt::PlainText);
    l->setAccessibleName(text.isEmpty() ? QStringLiteral("Empty") : text);
    return l;
}

QColor shade(const ThemeColors& t, bool second) {
    return second ? withAlpha(t.border, 0.22) : t.surface;
}

// A picture scaled to cover its box and clipped to rounded corners with smooth edges; a drawn
// landscape stands in while it loads or when it cannot be had.
class RoundedPicture final : public QWidget {
public:
    RoundedPicture(core::LogoImageCache* cache, const QString& url, double radius, QWidget* parent)
        : QWidget(parent)
        , m_cache(cache)
        , m_url(url)
        , m_radius(radius) {
        setAccessibleName(QStringLiteral("News picture"));
        setFixedHeight(180);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        if (!m_cache || m_url.isEmpty())
            return;
        connect(m_cache, &core::LogoImageCache::finished, this, [this](const QString& u) {
            if (u == m_url)
                take();
        });
        m_cache->request(m_url);
        take();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        QPainterPath clip;
        clip.addRoundedRect(QRectF(rect()), m_radius, m_radius);
        p.setClipPath(clip);
        const ThemeColors t = ThemeColors::of(this);
        if (m_image.isNull()) {
            paintStandIn(p, t);
            return;
        }
        // Scaling to cover keeps the proportions and lets one side overflow: a 400 x 400 picture
        // in a 360 x 180 box becomes 360 x 360 and its top lands at (180 - 360) / 2 = -90, so the
        // middle shows and the clip cuts the rest.
        const QSize covered = m_image.size().scaled(size(), Qt::KeepAspectRatioByExpanding);
        const QRect target(
            QPoint((width() - covered.width()) / 2, (height() - covered.height()) / 2), covered);
        p.drawImage(target, m_image);
    }

private:
    void take() {
        if (m_cache->state(m_url) == core::LogoImageCache::State::ready &&
            m_image.loadFromData(m_cache->bytes(m_url)))
            update();
    }
    // Sizes hang on a third of the shorter side, so the drawing keeps its proportions: in a 360 x
    // 180 box s is 60 about the centre (180, 90), the hills run from x 120 to 240, and the disc
    // sits at (210, 52.5) with a radius of about 8.6.
    void paintStandIn(QPainter& p, const ThemeColors& t) {
        p.fillRect(rect(), withAlpha(t.border, 0.25));
        const QColor ink = withAlpha(t.muted, 0.8);
        const double s = std::min(width(), height()) / 3.0;
        const QPointF c = QRectF(rect()).center();
        QPainterPath hills;
        hills.moveTo(c.x() - s, c.y() + s / 2);
        hills.lineTo(c.x() - s / 3, c.y() - s / 3);
        hills.lineTo(c.x() + s / 6, c.y() + s / 6);
        hills.lineTo(c.x() + s / 2, c.y() - s / 8);
        hills.lineTo(c.x() + s, c.y() + s / 2);
        hills.closeSubpath();
        p.fillPath(hills, ink);
        p.setBrush(ink);
        p.setPen(Qt::NoPen);
        p.drawEllipse(QPointF(c.x() + s / 2, c.y() - s / 1.6), s / 7, s / 7);
    }

    QPointer<core::LogoImageCache> m_cache;
    QString m_url;
    double m_radius;
    QImage m_image;
};

QWidget* labelValueRow(const ProfileRow& r, QWidget* parent) {
    auto* row = new QWidget(parent);
    row->setAccessibleName(r.label + QStringLiteral(": ") + r.value);
    // The palette's Window colour is painted only with auto fill on; without it the row's shade
    // would not show.
    row->setAutoFillBackground(true);
    QPalette pal = row->palette();
    pal.setColor(QPalette::Window, shade(ThemeColors::of(parent), r.secondShade));
    row->setPalette(pal);
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(8, 8, 8, 8);
    QLabel* label = plain(r.label, row);
    label->setWordWrap(true);
    QLabel* value = plain(r.value, row);
    value->setWordWrap(true);
    value->setFont(bold(value->font(), 700));
    h->addWidget(label, 2);
    h->addWidget(value, 3);
    return row;
}

QTableWidget* ratingTable(const QList<TechnicalRatingRow>& rows, bool rated, QWidget* parent) {
    const int cols = rated ? 3 : 2;
    auto* t = new QTableWidget(int(rows.size()), cols, parent);
    t->setAccessibleName(rated ? QStringLiteral("Ratings") : QStringLiteral("Pivot points"));
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionMode(QAbstractItemView::NoSelection);
    t->setFocusPolicy(Qt::NoFocus);
    t->verticalHeader()->hide();
    t->setShowGrid(false);
    t->setHorizontalHeaderLabels(
        rated ? QStringList{QString(), QStringLiteral("Value"), QStringLiteral("Action")}
              : QStringList{QStringLiteral("Name"), QStringLiteral("Classic")});
    t->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    const ThemeColors tc = ThemeColors::of(parent);
    for (int r = 0; r < rows.size(); ++r) {
        t->setItem(r, 0, new QTableWidgetItem(rows[r].label));
        auto* v = new QTableWidgetItem(rows[r].value);
        v->setTextAlignment(Qt::AlignCenter);
        t->setItem(r, 1, v);
        if (!rated)
            continue;
        const int tone = ratingTone(rows[r].rating);
        const QColor c = tone > 0 ? tc.rising() : (tone < 0 ? tc.falling() : tc.neutral());
        // The chip has no parent here; setCellWidget hands it to the table, which then owns it.
        auto* chip = new QLabel(rows[r].rating);
        chip->setAccessibleName(rows[r].label + QStringLiteral(" ") + rows[r].rating);
        chip->setAlignment(Qt::AlignCenter);
        // The chip's background is its text colour at alpha 64 of 255, about a quarter. The name
        // fills %1, then red, green and blue fill %2 to %4.
        chip->setStyleSheet(QStringLiteral("QLabel { color: %1; background: rgba(%2,%3,%4,64);"
                                           " border-radius: 8px; margin: 6px 12px; }")
                                .arg(c.name())
                                .arg(c.red())
                                .arg(c.green())
                                .arg(c.blue()));
        t->setCellWidget(r, 2, chip);
    }
    t->verticalHeader()->setDefaultSectionSize(kGridRowHeight);
    t->horizontalHeader()->setFixedHeight(kGridRowHeight);
    // The bar can be off because the height set below holds the header and all rows: six rows give
    // 40 x 7 + 2 = 282. That sum relies on header and rows sharing kGridRowHeight.
    t->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    t->setFixedHeight(kGridRowHeight * (int(rows.size()) + 1) + 2);
    return t;
}

} // namespace

// The headers decide the number of columns and the cells the number of rows. A row shorter than
// the headers is filled up with empty cells, since value(c) gives an empty string past its end;
// surplus cells are not shown. The emphasised numbers are row indexes into the cells.
QTableWidget* makeFigureGrid(const FigureGrid& grid, const QSet<int>& emphasised, QWidget* parent) {
    auto* t = new QTableWidget(int(grid.cells.size()), int(grid.headers.size()), parent);
    t->setAccessibleName(QStringLiteral("Figures"));
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionMode(QAbstractItemView::NoSelection);
    t->setSortingEnabled(false);
    t->verticalHeader()->hide();
    t->setShowGrid(false);
    t->setWordWrap(true);
    t->setTextElideMode(Qt::ElideRight);
    t->setHorizontalHeaderLabels(grid.headers);
    QHeaderView* head = t->horizontalHeader();
    head->setDefaultAlignment(Qt::AlignCenter);
    head->setTextElideMode(Qt::ElideRight);
    head->setSectionResizeMode(QHeaderView::Fixed);
    head->resizeSection(0, kPeriodColumnWidth);
    // Widths are fixed, so the columns can outgrow the box: seven headers need 170 + 6 x 100 =
    // 770, and a narrower grid scrolls sideways.
    for (int c = 1; c < grid.headers.size(); ++c)
        head->resizeSection(c, kValueColumnWidth);
    const ThemeColors tc = ThemeColors::of(parent);
    for (int r = 0; r < grid.cells.size(); ++r) {
        for (int c = 0; c < grid.headers.size(); ++c) {
            auto* item = new QTableWidgetItem(grid.cells[r].value(c).toUpper());
            item->setForeground(tc.text);
            item->setTextAlignment(c == 0 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
            item->setBackground(shade(tc, r % 2 == 0));
            if (emphasised.contains(r))
                item->setFont(bold(t->font()));
            t->setItem(r, c, item);
        }
    }
    t->verticalHeader()->setDefaultSectionSize(kGridRowHeight);
    head->setFixedHeight(kGridRowHeight);
    // Off fits the fixed height below, which holds all rows: four give 40 x 5 + 2 = 202, plus the
    // horizontal bar's height, reserved even while that bar is hidden. StatementTabView lifts both
    // settings again.
    t->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    t->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The box is as high as the header and its rows.
    t->setFixedHeight(kGridRowHeight * (int(grid.cells.size()) + 1) + 2 +
                      t->horizontalScrollBar()->sizeHint().height());
    return t;
}

SymbolTabBody::SymbolTabBody(const QString& name, QWidget* parent)
    : QScrollArea(parent) {
    setObjectName(name);
    setAccessibleName(name);
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    // Must come after the accessible name is set, as the body's name is built from it.
    freshColumn();
}

// Deleting the old body destroys the labels, pictures and grids built in it, so pointers kept from
// an earlier build are invalid after this call. takeWidget hands the body over to the caller,
// hence the delete; the new one gets its layout before setWidget, as QScrollArea needs.
QVBoxLayout* SymbolTabBody::freshColumn() {
    auto* body = new QWidget;
    body->setAccessibleName(accessibleName() + QStringLiteral(" body"));
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(8, 8, 8, 8);
    delete takeWidget();
    setWidget(body);
    return column;
}

QLabel* SymbolTabBody::addTitle(QVBoxLayout* column, const QString& title) {
    QLabel* l = plain(title, column->parentWidget());
    l->setFont(bold(l->font()));
    column->addWidget(l);
    return l;
}

FundamentalsTabView::FundamentalsTabView(QWidget* parent)
    : SymbolTabBody(QStringLiteral("Fundamental"), parent) {}

// Fundamentals and key metrics are reduced to the same name-and-values rows, and the last flag
// tells the section rules which kind they came from.
void FundamentalsTabView::showFundamentals(const FundamentalsStatement& s) {
    QList<NamedFigureRow> rows;
    for (const FieldEntity& r : s.rows)
        rows.append({r.label, r.values});
    QStringList periods;
    for (const PeriodEntity& p : s.periods)
        periods << p.year;
    show(rows, periods, false);
}

void FundamentalsTabView::showKeyMetrics(const KeyMetrics& m) {
    QList<NamedFigureRow> rows;
    for (const KeyMetricRow& r : m.rows)
        rows.append({r.name, r.values});
    show(rows, m.periods, true);
}

void FundamentalsTabView::show(const QList<NamedFigureRow>& rows, const QStringList& periods,
                               bool keyMetrics) {
    QVBoxLayout* column = freshColumn();
    m_titles.clear();
    const QList<RatioSection> sections = fundamentalsSections(rows, keyMetrics);
    for (const RatioSection& s : sections) {
        m_titles << s.title;
        addTitle(column, s.title);
        QTableWidget* grid =
            makeFigureGrid(ratioGroupGrid(s.rows, periods, keyMetrics), {}, column->parentWidget());
        grid->setAccessibleName(s.title);
        column->addWidget(grid);
    }
    if (!sections.isEmpty())
        column->addSpacing(40);
    column->addStretch(1);
}

StatementTabView::StatementTabView(const QString& title, bool income, QWidget* parent)
    : QWidget(parent)
    , m_income(income) {
    setObjectName(title);
    setAccessibleName(title);
    m_column = new QVBoxLayout(this);
    m_toggle = new QWidget(this);
    m_toggle->setAccessibleName(title + QStringLiteral(" period"));
    new QHBoxLayout(m_toggle);
    m_toggle->layout()->setContentsMargins(0, 0, 0, 0);
    m_toggle->layout()->setSpacing(0);
    m_column->addSpacing(10);
    m_column->addWidget(m_toggle);
    m_column->addSpacing(10);
    m_column->addStretch(1);
    showStatement(0, {});
}

// The toggle is built even for an empty statement, so the period can still be changed when one has
// no figures.
void StatementTabView::showStatement(int periodIndex, const FinancialStatement& statement) {
    while (QLayoutItem* item = m_toggle->layout()->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const QStringList labels{QStringLiteral("Quarterly"), QStringLiteral("Annually")};
    for (int i = 0; i < labels.size(); ++i) {
        auto* segment = new ui_kit::ui::SegmentedTabItem(
            labels[i], i, periodIndex == 0 ? 0 : 1, std::nullopt,
            [this, i] {
                // Tested at the tap, not while building, because the owner can set the callback
                // only after construction.
                if (onPeriodChosen)
                    onPeriodChosen(i);
            },
            m_toggle);
        segment->setAccessibleName(labels[i]);
        m_toggle->layout()->addWidget(segment);
    }
    // Deleting the grid also takes it out of the layout, and the pointer is cleared so that grid()
    // gives null for a statement without rows.
    delete m_grid;
    m_grid = nullptr;
    if (statement.rows.isEmpty())
        return;
    m_grid = makeFigureGrid(statementGrid(statement),
                            m_income ? emphasisedIncomeRows(statement) : QSet<int>(), this);
    m_grid->setAccessibleName(accessibleName() + QStringLiteral(" grid"));
    // The grid fills the room below the toggle and scrolls inside it.
    m_grid->setMinimumHeight(0);
    // makeFigureGrid fixed both height limits to the full height of the rows; unless they are
    // lifted and the vertical bar is allowed, a long statement could not scroll inside the view.
    m_grid->setMaximumHeight(QWIDGETSIZE_MAX);
    m_grid->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The stretch is the last item, so the grid goes in just above it: spacing, toggle, spacing
    // and stretch make 4 items, and the grid takes index 3.
    m_column->insertWidget(m_column->count() - 1, m_grid, 1);
}

NewsTabView::NewsTabView(QWidget* parent)
    : SymbolTabBody(QStringLiteral("News"), parent) {}

void NewsTabView::showNews(const QList<NewsItem>& news, const QDateTime& now) {
    QVBoxLayout* column = freshColumn();
    m_items = int(news.size());
    QWidget* body = column->parentWidget();
    const ThemeColors t = ThemeColors::of(this);
    for (const NewsItem& n : news) {
        column->addWidget(new RoundedPicture(m_images, n.image, 10, body));
        QLabel* title = plain(n.title, body);
        title->setWordWrap(true);
        title->setFont(bold(title->font(), QFont::DemiBold));
        column->addWidget(title);
        auto* when = new QHBoxLayout;
        for (const char* pattern : {"dd:MM:yyyy", "hh:mm aa"}) {
            QLabel* l = plain(newsDateText(n.date, QString::fromLatin1(pattern)), body);
            l->setStyleSheet(QStringLiteral("QLabel { color: %1; }").arg(t.falling().name()));
            when->addWidget(l);
            when->addSpacing(10);
        }
        when->addStretch(1);
        when->addWidget(plain(newsAgeText(n.date, now), body));
        column->addLayout(when);
        auto* line = new QFrame(body);
        line->setFrameShape(QFrame::HLine);
        column->addWidget(line);
        column->addSpacing(16);
    }
    column->addStretch(1);
}

CompanyProfileTabView::CompanyProfileTabView(QWidget* parent)
    : SymbolTabBody(QStringLiteral("Profile"), parent) {}

// The rows decide for the whole tab: when there are none, the description is left out too and the
// column stays empty.
void CompanyProfileTabView::showProfile(const CompanyProfile& profile) {
    QVBoxLayout* column = freshColumn();
    const QList<ProfileRow> rows = companyProfileRows(profile);
    if (!rows.isEmpty()) {
        QWidget* body = column->parentWidget();
        addTitle(column, QStringLiteral("Description"));
        auto* line = new QFrame(body);
        line->setFrameShape(QFrame::HLine);
        column->addWidget(line);
        QLabel* description = plain(profile.description, body);
        description->setWordWrap(true);
        column->addWidget(description);
        // Without spacing the shaded rows touch and read as one table. It applies to the whole
        // column, title and description included, so the gaps are added by hand. The next rebuild
        // starts from a new layout.
        column->setSpacing(0);
        column->addSpacing(12);
        for (const ProfileRow& r : rows)
            column->addWidget(labelValueRow(r, body));
        column->addSpacing(30);
    }
    column->addStretch(1);
}

TechnicalRatingsView::TechnicalRatingsView(QWidget* parent)
    : SymbolTabBody(QStringLiteral("Technical"), parent) {}

void TechnicalRatingsView::showRatings(const QList<TechnicalIndicator>& indicators,
                                       const PivotPoints& pivots, const QString& lastPrice,
                                       const QString& dataLevel) {
    QVBoxLayout* column = freshColumn();
    m_titles.clear();
    // Without indicators the tab stays blank, pivot points included.
    if (indicators.isEmpty()) {
        column->addStretch(1);
        return;
    }
    QWidget* body = column->parentWidget();
    // Title and table are added in one step, so m_titles lists the sections in display order: two
    // for "LP5", otherwise three. The captures are references, which hold because the lambda is
    // used only inside this call.
    auto section = [&](const QString& title, const QList<TechnicalRatingRow>& rows, bool rated) {
        m_titles << title;
        addTitle(column, title);
        column->addWidget(ratingTable(rows, rated, body));
        column->addSpacing(12);
    };
    if (dataLevel != QLatin1String("LP5"))
        section(QStringLiteral("Pivot Points"), pivotPointRows(pivots, PivotValues::asReceived),
                false);
    section(QStringLiteral("Technical Indicators"), technicalIndicatorRows(indicators), true);
    section(QStringLiteral("Simple Moving Average (SMA)"), movingAverageRows(indicators, lastPrice),
            true);
    column->addStretch(1);
}

} // namespace app::research::ui
