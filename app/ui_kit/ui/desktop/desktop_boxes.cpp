/*
 * Supplies the desktop's small dialogs and the boxes that fill them. DesktopDialogFrame paints the
 * card, builds the header and leaves an empty body column, which the info and form dialogs fill
 * from their constructors; it also watches the parent's window so that an open dialog glides back
 * to the centre. The remaining widgets stand alone: a password field, a logo plate, a copyable
 * value and the loading, error and empty states. Owners pass callbacks for submit, toggle and
 * retry, and these widgets change no state of their own when one runs.
 */
#include "app/ui_kit/ui/desktop/desktop_boxes.h"

#include "app/ui_kit/paint_math/clock_tween.h"
#include "app/ui_kit/ui/common/paint_utils.h"
#include "app/ui_kit/ui/common/theme_colors.h"
#include "app/ui_kit/ui/controls/app_button.h"
#include "app/ui_kit/ui/controls/text_form_field.h"
#include "app/ui_kit/ui/feedback/loading_overlay.h"
#include "engine/api/clock.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace app::ui_kit::ui {

namespace {
// The decelerating curve: fast at first, settling into place.
double decelerate(double t) {
    // Half of the time covers three quarters of the way: 1 - 0.5 * 0.5 = 0.75. The ends stay at 0
    // and 1.
    return 1 - (1 - t) * (1 - t);
}
} // namespace

DesktopDialogFrame::DesktopDialogFrame(const QString& title, int contentWidth, QWidget* parent)
    : QDialog(parent)
    , m_inset(new paint_math::ClockTween(engine::SystemClock::instance(), kInsetMs, decelerate, 1,
                                         this)) {
    // The tween supplies only a fraction; the two points give the path. From x 100 to x 140, a
    // value of 0.75 moves the dialog to x 130.
    connect(m_inset, &paint_math::ClockTween::valueChanged, this,
            [this](double t) { move(m_insetFrom + (m_insetTo - m_insetFrom) * t); });
    // Moves and resizes of the window are delivered to the top-level widget, not to a nested
    // parent, so the filter goes there.
    if (parent)
        parent->window()->installEventFilter(this);
    setModal(true);
    setWindowTitle(title);
    // Leaves the corners outside the rounded card see-through; paintEvent() draws the card itself.
    setAttribute(Qt::WA_TranslucentBackground);
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(24, 24, 24, 24);
    col->setSpacing(0);
    auto* header = new QHBoxLayout;
    m_title = new QLabel(title, this);
    m_title->setFont(kitFont(18, 700));
    m_title->setForegroundRole(QPalette::WindowText);
    header->addWidget(m_title);
    header->addStretch();
    m_close = new KitIconButton(KitIcon::close, QPalette::Text, 20, this);
    m_close->setObjectName(QStringLiteral("close"));
    // reject() leads to done(), so a subclass that overrides done() also handles this button.
    connect(m_close, &QToolButton::clicked, this, &QDialog::reject);
    header->addWidget(m_close);
    col->addLayout(header);
    m_bodyHost = new QWidget(this);
    // Subclasses cast this layout to QVBoxLayout without a check, so its type has to stay the
    // same.
    auto* body = new QVBoxLayout(m_bodyHost);
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(0);
    col->addWidget(m_bodyHost);
    // The 48 is the left and right margin of 24 each, so a content width of 480 gives a dialog of
    // 528.
    setFixedWidth(contentWidth + 48);
}

DesktopDialogFrame::~DesktopDialogFrame() = default;

void DesktopDialogFrame::setClock(engine::Clock& clock) {
    m_inset->setClock(clock);
}

// Works in screen coordinates, as move() does for a dialog. An 800 by 600 window at (100, 100) has
// its centre at (499, 399), so a dialog of 528 by 300 goes to (235, 249). Without a parent the
// present position is returned.
QPoint DesktopDialogFrame::centredPosition() const {
    const QWidget* host = parentWidget() ? parentWidget()->window() : nullptr;
    if (!host)
        return pos();
    const QRect area = host->geometry();
    return area.center() - QPoint(width() / 2, height() / 2);
}

