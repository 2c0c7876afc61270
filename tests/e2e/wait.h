#pragma once

#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>

#include "constants.h"

namespace e2e {

// Polls `ready` until it returns true; false when `timeout` passes first.
template <class Ready>
bool poll_until(std::chrono::milliseconds timeout, Ready&& ready) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (!ready()) {
    if (std::chrono::steady_clock::now() >= deadline) {
      return false;
    }
    std::this_thread::sleep_for(kPollInterval);
  }
  return true;
}

// As poll_until, but a timeout is a test failure that says what was awaited.
template <class Ready>
void wait_until(std::chrono::milliseconds timeout, const std::string& what, Ready&& ready) {
  if (!poll_until(timeout, ready)) {
    throw std::runtime_error("timed out waiting for " + what);
  }
}

}  // namespace e2e
