/*
 * Builds the account position screen and keeps it in step with its controller, which holds the
 * state. User input goes one way: typed text, picks, Enter and Get call the controller, and the
 * panel does not store the results itself. Changes come back through the controller's updated
 * signal, whose id tells onUpdated which parts to refill. Two grid models take their rows from
 * refreshRows, and row clicks and menus go out through the PositionRowActions callbacks. Symbol
 * subscriptions follow visibility, with m_released pairing each letting go with a later
 * subscribing. Methods that use the controller test it first, since it may be null or be destroyed
 * before the panel.
 */
#include "app/portfolio/ui/account_position_panel.h"

#include "app/accounts/ui/account_picker_overlay.h"
#include "app/portfolio/account_position_controller.h"
#include "app/portfolio/position_grid_model.h"
#include "app/portfolio/ui/allocation_card.h"
#include "app/portfolio/ui/future_leverage_cards.h"
#include "app/portfolio/ui/position_grid_view.h"
#include "app/portfolio/ui/position_section.h"
#include "app/portfolio/ui/sector_wise_section.h"
#include "app/portfolio/ui/summary_cards.h"
#include "app/ui_kit/ui/desktop/click_through_popup.h"
#include "app/ui_kit/ui/desktop/symbol_suggestion_field.h"

#include <QCompleter>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QShowEvent>
#include <QStandardItemModel>
#include <QTimer>
#include <QVBoxLayout>

