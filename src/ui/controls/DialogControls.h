// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>

#include <optional>

class QWidget;

// The numeric ids and dialog groups of a window's controls, as its template declares them. A
// control's code finds its controls by id; radio buttons find the other members of their group.

// Gives the control its id and makes it the last control of its window in template order.
void SetControlId(QWidget* control, int id);
std::optional<int> ControlIdOf(const QWidget* control);
// The direct child of window with that id, or null.
QWidget* FindControl(const QWidget* window, int id);

// A group starts at a control marked as its start (or at the window's first control) and runs,
// in template order, up to the next start.
void SetGroupStart(QWidget* control, bool start);
bool IsGroupStart(const QWidget* control);
// The controls of the group that control belongs to, in template order; empty when the control
// has no id.
QList<QWidget*> DialogGroupOf(const QWidget* control);
