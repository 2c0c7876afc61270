/*
 * Checks which picture cell a card value shows under each half and case option. Two parameterised
 * tests run once per kFaceRows row. The first compares FaceFor with the row's FaceOf for every
 * value in the row's range. The second plays it through a fresh Table: Start, choose the row's
 * options, click the card holding each value, and compare the card's picture. A last test checks
 * the values on both sides of the 16/17 split for all six option pairs.
 */
#include <gtest/gtest.h>

#include <string>

#include "face.h"
#include "game_table.h"

namespace vorrelin {
namespace {

using testing::FaceRow;
using testing::Table;

std::string Name(const ::testing::TestParamInfo<FaceRow>& info) {
  const FaceRow& row = info.param;
  return "Values" + std::to_string(row.first) + "To" + std::to_string(row.last) +
         testing::HalfName(row.half) + testing::CaseName(row.form);
}

class FaceTable : public ::testing::TestWithParam<FaceRow> {};

TEST_P(FaceTable, EveryValueOfTheRangeShowsItsCell) {
  const FaceRow& row = GetParam();
  for (int v = row.first; v <= row.last; ++v) {
    // Row {17, 32, FirstHalf, Capital, Letters, -17} expects v = 17 to show Letters cell 0 and v =
    // 32 to show cell 15.
    EXPECT_EQ(FaceFor(static_cast<std::int16_t>(v), row.half, row.form), row.FaceOf(v))
        << "v = " << v;
  }
}

// The whole road of a click: the options' Values as the player left them
// after Start choose the face the clicked card shows.
TEST_P(FaceTable, ClickedCardShowsTheFaceOfTheOptionsChosenAfterStart) {
  const FaceRow& row = GetParam();
  for (int v = row.first; v <= row.last; ++v) {
    // A fresh table for each value, so cards turned by earlier clicks cannot affect the next one.
    Table t;
    t.Start();
    t.ChooseOptions(row.half == HalfOption::SecondHalf, row.form);
    t.Click(testing::At(v));
    EXPECT_EQ(t.form.pbxLetter(testing::At(v)).Picture, row.FaceOf(v)) << "v = " << v;
  }
}

// One instance per kFaceRows entry, so each TEST_P runs for all twelve rows.
INSTANTIATE_TEST_SUITE_P(AllRanges, FaceTable, ::testing::ValuesIn(testing::kFaceRows), Name);

TEST(FaceBoundaries, ValuesOnEitherSideOfTheSplit) {
  constexpr Strip L = Strip::Letters;
  constexpr Strip l = Strip::LowerCase;
  struct Row {
    HalfOption half;
    CaseOption form;
    Cell v1, v16, v17, v32;
  };
  // CapitalLower takes Letters for 1..16 and LowerCase for 17..32. SecondHalf shifts the cell by
  // 16, so value 1 shows cell 16 and value 17 shows cell 16 too.
  const Row rows[] = {
      {HalfOption::FirstHalf, CaseOption::Capital, {L, 0}, {L, 15}, {L, 0}, {L, 15}},
      {HalfOption::FirstHalf, CaseOption::LowerCase, {l, 0}, {l, 15}, {l, 0}, {l, 15}},
      {HalfOption::FirstHalf, CaseOption::CapitalLower, {L, 0}, {L, 15}, {l, 0}, {l, 15}},
      {HalfOption::SecondHalf, CaseOption::Capital, {L, 16}, {L, 31}, {L, 16}, {L, 31}},
      {HalfOption::SecondHalf, CaseOption::LowerCase, {l, 16}, {l, 31}, {l, 16}, {l, 31}},
      {HalfOption::SecondHalf, CaseOption::CapitalLower, {L, 16}, {L, 31}, {l, 16}, {l, 31}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(::testing::Message() << "half " << static_cast<int>(row.half) << ", case "
                                      << static_cast<int>(row.form));
    EXPECT_EQ(FaceFor(1, row.half, row.form), row.v1);
    EXPECT_EQ(FaceFor(16, row.half, row.form), row.v16);
    EXPECT_EQ(FaceFor(17, row.half, row.form), row.v17);
    EXPECT_EQ(FaceFor(32, row.half, row.form), row.v32);
  }
}

}  // namespace
}  // namespace vorrelin
