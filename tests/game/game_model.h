#pragma once

// What Form1 should show, worked out from the events alone, and the
// invariants that must hold after every event. The model check and the
// fuzzer share it, so it uses no test framework: a broken invariant comes
// back as a sentence, "" when all hold.

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "face.h"
#include "form1.h"
#include "picture.h"
#include "runtime.h"

namespace vorrelin::testing {

inline constexpr Cell kBack{Strip::Letters, kCardBackCell};
inline constexpr int kPairsPerGame = kCardCount / 2;

// Values v and v + 16 make a pair.
constexpr int Partner(int value) {
  return value > kPairsPerGame ? value - kPairsPerGame : value + kPairsPerGame;
}

// Which face a card shows, by value range and options: the strip, and the
// cell as value + offset.
struct FaceRow {
  int first;
  int last;
  HalfOption half;
  CaseOption form;
  Strip strip;
  int offset;

  Cell FaceOf(int value) const { return Cell{strip, static_cast<std::int16_t>(value + offset)}; }
};

inline constexpr FaceRow kFaceRows[] = {
    {1, 16, HalfOption::FirstHalf, CaseOption::Capital, Strip::Letters, -1},
    {1, 16, HalfOption::FirstHalf, CaseOption::LowerCase, Strip::LowerCase, -1},
    {1, 16, HalfOption::FirstHalf, CaseOption::CapitalLower, Strip::Letters, -1},
    {1, 16, HalfOption::SecondHalf, CaseOption::Capital, Strip::Letters, 15},
    {1, 16, HalfOption::SecondHalf, CaseOption::LowerCase, Strip::LowerCase, 15},
    {1, 16, HalfOption::SecondHalf, CaseOption::CapitalLower, Strip::Letters, 15},
    {17, 32, HalfOption::FirstHalf, CaseOption::Capital, Strip::Letters, -17},
    {17, 32, HalfOption::FirstHalf, CaseOption::LowerCase, Strip::LowerCase, -17},
    {17, 32, HalfOption::FirstHalf, CaseOption::CapitalLower, Strip::LowerCase, -17},
    {17, 32, HalfOption::SecondHalf, CaseOption::Capital, Strip::Letters, -1},
    {17, 32, HalfOption::SecondHalf, CaseOption::LowerCase, Strip::LowerCase, -1},
    {17, 32, HalfOption::SecondHalf, CaseOption::CapitalLower, Strip::LowerCase, -1},
};

// The face of value under the options, looked up in kFaceRows; outside 1..32
// a cell no strip has, so that it matches no card.
inline Cell ExpectedFace(int value, HalfOption half, CaseOption form) {
  for (const FaceRow& row : kFaceRows) {
    if (row.first <= value && value <= row.last && row.half == half && row.form == form)
      return row.FaceOf(value);
  }
  return Cell{Strip::Letters, -1};
}

// The option buttons, in the order of Option.
enum class Option { FirstHalf, SecondHalf, Capital, LowerCase, CapitalLower };
inline constexpr int kOptionCount = 5;
inline constexpr int kHalfOptions = 2;  // the first two; the others choose the case

template <typename Form>  // Form1 or const Form1
auto OptionButtons(Form& f) {
  return std::array{&f.optFirstHalf, &f.optSecondHalf, &f.optCapital, &f.optLowerCase,
                    &f.optCapitalLower};
}

// The positions of the cards that take clicks, in order.
inline std::vector<int> EnabledCards(const Form1& f) {
  std::vector<int> enabled;
  for (int p = 0; p < kCardCount; ++p) {
    if (f.pbxLetter(p).Enabled)
      enabled.push_back(p);
  }
  return enabled;
}

inline std::string CongratulationPrompt(int attempts) {
  return "Well Done!\r\nYou solved the Vorrelin\r\nin " + std::to_string(attempts) +
         " attempts !!!";
}

inline std::string PictureText(const Picture& picture) {
  if (!picture)
    return "no picture";
  return (picture->strip == Strip::Letters ? "Letters " : "LowerCase ") +
         std::to_string(picture->index);
}

// What the game should be, worked out from the events alone.
struct Model {
  bool started = false;                // false until the first deal
  std::array<int, kCardCount> deck{};  // the value at each position
  std::array<bool, kCardCount> found{};
  // Unfound cards face up in the order picked; one card twice when clicked twice.
  std::vector<int> up;
  int attempts = 0;
  int pairs = 0;
  int deals = 0;
  bool optionsEnabled = true;
  HalfOption half = HalfOption::FirstHalf;
  CaseOption form = CaseOption::Capital;
  std::optional<int> lastPlayedValue;  // the value the last played click read

