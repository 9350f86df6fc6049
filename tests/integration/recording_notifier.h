#pragma once

#include "app/session/session_ports.h"

#include <QStringList>

namespace integrationtest {

// Answers every question with its confirm button and keeps what was shown.
class RecordingNotifier final : public app::session::Notifier {
public:
    QStringList toasts, dialogs;
    void showToast(const QString& m, int, app::session::ToastTone) override { toasts << m; }
    QCoro::Task<bool> confirm(QString title, QString message, QString, QString) override {
        dialogs << title + QLatin1Char('|') + message;
        co_return true;
    }
    QCoro::Task<> inform(QString title, QString message, QString) override {
        dialogs << title + QLatin1Char('|') + message;
        co_return;
    }
    void showLoadingOverlay() override {}
    void hideLoadingOverlay() override {}
};

} // namespace integrationtest
