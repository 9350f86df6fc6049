#pragma once

#include <QStringList>

namespace layering {

// Every include under ROOT/app that breaks the layer rule, one text per fault:
// "app/core/x.h:3: core includes watch (app/watch/y.h), a layer above it". A folder may include
// itself and any lower layer; the feature folders, which share one layer, may include each
// other as long as no cycle forms. A folder missing from the table is a fault too, so that a new
// subsystem is placed deliberately.
QStringList layeringFaults(const QString& root);

// The headers and sources under ROOT/app, as sorted paths relative to ROOT ("app/core/x.h").
QStringList appSourceFiles(const QString& root);

} // namespace layering
