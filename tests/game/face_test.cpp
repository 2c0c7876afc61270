#include <gtest/gtest.h>

#include <string>

#include "face.h"
#include "game_table.h"

namespace vorrelin {
namespace {

using testing::ExpectedFace;
using testing::Table;

struct Options {
  HalfOption half;
  CaseOption form;
};

std::string Name(const ::testing::TestParamInfo<Options>& info) {
  static const char* const kCase[] = {"Capital", "LowerCase", "CapitalLower"};
  return std::string(info.param.half == HalfOption::FirstHalf ? "FirstHalf" : "SecondHalf") +
         kCase[static_cast<int>(info.param.form)];
}

class FaceTable : public ::testing::TestWithParam<Options> {};

TEST_P(FaceTable, EveryValueShowsItsLetterInTheChosenForm) {
  const auto [half, form] = GetParam();
  for (int v = 1; v <= 32; ++v) {
    EXPECT_EQ(FaceFor(static_cast<std::int16_t>(v), half, form),
              ExpectedFace(v, half == HalfOption::SecondHalf, form))
        << "v = " << v;
  }
}

// The whole road of a click: the options' Values as the player left them
// after Start choose the face the clicked card shows.
TEST_P(FaceTable, ClickedCardShowsTheFaceOfTheOptionsChosenAfterStart) {
  const auto [half, form] = GetParam();
  for (int v = 1; v <= 32; ++v) {
    Table t;
    t.Start();
    t.ChooseOptions(half == HalfOption::SecondHalf, form);
    t.Click(testing::At(v));
    EXPECT_EQ(t.form.pbxLetter(testing::At(v)).Picture,
              ExpectedFace(v, half == HalfOption::SecondHalf, form))
        << "v = " << v;
  }
}

INSTANTIATE_TEST_SUITE_P(AllOptions, FaceTable,
                         ::testing::Values(Options{HalfOption::FirstHalf, CaseOption::Capital},
                                           Options{HalfOption::FirstHalf, CaseOption::LowerCase},
                                           Options{HalfOption::FirstHalf, CaseOption::CapitalLower},
                                           Options{HalfOption::SecondHalf, CaseOption::Capital},
                                           Options{HalfOption::SecondHalf, CaseOption::LowerCase},
                                           Options{HalfOption::SecondHalf,
                                                   CaseOption::CapitalLower}),
                         Name);

TEST(FaceBoundaries, ValuesOnEitherSideOfTheSplit) {
  constexpr Strip L = Strip::Letters;
  constexpr Strip l = Strip::LowerCase;
  struct Row {
    HalfOption half;
    CaseOption form;
    Cell v1, v16, v17, v32;
  };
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
