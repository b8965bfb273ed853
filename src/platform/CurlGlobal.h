// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Initialises libcurl once per process, before the first handle is made (thread-safe).
void EnsureCurlInitialised();
