#pragma once

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>
#include <functional>

namespace app::ui_kit::columns {
class ColumnLayoutStore;
}

namespace app::portfolio {

// How a cell of the dealer's list grids (Risk Summary, Future Expire) is coloured; the view maps
// the tone to the theme's shade.
enum class CellTone { plain, gain, loss, warning };

struct TextGridColumn {
    QString title; // also the key of its saved width
    double defaultWidth = 100;
    bool rightAligned = false;
};

struct TextGridCell {
    QString text{};
    bool bold = false;
    CellTone tone = CellTone::plain;
};
using TextGridRow = QList<TextGridCell>;

// The sign tone of an amount text: commas removed and read as a number; 0 or not a number is
// plain, above 0 gain, below 0 loss.
CellTone signToneOf(const QString& raw);

// A reply value's text form; `fallback` when the key is absent or null.
QString replyTextOr(const QJsonObject& o, const QString& key, const QString& fallback);

// The column widths of one grid, saved under its table key: a dragged width is held within
// 60..500 and the whole map saved at once; a column without a saved width has its default.
class TextGridWidths : public QObject {
    Q_OBJECT
public:
    static constexpr double kMinWidth = 60;
    static constexpr double kMaxWidth = 500;

    TextGridWidths(QList<TextGridColumn> columns, QString tableKey,
                   ui_kit::columns::ColumnLayoutStore* store, QObject* parent = nullptr);

    const QList<TextGridColumn>& columns() const { return m_columns; }
    QString tableKey() const { return m_key; }
    double width(int column) const;
    double totalWidth() const;
    const QHash<QString, double>& saved() const { return m_widths; }
    // Reads the saved widths again (the controller's start).
    void restore();
    void setWidth(int column, double width);

Q_SIGNALS:
    void changed();

private:
    QList<TextGridColumn> m_columns;
    QString m_key;
    ui_kit::columns::ColumnLayoutStore* m_store;
    QHash<QString, double> m_widths;
};

// What the dealer's list screens share: a busy flag that keeps a second load out, the error line,
// a version raised by each good reply, and the grid's widths.
class TextGridListController : public QObject {
    Q_OBJECT
public:
    bool busy() const { return m_busy; }
    QString errorText() const { return m_error; }
    int version() const { return m_version; }
    TextGridWidths& widths() { return m_widths; }

Q_SIGNALS:
    // "busy", "errorText", "result".
    void updated(const QString& id);

protected:
    TextGridListController(QList<TextGridColumn> columns, QString tableKey,
                           ui_kit::columns::ColumnLayoutStore* store, QObject* parent);

    // The first steps of a load: false while one runs. Otherwise busy, the error cleared, the
    // sign-in cookies copied to `path`; then false (and not busy) when offline.
    bool beginLoad(const QString& path, const std::function<void(const QString&)>& copyCookiesTo,
                   const std::function<bool()>& networkAvailable);
    void setError(const QString& text);
    void resultChanged();
    void endLoad();

private:
    void setBusy(bool busy);

    bool m_busy = false;
    QString m_error;
    int m_version = 0;
    TextGridWidths m_widths;
};

} // namespace app::portfolio
