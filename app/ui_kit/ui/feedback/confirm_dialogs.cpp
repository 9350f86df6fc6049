/*
 * Builds two modal question cards, a confirm dialog and a yes/no dialog. Each function lays out a
 * card from its options, wires the buttons, and hands the card to a new ModalRoute, which it
 * returns. The buttons exist before the route does, so their handlers share a pointer cell that is
 * filled once the route is built; they read it on each tap and do nothing when it is empty or the
 * route is closing.
 */
#include "app/ui_kit/ui/feedback/confirm_dialogs.h"

#include "app/ui_kit/ui/controls/hover_outline_box.h"

#include "app/ui_kit/ui/common/paint_utils.h"
#include "app/ui_kit/ui/common/theme_colors.h"
#include "app/ui_kit/ui/controls/app_button.h"
#include "app/ui_kit/ui/controls/focus_ring_frame.h"
#include "app/ui_kit/ui/feedback/modal_route.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>
#include <memory>

namespace app::ui_kit::ui {

QString defaultConfirmMessage() {
    return QStringLiteral("Are you sure you want to close this\n window?");
}

namespace {

class DialogCard : public QWidget {
public:
    DialogCard(double radius, double fillOpacity, bool outline)
        : m_radius(radius)
        , m_fillOpacity(fillOpacity)
        , m_outline(outline) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const ThemeColors theme = ThemeColors::of(this);
        p.setBrush(withAlpha(theme.surface, m_fillOpacity));
        if (m_outline) {
            p.setPen(QPen(theme.cardOutline(), 1));
        } else {
            p.setPen(Qt::NoPen);
        }
        // Moving the edges in by half a pixel centres the 1 wide outline on the pixels, so it is
        // neither cut off at the border nor blurred along the straight sides.
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), m_radius, m_radius);
    }

private:
    double m_radius;
    double m_fillOpacity;
    bool m_outline;
};

QLabel* makeLabel(const QString& text, const QFont& font, QPalette::ColorRole role) {
    auto* l = new QLabel(text);
    l->setFont(font);
    l->setAlignment(Qt::AlignCenter);
    l->setWordWrap(true);
    // A palette role instead of a fixed colour lets the label follow palette changes.
    l->setForegroundRole(role);
    return l;
}

// Runs `action` with the dialog at most once, then never again.
std::function<void()> once(std::shared_ptr<QPointer<ModalRoute>> route, std::shared_ptr<bool> used,
                           DialogAction action) {
    // The flag is raised before the action runs, so a tap that arrives while the action is still
    // working is dropped. The route is not closed here; that is left to the action.
    return [route, used, action] {
        if (*used || !*route || (*route)->isClosing()) {
            return;
        }
        *used = true;
        if (action) {
            action(**route);
        }
    };
}

} // namespace

