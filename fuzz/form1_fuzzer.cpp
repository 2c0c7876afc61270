// Plays arbitrary event sequences on Form1 the way the window raises them and
// checks the game's invariants after every event against the model the model
// check uses (tests/game/game_model.h). A violation, or an exception escaping
// a handler, traps.
//
// Event bytes are read from the front of the input and random values from
// the back (as libFuzzer's FuzzedDataProvider does), so a mutation of one
// stream leaves the other mostly intact. fuzz/README.md lists the encoding.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "form1.h"
#include "game_model.h"
#include "runtime.h"
#include "scripted_runtime.h"

namespace vorrelin {
namespace {

using testing::Model;
using testing::Option;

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

class Harness {
 public:
  Harness(const std::uint8_t* data, std::size_t size) : input_(data, size) {
    // A byte b gives b * 0x010101 / 2^24: 0 for 0x00 and 1 - 2^-24 for 0xFF.
    // Once the bytes run out, the runtime's full-period walk over the 32
    // slots keeps every deal finite.
    runtime_.source = [this]() -> std::optional<float> {
      if (const std::optional<std::uint8_t> byte = input_.Back())
        return static_cast<float>(std::uint32_t{*byte} * 0x010101u) / 16777216.0f;
      return std::nullopt;
    };
    runtime_.onMsgBox = [this](const testing::ScriptedRuntime::Box& box) {
      if (model_.pairs == testing::kPairsPerGame)
        Require(model_.CongratulationViolation(form_, box.prompt, box.buttons, box.title));
    };
  }

  void Run() {
    Guard([&] { form_.Form_Load(); });
    Require(model_.Violation(form_, runtime_.reseeds));
    while (input_.HasEvent() && runtime_.ends == 0) {
      ++event_;
      Step(static_cast<Op>(input_.Front() % kOpCount));
      Require(model_.Violation(form_, runtime_.reseeds));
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
      case kOpClickPartner:
        if (model_.started && model_.up.size() == 1) {
          Click(model_.PartnerOf(model_.up.front()));
        } else {
          Click(EnabledCards().front());
        }
        break;
      case kOpStart:
        Guard([&] { form_.cmdStart_Click(); });
        Require(model_.Deal(form_));
        break;
      case kOpExit:
        Exit((input_.Front() & 1) != 0);
        break;
      case kOpOption:
        model_.Choose(form_, static_cast<Option>(input_.Front() % testing::kOptionCount));
        break;
      case kOpCount:
        break;
    }
  }

  std::vector<int> EnabledCards() const {
    std::vector<int> enabled = testing::EnabledCards(form_);
    if (enabled.empty())
      Fail("no card takes clicks");
    return enabled;
  }

  void Click(int position) {
    const std::size_t boxesBefore = runtime_.boxes.size();
    const bool win = model_.Click(position);
    Guard([&] { form_.pbxLetter_Click(static_cast<std::int16_t>(position)); });
    if (runtime_.boxes.size() - boxesBefore != (win ? 1u : 0u))
      Fail("the congratulation came at the wrong click");
    if (win)
      Require(model_.Deal(form_));
  }

  void Exit(bool yes) {
    runtime_.answers.push_back(yes ? msgbox::Yes : msgbox::No);
    const std::size_t boxesBefore = runtime_.boxes.size();
    Guard([&] { form_.cmdExit_Click(); });
    if (runtime_.boxes.size() != boxesBefore + 1)
      Fail("Exit did not ask exactly once");
    const testing::ScriptedRuntime::Box& box = runtime_.boxes.back();
    if (box.prompt != "Are you sure you want to quit?" || box.title != "Quit?" ||
        box.buttons != msgbox::YesNo + msgbox::Question) {
      Fail("the quit question is wrong");
    }
    if (runtime_.ends != (yes ? 1 : 0))
      Fail("the program end does not follow the answer");
  }

  template <typename Handler>
  void Guard(Handler handler) {
    try {
      handler();
    } catch (const std::exception& e) {
      Fail(std::string("a handler threw: ") + e.what());
    }
  }

  void Require(const std::string& violation) const {
    if (!violation.empty())
      Fail(violation);
  }

  [[noreturn]] void Fail(const std::string& what) const {
    std::fprintf(stderr, "invariant violated at event %d: %s\n", event_, what.c_str());
    __builtin_trap();
  }

  Input input_;
  testing::ScriptedRuntime runtime_;
  Form1 form_{runtime_};
  Model model_;
  int event_ = 0;
};

}  // namespace
}  // namespace vorrelin

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  vorrelin::Harness(data, size).Run();
  return 0;
}
