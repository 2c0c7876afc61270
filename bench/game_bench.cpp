#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "clock_runtime.h"
#include "form1.h"
#include "runtime.h"

namespace vorrelin {
namespace {

// A started game and where each value lies in its deal.
struct Table {
  testing::ClockRuntime runtime;
  Form1 form{runtime};
  std::array<std::int16_t, kCardCount + 1> positionOf{};

  Table() {
    form.Form_Load();
    form.cmdStart_Click();
    for (std::int16_t p = 0; p < kCardCount; ++p) {
      positionOf[static_cast<std::size_t>(std::stoi(form.txtLetter(p + 1).Text))] = p;
    }
  }
  std::int16_t At(int value) const { return positionOf[static_cast<std::size_t>(value)]; }
  void Click(std::int16_t position) { form.pbxLetter_Click(position); }
};

// A click needs a table that real events have put into its state, and that
// set-up costs far more than the click. So each iteration prepares a batch of
// tables first and times only the batch's actions with its own clock (manual
// time); a fixed number of batches keeps the run short. The time reported is
// per action, averaged over every batch.
constexpr int kBatch = 64;
constexpr benchmark::IterationCount kBatches = 1000;

template <typename Prepare, typename Act>
void RunBatched(benchmark::State& state, Prepare prepare, Act act) {
  using Clock = std::chrono::steady_clock;
  std::vector<std::optional<Table>> tables(kBatch);
  for (auto _ : state) {
    for (std::optional<Table>& table : tables) {
      table.emplace();
      prepare(*table);
    }
    const Clock::time_point start = Clock::now();
    for (std::optional<Table>& table : tables)
      act(*table);
    const Clock::time_point stop = Clock::now();
    state.SetIterationTime(std::chrono::duration<double>(stop - start).count() / kBatch);
  }
  state.counters["actions"] = static_cast<double>(state.iterations() * kBatch);
}

void BM_ClickFirstPick(benchmark::State& state) {
  RunBatched(
      state, [](Table&) {}, [](Table& t) { t.Click(t.At(1)); });
}

void BM_ClickSecondPickMiss(benchmark::State& state) {
  RunBatched(
      state, [](Table& t) { t.Click(t.At(1)); }, [](Table& t) { t.Click(t.At(2)); });
}

void BM_ClickSecondPickPair(benchmark::State& state) {
  RunBatched(
      state, [](Table& t) { t.Click(t.At(1)); }, [](Table& t) { t.Click(t.At(17)); });
}

void BM_ClickTurnBack(benchmark::State& state) {
  RunBatched(
      state,
      [](Table& t) {
        t.Click(t.At(1));
        t.Click(t.At(2));
      },
      [](Table& t) { t.Click(t.At(3)); });
}

// The sixteenth pair: congratulation (answered at once) and the new deal.
void BM_ClickLastPair(benchmark::State& state) {
  RunBatched(
      state,
      [](Table& t) {
        for (int v = 1; v <= 15; ++v) {
          t.Click(t.At(v));
          t.Click(t.At(v + 16));
        }
        t.Click(t.At(16));
      },
      [](Table& t) { t.Click(t.At(32)); });
}

// A whole game without a miss: 32 clicks, the congratulation and the new deal.
void BM_PerfectGame(benchmark::State& state) {
  RunBatched(
      state, [](Table&) {},
      [](Table& t) {
        for (int v = 1; v <= 16; ++v) {
          t.Click(t.At(v));
          t.Click(t.At(v + 16));
        }
      });
}

BENCHMARK(BM_ClickFirstPick)->Iterations(kBatches)->UseManualTime();
BENCHMARK(BM_ClickSecondPickMiss)->Iterations(kBatches)->UseManualTime();
BENCHMARK(BM_ClickSecondPickPair)->Iterations(kBatches)->UseManualTime();
BENCHMARK(BM_ClickTurnBack)->Iterations(kBatches)->UseManualTime();
BENCHMARK(BM_ClickLastPair)->Iterations(kBatches)->UseManualTime();
BENCHMARK(BM_PerfectGame)->Iterations(kBatches)->UseManualTime();

// These need no set-up per call: the library times them as usual.
void BM_ShuffleDeck(benchmark::State& state) {
  Table table;
  for (auto _ : state) {
    table.form.ShuffleDeck();
    benchmark::DoNotOptimize(table.form.txtLetter(1).Text.data());
  }
}
BENCHMARK(BM_ShuffleDeck);

// StartGame costs the same in every state: it writes every card and deals anew.
void BM_StartGame(benchmark::State& state) {
  Table table;
  for (auto _ : state) {
    table.form.StartGame();
    benchmark::DoNotOptimize(table.form.txtLetter(1).Text.data());
  }
}
BENCHMARK(BM_StartGame);

}  // namespace
}  // namespace vorrelin

BENCHMARK_MAIN();
