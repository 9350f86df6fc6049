/*
 * Works out and sends one order per ticked client, all for one symbol at one price, on the buy or
 * the sell side. A load fills the rows that everything else reads; volumes are then computed on
 * demand from a row's maximum and either the applied percent or a typed override. Sending needs
 * loaded rows, ticks and a typed price, and spaces the orders out with a timed wait. Each
 * dispatched order is noted as waiting, and the order events that arrive later turn its outcome
 * into accepted or refused. Views follow through three signals: one for replaced rows, one for
 * moved figures and one for the remaining state.
 */
#include "app/orders/symbol_wise_bulk_order_controller.h"

#include "app/order_status/desktop_order_status_handler.h"
#include "app/order_status/exchange_codes.h"
#include "app/order_status/order_status_fields.h"
#include "app/orders/number_text.h"
#include "app/orders/order_dispatch.h"
#include "app/orders/order_sender.h"
#include "app/orders/order_stamp.h"
#include "app/orders/remembered_pin.h"
#include "app/ui_kit/columns/column_layout_store.h"
#include "app/ui_kit/feedback/toast_presenter.h"
#include "app/watch/symbol_master.h"
#include "app/watch/watch_api.h"
#include "engine/api/clock.h"

#include <QLocale>
#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <coroutine>
#include <exception>

