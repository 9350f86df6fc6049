#pragma once

#include "app/connections/market_phase.h"

#include <QColor>
#include <QPointer>
#include <QWidget>

class QLabel;

namespace app::connections {

class ServerLinks;

// The desktop status bar: the signed-in user, the exchange phase, and the OMS (message server)
// and feed server links, each item following its flag.
class ConnectionStatusBar : public QWidget {
    Q_OBJECT
public:
    explicit ConnectionStatusBar(ServerLinks& links, QWidget* parent = nullptr);

    void setUserId(const QString& userId);

    // The shown texts and colours, for tests and accessibility.
    QString userText() const;
    bool isUserShown() const;
    QString phaseText() const;
    QString omsText() const;
    QString feedText() const;
    QColor omsColor() const;
    QColor feedColor() const;
    QColor phaseColor() const;

    // State colours, with a shade for light and one for dark themes (amber has one).
    static QColor connectedColor(bool dark);
    static QColor disconnectedColor(bool dark);
    static QColor toneColor(PhaseTone tone, bool dark);

private:
    void refresh();
    bool isDark() const;
    static void paintValue(QLabel* dot, QLabel* value, const QColor& c);

    QPointer<ServerLinks> m_links;
    QWidget* m_userItem = nullptr;
    QLabel* m_user = nullptr;
    QLabel* m_phase = nullptr;
    QLabel* m_omsDot = nullptr;
    QLabel* m_oms = nullptr;
    QLabel* m_feedDot = nullptr;
    QLabel* m_feed = nullptr;
    QColor m_omsColor, m_feedColor, m_phaseColor;
};

} // namespace app::connections
