#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

class QLineEdit;

namespace app::ui_kit::ui {

// An account field that the account list fills (the single account, or the default account the
// list stores) says "Loading accounts…" while it is empty and the list is on its way; its own
// placeholder comes back once the list has come. The owner calls refresh() when the list's
// loading state changes.
class AccountsLoadingNotice final : public QObject {
    Q_OBJECT
public:
    static inline const QString kText = QStringLiteral("Loading accounts…");

    AccountsLoadingNotice(QLineEdit* field, std::function<bool()> loading);
    void refresh();
    bool shown() const { return m_shown; }

private:
    QPointer<QLineEdit> m_field;
    std::function<bool()> m_loading;
    QString m_placeholder;
    bool m_shown = false;
};

} // namespace app::ui_kit::ui
