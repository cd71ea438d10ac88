// Room "19+" of area "mountain", the dark cave of the mountain's boss: on
// each entry the boss fight switched on until the boss is beaten, the
// room's props made ready, and, once the battery of room 21 is in, the
// Eyethunk scene; after the battery the eyes and actors are held in their
// pose until the player walks far enough left, which saves the checkpoint
// and starts the boss scene once.
#include "game/definitions/values/demo.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/n_silver.h"
#include "game/definitions/values/object162.h"
#include "game/events/cutscenes/cutscenes.h"
#include "game/events/level/call_thunks.h"
#include "game/events/story_late/story_late.h"
#include "game/events/vocabulary/story_steps.h"

namespace mountain_dark_cave_cpp {

// One screen: how far the loose parts are lifted out of the way.
constexpr double kScreenHeight = 720;
// The generators stand full and running, dimmed to this grey.
constexpr Color kGeneratorTint{50, 50, 50, 0};
// The effects the fight darkens are hidden until "e_darknut" reaches full.
constexpr double kDarkFull = 255;
// The boss scene starts with the player this far left, walking on to x 2240.
constexpr double kBossSceneFromX = 2276;
constexpr double kBossSceneWalkTo = 2240;
constexpr double kFacingRight = 1;

bool boss_beaten(Frames& frames) { return progress(frames).has(kDarkCaveBoss); }
bool battery_in(Frames& frames) { return progress(frames).has(kMountainBattery21); }

void prepare_mountain_dark_cave_objects(Frames& frames) {
    each_instance(frames, kObject162List, [](Sprite& o) {
        const double kind = value(o, kObject162Kind);
        if (kind == kKindPart) o.set_y(o.exact_y - kScreenHeight);
        if (kind == kKindCyclingLight) set_value(o, kObject162LampLit, 1);
        if (kind == kKindGenerator) {
            set_value(o, kObject162GeneratorCharge, 1);
            set_value(o, kObject162GeneratorDisplay, 1);
            set_value(o, kObject162GeneratorDrain, 0);
            set_value(o, kObject162GeneratorRunning, kGeneratorOn);
            tint_with(o, kGeneratorTint);
        }
    });
    each_instance(frames, kEffectsList, [](Sprite& e) {
        if (value(e, kEffectsType) == kLightEffect) e.set_visible(true);
    });
}

void start_mountain_dark_cave_room(Frames& frames) {
    if (!boss_beaten(frames)) set_flag(frames, LevelFlag::kDarkCaveFight, true);
    prepare_mountain_dark_cave_objects(frames);
    if (battery_in(frames) && !boss_beaten(frames)) {
        working(frames).insert(kMakeEyethunk, 0);
        call_load_scene_scripts_1(frames, "mountain_eyethunk");
    }
}

void hide_dark_effects(Frames& frames) {
    if (working(frames).number(kDarkNut) >= kDarkFull) return;
    each_instance(frames, kEffectsList, [](Sprite& e) {
        if (value(e, kEffectsType) == kDarkCaveEffect) e.set_visible(false);
    });
}

void start_mountain_boss_scene(Frames& frames) {
    save_story_checkpoint(frames);
    story_steps::walk_player_to(frames, kBossSceneWalkTo);
    call_start_cutscene(frames, 1);
    progress(frames).insert(kDarkCaveBossStart, 1);
}

void hold_mountain_eyes(Frames& frames) {
    each_instance(frames, kSilverList, [](Sprite& eyes) {
        eyes.set_animation("Eye Stand");
        eyes.force_frame(1);
    });
    each_instance(frames, kDemoList, [](Sprite& actor) { set_value(actor, kDemoDirection, kFacingRight); });
    if (player_x(frames) <= kBossSceneFromX) start_mountain_boss_scene(frames);
}

}  // namespace mountain_dark_cave_cpp

void run_mountain_dark_cave(Frames& frames) {
    using namespace mountain_dark_cave_cpp;
    if (room_entry(frames)) start_mountain_dark_cave_room(frames);
    hide_dark_effects(frames);
    if (battery_in(frames) && !progress(frames).has(kDarkCaveBossStart)) hold_mountain_eyes(frames);
}
