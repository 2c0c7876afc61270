#pragma once

// A Form1 on a scripted runtime with a chosen deal, and a snapshot of
// everything the game shows or keeps. The face of each value by range is in
// game_model.h, shared with the fuzzer.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "face.h"
#include "form1.h"
#include "game_model.h"
#include "picture.h"
#include "scripted_runtime.h"

namespace vorrelin {

inline void PrintTo(const Cell& cell, std::ostream* os) {
  *os << (cell.strip == Strip::Letters ? "Letters " : "LowerCase ") << cell.index;
}

namespace testing {

// Card values by position.
using Deck = std::array<int, kCardCount>;

// Card values by position, laid out so that no pair sits at positions p and
// p + 16 and no value v at position v - 1: a slip between positions, deck
// boxes and values shows.
inline constexpr Deck kDeal{30, 12, 20, 1, 23, 31, 10, 17, 27, 2, 26, 4,  7,  11, 25, 19,
                            21, 22, 14, 5, 32, 18, 28, 15, 6,  3, 16, 29, 13, 8,  24, 9};
// A second deal, different at every position.
inline constexpr Deck kOtherDeal{27, 8, 17, 24, 9,  21, 3, 23, 28, 18, 2,  7,  32, 20, 30, 29,
                                 19, 4, 11, 25, 12, 14, 5, 10, 13, 15, 22, 16, 31, 6,  1,  26};

// The position of value in deck; -1 when it is not there.
constexpr int PositionIn(const Deck& deck, int value) {
  for (int p = 0; p < kCardCount; ++p) {
    if (deck[p] == value) {
      return p;
    }
  }
  return -1;
}

// The position of value in kDeal.
constexpr int At(int value) {
  return PositionIn(kDeal, value);
}

inline const char* HalfName(HalfOption half) {
  return half == HalfOption::FirstHalf ? "FirstHalf" : "SecondHalf";
}

inline const char* CaseName(CaseOption form) {
  static const char* const kNames[] = {"Capital", "LowerCase", "CapitalLower"};
  return kNames[static_cast<int>(form)];
}

inline void PrintTo(const FaceRow& row, std::ostream* os) {
  *os << row.first << ".." << row.last << ' ' << HalfName(row.half) << ' ' << CaseName(row.form)
      << " -> " << (row.strip == Strip::Letters ? "Letters" : "LowerCase") << " v" << std::showpos
      << row.offset << std::noshowpos;
}

class Table {
 public:
  Table() { form.Form_Load(); }
  Table(const Table&) = delete;
  Table& operator=(const Table&) = delete;

  // Queues draws that deal valueAt (card values by position) in the next deal.
  void QueueDeal(const Deck& valueAt) {
    std::vector<int> positionOfValue(kCardCount);
    for (int p = 0; p < kCardCount; ++p)
      positionOfValue[valueAt[p] - 1] = p;
    runtime.QueueDeal(positionOfValue);
  }

  // Presses Start with valueAt as the deal.
  void Start(const Deck& valueAt = kDeal) {
    QueueDeal(valueAt);
    form.cmdStart_Click();
  }

  void Click(int position) { form.pbxLetter_Click(static_cast<std::int16_t>(position)); }

  // The player's choice of options: one button per group set, the others cleared.
  void ChooseOptions(bool secondHalf, CaseOption caseOption) {
    form.optFirstHalf.Value = !secondHalf;
    form.optSecondHalf.Value = secondHalf;
    form.optCapital.Value = caseOption == CaseOption::Capital;
    form.optLowerCase.Value = caseOption == CaseOption::LowerCase;
    form.optCapitalLower.Value = caseOption == CaseOption::CapitalLower;
  }

  // The deck as values by position; 0 where a deck box holds no number.
  Deck Dealt() const {
    Deck deck{};
    for (int p = 0; p < kCardCount; ++p) {
      const std::string& text = form.txtLetter(p + 1).Text;
      deck[p] = text.empty() ? 0 : std::stoi(text);
    }
    return deck;
  }

