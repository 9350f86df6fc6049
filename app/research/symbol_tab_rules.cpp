#include "app/research/symbol_tab_rules.h"

#include "app/core/format/number_format.h"

#include <QLocale>
#include <cmath>

namespace app::research {

namespace {

bool labelIn(const QString& label, const QStringList& labels) {
    const QString mine = normalisedRatioLabel(label);
    for (const QString& l : labels)
        if (normalisedRatioLabel(l) == mine)
            return true;
    return false;
}

std::optional<QDateTime> readIsoDate(const QString& text) {
    QDateTime d = QDateTime::fromString(text.trimmed(), Qt::ISODateWithMs);
    if (!d.isValid())
        return std::nullopt;
    // A date without a zone is already local; one with a zone is shown in local time.
    if (d.timeSpec() != Qt::LocalTime)
        d = d.toLocalTime();
    return d;
}

} // namespace

QString normalisedRatioLabel(const QString& label) {
    return label.trimmed().toUpper();
}

QList<NamedFigureRow> ratioRowsInGroup(const QList<NamedFigureRow>& rows,
                                       const QStringList& labels) {
    QList<NamedFigureRow> out;
    for (const NamedFigureRow& r : rows)
        if (labelIn(r.first, labels))
            out << r;
    return out;
}

QList<NamedFigureRow> ratioRowsOutsideGroups(const QList<NamedFigureRow>& rows,
                                             const QStringList& known) {
    QList<NamedFigureRow> out;
    for (const NamedFigureRow& r : rows)
        if (!labelIn(r.first, known))
            out << r;
    return out;
}

QList<RatioSection> fundamentalsSections(const QList<NamedFigureRow>& rows, bool keyMetricsLevel) {
    QList<RatioSection> out;
    if (rows.isEmpty())
        return out;
    const QStringList titles = ratioGroupTitles();
    for (int g = 0; g < titles.size(); ++g) {
        QList<NamedFigureRow> mine = ratioRowsInGroup(rows, ratioGroupLabels(g, keyMetricsLevel));
        const qsizetype needed =
            !keyMetricsLevel ? 0 : (titles[g] == QLatin1String("Valuation") ? 2 : 1);
        if (mine.size() >= needed)
            out.append({titles[g], mine});
    }
    QList<NamedFigureRow> others = ratioRowsOutsideGroups(rows, knownRatioLabels(keyMetricsLevel));
    if (!others.isEmpty())
        out.append({QStringLiteral("Others"), others});
    return out;
}

QString figureAmountText(const QStringList& values, int index) {
    if (index < 0 || index >= values.size())
        return {};
    const QString& v = values.at(index);
    if (!v.trimmed().isEmpty() && !core::parseDecimalLenient(v))
        return v;
    return core::formatAmount(v);
}

FigureGrid ratioGroupGrid(const QList<NamedFigureRow>& rows, const QStringList& periodTitles,
                          bool firstEqualPeriod) {
    FigureGrid grid;
    grid.headers << QStringLiteral("Period") << periodTitles;
    for (const NamedFigureRow& r : rows) {
        QStringList cells{r.first.toUpper()};
        for (int p = 0; p < periodTitles.size(); ++p) {
            const int at = firstEqualPeriod ? int(periodTitles.indexOf(periodTitles[p])) : p;
            cells << figureAmountText(r.second, at).toUpper();
        }
        grid.cells << cells;
    }
    return grid;
}

QString statementPeriodTitle(const StatementPeriod& period) {
    if (period.quarter.isEmpty())
        return period.year;
    return period.quarter + u'/' + period.year;
}

FigureGrid statementGrid(const FinancialStatement& statement) {
    FigureGrid grid;
    grid.headers << QStringLiteral("Period");
    for (const StatementPeriod& p : statement.periods)
        grid.headers << statementPeriodTitle(p);
    for (const StatementRow& r : statement.rows) {
        QStringList cells{r.label.toUpper()};
        for (int p = 0; p < statement.periods.size(); ++p)
            cells << figureAmountText(r.values, p);
        grid.cells << cells;
    }
    return grid;
}

QSet<int> emphasisedIncomeRows(const FinancialStatement& statement) {
    QSet<int> rows;
    if (statement.rows.isEmpty())
        return rows;
    for (const char* text : {"EFS", "PROFIT AFTER TAXATION", "PROFIT BEFORE TAXATION"}) {
        int found = int(statement.rows.size()) - 1;
        for (int i = 0; i < statement.rows.size(); ++i)
            if (normalisedRatioLabel(statement.rows[i].label) == QLatin1String(text)) {
                found = i;
                break;
            }
        rows.insert(found);
    }
    return rows;
}

QString newsAgeText(const QString& date, const QDateTime& now) {
    const std::optional<QDateTime> d = readIsoDate(date);
    if (!d)
        return {};
    const qint64 ms = d->msecsTo(now);
    const qint64 minutes = ms / 60'000;
    if (minutes < 60)
        return QString::number(minutes) + QStringLiteral(" min ago");
    const qint64 hours = ms / 3'600'000;
    if (hours < 24)
        return QString::number(hours) + QStringLiteral(" hrs ago");
    return QString::number(ms / 86'400'000) + QStringLiteral(" days ago");
}

QString newsDateText(const QString& date, const QString& pattern) {
    const std::optional<QDateTime> d = readIsoDate(date);
    if (!d)
        return {};
    // The marker letters of the pattern are Qt's "AP"; the hour letters read as in Qt when a
    // marker is present (12-hour clock).
    QString qt = pattern;
    qt.replace(QStringLiteral("aa"), QStringLiteral("AP"));
    if (!qt.contains(QLatin1String("AP")))
        qt.replace(u'a', QStringLiteral("AP"));
    return QLocale::c().toString(*d, qt);
}

QList<ProfileRow> companyProfileRows(const CompanyProfile& p) {
    QList<ProfileRow> rows;
    if (p.people.isEmpty())
        return rows;
    for (int i = 0; i < p.people.size(); ++i)
        rows.append({p.people[i].position, p.people[i].name, i % 2 == 1});
    rows.append({QStringLiteral("Symbol"), p.symbol, true});
    rows.append({QStringLiteral("Website"), p.website, false});
    rows.append({QStringLiteral("Address"), p.address, true});
    rows.append({QStringLiteral("Register"), p.registrar, false});
    rows.append({QStringLiteral("Auditor"), p.auditor, true});
    return rows;
}

QVector<connections::MarketDepthLevel>
depthColumnLevels(const QVector<connections::MarketDepthLevel>& side) {
    if (side.isEmpty())
        return QVector<connections::MarketDepthLevel>(kDepthPlaceholderRows);
    return side;
}

double depthVolumeShare(const QString& volume, double sideTotal, double noVolume) {
    const double v = core::parseDecimalLenient(volume).value_or(0);
    const double share = v / sideTotal;
    return std::isfinite(share) ? share : noVolume;
}

QString parenPercentOfText(const QString& text) {
    if (text.isEmpty())
        return {};
    const std::optional<double> v = core::parseDecimalLenient(text);
    return core::parenPercentText(v.value_or(std::nan("")));
}

} // namespace app::research
