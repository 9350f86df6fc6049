#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

namespace app::core::ui {

// Popups (menus, suggestion lists, drop-downs) and dialogs are windows of their own, and a window
// does not inherit its parent's palette or font: left alone they open as the platform's light
// default widgets in the dark terminal. This filter gives every one of them that is opened from
// the root's window the window's palette and font as it is shown, so they follow a theme switch
// too. Menus and lists get the row selection of the theme. A popup whose palette its owner chose
// itself is left as it is.
class PopupThemeFollower : public QObject {
    Q_OBJECT
public:
    explicit PopupThemeFollower(QWidget* root);
    ~PopupThemeFollower() override;

    // The window `w` was opened from (through its parent, else the widget it serves), or null.
    static QWidget* ownerWindowOf(const QWidget* w);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void dress(QWidget* popup);

    QPointer<QWidget> m_root;
};

} // namespace app::core::ui
