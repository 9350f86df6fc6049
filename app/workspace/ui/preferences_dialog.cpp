/*
 * Shows the preferences as a section list beside a stack of pages and passes choices to the
 * preference store, or to a hook that takes them over, as soon as they are made. The constructor
 * builds the pages through buildSection, whose combo rows addRow enters in maps keyed by title.
 * The market watch scheme is derived: refreshSchemeRow compares the current settings with the
 * presets, while applyScheme writes a preset and rebuilds that page. The combo handlers listen to
 * `activated`, which follows only a user's choice, so filling a box in code writes nothing back.
 */
#include "app/workspace/ui/preferences_dialog.h"

#include "app/ui_kit/paint_math/clock_tween.h"
#include "app/ui_kit/ui/common/kit_icons.h"
#include "app/ui_kit/ui/common/paint_utils.h"
#include "app/ui_kit/ui/common/theme_colors.h"
#include "app/ui_kit/ui/desktop/desktop_selectors.h"
#include "app/watch/watch_appearance.h"
#include "engine/api/clock.h"
#include "engine/api/preference_store.h"

#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QScrollArea>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QVBoxLayout>

namespace app::workspace::ui {

using namespace app::ui_kit::ui;
using namespace app::ui_kit;

namespace pr = app::ui_kit::preference_rules;

namespace {
const char* kGlassOn =
    "Lit workspace background, translucent panels, bars and grids, flat panel headers.";
const char* kGlassOff = "Solid workspace and panels, accent gradient headers with panel icons.";
const char* kDetailed = "Order shortcuts and the Order menu open the full Detailed Buy/Sell panel.";
const char* kTrader = "Order shortcuts and the Order menu open the compact Trader Buy/Sell ticket.";
const char* kModern = "Card list: symbol, last, change, sparkline, bid / ask, day range, and a "
                      "detail card on wide panels.";
const char* kClassic = "Classic column grid: every column, resizable and reorderable.";
const char* kScheme = "Zivir-Ozuva: Tahoma 90%, grey grid with Royal Blue bids and Magenta asks (a "
                      "darker set on dark themes). Applied once; change anything below afterwards.";

// The ends of the store keys, as in "market_watch_color_bid". Renaming one would cut the dialog
// off from the colours already saved under it.
const QStringList& slotNames() {
    static const QStringList s{"background", "header",   "border",   "bid",
                               "ask",        "positive", "negative", "highlight"};
    return s;
}
// Runs parallel to slotNames(): the same index must mean the same slot in both, because the page
// pairs them by position.
const QStringList& slotTitles() {
    static const QStringList s{"Background",      "Header Colour",   "Border Colour",
                               "Bid Colour",      "Ask Colour",      "Positive Colour",
                               "Negative Colour", "Highlight Colour"};
    return s;
}
// Draws the selected section on its 14 % accent fill itself: the platform styles paint their
// own selection over an item's background and hide it.
class SectionDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem opt = option;
        const bool selected = opt.state & QStyle::State_Selected;
        // Cleared on the copy only, so the base class draws just the icon and text, without the
        // style's own selection or focus frame. The flag is read beforehand for the fill below.
        opt.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
        if (selected) {
            const QColor accent = opt.palette.color(QPalette::Highlight);
            painter->save();
            painter->setRenderHint(QPainter::Antialiasing);
            painter->setPen(Qt::NoPen);
            painter->setBrush(withAlpha(accent, 0.14));
            // The inset of 2 px at the sides and 1 px above and below keeps the fill clear of the
            // neighbouring entries.
            painter->drawRoundedRect(QRectF(opt.rect).adjusted(2, 1, -2, -1), 6, 6);
            painter->restore();
        }
        QStyledItemDelegate::paint(painter, opt, index);
    }
};
} // namespace

