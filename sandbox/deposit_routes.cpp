#include "sandbox/api_server.h"
#include "sandbox/deployment_config.h"
#include "sandbox/sandbox_context.h"
#include "sandbox/seed_data.h"

namespace sandbox {

namespace {

// The deposit page: it signs in through the login function the terminal calls once it loaded.
const char* const kDepositPage = R"(<!doctype html>
<html><head><meta charset="utf-8"><title>Fund Deposit</title>
<style>body{font-family:sans-serif;margin:24px}#who{color:#067A52}</style></head>
<body><h2>Fund Deposit</h2>
<p>Deposit by bank transfer to the firm's client account, quoting your account code.</p>
<p id="who">Not signed in</p>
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
function loginWebView(userId, password, userType, theme) {
  document.getElementById('who').textContent =
      (userId ? 'Signed in as ' + userId : 'Signed in') + ' (' + userType + ', ' + theme + ')';
  return true;
}
</script></body></html>
)";

} // namespace

void registerDepositRoutes(ApiServer& api, SandboxContext& ctx) {
    api.addPrivate(
        QStringLiteral("GET"), QStringLiteral("/common/fds-url"), [&ctx](const ApiRequest& req) {
            const SeedUser* user = ctx.seed.findUser(req.userId);
            const QString url =
                req.origin + ctx.config.apiPublicPrefix + QStringLiteral("/fund-deposit");
            const QString type =
                user && user->userType == 2 ? QStringLiteral("D") : QStringLiteral("C");
            ApiReply reply =
                okReply({{QStringLiteral("url"), url}, {QStringLiteral("userType"), type}});
            // This reply names its code "errorCode", not "errCode".
            reply.body.insert(QStringLiteral("errorCode"),
                              reply.body.take(QStringLiteral("errCode")));
            return reply;
        });

    const ApiHandler page = [](const ApiRequest&) {
        ApiReply reply;
        reply.rawBody = QByteArray(kDepositPage);
        reply.rawContentType = "text/html; charset=utf-8";
        return reply;
    };
    // A dealer's address has the dealer section added by the terminal.
    api.addPage(QStringLiteral("/fund-deposit"), page);
    api.addPage(QStringLiteral("/fund-deposit/dealer/"), page);
}

} // namespace sandbox
