#pragma once

#include "app/page_set/base_page_controller.h"

#include <QWidget>

namespace app::page_set::ui {

class MenuTile;

// The side menu over a black barrier at 50 %: the entries as menu tiles, two to a row. A tap on
// the barrier or Escape closes it; a click or Enter on a tile runs its entry (the controller
// closes the menu first); the arrows move between tiles.
class SideMenu final : public QWidget {
    Q_OBJECT
public:
    SideMenu(BasePageController& controller, QWidget* window);
    MenuTile* tile(int index) const;
    QStringList entryTitles() const;

Q_SIGNALS:
    void closed();

public Q_SLOTS:
    void dismiss();

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void keyPressEvent(QKeyEvent*) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void place();
    void moveFocus(int from, int step);
    BasePageController& m_c;
    QWidget* m_panel;
    QList<MenuTile*> m_tiles;
    bool m_closing = false;
};

} // namespace app::page_set::ui
