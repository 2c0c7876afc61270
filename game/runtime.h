#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace vorrelin {

// The form runtime's run-time error. Nothing inside the game catches it: during
// play the window's handler gate reports it and ends the program, and the
// program's entry point reports one raised while the window is being built.
class RuntimeError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

namespace msgbox {

// What MsgBox takes and returns. Its buttons argument is a button set plus an
// icon, so these stay plain int32 values that add up: the quit question is
// YesNo + Question, 36. The answer is the button pressed.
enum Code : std::int32_t {
  OkOnly = 0,  // button sets
  YesNo = 4,
  Question = 32,  // icon
  Ok = 1,         // answers
  Yes = 6,
  No = 7,
};

}  // namespace msgbox

// What the game needs from the platform beside its controls. The window
// implements it with Qt; tests implement it with scripted answers.
class Runtime {
 public:
  virtual ~Runtime() = default;

  // Shows an application-modal box and returns the msgbox code of the button pressed.
  virtual std::int32_t MsgBox(std::string_view prompt, std::int32_t buttons,
                              std::string_view title) = 0;
  // Ends the program. The caller runs no game code after it.
  virtual void End() = 0;
  // Reseeds the random generator; a new seed on every call.
  virtual void Randomize() = 0;
  // Next random value r, 0 <= r < 1.
  virtual float Rnd() = 0;
};

}  // namespace vorrelin
