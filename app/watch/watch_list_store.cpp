/*
 * Keeps the watch lists in memory and in step with a server preference. load() decodes the reply
 * and, when no list results, waits on seedDefaultWatchList(); the methods that change the lists
 * signal through changed() and, except for ensureWatchListExists(), call save(). save() decides
 * whether a write may go out, and runSaves() sends writes one at a time. A coroutine here can
 * outlive the store, so each one takes a QPointer before its first co_await and tests it after
 * resuming.
 */
#include "app/watch/watch_list_store.h"

#include "app/connections/symbol_key.h"
#include "app/watch/clock_delay.h"

#include <QPointer>

namespace app::watch {

namespace {
const QString kProperty = QStringLiteral("user_fav_list");
const QString kNotLoaded =
    QStringLiteral("Watch lists are not loaded yet: this change is not saved");
} // namespace

WatchListStore::WatchListStore(FavouriteLoads loads, WatchNotifier& notifier, engine::Clock& clock,
                               WatchEndpoints endpoints, TopMoversSource* topMovers, WatchLogFn log,
                               QObject* parent)
    : QObject(parent)
    , m_loads(std::move(loads))
    , m_notifier(notifier)
    , m_clock(clock)
    , m_endpoints(std::move(endpoints))
    , m_topMovers(topMovers)
    , m_log(log ? std::move(log) : defaultWatchLog()) {}

QString WatchListStore::readPath() const {
    return m_endpoints.privatePrefix + QStringLiteral("/user/preference?propertyName=") + kProperty;
}

QString WatchListStore::writePath() const {
    return m_endpoints.privatePrefix + QStringLiteral("/user/preference");
}

int WatchListStore::selectedIndex() const {
    if (m_groups.isEmpty())
        return -1;
    // m_selected is stored unclamped, so lists that shrink need no fixing up: with m_selected at 4
    // and three lists left, this gives 2.
    return qBound(0, m_selected, int(m_groups.size()) - 1);
}

void WatchListStore::setSelectedIndex(int index) {
    if (index == m_selected)
        return;
    m_selected = index;
    // Signals directly and not through changed(): the lists are the same, so the revision stays
    // and nothing is saved.
    Q_EMIT listsChanged();
}

const WatchListGroup* WatchListStore::selectedList() const {
    const int i = selectedIndex();
    // The pointer leads into m_groups, so it holds only until the lists next change.
    return i < 0 ? nullptr : &m_groups[i];
}

QStringList WatchListStore::selectedKeys() const {
    const WatchListGroup* g = selectedList();
    return g ? g->keys : QStringList();
}

void WatchListStore::changed() {
    ++m_revision;
    Q_EMIT listsChanged();
}

QCoro::Task<> WatchListStore::load() {
    if (!m_loads.online())
        co_return;
    QPointer<WatchListStore> self(this);
    // Set before the first suspension, so that a save() arriving meanwhile does not start a second
    // load.
    m_loading = true;
    // A named request: braced temporaries inside a co_await are not safe with this compiler.
    const core::ApiRequestParams request{readPath(), std::nullopt};
    QJsonObject reply;
    try {
        reply = co_await m_loads.load(request);
    } catch (const std::exception& e) {
        if (self) {
            self->m_loading = false;
            self->reportFailure(QStringLiteral("Favourite Prefer Get "), e);
        }
        co_return; // the lists stay as they were
    }
    if (!self)
        co_return;
    m_loading = false;
    if (!reply.value(QStringLiteral("success")).toBool()) {
        if (m_showsReadRefusal)
            m_notifier.showToast(QStringLiteral("Favourite Prefer ") +
                                 reply.value(QStringLiteral("msg")).toString());
        co_return; // nothing changes, no seeding
    }
    const QString data = reply.value(QStringLiteral("data")).toString();
    // Blank data leaves m_groups alone, so lists made before the load survive it and also prevent
    // seeding. Data that decodes replaces them.
    if (!data.trimmed().isEmpty()) {
        QString error;
        const auto parsed = decodeWatchListGroups(data, m_log, &error);
        if (!parsed) {
            m_log(QStringLiteral("DWatchList favourites load ") + error);
            co_return; // the lists stay as they were, the selection is kept
        }
        m_groups = *parsed;
    }
    // Set before the seeding, whose save() would otherwise write nothing and show the not-loaded
    // toast. The earlier exits leave the flag as it was.
    m_loaded = true;
    if (m_groups.isEmpty()) {
        co_await seedDefaultWatchList();
        if (!self)
            co_return;
    }
    // Reached even when the seeding added nothing, so listeners hear of every successful load.
    m_selected = 0;
    changed();
}

QCoro::Task<> WatchListStore::seedDefaultWatchList() {
    if (!m_topMovers)
        co_return;
    QPointer<WatchListStore> self(this);
    if (m_topMovers->topMoversRows().isEmpty()) {
        m_topMovers->requestTopMovers();
        // Looks again after each 500 ms wait, 10 times at most, so it gives up after about 5
        // seconds; rows that come sooner end the wait.
        for (int i = 0; i < kSeedPolls && m_topMovers->topMoversRows().isEmpty(); ++i) {
            co_await clockDelay(m_clock, kSeedPollMs, this);
            if (!self)
                co_return;
        }
    }
    const QList<QuoteTick> rows = m_topMovers->topMoversRows();
    if (rows.isEmpty()) {
        m_topMovers->setSeedRequested(true);
        co_return;
    }
    WatchListGroup group{QStringLiteral("Watchlist 1"), {}};
    for (const QuoteTick& row : rows) {
        // The limit counts keys kept, not rows read: a row with an empty or repeated key does not
        // use up one of the 10 places.
        if (group.keys.size() >= kSeedKeys)
            break;
        const QString key = app::connections::symbol_key::make(row.marketCode(), row.symbolCode());
        if (!key.isEmpty() && !group.keys.contains(key))
            group.keys.append(key);
    }
    // No changed() here: load() calls it once the seeding has returned.
    m_groups = {group};
    save();
    m_topMovers->releaseTopMovers();
    m_log(QStringLiteral("DWatchList: seeded default watchlist with %1 symbols")
              .arg(group.keys.size()));
}

void WatchListStore::setGroups(WatchListGroups groups) {
    m_groups = std::move(groups);
    changed();
    save();
}

void WatchListStore::setSelectedKeys(const QStringList& keys) {
    const int i = selectedIndex();
    if (i < 0)
        return;
    m_groups[i].keys = keys;
    changed();
    save();
}

bool WatchListStore::ensureWatchListExists() {
    if (!m_groups.isEmpty())
        return false;
    m_groups.append({QStringLiteral("Favourite"), {}});
    m_selected = 0;
    // Signals without saving: the new empty list goes out with a later change's save().
    changed();
    return true;
}

void WatchListStore::appendList(const QString& name) {
    m_groups.append({name, {}});
    m_selected = int(m_groups.size()) - 1;
    changed();
    save();
}

void WatchListStore::renameList(int index, const QString& name) {
    if (index < 0 || index >= m_groups.size())
        return;
    m_groups[index].name = name;
    changed();
    save();
}

void WatchListStore::removeList(int index) {
    if (index < 0 || index >= m_groups.size())
        return;
    m_groups.removeAt(index);
    m_selected = 0;
    changed();
    save();
}

void WatchListStore::save() {
    if (!m_loaded) {
        m_log(QStringLiteral("DWatchList favourites not loaded: change kept locally"));
        m_notifier.showToast(kNotLoaded);
        if (!m_loading)
            load();
        return;
    }
    if (!m_loads.online())
        return; // the change stays local and goes with the next save
    // runSaves() is waiting for a reply and goes round again when it sees the flag, so five
    // changes during one write cost one more write, not five.
    if (m_saving) {
        m_saveAgain = true;
        return;
    }
    runSaves();
}

QCoro::Task<> WatchListStore::runSaves() {
    QPointer<WatchListStore> self(this);
    // The coroutine runs at once up to its first co_await, so this is set before save() returns
    // and a second save() cannot start another loop.
    m_saving = true;
    do {
        // Cleared before the lists are encoded; clearing it after the await would lose a change
        // made during the write.
        m_saveAgain = false;
        // The newest lists at the moment of sending; later changes set m_saveAgain.
        const QJsonObject body{{kProperty, encodeWatchListGroups(m_groups)}};
        const core::ApiRequestParams request{writePath(), body};
        QJsonObject reply;
        try {
            reply = co_await m_loads.save(request);
        } catch (const std::exception& e) {
            if (!self)
                co_return;
            // The lists on screen keep the change; the next change sends them whole again.
            reportFailure(QStringLiteral("Favourite Prefer Put "), e);
            Q_EMIT saveFailed(QString::fromUtf8(e.what()));
            // In a do-while, continue goes to the condition: a failed write is followed by another
            // only if a change came in meanwhile.
            continue;
        }
        if (!self)
            co_return;
        if (!reply.value(QStringLiteral("success")).toBool()) {
            const QString msg = reply.value(QStringLiteral("msg")).toString();
            m_log(QStringLiteral("DWatchList favourites save ") + msg);
            if (m_showsSaveRefusal)
                m_notifier.showToast(QStringLiteral("Favourite Prefer ") + msg);
            Q_EMIT saveFailed(msg);
        }
    } while (m_saveAgain);
    m_saving = false;
}

void WatchListStore::reportFailure(const QString& logPrefix, const std::exception& e) {
    const QString text = QString::fromUtf8(e.what());
    m_log(logPrefix + text);
    m_notifier.showToast(QStringLiteral("Favourite Prefer ") + text);
}

} // namespace app::watch
