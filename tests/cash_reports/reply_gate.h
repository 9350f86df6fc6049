#pragma once

#include <QObject>

// Holds a fake service's reply until the test opens it, so that a test can act while a load is
// still running.
class ReplyGate : public QObject {
    Q_OBJECT
Q_SIGNALS:
    void opened();
};
