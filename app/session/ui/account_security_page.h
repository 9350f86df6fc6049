#pragma once

#include <QPointer>
#include <QWidget>

class QLabel;
class QPushButton;
class QHBoxLayout;
class QVBoxLayout;

namespace engine {
class WindowManagerPlugin;
}

namespace app::session {
class AccountSecurityController;
}

namespace app::ui_kit::ui {
class PageCaption;
}

namespace app::session::ui {

class StatusPill;

// The device kind of a bound device's type letter, tested in this order: "Android Device",
// "Ios Device", "Desktop Device", anything else "Web Device".
QString deviceKindLabel(const QString& type);
QString deviceKindImage(const QString& type);

// "ACCOUNT SECURITY" of "/DDeviceBindingConcurrent": the explanation on the left, the shown device
// list with its row actions and "Continue" on the right. It keeps no state of its own.
class AccountSecurityPage : public QWidget {
    Q_OBJECT
public:
    explicit AccountSecurityPage(AccountSecurityController& controller, QWidget* parent = nullptr);

    QLabel* subtitle() const { return m_subtitle; }
    // The header's pill: the number of shown devices and "Signed in" or "Binded".
    StatusPill* countPill() const { return m_count; }
    QPushButton* continueButton() const { return m_continue; }
    QList<QPushButton*> rowActions() const { return m_actions; }

    // The frame of a window without a title bar: a 72-high strip across the top that moves the
    // window when dragged (a double click does nothing) and the 50 by 50 close button 10 in from
    // the top right, which asks the window manager to close the window.
    void setWindowManager(engine::WindowManagerPlugin* windowManager);
    QWidget* dragStrip() const;
    QWidget* closeButton() const;

protected:
    // The theme reaches the page after it was built: "Continue" takes its colours again.
    void changeEvent(QEvent* event) override;

private:
    void rebuildList();
    void applyContinueColour();

    AccountSecurityController& m_c;
    QLabel* m_subtitle = nullptr;
    StatusPill* m_count = nullptr;
    QHBoxLayout* m_header = nullptr;
    QVBoxLayout* m_rows = nullptr;
    QWidget* m_rowsHost = nullptr;
    QPushButton* m_continue = nullptr;
    QList<QPushButton*> m_actions;
    QPointer<ui_kit::ui::PageCaption> m_caption;
};

} // namespace app::session::ui
