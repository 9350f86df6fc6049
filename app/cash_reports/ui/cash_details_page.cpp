/*
 * Draws the Cash Details page, its ledger rows and its filter sheet from one shared controller.
 * The controller sends updated with a section id, and each view redraws just the part that the id
 * names; other ids are ignored. Page and sheet hold the controller by reference, so it must
 * outlive both. Choices in the sheet go to the controller as pending values, and the Apply button
 * asks it to put them in force. Rows are not updated in place: the list is deleted and built
 * again.
 */
#include "app/cash_reports/ui/cash_details_page.h"

#include "app/cash_reports/cash_details_controller.h"
#include "app/cash_reports/ui/flow_layout.h"
#include "app/core/format/number_format.h"
#include "app/ui_kit/ui/common/theme_colors.h"
#include "app/ui_kit/ui/controls/all_page_suggestion_field.h"
#include "app/ui_kit/ui/controls/date_wheel.h"
#include "app/ui_kit/ui/controls/order_event_card.h"
#include "app/ui_kit/ui/controls/pick_fields.h"
#include "app/ui_kit/ui/controls/titled_page_bar.h"
#include "app/ui_kit/ui/feedback/bottom_sheet.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>

namespace app::cash_reports::ui {

namespace {

namespace kit = ui_kit::ui;

// One name serves as object name for lookups and as accessible name; the visible text is left to
// the caller.
QLabel* named(const QString& name, QWidget* parent, bool bold = false) {
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setAccessibleName(name);
    if (bold) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    return l;
}

// The tinted form puts the same colour behind the text at one fifth opacity. HexArgb is needed
// there, since the plain name of a colour leaves out its alpha. A pure red gives "#ff0000" for the
// text and "#33ff0000" for the background.
void ink(QLabel* l, const QColor& c, bool tinted = false) {
    QString style = QStringLiteral("color: %1;").arg(c.name());
    if (tinted) {
        QColor back = c;
        back.setAlphaF(0.2);
        style += QStringLiteral("background: %1; border-radius: 10px; padding: 2px 8px;")
                     .arg(back.name(QColor::HexArgb));
    }
    l->setStyleSheet(style);
}

QPushButton* chip(const QString& label, QWidget* parent) {
    auto* b = new QPushButton(label, parent);
    b->setAccessibleName(label);
    b->setCheckable(true);
    return b;
}

// setChecked does not emit clicked, so marking chips during a redraw does not call the controller
// again. Bold type repeats the state for those who can't tell it from the button's look.
void markChip(QPushButton* b, bool on) {
    b->setChecked(on);
    QFont f = b->font();
    f.setBold(on);
    b->setFont(f);
}

QLabel* heading(const QString& text, QWidget* parent) {
    QLabel* l = named(text, parent, true);
    l->setText(text);
    return l;
}

} // namespace

// Everything is set once from the entry, and no reference to it is kept, so the row stays valid
// when the ledger is replaced.
LedgerEntryRow::LedgerEntryRow(const LedgerEntry& e, QWidget* parent)
    : QWidget(parent) {
    setAccessibleName(QStringLiteral("Ledger entry"));
    // The colours are read at construction; a row keeps them until showRows builds a new one.
    const auto colours = kit::ThemeColors::of(this);
    const QColor debitColour = colours.falling(), creditColour = colours.rising();
    auto* column = new QVBoxLayout(this);
    auto* first = new QHBoxLayout;
    QLabel* narration = named(QStringLiteral("Narration"), this, true);
    narration->setText(e.narration);
    narration->setWordWrap(true);
    // Caps the wrapped text at about four lines plus 4 pixels of slack: with a line spacing of 15
    // the limit is 64. It is computed after the bold font is set, because the metrics depend on
    // it.
    narration->setMaximumHeight(narration->fontMetrics().lineSpacing() * 4 + 4);
    QLabel* date = named(QStringLiteral("Voucher date"), this);
    date->setText(e.voucherDate);
    first->addWidget(narration, 1);
    first->addWidget(date, 0, Qt::AlignTop);
    column->addLayout(first);
    auto* second = new QHBoxLayout;
    // The texts are compared as they came: a bare "0" is an amount, not "nothing".
    const bool debit = e.debit != QLatin1String("0.00");
    // Debit is looked at first. Debit "0.00" with credit "250.00" shows a credit, both "0.00" show
    // neither, and if both differ from "0.00" the debit is shown.
    const bool nothing = !debit && e.credit == QLatin1String("0.00");
    m_kind = named(QStringLiteral("Kind"), this);
    m_amount = named(QStringLiteral("Amount"), this, true);
    if (!nothing) {
        m_kind->setText(debit ? QStringLiteral("Debit") : QStringLiteral("Credit"));
        ink(m_kind, debit ? debitColour : creditColour, true);
        m_amount->setText(QStringLiteral("Rs.") + core::formatAmount(debit ? e.debit : e.credit));
        ink(m_amount, debit ? debitColour : creditColour);
    } else {
        // The amount label needs no hiding, as it was never given a text.
        m_kind->hide();
    }
    m_balance = named(QStringLiteral("Balance"), this, true);
    // Any minus sign in the text marks the balance as Dr: "-150.00" ends in " Dr" and "150.00" in
    // " Cr". A zero without a sign counts as Cr.
    const bool drawn = e.balance.contains(u'-');
    m_balance->setText(core::formatAmount(e.balance) +
                       (drawn ? QStringLiteral(" Dr") : QStringLiteral(" Cr")));
    ink(m_balance, drawn ? creditColour : debitColour);
    second->addWidget(m_kind);
    second->addWidget(m_amount);
    second->addStretch(1);
    second->addWidget(m_balance);
    column->addLayout(second);
}

// Builds the widgets, connects them, then fills each section once. The open callback may be empty;
// it is tested before each use.
CashDetailsPage::CashDetailsPage(CashDetailsController& controller,
                                 std::function<void(const QString&)> open,
                                 std::function<void()> back, QWidget* parent)
    : QWidget(parent)
    , m_c(controller) {
    setObjectName(QStringLiteral("CashDetailsPage"));
    setAccessibleName(QStringLiteral("Cash Details"));
    auto* outer = new QVBoxLayout(this);
    // The back callback is moved here because the page has no further use for it.
    outer->addWidget(new kit::TitledPageBar(QStringLiteral("Cash Details"), std::move(back), this));
    auto* body = new QWidget(this);
    body->setAccessibleName(QStringLiteral("Cash Details body"));
    auto* column = new QVBoxLayout(body);

    auto* accountRow = new QHBoxLayout;
    // The codes are fetched through a callback, so the field can get the current list rather than
    // a copy made at construction.
    auto* account = new kit::AllPageSuggestionField(
        {QStringLiteral("Account"), [this] { return m_c.accountCodes(); }, {}, {}, Qt::AlignLeft},
        body);
    m_account = account->lineEdit();
    m_account->setObjectName(QStringLiteral("cashAccount"));
    m_get = new QPushButton(QStringLiteral("Get"), body);
    m_get->setAccessibleName(QStringLiteral("Get"));
    // The controller learns of each keystroke, so Enter and Get can load without passing the text
    // along.
    connect(m_account, &QLineEdit::textChanged, this,
            [this](const QString& t) { m_c.setAccount(t); });
    connect(m_account, &QLineEdit::returnPressed, this,
            [this] { m_c.loadCashTransactionDetails(); });
    connect(m_get, &QPushButton::clicked, this, [this] { m_c.loadCashTransactionDetails(); });
    accountRow->addWidget(account, 1);
    accountRow->addWidget(m_get);
    column->addLayout(accountRow);

    m_name = named(QStringLiteral("Client name"), body, true);
    column->addWidget(m_name);
    auto* worthRow = new QHBoxLayout;
    QLabel* worthLabel = heading(QStringLiteral("Net Worth"), body);
    // heading makes its text bold; the page's own font sets the label back to normal weight, so
    // the value beside it stands out.
    worthLabel->setFont(font());
    worthRow->addWidget(worthLabel);
    m_netWorth = named(QStringLiteral("Net worth"), body, true);
    worthRow->addWidget(m_netWorth);
    worthRow->addStretch(1);
    column->addLayout(worthRow);
    auto* line = new QFrame(body);
    line->setFrameShape(QFrame::HLine);
    line->setContentsMargins(50, 0, 50, 0);
    column->addWidget(line);

    auto* funds = new QHBoxLayout;
    const QStringList images{QStringLiteral("assets/images/add_funds.png"),
                             QStringLiteral("assets/images/draw_funds.png")};
    const QStringList routes{QStringLiteral("/FundDeposit"), QStringLiteral("/CashWithDrawal")};
    // Images and routes are matched to the actions by position. A new action needs an entry in
    // both lists, because at() requires a valid index.
    for (int i = 0; i < CashDetailsController::fundActions().size(); ++i) {
        auto* tile =
            new kit::FundActionTile(images.at(i), CashDetailsController::fundActions().at(i), body);
        const QString route = routes.at(i);
        // The callback and the route are captured by value, as both locals are gone when a tile is
        // tapped.
        connect(tile, &kit::FundActionTile::tapped, this, [open, route] {
            if (open)
                open(route);
        });
        m_fundTiles << tile;
        funds->addWidget(tile);
    }
    column->addLayout(funds);

    auto* filterRow = new QHBoxLayout;
    filterRow->addWidget(heading(QStringLiteral("Transaction"), body));
    filterRow->addStretch(1);
    m_filter = new QPushButton(body);
    m_filter->setObjectName(QStringLiteral("cashFilters"));
    m_filter->setAccessibleName(QStringLiteral("Filters"));
    m_filter->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    connect(m_filter, &QPushButton::clicked, this, [this] { m_c.openCashDetailsFilters(); });
    filterRow->addWidget(m_filter);
    column->addLayout(filterRow);

    m_list = new QWidget(body);
    m_list->setAccessibleName(QStringLiteral("Transactions"));
    m_listColumn = new QVBoxLayout(m_list);
    m_listColumn->setContentsMargins(0, 0, 0, 0);
    m_listColumn->setSpacing(6);
    column->addWidget(m_list);
    // The stretch takes up the spare height, so a short list stays at the top instead of spreading
    // its rows.
    column->addStretch(1);
    auto* area = new QScrollArea(this);
    area->setAccessibleName(QStringLiteral("Cash Details body"));
    // Lets the body follow the width of the scroll area, so long narrations wrap instead of
    // forcing the page wider.
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidget(body);
    outer->addWidget(area, 1);

    auto refresh = [this](const QString& id) {
        if (id == QLatin1String("CashDetailsPageAccountSection")) {
            // Without the blocker, setText would emit textChanged and send the controller its own
            // text back through setAccount.
            const QSignalBlocker quiet(m_account);
            m_account->setText(m_c.account());
        } else if (id == QLatin1String("AccountPageAccountSummary")) {
            m_name->setText(m_c.summary().data.clientName);
            m_netWorth->setText(core::formatQuantity(m_c.summary().data.netWorth));
        } else if (id == QLatin1String("CashDetailsPageFilters")) {
            // value() gives an empty text for an index outside the presets, where at() would not
            // be allowed. The button shows the applied range, not the one still pending in the
            // sheet.
            m_filter->setText(ledgerRangePresets().value(m_c.appliedRange()));
        } else if (id == QLatin1String("CashDetailsPageTransactions")) {
            showRows();
        }
    };
    // connect stores its own copy of the lambda, so the local one can still be called below.
    connect(&m_c, &CashDetailsController::updated, this, refresh);
    // Updates sent before the connection were missed, so these sections are filled by hand; the
    // rows follow through showRows.
    for (const char* id :
         {"CashDetailsPageAccountSection", "AccountPageAccountSummary", "CashDetailsPageFilters"})
        refresh(QLatin1String(id));
    showRows();
}

// The widget tree itself is the list of rows, which leaves no second list to keep in step. It
// works because rows are created as direct children of m_list.
QList<LedgerEntryRow*> CashDetailsPage::rows() const {
    return m_list->findChildren<LedgerEntryRow*>(Qt::FindDirectChildrenOnly);
}

void CashDetailsPage::showRows() {
    // Deleted at once, not with deleteLater: rows still waiting for deletion would be found by
    // rows() and sit beside the new ones. The loop runs over a list of pointers collected
    // beforehand, so deleting children does not disturb it.
    for (LedgerEntryRow* r : rows())
        delete r;
    for (const LedgerEntry& e : m_c.ledger().rows)
        m_listColumn->addWidget(new LedgerEntryRow(e, m_list));
}

// Clock and controller are kept by reference and must outlive the sheet, since the date wheel is
// opened later with both.
CashDetailsFilterSheet::CashDetailsFilterSheet(CashDetailsController& controller,
                                               engine::Clock& clock, std::function<void()> back,
                                               QWidget* parent)
    : QWidget(parent)
    , m_c(controller)
    , m_clock(clock) {
    setObjectName(QStringLiteral("CashDetailsFilterSheet"));
    setAccessibleName(QStringLiteral("Filters"));
    auto* column = new QVBoxLayout(this);
    // Copied rather than moved, because the Apply handler below needs the callback as well.
    column->addWidget(new kit::TitledPageBar(QStringLiteral("Filters"), back, this));
    column->addWidget(heading(QStringLiteral("Time Period"), this));
    auto* ranges = new FlowLayout(8, 8);
    for (int i = 0; i < ledgerRangePresets().size(); ++i) {
        QPushButton* c = chip(ledgerRangePresets().at(i), this);
        // The position in the presets is the range number passed on; showFilters compares the same
        // number with pendingRange.
        connect(c, &QPushButton::clicked, this, [this, i] { m_c.selectCashDetailsRange(i); });
        ranges->addWidget(c);
        m_ranges << c;
    }
    column->addLayout(ranges);
    m_custom = new QWidget(this);
    m_custom->setAccessibleName(QStringLiteral("Custom Range"));
    auto* dates = new QHBoxLayout(m_custom);
    dates->setContentsMargins(0, 0, 0, 0);
    const QString hint = QStringLiteral("dd-MMM-yy");
    // Builds the From and To fields with the same code; the flag is captured by value, so each
    // field keeps its own side.
    for (const bool from : {true, false}) {
        auto* box = new kit::TapToPickField(
            from ? QStringLiteral("From") : QStringLiteral("To"), hint,
            [this, from] {
                // Read at the moment of the tap, so the wheel opens on the date now held by the
                // controller.
                const QDate initial = from ? m_c.fromDate() : m_c.toDate();
                kit::openDateWheelSheet(window(), m_clock, QDateTime(initial, QTime(0, 0)),
                                        kit::WheelDateMode::date, [this, from](const QDateTime& d) {
                                            if (from)
                                                m_c.pickFromDate(d.date());
                                            else
                                                m_c.pickToDate(d.date());
                                        });
                if (from)
                    m_c.openFromPicker();
                else
                    m_c.openToPicker();
            },
            m_custom);
        (from ? m_from : m_to) = box;
        dates->addWidget(box, 1);
    }
    column->addWidget(m_custom);
    column->addWidget(heading(QStringLiteral("Transaction type"), this));
    auto* natures = new FlowLayout(8, 8);
    for (int i = 0; i < ledgerNatureLabels().size(); ++i) {
        QPushButton* c = chip(ledgerNatureLabels().at(i), this);
        connect(c, &QPushButton::clicked, this,
                [this, i](bool on) { m_c.setCashDetailsNature(i, on); });
        natures->addWidget(c);
        m_natures << c;
    }
    column->addLayout(natures);
    column->addStretch(1);
    m_apply = new QPushButton(QStringLiteral("Apply Filter"), this);
    m_apply->setAccessibleName(QStringLiteral("Apply Filter"));
    connect(m_apply, &QPushButton::clicked, this, [this, back] {
        // The sheet goes back when the controller accepts the filters; if it returns false, the
        // sheet stays open with the choices intact. An empty callback is allowed.
        if (m_c.applyCashDetailsFilters() && back)
            back();
    });
    column->addWidget(m_apply);
    // Connected after all widgets exist, because showFilters uses them without checks.
    connect(&m_c, &CashDetailsController::updated, this, [this](const QString& id) {
        if (id == QLatin1String("CashDetailsPageFilters"))
            showFilters();
    });
    showFilters();
}

// Sets every chip, including those a click has just flipped by itself, so the display follows the
// controller's pending choice.
void CashDetailsFilterSheet::showFilters() {
    for (int i = 0; i < m_ranges.size(); ++i)
        markChip(m_ranges[i], i == m_c.pendingRange());
    for (int i = 0; i < m_natures.size(); ++i)
        markChip(m_natures[i], m_c.natures().value(i));
    // The last preset is the custom range: with seven chips, the date fields show for index 6
    // alone.
    m_custom->setVisible(m_c.pendingRange() == m_ranges.size() - 1);
    m_from->edit()->setText(m_c.fromField());
    m_to->edit()->setText(m_c.toField());
}

} // namespace app::cash_reports::ui
