/*
 * Shows one log controller as widgets and hands the user's edits back to it. A change of rows goes
 * through scheduleSync(), which merges bursts, to syncFromController(), which updates the model,
 * the visible page, the select-all box and the totals and then emits refreshed(). Changes of
 * selection, widths and filters have handlers of their own. In the other direction, readFilters()
 * sends the typed texts before a refresh, a market change or a side change is requested. The
 * controller is held by a QPointer and can go away before the window, so code that runs after
 * construction checks it first.
 */
#include "app/order_status/ui/log_window.h"

#include "app/order_status/logs/log_window_controller.h"
#include "app/order_status/ui/log_grid_model.h"
#include "app/ui_kit/ui/common/theme_colors.h"
#include "app/ui_kit/ui/controls/focus_ring_frame.h"
#include "app/ui_kit/ui/desktop/form_kit.h"
#include "app/ui_kit/ui/desktop/symbol_suggestion_field.h"

#include "app/ui_kit/display_rules/small_helpers.h"
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

namespace app::order_status::ui {

namespace {

QFrame* divider(QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFixedHeight(1);
    return line;
}

// The bar under the grid: filled in a light wash of the accent, its bottom corners rounded and
// its top corners square, so that it closes the window's body below the divider.
class TotalsBar final : public QWidget {
public:
    // In logical pixels. For a bar 200 wide and 40 high the path goes down the right side to y =
    // 30, curves to x = 190 on the bottom edge, runs left to x = 10 and curves up to y = 30.
    static constexpr double kRadius = 10;
    explicit TotalsBar(QWidget* parent)
        : QWidget(parent) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF r = QRectF(rect());
        QPainterPath shape;
        shape.moveTo(r.topLeft());
        shape.lineTo(r.topRight());
        shape.lineTo(r.right(), r.bottom() - kRadius);
        shape.quadTo(r.bottomRight(), QPointF(r.right() - kRadius, r.bottom()));
        shape.lineTo(r.left() + kRadius, r.bottom());
        shape.quadTo(r.bottomLeft(), QPointF(r.left(), r.bottom() - kRadius));
        shape.closeSubpath();
        p.fillPath(shape, ui_kit::ui::withAlpha(ui_kit::ui::ThemeColors::of(this).accent, 0.08));
    }
};

QFrame* thinSeparator(QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setObjectName(QStringLiteral("logTotalsSeparator"));
    line->setFrameShape(QFrame::VLine);
    line->setFixedWidth(1);
    return line;
}

} // namespace

// Matches on the trimmed text. Codes B12, A12, A12 and C3 with " 12 " typed give A12, B12.
QStringList LogWindow::suggestionsFor(const QStringList& codes, const QString& typed) {
    const QString t = typed.trimmed();
    // Every string contains the empty string, so without this return a blank field would offer the
    // start of the whole code list.
    if (t.isEmpty())
        return {};
    QStringList out;
    for (const QString& c : codes)
        if (c.contains(t, Qt::CaseInsensitive))
            out << c;
    // std::unique drops only equal neighbours, so the sort has to come first. The cut comes last
    // so that repeats take no places: 50 matches of which 15 are repeats leave 35, and nothing is
    // cut.
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    if (out.size() > kMaxSuggestions)
        out.resize(kMaxSuggestions);
    return out;
}

