#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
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

// Forms per batch: each timed click acts on a table prepared with real
// events while the clock is stopped, so one iteration is exactly one click.
constexpr std::size_t kBatch = 64;

template <typename Prepare, typename Act>
void RunBatched(benchmark::State& state, Prepare prepare, Act act) {
  std::vector<std::unique_ptr<Table>> tables(kBatch);
  std::size_t next = kBatch;
  for (auto _ : state) {
    if (next == kBatch) {
      state.PauseTiming();
      for (auto& table : tables) {
        table = std::make_unique<Table>();
        prepare(*table);
      }
      next = 0;
      state.ResumeTiming();
    }
    act(*tables[next++]);
  }
}

void BM_ClickFirstPick(benchmark::State& state) {
  RunBatched(
      state, [](Table&) {}, [](Table& t) { t.Click(t.At(1)); });
}
BENCHMARK(BM_ClickFirstPick);

void BM_ClickSecondPickMiss(benchmark::State& state) {
  RunBatched(
      state, [](Table& t) { t.Click(t.At(1)); }, [](Table& t) { t.Click(t.At(2)); });
}
BENCHMARK(BM_ClickSecondPickMiss);

void BM_ClickSecondPickPair(benchmark::State& state) {
  RunBatched(
      state, [](Table& t) { t.Click(t.At(1)); }, [](Table& t) { t.Click(t.At(17)); });
}
BENCHMARK(BM_ClickSecondPickPair);

void BM_ClickTurnBack(benchmark::State& state) {
  RunBatched(
      state,
      [](Table& t) {
        t.Click(t.At(1));
        t.Click(t.At(2));
      },
      [](Table& t) { t.Click(t.At(3)); });
}
BENCHMARK(BM_ClickTurnBack);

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
BENCHMARK(BM_ClickLastPair);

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

// A whole game without a miss: 32 clicks, the congratulation and the new deal.
void BM_PerfectGame(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    Table table;
    state.ResumeTiming();
    for (int v = 1; v <= 16; ++v) {
      table.Click(table.At(v));
      table.Click(table.At(v + 16));
    }
    benchmark::DoNotOptimize(table.form.Text2.Text.data());
  }
  state.SetItemsProcessed(state.iterations() * kCardCount);
}
BENCHMARK(BM_PerfectGame);

}  // namespace
}  // namespace vorrelin

BENCHMARK_MAIN();
