#pragma once

// The state of the window's controls that the game reads and writes. The
// window mirrors these onto its widgets after every handler.

#include <array>
#include <cstddef>
#include <string>

#include "picture.h"
#include "runtime.h"

namespace vorrelin {

struct TextBox {
  std::string Text;
  bool Visible = true;
};

struct OptionButton {
  bool Value = false;
  bool Enabled = true;
};

struct PictureBox {
  vorrelin::Picture Picture;  // none: the card shows its background colour
  bool Enabled = true;
  std::int16_t Index = 0;
};

// A control array whose elements are numbered from First. An index outside
// the array throws RuntimeError, as the form runtime does.
template <typename Control, int First, std::size_t Count>
class ControlArray {
 public:
  static constexpr int kLast = First + static_cast<int>(Count) - 1;

  Control& operator()(int index) { return elements_[Slot(index)]; }
  const Control& operator()(int index) const { return elements_[Slot(index)]; }

  auto begin() { return elements_.begin(); }
  auto end() { return elements_.end(); }
  auto begin() const { return elements_.begin(); }
  auto end() const { return elements_.end(); }

 private:
  static std::size_t Slot(int index) {
    if (index < First || index > kLast)
      throw RuntimeError("Control array element does not exist");
    return static_cast<std::size_t>(index - First);
  }
  std::array<Control, Count> elements_{};
};

}  // namespace vorrelin
