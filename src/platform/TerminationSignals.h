// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Turns SIGTERM, SIGINT and SIGHUP (log-out, Ctrl+C, a closed terminal) into an orderly end in
// every state: modal boxes, dialogs and menus are closed (as with their close button: the
// cautious answer), every running event loop is left, and boxes opened on the way out close at
// once, so the program leaves through its normal exit and writes its settings. A second signal
// ends the process at once.
void QuitOnTerminationSignals();

// True once the event loop has seen a termination signal: code about to start the main loop
// leaves instead.
bool TerminationRequested();
