/*
 * Registers the factories that build the cash and report panels over one shared context. Each
 * factory holds that context weakly and locks it when a panel is built, so a single panel comes
 * out null once the context has gone. The callbacks given to the withdrawal window lock it again
 * on each call and answer with empty values when that fails. Notices from the context and from the
 * withdrawal windows run through the same toast closure, which reaches the window by way of the
 * session.
 */
#include "app/desktop/ui/cash_panel_bodies.h"

#include "app/cash_reports/account_statement_controller.h"
#include "app/cash_reports/cash_withdrawal_controller.h"
#include "app/cash_reports/fund_deposit.h"
#include "app/cash_reports/report_generator_controller.h"
#include "app/cash_reports/suggestions.h"
#include "app/cash_reports/transaction_statement_controller.h"
#include "app/cash_reports/ui/account_statement_window.h"
#include "app/cash_reports/ui/cash_withdrawal_window.h"
#include "app/cash_reports/ui/fund_deposit_view.h"
#include "app/cash_reports/ui/funds_split_view.h"
#include "app/cash_reports/ui/report_generator_window.h"
#include "app/cash_reports/ui/transaction_statement_window.h"
#include "app/core/app_instance.h"
#include "app/core/registry/service_registry.h"
#include "app/services/cash_panels_context.h"
#include "app/services/ui/accounts_loading.h"
#include "app/session/session_context.h"
#include "app/session/ui/window_notifier.h"
#include "app/ui_kit/feedback/toast_presenter.h"
#include "app/ui_kit/ui/feedback/toast_host.h"
#include "app/workspace/desktop_workspace_controller.h"
#include "app/workspace/ui/panel_bodies.h"

#include <QPointer>
#include <QStandardPaths>

