#include "app/cash_reports/ui/report_generator_window.h"

#include "app/cash_reports/report_generator_controller.h"
#include "app/cash_reports/ui/flow_layout.h"
#include "app/cash_reports/ui/statement_parts.h"
#include "app/ui_kit/ui/desktop/date_input_field.h"
#include "app/ui_kit/ui/desktop/form_kit.h"
#include "app/ui_kit/ui/feedback/loading_overlay.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace app::cash_reports::ui {

using ui_kit::text_rules::DDateMode;
using ui_kit::ui::DateInputField;
using ui_kit::ui::PillButton;

namespace {

QLabel* caption(const QString& text, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    QFont f = l->font();
    f.setWeight(QFont::DemiBold);
    l->setFont(f);
    return l;
}

// The kit's date field, 160 wide, named for screen readers and for the focus rules; typed text
// and the calendar's answer both reach the controller through the edit.
DateInputField* dateField(const QString& name, const QString& objectName, DDateMode mode,
                          const QString& label, QWidget* parent) {
    auto* f =
        new DateInputField(engine::SystemClock::instance(), mode, label, true, 160, {}, parent);
    f->setAccessibleName(name);
    f->edit()->setAccessibleName(name);
    f->edit()->setObjectName(objectName);
    return f;
}

QWidget* labelled(const QString& label, QWidget* field, QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* l = new QVBoxLayout(box);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(6);
    l->addWidget(new QLabel(label, box));
    l->addWidget(field);
    return box;
}

} // namespace

