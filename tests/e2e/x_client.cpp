/*
 * Drives a real X server for end-to-end tests through one Xlib connection: synthetic pointer and
 * key input via XTest, screen pixels read back from the root window, and windows found by their
 * properties. The constructor opens the display, refuses a server without XTest, and installs a
 * process-wide error handler that swallows errors, so failing requests show up only in return
 * values. windows_of walks the window tree from the root to depth 3, matching _NET_WM_PID and
 * viewability, and fills in title, class and on-screen geometry for each hit. has_focus walks
 * parents upward from the focused window. All methods share display_ and root_.
 */
#include "x_client.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <algorithm>
#include <bit>
#include <stdexcept>

namespace e2e {

namespace {

// Windows come and go while the tree is walked; a vanished window is no error.
int ignore_x_error(Display*, XErrorEvent*) {
  // Returning 0 lets Xlib carry on. Requests made against a window that has vanished then fail
  // only through their own return values.
  return 0;
}

// The colour channel of `pixel` under `mask`, scaled to 8 bits.
std::uint8_t channel(unsigned long pixel, unsigned long mask) {
  // The mask gives the field position and width. For 0xF800 that is shift 11 and 5 bits, so a full
  // field of 31 becomes 31 << 3 = 248. For 0xFF0000 that is shift 16 and 8 bits, so the value
  // passes unchanged. A 10-bit field is shifted right by 2.
  const int shift = std::countr_zero(mask);
  const int bits = std::popcount(mask);
  const unsigned long v = (pixel & mask) >> shift;
  return static_cast<std::uint8_t>(bits >= 8 ? v >> (bits - 8) : v << (8 - bits));
}

}  // namespace

XClient::XClient(const std::string& display) {
  display_ = XOpenDisplay(display.c_str());
  if (display_ == nullptr) {
    throw std::runtime_error("cannot open X display " + display);
  }
  // XSetErrorHandler is global to the process. It is installed before the XTest query and every
  // later request.
  XSetErrorHandler(ignore_x_error);
  int event_base = 0;
  int error_base = 0;
  int major = 0;
  int minor = 0;
  // click and tap_key depend on XTest. The display is closed here because a throwing constructor
  // never runs the destructor.
  if (!XTestQueryExtension(display_, &event_base, &error_base, &major, &minor)) {
    XCloseDisplay(display_);
    throw std::runtime_error("the X server " + display + " has no XTest extension");
  }
  root_ = DefaultRootWindow(display_);
}

XClient::~XClient() {
  XCloseDisplay(display_);
}

int XClient::screen_width() const {
  return DisplayWidth(display_, DefaultScreen(display_));
}

int XClient::screen_height() const {
  return DisplayHeight(display_, DefaultScreen(display_));
}

Image XClient::capture(const Rect& area) {
  // Coordinates are relative to the root window, so they are screen coordinates. ZPixmap with
  // AllPlanes yields packed pixels that XGetPixel decodes. An area reaching past the screen makes
  // XGetImage return null, and that throws.
  XImage* xi = XGetImage(display_, root_, area.x, area.y, static_cast<unsigned>(area.width),
                         static_cast<unsigned>(area.height), AllPlanes, ZPixmap);
  if (xi == nullptr) {
    throw std::runtime_error("XGetImage failed");
  }
  Image out(area.width, area.height);
  for (int y = 0; y < area.height; ++y) {
    for (int x = 0; x < area.width; ++x) {
      const unsigned long p = XGetPixel(xi, x, y);
      out.set(x, y,
              {channel(p, xi->red_mask), channel(p, xi->green_mask), channel(p, xi->blue_mask)});
    }
  }
  XDestroyImage(xi);
  return out;
}

void XClient::click(int x, int y) {
  // The pointer is moved first so that the button-1 press and release land at (x, y). CurrentTime
  // sends the events without delay.
  XTestFakeMotionEvent(display_, DefaultScreen(display_), x, y, CurrentTime);
  XTestFakeButtonEvent(display_, Button1, True, CurrentTime);
  XTestFakeButtonEvent(display_, Button1, False, CurrentTime);
  // Waits until the server has processed the fake events. The target client may still be handling
  // them when this returns.
  XSync(display_, False);
}

KeyCode XClient::keycode(KeySym key) {
  const KeyCode code = XKeysymToKeycode(display_, key);
  // 0 means the keysym is not in the current keyboard mapping.
  if (code == 0) {
    throw std::runtime_error("no key code for key " + std::to_string(key));
  }
  return code;
}

void XClient::tap_key(KeySym key, std::initializer_list<KeySym> modifiers) {
  for (KeySym m : modifiers) {
    XTestFakeKeyEvent(display_, keycode(m), True, CurrentTime);
  }
  XTestFakeKeyEvent(display_, keycode(key), True, CurrentTime);
  XTestFakeKeyEvent(display_, keycode(key), False, CurrentTime);
  // Modifiers are released in reverse. For {Control_L, Shift_L} the order is Control down, Shift
  // down, key down and up, Shift up, Control up.
  for (auto m = std::rbegin(modifiers); m != std::rend(modifiers); ++m) {
    XTestFakeKeyEvent(display_, keycode(*m), False, CurrentTime);
  }
  XSync(display_, False);
}

std::string XClient::text_property(Window w, const char* name) {
  XTextProperty prop{};
  // A missing property gives an empty string. The bytes are copied as they are, with no encoding
  // conversion.
  if (!XGetTextProperty(display_, w, &prop, XInternAtom(display_, name, False)) ||
      prop.value == nullptr) {
    return {};
  }
  std::string text(reinterpret_cast<const char*>(prop.value), prop.nitems);
  XFree(prop.value);
  return text;
}

bool XClient::cardinal_property(Window w, const char* name, unsigned long& value) {
  Atom type = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  // Asks for one 32-bit item of type CARDINAL. A property of another type or format fails the
  // count and format checks below.
  const int status = XGetWindowProperty(display_, w, XInternAtom(display_, name, False), 0, 1,
                                        False, XA_CARDINAL, &type, &format, &count, &after, &data);
  const bool found = status == Success && data != nullptr && count == 1 && format == 32;
  if (found) {
    // Xlib returns format-32 data as an array of long, so reading an unsigned long is the right
    // width.
    value = *reinterpret_cast<unsigned long*>(data);
  }
  if (data != nullptr) {
    XFree(data);
  }
  return found;
}

Rect XClient::screen_rect(Window w) {
  XWindowAttributes a{};
  if (!XGetWindowAttributes(display_, w, &a)) {
    return {};
  }
  int x = 0;
  int y = 0;
  Window child = 0;
  // Translating w's own origin (0, 0) into root coordinates gives its screen position.
  XTranslateCoordinates(display_, w, root_, 0, 0, &x, &y, &child);
  return {x, y, a.width, a.height};
}

Window XClient::top_level_ancestor(Window w) {
  for (;;) {
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display_, w, &root, &parent, &children, &count)) {
      return w;
    }
    if (children != nullptr) {
      XFree(children);
    }
    // Stops at the child of the root. Under a reparenting window manager that is the frame;
    // without one it is w itself.
    if (parent == root_ || parent == 0) {
      return w;
    }
    w = parent;
  }
}