namespace app::orders {

namespace {

using app::order_status::OrderField;

// Resumes the waiting send after `ms` on the controller's clock; never when the controller went
// first, so nothing after the wait touches a dead object.
struct ClockWait {
    engine::Clock* clock;
    QObject* context;
    int ms;
    // Suspends even for a wait of 0 ms, so the event loop gets a turn between two orders.
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const {
        if (clock)
            clock->singleShot(ms, context, [h] { h.resume(); });
        else
            QTimer::singleShot(ms, context, [h] { h.resume(); });
    }
    void await_resume() const noexcept {}
};

QString trimmedUpper(const QString& s) {
    return s.trimmed().toUpper();
}

} // namespace

double parseAmountIgnoringCommas(const QString& text) {
    return numberOr0(text);
}

QString formatWholeNumber(double value) {
    // Converting NaN or infinity to qint64 is undefined, so such a value becomes 0 first.
    if (!std::isfinite(value))
        value = 0;
    QLocale c = QLocale::c();
    // The C locale leaves out group separators by default; resetting the options brings them back,
    // so 1234567.5 gives "1,234,568".
    c.setNumberOptions(QLocale::DefaultNumberOptions);
    return c.toString(qint64(std::round(value)));
}

QList<SymbolSuggestion> symbolSuggestionsFor(const QList<watch::SymbolEntity>& master,
                                             const QString& typed) {
    const QString text = trimmedUpper(typed);
    if (text.isEmpty())
        return {};
    struct Ranked {
        int rank;
        // Points into the caller's master list, which stays alive and unchanged for the whole
        // call, so no entity is copied for sorting.
        const watch::SymbolEntity* row;
    };
    QList<Ranked> found;
    QSet<QString> seen;
    for (const watch::SymbolEntity& row : master) {
        const QString code = row.symbolCode.toUpper();
        const QString name = row.symbolName.toUpper();
        if (!code.contains(text) && !name.contains(text))
            continue;
        // A symbol listed in two markets is offered once.
        if (seen.contains(code))
            continue;
        // The code is marked only after the row has matched, so the first matching row in master
        // order supplies the name shown.
        seen.insert(code);
        // Rank 4 is what remains after the filter above: the text sits inside the name only. For
        // "AB", code AB ranks 0, ABC 1, a name starting ABLE 2, code CAB 3 and a name such as
        // CABLE 4. A name that starts with the text therefore comes before a code that merely
        // contains it.
        int rank = 4;
        if (code == text)
            rank = 0;
        else if (code.startsWith(text))
            rank = 1;
        else if (name.startsWith(text))
            rank = 2;
        else if (code.contains(text))
            rank = 3;
        found.append({rank, &row});
    }
    // Within a rank the shorter code comes first, then alphabetical order. Sorting runs before the
    // cut below, so the limit drops the weakest matches and not the last ones of the master list.
    std::stable_sort(found.begin(), found.end(), [](const Ranked& a, const Ranked& b) {
        if (a.rank != b.rank)
            return a.rank < b.rank;
        if (a.row->symbolCode.size() != b.row->symbolCode.size())
            return a.row->symbolCode.size() < b.row->symbolCode.size();
        return a.row->symbolCode < b.row->symbolCode;
    });
    QList<SymbolSuggestion> out;
    for (const Ranked& r : found) {
        if (out.size() == kMaxSymbolSuggestions)
            break;
        out.append({r.row->symbolCode, r.row->symbolName});
    }
    return out;
}

SymbolWiseBulkOrderController::SymbolWiseBulkOrderController(SymbolWiseBulkPorts ports,
                                                             QObject* parent)
    : QObject(parent)
    , m_ports(std::move(ports)) {
    // Without an event source, an order that went out keeps the outcome Sent, since onOrderEvent
    // is what moves it on.
    if (m_ports.orderEvents)
        connect(m_ports.orderEvents,
                &app::order_status::DesktopOrderStatusHandler::orderEventReceived, this,
                &SymbolWiseBulkOrderController::onOrderEvent);
}

SymbolWiseBulkOrderController::~SymbolWiseBulkOrderController() = default;

void SymbolWiseBulkOrderController::start() {
    if (m_ports.columns)
        m_widths = m_ports.columns->readTableColumnWidths(kColumnsKey);
    // A second start() reads the widths again but does not bind the PIN field twice. The binding
    // reads and writes the PIN through this object's own setters, so views hear of a restored PIN
    // like a typed one.
    if (m_ports.rememberedPin && !m_pinBinding) {
        PinFieldBinding::Field field;
        field.text = [this] { return m_pin; };
        field.setText = [this](const QString& t) { setPinText(t); };
        field.setRemember = [this](bool on) { setRememberPin(on); };
        m_pinBinding = new PinFieldBinding(*m_ports.rememberedPin, std::move(field), this);
    }
    Q_EMIT stateChanged();
}

void SymbolWiseBulkOrderController::log(const QString& line) const {
    if (m_ports.log)
        m_ports.log(line);
}

void SymbolWiseBulkOrderController::setError(const QString& text) {
    // Stores the new text and compares it with the old one, so repeating the same error emits
    // nothing.
    if (std::exchange(m_error, text) != text)
        Q_EMIT stateChanged();
}

std::optional<double> SymbolWiseBulkOrderController::uptoPriceValue() const {
    bool ok = false;
    const double v = m_uptoPrice.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(v) || v <= 0)
        return std::nullopt;
    return v;
}

double
SymbolWiseBulkOrderController::bulkOrderPriceForClient(const SymbolWisePositionRow& row) const {
    // The market rate stands in only for the figures on screen; sendSymbolWiseBulkOrders insists
    // on a typed price.
    if (const auto p = uptoPriceValue())
        return *p;
    return parseAmountIgnoringCommas(row.marketRate);
}

qint64
SymbolWiseBulkOrderController::maximumBulkVolumeForClient(const SymbolWisePositionRow& row) const {
    // A Take Up is limited by cash: 10000 at a price of 33 gives floor(303.03) = 303. A price of 0
    // or less yields 0 instead of a division, and negative cash is raised to 0.
    if (isTakeUpSelected()) {
        const double p = bulkOrderPriceForClient(row);
        if (p <= 0)
            return 0;
        const double m = std::floor(parseAmountIgnoringCommas(row.availableCash) / p);
        return m < 0 ? 0 : qint64(m);
    }
    return qint64(std::floor(parseAmountIgnoringCommas(row.availableForSell)));
}

