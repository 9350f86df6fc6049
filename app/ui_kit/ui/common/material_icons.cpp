/*
 * Paints icons by name with an icon font that turns a whole name into one glyph through a
 * ligature. paint asks hasIcon first, which in turn needs available to have found or loaded the
 * font. The answers of both are kept for the life of the process, so the font search and the
 * shaping test are not repeated at each paint.
 */
#include "app/ui_kit/ui/common/material_icons.h"

#include <QFile>
#include <QFontDatabase>
#include <QGlyphRun>
#include <QHash>
#include <QPainter>
#include <QTextLayout>

namespace app::ui_kit::ui {

namespace {

const QString kFamily = QStringLiteral("Material Icons");

// Fontconfig normally lists the installed font already; an application font is added only when
// it does not, so that a font cache built before the install does not hide the icons.
bool loadFont() {
    if (QFontDatabase::hasFamily(kFamily))
        return true;
    const QString path = QStringLiteral(
        "/usr/share/fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf");
    if (!QFile::exists(path))
        return false;
    // The family is checked again after loading, because the other methods select the font by that
    // name.
    return QFontDatabase::addApplicationFont(path) >= 0 && QFontDatabase::hasFamily(kFamily);
}

} // namespace

bool MaterialIcons::available() {
    // A failed attempt is remembered as well: a font installed later is not noticed until the next
    // start.
    static const bool loaded = loadFont();
    return loaded;
}

QFont MaterialIcons::font(double pixelSize) {
    QFont f(kFamily);
    // QFont needs a pixel size above zero, so a tiny or empty box still gives 1.
    f.setPixelSize(qMax(1, qRound(pixelSize)));
    // Without merging, characters this font lacks are not borrowed from another font.
    f.setStyleStrategy(QFont::NoFontMerging);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

QString MaterialIcons::ligature(const QString& name) {
    static const QHash<QString, QString> aliases{
        {QStringLiteral("cancel_outlined"), QStringLiteral("cancel")},
        {QStringLiteral("summarize_outlined"), QStringLiteral("summarize")},
        {QStringLiteral("shield_outlined"), QStringLiteral("shield")},
        {QStringLiteral("bank"), QStringLiteral("account_balance")},
        {QStringLiteral("house"), QStringLiteral("home")},
        {QStringLiteral("wallet"), QStringLiteral("account_balance_wallet")},
    };
    // A name without an alias is returned unchanged.
    return aliases.value(name, name);
}

bool MaterialIcons::hasIcon(const QString& name) {
    if (!available() || name.isEmpty())
        return false;
    static QHash<QString, bool> known;
    // The cache is keyed by the resolved name, so "bank" and "account_balance" share one entry.
    const QString text = ligature(name);
    auto it = known.constFind(text);
    if (it != known.cend())
        return *it;
    QTextLayout layout(text, font(24));
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    qsizetype glyphs = 0;
    bool fromIconFont = true;
    for (const QGlyphRun& run : layout.glyphRuns()) {
        glyphs += run.glyphIndexes().size();
        fromIconFont = fromIconFont && run.rawFont().familyName() == kFamily;
    }
    // A known name shapes to a single glyph, while an unknown one stays a run of several. The
    // family test also rejects a single glyph that came from another font.
    const bool one = glyphs == 1 && fromIconFont;
    known.insert(text, one);
    return one;
}

bool MaterialIcons::paint(QPainter& p, const QRectF& box, const QString& name,
                          const QColor& colour) {
    // On false nothing has been drawn and the painter is untouched, so the caller can draw
    // something else.
    if (!hasIcon(name))
        return false;
    p.save();
    p.setFont(font(qMin(box.width(), box.height())));
    p.setPen(colour);
    p.drawText(box, Qt::AlignCenter, ligature(name));
    p.restore();
    return true;
}

} // namespace app::ui_kit::ui
