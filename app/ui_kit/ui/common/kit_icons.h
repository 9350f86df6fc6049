#pragma once

#include <QColor>
#include <QIcon>
#include <QPalette>
#include <QRectF>
#include <QToolButton>

class QPainter;

namespace app::ui_kit::ui {

// The kit's own line icons, drawn as vector paths in a 24-unit box (rounded caps and joins).
enum class KitIcon {
    info,
    close,
    minus,
    calendar,
    lock,
    eye,
    eyeOff,
    copy,
    errorOutline,
    bellOff,
    mailUnread,
    wallet,
    search,
    check,
    chevronLeft,
    chevronRight,
    phone,
    email,
    web,
    place,
    fullscreen,
    noEntry,
    bell,
    plus,
    list,
    pieChart,
    refresh,
};

void paintKitIcon(QPainter& p, KitIcon icon, const QRectF& box, const QColor& colour);
QIcon kitIcon(KitIcon icon, const QColor& colour, int size = 24);

// A flat button showing a kit icon in a palette role, read at paint time so that it follows
// theme changes.
class KitIconButton : public QToolButton {
    Q_OBJECT
public:
    KitIconButton(KitIcon icon, QPalette::ColorRole role, int iconSize, QWidget* parent = nullptr);
    void setKitIcon(KitIcon icon);
    KitIcon kitIconShown() const { return m_icon; }
    QSize sizeHint() const override { return QSize(m_size + 10, m_size + 6); }

protected:
    void paintEvent(QPaintEvent*) override;
    void enterEvent(QEnterEvent*) override;
    void leaveEvent(QEvent*) override;

private:
    KitIcon m_icon;
    QPalette::ColorRole m_role;
    int m_size;
    bool m_hover = false;
};

} // namespace app::ui_kit::ui