qint64
SymbolWiseBulkOrderController::bulkOrderVolumeForClient(const SymbolWisePositionRow& row) const {
    const qint64 max = maximumBulkVolumeForClient(row);
    const auto it = m_overrides.constFind(row.clientCode);
    // The override is clamped again on each read because the maximum moves with the price. A
    // stored 300 counts as 250 while the maximum is 250, and as 300 again once the maximum allows
    // it.
    if (it != m_overrides.cend())
        return std::clamp<qint64>(*it, 0, std::max<qint64>(max, 0));
    // Rounds down so that the percent is not exceeded: 50 percent of 303 is 151.
    return qint64(std::floor(double(max) * m_appliedPercent / 100.0));
}

double
SymbolWiseBulkOrderController::bulkOrderValueForClient(const SymbolWisePositionRow& row) const {
    return double(bulkOrderVolumeForClient(row)) * bulkOrderPriceForClient(row);
}

// Keeps the order of the loaded rows, which is also the order of sending. A ticked client whose
// volume is 0 or less is left out.
QList<SymbolWisePositionRow> SymbolWiseBulkOrderController::tickedClientsWithVolume() const {
    QList<SymbolWisePositionRow> out;
    for (const SymbolWisePositionRow& row : m_reply.rows)
        if (m_ticked.contains(row.clientCode) && bulkOrderVolumeForClient(row) > 0)
            out.append(row);
    return out;
}

bool SymbolWiseBulkOrderController::areAllClientsTicked() const {
    // all_of is true for an empty range, so without this test an empty table would count as fully
    // ticked.
    if (m_reply.rows.isEmpty())
        return false;
    return std::all_of(
        m_reply.rows.cbegin(), m_reply.rows.cend(),
        [this](const SymbolWisePositionRow& r) { return m_ticked.contains(r.clientCode); });
}

std::optional<watch::SymbolEntity>
SymbolWiseBulkOrderController::masterRow(const QString& symbol) const {
    const QString code = trimmedUpper(symbol);
    if (code.isEmpty() || !m_ports.symbols)
        return std::nullopt;
    // The REG listing wins wherever it stands in the list; otherwise the first listing found is
    // used. It is held as a copy because the list returned by symbols() lives only as long as the
    // loop.
    std::optional<watch::SymbolEntity> first;
    for (const watch::SymbolEntity& row : m_ports.symbols()) {
        if (row.symbolCode.toUpper() != code)
            continue;
        if (row.market == QLatin1String("REG"))
            return row;
        if (!first)
            first = row;
    }
    return first;
}

QString SymbolWiseBulkOrderController::marketOfSymbol(const QString& symbol) const {
    const auto row = masterRow(symbol);
    return row ? row->market : QStringLiteral("REG");
}

std::pair<QString, QString>
SymbolWiseBulkOrderController::priceBandOfSymbol(const QString& symbol) const {
    const auto row = masterRow(symbol);
    // An unknown symbol or a missing band port gives two empty texts, which priceOutsideBand
    // treats as no limit.
    if (!row || !m_ports.band)
        return {};
    return m_ports.band(row->market, row->symbolCode);
}

bool SymbolWiseBulkOrderController::priceOutsideBand(const std::pair<QString, QString>& band,
                                                     double price) const {
    const double lower = numberOr0(band.first);
    const double upper = numberOr0(band.second);
    // Both limits must be above 0 for the check to apply, and the limits themselves are allowed:
    // with a band of 90 to 110, a price of 110 passes and 110.5 is outside.
    return lower > 0 && upper > 0 && (price < lower || price > upper);
}

bool SymbolWiseBulkOrderController::isMarketOpenForDesktopOrders() const {
    const QString phase = m_ports.marketPhase ? m_ports.marketPhase().toLower() : QString();
    // Matches parts of the lower-cased phase, so "Pre-Open" passes as well as "Open". An empty
    // phase lets orders through.
    return phase.isEmpty() || phase.contains(QLatin1String("open")) ||
           phase.contains(QLatin1String("post")) || phase.contains(QLatin1String("oho"));
}

