/*
 * Sets up the X server. A non-empty VORRELIN_E2E_DISPLAY is used as it is and nothing is started;
 * otherwise Xvfb is started, then openbox on it, and each throws with the child's stderr if it
 * does not come up in time. The destructor releases the window manager before the server.
 */
#include "test_display.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>

#include "constants.h"
#include "x_client.h"

namespace e2e {

TestDisplay::TestDisplay() {
  if (const char* given = std::getenv("VORRELIN_E2E_DISPLAY"); given != nullptr && *given) {
    name_ = given;
    return;
  }
  start_xvfb();
  start_window_manager();
}

TestDisplay::~TestDisplay() {
  window_manager_.reset();
  xvfb_.reset();
}

// Xvfb picks a free display number itself and writes it to the pipe once it
// accepts connections, so parallel runs never clash over a fixed number.
void TestDisplay::start_xvfb() {
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) {
    throw std::runtime_error("pipe failed");
  }
  const std::string screen =
      std::to_string(kScreenWidth) + "x" + std::to_string(kScreenHeight) + "x24";
  xvfb_ = std::make_unique<ChildProcess>(
      std::vector<std::string>{"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", screen,
                               "-nolisten", "tcp"},
      environment_without({}), fds[1]);
  // The parent's copy of the write end is closed so that read reports end of file once the child's
  // copy is gone too.
  close(fds[1]);

  std::string number;
  const auto deadline = std::chrono::steady_clock::now() + kStartupTimeout;
  // Reads one byte at a time until a newline, each poll bounded by the time left; Xvfb writing 1
  // and a newline yields the name ":1".
  while (number.empty() || number.back() != '\n') {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    pollfd p{fds[0], POLLIN, 0};
    char c = 0;
    // A timeout, a poll error and end of file all end the wait with the same error.
    if (left.count() <= 0 || poll(&p, 1, static_cast<int>(left.count())) <= 0 ||
        read(fds[0], &c, 1) != 1) {
      close(fds[0]);
      throw std::runtime_error("Xvfb did not start: " + xvfb_->stderr_text());
    }
    number += c;
  }
  close(fds[0]);
  number.pop_back();
  name_ = ":" + number;
}

// openbox places and focuses windows and dialogs as on a desktop.
void TestDisplay::start_window_manager() {
  window_manager_ =
      std::make_unique<ChildProcess>(std::vector<std::string>{"openbox", "--sm-disable"},
                                     environment_without({"DISPLAY"}, {"DISPLAY=" + name_}));
  XClient x(name_);
  if (!x.wait_for_window_manager(kStartupTimeout)) {
    throw std::runtime_error("openbox did not start: " + window_manager_->stderr_text());
  }
}

}  // namespace e2e
