#pragma once

#include <cstdint>
#include <string_view>

#include "clock_random.h"
#include "runtime.h"

namespace vorrelin::testing {

// Deals with the game's own generator, as the program does; message boxes
// answer OK at once and the program end does nothing.
class ClockRuntime : public Runtime {
 public:
  std::int32_t MsgBox(std::string_view, std::int32_t, std::string_view) override {
    return msgbox::Ok;
  }
  void End() override {}
  void Randomize() override { random_.Randomize(); }
  float Rnd() override { return random_.Rnd(); }

 private:
  ClockRandom random_;
};

}  // namespace vorrelin::testing
