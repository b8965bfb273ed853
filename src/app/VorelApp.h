// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Services.h"

// The application: brings the process up in its fixed order (locale, skin, settings), runs the
// main window for the life of the process and writes the settings back at exit.
class CVorelApp {
  public:
    explicit CVorelApp(Services services);
    ~CVorelApp();

    // The whole life of the program; returns the process exit code: 0 after the main window
    // closed or after waking a running instance, 1 when the skin cannot be loaded.
    int Run();

    Services& services() { return services_; }

  private:
    Services services_;
};