void XClient::collect(Window w, pid_t pid, int depth, std::vector<WindowInfo>& out) {
  unsigned long owner = 0;
  XWindowAttributes a{};
  // A matching window is reported and its subtree is not searched further.
  if (cardinal_property(w, "_NET_WM_PID", owner) && owner == static_cast<unsigned long>(pid) &&
      XGetWindowAttributes(display_, w, &a) && a.map_state == IsViewable) {
    WindowInfo info;
    info.id = w;
    info.title = text_property(w, "_NET_WM_NAME");
    if (info.title.empty()) {
      info.title = text_property(w, "WM_NAME");
    }
    XClassHint hint{};
    if (XGetClassHint(display_, w, &hint)) {
      info.wm_class = std::string(hint.res_name) + " " + hint.res_class;
      XFree(hint.res_name);
      XFree(hint.res_class);
    }
    info.geometry = screen_rect(w);
    info.frame = screen_rect(top_level_ancestor(w));
    out.push_back(std::move(info));
    return;
  }
  // Clients sit directly under the root or, with a reparenting window manager,
  // a level or two below it.
  if (depth == 3) {
    // The root is depth 0, so windows down to depth 3 are checked, but their children are never
    // queried.
    return;
  }
  Window root = 0;
  Window parent = 0;
  Window* children = nullptr;
  unsigned count = 0;
  if (!XQueryTree(display_, w, &root, &parent, &children, &count)) {
    return;
  }
  // The children are copied before XFree so the recursion does not depend on Xlib-owned memory.
  const std::vector<Window> kids(children, children + count);
  if (children != nullptr) {
    XFree(children);
  }
  for (Window c : kids) {
    collect(c, pid, depth + 1, out);
  }
}

std::vector<WindowInfo> XClient::windows_of(pid_t pid) {
  std::vector<WindowInfo> out;
  collect(root_, pid, 0, out);
  return out;
}

bool XClient::has_focus(Window window) {
  Window focus = 0;
  int revert = 0;
  XGetInputFocus(display_, &focus, &revert);
  // None or PointerRoot means no particular window holds the focus.
  if (focus == None || focus == PointerRoot) {
    return false;
  }
  // Climbs from the focused window until it meets `window` (true), or until it reaches a top-level
  // window or the query fails (false).
  while (focus != window) {
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display_, focus, &root, &parent, &children, &count)) {
      return false;
    }
    if (children != nullptr) {
      XFree(children);
    }
    if (parent == 0 || parent == root_) {
      return false;
    }
    focus = parent;
  }
  return true;
}

}  // namespace e2e