QString SymbolWiseBulkOrderController::bulkMaximumLabel() const {
    return isTakeUpSelected() ? QStringLiteral("Maximum Take Up")
                              : QStringLiteral("Available for Sale");
}
QString SymbolWiseBulkOrderController::bulkVolumeLabel() const {
    return isTakeUpSelected() ? QStringLiteral("TakeUp Volume")
                              : QStringLiteral("Liquidation Volume");
}
QString SymbolWiseBulkOrderController::bulkValueLabel() const {
    return isTakeUpSelected() ? QStringLiteral("TakeUp Value")
                              : QStringLiteral("Liquidation Value");
}
QString SymbolWiseBulkOrderController::bulkPercentLabel() const {
    return isTakeUpSelected() ? QStringLiteral("TakeUp Vol %") : QStringLiteral("Liq. Vol %");
}

QList<SymbolSuggestion>
SymbolWiseBulkOrderController::symbolSuggestions(const QString& typed) const {
    return symbolSuggestionsFor(m_ports.symbols ? m_ports.symbols() : QList<watch::SymbolEntity>(),
                                typed);
}

double SymbolWiseBulkOrderController::totalNetQty() const {
    double sum = 0;
    for (const SymbolWisePositionRow& row : m_reply.rows)
        sum += parseAmountIgnoringCommas(row.netQty);
    return sum;
}

double SymbolWiseBulkOrderController::summaryValue() const {
    double sum = 0;
    for (const SymbolWisePositionRow& row : m_reply.rows)
        if (m_ticked.isEmpty() || m_ticked.contains(row.clientCode))
            sum += bulkOrderValueForClient(row);
    return sum;
}

// Editing the field leaves the loaded rows alone; orders go out for m_loadedSymbol, not for this
// text.
void SymbolWiseBulkOrderController::setSymbolText(const QString& text) {
    if (std::exchange(m_symbolText, text) != text)
        Q_EMIT stateChanged();
}

void SymbolWiseBulkOrderController::setUptoPriceText(const QString& text) {
    if (std::exchange(m_uptoPrice, text) != text)
        bumpBulkRecalc();
}

void SymbolWiseBulkOrderController::setPinText(const QString& text) {
    if (std::exchange(m_pin, text) != text)
        Q_EMIT stateChanged();
}

void SymbolWiseBulkOrderController::setRememberPin(bool on) {
    if (std::exchange(m_rememberPin, on) != on)
        Q_EMIT stateChanged();
}

std::optional<SymbolWiseBulkOrderController::Outcome>
SymbolWiseBulkOrderController::outcomeOf(const QString& clientCode) const {
    // Outcomes are keyed by the trimmed, upper-case client code, while ticks and overrides use the
    // code just as the row holds it.
    const auto it = m_outcomes.constFind(trimmedUpper(clientCode));
    if (it == m_outcomes.cend())
        return std::nullopt;
    return *it;
}

QString SymbolWiseBulkOrderController::outcomeText(const Outcome& o) {
    switch (o.kind) {
    case Outcome::Sent:
        return QStringLiteral("Sent");
    case Outcome::Accepted:
        return QStringLiteral("Accepted");
    case Outcome::Refused:
        return QStringLiteral("Refused: ") + o.reason;
    case Outcome::NotSent:
        return QStringLiteral("Not sent: ") + o.reason;
    }
    return {};
}

void SymbolWiseBulkOrderController::selectOperationMode(const QString& side) {
    if (side == m_side)
        return;
    // A load still in flight compares the side it was started with to this one and drops its rows
    // when they differ. Price, percent and PIN survive the switch; everything tied to the loaded
    // rows is reset.
    m_side = side;
    m_symbolText.clear();
    m_reply = {};
    m_loadedSymbol.clear();
    m_loaded = false;
    m_ticked.clear();
    m_overrides.clear();
    m_outcomes.clear();
    m_error.clear();
    ++m_dataRevision;
    Q_EMIT rowsChanged();
    Q_EMIT stateChanged();
    Q_EMIT focusRequested(Focus::Symbol);
}

