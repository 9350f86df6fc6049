/*
 * Shows the theme options and highlight colours in two forms, a desktop dialog and a page, both
 * driven by a shared ThemeController. A choice goes to the controller; when its update signal
 * names the appearance change, each view builds a fresh body from the controller's state and swaps
 * out the old one. The option number indexes the names, the colours and the theme type list alike,
 * so these must keep the same order. Widgets inside a body last until the next rebuild, so
 * pointers to swatches, grid, cards or tiles should be fetched anew after a change.
 */
#include "app/ui_kit/ui/appearance/appearance_panel.h"

#include "app/core/theme/theme_controller.h"
#include "app/ui_kit/ui/common/kit_icons.h"
#include "app/ui_kit/ui/common/paint_utils.h"
#include "app/ui_kit/ui/common/theme_colors.h"
#include "app/ui_kit/ui/common/window_scale.h"
#include "app/ui_kit/ui/controls/appearance_elements.h"
#include "app/ui_kit/ui/controls/titled_page_bar.h"
#include "app/ui_kit/ui/desktop/desktop_cells.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

namespace app::ui_kit::ui {

namespace {

using core::ThemeController;
using core::ThemeType;

// `fromRgba` keeps the alpha byte of each packed value, which the plain QColor constructor from a
// QRgb would ignore.
QList<QColor> highlightColours() {
    QList<QColor> out;
    for (core::Argb c : core::kHighlightColours)
        out << QColor::fromRgba(c);
    return out;
}

constexpr int kPanelWidth = 640;
constexpr int kFrameInset = 48; // the frame's own margins around its body
constexpr int kPageTitleStyle = 1;
constexpr int kPageHeadingStyle = 2;
constexpr int kPanelTitleStyle = 3;
constexpr int kPanelLabelStyle = 7;

QFont styleFont(int position) {
    const core::TextStyle style = core::textStyle(position);
    return kitFont(style.size, style.weight);
}

QLabel* sectionLabel(const QString& text, int style, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setFont(styleFont(style));
    l->setForegroundRole(QPalette::WindowText);
    return l;
}

// The name and icon colours of an option: dark on the light option, white on the others.
QColor optionInk(int option) {
    return option == 0 ? QColor(Qt::black) : QColor(Qt::white);
}
QColor optionIconColour(int option) {
    return option == 0 ? QColor(0xFFFBC02D) : QColor(Qt::white);
}

// Drops the previous content of a rebuilt body.
void replaceContent(QWidget*& content, QWidget* next, QVBoxLayout* host) {
    // A rebuild can be set off by a click on a widget inside this very body, so the body has to
    // outlive the handler still running; `deleteLater` waits for the event loop.
    if (content)
        content->deleteLater();
    // `content` refers to the caller's member, so from here on its lookups search the new body and
    // no longer see the one waiting to be deleted.
    content = next;
    host->addWidget(next);
}

} // namespace

// The card keeps a bare reference, so the controller must outlive it; the panel sees to that with
// its shared pointer. `option` indexes fixed lists without a check and must be one of their
// positions.
DesktopThemeCard::DesktopThemeCard(ThemeController& controller, int option, QWidget* parent)
    : QAbstractButton(parent)
    , m_controller(controller)
    , m_option(option) {
    const QString name = ThemeController::optionNames()[size_t(option)];
    setObjectName(name);
    setAccessibleName(name);
    setCheckable(true);
    setChecked(isSelectedOption());
    setCursor(Qt::PointingHandCursor);
    setMinimumHeight(170);
    connect(this, &QAbstractButton::clicked, this, [this] {
        // A checkable button has already toggled itself when `clicked` arrives. Setting the state
        // back to the controller's answer keeps a click on the selected card from unchecking it.
        setChecked(isSelectedOption());
        // The option is stored before its theme is applied, so a rebuild set off by the second
        // call already reads the new choice.
        m_controller.setSelectedOption(m_option);
        m_controller.applyThemeType(core::kThemeTypes[size_t(m_option)]);
    });
}

bool DesktopThemeCard::isSelectedOption() const {
    return m_controller.selectedOption() == m_option;
}

// Background and surface come from the option's own palette, while the accent is the controller's
// current one. Selection is read from the controller at paint time, not from the button's checked
// state.
void DesktopThemeCard::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const core::ThemePalette own = core::themePalette(core::kThemeTypes[size_t(m_option)]);
    const QColor accent = QColor::fromRgba(m_controller.accent());
    const bool selected = isSelectedOption();
    // The inset of 1 leaves room for the outline, which is 2 wide and centred on the rectangle's
    // edge, so half of it falls outside.
    const QRectF r = QRectF(rect()).adjusted(1, 1, -1, -1);
    QColor fill = QColor::fromRgba(own.background);
    fill.setAlpha(240);
    p.setBrush(fill);
    p.setPen(QPen(selected ? accent : QColor(Qt::transparent), 2));
    p.drawRoundedRect(r, 14, 14);

