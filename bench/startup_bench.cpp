// Start-up time and peak memory of the game against three Qt windows of the
// same size: one that shows the texts of the game's first frame in its six
// fonts (the baseline of the targets), one that shows only its title and an
// empty one (both for reference). All four are measured from outside the
// programs in the same way:
//
// - start-up: from just before the process is spawned until the X server
//   shows its first complete frame: a viewable window whose _NET_WM_PID is
//   the child's and whose probe pixels, read back from the root window, all
//   have their expected colours (the colours of the final first frame);
// - peak memory: the child's VmHWM from /proc after the first frame and a
//   settling pause, just before it is terminated.
//
// Runs rotate through the programs (and which goes first) so that drift of
// the machine hits all alike. Needs DISPLAY; bench/run provides it.

#include <algorithm>
#include <charconv>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include "design.h"
#include "x_client.h"

extern char** environ;

namespace vorrelin::bench {
namespace {

using Clock = std::chrono::steady_clock;
using e2e::Rect;
using e2e::Rgb;

constexpr double kTimeRatioTarget = 1.15;
constexpr double kMemoryExtraTargetMib = 4.0;
// Start-up times drift by tens of percent over seconds on a shared machine, so
// the ratios to the baselines are taken within each round, where the
// programs run back to back, and their median over the rounds is reported.
// 31 rounds keep the verdict steady where 15 did not (bench/README.md).
constexpr int kDefaultRuns = 31;
constexpr int kDefaultSettleMs = 300;
constexpr auto kPollInterval = std::chrono::microseconds(500);
constexpr auto kStartTimeout = std::chrono::seconds(30);
constexpr auto kExitTimeout = std::chrono::seconds(5);
constexpr int kMaxFrame = 8;  // the frame both sides of the client area together, pixels
constexpr double kKibPerMib = 1024.0;

Rgb ToRgb(const QColor& colour) {
  return {static_cast<std::uint8_t>(colour.red()), static_cast<std::uint8_t>(colour.green()),
          static_cast<std::uint8_t>(colour.blue())};
}

Rect ToRect(const QRect& place) {
  return {place.x(), place.y(), place.width(), place.height()};
}

// A point of the client area, from its top left corner, and its colour in
// the first complete frame.
struct Probe {
  int x, y;
  Rgb colour;
};

// Where a text lies, in client coordinates, and its colour. Probes keep clear
// of text (its anti-aliased edges vary with the font), so the first frame
// must instead show this colour somewhere in the rectangle.
struct Ink {
  Rect place;
  Rgb colour;
};

struct Sample {
  double startMs;
  double peakMib;
  double cpuMs;
};

struct Subject {
  std::string name;
  std::vector<std::string> command;  // the program and its arguments
  std::vector<Probe> probes;
  std::vector<Ink> inks{};
  std::vector<Sample> samples{};
};

[[noreturn]] void Die(const std::string& message) {
  std::fprintf(stderr, "startup_bench: %s\n", message.c_str());
  std::exit(EXIT_FAILURE);
}

// The environment of the children: the caller's, with the X11 platform.
std::vector<char*> ChildEnvironment(std::vector<std::string>& storage) {
  for (char** entry = environ; *entry; ++entry) {
    if (std::string_view(*entry).starts_with("QT_QPA_PLATFORM="))
      continue;
    storage.emplace_back(*entry);
  }
  storage.emplace_back("QT_QPA_PLATFORM=xcb");
  std::vector<char*> pointers;
  for (std::string& entry : storage)
    pointers.push_back(entry.data());
  pointers.push_back(nullptr);
  return pointers;
}

std::optional<double> PeakResidentMib(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.starts_with("VmHWM:"))
      return std::strtod(line.c_str() + 6, nullptr) / kKibPerMib;
  }
  return std::nullopt;
}

