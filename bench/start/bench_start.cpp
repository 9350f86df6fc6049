// The real terminal (program, engine and application module) started offscreen against a sandbox
// on loopback: the time from the process's start to the window's first frame, then, after
// signing in with the default layout and no web page open, the process's resident memory and
// that of any web-engine helper it started; with BENCH_SIGN_IN_PAGE set, also the resident memory
// on the sign-in page, and at both times the graphics and web-engine libraries mapped (read from
// /proc/self/maps). It fails (exit 2) when a web-engine library is mapped at either time: the
// engine is loaded (data/web.so) only with the first web page. With BENCH_WEB_PAGE set it then
// opens the first web page, Fund Deposit (Ctrl+D), and gives the time until its web view shows
// and the resident memory with the engine loaded. Prints its figures; run by
// bench/start/start_figures.sh, which starts the sandbox and names its settings in VELMORA_CONFIG.
// The user and password come from BENCH_USER and BENCH_PASSWORD; arguments go to the program
// ("--page-set" for the page set).
#include "bench/probe/terminal_probe.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>
#include <cstdio>
#include <ctime>
#include <unistd.h>

namespace {
using benchprobe::residentMb;
using benchprobe::visibleButton;
constexpr int kPollMs = 50;
constexpr int kSettleMs = 8000; // after sign-in: the home page loads and the sockets connect
constexpr int kGiveUpMs = 60000;
constexpr int kWebPageGiveUpMs = 30000;

// The web-engine libraries among `mapped`.
QStringList webEngineLibraries(const QStringList& mapped) {
    return mapped.filter(QStringLiteral("libQt6WebEngine"));
}

// Milliseconds since this process started, to the kernel's clock tick.
double msSinceProcessStart() {
    QFile stat(QStringLiteral("/proc/self/stat"));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray line = stat.readAll();
    // Fields after the command name, which is in parentheses and may hold blanks.
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    const double startTicks = fields.value(19).toDouble(); // field 22: start time
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    const double nowMs = now.tv_sec * 1000.0 + now.tv_nsec / 1e6;
    return nowMs - startTicks * 1000.0 / double(sysconf(_SC_CLK_TCK));
}

// The web engine's helpers are children of this process (or of its zygote, one of them).
struct Helpers {
    int count = 0;
    double mb = 0;
};
Helpers webEngineHelpers() {
    Helpers h;
    QList<QString> parents{QString::number(getpid())};
    for (int depth = 0; depth < 3; ++depth) {
        QList<QString> next;
        for (const QString& pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
            QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
            if (!stat.open(QIODevice::ReadOnly))
                continue;
            const QByteArray line = stat.readAll();
            const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
            if (!parents.contains(QString::fromLatin1(fields.value(1))) ||
                !line.contains("QtWebEngine"))
                continue;
            ++h.count;
            h.mb += std::max(0.0, residentMb(pid));
            next.append(pid);
        }
        parents = next;
    }
    return h;
}

template <typename W> W* visibleNamed(const QString& name) {
    for (QWidget* w : QApplication::allWidgets())
        if (auto* t = qobject_cast<W*>(w); t && t->isVisible() && t->accessibleName() == name)
            return t;
    return nullptr;
}

class StartProbe : public QObject {
public:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Show && m_firstFrameMs < 0 && o->isWidgetType() &&
            static_cast<QWidget*>(o)->isWindow()) {
            m_firstFrameMs = msSinceProcessStart();
            QTimer::singleShot(kPollMs, this, [this] { signIn(); });
        }
        return false;
    }
    void start() {
        qApp->installEventFilter(this);
        QTimer::singleShot(kGiveUpMs, this, [] {
            std::fprintf(stderr, "bench_start: not signed in after %d ms\n", kGiveUpMs);
            QCoreApplication::exit(1);
        });
    }