// The typed percent has no effect on volumes until this call copies it to m_appliedPercent. All
// checks run before anything is changed, so a refused percent or price leaves the earlier percent
// and the overrides in force.
void SymbolWiseBulkOrderController::applyVolumePercent() {
    bool ok = false;
    const double percent = m_volPercent.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(percent) || percent <= 0 || percent > 100) {
        setError(bulkPercentLabel() + QStringLiteral(" must be between 1 and 100"));
        return;
    }
    const QString price = m_uptoPrice.trimmed();
    // An empty price is allowed because the figures then use each row's market rate; only a text
    // that is no positive number is refused.
    if (!price.isEmpty() && !uptoPriceValue()) {
        setError(QStringLiteral("Upto Price must be a positive number"));
        return;
    }
    if (const auto p = uptoPriceValue()) {
        const auto band = priceBandOfSymbol(m_symbolText);
        if (priceOutsideBand(band, *p)) {
            setError(QStringLiteral("Upto Price must be between ") + band.first +
                     QStringLiteral(" and ") + band.second);
            Q_EMIT focusRequested(Focus::UptoPrice);
            return;
        }
    }
    setError({});
    m_appliedPercent = percent;
    // An override takes precedence over the percent, so leaving any in place would keep those rows
    // from following the new percent.
    m_overrides.clear();
    bumpBulkRecalc();
}

// Returns the volume actually stored, so the caller can show it in place of the typed one. With a
// maximum of 303, typing 500 stores 303 and reports the cap; a negative entry becomes 0 without a
// message. A stored 0 keeps a ticked client out of the send.
qint64 SymbolWiseBulkOrderController::setBulkVolumeOverride(const SymbolWisePositionRow& row,
                                                            qint64 typed) {
    const qint64 max = maximumBulkVolumeForClient(row);
    const qint64 stored = std::clamp<qint64>(typed, 0, std::max<qint64>(max, 0));
    // Tested before the cap, since a maximum of 0 would otherwise be reported as a volume capped
    // at 0 and not with its reason.
    if (typed > 0 && max < 1) {
        if (isTakeUpSelected())
            setError(uptoPriceValue()
                         ? row.clientCode + QStringLiteral(" has no cash for a Take Up")
                         : QStringLiteral("Enter the Upto Price first \u2014 Maximum Take Up is 0 "
                                          "without a price"));
        else
            setError(row.clientCode + QStringLiteral(" has nothing available to sell"));
    } else if (stored < typed) {
        setError(row.clientCode + QStringLiteral(": volume capped at its maximum ") +
                 QString::number(max));
    }
    m_overrides.insert(row.clientCode, stored);
    Q_EMIT figuresChanged();
    return stored;
}

void SymbolWiseBulkOrderController::bumpBulkRecalc() {
    // Raised before the signal, so a slot that compares revisions already sees the new number.
    ++m_recalcRevision;
    Q_EMIT figuresChanged();
}

void SymbolWiseBulkOrderController::toggleClientTick(const QString& clientCode) {
    // remove() returns false when the code was not ticked, which makes this one lookup serve both
    // directions.
    if (!m_ticked.remove(clientCode))
        m_ticked.insert(clientCode);
    Q_EMIT figuresChanged();
}

void SymbolWiseBulkOrderController::toggleAllClientTicks() {
    // Only a full tick is cleared. With 2 of 5 clients ticked, the first call ticks all 5 and the
    // next one clears them.
    if (areAllClientsTicked()) {
        m_ticked.clear();
    } else {
        m_ticked.clear();
        for (const SymbolWisePositionRow& row : m_reply.rows)
            m_ticked.insert(row.clientCode);
    }
    Q_EMIT figuresChanged();
}

double SymbolWiseBulkOrderController::bulkColumnWidth(const QString& key, double fallback) const {
    return m_widths.value(key, fallback);
}

