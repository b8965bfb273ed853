// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSize>

#include <cstdint>
#include <memory>

#include "ui/controls/layout/WindowItem.h"

class QWidget;

// A layout item that moves a widget of the window whose tree it belongs to. The widget is not
// owned; one deleted in the meantime is left alone.
std::unique_ptr<WindowItem> MakeWidgetItem(QWidget* widget, QSize minSize, std::uint32_t flags,
                                           int weight = 0, int border = 0);
