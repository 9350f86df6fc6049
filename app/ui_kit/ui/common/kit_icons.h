#pragma once

#include <QColor>
#include <QIcon>
#include <QRectF>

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
};

void paintKitIcon(QPainter& p, KitIcon icon, const QRectF& box, const QColor& colour);
QIcon kitIcon(KitIcon icon, const QColor& colour, int size = 24);

} // namespace app::ui_kit::ui
