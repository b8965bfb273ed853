// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A diagnostic for tests that drive the real program: with ZEMRA_REPORT_WINDOWS=1 the program
// prints "zemra: window shown: <title>" (UTF-8) on standard output each time a top-level window,
// box or dialog appears. Without the variable nothing is installed.
void ReportShownWindows();
