/*
 * Builds the report form page and a page that shows a received PDF. The account field, kind chips
 * and Generate button are built once, while the inputs below the chips are discarded and rebuilt
 * by rebuildForm for the selected kind. Edits and taps go to the controller, whose updated signal
 * carries an id that decides between a full rebuild, a checkbox change and a refresh of the picker
 * texts. Sheets hand their choice to the controller, and showTexts copies the controller's strings
 * into the picker boxes. Controller and clock are held by reference and must outlive the form
 * page.
 */
#include "app/cash_reports/ui/reports_page.h"

#include "app/cash_reports/reports_page_controller.h"
#include "app/ui_kit/ui/common/theme_colors.h"
#include "app/ui_kit/ui/controls/all_page_suggestion_field.h"
#include "app/ui_kit/ui/controls/date_wheel.h"
#include "app/ui_kit/ui/controls/index_cards.h"
#include "app/ui_kit/ui/controls/list_helpers.h"
#include "app/ui_kit/ui/controls/pick_fields.h"
#include "app/ui_kit/ui/controls/strip_controls.h"
#include "app/ui_kit/ui/controls/titled_page_bar.h"
#include "app/ui_kit/ui/feedback/bottom_sheet.h"

#include <QBuffer>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPdfDocument>
#include <QPdfView>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace app::cash_reports::ui {

