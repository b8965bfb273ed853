// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

class QWidget;

// Calls then() once, right after the preview next paints a camera frame. Nothing is called when
// the preview goes first.
void WhenFirstFramePainted(QWidget* preview, std::function<void()> then);

// A diagnostic for the start-up benchmark: with ZEMRA_REPORT_FIRST_FRAME=1 the program prints
// one line, "zemra: first frame painted", on standard output when the preview first paints a
// camera frame. Without the variable nothing is installed.
void ReportFirstFramePainted(QWidget* preview);
