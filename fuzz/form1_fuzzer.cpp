// Plays arbitrary event sequences on Form1 the way the window raises them and
// checks the game's invariants after every event, both directly on the
// controls and against a small independent model of the game. A violation,
// or an exception escaping a handler, traps.
//
// Event bytes are read from the front of the input and random values from
// the back (as libFuzzer's FuzzedDataProvider does), so a mutation of one
// stream leaves the other mostly intact. fuzz/README.md lists the encoding.

#include <array>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "form1.h"
#include "runtime.h"

namespace vorrelin {
namespace {

constexpr int kPairDistance = 16;
constexpr int kPairsPerGame = 16;
constexpr int kOptionCount = 5;
constexpr Cell kCardBack{Strip::Letters, kCardBackCell};

enum Op : std::uint8_t {
  kOpClick,         // next byte: which enabled card, counted in position order
  kOpStart,         // cmdStart
  kOpExit,          // cmdExit; next byte: odd answers Yes, even No
  kOpOption,        // next byte % 5: the option the player selects, if enabled
  kOpClickPartner,  // the partner of the one card up, else the first enabled card
  kOpCount,
};

class Input {
 public:
  Input(const std::uint8_t* data, std::size_t size) : data_(data), back_(size) {}
  bool HasEvent() const { return front_ < back_; }
  std::uint8_t Front() { return front_ < back_ ? data_[front_++] : 0; }
  std::optional<std::uint8_t> Back() {
    if (back_ <= front_)
      return std::nullopt;
    return data_[--back_];
  }

 private:
  const std::uint8_t* data_;
  std::size_t front_ = 0;
  std::size_t back_;
};

struct Box {
  std::string prompt;
  std::int32_t buttons;
  std::string title;
};

class FuzzRuntime : public Runtime {
 public:
  explicit FuzzRuntime(Input& input) : input_(input) {}

  std::int32_t MsgBox(std::string_view prompt, std::int32_t buttons,
                      std::string_view title) override {
    boxes.push_back({std::string(prompt), buttons, std::string(title)});
    if (buttons == msgbox::OkOnly) {
      if (onCongratulation)
        onCongratulation(boxes.back());
      return msgbox::Ok;
    }
    return quitAnswer;
  }
  void End() override { ++ends; }
  void Randomize() override { ++reseeds; }
  // A byte b gives b * 0x010101 / 2^24: 0 for 0x00 and 1 - 2^-24 for 0xFF.
  // Once the bytes run out, a full-period walk over the 32 slots keeps
  // every deal finite.
  float Rnd() override {
    if (const std::optional<std::uint8_t> byte = input_.Back()) {
      return static_cast<float>(std::uint32_t{*byte} * 0x010101u) / 16777216.0f;
    }
    fallback_ = (fallback_ * 5 + 3) % kCardCount;
    return static_cast<float>(fallback_) / static_cast<float>(kCardCount);
  }

  std::vector<Box> boxes;
  std::function<void(const Box&)> onCongratulation;
  std::int32_t quitAnswer = msgbox::No;
  int ends = 0;
  int reseeds = 0;

 private:
  Input& input_;
  int fallback_ = 0;
};

// What the game should look like, kept without reference to Form1's flags.
struct Model {
  bool started = false;
  std::array<int, kCardCount> deck{};  // the value at each position
  std::array<bool, kCardCount> found{};
  std::vector<int> up;  // unfound face-up picks in order, the same card twice allowed
  int attempts = 0;
  int pairs = 0;
  int deals = 0;
  bool optionsEnabled = true;
  int half = 0;                        // 0 first half, 1 second half
  int form = 0;                        // 0 capital, 1 lower case, 2 capital/lower
  std::optional<int> lastPlayedValue;  // the value the last played click read

