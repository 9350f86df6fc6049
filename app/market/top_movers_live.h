#pragma once

#include "app/connections/symbol_quote.h"
#include "engine/api/clock.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QStringList>
#include <functional>

namespace app::market {

// The text of the quote field named `field` ("lastTradePrice", "symbolCode", ...); "" for a
// name that is not a quote field.
QString quoteFieldText(const connections::SymbolQuote& quote, const QString& field);
// The number in a feed text, commas removed and trimmed; 0 with *ok false when unreadable.
double moverNumber(QStringView text, bool* ok = nullptr);
// The quote member named `field`; null for a name that is not a quote field.
QString connections::SymbolQuote::*quoteFieldMember(const QString& field);

// A cell's colouring: a rise or fall flash after a tick, or the highlight of a row that climbed
// in the ranking. The view picks the shade of its theme.
enum class MoverCellTone { rise, fall, climb };

// The live rows of the Top Thirty Movers table: ticks replace rows and flash the changed cells
// for 3 s, the ranking is redone 350 ms after a change (rows that climbed are highlighted for
// 600 ms), and the table hears of it through revisionChanged, at most once per 40 ms.
class TopMoversLiveRows : public QObject {
    Q_OBJECT
public:
    static constexpr int kNotifyMs = 40;
    static constexpr int kResortMs = 350;
    static constexpr int kSweepMs = 100;
    static constexpr int kFlashMs = 3000;
    static constexpr int kClimbMs = 600;
    using CellTones = QHash<QString, MoverCellTone>; // column field -> tone

    explicit TopMoversLiveRows(engine::Clock& clock, QObject* parent = nullptr);
    ~TopMoversLiveRows() override;

    const QList<connections::SymbolQuote>& rows() const { return m_rows; }
    int revision() const { return m_revision; }
    QString category() const { return m_category; }
    void setCategory(const QString& category) { m_category = category; }
    QString filter() const { return m_filter; }
    void setFilter(const QString& filter) { m_filter = filter; }
    // The table's column fields in column order: what a climbing row highlights.
    void setColumnFields(QStringList fields) { m_columnFields = std::move(fields); }
    // Row key -> its coloured cells; a row without coloured cells has no entry.
    const QHash<QString, CellTones>& cellTones() const { return m_tones; }

    // A new list for the table, ranked by the category.
    void applyTopMoversRows(const QList<connections::SymbolQuote>& quotes);
    // A tick for a listed instrument replaces its row; others are ignored.
    void applyTickToTopMoversRow(const connections::SymbolQuote& quote);
    // Forgets the rows, the colours and the pending timers.
    void clear();

    // < 0 when a ranks before b under the category.
    int compareTopMovers(const connections::SymbolQuote& a,
                         const connections::SymbolQuote& b) const;
    // The rows shown: all, or those whose symbol code holds the trimmed filter in any case.
    QList<connections::SymbolQuote> filteredRows() const;

Q_SIGNALS:
    void revisionChanged(int revision);

private:
    void flashTopMoversCells(const connections::SymbolQuote& old,
                             const connections::SymbolQuote& now);
    void markTopMoversCells(const QString& key, const QStringList& fields, int durationMs);
    void sweepTopMoversMarks();
    void scheduleTopMoversNotify();
    void scheduleTopMoversResort();
    void resortTopMovers();
    void bump();
    QList<connections::SymbolQuote> ranked(QList<connections::SymbolQuote> rows) const;

    engine::Clock& m_clock;
    QList<connections::SymbolQuote> m_rows;
    int m_revision = 0;
    QString m_category = QStringLiteral("Leaders");
    QString m_filter;
    QStringList m_columnFields;
    QHash<QString, CellTones> m_tones;
    QHash<QString, QHash<QString, qint64>> m_marks; // row key -> field -> when its colour ends
    engine::Clock::TimerId m_sweepTimer = 0;
    engine::Clock::TimerId m_notifyTimer = 0;
    engine::Clock::TimerId m_resortTimer = 0;
};

} // namespace app::market
