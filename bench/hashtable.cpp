// Named-value store speed with 2,000 keys present: constant-key and run-time-key
// reads and writes, and "MAP1.0" load and save. Save includes the fsync and the
// rename that make it safe, so it measures what a settings change costs.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/quiet_stdout.h"
#include "runtime/hashtable.h"

namespace {

constexpr int kKeys = 2000;

std::string key_name(int i) { return "progress_key_" + std::to_string(i); }

// Every fourth index holds text and the others a number: key 4 gets "text value 4", key 5 gets
// 2.5. With 2,000 keys that makes 500 texts and 1,500 numbers, so the number reads below also land
// on text entries.
void fill(Hashtable& table) {
    for (int i = 0; i < kKeys; ++i) {
        if (i % 4 == 0) {
            table.insert_string(key_name(i), "text value " + std::to_string(i));
        } else {
            table.insert_double(key_name(i), i * 0.5);
        }
    }
}

// Save and load share this one path, so each save replaces the file of the one before. Creating a
// folder that already exists is no error, which lets each benchmark call this by itself.
std::string scratch_path() {
    const auto folder = std::filesystem::temp_directory_path() / "brasswright_bench_hashtable";
    std::filesystem::create_directories(folder);
    return (folder / "store").string();
}

// Constant keys: the first 1,894 keys, each with its own slot.
void BM_ConstantKeyRead(benchmark::State& state) {
    Hashtable table(0, 0, 54);
    fill(table);
    std::vector<std::string> keys;
    // The slot count must stay at or below kKeys, or the last slots would ask for keys that fill
    // never inserted.
    for (int i = 0; i < Hashtable::kCacheSlots; ++i) {
        keys.push_back(key_name(i));
    }
    int slot = 0;
    for (auto _ : state) {
        // The slot number is also the key's index, so a slot is paired with the same key on every
        // lap.
        benchmark::DoNotOptimize(table.get_number_cached(slot, keys[static_cast<size_t>(slot)]));
        slot = slot + 1 == Hashtable::kCacheSlots ? 0 : slot + 1;
    }
}
BENCHMARK(BM_ConstantKeyRead);

void BM_ConstantKeyWrite(benchmark::State& state) {
    Hashtable table(0, 0, 54);
    fill(table);
    std::vector<std::string> keys;
    for (int i = 0; i < Hashtable::kCacheSlots; ++i) {
        keys.push_back(key_name(i));
    }
    int slot = 0;
    for (auto _ : state) {
        // From the second lap on, each write lands on a key this loop has already set.
        table.set_int_cached(slot, keys[static_cast<size_t>(slot)], slot);
        slot = slot + 1 == Hashtable::kCacheSlots ? 0 : slot + 1;
    }
}
BENCHMARK(BM_ConstantKeyWrite);

// Run-time keys are lower-cased on every call; half of them are written in capitals.
std::vector<std::string> run_time_keys() {
    std::vector<std::string> keys;
    for (int i = 0; i < kKeys; ++i) {
        std::string key = key_name(i);
        if (i % 2) {
            for (char& c : key) {
                // The cast to unsigned char is needed because toupper is undefined for negative
                // values. Digits and underscores pass unchanged: progress_key_1 becomes
                // PROGRESS_KEY_1.
                c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            }
        }
        keys.push_back(key);
    }
    return keys;
}

void BM_RunTimeKeyRead(benchmark::State& state) {
    Hashtable table(0, 0, 104);
    fill(table);
    // Built before the loop, so making the strings is not timed.
    const auto keys = run_time_keys();
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(table.get_number(keys[i]));
        i = i + 1 == keys.size() ? 0 : i + 1;
    }
}
BENCHMARK(BM_RunTimeKeyRead);

void BM_RunTimeKeyWrite(benchmark::State& state) {
    Hashtable table(0, 0, 104);
    fill(table);
    const auto keys = run_time_keys();
    size_t i = 0;
    for (auto _ : state) {
        table.set_int(keys[i], static_cast<int>(i));
        i = i + 1 == keys.size() ? 0 : i + 1;
    }
}
BENCHMARK(BM_RunTimeKeyWrite);

void BM_MapSave(benchmark::State& state) {
    Hashtable table(0, 0, 54);
    fill(table);
    const std::string path = scratch_path();
    QuietStdout quiet;
    for (auto _ : state) {
        table.save(path);
    }
}
BENCHMARK(BM_MapSave)->Unit(benchmark::kMicrosecond);

void BM_MapLoad(benchmark::State& state) {
    const std::string path = scratch_path();
    QuietStdout quiet;
    {
        // The inner scope destroys the table that wrote the file before timing starts.
        Hashtable table(0, 0, 54);
        fill(table);
        table.save(path);
    }
    const std::uint64_t size = std::filesystem::file_size(path);
    for (auto _ : state) {
        // A new table for each pass makes every load start empty; its construction and destruction
        // are timed too.
        Hashtable table(0, 0, 54);
        table.load(path, size);
        benchmark::DoNotOptimize(table.get_number_cached(0, "progress_key_0"));
    }
}
BENCHMARK(BM_MapLoad)->Unit(benchmark::kMicrosecond);

}  // namespace
