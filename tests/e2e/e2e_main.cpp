#include <cstring>
#include <iostream>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "environment.h"
#include "memory_player.h"
#include "test_display.h"

namespace e2e {

namespace {

std::string g_vorrelin;
std::unique_ptr<TestDisplay> g_display;

class DisplayEnvironment : public testing::Environment {
 public:
  void SetUp() override {
    try {
      g_display = std::make_unique<TestDisplay>();
    } catch (const std::exception& e) {
      FAIL() << e.what();
    }
  }
  void TearDown() override { g_display.reset(); }
};

// A window in the middle of a game: some pairs found, a non-matching pair up.
int save_screenshot(const std::string& path) {
  g_display = std::make_unique<TestDisplay>();
  XClient x(g_display->name());
  VorrelinWindow window(x, g_display->name(), g_vorrelin);
  window.click(kStartButton);
  window.wait_for_deal();
  MemoryPlayer player(window);
  while (player.pairs() < kScreenshotPairs || player.face_up().size() != 2) {
    player.play_click();
  }
  if (!window.capture_client().save_png(path)) {
    std::cerr << "cannot write " << path << "\n";
    return 1;
  }
  return 0;
}

// The congratulation at the end of a game, over the finished game.
int save_congratulation(const std::string& path) {
  g_display = std::make_unique<TestDisplay>();
  XClient x(g_display->name());
  VorrelinWindow window(x, g_display->name(), g_vorrelin);
  window.click(kStartButton);
  window.wait_for_deal();
  MemoryPlayer player(window);
  while (player.play_click() != MemoryPlayer::Outcome::kWon) {
  }
  const WindowInfo box = window.wait_for_dialog(kCongratulationTitle);
  constexpr int kMargin = 40;
  const Rect area{box.frame.x - kMargin, box.frame.y - kMargin, box.frame.width + 2 * kMargin,
                  box.frame.height + 2 * kMargin};
  if (!x.capture(area).save_png(path)) {
    std::cerr << "cannot write " << path << "\n";
    return 1;
  }
  return 0;
}

}  // namespace

const std::string& vorrelin_path() {
  return g_vorrelin;
}
const std::string& display_name() {
  return g_display->name();
}

VorrelinWindow& E2eTest::launch(const EnvironmentChange& change) {
  window_.reset();
  window_ = std::make_unique<VorrelinWindow>(x_, display_name(), vorrelin_path(), change);
  return *window_;
}

void E2eTest::TearDown() {
  if (HasFailure()) {
    const auto* test = testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(test->test_suite_name()) + "." + test->name();
    for (char& c : name) {
      c = (c == '/') ? '_' : c;
    }
    const std::string file = name + ".failure.png";
    if (x_.capture({0, 0, x_.screen_width(), x_.screen_height()}).save_png(file)) {
      std::cerr << "screen at the failure: " << file << "\n";
    }
    if (window_) {
      std::cerr << "vorrelin's stderr:\n" << window_->process().stderr_text() << "\n";
    }
  }
  window_.reset();
}

}  // namespace e2e

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  const char* usage =
      "usage: vorrelin_e2e [gtest options] [--screenshot FILE.png] "
      "[--congratulation-screenshot FILE.png] VORRELIN\n";
  std::string screenshot;
  std::string congratulation;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--screenshot") == 0 && i + 1 < argc) {
      screenshot = argv[++i];
    } else if (std::strcmp(argv[i], "--congratulation-screenshot") == 0 && i + 1 < argc) {
      congratulation = argv[++i];
    } else if (e2e::g_vorrelin.empty()) {
      e2e::g_vorrelin = argv[i];
    } else {
      std::cerr << usage;
      return 2;
    }
  }
  if (e2e::g_vorrelin.empty()) {
    std::cerr << usage;
    return 2;
  }
  try {
    if (!screenshot.empty()) {
      return e2e::save_screenshot(screenshot);
    }
    if (!congratulation.empty()) {
      return e2e::save_congratulation(congratulation);
    }
  } catch (const std::exception& e) {
    std::cerr << e.what() << "\n";
    return 1;
  }
  testing::AddGlobalTestEnvironment(new e2e::DisplayEnvironment);
  return RUN_ALL_TESTS();
}
