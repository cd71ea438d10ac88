// The house story's one shared routine: in the warp room it marks a warp
// destination as shown in "warps", together with the first entry.
#include <string>

#include "game/definitions/values/object233.h"
#include "game/events/level/shared_routines.h"
#include "game/events/vocabulary/vocabulary.h"
#include "runtime/text.h"

namespace story_house_routine_cpp {

constexpr const char* kWarpRoom = "9+";
constexpr const char* kShown = "1";

bool open(Frames& frames) {
    return flag(frames, LevelFlag::kLevelGroups) && flag(frames, LevelFlag::kStoryDispatch) &&
           !working(frames).has(kMenusOff) && string(level_controller(frames), kLevelControllerStrArea) == "house";
}

// Every entry of the old list (in global Value 24 meanwhile) is kept but
// the first and the one numbered `warp`; global 0 counts the entries.
void mark_warp_shown(Frames& frames, int warp) {
    static const std::string comma = ",";
    Store p = progress(frames);
    Value& old_list = global_value(frames, kGlobalValueScratch24);
    old_list.set_string(p.text(kWarps));
    const std::string old = old_list.to_string();
    const int entries = count_tokens(old, comma);
    TokenCursor tokens(old, comma);
    std::string rebuilt;
    set_global(frames, kGlobalCounter, 0);
    for (int k = 1; k <= entries; ++k) {
        set_global(frames, kGlobalCounter, k);
        if (k > 1) rebuilt += comma;
        rebuilt += (k == 1 || k == warp) ? std::string(kShown) : tokens.token(k);
    }
    p.set_text(kWarps, rebuilt);
}

}  // namespace story_house_routine_cpp

void run_story_house_routine(Frames& frames) {
    using namespace story_house_routine_cpp;
    if (!open(frames)) return;
    if (room_id(frames) == kWarpRoom) {
        mark_warp_shown(frames, double_to_int(frames.params.number(1)));
    }
}
