/*
 * Serves the fund deposit page and the two calls around it. The terminal first asks a private
 * route for the page's address, then opens that address, which answers with the firm's bank
 * details filled into the HTML. When the terminal calls loginWebView in the page, the script posts
 * the user id and password to the references route, and showReferences fills the table from the
 * reply. The handlers capture the context by reference, so it must outlive them.
 */
#include "sandbox/api_server.h"
#include "sandbox/deployment_config.h"
#include "sandbox/sandbox_context.h"
#include "sandbox/seed_data.h"
#include "sandbox/storage.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace sandbox {

namespace {

// The deposit page: the firm's collection account from the seed, and, once the terminal called
// the page's login function, the signed-in user's accounts with the reference to quote for
// each. "%1" to "%4" are the bank, branch, account title and IBAN (HTML-escaped), "%5" the path
// that answers the references.
const char* const kDepositPage = R"(<!doctype html>
<html><head><meta charset="utf-8"><title>Fund Deposit</title>
<style>body{font-family:sans-serif;margin:24px;line-height:1.45}
table{border-collapse:collapse;margin:8px 0 16px}td,th{padding:6px 14px 6px 0;text-align:left;
vertical-align:top}th{font-weight:600;opacity:.75}.mono{font-family:monospace;font-size:1.05em}
#who{color:#067A52}</style></head>
<body><h2>Fund Deposit</h2>
<p>Pay in by bank transfer (IBFT or RAAST) or by a cheque deposited at any branch, to the firm's
clients' account below. Quote your account's deposit reference, DEP- followed by the account
code, so the amount reaches your ledger on the same working day.</p>
<table id="bank" aria-label="Deposit account">
<tr><th>Bank</th><td id="bankName">%1</td></tr>
<tr><th>Branch</th><td>%2</td></tr>
<tr><th>Account title</th><td id="accountTitle">%3</td></tr>
<tr><th>IBAN</th><td id="iban" class="mono">%4</td></tr>
</table>
<p id="who">Your accounts and their references show here once the page is signed in.</p>
<table id="references" aria-label="References to quote"></table>
<script>
// A dark terminal names its surface colour in the address: six hex digits, nothing else taken.
(function () {
  var c = new URLSearchParams(location.search).get('darkModeColor');
  if (c && /^[0-9A-Fa-f]{6}$/.test(c)) {
    document.body.style.background = '#' + c;
    document.body.style.color = '#E6E8EB';
    document.getElementById('who').style.color = '#26A474';
  }
})();
function showReferences(userId, accounts) {
  var who = document.getElementById('who');
  var table = document.getElementById('references');
  table.textContent = '';
  if (!accounts.length) {
    who.textContent = 'Signed in as ' + userId + '; no account of yours takes deposits here.';
    return;
  }
  who.textContent = 'Signed in as ' + userId + '. Quote the reference of the account you pay into:';
  var head = table.insertRow();
  ['Account', 'Title', 'Reference to quote'].forEach(function (t) {
    var th = document.createElement('th');
    th.textContent = t;
    head.appendChild(th);
  });
  accounts.forEach(function (a) {
    var row = table.insertRow();
    [a.code, a.title, a.reference].forEach(function (t, i) {
      var cell = row.insertCell();
      cell.textContent = t;
      if (i === 2) cell.className = 'mono';
    });
  });
}
function loginWebView(userId, password, userType, theme) {
  if (!userId || !password) return true; // not remembered: the page stays general
  fetch('%5', {method: 'POST', headers: {'Content-Type': 'application/json'},
               body: JSON.stringify({userId: userId, password: password})})
    .then(function (r) { return r.json(); })
    .then(function (d) { if (d.success) showReferences(userId, d.accounts); })
    .catch(function () {});
  return true;
}
</script></body></html>
)";

// The reference a customer quotes for a deposit into one account.
QString depositReference(const QString& account) {
    return QStringLiteral("DEP-") + account;
}

} // namespace

