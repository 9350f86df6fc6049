/*
 * Builds the header bar of a page: a back button, a title, and either a notification bell or the
 * caller's own actions. A PageBell placed under the window joins the bars to one unread count;
 * each BarBellButton looks it up when shown and follows its changed signal. A tap goes from the
 * button to the PageBell, which clears the count, tells the buttons and then opens the
 * notifications. Mouse clicks and the system's back keys both end in the back button's clicked
 * signal.
 */
#include "app/ui_kit/ui/controls/titled_page_bar.h"

#include "app/ui_kit/ui/common/kit_icons.h"
#include "app/ui_kit/ui/common/paint_utils.h"
#include "app/ui_kit/ui/common/theme_colors.h"
#include "app/ui_kit/ui/feedback/bottom_sheet.h"
#include "app/ui_kit/ui/feedback/modal_route.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QShortcut>

#include <algorithm>

namespace app::ui_kit::ui {

namespace {

constexpr int kBarBellIcon = 24;
constexpr int kBarBellBox = 40;
constexpr int kBadge = 9;

} // namespace

PageBell::PageBell(std::function<int()> unread, std::function<void()> clearUnread,
                   std::function<void()> openNotifications, QObject* parent)
    : QObject(parent)
    , m_unread(std::move(unread))
    , m_clear(std::move(clearUnread))
    , m_open(std::move(openNotifications)) {}

// Searches the whole widget tree below the window and takes the first bell found. A null result is
// normal: the button then shows no badge and its tap does nothing.
PageBell* PageBell::of(const QWidget* window) {
    return window ? window->findChild<PageBell*>() : nullptr;
}

// The count is cleared and announced before the page opens, so the badges are already gone when it
// appears. With nothing unread, or no clear callback, the tap only opens.
void PageBell::tap() {
    if (unread() != 0 && m_clear) {
        m_clear();
        Q_EMIT changed();
    }
    if (m_open)
        m_open();
}

BackArrowButton::BackArrowButton(std::function<void()> back, QWidget* parent)
    : RoundIconButton(nullptr, Qt::transparent, std::nullopt, QSize(40, 40), {}, parent)
    , m_arrow(new AppImage(ImageContext{}, QLatin1String(kArrow), QSize(24, 24), this)) {
    setAccessibleName(QStringLiteral("Back"));
    setFocusPolicy(Qt::StrongFocus);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(m_arrow, 0, Qt::AlignCenter);
    // Presses and hover over the arrow must reach the button, which does the clicking.
    m_arrow->setAttribute(Qt::WA_TransparentForMouseEvents);
    onPaletteChanges(this, [this](QWidget*) {
        const QColor ink = ThemeColors::of(this).heading;
        // Palette events may come without a new heading colour; the arrow is then left as it is.
        if (m_arrow->tint() != ink)
            m_arrow->setTint(ink);
    });
    // The system's back (Escape, the Back key, Alt+Left) anywhere in the window while this page
    // shows; a page covered by another asks nothing (its bar is hidden), nor does a page under a
    // dialog or sheet of its own, which takes Escape first.
    for (const QKeySequence& keys : {QKeySequence(Qt::Key_Escape), QKeySequence(QKeySequence::Back),
                                     QKeySequence(Qt::Key_Back)}) {
        auto* shortcut = new QShortcut(keys, this);
        // Qt runs a shortcut only while its parent widget is visible, which is what silences
        // covered pages. Two back buttons visible in one window would make the keys ambiguous, and
        // activated would then not fire for either, so show one at a time.
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, [this] {
            const auto shown = [](const QWidget* w) { return w->isVisible(); };
            // Looked up at each key press, since sheets and dialogs come and go after the bar is
            // built. Visibility is tested because a hidden one may still be among the window's
            // children.
            const auto sheets = window()->findChildren<BottomSheet*>();
            const auto dialogs = window()->findChildren<ModalRoute*>();
            if (std::any_of(sheets.begin(), sheets.end(), shown) ||
                std::any_of(dialogs.begin(), dialogs.end(), shown))
                return;
            if (isEnabled())
                click();
        });
    }
    // back comes last because it may take the page away; nothing in the handler touches the button
    // afterwards. The focus test also matches classes derived from QLineEdit.
    connect(this, &QAbstractButton::clicked, this, [back = std::move(back)] {
        // The keyboard goes away with the page: a text field keeps no focus behind it.
        if (QWidget* focus = QApplication::focusWidget(); focus && focus->inherits("QLineEdit")) {
            focus->clearFocus();
        }
        if (back)
            back();
    });
}

BarBellButton::BarBellButton(QWidget* parent)
    : QAbstractButton(parent) {
    setFixedSize(kBarBellBox, kBarBellBox);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(QStringLiteral("Notifications"));
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (m_source)
            m_source->tap();
    });
}