DesktopPreferencesDialog::DesktopPreferencesDialog(engine::PreferenceStore& store, Hooks hooks,
                                                   ScreenScale scale, QWidget* parent)
    : QDialog(parent)
    , m_store(store)
    , m_hooks(std::move(hooks))
    , m_open(new paint_math::ClockTween(engine::SystemClock::instance(), kOpenMs,
                                        paint_math::ClockTween::cubic(0.0, 0.0, 0.58, 1.0), 1,
                                        this)) {
    setWindowTitle(QStringLiteral("Preferences"));
    // The tween's value serves as the opacity unchanged, 0 for invisible and 1 for opaque. Its
    // cubic curve starts fast and slows towards the end.
    connect(m_open, &paint_math::ClockTween::valueChanged, this,
            [this](double v) { setWindowOpacity(v); });
    // The design's size, scaled to the window, and never larger than the window it opens over.
    // (A window's first size is not one of the constraints its widgets' sizes follow by
    // themselves.)
    QSize size(int(scale.w(1360)), int(scale.h(840)));
    QSize least(int(scale.w(900)), int(scale.h(560)));
    if (parent) {
        // Leaves 40 px of the parent's window free in each direction. At a scale of 1 over an 800
        // x 600 window the room is 760 x 560, and both sizes become that. The minimum has to
        // shrink too, or it would push the dialog past the room again.
        const QSize room = parent->window()->size() - QSize(40, 40);
        size = size.boundedTo(room);
        least = least.boundedTo(room);
    }
    setMinimumSize(least);
    resize(size);
    auto* col = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    auto* title = new QLabel(QStringLiteral("Preferences"), this);
    title->setFont(kitFont(20, 700));
    bar->addWidget(title);
    bar->addStretch();
    auto* close = new KitIconButton(KitIcon::close, QPalette::Text, 20, this);
    close->setObjectName(QStringLiteral("close"));
    // Choices take effect when they are made, so closing has nothing to save and offers nothing to
    // undo.
    connect(close, &QToolButton::clicked, this, &QDialog::accept);
    bar->addWidget(close);
    col->addLayout(bar);
    auto* body = new QHBoxLayout;
    m_sections = new QListWidget(this);
    m_sections->setFixedWidth(352);
    m_sections->setItemDelegate(new SectionDelegate(m_sections));
    m_pages = new QStackedWidget(this);
    // List entries and pages are added in step, so a row number is also the index of its page. The
    // order must match the values of the enum as well, because section(), selectSection() and
    // applyScheme() cast between the two.
    for (pr::Section s : {pr::Section::general, pr::Section::buySell, pr::Section::marketWatch}) {
        auto* item = new QListWidgetItem(pr::sectionLabel(s), m_sections);
        item->setFont(kitFont(14, 400));
        auto* scroll = new QScrollArea(m_pages);
        // Lets the page follow the width of the scroll area; otherwise it would keep its own
        // preferred size and the wrapped descriptions would not adapt.
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setWidget(buildSection(s));
        m_pages->addWidget(scroll);
    }
    // Connected before the first row is chosen below, so that this first selection also sets the
    // page and gives the entries their icons and colours.
    connect(m_sections, &QListWidget::currentRowChanged, this, [this](int r) {
        m_pages->setCurrentIndex(r);
        styleSections();
    });
    m_sections->setCurrentRow(0);
    body->addWidget(m_sections);
    body->addWidget(m_pages, 1);
    col->addLayout(body, 1);
}

// Replaces the system clock that the constructor gave the opening fade. To have the whole fade run
// on another clock, call it before the dialog is first shown.
void DesktopPreferencesDialog::setClock(engine::Clock& clock) {
    m_open->setClock(clock);
}

double DesktopPreferencesDialog::openingProgress() const {
    return m_open->value();
}

void DesktopPreferencesDialog::showEvent(QShowEvent* event) {
    // The fade belongs to the first showing only; a dialog hidden and shown again appears at once.
    // The opacity is set to 0 here, before the base class handles the event, so the window does
    // not flash up at full strength before the fade's first step.
    if (!m_opened) {
        m_opened = true;
        m_open->jumpTo(0);
        setWindowOpacity(0);
        m_open->animateTo(1);
    }
    QDialog::showEvent(event);
}

