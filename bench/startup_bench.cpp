// Start-up time and peak memory of the game against two Qt windows of the
// same size: one that shows a line of text in the game's title font (the
// baseline of the targets) and an empty one (for reference). All three are
// measured from outside the programs in the same way:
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
#include <fstream>
#include <memory>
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

#include <xcb/xcb.h>

extern char** environ;

namespace vorrelin::bench {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kWindowWidth = 759;
constexpr int kWindowHeight = 680;
constexpr double kTimeRatioTarget = 1.15;
constexpr double kMemoryExtraTargetMib = 4.0;
constexpr int kDefaultRuns = 15;
constexpr int kDefaultSettleMs = 300;
constexpr auto kPollInterval = std::chrono::microseconds(500);
constexpr auto kStartTimeout = std::chrono::seconds(30);
constexpr auto kExitTimeout = std::chrono::seconds(5);
constexpr int kTreeDepth = 3;  // root, window manager frame, client
constexpr int kMaxFrame = 8;   // the frame both sides of the client area together, pixels
constexpr double kKibPerMib = 1024.0;

struct Rgb {
  std::uint8_t r, g, b;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

// A point of the client area, from its top left corner, and its colour in
// the first complete frame.
struct Probe {
  int x, y;
  Rgb colour;
};

// Where a window's text lies, in client coordinates, and its colour. Probes
// keep clear of text (its anti-aliased edges vary with the font), so the
// first frame must instead show this colour somewhere in the rectangle.
struct Ink {
  int x, y, width, height;
  Rgb colour;
};

struct Sample {
  double startMs;
  double peakMib;
  double cpuMs;
};

struct Subject {
  std::string name;
  std::string path;
  std::vector<Probe> probes;
  std::optional<Ink> ink{};
  std::vector<Sample> samples{};
};

// xcb replies are malloc'ed and freed by the caller.
struct FreeReply {
  void operator()(void* reply) const { std::free(reply); }
};
template <typename T>
using Reply = std::unique_ptr<T, FreeReply>;

class Display {
 public:
  Display() {
    int screenNumber = 0;
    connection_ = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(connection_)) {
      std::fprintf(stderr, "startup_bench: cannot open the X display \"%s\"\n",
                   std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "");
      std::exit(EXIT_FAILURE);
    }
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(connection_));
    for (int i = 0; i < screenNumber; ++i)
      xcb_screen_next(&it);
    root_ = it.data->root;
    ReadMasks(it.data);
    pidAtom_ = Atom("_NET_WM_PID");
  }
  ~Display() { xcb_disconnect(connection_); }
  Display(const Display&) = delete;
  Display& operator=(const Display&) = delete;

  // The viewable window of the client size whose _NET_WM_PID is pid, as the
  // top left corner of its client area in root coordinates.
  std::optional<std::pair<int, int>> FindWindow(pid_t pid) { return Search(root_, pid, 0); }

  std::optional<Rgb> PixelAt(int x, int y) {
    std::vector<Rgb> pixels = Pixels(x, y, 1, 1);
    if (pixels.empty())
      return std::nullopt;
    return pixels.front();
  }

  // The pixels of a rectangle of the root window, row by row; none if it
  // cannot be read. Expects 32 bits a pixel, as a 24-bit deep screen has.
  std::vector<Rgb> Pixels(int x, int y, int width, int height) {
    xcb_get_image_cookie_t cookie =
        xcb_get_image(connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, root_, static_cast<std::int16_t>(x),
                      static_cast<std::int16_t>(y), static_cast<std::uint16_t>(width),
                      static_cast<std::uint16_t>(height), ~0u);
    Reply<xcb_get_image_reply_t> reply(xcb_get_image_reply(connection_, cookie, nullptr));
    const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    if (!reply || static_cast<std::size_t>(xcb_get_image_data_length(reply.get())) < count * 4)
      return {};
    const std::uint8_t* data = xcb_get_image_data(reply.get());
    std::vector<Rgb> pixels;
    pixels.reserve(count);
    for (std::size_t i = 0; i < count; ++i, data += 4) {
      std::uint32_t pixel = 0;
      if (lsbFirst_) {
        pixel = data[0] | data[1] << 8 | data[2] << 16 | std::uint32_t{data[3]} << 24;
      } else {
        pixel = std::uint32_t{data[0]} << 24 | data[1] << 16 | data[2] << 8 | data[3];
      }
      pixels.push_back(
          {Channel(pixel, redMask_), Channel(pixel, greenMask_), Channel(pixel, blueMask_)});
    }
    return pixels;
  }

 private:
  void ReadMasks(const xcb_screen_t* screen) {
    lsbFirst_ = xcb_get_setup(connection_)->image_byte_order == XCB_IMAGE_ORDER_LSB_FIRST;
    for (auto depth = xcb_screen_allowed_depths_iterator(screen); depth.rem;
         xcb_depth_next(&depth)) {
      for (auto visual = xcb_depth_visuals_iterator(depth.data); visual.rem;
           xcb_visualtype_next(&visual)) {
        if (visual.data->visual_id == screen->root_visual) {
          redMask_ = visual.data->red_mask;
          greenMask_ = visual.data->green_mask;
          blueMask_ = visual.data->blue_mask;
        }
      }
    }
  }