// Terminates the child and returns the CPU time it used, user and system, in ms.
double Stop(pid_t pid) {
  kill(pid, SIGTERM);
  const auto deadline = Clock::now() + kExitTimeout;
  int status = 0;
  rusage usage{};
  while (wait4(pid, &status, WNOHANG, &usage) == 0) {
    if (Clock::now() > deadline) {
      kill(pid, SIGKILL);
      wait4(pid, &status, 0, &usage);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  auto ms = [](const timeval& t) {
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3;
  };
  return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// The client area of pid's viewable window of the game window's size. The
// window may draw a frame around it, the same width on every side.
std::optional<Rect> FindClientArea(e2e::XClient& x, pid_t pid) {
  const int width = design::kClientSize.width();
  const int height = design::kClientSize.height();
  for (const e2e::WindowInfo& window : x.windows_of(pid)) {
    const int frameX = window.geometry.width - width;
    const int frameY = window.geometry.height - height;
    if (frameX >= 0 && frameY >= 0 && frameX <= kMaxFrame && frameY <= kMaxFrame)
      return Rect{window.geometry.x + frameX / 2, window.geometry.y + frameY / 2, width, height};
  }
  return std::nullopt;
}

Rgb PixelAt(e2e::XClient& x, const Rect& client, int px, int py) {
  return x.capture({client.x + px, client.y + py, 1, 1}).at(0, 0);
}

bool ShowsFirstFrame(e2e::XClient& x, const Subject& subject, const Rect& client) {
  return std::all_of(subject.probes.begin(), subject.probes.end(),
                     [&](const Probe& p) { return PixelAt(x, client, p.x, p.y) == p.colour; });
}

// Whether the frame the probes matched shows the texts too. Read once, right
// after they matched and outside the timed span; a window that paints its
// text in a later frame than its probes stops the benchmark.
bool ShowsInk(e2e::XClient& x, const Subject& subject, const Rect& client) {
  return std::all_of(subject.inks.begin(), subject.inks.end(), [&](const Ink& ink) {
    const e2e::Image pixels = x.capture(ink.place.moved(client.x, client.y));
    for (int py = 0; py < pixels.height(); ++py) {
      for (int px = 0; px < pixels.width(); ++px) {
        if (pixels.at(px, py) == ink.colour)
          return true;
      }
    }
    return false;
  });
}

std::string DescribeProbes(e2e::XClient& x, const Subject& subject,
                           const std::optional<Rect>& client) {
  if (!client)
    return " no viewable window of its size";
  std::string seen;
  for (const Probe& p : subject.probes) {
    const Rgb pixel = PixelAt(x, *client, p.x, p.y);
    seen += " (" + std::to_string(p.x) + "," + std::to_string(p.y) + ") shows " +
            std::to_string(pixel.r) + "," + std::to_string(pixel.g) + "," + std::to_string(pixel.b);
  }
  return seen;
}

Sample RunOnce(e2e::XClient& x, const Subject& subject, std::chrono::milliseconds settle) {
  std::vector<std::string> storage;
  std::vector<char*> environment = ChildEnvironment(storage);
  std::vector<std::string> words = subject.command;
  std::vector<char*> argv;
  for (std::string& word : words)
    argv.push_back(word.data());
  argv.push_back(nullptr);
  const std::string& path = subject.command.front();

  pid_t pid = 0;
  const Clock::time_point start = Clock::now();
  if (const int error =
          posix_spawn(&pid, path.c_str(), nullptr, nullptr, argv.data(), environment.data())) {
    Die("cannot start " + path + ": " + std::strerror(error));
  }

  std::optional<Rect> client;
  Clock::time_point painted;
  for (;;) {
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) == pid)
      Die(subject.name + " exited before its first paint");
    if (!client)
      client = FindClientArea(x, pid);
    if (client && ShowsFirstFrame(x, subject, *client)) {
      painted = Clock::now();
      if (!ShowsInk(x, subject, *client)) {
        Stop(pid);
        Die(subject.name + ": the first frame the probes found does not show its text");
      }
      break;
    }
    if (Clock::now() - start > kStartTimeout) {
      const std::string seen = DescribeProbes(x, subject, client);
      Stop(pid);
      Die(subject.name + ": no complete first paint within the time limit;" + seen);
    }
    std::this_thread::sleep_for(kPollInterval);
  }

  std::this_thread::sleep_for(settle);
  const std::optional<double> peak = PeakResidentMib(pid);
  const double cpuMs = Stop(pid);
  if (!peak)
    Die("cannot read the peak memory of " + subject.name);
  return {std::chrono::duration<double, std::milli>(painted - start).count(), *peak, cpuMs};
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

std::vector<double> Column(const Subject& subject, double Sample::*field) {
  std::vector<double> values;
  for (const Sample& sample : subject.samples)
    values.push_back(sample.*field);
  return values;
}

void PrintRows(const char* title, const std::vector<const Subject*>& subjects,
               double Sample::*field) {
  std::printf("%s\n", title);
  for (const Subject* subject : subjects) {
    const std::vector<double> values = Column(*subject, field);
    std::printf("  %-16s median %7.1f   min %7.1f   max %7.1f\n", subject->name.c_str(),
                Median(values), *std::min_element(values.begin(), values.end()),
                *std::max_element(values.begin(), values.end()));
  }
}

int ParseInt(std::string_view text, const char* what) {
  int value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value < 0) {
    Die(std::string("bad value for ") + what + ": " + std::string(text));
  }
  return value;
}

void Usage() {
  std::printf(
      "usage: startup_bench [--runs N] [--settle-ms MS] [--game PATH] [--text PATH] "
      "[--empty PATH]\n"
      "Needs DISPLAY (an X server, e.g. a private Xvfb; bench/run starts one).\n");
}

double MedianOf(const Subject& subject, double Sample::*field) {
  return Median(Column(subject, field));
}

// The median over the rounds of the game's figure divided by the baseline's
// of the same round.
double MedianRatio(const Subject& game, const Subject& baseline, double Sample::*field) {
  std::vector<double> ratios;
  for (std::size_t round = 0; round < game.samples.size(); ++round)
    ratios.push_back(game.samples[round].*field / baseline.samples[round].*field);
  return Median(ratios);
}

double ExtraMib(const Subject& game, const Subject& baseline) {
  return MedianOf(game, &Sample::peakMib) - MedianOf(baseline, &Sample::peakMib);
}

void PrintComparison(const Subject& game, const Subject& baseline) {
  std::printf("  %-16s start-up %5.2f x   CPU time %5.2f x   peak memory %+5.1f MiB\n",
              baseline.name.c_str(), MedianRatio(game, baseline, &Sample::startMs),
              MedianRatio(game, baseline, &Sample::cpuMs), ExtraMib(game, baseline));
}

}  // namespace
}  // namespace vorrelin::bench

