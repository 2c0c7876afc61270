/*
 * The player's memory is face_, which holds the hash of each card's face once it has been seen;
 * found_ marks matched cards and face_up_ the unfound cards now showing. choose reads that memory
 * to pick a card. click clicks it, waits for the window to show the face, the turned-back pair and
 * the counter steps, and then updates the memory. Each counter picture is stored under its count,
 * and a step is read as a new, stable picture that differs from the one at the previous count.
 */
#include "memory_player.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "wait.h"

namespace e2e {

// Card 0 and both counters are taken as the back and the zero pictures, so the player must be made
// right after a deal.
MemoryPlayer::MemoryPlayer(VorrelinWindow& window) : window_(window), back_(window.card(0)) {
  attempts_images_[0] = window_.capture(kAttemptsCounter);
  pairs_images_[0] = window_.capture(kPairsCounter);
}

std::optional<int> MemoryPlayer::partner_of(int card) const {
  for (int j = 0; j < kCardCount; ++j) {
    // face_[j] is tested first because two unseen cards, both empty, would otherwise compare
    // equal.
    if (j != card && !found_[j] && face_[j] && face_[j] == face_[card]) {
      return j;
    }
  }
  return std::nullopt;
}

// Prefers the known partner of a single face-up card, then the first card of a remembered pair,
// then the lowest-numbered card never seen, and throws when none applies.
int MemoryPlayer::choose() const {
  auto is_up = [this](int c) {
    return std::find(face_up_.begin(), face_up_.end(), c) != face_up_.end();
  };
  if (face_up_.size() == 1) {
    if (auto partner = partner_of(face_up_.front())) {
      return *partner;
    }
  } else {
    // A pair already seen: start it with a card that is not face up now, so
    // that the click turns a non-matching pair back rather than landing on it.
    for (int c = 0; c < kCardCount; ++c) {
      if (!found_[c] && face_[c] && !is_up(c) && partner_of(c)) {
        return c;
      }
    }
  }
  for (int c = 0; c < kCardCount; ++c) {
    if (!face_[c]) {
      return c;
    }
  }
  throw std::logic_error("no card left to choose");
}

MemoryPlayer::Outcome MemoryPlayer::play_click() {
  return click(choose());
}

std::uint64_t MemoryPlayer::wait_for_face(int card) {
  std::uint64_t face = 0;
  wait_until(kRepaintTimeout, "card " + std::to_string(card) + " to show a face", [&] {
    const Image now = window_.card(card);
    // A back, a blank card, or a picture that differs between two captures, as during a repaint,
    // does not count as a face.
    if (now == back_ || now.all_of(kPaleCyan) || now != window_.card(card)) {
      return false;
    }
    face = now.hash();
    return true;
  });
  return face;
}

void MemoryPlayer::wait_for_counter_step(const Rect& counter, std::map<int, Image>& images,
                                         int value) {
  const Image& before = images.at(value - 1);
  wait_until(kRepaintTimeout, "a counter to show " + std::to_string(value), [&] {
    const Image now = window_.capture(counter);
    if (now == before || now != window_.capture(counter)) {
      return false;
    }
    images[value] = now;
    return true;
  });
}

MemoryPlayer::Outcome MemoryPlayer::click(int card) {
  const std::vector<int> up = face_up_;
  // The pick that completes the last pair: the congratulation opens at once
  // and may cover the card before its face can be read; the face is known.
  const bool winning = up.size() == 1 && pairs_ == kPairCount - 1 && face_[card] &&
                       card != up.front() && face_[card] == face_[up.front()];
  window_.click_card(card);
  if (!winning) {
    face_[card] = wait_for_face(card);
  }

  // After a miss this click must also turn the old pair face down, and only then does the new face
  // count as a first pick.
  if (up.size() == 2) {
    wait_until(
        kRepaintTimeout,
        "cards " + std::to_string(up[0]) + " and " + std::to_string(up[1]) + " to turn face down",
        [&] { return window_.card(up[0]) == back_ && window_.card(up[1]) == back_; });
  }
  if (up.size() != 1) {
    face_up_ = {card};
    return Outcome::kFirstPick;
  }

  const int first = up.front();
  ++attempts_;
  wait_for_counter_step(kAttemptsCounter, attempts_images_, attempts_);
  if (card == first || face_[card] != face_[first]) {
    if (window_.capture(kPairsCounter) != pairs_images_.at(pairs_)) {
      throw std::runtime_error("the pairs counter changed on a non-matching pick");
    }
    face_up_ = {first, card};
    return Outcome::kMiss;
  }
  ++pairs_;
  found_[first] = true;
  found_[card] = true;
  face_up_.clear();
  wait_for_counter_step(kPairsCounter, pairs_images_, pairs_);
  return pairs_ == kPairCount ? Outcome::kWon : Outcome::kPair;
}

}  // namespace e2e