  Cell FaceAt(int position) const {
    const int value = deck[static_cast<std::size_t>(position)];
    const bool high = value > kPairDistance;
    const int cell = (value - 1) % kPairDistance + half * kPairDistance;
    const bool lower = form == 1 || (form == 2 && high);
    return Cell{lower ? Strip::LowerCase : Strip::Letters, static_cast<std::int16_t>(cell)};
  }
  bool IsUp(int position) const {
    for (int p : up) {
      if (p == position)
        return true;
    }
    return false;
  }
};

std::string CongratulationPrompt(int attempts) {
  return "Well Done!\r\nYou solved the Vorrelin\r\nin " + std::to_string(attempts) +
         " attempts !!!";
}

class Harness {
 public:
  Harness(const std::uint8_t* data, std::size_t size) : input_(data, size) {
    runtime_.onCongratulation = [this](const Box& box) { CheckCongratulation(box); };
  }

  void Run() {
    Guard([&] { form_.Form_Load(); });
    Check();
    while (input_.HasEvent() && runtime_.ends == 0) {
      ++event_;
      Step(static_cast<Op>(input_.Front() % kOpCount));
      Check();
    }
  }

 private:
  void Step(Op op) {
    switch (op) {
      case kOpClick: {
        const std::vector<int> enabled = EnabledCards();
        Click(enabled[input_.Front() % enabled.size()]);
        break;
      }
      case kOpClickPartner: {
        const std::vector<int> enabled = EnabledCards();
        int target = enabled.front();
        if (model_.started && model_.up.size() == 1)
          target = PartnerOf(model_.up.front());
        Click(target);
        break;
      }
      case kOpStart:
        Guard([&] { form_.cmdStart_Click(); });
        Deal();
        break;
      case kOpExit:
        Exit((input_.Front() & 1) != 0);
        break;
      case kOpOption:
        SelectOption(input_.Front() % kOptionCount);
        break;
      case kOpCount:
        break;
    }
  }

  std::vector<int> EnabledCards() const {
    std::vector<int> enabled;
    for (int p = 0; p < kCardCount; ++p) {
      if (form_.pbxLetter(p).Enabled)
        enabled.push_back(p);
    }
    if (enabled.empty())
      Fail("no card takes clicks");
    return enabled;
  }

  int PartnerOf(int position) const {
    const int value = model_.deck[static_cast<std::size_t>(position)];
    const int partner = value > kPairDistance ? value - kPairDistance : value + kPairDistance;
    for (int p = 0; p < kCardCount; ++p) {
      if (model_.deck[static_cast<std::size_t>(p)] == partner)
        return p;
    }
    Fail("a value has no partner in the deck");
  }

  void Click(int position) {
    Model& m = model_;
    m.optionsEnabled = false;
    const int boxesBefore = static_cast<int>(runtime_.boxes.size());
    bool win = false;
    if (m.started) {
      m.lastPlayedValue = m.deck[static_cast<std::size_t>(position)];
      if (m.up.size() == 1) {
        ++m.attempts;
        const int first = m.up.front();
        const int difference =
            m.deck[static_cast<std::size_t>(first)] - m.deck[static_cast<std::size_t>(position)];
        if (difference == kPairDistance || difference == -kPairDistance) {
          ++m.pairs;
          m.up.clear();
          if (m.pairs == kPairsPerGame) {
            win = true;
            congratulationAttempts_ = m.attempts;
            pendingFaces_ = {first, position};
          } else {
            m.found[static_cast<std::size_t>(first)] = true;
            m.found[static_cast<std::size_t>(position)] = true;
          }
        } else {
          m.up.push_back(position);
        }
      } else {
        m.up.assign(1, position);
      }
    }

    Guard([&] { form_.pbxLetter_Click(static_cast<std::int16_t>(position)); });

    const int boxesShown = static_cast<int>(runtime_.boxes.size()) - boxesBefore;
    if (boxesShown != (win ? 1 : 0))
      Fail("the congratulation came at the wrong click");
    if (win) {
      if (!congratulationChecked_)
        Fail("the congratulation was not checked");
      congratulationChecked_ = false;
      Deal();
    }
  }

