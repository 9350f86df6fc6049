#pragma once

#include <QStringList>

namespace layering {

// Every block under ROOT/app that defines something in another folder's namespace, one text per
// block: "app/orders/x.h:7: orders defines in app::watch". A file of app/<folder>/ defines only
// in app::<folder> and its inner namespaces (app::watch::ui for app/watch/ui/); forward
// declarations of another folder's classes, the only way to name them without an include, are
// allowed anywhere. Namespaces outside app:: are not looked at.
QStringList namespaceFaults(const QString& root);

} // namespace layering
