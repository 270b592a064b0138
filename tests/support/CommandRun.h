#pragma once
// Running a program from a test through the shell: its exit code, its standard output
// (read through a pipe) and its standard error (kept in a temporary file).

#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "support/TempFolder.h"

struct CommandRun {
  int exitCode = -1;  // -1 when the command could not start or did not exit by itself
  std::string out;
  std::string err;
};

// Runs `command 2>FILE`; the command quotes its own arguments.
inline CommandRun RunCommand(const std::string& command) {
  TempFolder folder("command-run");
  const std::string line = command + " 2>'" + (folder / "stderr.txt") + "'";
  CommandRun run;
  FILE* pipe = popen(line.c_str(), "r");
  if (!pipe) return run;
  char buffer[4096];
  size_t n = 0;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) run.out.append(buffer, n);
  const int status = pclose(pipe);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::ifstream err(folder / "stderr.txt");
  std::stringstream text;
  text << err.rdbuf();
  run.err = text.str();
  return run;
}
