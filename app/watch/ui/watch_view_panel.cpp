/*
 * Builds the View popup, a scrolling column of labelled dropdowns and colour pickers that edit a
 * shared WatchAppearance. Data runs in a circle: a user's choice calls a setter on the appearance,
 * and its changed signal runs refresh(), which writes the current values back into the controls.
 * The controls are therefore a view of the appearance, which holds the settings. The rows must
 * exist before the first refresh(), because it looks them up by label. showBelow() themes, sizes
 * and places the popup before showing it.
 */
#include "app/watch/ui/watch_view_panel.h"
#include "app/ui_kit/ui/common/window_scale.h"

#include "app/watch/watch_popup_placement.h"

#include "app/ui_kit/display_rules/preference_rules.h"
#include "app/ui_kit/ui/common/theme_colors.h"
#include "app/ui_kit/ui/desktop/desktop_selectors.h"
#include "app/watch/ui/watch_list_dialogs.h"

#include <QAbstractItemView>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QStylePainter>
#include <QVBoxLayout>
#include <cmath>

namespace app::watch {

namespace kit = app::ui_kit::ui;
namespace pr = app::ui_kit::preference_rules;

namespace {

const QString kCustom = QStringLiteral("custom");

struct ColourRow {
    DWatchColorSlot slot;
    const char* label;
};
// The order must follow the numbers of DWatchColorSlot: the pickers are appended in this order and
// colourPicker() uses the slot's number as the index.
const ColourRow kColourRows[] = {
    {DWatchColorSlot::background, "Background"},
    {DWatchColorSlot::header, "Header Colour"},
    {DWatchColorSlot::border, "Border Colour"},
    {DWatchColorSlot::bid, "Bid Colour"},
    {DWatchColorSlot::ask, "Ask Colour"},
    {DWatchColorSlot::positive, "Positive Colour"},
    {DWatchColorSlot::negative, "Negative Colour"},
    {DWatchColorSlot::highlight, "Highlight Colour"},
};

QString schemeName(DWatchScheme s) {
    return s == DWatchScheme::dorovIzeze ? QStringLiteral("Zivir-Ozuva")
                                         : QStringLiteral("Standard");
}

// Renders the glyph off screen into an icon. It has no parent or layout, so palette and size are
// set by hand before the grab. The cast needs both border enums to be numbered alike.
QIcon borderPreview(DGridBorder border, const QPalette& palette) {
    kit::GridLinePreview glyph{kit::GridLinePreview::Border(int(border))};
    glyph.setPalette(palette);
    glyph.resize(glyph.sizeHint());
    return QIcon(glyph.grab());
}

} // namespace

// Replaces only the text of the closed box with faceText(); the frame and label are still drawn by
// the style, and the entries of the open list are not touched here.
void WatchViewDropdown::paintEvent(QPaintEvent*) {
    QStylePainter p(this);
    QStyleOptionComboBox opt;
    initStyleOption(&opt);
    opt.currentText = faceText();
    if (opt.currentText.isEmpty() && !opt.currentIcon.isNull())
        opt.iconSize = iconSize();
    p.drawComplexControl(QStyle::CC_ComboBox, opt);
    p.drawControl(QStyle::CE_ComboBoxLabel, opt);
}

WatchViewPanel::WatchViewPanel(WatchAppearance& appearance, QWidget* parent)
    : QFrame(parent, Qt::Popup)
    , m_appearance(appearance) {
    setObjectName(QStringLiteral("watchViewPanel"));
    setAccessibleName(QStringLiteral("View"));
    setAttribute(Qt::WA_TranslucentBackground);
    setFixedWidth(kWidth);
    setMaximumHeight(kMaxHeight);
    // Has to come before the rows are built, because borderPreview() draws its icons from this
    // palette.
    if (parent)
        setPalette(themeOf(*parent));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(8, 8, 8, 8);
    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    auto* host = new QWidget(scroll);
    host->setAutoFillBackground(false);
    m_host = host;
    m_list = new QVBoxLayout(host);
    m_list->setContentsMargins(0, 0, 0, 0);
    m_list->setSpacing(6);
    scroll->setWidget(host);
    outer->addWidget(scroll);

    WatchViewDropdown* scheme = addDropdown(tr("Scheme"));
    // The activated signal comes only from a user's choice, not from setCurrentIndex(), so filling
    // the box in refresh() does not apply a scheme.
    connect(scheme, &QComboBox::activated, this, [this, scheme](int i) {
        const QString value = scheme->itemData(i).toString();
        if (value == kCustom)
            return; // "Custom" names the current mix; choosing it changes nothing
        m_appearance.applyScheme(value == QLatin1String("dorovIzeze") ? DWatchScheme::dorovIzeze
                                                                      : DWatchScheme::standard,
                                 brightness());
    });

    WatchViewDropdown* font = addDropdown(tr("Font"));
    for (const auto& [label, family] : watchFontFamilies()) {
        font->addItem(label, family);
        const int i = font->count() - 1;
        QFont f = font->font();
        // Each entry is shown in its own family with Inter as the fallback; an empty family stands
        // for Inter alone.
        f.setFamilies(family.isEmpty() ? QStringList{QStringLiteral("Inter")}
                                       : QStringList{family, QStringLiteral("Inter")});
        font->setItemData(i, f, Qt::FontRole);
        // A label such as "Name (note)" gives cut = 4 and the face text "Name"; a label without "
        // (" gives -1 and gets no face text.
        const qsizetype cut = label.indexOf(QLatin1String(" ("));
        if (cut > 0)
            font->setFaceText(i, label.left(cut));
    }
    connect(font, &QComboBox::activated, this,
            [this, font](int i) { m_appearance.setFontFamily(font->itemData(i).toString()); });

    WatchViewDropdown* style = addDropdown(tr("Style"));
    style->addItem(tr("Regular"));
    style->addItem(tr("Bold"));
    QFont bold = style->font();
    bold.setBold(true);
    style->setItemData(1, bold, Qt::FontRole);
    connect(style, &QComboBox::activated, this, [this](int i) {
        m_appearance.setFontStyle(i == 1 ? DWatchFontStyle::bold : DWatchFontStyle::regular);
    });

    WatchViewDropdown* size = addDropdown(tr("Size"));
    // Rounding matters because 1.15 * 100 is slightly below 115 as a double and would be cut to
    // 114. The entries must keep the order of watchFontScales(), as refresh() selects by the index
    // of the nearest scale.
    for (double v : pr::watchFontScales())
        size->addItem(QString::number(int(std::lround(v * 100))) + u'%', v);
    connect(size, &QComboBox::activated, this,
            [this, size](int i) { m_appearance.setFontScale(size->itemData(i).toDouble()); });

    WatchViewDropdown* pill = addDropdown(tr("Change %"));
    pill->addItem(QString::fromUtf8("Pill (▲ / ▼)"), true);
    pill->addItem(tr("Plain"), false);
    connect(pill, &QComboBox::activated, this,
            [this, pill](int i) { m_appearance.setChangePill(pill->itemData(i).toBool()); });

    WatchViewDropdown* borders = addDropdown(tr("Grid Borders"));
    const QStringList borderNames{tr("All borders"), tr("Column borders"), tr("Row borders"),
                                  tr("No borders")};
    // The entry's index is the DGridBorder number for the preview, the handler and refresh()
    // alike, so the names must stay in the enum's order.
    for (int i = 0; i < 4; ++i) {
        borders->addItem(borderPreview(DGridBorder(i), palette()), borderNames[i]);
        borders->setFaceText(i, QString()); // the closed box shows the preview alone
    }
    borders->setIconSize(QSize(26, 20));
    connect(borders, &QComboBox::activated, this,
            [this](int i) { m_appearance.setGridBorder(DGridBorder(i)); });

    for (const ColourRow& row : kColourRows) {
        const DWatchColorSlot slot = row.slot;
        // The picker reads and writes through these callbacks, each with its own copy of the slot.
        // An empty optional is passed on to setSlotColor() as it is.
        auto* picker = new kit::WatchColorPicker(
            [this, slot]() { return m_appearance.slotColor(slot); },
            [this, slot](std::optional<quint32> argb) { m_appearance.setSlotColor(slot, argb); },
            this);
        picker->setObjectName(QStringLiteral("watchColour_") + slotName(slot));
        m_colours.append(picker);
        addRow(tr(row.label), picker);
    }
    m_list->addStretch(1);

    // Connected only once all rows exist. The direct call then fills the scheme box, which has no
    // entries until refresh() runs, and selects the current values.
    connect(&m_appearance, &WatchAppearance::changed, this, &WatchViewPanel::refresh);
    refresh();
}

WatchBrightness WatchViewPanel::brightness() const {
    return kit::isLightPalette(palette()) ? WatchBrightness::light : WatchBrightness::dark;
}

// The label is also the key in m_rows. refresh() looks rows up by the same translated text, and a
// label changed in one place only would give it a null pointer.
WatchViewDropdown* WatchViewPanel::addDropdown(const QString& label) {
    auto* box = new WatchViewDropdown(this);
    box->setObjectName(QStringLiteral("watchView_") + label);
    m_rows.insert(label, box);
    addRow(label, box);
    return box;
}

void WatchViewPanel::addRow(const QString& label, QWidget* control) {
    auto* row = new QWidget(this);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(4, 0, 0, 0);
    auto* text = new QLabel(label, row);
    line->addWidget(text, 1);
    control->setMinimumWidth(130);
    control->setMaximumWidth(150);
    line->addWidget(control);
    m_list->addWidget(row);
    m_labels.append(label);
}

kit::WatchColorPicker* WatchViewPanel::colourPicker(DWatchColorSlot slot) const {
    return m_colours.value(int(slot));
}

// Copies the appearance into the controls. The flag makes a nested call return at once, should
// updating a control lead to another changed signal.
void WatchViewPanel::refresh() {
    if (m_refreshing)
        return;
    m_refreshing = true;
    const auto select = [](QComboBox* box, int index) {
        const QSignalBlocker block(box);
        box->setCurrentIndex(index);
    };

    WatchViewDropdown* scheme = m_rows.value(tr("Scheme"));
    {
        const QSignalBlocker block(scheme);
        // Rebuilt each time because "Custom" is listed only while no scheme matches. A match
        // selects its enum number among two entries, which needs standard to be 0 and dorovIzeze
        // 1; without one, "Custom" is the third entry, at index 2.
        scheme->clear();
        for (DWatchScheme s : {DWatchScheme::standard, DWatchScheme::dorovIzeze})
            scheme->addItem(schemeName(s), s == DWatchScheme::dorovIzeze
                                               ? QStringLiteral("dorovIzeze")
                                               : QStringLiteral("standard"));
        const std::optional<DWatchScheme> match = m_appearance.matchingScheme(brightness());
        if (match) {
            scheme->setCurrentIndex(int(*match));
        } else {
            scheme->addItem(tr("Custom"), kCustom);
            scheme->setCurrentIndex(2);
        }
    }

    WatchViewDropdown* font = m_rows.value(tr("Font"));
    // findData() returns -1 for a family not in the list, which would leave the box blank; the
    // first entry is shown instead, and the stored family stays as it is.
    select(font, std::max(0, font->findData(m_appearance.fontFamily())));
    select(m_rows.value(tr("Style")), m_appearance.fontStyle() == DWatchFontStyle::bold ? 1 : 0);
    select(m_rows.value(tr("Size")), pr::nearestWatchFontScale(m_appearance.fontScale()));
    select(m_rows.value(tr("Change %")), m_appearance.changePill() ? 0 : 1);
    select(m_rows.value(tr("Grid Borders")), int(m_appearance.gridBorder()));
    for (kit::WatchColorPicker* picker : std::as_const(m_colours))
        picker->refresh();
    m_refreshing = false;
}

// Starts 4 px below the button's right bottom corner and computes relative to the screen's origin.
// On a screen that begins at x = 1920, a corner at 2500 is passed as 580, and 1920 is added back
// to the result.
QPoint WatchViewPanel::positionBelow(const QWidget& button) {
    const QPoint corner = button.mapToGlobal(QPoint(button.width(), button.height() + 4));
    const QRect area = button.screen()->geometry();
    return area.topLeft() + watchDisplaySettingsPopupPosition(corner - area.topLeft(), area.size());
}

// The 16 added to the rows' height is the outer layout's 8 px margin above and below, so rows of
// 300 px ask for a panel of 316.
void WatchViewPanel::showBelow(QWidget& button) {
    // The dropdowns' lists are windows of their own: they take the panel's theme too.
    const QPalette theme = themeOf(*this);
    for (QComboBox* box : findChildren<QComboBox*>()) {
        box->view()->setPalette(theme);
        box->view()->window()->setPalette(theme);
    }
    // As tall as the rows, up to the limit; beyond it the rows scroll.
    // A window's own size is not one its widgets' sizes bring to the factors by themselves.
    resize(
        app::ui_kit::ui::scaledWidth(&button, kWidth),
        qMin(app::ui_kit::ui::scaledHeight(&button, kMaxHeight), m_host->sizeHint().height() + 16));
    move(positionBelow(button));
    show();
    raise();
}

void WatchViewPanel::paintEvent(QPaintEvent*) {
    // The translucent floating frame of the market watch's popovers.
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool light = kit::isLightPalette(palette());
    QColor fill = palette().color(QPalette::Base);
    // The slight transparency shows only because the constructor sets WA_TranslucentBackground.
    // That attribute also leaves the corners outside the rounded frame clear.
    fill.setAlphaF(0.97f);
    const QColor border = light ? palette().color(QPalette::Mid) : QColor(255, 255, 255, 38);
    p.setPen(QPen(border, 1));
    p.setBrush(fill);
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
}

} // namespace app::watch
