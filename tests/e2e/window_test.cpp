#include <X11/keysym.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "constants.h"
#include "environment.h"
#include "wait.h"

namespace e2e {
namespace {

using WindowTest = E2eTest;

std::string lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
  return s;
}

// The card back as designed: dark-blue tile border rows, a white line, then a
// photograph; one pale cyan row stays under the picture.
void expect_card_back(VorrelinWindow& w, const Image& back) {
  for (int y = 0; y < kBackBorderRows; ++y) {
    for (int x = 0; x < back.width(); ++x) {
      const Rgb p = back.at(x, y);
      ASSERT_GT(p.b, p.r) << "tile border at " << x << "," << y;
    }
  }
  EXPECT_TRUE(back.row_all_of(kBackWhiteLineRow, kWhite));
  const Image photo =
      back.crop({0, kBackWhiteLineRow + 1, back.width(), back.height() - kBackWhiteLineRow - 1});
  EXPECT_FALSE(photo.all_of(photo.at(0, 0))) << "the photograph is a flat colour";
  for (int i = 0; i < kCardCount; ++i) {
    const Image inner = w.capture(VorrelinWindow::card_inner(i));
    EXPECT_TRUE(inner.row_all_of(kCardInnerHeight - 1, kPaleCyan)) << "card " << i;
  }
}

// Centred on a screen that holds the window. On a smaller one it stays on the
// screen, its top left corner first, so that the title, the options and Start
// can be seen: it has no title bar to drag it by.
TEST_F(WindowTest, WindowOpensCentredOrOnASmallScreenWithoutTitleBar) {
  VorrelinWindow& w = launch();
  const WindowInfo& info = w.info();
  EXPECT_NE(lower(info.wm_class + " " + info.title).find("vorrelin"), std::string::npos)
      << "WM_CLASS \"" << info.wm_class << "\", title \"" << info.title << "\"";

  const Rect& c = w.client();
  EXPECT_EQ(c.width, kClientWidth);
  EXPECT_EQ(c.height, kClientHeight);
  auto expect_placed = [](int place, int size, int screen, const char* along) {
    if (size <= screen) {
      EXPECT_NEAR(2 * place + size, screen, 4) << "not centred " << along << " the screen";
    } else {
      EXPECT_EQ(place, 0) << "not at the edge " << along << " a screen too small for it";
    }
  };
  const Rect& outer = info.geometry;
  expect_placed(outer.x, outer.width, x_.screen_width(), "across");
  expect_placed(outer.y, outer.height, x_.screen_height(), "down");

  // Whatever frames the window, the window manager's or its own, is a thin
  // border at most: no title bar above the client area.
  EXPECT_LE(c.y - info.frame.y, 1);
  EXPECT_LE(c.x - info.frame.x, 1);
  EXPECT_LE(info.frame.height - c.height, 2);
  EXPECT_LE(info.frame.width - c.width, 2);

  // The ground in the corners of the client area that are on the screen.
  for (const auto& [x, y] : {std::pair{kBackgroundX, kBackgroundY},
                             {kClientWidth - 1 - kBackgroundX, kClientHeight - 1 - kBackgroundY}}) {
    if (c.y + y < x_.screen_height()) {
      EXPECT_EQ(w.capture({x, y, 1, 1}).at(0, 0), kLightOrange) << "at " << x << "," << y;
    }
  }

  // Alt+X reaches the quit question wherever the window lies.
  w.press_alt(XK_x);
  expect_yes_ends_with_zero(w, XK_Return);
}

// Blank cards until a deal; a deal, by the button or its access key, at start-up
// or in the middle of a game, shows the same card back on all 32 cards.
TEST_F(WindowTest, DealShowsTheCardBackOnEveryCard) {
  struct Case {
    const char* name;
    std::function<void(VorrelinWindow&)> deal;
  };
  const Case cases[] = {
      {"click on Start", [](VorrelinWindow& w) { w.click(kStartButton); }},
      {"Alt+S", [](VorrelinWindow& w) { w.press_alt(XK_s); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    VorrelinWindow& w = launch();
    for (int i = 0; i < kCardCount; ++i) {
      ASSERT_TRUE(w.capture(VorrelinWindow::card_inner(i)).all_of(kPaleCyan))
          << "card " << i << " is not blank before the first deal";
    }

    c.deal(w);
    const Image back = w.wait_for_deal();
    expect_card_back(w, back);

    w.click_card(9);
    ASSERT_TRUE(poll_until(kRepaintTimeout, [&] { return w.card(9) != back; }));
    c.deal(w);
    EXPECT_TRUE(poll_until(kRepaintTimeout, [&] { return w.all_cards_show(back); }))
        << "a deal in the middle of a game left a face up";
  }
}

TEST_F(WindowTest, QuitQuestionYesEndsTheProgram) {
  struct Case {
    const char* name;
    std::function<void(VorrelinWindow&)> ask;
    KeySym answer;
  };
  const Case cases[] = {
      {"Alt+X, Return on the default button", [](VorrelinWindow& w) { w.press_alt(XK_x); },
       XK_Return},
      {"click on Exit, Y", [](VorrelinWindow& w) { w.click(kExitButton); }, XK_y},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    VorrelinWindow& w = launch();
    c.ask(w);
    expect_yes_ends_with_zero(w, c.answer);
  }
}

TEST(NoDisplay, ExitsWithOneLineOnStderr) {
  struct Case {
    const char* name;
    std::vector<std::string> extra_env;
  };
  const Case cases[] = {
      {"DISPLAY unset", {}},
      {"DISPLAY names no server", {"DISPLAY=:99999"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto env = environment_without({"DISPLAY", "QT_QPA_PLATFORM", "WAYLAND_DISPLAY"});
    env.insert(env.end(), c.extra_env.begin(), c.extra_env.end());
    ChildProcess program({vorrelin_path()}, env);
    const auto status = program.wait_for_exit(kExitTimeout);
    ASSERT_TRUE(status) << "still running without a display";
    EXPECT_TRUE(status->exited && status->code != 0) << describe(*status);

    std::string err = program.stderr_text();
    ASSERT_FALSE(err.empty());
    if (err.back() == '\n') {
      err.pop_back();
    }
    EXPECT_EQ(err.find('\n'), std::string::npos) << "more than one line:\n" << err;
    EXPECT_NE(lower(err).find("display"), std::string::npos) << err;
  }
}

}  // namespace
}  // namespace e2e