  static std::uint8_t Channel(std::uint32_t pixel, std::uint32_t mask) {
    if (mask == 0)
      return 0;
    return static_cast<std::uint8_t>((pixel & mask) >> __builtin_ctz(mask));
  }

  xcb_atom_t Atom(const char* name) {
    auto cookie =
        xcb_intern_atom(connection_, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
    Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(connection_, cookie, nullptr));
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
  }

  std::optional<std::pair<int, int>> Search(xcb_window_t window, pid_t pid, int depth) {
    Reply<xcb_query_tree_reply_t> tree(
        xcb_query_tree_reply(connection_, xcb_query_tree(connection_, window), nullptr));
    if (!tree)
      return std::nullopt;
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    const int count = xcb_query_tree_children_length(tree.get());
    for (int i = 0; i < count; ++i) {
      if (auto found = Match(children[i], pid))
        return found;
      if (depth + 1 < kTreeDepth) {
        if (auto found = Search(children[i], pid, depth + 1))
          return found;
      }
    }
    return std::nullopt;
  }

  std::optional<std::pair<int, int>> Match(xcb_window_t window, pid_t pid) {
    auto property = xcb_get_property(connection_, 0, window, pidAtom_, XCB_ATOM_CARDINAL, 0, 1);
    auto attributes = xcb_get_window_attributes(connection_, window);
    auto geometry = xcb_get_geometry(connection_, window);
    Reply<xcb_get_property_reply_t> pidReply(
        xcb_get_property_reply(connection_, property, nullptr));
    Reply<xcb_get_window_attributes_reply_t> attributesReply(
        xcb_get_window_attributes_reply(connection_, attributes, nullptr));
    Reply<xcb_get_geometry_reply_t> geometryReply(
        xcb_get_geometry_reply(connection_, geometry, nullptr));
    if (!pidReply || !attributesReply || !geometryReply)
      return std::nullopt;
    if (xcb_get_property_value_length(pidReply.get()) != 4)
      return std::nullopt;
    std::uint32_t windowPid = 0;
    std::memcpy(&windowPid, xcb_get_property_value(pidReply.get()), sizeof windowPid);
    if (windowPid != static_cast<std::uint32_t>(pid))
      return std::nullopt;
    if (attributesReply->map_state != XCB_MAP_STATE_VIEWABLE)
      return std::nullopt;
    // The window may draw a frame around its client area, the same width on every side.
    const int frameX = geometryReply->width - kWindowWidth;
    const int frameY = geometryReply->height - kWindowHeight;
    if (frameX < 0 || frameY < 0 || frameX > kMaxFrame || frameY > kMaxFrame)
      return std::nullopt;
    Reply<xcb_translate_coordinates_reply_t> origin(xcb_translate_coordinates_reply(
        connection_, xcb_translate_coordinates(connection_, window, root_, 0, 0), nullptr));
    if (!origin)
      return std::nullopt;
    return std::pair{origin->dst_x + frameX / 2, origin->dst_y + frameY / 2};
  }

