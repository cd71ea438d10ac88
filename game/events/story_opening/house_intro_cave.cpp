// The cave of the game's opening (house room 29): the "introcave" scene,
// whose keys bring electric sparks ("electrico"), a trembling sprite
// ("shakeo") and the move to "blocky" room 2.
#include "game/definitions/creators.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/object219.h"
#include "game/definitions/values/object233.h"
#include "game/events/cutscenes/cutscenes.h"
#include "game/events/level/call_thunks.h"
#include "game/events/story_opening/story_opening.h"
#include "game/events/vocabulary/room_tests.h"
#include "game/events/vocabulary/story_steps.h"

namespace house_intro_cave_cpp {

using namespace room_tests;
using namespace story_steps;

constexpr double kFadingCaveEffect = 20994;
// Compared only after a spark has been made, so the call that finds the number at 200 or more
// still spawns one last spark before the key goes.
constexpr double kSparksEnd = 200;
// This transition has five tokens, not six.
constexpr const char* kBlockyHome = "99,blocky,2+,1,1";

// Places the spark 0 to 1279 right of the reference object, while its y is absolute, from 310 to
// 509.
void spawn_spark(Frames& frames) {
    const int dy = random(200);
    const int dx = random(1280);
    Sprite& spark = spawn_at(frames, create_Effects, reference_object(frames).get_x() + dx, 310 + dy, kLayerBack);
    set_up_speck(spark, 3);
}

void run_room(Frames& frames) {
    Store w = working(frames);
    if (room_entry(frames)) {
        call_load_scene_scripts_1(frames, "introcave");
        call_start_cutscene_with_option(frames, 1, 0);
        take_control(frames);
    }
    narrow_each(
        frames, kEffectsList,
        [](const Sprite& e) {
            return value(e, kEffectsType) == kFadingCaveEffect && value(e, kEffectsSubOpacity) != 0 &&
                   value(e, kEffectsOpacity) >= 25;
        },
        [](Sprite& e) { set_value(e, kEffectsSubOpacity, 0); });
    // The timer is asked first, so it is consulted on each call even while the key is absent. This
    // function only reads the key's number and does not raise it.
    if (every(frames, LevelTimer::kIntroCaveSparks, 0.1) && w.has(kElectrico)) {
        spawn_spark(frames);
        if (w.number(kElectrico) >= kSparksEnd) w.remove(kElectrico);
    }
    // The key stays in place here, so y is drawn again on each call. Setting it from 334 to 338,
    // not adding to it, keeps the sprite from drifting.
    if (w.has(kShakeo)) {
        narrow_each(
            frames, kTileList,
            [](const Sprite& s) { return (s.get_frame() == 58 || s.get_frame() == 59) && s.is_animation("5"); },
            [](Sprite& s) { s.set_y(334 + random(5)); });
    }
    if (w.has(kGoRoom)) {
        // Taken away before the request, so one key gives one transition.
        w.remove(kGoRoom);
        request_room_transition(frames, kBlockyHome);
    }
}

}  // namespace house_intro_cave_cpp

void run_house_intro_cave_room(Frames& frames) { house_intro_cave_cpp::run_room(frames); }
