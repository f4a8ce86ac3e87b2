#pragma once
// Runs the real program with the given options and hands back its exit code and everything it
// printed, for the tests that judge whole runs from outside.
#include <sys/wait.h>

#include <cstdio>
#include <string>

struct RunResult {
  int exitCode;
  std::string output;  // stdout and stderr together
};

inline RunResult RunGame(const std::string& args) {
  const std::string cmd = std::string(BAZU_EXECUTABLE) + " " + args + " 2>&1";
  FILE* pipe = popen(cmd.c_str(), "r");
  if (!pipe) return {-1, "cannot start " + cmd};
  std::string out;
  char buf[4096];
  while (size_t n = fread(buf, 1, sizeof buf, pipe)) out.append(buf, n);
  const int status = pclose(pipe);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}
