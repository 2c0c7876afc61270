/*
 * Plays random games on the real form beside a Model, steps the model on each event and asks it
 * after every event whether the form agrees. The fixed seed makes every run play the same games,
 * and the counters checked at the end show that play reached the congratulation, second picks and
 * clicks on cards already up.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "game_model.h"
#include "game_table.h"

namespace vorrelin {
namespace {

using testing::Model;
using testing::Option;
using testing::Snapshot;
using testing::Table;

// Random games: card clicks on enabled cards, Start, option changes while the
// options are open, the quit question answered; checked after every event.
TEST(ModelCheck, RandomGamesKeepTheInvariants) {
  constexpr int kGames = 2000;
  std::mt19937 engine(1402);
  auto below = [&engine](unsigned n) { return static_cast<int>(engine() % n); };
  int congratulations = 0;
  int secondPicks = 0;
  int turnBacksOnAnUpCard = 0;

  for (int game = 0; game < kGames; ++game) {
    Table t;
    // With nothing queued, draws come from the engine: the top 24 bits over 2^24, so 16777215
    // gives just under 1 and every draw lies in [0, 1).
    t.runtime.source = [&engine] { return static_cast<float>(engine() >> 8) / 16777216.0f; };
    Model m;
    t.runtime.onMsgBox = [&](const testing::ScriptedRuntime::Box& box) {
      if (m.pairs == testing::kPairsPerGame) {
        EXPECT_EQ(m.CongratulationViolation(t.form, box.prompt, box.buttons, box.title), "");
      }
    };

    const int events = 30 + below(220);
    for (int event = 0; event < events; ++event) {
      const int roll = below(1000);
      const char* what = "click";
      int detail = -1;
      if (roll < 5) {
        what = "Start";
        t.form.cmdStart_Click();
        ASSERT_EQ(m.Deal(t.form), "") << "game " << game;
      } else if (roll < 10) {
        what = "quit";
        // Yes comes one time in four and ends the game through the break below; No, OK and Cancel
        // must leave the form untouched.
        detail =
            below(4) == 0 ? msgbox::Yes : std::array<int, 3>{msgbox::No, msgbox::Ok, 2}[below(3)];
        const Snapshot before(t.form);
        t.runtime.answers.push_back(detail);
        t.form.cmdExit_Click();
        ASSERT_EQ(Difference(before, Snapshot(t.form)), "") << "game " << game;
        ASSERT_EQ(t.runtime.ends, detail == msgbox::Yes ? 1 : 0) << "game " << game;
        if (detail == msgbox::Yes) {
          break;
        }
      } else if (roll < 100 && m.optionsEnabled) {
        what = "option";
        const Option option = below(2) == 0
                                  ? (below(2) == 0 ? Option::SecondHalf : Option::FirstHalf)
                                  : static_cast<Option>(testing::kHalfOptions + below(3));
        detail = static_cast<int>(option);
        m.Choose(t.form, option);
      } else {
        int p = -1;
        // Half the time the second pick is the partner of the card up, so pairs are found often
        // enough to finish games.
        if (m.started && m.up.size() == 1 && below(2) == 0) {
          p = m.PartnerOf(m.up[0]);
        } else {
          const std::vector<int> enabled = testing::EnabledCards(t.form);
          p = enabled[below(static_cast<unsigned>(enabled.size()))];
        }
        detail = p;
        if (m.started && m.up.size() == 1) {
          ++secondPicks;
        } else if (m.up.size() == 2 && m.IsUp(p)) {
          ++turnBacksOnAnUpCard;
        }

        // The model moves first to tell whether this click finds the last pair, because the answer
        // for that box must be queued before the form shows it.
        const bool congratulate = m.Click(p);
        if (congratulate) {
          t.runtime.answers.push_back(std::array<int, 3>{msgbox::Ok, 2, 0}[below(3)]);
        }
        const std::size_t boxes = t.runtime.boxes.size();
        t.Click(p);
        ASSERT_EQ(t.runtime.boxes.size(), boxes + (congratulate ? 1 : 0)) << "game " << game;
        if (congratulate) {
          ++congratulations;
          // The form has dealt again, so the model reads the new deck.
          ASSERT_EQ(m.Deal(t.form), "") << "game " << game;
        }
      }
      ASSERT_EQ(m.Violation(t.form, t.runtime.reseeds), "")
          << "game " << game << ", event " << event << ": " << what << ' ' << detail;
    }
  }
  // The games reached every corner worth reaching.
  EXPECT_GT(congratulations, 300);
  EXPECT_GT(secondPicks, 20000);
  EXPECT_GT(turnBacksOnAnUpCard, 500);
}

}  // namespace
}  // namespace vorrelin