  // Takes up the deal just made; returns what is wrong with it: the deck
  // boxes must hold "1".."32" once each.
  std::string Deal(const Form1& f) {
    std::array<bool, kCardCount + 1> seen{};
    for (int p = 0; p < kCardCount; ++p) {
      const std::string& text = f.txtLetter(p + 1).Text;
      const int value = std::atoi(text.c_str());
      if (value < 1 || value > kCardCount || text != std::to_string(value) || seen[value])
        return "deck box " + std::to_string(p + 1) + " holds \"" + text + '"';
      seen[value] = true;
      deck[p] = value;
    }
    started = true;
    optionsEnabled = true;
    found.fill(false);
    up.clear();
    attempts = 0;
    pairs = 0;
    ++deals;
    return "";
  }

  // A click on the card at position, which takes clicks. Returns true when
  // it finds the last pair: the congratulation is then due, with that pair up
  // and the others found, and a new deal after it.
  bool Click(int position) {
    optionsEnabled = false;
    if (!started)
      return false;
    lastPlayedValue = deck[position];
    if (up.size() != 1) {
      up.assign(1, position);
      return false;
    }
    ++attempts;
    const int first = up[0];
    up.push_back(position);
    if (deck[first] != Partner(deck[position]))
      return false;
    if (++pairs == kPairsPerGame)
      return true;
    found[first] = found[position] = true;
    up.clear();
    return false;
  }

  // The player chooses an option as the window writes it: its Value set, the
  // others of its group cleared. A disabled option cannot be chosen.
  void Choose(Form1& f, Option option) {
    const auto buttons = OptionButtons(f);
    const int chosen = static_cast<int>(option);
    if (!buttons[chosen]->Enabled)
      return;
    const bool isHalf = chosen < kHalfOptions;
    const int end = isHalf ? kHalfOptions : kOptionCount;
    for (int k = isHalf ? 0 : kHalfOptions; k < end; ++k)
      buttons[k]->Value = k == chosen;
    if (isHalf) {
      half = static_cast<HalfOption>(chosen);
    } else {
      form = static_cast<CaseOption>(chosen - kHalfOptions);
    }
  }

  bool Chosen(Option option) const {
    const int k = static_cast<int>(option);
    return k < kHalfOptions ? k == static_cast<int>(half)
                            : k - kHalfOptions == static_cast<int>(form);
  }

  int PartnerOf(int position) const {
    for (int p = 0; p < kCardCount; ++p) {
      if (deck[p] == Partner(deck[position]))
        return p;
    }
    return -1;
  }

  Cell FaceAt(int position) const { return ExpectedFace(deck[position], half, form); }

  bool IsUp(int position) const {
    for (int p : up) {
      if (p == position)
        return true;
    }
    return false;
  }