namespace app::portfolio::ui {

namespace {
// The two roles must stay different: an item carries both the value to resolve and the detail that
// narrows it, while its display text is only for reading.
constexpr int kSuggestionValueRole = Qt::UserRole + 1;
constexpr int kSuggestionDetailRole = Qt::UserRole + 2;
} // namespace

// Widgets are built before any state is read, because the closing onUpdated and refreshRows calls
// touch the error line, cards, models, sector section and look-up rows. With a null controller the
// panel still builds, and those two calls return at once.
AccountPositionPanel::AccountPositionPanel(DAccountPosition* controller,
                                           ui_kit::columns::ColumnLayoutStore* layout,
                                           PositionRowActions actions, QWidget* parent)
    : QWidget(parent)
    , m_controller(controller)
    , m_actions(std::move(actions))
    , m_holdings(new PositionGridModel(accountPositionColumns(), QStringLiteral("apHoldings"),
                                       layout, this))
    , m_open(new PositionGridModel(accountPositionColumns(), QStringLiteral("apOpenPositions"),
                                   layout, this)) {
    auto* row = new QHBoxLayout;
    m_lookupRow = row;
    // Stays empty until fitLookupRow finds the first row too narrow and moves the last two fields
    // and Get here.
    m_lookupMore = new QHBoxLayout;
    row->addWidget(new QLabel(tr("Account"), this));
    // The shared account input over the controller's ranking; Enter and a pick run Get.
    m_accountField = ui_kit::ui::makeCodeSuggestionField(
        QString(), tr("Account"), 160,
        [this](const QString& typed) {
            return m_controller ? m_controller->accountCodeSuggestions(typed) : QStringList();
        },
        [this] { fetchTypedAccount(); }, this);
    m_account = m_accountField->lineEdit();
    m_account->setObjectName(QStringLiteral("accountPositionAccount"));
    row->addWidget(m_accountField);
    // The four directory fields: typing one that names a single client fills the others.
    const std::pair<const char*, const char*> lookups[] = {
        {"name", "Client Name"}, {"email", "Email"}, {"cnic", "CNIC"}, {"mobile", "Mobile"}};
    // The loop's key is copied into a QString for each handler, so the handlers don't depend on
    // the loop variables. The same key finds the field again in m_lookupFields.
    for (const auto& [key, title] : lookups) {
        auto* field = new QLineEdit(this);
        field->setObjectName(QStringLiteral("accountPositionLookup_") + QLatin1String(key));
        field->setPlaceholderText(tr(title));
        field->setAccessibleName(tr(title));
        row->addWidget(field, 1);
        m_lookupFields.insert(QLatin1String(key), field);
        // textEdited fires for typing but not for setText, so the texts onUpdated writes into
        // these fields don't come back as new look-ups. This connection is made before the
        // suggestion one below, so lookupAccountField has run by the time suggestions are asked
        // for.
        connect(field, &QLineEdit::textEdited, this,
                [this, k = QString::fromLatin1(key)](const QString& t) {
                    if (m_controller)
                        m_controller->lookupAccountField(k, t);
                });
        connect(field, &QLineEdit::returnPressed, this,
                [this, field, k = QString::fromLatin1(key)] { resolveLookup(k, field); });
        // The directory's matches, one person's accounts under one entry; picking one resolves
        // its value within that person's CNIC.
        auto* matches = new QStandardItemModel(field);
        auto* suggest = new QCompleter(matches, field);
        // The controller has already chosen the matches, so the completer must show them all.
        // Filtering by prefix would drop an entry whose value doesn't begin with the typed text.
        suggest->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
        suggest->setCompletionRole(kSuggestionValueRole);
        // The completer is attached with setWidget and not with QLineEdit::setCompleter, so the
        // field neither opens the popup nor inserts a pick by itself. The handlers below do both.
        suggest->setWidget(field);
        app::ui_kit::ui::letClicksPassSuggestionPopup(suggest);
        connect(
            field, &QLineEdit::textEdited, suggest,
            [this, matches, suggest, k = QString::fromLatin1(key)](const QString& t) {
                if (!m_controller)
                    return;
                // The list is rebuilt for each edit. When nothing matches, complete() is not
                // called.
                matches->clear();
                for (const accounts::SuggestionItem& s : m_controller->lookupSuggestions(k, t)) {
                    auto* item = new QStandardItem(s.title + QStringLiteral("  —  ") + s.subtitle);
                    item->setData(s.value, kSuggestionValueRole);
                    item->setData(s.detail, kSuggestionDetailRole);
                    matches->appendRow(item);
                }
                if (matches->rowCount() > 0)
                    suggest->complete();
            });
        connect(suggest, qOverload<const QModelIndex&>(&QCompleter::activated), this,
                [this, field, k = QString::fromLatin1(key)](const QModelIndex& index) {
                    if (!m_controller)
                        return;
                    const QString value = index.data(kSuggestionValueRole).toString();
                    // Written by hand as the completer doesn't do it. setText emits no textEdited,
                    // so a pick starts no second look-up.
                    field->setText(value);
                    const auto r = m_controller->resolveLookupField(
                        k, value, index.data(kSuggestionDetailRole).toString());
                    if (r.outcome == DAccountPosition::LookupResolution::severalMatch)
                        openPicker(r.matches, field);
                });
    }
    m_get = new QPushButton(tr("Get"), this);
    row->addWidget(m_get);

    m_error = new app::ui_kit::ui::ErrorLine(this);
    m_error->setStyleSheet(QStringLiteral("color: #DD5F60;"));
    // Kept hidden: refreshRows writes the summary here as text and hands the same text to the
    // cards as their accessible description.
    m_summary = new QLabel(this);
    m_summary->setTextFormat(Qt::PlainText);
    m_summary->hide();
    m_cards = new AccountSummaryCards(this);

    m_holdingsView = new PositionGridView(m_holdings, this);
    m_holdingsView->setAccessibleName(tr("Holdings"));
    m_openView = new PositionGridView(m_open, this);
    m_openView->setAccessibleName(tr("Open Positions"));
    connectGrid(m_holdingsView, m_holdings);
    connectGrid(m_openView, m_open);

    auto* layoutBox = new QVBoxLayout(this);
    layoutBox->addLayout(row);
    layoutBox->addLayout(m_lookupMore);
    layoutBox->addWidget(m_error);
    layoutBox->addWidget(m_summary);
    layoutBox->setContentsMargins(12, 10, 12, 10);
    // Each grid beside its markets' allocation cards: futures and leverage with the open
    // positions, equity with the holdings.
    m_equityCard = new MarketAllocationCard(controller, 0, this);
    m_futureLeverage = new FutureLeverageCards(controller, this);
    // The sections in one vertically scrolling column; each grid shows all its rows unless
    // the user set its height.
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("accountPositionSections"));
    scroll->setAccessibleName(tr("Positions"));
    // The column takes the viewport's width, which is what lets the cards wrap instead of
    // scrolling sideways.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* column = new QWidget(scroll);
    auto* sections = new QVBoxLayout(column);
    sections->setContentsMargins(0, 0, 0, 0);
    m_openSection = new PositionSection(controller, false, m_openView, m_futureLeverage, column);
    m_holdingsSection = new PositionSection(controller, true, m_holdingsView, m_equityCard, column);
    m_sectorSection = new SectorWiseSection(controller, column);
    // The cards wrap to the panel's width and scroll with the sections under them.
    m_cards->setParent(column);
    m_cards->setAccessibleName(tr("Account summary"));
    sections->addWidget(m_cards);
    sections->addSpacing(20);
    sections->addWidget(m_sectorSection);
    sections->addWidget(m_openSection);
    sections->addWidget(m_holdingsSection);
    // Takes up spare height below the last section, so short sections stay at the top.
    sections->addStretch(1);
    scroll->setWidget(column);
    layoutBox->addWidget(scroll, 1);

