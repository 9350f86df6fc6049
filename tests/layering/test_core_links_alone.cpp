// Built from the sources of app/core and the layers below it, nothing else: it links only while
// core calls nothing that a folder above it defines.

#include "app/core/registry/service_registry.h"
#include "app/core/root/app_root.h"
#include "engine/api/preference_store.h"

#include <QtTest>

class TestCoreLinksAlone : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Without the terminal's bindings the root still has its routes and opens the sign-in.
    void rootStartsWithoutTheTerminal() {
        app::core::ServiceRegistry registry;
        engine::PreferenceStore prefs;
        app::core::AppRoot root(registry, prefs, {});
        root.start();
        QCOMPARE(root.routes().size(), 43);
        QCOMPARE(root.navigator().currentRouteName(), QStringLiteral("/DLogin"));
    }
};

QTEST_GUILESS_MAIN(TestCoreLinksAlone)
#include "test_core_links_alone.moc"
