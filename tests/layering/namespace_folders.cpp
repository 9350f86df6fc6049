#include "namespace_folders.h"

#include "include_layers.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace layering {

namespace {

// The text with comments, string and character literals (raw strings too) and preprocessor
// lines blanked, line breaks kept, so that braces and semicolons in them count for nothing and
// line numbers stay right.
QString codeOnly(const QString& text) {
    QString out = text;
    const qsizetype n = text.size();
    qsizetype i = 0;
    auto blank = [&](qsizetype from, qsizetype to) {
        for (qsizetype k = from; k < to && k < n; ++k) {
            if (out[k] != QLatin1Char('\n'))
                out[k] = QLatin1Char(' ');
        }
    };
    bool lineStart = true;
    while (i < n) {
        const QChar c = text[i];
        const QChar next = i + 1 < n ? text[i + 1] : QChar();
        if (lineStart && c == QLatin1Char('#')) {
            qsizetype end = i;
            while (end < n && !(text[end] == QLatin1Char('\n') && text[end - 1] != u'\\'))
                ++end;
            blank(i, end);
            i = end;
            continue;
        }
        if (!c.isSpace())
            lineStart = false;
        if (c == QLatin1Char('\n'))
            lineStart = true;
        if (c == u'/' && next == u'/') {
            const qsizetype end = text.indexOf(QLatin1Char('\n'), i);
            blank(i, end < 0 ? n : end);
            i = end < 0 ? n : end;
        } else if (c == u'/' && next == u'*') {
            const qsizetype end = text.indexOf(QStringLiteral("*/"), i + 2);
            blank(i, end < 0 ? n : end + 2);
            i = end < 0 ? n : end + 2;
        } else if (c == u'R' && next == u'"' && (i == 0 || !text[i - 1].isLetterOrNumber())) {
            const qsizetype open = text.indexOf(QLatin1Char('('), i);
            const QString close = u')' + text.mid(i + 2, open - i - 2) + u'"';
            const qsizetype end = open < 0 ? -1 : text.indexOf(close, open);
            blank(i, end < 0 ? n : end + close.size());
            i = end < 0 ? n : end + close.size();
        } else if (c == u'"' || (c == u'\'' && !(i > 0 && text[i - 1].isLetterOrNumber()))) {
            qsizetype end = i + 1;
            while (end < n && text[end] != c && text[end] != u'\n')
                end += text[end] == u'\\' ? 2 : 1;
            blank(i, end + 1);
            i = end + 1;
        } else {
            ++i;
        }
    }
    return out;
}

// The folder a namespace belongs to: "app::watch::ui" gives "watch"; "app" and namespaces outside
// app:: give none.
QString folderOfNamespace(const QString& name) {
    const QStringList parts = name.split(QStringLiteral("::"));
    return parts.size() > 1 && parts.first() == u"app" ? parts.at(1) : QString();
}

// A declaration that only names a class for later: "class X", "struct Y", "enum class Z : int".
bool isForwardDeclaration(const QString& statement) {
    static const QRegularExpression forward(QStringLiteral(
        R"(^(template\s*<[^{};]*>\s*)?(class|struct|union|enum(\s+class|\s+struct)?)\s+\w+(\s*:\s*[\w:\s]+)?$)"));
    return forward.match(statement.simplified()).hasMatch();
}

struct Scope {
    QString name; // the namespace's full name; empty for a class or function body
    int line = 0; // where the namespace opens
    bool reported = false;
};

// The faults of one file of `folder`, named `rel` in the texts.
QStringList faultsOfFile(const QString& rel, const QString& folder, const QString& text) {
    static const QRegularExpression opening(QStringLiteral(R"(\Gnamespace\b\s*([\w:]*)\s*\{)"));
    const QString code = codeOnly(text);
    QStringList faults;
    QList<Scope> scopes{Scope{}};
    scopes.first().name = QStringLiteral("::");
    QString statement;
    int line = 1;
    // A definition in the innermost namespace: a fault once per block when it is another folder's.
    auto definedIn = [&](Scope& ns) {
        const QString owner = folderOfNamespace(ns.name);
        if (owner.isEmpty() || owner == folder || ns.reported)
            return;
        faults.append(
            QStringLiteral("%1:%2: %3 defines in %4").arg(rel).arg(ns.line).arg(folder, ns.name));
        ns.reported = true;
    };
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar c = code[i];
        const bool atNamespaceLevel = !scopes.last().name.isEmpty();
        const QString pending = statement.trimmed();
        if (atNamespaceLevel && (pending.isEmpty() || pending == u"inline") && c == u'n') {
            const QRegularExpressionMatch m = opening.match(code, i);
            if (m.hasMatch() && m.capturedStart() == i) {
                const QString inner = m.captured(1);
                const QString outer = scopes.last().name == u"::" ? QString() : scopes.last().name;
                Scope scope;
                scope.name = inner.isEmpty()   ? (outer.isEmpty() ? QStringLiteral("::") : outer)
                             : outer.isEmpty() ? inner
                                               : outer + QStringLiteral("::") + inner;
                scope.line = line;
                scopes.append(scope);
                line += code.mid(i, m.capturedLength()).count(QLatin1Char('\n'));
                i += m.capturedLength() - 1;
                statement.clear();
                continue;
            }
        }
        if (c == u'\n')
            ++line;
        if (c == u'{') {
            if (atNamespaceLevel)
                definedIn(scopes.last());
            scopes.append(Scope{});
            statement.clear();
        } else if (c == u'}') {
            if (scopes.size() > 1)
                scopes.removeLast();
            statement.clear();
        } else if (c == u';' && atNamespaceLevel) {
            if (!statement.trimmed().isEmpty() && !isForwardDeclaration(statement))
                definedIn(scopes.last());
            statement.clear();
        } else if (atNamespaceLevel) {
            statement.append(c);
        }
    }
    return faults;
}

} // namespace

QStringList namespaceFaults(const QString& root) {
    const QDir base(root);
    const QStringList files = appSourceFiles(root);

    QStringList faults;
    for (const QString& rel : files) {
        const QStringList parts = rel.split(QLatin1Char('/'));
        if (parts.size() < 3)
            continue; // the module's entry, directly in app/
        QFile file(base.filePath(rel));
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
            faults.append(rel + QStringLiteral(": cannot be read"));
            continue;
        }
        faults += faultsOfFile(rel, parts.at(1), QString::fromUtf8(file.readAll()));
    }
    return faults;
}

} // namespace layering