bool DesktopDialogFrame::eventFilter(QObject* watched, QEvent* event) {
    if (isVisible() && (event->type() == QEvent::Resize || event->type() == QEvent::Move) &&
        parentWidget() && watched == parentWidget()->window()) {
        const QPoint target = centredPosition();
        // A repeated event with the same target lets a running glide go on instead of restarting
        // it. A new target starts again from where the dialog is now, so it does not jump.
        if (target != m_insetTo || !m_inset->isRunning()) {
            m_insetFrom = pos();
            m_insetTo = target;
            if (m_insetFrom != m_insetTo) {
                // Both end points must be set before this, because the tween's handler reads them
                // to place the dialog.
                m_inset->jumpTo(0);
                m_inset->animateTo(1);
            }
        }
    }
    // The event is only observed: it goes on to the base class, so the window still handles its
    // own move or resize.
    return QDialog::eventFilter(watched, event);
}

QString DesktopDialogFrame::title() const {
    return m_title->text();
}

void DesktopDialogFrame::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(palette().color(QPalette::Base));
    p.drawRoundedRect(QRectF(rect()), 16, 16);
}

DesktopInfoDialog::DesktopInfoDialog(const QString& title, QWidget* body, QWidget* parent)
    : DesktopDialogFrame(title, 560, parent) {
    auto* l = static_cast<QVBoxLayout*>(m_bodyHost->layout());
    l->addSpacing(12);
    // Adding the body to the layout makes it a child of the body host, so it is deleted with the
    // dialog.
    l->addWidget(body);
}

DesktopFormDialog::DesktopFormDialog(const QString& title, const QString& buttonLabel,
                                     const QList<QWidget*>& fields, std::function<void()> onSubmit,
                                     QWidget* parent)
    : DesktopDialogFrame(title, 480, parent) {
    auto* l = static_cast<QVBoxLayout*>(m_bodyHost->layout());
    l->addSpacing(16);
    for (QWidget* f : fields) {
        l->addWidget(f);
        l->addSpacing(14);
    }
    // Joins the 14 left after the last field, so 20 separates it from the button.
    l->addSpacing(6);
    m_submit = new AppButton(buttonLabel, this);
    m_submit->setObjectName(QStringLiteral("submit"));
    m_submit->setPadding(20, 10);
    // Nothing here closes the dialog on submit; the callback decides that, which lets a refused
    // form stay open.
    m_submit->setOnTap(std::move(onSubmit));
    l->addWidget(m_submit);
}

