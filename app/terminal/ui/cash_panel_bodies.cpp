/*
 * Registers the factories that build the bodies of the cash panels. addCashPanelBodies() makes the
 * toast function first, then the CashPanelsContext that reports through it, and the factories
 * capture these. They hold the context weakly and lock it at each use, so an open panel does not
 * keep it alive. Once it is gone the factories return null, except the one for the Funds split,
 * which still gives two titled panes.
 */
#include "app/terminal/ui/cash_panel_bodies.h"

#include "app/cash_reports/account_statement_controller.h"
#include "app/cash_reports/cash_withdrawal_controller.h"
#include "app/cash_reports/fund_deposit.h"
#include "app/cash_reports/report_generator_controller.h"
#include "app/cash_reports/suggestions.h"
#include "app/cash_reports/transaction_statement_controller.h"
#include "app/cash_reports/ui/account_statement_window.h"
#include "app/cash_reports/ui/cash_withdrawal_window.h"
#include "app/cash_reports/ui/fund_deposit_view.h"
#include "app/cash_reports/ui/report_generator_window.h"
#include "app/cash_reports/ui/transaction_statement_window.h"
#include "app/core/app_instance.h"
#include "app/core/registry/service_registry.h"
#include "app/session/session_context.h"
#include "app/session/ui/window_notifier.h"
#include "app/terminal/cash_panels_context.h"
#include "app/ui_kit/feedback/toast_presenter.h"
#include "app/ui_kit/ui/feedback/toast_host.h"
#include "app/workspace/ui/panel_bodies.h"

#include <QLabel>
#include <QSplitter>
#include <QStandardPaths>
#include <QVBoxLayout>

