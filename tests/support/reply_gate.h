#pragma once

#include <QObject>

// Holds a fake service's answers back until the test lets them through: while `closed`, the fake
// awaits opened() before it answers (co_await qCoro(gate, &ReplyGate::opened)). Lets a test put
// a second request in flight, or change the screen, before the first answer arrives.
// A test program that uses it lists this header among its sources (it needs moc).
class ReplyGate : public QObject {
    Q_OBJECT
public:
    bool closed = false;
    // Lets every held answer go on; later answers pass straight through.
    void open() {
        closed = false;
        Q_EMIT opened();
    }
Q_SIGNALS:
    void opened();
};
