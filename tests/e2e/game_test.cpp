#include <X11/keysym.h>

#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "constants.h"
#include "environment.h"
#include "memory_player.h"
#include "wait.h"

namespace e2e {
namespace {

using Outcome = MemoryPlayer::Outcome;
using GameTest = E2eTest;

// A whole game from the deal to the sixteenth pair, then the new deal that
// follows the congratulation.
TEST_F(GameTest, WholeGameEndsWithTheCongratulationAndANewDeal) {
  VorrelinWindow& w = launch();
  const Image attempts_at_start = w.capture(kAttemptsCounter);
  const Image pairs_at_start = w.capture(kPairsCounter);
  w.click(kStartButton);
  w.wait_for_deal();
  MemoryPlayer player(w);

  bool found_card_tried = false;
  Outcome outcome{};
  do {
    outcome = player.play_click();
    if (outcome == Outcome::kPair && !found_card_tried) {
      // A found card takes no clicks: had this click been played as a first
      // pick, the next card would be a second pick and count an attempt.
      found_card_tried = true;
      int found = 0;
      while (!player.found(found)) {
        ++found;
      }
      const Image before = w.capture_client();
      w.click_card(found);
      std::this_thread::sleep_for(kSettleTime);
      EXPECT_EQ(w.capture_client(), before) << "clicking a found card changed the window";
      const Image attempts = w.capture(kAttemptsCounter);
      ASSERT_EQ(player.play_click(), Outcome::kFirstPick);
      std::this_thread::sleep_for(kSettleTime);
      EXPECT_EQ(w.capture(kAttemptsCounter), attempts) << "the click on a found card was played";
    }
  } while (outcome != Outcome::kWon);

  const WindowInfo dialog = w.wait_for_dialog(kCongratulationTitle);
  // Behind the congratulation the finished game stays on show, all 32 faces
  // and the final counts, where the dialog does not cover them.
  const Rect covered = dialog.frame.moved(-w.client().x, -w.client().y);
  for (int c = 0; c < kCardCount; ++c) {
    if (!VorrelinWindow::card_picture(c).intersects(covered)) {
      EXPECT_EQ(w.card(c).hash(), player.face_of(c)) << "card " << c;
    }
  }
  // The two counters look alike whenever they hold the same number, so the
  // pairs counter's pictures, 0 to 16, check the attempts counter's.
  const auto& attempts = player.attempts_images();
  const auto& pairs = player.pairs_images();
  ASSERT_EQ(attempts.size(), static_cast<std::size_t>(player.attempts() + 1));
  ASSERT_EQ(pairs.size(), static_cast<std::size_t>(kPairCount + 1));
  for (const auto& [count, picture] : pairs) {
    EXPECT_EQ(picture, attempts.at(count)) << "the counters differ at " << count;
  }
  if (!kPairsCounter.intersects(covered)) {
    EXPECT_EQ(w.capture(kPairsCounter), attempts.at(kPairCount));
  }
  if (!kAttemptsCounter.intersects(covered)) {
    EXPECT_EQ(w.capture(kAttemptsCounter), attempts.at(player.attempts()));
  }

  w.press(XK_Return);
  w.wait_for_dialog_gone(kCongratulationTitle);
  EXPECT_TRUE(poll_until(kRepaintTimeout, [&] {
    return w.all_cards_show(player.card_back()) &&
           w.capture(kAttemptsCounter) == attempts_at_start &&
           w.capture(kPairsCounter) == pairs_at_start;
  })) << "no new deal after the congratulation";
  EXPECT_TRUE(w.process().running());
}

// Two cards that do not match stay face up, through a quit question answered
// No, until the next card click turns them face down.
TEST_F(GameTest, NonMatchingPairStaysUpUntilTheNextCardClick) {
  VorrelinWindow& w = launch();
  w.click(kStartButton);
  w.wait_for_deal();
  MemoryPlayer player(w);
  Outcome outcome{};
  do {
    outcome = player.play_click();
  } while (outcome != Outcome::kMiss && outcome != Outcome::kWon);
  ASSERT_EQ(outcome, Outcome::kMiss);
  const std::vector<int> up = player.face_up();
  const Image first = w.card(up[0]);
  const Image second = w.card(up[1]);
  auto both_up = [&] { return w.card(up[0]) == first && w.card(up[1]) == second; };

  std::this_thread::sleep_for(kSettleTime);
  EXPECT_TRUE(both_up()) << "a non-matching pair turned down by itself";

  for (KeySym no : {XK_Escape, XK_n}) {
    SCOPED_TRACE(no == XK_Escape ? "Escape" : "N");
    w.press_alt(XK_x);
    w.wait_for_dialog(kQuitTitle);
    w.press(no);
    w.wait_for_dialog_gone(kQuitTitle);
    EXPECT_TRUE(w.process().running());
    EXPECT_TRUE(poll_until(kRepaintTimeout, both_up)) << "No changed the cards";
  }

  // The player checks that the next click turns both down and shows its face.
  const Image attempts = w.capture(kAttemptsCounter);
  EXPECT_EQ(player.play_click(), Outcome::kFirstPick);
  std::this_thread::sleep_for(kSettleTime);
  EXPECT_EQ(w.capture(kAttemptsCounter), attempts) << "the turn-back counted an attempt";
}

}  // namespace
}  // namespace e2e
