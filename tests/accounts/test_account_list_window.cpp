#include "app/accounts/client_directory.h"
#include "app/accounts/ui/account_list_window.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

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

} // namespace

class TestAccountListWindow : public QObject {
    Q_OBJECT
private slots:
    void searchByCodeAndNameAndRefresh() {
        auto service = std::make_shared<FakeService>();
        app::core::MemoryColumnLayoutStore layout;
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
