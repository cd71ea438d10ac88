// A dialogue line of n glyph items, each a letter, as the dialogue box
// handles it: built from its table row with the button items looked for
// (talk command "buttons"), typed whole in the box's first tick, then shown
// all at once by a confirm; and the text conversion of a marked-up text of
// n characters. Each runs in time linear in n: the complexity line that
// Google Benchmark prints for each should read N, not N^2. A line of more
// than kMaxBoxLetters letters is cut there: its time and the letters it
// makes stay those of a line at the bound, however long it is.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

#include "bench/level_frame.h"
#include "game/definitions/creators.h"
#include "game/definitions/values/object117.h"
#include "game/definitions/values/object163.h"
#include "game/definitions/values/object174.h"
#include "game/definitions/values/object220.h"
#include "game/definitions/values/object261.h"
#include "game/definitions/values/object88.h"
#include "game/events/hud/hud.h"
#include "game/events/vocabulary/vocabulary.h"
#include "runtime/array.h"

namespace dialogue_line_bench {

// n items of one letter glyph, joined as a glyph list is.
std::string glyph_items(int n) {
    std::string items;
    for (int i = 0; i < n; ++i) items += i == 0 ? "41" : "|41";
    return items;
}

void destroy_all(Frames& frames, int list) {
    each_instance<FrameObject>(frames, list, [](FrameObject& o) { o.destroy(); });
}

// Opens, types and shows the line of row 1 once per iteration; every
// letter it makes is checked to be there.
void time_dialogue_line(benchmark::State& state, int n) {
    LevelFrame level;
    Frames& frames = level.frames;
    auto* table = static_cast<Array*>(create_object_by_id(kDialogueTableList, 0, 0));
    frames.place_instance(table, frames.layer(kLayerHud));
    table->resize(1, 3, 1);
    table->set_string_2d(1, 1, "34|35");
    table->set_string_2d(1, 2, glyph_items(n));
    table->set_string_2d(1, 3, "buttons");
    set_flag(frames, LevelFlag::kLevelGroups, true);
    set_flag(frames, LevelFlag::kDialogueBox, true);
    set_global(frames, kGlobalRoomStarted, 1);
    set_global(frames, kGlobalPause, 0);
    const int letters = std::min(n, kMaxBoxLetters);
    for (auto _ : state) {
        Sprite& box = spawn_at(frames, create_object_88, 300, 200, kLayerHud);
        set_value(box, kTextLineId, 1);
        frames.commit_new_instances();
        update_dialogue_box(frames);
        frames.commit_new_instances();
        set_value(box, kTextRevealAll, 1);
        update_object163_timers(frames);
        state.PauseTiming();
        if (value(box, kTextItemsLeft) != kTypingDone || value(box, kTextHiddenLetters) > 0 ||
            frames.list(kLetterList).instance_count() != letters) {
            state.SkipWithError("the line was not typed and shown whole up to the letter bound");
        }
        for (int list : {kTextList, kLetterList, kPanelList, kHudItemList}) destroy_all(frames, list);
        frames.process_destroy_queue();
        state.ResumeTiming();
    }
    state.SetComplexityN(n);
}

void BM_DialogueLineTypedAndShown(benchmark::State& state) { time_dialogue_line(state, static_cast<int>(state.range(0))); }
BENCHMARK(BM_DialogueLineTypedAndShown)
    ->RangeMultiplier(2)
    ->Range(1 << 9, kMaxBoxLetters)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

// Lines past the bound, up to the 350,000 letters of a 1 MB table cell.
void BM_DialogueLineCut(benchmark::State& state) { time_dialogue_line(state, static_cast<int>(state.range(0))); }
BENCHMARK(BM_DialogueLineCut)
    ->Arg(2 * kMaxBoxLetters)
    ->Arg(4 * kMaxBoxLetters)
    ->Arg(8 * kMaxBoxLetters)
    ->Arg(350000)
    ->Unit(benchmark::kMillisecond);

void BM_TextConversion(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    LevelFrame level;
    Frames& frames = level.frames;
    // Letters, a tag that takes its arguments from the whole text, line breaks.
    std::string source;
    while (static_cast<int>(source.size()) < n) source += "Abc {next} de\n";
    source.resize(static_cast<std::size_t>(n));
    set_string(reference_object(frames), kReferenceStrTextSource, source);
    for (auto _ : state) {
        type_whole_text(frames);
        benchmark::DoNotOptimize(string(reference_object(frames), kReferenceStrGlyphList).size());
    }
    state.SetComplexityN(n);
}
BENCHMARK(BM_TextConversion)->RangeMultiplier(2)->Range(1 << 14, 1 << 17)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace dialogue_line_bench
