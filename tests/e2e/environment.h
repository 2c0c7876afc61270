#pragma once

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "vorrelin_window.h"
#include "x_client.h"

namespace e2e {

// The program under test and the X server, set up once for the whole run.
const std::string& vorrelin_path();
const std::string& display_name();

// Answers the quit question, once it is up, with the key `yes` and expects the
// program to end with status 0.
void expect_yes_ends_with_zero(VorrelinWindow& w, KeySym yes);

// Each test starts its own vorrelin processes; whatever it started is killed
// at its end, and a failing test leaves a screenshot of the screen behind.
class E2eTest : public testing::Test {
 protected:
  VorrelinWindow& launch(const EnvironmentChange& change = {});
  void TearDown() override;

  XClient x_{display_name()};
  std::unique_ptr<VorrelinWindow> window_;
};

}  // namespace e2e