// The controller, the symbol source and the model are set in the initializer list because the body
// needs them at once: buildFilterBar() reads the filters and copies the symbol source, and the
// grid takes the model.
LogWindow::LogWindow(LogWindowController& controller, SymbolList symbols, QWidget* parent)
    : QWidget(parent)
    , m_controller(&controller)
    , m_symbols(std::move(symbols))
    , m_model(new LogGridModel(controller, this)) {
    setAccessibleName(QStringLiteral("Log window"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(buildFilterBar());
    column->addWidget(divider(this));

    // The order in which pages are added is their index: grid 0, empty text 1, progress 2.
    // syncFromController(), showsEmptyText() and showsProgress() use these numbers directly, so a
    // page added in between would shift them.
    m_body = new QStackedWidget(this);
    m_grid = new QTableView(m_body);
    m_grid->setObjectName(QStringLiteral("logGrid"));
    m_grid->setAccessibleName(QStringLiteral("Log rows"));
    m_grid->setModel(m_model);
    m_grid->setSelectionMode(QAbstractItemView::NoSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setWordWrap(false);
    m_grid->setTextElideMode(Qt::ElideRight);
    m_grid->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    // With pixel scrolling the bar's value counts pixels, which the distance rule in the scroll
    // handler below relies on. Scrolling per item would give it a number of rows instead.
    m_grid->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_grid->verticalHeader()->hide();
    m_grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_grid->verticalHeader()->setDefaultSectionSize(kRowHeight);
    QHeaderView* header = m_grid->horizontalHeader();
    header->setFixedHeight(kHeaderHeight);
    header->setMinimumSectionSize(kMinLogColumnWidth);
    header->setMaximumSectionSize(kMaxLogColumnWidth);
    header->setSectionResizeMode(QHeaderView::Interactive);
    header->setStretchLastSection(false);
    header->setHighlightSections(false);
    header->setAccessibleName(QStringLiteral("Log columns"));
    // The next rows come while the user nears the end (the shared rule: 600 px before it), so
    // scrolling on does not stop at the last row shown.
    connect(m_grid->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        const QScrollBar* bar = m_grid->verticalScrollBar();
        // At the very end the view itself fetches; one step per move.
        const int left = bar->maximum() - value;
        // For a bar with maximum 3600 that moves to 3100, 500 px are left, which is inside the 600
        // px zone, so a fetch follows if rows remain. A model without a controller counts as
        // having 0 rows in total.
        const int shown = m_model->shownRowCount();
        const int total = m_model->controller() ? m_model->controller()->rowCount() : 0;
        if (left > 0 && ui_kit::small_helpers::logRowsShown(shown, total, left) > shown &&
            m_model->canFetchMore({}))
            m_model->fetchMore({});
    });
    m_body->addWidget(m_grid);
    m_empty = new QLabel(LogWindowController::kNoRecords, m_body);
    m_empty->setObjectName(QStringLiteral("logEmpty"));
    m_empty->setAccessibleName(m_empty->text());
    m_empty->setAlignment(Qt::AlignCenter);
    m_body->addWidget(m_empty);
    auto* loading = new QWidget(m_body);
    auto* loadingLayout = new QVBoxLayout(loading);
    m_progress = new QProgressBar(loading);
    // A range of 0 to 0 puts the bar into Qt's busy mode, which shows activity without a
    // percentage.
    m_progress->setRange(0, 0);
    m_progress->setTextVisible(false);
    m_progress->setMaximumWidth(160);
    m_progress->setAccessibleName(QStringLiteral("Loading orders"));
    loadingLayout->addStretch();
    loadingLayout->addWidget(m_progress, 0, Qt::AlignCenter);
    loadingLayout->addStretch();
    m_body->addWidget(loading);
    auto* bodyFrame = new QWidget(this);
    auto* bodyLayout = new QVBoxLayout(bodyFrame);
    bodyLayout->setContentsMargins(0, 0, 16, 0);
    bodyLayout->addWidget(m_body);
    // The stretch of 1 gives all spare height to the body, while the filter bar and the totals
    // keep theirs.
    column->addWidget(bodyFrame, 1);
    column->addWidget(divider(this));

    // The totals scroll sideways when the window is narrower than they are.
    auto* stripScroll = new QScrollArea(this);
    stripScroll->setObjectName(QStringLiteral("logTotalsScroll"));
    stripScroll->setAccessibleName(QStringLiteral("Log totals"));
    stripScroll->setFrameShape(QFrame::NoFrame);
    stripScroll->setWidgetResizable(true);
    stripScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    stripScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    stripScroll->viewport()->setAutoFillBackground(false);
    auto* strip = new TotalsBar(stripScroll);
    strip->setObjectName(QStringLiteral("logTotals"));
    strip->setAccessibleName(QStringLiteral("Log totals"));
    m_totals = new QHBoxLayout(strip);
    m_totals->setContentsMargins(14, 8, 14, 8);
    m_totals->setSpacing(10);
    // This stretch must remain the last item: rebuildTotals() inserts labels and lines just before
    // it, at count() - 1, which keeps the totals at the left in their order.
    m_totals->addStretch();
    stripScroll->setWidget(strip);
    stripScroll->setFixedHeight(strip->sizeHint().height());
    column->addWidget(stripScroll);

    if (controller.checkable()) {
        // The box exists only for a checkable controller, so m_selectAll is null otherwise and
        // each use tests it. Its handler listens to clicked, which setChecked() does not emit, so
        // showing the controller's state never asks it to toggle.
        m_selectAll = new QCheckBox(header);
        m_selectAll->setAccessibleName(QStringLiteral("Select all orders"));
        m_selectAll->setObjectName(QStringLiteral("logSelectAll"));
        ui_kit::ui::keepCheckBoxOutlined(m_selectAll);
        // The box shows the state; a press asks the controller, which decides select or clear.
        connect(m_selectAll, &QCheckBox::clicked, this, [this] {
            if (m_controller)
                m_controller->toggleSelectAll();
        });
        // The box is a plain child of the header and no layout moves it. It has to be placed again
        // after a change of the header's geometry, of a section's width or of the sideways scroll
        // position.
        connect(header, &QHeaderView::geometriesChanged, this, &LogWindow::placeSelectAll);
        connect(header, &QHeaderView::sectionResized, this, &LogWindow::placeSelectAll);
        connect(m_grid->horizontalScrollBar(), &QScrollBar::valueChanged, this,
                &LogWindow::placeSelectAll);
    }

    connect(header, &QHeaderView::sectionResized, this, [this](int section, int, int size) {
        // resizeSection() in applyWidths() emits this signal too. The flag keeps those widths,
        // which came from the controller, from being written back as if the user had dragged a
        // column.
        if (m_applyingWidths || !m_controller)
            return;
        // Turns a header section into a controller column. With a check column in front,
        // firstDataColumn() is 1, so section 3 is column 2 and section 0 gives -1, which is
        // skipped.
        const int column = section - m_model->firstDataColumn();
        if (column >= 0)
            m_controller->setLogColumnWidth(m_controller->columns().at(column).name, size);
    });
    connect(header, &QHeaderView::sectionDoubleClicked, this, [this](int section) {
        const int column = section - m_model->firstDataColumn();
        if (column < 0 || !m_controller)
            return;
        // Cell texts are measured in the window's font made bold, and the title in the header's
        // own font. Both measuring functions refer to local metrics, so they are valid only until
        // autoFitLogColumn() returns.
        QFont bold = font();
        bold.setWeight(QFont::Bold);
        const QFontMetrics rows(bold);
        const QFontMetrics head(m_grid->horizontalHeader()->font());
        m_controller->autoFitLogColumn(
            column, [&rows](const QString& t) { return rows.horizontalAdvance(t); },
            [&head](const QString& t) { return head.horizontalAdvance(t); });
    });
    connect(&controller, &LogWindowController::rowsChanged, this, &LogWindow::scheduleSync);
    connect(&controller, &LogWindowController::selectionChanged, this, [this] {
        if (m_selectAll && m_controller)
            m_selectAll->setChecked(m_controller->allRowsChecked());
        // Only the check marks in column 0 have changed, so the view is told of that column and
        // role alone: 50 rows give the range 0 to 49. With no rows the last index would be row -1,
        // hence the test.
        const int rows = m_model->rowCount();
        if (rows > 0)
            Q_EMIT m_model->dataChanged(m_model->index(0, 0), m_model->index(rows - 1, 0),
                                        {Qt::CheckStateRole});
    });
    connect(&controller, &LogWindowController::widthsChanged, this, &LogWindow::applyWidths);
    connect(&controller, &LogWindowController::filtersChanged, this, [this] {
        if (!m_controller)
            return;
        const LogFilterState& f = m_controller->filters();
        // setText() moves the cursor to the end and drops the undo history, so a field that
        // already holds the text is left alone.
        if (m_account->text() != f.accountText)
            m_account->setText(f.accountText);
        marketBox()->setCurrentText(f.marketCode);
        // Chip i belongs to kLogSides.at(i). The list is empty when the controller has no side
        // chips, and then the loop does nothing.
        for (int i = 0; i < m_chips.size(); ++i)
            m_chips.at(i)->setSelected(f.sideSelection.value(kLogSides.at(i), false));
    });
    connect(&controller, &LogWindowController::accountFocusRequested, this, [this] {
        // After the current frame, so that the press that asked is over.
        QTimer::singleShot(0, this, [this] {
            m_account->setFocus(Qt::OtherFocusReason);
            m_account->selectAll();
        });
    });
    // The signals connected above report later changes only, so the first state is fetched here,
    // once the header, the pages and the totals row exist. The sync is called directly because
    // scheduleSync() would merely mark the still hidden window as stale.
    applyWidths();
    applyTheme();
    syncFromController();
}

LogWindow::~LogWindow() = default;

QComboBox* LogWindow::marketBox() const {
    return m_market->combo();
}

// Puts the caption in row 0 and the input in row 1 of the given column. An empty `codes` function
// makes a plain line edit; otherwise the line edit inside the suggestion field is returned, while
// the whole suggestion field goes into the grid.
QLineEdit* LogWindow::addField(QWidget* bar, int column, const QString& label, int stretch,
                               std::function<QStringList()> codes) {
    // The cast is unchecked, so the bar must already have its QGridLayout. buildFilterBar()
    // creates it before the first field.
    auto* grid = static_cast<QGridLayout*>(bar->layout());
    // The kit's field label, as over the market choice beside these fields.
    auto* caption = new ui_kit::ui::FieldLabel(label, bar);
    const auto refresh = [this] {
        readFilters();
        if (m_controller)
            m_controller->refreshLogWindow();
    };
    QWidget* cell = nullptr;
    QLineEdit* field = nullptr;
    if (codes) {
        // The shared suggestion field: codes containing the typed text; Enter and a pick both
        // refresh the window with the filters as they then stand.
        auto* suggesting = ui_kit::ui::makeCodeSuggestionField(
            QString(), label, 0,
            [codes = std::move(codes)](const QString& typed) {
                // The source is called again for each typed text, so codes that were added since
                // the window opened are offered too.
                return suggestionsFor(codes(), typed);
            },
            refresh, bar);
        cell = suggesting;
        field = suggesting->lineEdit();
    } else {
        field = new QLineEdit(bar);
        field->setAccessibleName(label);
        connect(field, &QLineEdit::returnPressed, this, refresh);
        cell = field;
    }
    // remove() changes the string it is called on, so it works on a copy and the label keeps its
    // spaces. "Account" gives the object name "logFieldAccount".
    field->setObjectName(QStringLiteral("logField") + QString(label).remove(u' '));
    caption->setBuddy(field);
    grid->addWidget(caption, 0, column);
    grid->addWidget(cell, 1, column);
    grid->setColumnStretch(column, stretch);
    return field;
}

// Lays out four columns in three rows: captions, inputs, then the row of chips and extra controls.
// It reads the controller without a null check, which holds because it is called from the
// constructor, where the controller is a live reference. The callbacks made here run later and do
// check.
QWidget* LogWindow::buildFilterBar() {
    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("logFilterBar"));
    auto* grid = new QGridLayout(bar);
    grid->setContentsMargins(12, 8, 12, 8);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(4);
    // The account source captures this pointer by value. Once the controller is destroyed the
    // pointer reads as null and the field offers an empty list.
    QPointer<LogWindowController> c = m_controller;
    m_account = addField(bar, 0, QStringLiteral("Account"), 3,
                         [c] { return c ? c->clientAccounts() : QStringList(); });
    m_trader = addField(bar, 1, QStringLiteral("Trader"), 2);
    // Calling an empty std::function throws, so a window built without a symbol source gets no
    // suggestions instead.
    m_symbol = addField(bar, 2, QStringLiteral("Symbol"), 3,
                        [symbols = m_symbols] { return symbols ? symbols() : QStringList(); });
    const LogFilterState& f = m_controller->filters();
    m_account->setText(f.accountText);
    m_trader->setText(f.traderText);
    m_symbol->setText(f.symbolText);

    // The kit's market choice carries its own "Market" label, so it spans the caption row.
    m_market = new ui_kit::ui::MarketFilterDropdown(
        f.marketCode,
        [this](const QString& market) {
            // Text that was typed but not yet sent goes first, so the controller has it by the
            // time the new market is set. The side chips and Refresh keep the same order.
            readFilters();
            if (m_controller)
                m_controller->setMarketCode(market);
        },
        bar);
    m_market->setAccessibleName(QStringLiteral("Market"));
    marketBox()->setAccessibleName(QStringLiteral("Market"));
    grid->addWidget(m_market, 0, 3, 2, 1, Qt::AlignBottom);
    grid->setColumnStretch(3, 2);

    auto* actions = new QHBoxLayout;
    actions->setSpacing(6);
    if (m_controller->hasSideChips()) {
        // Chips are appended in the order of kLogSides. The filtersChanged handler and sideChip()
        // find them by that index, so the two orders must stay equal.
        for (int i = 0; i < int(kLogSides.size()); ++i) {
            const QString side = kLogSides.at(i);
            auto* chip = ui_kit::ui::makeToggleChip(
                kLogSideLabels.at(i), ui_kit::ui::KitIcon::check,
                f.sideSelection.value(side, false), true,
                [this, side] {
                    readFilters();
                    if (m_controller)
                        m_controller->toggleSide(side);
                },
                {}, bar);
            // A side chip is its label alone; the fill tells whether it is on.
            chip->setIcon(std::nullopt);
            chip->setAccessibleName(kLogSideLabels.at(i) + QStringLiteral(" side filter"));
            m_chips << chip;
            actions->addWidget(ui_kit::ui::withFocusRing(chip, 11, 2));
        }
    }
    m_refresh = ui_kit::ui::makeToggleChip(
        QStringLiteral("Refresh"), ui_kit::ui::KitIcon::refresh, true, true,
        [this] {
            readFilters();
            if (m_controller)
                m_controller->refreshLogWindow();
        },
        {}, bar);
    m_refresh->setAccessibleName(QStringLiteral("Refresh"));
    actions->addWidget(ui_kit::ui::withFocusRing(m_refresh, 11, 2));
    // This row starts empty and stands before the stretch, so that controls added later through
    // extrasRow() come right after Refresh.
    m_extras = new QHBoxLayout;
    m_extras->setSpacing(6);
    actions->addLayout(m_extras);
    actions->addStretch();
    grid->addLayout(actions, 2, 0, 1, 4);
    return bar;
}

// Sends the three texts only. The market and the sides are missing here because their own
// callbacks pass them on.
void LogWindow::readFilters() {
    if (!m_controller)
        return;
    m_controller->setAccountText(m_account->text());
    m_controller->setTraderText(m_trader->text());
    m_controller->setSymbolText(m_symbol->text());
}

void LogWindow::scheduleSync() {
    // A hidden window catches up when it shows; a burst of changes is one update.
    if (!isVisible()) {
        // showEvent() looks at this mark and does the sync that was put off.
        m_stale = true;
        return;
    }
    // One pending timer serves all changes that arrive before it fires: five rowsChanged signals
    // in a row lead to one sync.
    if (m_syncQueued)
        return;
    m_syncQueued = true;
    QTimer::singleShot(0, this, [this] {
        // Cleared before the sync, so that a change reported while the sync runs can queue another
        // one and is not lost.
        m_syncQueued = false;
        syncFromController();
    });
}

// Brings the whole window up to date in one pass. The constructor, the queued timer and
// showEvent() call it, and any of them also clears the stale mark.
void LogWindow::syncFromController() {
    m_stale = false;
    if (!m_controller)
        return;
    // The model takes over the new rows before a page is chosen, so the grid does not come to the
    // front with the old ones.
    m_model->syncRows();
    // Loading takes precedence over the row count. While loading, page 2 shows whatever the count;
    // afterwards 0 rows show page 1 and 12 rows show page 0.
    if (m_controller->loading())
        m_body->setCurrentIndex(2);
    else
        m_body->setCurrentIndex(m_controller->rowCount() == 0 ? 1 : 0);
    if (const QString empty = m_controller->emptyText(); empty != m_empty->text()) {
        m_empty->setText(empty);
        m_empty->setAccessibleName(empty);
    }
    if (m_selectAll)
        m_selectAll->setChecked(m_controller->allRowsChecked());
    rebuildTotals();
    // Emitted last, so that listeners find the rows, the page and the totals already updated. With
    // the controller gone, the early return above skips it.
    Q_EMIT refreshed();
}

// Needs a live controller, which both callers check. Labels and lines are created when the number
// of totals grows and are hidden, not deleted, when it shrinks, so a later growth uses them again.
void LogWindow::rebuildTotals() {
    const QList<LogTotal> totals = m_controller->totals();
    // Label, separator, label, ...: each item after the first stands behind a thin line.
    while (m_totalLabels.size() < totals.size()) {
        QWidget* bar = m_totals->parentWidget();
        if (!m_totalLabels.isEmpty()) {
            QFrame* line = thinSeparator(bar);
            m_totals->insertWidget(m_totals->count() - 1, line);
            m_totalSeparators << line;
        }
        auto* label = new QLabel(bar);
        label->setTextFormat(Qt::RichText);
        m_totals->insertWidget(m_totals->count() - 1, label);
        m_totalLabels << label;
    }
    for (int i = 0; i < m_totalSeparators.size(); ++i)
        m_totalSeparators.at(i)->setVisible(i + 1 < totals.size());
    const ui_kit::ui::ThemeColors theme = ui_kit::ui::ThemeColors::of(this);
    for (int i = 0; i < m_totalLabels.size(); ++i) {
        QLabel* label = m_totalLabels.at(i);
        label->setVisible(i < totals.size());
        if (i >= totals.size())
            continue;
        const LogTotal& t = totals.at(i);
        // The label renders rich text, so characters such as < and & in a value are escaped to
        // appear as typed. This happens before the span is added, or the span itself would be
        // escaped as well.
        QString value = t.value.toHtmlEscaped();
        // Both markers are filled by a single arg() call, so a value that itself contains "%1" is
        // not replaced. Any tone other than None and Buy takes the falling colour.
        if (t.tone != SideTone::None)
            value = QStringLiteral("<span style=\"color:%1\">%2</span>")
                        .arg((t.tone == SideTone::Buy ? theme.rising() : theme.falling()).name(),
                             value);
        label->setText(t.label.toHtmlEscaped() + QStringLiteral(": <b>") + value +
                       QStringLiteral("</b>"));
        // The accessible name is the plain text without markup or escapes, and totalsTexts() reads
        // it back from here.
        label->setAccessibleName(t.label + QStringLiteral(": ") + t.value);
    }
}

QStringList LogWindow::totalsTexts() const {
    QStringList out;
    // isHidden() tells whether the label itself was hidden. isVisible() would also be false for
    // every label while the window is not on screen, and the list would come out empty.
    for (QLabel* l : m_totalLabels)
        if (!l->isHidden())
            out << l->accessibleName();
    return out;
}

QWidget* LogWindow::totalsBar() const {
    return m_totals->parentWidget();
}

QList<QFrame*> LogWindow::totalsSeparators() const {
    QList<QFrame*> shown;
    for (QFrame* line : m_totalSeparators)
        if (!line->isHidden())
            shown << line;
    return shown;
}

QString LogWindow::shownEmptyText() const {
    return showsEmptyText() ? m_empty->text() : QString();
}

bool LogWindow::showsEmptyText() const {
    return m_body->currentIndex() == 1;
}

bool LogWindow::showsProgress() const {
    return m_body->currentIndex() == 2;
}

void LogWindow::applyWidths() {
    if (!m_controller)
        return;
    // sectionResized is emitted during resizeSection(), so the flag has to span all the calls
    // below and be cleared right after them.
    m_applyingWidths = true;
    QHeaderView* header = m_grid->horizontalHeader();
    const int first = m_model->firstDataColumn();
    // A first data column of 1 means that section 0 holds the check boxes. It gets a fixed width
    // the user cannot drag, and controller column 2 then sits in section 3.
    if (first == 1) {
        header->setSectionResizeMode(0, QHeaderView::Fixed);
        header->resizeSection(0, LogGridModel::kCheckColumnWidth);
    }
    for (int c = 0; c < m_controller->columns().size(); ++c)
        header->resizeSection(c + first, m_controller->columnWidth(c));
    m_applyingWidths = false;
    // resizeSection() emits nothing when a width stays the same, so the box is placed here in any
    // case.
    placeSelectAll();
}

void LogWindow::placeSelectAll() {
    if (!m_selectAll)
        return;
    QHeaderView* header = m_grid->horizontalHeader();
    const QSize hint = m_selectAll->sizeHint();
    // Centres the box in the check column and follows the sideways scroll. Taking a column 40 wide
    // and a box 18 wide, x is 11; scrolled by 30 it is -19, so the right edge lies at -1 and the
    // box is hidden.
    const int x =
        header->sectionViewportPosition(0) + (LogGridModel::kCheckColumnWidth - hint.width()) / 2;
    m_selectAll->setGeometry(x, (header->height() - hint.height()) / 2, hint.width(),
                             hint.height());
    m_selectAll->setVisible(x + hint.width() > 0);
}

void LogWindow::applyTheme() {
    const ui_kit::ui::ThemeColors theme = ui_kit::ui::ThemeColors::of(this);
    m_model->setTheme(theme.light, theme.accent, theme.text);
    // The new palette goes to the header alone. This window gets no PaletteChange event from it,
    // so changeEvent() does not start over.
    QPalette p = m_grid->horizontalHeader()->palette();
    p.setColor(QPalette::Button, ui_kit::ui::withAlpha(theme.accent, 0.10));
    m_grid->horizontalHeader()->setPalette(p);
}

void LogWindow::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // Runs the sync at once instead of queueing it, so the rows are current before the window is
    // first painted.
    if (m_stale)
        syncFromController();
    placeSelectAll();
}

void LogWindow::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    if (e->type() == QEvent::PaletteChange) {
        applyTheme();
        // The tone colours are written into the labels' markup, so a new palette reaches them only
        // when the texts are built again.
        if (m_controller)
            rebuildTotals();
    }
}

// Returns null once the controller has been destroyed, since the QPointer clears itself.
LogWindowController* LogWindow::controller() const {
    return m_controller;
}

} // namespace app::order_status::ui
