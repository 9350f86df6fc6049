#pragma once

#include "app/ui_kit/chart_math/chart_geometry.h"
#include "app/ui_kit/screen_scale.h"
#include "app/ui_kit/ui/feedback/loading_overlay.h"
#include "app/ui_kit/ui/paint/animated_marks.h"
#include "engine/api/clock.h"

#include <QColor>
#include <QHash>
#include <QImage>
#include <QPainterPath>
#include <QPointer>
#include <QStaticText>
#include <QWidget>
#include <optional>
#include <vector>

namespace app::ui_kit::paint_math {
class ClockTween;
}

namespace app::ui_kit::ui {

// The kit's painted price chart: a category time axis with labels between ticks, a numeric
// price axis on the right with compact labels and extra range padding, wheel zoom and drag pan
// on each axis, a horizontal crosshair with a point tracker on a long press, and the live price
// tag at the newest point. Candle and line/area forms share everything but the series.
class PriceChart : public QWidget {
    Q_OBJECT
public:
    enum class Kind { candle, lineArea };
    static constexpr int kLongPressMs = 500;
    static constexpr int kPriceAxisWidth = 60;
    static constexpr int kTimeAxisHeight = 20;
    // The least room between two time labels.
    static constexpr double kLabelGap = 12;

    PriceChart(Kind kind, engine::Clock& clock, ScreenScale scale = {}, QWidget* parent = nullptr);

    // How the series, the grid and the waiting spinner are drawn. The defaults are the kit's
    // look; a chart can take a flatter one (solid price lines only, a plain area).
    struct Look {
        // Vertical lines at the labelled categories (candle mode).
        bool timeGrid = true;
        // Price lines (candle mode): dashed 4/4, or solid and 1 wide.
        bool dashedPriceGrid = true;
        // Candle mode: the opacity of a line of the closes in the line colour drawn under the
        // candles; 0 draws none.
        double closeUnderlay = 0;
        // Line mode: a soft 3-wide halo and a tapering gradient (false: a line of the closes at
        // 16 % under an area fading linearly from 30 % to 0, outlined along its top edge only).
        bool glowLine = true;
        // Room left of the plot.
        double leftMargin = 6;
        int spinnerDiameter = 28;
        double spinnerStroke = 2.5;
    };
    void setLook(const Look& look);
    const Look& look() const { return m_look; }

    Kind kind() const { return m_kind; }
    // Rows oldest first. The viewport is kept when only the newest rows changed in number by
    // one (a live update) and reset otherwise.
    void setRows(std::vector<chart_math::Candle> rows);
    const std::vector<chart_math::Candle>& rows() const { return m_rows; }
    // A live step that costs one row: the newest row replaced, or with `grows` one row added
    // after it, the others left as they are; the viewport follows as setRows's live update.
    void setNewestRow(const chart_math::Candle& row, bool grows);
    void setLineColours(const QColor& line, const QColor& area);
    QColor lineColour() const { return m_line; }

    const chart_math::ChartViewport& viewport() const { return m_view; }
    void setViewport(const chart_math::ChartViewport& v);
    void resetZoom();
    QRectF plotRect() const;

    // The crosshair at a widget position (nullopt hides it), as a long press does.
    void setCrosshairAt(std::optional<QPointF> pos);
    bool crosshairVisible() const { return m_crosshair.has_value(); }
    int trackedIndex() const { return m_tracked; }

    // The price tag: stored position (widget coordinates), text and colour.
    std::optional<QPointF> tagPosition() const;
    QString priceTagText() const;
    QColor priceTagColour() const;
    // Runs the after-frame step now (the event loop runs it after every render).
    void repositionChartMarker();
    int tagRedraws() const { return m_tagRedraws; }
    // How often the cached series picture was rebuilt (a crosshair move never rebuilds it).
    int layerBuilds() const { return m_layerBuilds; }
    // How many times a tick redrew only the series' newest stretch of the layer.
    int newestRedraws() const { return m_newestRedraws; }
    // Forces the next frame to rebuild the series picture.
    void invalidateSeries() { invalidateLayer(); }

    // The tag at the newest bar shows a price of the caller's (a ticket's last price) in the
    // caller's colour instead of the newest close; nullopt draws no tag at all. Once set, the
    // chart never goes back to its own tag.
    void setGivenMarker(std::optional<double> price, const QColor& colour);

