#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace vorrelin {

// The form runtime's run-time error. Nothing inside the game catches it; the
// program's entry point reports it and exits.
class RuntimeError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Message box button-set values and the answer the game tests.
inline constexpr std::int32_t vbOKOnly = 0;
inline constexpr std::int32_t vbYesNo = 4;
inline constexpr std::int32_t vbQuestion = 32;
inline constexpr std::int32_t vbYes = 6;

// What the game needs from the platform beside its controls. The window
// implements it with Qt; tests implement it with scripted answers.
class Runtime {
 public:
  virtual ~Runtime() = default;

  // Shows an application-modal box and returns the code of the button pressed.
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