DesktopPasswordField::DesktopPasswordField(const QString& label, bool obscured,
                                           std::function<void()> onToggle, bool takesFocusFirst,
                                           QWidget* parent)
    : QWidget(parent)
    , m_edit(new QLineEdit)
    , m_obscured(obscured)
    , m_takesFocusFirst(takesFocusFirst) {
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(4);
    auto* caption = new QLabel(label, this);
    caption->setFont(kitFont(12, 600));
    col->addWidget(caption);
    m_edit->setPlaceholderText(label);
    auto* box = new FieldBox(m_edit, this);
    box->useBorderOutline(true);
    box->setPadding(8, 6);
    auto* lock = new KitIconButton(KitIcon::lock, QPalette::Highlight, 18, box);
    // The lock is only a picture: clicks fall through to the box behind it, and without focus it
    // is no stop for Tab.
    lock->setAttribute(Qt::WA_TransparentForMouseEvents);
    lock->setFocusPolicy(Qt::NoFocus);
    lock->setMinimumSize(24, 24);
    // Only a mark of a secret input, but screen readers still meet it.
    lock->setAccessibleName(label + QStringLiteral(" lock"));
    box->addLeading(lock);
    m_toggle = new KitIconButton(KitIcon::eyeOff, QPalette::Highlight, 18, box);
    // Clicking the eye leaves the focus, and so the caret, in the edit.
    m_toggle->setFocusPolicy(Qt::NoFocus);
    m_toggle->setMinimumSize(48, 24);
    // A press only tells the owner. The mask changes when the owner calls setObscured(), so a
    // missing callback leaves the field as it is.
    connect(m_toggle, &QToolButton::clicked, this, [onToggle] {
        if (onToggle) {
            onToggle();
        }
    });
    box->addTrailing(m_toggle);
    col->addWidget(box);
    // Enter moves on to the next field rather than submitting the form.
    connect(m_edit, &QLineEdit::returnPressed, this, [this] {
        QWidget* w = m_edit->nextInFocusChain();
        // The focus chain is a ring, so coming back to m_edit means there is nowhere to go and the
        // focus stays. Widgets that Tab would not reach are passed over: the lock and the eye, and
        // hidden or disabled ones. One with a focus proxy is skipped too, since its target has its
        // own place in the ring.
        while (w && w != m_edit &&
               !((w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(window()) && w->isEnabled() &&
                 !w->focusProxy())) {
            w = w->nextInFocusChain();
        }
        if (w && w != m_edit) {
            w->setFocus(Qt::TabFocusReason);
        }
    });
    // Focus given to the whole field lands in the edit.
    setFocusProxy(m_edit);
    // Needs m_toggle to exist, because it sets the icon as well as the echo mode.
    setObscured(obscured);
}

void DesktopPasswordField::setObscured(bool obscured) {
    // Stored first, since toggleIcon() reads it to choose the icon.
    m_obscured = obscured;
    m_edit->setEchoMode(obscured ? QLineEdit::Password : QLineEdit::Normal);
    // The member is declared as a plain QToolButton, but the constructor puts a KitIconButton
    // there, which the cast relies on.
    static_cast<KitIconButton*>(m_toggle)->setKitIcon(toggleIcon());
}

// The pattern allows zero up to maxChars digits, so partial and empty texts pass while typing.
// This takes the place of a validator set earlier on the edit.
void DesktopPasswordField::setDigitsOnly(int maxChars) {
    m_edit->setMaxLength(maxChars);
    m_edit->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9]{0,%1}").arg(maxChars)), m_edit));
}

// Takes the focus on the first showing only, so hiding and showing the form again does not pull it
// away from another field.
void DesktopPasswordField::showEvent(QShowEvent*) {
    if (m_takesFocusFirst && !m_shownOnce) {
        m_edit->setFocus(Qt::OtherFocusReason);
    }
    m_shownOnce = true;
}

FirmLogoBlock::FirmLogoBlock(const AssetLocator& assets, const QString& logoFile, QWidget* parent)
    : QWidget(parent) {
    // A file that cannot be loaded leaves the pixmap null: hasLogo() is then false and the plate
    // is painted bare.
    m_logo.load(assets.resolve(QStringLiteral("assets/images/") + logoFile));
    setMinimumHeight(100);
}

void FirmLogoBlock::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const ThemeColors t = ThemeColors::of(this);
    // The half-pixel inset centres the one-pixel outline on whole pixels and keeps it inside the
    // widget.
    const QRectF plate = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(withAlpha(t.accent, 0.18), 1));
    p.setBrush(t.surface);
    p.drawRoundedRect(plate, 12, 12);
    p.setBrush(withAlpha(t.accent, 0.10));
    // The tint is laid over the surface colour. The pen is still set, so the outline is drawn a
    // second time and comes out stronger than one pass would give.
    p.drawRoundedRect(plate, 12, 12);
    if (!m_logo.isNull()) {
        // Fits the logo into 180 by 70 without distortion: 360 by 70 becomes 180 by 35. Small ones
        // are enlarged, so 60 by 20 becomes 180 by 60.
        const QSize fit = m_logo.size().scaled(180, 70, Qt::KeepAspectRatio);
        QRect target(QPoint(0, 0), fit);
        target.moveCenter(rect().center());
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawPixmap(target, m_logo);
    }
}