  void Exit(bool yes) {
    runtime_.quitAnswer = yes ? msgbox::Yes : msgbox::No;
    const std::size_t boxesBefore = runtime_.boxes.size();
    Guard([&] { form_.cmdExit_Click(); });
    if (runtime_.boxes.size() != boxesBefore + 1)
      Fail("Exit did not ask exactly once");
    const Box& box = runtime_.boxes.back();
    if (box.prompt != "Are you sure you want to quit?" || box.title != "Quit?" ||
        box.buttons != msgbox::YesNo + msgbox::Question) {
      Fail("the quit question is wrong");
    }
    if (runtime_.ends != (yes ? 1 : 0))
      Fail("the program end does not follow the answer");
  }

  void SelectOption(int option) {
    std::array<OptionButton*, kOptionCount> buttons = {&form_.optFirstHalf, &form_.optSecondHalf,
                                                       &form_.optCapital, &form_.optLowerCase,
                                                       &form_.optCapitalLower};
    if (!buttons[static_cast<std::size_t>(option)]->Enabled)
      return;
    constexpr int kHalfOptions = 2;
    const int first = option < kHalfOptions ? 0 : kHalfOptions;
    const int last = option < kHalfOptions ? kHalfOptions : kOptionCount;
    for (int k = first; k < last; ++k)
      buttons[static_cast<std::size_t>(k)]->Value = k == option;
    if (option < kHalfOptions) {
      model_.half = option;
    } else {
      model_.form = option - kHalfOptions;
    }
  }

  // A new deal has just been made: take it into the model after checking it.
  void Deal() {
    Model& m = model_;
    ++m.deals;
    std::array<bool, kCardCount + 1> seen{};
    for (int k = 1; k <= kCardCount; ++k) {
      const std::string& text = form_.txtLetter(k).Text;
      int value = 0;
      std::from_chars(text.data(), text.data() + text.size(), value);
      if (value < 1 || value > kCardCount || std::to_string(value) != text ||
          seen[static_cast<std::size_t>(value)]) {
        Fail("the deal is not a permutation of 1..32");
      }
      seen[static_cast<std::size_t>(value)] = true;
      m.deck[static_cast<std::size_t>(k - 1)] = value;
    }
    m.started = true;
    m.found.fill(false);
    m.up.clear();
    m.attempts = 0;
    m.pairs = 0;
    m.optionsEnabled = true;
  }

  void CheckCongratulation(const Box& box) {
    const Model& m = model_;
    if (box.title != "Congratulations!!!" ||
        box.prompt != CongratulationPrompt(congratulationAttempts_)) {
      Fail("the congratulation's text is wrong");
    }
    if (form_.Text2.Text != std::to_string(congratulationAttempts_) || form_.Text3.Text != "16") {
      Fail("the counters behind the congratulation are wrong");
    }
    if (form_.FirstTurned != kTrue || form_.SecondTurned != kTrue || form_.PlayEnabled != kFalse) {
      Fail("the flags behind the congratulation are wrong");
    }
    for (int p = 0; p < kCardCount; ++p) {
      const PictureBox& card = form_.pbxLetter(p);
      const bool last = p == pendingFaces_[0] || p == pendingFaces_[1];
      if (card.Picture != Picture(m.FaceAt(p)))
        Fail("a card behind the congratulation is not face up");
      if (card.Enabled != last)
        Fail("a card behind the congratulation has the wrong Enabled");
    }
    congratulationChecked_ = true;
  }

