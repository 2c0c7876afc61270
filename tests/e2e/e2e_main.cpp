/*
 * Runs the end-to-end tests or, instead, saves one of two documentation screenshots. main keeps
 * the program path and DISPLAY in file globals, then either plays a game to the wanted state or
 * hands over to the test runner. E2eTest gives each test one window at a time, and a failing test
 * leaves a screenshot and the program's stderr.
 */
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "environment.h"
#include "memory_player.h"

namespace e2e {

namespace {

std::string g_vorrelin;
std::string g_display;

// A game on the screenshot's display, dealt and ready for the player.
struct DealtGame {
  // Members are built in declaration order, so the X client exists before the window that uses it,
  // and the player is made only once the cards are dealt.
  DealtGame() : x(g_display), window(x, g_display, g_vorrelin) {
    window.click(kStartButton);
    window.wait_for_deal();
    player = std::make_unique<MemoryPlayer>(window);
  }

  XClient x;
  VorrelinWindow window;
  std::unique_ptr<MemoryPlayer> player;
};

int save_png(const Image& image, const std::string& path) {
  if (!image.save_png(path)) {
    std::cerr << "cannot write " << path << "\n";
    return 1;
  }
  return 0;
}

// A window in the middle of a game: some pairs found, a non-matching pair up.
int save_screenshot(const std::string& path) {
  DealtGame game;
  // Plays on until at least five pairs are found and two cards are face up at once.
  while (game.player->pairs() < kScreenshotPairs || game.player->face_up().size() != 2) {
    game.player->play_click();
  }
  return save_png(game.window.capture_client(), path);
}

// The congratulation at the end of a game, over the finished game.
int save_congratulation(const std::string& path) {
  DealtGame game;
  while (game.player->play_click() != MemoryPlayer::Outcome::kWon) {
  }
  const WindowInfo box = game.window.wait_for_dialog(kCongratulationTitle);
  constexpr int kMargin = 40;
  // The box's frame grows by 40 pixels on each side, so a 300 x 150 box gives a 380 x 230 capture,
  // taken from the screen rather than the window.
  const Rect area{box.frame.x - kMargin, box.frame.y - kMargin, box.frame.width + 2 * kMargin,
                  box.frame.height + 2 * kMargin};
  return save_png(game.x.capture(area), path);
}

}  // namespace

const std::string& vorrelin_path() {
  return g_vorrelin;
}
const std::string& display_name() {
  return g_display;
}

void expect_yes_ends_with_zero(VorrelinWindow& w, KeySym yes) {
  w.wait_for_dialog(kQuitTitle);
  w.press(yes);
  const auto status = w.process().wait_for_exit(kExitTimeout);
  ASSERT_TRUE(status) << "still running after Yes";
  EXPECT_TRUE(status->exited && status->code == 0) << describe(*status);
}

VorrelinWindow& E2eTest::launch(const EnvironmentChange& change) {
  // The old window goes first, so only one is alive while the next is built.
  window_.reset();
  window_ = std::make_unique<VorrelinWindow>(x_, display_name(), vorrelin_path(), change);
  return *window_;
}

void E2eTest::TearDown() {
  if (HasFailure()) {
    const auto* test = testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(test->test_suite_name()) + "." + test->name();
    for (char& c : name) {
      // A '/' in a test name, as parameterized names have, would be read as a directory in the
      // file path.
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
  // gtest removes the flags it knows from argv first, so the loop below sees only this program's
  // own arguments.
  testing::InitGoogleTest(&argc, argv);
  const char* usage =
      "usage: vorrelin_e2e [gtest options] [--screenshot FILE.png] "
      "[--congratulation-screenshot FILE.png] VORRELIN\n"
      "Runs on the X server named by DISPLAY; scripts/with-xvfb starts a private one.\n";
  std::string screenshot;
  std::string congratulation;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--screenshot") == 0 && i + 1 < argc) {
      screenshot = argv[++i];
    } else if (std::strcmp(argv[i], "--congratulation-screenshot") == 0 && i + 1 < argc) {
      congratulation = argv[++i];
    } else if (e2e::g_vorrelin.empty()) {
      // The first plain argument is the program path; any second one is a usage error with exit
      // code 2.
      e2e::g_vorrelin = argv[i];
    } else {
      std::cerr << usage;
      return 2;
    }
  }
  const char* display = std::getenv("DISPLAY");
  if (e2e::g_vorrelin.empty() || display == nullptr || *display == '\0') {
    std::cerr << usage;
    return 2;
  }
  e2e::g_display = display;
  try {
    // The screenshot modes return before any test runs, and --screenshot wins when both options
    // are given.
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
  return RUN_ALL_TESTS();
}
