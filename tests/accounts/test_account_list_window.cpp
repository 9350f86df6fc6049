#include "app/accounts/client_directory.h"
#include "app/accounts/ui/account_list_window.h"
#include "app/core/theme/theme_controller.h"
#include "app/core/theme/ui/app_theme_style.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QtTest>
#include <cmath>

using namespace app::accounts;

namespace {

class FakeService : public AccountListService {
public:
    int calls = 0;
    QCoro::Task<AccountListDetailResponse>
    requestAccountList(app::core::ApiRequestParams) override {
        ++calls;
        AccountListDetailResponse r;
        r.success = true;
        ClientDirectoryEntry a;
        a.clientCode = "C100";
        a.clientName = "Ayesha Khan";
        a.shariaStatus = "Y";
        ClientDirectoryEntry b;
        b.clientCode = "C200";
        b.clientName = "Bilal Ahmed";
        r.rows = {a, b};
        co_return r;
    }
};

double luminance(const QColor& c) {
    const auto lin = [](double v) {
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lin(c.redF()) + 0.7152 * lin(c.greenF()) + 0.0722 * lin(c.blueF());
}

double contrast(const QColor& a, const QColor& b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

} // namespace

class TestAccountListWindow : public QObject {
    Q_OBJECT
private slots:
    void searchByCodeAndNameAndRefresh() {
        auto service = std::make_shared<FakeService>();
        app::ui_kit::columns::MemoryColumnLayoutStore layout;
        AccountDirectoryDeps d;
        d.service = service;
        d.path = "/priv/client/list-detail";
        d.layout = &layout;
        AccountDirectoryController controller(d);
        controller.onStart();
        ui::AccountListWindow w(&controller);
        w.resize(900, 400);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QVERIFY(w.emptyLabel()->isVisible());
        QCOMPARE(w.emptyLabel()->text(), QString("No accounts"));

        QTest::mouseClick(w.refreshButton(), Qt::LeftButton);
        QTRY_COMPARE(w.table()->model()->rowCount(), 2);
        QCOMPARE(service->calls, 1);
        QVERIFY(w.table()->isVisible());
        QVERIFY(w.footer()->text().contains("<b>2</b>"));

        w.searchField()->setText("c200");
        QCOMPARE(w.table()->model()->rowCount(), 1);
        QCOMPARE(w.table()->model()->index(0, 0).data().toString(), QString("C200"));
        w.searchField()->setText("ayesha");
        QCOMPARE(w.table()->model()->index(0, 1).data().toString(), QString("Ayesha Khan"));
        w.searchField()->setText("nobody");
        QVERIFY(w.emptyLabel()->isVisible());
        QVERIFY(w.footer()->text().contains("<b>0</b>"));
        w.searchField()->clear();

        // A dragged column width is kept and saved for the table.
        w.table()->horizontalHeader()->resizeSection(1, 321);
        QCOMPARE(controller.accountListColumnWidth(1), 321.0);
        QCOMPARE(layout.readTableColumnWidths("accountList").value("Client Name"), 321.0);
        QVERIFY(!w.grab().isNull());

        ui::AccountListWindow docked(&controller, true);
        QVERIFY(!docked.refreshButton());
    }

    // A selected row keeps its text readable on every theme and highlight colour, and follows a
    // theme switch.
    void selectedRowsReadOnEveryTheme() {
        app::ui_kit::columns::MemoryColumnLayoutStore layout;
        AccountDirectoryDeps d;
        d.service = std::make_shared<FakeService>();
        d.layout = &layout;
        AccountDirectoryController controller(d);
        QWidget root;
        auto* w = new ui::AccountListWindow(&controller, false, &root);
        QTableView* table = w->table();
        for (app::core::ThemeType type : app::core::kThemeTypes)
            for (app::core::Argb accent : app::core::kHighlightColours) {
                const auto theme = app::core::ThemeController::buildAppTheme(
                    accent, type == app::core::ThemeType::light, type);
                app::core::ui::applyTheme(&root, theme);
                const QColor fill = table->palette().color(QPalette::Highlight);
                const QColor text = table->palette().color(QPalette::HighlightedText);
                const QString what = QStringLiteral("%1 %2: %3 on %4")
                                         .arg(app::core::themeTypeStoredText(type))
                                         .arg(accent, 0, 16)
                                         .arg(text.name(), fill.name());
                QVERIFY2(contrast(text, fill) >= 4.5, qPrintable(what));
                QVERIFY2(fill != root.palette().color(QPalette::Base), qPrintable(what));
            }
    }

    void focusAndSelectAllOnlyOnScreen() {
        QWidget host;
        auto* field = new QLineEdit("C100", &host);
        ui::focusAndSelectAll(field); // not shown: nothing, not even later
        QCoreApplication::processEvents();
        QVERIFY(!field->hasSelectedText());
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        host.activateWindow();
        ui::focusAndSelectAll(field);
        QTRY_VERIFY(field->hasSelectedText());
        QCOMPARE(field->selectedText(), QString("C100"));
    }
};

QTEST_MAIN(TestAccountListWindow)
#include "test_account_list_window.moc"
