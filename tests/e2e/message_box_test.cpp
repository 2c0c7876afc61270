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

// Each box opens centred on the game window. It draws its own title bar and
// asks the window manager for none, so the window manager adds neither its
// title nor minimise and maximise buttons.
// A click on the box's close button right after the box opened, as the second
// click of a double-click lands, leaves it open; a later click answers it.
TEST_F(MessageBoxTest, BoxesAreCentredHaveOnlyTheirOwnCloseAndIgnoreAnEarlyClick) {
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
    const Rect& game = w.info().geometry;
    EXPECT_NEAR(2 * box.geometry.x + box.geometry.width, 2 * game.x + game.width, 2 * kCentreSlack)
        << "the box is not centred across the window";
    EXPECT_NEAR(2 * box.geometry.y + box.geometry.height, 2 * game.y + game.height,
                2 * kCentreSlack)
        << "the box is not centred down the window";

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

// A click on No that the quit question ignores, right after it opened, leaves
// Yes the default: Return then ends the program. The same click made later
// answers No, which shows that it hits No.
TEST_F(MessageBoxTest, AnIgnoredClickLeavesYesTheDefault) {
  struct Case {
    const char* name;
    bool late_click;  // else Return right after the early click
  };
  for (const Case& c : {Case{"early click on No, then Return", false},
                        Case{"a click on No after the double-click interval", true}}) {
    SCOPED_TRACE(c.name);
    VorrelinWindow& w = launch();
    w.click(kExitButton);
    const WindowInfo box = w.wait_for_dialog(kQuitTitle);
    const auto opened = std::chrono::steady_clock::now();
    const int no_x = box.geometry.x + box.geometry.width - kBoxNoButtonFromRight;
    const int no_y = box.geometry.y + box.geometry.height - kBoxNoButtonFromBottom;
    if (c.late_click) {
      std::this_thread::sleep_until(opened + kDoubleClickInterval + kSettleTime);
      x_.click(no_x, no_y);
      w.wait_for_dialog_gone(kQuitTitle);
      std::this_thread::sleep_for(kSettleTime);
      EXPECT_TRUE(w.process().running()) << "the click answered Yes";
    } else {
      x_.click(no_x, no_y);
      ASSERT_LT(std::chrono::steady_clock::now() - opened, kDoubleClickInterval / 2)
          << "the early click came too late to tell";
      expect_yes_ends_with_zero(w, XK_Return);
    }
  }
}

}  // namespace
}  // namespace e2e
