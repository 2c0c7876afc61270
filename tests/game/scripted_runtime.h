#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "runtime.h"

namespace vorrelin::testing {

// A runtime with chosen answers: message boxes answer from a queue (OK when
// it is empty), random values come from a queue, then from source while it
// gives one, then from a fallback sequence; every call is recorded. It uses
// no test framework, so the fuzzer plays on it too.
class ScriptedRuntime : public Runtime {
 public:
  struct Box {
    std::string prompt;
    std::int32_t buttons;
    std::string title;
  };

  std::int32_t MsgBox(std::string_view prompt, std::int32_t buttons,
                      std::string_view title) override {
    boxes.push_back({std::string(prompt), buttons, std::string(title)});
    if (onMsgBox)
      onMsgBox(boxes.back());
    if (answers.empty())
      return msgbox::Ok;
    const std::int32_t answer = answers.front();
    answers.pop_front();
    return answer;
  }
  void End() override { ++ends; }
  void Randomize() override {
    ++reseeds;
    drawsAtReseed.push_back(draws);
  }
  float Rnd() override {
    ++draws;
    if (!randoms.empty()) {
      const float r = randoms.front();
      randoms.pop_front();
      return r;
    }
    if (source) {
      if (const std::optional<float> r = source())
        return *r;
    }
    // Fallback: a fixed, full-period walk over the 32 intervals.
    fallback_ = (fallback_ * 5 + 3) % 32;
    return static_cast<float>(fallback_) / 32.0f;
  }

  // Queues draws that put value n at deck position deal[n - 1]: the deck box
  // deal[n - 1] + 1 then holds n.
  void QueueDeal(const std::vector<int>& positionOfValue) {
    for (int position : positionOfValue)
      randoms.push_back(static_cast<float>(position) / 32.0f);
  }

  std::deque<std::int32_t> answers;
  std::deque<float> randoms;
  std::vector<Box> boxes;
  std::function<void(const Box&)> onMsgBox;
  std::function<std::optional<float>()> source;
  int ends = 0;
  int reseeds = 0;
  int draws = 0;
  std::vector<int> drawsAtReseed;  // the draw count when each reseed came

 private:
  int fallback_ = 0;
};

}  // namespace vorrelin::testing
