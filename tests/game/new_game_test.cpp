/*
 * Checks what Form_Load leaves and what Start does from any state: a fresh deal after one reseed,
 * cleared counters and cards, options opened again and their Values kept. States before the first
 * Start are covered too, where card clicks only close the options.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game_table.h"

namespace vorrelin {
namespace {

using testing::At;
using testing::kDeal;
using testing::kOtherDeal;
using testing::Snapshot;
using testing::Table;

void ExpectOptionsEnabled(const Form1& form, bool enabled) {
  for (const OptionButton* option : testing::OptionButtons(form)) {
    EXPECT_EQ(option->Enabled, enabled);
  }
}

TEST(FormLoad, HidesTheDeckBoxesAndDealsNothing) {
  testing::ScriptedRuntime runtime;
  Form1 form(runtime);
  form.Form_Load();
  for (const TextBox& box : form.txtLetter) {
    EXPECT_FALSE(box.Visible);
    EXPECT_EQ(box.Text, "");
  }
  // No reseed and no draw: the deck boxes stay empty until Start.
  EXPECT_EQ(runtime.reseeds, 0);
  EXPECT_EQ(runtime.draws, 0);
  for (const PictureBox& card : form.pbxLetter) {
    EXPECT_EQ(card.Picture, std::nullopt);
    EXPECT_TRUE(card.Enabled);
  }
  EXPECT_EQ(form.FirstTurned, 0);
  EXPECT_EQ(form.SecondTurned, 0);
  EXPECT_EQ(form.FirstIndex, 0);
  EXPECT_EQ(form.SecondIndex, 0);
  EXPECT_EQ(form.ClickedValue, 0);
  EXPECT_EQ(form.FirstValue, 0);
  EXPECT_EQ(form.PlayEnabled, 0);
  EXPECT_EQ(form.Text2.Text, "0");
  EXPECT_EQ(form.Text3.Text, "0");
  ExpectOptionsEnabled(form, true);
  EXPECT_TRUE(form.optFirstHalf.Value);
  EXPECT_TRUE(form.optCapital.Value);
}

TEST(BeforeFirstStart, ClicksOnlyCloseTheOptionsUntilStart) {
  Table t;
  const Snapshot before(t.form);
  // Positions 0 and 31 are the two ends, and 7 twice repeats a click.
  for (int p : {0, 31, 7, 7})
    t.Click(p);

  Snapshot after(t.form);
  // Clicks may disable the options, so that part is set back before comparing; every other part
  // must be unchanged.
  after.optionsEnabled.fill(true);
  EXPECT_EQ(Difference(before, after), "");
  ExpectOptionsEnabled(t.form, false);
  EXPECT_EQ(t.runtime.draws, 0);
  EXPECT_TRUE(t.runtime.boxes.empty());

  t.Start();
  ExpectOptionsEnabled(t.form, true);
  // After Start the same kind of click is a first pick, and a first pick counts no attempt.
  t.Click(At(9));
  EXPECT_EQ(t.form.FirstTurned, kTrue);
  EXPECT_EQ(t.form.FirstIndex, At(9));
  EXPECT_EQ(t.form.Text2.Text, "0");
}

// A state to interrupt with Start: values of kDeal clicked after a first Start.
struct Interrupted {
  const char* name;
  bool started;
  std::vector<int> clicks;
};

void PrintTo(const Interrupted& state, std::ostream* os) {
  *os << state.name;
}

class StartIn : public ::testing::TestWithParam<Interrupted> {};

TEST_P(StartIn, DealsAFreshGameAndKeepsTheOptionValues) {
  const Interrupted& state = GetParam();
  Table t;
  // Non-default options, so keeping them is told apart from resetting them.
  t.ChooseOptions(true, CaseOption::CapitalLower);
  if (state.started)
    t.Start();
  for (int v : state.clicks)
    t.Click(At(v));
  const int reseeds = t.runtime.reseeds;

  t.Start(kOtherDeal);

  EXPECT_TRUE(t.CardsAre({}, {}));
  EXPECT_EQ(t.Dealt(), kOtherDeal);
  EXPECT_EQ(t.runtime.reseeds, reseeds + 1);
  EXPECT_EQ(t.form.FirstTurned, kFalse);
  EXPECT_EQ(t.form.SecondTurned, kFalse);
  EXPECT_EQ(t.form.PlayEnabled, kTrue);
  EXPECT_EQ(t.form.Text2.Text, "0");
  EXPECT_EQ(t.form.Text3.Text, "0");
  ExpectOptionsEnabled(t.form, true);
  EXPECT_FALSE(t.form.optFirstHalf.Value);
  EXPECT_TRUE(t.form.optSecondHalf.Value);
  EXPECT_FALSE(t.form.optCapital.Value);
  EXPECT_FALSE(t.form.optLowerCase.Value);
  EXPECT_TRUE(t.form.optCapitalLower.Value);
  EXPECT_TRUE(t.runtime.boxes.empty());

  // What the interrupted game left in FirstIndex and FirstValue counts for
  // nothing: a click on the partner of the old first value is a first pick.
  const int oldFirst = t.form.FirstValue;
  // The partner is 16 away: an old first value of 6 sends the click to 22, 22 sends it to 6, and
  // with a FirstValue of 0 the value 9 is used.
  const int partner = oldFirst == 0 ? 9 : (oldFirst > 16 ? oldFirst - 16 : oldFirst + 16);
  const int position = testing::PositionIn(kOtherDeal, partner);
  t.Click(position);
  // The click must count as a first pick, not as the second card of a pair.
  EXPECT_EQ(t.form.FirstTurned, kTrue);
  EXPECT_EQ(t.form.SecondTurned, kFalse);
  EXPECT_EQ(t.form.FirstIndex, position);
  EXPECT_EQ(t.form.Text2.Text, "0");
  EXPECT_EQ(t.form.Text3.Text, "0");
  EXPECT_TRUE(t.CardsAre({position}, {}));
}

INSTANTIATE_TEST_SUITE_P(
    States, StartIn,
    ::testing::Values(Interrupted{"NotStarted", false, {}},
                      Interrupted{"NotStartedAfterClicks", false, {3, 19}},
                      Interrupted{"NoCardUp", true, {}}, Interrupted{"OneCardUp", true, {3}},
                      Interrupted{"TwoCardsUp", true, {1, 18}},
                      Interrupted{"SameCardTwiceUp", true, {5, 5}},
                      Interrupted{"FoundPairs", true, {2, 18, 4, 20}},
                      Interrupted{"FoundPairsAndOneUp", true, {2, 18, 4, 20, 6}},
                      Interrupted{"FoundPairsAndTwoUp", true, {2, 18, 6, 7}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Start, TwiceEndsAsOnceButWithTheSecondDeal) {
  Table once;
  once.Start(kOtherDeal);
  Table twice;
  twice.Start(kDeal);
  twice.Start(kOtherDeal);
  EXPECT_EQ(Difference(Snapshot(once.form), Snapshot(twice.form)), "");
  EXPECT_EQ(twice.runtime.reseeds, 2);
  // The first reseed comes before any draw and the second after the first deal's 32 draws, so each
  // Start reseeds before it deals.
  EXPECT_EQ(twice.runtime.drawsAtReseed, (std::vector<int>{0, 32}));
}

}  // namespace
}  // namespace vorrelin
