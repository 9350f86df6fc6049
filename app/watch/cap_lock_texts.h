#pragma once

#include <QString>

namespace app::watch {

struct CapLockRSEntity;
struct UpperLowerEntity;

// Developer-log text forms: "UpperLowerEntity(marketCode: .., symbolCode: .., uval: .., lval: ..)"
// and "CapLockRSEntity(success: .., execTime: .., msg: .., errCode: .., data: [..])", the data
// rows in their own form, separated by ", ".
QString upperLowerEntityText(const UpperLowerEntity& row);
QString capLockRSEntityText(const CapLockRSEntity& reply);

} // namespace app::watch
