#pragma once

#include <X11/Xlib.h>
#include <sys/types.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "image.h"

namespace e2e {

struct WindowInfo {
  Window id = 0;
  std::string title;     // _NET_WM_NAME, else WM_NAME
  std::string wm_class;  // instance and class, joined by a blank
  Rect geometry;         // the window itself, in screen coordinates
  Rect frame;            // its top-level ancestor: the window manager's frame, if any
};

// One connection to the X server: real input through XTest, pixels through
// XGetImage on the root window, windows through their properties.
class XClient {
 public:
  explicit XClient(const std::string& display);
  ~XClient();
  XClient(const XClient&) = delete;
  XClient& operator=(const XClient&) = delete;

  int screen_width() const;
  int screen_height() const;

  Image capture(const Rect& area);
  void click(int x, int y);
  // Presses `modifiers` in order, taps `key`, releases them in reverse order.
  void tap_key(KeySym key, std::initializer_list<KeySym> modifiers = {});

  // The viewable windows that carry _NET_WM_PID `pid`.
  std::vector<WindowInfo> windows_of(pid_t pid);
  // Whether the keyboard focus is on `window` or inside it.
  bool has_focus(Window window);

 private:
  KeyCode keycode(KeySym key);
  std::string text_property(Window w, const char* name);
  bool cardinal_property(Window w, const char* name, unsigned long& value);
  Rect screen_rect(Window w);
  Window top_level_ancestor(Window w);
  void collect(Window w, pid_t pid, int depth, std::vector<WindowInfo>& out);

  Display* display_ = nullptr;
  Window root_ = 0;
};

}  // namespace e2e