    // A new series (not a live step) draws in from the left over `ms` (0: at once, the default).
    void setIntroMs(int ms);
    // 1 once the series stands whole; the tag and the live dot wait for it.
    double introProgress() const;

    // Off: the chart leaves the price tag, the live dot and the floor band under the line to a
    // view drawn over it (the tag position is still worked out).
    void setBuiltInMarks(bool shown);
    bool showsSpinner() const { return m_rows.empty(); }
    LivePointDot* liveDot() const { return m_dot; }
    Spinner* spinner() const { return m_spinner; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent*) override;
    void wheelEvent(QWheelEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void scheduleMarker();
    // After a live update of the rows: the bounds, the followed end and the price range.
    void stepView(size_t oldCount, bool followEnd);
    // The spline through the visible closes (all in `pts`); the path leaves out the points
    // before `fromPoint`.
    QPainterPath closesPath(const QRectF& plot, std::vector<chart_math::Pt>& pts,
                            size_t fromPoint = 0) const;
    void paintCloseUnderlay(QPainter& p, const QRectF& plot);
    void paintGrid(QImage& layer, const QRectF& plot, const std::vector<double>& yTicks, int step);
    void paintCandles(QImage& layer, const QRectF& plot);
    void invalidateLayer();
    const QStaticText& staticText(const QString& text);
    void rebuildLayer();
    void paintLineFloor(QPainter& p);
    void paintLineArea(QPainter& p, const QRectF& plot, size_t from = 0);
    // A tick that moved only the newest close: the series is drawn again only where its last
    // segments run, over the layer's picture without the series there. False when it cannot.
    bool redrawNewestOnly(const QRectF& plot);
    void paintAxes(QPainter& p, const QRectF& plot, const std::vector<double>& yTicks, int step);
    void paintCrosshair(QPainter& p, const QRectF& plot);
    void paintPriceTag(QPainter& p);
    int labelStep(const QRectF& plot) const;
    QPointF newestPoint() const;
    void updateDot();
    bool introRunning() const;
    void startIntro();

    Kind m_kind;
    engine::Clock& m_clock;
    ScreenScale m_scale;
    std::vector<chart_math::Candle> m_rows;
    QStringList m_labels;
    QFont m_axisFont;
    double m_axisFontFactor = 1; // the window's text factor m_axisFont was made for
    QHash<QString, QStaticText> m_textCache;
    double m_labelWidth = 40;
    chart_math::ChartViewport m_view;
    QColor m_line = QColor(0xFF26A474);
    QColor m_area = QColor(0xFF26A474);

    QImage m_layer;
    QImage m_layerBase; // the layer without the series (line charts)
    bool m_layerDirty = true;
    bool m_newestOnly = false; // since the layer was drawn, only the newest close moved
    int m_layerBuilds = 0;
    int m_newestRedraws = 0;
    bool m_rendered = false; // the series has been drawn once
    std::optional<QPointF> m_tag;
    int m_tagRedraws = 0;
    bool m_markerScheduled = false;
    bool m_builtInMarks = true;
    Look m_look;
    bool m_givenMode = false;
    std::optional<double> m_givenPrice;
    QColor m_givenColour;
    paint_math::ClockTween* m_intro = nullptr;
    bool m_introPending = false;

    std::optional<QPointF> m_crosshair;
    int m_tracked = -1;
    engine::Clock::TimerId m_pressTimer = 0;
    std::optional<QPointF> m_pressAt;
    QPointF m_lastDrag;
    enum class Drag { none, pan, scaleY } m_drag = Drag::none;

    QPointer<LivePointDot> m_dot;
    QPointer<Spinner> m_spinner;
};

class CandlePriceChart : public PriceChart {
    Q_OBJECT
public:
    explicit CandlePriceChart(engine::Clock& clock, ScreenScale scale = {},
                              QWidget* parent = nullptr)
        : PriceChart(Kind::candle, clock, scale, parent) {}
};

class LineAreaPriceChart : public PriceChart {
    Q_OBJECT
public:
    LineAreaPriceChart(engine::Clock& clock, const QColor& line, const QColor& area,
                       ScreenScale scale = {}, QWidget* parent = nullptr)
        : PriceChart(Kind::lineArea, clock, scale, parent) {
        setLineColours(line, area);
    }
};

} // namespace app::ui_kit::ui