  // The face value should show under the options' current Values.
  Picture Face(int value) const {
    CaseOption caseOption = CaseOption::Capital;
    if (form.optLowerCase.Value)
      caseOption = CaseOption::LowerCase;
    if (form.optCapitalLower.Value)
      caseOption = CaseOption::CapitalLower;
    return ExpectedFace(value,
                        form.optSecondHalf.Value ? HalfOption::SecondHalf : HalfOption::FirstHalf,
                        caseOption);
  }

  // Every card: a face and disabled when found, a face and enabled when up,
  // else the card back and enabled. Positions, with the deck read from the form.
  ::testing::AssertionResult CardsAre(const std::set<int>& up, const std::set<int>& found) const {
    const Deck deck = Dealt();
    for (int p = 0; p < kCardCount; ++p) {
      const PictureBox& card = form.pbxLetter(p);
      const bool isFound = found.count(p) != 0;
      const Picture want = isFound || up.count(p) != 0 ? Face(deck[p]) : Picture(kBack);
      if (card.Picture != want || card.Enabled == isFound) {
        std::ostringstream out;
        out << "card " << p << " (value " << deck[p] << ") shows "
            << ::testing::PrintToString(card.Picture) << (card.Enabled ? " enabled" : " disabled")
            << ", expected " << ::testing::PrintToString(want)
            << (isFound ? " disabled" : " enabled");
        return ::testing::AssertionFailure() << out.str();
      }
    }
    return ::testing::AssertionSuccess();
  }

  ScriptedRuntime runtime;
  Form1 form{runtime};
};

// Everything of a Form1 that a handler can change.
struct Snapshot {
  std::array<std::int16_t, 7> variables;
  std::vector<Picture> pictures;
  std::vector<bool> cardsEnabled;
  std::vector<std::string> deck;
  std::vector<bool> deckVisible;
  std::array<std::string, 3> texts;
  std::array<bool, 3> textsVisible;
  std::array<bool, 5> optionValues;
  std::array<bool, 5> optionsEnabled;

  explicit Snapshot(const Form1& f)
      : variables{f.FirstTurned,  f.SecondTurned, f.FirstIndex, f.SecondIndex,
                  f.ClickedValue, f.FirstValue,   f.PlayEnabled},
        texts{f.Text1.Text, f.Text2.Text, f.Text3.Text},
        textsVisible{f.Text1.Visible, f.Text2.Visible, f.Text3.Visible},
        optionValues{f.optFirstHalf.Value, f.optSecondHalf.Value, f.optCapital.Value,
                     f.optLowerCase.Value, f.optCapitalLower.Value},
        optionsEnabled{f.optFirstHalf.Enabled, f.optSecondHalf.Enabled, f.optCapital.Enabled,
                       f.optLowerCase.Enabled, f.optCapitalLower.Enabled} {
    for (const PictureBox& card : f.pbxLetter) {
      pictures.push_back(card.Picture);
      cardsEnabled.push_back(card.Enabled);
    }
    for (const TextBox& box : f.txtLetter) {
      deck.push_back(box.Text);
      deckVisible.push_back(box.Visible);
    }
  }

  // The first part that differs, or "" when none does.
  friend std::string Difference(const Snapshot& a, const Snapshot& b) {
    if (a.variables != b.variables)
      return "turn variables";
    if (a.pictures != b.pictures)
      return "card pictures";
    if (a.cardsEnabled != b.cardsEnabled)
      return "cards' Enabled";
    if (a.deck != b.deck)
      return "deck texts";
    if (a.deckVisible != b.deckVisible)
      return "deck boxes' Visible";
    if (a.texts != b.texts)
      return "Text1..Text3";
    if (a.textsVisible != b.textsVisible)
      return "Text1..Text3 Visible";
    if (a.optionValues != b.optionValues)
      return "options' Value";
    if (a.optionsEnabled != b.optionsEnabled)
      return "options' Enabled";
    return "";
  }
};

}  // namespace testing
}  // namespace vorrelin
