// The story root of the village hub: which room groups run this tick, in a
// fixed order, and the darkening tint of the village backdrops that a room
// group asks for.
#include <string>

#include "game/definitions/values/object117.h"
#include "game/definitions/values/object180.h"
#include "game/definitions/values/object181.h"
#include "game/definitions/values/object182.h"
#include "game/definitions/values/object183.h"
#include "game/definitions/values/object91.h"
#include "game/definitions/values/scroll.h"
#include "game/events/story_opening/story_opening.h"
#include "game/events/vocabulary/room_tests.h"
#include "runtime/color.h"
#include "runtime/value.h"

namespace story_house_cpp {

using namespace room_tests;

// The home room's camera stays on its one screen.
constexpr double kHomeCameraX = 640;
// The stage of "village17" at which the crawl past the group runs.
constexpr double kCrawlStage = 10;
constexpr const char* kIvoryAnimation = "Ivory Color";

// Each list that apply_darkening_tint walks has its own colour, and list 181 has two: objects
// under rule 1 get the lighter one, 107, 80, 80 against 85, 68, 68.
constexpr Color kTint180{110, 102, 102, 255};
constexpr Color kTint183{121, 101, 103, 255};
constexpr Color kTint181{85, 68, 68, 255};
constexpr Color kTint181Rule1{107, 80, 80, 255};
constexpr Color kTint182{123, 95, 105, 255};
// Sky sprites on this frame or later are gone in the dark.
constexpr int kLastDarkFrame = 4;

// Left limit, right limit and forced x all get 640, which leaves the camera a range of zero width.
// The values are written again on each tick this step runs, before the room's own code, so
// run_house_home_room starts from a pinned camera.
void run_home_room(Frames& frames) {
    Sprite& cam = camera(frames);
    set_value(cam, kScrollLeft, kHomeCameraX);
    set_value(cam, kScrollRight, kHomeCameraX);
    set_value(cam, kScrollForceX, kHomeCameraX);
    run_house_home_room(frames);
}

// Puts the scene timer back to 0 on each tick it runs, so the timer cannot build up while the
// crawl stage lasts. The weather string is rebuilt from the player's present x, a comma and 640,
// so its first part follows the player and its second stays fixed. Both must be in place before
// the scene code runs.
void run_crawl(Frames& frames) {
    set_value(reference_object(frames), kReferenceSceneTimer3, 0);
    const std::string x = number_to_string(player_pixel_x(frames));
    set_string(level_controller(frames), kLevelControllerStrWeather, x + "," + number_to_string(kHomeCameraX));
    run_house_crawl_scene(frames);
}

// Its step in kSteps tests for the pause but for no room, so the sparkles run wherever such an
// object stands in this area.
void run_ivory_sparkles(Frames& frames) {
    narrow(frames, kObject91List, [](const Sprite& s) { return s.is_animation(kIvoryAnimation); },
           [&] { emit_ivory_sparkles(frames); });
}

// Works on the instances that exist at the moment of the call. Objects created afterwards keep
// their own colour until darkening is asked for again.
void apply_darkening_tint(Frames& frames) {
    each_instance<FrameObject>(frames, kObject180List, [](FrameObject& o) { tint_with(o, kTint180); });
    each_instance<FrameObject>(frames, kObject183List, [](FrameObject& o) { tint_with(o, kTint183); });
    each_instance<FrameObject>(frames, kObject181List, [](FrameObject& o) { tint_with(o, kTint181); });
    // Must follow the pass over the whole of list 181: objects with rule 1 go through both calls,
    // and the later one has to be theirs.
    narrow_each<FrameObject>(frames, kObject181List, value_equals(kObject181Rule, 1), [](FrameObject& o) { tint_with(o, kTint181Rule1); });
    // The three passes over list 182 split it by frame without overlap: frames below 4 are tinted,
    // frames above 4 are destroyed, and frame 4 itself is destroyed by the last pass. A sprite on
    // frame 3 stays and darkens, one on frame 4 goes.
    narrow_each<Sprite>(frames, kObject182List, [](const Sprite& s) { return s.get_frame() < kLastDarkFrame; },
                        [](Sprite& s) { tint_with(s, kTint182); });
    narrow_each<Sprite>(frames, kObject182List, [](const Sprite& s) { return s.get_frame() > kLastDarkFrame; },
                        [](Sprite& s) { s.destroy(); });
    narrow_each<Sprite>(frames, kObject182List, [](const Sprite& s) { return s.get_frame() == kLastDarkFrame; },
                        [](Sprite& s) { s.destroy(); });
}

// The request key is removed first, so one request darkens once and the step's test fails on the
// next tick. The step stands after the room 19 group and before the room 20 group: a request made
// by an earlier step is served in the same tick, one made by a later step waits for the next.
void darken(Frames& frames) {
    Store w = working(frames);
    w.remove(kDarkening);
    w.insert(kMakeDark2, 0);
    apply_darkening_tint(frames);
}

// Runs at the entry of whichever room the player comes into, ahead of the ending room's step, so
// that step starts with both flags down on its first tick.
void close_epilogue_groups(Frames& frames) {
    set_flag(frames, LevelFlag::kEndResults, false);
    set_flag(frames, LevelFlag::kEndingSequence, false);
}

// Shared by two steps, so the home room and the return to it cannot disagree about which room is
// meant. With the midway flag set both run, the camera pin first.
bool home(Frames& f) { return room_token_is(f, "1"); }

// Walked in order; every step whose test holds runs in the same tick, so
// room "2+" runs the village, the crawl and the town in that order.
constexpr RoomStep kSteps[] = {
    {home, run_home_room},
    {[](Frames& f) { return home(f) && progress(f).has(kMidwayFlag); }, run_house_home_return},
    {[](Frames& f) { return room_is(f, "2+"); }, run_house_village_room},
    {[](Frames& f) { return !game_paused(f) && progress(f).number(kVillage17) == kCrawlStage && room_is(f, "2+"); },
     run_crawl},
    {[](Frames& f) { return room_is(f, "2+"); }, run_house_town_room},
    {[](Frames& f) { return room_is(f, "3+"); }, run_house_ferry_room},
    {[](Frames& f) { return room_is(f, "4+"); }, run_house_mechanic_room},
    {[](Frames& f) { return room_is(f, "5+"); }, run_train_ride_story},
    {[](Frames& f) { return room_is(f, "6+"); }, run_alien_room_story},
    {[](Frames& f) { return room_is(f, "7+"); }, run_ferrier_house_story},
    {[](Frames& f) { return room_is(f, "8+"); }, run_minasamba_room_story},
    {[](Frames& f) { return room_is(f, "9+"); }, run_warp_room_story},
    {[](Frames& f) { return room_is(f, "10+"); }, run_ticket_path_story},
    {[](Frames& f) { return !game_paused(f); }, run_ivory_sparkles},
    {[](Frames& f) { return room_is(f, "17+"); }, run_dark_elevator_room_story},
    {[](Frames& f) { return room_is(f, "18+"); }, run_dark_battle_room_story},
    {[](Frames& f) { return room_is(f, "19+"); }, run_black_rain_room_story},
    {[](Frames& f) { return working(f).has(kDarkening); }, darken},
    {[](Frames& f) { return room_is(f, "20+"); }, run_house_launch_room},
    {[](Frames& f) { return room_is(f, "21+"); }, run_house_shuttle_room},
    {[](Frames& f) { return room_is(f, "22+"); }, run_house_night_room},
    {[](Frames& f) { return room_is(f, "23+"); }, run_house_cave_end_room},
    {[](Frames& f) { return room_is(f, "24+"); }, run_house_forest_room},
    {room_entry, close_epilogue_groups},
    {[](Frames& f) { return room_is(f, "25+"); }, run_house_ending_room},
    {[](Frames& f) { return room_is(f, "27+"); }, run_house_duel_room},
    {[](Frames& f) { return room_is(f, "28+"); }, run_house_test_talk_room},
    {[](Frames& f) { return room_is(f, "29+"); }, run_house_intro_cave_room},
};

}  // namespace story_house_cpp

void run_story_house(Frames& frames) { room_tests::run_room_steps(frames, story_house_cpp::kSteps); }
