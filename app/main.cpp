/*
 * Parses the arguments after the program name, prints an error (exit code 2) or the help text (0),
 * and otherwise hands the options to Run.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/Runner.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  const app::ParseResult parsed = app::ParseCommandLine(args);
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "bazubazu: %s\n%s", parsed.error.c_str(), app::UsageText());
    return 2;
  }
  if (parsed.options.help) {
    std::fputs(app::UsageText(), stdout);
    return 0;
  }
  return app::Run(parsed.options, argv[0]);
}
