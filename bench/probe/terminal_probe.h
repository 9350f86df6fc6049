#pragma once

// What the benchmark programs that run the real terminal in process share: reading the
// process's memory from /proc, finding controls as a user sees them, and starting a probe
// object as the application object is made, before the runner's window exists.
#include "runner/runner_main.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QString>

namespace benchprobe {

// "VmRSS" of a process ("self" or a pid) in MB, or -1.
inline double residentMb(const QString& pid) {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& l : status.readAll().split('\n'))
        if (l.startsWith("VmRSS:"))
            return l.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return -1;
}

// The libraries of the graphics stack and of the web engine that the process has mapped now
// (from /proc/self/maps): the OpenGL driver and what it loads ("libGL", "libGLX_mesa",
// "swrast_dri", "libLLVM", "libgallium") and the web engine's ("libQt6WebEngineCore",
// "libQt6WebEngineWidgets"); each named once, in the
// order found. The small dispatch libraries QtGui itself links (libGLX, libEGL, libOpenGL,
// libGLdispatch) are left out: every Qt window maps them.
inline QStringList mappedHeavyLibraries() {
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return {QStringLiteral("(no maps)")};
    static const char* const kNames[] = {"libGL.",  "libGLX_mesa", "swrast_dri",
                                         "libLLVM", "libgallium",  "libQt6WebEngine"};
    QStringList found;
    for (const QByteArray& line : maps.readAll().split('\n')) {
        const QByteArray path = line.mid(line.indexOf('/'));
        const QByteArray file = path.mid(path.lastIndexOf('/') + 1);
        for (const char* name : kNames)
            if (line.contains('/') && file.startsWith(name) &&
                !found.contains(QString::fromLatin1(file)))
                found << QString::fromLatin1(file);
    }
    return found;
}

// A visible button whose text or accessible name is `text`.
inline QAbstractButton* visibleButton(const QString& text) {
    for (QWidget* w : QApplication::allWidgets())
        if (auto* b = qobject_cast<QAbstractButton*>(w);
            b && b->isVisible() && (b->text() == text || b->accessibleName() == text))
            return b;
    return nullptr;
}

// Types BENCH_USER and BENCH_PASSWORD into the sign-in fields and presses Login. As typed: the
// page reads what the user edits, not texts set from outside.
inline void typeSignIn(QLineEdit* user, QLineEdit* password, QAbstractButton* login) {
    user->clear();
    user->insert(qEnvironmentVariable("BENCH_USER"));
    password->clear();
    password->insert(qEnvironmentVariable("BENCH_PASSWORD"));
    login->click();
}

template <class Probe> void installProbe() {
    (new Probe)->start();
}

// The runner's main with a `Probe` (a QObject with start()) made as the application starts.
template <class Probe> int runWithProbe(int argc, char** argv) {
    qAddPreRoutine(installProbe<Probe>);
    return runner::runnerMain(argc, argv);
}

} // namespace benchprobe
