#pragma once

// Turns SIGTERM, SIGINT and SIGHUP (log-out, Ctrl+C, a closed terminal) into an orderly quit of
// the event loop, so the program leaves through its normal exit and writes its settings.
void QuitOnTerminationSignals();
