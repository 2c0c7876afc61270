/*
 * Runs the memory game. StartGame deals the values 1..32 into hidden text boxes and turns every
 * card down. Each card click reads that card's value, shows its face and steps the turn state
 * through a first pick, a second pick and, after a miss, a turn-back. Values that differ by 16
 * pair up, Text2 and Text3 count attempts and pairs, and the sixteenth pair congratulates and
 * deals again.
 */
#include "form1.h"

#include <array>
#include <string>

#include "conversions.h"

namespace vorrelin {

// Numbers the cards 0..31 in array order; pbxLetter_Click finds a card's deck box through this
// Index.
Form1::Form1(Runtime& runtime) : runtime_(runtime) {
  std::int16_t index = 0;
  for (PictureBox& card : pbxLetter)
    card.Index = index++;
}

void Form1::Form_Load() {
  for (std::int16_t k = 1; k <= kCardCount; k = Add16(k, 1))
    txtLetter(k).Visible = false;
}

void Form1::cmdStart_Click() {
  StartGame();
}

void Form1::cmdExit_Click() {
  const std::int32_t answer =
      runtime_.MsgBox("Are you sure you want to quit?", msgbox::YesNo + msgbox::Question, "Quit?");
  if (CInt(answer) == msgbox::Yes)
    runtime_.End();
}

void Form1::StartGame() {
  SetOptionsEnabled(true);
  for (std::int16_t i = 0; i < kCardCount; i = Add16(i, 1)) {
    pbxLetter(i).Picture = pclpLetters.GraphicCell(kCardBackCell);
    pbxLetter(i).Enabled = true;
  }
  ShuffleDeck();
  FirstTurned = kFalse;
  SecondTurned = kFalse;
  PlayEnabled = kTrue;
  // Assigned as strings: g++ 12 at -O3 falsely warns (-Wrestrict) on assigning these literals.
  Text2.Text = std::string("0");
  Text3.Text = std::string("0");
}

void Form1::ShuffleDeck() {
  constexpr std::int16_t kFree = -1;
  // Slots 1..32; slot 0 is unused so that slot k belongs to deck box k.
  std::array<std::int16_t, kCardCount + 1> slot{};
  auto at = [&slot](std::int16_t k) -> std::int16_t& {
    if (k < 1 || k > kCardCount)
      throw RuntimeError("Subscript out of range");
    return slot[static_cast<std::size_t>(k)];
  };

  runtime_.Randomize();
  for (std::int16_t k = 1; k <= kCardCount; k = Add16(k, 1))
    at(k) = kFree;
  for (std::int16_t n = 1; n <= kCardCount; n = Add16(n, 1)) {
    std::int16_t idx;
    do {
      const float r = runtime_.Rnd();
      // Since 0 <= r < 1, idx falls in 1..32: r = 0.5 gives floor(17.0) = 17. A taken slot means
      // drawing again, so later values may need several draws.
      idx = Int16Floor(AddChecked(static_cast<double>(r) * 32.0, 1.0));
    } while (at(idx) != kFree);
    at(idx) = n;
    txtLetter(idx).Text = Str(at(idx));
  }
}

HalfOption Form1::SelectedHalf() const {
  return optSecondHalf.Value ? HalfOption::SecondHalf : HalfOption::FirstHalf;
}

CaseOption Form1::SelectedCase() const {
  if (optLowerCase.Value)
    return CaseOption::LowerCase;
  if (optCapitalLower.Value)
    return CaseOption::CapitalLower;
  return CaseOption::Capital;
}

void Form1::SetOptionsEnabled(bool enabled) {
  for (OptionButton* option :
       {&optFirstHalf, &optSecondHalf, &optCapital, &optLowerCase, &optCapitalLower}) {
    option->Enabled = enabled;
  }
}

void Form1::pbxLetter_Click(std::int16_t Index) {
  // The options lock at the first card click of a game, even while play is disabled.
  SetOptionsEnabled(false);
  if (PlayEnabled != kTrue)
    return;

  const std::int16_t position = pbxLetter(Index).Index;
  Text1.Text = txtLetter(Add16(position, 1)).Text;
  ClickedValue = CInt(Val(Text1.Text));
  ShowFace(position);

  // Neither card turned means a first pick, and only the first turned means a second pick; both
  // turned, with a missed pair still face up, means TurnBack.
  if (FirstTurned == kTrue && SecondTurned == kFalse) {
    SecondPick(position);
  } else if (FirstTurned == kFalse && SecondTurned == kFalse) {
    FirstPick(position);
  } else {
    TurnBack(position);
  }
}

void Form1::ShowFace(std::int16_t Index) {
  const Cell face = FaceFor(ClickedValue, SelectedHalf(), SelectedCase());
  const PictureStrip& strip = face.strip == Strip::Letters ? pclpLetters : pclpLowerCase;
  pbxLetter(Index).Picture = strip.GraphicCell(face.index);
}

void Form1::FirstPick(std::int16_t Index) {
  FirstTurned = kTrue;
  FirstIndex = Index;
  FirstValue = ClickedValue;
}

void Form1::SecondPick(std::int16_t Index) {
  SecondTurned = kTrue;
  SecondIndex = Index;
  PlayEnabled = kFalse;

  // Values v and v + 16 are a pair, so the difference is checked both ways: 5 and 21 match in
  // either order.
  if (Sub16(ClickedValue, FirstValue) == 16 || Sub16(FirstValue, ClickedValue) == 16) {
    RaiseCounter(Text2);
    RaiseCounter(Text3);
    if (CDbl(Text3.Text) != 16) {
      pbxLetter(FirstIndex).Enabled = false;
      pbxLetter(SecondIndex).Enabled = false;
    } else {
      Congratulate();
    }
    // A match clears both flags, so the next click is a first pick; a miss leaves both set, which
    // sends the next click to TurnBack.
    FirstTurned = kFalse;
    SecondTurned = kFalse;
  } else {
    RaiseCounter(Text2);
  }
  PlayEnabled = kTrue;
}

void Form1::TurnBack(std::int16_t Index) {
  const bool clickedFaceUpCard = Index == FirstIndex || Index == SecondIndex;
  // The backs go on first because the clicked card may be one of the two just covered, and
  // pbxLetter_Click has already drawn its face.
  pbxLetter(FirstIndex).Picture = pclpLetters.GraphicCell(kCardBackCell);
  pbxLetter(SecondIndex).Picture = pclpLetters.GraphicCell(kCardBackCell);
  // The clicked card was one of the two turned back: it becomes the first
  // pick, and a first pick is always face up.
  if (clickedFaceUpCard)
    ShowFace(Index);
  FirstIndex = Index;
  FirstValue = ClickedValue;
  SecondTurned = kFalse;
}

void Form1::Congratulate() {
  // The attempt count is copied now because StartGame, run after the box closes, resets Text2 to
  // "0".
  const std::string attempts = Text2.Text;
  const std::string prompt = std::string("Well Done!") + '\r' + '\n' + "You solved the Vorrelin" +
                             '\r' + '\n' + "in " + attempts + " attempts !!!";
  runtime_.MsgBox(prompt, msgbox::OkOnly, "Congratulations!!!");
  StartGame();
}

void Form1::RaiseCounter(TextBox& counter) {
  // Val reads the counter's text, so "7" becomes "8", and StrWhole writes it back with no point or
  // exponent.
  counter.Text = StrWhole(AddChecked(Val(counter.Text), 1.0));
}

}  // namespace vorrelin