    const double plate = 52;
    // The parts are stacked downwards from here: 16 + 52 for the plate, 6 + 22 for the name, 8 +
    // 24 for the block and 6 + 6 for the bar end 140 below the top, within the minimum height of
    // 170.
    const QRectF plateBox(r.center().x() - plate / 2, r.top() + 16, plate, plate);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor::fromRgba(own.surface));
    p.drawEllipse(plateBox);
    paintThemeOptionIcon(p, m_option, plateBox.adjusted(12, 12, -12, -12),
                         optionIconColour(m_option));
    if (selected) {
        // The badge is 18 wide and starts 14 before the plate's right edge, so it overhangs the
        // plate by 4 to the right and by 2 at the top.
        const QRectF badge(plateBox.right() - 14, plateBox.top() - 2, 18, 18);
        p.setBrush(accent);
        p.drawEllipse(badge);
        paintKitIcon(p, KitIcon::check, badge.adjusted(3, 3, -3, -3), Qt::white);
    }
    p.setPen(optionInk(m_option));
    p.setFont(kitFont(this, 14, 700));
    const QRectF nameBox(r.left(), plateBox.bottom() + 6, r.width(), 22);
    p.drawText(nameBox, Qt::AlignCenter, ThemeController::optionNames()[size_t(m_option)]);

    const QRectF block(r.left() + 14, nameBox.bottom() + 8, r.width() - 28, 24);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor::fromRgba(own.surface));
    p.drawRoundedRect(block, 6, 6);
    p.setBrush(QColor::fromRgba(own.background));
    p.drawRoundedRect(QRectF(block.left() + 8, block.center().y() - 3, block.width() * 0.45, 6), 3,
                      3);
    p.setBrush(accent);
    p.drawEllipse(QPointF(block.right() - 12, block.center().y()), 4, 4);
    p.setBrush(QColor::fromRgba(own.background));
    p.drawRoundedRect(QRectF(block.left(), block.bottom() + 6, block.width(), 6), 3, 3);
    if (hasFocus()) {
        p.setPen(QPen(accent, 1, Qt::DotLine));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(r.adjusted(4, 4, -4, -4), 12, 12);
    }
}

// The base class takes the width of the body, not of the whole dialog, hence the subtraction: a
// scaled width of 640 leaves 592 for the body.
AppearancePanel::AppearancePanel(std::shared_ptr<ThemeController> controller, QWidget* parent)
    // The dialog's own width is the one size the window's factors leave as given: it is scaled
    // here (its cards' heights follow the factors with its other sizes).
    : DesktopDialogFrame(QStringLiteral("Themes"), scaledWidth(parent, kPanelWidth) - kFrameInset,
                         parent)
    , m_controller(std::move(controller)) {
    titleLabel()->setFont(styleFont(kPanelTitleStyle));
    onPaletteChanges(titleLabel(), [](QWidget* title) {
        // Black on the light theme, white on the dark ones, whatever the window text is.
        const QColor ink = ThemeColors::of(title).light ? QColor(Qt::black) : QColor(Qt::white);
        // Setting a palette raises a palette change of its own, so the ink is written only when it
        // differs; without the test the handler could keep setting itself off.
        if (title->palette().color(QPalette::WindowText) != ink) {
            QPalette pal = title->palette();
            pal.setColor(QPalette::WindowText, ink);
            title->setPalette(pal);
        }
    });
    setObjectName(QStringLiteral("Themes"));
    setAccessibleName(QStringLiteral("Themes"));
    closeButton()->setAccessibleName(QStringLiteral("Close"));
    // `this` as the context object ends the connection with the panel, since the controller may
    // live on through its other owners.
    connect(m_controller.get(), &core::Updatable::updated, this, [this](const QStringList& ids) {
        if (core::Updatable::concerns(ids, QString::fromLatin1(core::kAppearanceChangeTheme)))
            rebuild();
    });
    rebuild();
}

// Searches the current body at any depth, so cards of a replaced body still awaiting deletion are
// not returned.
QList<DesktopThemeCard*> AppearancePanel::cards() const {
    return m_content ? m_content->findChildren<DesktopThemeCard*>() : QList<DesktopThemeCard*>();
}

