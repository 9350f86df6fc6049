#pragma once

#include <QString>
#include <QWidget>

class QLabel;

namespace app::core::ui {

// Shown for a route whose page is not built yet: a plain page naming the route.
class PlaceholderPage : public QWidget {
    Q_OBJECT
public:
    explicit PlaceholderPage(const QString& routeName, QWidget* parent = nullptr);

    QString routeName() const { return m_routeName; }
    QLabel* label() const { return m_label; }

private:
    QString m_routeName;
    QLabel* m_label = nullptr;
};

} // namespace app::core::ui