ReportGeneratorWindow::ReportGeneratorWindow(DMiscReports* controller, ReportPreviewPorts preview,
                                             QWidget* parent)
    : QWidget(parent)
    , m_c(controller)
    , m_preview(std::move(preview)) {
    setObjectName(QStringLiteral("reportGeneratorWindow"));
    setAccessibleName(tr("Miscellaneous Reports"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(32, 32, 32, 32);
    outer->setSpacing(0);
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setAccessibleName(tr("Report form"));
    auto* form = new QWidget(scroll);
    auto* column = new QVBoxLayout(form);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* accountField = makeSuggestionEdit(
        tr("Account"), 180,
        [c = m_c](const QString& typed) {
            return c ? c->findAccountSuggestions(typed) : QStringList();
        },
        [] {}, form);
    m_account = accountField->lineEdit();
    m_account->setObjectName(QStringLiteral("accountField"));
    column->addWidget(labelled(tr("Account"), accountField, form));

    column->addSpacing(16);
    column->addWidget(caption(tr("Select Report"), form));
    column->addSpacing(8);
    auto* kinds = new FlowLayout(8, 8);
    for (const ReportKindInfo& k : reportKinds()) {
        auto* chip = new PillButton(PillButton::Style::chip, k.label, form);
        chip->setAccessibleName(k.label);
        chip->setOnTap([this, kind = k.kind] {
            if (m_c)
                m_c->selectReportKind(kind);
        });
        m_kindChips.append(chip);
        kinds->addWidget(chip);
    }
    column->addLayout(kinds);

    m_symbolRow = new QWidget(form);
    auto* symbolRow = new QHBoxLayout(m_symbolRow);
    symbolRow->setContentsMargins(0, 16, 0, 0);
    symbolRow->setSpacing(16);
    auto* symbolField = makeNamedSuggestionEdit(
        tr("Symbol"), 150,
        [c = m_c](const QString& typed) {
            QList<Suggestion> out;
            if (c) {
                for (const SymbolChoice& s : c->findSymbolSuggestions(typed))
                    out.append({s.code, s.name});
            }
            return out;
        },
        [] {}, m_symbolRow);
    m_symbol = symbolField->lineEdit();
    m_symbol->setObjectName(QStringLiteral("symbolField"));
    symbolRow->addWidget(labelled(tr("Symbol"), symbolField, m_symbolRow));
    m_future = new QCheckBox(tr("Include Future Symbol"), m_symbolRow);
    m_future->setObjectName(QStringLiteral("includeFutureSymbol"));
    m_future->setAccessibleName(tr("Include Future Symbol"));
    symbolRow->addWidget(m_future, 0, Qt::AlignBottom);
    symbolRow->addStretch();
    column->addWidget(m_symbolRow);

    m_periodBlock = new QWidget(form);
    auto* period = new QVBoxLayout(m_periodBlock);
    period->setContentsMargins(0, 16, 0, 0);
    period->setSpacing(0);
    period->addWidget(caption(tr("Select Period"), m_periodBlock));
    period->addSpacing(8);
    auto* periodChips = new QHBoxLayout;
    periodChips->setSpacing(8);
    const QStringList modes{tr("Monthly"), tr("Yearly")};
    for (int i = 0; i < modes.size(); ++i) {
        auto* chip = new PillButton(PillButton::Style::chip, modes.at(i), m_periodBlock);
        chip->setAccessibleName(modes.at(i));
        chip->setOnTap([this, i] {
            if (m_c)
                m_c->selectPeriodMode(i);
        });
        m_periodChips.append(chip);
        periodChips->addWidget(chip);
    }
    periodChips->addStretch();
    period->addLayout(periodChips);
    period->addSpacing(16);
    m_periodCaption = caption(QString(), m_periodBlock);
    period->addWidget(m_periodCaption);
    period->addSpacing(6);
    m_periodField = dateField(tr("Period"), QStringLiteral("periodField"), DDateMode::monthYear,
                              QString(), m_periodBlock);
    m_period = m_periodField->edit();
    period->addWidget(m_periodField, 0, Qt::AlignLeft);
    column->addWidget(m_periodBlock);

    m_rangeBlock = new QWidget(form);
    auto* range = new QVBoxLayout(m_rangeBlock);
    range->setContentsMargins(0, 16, 0, 0);
    range->setSpacing(8);
    range->addWidget(caption(tr("Date Range"), m_rangeBlock));
    // The two fields wrap onto two lines in a narrow panel rather than widen the form past it.
    auto* rangeRow = new FlowLayout(16, 8);
    auto* fromField = dateField(tr("From"), QStringLiteral("fromField"), DDateMode::date,
                                tr("From"), m_rangeBlock);
    auto* toField =
        dateField(tr("To"), QStringLiteral("toField"), DDateMode::date, tr("To"), m_rangeBlock);
    m_from = fromField->edit();
    m_to = toField->edit();
    rangeRow->addWidget(fromField);
    rangeRow->addWidget(toField);
    range->addLayout(rangeRow);
    column->addWidget(m_rangeBlock);

    m_yearBlock = new QWidget(form);
    auto* year = new QVBoxLayout(m_yearBlock);
    year->setContentsMargins(0, 16, 0, 0);
    year->setSpacing(6);
    year->addWidget(caption(tr("Select Year"), m_yearBlock));
    auto* yearField =
        dateField(tr("Year"), QStringLiteral("yearField"), DDateMode::year, QString(), m_yearBlock);
    m_year = yearField->edit();
    year->addWidget(yearField, 0, Qt::AlignLeft);
    column->addWidget(m_yearBlock);
    column->addStretch();
    scroll->setWidget(form);
    outer->addWidget(scroll, 1);

    outer->addSpacing(16);
    m_error = makeErrorLine(this);
    outer->addWidget(m_error);
    m_generate = new QPushButton(tr("Generate"), this);
    m_generate->setObjectName(QStringLiteral("generateButton"));
    m_generate->setAccessibleName(tr("Generate"));
    m_generate->setFixedHeight(40);
    auto* spin = new QHBoxLayout(m_generate);
    m_spinner = new ui_kit::ui::Spinner(18, 2, m_generate);
    m_spinner->setAccessibleName(tr("Generating"));
    spin->addWidget(m_spinner, 0, Qt::AlignCenter);
    outer->addWidget(m_generate);

    bindTextTo(m_account, m_c, &DMiscReports::setAccount);
    bindTextTo(m_symbol, m_c, &DMiscReports::setSymbol);
    bindTextTo(m_period, m_c, &DMiscReports::setFrom);
    bindTextTo(m_from, m_c, &DMiscReports::setFrom);
    bindTextTo(m_to, m_c, &DMiscReports::setTo);
    bindTextTo(m_year, m_c, &DMiscReports::setFrom);
    connect(m_future, &QCheckBox::clicked, this, [this] {
        if (m_c)
            m_c->toggleIncludeFutureSymbol();
    });
    connect(m_generate, &QPushButton::clicked, this, [this] {
        if (m_c)
            m_c->requestReportFile();
    });
    if (m_c) {
        connect(m_c, &DMiscReports::formChanged, this, &ReportGeneratorWindow::renderForm);
        connect(m_c, &DMiscReports::stateChanged, this, &ReportGeneratorWindow::renderState);
        connect(m_c, &DMiscReports::focusRequested, this, [this](DMiscReports::Field f) {
            if (QLineEdit* e = editFor(int(f)))
                e->setFocus(Qt::OtherFocusReason);
        });
        connect(m_c, &DMiscReports::reportReady, this, [this](const ReportAttachment& file) {
            auto* dialog =
                new ReportPreviewDialog(file.fileName, file.fileContent, m_preview, window());
            dialog->setAttribute(Qt::WA_DeleteOnClose);
            Q_EMIT previewOpened(dialog);
            dialog->open();
        });
    }
    renderForm();
    renderState();
}

ReportGeneratorWindow::~ReportGeneratorWindow() = default;

QLineEdit* ReportGeneratorWindow::editFor(int field) const {
    if (!m_c)
        return nullptr;
    const ReportKindInfo& kind = reportKindInfo(m_c->selectedKind());
    switch (DMiscReports::Field(field)) {
    case DMiscReports::Field::account:
        return m_account;
    case DMiscReports::Field::symbol:
        return m_symbol;
    case DMiscReports::Field::from:
        return kind.needsDateRange ? m_from : kind.needsPeriod ? m_period : m_year;
    case DMiscReports::Field::to:
        return m_to;
    }
    return nullptr;
}

void ReportGeneratorWindow::renderForm() {
    if (!m_c)
        return;
    const ReportKindInfo& kind = reportKindInfo(m_c->selectedKind());
    for (int i = 0; i < m_kindChips.size(); ++i)
        m_kindChips[i]->setSelected(reportKinds().at(i).kind == kind.kind);
    m_symbolRow->setVisible(kind.kind == ReportKind::transactionStatement);
    m_periodBlock->setVisible(kind.needsPeriod);
    const bool monthly = m_c->periodMode() == DMiscReports::monthly;
    for (int i = 0; i < m_periodChips.size(); ++i)
        m_periodChips[i]->setSelected(i == m_c->periodMode());
    m_periodCaption->setText(tr("Select ") + (monthly ? tr("Month And Year") : tr("Year")));
    m_periodField->setMode(monthly ? DDateMode::monthYear : DDateMode::year);
    m_rangeBlock->setVisible(kind.needsDateRange);
    m_yearBlock->setVisible(kind.needsYear);
}

void ReportGeneratorWindow::renderState() {
    if (!m_c)
        return;
    syncText(m_account, m_c->account());
    syncText(m_symbol, m_c->symbol());
    syncText(m_to, m_c->to());
    const ReportKindInfo& kind = reportKindInfo(m_c->selectedKind());
    // The from text is one input of the controller shown in whichever box the kind needs.
    for (QLineEdit* e : {m_from, m_period, m_year}) {
        const bool shown = (e == m_from && kind.needsDateRange) ||
                           (e == m_period && kind.needsPeriod) || (e == m_year && kind.needsYear);
        if (shown)
            syncText(e, m_c->from());
    }
    m_future->setChecked(m_c->includeFutureSymbol());
    showErrorLine(m_error, m_c->errorText());
    m_generate->setEnabled(!m_c->busy());
    m_generate->setText(m_c->busy() ? QString() : tr("Generate"));
    m_spinner->setVisible(m_c->busy());
}

} // namespace app::cash_reports::ui
