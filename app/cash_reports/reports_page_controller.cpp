/*
 * Holds the state of a report form and turns it into one request whose first attachment goes to a
 * viewer. Pickers write into two texts; the from date, the month and the year share one of them,
 * and pageState() hands it to the member the selected kind reads. Validation checks account,
 * symbol and dates in turn and stops at the first refusal. The request then runs as a coroutine
 * that may outlive the controller, so it works from copies after its wait.
 */
#include "app/cash_reports/reports_page_controller.h"

#include "app/accounts/account_codes.h"
#include "app/cash_reports/ledger.h"
#include "app/portfolio/reply_fields.h"

#include <QPointer>

namespace app::cash_reports {

namespace {

const QString kChoiceChip = QStringLiteral("ReportsPageChoiceChip");
const QString kFutureSymbol = QStringLiteral("IsFutureSymbol");
const QString kTexts = QStringLiteral("ReportsPageTexts");

} // namespace

ReportsPageController::ReportsPageController(ReportsPagePorts ports, QObject* parent)
    : QObject(parent)
    , m_p(std::move(ports)) {
    // One clock reading feeds all the starting values, so they agree even when the page is created
    // around midnight.
    const QDateTime created = now();
    m_fromDate = m_toDate = m_monthDate = created.date();
    m_year = created.date().year() + 1;
}

QStringList ReportsPageController::periodLabels() {
    return {QStringLiteral("Monthly"), QStringLiteral("Yearly")};
}
QStringList ReportsPageController::periodCaptions() {
    return {QStringLiteral("Month And Year"), QStringLiteral("Year")};
}
QStringList ReportsPageController::periodFormats() {
    return {QStringLiteral("MM-yyyy"), QStringLiteral("yyyy")};
}

QDateTime ReportsPageController::now() const {
    return m_p.now ? m_p.now() : QDateTime::currentDateTime();
}

void ReportsPageController::toast(const QString& text) const {
    if (m_p.toast)
        m_p.toast(text);
}

void ReportsPageController::overlay(bool shown) const {
    if (m_p.loadingOverlay)
        m_p.loadingOverlay(shown);
}

void ReportsPageController::setPeriodOrFrom(const QString& t) {
    m_periodOrFrom = t;
    Q_EMIT updated(kTexts);
}

void ReportsPageController::setTo(const QString& t) {
    m_to = t;
    Q_EMIT updated(kTexts);
}

void ReportsPageController::startReportsPageController() {
    const std::optional<QString> json =
        m_p.readUserEntityJson ? m_p.readUserEntityJson() : std::nullopt;
    if (!json)
        return;
    try {
        m_sessionRecord = session::parseUserEntityText(*json);
    } catch (const std::exception& e) {
        // A damaged preference must not keep the page from opening; the field stays as it is.
        if (m_p.log)
            m_p.log(QStringLiteral("ReportsPage session record ") + QString::fromUtf8(e.what()));
        return;
    }
    // The key ends in the username, so the record must be parsed first: user "ab" reads
    // "default_Account_ab".
    m_defaultAccount = m_p.readPreferenceString
                           ? m_p.readPreferenceString(QStringLiteral("default_Account_") +
                                                      m_sessionRecord.username)
                           : std::nullopt;
    // A record that was not accepted may still leave a saved default in m_defaultAccount, but the
    // Account field is not filled from it.
    if (m_sessionRecord.success && m_defaultAccount)
        m_account = *m_defaultAccount;
}

// The texts are cleared because the shared one may hold another kind's format, such as "03-2025"
// where a from date is now expected. The picked dates, the month and the year stay, and so do the
// period and the future-symbol choice. The signal comes last, so listeners read the reset form.
void ReportsPageController::selectReportsPageKind(ReportKind kind) {
    m_periodOrFrom.clear();
    m_to.clear();
    m_symbol.clear();
    m_kind = kind;
    Q_EMIT updated(kChoiceChip);
}

// An index outside the labels changes nothing and sends no signal. Otherwise only the shared text
// is cleared, as a month does not fit a yearly period; the To text and the symbol stay.
void ReportsPageController::selectReportsPagePeriod(int index) {
    if (index < 0 || index >= periodLabels().size())
        return;
    m_periodOrFrom.clear();
    m_period = index;
    Q_EMIT updated(kChoiceChip);
}

void ReportsPageController::toggleReportsPageFutureSymbol() {
    m_includeFuture = !m_includeFuture;
    Q_EMIT updated(kFutureSymbol);
}

void ReportsPageController::openFromPicker() {
    pickFrom(m_fromDate);
}

void ReportsPageController::pickFrom(const QDate& date) {
    m_fromDate = date;
    setPeriodOrFrom(apiDateText(date));
}

// The comparison is by formatted day against the current clock. Once another day has been picked,
// or midnight has passed, opening leaves the box as it was until pickTo() writes it.
void ReportsPageController::openToPicker() {
    // Only a To box that still shows today is filled as the sheet opens.
    if (apiDateText(m_toDate) == apiDateText(now().date()))
        setTo(apiDateText(m_toDate));
}

void ReportsPageController::pickTo(const QDate& date) {
    m_toDate = date;
    setTo(apiDateText(date));
}

void ReportsPageController::openMonthPicker() {
    pickMonth(m_monthDate);
}

// 5 March 2025 is written as "03-2025"; the day stays in m_monthDate but never reaches the text.
void ReportsPageController::pickMonth(const QDate& date) {
    m_monthDate = date;
    setPeriodOrFrom(date.toString(QStringLiteral("MM-yyyy")));
}

void ReportsPageController::openYearPicker() {
    setPeriodOrFrom(QString::number(m_year));
}

// With the clock in 2025 the wheel has 2025 items, 0 to 2024, and item 2024 gives the year 2025.
// Items outside that range are ignored.
void ReportsPageController::pickYearItem(int item) {
    if (item < 0 || item >= yearItemCount())
        return;
    m_year = item + 1;
    setPeriodOrFrom(QString::number(m_year));
}

int ReportsPageController::yearItemCount() const {
    return now().date().year();
}

// The kind's flags decide which member receives the shared text, and the others stay empty. The To
// text, the symbol and the future-symbol flag are copied for every kind.
ReportsPageState ReportsPageController::pageState() const {
    const ReportKindInfo& info = selectedInfo();
    ReportsPageState s;
    s.kindLabel = info.label;
    s.period = periodLabels().value(m_period);
    if (info.needsDateRange)
        s.from = m_periodOrFrom;
    if (info.needsPeriod)
        s.periodText = m_periodOrFrom;
    if (info.needsYear)
        s.yearText = m_periodOrFrom;
    s.to = m_to;
    s.symbol = m_symbol;
    s.includeFutureSymbol = m_includeFuture;
    return s;
}

bool ReportsPageController::validateReportsPage() {
    if (m_account.isEmpty() || !isOwnClientCode(m_p.accounts, m_account)) {
        toast(QStringLiteral("Please Select Account"));
        return false;
    }
    // An empty symbol passes; a typed one is looked up exactly as it stands in the field.
    if (!m_symbol.isEmpty() && !(m_p.symbols && m_p.symbols->isKnownSymbol(m_symbol))) {
        toast(QStringLiteral("Symbol Not Found."));
        return false;
    }
    const ReportKindInfo& info = selectedInfo();
    if (((info.needsPeriod || info.needsYear) && m_periodOrFrom.isEmpty()) ||
        (info.needsDateRange && m_to.isEmpty())) {
        toast(QStringLiteral("Please Select Date"));
        return false;
    }
    return true;
}

QCoro::Task<> ReportsPageController::generate() {
    if (validateReportsPage())
        co_await requestReportsPageReport();
}

// Can be called without generate(), so it repeats the account check itself. Being offline, a
// refused account or a null service ends it silently, before the overlay is shown.
QCoro::Task<> ReportsPageController::requestReportsPageReport() {
    if (m_p.networkAvailable && !m_p.networkAvailable())
        co_return;
    if (m_account.isEmpty() || !isOwnClientCode(m_p.accounts, m_account) || !m_p.service)
        co_return;
    // From here on, each return and the exception handler must hide the overlay again, or it would
    // stay over the page.
    overlay(true);
    // Becomes null when the controller is destroyed, which is how the code after the wait learns
    // that the page is gone.
    QPointer<ReportsPageController> self(this);
    // What the coroutine uses after the reply is copied: the page may close meanwhile.
    const ReportsPagePorts ports = m_p;
    // Calls the copied port rather than overlay(), which would read m_p of a controller that may
    // no longer exist.
    auto hide = [&ports] {
        if (ports.loadingOverlay)
            ports.loadingOverlay(false);
    };
    ReportRequest request;
    request.path = m_p.path;
    request.reportName = reportRequestName(selectedInfo().label);
    request.clientCode = m_account;
    // Building the payload and copying the cookies are inside the try as well, so a throw from
    // either also hides the overlay and shows a toast.
    try {
        request.payload = buildReportsPagePayload(pageState());
        // The report endpoint is private: it needs the signed-in session's cookie.
        if (ports.copyCookiesTo)
            ports.copyCookiesTo(request.path);
        // The members were all read before this wait. The copied ports hold a shared pointer, so
        // the service lives until the reply is handled.
        const ReportResponse reply = co_await ports.service->requestReport(std::move(request));
        if (!reply.success) {
            hide();
            if (ports.toast)
                ports.toast(QStringLiteral("Reports ") + reply.msg);
            co_return;
        }
        // The reply has two levels of success: the outer one explains itself in msg, this inner
        // one in responseText, which is shown without the "Reports " prefix.
        if (!reply.data.success) {
            if (ports.toast)
                ports.toast(reply.data.responseText);
            hide();
            co_return;
        }
        if (reply.data.attachments.isEmpty()) {
            if (ports.toast)
                ports.toast(QStringLiteral("No report file received"));
            hide();
            co_return;
        }
        // The viewer opens only while the page exists, whereas failure toasts and hiding the
        // overlay happen either way.
        if (self && ports.openViewer)
            ports.openViewer(reply.data.attachments.first());
        hide();
    } catch (const std::exception& e) {
        hide();
        const QString text = portfolio::failureText(e);
        if (ports.log)
            ports.log(QStringLiteral("Reports ") + text);
        if (ports.toast)
            ports.toast(QStringLiteral("Reports ") + text);
    }
}

QStringList ReportsPageController::accountCodes() const {
    return m_p.accounts ? m_p.accounts->accountCodes().codes : QStringList();
}

QStringList ReportsPageController::symbolCodes() const {
    return m_p.symbols ? m_p.symbols->symbolCodes() : QStringList();
}

} // namespace app::cash_reports
