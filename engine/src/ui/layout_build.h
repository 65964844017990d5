#pragma once
// Builds one widget (and its subtree) from a layout's widget object.
#include "kestrel/ui_widget.h"

#include <rapidjson/document.h>

#include <string>

namespace kestrel::ui::detail {

// file names the layout in warnings.
Ptr<Widget> buildWidget(const rapidjson::Value& v, const std::string& file);
bool isWidgetType(const std::string& type);

} // namespace kestrel::ui::detail
