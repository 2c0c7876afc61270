#include <X11/keysym.h>

#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "constants.h"
#include "environment.h"
#include "memory_player.h"
#include "wait.h"

namespace e2e {
namespace {

using MessageBoxTest = E2eTest;

// The cards, which a box answered No leaves as they were.
constexpr Rect kTable{kCardLeft, kCardTop, kCardColumns* kCardPitchX,
                      (kCardCount / kCardColumns - 1) * kCardPitchY + kCardHeight};

// Each box draws its own title bar and asks the window manager for none, so
// the window manager adds neither its title nor minimise and maximise buttons.
// A click on the box's close button right after the box opened, as the second
// click of a double-click lands, leaves it open; a later click answers it.
TEST_F(MessageBoxTest, BoxesHaveOnlyTheirOwnCloseButtonAndIgnoreAnEarlyClick) {
  struct Case {
    const char* title;
    bool congratulation;  // else the quit question
  };
  for (const Case& c : {Case{kQuitTitle, false}, Case{kCongratulationTitle, true}}) {
    SCOPED_TRACE(c.title);
    VorrelinWindow& w = launch();
    w.click(kStartButton);
    const Image back = w.wait_for_deal();
    const Image table = w.capture(kTable);
    if (c.congratulation) {
      MemoryPlayer player(w);
      while (player.play_click() != MemoryPlayer::Outcome::kWon) {
      }
    } else {
      w.click(kExitButton);
    }
    // OK deals a new game; No leaves the cards as they were.
    auto answered = [&] {
      return c.congratulation ? w.all_cards_show(back) : w.capture(kTable) == table;
    };
    const WindowInfo box = w.wait_for_dialog(c.title);
    EXPECT_EQ(box.frame, box.geometry) << "the window manager decorates the box";

    // The close button sits at the right end of the box's own title bar.
    const int close_x = box.geometry.x + box.geometry.width - kBoxCloseButtonInset;
    const int close_y = box.geometry.y + kBoxCloseButtonInset;
    const auto opened = std::chrono::steady_clock::now();
    x_.click(close_x, close_y);
    ASSERT_LT(std::chrono::steady_clock::now() - opened, kDoubleClickInterval / 2)
        << "the early click came too late to tell";
    std::this_thread::sleep_for(kSettleTime);
    EXPECT_TRUE(w.dialog_shown(c.title)) << "a click right after the box opened answered it";

    std::this_thread::sleep_until(opened + kDoubleClickInterval + kSettleTime);
    x_.click(close_x, close_y);
    w.wait_for_dialog_gone(c.title);
    EXPECT_TRUE(w.process().running());
    EXPECT_TRUE(poll_until(kRepaintTimeout, answered))
        << "the close button did not answer as No or OK";
  }
}

}  // namespace
}  // namespace e2e
