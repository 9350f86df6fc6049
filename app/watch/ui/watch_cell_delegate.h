#pragma once

#include "app/watch/watch_appearance.h"

#include <QColor>
#include <QGlyphRun>
#include <QHash>
#include <QRawFont>
#include <QStaticText>
#include <QStyledItemDelegate>
#include <array>
#include <optional>

namespace app::watch {

class WatchGridModel;

// Relative luminance (0 black .. 1 white) of a colour, for black-or-white text on it.
double watchLuminance(const QColor& c);

// The colours of the market-watch cells: the user's role colours where set, else the built-in
// light or dark shade chosen by the palette's brightness; backgrounds come from the palette.
struct WatchCellColours {
    QColor positive, negative, bid, ask, neutral, text, hint, background, border;
    static WatchCellColours from(const QPalette& palette, const WatchAppearance& appearance);
    const QColor& forTone(int tone) const;
};

// Paints the model's cached texts and flash backgrounds. No formatting happens while painting.
class WatchCellDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    WatchCellDelegate(const WatchAppearance& appearance, QObject* parent = nullptr);
    void paint(QPainter* p, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    // The same for one cell of a market-watch model, without an item option: the grid's own
    // paint loop calls it for every cell it repaints.
    void paintCell(QPainter* p, QRect rect, const WatchGridModel& model, int row, int column,
                   bool selected, const QPalette& palette) const;
    // The typed symbol reaches the model on the next event-loop turn: handling it rebuilds the
    // rows, which must not happen while the view still holds the editor of the old row.
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;
    // Whether a flashing cell that is not selected is covered by its flash's fill, so that
    // nothing needs painting under it.
    bool flashCoversCell() const {
        return m_flash.up.alpha() == 255 && m_flash.down.alpha() == 255;
    }
    // Called when the palette, the font or the appearance changes.
    void refresh(const QPalette& palette, const QFont& font);
    // A colour over every cell of the row with this key (a revealed row's flash); none removes it.
    void setRowTint(const QString& rowKey, std::optional<QColor> colour);
    std::optional<QColor> rowTint(const QString& rowKey) const;

private:
    const WatchAppearance& m_appearance;
    WatchCellColours m_colours;
    struct FlashFills {
        QColor up, down;
        // The figures on each fill: the theme's readable ink on it.
        QColor upInk, downInk;
    };
    FlashFills m_flash;              // over the cells' background
    FlashFills m_flashOverSelection; // translucent, over whatever the selection drew
    const QStaticText& staticText(const QString& text, bool bold) const;
    void paintBorders(QPainter* p, const QRect& r) const;
    QFont m_font, m_bold;
    // Laid-out texts by content: prices repeat across cells and ticks, and drawing a laid-out
    // text skips the shaping that dominates painting a cell.
    mutable QHash<QString, QStaticText> m_texts[2];
    // Numbers, times and percentages are drawn from the glyphs of their characters laid out once
    // per font: a volume or a time seen for the first time then costs no shaping either. Used
    // only where the font, checked when set, draws a run of these characters exactly as laying
    // out the text draws it (no kerning, nothing combined); other texts take the cache above.
public:
    struct NumberGlyphs {
        static constexpr int kMaxLength = 48;
        bool usable = false;
        QRawFont font;
        double baseline = 0; // of the text's top
        double height = 0;   // of the laid-out line, as the cache's texts have it
        std::array<quint32, 128> glyph{};
        std::array<double, 128> advance{};
        std::array<bool, 128> covered{};
        static NumberGlyphs of(const QFont& font);
        // The glyphs and their positions (from the text's top left) of a covered text, and its
        // width; false when a character is not covered or the text is too long.
        bool layOut(const QString& text, quint32* glyphs, QPointF* positions, double& width) const;
    };
    const NumberGlyphs& numberGlyphs(bool bold) const { return m_numbers[bold ? 1 : 0]; }

private:
    NumberGlyphs m_numbers[2];
    mutable std::array<quint32, NumberGlyphs::kMaxLength> m_runGlyphs{};
    mutable std::array<QPointF, NumberGlyphs::kMaxLength> m_runPositions{};
    mutable QGlyphRun m_run;
    QHash<QString, QColor> m_rowTints;
};

} // namespace app::watch
