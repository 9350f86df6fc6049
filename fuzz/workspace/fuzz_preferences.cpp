// libFuzzer target: a preference file as the terminal finds it at start-up: the store opens it
// (or refuses it), the column layouts of the signed-in user are read, taking over the older
// shapes, and the saved workspace layout is parsed and applied to a page of panels.
#include "app/ui_kit/columns/column_prefs.h"
#include "app/workspace/workspace_layout.h"
#include "engine/api/clock.h"
#include "platform/services/json_preference_store.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>

namespace {

QTemporaryDir* g_dir = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    static QCoreApplication app(*argc, *argv);
    QLoggingCategory::setFilterRules(QStringLiteral("*=false"));
    g_dir = new QTemporaryDir;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace app;
    const QString path = g_dir->filePath(QStringLiteral("preferences.json"));
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        f.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    std::unique_ptr<platform::JsonPreferenceStore> store;
    try {
        store.reset(platform::JsonPreferenceStore::open(path));
    } catch (const std::runtime_error&) {
        return 0; // refused whole, as start-up does
    }
    engine::FakeClock clock;
    {
        ui_kit::columns::ColumnPrefs columns(*store, clock, {},
                                             ui_kit::columns::ColumnPrefs::Access::readOnly);
        columns.loadColumnPrefs();
        const QJsonObject tables = columns.cache().value(QStringLiteral("tables")).toObject();
        for (auto it = tables.begin(); it != tables.end(); ++it) {
            (void)columns.readTableColumnWidths(it.key());
            (void)columns.readTableColumnOrder(it.key());
        }
    }
    const auto user = ui_kit::columns::currentUserId(*store);
    const QString text =
        store->getString(workspace::workspaceLayoutKey(user.value_or(QStringLiteral("CUST01"))))
            .value_or(QString());
    if (const auto pages = workspace::parseWorkspaceLayout(text)) {
        workspace::PanelList panels;
        for (int i = 1; i <= 4; ++i) {
            workspace::PanelWindow p;
            p.id = QString::number(i);
            panels.append(p);
        }
        for (auto it = pages->begin(); it != pages->end(); ++it)
            (void)workspace::applySavedLayout(panels, it.value().toArray(), QSizeF(1600, 900),
                                              QStringLiteral("1"));
    }
    for (const QString& key : store->keys()) {
        (void)store->getString(key);
        (void)store->getInt(key);
        (void)store->getStringList(key);
    }
    return 0;
}
