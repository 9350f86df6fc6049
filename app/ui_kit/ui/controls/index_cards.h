#pragma once

#include "app/core/format/number_format.h"
#include "app/ui_kit/screen_scale.h"

#include <QColor>
#include <QList>
#include <QPixmap>
#include <QString>
#include <QWidget>
#include <functional>

class QStackedWidget;

namespace engine {
class Clock;
}
namespace app::ui_kit::paint_math {
class ClockTween;
}

namespace app::ui_kit::ui {

class PainterView;

// Built items in rows that wrap; each new line overlaps the one above by 10 (a run spacing of
// -10), as the chip clouds of the filter sheets want.
class WrapRow : public QWidget {
    Q_OBJECT
public:
    static constexpr int kRunSpacing = -10;
    static constexpr int kTapBand = 8;
    WrapRow(int count, const std::function<QWidget*(int)>& builder, int spacing = 10,
            QWidget* parent = nullptr);
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    // The box of each item at `width`, in order (the item itself is kTapBand inside, top and
    // bottom).
    QList<QRect> itemRects(int width) const;

protected:
    void resizeEvent(QResizeEvent*) override;

private:
    QList<QWidget*> m_items;
    int m_spacing;
};

// An index summary card: a circle with the name, then "Vol." and "Val." in compact form.
class VolumeValueCard : public QWidget {
    Q_OBJECT
public:
    struct Entry {
        QString name;
        QString volume; // numbers as the server sends them
        QString value;
    };
    static constexpr int kWidth = 175;
    explicit VolumeValueCard(const Entry& entry, ScreenScale scale = {}, QWidget* parent = nullptr);
    const Entry& entry() const { return m_entry; }
    QString volumeText() const;
    QString valueText() const;
    QColor cardColour() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    Entry m_entry;
    ScreenScale m_scale;
};

// One index of the slider, as the market screens hand it over.
struct CompactIndexEntry {
    QString code;
    double current = 0;
    double change = 0;
    double changePercent = 0;
};

using core::parenPercentText;

// One index on one line: a coloured bar, the code, the value and the change with its percentage,
// in the change colour; 5 % of the screen height.
class CompactIndexCard : public QWidget {
    Q_OBJECT
public:
    CompactIndexCard(const QList<CompactIndexEntry>& rows, int index, int screenHeight,
                     QWidget* parent = nullptr);
    QString codeText() const;
    QString valueText() const;
    QString changeText() const;
    QColor changeColour() const;
    // New figures for the same card (a feed refresh), drawn at the next paint.
    void setEntry(const CompactIndexEntry& entry);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    CompactIndexEntry m_entry;
    int m_height;
};

// A horizontal page view of the indices. On the home tab each page is the home page's index
// chart card (built by the market screens) and the slider is 472 high; on any other tab each
// page is a CompactIndexCard and the slider is 5 % of the screen height. Left and Right, the
// wheel and a horizontal drag turn the pages; every turn reports the new index. A turn slides
// the new page in from the side it lies on over 300 ms (ease), on the window's clock.
// New rows for as many indices as there are pages update the pages in place, so a card that
// animates its figures goes on from what it showed.
class IndexSliderCarousel : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHomeHeight = 472;
    static constexpr int kSlideMs = 300;
    struct Options {
        bool homeTab = false;
        int screenHeight = 1080;
        ScreenScale scale;
        std::function<QWidget*(int index)> chartCard; // the home tab's page
        // Gives a home page built by chartCard the row's new figures; none: pages are rebuilt.
        std::function<void(QWidget* page, int index)> refreshCard;
        // False on a tall page in a scrolling screen: an up/down wheel then scrolls the screen,
        // and only a sideways wheel turns the pages.
        bool verticalWheelTurns = true;

        // Compact cards, 5 % of a screen `screenHeight` high.
        static Options compact(int screenHeight) {
            Options o;
            o.screenHeight = screenHeight;
            return o;
        }
        // The home tab's pages, built by `chartCard`.
        static Options home(std::function<QWidget*(int index)> chartCard) {
            Options o;
            o.homeTab = true;
            o.chartCard = std::move(chartCard);
            return o;
        }
    };
    IndexSliderCarousel(const QList<CompactIndexEntry>& rows, std::function<void(int)> onPageChange,
                        int selectedIndex, Options options, QWidget* parent = nullptr);
    int currentIndex() const;
    int pageCount() const;
    void goToPage(int index);
    // The pages again from new rows (a feed refresh), showing `selectedIndex` without a slide;
    // a slide that runs goes on over them.
    void setRows(const QList<CompactIndexEntry>& rows, int selectedIndex);
    QWidget* page(int index) const;
    QSize sizeHint() const override;
    void setClock(engine::Clock& clock);
    // The horizontal offset of the page being left, in pixels (0 when no slide runs).
    double slideOffset() const;

protected:
    void keyPressEvent(QKeyEvent*) override;
    void wheelEvent(QWheelEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;

private:
    void paintSlide(QPainter& p, QSizeF size);
    void buildPages(const QList<CompactIndexEntry>& rows, int selectedIndex);

    QStackedWidget* m_pages;
    std::function<void(int)> m_onPageChange;
    Options m_options;
    int m_height;
    int m_pressX = -1;
    paint_math::ClockTween* m_slide;
    PainterView* m_slideView;
    QPixmap m_leaving;
    QPixmap m_entering;
    int m_direction = 1; // 1: the new page comes from the right
};

} // namespace app::ui_kit::ui
