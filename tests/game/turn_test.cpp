#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "game_table.h"

namespace vorrelin {
namespace {

using testing::At;
using testing::Table;

// One card click in a known state. Cards are named by their values in kDeal.
struct TurnRow {
  const char* name;
  bool started;
  std::vector<int> before;  // values clicked to reach the state
  int click;
  std::int16_t firstTurned;
  std::int16_t secondTurned;
  const char* attempts;
  const char* pairs;
  std::vector<int> up;     // face up, not found
  std::vector<int> found;  // face up, disabled
  int first = 0;           // the value at FirstIndex; 0: not checked
  int second = 0;          // the value at SecondIndex; 0: not checked
  bool congratulated = false;
};

void PrintTo(const TurnRow& row, std::ostream* os) {
  *os << row.name;
}

std::vector<int> FifteenPairsThenSixteen() {
  std::vector<int> clicks;
  for (int v = 1; v <= 15; ++v) {
    clicks.push_back(v);
    clicks.push_back(v + 16);
  }
  clicks.push_back(16);
  return clicks;
}

const TurnRow kTurnTable[] = {
    {"NotStarted", false, {}, 5, 0, 0, "0", "0", {}, {}},
    {"FirstPick", true, {}, 3, -1, 0, "0", "0", {3}, {}, 3},
    {"PairLowThenHigh", true, {3}, 19, 0, 0, "1", "1", {}, {3, 19}},
    {"PairHighThenLow", true, {19}, 3, 0, 0, "1", "1", {}, {3, 19}},
    {"PairOneAndSeventeen", true, {1}, 17, 0, 0, "1", "1", {}, {1, 17}},
    {"PairThirtyTwoAndSixteen", true, {32}, 16, 0, 0, "1", "1", {}, {16, 32}},
    {"PairBesideFoundPairs",
     true,
     {2, 18, 4, 20, 5},
     21,
     0,
     0,
     "3",
     "3",
     {},
     {2, 18, 4, 20, 5, 21}},
    {"SixteenthPair", true, FifteenPairsThenSixteen(), 32, 0, 0, "0", "0", {}, {}, 0, 0, true},
    {"NoPairOneAndEighteen", true, {1}, 18, -1, -1, "1", "0", {1, 18}, {}, 1, 18},
    {"NoPairSameCardTwice", true, {5}, 5, -1, -1, "1", "0", {5}, {}, 5, 5},
    {"NoPairBesideAFoundPair", true, {2, 18, 7}, 8, -1, -1, "2", "1", {7, 8}, {2, 18}, 7, 8},
    {"TurnBackByAThirdCard", true, {1, 18}, 5, -1, 0, "1", "0", {5}, {}, 5},
    {"TurnBackAfterSameCardTwice", true, {5, 5}, 6, -1, 0, "1", "0", {6}, {}, 6},
    {"TurnBackThenItsPartner", true, {1, 18, 5}, 21, 0, 0, "2", "1", {}, {5, 21}},
    // A click on one of the two cards up turns both back and shows its own
    // face again: it becomes a first pick like any other.
    {"TurnBackOnTheFirstPick", true, {1, 18}, 1, -1, 0, "1", "0", {1}, {}, 1},
    {"TurnBackOnTheSecondPick", true, {1, 18}, 18, -1, 0, "1", "0", {18}, {}, 18},
    {"TurnBackOnACardClickedTwice", true, {5, 5}, 5, -1, 0, "1", "0", {5}, {}, 5},
    {"FirstPickTurnedBackThenItsPartner", true, {1, 18, 1}, 17, 0, 0, "2", "1", {}, {1, 17}},
    {"SecondPickTurnedBackThenItsPartner", true, {1, 18, 18}, 2, 0, 0, "2", "1", {}, {2, 18}},
    {"CardTurnedBackThenClickedAgain", true, {1, 18, 1}, 1, -1, -1, "2", "0", {1}, {}, 1, 1},
};

class TurnTable : public ::testing::TestWithParam<TurnRow> {};

std::set<int> Positions(const std::vector<int>& values) {
  std::set<int> positions;
  for (int v : values)
    positions.insert(At(v));
  return positions;
}

TEST_P(TurnTable, ClickMovesTheGameToTheNextState) {
  const TurnRow& row = GetParam();
  Table t;
  if (row.started)
    t.Start();
  for (int v : row.before)
    t.Click(At(v));
  t.Click(At(row.click));

  EXPECT_EQ(t.form.FirstTurned, row.firstTurned);
  EXPECT_EQ(t.form.SecondTurned, row.secondTurned);
  EXPECT_EQ(t.form.PlayEnabled, row.started ? kTrue : kFalse);
  EXPECT_EQ(t.form.Text2.Text, row.attempts);
  EXPECT_EQ(t.form.Text3.Text, row.pairs);
  if (row.first != 0) {
    EXPECT_EQ(t.form.FirstIndex, At(row.first));
    EXPECT_EQ(t.form.FirstValue, row.first);
  }
  if (row.second != 0) {
    EXPECT_EQ(t.form.SecondIndex, At(row.second));
  }
  EXPECT_EQ(t.runtime.boxes.size(), row.congratulated ? 1u : 0u);
  EXPECT_EQ(t.runtime.reseeds, (row.started ? 1 : 0) + (row.congratulated ? 1 : 0));

  const bool optionsEnabled = row.congratulated;
  for (const OptionButton* option : testing::OptionButtons(t.form)) {
    EXPECT_EQ(option->Enabled, optionsEnabled);
  }

  if (row.started) {
    EXPECT_EQ(t.form.Text1.Text, std::to_string(row.click));
    EXPECT_EQ(t.form.ClickedValue, row.click);
    EXPECT_TRUE(t.CardsAre(Positions(row.up), Positions(row.found)));
  } else {
    EXPECT_EQ(t.form.Text1.Text, "?");
    EXPECT_EQ(t.form.ClickedValue, 0);
    for (const PictureBox& card : t.form.pbxLetter) {
      EXPECT_EQ(card.Picture, std::nullopt);
      EXPECT_TRUE(card.Enabled);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(States, TurnTable, ::testing::ValuesIn(kTurnTable),
                         [](const auto& info) { return std::string(info.param.name); });

// The deck box of a position is the one after it: the first and the last card
// read the first and the last box.
TEST(CardClick, ReadsTheDeckBoxAfterItsPosition) {
  Table t;
  t.Start();
  t.Click(0);
  EXPECT_EQ(t.form.Text1.Text, t.form.txtLetter(1).Text);
  EXPECT_EQ(t.form.ClickedValue, testing::kDeal[0]);
  t.Click(31);
  EXPECT_EQ(t.form.Text1.Text, t.form.txtLetter(32).Text);
  EXPECT_EQ(t.form.ClickedValue, testing::kDeal[31]);
}

}  // namespace
}  // namespace vorrelin
