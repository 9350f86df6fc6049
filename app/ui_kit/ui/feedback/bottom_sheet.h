#pragma once

#include "app/ui_kit/ui/controls/date_wheel.h"

#include <QColor>
#include <QWidget>
#include <functional>

namespace engine {
class Clock;
}
namespace app::ui_kit::paint_math {
class ClockTween;
}

namespace app::ui_kit::ui {

// A modal sheet that rises from the bottom of the window over a dimming barrier. A click on the
// barrier ("Close Bottom Sheet") or Escape closes it; the sheet then slides down and is gone.
class BottomSheet : public QWidget {
    Q_OBJECT
public:
    static constexpr int kOpenMs = 250;
    static constexpr int kCloseMs = 200;
    struct Options {
        QColor background;    // a surface colour of the theme
        double topRadius = 0; // 30 for the filter, login and watch-list sheets
    };
    BottomSheet(QWidget* window, QWidget* content, Options options, engine::Clock& clock);

    void dismiss();
    bool isClosing() const { return m_closing; }
    // 0 hidden below the window .. 1 fully risen.
    double riseValue() const;
    QWidget* sheet() const { return m_sheet; }
    QWidget* content() const { return m_content; }

Q_SIGNALS:
    void closed();

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void keyPressEvent(QKeyEvent*) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void place();

    QWidget* m_sheet;
    QWidget* m_content;
    Options m_options;
    paint_math::ClockTween* m_rise;
    bool m_closing = false;
};

// Opens a modal bottom sheet on `window` with the built content.
BottomSheet* showAppBottomSheet(QWidget* window, QWidget* content, BottomSheet::Options options,
                                engine::Clock& clock);

// The date sheet: a DateWheelSheetBody on the theme's surface colour.
BottomSheet* openDateWheelSheet(QWidget* window, engine::Clock& clock, const QDateTime& initial,
                                WheelDateMode mode, std::function<void(const QDateTime&)> onChange);

} // namespace app::ui_kit::ui