void SymbolWiseBulkOrderController::setBulkColumnWidth(const QString& key, double width) {
    // The whole map is saved on each change, with the width held between the two limits: 20 is
    // stored as 50.
    m_widths.insert(key, std::clamp(width, kMinColumnWidth, kMaxColumnWidth));
    if (m_ports.columns)
        m_ports.columns->saveTableColumnWidths(kColumnsKey, m_widths);
    Q_EMIT stateChanged();
}

QCoro::Task<> SymbolWiseBulkOrderController::loadSymbolWisePosition() {
    if (m_loading)
        co_return;
    const QString symbol = trimmedUpper(m_symbolText);
    if (symbol.isEmpty()) {
        setError(QStringLiteral("Enter a symbol"));
        co_return;
    }
    // Also refuses when no master list is available, since masterRow then finds nothing. This
    // happens before the busy flag is set, so these early exits have nothing to undo.
    if (!masterRow(symbol)) {
        setError(symbol + QStringLiteral(" is not a listed symbol"));
        co_return;
    }
    m_loading = true;
    // Written directly and not through setError, so that one stateChanged covers both the cleared
    // error and the busy flag.
    m_error.clear();
    Q_EMIT stateChanged();
    QPointer<SymbolWiseBulkOrderController> self(this);
    if (!m_ports.api || !m_ports.api->isNetworkAvailable()) {
        m_loading = false;
        m_error = QStringLiteral("No internet connection");
        Q_EMIT stateChanged();
        co_return;
    }
    ItemInventoryQuery query{m_ports.privatePrefix + QStringLiteral("/client/item-inventory"),
                             symbol, m_side};
    const QString side = m_side;
    QString failure;
    SymbolWisePositionResponse reply;
    // An exception is turned into text here so that control reaches the line that clears
    // m_loading. If it escaped, the flag would stay set and block every later load and send.
    try {
        if (m_ports.fetchInventory) {
            auto task = m_ports.fetchInventory({itemInventoryUrl(query), std::nullopt});
            reply = co_await std::move(task);
        } else {
            const QJsonObject raw = co_await m_ports.api->get(itemInventoryUrl(query));
            reply = parseItemInventoryResponse(raw);
        }
    } catch (const std::exception& e) {
        failure = QString::fromUtf8(e.what());
    }
    if (!self)
        co_return;
    m_loading = false;
    // The rows of one operation are never shown under the other.
    if (side != m_side) {
        // The reply is dropped, its error included, but views still need to hear that loading has
        // ended.
        Q_EMIT stateChanged();
        co_return;
    }
    // Both failure branches leave the earlier rows, ticks and overrides as they were; only a
    // successful reply replaces them.
    if (!failure.isEmpty()) {
        log(QStringLiteral("SymbolWisePosition ") + failure);
        m_error = QStringLiteral("Symbol Wise Position ") + failure;
    } else if (!reply.success) {
        m_error = QStringLiteral("Symbol Wise Position ") + reply.msg;
    } else {
        m_reply = std::move(reply);
        // Ticks, overrides and outcomes are keyed by client code and would otherwise attach
        // themselves to the new rows. Clearing m_awaiting keeps late answers to earlier orders
        // from marking them too.
        m_ticked.clear();
        m_overrides.clear();
        m_outcomes.clear();
        m_awaiting.clear();
        // Takes the symbol that was requested, because the text field may have been edited while
        // the reply was on its way.
        m_loadedSymbol = symbol;
        m_loaded = true;
        ++m_dataRevision;
        Q_EMIT rowsChanged();
    }
    Q_EMIT stateChanged();
}