void DesktopPreferencesDialog::styleSections() {
    // The selected entry: accent text, weight 600, on the delegate's 14 % accent fill.
    // The icons are drawn in the accent too, so they follow a theme set after construction.
    static const KitIcon icons[] = {KitIcon::web, KitIcon::wallet, KitIcon::search};
    const int r = m_sections->currentRow();
    for (int k = 0; k < m_sections->count(); ++k) {
        QListWidgetItem* item = m_sections->item(k);
        // The remainder keeps the icon index within its table of three, whatever the number of
        // entries.
        item->setIcon(kitIcon(icons[k % 3], palette().color(QPalette::Highlight)));
        item->setFont(kitFont(14, k == r ? 600 : 400));
        // Unselected entries keep the palette's text colour, so they follow the theme.
        item->setData(Qt::ForegroundRole,
                      k == r ? QVariant(palette().color(QPalette::Highlight)) : QVariant());
    }
}

void DesktopPreferencesDialog::changeEvent(QEvent* event) {
    // The selected entry's accent follows a theme change while the dialog is open.
    if (event->type() == QEvent::PaletteChange && m_sections)
        styleSections();
    QDialog::changeEvent(event);
}

// Holds only while a row is selected and the rows stand in the order of the enum.
pr::Section DesktopPreferencesDialog::section() const {
    return pr::Section(m_sections->currentRow());
}

void DesktopPreferencesDialog::selectSection(pr::Section s) {
    m_sections->setCurrentRow(int(s));
}

// Gives nullptr for an unknown title and also for the colour slots, whose pickers are not kept in
// this map. After a scheme has been applied the market watch boxes are new ones, so a pointer from
// before must not be kept.
QComboBox* DesktopPreferencesDialog::row(const QString& title) const {
    return m_rows.value(title);
}

// An unknown title gives a null string, while a row that never had a text set gives the empty text
// of its label.
QString DesktopPreferencesDialog::description(const QString& title) const {
    QLabel* l = m_descriptions.value(title);
    return l ? l->text() : QString();
}

void DesktopPreferencesDialog::setDescription(const QString& title, const QString& text) {
    if (QLabel* l = m_descriptions.value(title)) {
        l->setText(text);
    }
}

// Adds a titled combo box with a description label beneath it. The page must already have a
// QFormLayout, as the cast is unchecked. The title is form label, object name and map key at once,
// so it has to be unique across all sections.
QComboBox* DesktopPreferencesDialog::addRow(QWidget* page, const QString& title,
                                            const QStringList& items, int current) {
    auto* form = static_cast<QFormLayout*>(page->layout());
    auto* box = new QComboBox(page);
    box->setObjectName(title);
    box->addItems(items);
    box->setCurrentIndex(current);
    auto* cell = new QWidget(page);
    auto* v = new QVBoxLayout(cell);
    v->setContentsMargins(0, 0, 0, 0);
    v->addWidget(box);
    auto* desc = new QLabel(cell);
    desc->setObjectName(title + QStringLiteral("/description"));
    desc->setWordWrap(true);
    // A palette role instead of a fixed colour, so the muted text follows the theme.
    desc->setForegroundRole(QPalette::PlaceholderText);
    desc->setFont(kitFont(12, 400));
    v->addWidget(desc);
    form->addRow(title, cell);
    // Inserting replaces an entry of the same title. When the market watch page is rebuilt, the
    // maps thus turn to the new widgets before the old ones are deleted.
    m_rows.insert(title, box);
    m_descriptions.insert(title, desc);
    return box;
}