CopyableInfoTile::CopyableInfoTile(KitIcon icon, const QString& label, const QString& value,
                                   ToastPresenter* toasts, QWidget* parent)
    : QWidget(parent)
    , m_icon(icon)
    , m_label(label)
    , m_value(value)
    , m_empty(value.trimmed().isEmpty())
    , m_toasts(toasts) {
    // Returns before any child is made, so copyButton() is null for an empty tile.
    if (m_empty) {
        setFixedSize(0, 0);
        hide();
        return;
    }
    auto* row = new QHBoxLayout(this);
    // Leaves room for the painted icon plate: 38 wide and a gap of 14.
    row->setContentsMargins(52, 0, 0, 0);
    auto* col = new QVBoxLayout;
    col->setSpacing(2);
    auto* l = new QLabel(label, this);
    l->setFont(kitFont(12, 400));
    auto* v = new QLabel(value, this);
    v->setObjectName(QStringLiteral("value"));
    v->setFont(kitFont(14, 500));
    v->setTextInteractionFlags(Qt::TextSelectableByMouse);
    v->setForegroundRole(QPalette::WindowText);
    col->addWidget(l);
    col->addWidget(v);
    row->addLayout(col, 1);
    m_copy = new KitIconButton(KitIcon::copy, QPalette::Text, 15, this);
    m_copy->setToolTip(QStringLiteral("Copy"));
    row->addWidget(m_copy);
    connect(m_copy, &QToolButton::clicked, this, [this] {
        // The value as it is (blanks too); the notice names the label, never the value.
        QApplication::clipboard()->setText(m_value);
        // The presenter is optional; without one the value is still copied, just with no notice.
        if (m_toasts) {
            ToastRequest r;
            r.message = m_label + QStringLiteral(" copied");
            r.argb = palette().color(QPalette::Highlight).rgba();
            m_toasts->showToast(r);
        }
    });
}

QSize CopyableInfoTile::sizeHint() const {
    return m_empty ? QSize(0, 0) : QSize(300, 44);
}

void CopyableInfoTile::paintEvent(QPaintEvent*) {
    if (m_empty) {
        return;
    }
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const ThemeColors t = ThemeColors::of(this);
    // The plate is centred in height, so a tile 44 high puts it at y 3. The inset of 10 on each
    // side leaves an icon of 18 by 18.
    const QRectF plate(0, (height() - 38) / 2.0, 38, 38);
    p.setPen(Qt::NoPen);
    p.setBrush(withAlpha(t.accent, 0.12));
    p.drawRoundedRect(plate, 10, 10);
    paintKitIcon(p, m_icon, plate.adjusted(10, 10, -10, -10), t.accent);
}

LoadingBox::LoadingBox(QWidget* parent)
    : QWidget(parent) {
    setFixedHeight(160);
    auto* l = new QVBoxLayout(this);
    l->addWidget(new Spinner(28, 2.5, this), 0, Qt::AlignCenter);
}