  // Everything the game shows or keeps, against the model. reseeds: the
  // runtime's Randomize calls so far, one per deal.
  std::string Violation(const Form1& f, int reseeds) const {
    using std::to_string;
    const std::array<std::int16_t, 3> flags{f.FirstTurned, f.SecondTurned, f.PlayEnabled};
    // FirstTurned while a card is up, SecondTurned while two are, PlayEnabled once dealt.
    const std::array<std::int16_t, 3> want{
        up.empty() ? kFalse : kTrue, up.size() == 2 ? kTrue : kFalse, started ? kTrue : kFalse};
    if (flags != want) {
      return "flags " + to_string(flags[0]) + ',' + to_string(flags[1]) + ',' +
             to_string(flags[2]) + ", expected " + to_string(want[0]) + ',' + to_string(want[1]) +
             ',' + to_string(want[2]);
    }
    if (!up.empty() && (f.FirstIndex != up[0] || f.FirstValue != deck[up[0]])) {
      return "FirstIndex " + to_string(f.FirstIndex) + ", FirstValue " + to_string(f.FirstValue) +
             " for the first pick at " + to_string(up[0]);
    }
    if (up.size() == 2 && f.SecondIndex != up[1])
      return "SecondIndex " + to_string(f.SecondIndex) + ", expected " + to_string(up[1]);

    if (f.Text1.Visible)
      return "Text1 is visible";
    const std::string text1 = lastPlayedValue ? to_string(*lastPlayedValue) : "?";
    if (f.Text1.Text != text1 || (lastPlayedValue && f.ClickedValue != *lastPlayedValue)) {
      return "Text1 \"" + f.Text1.Text + "\" and ClickedValue " + to_string(f.ClickedValue) +
             ", expected " + text1;
    }
    for (int k = 1; k <= kCardCount; ++k) {
      const TextBox& box = f.txtLetter(k);
      if (box.Visible || box.Text != (started ? to_string(deck[k - 1]) : ""))
        return "deck box " + to_string(k) +
               (box.Visible ? " is visible" : " changed between deals");
    }

    int faceUpUnfound = 0;
    int disabled = 0;
    for (int p = 0; p < kCardCount; ++p) {
      const PictureBox& card = f.pbxLetter(p);
      if (card.Index != p)
        return "card " + to_string(p) + " has Index " + to_string(card.Index);
      Picture expected;  // none until the first deal
      if (started)
        expected = found[p] || IsUp(p) ? FaceAt(p) : kBack;
      if (card.Picture != expected) {
        return "card " + to_string(p) + " shows " + PictureText(card.Picture) + ", expected " +
               PictureText(expected);
      }
      if (card.Enabled == found[p])
        return "card " + to_string(p) + (card.Enabled ? " is found but enabled" : " is disabled");
      if (!card.Enabled) {
        ++disabled;
        if (f.pbxLetter(PartnerOf(p)).Enabled)
          return "found card " + to_string(p) + "'s partner still takes clicks";
      } else if (card.Picture && *card.Picture != kBack) {
        ++faceUpUnfound;
      }
    }
    if (faceUpUnfound > 2)
      return "more than two unfound cards are face up";

    if (f.Text2.Text != to_string(attempts))
      return "attempts counter " + f.Text2.Text + ", expected " + to_string(attempts);
    if (f.Text3.Text != to_string(pairs) || disabled != 2 * pairs) {
      return "pairs counter " + f.Text3.Text + " with " + to_string(disabled) +
             " cards found, expected " + to_string(pairs);
    }

    const auto options = OptionButtons(f);
    for (std::size_t k = 0; k < options.size(); ++k) {
      if (options[k]->Enabled != optionsEnabled)
        return "option " + to_string(k) + (optionsEnabled ? " is disabled" : " is enabled");
      if (options[k]->Value != Chosen(static_cast<Option>(k)))
        return "the game changed option " + to_string(k) + "'s Value";
    }
    if (reseeds != deals)
      return to_string(reseeds) + " reseeds for " + to_string(deals) + " deals";
    return "";
  }

  // While the congratulation box is up: its text and buttons, and behind it
  // the finished game with the last pair still playing.
  std::string CongratulationViolation(const Form1& f, std::string_view prompt, std::int32_t buttons,
                                      std::string_view title) const {
    if (title != "Congratulations!!!" || buttons != msgbox::OkOnly ||
        prompt != CongratulationPrompt(attempts)) {
      return "the congratulation box is \"" + std::string(title) + "\", \"" + std::string(prompt) +
             "\", buttons " + std::to_string(buttons);
    }
    if (f.Text2.Text != std::to_string(attempts) || f.Text3.Text != "16")
      return "counters " + f.Text2.Text + ", " + f.Text3.Text + " behind the congratulation";
    if (f.FirstTurned != kTrue || f.SecondTurned != kTrue || f.PlayEnabled != kFalse)
      return "the flags behind the congratulation are not -1, -1, 0";
    for (int p = 0; p < kCardCount; ++p) {
      const PictureBox& card = f.pbxLetter(p);
      if (card.Picture != Picture(FaceAt(p)) || card.Enabled == found[p]) {
        return "card " + std::to_string(p) + " shows " + PictureText(card.Picture) +
               (card.Enabled ? ", enabled" : ", disabled") + " behind the congratulation";
      }
    }
    return "";
  }
};

}  // namespace vorrelin::testing
