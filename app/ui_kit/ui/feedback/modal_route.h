#pragma once

#include "app/ui_kit/screen_scale.h"

#include <QImage>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <vector>

class QVariantAnimation;

namespace app::ui_kit::ui {

class ToastHost;
class ModalStack;

// A modal layer over the whole window: a barrier that swallows taps (it never closes the
// route), an optional blurred picture of what lies behind, and one centred card that slides up
// from below as the route opens and back down as it closes.
class ModalRoute : public QWidget {
    Q_OBJECT
public:
    static constexpr int kTransitionMs = 400;

    ModalRoute(ModalStack& stack, QWidget* card, QColor barrier, double blurStrength);
    ~ModalRoute() override;

    // Closes this route through its own handle (whatever is on top, whether a toast shows).
    void close();
    bool isClosing() const { return m_closing; }
    QWidget* card() const { return m_card; }
    // 0: below the window; 1: in place.
    double slide() const { return m_slide; }
    // A dialog of its own entry: `ms` long, rising from one card height below its place rather
    // than from below the window. Called right after construction.
    void setEntry(int ms, bool fromOneCardBelow);
    // A press on the barrier closes the route (running none of the card's actions).
    void setBarrierCloses(bool closes) { m_barrierCloses = closes; }

Q_SIGNALS:
    void closed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The keys belong to the card while it shows: Tab goes round its controls, Enter presses the
    // focused button, and nothing reaches the screens under the barrier.
    bool focusNextPrevChild(bool next) override;
    void keyPressEvent(QKeyEvent* e) override;
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void resizeEvent(QResizeEvent*) override;

private:
    void placeCard();

    QList<QWidget*> focusableControls() const;

    QPointer<ModalStack> m_stack;
    QPointer<QWidget> m_returnFocus; // what had the keys before the card came up
    QWidget* m_card;
    QColor m_barrier;
    QImage m_backdrop;
    double m_slide = 0;
    bool m_closing = false;
    bool m_fromOneCardBelow = false;
    bool m_barrierCloses = false;
    QVariantAnimation* m_anim;
};

// The window's stack of modal routes and its shared back action.
class ModalStack : public QObject {
    Q_OBJECT
public:
    ModalStack(QWidget* root, ScreenScale scale = {}, ToastHost* toasts = nullptr,
               QObject* parent = nullptr);

    QWidget* root() const { return m_root; }
    const ScreenScale& scale() const { return m_scale; }
    void setScale(const ScreenScale& s) { m_scale = s; }
    // Pops a page when no modal route is open; the root's navigator provides it.
    void setPagePopper(std::function<bool()> pop) { m_popPage = std::move(pop); }

    int count() const { return int(m_routes.size()); }
    ModalRoute* top() const { return m_routes.empty() ? nullptr : m_routes.back().data(); }

    // The shared back action: a showing toast is closed first (and the route stays); otherwise
    // the top route, or a page, is popped.
    void closeCurrentRoute();

private:
    friend class ModalRoute;
    void push(ModalRoute* route);
    void remove(ModalRoute* route);

    QPointer<QWidget> m_root;
    ScreenScale m_scale;
    QPointer<ToastHost> m_toasts;
    std::function<bool()> m_popPage;
    std::vector<QPointer<ModalRoute>> m_routes;
};

} // namespace app::ui_kit::ui
