/*
 * Builds a scrollable, read-only list of shortcuts. The constructor asks shortcutHelpGroups for
 * the groups once and turns each into a tinted header followed by rows of description, key chip
 * and divider line. The two local label classes paint their own background or border and leave the
 * text to QLabel. The workspace pointer is passed on for that one query and not kept.
 */
#include "app/workspace/ui/shortcut_keys_page.h"

#include "app/ui_kit/ui/common/theme_colors.h"
#include "app/workspace/global_shortcuts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace app::workspace::ui {

namespace {

using app::ui_kit::ui::ThemeColors;
using app::ui_kit::ui::withAlpha;

// The group title on an accent-tinted band.
class GroupHeader : public QLabel {
public:
    explicit GroupHeader(const QString& text, QWidget* parent)
        : QLabel(text, parent) {
        QFont f = font();
        f.setWeight(QFont::DemiBold);
        setFont(f);
        setContentsMargins(10, 6, 10, 6);
    }

protected:
    void paintEvent(QPaintEvent* e) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const ThemeColors c = ThemeColors::of(this);
        p.setPen(Qt::NoPen);
        p.setBrush(withAlpha(c.accent, 0.1));
        p.drawRoundedRect(QRectF(rect()), 6, 6);
        // QLabel opens its own painter on this widget, so this one must end first. Calling the
        // base last puts the text on top of the band.
        p.end();
        QLabel::paintEvent(e);
    }
};

// The key label in a rounded, bordered chip in the accent colour.
class KeyChip : public QLabel {
public:
    explicit KeyChip(const QString& text, QWidget* parent)
        : QLabel(text, parent) {
        QFont f = font();
        f.setWeight(QFont::DemiBold);
        setFont(f);
        setContentsMargins(8, 2, 8, 2);
        QPalette pal = palette();
        // QLabel draws its text in the WindowText role, so giving that role the highlight colour
        // tints the key without a style sheet.
        pal.setColor(QPalette::WindowText, pal.color(QPalette::Highlight));
        setPalette(pal);
    }

protected:
    void paintEvent(QPaintEvent* e) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const ThemeColors c = ThemeColors::of(this);
        p.setPen(QPen(withAlpha(c.accent, 0.6), 1));
        // The half pixel inset centres the 1 pixel pen on whole pixels, which keeps the border
        // crisp and inside the widget.
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
        p.end();
        QLabel::paintEvent(e);
    }
};

} // namespace

ShortcutKeysPage::ShortcutKeysPage(const DesktopWorkspaceController* workspace, QWidget* parent)
    : QScrollArea(parent) {
    setObjectName(QStringLiteral("shortcutKeysPage"));
    setAccessibleName(QStringLiteral("Shortcut Keys"));
    // Lets the content follow the viewport's width, so the rows stretch with the panel.
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(16, 12, 16, 12);
    for (const ShortcutHelpGroup& group : shortcutHelpGroups(workspace)) {
        column->addWidget(new GroupHeader(group.title, content));
        for (const auto& row : group.rows) {
            auto* line = new QHBoxLayout;
            line->setContentsMargins(10, 3, 4, 3);
            // Stretch 1 gives the description all spare width and pushes the chips to the right
            // edge.
            line->addWidget(new QLabel(row.first, content), 1);
            line->addWidget(new KeyChip(row.second, content));
            column->addLayout(line);
            auto* divider = new QFrame(content);
            divider->setFrameShape(QFrame::HLine);
            divider->setFrameShadow(QFrame::Plain);
            divider->setForegroundRole(QPalette::Mid);
            column->addWidget(divider);
        }
        column->addSpacing(14);
    }
    // Absorbs leftover height, so a short list stays at the top instead of spreading out.
    column->addStretch(1);
    // The scroll area takes ownership of the parentless content here. The layout has to be in
    // place before this call, or the content would not show.
    setWidget(content);
}

} // namespace app::workspace::ui
