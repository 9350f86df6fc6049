#include "app/core/app_instance.h"
#include "app/page_set/base_page_controller.h"
#include "app/session/ui/account_security_page.h"
#include "app/ui_kit/display_rules/asset_locator.h"
#include "support/build_paths.h"

#include <QDirIterator>
#include <QRegularExpression>
#include <QtTest>

using namespace app;

namespace {

// Paths the scan below leaves out: the firm supplies its brand picture, and the sign-in page
// shows the firm logo until it does.
const QStringList kNotDrawnHere{"assets/images/orvex.png"};

bool isPackaged(const QString& assetPath) {
    const QString file = ui_kit::AssetLocator::forInstalledProgram().resolve(assetPath);
    return !file.isEmpty() && QFileInfo(file).isFile() && QFileInfo(file).size() > 0;
}

// Every whole asset path written as a literal in the program's sources.
QStringList literalAssetPaths() {
    static const QRegularExpression literal(QStringLiteral(
        R"re("(assets/(?:images|vectors|lottie)/[A-Za-z0-9_]+\.(?:png|svg|json|ico))")re"));
    QStringList paths;
    QDirIterator it(testing::sourceDir() + QStringLiteral("/app"),
                    {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile source(it.next());
        if (!source.open(QIODevice::ReadOnly))
            continue;
        const QString text = QString::fromUtf8(source.readAll());
        for (const QRegularExpressionMatch& m : literal.globalMatch(text))
            paths << m.captured(1);
    }
    paths.removeDuplicates();
    paths.sort();
    return paths;
}

} // namespace

// The pictures the screens name must ship in the data folder, or the screens show empty boxes.
class TestPackagedAssets : public QObject {
    Q_OBJECT
private slots:
    void namedAssetIsPackaged_data();
    void namedAssetIsPackaged();
    void sourcesNameAssets();
};

void TestPackagedAssets::namedAssetIsPackaged_data() {
    QTest::addColumn<QString>("path");
    QSet<QString> seen;
    const auto add = [&seen](const QString& from, const QString& path) {
        if (!seen.contains(path)) {
            seen.insert(path);
            QTest::newRow(qPrintable(from + QLatin1Char(' ') + path)) << path;
        }
    };
    for (const page_set::BaseTab& tab : page_set::baseTabs())
        add(QStringLiteral("tab"), tab.icon);
    // "L3" opens every module, so its menu holds all entries.
    for (const page_set::SideMenuEntry& entry : page_set::sideMenuForLevel(QStringLiteral("L3")))
        add(QStringLiteral("menu"), entry.image);
    for (const char* type : {"0", "1", "2", "w"})
        add(QStringLiteral("device"), session::ui::deviceKindImage(QString::fromLatin1(type)));
    add(QStringLiteral("window"), QStringLiteral("assets/images/app_icon_") +
                                      core::flavorCode(core::FlavorTypes::orvex) +
                                      QStringLiteral(".ico"));
    for (const QString& path : literalAssetPaths())
        if (!kNotDrawnHere.contains(path))
            add(QStringLiteral("source"), path);
}

void TestPackagedAssets::namedAssetIsPackaged() {
    QFETCH(QString, path);
    QVERIFY2(isPackaged(path), qPrintable(path + QStringLiteral(" is not in the data folder")));
}

// Guards the scan itself: a broken pattern or source folder would leave the table above short.
void TestPackagedAssets::sourcesNameAssets() {
    const QStringList paths = literalAssetPaths();
    QVERIFY2(paths.size() > 20, qPrintable(paths.join(u',')));
    QVERIFY(paths.contains(QStringLiteral("assets/images/settings_image.png")));
    QVERIFY(paths.contains(QStringLiteral("assets/vectors/explore_icon.svg")));
}

QTEST_MAIN(TestPackagedAssets)
#include "test_packaged_assets.moc"