  xcb_connection_t* connection_ = nullptr;
  xcb_window_t root_ = 0;
  xcb_atom_t pidAtom_ = XCB_ATOM_NONE;
  bool lsbFirst_ = true;
  std::uint32_t redMask_ = 0;
  std::uint32_t greenMask_ = 0;
  std::uint32_t blueMask_ = 0;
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

bool ShowsFirstFrame(Display& display, const Subject& subject, std::pair<int, int> origin) {
  return std::all_of(subject.probes.begin(), subject.probes.end(), [&](const Probe& p) {
    const std::optional<Rgb> pixel = display.PixelAt(origin.first + p.x, origin.second + p.y);
    return pixel && *pixel == p.colour;
  });
}

// Whether the frame the probes matched shows the text too. Read once, right
// after they matched and outside the timed span; a window that paints its
// text in a later frame than its probes stops the benchmark.
bool ShowsInk(Display& display, const Subject& subject, std::pair<int, int> origin) {
  if (!subject.ink)
    return true;
  const Ink& ink = *subject.ink;
  const std::vector<Rgb> pixels =
      display.Pixels(origin.first + ink.x, origin.second + ink.y, ink.width, ink.height);
  return std::find(pixels.begin(), pixels.end(), ink.colour) != pixels.end();
}

std::string DescribeProbes(Display& display, const Subject& subject,
                           std::optional<std::pair<int, int>> origin) {
  if (!origin)
    return " no viewable window of its size";
  std::string seen;
  for (const Probe& p : subject.probes) {
    const std::optional<Rgb> pixel = display.PixelAt(origin->first + p.x, origin->second + p.y);
    seen += " (" + std::to_string(p.x) + "," + std::to_string(p.y) + ") shows ";
    seen += pixel ? std::to_string(pixel->r) + "," + std::to_string(pixel->g) + "," +
                        std::to_string(pixel->b)
                  : "nothing";
  }
  return seen;
}

Sample RunOnce(Display& display, const Subject& subject, std::chrono::milliseconds settle) {
  std::vector<std::string> storage;
  std::vector<char*> environment = ChildEnvironment(storage);
  std::string path = subject.path;
  char* argv[] = {path.data(), nullptr};

  pid_t pid = 0;
  const Clock::time_point start = Clock::now();
  if (const int error =
          posix_spawn(&pid, path.c_str(), nullptr, nullptr, argv, environment.data())) {
    Die("cannot start " + path + ": " + std::strerror(error));
  }

  std::optional<std::pair<int, int>> origin;
  Clock::time_point painted;
  for (;;) {
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) == pid)
      Die(subject.name + " exited before its first paint");
    if (!origin)
      origin = display.FindWindow(pid);
    if (origin && ShowsFirstFrame(display, subject, *origin)) {
      painted = Clock::now();
      if (!ShowsInk(display, subject, *origin)) {
        Stop(pid);
        Die(subject.name + ": the first frame the probes found does not show its text");
      }
      break;
    }
    if (Clock::now() - start > kStartTimeout) {
      const std::string seen = DescribeProbes(display, subject, origin);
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
    std::printf("  %-13s median %7.1f   min %7.1f   max %7.1f\n", subject->name.c_str(),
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

void PrintComparison(const Subject& game, const Subject& baseline) {
  std::printf("  %-13s start-up %5.2f x   CPU time %5.2f x   peak memory %+5.1f MiB\n",
              baseline.name.c_str(),
              MedianOf(game, &Sample::startMs) / MedianOf(baseline, &Sample::startMs),
              MedianOf(game, &Sample::cpuMs) / MedianOf(baseline, &Sample::cpuMs),
              MedianOf(game, &Sample::peakMib) - MedianOf(baseline, &Sample::peakMib));
}

}  // namespace
}  // namespace vorrelin::bench

int main(int argc, char* argv[]) {
  using namespace vorrelin::bench;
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

  // The baselines' window is Qt's Fusion window colour. The text window's
  // label, in the title's place (63, 8, 633 x 57), fills its ground light
  // orange; the probe at (70, 12) lies left of its centred black text. The
  // game's first frame is the light orange window behind pale cyan cards,
  // with card 31 (bottom right) among the last widgets painted.
  constexpr Rgb kFusionWindow{239, 239, 239};
  constexpr Rgb kLightOrange{255, 192, 128};
  constexpr Rgb kPaleCyan{192, 255, 255};
  constexpr Rgb kBlack{0, 0, 0};
  Subject empty{"empty window", emptyPath, {{10, 300, kFusionWindow}, {700, 580, kFusionWindow}}};
  Subject text{"text window",
               textPath,
               {{10, 300, kFusionWindow}, {70, 12, kLightOrange}},
               Ink{63, 8, 633, 57, kBlack}};
  Subject game{"vorrelin", gamePath, {{10, 300, kLightOrange}, {700, 580, kPaleCyan}}};
  const bool haveGame = !gamePath.empty() && access(gamePath.c_str(), X_OK) == 0;
  if (!haveGame)
    std::printf("vorrelin is not built: measuring the baselines only\n");

  std::vector<Subject*> subjects{&empty, &text};
  if (haveGame)
    subjects.push_back(&game);

  Display display;
  const auto settle = std::chrono::milliseconds(settleMs);
  // One warm-up run each (font and shader caches, page cache), not counted.
  for (Subject* subject : subjects)
    RunOnce(display, *subject, settle);
  for (int run = 0; run < runs; ++run) {
    // Each run starts with the next program, so that none always follows the same one.
    for (std::size_t k = 0; k < subjects.size(); ++k) {
      Subject& subject = *subjects[(static_cast<std::size_t>(run) + k) % subjects.size()];
      subject.samples.push_back(RunOnce(display, subject, settle));
    }
  }

  const std::vector<const Subject*> measured(subjects.begin(), subjects.end());
  std::printf("%d runs each, interleaved, after one warm-up run each\n", runs);
  PrintRows("start-up to first complete paint, ms", measured, &Sample::startMs);
  PrintRows("CPU time of the process, user + system, ms (less sensitive to machine load)", measured,
            &Sample::cpuMs);
  PrintRows("peak resident memory (VmHWM), MiB", measured, &Sample::peakMib);
  if (!haveGame)
    return EXIT_SUCCESS;

  std::printf("vorrelin against each baseline, medians\n");
  PrintComparison(game, text);
  PrintComparison(game, empty);
  const double ratio = MedianOf(game, &Sample::startMs) / MedianOf(text, &Sample::startMs);
  const double extraMib = MedianOf(game, &Sample::peakMib) - MedianOf(text, &Sample::peakMib);
  std::printf("target: start-up <= %.2f x the text window's: %.2f x, %s\n", kTimeRatioTarget, ratio,
              ratio <= kTimeRatioTarget ? "met" : "NOT met");
  std::printf("target: peak memory <= the text window's + %.1f MiB: %+.1f MiB, %s\n",
              kMemoryExtraTargetMib, extraMib,
              extraMib <= kMemoryExtraTargetMib ? "met" : "NOT met");
  return EXIT_SUCCESS;
}
