#pragma once

#include "app/ui_kit/ui/common/flow_layout.h"

namespace app::cash_reports::ui {

using app::ui_kit::ui::FlowLayout;

} // namespace app::cash_reports::ui
