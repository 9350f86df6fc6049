/*
 * Wires the workspace commands and the global shortcut host to fakes of the order tickets, the
 * market watch selection and the screen. A test sets the public fields of FakeWatch and FakeUi,
 * runs a command or shortcut, then reads the tickets' counters, the texts in FakeUi's effects and
 * the shortcut log. The workspace controller itself comes from the Workspace base, so it is
 * already there when Commands builds the two objects.
 */
#pragma once

#include "workspace_fixture.h"

#include "app/workspace/global_shortcuts.h"
#include "app/workspace/order_opening.h"
#include "app/workspace/workspace_commands.h"

#include <stdexcept>

namespace workspace_test {

class FakeTicket : public app::workspace::OrderTicket {
public:
    explicit FakeTicket(QString fixedSide = {})
        : fixed(std::move(fixedSide)) {}
    QString side() const override { return m_side; }
    void applyOrderTicketSide(const QString& s) override {
        static const QStringList five{"BUY", "SELL", "LBUY", "LSELL", "SSELL"};
        // A fixed side wins over the one asked for: a ticket fixed to SSELL stays SSELL when given
        // "BUY". Without one, a text outside the five falls back to BUY, and the match is
        // case-sensitive, so "sell" gives BUY too.
        m_side = !fixed.isEmpty() ? fixed : (five.contains(s) ? s : QStringLiteral("BUY"));
        ++sideApplied;
    }
    QString market() const override { return m_market; }
    void setMarket(const QString& m) override { m_market = m; }
    QString symbolText() const override { return m_symbol; }
    void setSymbolText(const QString& s) override { m_symbol = s; }
    void onOrderTicketSymbolChanged() override { ++symbolChanges; }
    void focusTicketVolumeAfterFrame() override { ++volumeFocus; }

    QString fixed;
    QString m_side = QStringLiteral("BUY");
    QString m_market = QStringLiteral("REG");
    QString m_symbol;
    int sideApplied = 0;
    int symbolChanges = 0;
    int volumeFocus = 0;
};

class FakeTickets : public app::workspace::OrderTickets {
public:
    app::workspace::OrderTicket& defaultTicket() override {
        // Made on first use, so a null main tells a test that nobody asked for the default ticket.
        if (!main)
            main = std::make_unique<FakeTicket>();
        return *main;
    }
    app::workspace::OrderTicket& shortSellTicket() override {
        if (!ssell) {
            ssell = std::make_unique<FakeTicket>(QStringLiteral("SSELL"));
            // Counts creations, not requests: a second call returns the same ticket and the count
            // stays at 1.
            ++shortSellCreated;
        }
        return *ssell;
    }
    std::unique_ptr<FakeTicket> main;
    std::unique_ptr<FakeTicket> ssell;
    int shortSellCreated = 0;
};

class FakeWatch : public app::workspace::MarketWatchSelection {
public:
    int tabIndex() const override { return tab; }
    bool isCardStyle() const override { return card; }
    std::optional<QVariantMap> currentGridRow(Grid g) const override {
        if (throwOnRead)
            throw std::runtime_error("row gone");
        // A grid the test never filled gives an empty optional, since value() returns a default
        // one for a missing key.
        return rows.value(g);
    }
    QString selectedSymbol() const override { return symbol; }
    QString selectedMarket() const override { return market; }
    QList<QuoteRow> quoteRows() const override { return quotes; }
    QString preferredMarketOfSymbol(const QString&) const override { return QStringLiteral("REG"); }

    int tab = 0;
    bool card = false;
    bool throwOnRead = false;
    QHash<Grid, std::optional<QVariantMap>> rows;
    QString symbol;
    QString market;
    QList<QuoteRow> quotes;
};

// Records what the commands asked of the screen as short texts.
class FakeUi : public app::workspace::WorkspaceUi {
public:
    void showStatusToast(const QString& m) override { effects << "toast:" + m; }
    void openDialog(app::workspace::WorkspaceDialog d) override {
        // Throws before recording, so a dialog that failed to open leaves no entry in effects.
        if (throwing)
            throw std::runtime_error("dialog broke");
        effects << QStringLiteral("dialog:%1").arg(int(d));
    }
    void openLinkFromApi(const QString& s, const QString& t) override {
        effects << "link:" + t + ":" + s;
    }
    bool isDarkTheme() const override { return dark; }
    void confirmLogout() override { effects << "logout"; }
    bool isDialogOpen() const override { return dialogOpen; }
    void focusLogsTabAfterFrame(int tab) override {
        effects << QStringLiteral("logsFocus:%1").arg(tab);
    }
    void prefillCancelOrderFromOutstanding() override { effects << "cancelPrefill"; }

    QStringList effects;
    bool dark = true;
    bool dialogOpen = false;
    bool throwing = false;
};

struct Commands : Workspace {
    FakeTickets tickets;
    FakeWatch watch;
    FakeUi ui;
    bool futures = false;
    QStringList shortcutLog;
    // Declared after the fakes, and host after commands, so destruction runs host, commands, fakes
    // and nothing outlives what it refers to.
    std::unique_ptr<app::workspace::WorkspaceCommands> commands;
    std::unique_ptr<app::workspace::GlobalShortcutHost> host;

    Commands() {
        // The context takes plain pointers to this fixture's members. The lambda reads futures at
        // each call, so a test may switch it after construction.
        app::workspace::OrderContext ctx{&tickets, &watch,
                                         [this](const QString&) { return futures; }};
        commands = std::make_unique<app::workspace::WorkspaceCommands>(*ctl, ctx, ui);
        host = std::make_unique<app::workspace::GlobalShortcutHost>(
            *commands, ui, [this](const QString& l) { shortcutLog << l; });
    }
    void selectWatchRow(const QString& market, const QString& symbol) {
        QVariantMap row{{"symbolCode", symbol}};
        // A null market leaves the key out of the row altogether, while an empty but non-null one
        // is stored as "".
        if (!market.isNull())
            row.insert("marketCode", market);
        watch.rows[app::workspace::MarketWatchSelection::Grid::main] = row;
    }
};

} // namespace workspace_test
