#pragma once

#include "platform/Services.h"

// The application: brings the process up in its fixed order, runs the main window for the life
// of the process and writes the settings back at exit.
class CVorelApp {
  public:
    explicit CVorelApp(Services services);
    ~CVorelApp();

    // The whole life of the program; returns the process exit code.
    int Run();

  private:
    Services services_;
};
