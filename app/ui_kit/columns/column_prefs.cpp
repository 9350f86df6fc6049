#include "app/ui_kit/columns/column_prefs.h"

#include "app/core/app_instance.h"
#include "app/core/registry/service_registry.h"
#include "app/ui_kit/display_rules/small_helpers.h"
#include "engine/api/preference_store.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>

namespace app::ui_kit::columns {

namespace {

const QString kOlderAccountGridsPrefix = QStringLiteral("desktop_column_layouts_");

// The name earlier builds keyed their column layouts by: the user record's "username", exactly
// as the back office sent it.
QString olderOwnerName(const engine::PreferenceStore& prefs) {
    const auto stored = prefs.getString(QStringLiteral("user_entity"));
    if (!stored)
        return {};
    return QJsonDocument::fromJson(stored->toUtf8())
        .object()
        .value(QStringLiteral("username"))
        .toString();
}

// A stored layout text as an object; an empty or missing text is none, bad JSON is none with
// `error` set.
std::optional<QJsonObject> decodeObject(const std::optional<QString>& text, QString* error) {
    if (!text || text->isEmpty())
        return std::nullopt;
    QJsonParseError parse{};
    const QJsonDocument doc = QJsonDocument::fromJson(text->toUtf8(), &parse);
    if (parse.error != QJsonParseError::NoError) {
        *error = parse.errorString();
        return std::nullopt;
    }
    if (!doc.isObject())
        return std::nullopt;
    return doc.object();
}

// The bare {table: entry} shape of the earlier stores: no version, no "tables".
bool isOlderShape(const QJsonObject& root) {
    return !root.contains(QStringLiteral("v")) && !root.contains(QStringLiteral("tables"));
}

// Copies the table entries of an older layout that the cache does not hold yet; true when any
// was taken.
bool adoptTables(QJsonObject& cache, const QJsonObject& older) {
    bool any = false;
    for (auto it = older.constBegin(); it != older.constEnd(); ++it) {
        if (!it.value().isObject() || cache.contains(it.key()))
            continue;
        cache.insert(it.key(), it.value());
        any = true;
    }
    return any;
}

} // namespace

std::optional<QString> currentUserId(const engine::PreferenceStore& prefs) {
    const auto text = prefs.getString(QStringLiteral("user_id"));
    if (!text)
        return std::nullopt;
    const QString id = text->trimmed().toUpper();
    if (id.isEmpty())
        return std::nullopt;
    return id;
}

QString columnWidthsKey(const QString& userId) {
    return QStringLiteral("column_widths_") + userId;
}

ColumnPrefs::ColumnPrefs(engine::PreferenceStore& prefs, engine::Clock& clock, Log log,
                         Access access, QObject* parent)
    : QObject(parent)
    , m_prefs(prefs)
    , m_clock(clock)
    , m_log(std::move(log))
    , m_access(access) {}

ColumnPrefs::~ColumnPrefs() {
    if (m_timer)
        saveColumnPrefsNow(); // a change made just before the window went is not lost
}

void ColumnPrefs::loadColumnPrefs() {
    const auto uid = currentUserId(m_prefs);
    if (!uid || uid == m_userId)
        return;
    m_userId = uid;
    m_cache = QJsonObject();
    bool adopted = false;
    QString error;
    if (const auto root = decodeObject(m_prefs.getString(columnWidthsKey(*uid)), &error)) {
        const QJsonValue v = root->value(QStringLiteral("v"));
        if (v.isDouble() && v.toDouble() == 1 && root->value(QStringLiteral("tables")).isObject())
            m_cache = root->value(QStringLiteral("tables")).toObject();
        else if (isOlderShape(*root))
            adopted = adoptTables(m_cache, *root);
    } else if (!error.isEmpty() && m_log) {
        m_log(QStringLiteral("column prefs load ") + error);
    }
    adoptOlderLayouts(*uid, adopted);
    if (adopted && m_access == Access::readWrite)
        saveColumnPrefs();
}

void ColumnPrefs::adoptOlderLayouts(const QString& userId, bool& adopted) {
    const QString name = olderOwnerName(m_prefs);
    if (name.isEmpty())
        return;
    QStringList olderKeys{kOlderAccountGridsPrefix + name};
    // The market watch's earlier key differs from ours only when the user name is not already
    // the upper-case id; ours, when it held the older shape, was taken above.
    if (columnWidthsKey(name) != columnWidthsKey(userId))
        olderKeys << columnWidthsKey(name);
    for (const QString& key : olderKeys) {
        QString error;
        const auto root = decodeObject(m_prefs.getString(key), &error);
        if (!root || !isOlderShape(*root))
            continue; // a versioned layout under that key is another user's
        adopted = adoptTables(m_cache, *root) || adopted;
        // Read once: the tables now live under the user's id.
        if (m_access == Access::readWrite)
            m_prefs.remove(key);
    }
}

QJsonObject ColumnPrefs::tableColumnEntry(const QString& table) {
    const QJsonValue e = m_cache.value(table);
    QJsonObject entry;
    if (e.isObject()) {
        entry = e.toObject();
        if (!entry.value(QStringLiteral("w")).isObject() &&
            !entry.value(QStringLiteral("o")).isArray())
            entry = QJsonObject{{QStringLiteral("w"), entry}};
    }
    m_cache.insert(table, entry);
    return entry;
}

void ColumnPrefs::saveTableColumnWidths(const QString& table,
                                        const QHash<QString, double>& widths) {
    loadColumnPrefs();
    if (!m_userId || currentUserId(m_prefs) != m_userId)
        return;
    QJsonObject entry = tableColumnEntry(table);
    QJsonObject w;
    for (auto it = widths.cbegin(); it != widths.cend(); ++it)
        w.insert(it.key(), it.value());
    entry.insert(QStringLiteral("w"), w);
    m_cache.insert(table, entry);
    armSave();
}

void ColumnPrefs::saveTableColumnOrder(const QString& table, const QStringList& order) {
    loadColumnPrefs();
    if (!m_userId || currentUserId(m_prefs) != m_userId)
        return;
    QJsonObject entry = tableColumnEntry(table);
    entry.insert(QStringLiteral("o"), QJsonArray::fromStringList(order));
    m_cache.insert(table, entry);
    armSave();
}

void ColumnPrefs::removeTable(const QString& table) {
    loadColumnPrefs();
    m_cache.remove(table);
    saveColumnPrefsNow();
}

QHash<QString, double> ColumnPrefs::readTableColumnWidths(const QString& table) {
    loadColumnPrefs();
    return small_helpers::readTableColumnWidths(QJsonObject{{QStringLiteral("tables"), m_cache}},
                                                table);
}

QStringList ColumnPrefs::readTableColumnOrder(const QString& table) {
    loadColumnPrefs();
    return small_helpers::readTableColumnOrder(QJsonObject{{QStringLiteral("tables"), m_cache}},
                                               table);
}

void ColumnPrefs::armSave() {
    if (m_timer)
        m_clock.cancel(m_timer);
    m_timer = m_clock.singleShot(kSaveDelayMs, this, [this] {
        m_timer = 0;
        saveColumnPrefs();
    });
}

bool ColumnPrefs::isSavePending() const {
    return m_timer && m_clock.isActive(m_timer);
}

void ColumnPrefs::saveColumnPrefs() {
    // Saving before any grid read the stored layout would write an empty cache over it: load
    // first (a no-op once loaded for this user).
    loadColumnPrefs();
    const auto uid = currentUserId(m_prefs);
    if (!uid || m_access == Access::readOnly)
        return;
    const QJsonObject root{{QStringLiteral("v"), 1}, {QStringLiteral("tables"), m_cache}};
    m_prefs.setString(columnWidthsKey(*uid),
                      QString::fromUtf8(QJsonDocument(root).toJson(QJsonDocument::Compact)));
}

void ColumnPrefs::saveColumnPrefsNow() {
    if (m_timer) {
        m_clock.cancel(m_timer);
        m_timer = 0;
    }
    saveColumnPrefs();
}

void ColumnPrefs::addLayoutSource(QObject* owner, std::function<void()> storeColumns) {
    m_sources.append({QPointer<QObject>(owner), std::move(storeColumns)});
}

void ColumnPrefs::storeOpenLayouts() {
    m_sources.removeIf([](const auto& s) { return s.first.isNull(); });
    for (const auto& s : std::as_const(m_sources))
        s.second();
}

ColumnPrefs& columnPrefsOf(core::AppInstance& app) {
    core::ServiceRegistry& registry = app.registry();
    if (auto prefs = registry.tryFind<ColumnPrefs>())
        return *prefs;
    const ColumnPrefs::Access access =
        app.secondaryLaunch() ? ColumnPrefs::Access::readOnly : ColumnPrefs::Access::readWrite;
    const core::DevLog log = app.log();
    auto made = std::make_shared<ColumnPrefs>(
        app.preferences(), app.clock(),
        [log](const QString& line) { log.write(core::DevLogChannel::developer, line); }, access);
    return *registry.put<ColumnPrefs>(made, {}, true);
}

} // namespace app::ui_kit::columns
