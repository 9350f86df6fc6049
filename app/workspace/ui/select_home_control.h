#pragma once

#include "app/workspace/home_presets.h"

#include <QAbstractButton>
#include <QFrame>
#include <QPointer>
#include <QToolButton>

#include <functional>

namespace app::ui_kit::ui {
class PanelPreviewView;
}

namespace app::workspace {
class DesktopWorkspaceController;
}

namespace app::workspace::ui {

// One preset of the "Select Home" menu: the layout the preset gives, each panel drawn by the
// kit's panel preview where the preset puts it, an accent border and a check mark when it is the
// current preset.
class HomePresetTile : public QAbstractButton {
    Q_OBJECT
public:
    HomePresetTile(const DesktopWorkspaceController& workspace, DHomeLayout preset,
                   QWidget* parent = nullptr);
    DHomeLayout preset() const { return m_preset; }
    bool isCurrent() const;
    QSize sizeHint() const override { return {236, 133}; }
    // Lays the previews out again with the split fractions and theme colours in effect.
    void syncPreviews();
    QList<app::ui_kit::ui::PanelPreviewView*> previews() const { return m_previews; }

protected:
    void paintEvent(QPaintEvent*) override;
    void showEvent(QShowEvent*) override;

private:
    QRectF cellRect(const QRectF& unit) const;
    const DesktopWorkspaceController& m_workspace;
    DHomeLayout m_preset;
    QList<app::ui_kit::ui::PanelPreviewView*> m_previews;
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
