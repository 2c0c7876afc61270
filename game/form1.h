#pragma once

#include <cstdint>

#include "controls.h"
#include "face.h"
#include "picture.h"
#include "runtime.h"

namespace vorrelin {

inline constexpr int kCardCount = 32;
inline constexpr std::int16_t kTrue = -1;  // truth values as the form stores them
inline constexpr std::int16_t kFalse = 0;

// The game window's logic and state: the turn variables, the controls the
// game reads and writes, and the event handlers. It knows no toolkit; the
// window raises the handlers and mirrors the controls.
class Form1 {
 public:
  explicit Form1(Runtime& runtime);
  Form1(const Form1&) = delete;
  Form1& operator=(const Form1&) = delete;

  // Event handlers.
  void Form_Load();
  void cmdStart_Click();
  void cmdExit_Click();
  // Index: the card position 0..31; the window raises it only for an enabled card.
  void pbxLetter_Click(std::int16_t Index);

  // Deals a new game; callable in any state.
  void StartGame();
  // Deals a random permutation of the values 1..32 into txtLetter(1..32).
  void ShuffleDeck();

  HalfOption SelectedHalf() const;
  CaseOption SelectedCase() const;

  // Turn variables.
  std::int16_t FirstTurned = 0;
  std::int16_t SecondTurned = 0;
  std::int16_t FirstIndex = 0;
  std::int16_t SecondIndex = 0;
  std::int16_t ClickedValue = 0;
  std::int16_t FirstValue = 0;
  std::int16_t PlayEnabled = 0;

  // Controls.
  ControlArray<PictureBox, 0, kCardCount> pbxLetter;
  ControlArray<TextBox, 1, kCardCount> txtLetter;  // the deck: box k holds position k - 1
  TextBox Text1{"?", false};
  TextBox Text2{"0"};  // attempts
  TextBox Text3{"0"};  // pairs found
  OptionButton optFirstHalf{true};
  OptionButton optSecondHalf;
  OptionButton optCapital{true};
  OptionButton optLowerCase;
  OptionButton optCapitalLower;
  const PictureStrip pclpLetters{Strip::Letters};
  const PictureStrip pclpLowerCase{Strip::LowerCase};

 private:
  void SetOptionsEnabled(bool enabled);
  void ShowFace(std::int16_t Index);
  void FirstPick(std::int16_t Index);
  void SecondPick(std::int16_t Index);
  void TurnBack(std::int16_t Index);
  void Congratulate();
  static void RaiseCounter(TextBox& counter);

  Runtime& runtime_;
};

}  // namespace vorrelin
