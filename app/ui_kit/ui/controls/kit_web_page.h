#pragma once

#include "app/ui_kit/links/web_origin_policy.h"

#include <QWebEnginePage>

class QWebEngineProfile;

namespace app::ui_kit::ui {

// The page every embedded web view of the program uses: permission questions, certificate
// errors, downloads and yes-or-no questions are refused unless they come from one of the firm's
// origins.
class KitWebPage : public QWebEnginePage {
    Q_OBJECT
public:
    KitWebPage(QWebEngineProfile* profile, WebOriginPolicy policy, QObject* parent = nullptr);
    const WebOriginPolicy& policy() const { return m_policy; }

    // Sets the "appFrom" cookie ("a", path "/") for `link` in the profile's cookie store.
    static void storeAppFromCookie(QWebEngineProfile* profile, const QUrl& link);

protected:
    bool javaScriptConfirm(const QUrl& securityOrigin, const QString& msg) override;

private:
    WebOriginPolicy m_policy;
};

} // namespace app::ui_kit::ui
