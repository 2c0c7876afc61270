#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "game_table.h"

namespace vorrelin {
namespace {

using testing::Snapshot;
using testing::Table;

int Partner(int value) {
  return value > 16 ? value - 16 : value + 16;
}

// What the game should be, worked out from the events alone.
struct Model {
  bool started = false;
  bool optionsEnabled = true;
  testing::Deck deck{};
  std::array<std::string, kCardCount> deckTexts;  // empty until the first deal
  std::array<int, kCardCount + 1> positionOf{};
  std::vector<int> up;  // positions face up and not found; one card twice when clicked twice
  std::array<bool, kCardCount> found{};
  int attempts = 0;
  int pairs = 0;
  int deals = 0;

  // Takes up the deal just made, which must hold "1".."32" once each.
  ::testing::AssertionResult NewGame(const Table& t) {
    started = true;
    optionsEnabled = true;
    up.clear();
    found.fill(false);
    attempts = 0;
    pairs = 0;
    ++deals;
    positionOf.fill(-1);
    for (int p = 0; p < kCardCount; ++p) {
      const std::string& text = t.form.txtLetter(p + 1).Text;
      const int value = std::atoi(text.c_str());
      if (value < 1 || value > 32 || text != std::to_string(value) || positionOf[value] != -1) {
        return ::testing::AssertionFailure() << "deck box " << p + 1 << " holds \"" << text << '"';
      }
      deck[p] = value;
      deckTexts[p] = text;
      positionOf[value] = p;
    }
    return ::testing::AssertionSuccess();
  }
};

::testing::AssertionResult Fail() {
  return ::testing::AssertionFailure();
}

using Flags = std::array<std::int16_t, 3>;  // FirstTurned, SecondTurned, PlayEnabled
constexpr Flags kNotStarted{0, 0, 0};
constexpr Flags kNoCardUp{0, 0, -1};
constexpr Flags kOneUp{-1, 0, -1};
constexpr Flags kTwoUp{-1, -1, -1};

std::uint32_t Bit(int position) {
  return std::uint32_t{1} << position;
}

::testing::AssertionResult Holds(const Table& t, const Model& m) {
  const Form1& f = t.form;

  const Flags flags{f.FirstTurned, f.SecondTurned, f.PlayEnabled};
  if (flags != kNotStarted && flags != kNoCardUp && flags != kOneUp && flags != kTwoUp) {
    return Fail() << "flags " << flags[0] << ',' << flags[1] << ',' << flags[2];
  }
  const Flags& want = !m.started         ? kNotStarted
                      : m.up.empty()     ? kNoCardUp
                      : m.up.size() == 1 ? kOneUp
                                         : kTwoUp;
  if (flags != want) {
    return Fail() << "flags " << flags[0] << ',' << flags[1] << ',' << flags[2] << ", expected "
                  << want[0] << ',' << want[1] << ',' << want[2];
  }

  // The deck: the deal's texts, unchanged within a game.
  int k = 1;
  for (const TextBox& box : f.txtLetter) {
    if (box.Visible || box.Text != m.deckTexts[k - 1]) {
      return Fail() << "deck box " << k << " shows \"" << box.Text << '"';
    }
    ++k;
  }

  const bool secondHalf = f.optSecondHalf.Value;
  const CaseOption form = f.optLowerCase.Value      ? CaseOption::LowerCase
                          : f.optCapitalLower.Value ? CaseOption::CapitalLower
                                                    : CaseOption::Capital;
  std::uint32_t upCards = 0;
  int disabled = 0;
  int p = 0;
  for (const PictureBox& card : f.pbxLetter) {
    if (!m.started) {
      if (card.Picture.has_value() || !card.Enabled) {
        return Fail() << "card " << p << " touched before Start";
      }
      ++p;
      continue;
    }
    const int value = m.deck[p];
    const bool showsFace =
        card.Picture.has_value() && *card.Picture == testing::ExpectedFace(value, secondHalf, form);
    if (!card.Enabled) {
      ++disabled;
      if (f.pbxLetter(m.positionOf[Partner(value)]).Enabled) {
        return Fail() << "found card " << p << " without its partner";
      }
      if (!showsFace) {
        return Fail() << "found card " << p << " not showing its face";
      }
    } else if (showsFace) {
      upCards |= Bit(p);
    } else if (!card.Picture.has_value() || *card.Picture != testing::kBack) {
      return Fail() << "card " << p << " shows " << ::testing::PrintToString(card.Picture);
    }
    if (m.found[p] == card.Enabled) {
      return Fail() << "card " << p << (card.Enabled ? " enabled" : " disabled");
    }
    ++p;
  }
  std::uint32_t picks = 0;
  if (f.FirstTurned == kTrue) {
    picks |= Bit(f.FirstIndex);
  }
  if (f.SecondTurned == kTrue) {
    picks |= Bit(f.SecondIndex);
  }
  if (upCards != picks) {
    return Fail() << "the cards up are not the turn's picks";
  }
  std::uint32_t modelUp = 0;
  for (int p : m.up) {
    modelUp |= Bit(p);
  }
  if (upCards != modelUp) {
    return Fail() << "the wrong cards are up";
  }
  if (!m.up.empty() && f.FirstIndex != m.up[0]) {
    return Fail() << "FirstIndex " << f.FirstIndex;
  }
  if (m.up.size() == 2 && f.SecondIndex != m.up[1]) {
    return Fail() << "SecondIndex " << f.SecondIndex;
  }

  if (f.Text3.Text != std::to_string(disabled / 2) || f.Text3.Text != std::to_string(m.pairs)) {
    return Fail() << "pairs counter " << f.Text3.Text << " with " << disabled << " cards found";
  }
  if (f.Text2.Text != std::to_string(m.attempts)) {
    return Fail() << "attempts counter " << f.Text2.Text << ", expected " << m.attempts;
  }

  for (const OptionButton* option : testing::OptionButtons(f)) {
    if (option->Enabled != m.optionsEnabled) {
      return Fail() << "options' Enabled";
    }
  }
  if (f.optFirstHalf.Value == f.optSecondHalf.Value ||
      f.optCapital.Value + f.optLowerCase.Value + f.optCapitalLower.Value != 1) {
    return Fail() << "option values";
  }
  if (t.runtime.reseeds != m.deals) {
    return Fail() << "reseeds " << t.runtime.reseeds << ", deals " << m.deals;
  }
  return ::testing::AssertionSuccess();
}

// Random games: card clicks on enabled cards, Start, option changes while the
// options are open, the quit question answered; checked after every event.
TEST(ModelCheck, RandomGamesKeepTheInvariants) {
  constexpr int kGames = 2000;
  std::mt19937 engine(1402);
  auto below = [&engine](unsigned n) { return static_cast<int>(engine() % n); };
  int congratulations = 0;
  int secondPicks = 0;
  int turnBacksOnAnUpCard = 0;

  for (int game = 0; game < kGames; ++game) {
    Table t;
    t.runtime.source = [&engine] { return static_cast<float>(engine() >> 8) / 16777216.0f; };
    Model m;
    std::string expectedPrompt;
    t.runtime.onMsgBox = [&](const testing::ScriptedRuntime::Box& box) {
      if (box.title != "Congratulations!!!") {
        return;
      }
      EXPECT_EQ(box.prompt, expectedPrompt);
      EXPECT_EQ(box.buttons, 0);
      const Form1& f = t.form;
      EXPECT_EQ(f.Text3.Text, "16");
      EXPECT_EQ(f.FirstTurned, kTrue);
      EXPECT_EQ(f.SecondTurned, kTrue);
      EXPECT_EQ(f.PlayEnabled, kFalse);
      std::set<int> found;
      for (int p = 0; p < kCardCount; ++p) {
        if (m.found[p]) {
          found.insert(p);
        }
      }
      EXPECT_TRUE(t.CardsAre({m.up.begin(), m.up.end()}, found));
    };

    const int events = 30 + below(220);
    for (int event = 0; event < events; ++event) {
      const int roll = below(1000);
      const char* what = "click";
      int detail = -1;
      if (roll < 5) {
        what = "Start";
        t.form.cmdStart_Click();
        ASSERT_TRUE(m.NewGame(t)) << "game " << game;
      } else if (roll < 10) {
        what = "quit";
        detail =
            below(4) == 0 ? msgbox::Yes : std::array<int, 3>{msgbox::No, msgbox::Ok, 2}[below(3)];
        const Snapshot before(t.form);
        t.runtime.answers.push_back(detail);
        t.form.cmdExit_Click();
        ASSERT_EQ(Difference(before, Snapshot(t.form)), "") << "game " << game;
        ASSERT_EQ(t.runtime.ends, detail == msgbox::Yes ? 1 : 0) << "game " << game;
        if (detail == msgbox::Yes) {
          break;
        }
      } else if (roll < 100 && m.optionsEnabled) {
        what = "option";
        if (below(2) == 0) {
          const bool second = below(2) == 0;
          t.form.optFirstHalf.Value = !second;
          t.form.optSecondHalf.Value = second;
        } else {
          const int chosen = below(3);
          t.form.optCapital.Value = chosen == 0;
          t.form.optLowerCase.Value = chosen == 1;
          t.form.optCapitalLower.Value = chosen == 2;
        }
      } else {
        int p = -1;
        if (m.started && m.up.size() == 1 && below(2) == 0) {
          p = m.positionOf[Partner(m.deck[m.up[0]])];
        } else {
          std::array<int, kCardCount> enabled;
          unsigned count = 0;
          for (int q = 0; q < kCardCount; ++q) {
            if (t.form.pbxLetter(q).Enabled) {
              enabled[count++] = q;
            }
          }
          p = enabled[below(count)];
        }
        detail = p;

        m.optionsEnabled = false;
        bool congratulate = false;
        if (m.started && m.up.size() == 1) {
          const int first = m.up[0];
          ++m.attempts;
          ++secondPicks;
          if (m.deck[p] == Partner(m.deck[first])) {
            ++m.pairs;
            if (m.pairs == 16) {
              congratulate = true;
              m.up.push_back(p);
              expectedPrompt = "Well Done!\r\nYou solved the Vorrelin\r\nin " +
                               std::to_string(m.attempts) + " attempts !!!";
              t.runtime.answers.push_back(std::array<int, 3>{msgbox::Ok, 2, 0}[below(3)]);
            } else {
              m.found[first] = m.found[p] = true;
              m.up.clear();
            }
          } else {
            m.up.push_back(p);
          }
        } else if (m.started) {
          if (m.up.size() == 2 && (p == m.up[0] || p == m.up[1])) {
            ++turnBacksOnAnUpCard;
          }
          m.up.assign(1, p);
        }
        const std::size_t boxes = t.runtime.boxes.size();
        t.Click(p);
        ASSERT_EQ(t.runtime.boxes.size(), boxes + (congratulate ? 1 : 0)) << "game " << game;
        if (congratulate) {
          ++congratulations;
          ASSERT_TRUE(m.NewGame(t)) << "game " << game;
        }
      }
      ASSERT_TRUE(Holds(t, m)) << "game " << game << ", event " << event << ": " << what << ' '
                               << detail;
    }
  }
  // The games reached every corner worth reaching.
  EXPECT_GT(congratulations, 300);
  EXPECT_GT(secondPicks, 20000);
  EXPECT_GT(turnBacksOnAnUpCard, 500);
}

}  // namespace
}  // namespace vorrelin
