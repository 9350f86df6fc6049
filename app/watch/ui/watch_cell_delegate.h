#pragma once

#include "app/watch/watch_appearance.h"

#include <QColor>
#include <QStyledItemDelegate>

namespace app::watch {

// The colours of the market-watch cells: the user's role colours where set, else the built-in
// light or dark shade chosen by the palette's brightness; backgrounds come from the palette.
struct WatchCellColours {
    QColor positive, negative, bid, ask, neutral, text, hint, background, flashText;
    static WatchCellColours from(const QPalette& palette, const WatchAppearance& appearance);
    QColor forTone(int tone) const;
};

// Paints the model's cached texts and flash backgrounds. No formatting happens while painting.
class WatchCellDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    WatchCellDelegate(const WatchAppearance& appearance, QObject* parent = nullptr);
    void paint(QPainter* p, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    // Called when the palette or the appearance changes.
    void refreshColours(const QPalette& palette);

private:
    const WatchAppearance& m_appearance;
    WatchCellColours m_colours;
};

} // namespace app::watch