namespace {

namespace kit = ui_kit::ui;

QLabel* caption(const QString& text, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setAccessibleName(text);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

constexpr int kSegmentRowWidth = 300;
constexpr int kHeaderHeight = 112;

kit::BottomSheet::Options sheetOptions(const QWidget* page) {
    return {kit::ThemeColors::of(page).surface, 30};
}

} // namespace

ReportsPage::ReportsPage(ReportsPageController& controller, engine::Clock& clock,
                         std::function<void()> back, QWidget* parent)
    : QWidget(parent)
    , m_c(controller)
    , m_clock(clock) {
    setObjectName(QStringLiteral("ReportsPage"));
    setAccessibleName(QStringLiteral("Reports"));
    auto* column = new QVBoxLayout(this);
    kit::TitledPageBar::Options header;
    header.toolbarHeight = kHeaderHeight;
    column->addWidget(
        new kit::TitledPageBar(QStringLiteral("Reports"), std::move(back), header, this));
    auto* body = new QWidget(this);
    body->setAccessibleName(QStringLiteral("Report form"));
    auto* inner = new QVBoxLayout(body);
    inner->setContentsMargins(15, 0, 15, 0);
    // The page set's account input, offering the user's codes.
    auto* account = new kit::AllPageSuggestionField(
        {QStringLiteral("Account"), [this] { return m_c.accountCodes(); }, {}, {}, Qt::AlignLeft},
        body);
    m_account = account->lineEdit();
    m_account->setObjectName(QStringLiteral("reportAccount"));
    // Set before the connection below, so filling in the stored account does not write it back to
    // the controller.
    account->setText(m_c.account());
    connect(m_account, &QLineEdit::textChanged, this,
            [this](const QString& t) { m_c.setAccount(t); });
    inner->addWidget(account);
    inner->addSpacing(20);
    inner->addWidget(caption(QStringLiteral("Select Report"), body));
    inner->addSpacing(15);
    const QList<ReportKindInfo> kinds = reportKinds();
    // Chip i belongs to kind i of reportKinds(), and rebuildForm relies on m_chips having that
    // same order.
    auto* chips = new kit::WrapRow(
        int(kinds.size()),
        [this, &kinds, body](int i) -> QWidget* {
            const ReportKind kind = kinds.at(i).kind;
            auto* c = new kit::ChoiceChipButton(
                kinds.at(i).label, kind == m_c.selectedKind(),
                [this, kind] { m_c.selectReportsPageKind(kind); }, {}, {}, body);
            c->setAccessibleName(kinds.at(i).label);
            m_chips << c;
            return c;
        },
        10, body);
    chips->setAccessibleName(QStringLiteral("Select Report"));
    inner->addWidget(chips);
    inner->addSpacing(15);
    // m_form stays for the page's life; only the content inside it is replaced, so its place above
    // Generate holds.
    m_form = new QWidget(body);
    m_form->setAccessibleName(QStringLiteral("Report inputs"));
    m_formColumn = new QVBoxLayout(m_form);
    m_formColumn->setContentsMargins(0, 0, 0, 0);
    inner->addWidget(m_form);
    m_generate = new QPushButton(QStringLiteral("Generate"), body);
    m_generate->setObjectName(QStringLiteral("generateReport"));
    m_generate->setAccessibleName(QStringLiteral("Generate"));
    connect(m_generate, &QPushButton::clicked, this, [this] { m_c.generate(); });
    inner->addWidget(m_generate);
    inner->addSpacing(20);
    inner->addStretch(1);
    auto* area = new QScrollArea(this);
    area->setAccessibleName(QStringLiteral("Report form"));
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidget(body);
    column->addWidget(area, 1);

    // The checkbox branch needs m_future, which exists only for the transaction statement; without
    // it that id falls through to showTexts like any other. Changing the checkbox here does not
    // loop back, because setChecked does not emit clicked, the signal the page listens to.
    connect(&m_c, &ReportsPageController::updated, this, [this](const QString& id) {
        if (id == QLatin1String("ReportsPageChoiceChip"))
            rebuildForm();
        else if (id == QLatin1String("IsFutureSymbol") && m_future)
            m_future->setChecked(m_c.includeFutureSymbol());
        else
            showTexts();
    });
    rebuildForm();
}

kit::TapToPickField* ReportsPage::pickerBox(const QString& name, const QString& hint,
                                            std::function<void()> onTap, QWidget* parent) {
    // Nothing is typed into a picker box: the hint shows until a sheet writes a value.
    auto* box = new kit::TapToPickField(name, hint, std::move(onTap), parent);
    box->setObjectName(name);
    // The period box comes with an empty name, so its hint, such as yyyy, serves as the accessible
    // name.
    box->setAccessibleName(name.isEmpty() ? hint : name);
    return box;
}

// Updates the chip selection, discards the old inputs and builds those the selected kind's flags
// ask for, filling them from the controller. What the controller holds therefore survives a
// rebuild; anything kept only in a widget is lost.
void ReportsPage::rebuildForm() {
    for (int i = 0; i < m_chips.size(); ++i)
        m_chips[i]->setSelected(reportKinds().at(i).kind == m_c.selectedKind());
    // takeAt hands over the layout item, which must be deleted by hand. The widget goes through
    // deleteLater, because a rebuild may be running inside a signal from one of the widgets being
    // removed.
    while (QLayoutItem* item = m_formColumn->takeAt(0)) {
        if (QWidget* w = item->widget())
            w->deleteLater();
        delete item;
    }
    // The old widgets exist until the event loop deletes them, but nothing may reach them from now
    // on. Null marks an input the current kind lacks, which callers of the accessors must expect.
    m_symbol = nullptr;
    m_future = nullptr;
    m_segments.clear();
    m_from = m_to = m_period = nullptr;
    auto* content = new QWidget(m_form);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    const ReportKindInfo& info = m_c.selectedInfo();
    if (info.kind == ReportKind::transactionStatement) {
        auto* row = new QHBoxLayout;
        auto* symbol = new kit::AllPageSuggestionField(
            {QStringLiteral("Symbol"), [this] { return m_c.symbolCodes(); }, {}, {}, Qt::AlignLeft},
            content);
        m_symbol = symbol->lineEdit();
        m_symbol->setObjectName(QStringLiteral("reportSymbol"));
        symbol->setText(m_c.symbol());
        connect(m_symbol, &QLineEdit::textChanged, this,
                [this](const QString& t) { m_c.setSymbol(t); });
        row->addWidget(symbol, 1);
        row->addSpacing(20);
        m_future = new QCheckBox(QStringLiteral("Include Future Symbol"), content);
        m_future->setAccessibleName(QStringLiteral("Include Future Symbol"));
        m_future->setChecked(m_c.includeFutureSymbol());
        connect(m_future, &QCheckBox::clicked, this,
                [this] { m_c.toggleReportsPageFutureSymbol(); });
        row->addWidget(m_future);
        column->addLayout(row);
        column->addSpacing(15);
    }
    if (info.needsPeriod) {
        column->addWidget(caption(QStringLiteral("Select Period"), content));
        column->addSpacing(15);
        auto* strip = new QWidget(content);
        strip->setAccessibleName(QStringLiteral("Select Period"));
        strip->setFixedWidth(kSegmentRowWidth);
        auto* row = new QHBoxLayout(strip);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(0);
        const QStringList labels = ReportsPageController::periodLabels();
        for (int i = 0; i < labels.size(); ++i) {
            auto* s = new kit::SegmentedTabItem(
                labels[i], i, m_c.periodIndex(), std::nullopt,
                [this, i] { m_c.selectReportsPagePeriod(i); }, strip);
            s->setAccessibleName(labels[i]);
            row->addWidget(s, 1);
            m_segments << s;
        }
        column->addWidget(strip);
        column->addSpacing(15);
    }
    if (info.needsDateRange) {
        column->addWidget(caption(QStringLiteral("Date Range"), content));
        column->addSpacing(15);
        auto* row = new QHBoxLayout;
        row->setSpacing(20);
        // Both boxes share openDateSheet; the flag says which end of the range the sheet reads and
        // writes.
        m_from = pickerBox(
            QStringLiteral("From"), QStringLiteral("dd-MMM-yy"), [this] { openDateSheet(true); },
            content);
        m_to = pickerBox(
            QStringLiteral("To"), QStringLiteral("dd-MMM-yy"), [this] { openDateSheet(false); },
            content);
        row->addWidget(m_from, 1);
        row->addWidget(m_to, 1);
        column->addLayout(row);
    }
    // A kind with both flags counts as a period kind. Period index 0 opens the month sheet; the
    // other periods, and a kind that needs only a year, open the year sheet.
    if (info.needsPeriod || info.needsYear) {
        const bool monthly = info.needsPeriod && m_c.periodIndex() == 0;
        const QString what = info.needsPeriod
                                 ? ReportsPageController::periodCaptions().value(m_c.periodIndex())
                                 : QStringLiteral("Year");
        column->addWidget(caption(QStringLiteral("Select ") + what, content));
        // The choice of sheet is captured when the box is built, so caption, hint and sheet belong
        // to the same period index and change together on a rebuild.
        m_period = pickerBox(
            QString(),
            info.needsPeriod ? ReportsPageController::periodFormats().value(m_c.periodIndex())
                             : QStringLiteral("yyyy"),
            [this, monthly] {
                if (monthly)
                    openMonthSheet();
                else
                    openYearSheet();
            },
            content);
        column->addWidget(m_period);
    }
    m_formColumn->addWidget(content);
    showTexts();
}

// The From box and the period box both show periodOrFrom(), one controller string that serves
// either. Boxes the current kind lacks are null and skipped, so this can run whatever the kind.
void ReportsPage::showTexts() {
    auto show = [](kit::TapToPickField* box, const QString& text) {
        if (box)
            box->edit()->setText(text);
    };
    show(m_from, m_c.periodOrFrom());
    show(m_period, m_c.periodOrFrom());
    show(m_to, m_c.to());
}

// Opens the wheel at the controller's current date with midnight as the time, and uses only the
// date of the answer. The callback holds the page and the flag, not the box, so a rebuild while
// the sheet is open leaves it no stale box pointer.
void ReportsPage::openDateSheet(bool from) {
    const QDate initial = from ? m_c.fromDate() : m_c.toDate();
    kit::openDateWheelSheet(window(), m_clock, QDateTime(initial, QTime(0, 0)),
                            kit::WheelDateMode::date, [this, from](const QDateTime& d) {
                                if (from)
                                    m_c.pickFrom(d.date());
                                else
                                    m_c.pickTo(d.date());
                            });
    if (from)
        m_c.openFromPicker();
    else
        m_c.openToPicker();
}

// Uses the same wheel mode as the From and To sheets, so pickMonth receives a full date, day
// included.
void ReportsPage::openMonthSheet() {
    kit::openDateWheelSheet(window(), m_clock, QDateTime(m_c.monthDate(), QTime(0, 0)),
                            kit::WheelDateMode::date,
                            [this](const QDateTime& d) { m_c.pickMonth(d.date()); });
    m_c.openMonthPicker();
}

void ReportsPage::openYearSheet() {
    // Item i is labelled i + 1, so the year 2024 sits at item 2023 and the wheel starts at year()
    // - 1. std::min holds a year past the end on the last item: with 2030 items, year 2050 starts
    // at item 2029.
    QStringList years;
    for (int i = 0; i < m_c.yearItemCount(); ++i)
        years << QString::number(i + 1);
    auto* wheel = new kit::WheelColumn(years, std::min(m_c.year() - 1, int(years.size()) - 1));
    wheel->setAccessibleName(QStringLiteral("Year"));
    wheel->setFixedHeight(kit::DateWheelSheetBody::kHeight);
    // Passes on the item index, not the year; turning it into a year is left to the controller.
    connect(wheel, &kit::WheelColumn::currentIndexChanged, this,
            [this](int item) { m_c.pickYearItem(item); });
    kit::showAppBottomSheet(window(), wheel, sheetOptions(this), m_clock);
    m_c.openYearPicker();
}

// Pages are fitted to the width, with no zoom controls as in the dialog. The share button is
// created only when shareable is true, so shareButton() otherwise returns null.
ReportPreviewPage::ReportPreviewPage(const QString& fileName, const QString& base64Content,
                                     bool shareable, std::function<void()> share,
                                     std::function<void()> back, QWidget* parent)
    : QWidget(parent)
    , m_back(std::move(back))
    , m_document(new QPdfDocument(this)) {
    setObjectName(QStringLiteral("ReportPreviewPage"));
    setAccessibleName(QStringLiteral("Report preview"));
    setAutoFillBackground(true);
    auto* column = new QVBoxLayout(this);
    kit::TitledPageBar::Options options;
    if (shareable) {
        m_share = new QPushButton(QStringLiteral("Share"), this);
        m_share->setObjectName(QStringLiteral("shareReport"));
        m_share->setAccessibleName(QStringLiteral("Share"));
        connect(m_share, &QPushButton::clicked, this, [share = std::move(share)] {
            if (share)
                share();
        });
        options.actions = QList<QWidget*>{m_share};
    }
    // The bar's callback reads m_back at the time of the click, so one given later through setBack
    // takes effect.
    column->addWidget(new kit::TitledPageBar(
        fileName,
        [this] {
            if (m_back)
                m_back();
        },
        options, this));
    // Parented to the page so that it outlives the constructor: the document goes on reading from
    // it.
    auto* buffer = new QBuffer(this);
    // Bytes that are not a PDF show as the viewer makes of them: an empty view.
    buffer->setData(QByteArray::fromBase64(base64Content.toLatin1()));
    buffer->open(QIODevice::ReadOnly);
    m_document->load(buffer);
    auto* view = new QPdfView(this);
    view->setAccessibleName(QStringLiteral("Report pages"));
    view->setPageMode(QPdfView::PageMode::MultiPage);
    view->setZoomMode(QPdfView::ZoomMode::FitToWidth);
    view->setDocument(m_document);
    column->addWidget(view, 1);
}

int ReportPreviewPage::pageCount() const {
    return m_document->pageCount();
}

} // namespace app::cash_reports::ui
