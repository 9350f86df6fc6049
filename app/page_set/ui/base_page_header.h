#pragma once

#include <QWidget>
#include <functional>

class QLabel;
class QToolButton;

namespace app::connections {
class ServerLinks;
}
namespace app::ui_kit::ui {
class AppImage;
class LottieView;
} // namespace app::ui_kit::ui

namespace app::page_set::ui {

// What the home header shows besides the links: the user and the unread alerts.
struct HeaderState {
    QString userName;
    int unreadAlerts = 0;
};

// The top bar of the page set's home: the firm logo, the user's name, the market state, the
// connection tile (server and feed links), the symbol-search tile and the bell. It owns no state;
// it follows the links and is told of the rest.
class BasePageHeader final : public QWidget {
    Q_OBJECT
public:
    struct Actions {
        std::function<void()> openSearch;
        std::function<void()> openNotifications; // the bell; clears the unread count first
    };
    BasePageHeader(connections::ServerLinks& links, Actions actions, QWidget* parent = nullptr);

    void setState(const HeaderState& state);
    // "MKT: " and the state, or "—" while none is known.
    QString marketLineText() const;
    // The two lines the connection tile explains itself with.
    QStringList connectionTipLines() const;
    // The same lines as the tooltip shows them: each bullet in its link's colour.
    QString connectionTipHtml() const;
    ui_kit::ui::AppImage* serverIcon() const { return m_serverIcon; }
    ui_kit::ui::AppImage* feedIcon() const { return m_feedIcon; }
    // The pulse before the market line, shown in the states that take orders.
    bool statusAnimationShown() const;
    QToolButton* connectionTile() const { return m_connection; }
    QToolButton* searchTile() const { return m_search; }
    QToolButton* bell() const { return m_bell; }
    bool badgeShown() const { return m_state.unreadAlerts > 0; }

private:
    void sync();

    connections::ServerLinks& m_links;
    Actions m_actions;
    HeaderState m_state;
    QLabel* m_user;
    QLabel* m_market;
    QToolButton* m_connection;
    QToolButton* m_search;
    QToolButton* m_bell;
    ui_kit::ui::AppImage* m_serverIcon;
    ui_kit::ui::AppImage* m_feedIcon;
    ui_kit::ui::LottieView* m_status;
    QWidget* m_dot;
};

} // namespace app::page_set::ui