namespace app::desktop::ui {

using namespace app::cash_reports::ui;
using namespace app::cash_reports;

namespace {

// The window's toast queue, found when a notice is shown: the session's notifier binds its
// window lazily.
std::function<void(const QString&, const QString&)> windowToasts(core::AppInstance& app) {
    // Only the session is looked up here, and it is held weakly: a closure kept by a panel does
    // not prolong the session, and a call after its end shows nothing.
    std::weak_ptr<session::SessionContext> weak = app.registry().tryFind<session::SessionContext>();
    return [weak](const QString& message, const QString& title) {
        auto session = weak.lock();
        if (!session)
            return;
        // The cast gives null for a notifier of another kind, and a window notifier may have no
        // toast host. Both cases fall through to the plain toast at the end, which leaves out the
        // title and lasts 3000 ms.
        auto* notifier = dynamic_cast<session::ui::WindowNotifier*>(&session->notifier());
        if (ui_kit::ui::ToastHost* host = notifier ? notifier->toastHost() : nullptr) {
            ui_kit::ToastRequest request;
            request.message = ui_kit::toastMessageText(message);
            request.title = title;
            host->showToast(request);
            return;
        }
        session->notifier().showToast(message, 3000, session::ToastTone::Default);
    };
}

// The shared pointer from the registry ends with this statement, so callers can reach the session
// without keeping it alive.
std::weak_ptr<session::SessionContext> sessionOf(core::AppInstance& app) {
    return app.registry().tryFind<session::SessionContext>();
}

// Qt returns an empty string when it cannot determine the location, and that is passed on
// unchanged.
QString knownFolder(QStandardPaths::StandardLocation where) {
    return QStandardPaths::writableLocation(where);
}

CashWithdrawalWindow*
withdrawalWindow(const std::weak_ptr<services::CashPanelsContext>& context,
                 const std::function<void(const QString&, const QString&)>& toasts,
                 const std::weak_ptr<session::SessionContext>& session, QWidget* parent) {
    // This strong reference lasts only while the window is built. The callbacks below capture the
    // weak one instead, so an open window does not hold the context past sign-out.
    auto c = context.lock();
    if (!c)
        return nullptr;
    CashWithdrawalWindowPorts ports;
    ports.toast = [toasts](const QString& m) { toasts(m, QString()); };
    ports.confirm = [session](const QString& question, std::function<void()> yes) {
        session::confirmThenRun(session, QStringLiteral("Cash Withdrawal"), question,
                                std::move(yes));
    };
    ports.rememberedPin = [context] {
        auto c = context.lock();
        return c ? c->rememberedPin() : QString();
    };
    // True only for a loaded list with exactly one code: one code in a list still loading gives
    // false, and so do zero or two codes. Without a context or accounts, a default list is tested
    // instead.
    ports.hasSingleAccount = [context] {
        auto c = context.lock();
        const auto list =
            c && c->accounts() ? c->accounts()->accountCodes() : accounts::AccountCodeList{};
        return list.loaded && list.codes.size() == 1;
    };
    // The codes are read at each call, so a list that loads after the window was built is still
    // used for suggestions.
    ports.accountSuggestions = [context](const QString& typed) {
        auto c = context.lock();
        return c && c->accounts()
                   ? rankedAccountSuggestions(c->accounts()->accountCodes().codes, typed)
                   : QStringList();
    };
    auto* window = new CashWithdrawalWindow(&c->withdrawal(), std::move(ports), parent);
    services::ui::noteAccountsLoading(window->accountField(), c->clientList());
    return window;
}

FundDepositView* depositView(const std::weak_ptr<services::CashPanelsContext>& context,
                             QWidget* parent) {
    auto c = context.lock();
    if (!c)
        return nullptr;
    // The origin policy is made from the firm's origins as the context gives them when this view
    // is built.
    return new FundDepositView(&c->deposit(), ui_kit::WebOriginPolicy(c->firmOrigins()), parent);
}

// The withdrawal at the left and the deposit page at the right, split at the workspace's
// fraction for the Funds panel.
QWidget* fundsSplitView(const std::weak_ptr<services::CashPanelsContext>& context,
                        const std::function<void(const QString&, const QString&)>& toasts,
                        core::AppInstance& app, QWidget* parent) {
    auto ws = app.registry().tryFind<workspace::DesktopWorkspaceController>();
    // The guard turns null when the workspace is destroyed. The split then reads the starting
    // fraction, and a new fraction is dropped.
    QPointer<workspace::DesktopWorkspaceController> guarded(ws.get());
    FundsSplitPorts ports;
    ports.fraction = [guarded] {
        return guarded ? guarded->fundsSplitFraction()
                       : workspace::DesktopWorkspaceController::kFundsSplitStart;
    };
    ports.setFraction = [guarded](double f) {
        if (guarded)
            guarded->setFundsSplitFraction(f);
    };
    // Both halves are created without a parent and handed to the split view, which alone receives
    // the panel's parent.
    auto* split = new FundsSplitView(withdrawalWindow(context, toasts, sessionOf(app), nullptr),
                                     depositView(context, nullptr), std::move(ports), parent);
    // A fraction changed elsewhere lays this split out again. With the split as receiver, Qt ends
    // the connection when either object is destroyed.
    if (ws)
        QObject::connect(ws.get(),
                         &workspace::DesktopWorkspaceController::fundsSplitFractionChanged, split,
                         &FundsSplitView::relayout);
    return split;
}

} // namespace

void addCashPanelBodies(workspace::ui::PanelBodyFactories& bodies, core::AppInstance& app,
                        connections::LiveConnections& live) {
    // Made once and copied into the factories that need it. The context reports a message only, so
    // its wrapper below supplies an empty title.
    const auto toasts = windowToasts(app);
    std::weak_ptr<services::CashPanelsContext> context = services::cashPanelsContextOf(
        app, live, [toasts](const QString& message) { toasts(message, QString()); });

    bodies.add(QStringLiteral("32"), [context](QWidget* parent) -> QWidget* {
        auto c = context.lock();
        return c ? new AccountStatementWindow(&c->statement(), parent) : nullptr;
    });
    // The session is looked up at each build of the panel, not at registration.
    bodies.add(QStringLiteral("24"), [context, toasts, &app](QWidget* parent) -> QWidget* {
        return withdrawalWindow(context, toasts, sessionOf(app), parent);
    });
    bodies.add(QStringLiteral("23"),
               [context](QWidget* parent) -> QWidget* { return depositView(context, parent); });
    // Builds its own withdrawal window and deposit view, so this panel and "24" or "23" can be
    // open together, as separate widgets over the same context.
    bodies.add(QStringLiteral("29"), [context, toasts, &app](QWidget* parent) -> QWidget* {
        return fundsSplitView(context, toasts, app, parent);
    });
    bodies.add(QStringLiteral("34"), [context](QWidget* parent) -> QWidget* {
        auto c = context.lock();
        if (!c)
            return nullptr;
        auto* window = new TransactionStatementWindow(&c->trades(), parent);
        services::ui::noteAccountsLoading(window->accountField(), c->clientList());
        return window;
    });
    bodies.add(QStringLiteral("20"), [context](QWidget* parent) -> QWidget* {
        auto c = context.lock();
        if (!c)
            return nullptr;
        // The folders are resolved when the panel is built and handed over by value; the window's
        // preview does not ask this code for them again.
        ReportPreviewPorts preview;
        preview.downloadsFolder = knownFolder(QStandardPaths::DownloadLocation);
        preview.documentsFolder = knownFolder(QStandardPaths::DocumentsLocation);
        auto* window = new ReportGeneratorWindow(&c->reports(), std::move(preview), parent);
        // A single account fills the field once the list has come.
        services::ui::noteAccountsLoading(window->accountField(), c->clientList());
        return window;
    });
}

} // namespace app::desktop::ui
