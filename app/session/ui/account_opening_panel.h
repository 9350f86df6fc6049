#pragma once

#include <QStringList>
#include <QUrl>
#include <QWidget>
#include <functional>

class QLabel;

namespace engine {
class Clock;
}
namespace app::ui_kit::paint_math {
class ClockTween;
}

namespace app::session::ui {

// The side panel with the ways of opening a new account, over the right edge of the brand area
// (its parent). It slides in and out over 500 ms and, while hidden, takes no input.
class AccountOpeningPanel : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSlideMs = 500;
    AccountOpeningPanel(const QStringList& labels, const QStringList& images, engine::Clock& clock,
                        QWidget* host);

    void setShown(bool shown);
    bool isShown() const { return m_shown; }
    // Where the panel's right edge stands beyond the host's right edge (design units): 20 shown,
    // 300 hidden, in between while sliding.
    double outerEdgeOffset() const;
    bool isSliding() const;
    // The panel exists only while the card shows the sign-in side.
    void setCardFlipValue(double value);
    QList<QWidget*> choices() const { return m_choices; }
    void setOnChoice(std::function<void(int)> fn) { m_onChoice = std::move(fn); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent*) override;

private:
    void place();

    ui_kit::paint_math::ClockTween* m_slide;
    QList<QWidget*> m_choices;
    std::function<void(int)> m_onChoice;
    bool m_shown = false;
    bool m_cardOnFront = true;
    int m_width = 0;
};

// The dialog that shows an outside web page in an embedded browser: it rises from below while
// growing from nothing over 400 ms, over a transparent barrier on the whole window.
class AccountWebDialog : public QWidget {
    Q_OBJECT
public:
    static constexpr int kRiseMs = 400;
    // `content` fills the rounded card (the web view; a test passes a plain widget).
    AccountWebDialog(QWidget* window, QWidget* content, engine::Clock& clock);
    double riseValue() const;
    QWidget* closeButton() const { return m_close; }
    QWidget* card() const { return m_card; }
    // The card's place at rise value v in a window of `size`.
    static QRectF cardRectAt(QSizeF size, double v);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void place();
    ui_kit::paint_math::ClockTween* m_rise;
    QWidget* m_card;
    QWidget* m_close;
};

// The embedded browser on `address`, in the program's refusing web page.
QWidget* makeAccountWebView(const QUrl& address, QWidget* parent = nullptr);

} // namespace app::session::ui
