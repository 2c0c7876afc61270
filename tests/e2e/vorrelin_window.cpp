/*
 * Runs vorrelin as a child process and watches it only through XClient. Its windows are matched by
 * process id, the game window by its size and dialogs by their title. The constructor derives
 * client_ from the outer geometry, and every later capture and click shifts client-relative
 * rectangles by client_'s origin. The waits poll through wait_until, so a timeout throws with a
 * description of what was awaited.
 */
#include "vorrelin_window.h"

#include <X11/keysym.h>

#include <algorithm>
#include <optional>

#include "constants.h"
#include "wait.h"

namespace e2e {

namespace {

// Builds the child's environment. For example, set {"LANG=C"} drops the display variables and any
// inherited LANG, then adds DISPLAY, QT_QPA_PLATFORM=xcb and LANG=C.
std::vector<std::string> program_environment(const std::string& display,
                                             const EnvironmentChange& change) {
  // The GUI tests' offscreen platform or a desktop's scaling must not leak in.
  std::vector<std::string_view> dropped{
      "DISPLAY",         "QT_QPA_PLATFORM",         "WAYLAND_DISPLAY",
      "QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_ENABLE_HIGHDPI_SCALING"};
  dropped.insert(dropped.end(), change.unset.begin(), change.unset.end());
  // A variable that is set is dropped first: getenv would find an inherited copy.
  for (const std::string& entry : change.set) {
    // An entry without '=' drops the variable named by the whole entry.
    dropped.push_back(std::string_view(entry).substr(0, entry.find('=')));
  }
  // On X unless the test leaves the platform to the program.
  std::vector<std::string> added{"DISPLAY=" + display};
  if (std::find(change.unset.begin(), change.unset.end(), "QT_QPA_PLATFORM") == change.unset.end())
    added.push_back("QT_QPA_PLATFORM=xcb");
  added.insert(added.end(), change.set.begin(), change.set.end());
  return environment_without(dropped, added);
}

// The game window may carry a 1-pixel border of its own around the client area.
bool is_main_window(const WindowInfo& w) {
  return (w.geometry.width == kClientWidth || w.geometry.width == kClientWidth + 2) &&
         (w.geometry.height == kClientHeight || w.geometry.height == kClientHeight + 2);
}

}  // namespace

VorrelinWindow::VorrelinWindow(XClient& x, const std::string& display,
                               const std::string& executable, const EnvironmentChange& change)
    : x_(x), process_({executable}, program_environment(display, change)) {
  std::optional<WindowInfo> found;
  wait_until(kStartupTimeout, "the game window to be shown", [&] {
    // A zero timeout only checks whether the program has already exited, so a crash at start-up
    // fails at once instead of after kStartupTimeout.
    if (const auto status = process_.wait_for_exit(std::chrono::milliseconds(0))) {
      throw std::runtime_error("vorrelin ended at start-up with " + describe(*status) + ": " +
                               process_.stderr_text());
    }
    for (const WindowInfo& w : x_.windows_of(process_.pid())) {
      if (is_main_window(w)) {
        found = w;
        return true;
      }
    }
    return false;
  });
  // wait_until throws on timeout, so found holds a window here.
  info_ = *found;
  // The client area is centred in the outer geometry. With a 1-pixel border the width is
  // kClientWidth + 2 and the offset is 2 / 2 = 1; without a border the offset is 0.
  client_ = {info_.geometry.x + (info_.geometry.width - kClientWidth) / 2,
             info_.geometry.y + (info_.geometry.height - kClientHeight) / 2, kClientWidth,
             kClientHeight};
  wait_until(kStartupTimeout, "the game window to be painted and focused", [&] {
    // Focus is awaited as well, so that the first key press reaches the game.
    return capture({kBackgroundX, kBackgroundY, 1, 1}).at(0, 0) == kLightOrange &&
           x_.has_focus(info_.id);
  });
}

Rect VorrelinWindow::card_inner(int card) {
  // Cards are numbered left to right, then top to bottom.
  return {kCardLeft + kCardPitchX * (card % kCardColumns) + kCardBorder,
          kCardTop + kCardPitchY * (card / kCardColumns) + kCardBorder, kCardInnerWidth,
          kCardInnerHeight};
}

Rect VorrelinWindow::card_picture(int card) {
  Rect r = card_inner(card);
  // Faces and backs are compared over the top kPictureHeight rows of the inner area only.
  r.height = kPictureHeight;
  return r;
}

Image VorrelinWindow::capture(const Rect& area) {
  return x_.capture(area.moved(client_.x, client_.y));
}

bool VorrelinWindow::all_cards_show(const Image& picture) {
  for (int i = 0; i < kCardCount; ++i) {
    if (card(i) != picture) {
      return false;
    }
  }
  return true;
}

Image VorrelinWindow::wait_for_deal() {
  Image back;
  wait_until(kRepaintTimeout, "the 32 cards to show one card back", [&] {
    back = card(0);
    // The blank check stops the pale cyan cards from before the first deal, which are all alike,
    // from passing as a deal.
    return !back.all_of(kPaleCyan) && all_cards_show(back);
  });
  return back;
}

void VorrelinWindow::click(const Rect& area) {
  // Clicks the centre of the area, with the halves rounded down.
  x_.click(client_.x + area.x + area.width / 2, client_.y + area.y + area.height / 2);
}

void VorrelinWindow::press_alt(KeySym key) {
  // After a dialog closes, the window manager hands the focus back a moment later.
  wait_until(kRepaintTimeout, "the game window to have the focus",
             [&] { return x_.has_focus(info_.id); });
  x_.tap_key(key, {XK_Alt_L});
}

void VorrelinWindow::press(KeySym key) {
  x_.tap_key(key);
}

bool VorrelinWindow::dialog_shown(const std::string& title) {
  const auto windows = x_.windows_of(process_.pid());
  return std::any_of(windows.begin(), windows.end(),
                     [&](const WindowInfo& w) { return w.title == title; });
}

WindowInfo VorrelinWindow::wait_for_dialog(const std::string& title) {
  std::optional<WindowInfo> dialog;
  wait_until(kRepaintTimeout, "the dialog \"" + title + "\" to be shown and focused", [&] {
    for (const WindowInfo& w : x_.windows_of(process_.pid())) {
      // Focus is required as well, so that keys pressed next go to the dialog.
      if (w.title == title && x_.has_focus(w.id)) {
        dialog = w;
        return true;
      }
    }
    return false;
  });
  return *dialog;
}

void VorrelinWindow::wait_for_dialog_gone(const std::string& title) {
  // Any window of the process with this title keeps the wait going.
  wait_until(kRepaintTimeout, "the dialog \"" + title + "\" to close",
             [&] { return !dialog_shown(title); });
}

}  // namespace e2e
