// The one entry through which the story of every area runs, each tick of
// frame "Level": the demo rules and the area dispatch with the rules every
// area shares.
#include <string>

#include "game/definitions/values/demo.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/n_royal.h"
#include "game/definitions/values/object233.h"
#include "game/definitions/values/robin.h"
#include "game/events/level_dispatch/level_dispatch.h"
#include "game/events/rooms/rooms.h"
#include "game/events/story_late/story_late.h"
#include "game/events/story_middle/story_middle.h"
#include "game/events/story_opening/story_opening.h"
#include "game/events/title/title.h"
#include "game/events/vocabulary/room_tests.h"

namespace story_root_cpp {

struct AreaStory {
    const char* area;
    void (*run)(Frames&);
};
// Whole, case-sensitive names, tested anew before each call; the summon
// scene comes between the two halves.
constexpr AreaStory kAreasBeforeSummon[] = {
    {"blocky", run_story_blocky}, {"house", run_story_house}, {"desert", run_story_desert},
    {"isi", run_story_isi},       {"strait", run_story_strait}, {"wood", run_story_wood},
    {"tower", run_story_tower},
};
constexpr AreaStory kAreasAfterSummon[] = {
    {"mountain", run_story_mountain}, {"concern", run_story_concern}, {"concernb", run_story_concernb},
    {"city", run_story_city},         {"midway", run_story_midway},   {"descent", run_story_descent},
};
constexpr const char* kSummonAnimation = "Summon";
constexpr double kZinaidaActorId = 447;
// The "-midway" rule keeps the player sprite from standing idle at 0.
constexpr double kMidwayIdle = 10;
// The banner counter at which the Fitzroy path opens.
constexpr double kBannersForFitzroy = 6;

template <std::size_t N>
void run_area_stories(Frames& frames, const AreaStory (&stories)[N]) {
    for (const AreaStory& story : stories) {
        if (string(level_controller(frames), kLevelControllerStrArea) == story.area) story.run(frames);
    }
}

void run_story_for_area(Frames& frames) {
    run_area_stories(frames, kAreasBeforeSummon);
    if (value(player_controller(frames), kMotherCutscene) == 1.0) {
        select_where(
            frames, kRoyalList, [](const Sprite& royal) { return royal.get_animation_name() == kSummonAnimation; },
            [&] { run_summon_scene(frames); });
    }
    run_area_stories(frames, kAreasAfterSummon);
    Store p = progress(frames);
    if (room_entry(frames)) {
        set_global(frames, kGlobalScratch3, 0);
        run_leticia_banner(frames);
    }
    Sprite& robin = player_sprite(frames);
    if (p.has(kMidwayFlag) && value(robin, kRobinIdle) == 0.0) set_value(robin, kRobinIdle, kMidwayIdle);
    select_where(frames, kDemoList, value_equals(kDemoId, kZinaidaActorId), [&] { run_zinaida_scene(frames); });
    if (room_entry(frames) && p.number(kLeticiaNoBanner) == 1.0) run_banner_rules(frames);
    if (room_entry(frames) && !p.has(kLeticiaDone) && p.number(kLeticiaBanner) >= kBannersForFitzroy) {
        p.insert(kLeticiaDone, 1);
        p.insert(kFitzroyPath, 1);
    }
}

}  // namespace story_root_cpp

void run_story(Frames& frames) {
    using namespace story_root_cpp;
    if (global(frames, kGlobalBuildSwitch) == kDemoBuild) update_button_prompts(frames);
    if (flag(frames, LevelFlag::kStoryDispatch)) run_story_for_area(frames);
    if (working(frames).has(kEndDemo)) end_demo(frames);
    if (global(frames, kGlobalBuildSwitch) == kDemoBuild && room_entry(frames)) start_demo(frames);
    Store p = progress(frames);
    if (p.has(kStartDemo) && p.number(kStartDemo) < kDemoIntroEnd) run_demo_intro(frames);
}