int main(int argc, char* argv[]) {
  using namespace vorrelin::bench;
  namespace design = vorrelin::design;
  int runs = kDefaultRuns;
  int settleMs = kDefaultSettleMs;
  std::string gamePath = VORRELIN_GAME_PATH;
  std::string textPath = VORRELIN_TEXT_PATH;
  std::string emptyPath = VORRELIN_EMPTY_PATH;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (arg == "--runs" && hasValue) {
      runs = std::max(1, ParseInt(argv[++i], "--runs"));
    } else if (arg == "--settle-ms" && hasValue) {
      settleMs = ParseInt(argv[++i], "--settle-ms");
    } else if (arg == "--game" && hasValue) {
      gamePath = argv[++i];
    } else if (arg == "--text" && hasValue) {
      textPath = argv[++i];
    } else if (arg == "--empty" && hasValue) {
      emptyPath = argv[++i];
    } else {
      Usage();
      return arg == "--help" ? EXIT_SUCCESS : EXIT_FAILURE;
    }
  }

  // The text windows are light orange, as the game's, and their texts lie on
  // it; the title is painted first and Exit last. The empty window is Qt's
  // Fusion window colour. The game's first frame is the light orange window
  // behind pale cyan cards, with card 31 (bottom right) among the last
  // widgets painted.
  constexpr Rgb kFusionWindow{239, 239, 239};
  const Rgb orange = ToRgb(design::kLightOrange);
  const Rgb black = ToRgb(design::kBlack);
  const Ink title{ToRect(design::kLabel4), black};
  const std::vector<Probe> orangeWindow{{10, 300, orange}, {700, 580, orange}};
  Subject empty{"empty window", {emptyPath}, {{10, 300, kFusionWindow}, {700, 580, kFusionWindow}}};
  Subject line{"one-line window", {textPath, "--one-line"}, orangeWindow, {title}};
  Subject text{"text window", {textPath}, orangeWindow, {title, {ToRect(design::kCmdExit), black}}};
  Subject game{"vorrelin", {gamePath}, {{10, 300, orange}, {700, 580, ToRgb(design::kPaleCyan)}}};
  const bool haveGame = access(gamePath.c_str(), X_OK) == 0;
  if (!haveGame)
    std::printf("vorrelin is not built: measuring the baselines only\n");

  std::vector<Subject*> subjects{&empty, &line, &text};
  if (haveGame)
    subjects.push_back(&game);

  const char* display = std::getenv("DISPLAY");
  if (!display)
    Die("DISPLAY is not set");
  try {
    e2e::XClient x(display);
    const auto settle = std::chrono::milliseconds(settleMs);
    // One warm-up run each (font and shader caches, page cache), not counted.
    for (Subject* subject : subjects)
      RunOnce(x, *subject, settle);
    for (int run = 0; run < runs; ++run) {
      // Each run starts with the next program, so that none always follows the same one.
      for (std::size_t k = 0; k < subjects.size(); ++k) {
        Subject& subject = *subjects[(static_cast<std::size_t>(run) + k) % subjects.size()];
        subject.samples.push_back(RunOnce(x, subject, settle));
      }
    }
  } catch (const std::exception& error) {
    Die(error.what());
  }

  const std::vector<const Subject*> measured(subjects.begin(), subjects.end());
  std::printf("%d rounds of one run each, after one warm-up run each\n", runs);
  PrintRows("start-up to first complete paint, ms", measured, &Sample::startMs);
  PrintRows("CPU time of the process, user + system, ms (less sensitive to machine load)", measured,
            &Sample::cpuMs);
  PrintRows("peak resident memory (VmHWM), MiB", measured, &Sample::peakMib);
  if (!haveGame)
    return EXIT_SUCCESS;

  std::printf(
      "vorrelin against each baseline: times, the median of the rounds' ratios; memory, the "
      "difference of the medians\n");
  PrintComparison(game, text);
  PrintComparison(game, line);
  PrintComparison(game, empty);
  const double ratio = MedianRatio(game, text, &Sample::startMs);
  const double extraMib = ExtraMib(game, text);
  std::printf("target: start-up <= %.2f x the text window's: %.2f x, %s\n", kTimeRatioTarget, ratio,
              ratio <= kTimeRatioTarget ? "met" : "NOT met");
  std::printf("target: peak memory <= the text window's + %.1f MiB: %+.1f MiB, %s\n",
              kMemoryExtraTargetMib, extraMib,
              extraMib <= kMemoryExtraTargetMib ? "met" : "NOT met");
  return EXIT_SUCCESS;
}
