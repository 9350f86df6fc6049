// Not a test: the writer the kill test kills. It opens the preference file named on the command
// line and, for ever, writes generation n+1 of a preference value and of a workspace layout
// (sizes vary, so a kill can land anywhere in a write), then prints n+1 once the file is
// committed. The value of each generation follows from its number alone, so the test can tell an
// old value from a new one and from a torn one.
#include "kill_generation.h"
#include "platform/services/json_preference_store.h"

#include <QCoreApplication>
#include <cstdio>
#include <memory>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: pref_writer <preference file>\n");
        return 2;
    }
    std::unique_ptr<platform::JsonPreferenceStore> store(
        platform::JsonPreferenceStore::open(QString::fromLocal8Bit(argv[1])));
    for (;;) {
        const qint64 next = killtest::generationIn(*store) + 1;
        killtest::writeGeneration(*store, next);
        if (!store->flush()) {
            std::fprintf(stderr, "write failed\n");
            return 1;
        }
        std::printf("%lld\n", static_cast<long long>(next));
        std::fflush(stdout);
    }
}
