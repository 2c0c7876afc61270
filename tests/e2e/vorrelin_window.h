#pragma once

#include <X11/Xlib.h>

#include <string>
#include <vector>

#include "child_process.h"
#include "image.h"
#include "x_client.h"

namespace e2e {

// What a test changes in the environment vorrelin starts with, on top of the
// display settings every run gets.
struct EnvironmentChange {
  std::vector<std::string> unset;  // names
  std::vector<std::string> set;    // "NAME=value"
};

// A freshly started vorrelin process and its game window, seen only through
// the X server. Rectangles taken and returned are relative to the window's
// client area unless named otherwise.
class VorrelinWindow {
 public:
  // Starts the program and returns once its window is mapped, painted and focused.
  VorrelinWindow(XClient& x, const std::string& display, const std::string& executable,
                 const EnvironmentChange& change = {});

  ChildProcess& process() { return process_; }
  const WindowInfo& info() const { return info_; }
  // The client area on the screen.
  const Rect& client() const { return client_; }

  static Rect card_picture(int card);
  static Rect card_inner(int card);

  Image capture(const Rect& area);
  Image capture_client() { return capture({0, 0, client_.width, client_.height}); }
  Image card(int i) { return capture(card_picture(i)); }
  bool all_cards_show(const Image& picture);
  // Waits for all 32 cards to show one and the same picture that is not blank
  // (the card back after a deal), and returns it.
  Image wait_for_deal();

  void click(const Rect& area);
  void click_card(int i) { click(card_picture(i)); }
  void press_alt(KeySym key);
  void press(KeySym key);

  // Waits for a dialog of this process with this title to be shown and focused.
  WindowInfo wait_for_dialog(const std::string& title);
  void wait_for_dialog_gone(const std::string& title);
  bool dialog_shown(const std::string& title);

 private:
  XClient& x_;
  ChildProcess process_;
  WindowInfo info_;
  Rect client_;
};

}  // namespace e2e
