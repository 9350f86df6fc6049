/*
 * Drives a MessageWindowQueue on a fake clock and checks what reaches a MessageWindowList, and
 * when. Appended lines wait in the queue and land in the list under one changed signal, 150 ms
 * after the first of them. Time moves only through advance(), so no test really waits. setTarget()
 * has to come before a batch falls due, or its lines are lost.
 */
#include "app/order_status/message_window.h"
#include "engine/api/clock.h"

#include <QtTest>

using namespace app::order_status;

class TestMessageWindow : public QObject {
    Q_OBJECT
private slots:
    void linesOf150msReachTheListAsOneUpdate();
    void listKeepsTheNewest1000();
    void linesWithoutAListAreDropped();
};

void TestMessageWindow::linesOf150msReachTheListAsOneUpdate() {
    engine::FakeClock clock(QDateTime(QDate(2026, 1, 5), QTime(14, 3, 27)));
    MessageWindowList list;
    MessageWindowQueue queue(clock);
    queue.setTarget(&list);
    QSignalSpy changed(&list, &MessageWindowList::changed);

    queue.appendMessageWindowEntry("first", 0xFF000001);
    clock.advance(100);
    queue.appendMessageWindowEntry("second", 0xFF000002);
    // 100 + 49 = 149 ms since the first line, one short of the batch. The second line must not
    // restart the wait, or the single millisecond below would not deliver both.
    clock.advance(49);
    QCOMPARE(changed.count(), 0);
    QCOMPARE(queue.pendingCount(), 2);
    clock.advance(1);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(list.entries().size(), 2);
    QCOMPARE(list.entries().at(0).text, QStringLiteral("first"));
    QCOMPARE(list.entries().at(1).text, QStringLiteral("second"));
    QCOMPARE(list.entries().at(1).colour, 0xFF000002u);
    QCOMPARE(list.entries().at(0).timeText, QStringLiteral("01/05/2026 02:03:27 PM"));

    // The next line arms a new batch of its own.
    queue.appendMessageWindowMsg({{"msg", "from a notice"}}, 0xFF000003);
    clock.advance(150);
    QCOMPARE(changed.count(), 2);
    QCOMPARE(list.entries().last().text, QStringLiteral("from a notice"));
    clock.advance(1000);
    QCOMPARE(changed.count(), 2); // an idle queue announces nothing
}

void TestMessageWindow::listKeepsTheNewest1000() {
    engine::FakeClock clock;
    MessageWindowList list;
    MessageWindowQueue queue(clock);
    queue.setTarget(&list);
    QSignalSpy changed(&list, &MessageWindowList::changed);
    for (int i = 0; i < 1005; ++i)
        queue.appendMessageWindowEntry(QString::number(i), 0);
    clock.advance(150);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(list.entries().size(), 1000);
    QCOMPARE(list.entries().first().text, QStringLiteral("5"));
    QCOMPARE(list.entries().last().text, QStringLiteral("1004"));
    queue.appendMessageWindowEntry("one more", 0);
    clock.advance(150);
    QCOMPARE(list.entries().size(), 1000);
    QCOMPARE(list.entries().first().text, QStringLiteral("6"));
}

void TestMessageWindow::linesWithoutAListAreDropped() {
    engine::FakeClock clock;
    MessageWindowQueue queue(clock);
    queue.appendMessageWindowEntry("lost", 0);
    clock.advance(150);
    QCOMPARE(queue.pendingCount(), 0);
    // The line was discarded when its batch fell due rather than kept for a later target, so a
    // list attached now stays empty.
    MessageWindowList list;
    queue.setTarget(&list);
    clock.advance(150);
    QVERIFY(list.entries().isEmpty());
}

QTEST_GUILESS_MAIN(TestMessageWindow)
#include "test_message_window.moc"
