#pragma once

#include <QObject>

class QWidget;

namespace app::watch {

class WatchAppearance;

// Keeps the market watch's scheme in step with the application theme: whenever the watched
// widget's palette changes (a theme switch reaches every screen that way), the appearance hears
// the new brightness, and a scheme the user has not altered follows it.
class WatchThemeFollower : public QObject {
    Q_OBJECT
public:
    WatchThemeFollower(QWidget& watched, WatchAppearance& appearance);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    WatchAppearance& m_appearance;
};

} // namespace app::watch
