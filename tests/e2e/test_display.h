#pragma once

#include <memory>
#include <string>

#include "child_process.h"

namespace e2e {

// The X server the tests run on: the one named by VORRELIN_E2E_DISPLAY, or a
// private Xvfb with openbox started here and stopped with this object.
class TestDisplay {
 public:
  TestDisplay();
  ~TestDisplay();
  TestDisplay(const TestDisplay&) = delete;
  TestDisplay& operator=(const TestDisplay&) = delete;

  const std::string& name() const { return name_; }

 private:
  void start_xvfb();
  void start_window_manager();

  std::string name_;
  std::unique_ptr<ChildProcess> xvfb_;
  std::unique_ptr<ChildProcess> window_manager_;
};

}  // namespace e2e