  void Check() const {
    const Model& m = model_;
    const Form1& f = form_;

    for (std::int16_t flag : {f.FirstTurned, f.SecondTurned, f.PlayEnabled}) {
      if (flag != kTrue && flag != kFalse)
        Fail("a flag is neither 0 nor -1");
    }
    if (!m.started) {
      if (f.FirstTurned != kFalse || f.SecondTurned != kFalse || f.PlayEnabled != kFalse) {
        Fail("a flag moved before the first Start");
      }
    } else {
      if (f.PlayEnabled != kTrue)
        Fail("PlayEnabled is not -1 in a game");
      const std::size_t expectUp = m.up.size();
      const bool first = expectUp >= 1;
      const bool second = expectUp == 2;
      if ((f.FirstTurned == kTrue) != first || (f.SecondTurned == kTrue) != second) {
        Fail("the turn state does not match the cards picked");
      }
      if (first &&
          (f.FirstIndex != m.up[0] || f.FirstValue != m.deck[static_cast<std::size_t>(m.up[0])])) {
        Fail("FirstIndex or FirstValue is not the first pick");
      }
      if (second && f.SecondIndex != m.up[1])
        Fail("SecondIndex is not the second pick");
    }

    int faceUpUnfound = 0;
    int disabled = 0;
    for (int p = 0; p < kCardCount; ++p) {
      const PictureBox& card = f.pbxLetter(p);
      if (card.Index != p)
        Fail("a card's Index is not its position");
      Picture expected;
      if (m.started)
        expected = m.found[static_cast<std::size_t>(p)] || m.IsUp(p) ? m.FaceAt(p) : kCardBack;
      if (card.Picture != expected)
        Fail("a card shows the wrong picture");
      const bool foundCard = m.found[static_cast<std::size_t>(p)];
      if (card.Enabled == foundCard)
        Fail("a card's Enabled does not match whether it is found");
      if (!card.Enabled) {
        ++disabled;
        const int partner = PartnerOf(p);
        if (f.pbxLetter(partner).Enabled)
          Fail("a found card's partner still takes clicks");
      } else if (card.Picture && *card.Picture != kCardBack) {
        ++faceUpUnfound;
      }
    }
    if (faceUpUnfound > 2)
      Fail("more than two unfound cards are face up");

    if (f.Text2.Text != std::to_string(m.attempts))
      Fail("the attempts counter is wrong");
    if (f.Text3.Text != std::to_string(m.pairs) || disabled != 2 * m.pairs) {
      Fail("the pairs counter does not match the found cards");
    }

    const std::array<const OptionButton*, kOptionCount> options = {
        &f.optFirstHalf, &f.optSecondHalf, &f.optCapital, &f.optLowerCase, &f.optCapitalLower};
    for (const OptionButton* option : options) {
      if (option->Enabled != m.optionsEnabled)
        Fail("an option's Enabled is wrong");
    }
    if (f.optFirstHalf.Value != (m.half == 0) || f.optSecondHalf.Value != (m.half == 1) ||
        f.optCapital.Value != (m.form == 0) || f.optLowerCase.Value != (m.form == 1) ||
        f.optCapitalLower.Value != (m.form == 2)) {
      Fail("the game changed an option's Value");
    }

    for (int k = 1; k <= kCardCount; ++k) {
      const TextBox& box = f.txtLetter(k);
      if (box.Visible)
        Fail("a deck box is visible");
      const std::string expected =
          m.started ? std::to_string(m.deck[static_cast<std::size_t>(k - 1)]) : "";
      if (box.Text != expected)
        Fail("the deck changed between deals");
    }
    if (f.Text1.Visible)
      Fail("Text1 is visible");
    if (m.lastPlayedValue) {
      const int value = *m.lastPlayedValue;
      if (f.Text1.Text != std::to_string(value) || f.ClickedValue != value) {
        Fail("Text1 or ClickedValue is not the clicked card's value");
      }
    } else if (f.Text1.Text != "?") {
      Fail("Text1 changed before a played click");
    }
    if (runtime_.reseeds != m.deals)
      Fail("a deal did not reseed exactly once");
  }

  template <typename Handler>
  void Guard(Handler handler) {
    try {
      handler();
    } catch (const std::exception& e) {
      std::fprintf(stderr, "a handler threw: %s\n", e.what());
      Fail("a handler threw");
    }
  }

  [[noreturn]] void Fail(const char* what) const {
    std::fprintf(stderr, "invariant violated at event %d: %s\n", event_, what);
    __builtin_trap();
  }

  Input input_;
  FuzzRuntime runtime_{input_};
  Form1 form_{runtime_};
  Model model_;
  int event_ = 0;
  int congratulationAttempts_ = 0;
  std::array<int, 2> pendingFaces_{};
  bool congratulationChecked_ = false;
};

}  // namespace
}  // namespace vorrelin

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  vorrelin::Harness(data, size).Run();
  return 0;
}