    connect(m_get, &QPushButton::clicked, this, &AccountPositionPanel::fetchTypedAccount);
    connect(m_account, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (m_controller)
            m_controller->lookupAccountField(QStringLiteral("code"), t);
    });
    if (controller) {
        // Set directly, since the "summary" pass at the end of the constructor doesn't cover the
        // account text.
        m_account->setText(controller->accountText());
        connect(controller, &DAccountPosition::updated, this, &AccountPositionPanel::onUpdated);
        connect(controller, &DAccountPosition::accountFocusRequested, this, [this](bool select) {
            m_account->setFocus();
            // Selecting waits for the next turn of the event loop, after the focus change has been
            // handled. It is dropped if the focus has moved on by then, so text isn't selected in
            // a field the user has left.
            if (select)
                QTimer::singleShot(0, m_account, [f = m_account] {
                    if (f->hasFocus())
                        f->selectAll();
                });
        });
        // The panel's first frame subscribes the held symbols again.
        QTimer::singleShot(0, controller, [c = QPointer<DAccountPosition>(controller)] {
            if (c)
                c->subscribePortfolioSymbols();
        });
    }
    // The "summary" id serves as a full fill: look-up fields, error line, grids, sector section
    // and row fitting all answer to it. Only the account text and the busy state have ids of their
    // own.
    onUpdated(QStringLiteral("summary"));
    refreshRows();
}

MarketAllocationCard* AccountPositionPanel::futureCard() const {
    return m_futureLeverage->futureCard();
}

// Lets the symbols go unless hideEvent has already done so, so a panel hidden and then destroyed
// doesn't unsubscribe twice.
AccountPositionPanel::~AccountPositionPanel() {
    if (m_controller && !m_released)
        m_controller->unsubscribeClientPortfolioSymbols();
}

void AccountPositionPanel::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // On the first showing the flag is still false and the constructor has already queued the
    // subscription, so only a showing that follows a closing goes on.
    if (!m_released)
        return;
    m_released = false;
    // After the frame, as at the first opening.
    QTimer::singleShot(0, this, [this] {
        // The flag is tested again because the panel may have been hidden between the showing and
        // this call. Subscribing then would leave symbols held for a closed panel.
        if (m_controller && !m_released)
            m_controller->subscribePortfolioSymbols();
    });
}

void AccountPositionPanel::hideEvent(QHideEvent* e) {
    QWidget::hideEvent(e);
    // Spontaneous hides come from the window system, as when a window is minimised, and keep the
    // subscription. A repeated hide stops at m_released, so hide, hide, show gives one unsubscribe
    // and one queued subscribe.
    if (e->spontaneous() || m_released || !m_controller)
        return;
    m_released = true;
    m_controller->unsubscribeClientPortfolioSymbols();
}

// The path for Enter: the typed text is resolved alone, without the detail that a picked
// suggestion supplies. Only several matches need more from the user, and then the picker opens.
void AccountPositionPanel::resolveLookup(const QString& key, QLineEdit* field) {
    if (!m_controller)
        return;
    const auto r = m_controller->resolveLookupField(key, field->text());
    if (r.outcome == DAccountPosition::LookupResolution::severalMatch)
        openPicker(r.matches, field);
}

