// The title bar's colour scheme against a stand-in settings portal on its own bus connection: the
// start asks without waiting for the answer, and a change the desktop announces while the program
// runs reaches the window. Runs in a private D-Bus session.
#include "runner/title_bar_theme.h"

#include <QDBusConnection>
#include <QDBusVariant>
#include <QWidget>
#include <QtTest>

namespace {

constexpr auto kService = "org.freedesktop.portal.Desktop";
constexpr auto kPath = "/org/freedesktop/portal/desktop";

class FakePortal : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")
public:
    uint scheme = 1;
    int reads = 0;

public Q_SLOTS:
    QDBusVariant Read(const QString& group, const QString& key) {
        ++reads;
        if (group != u"org.freedesktop.appearance" || key != u"color-scheme")
            return QDBusVariant(QVariant(uint(0)));
        // The portal wraps the value twice.
        return QDBusVariant(QVariant::fromValue(QDBusVariant(QVariant(scheme))));
    }

Q_SIGNALS:
    void SettingChanged(const QString& group, const QString& key, const QDBusVariant& value);
};

bool isDark(const QWidget& w) {
    return w.property(runner::kTitleBarDarkProperty).toBool();
}

} // namespace

class TestTitleBarTheme : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void schemeValues_data();
    void schemeValues();
    void startDoesNotWaitAndChangesFollow();

private:
    FakePortal m_portal;
    QDBusConnection m_bus =
        QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("fake-portal"));
};

void TestTitleBarTheme::initTestCase() {
    QVERIFY2(m_bus.isConnected(), "runs inside a D-Bus session");
    QVERIFY(
        m_bus.registerObject(QLatin1String(kPath), &m_portal,
                             QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals));
    QVERIFY(m_bus.registerService(QLatin1String(kService)));
}

void TestTitleBarTheme::schemeValues_data() {
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<int>("dark"); // -1 nothing, 0 light, 1 dark
    QTest::newRow("no preference") << QVariant(uint(0)) << -1;
    QTest::newRow("dark") << QVariant(uint(1)) << 1;
    QTest::newRow("light") << QVariant(uint(2)) << 0;
    QTest::newRow("unknown") << QVariant(uint(3)) << -1;
    QTest::newRow("not a number") << QVariant(QStringLiteral("dark")) << -1;
    QTest::newRow("wrapped twice")
        << QVariant::fromValue(QDBusVariant(QVariant::fromValue(QDBusVariant(QVariant(uint(2))))))
        << 0;
}

void TestTitleBarTheme::schemeValues() {
    QFETCH(QVariant, value);
    QFETCH(int, dark);
    const auto got = runner::prefersDarkFromSchemeValue(value);
    QCOMPARE(got.has_value() ? int(*got) : -1, dark);
}

void TestTitleBarTheme::startDoesNotWaitAndChangesFollow() {
    QWidget window;
    m_portal.scheme = 1;
    runner::followTitleBarTheme(&window);
    // The portal answers on this thread's loop, so a start that waited for it would have timed
    // out and left the title bar as it was.
    QTRY_COMPARE(m_portal.reads, 1);
    QTRY_VERIFY(window.property(runner::kTitleBarDarkProperty).isValid());
    QVERIFY(isDark(window));

    // The desktop switches to light while the program runs; another setting changes nothing.
    Q_EMIT m_portal.SettingChanged(QStringLiteral("org.freedesktop.appearance"),
                                   QStringLiteral("accent-color"), QDBusVariant(QVariant(uint(2))));
    Q_EMIT m_portal.SettingChanged(QStringLiteral("org.freedesktop.appearance"),
                                   QStringLiteral("color-scheme"), QDBusVariant(QVariant(uint(2))));
    QTRY_VERIFY(!isDark(window));
    Q_EMIT m_portal.SettingChanged(QStringLiteral("org.freedesktop.appearance"),
                                   QStringLiteral("color-scheme"), QDBusVariant(QVariant(uint(1))));
    QTRY_VERIFY(isDark(window));
    // "No preference" leaves the title bar as it is.
    Q_EMIT m_portal.SettingChanged(QStringLiteral("org.freedesktop.appearance"),
                                   QStringLiteral("color-scheme"), QDBusVariant(QVariant(uint(0))));
    QTest::qWait(100);
    QVERIFY(isDark(window));
}

QTEST_MAIN(TestTitleBarTheme)
#include "test_title_bar_theme.moc"
