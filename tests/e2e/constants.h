#pragma once

#include <chrono>

#include "image.h"

namespace e2e {

using namespace std::chrono_literals;

// The game window's client area and controls, in pixels from its top left corner.
inline constexpr int kClientWidth = 759;
inline constexpr int kClientHeight = 680;
inline constexpr int kCardCount = 32;
inline constexpr int kPairCount = 16;
inline constexpr int kCardColumns = 8;
inline constexpr int kCardLeft = 21;
inline constexpr int kCardTop = 176;
inline constexpr int kCardWidth = 89;
inline constexpr int kCardHeight = 113;
inline constexpr int kCardPitchX = 89;
inline constexpr int kCardPitchY = 112;
inline constexpr int kCardBorder = 2;
inline constexpr int kCardInnerWidth = kCardWidth - 2 * kCardBorder;
inline constexpr int kCardInnerHeight = kCardHeight - 2 * kCardBorder;
// A strip cell is 90 x 108; the card shows its left 85 columns and all its rows.
inline constexpr int kPictureWidth = kCardInnerWidth;
inline constexpr int kPictureHeight = 108;
inline constexpr Rect kStartButton{316, 88, 121, 57};
inline constexpr Rect kExitButton{668, 630, 65, 37};
inline constexpr Rect kAttemptsCounter{216, 632, 65, 33};
inline constexpr Rect kPairsCounter{568, 632, 65, 33};
// Form background, away from every control.
inline constexpr int kBackgroundX = 5;
inline constexpr int kBackgroundY = 5;

inline constexpr Rgb kLightOrange{255, 192, 128};
inline constexpr Rgb kPaleCyan{192, 255, 255};
inline constexpr Rgb kWhite{255, 255, 255};

// The card back: tile border rows above a white line, then the photograph.
inline constexpr int kBackBorderRows = 8;
inline constexpr int kBackWhiteLineRow = 8;

// The screenshot for the documentation: at least this many pairs found.
inline constexpr int kScreenshotPairs = 5;

inline constexpr char kQuitTitle[] = "Quit?";
// A message box's close button lies this far in from its top right corner.
inline constexpr int kBoxCloseButtonInset = 11;
inline constexpr char kCongratulationTitle[] = "Congratulations!!!";
// The quit question's No button, the last of its row: its centre lies this far
// in from the box's bottom right corner.
inline constexpr int kBoxNoButtonFromRight = 90;
inline constexpr int kBoxNoButtonFromBottom = 27;
// How far a box's centre may lie from the game window's.
inline constexpr int kCentreSlack = 3;

// Timeouts guard against hangs only; every wait polls for the state it needs.
inline constexpr auto kStartupTimeout = 10s;
inline constexpr auto kRepaintTimeout = 3s;
inline constexpr auto kExitTimeout = 5s;
inline constexpr auto kPollInterval = 5ms;
// Qt's double-click interval where the desktop sets none.
inline constexpr auto kDoubleClickInterval = 400ms;
// How long a state that must not change is watched.
inline constexpr auto kSettleTime = 400ms;

}  // namespace e2e
