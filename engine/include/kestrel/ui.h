#pragma once
// The UI toolkit in one include: widgets, buttons, labels, bars, scrolling views, menus and the
// layout reader.
#include "kestrel/ui_layout.h"
#include "kestrel/ui_menu.h"
#include "kestrel/ui_picture.h"
#include "kestrel/ui_scroll.h"
#include "kestrel/ui_widget.h"
#include "kestrel/ui_widgets.h"