ModalRoute* showConfirmDialog(ModalStack& stack, ConfirmDialogOptions o) {
    const ScreenScale& s = stack.scale();
    auto* card = new DialogCard(s.r(16), 0.82, true);
    auto* col = new QVBoxLayout(card);
    col->setContentsMargins(int(s.w(40)), int(s.h(30)), int(s.w(40)), int(s.h(30)));
    col->setSpacing(0);
    col->addWidget(makeLabel(o.title, kitFont(30, 700), QPalette::WindowText));
    // Only an absent message gets the default; one that is set but empty stays empty.
    auto* message =
        makeLabel(o.message.value_or(defaultConfirmMessage()), kitFont(20, 400), QPalette::Text);
    message->setObjectName(QStringLiteral("message"));
    message->setContentsMargins(int(s.w(50)), int(s.h(30)), int(s.w(50)), int(s.h(30)));
    col->addWidget(message);

    auto routeRef = std::make_shared<QPointer<ModalRoute>>();
    auto confirmed = std::make_shared<bool>(false);
    auto makeButton = [&](const QString& text) {
        auto* b = new AppButton(text);
        b->setCornerRadius(s.r(12));
        b->setFontSpec(18, 700);
        b->setTextColour(QColor(Qt::white));
        return b;
    };
    if (o.twoButtons) {
        auto* row = new QHBoxLayout;
        row->setSpacing(int(s.w(20)));
        auto* confirm = makeButton(o.confirmText.value_or(QStringLiteral("Confirm")));
        confirm->setObjectName(QStringLiteral("confirm"));
        auto* cancel = makeButton(o.cancelText.value_or(QStringLiteral("Cancel")));
        cancel->setObjectName(QStringLiteral("cancel"));
        confirm->setMinimumWidth(int(s.w(140)));
        cancel->setMinimumWidth(int(s.w(140)));
        confirm->setOnTap(once(routeRef, confirmed, o.onConfirm));
        // Cancel does not go through once(): a custom action that leaves the dialog open can run
        // again on the next tap.
        DialogAction cancelAction =
            o.onCancel ? o.onCancel : DialogAction([](ModalRoute& r) { r.close(); });
        cancel->setOnTap([routeRef, cancelAction] {
            if (*routeRef && !(*routeRef)->isClosing()) {
                cancelAction(**routeRef);
            }
        });
        // The pointer's button shows an accent outline, so the two look apart under the mouse.
        row->addWidget(new HoverOutlineBox(confirm, s.r(12), 2), 1);
        row->addWidget(new HoverOutlineBox(cancel, s.r(12), 2), 1);
        col->addLayout(row);
    } else {
        auto* ok = makeButton(o.confirmText.value_or(QStringLiteral("Ok")));
        ok->setObjectName(QStringLiteral("confirm"));
        ok->setPadding(int(s.w(50)), 8);
        ok->setOnTap(once(routeRef, confirmed, o.onConfirm));
        col->addWidget(new FocusRingFrame(ok, 14, 2), 0, Qt::AlignHCenter);
    }
    // Alpha 51 of 255 dims what lies behind by 20 percent.
    auto* route = new ModalRoute(stack, card, QColor(0, 0, 0, 51), 18);
    *routeRef = route;
    // Both layouts name their main button "confirm", so this one lookup serves one button or two.
    if (auto* first = card->findChild<AppButton*>(QStringLiteral("confirm"))) {
        first->setFocus();
    }
    return route;
}

ModalRoute* showYesNoDialog(ModalStack& stack, YesNoDialogOptions o) {
    const ScreenScale& s = stack.scale();
    auto* card = new DialogCard(20, 1.0, false);
    auto* col = new QVBoxLayout(card);
    col->setContentsMargins(int(s.w(15)), int(s.h(15)), int(s.w(15)), int(s.h(10)));
    col->setSpacing(0);
    auto* title = makeLabel(o.title, kitFont(20, 700), QPalette::WindowText);
    title->setContentsMargins(0, 0, 0, int(s.h(20)));
    col->addWidget(title);
    // Given content takes the message's place, and the card becomes its parent, so it is deleted
    // with the card.
    if (o.content) {
        col->addWidget(o.content);
    } else {
        auto* m = makeLabel(o.message, kitFont(15, 400), QPalette::Text);
        m->setObjectName(QStringLiteral("message"));
        col->addWidget(m);
    }
    col->addSpacing(16);
    auto routeRef = std::make_shared<QPointer<ModalRoute>>();
    auto used = std::make_shared<bool>(false);
    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    row->addStretch();
    auto* yes = new AppButton(QStringLiteral("Yes"));
    yes->setObjectName(QStringLiteral("yes"));
    auto* no = new AppButton(QStringLiteral("No"));
    no->setObjectName(QStringLiteral("no"));
    for (AppButton* b : {yes, no}) {
        b->setShadow(true);
        b->setPadding(int(s.w(10)), int(s.h(5)));
        // The cap never falls below the button's own size hint, so the label is not squeezed: with
        // a scaled 70 and a hint of 84 the maximum is 84.
        b->setMaximumWidth(std::max(int(s.w(70)), b->sizeHint().width()));
        row->addWidget(b);
    }
    row->addStretch();
    col->addLayout(row);
    yes->setOnTap(once(routeRef, used, o.onYes));
    auto onNo = o.onNo;
    // The handler holds its own copy of onNo, since the options are gone by the time of a tap. The
    // isClosing() test keeps onNo from running when the dialog is already on its way out.
    no->setOnTap([routeRef, onNo] {
        if (*routeRef && !(*routeRef)->isClosing()) {
            (*routeRef)->close();
            if (onNo) {
                onNo();
            }
        }
    });
    card->setMinimumWidth(int(s.w(360)));
    auto* route = new ModalRoute(stack, card, o.barrier, 0);
    route->setEntry(o.entryMs, o.riseOneCardHeight);
    route->setBarrierCloses(o.barrierCloses);
    *routeRef = route;
    return route;
}

} // namespace app::ui_kit::ui
