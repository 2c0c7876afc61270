#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "constants.h"
#include "image.h"
#include "vorrelin_window.h"

namespace e2e {

// Plays a dealt game as a player with a perfect memory would, and checks after
// every click that the window shows what the rules say: the clicked card's
// face, a non-matching pair turned back at the next click, the counters
// stepping. It knows the cards only by the pixels of their faces; under the
// default options the two cards of a pair show the same picture.
class MemoryPlayer {
 public:
  enum class Outcome { kFirstPick, kMiss, kPair, kWon };

  // Call right after a deal: every card shows the back, both counters "0".
  explicit MemoryPlayer(VorrelinWindow& window);

  // Chooses the next card, clicks it and waits for the window to show the result.
  Outcome play_click();
  // Clicks `card`, which must be enabled and not one of the cards face up.
  Outcome click(int card);

  int attempts() const { return attempts_; }
  int pairs() const { return pairs_; }
  bool found(int card) const { return found_[card]; }
  // Unfound cards face up, in the order they were turned.
  const std::vector<int>& face_up() const { return face_up_; }
  std::uint64_t face_of(int card) const { return *face_[card]; }
  const Image& card_back() const { return back_; }
  // What each counter showed at each count, as captured during the game.
  const std::map<int, Image>& attempts_images() const { return attempts_images_; }
  const std::map<int, Image>& pairs_images() const { return pairs_images_; }

 private:
  int choose() const;
  std::optional<int> partner_of(int card) const;
  std::uint64_t wait_for_face(int card);
  void wait_for_counter_step(const Rect& counter, std::map<int, Image>& images, int value);

  VorrelinWindow& window_;
  Image back_;
  std::array<std::optional<std::uint64_t>, kCardCount> face_;
  std::array<bool, kCardCount> found_{};
  std::vector<int> face_up_;
  int attempts_ = 0;
  int pairs_ = 0;
  std::map<int, Image> attempts_images_;
  std::map<int, Image> pairs_images_;
};

}  // namespace e2e