bool BarBellButton::badgeShown() const {
    return m_source && m_source->unread() > 0;
}

void BarBellButton::showEvent(QShowEvent* event) {
    QAbstractButton::showEvent(event);
    // A page is built before it stands in its window: the bell is found once it shows there.
    follow(PageBell::of(window()));
}

void BarBellButton::follow(PageBell* bell) {
    if (bell == m_source)
        return;
    // Otherwise the former bell would go on repainting this button after a change of window.
    if (m_source)
        disconnect(m_source, nullptr, this, nullptr);
    m_source = bell;
    if (bell)
        connect(bell, &PageBell::changed, this, [this] {
            setAccessibleDescription(badgeShown() ? QStringLiteral("unread alerts") : QString());
            update();
        });
    // Set at once, not only on changed: the bell may already have unread alerts when the button
    // first meets it. Without a bell the description is emptied.
    setAccessibleDescription(badgeShown() ? QStringLiteral("unread alerts") : QString());
    update();
}

void BarBellButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const ThemeColors c = ThemeColors::of(this);
    // In the 40 px box the integer centre is 19, so the bell covers 7 to 31 each way.
    const QRectF icon(QPointF(rect().center()) - QPointF(kBarBellIcon / 2.0, kBarBellIcon / 2.0),
                      QSizeF(kBarBellIcon, kBarBellIcon));
    paintKitIcon(p, KitIcon::bell, icon, c.muted);
    if (badgeShown()) {
        // A ring in the page's background colour sets the dot apart from the bell. The dot spans
        // 24 to 33 across and 5 to 14 down, 2 px beyond the bell's top right corner.
        p.setPen(QPen(c.background, 1.5));
        p.setBrush(QColor(0xFFF08A24));
        p.drawEllipse(QRectF(icon.right() - kBadge + 2, icon.top() - 2, kBadge, kBadge));
    }
    if (hasFocus()) {
        p.setPen(QPen(c.accent, 1.5));
        p.setBrush(Qt::NoBrush);
        // Inset by one pixel so that the 1.5 px pen, reaching 0.75 outward, is not cut at the
        // widget's edge.
        p.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
    }
}

// The parent may be null, as it is when the bar makes its own title; the bar's constructor adopts
// the label later.
QWidget* TitledPageBar::titleText(const QString& title, QWidget* parent) {
    auto* label = new QLabel(title, parent);
    label->setFont(kitFont(parent, 20, 700));
    label->setAccessibleName(title);
    return label;
}

TitledPageBar::TitledPageBar(const QString& title, std::function<void()> back, QWidget* parent)
    : TitledPageBar(title, std::move(back), Options{}, parent) {}

TitledPageBar::TitledPageBar(const QString& title, std::function<void()> back, Options options,
                             QWidget* parent)
    : TitledPageBar(title.isEmpty() ? nullptr : titleText(title, nullptr), std::move(back),
                    std::move(options), parent) {}

// The constructor the other two end in. The title and the actions are reparented to the bar, which
// then owns them; the title may be null, an action may not.
TitledPageBar::TitledPageBar(QWidget* title, std::function<void()> back, Options options,
                             QWidget* parent)
    : QWidget(parent)
    , m_back(new BackArrowButton(std::move(back), this))
    , m_title(title)
    , m_toolbarHeight(options.toolbarHeight) {
    setObjectName(QStringLiteral("titledPageBar"));
    setAccessibleName(QStringLiteral("Page header"));
    setFixedHeight(kReservedHeight);
    // The toolbar is centred in the reserve and, when taller, cut to it.
    const int toolbar = std::min(m_toolbarHeight, kReservedHeight);
    // An odd pixel goes to the bottom. If the reserve were 56 and the toolbar 45, the margins
    // would be 5 above and 6 below; a toolbar taller than the reserve gets none.
    const int margin = (kReservedHeight - toolbar) / 2;
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(8, margin, 8, kReservedHeight - toolbar - margin);
    row->setSpacing(8);
    row->addWidget(m_back);
    if (m_title) {
        m_title->setParent(this);
        // A centred title is centred in the space between the back button and the actions, not
        // across the whole bar.
        row->addWidget(m_title, 1, options.centreTitle ? Qt::AlignCenter : Qt::AlignVCenter);
    } else {
        row->addStretch(1);
    }
    // Unset actions and an empty list differ: unset gives the bell, an empty list leaves that end
    // of the bar bare.
    if (!options.actions) {
        m_bell = new BarBellButton(this);
        row->addWidget(m_bell);
    } else {
        for (QWidget* action : *options.actions) {
            action->setParent(this);
            row->addWidget(action);
        }
    }
}

} // namespace app::ui_kit::ui
