// An "ARR1.0" file whose columns hold 1, 2, 3 ... rows of one cell each (the
// counts grow with every column), read by Array::load, at `cells` and 8
// times as many: a reading linear in the file takes 8 times as long.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>

#include "bench/quiet_stdout.h"
#include "runtime/array.h"
#include "tests/support/scratch_files.h"

namespace array_load_bench {

// Some `cells`: as many columns as make columns * (columns + 1) / 2 of them.
std::string growing_columns_file(std::int64_t cells, std::int64_t& written) {
    using scratch::u32;
    const auto columns = static_cast<std::uint32_t>(std::sqrt(2.0 * static_cast<double>(cells)));
    std::string bytes = "ARR1.0" + u32(columns);
    written = 0;
    for (std::uint32_t x = 1; x <= columns; ++x) {
        bytes += u32(x);
        for (std::uint32_t y = 1; y <= x; ++y) bytes += u32(1) + scratch::number_cell(y);
        written += x;
    }
    return bytes;
}

void BM_GrowingColumnsLoad(benchmark::State& state) {
    const auto folder = std::filesystem::temp_directory_path() / "brasswright_bench_array_load";
    std::filesystem::create_directories(folder);
    const std::string path = (folder / "growing").string();
    std::int64_t cells = 0;
    scratch::write_bytes(path, growing_columns_file(state.range(0), cells));
    QuietStdout quiet;
    Array array(0, 0, 1);
    for (auto _ : state) {
        if (array.load(path, std::uint64_t{64} << 20) != ArrayFile::Read::kWhole) state.SkipWithError("not read whole");
    }
    std::filesystem::remove_all(folder);
    state.counters["cells"] = static_cast<double>(cells);
    state.SetItemsProcessed(state.iterations() * cells);
}
// n and 8n cells.
BENCHMARK(BM_GrowingColumnsLoad)->Arg(100'000)->Arg(800'000)->Unit(benchmark::kMillisecond);

}  // namespace array_load_bench
