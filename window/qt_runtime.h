#pragma once

#include <cstdint>
#include <exception>
#include <string_view>

#include "clock_random.h"
#include "runtime.h"

class QWidget;

namespace vorrelin {

class GameWindow;

// The form runtime's services on Qt: application-modal message boxes owned by
// the game window, program end through the event loop, and clock-seeded
// random numbers. Tests derive from it to pin the random numbers and to keep
// the test program running where the game would end.
class QtRuntime : public Runtime {
 public:
  // buttons: msgbox::OkOnly or msgbox::YesNo, either one plus msgbox::Question
  // or not (0, 4, 32 or 36); anything else throws RuntimeError. Returns
  // msgbox::Ok from OK alone, else msgbox::Yes or msgbox::No.
  std::int32_t MsgBox(std::string_view prompt, std::int32_t buttons,
                      std::string_view title) override;
  void End() override;
  void Randomize() override;
  float Rnd() override;

  // The window that owns the message boxes and is brought up to date before one opens.
  void SetWindow(GameWindow* window) { window_ = window; }

  // Shows the error in a critical box over the window, then quits with code 1.
  void ReportError(const std::exception& error);
  // The same box for an error met before there is a window to own it.
  static void ShowError(QWidget* owner, const std::exception& error);

  // Ends the program with code. From then on quitting() is true, and the
  // window runs no more game handlers.
  void Quit(int code);
  bool quitting() const { return quitting_; }

 protected:
  // Leaves the event loop with code.
  virtual void LeaveEventLoop(int code);

 private:
  ClockRandom random_;
  GameWindow* window_ = nullptr;
  bool quitting_ = false;
};

}  // namespace vorrelin
