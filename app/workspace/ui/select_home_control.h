#pragma once

#include "app/workspace/home_presets.h"

#include <QAbstractButton>
#include <QFrame>
#include <QPointer>
#include <QToolButton>

#include <functional>

namespace app::workspace {
class DesktopWorkspaceController;
}

namespace app::workspace::ui {

// One preset of the "Select Home" menu: a miniature of the layout the preset gives, an accent
// border and a check mark when it is the current preset.
class HomePresetTile : public QAbstractButton {
    Q_OBJECT
public:
    HomePresetTile(const DesktopWorkspaceController& workspace, DHomeLayout preset,
                   QWidget* parent = nullptr);
    DHomeLayout preset() const { return m_preset; }
    bool isCurrent() const;
    QSize sizeHint() const override { return {236, 133}; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    const DesktopWorkspaceController& m_workspace;
    DHomeLayout m_preset;
};

// The drop-down of four tiles in two rows: Classic and Trader Desk, Analyst and Portfolio Desk.
class SelectHomeMenu : public QFrame {
    Q_OBJECT
public:
    SelectHomeMenu(const DesktopWorkspaceController& workspace, QWidget* parent = nullptr);
    QList<HomePresetTile*> tiles() const { return m_tiles; }

Q_SIGNALS:
    void chosen(app::workspace::DHomeLayout preset);
    void visibilityChanged(bool shown);

protected:
    void showEvent(QShowEvent*) override;
    void hideEvent(QHideEvent*) override;

private:
    QList<HomePresetTile*> m_tiles;
};

// The "Select Home" control of the top bar: the current preset's label; a click opens the
// preset menu, a second click closes it without applying anything; a tile applies its preset.
class SelectHomeControl : public QToolButton {
    Q_OBJECT
public:
    using Apply = std::function<void(DHomeLayout)>;
    SelectHomeControl(DesktopWorkspaceController& workspace, Apply apply,
                      QWidget* parent = nullptr);
    SelectHomeMenu* menu() const { return m_menu; }
    void toggleMenu();
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    static constexpr int kPadding = 10;
    void refresh();

    DesktopWorkspaceController& m_workspace;
    Apply m_apply;
    SelectHomeMenu* m_menu;
    bool m_justClosed = false;
};

} // namespace app::workspace::ui
