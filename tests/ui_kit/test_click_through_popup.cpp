// An open suggestion list must not take the click meant for the next field or a button: one click
// closes the list and reaches the widget under the pointer. Clicks go through the window, as the
// platform delivers them, so the application's popup handling is part of the test.
#include "app/ui_kit/ui/desktop/click_through_popup.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QStringListModel>
#include <QVBoxLayout>
#include <QtTest>

class TestClickThroughPopup : public QObject {
    Q_OBJECT
private slots:
    void firstClickReachesTheWidget_data() {
        QTest::addColumn<QString>("target");
        QTest::newRow("button") << "get";
        QTest::newRow("next field") << "next";
    }
    void firstClickReachesTheWidget() {
        QFETCH(QString, target);
        QWidget window;
        auto* col = new QVBoxLayout(&window);
        auto* row = new QHBoxLayout;
        col->addLayout(row);
        col->addStretch(1);
        // Side by side, as in the forms: the list opens under the account field only.
        auto* account = new QLineEdit(&window);
        auto* next = new QLineEdit(&window);
        auto* get = new QPushButton(QStringLiteral("Get"), &window);
        account->setFixedWidth(100);
        row->addWidget(account);
        row->addWidget(next);
        row->addWidget(get);
        QStringListModel codes({QStringLiteral("CUST01"), QStringLiteral("CUST02")});
        auto* completer = new QCompleter(&codes, account);
        completer->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
        account->setCompleter(completer);
        app::ui_kit::ui::letClicksPassSuggestionPopup(completer);
        int clicks = 0;
        connect(get, &QPushButton::clicked, this, [&clicks] { ++clicks; });
        window.resize(500, 400);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.activateWindow();
        account->setFocus();
        completer->complete();
        QTRY_VERIFY(completer->popup()->isVisible());

        QWidget* aim = target == QLatin1String("get") ? static_cast<QWidget*>(get) : next;
        const QPoint at = aim->mapTo(&window, aim->rect().center());
        QVERIFY(!completer->popup()->frameGeometry().contains(window.mapToGlobal(at)));
        QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, at);
        QTRY_VERIFY(!completer->popup()->isVisible());
        if (aim == get)
            QCOMPARE(clicks, 1);
        else
            QTRY_VERIFY(next->hasFocus());
        QCOMPARE(account->text(), QString()); // nothing chosen by the closing click
    }

    // A click on a suggestion still chooses it.
    void clickInTheListChooses() {
        QWidget window;
        auto* col = new QVBoxLayout(&window);
        auto* account = new QLineEdit(&window);
        col->addWidget(account);
        col->addStretch(1);
        QStringListModel codes({QStringLiteral("CUST01"), QStringLiteral("CUST02")});
        auto* completer = new QCompleter(&codes, account);
        completer->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
        account->setCompleter(completer);
        app::ui_kit::ui::letClicksPassSuggestionPopup(completer);
        window.resize(300, 300);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        account->setFocus();
        completer->complete();
        QTRY_VERIFY(completer->popup()->isVisible());
        QAbstractItemView* list = completer->popup();
        const QRect second = list->visualRect(list->model()->index(1, 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, second.center());
        QTRY_COMPARE(account->text(), QStringLiteral("CUST02"));
        QVERIFY(!list->isVisible());
    }
};

QTEST_MAIN(TestClickThroughPopup)
#include "test_click_through_popup.moc"
