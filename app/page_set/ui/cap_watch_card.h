#pragma once

#include "app/watch/cap_lock.h"

#include <QColor>
#include <QWidget>

class QGridLayout;
class QLabel;

namespace app::core {
class LogoImageCache;
}

namespace app::ui_kit::ui {
class SymbolLogo;
}

namespace app::page_set::ui {

// One symbol of the Cap Watch page: a strip in the list's colour at the left (green at the upper
// cap, red at the lower lock), the symbol with its logo, the price and the volume in brackets,
// and the day's traded volume. The colours are the theme's and follow a theme switch.
class CapWatchCardBody final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kStripWidth = 8;
    static constexpr int kStripHeight = 110;
    static constexpr int kLogoSize = 30;
    static constexpr int kTextLeft = kStripWidth + 4;

    CapWatchCardBody(bool upper, const watch::CapWatchItem& item, core::LogoImageCache* logos,
                     QWidget* parent = nullptr);

    QColor stripColour() const;
    QLabel* symbolLabel() const { return m_symbol; }
    QLabel* priceLabel() const { return m_price; }
    QLabel* volumeLabel() const { return m_volume; }
    QLabel* tradedLabel() const { return m_traded; }
    ui_kit::ui::SymbolLogo* logo() const { return m_logo; }

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void recolour();

    bool m_upper;
    QLabel* m_symbol;
    QLabel* m_price;
    QLabel* m_volume;
    QLabel* m_traded;
    QGridLayout* m_second;
    ui_kit::ui::SymbolLogo* m_logo;
};

// The body in the kit's card, `height` high.
QWidget* makeCapWatchCard(bool upper, const watch::CapWatchItem& item, core::LogoImageCache* logos,
                          int height);

} // namespace app::page_set::ui