// Builds the page of one section from the values now in the store and connects its handlers. The
// page has no parent yet; the scroll area it is put in takes ownership.
QWidget* DesktopPreferencesDialog::buildSection(pr::Section s) {
    auto* page = new QWidget;
    auto* form = new QFormLayout(page);
    form->setVerticalSpacing(14);
    if (s == pr::Section::general) {
        const bool glass = pr::readGlassMode(m_store);
        auto* box =
            addRow(page, QStringLiteral("Appearance"),
                   {QStringLiteral("Aurora (Glass)"), QStringLiteral("Classic")}, glass ? 0 : 1);
        setDescription(QStringLiteral("Appearance"),
                       QString::fromUtf8(glass ? kGlassOn : kGlassOff));
        connect(box, &QComboBox::activated, this, [this](int i) {
            const bool want = i == 0;
            // The store is read again at the time of the choice, so picking the mode already in
            // force neither writes nor calls the hook. The write comes first, so a hook that reads
            // the store finds the new mode.
            if (want != pr::readGlassMode(m_store)) {
                pr::saveGlassMode(m_store, want);
                if (m_hooks.glassModeChanged) {
                    m_hooks.glassModeChanged(want);
                }
            }
            setDescription(QStringLiteral("Appearance"),
                           QString::fromUtf8(want ? kGlassOn : kGlassOff));
        });
    } else if (s == pr::Section::buySell) {
        const bool detailed = pr::readBuyScreenDetailed(m_store);
        auto* box = addRow(page, QStringLiteral("Buy Screen"),
                           {QStringLiteral("Trader Buy/Sell"), QStringLiteral("Detailed Buy/Sell")},
                           detailed ? 1 : 0);
        setDescription(QStringLiteral("Buy Screen"),
                       QString::fromUtf8(detailed ? kDetailed : kTrader));
        connect(box, &QComboBox::activated, this, [this](int i) {
            const bool d = i == 1;
            // With the hook set, the dialog writes nothing itself and leaves the switch to the
            // hook; without one it saves the mode directly.
            if (m_hooks.switchOrderPanelMode) {
                m_hooks.switchOrderPanelMode(d);
            } else {
                pr::saveBuyScreenDetailed(m_store, d);
            }
            setDescription(QStringLiteral("Buy Screen"),
                           QString::fromUtf8(d ? kDetailed : kTrader));
        });
    } else {
        // Starts without items: refreshSchemeRow fills it at the end of this branch, once the rows
        // it depends on exist.
        auto* schemeBox = addRow(page, QStringLiteral("Scheme"), {}, 0);
        setDescription(QStringLiteral("Scheme"), QString::fromUtf8(kScheme));
        connect(schemeBox, &QComboBox::activated, this, [this, schemeBox](int i) {
            const QString value = schemeBox->itemData(i).toString();
            // "Custom" only describes settings that match no preset, so there is nothing to apply.
            if (value == QLatin1String("custom"))
                return;
            applyScheme(value == QLatin1String("dorovIzeze") ? watch::DWatchScheme::dorovIzeze
                                                             : watch::DWatchScheme::standard);
        });
        // Anything other than "modern", a missing value included, is shown as Classic.
        const QString style =
            m_store.getString(QStringLiteral("market_watch_style")).value_or("classic");
        auto* styleBox = addRow(page, QStringLiteral("Style"),
                                {QStringLiteral("Classic"), QStringLiteral("Modern")},
                                style == QLatin1String("modern") ? 1 : 0);
        setDescription(QStringLiteral("Style"),
                       QString::fromUtf8(style == QLatin1String("modern") ? kModern : kClassic));
        connect(styleBox, &QComboBox::activated, this, [this](int i) {
            pr::saveWatchStyle(m_store,
                               i == 1 ? QStringLiteral("modern") : QStringLiteral("classic"));
            setDescription(QStringLiteral("Style"), QString::fromUtf8(i == 1 ? kModern : kClassic));
        });
        QStringList sizes;
        for (double v : pr::watchFontScales()) {
            // Rounds before the conversion to int: 1.15 * 100 comes out just under 115 in binary
            // floating point, and a plain cast would show 114%.
            sizes << QString::number(int(std::lround(v * 100))) + QLatin1Char('%');
        }
        const double scale =
            m_store.getDouble(QStringLiteral("market_watch_font_scale")).value_or(1.0);
        // The box selects the nearest step it offers. A stored value between two steps stays as it
        // is until the user picks one.
        auto* sizeBox =
            addRow(page, QStringLiteral("Font Size"), sizes, pr::nearestWatchFontScale(scale));
        connect(sizeBox, &QComboBox::activated, this, [this](int i) {
            m_store.setDouble(QStringLiteral("market_watch_font_scale"),
                              pr::watchFontScales()[size_t(i)]);
        });
        QStringList fonts;
        // Stays at the first entry when the stored family matches none in the list.
        int currentFont = 0;
        const QString family =
            m_store.getString(QStringLiteral("market_watch_font_family")).value_or(QString());
        for (size_t k = 0; k < pr::watchFontEntries().size(); ++k) {
            fonts << pr::watchFontEntries()[k].label;
            if (pr::watchFontEntries()[k].stored == family) {
                currentFont = int(k);
            }
        }
        auto* fontBox = addRow(page, QStringLiteral("Font"), fonts, currentFont);
        for (int k = 0; k < fontBox->count(); ++k) {
            // Rows were added in the order of the font entries, so the row number finds the
            // family. Each name is then drawn in its own font, with Inter as the fallback; an
            // entry without a stored family keeps the kit's font.
            const QString fam = pr::watchFontEntries()[size_t(k)].stored;
            QFont f = kitFont(13, 400);
            if (!fam.isEmpty()) {
                f.setFamilies({fam, QStringLiteral("Inter")});
            }
            fontBox->setItemData(k, f, Qt::FontRole);
        }
        connect(fontBox, &QComboBox::activated, this, [this](int i) {
            m_store.setString(QStringLiteral("market_watch_font_family"),
                              pr::watchFontEntries()[size_t(i)].stored);
        });
        const QString fontStyle =
            m_store.getString(QStringLiteral("market_watch_font_style")).value_or("regular");
        auto* fsBox = addRow(page, QStringLiteral("Font Style"),
                             {QStringLiteral("Regular"), QStringLiteral("Bold")},
                             fontStyle == QLatin1String("bold") ? 1 : 0);
        connect(fsBox, &QComboBox::activated, this, [this](int i) {
            m_store.setString(QStringLiteral("market_watch_font_style"),
                              i == 1 ? "bold" : "regular");
        });
        // The order is shared by three things: these stored texts, the labels of the box and the
        // numbers cast to GridLinePreview::Border below. "column" is index 1 in each. Being
        // static, the list can be used in the handler without a capture.
        static const QStringList borders{"all", "column", "row", "none"};
        const QString border = pr::gridBorderFromText(
            m_store.getString(QStringLiteral("market_watch_grid_border")).value_or(QString()));
        auto* borderBox = addRow(page, QStringLiteral("Grid Borders"),
                                 {QStringLiteral("All borders"), QStringLiteral("Column borders"),
                                  QStringLiteral("Row borders"), QStringLiteral("No borders")},
                                 int(borders.indexOf(border)));
        for (int k = 0; k < 4; ++k) {
            // Each preview is a temporary widget, painted into a pixmap by grab() without being
            // shown. It has no parent to take colours from, so it is given the dialog's palette.
            GridLinePreview glyph{GridLinePreview::Border(k)};
            glyph.setPalette(palette());
            borderBox->setItemIcon(k, QIcon(glyph.grab()));
        }
        connect(borderBox, &QComboBox::activated, this,
                [this](int i) { pr::saveWatchGridBorder(m_store, borders[i]); });
        const bool pill =
            m_store.getBool(QStringLiteral("market_watch_change_pill")).value_or(true);
        auto* pillBox =
            addRow(page, QStringLiteral("Change %"),
                   {QString::fromUtf8("Pill (▲ / ▼)"), QStringLiteral("Plain")}, pill ? 0 : 1);
        connect(pillBox, &QComboBox::activated, this, [this](int i) {
            // The index runs against the flag: row 0 is the pill, stored as true.
            m_store.setBool(QStringLiteral("market_watch_change_pill"), i == 0);
        });
        for (int k = 0; k < slotNames().size(); ++k) {
            // Each handler captures its own copy of the key, since it runs long after this loop
            // has ended.
            const QString key = QStringLiteral("market_watch_color_") + slotNames()[k];
            auto* picker = new WatchColorPicker(
                [this, key]() -> std::optional<quint32> {
                    if (const auto v = m_store.getInt(key)) {
                        // Colours are unsigned 32 bit values kept in a wider signed integer, so
                        // one with the top bit set, such as 0xFF000000 = 4278190080, stays
                        // positive in the store and comes back unchanged.
                        return quint32(*v);
                    }
                    return std::nullopt;
                },
                [this, key](std::optional<quint32> c) {
                    if (c) {
                        m_store.setInt(key, qint64(*c));
                    } else {
                        // A cleared colour is marked by the absence of its key, which the getter
                        // above reports as nullopt, and not by a special number.
                        m_store.remove(key);
                    }
                    // The pickers are no combo boxes and are left out of the connections below, so
                    // they refresh the scheme row themselves, after the store has changed.
                    refreshSchemeRow();
                },
                page);
            picker->setObjectName(slotTitles()[k]);
            form->addRow(slotTitles()[k], picker);
        }
        // Any later change below the scheme turns the shown scheme into "Custom".
        for (const QString& title : {QStringLiteral("Style"), QStringLiteral("Font Size"),
                                     QStringLiteral("Font"), QStringLiteral("Font Style"),
                                     QStringLiteral("Grid Borders"), QStringLiteral("Change %")})
            connect(m_rows.value(title), &QComboBox::activated, this,
                    &DesktopPreferencesDialog::refreshSchemeRow);
        m_marketWatchPage = page;
        // Fills the scheme box for the first time. On later choices Qt runs the slots in the order
        // of their connection: each row's own handler was connected first, so the new value is
        // stored before the comparison.
        refreshSchemeRow();
    }
    return page;
}

