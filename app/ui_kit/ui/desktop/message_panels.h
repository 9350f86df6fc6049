#pragma once

#include <QColor>
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <vector>

class QAbstractButton;
class QFrame;
class QLineEdit;
class QStackedWidget;
class QVBoxLayout;
class QVariantAnimation;

namespace engine {
class Clock;
}
namespace app::ui_kit::paint_math {
class ClockTween;
}

namespace app::ui_kit::ui {

class AppButton;
class CrossFadeStack;
class CountTabItem;
class ChoiceChipRow;

struct AlertEntry {
    QString time;
    QString text;
    QColor colour;
};

// Workspace panel "Message Window": "Market Alerts" (newest first) and "Notifications" for one
// account, behind a two-tab header whose highlight slides to the selected tab.
class MessageWindowPanel : public QWidget {
    Q_OBJECT
public:
    // The highlight slides in 260 ms; the body cross-fades in 180 ms.
    static constexpr int kSlideMs = 260;
    static constexpr int kBodyFadeMs = 180;
    static constexpr int kHeaderHeight = 44;
    // Below this height the panel is compact: a 30-unit tab strip and thin margins.
    static constexpr int kCompactBelow = 150;
    static constexpr int kCompactHeaderHeight = 30;
    static constexpr int kTightBelow = 100;
    static constexpr int kTightHeaderHeight = 22;
    bool compact() const { return m_compact; }
    explicit MessageWindowPanel(QWidget* parent = nullptr);
    void setClock(engine::Clock& clock);
    CrossFadeStack* body() const;
    CountTabItem* tab(int index) const;

    // Alerts oldest first, as the queue keeps them; the view shows the newest on top.
    void setAlerts(const std::vector<AlertEntry>& alerts);
    // The loaded notification rows (built by the order-status views).
    void setNotifications(const QList<QWidget*>& rows);
    void setOnLoadNotifications(std::function<void(const QString& account)> fn) {
        m_onLoad = std::move(fn);
    }
    void selectTab(int index);
    int selectedTab() const { return m_selected; }
    int alertCount() const { return int(m_alerts.size()); }
    int notificationCount() const { return m_notificationCount; }
    QLineEdit* accountField() const { return m_account; }
    QStringList shownAlertTexts() const;
    int alertSeparatorCount() const;
    double highlightAlignment() const { return m_alignment; }
    bool showsEmptyAlerts() const;
    bool showsEmptyNotifications() const;

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void rebuildAlerts();
    void fitAlertRows();
    void load();

    std::vector<AlertEntry> m_alerts;
    int m_notificationCount = 0;
    int m_selected = 0;
    bool m_compact = false;
    bool m_tight = false;
    double m_alignment = -1;
    paint_math::ClockTween* m_slide;
    QWidget* m_header;
    QList<CountTabItem*> m_tabs;
    CrossFadeStack* m_body;
    QStackedWidget* m_alertStack;
    QVBoxLayout* m_alertList;
    QVBoxLayout* m_notes;
    AppButton* m_get;
    QFrame* m_divider;
    QStackedWidget* m_notificationStack;
    QVBoxLayout* m_notificationList;
    QPointer<QWidget> m_notificationView;
    QLineEdit* m_account;
    std::function<void(const QString&)> m_onLoad;
};

// The narrow bar of the main window's page buttons with "Alt+N" hints by position, and the
// profile button at its foot.
class ToolbarPagesRail : public QWidget {
    Q_OBJECT
public:
    // Makes the button of the page at `position`, given its hint; the rail makes it checkable,
    // parents it and reports its clicks.
    using ButtonFactory =
        std::function<QAbstractButton*(int position, const QString& hint, QWidget* parent)>;
    struct Options {
        // Null: a button with the page's initial.
        ButtonFactory makeButton;
        // Off where the rail lies on a surface of its own (the workspace's frame bar).
        bool paintsSurface = true;
    };

    ToolbarPagesRail(const QStringList& pages, int current, std::function<void(int)> onSelect,
                     QWidget* profileButton = nullptr, QWidget* parent = nullptr);
    ToolbarPagesRail(const QStringList& pages, int current, std::function<void(int)> onSelect,
                     QWidget* profileButton, QWidget* parent, Options options);
    QStringList hints() const { return m_hints; }
    // The page buttons in page order.
    const QList<QAbstractButton*>& buttons() const { return m_buttons; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QStringList m_hints;
    QList<QAbstractButton*> m_buttons;
    bool m_paintsSurface = true;
};

// Panel "Top Thirty Movers": the category chips above the movers table.
class TopMoversPanelFrame : public QWidget {
    Q_OBJECT
public:
    static const QStringList& categories();
    TopMoversPanelFrame(const QString& selected, std::function<void(const QString&)> onSelect,
                        QWidget* table, QWidget* parent = nullptr);
    ChoiceChipRow* chips() const { return m_chips; }

private:
    ChoiceChipRow* m_chips;
};

// Tells the logs tab strip whether it has room for the long tab names (720 px and more).
class LogsTabStripFrame : public QWidget {
    Q_OBJECT
public:
    LogsTabStripFrame(QWidget* strip, std::function<void(bool longNames)> onWidth,
                      QWidget* parent = nullptr);
    static bool longNamesFit(int width) { return width >= 720; }

protected:
    void resizeEvent(QResizeEvent*) override;

private:
    std::function<void(bool)> m_onWidth;
    int m_last = -1;
};

} // namespace app::ui_kit::ui
