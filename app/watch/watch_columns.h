#pragma once

#include "app/watch/quote_tick.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

namespace app::watch {

enum class WatchNumberFormat {
    None,   // text column
    Price,  // "#,##0.00"
    Whole,  // "#,###"
    Signed, // "+#,##0.00;-#,##0.00;0.00"
};

struct WatchColumn {
    QuoteField field;
    QString title;
    WatchNumberFormat format;
    int defaultWidth;
    bool isText() const { return format == WatchNumberFormat::None; }
    QString fieldName() const { return quoteFieldName(field); }
};

inline constexpr int kWatchColumnCount = 24;
inline constexpr int kMinWatchColumnWidth = 50;
inline constexpr int kMaxWatchColumnWidth = 500;

// The 24 market-watch columns in catalogue (default) order. The formats and widths follow from
// the titles: "Volume", "Total Trades" and titles containing "Vol" are whole numbers, "Change"
// and titles containing "%" are signed, the other numbers prices.
const QList<WatchColumn>& marketWatchColumns();
// Position of a field in the catalogue, -1 when it has no column.
int watchColumnOf(QuoteField field);
int watchColumnOf(const QString& fieldName);

// Market, symbol, the band and the top of the book: always shown.
bool isFixedWatchColumn(QuoteField field);

// The 22 columns that ticks update, in the order their cells are examined.
const QList<QuoteField>& liveWatchFields();

// Width snapped to whole physical pixels at a device pixel ratio (plain rounding when it is not
// positive).
double snapToPhysicalPixels(double width, double devicePixelRatio);

// One cell's value: none, a number, or a text that did not parse.
struct WatchCellValue {
    enum Kind : quint8 { None, Number, Text };
    Kind kind = None;
    double number = 0.0;
    QString text;
    static WatchCellValue fromQuoteText(const WatchColumn& column, const QString& text);
    bool operator==(const WatchCellValue&) const = default;
};

// The text a cell shows: "-" without a value, numbers in the column's format, "%" after
// "Change %", and an empty text for a zero bid, ask or their volumes.
QString formatWatchCell(const WatchColumn& column, const WatchCellValue& value);
QString formatWatchNumber(double value, WatchNumberFormat format);

// Which role colour a cell's text takes (the painter turns it into a colour).
enum class WatchTextTone : quint8 { Normal, Positive, Negative, Bid, Ask, Neutral };
WatchTextTone watchCellTone(const WatchColumn& column, const QString& valueText);
// The same for a cell whose value is known: avoids reading the text back.
WatchTextTone watchCellTone(const WatchColumn& column, const WatchCellValue& value,
                            const QString& shownText);

// The grid's column layout: visual order, widths and hidden columns, restored from what was saved.
struct WatchColumnLayout {
    QList<QuoteField> order;       // all 24, visual order
    QHash<QuoteField, int> widths; // logical pixels
    QSet<QuoteField> hidden;

    static WatchColumnLayout defaults();
    // Saved widths are clamped to 50..500 and snapped; a saved order sorts the columns, those
    // missing from it after the saved ones in catalogue order; hidden fixed columns are ignored.
    static WatchColumnLayout restore(const QHash<QString, int>& savedWidths,
                                     const QStringList& savedOrder, const QStringList& hiddenFields,
                                     double devicePixelRatio = 1.0);
    int widthOf(QuoteField f) const;
    QStringList orderFields() const;
    QHash<QString, int> widthFields() const;
    QStringList hiddenFields() const; // in visual order
    // Refuses to hide a fixed column; true when the layout changed.
    bool setHidden(QuoteField f, bool hide);
};

} // namespace app::watch