// Judged from the dialog's current palette at each call. Presets have a light and a dark set, so
// matching and applying both need it.
watch::WatchBrightness DesktopPreferencesDialog::brightness() const {
    return isLightPalette(palette()) ? watch::WatchBrightness::light : watch::WatchBrightness::dark;
}

// Asks the hook first, then the appearance object handed in, and last a temporary one over the
// store. applyScheme goes through the same order, so a caller that supplies one scheme hook should
// supply both. An empty result means that no preset fits.
std::optional<watch::DWatchScheme> DesktopPreferencesDialog::matchingScheme() const {
    if (m_hooks.matchingWatchScheme)
        return m_hooks.matchingWatchScheme();
    if (m_hooks.appearance)
        return m_hooks.appearance->matchingScheme(brightness());
    return watch::WatchAppearance(m_store).matchingScheme(brightness());
}

// Writes the preset through the first route available, then replaces the whole market watch page
// so that its rows show the new values.
void DesktopPreferencesDialog::applyScheme(watch::DWatchScheme scheme) {
    if (m_hooks.applyWatchScheme)
        m_hooks.applyWatchScheme(scheme);
    else if (m_hooks.appearance)
        m_hooks.appearance->applyScheme(scheme, brightness());
    else
        watch::WatchAppearance(m_store).applyScheme(scheme, brightness());
    // The preset set font, style, scale, change style and every colour: show them all anew.
    // The old rows go later: the choice that asked for this is still being handled.
    if (auto* scroll = qobject_cast<QScrollArea*>(m_pages->widget(int(pr::Section::marketWatch)))) {
        // takeWidget releases the old page from the scroll area. Left in place, setWidget would
        // delete it at once, together with the combo box whose signal is still running.
        if (QWidget* old = scroll->takeWidget())
            old->deleteLater();
        scroll->setWidget(buildSection(pr::Section::marketWatch));
    }
}

// Does nothing until the scheme row exists. The box is refilled each time because "Custom" is
// offered only while no preset matches. Each item carries an identifier as its data, which the
// handler reads instead of the label.
void DesktopPreferencesDialog::refreshSchemeRow() {
    QComboBox* box = m_rows.value(QStringLiteral("Scheme"));
    if (!box)
        return;
    const std::optional<watch::DWatchScheme> match = matchingScheme();
    box->clear();
    box->addItem(QStringLiteral("Standard"), QStringLiteral("standard"));
    box->addItem(QStringLiteral("Zivir-Ozuva"), QStringLiteral("dorovIzeze"));
    if (!match)
        box->addItem(QStringLiteral("Custom"), QStringLiteral("custom"));
    // Without a match, "Custom" was just added as the third item, index 2; otherwise the index is
    // that of the matching preset, 0 or 1.
    box->setCurrentIndex(!match ? 2 : (*match == watch::DWatchScheme::dorovIzeze ? 1 : 0));
}

} // namespace app::workspace::ui