namespace {
// An icon centred on an optional tinted disc. With no colour given it takes the palette's
// highlight at each paint, so it follows a palette change; a fill of 0 draws the icon alone.
class IconDisc : public QWidget {
public:
    IconDisc(KitIcon icon, int disc, int iconSize, std::optional<QColor> colour, double fill)
        : m_icon(icon)
        , m_iconSize(iconSize)
        , m_colour(colour)
        , m_fill(fill) {
        setFixedSize(disc, disc);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QColor c = m_colour.value_or(palette().color(QPalette::Highlight));
        if (m_fill > 0) {
            p.setPen(Qt::NoPen);
            p.setBrush(withAlpha(c, m_fill));
            p.drawEllipse(QRectF(rect()));
        }
        QRectF r(0, 0, m_iconSize, m_iconSize);
        r.moveCenter(QRectF(rect()).center());
        paintKitIcon(p, m_icon, r, c);
    }

private:
    KitIcon m_icon;
    int m_iconSize;
    std::optional<QColor> m_colour;
    double m_fill;
};

// The label has no parent yet; the layout it is added to provides one.
QLabel* centred(const QString& text, int weight, QPalette::ColorRole role) {
    auto* l = new QLabel(text);
    l->setAlignment(Qt::AlignCenter);
    l->setWordWrap(true);
    l->setFont(kitFont(14, weight));
    l->setForegroundRole(role);
    return l;
}
} // namespace

ErrorRetryBox::ErrorRetryBox(const QString& message, std::function<void()> onRetry, QWidget* parent)
    : QWidget(parent) {
    setFixedHeight(180);
    auto* col = new QVBoxLayout(this);
    col->addStretch();
    // The red is fixed and does not follow the palette. Disc and icon are both 30, so with no fill
    // the icon takes up the whole widget.
    col->addWidget(new IconDisc(KitIcon::errorOutline, 30, 30, QColor(0xFFF44336), 0), 0,
                   Qt::AlignHCenter);
    col->addSpacing(10);
    col->addWidget(centred(message, 400, QPalette::Text));
    col->addSpacing(14);
    m_retry = new AppButton(QStringLiteral("Retry"), this);
    m_retry->setOnTap(std::move(onRetry));
    col->addWidget(m_retry, 0, Qt::AlignHCenter);
    col->addStretch();
}

EmptyStateBox::EmptyStateBox(KitIcon icon, const QString& title, const QString& text,
                             QWidget* parent)
    : QWidget(parent) {
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(8, 4, 8, 4);
    col->setSpacing(0);
    col->addStretch();
    // The disc with the space below it, so that both go together.
    m_icon = new QWidget;
    auto* iconRow = new QVBoxLayout(m_icon);
    iconRow->setContentsMargins(0, 0, 0, 12);
    iconRow->addWidget(new IconDisc(icon, 56, 26, std::nullopt, 0.08), 0, Qt::AlignHCenter);
    col->addWidget(m_icon);
    m_title = centred(title, 600, QPalette::WindowText);
    col->addWidget(m_title);
    m_text = centred(text, 400, QPalette::Text);
    m_text->setObjectName(QStringLiteral("text"));
    // The gap above the text belongs to the label, so it vanishes with the text and is counted in
    // the label's height.
    m_text->setContentsMargins(0, 4, 0, 0);
    col->addWidget(m_text);
    col->addStretch();
}

// Asks what fit() last decided; isVisible() would also be false while the box itself is not on
// screen.
bool EmptyStateBox::showsIcon() const {
    return !m_icon->isHidden();
}

bool EmptyStateBox::showsText() const {
    return !m_text->isHidden();
}

void EmptyStateBox::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    fit();
}

// Chooses what fits from the height inside the margins; the title stays whatever the height. With
// a title of 20, a text of 40 and an icon block of 68, a box 160 high has room for 152 and shows
// all 128. At 120 the room is 112, so the icon goes; at 60 it is 52, less than the 60 needed, so
// the text goes too.
void EmptyStateBox::fit() {
    const QMargins m = layout()->contentsMargins();
    // Wrapped heights are asked for a width of at least 1, even before the box has been given a
    // real size.
    const int w = std::max(1, width() - m.left() - m.right());
    const int room = height() - m.top() - m.bottom();
    const int title = m_title->heightForWidth(w);
    const int text = m_text->heightForWidth(w);
    const int icon = m_icon->sizeHint().height();
    const bool withText = room >= title + text;
    m_text->setVisible(withText);
    m_icon->setVisible(withText && room >= title + text + icon);
}

} // namespace app::ui_kit::ui