// The first route is private and takes the user from req.userId; the rest are added as pages, and
// the references route establishes the user itself from the posted password.
void registerDepositRoutes(ApiServer& api, SandboxContext& ctx) {
    api.addPrivate(
        QStringLiteral("GET"), QStringLiteral("/common/fds-url"), [&ctx](const ApiRequest& req) {
            const SeedUser* user = ctx.seed.findUser(req.userId);
            // Built on the request's own origin and the configured prefix, so with the default
            // settings the path is /api/v1/public/fund-deposit. It must stay in step with the page
            // paths added below.
            const QString url =
                req.origin + ctx.config.apiPublicPrefix + QStringLiteral("/fund-deposit");
            // Only user type 2 gives "D". A user the seed does not know falls to "C", since the
            // null test comes before userType is read.
            const QString type =
                user && user->userType == 2 ? QStringLiteral("D") : QStringLiteral("C");
            ApiReply reply =
                okReply({{QStringLiteral("url"), url}, {QStringLiteral("userType"), type}});
            // This reply names its code "errorCode", not "errCode".
            reply.body.insert(QStringLiteral("errorCode"),
                              reply.body.take(QStringLiteral("errCode")));
            return reply;
        });

    // Held in a variable because two paths share the handler. The account is read from the seed on
    // each request.
    const ApiHandler page = [&ctx](const ApiRequest&) {
        const SeedDepositAccount& d = ctx.seed.depositAccount;
        ApiReply reply;
        // The five texts go into one arg call, which replaces the markers in a single pass: a bank
        // name holding "%4" stays as it is, where chained calls would put the IBAN into it.
        // Escaping keeps a "<" in the seed text from starting a tag.
        reply.rawBody =
            QString::fromUtf8(kDepositPage)
                .arg(d.bank.toHtmlEscaped(), d.branch.toHtmlEscaped(), d.title.toHtmlEscaped(),
                     d.iban.toHtmlEscaped(),
                     ctx.config.apiPublicPrefix + QStringLiteral("/fund-deposit/references"))
                .toUtf8();
        reply.rawContentType = "text/html; charset=utf-8";
        return reply;
    };
    // A dealer's address has the dealer section added by the terminal.
    api.addPage(QStringLiteral("/fund-deposit"), page);
    api.addPage(QStringLiteral("/fund-deposit/dealer/"), page);

    // The page's own sign-in: the accounts of the user whose password checks, each with its
    // reference. Nothing is told about a user whose password does not check.
    api.addPage(
        QStringLiteral("/fund-deposit/references"),
        [&ctx](const ApiRequest& req) {
            // The size is checked first, so an oversized body is not parsed. Such a body,
            // malformed JSON and JSON that is not an object all end as an empty object, whose
            // missing fields read as empty strings and lead to the 401 below.
            const QJsonObject body = req.body.size() <= ApiServer::kMaxBody
                                         ? QJsonDocument::fromJson(req.body).object()
                                         : QJsonObject();
            const QString userId = body.value(QLatin1String("userId")).toString().toUpper();
            const QString password = body.value(QLatin1String("password")).toString();
            const SeedUser* user = ctx.seed.findUser(userId);
            // An unknown user, an empty password and a wrong one get the same reply, so it does
            // not tell which ids exist. The null test also guards the read of user->accounts
            // below.
            if (!user || password.isEmpty() || !ctx.storage.checkPassword(userId, password))
                return failReply(QStringLiteral("Invalid user id or password"), 401, 401);
            // The page's script reads code, title and reference by these names; an account with
            // code 1001 gets DEP-1001. A user without accounts gets an empty array, for which the
            // script shows a message of its own.
            QJsonArray accounts;
            for (const SeedAccount& a : user->accounts)
                accounts.append(
                    QJsonObject{{QStringLiteral("code"), a.code},
                                {QStringLiteral("title"), a.title},
                                {QStringLiteral("reference"), depositReference(a.code)}});
            return okReply({{QStringLiteral("accounts"), accounts}});
        },
        QStringLiteral("POST"));
}

} // namespace sandbox