QCoro::Task<> SymbolWiseBulkOrderController::sendSymbolWiseBulkOrders() {
    // A second call during a run is ignored, so the same clients are not sent twice. The checks
    // that follow all come before the first order, so a refusal here means that no order of the
    // batch has gone out.
    if (m_sending || m_loading)
        co_return;
    const QString action =
        isTakeUpSelected() ? QStringLiteral("Take Up") : QStringLiteral("Liquidate");
    if (m_loadedSymbol.isEmpty() || m_reply.rows.isEmpty()) {
        setError(QStringLiteral("Load a symbol first"));
        co_return;
    }
    if (m_ticked.isEmpty()) {
        setError(QStringLiteral("Tick the clients to ") + action + QStringLiteral(" first"));
        co_return;
    }
    // A copy of the rows: ticks changed during the gaps between orders do not alter who is served.
    const QList<SymbolWisePositionRow> taking = tickedClientsWithVolume();
    if (taking.isEmpty()) {
        setError(QStringLiteral("Every ticked client has a volume of 0"));
        co_return;
    }
    const auto price = uptoPriceValue();
    if (!price) {
        setError(QStringLiteral("Enter the Upto Price \u2014 orders are sent at it"));
        Q_EMIT focusRequested(Focus::UptoPrice);
        co_return;
    }
    const auto band = priceBandOfSymbol(m_loadedSymbol);
    if (priceOutsideBand(band, *price)) {
        setError(QStringLiteral("Upto Price must be between ") + band.first +
                 QStringLiteral(" and ") + band.second);
        Q_EMIT focusRequested(Focus::UptoPrice);
        co_return;
    }
    const QString pin = m_pin.trimmed();
    if (pin.size() != 4) {
        setError(QStringLiteral("Enter your 4-digit Pin Code"));
        co_return;
    }
    if (!isMarketOpenForDesktopOrders()) {
        setError(QStringLiteral("Orders cannot be sent while the market is closed"));
        co_return;
    }
    if (!m_ports.sender || !m_ports.sender()) {
        setError(QStringLiteral("Not connected \u2014 no orders sent"));
        co_return;
    }
    QPointer<SymbolWiseBulkOrderController> self(this);
    m_error.clear();
    if (m_ports.rememberedPin)
        m_ports.rememberedPin->rememberOrForgetPin(pin, m_rememberPin);
    if (!self)
        co_return;
    // Symbol, market, price text and side are fixed before the loop, so each order of the run
    // carries the same ones even if the fields are edited during a gap.
    const QString market = marketOfSymbol(m_loadedSymbol);
    const QString symbol = m_loadedSymbol;
    const QString priceText = m_uptoPrice.trimmed();
    const bool takeUp = isTakeUpSelected();
    m_sending = true;
    m_sentCount = 0;
    m_sendTotal = int(taking.size());
    // Outcomes and waiting entries of the previous run go first, so what is shown afterwards
    // belongs to this run alone.
    m_outcomes.clear();
    m_awaiting.clear();
    Q_EMIT stateChanged();
    QStringList notSent;
    qint64 totalVolume = 0;
    for (const SymbolWisePositionRow& row : taking) {
        const QString client = trimmedUpper(row.clientCode);
        const qint64 volume = bulkOrderVolumeForClient(row);
        SendOrderEntity order;
        order.clientCode = client;
        order.orderQtyCode = QString::number(volume);
        order.orderTypeCode = QStringLiteral("2");
        // The trimmed text is sent as typed, not reformatted from the parsed number: "12.50" stays
        // "12.50".
        order.priceCode = priceText;
        order.orderSideCode = takeUp ? QStringLiteral("1") : QStringLiteral("2");
        order.scripCode = symbol;
        order.timeInForceCode = QStringLiteral("0");
        order.limitPriceCode = QStringLiteral("0");
        order.diskVolumeCode = QStringLiteral("0");
        order.marketCode = market;
        order.pinCode = pin;
        order.houseOrderSide = takeUp ? QStringLiteral("BUY") : QStringLiteral("SELL");
        if (m_ports.clock) {
            order.utcTime = utcEpochSecondsNow(*m_ports.clock);
            order.msd5HasKey = orderHashNow(*m_ports.clock);
        }
        // The sender may have gone with the socket between two orders: what is left is not sent,
        // and nothing that went is sent again.
        OrderSender* sender = m_ports.sender ? m_ports.sender() : nullptr;
        // A missing sender is expressed as a NotSent result, so it takes the same path as a failed
        // dispatch: logged, listed by client and skipped, while the loop goes on.
        const DispatchResult result =
            sender ? dispatchOrder(sender, order, false)
                   : DispatchResult{DispatchResult::NotSent, QString::fromLatin1(kNotSentText)};
        if (result.sent()) {
            totalVolume += volume;
            m_outcomes.insert(client, {Outcome::Sent, {}});
            // Lets onOrderEvent recognise the answer to this order by client and symbol. Orders
            // that were not dispatched are left out, so no later event can overwrite their
            // NotSent.
            m_awaiting.insert(client, symbol);
        } else {
            log(QStringLiteral("SymbolWise ") + action + u' ' + client + u' ' + result.error);
            notSent.append(client);
            m_outcomes.insert(client, {Outcome::NotSent, result.error});
        }
        // Counts attempts, failed ones included, so progress reaches m_sendTotal at the end of the
        // run.
        ++m_sentCount;
        Q_EMIT stateChanged();
        Q_EMIT figuresChanged();
        // No wait follows the last order: three orders take two gaps, 300 ms in all.
        if (m_sentCount < m_sendTotal) {
            co_await ClockWait{m_ports.clock, this, kSendGapMs};
            if (!self)
                co_return;
        }
    }
    m_sending = false;
    // With the ticks gone, pressing send again stops at the request to tick clients and does not
    // repeat the batch. The outcomes stay visible.
    m_ticked.clear();
    Q_EMIT stateChanged();
    Q_EMIT figuresChanged();
    // Of three orders with one failure this gives 2, so the toast is titled "Take Up: 2 orders
    // sent". Its text could read "Buy 450 ABC at 12.5 (Limit)", followed by the client that was
    // not sent; 450 covers only the orders that went.
    const int n = m_sendTotal - int(notSent.size());
    QString message = (takeUp ? QStringLiteral("Buy ") : QStringLiteral("Sell ")) +
                      QString::number(totalVolume) + u' ' + symbol + QStringLiteral(" at ") +
                      priceText + QStringLiteral(" (Limit)");
    if (!notSent.isEmpty())
        message += QStringLiteral(" \u00b7 not sent: ") + notSent.join(QStringLiteral(", "));
    if (m_ports.toasts)
        ui_kit::showToast(*m_ports.toasts, message, kToastMs,
                          action + QStringLiteral(": ") + QString::number(n) +
                              (n == 1 ? QStringLiteral(" order") : QStringLiteral(" orders")) +
                              QStringLiteral(" sent"));
}

void SymbolWiseBulkOrderController::onOrderEvent(const order_status::OrderStatusFields& event) {
    if (m_awaiting.isEmpty())
        return;
    // Normalised like the keys of m_awaiting, so differences in case or outer spaces do not hide a
    // match.
    const QString client = trimmedUpper(event.value(OrderField::ClientCode));
    const auto it = m_awaiting.constFind(client);
    if (it == m_awaiting.cend() || trimmedUpper(event.value(OrderField::Symbol)) != *it)
        return;
    // Only the first matching event decides the outcome. With the entry removed, later events for
    // the same order find nothing and change nothing.
    m_awaiting.remove(client);
    const QString status = event.value(OrderField::OrderStatus);
    // Only "8" counts as a refusal, with its reason looked up from the error code. Any other
    // status, an empty one included, is taken as accepted.
    if (status == u"8")
        m_outcomes.insert(client, {Outcome::Refused, order_status::exchangeRejectReasonText(
                                                         event.value(OrderField::ErrorCode))});
    else
        m_outcomes.insert(client, {Outcome::Accepted, {}});
    Q_EMIT figuresChanged();
}

} // namespace app::orders
