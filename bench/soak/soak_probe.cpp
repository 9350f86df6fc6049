// The real terminal (program, engine and application module) run for a long time against a
// sandbox on loopback, to show that nothing creeps: it signs in through the widgets as a user
// would, opens the named panels through the main menu's drop-downs (desktop), then samples the
// process's resident memory and the share of wall time the UI (main) thread spent on the CPU.
// At the end it prints the least-squares slope of each per minute and the busy share of the
// first and the last window, and exits 3 when a goal is missed. Run by tools/soak.sh, which
// starts the sandbox and names its settings in VELMORA_CONFIG.
//   SOAK_MINUTES      how long to sample (minutes, fractions allowed; 60 unless told)
//   SOAK_SAMPLE_S     seconds between samples (10 unless told)
//   SOAK_PANELS       panel titles to open, separated by '|' (none unless told)
//   SOAK_SAMPLES      a file to write every sample to (optional)
//   BENCH_USER, BENCH_PASSWORD   the user signing in
#include "bench/probe/terminal_probe.h"
#include "bench/soak/soak_figures.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTimer>
#include <cstdio>
#include <unistd.h>

namespace {
constexpr int kPollMs = 50;
constexpr int kSettleMs = 8000; // after sign-in: the home page loads and the sockets connect
constexpr int kGiveUpMs = 60000;

// CPU seconds (user and system) of the main thread, whose task id is the process id.
double mainThreadCpuSeconds() {
    QFile stat(QStringLiteral("/proc/self/task/%1/stat").arg(getpid()));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray line = stat.readAll();
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    // Fields 14 and 15 (utime, stime), counted from the state field as 3.
    const double ticks = fields.value(11).toDouble() + fields.value(12).toDouble();
    return ticks / double(sysconf(_SC_CLK_TCK));
}

// A visible line edit named `name`, or inside a field of that name.
QLineEdit* visibleEdit(const QString& name) {
    for (QWidget* w : QApplication::allWidgets()) {
        auto* e = qobject_cast<QLineEdit*>(w);
        if (!e || !e->isVisible())
            continue;
        if (e->accessibleName() == name ||
            (e->parentWidget() && e->parentWidget()->accessibleName() == name))
            return e;
    }
    return nullptr;
}

// Chooses the drop-down row titled `title` with the keyboard, as a user would; false when no
// menu has it.
bool chooseMenuRow(const QString& title) {
    for (QWidget* w : QApplication::allWidgets()) {
        auto* menu = qobject_cast<QMenu*>(w);
        if (!menu)
            continue;
        for (QAction* a : menu->actions()) {
            if (a->text().section(QLatin1Char('\t'), 0, 0) != title || !a->isEnabled())
                continue;
            menu->setActiveAction(a);
            QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            QApplication::sendEvent(menu, &press);
            return true;
        }
    }
    return false;
}

int visibleWidgetCount() {
    int n = 0;
    for (QWidget* w : QApplication::allWidgets())
        n += w->isVisible() ? 1 : 0;
    return n;
}

class SoakProbe : public QObject {
public:
    void start() {
        m_minutes = qEnvironmentVariableIsSet("SOAK_MINUTES")
                        ? qEnvironmentVariable("SOAK_MINUTES").toDouble()
                        : 60;
        m_sampleMs = 1000 * (qEnvironmentVariableIsSet("SOAK_SAMPLE_S")
                                 ? qEnvironmentVariableIntValue("SOAK_SAMPLE_S")
                                 : 10);
        m_giveUp.start();
        QTimer::singleShot(kPollMs, this, [this] { signIn(); });
    }

private:
    void signIn() {
        QLineEdit* user = visibleEdit(QStringLiteral("Login ID"));
        QLineEdit* password = visibleEdit(QStringLiteral("Password"));
        QAbstractButton* login = benchprobe::visibleButton(QStringLiteral("Login"));
        if (!user || !password || !login)
            return retry([this] { signIn(); });
        benchprobe::typeSignIn(user, password, login);
        QTimer::singleShot(kPollMs, this, [this] { waitForHome(); });
    }
    void waitForHome() {
        if (visibleEdit(QStringLiteral("Login ID")))
            return retry([this] { waitForHome(); });
        QTimer::singleShot(kSettleMs, this, [this] { openPanels(); });
    }
    void retry(std::function<void()> step) {
        if (m_giveUp.elapsed() > kGiveUpMs) {
            std::fprintf(stderr, "soak: not signed in after %d ms\n", kGiveUpMs);
            QCoreApplication::exit(1);
            return;
        }
        QTimer::singleShot(kPollMs, this, std::move(step));
    }
    void openPanels() {
        const QStringList titles =
            qEnvironmentVariable("SOAK_PANELS").split(QLatin1Char('|'), Qt::SkipEmptyParts);
        const int shownBefore = visibleWidgetCount();
        QStringList missing;
        for (const QString& t : titles) {
            if (!chooseMenuRow(t))
                missing << t;
            QCoreApplication::processEvents();
        }
        if (!missing.isEmpty()) {
            std::fprintf(stderr, "soak: no menu row for %s\n",
                         qPrintable(missing.join(QStringLiteral(", "))));
            QCoreApplication::exit(1);
            return;
        }
        QCoreApplication::processEvents();
        std::printf("soak: %d panels opened (visible widgets %d -> %d); sampling for %.1f "
                    "minutes\n",
                    int(titles.size()), shownBefore, visibleWidgetCount(), m_minutes);
        std::fflush(stdout);
        m_wall.start();
        m_lastCpu = mainThreadCpuSeconds();
        m_lastWall = 0;
        auto* timer = new QTimer(this);
        connect(timer, &QTimer::timeout, this, [this] { sample(); });
        timer->start(m_sampleMs);
    }
    void sample() {
        const double wall = m_wall.elapsed() / 1000.0;
        const double cpu = mainThreadCpuSeconds();
        soak::Sample s;
        s.minute = wall / 60.0;
        s.residentMb = benchprobe::residentMb(QStringLiteral("self"));
        s.busyShare = wall > m_lastWall ? (cpu - m_lastCpu) / (wall - m_lastWall) : 0;
        m_lastCpu = cpu;
        m_lastWall = wall;
        m_samples.append(s);
        if (s.minute >= m_minutes)
            finish();
    }
    void finish() {
        if (const QString path = qEnvironmentVariable("SOAK_SAMPLES"); !path.isEmpty()) {
            QFile f(path);
            if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
                for (const soak::Sample& s : m_samples)
                    f.write(QStringLiteral("%1 %2 %3\n")
                                .arg(s.minute, 0, 'f', 3)
                                .arg(s.residentMb, 0, 'f', 2)
                                .arg(s.busyShare, 0, 'f', 4)
                                .toLatin1());
        }
        const soak::Figures f = soak::figuresOf(m_samples);
        std::printf("%s\n", qPrintable(soak::describe(f)));
        std::fflush(stdout);
        QCoreApplication::exit(soak::goalsMet(f) ? 0 : 3);
    }

    double m_minutes = 60;
    int m_sampleMs = 10000;
    QElapsedTimer m_giveUp, m_wall;
    double m_lastCpu = 0, m_lastWall = 0;
    QList<soak::Sample> m_samples;
};

} // namespace

int main(int argc, char** argv) {
    return benchprobe::runWithProbe<SoakProbe>(argc, argv);
}
