#pragma once

#include "app/ui_kit/ui/controls/list_helpers.h"

#include <QAbstractButton>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

namespace app::ui_kit::ui {

// The unread alerts behind every page's bell. The page set's home keeps the count and puts one
// of these among its widgets, so that the bars of the pages opened over it in the same window
// find the same count; a page built alone (a test) has a bell that only shows.
class PageBell final : public QObject {
    Q_OBJECT
public:
    PageBell(std::function<int()> unread, std::function<void()> clearUnread,
             std::function<void()> openNotifications, QObject* parent = nullptr);

    // The bell among the widgets of `window`, none when there is none.
    static PageBell* of(const QWidget* window);

    int unread() const { return m_unread ? m_unread() : 0; }
    // A tap: a count above 0 goes back to 0 (the bars repaint), then the notifications open.
    void tap();

Q_SIGNALS:
    // The count moved; every bell repaints.
    void changed();

private:
    std::function<int()> m_unread;
    std::function<void()> m_clear;
    std::function<void()> m_open;
};

// The shared back button: the packaged back arrow on a round button; a tap hides the keyboard
// (takes the focus from the text field holding it) and runs `back`.
class BackArrowButton final : public RoundIconButton {
    Q_OBJECT
public:
    static constexpr auto kArrow = "assets/vectors/back_arrow.svg";
    explicit BackArrowButton(std::function<void()> back, QWidget* parent = nullptr);
    AppImage* arrow() const { return m_arrow; }

private:
    AppImage* m_arrow;
};

// The bell in its bar form: an icon button (24) in the theme's second text colour, with the
// unread badge (9 x 9, #F08A24, ringed in the bar's colour) over its corner.
class BarBellButton final : public QAbstractButton {
    Q_OBJECT
public:
    explicit BarBellButton(QWidget* parent = nullptr);
    bool badgeShown() const;
    PageBell* source() const { return m_source; }

protected:
    void paintEvent(QPaintEvent*) override;
    void showEvent(QShowEvent*) override;

private:
    void follow(PageBell* bell);
    QPointer<PageBell> m_source;
};

// A page's titled top bar: the back button, the title and, unless the page gives its own actions,
// the bell. It reserves 56 logical pixels whatever toolbar height the page asks for; the toolbar
// (44 unless given) stands centred in it and is cut to it.
class TitledPageBar final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kReservedHeight = 56;
    static constexpr int kDefaultToolbarHeight = 44;

    struct Options {
        // None: the bell alone; an empty list: nothing at the end.
        std::optional<QList<QWidget*>> actions;
        bool centreTitle = false;
        int toolbarHeight = kDefaultToolbarHeight;
    };

    TitledPageBar(QWidget* title, std::function<void()> back, Options options,
                  QWidget* parent = nullptr);
    // The title in the bar's text style.
    TitledPageBar(const QString& title, std::function<void()> back, QWidget* parent = nullptr);
    TitledPageBar(const QString& title, std::function<void()> back, Options options,
                  QWidget* parent = nullptr);

    BackArrowButton* backButton() const { return m_back; }
    QWidget* titleControl() const { return m_title; }
    // The bell when the bar shows it.
    BarBellButton* bell() const { return m_bell; }
    int toolbarHeight() const { return m_toolbarHeight; }

    // The title text of the bar's style: 20, weight 700.
    static QWidget* titleText(const QString& title, QWidget* parent);

private:
    BackArrowButton* m_back;
    QWidget* m_title;
    BarBellButton* m_bell = nullptr;
    int m_toolbarHeight;
};

} // namespace app::ui_kit::ui
