#pragma once

#include <QColor>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

class QLabel;
class QPainter;
class QVariantAnimation;

namespace engine {
class Clock;
class WindowManagerPlugin;
} // namespace engine

namespace app::ui_kit::paint_math {
class ClockTween;
}

namespace app::ui_kit::ui {

// The change pill's drawing, for the widget below and for grids that paint their cells: `shown`
// (arrow included) centred with 6 px at both sides in `ink`, cut with an ellipsis, on the sign
// colour at 14 % with 4-px corners when filled.
void paintChangePill(QPainter& p, const QRectF& box, const QString& shown, const QColor& sign,
                     bool filled, const QColor& ink, const QFont& font);
// The laid-out width of "▲ +10.00" in `font` plus 12, measured once per font.
int measureChangePillWidth(const QFont& font);
// The width of the pill showing `shown`: its text plus 12, at least measureChangePillWidth.
int changePillWidth(const QFont& font, const QString& shown);

// A signed change with ▲ or ▼ in the rising or falling colour; pills of one style share one
// minimum width so that a column of them lines up.
class ChangePill : public QWidget {
    Q_OBJECT
public:
    ChangePill(const QString& text, double change, bool filled = false, QWidget* parent = nullptr);
    QString shownText() const { return m_shown; }
    QColor signColour() const;
    void setTextColour(std::optional<QColor> c) {
        m_textColour = c;
        update();
    }
    QSize sizeHint() const override;
    // The laid-out width of "▲ +10.00" in the pill's style plus 12.
    int minimumPillWidth() const;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    double m_change;
    bool m_filled;
    QString m_shown;
    std::optional<QColor> m_textColour;
};

// A tab label with a count badge ("99+" above 99, none at 0).
class CountTabItem : public QWidget {
    Q_OBJECT
public:
    CountTabItem(int index, const QString& label, int count, bool selected,
                 std::function<void(int)> onTap, QWidget* parent = nullptr);
    // Label and badge ease between the two looks over 260 ms once the tab is shown.
    static constexpr int kStyleMs = 260;
    QString badgeText() const;
    void setCount(int count);
    void setSelected(bool selected);
    bool isSelected() const { return m_selected; }
    void setClock(engine::Clock& clock);
    // 0 not selected .. 1 selected, as shown at this moment.
    double selectedness() const;
    QColor shownLabelColour() const;
    int shownLabelWeight() const;
    // The label's font at the tab's width: a size smaller, down to kMinLabelPixels, where the
    // whole label and its badge would not fit otherwise.
    static constexpr int kLabelPixels = 13;
    static constexpr int kMinLabelPixels = 10;
    QFont shownLabelFont() const;
    // The room the label has beside its badge.
    double labelRoom() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;

private:
    int m_index;
    QString m_label;
    int m_count;
    bool m_selected;
    std::function<void(int)> m_onTap;
    paint_math::ClockTween* m_style;
};

// One market alert: a coloured bar, the message in its colour, the time; tinted on hover.
class AlertRow : public QWidget {
    Q_OBJECT
public:
    AlertRow(const QString& time, const QString& message, const QColor& colour,
             QWidget* parent = nullptr);
    QString timeText() const;
    bool isHovered() const { return m_hover; }
    QColor currentFill() const;
    // As tall as its message wrapped into the row's width, however many lines that takes.
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QStringList messageLines(double width) const;
    // The space above and below the text: 6, or less in a short list.
    void setVerticalPadding(double padding);
    double verticalPadding() const { return m_vertical; }

protected:
    void paintEvent(QPaintEvent*) override;
    void enterEvent(QEnterEvent*) override;
    void leaveEvent(QEvent*) override;

private:
    QRectF messageRect(double width) const;
    double lineHeight() const;

    QString m_time;
    QString m_message;
    QColor m_colour;
    double m_vertical = 6;
    bool m_hover = false;
    double m_t = 0;
    QVariantAnimation* m_anim;
};

// A frosted card: the tint at 72 % with a hairline outline; the shadowed form adds a deep drop
// shadow (stronger in dark themes).
class GlassCard : public QWidget {
    Q_OBJECT
public:
    GlassCard(QWidget* content, double radius, const QColor& tint, bool shadowed = false,
              QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    double m_radius;
    QColor m_tint;
    bool m_shadowed;
};

// The workspace's background: the surface colour ("Classic") or the lit glass look.
class WorkspaceBackground : public QWidget {
    Q_OBJECT
public:
    explicit WorkspaceBackground(QWidget* content, bool glassMode = false,
                                 QWidget* parent = nullptr);
    void setGlassMode(bool on);
    bool glassMode() const { return m_glass; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    bool m_glass;
};

// The close and minimise buttons of the frameless windows.
class CaptionButton : public QWidget {
    Q_OBJECT
public:
    enum class Kind { close, minimize };
    CaptionButton(Kind kind, engine::WindowManagerPlugin* windowManager,
                  std::function<void()> onTap = {}, QSize size = QSize(20, 20),
                  QWidget* parent = nullptr);
    // The hover fill fades in and out over 100 ms.
    static constexpr int kHoverMs = 100;
    bool isHovered() const { return m_hover; }
    void setClock(engine::Clock& clock);
    QColor hoverFill() const;

protected:
    void paintEvent(QPaintEvent*) override;
    void enterEvent(QEnterEvent*) override;
    void leaveEvent(QEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;

private:
    Kind m_kind;
    QPointer<engine::WindowManagerPlugin> m_wm;
    std::function<void()> m_onTap;
    bool m_hover = false;
    paint_math::ClockTween* m_fill;
};

// The layer above every route that shows the update card while an update runs. Without content
// it lies over its parent instead: hidden while idle, else covering the parent whatever its size.
class UpdateOverlayHost : public QWidget {
    Q_OBJECT
public:
    enum class Stage { idle, downloading, installing, failed };
    UpdateOverlayHost(QWidget* content, QWidget* banner, QWidget* parent = nullptr);
    void setStage(Stage stage);
    Stage stage() const { return m_stage; }
    bool layerShown() const;
    QWidget* banner() const { return m_banner; }

protected:
    void resizeEvent(QResizeEvent*) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void coverParent();
    QWidget* m_layer;
    QWidget* m_banner;
    bool m_overParent;
    Stage m_stage = Stage::idle;
};

// A non-scrolling grid of two columns sized to its rows.
class TwoColumnGrid : public QWidget {
    Q_OBJECT
public:
    TwoColumnGrid(int count, const std::function<QWidget*(int)>& builder, int rowSpacing,
                  int columnSpacing, QWidget* parent = nullptr);
};

} // namespace app::ui_kit::ui