void AccountPositionPanel::openPicker(const QList<accounts::ClientDirectoryEntry>& matches,
                                      QLineEdit* field) {
    // open() returns at once, so the picker must outlive this method. It is created on the heap
    // and deletes itself on closing, with the panel as parent in case it is never closed.
    auto* picker = new accounts::ui::AccountPickerOverlay(matches, this);
    picker->setAttribute(Qt::WA_DeleteOnClose);
    connect(picker, &accounts::ui::AccountPickerOverlay::chosen, this,
            [this](const accounts::ClientDirectoryEntry& e) {
                if (m_controller)
                    m_controller->selectDirectoryAccount(e);
            });
    // Chosen or dismissed, the field typed in has the focus again.
    connect(picker, &QDialog::finished, field, [field] { field->setFocus(); });
    picker->open();
}

void AccountPositionPanel::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    fitLookupRow();
}

void AccountPositionPanel::fetchTypedAccount() {
    if (!m_controller)
        return;
    // The text has to be stored first, because fetchAccountPosition takes no argument and nothing
    // else here hands over what was typed.
    m_controller->setAccountText(m_account->text());
    m_controller->fetchAccountPosition();
}

// Runs on each resize and whenever the look-up texts are refilled. Say the panel is 1000 wide, the
// account field 160 and Get's hint 80: room is 976, lead 240 and get 92, so each field may have
// 644 / 4 - 6 = 155. Fields wanting 120 stay in one row, while an address 150 wide wants 174 and
// causes the second row.
void AccountPositionPanel::fitLookupRow() {
    // A field shows its whole text (a long e-mail address) when it has this much room.
    int wanted = kMinLookupWidth;
    for (const QLineEdit* f : std::as_const(m_lookupFields)) {
        const QString text = f->text().isEmpty() ? f->placeholderText() : f->text();
        wanted = std::max(wanted, f->fontMetrics().horizontalAdvance(text) + 24);
    }
    // The fields share a row's room equally: one row while each share holds the widest text.
    const int room = width() - 24;
    const int lead = m_account->width() + 80; // the "Account" label and field
    const int get = m_get->sizeHint().width() + 12;
    const bool oneRow = (room - lead - get) / 4 - 6 >= wanted;
    QHBoxLayout* to = oneRow ? m_lookupRow : m_lookupMore;
    // Get marks which row is in use. If it is already in the right one nothing moves, which spares
    // a new layout on every resize step.
    if (to->indexOf(m_get) >= 0)
        return;
    // Adding a widget to the other layout takes it out of its present one. Name and e-mail never
    // move, so appending CNIC, mobile and then Get gives the same reading order in both
    // directions.
    for (const char* key : {"cnic", "mobile"})
        to->addWidget(m_lookupFields.value(QLatin1String(key)), 1);
    to->addWidget(m_get);
}

// Each id refreshes only what depends on it, and one id may pass several of the tests. For
// example, "priceRevision" refills the grids and the sector section but leaves the typed fields
// alone, so live prices don't overwrite what the user is entering.
void AccountPositionPanel::onUpdated(const QString& id) {
    if (!m_controller)
        return;
    if (id == QLatin1String("accountText"))
        m_account->setText(m_controller->accountText());
    if (id == QLatin1String("lookupFields") || id == QLatin1String("summary")) {
        const accounts::AccountLookupFields& f = m_controller->lookupFields();
        // This array and the keys below are matched by position, so they must keep the same order.
        const QString texts[] = {f.clientName, f.email, f.cnic, f.mobile};
        const char* keys[] = {"name", "email", "cnic", "mobile"};
        for (int i = 0; i < 4; ++i)
            if (QLineEdit* field = m_lookupFields.value(QLatin1String(keys[i])))
                field->setText(texts[i]);
    }
    if (id == QLatin1String("errorText") || id == QLatin1String("summary")) {
        m_error->setText(m_controller->errorText());
        m_error->setVisible(!m_controller->errorText().isEmpty());
    }
    if (id == QLatin1String("busy"))
        m_get->setEnabled(!m_controller->busy());
    // "chips" changes the grid rows but not the sector section, and "sections" does the reverse;
    // the other ids here concern both.
    if (id == QLatin1String("holdings") || id == QLatin1String("openPositions") ||
        id == QLatin1String("priceRevision") || id == QLatin1String("chips") ||
        id == QLatin1String("summary"))
        refreshRows();
    if (id == QLatin1String("holdings") || id == QLatin1String("openPositions") ||
        id == QLatin1String("priceRevision") || id == QLatin1String("sections") ||
        id == QLatin1String("summary"))
        m_sectorSection->sync();
    // Comes after the fields are filled, because the fitting measures the text they hold now.
    if (id == QLatin1String("lookupFields") || id == QLatin1String("summary"))
        fitLookupRow();
}

