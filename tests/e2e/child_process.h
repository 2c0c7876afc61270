#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace e2e {

struct ExitStatus {
  bool exited = false;  // false: ended by a signal
  int code = 0;
  int signal = 0;
  bool core_dumped = false;
};

std::string describe(const ExitStatus& status);

// The caller's environment without the named variables, plus `extra` ("NAME=value").
std::vector<std::string> environment_without(const std::vector<std::string_view>& names,
                                             const std::vector<std::string>& extra = {});

// A child process that dies with the test runner (parent-death signal) and is
// killed when this object goes, so no run leaves processes behind. Its stderr
// goes to a temporary file that stderr_text() reads; its stdout is discarded.
class ChildProcess {
 public:
  ChildProcess(std::vector<std::string> argv, std::vector<std::string> env);
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  pid_t pid() const { return pid_; }
  bool running();
  // The exit status, or nothing when the process is still running after `timeout`.
  std::optional<ExitStatus> wait_for_exit(std::chrono::milliseconds timeout);
  // SIGTERM, then SIGKILL if it has not gone within `grace`.
  void stop(std::chrono::milliseconds grace);
  std::string stderr_text() const;

 private:
  bool reap(int flags);

  pid_t pid_ = -1;
  std::optional<ExitStatus> status_;
  std::FILE* stderr_file_ = nullptr;
};

}  // namespace e2e
