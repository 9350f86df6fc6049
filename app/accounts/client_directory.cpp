/*
 * Reads the dealer's client list from the server or from a docked-out window's launch object, and
 * keeps it with the search text and the column widths. One key table serves both readers and the
 * launch writer, so an entry keeps its fields on the way to another window. In the controller,
 * m_loading stops overlapping loads and m_generation discards replies that arrive after onClose().
 * Views follow changed(), but onStart() restores the widths without sending it.
 */
#include "app/accounts/client_directory.h"

#include "app/core/net/repository_error.h"
#include "app/session/reply_fields.h"

#include <QJsonArray>
#include <QPointer>
#include <algorithm>

namespace app::accounts {

namespace reply = app::session::reply;

namespace {

// One entry field under its two names: the column of the server's table and the key of the launch
// object. A field added to ClientDirectoryEntry needs a row in the table below, or both readers
// and the launch object leave it out.
struct FieldKeys {
    const char* column;
    const char* launchKey;
    QString ClientDirectoryEntry::*field;
};

const QList<FieldKeys>& fieldKeys() {
    static const QList<FieldKeys> keys{
        {"Client_Code", "clientCode", &ClientDirectoryEntry::clientCode},
        {"Client_Name", "clientName", &ClientDirectoryEntry::clientName},
        {"Email", "email", &ClientDirectoryEntry::email},
        {"CNIC_no", "cnicNo", &ClientDirectoryEntry::cnicNo},
        {"Mobile_no", "mobileNo", &ClientDirectoryEntry::mobileNo},
        {"Dealer_Name", "dealerName", &ClientDirectoryEntry::dealerName},
        {"Cdc_id", "cdcId", &ClientDirectoryEntry::cdcId},
        {"Address", "address", &ClientDirectoryEntry::address},
        {"sharia_Status", "shariaStatus", &ClientDirectoryEntry::shariaStatus},
        {"Raast_Id", "raastId", &ClientDirectoryEntry::raastId},
    };
    return keys;
}

} // namespace

ClientDirectoryEntry readClientDirectoryEntry(const QJsonObject& row) {
    ClientDirectoryEntry e;
    for (const auto& k : fieldKeys())
        e.*k.field = reply::textForm(row.value(QLatin1String(k.column)));
    return e;
}

ClientDirectoryEntry entryFromLaunchObject(const QJsonObject& o) {
    ClientDirectoryEntry e;
    for (const auto& k : fieldKeys())
        e.*k.field = reply::textForm(o.value(QLatin1String(k.launchKey)));
    return e;
}

QJsonObject entryToLaunchObject(const ClientDirectoryEntry& e) {
    QJsonObject o;
    for (const auto& k : fieldKeys())
        o.insert(QLatin1String(k.launchKey), e.*k.field);
    return o;
}

AccountListDetailResponse parseAccountListDetailResponse(const QJsonObject& r) {
    AccountListDetailResponse out;
    out.success = reply::requiredBool(r, QStringLiteral("success"));
    // The rows are read even when success is false; it is the controller that ignores them then.
    for (const QJsonObject& row : reply::tabularRows(r))
        out.rows.append(readClientDirectoryEntry(row));
    out.msg = reply::envelopeMsg(r);
    return out;
}

// The fields are upper-cased here but q is not, so a query with lower-case letters can never
// match. An empty q would match every entry.
bool directorySearchMatches(const ClientDirectoryEntry& e, const QString& q) {
    for (const QString* f : {&e.clientCode, &e.clientName, &e.email, &e.cnicNo, &e.mobileNo,
                             &e.dealerName, &e.cdcId, &e.raastId}) {
        if (f->toUpper().contains(q))
            return true;
    }
    return false;
}

QList<ClientDirectoryEntry> filterDirectory(const QList<ClientDirectoryEntry>& rows,
                                            const QString& searchText) {
    // The query is prepared once for the whole list: " ab-1 " becomes "AB-1" and finds "xab-12". A
    // blank search returns all rows, in their order.
    const QString q = searchText.trimmed().toUpper();
    if (q.isEmpty())
        return rows;
    QList<ClientDirectoryEntry> out;
    for (const auto& e : rows) {
        if (directorySearchMatches(e, q))
            out.append(e);
    }
    return out;
}

// The position is the index that accountListColumnWidth() takes, and the title is the key under
// which a dragged width is saved. Renaming a title therefore drops the user's stored width for
// that column.
const QList<AccountListColumn>& accountListColumns() {
    static const QList<AccountListColumn> columns{
        {QStringLiteral("Client Code"), 110, &ClientDirectoryEntry::clientCode},
        {QStringLiteral("Client Name"), 200, &ClientDirectoryEntry::clientName},
        {QStringLiteral("Email"), 220, &ClientDirectoryEntry::email},
        {QStringLiteral("CNIC #"), 140, &ClientDirectoryEntry::cnicNo},
        {QStringLiteral("Mobile #"), 130, &ClientDirectoryEntry::mobileNo},
        {QStringLiteral("Dealer Name"), 170, &ClientDirectoryEntry::dealerName},
        {QStringLiteral("CDC ID"), 110, &ClientDirectoryEntry::cdcId},
        {QStringLiteral("Address"), 280, &ClientDirectoryEntry::address},
        {QStringLiteral("Shariah"), 90, &ClientDirectoryEntry::shariaStatus},
        {QStringLiteral("Raast ID"), 160, &ClientDirectoryEntry::raastId},
    };
    return columns;
}

QCoro::Task<AccountListDetailResponse>
AccountListRepositoryImpl::getAccountListDetail(core::ApiRequestParams p) {
    core::SharedHttpClient* c = m_http.client;
    auto guarded = core::guardRepositoryCall(
        m_log,
        {QStringLiteral("get"), QStringLiteral("AccountListRepositoryImpl"),
         QStringLiteral("AccountList")},
        core::apiGet(*c, c->fixedRequestHeaders(), p.path, p.body));
    const QJsonObject result = co_await std::move(guarded);
    // Parsing happens outside the guarded call, so a format error in the reply goes straight to
    // the awaiting caller.
    co_return parseAccountListDetailResponse(result);
}

AccountDirectoryController::AccountDirectoryController(AccountDirectoryDeps deps, QObject* parent)
    : QObject(parent)
    , m_d(std::move(deps)) {}

void AccountDirectoryController::onStart() {
    if (!m_d.layout)
        return;
    // A stored width is held to the same limits as a dragged one (an older build or a hand-edited
    // file may hold anything).
    m_widths = m_d.layout->readTableColumnWidths(kTableKey);
    for (double& w : m_widths)
        w = std::clamp(w, kMinWidth, kMaxWidth);
}

void AccountDirectoryController::onClose() {
    // A load still waiting compares its copy of this number when it resumes and drops its result,
    // so a closed session's clients cannot reappear. The column widths stay, being layout and not
    // client data.
    ++m_generation;
    m_directory = {};
    m_loading = false;
    m_errorText.clear();
    m_searchText.clear();
    Q_EMIT changed();
}

void AccountDirectoryController::setSearchText(const QString& text) {
    // An unchanged text sends no signal, so a search box that writes the same text back does not
    // start a loop.
    if (m_searchText == text)
        return;
    m_searchText = text;
    Q_EMIT changed();
}

QList<ClientDirectoryEntry> AccountDirectoryController::filteredDirectoryRows() const {
    return filterDirectory(m_directory.rows, m_searchText);
}

// The column must be a valid index into accountListColumns(). With a scale of 1.2, a default of
// 110 gives 132, while a saved 150 stays 150.
double AccountDirectoryController::accountListColumnWidth(int column) const {
    const AccountListColumn& c = accountListColumns().at(column);
    const auto it = m_widths.constFind(c.title);
    if (it != m_widths.constEnd())
        return *it; // saved widths are not scaled again
    return c.defaultWidth * m_d.horizontalScale;
}

void AccountDirectoryController::setAccountListColumnWidth(const QString& title, double width) {
    // A drag to 30 is held at 60 and one to 800 at 500. The store receives the whole map, not just
    // this column.
    m_widths.insert(title, std::clamp(width, kMinWidth, kMaxWidth));
    if (m_d.layout)
        m_d.layout->saveTableColumnWidths(kTableKey, m_widths);
    Q_EMIT changed();
}

double AccountDirectoryController::accountListTotalWidth() const {
    double total = 0;
    for (int i = 0; i < accountListColumns().size(); ++i)
        total += accountListColumnWidth(i);
    return total;
}

QCoro::Task<> AccountDirectoryController::loadAccountDirectory() {
    // A second call returns at once; it does not wait for the load already running.
    if (m_loading)
        co_return;
    m_loading = true;
    m_errorText.clear();
    Q_EMIT changed();
    QPointer<AccountDirectoryController> self(this);
    const quint64 generation = m_generation;
    const core::DevLog log = m_d.log;
    QString failure;
    try {
        if (m_d.copyCookiesTo)
            m_d.copyCookiesTo(m_d.path);
        // Offline, the request is skipped without an error text: the rows stay and the code below
        // ends the loading state.
        if (!m_d.networkAvailable || m_d.networkAvailable()) {
            // The frame's own shared pointer keeps the service alive during the wait, even if the
            // controller goes away.
            auto service = m_d.service;
            core::ApiRequestParams params{m_d.path, std::nullopt};
            const AccountListDetailResponse r =
                co_await service->requestAccountList(std::move(params));
            // self must be tested before any member is read. m_loading is left alone, since
            // onClose() has already cleared it and a newer load may have set it again.
            if (!self || generation != m_generation)
                co_return;
            if (r.success) {
                // Only a successful reply replaces the rows and raises the version; after a
                // refusal the earlier directory stays beside the error text.
                m_directory = r;
                ++m_version;
            } else {
                m_errorText = QStringLiteral("Account List ") + r.msg;
            }
        }
    } catch (const std::exception& e) {
        failure = session::failureText(e);
    }
    // The same check again for the path through the catch, where the controller may be gone too. A
    // failure that arrives after closing is neither logged here nor shown.
    if (!self || generation != m_generation)
        co_return;
    // A null text means that nothing was thrown; an empty but non-null text still counts as a
    // failure.
    if (!failure.isNull()) {
        logMessage(log, QStringLiteral("AccountList ") + failure);
        m_errorText = QStringLiteral("Account List ") + failure;
    }
    m_loading = false;
    Q_EMIT changed();
}

// Passes on the full directory, not the rows left by the search.
QJsonObject AccountDirectoryController::launchArgument(double width, double height) const {
    QJsonArray accounts;
    for (const auto& e : m_directory.rows)
        accounts.append(entryToLaunchObject(e));
    return QJsonObject{{QStringLiteral("w"), width},
                       {QStringLiteral("h"), height},
                       {QStringLiteral("accounts"), accounts}};
}

void AccountDirectoryController::initDockedOutAccountList(const QJsonObject& launch) {
    AccountListDetailResponse d;
    // The launch object carries no success flag, so it is set by hand. Without an "accounts" array
    // the directory becomes empty.
    d.success = true;
    for (const QJsonValue& v : launch.value(QStringLiteral("accounts")).toArray())
        d.rows.append(entryFromLaunchObject(v.toObject()));
    m_directory = d;
    ++m_version;
    Q_EMIT changed();
}

QList<ClientDirectoryEntry> accountListOrEmpty(const AccountDirectoryController* controller) {
    return controller ? controller->directory().rows : QList<ClientDirectoryEntry>();
}

} // namespace app::accounts
