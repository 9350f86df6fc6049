#pragma once

#include <QHash>
#include <QString>

#include <functional>

class QWidget;

namespace app::workspace::ui {

// The views that fill the panels' bodies, by panel id. A subsystem plugs its panel in by adding
// a builder; an id without one shows its frame with the title centred in an empty body.
class PanelBodyFactories {
public:
    using Builder = std::function<QWidget*(QWidget* parent)>;

    void add(const QString& panelId, Builder builder) {
        m_builders.insert(panelId, std::move(builder));
    }
    bool has(const QString& panelId) const { return m_builders.contains(panelId); }
    // The builder set for the id (empty when none), so that a later step can wrap it.
    Builder builder(const QString& panelId) const { return m_builders.value(panelId); }
    // A new body for the id, or nullptr for an empty one.
    QWidget* build(const QString& panelId, QWidget* parent) const;

private:
    QHash<QString, Builder> m_builders;
};

} // namespace app::workspace::ui
