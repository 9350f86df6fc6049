#pragma once

#include "app/market/heat_map.h"
#include "app/ui_kit/links/web_origin_policy.h"

#include <QPointer>
#include <QWidget>

class QLabel;
class QStackedWidget;

namespace app::market {

// The Heat Map panel: a spinner until the analytics address is known, then the web view of it,
// covered by a spinner until the treemap page is trimmed. Each opening makes a new web view. When
// the web module cannot be loaded the panel says so in place of the map.
class HeatMapPanel : public QWidget {
    Q_OBJECT
public:
    HeatMapPanel(HeatMapController& controller, ui_kit::WebOriginPolicy policy,
                 QWidget* parent = nullptr);

    void opened();
    void closed();
    // The web view of this opening; null before it and when the web module is missing.
    QWidget* view() const;
    bool showsEngineMissing() const;
    bool showsCover() const;
    // The 3-second notice over the panel.
    void showNotice(const QString& text);

private:
    void rebuild();

    QPointer<HeatMapController> m_controller;
    ui_kit::WebOriginPolicy m_policy;
    QStackedWidget* m_pages;
    QWidget* m_webPage;
    QWidget* m_cover;
    QPointer<QWidget> m_view;
    QWidget* m_missing = nullptr;
    QLabel* m_notice;
};

} // namespace app::market
