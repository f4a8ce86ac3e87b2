#pragma once
// The files a run writes at exit (--report, --screenshot, --prefs) are checked before the first
// frame, so a path that cannot be written is a bad option and not a run's work lost at the end.
#include <string>

#include "app/CommandLine.h"

namespace app {

// "" when every named file can be written, else the message for the user, naming the option.
std::string CheckOutputPaths(const Options& options);

}  // namespace app
