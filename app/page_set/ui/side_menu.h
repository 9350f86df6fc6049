#pragma once

#include "app/page_set/base_page_controller.h"

#include <QWidget>

class QListWidget;

namespace app::page_set::ui {

// The side menu over a black barrier at 50 %: the entries with their pictures. A tap on the
// barrier or Escape closes it; a click or Enter on an entry runs it (the controller closes the
// menu first).
class SideMenu final : public QWidget {
    Q_OBJECT
public:
    SideMenu(BasePageController& controller, QWidget* window);
    QListWidget* list() const { return m_list; }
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
    BasePageController& m_c;
    QWidget* m_panel;
    QListWidget* m_list;
    bool m_closing = false;
};

} // namespace app::page_set::ui
