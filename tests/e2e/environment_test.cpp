#include <X11/keysym.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "constants.h"
#include "environment.h"
#include "wait.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;

constexpr Rect kTitle{63, 8, 633, 57};
constexpr char kDejaVuDir[] = "/usr/share/fonts/truetype/dejavu";
constexpr char kSystemFontRules[] = "/etc/fonts/conf.d";

// Each test gets a scratch directory for the configuration and caches it
// hands to the program.
class EnvironmentTest : public E2eTest {
 protected:
  void SetUp() override {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern =
        std::string(tmp != nullptr && *tmp ? tmp : "/tmp") + "/vorrelin-e2e-XXXXXX";
    ASSERT_NE(mkdtemp(pattern.data()), nullptr) << "cannot make a scratch directory";
    dir_ = pattern;
  }
  void TearDown() override {
    E2eTest::TearDown();
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
  }

  // fontconfig reading a config of the test's own, which scans `font_dir`
  // (none when empty) with a fresh cache and no user configuration.
  // `system_rules` adds the system's matching rules, whose aliases a desktop
  // relies on to replace a missing face with one of the same kind.
  EnvironmentChange fontconfig(const std::string& font_dir, bool system_rules) {
    const fs::path file = dir_ / "fonts.conf";
    std::ofstream conf(file);
    conf << "<?xml version=\"1.0\"?>\n"
         << "<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n"
         << "<fontconfig>\n";
    if (!font_dir.empty()) {
      conf << "  <dir>" << font_dir << "</dir>\n";
    }
    conf << "  <cachedir>" << (dir_ / "cache").string() << "</cachedir>\n";
    if (system_rules) {
      conf << "  <include ignore_missing=\"yes\">" << kSystemFontRules << "</include>\n";
    }
    conf << "</fontconfig>\n";
    conf.close();
    EXPECT_TRUE(conf) << "cannot write " << file;
    return {{"FONTCONFIG_PATH", "FONTCONFIG_SYSROOT"},
            {"FONTCONFIG_FILE=" + file.string(), "XDG_CACHE_HOME=" + (dir_ / "cache").string(),
             "XDG_CONFIG_HOME=" + (dir_ / "config").string()}};
  }

  fs::path dir_;
};

// Without the design's faces the window still draws its text in another face,
// or, with no font at all, in boxes, and the game plays and ends as usual.
TEST_F(EnvironmentTest, PlaysWithoutTheDesignFontsOrAnyFont) {
  if (!fs::exists(fs::path(kDejaVuDir) / "DejaVuSans-Bold.ttf")) {
    GTEST_SKIP() << "needs DejaVu in " << kDejaVuDir << " (fonts-dejavu-core)";
  }
  struct Case {
    const char* name;
    std::string font_dir;
    bool system_rules;
  };
  const Case cases[] = {
      {"DejaVu only: a fallback face", kDejaVuDir, true},
      {"no font at all", "", false},
  };
  std::vector<Image> titles;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    VorrelinWindow& w = launch(fontconfig(c.font_dir, c.system_rules));
    for (int i = 0; i < kCardCount; ++i) {
      ASSERT_TRUE(w.capture(VorrelinWindow::card_inner(i)).all_of(kPaleCyan))
          << "card " << i << " is not blank";
    }
    const Image title = w.capture(kTitle);
    EXPECT_FALSE(title.all_of(title.at(0, 0))) << "no title drawn";
    titles.push_back(title);

    w.click(kStartButton);
    const Image back = w.wait_for_deal();
    w.click_card(5);
    EXPECT_TRUE(poll_until(kRepaintTimeout, [&] { return w.card(5) != back; }))
        << "the clicked card did not turn";

    w.press_alt(XK_x);
    expect_yes_ends_with_zero(w, XK_y);
  }
  EXPECT_NE(titles[0], titles[1]) << "the title looks the same with and without fonts: the font "
                                     "configuration did not reach the program";
}

// Odd settings for the places and language a desktop program may look up.
// In a Wayland session with an X display and no platform chosen, the game runs
// on X, without trying Wayland first and warning about it.
TEST_F(EnvironmentTest, StartsAndEndsInOddEnvironments) {
  struct Case {
    const char* name;
    EnvironmentChange change;
    bool quiet = false;  // nothing on standard error
  };
  const std::string missing = (dir_ / "missing").string();
  const Case cases[] = {
      {"HOME unset", {{"HOME"}, {}}},
      {"HOME names a missing directory", {{}, {"HOME=" + missing}}},
      {"XDG_RUNTIME_DIR unset", {{"XDG_RUNTIME_DIR"}, {}}},
      {"XDG_RUNTIME_DIR cannot be made", {{}, {"XDG_RUNTIME_DIR=" + missing + "/run"}}},
      {"C locale", {{"LANGUAGE"}, {"LANG=C", "LC_ALL=C"}}},
      {"unknown locale", {{"LANGUAGE"}, {"LANG=xx_XX.UTF-8", "LC_ALL=xx_XX.UTF-8"}}},
      {"Wayland session, no platform chosen",
       {{"QT_QPA_PLATFORM"},
        {"WAYLAND_DISPLAY=vorrelin-no-compositor", "XDG_RUNTIME_DIR=" + dir_.string()}},
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    VorrelinWindow& w = launch(c.change);
    w.click(kStartButton);
    w.wait_for_deal();
    w.click(kExitButton);
    expect_yes_ends_with_zero(w, XK_Return);
    if (c.quiet) {
      EXPECT_EQ(w.process().stderr_text(), "");
    }
  }
}

}  // namespace
}  // namespace e2e
