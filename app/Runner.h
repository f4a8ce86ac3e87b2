#pragma once
#include "app/CommandLine.h"

namespace app {

// Runs the game with parsed options; returns the exit code.
int Run(const Options& options, const char* argv0);

}  // namespace app