// Rows, cards and summary line are refilled together so that they show the same state. Ratios are
// fractions turned into percentages with one decimal: 0.0123 is written as 1.2%. The client name
// is joined on outside the arg() call, so a percent sign in a name can't be taken for a
// placeholder.
void AccountPositionPanel::refreshRows() {
    if (!m_controller)
        return;
    m_holdings->setRows(m_controller->holdingRows());
    m_open->setRows(m_controller->openPositionRows());
    const AccountSummary s = m_controller->liveSummary();
    const PlTotals t = m_controller->plTotals();
    m_cards->setValues(s, t);
    // Before any account is loaded there is no name to lead the line.
    m_summary->setText(
        (s.clientName.isEmpty() ? QString() : s.clientName + QStringLiteral("  ")) +
        tr("Net Worth %1  Ledger %2  Tradable %3  Today's P/L %4 (%5%)  Total P/L %6 (%7%)")
            .arg(formatPositionAmount(s.netWorth), formatPositionAmount(s.ledgerBalance),
                 formatPositionAmount(s.tradableAmount), formatPositionAmountValue(t.todayAmount),
                 QString::number(t.todayRatio * 100, 'f', 1),
                 formatPositionAmountValue(t.totalAmount),
                 QString::number(t.totalRatio * 100, 'f', 1)));
    m_cards->setAccessibleDescription(m_summary->text());
}

// Both handlers get a row number and look the row up in the model at that moment. A number outside
// the model's current rows is ignored.
void AccountPositionPanel::connectGrid(PositionGridView* view, PositionGridModel* model) {
    connect(view, &PositionGridView::rowOpened, this, [this, model](int row) {
        if (row >= 0 && row < model->rows().size())
            openRow(model->rows().at(row));
    });
    connect(view, &PositionGridView::rowMenuRequested, this,
            [this, model](int row, const QPoint& globalPos) {
                if (row < 0 || row >= model->rows().size())
                    return;
                if (QMenu* menu = createRowMenu(model->rows().at(row), this)) {
                    // popup() doesn't wait for a choice, so the menu frees itself once it closes.
                    menu->setAttribute(Qt::WA_DeleteOnClose);
                    menu->popup(globalPos);
                }
            });
}

// Returns null when there is no controller or the row gives no instrument, so callers must test
// the result. An action whose callback is empty is shown disabled rather than left out.
QMenu* AccountPositionPanel::createRowMenu(const PositionRow& row, QWidget* parent) {
    if (!m_controller)
        return nullptr;
    const auto instrument = m_controller->orderInstrumentOfRow(row);
    if (!instrument)
        return nullptr;
    auto* menu = new QMenu(parent);
    QPointer<DAccountPosition> controller = m_controller;
    QAction* order = menu->addAction(tr("Order"));
    order->setEnabled(bool(m_actions.order));
    connect(order, &QAction::triggered, this,
            [this, market = instrument->first, symbol = instrument->second] {
                if (m_actions.order)
                    m_actions.order(market, symbol);
            });
    QAction* liquidate = menu->addAction(tr("Liquidate"));
    liquidate->setEnabled(bool(m_actions.liquidate));
    // The row and instrument are copied, because the model's rows may be replaced while the menu
    // is open. Quantity and account are asked for only at the click, and the controller is held
    // weakly as it may be gone by then.
    connect(liquidate, &QAction::triggered, this, [this, row, controller, i = *instrument] {
        if (!controller || !m_actions.liquidate)
            return;
        // A zero quantity puts "Volume cannot be zero" on the error line instead.
        if (const auto qty = controller->liquidationQuantity(row))
            m_actions.liquidate(i.first, i.second, *qty, controller->shownAccount(), this);
    });
    return menu;
}

void AccountPositionPanel::openRow(const PositionRow& row) {
    if (!m_controller || !m_actions.open)
        return;
    const QString account = m_controller->shownAccount();
    // A symbol made only of spaces counts as none, and without a shown account there is no
    // position to open.
    if (row.value(QStringLiteral("symbol")).trimmed().isEmpty() || account.isEmpty())
        return;
    m_actions.open(row, account, this);
}

} // namespace app::portfolio::ui
