/*
 * Puts a row of filters above a result grid and connects both to the controller. Text typed into
 * the filters stays in the fields until get() hands all three to the controller and starts the
 * load. Results come back through the controller's updated signal: refreshRows() turns them into
 * grid rows, and sync() brings the button, the error, the grid's state and the total up to date.
 * Without a controller the panel is still built, but these methods return at once.
 */
#include "app/portfolio/ui/risk_summary_panel.h"

#include "app/portfolio/risk_summary.h"
#include "app/portfolio/ui/text_grid_view.h"
#include "app/ui_kit/ui/common/theme_colors.h"
#include "app/ui_kit/ui/desktop/symbol_suggestion_field.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <QVBoxLayout>

namespace app::portfolio::ui {

namespace {

// The colon is only in the visible label; the accessible name goes without it. The parent owns
// both widgets, so the returned pointer must not be deleted by the caller.
QLineEdit* filterField(const QString& label, int width, QWidget* parent, QHBoxLayout* row) {
    row->addWidget(new QLabel(label + QStringLiteral(":"), parent));
    auto* field = new QLineEdit(parent);
    field->setAccessibleName(label);
    field->setFixedWidth(width);
    row->addWidget(field);
    return field;
}

} // namespace

RiskSummaryPanel::RiskSummaryPanel(RiskSummaryController* controller, QWidget* parent)
    : QWidget(parent)
    , m_controller(controller) {
    setObjectName(QStringLiteral("riskSummaryPanel"));
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(32, 32, 32, 0);
    box->setSpacing(0);

    auto* filters = new QHBoxLayout;
    filters->setSpacing(16);
    filters->addStretch(1);
    // The shared account input: the controller's ranking as it comes; Enter and a pick run Get.
    m_accountField = ui_kit::ui::makeCodeSuggestionField(
        tr("Account"), tr("Account"), 150,
        [this](const QString& typed) {
            // The controller is tested on each call, and without one there are simply no
            // suggestions.
            return m_controller ? m_controller->riskSummaryAccountSuggestions(typed)
                                : QStringList();
        },
        [this] { get(); }, this);
    m_account = m_accountField->lineEdit();
    m_account->setObjectName(QStringLiteral("riskSummaryAccount"));
    filters->addWidget(m_accountField);
    filters->addSpacing(8);
    m_dealer = filterField(tr("Dealer"), 90, this, filters);
    m_dealer->setObjectName(QStringLiteral("riskSummaryDealer"));
    m_dealer->setPlaceholderText(tr("Any"));
    filters->addSpacing(8);
    m_percent = filterField(tr("Account %"), 90, this, filters);
    m_percent->setObjectName(QStringLiteral("riskSummaryAccountPercent"));
    m_percent->setPlaceholderText(tr("Any"));
    // The pattern also accepts an empty text. That matters because QLineEdit sends returnPressed
    // only for acceptable input, so Enter still works with the field left blank. "25" can be
    // typed, "2.5" and "-5" cannot.
    m_percent->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), m_percent));
    m_percent->setInputMethodHints(Qt::ImhDigitsOnly);
    m_get = new QPushButton(tr("Get"), this);
    m_get->setObjectName(QStringLiteral("riskSummaryGet"));
    m_get->setAccessibleName(tr("Get"));
    m_get->setMinimumHeight(32);
    filters->addSpacing(8);
    filters->addWidget(m_get);
    filters->addStretch(1);
    box->addLayout(filters);

    m_frame =
        new TextGridFrame(controller ? &controller->widths() : nullptr, tr("Risk Summary"), this);
    m_frame->grid()->setObjectName(QStringLiteral("riskSummaryGrid"));
    m_frame->footerLine()->setAccessibleName(tr("Total Records"));
    box->addWidget(m_frame, 1);

    connect(m_get, &QPushButton::clicked, this, &RiskSummaryPanel::get);
    // The account field is absent here because it received its own call to get() when it was made;
    // connecting it as well could start get() twice.
    for (QLineEdit* f : {m_dealer, m_percent})
        connect(f, &QLineEdit::returnPressed, this, &RiskSummaryPanel::get);
    if (controller) {
        connect(controller, &RiskSummaryController::updated, this, [this](const QString& id) {
            // The rows are rebuilt only when the result itself has changed; other updates need
            // just the cheaper sync(). The rows come first, so the state is shown for the new
            // ones.
            if (id == QLatin1String("result"))
                refreshRows();
            sync();
        });
        // Selecting the whole text lets the next typed character replace the old account.
        connect(controller, &RiskSummaryController::accountFocusRequested, this, [this] {
            m_account->setFocus();
            m_account->selectAll();
        });
    }
    // The controller may already hold a result when the panel is made, so it is shown without
    // waiting for a signal.
    refreshRows();
    sync();
}

void RiskSummaryPanel::get() {
    // The disabled button alone does not prevent a second load, because Enter in a field and a
    // picked suggestion call this method directly.
    if (!m_controller || m_controller->busy())
        return;
    // All three texts are handed over before the load starts, empty ones too, so a cleared field
    // replaces its earlier value.
    m_controller->setAccountText(m_account->text());
    m_controller->setDealerText(m_dealer->text());
    m_controller->setAccountPercentText(m_percent->text());
    m_controller->loadRiskSummary();
}

// The labels and the grid belong to the frame; this accessor and those below only pass its
// pointers on.
QLabel* RiskSummaryPanel::errorLine() const {
    return m_frame->errorLine();
}

QLabel* RiskSummaryPanel::emptyText() const {
    return m_frame->emptyText();
}

QLabel* RiskSummaryPanel::totalLine() const {
    return m_frame->footerLine();
}

TextGridView* RiskSummaryPanel::grid() const {
    return m_frame->grid();
}

void RiskSummaryPanel::refreshRows() {
    if (!m_controller)
        return;
    // The list starts empty and replaces the frame's rows as a whole, so a result without rows
    // clears the grid.
    QList<TextGridRow> cells;
    for (const RiskSummaryRow& r : m_controller->result().rows)
        cells.append(riskSummaryCells(r));
    m_frame->setRows(std::move(cells));
}

void RiskSummaryPanel::sync() {
    if (!m_controller)
        return;
    const bool busy = m_controller->busy();
    m_get->setEnabled(!busy);
    // The error text is passed on at each call, even when empty, so the frame does not keep the
    // one from an earlier load.
    m_frame->setError(m_controller->errorText());
    m_frame->showState(busy, kNoRecords);
    // The accent colour is written into the label's rich text, so it is read from the theme again
    // each time. With 12 rows the line reads "Total Records: 12", the number bold and in that
    // colour.
    const ui_kit::ui::ThemeColors colours = ui_kit::ui::ThemeColors::of(this);
    m_frame->footerLine()->setText(tr("Total Records: ") +
                                   QStringLiteral("<b style=\"color:%1\">%2</b>")
                                       .arg(colours.accent.name())
                                       .arg(m_controller->result().rows.size()));
}

} // namespace app::portfolio::ui
