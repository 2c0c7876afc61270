// Plays one whole game on Form1 with the game's own random generator, for a
// run under valgrind: every handler, the congratulation, the new deal after
// it, both answers to the quit question. Exits non-zero if the game did not
// go as scripted, so that a run that skipped half the code cannot pass.

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "clock_random.h"
#include "form1.h"
#include "runtime.h"

namespace vorrelin {
namespace {

constexpr int kPairs = 16;

class MemcheckRuntime : public Runtime {
 public:
  std::int32_t MsgBox(std::string_view prompt, std::int32_t buttons, std::string_view) override {
    if (buttons == msgbox::OkOnly) {
      lastPrompt = std::string(prompt);
      ++congratulations;
      return msgbox::Ok;
    }
    return quitAnswer;
  }
  void End() override { ended = true; }
  void Randomize() override { random_.Randomize(); }
  float Rnd() override { return random_.Rnd(); }

  std::int32_t quitAnswer = msgbox::No;
  std::string lastPrompt;
  int congratulations = 0;
  bool ended = false;

 private:
  ClockRandom random_;
};

std::array<std::int16_t, kCardCount + 1> PositionsOfValues(const Form1& form) {
  std::array<std::int16_t, kCardCount + 1> positionOf{};
  for (std::int16_t p = 0; p < kCardCount; ++p) {
    positionOf[static_cast<std::size_t>(std::stoi(form.txtLetter(p + 1).Text))] = p;
  }
  return positionOf;
}

bool Expect(bool condition, const char* what) {
  if (!condition)
    std::fprintf(stderr, "full_game: %s\n", what);
  return condition;
}

int Play() {
  MemcheckRuntime runtime;
  Form1 form(runtime);
  form.Form_Load();
  form.pbxLetter_Click(0);
  form.cmdStart_Click();
  form.optSecondHalf.Value = true;
  form.optFirstHalf.Value = false;
  form.optCapitalLower.Value = true;
  form.optCapital.Value = false;

  const auto at = PositionsOfValues(form);
  auto click = [&](int value) { form.pbxLetter_Click(at[static_cast<std::size_t>(value)]); };
  click(1);
  click(1);  // the first pick again: one attempt, no pair
  click(2);  // turn-back
  click(3);  // a miss
  form.cmdExit_Click();
  click(1);  // turn-back
  click(17);
  for (int v = 2; v <= kPairs; ++v) {
    click(v + kPairs);
    click(v);
  }

  bool ok = Expect(runtime.congratulations == 1, "no congratulation");
  ok &= Expect(runtime.lastPrompt == "Well Done!\r\nYou solved the Vorrelin\r\nin 18 attempts !!!",
               "wrong congratulation");
  ok &= Expect(form.Text2.Text == "0" && form.PlayEnabled == kTrue, "no new game after the win");
  form.cmdStart_Click();
  runtime.quitAnswer = msgbox::Yes;
  form.cmdExit_Click();
  ok &= Expect(runtime.ended, "Yes did not end the program");
  return ok ? 0 : 1;
}

}  // namespace
}  // namespace vorrelin

int main() {
  return vorrelin::Play();
}
