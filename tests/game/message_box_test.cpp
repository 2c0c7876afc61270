/*
 * Checks the two message boxes the game shows: the congratulation after the sixteenth pair, with
 * its count of attempts and the new deal that follows, and the quit question, which may end the
 * program but must leave the form as it was. Each test queues box answers in the scripted runtime
 * and reads back the recorded boxes, end calls and draws, and onMsgBox lets a test look at the
 * form while a box is open.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "game_table.h"

namespace vorrelin {
namespace {

using testing::At;
using testing::kOtherDeal;
using testing::Snapshot;
using testing::Table;

// Finds pairs 1..16 in order; `misses` attempts fail before the first ones.
// The last click is the one on value 32.
void PlayToTheEnd(Table& t, int misses) {
  // Values v + 1 and v + 2 differ by one, so they are never partners, and with v at most 9 neither
  // is found yet, so each miss is a failed attempt; clicking v then turns both back and starts the
  // real pair, so 9 misses give 16 + 9 = 25 attempts.
  for (int v = 1; v <= 16; ++v) {
    if (v <= misses) {
      t.Click(At(v + 1));
      t.Click(At(v + 2));
    }
    t.Click(At(v));
    t.Click(At(v + 16));
  }
}

TEST(Congratulation, CountsEveryAttemptInAnOkOnlyBox) {
  const struct {
    int misses;
    const char* prompt;
  } cases[] = {
      {0, "Well Done!\r\nYou solved the Vorrelin\r\nin 16 attempts !!!"},
      {9, "Well Done!\r\nYou solved the Vorrelin\r\nin 25 attempts !!!"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.misses << " misses");
    Table t;
    t.Start();
    PlayToTheEnd(t, c.misses);
    ASSERT_EQ(t.runtime.boxes.size(), 1u);
    EXPECT_EQ(t.runtime.boxes[0].prompt, c.prompt);
    EXPECT_EQ(t.runtime.boxes[0].title, "Congratulations!!!");
    EXPECT_EQ(t.runtime.boxes[0].buttons, msgbox::OkOnly);
  }
}

TEST(Congratulation, ShowsTheFinishedGameThenANewDeal) {
  Table t;
  t.Start();
  // Queued after Start's own draws, so the redeal that follows the sixteenth pair takes
  // kOtherDeal.
  t.QueueDeal(kOtherDeal);

  bool shown = false;
  // Runs while the box is open: the finished game must still show, with the last two cards up and
  // enabled, the deck unchanged and no reseed beyond Start's.
  t.runtime.onMsgBox = [&](const testing::ScriptedRuntime::Box&) {
    shown = true;
    const Form1& f = t.form;
    EXPECT_EQ(f.Text2.Text, "16");
    EXPECT_EQ(f.Text3.Text, "16");
    EXPECT_EQ(f.FirstTurned, kTrue);
    EXPECT_EQ(f.SecondTurned, kTrue);
    EXPECT_EQ(f.PlayEnabled, kFalse);
    EXPECT_EQ(t.runtime.reseeds, 1);
    EXPECT_EQ(t.Dealt(), testing::kDeal);
    std::set<int> found;
    for (int v = 1; v <= 15; ++v)
      found.insert({At(v), At(v + 16)});
    EXPECT_TRUE(t.CardsAre({At(16), At(32)}, found));
    EXPECT_FALSE(f.optFirstHalf.Enabled);
  };
  t.runtime.answers.push_back(2);  // however the box is closed
  PlayToTheEnd(t, 0);
  ASSERT_TRUE(shown);

  EXPECT_TRUE(t.CardsAre({}, {}));
  EXPECT_EQ(t.form.Text2.Text, "0");
  EXPECT_EQ(t.form.Text3.Text, "0");
  for (const OptionButton* option : testing::OptionButtons(t.form)) {
    EXPECT_TRUE(option->Enabled);
  }
  EXPECT_EQ(t.form.FirstTurned, kFalse);
  EXPECT_EQ(t.form.SecondTurned, kFalse);
  EXPECT_EQ(t.form.PlayEnabled, kTrue);
  EXPECT_EQ(t.runtime.reseeds, 2);
  EXPECT_EQ(t.Dealt(), kOtherDeal);

  // The new game plays: a first pick, then a pair.
  const int lowAt = testing::PositionIn(kOtherDeal, 1);
  // Values 1 and 17 are partners, so these two clicks make one pair in the new deal.
  const int highAt = testing::PositionIn(kOtherDeal, 17);
  t.Click(lowAt);
  t.Click(highAt);
  EXPECT_EQ(t.form.Text3.Text, "1");
  EXPECT_TRUE(t.CardsAre({}, {lowAt, highAt}));
}

// States in which the quit question is asked: values of kDeal clicked after Start.
struct QuitState {
  const char* name;
  bool started;
  std::vector<int> clicks;
};

void PrintTo(const QuitState& state, std::ostream* os) {
  *os << state.name;
}

const QuitState kQuitStates[] = {
    {"NotStarted", false, {}},          {"NoCardUp", true, {}},
    {"OneCardUp", true, {3}},           {"TwoCardsUp", true, {1, 18}},
    {"RightAfterAPair", true, {3, 19}},
};

class QuitQuestion : public ::testing::TestWithParam<std::tuple<QuitState, std::int32_t>> {};

TEST_P(QuitQuestion, EndsOnlyOnYesAndOtherwiseChangesNothing) {
  const auto& [state, answer] = GetParam();
  Table t;
  if (state.started)
    t.Start();
  for (int v : state.clicks)
    t.Click(At(v));
  // Taken once the state is reached, so anything the quit question alone changes shows as a
  // difference.
  const Snapshot before(t.form);
  const int draws = t.runtime.draws;

  t.runtime.answers.push_back(answer);
  t.form.cmdExit_Click();

  ASSERT_EQ(t.runtime.boxes.size(), 1u);
  EXPECT_EQ(t.runtime.boxes[0].prompt, "Are you sure you want to quit?");
  EXPECT_EQ(t.runtime.boxes[0].title, "Quit?");
  EXPECT_EQ(t.runtime.boxes[0].buttons, msgbox::YesNo + msgbox::Question);
  // Only Yes calls End; OK, Cancel and the code 0 act like No.
  EXPECT_EQ(t.runtime.ends, answer == msgbox::Yes ? 1 : 0);
  EXPECT_EQ(Difference(before, Snapshot(t.form)), "");
  EXPECT_EQ(t.runtime.draws, draws);
}

// Yes, No, OK, Cancel, and a code no button has.
const std::int32_t kAnswers[] = {msgbox::Yes, msgbox::No, msgbox::Ok, 2, 0};

INSTANTIATE_TEST_SUITE_P(StatesAndAnswers, QuitQuestion,
                         ::testing::Combine(::testing::ValuesIn(kQuitStates),
                                            ::testing::ValuesIn(kAnswers)),
                         [](const auto& info) {
                           // Names each instance by state and answer code, as NoCardUpAnswer2 for
                           // Cancel.
                           return std::string(std::get<0>(info.param).name) + "Answer" +
                                  std::to_string(std::get<1>(info.param));
                         });

// With two non-matching cards up, No leaves them up until the next card click.
TEST(QuitQuestion, NoKeepsANonMatchingPairUpUntilTheNextClick) {
  Table t;
  t.Start();
  t.Click(At(1));
  t.Click(At(18));
  t.runtime.answers.push_back(msgbox::No);
  t.form.cmdExit_Click();
  EXPECT_TRUE(t.CardsAre({At(1), At(18)}, {}));
  // A third card turns back the two left up, as if the question had never come.
  t.Click(At(5));
  EXPECT_TRUE(t.CardsAre({At(5)}, {}));
  EXPECT_EQ(t.runtime.ends, 0);
}

}  // namespace
}  // namespace vorrelin