private:
    void signIn() {
        auto* user = visibleNamed<QLineEdit>(QStringLiteral("Login ID"));
        auto* password = visibleNamed<QLineEdit>(QStringLiteral("Password"));
        QAbstractButton* login = visibleButton(QStringLiteral("Login"));
        if (!user || !password || !login) {
            QTimer::singleShot(kPollMs, this, [this] { signIn(); });
            return;
        }
        if (qEnvironmentVariableIsSet("BENCH_SIGN_IN_PAGE") && m_signInPageMb < 0) {
            // The sign-in page as the user first sees it, its start-up work settled.
            QTimer::singleShot(kSettleMs, this, [this] {
                m_signInPageMb = residentMb(QStringLiteral("self"));
                m_signInPageLibraries = benchprobe::mappedHeavyLibraries();
                signIn();
            });
            m_signInPageMb = 0;
            return;
        }
        benchprobe::typeSignIn(user, password, login);
        QTimer::singleShot(kPollMs, this, [this] { waitForHome(); });
    }
    void waitForHome() {
        if (visibleNamed<QLineEdit>(QStringLiteral("Login ID"))) {
            QTimer::singleShot(kPollMs, this, [this] { waitForHome(); });
            return;
        }
        QTimer::singleShot(kSettleMs, this, [this] { report(); });
    }
    void report() {
        const Helpers web = webEngineHelpers();
        const QStringList afterSignIn = benchprobe::mappedHeavyLibraries();
        std::printf(
            "first frame %.0f ms after the process started; after sign-in resident %.1f MB, "
            "web-engine helpers %d (%.1f MB)\n",
            m_firstFrameMs, residentMb(QStringLiteral("self")), web.count, web.mb);
        if (m_signInPageMb >= 0) {
            const auto named = [](const QStringList& l) {
                return l.isEmpty() ? QByteArray("none")
                                   : l.join(QStringLiteral(", ")).toLocal8Bit();
            };
            std::printf(
                "  sign-in page: resident %.1f MB; mapped: %s\n  after sign-in mapped: %s\n",
                m_signInPageMb, named(m_signInPageLibraries).constData(),
                named(afterSignIn).constData());
        }
        const QStringList early =
            webEngineLibraries(m_signInPageLibraries) + webEngineLibraries(afterSignIn);
        if (!early.isEmpty()) {
            std::printf("FAIL: a web-engine library is mapped before the first web page: %s\n",
                        early.join(QStringLiteral(", ")).toLocal8Bit().constData());
            std::fflush(stdout);
            QCoreApplication::exit(2);
            return;
        }
        std::fflush(stdout);
        if (qEnvironmentVariableIsSet("BENCH_WEB_PAGE")) {
            openFirstWebPage();
            return;
        }
        QCoreApplication::exit(0);
    }
    // Ctrl+D as the user presses it, to the control that has the focus (the window when none
    // has: a window manager may leave the bench's window inactive).
    void openFirstWebPage() {
        QWidget* to = QApplication::focusWidget();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (!to && w->isVisible() && w->windowType() == Qt::Window)
                to = w;
        if (!to) {
            std::printf("FAIL: no window takes Ctrl+D\n");
            QCoreApplication::exit(1);
            return;
        }
        m_webPageClock.start();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_D, Qt::ControlModifier, QStringLiteral("\x04"));
        QApplication::sendEvent(to, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_D, Qt::ControlModifier,
                          QStringLiteral("\x04"));
        QApplication::sendEvent(to, &release);
        waitForWebView();
    }
    void waitForWebView() {
        if (m_panelMs < 0 && visibleNamed<QWidget>(QStringLiteral("Fund Deposit")))
            m_panelMs = m_webPageClock.elapsed();
        if (m_engineMs < 0 && !webEngineLibraries(benchprobe::mappedHeavyLibraries()).isEmpty())
            m_engineMs = m_webPageClock.elapsed();
        QWidget* view = visibleNamed<QWidget>(QStringLiteral("Deposit page"));
        // The view is made in one turn of the event loop: the gap between the poll before it
        // and the one that finds it is the time the UI thread spent making it (and, the first
        // time, loading the engine).
        const qint64 now = m_webPageClock.elapsed();
        if (view && m_madeInMs < 0)
            m_madeInMs = now - m_lastPollMs;
        m_lastPollMs = now;
        if (!view && m_webPageClock.elapsed() < kWebPageGiveUpMs) {
            QTimer::singleShot(5, this, [this] { waitForWebView(); });
            return;
        }
        if (!view) {
            std::printf("FAIL: no deposit page %d ms after Ctrl+D\n", kWebPageGiveUpMs);
            QCoreApplication::exit(1);
            return;
        }
        const qint64 shownMs = m_webPageClock.elapsed();
        // The page's engine at work: its render widget joins the view.
        QTimer::singleShot(kSettleMs, this, [this, shownMs] {
            std::printf(
                "first web page (Fund Deposit, Ctrl+D): panel shown after %lld ms, "
                "engine mapped after %lld ms, web view shown after %lld ms (made in one turn "
                "of %lld ms); then "
                "resident %.1f MB, web-engine helpers %d; mapped: %s\n",
                static_cast<long long>(m_panelMs), static_cast<long long>(m_engineMs),
                static_cast<long long>(shownMs), static_cast<long long>(m_madeInMs),
                residentMb(QStringLiteral("self")), webEngineHelpers().count,
                webEngineLibraries(benchprobe::mappedHeavyLibraries())
                    .join(QStringLiteral(", "))
                    .toLocal8Bit()
                    .constData());
            std::fflush(stdout);
            QCoreApplication::exit(0);
        });
    }
    double m_firstFrameMs = -1;
    double m_signInPageMb = -1;
    QStringList m_signInPageLibraries;
    QElapsedTimer m_webPageClock;
    qint64 m_panelMs = -1;
    qint64 m_engineMs = -1;
    qint64 m_lastPollMs = 0;
    qint64 m_madeInMs = -1;
};

} // namespace

int main(int argc, char** argv) {
    return benchprobe::runWithProbe<StartProbe>(argc, argv);
}
