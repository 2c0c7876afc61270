/*
 * Starts a program as a child with a chosen environment and follows it until it ends. reap alone
 * collects the exit status and caches it, so running, wait_for_exit and stop, which all go through
 * it, wait on a finished child only once. The child's stderr goes to a temporary file, and the
 * destructor stops the child before closing that file.
 */
#include "child_process.h"

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <stdexcept>
#include <thread>

#include "constants.h"

extern char** environ;

namespace e2e {

std::string describe(const ExitStatus& s) {
  if (s.exited) {
    return "exit code " + std::to_string(s.code);
  }
  return "signal " + std::to_string(s.signal) + (s.core_dumped ? " (core dumped)" : "");
}

std::vector<std::string> environment_without(const std::vector<std::string_view>& names,
                                             const std::vector<std::string>& extra) {
  std::vector<std::string> env;
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string_view entry(*e);
    // The name is the text before the first '='; an entry without one counts as a name in full.
    const std::string_view name = entry.substr(0, entry.find('='));
    bool dropped = false;
    for (std::string_view n : names) {
      dropped = dropped || n == name;
    }
    if (!dropped) {
      env.emplace_back(entry);
    }
  }
  // The extras come after the kept entries, so an extra can put back a variable that was just
  // dropped.
  env.insert(env.end(), extra.begin(), extra.end());
  return env;
}

ChildProcess::ChildProcess(std::vector<std::string> argv, std::vector<std::string> env) {
  // Everything the child touches after fork is prepared here.
  std::vector<char*> args;
  for (auto& a : argv) {
    args.push_back(a.data());
  }
  args.push_back(nullptr);
  std::vector<char*> envp;
  for (auto& e : env) {
    envp.push_back(e.data());
  }
  envp.push_back(nullptr);
  stderr_file_ = std::tmpfile();
  if (stderr_file_ == nullptr) {
    throw std::runtime_error("cannot create a temporary file for stderr");
  }
  const int err_fd = fileno(stderr_file_);
  // Only the child this object starts gets the file, as its stderr.
  fcntl(err_fd, F_SETFD, FD_CLOEXEC);
  const pid_t parent = getpid();

  pid_ = fork();
  if (pid_ < 0) {
    throw std::runtime_error("fork failed: " + std::string(std::strerror(errno)));
  }
  if (pid_ == 0) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // The parent may have died before prctl ran, and then no death signal would come; comparing
    // with the pid taken before fork catches that case.
    if (getppid() != parent) {
      _exit(127);
    }
    const int null_fd = open("/dev/null", O_RDWR | O_CLOEXEC);
    dup2(null_fd, STDIN_FILENO);
    dup2(null_fd, STDOUT_FILENO);
    // dup2 leaves the close-on-exec flag off the copy, so the file stays open as stderr across the
    // exec.
    dup2(err_fd, STDERR_FILENO);
    execvpe(args[0], args.data(), envp.data());
    // This is reached only when execvpe failed; 127 is the shell's code for a command that could
    // not be run.
    _exit(127);
  }
}

ChildProcess::~ChildProcess() {
  stop(kExitTimeout);
  if (stderr_file_ != nullptr) {
    std::fclose(stderr_file_);
  }
}

bool ChildProcess::reap(int flags) {
  if (status_) {
    return true;
  }
  int raw = 0;
  // With WNOHANG, 0 means the child is still running and -1 means an error; either one returns
  // false.
  const pid_t r = waitpid(pid_, &raw, flags);
  if (r != pid_) {
    return false;
  }
  ExitStatus s;
  s.exited = WIFEXITED(raw);
  s.code = s.exited ? WEXITSTATUS(raw) : 0;
  s.signal = WIFSIGNALED(raw) ? WTERMSIG(raw) : 0;
  s.core_dumped = WIFSIGNALED(raw) && WCOREDUMP(raw);
  status_ = s;
  return true;
}

bool ChildProcess::running() {
  return pid_ > 0 && !reap(WNOHANG);
}

std::optional<ExitStatus> ChildProcess::wait_for_exit(std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (!reap(WNOHANG)) {
    if (std::chrono::steady_clock::now() >= deadline) {
      return std::nullopt;
    }
    std::this_thread::sleep_for(kPollInterval);
  }
  return status_;
}

void ChildProcess::stop(std::chrono::milliseconds grace) {
  if (pid_ <= 0 || status_) {
    return;
  }
  kill(pid_, SIGTERM);
  if (!wait_for_exit(grace)) {
    kill(pid_, SIGKILL);
    reap(0);
  }
}

std::string ChildProcess::stderr_text() const {
  std::string text;
  const int fd = fileno(stderr_file_);
  char buffer[4096];
  off_t offset = 0;
  ssize_t n = 0;
  // pread leaves alone the file offset the child's stderr shares and starts from 0 each time, so
  // every call returns all the output so far.
  while ((n = pread(fd, buffer, sizeof buffer, offset)) > 0) {
    text.append(buffer, static_cast<std::size_t>(n));
    offset += n;
  }
  return text;
}

}  // namespace e2e
