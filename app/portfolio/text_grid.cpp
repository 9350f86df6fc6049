/*
 * Holds what the text grids share: tone and reply-text helpers, column widths, and the load state
 * of a list controller. A load runs from beginLoad through setError or resultChanged to endLoad,
 * and the busy flag spans it. Observers hear of each step through updated, which carries the name
 * of what changed.
 */
#include "app/portfolio/text_grid.h"

#include "app/session/reply_fields.h"
#include "app/ui_kit/columns/column_layout_store.h"

#include <algorithm>

namespace app::portfolio {

// "-1,250.5" is read as -1250.5 and gives the loss tone.
CellTone signToneOf(const QString& raw) {
    const QString bare = QString(raw).remove(QLatin1Char(',')).trimmed();
    bool ok = false;
    const double v = bare.toDouble(&ok);
    if (!ok || v == 0)
        return CellTone::plain;
    return v > 0 ? CellTone::gain : CellTone::loss;
}

TextGridWidths::TextGridWidths(QList<TextGridColumn> columns, QString tableKey,
                               ui_kit::columns::ColumnLayoutStore* store, QObject* parent)
    : QObject(parent)
    , m_columns(std::move(columns))
    , m_key(std::move(tableKey))
    , m_store(store) {
    restore();
}

void TextGridWidths::restore() {
    m_widths = m_store ? m_store->readTableColumnWidths(m_key) : QHash<QString, double>();
    Q_EMIT changed();
}

double TextGridWidths::width(int column) const {
    if (column < 0 || column >= m_columns.size())
        return 0;
    const TextGridColumn& c = m_columns.at(column);
    // Widths are looked up by title, not index, so reordering columns keeps them, while renaming
    // one returns it to its default.
    return m_widths.value(c.title, c.defaultWidth);
}

double TextGridWidths::totalWidth() const {
    double sum = 0;
    for (int i = 0; i < m_columns.size(); ++i)
        sum += width(i);
    return sum;
}

void TextGridWidths::setWidth(int column, double width) {
    if (column < 0 || column >= m_columns.size())
        return;
    m_widths.insert(m_columns.at(column).title, std::clamp(width, kMinWidth, kMaxWidth));
    if (m_store)
        m_store->saveTableColumnWidths(m_key, m_widths);
    Q_EMIT changed();
}

QString replyTextOr(const QJsonObject& o, const QString& key, const QString& fallback) {
    const QJsonValue v = o.value(key);
    return v.isUndefined() || v.isNull() ? fallback : session::reply::textForm(v);
}

TextGridListController::TextGridListController(QList<TextGridColumn> columns, QString tableKey,
                                               ui_kit::columns::ColumnLayoutStore* store,
                                               QObject* parent)
    : QObject(parent)
    , m_widths(std::move(columns), std::move(tableKey), store) {}

// Call endLoad only after this returned true. A false may mean that another load is running, and
// ending that one's busy state would let a second load in beside it.
bool TextGridListController::beginLoad(const QString& path,
                                       const std::function<void(const QString&)>& copyCookiesTo,
                                       const std::function<bool()>& networkAvailable) {
    if (m_busy)
        return false;
    setBusy(true);
    setError(QString());
    if (copyCookiesTo)
        copyCookiesTo(path);
    // Being offline leaves the error text empty, as it was cleared above; the caller sees only the
    // false.
    if (networkAvailable && !networkAvailable()) {
        setBusy(false);
        return false;
    }
    return true;
}

void TextGridListController::setBusy(bool busy) {
    if (m_busy == busy)
        return;
    m_busy = busy;
    Q_EMIT updated(QStringLiteral("busy"));
}

void TextGridListController::setError(const QString& text) {
    if (m_error == text)
        return;
    m_error = text;
    Q_EMIT updated(QStringLiteral("errorText"));
}

void TextGridListController::resultChanged() {
    // Rises without comparing results, so a reply equal to the last one still counts as new.
    ++m_version;
    Q_EMIT updated(QStringLiteral("result"));
}

// Has to be reached on failure too, since a busy flag left set makes beginLoad refuse every later
// load.
void TextGridListController::endLoad() {
    setBusy(false);
}

} // namespace app::portfolio