namespace app::cash_reports::ui {

namespace {

// The window's toast queue, found when a notice is shown: the session's notifier binds its
// window lazily.
std::function<void(const QString&, const QString&)> windowToasts(core::AppInstance& app) {
    // The session must be registered before this call: the weak pointer is taken here once, and if
    // it starts empty every later notice is dropped. Holding it weakly keeps the toast function
    // from prolonging the session's life.
    std::weak_ptr<session::SessionContext> weak = app.registry().tryFind<session::SessionContext>();
    return [weak](const QString& message, const QString& title) {
        auto session = weak.lock();
        if (!session)
            return;
        auto* notifier = dynamic_cast<session::ui::WindowNotifier*>(&session->notifier());
        if (ui_kit::ui::ToastHost* host = notifier ? notifier->toastHost() : nullptr) {
            ui_kit::ToastRequest request;
            request.message = ui_kit::toastMessageText(message);
            request.title = title;
            host->showToast(request);
            return;
        }
        // Reached when the notifier is not a WindowNotifier or has no toast host yet. This path
        // shows the message without the title.
        session->notifier().showToast(message, 3000, session::ToastTone::Default);
    };
}

// Qt returns an empty string when it cannot determine the folder.
QString knownFolder(QStandardPaths::StandardLocation where) {
    return QStandardPaths::writableLocation(where);
}

// Returns null when the context is gone. The ports capture the weak pointer and lock it again on
// each call; capturing `c` would let the window keep the context alive.
CashWithdrawalWindow*
withdrawalWindow(const std::weak_ptr<CashPanelsContext>& context,
                 const std::function<void(const QString&, const QString&)>& toasts,
                 QWidget* parent) {
    auto c = context.lock();
    if (!c)
        return nullptr;
    CashWithdrawalWindowPorts ports;
    ports.toast = [toasts](const QString& m) { toasts(m, QString()); };
    ports.rememberedPin = [context] {
        auto c = context.lock();
        return c ? c->rememberedPin() : QString();
    };
    ports.hasSingleAccount = [context] {
        auto c = context.lock();
        // Without a context or account list this falls back to an empty list, so the answer is
        // false. It is true just for a loaded list of one code: one code in a list still loading,
        // or two loaded codes, give false.
        const auto list =
            c && c->accounts() ? c->accounts()->accountCodes() : accounts::AccountCodeList{};
        return list.loaded && list.codes.size() == 1;
    };
    ports.accountSuggestions = [context](const QString& typed) {
        auto c = context.lock();
        return c && c->accounts()
                   ? rankedAccountSuggestions(c->accounts()->accountCodes().codes, typed)
                   : QStringList();
    };
    // The window gets a plain pointer to the context's controller, so the context has to outlive
    // the window.
    return new CashWithdrawalWindow(&c->withdrawal(), std::move(ports), parent);
}

FundDepositView* depositView(const std::weak_ptr<CashPanelsContext>& context, QWidget* parent) {
    auto c = context.lock();
    if (!c)
        return nullptr;
    return new FundDepositView(&c->deposit(), ui_kit::WebOriginPolicy(c->firmOrigins()), parent);
}

// A titled pane of the Funds panel.
QWidget* titledPane(const QString& title, QWidget* body, QWidget* parent) {
    auto* pane = new QWidget(parent);
    pane->setAccessibleName(title);
    auto* column = new QVBoxLayout(pane);
    column->setContentsMargins(0, 0, 0, 0);
    auto* strip = new QLabel(title, pane);
    QFont f = strip->font();
    f.setBold(true);
    strip->setFont(f);
    strip->setContentsMargins(12, 8, 12, 8);
    column->addWidget(strip);
    // A null body leaves the pane with its title strip alone, so the Funds split can still be
    // built.
    if (body)
        column->addWidget(body, 1);
    return pane;
}

// The withdrawal at the left and the deposit page at the right; the divider starts at 35 %
// and neither side gets narrower than 280.
constexpr double kFundsSplit = 0.35;
constexpr int kFundsPaneMin = 280;

QWidget* fundsSplitView(const std::weak_ptr<CashPanelsContext>& context,
                        const std::function<void(const QString&, const QString&)>& toasts,
                        QWidget* parent) {
    auto* split = new QSplitter(Qt::Horizontal, parent);
    split->setObjectName(QStringLiteral("fundsSplit"));
    split->setAccessibleName(QObject::tr("Funds"));
    split->setHandleWidth(10);
    // By default a splitter lets a pane be dragged shut even when it has a minimum width; this
    // makes the 280 limit hold.
    split->setChildrenCollapsible(false);
    // The body is created under the splitter and moves to its pane when the pane's layout takes
    // it.
    QWidget* left =
        titledPane(QObject::tr("Withdrawal"), withdrawalWindow(context, toasts, split), split);
    QWidget* right = titledPane(QObject::tr("Deposit"), depositView(context, split), split);
    left->setMinimumWidth(kFundsPaneMin);
    right->setMinimumWidth(kFundsPaneMin);
    split->addWidget(left);
    split->addWidget(right);
    // The stretch factors share out space when the splitter is resized later; setSizes() below
    // gives the starting position.
    split->setStretchFactor(0, 35);
    split->setStretchFactor(1, 65);
    // The sizes, 350 and 650, act as proportions. A splitter 1210 wide has 1200 left beside its
    // handle and starts at 420 and 780; at 610 the left share of 600 would be 210, so the minimum
    // raises it to 280 and the right pane gets 320.
    split->setSizes({int(kFundsSplit * 1000), int((1 - kFundsSplit) * 1000)});
    return split;
}

} // namespace

void addCashPanelBodies(workspace::ui::PanelBodyFactories& bodies, core::AppInstance& app,
                        connections::LiveConnections& live) {
    const auto toasts = windowToasts(app);
    // Messages from the context are shown with an empty title.
    std::weak_ptr<CashPanelsContext> context = cashPanelsContextOf(
        app, live, [toasts](const QString& message) { toasts(message, QString()); });

    bodies.add(QStringLiteral("32"), [context](QWidget* parent) -> QWidget* {
        auto c = context.lock();
        return c ? new AccountStatementWindow(&c->statement(), parent) : nullptr;
    });
    bodies.add(QStringLiteral("24"), [context, toasts](QWidget* parent) -> QWidget* {
        return withdrawalWindow(context, toasts, parent);
    });
    bodies.add(QStringLiteral("23"),
               [context](QWidget* parent) -> QWidget* { return depositView(context, parent); });
    bodies.add(QStringLiteral("29"), [context, toasts](QWidget* parent) -> QWidget* {
        return fundsSplitView(context, toasts, parent);
    });
    bodies.add(QStringLiteral("34"), [context](QWidget* parent) -> QWidget* {
        auto c = context.lock();
        return c ? new TransactionStatementWindow(&c->trades(), parent) : nullptr;
    });
    bodies.add(QStringLiteral("20"), [context](QWidget* parent) -> QWidget* {
        // The local shared pointer keeps the context alive while the window is being built; the
        // download and documents folders are looked up anew for each window.
        auto c = context.lock();
        if (!c)
            return nullptr;
        ReportPreviewPorts preview;
        preview.downloadsFolder = knownFolder(QStandardPaths::DownloadLocation);
        preview.documentsFolder = knownFolder(QStandardPaths::DocumentsLocation);
        return new ReportGeneratorWindow(&c->reports(), std::move(preview), parent);
    });
}

} // namespace app::cash_reports::ui
