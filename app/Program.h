#pragma once

namespace qev {

// The application title, shown in the task bar and on the error box.
extern const char* const ApplicationTitle;

// Start-up, message loop and end; returns the process exit code.
int RunProgram();

}  // namespace qev