// The new body is put together completely before `replaceContent` swaps it in. The palette has to
// be set first, because the glass card below takes its surface colour from this dialog's palette.
void AppearancePanel::rebuild() {
    // A dialog is a window of its own: it takes the theme its window has just been given.
    if (parentWidget())
        setPalette(parentWidget()->window()->palette());
    auto* content = new QWidget(m_bodyHost);
    auto* col = new QVBoxLayout(content);
    col->setContentsMargins(0, 16, 0, 0);
    col->setSpacing(12);
    col->addWidget(sectionLabel(QStringLiteral("Theme"), kPanelLabelStyle, content));
    // The previews stand on the kit's shadowed glass card.
    auto* row = new QWidget;
    auto* cards = new QHBoxLayout(row);
    cards->setContentsMargins(0, 0, 0, 0);
    cards->setSpacing(12);
    // Equal stretch factors share the row's width evenly among the cards.
    for (int i = 0; i < int(core::kThemeTypes.size()); ++i)
        cards->addWidget(new DesktopThemeCard(*m_controller, i, row), 1);
    auto* glass = new GlassCard(row, 16, ThemeColors::of(this).surface, true, content);
    glass->setObjectName(QStringLiteral("themePreviewsCard"));
    col->addWidget(glass);
    col->addSpacing(8);
    col->addWidget(sectionLabel(QStringLiteral("Highlight Colors"), kPanelLabelStyle, content));
    // The swatch callback holds a bare pointer; `m_controller` keeps the object alive for as long
    // as the panel and its swatches are in use.
    ThemeController* c = m_controller.get();
    m_swatches = new DesktopHighlightSwatchRow(
        highlightColours(), [c](int i) { c->selectHighlightColour(i); }, c->highlightIndex(),
        content);
    col->addWidget(m_swatches);
    // The cast is unchecked: the body host must already have a layout, and it must be a
    // QVBoxLayout.
    replaceContent(m_content, content, static_cast<QVBoxLayout*>(m_bodyHost->layout()));
}

AppearancePage::AppearancePage(std::shared_ptr<ThemeController> controller,
                               std::function<void()> onBack, QWidget* parent)
    : QWidget(parent)
    , m_controller(std::move(controller)) {
    setObjectName(QStringLiteral("Appearance"));
    setAccessibleName(QStringLiteral("Appearance"));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(16, 8, 16, 16);
    // The page's top bar has a back control and no title; the heading below names the page.
    col->addWidget(new TitledPageBar(QString(), std::move(onBack), this));
    connect(m_controller.get(), &core::Updatable::updated, this, [this](const QStringList& ids) {
        if (core::Updatable::concerns(ids, QString::fromLatin1(core::kAppearanceChangeTheme)))
            rebuild();
    });
    // The top bar is already in the layout, so each body is appended beneath it and the bar itself
    // survives the rebuilds.
    rebuild();
}

QList<ThemeOptionTile*> AppearancePage::tiles() const {
    return m_content ? m_content->findChildren<ThemeOptionTile*>() : QList<ThemeOptionTile*>();
}

// Follows the same build-then-swap order as the dialog, and renews both `m_grid` and `m_swatches`,
// whose old targets go away with the old body.
void AppearancePage::rebuild() {
    auto* content = new QWidget(this);
    auto* col = new QVBoxLayout(content);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(14);
    col->addWidget(sectionLabel(QStringLiteral("Appearance"), kPageTitleStyle, content));
    col->addWidget(sectionLabel(QStringLiteral("Theme"), kPageHeadingStyle, content));
    ThemeController* c = m_controller.get();
    const auto cardColours = ThemeController::optionCardColours();
    const auto iconBackgrounds = c->optionIconBackgrounds();
    // The four options two to a row, in the kit's two-column grid.
    auto* grid = new TwoColumnGrid(
        int(core::kThemeTypes.size()),
        [&](int i) -> QWidget* {
            // This builder captures the colour lists by reference, so it may run only while
            // `rebuild` does.
            ThemeOptionTile::Fields f;
            f.title = ThemeController::optionNames()[size_t(i)];
            f.background = QColor::fromRgba(cardColours[size_t(i)]);
            f.iconBackground = QColor::fromRgba(iconBackgrounds[size_t(i)]);
            f.titleColour = optionInk(i);
            f.iconColour = optionIconColour(i);
            f.icon = i;
            f.selected = c->selectedOption() == i;
            // Runs long after `rebuild` has returned, so it copies the controller pointer and the
            // option number instead of referring to locals.
            f.onTap = [c, i] {
                c->setSelectedOption(i);
                c->refreshAppearance();
                c->applyThemeType(core::kThemeTypes[size_t(i)]);
            };
            return new ThemeOptionTile(std::move(f), content);
        },
        14, 14, content);
    grid->setObjectName(QStringLiteral("themeOptionGrid"));
    m_grid = grid;
    col->addWidget(grid);
    col->addWidget(sectionLabel(QStringLiteral("HighLight Colors"), kPageHeadingStyle, content));
    auto* strip = new QWidget(content);
    strip->setAutoFillBackground(true);
    // A palette role rather than a fixed colour lets the strip follow a theme change by itself.
    strip->setBackgroundRole(QPalette::Base);
    auto* stripRow = new QHBoxLayout(strip);
    stripRow->setContentsMargins(8, 10, 8, 10);
    m_swatches = new HighlightColorSwatchRow(
        highlightColours(), [c](int i) { c->selectHighlightColour(i); }, c->highlightIndex(),
        strip);
    stripRow->addWidget(m_swatches);
    col->addWidget(strip);
    col->addStretch();
    // The constructor gave the page a QVBoxLayout, which is what makes this cast valid.
    replaceContent(m_content, content, static_cast<QVBoxLayout*>(layout()));
}

} // namespace app::ui_kit::ui
