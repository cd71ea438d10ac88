// Room "17+" of area "tower", the theater: its scene loaded and its stage
// placed on every entry, the theater scene arming the silver elevator of
// room "18+", and the "oedipus" fade that brings the hazard armours in as
// black silhouettes and then lightens them to their own colours.
#include <cmath>

#include "game/definitions/object_types.h"
#include "game/definitions/values/n_hazardarmor.h"
#include "game/definitions/values/object219.h"
#include "game/events/cutscenes/cutscenes.h"
#include "game/events/level/call_thunks.h"
#include "game/events/story_middle/story_middle.h"
#include "game/events/vocabulary/story_steps.h"

namespace tower_theater_room_cpp {

constexpr const char* kStage = "Animation,Default2,AnimFrame,41,Back,#Type,-222,#Cutscene,45,#FixHeight,136";
constexpr double kStageX = 1502;
constexpr double kStageY = 700;
// "tower_theater": triggered by the scene scripts, its cutscene started.
constexpr double kTheaterTriggered = 1;
constexpr double kTheaterStarted = 2;
// The stage's curtain tile, sent to the back.
constexpr const char* kCurtainTileset = "3";
constexpr int kCurtainFrame = 51;
// The audience below this line moves at its own pace.
constexpr double kAudienceFromY = 1124;
constexpr int kPaceDraws = 5;
constexpr float kSlowestPace = 4;
// The fade: black and fading in up to 100, lightening from 100 to 200.
constexpr double kFadeIn = 100;
constexpr double kFadeEnd = 200;
constexpr double kLighteningPerTick = 2.55;

void animate_tower_theater(Frames& frames) {
    each_instance(frames, kTileList, [](Sprite& tile) {
        if (tile.get_frame() == kCurtainFrame && tile.is_animation(kCurtainTileset)) tile.move_to_back();
    });
    if (progress(frames).has(kBlackTowerFlag)) return;
    each_instance(frames, kGroupNamedCharacters, [](Sprite& character) {
        if (character.get_y() >= kAudienceFromY) {
            character.set_animation_speed(static_cast<float>(random(kPaceDraws)) + kSlowestPace);
        }
    });
}

void tint_armours(Frames& frames, int grey) {
    each_instance(frames, kHazardArmorList,
                  [&](Sprite& armour) { armour.blend_color.set(grey, grey, grey, armour.blend_color.a); });
}

void tint_tower_hazardarmor(Frames& frames) {
    Store w = working(frames);
    const double fade = w.number(kOedipus);
    if (in_range(fade, kFadeIn, kFadeEnd)) {
        tint_armours(frames, double_to_int((fade - kFadeIn) * kLighteningPerTick));
    }
    if (fade >= kFadeEnd) {
        tint_armours(frames, 255);
        w.remove(kOedipus);
    }
}

}  // namespace tower_theater_room_cpp

void run_tower_theater_room(Frames& frames) {
    using namespace tower_theater_room_cpp;
    Store p = progress(frames);
    Store w = working(frames);
    if (room_entry(frames)) {
        call_load_scene_scripts_1(frames, "tower_theater");
        call_spawn_effects(frames, "Back", kStageX, kStageY, kStage);
        animate_tower_theater(frames);
    }
    if (p.number(kTowerTheater) == kTheaterTriggered) {
        p.insert(kTriggerSilver3, 1);
        p.set(kTowerTheater, kTheaterStarted);
        call_routine(frames, kFreezePlayer);
        call_start_cutscene_with_option(frames, 1, 0);
    }
    if (w.has(kOedipus)) {
        w.add(kOedipus, sixtieths());
        // The alpha follows the fade's whole ticks, clamped.
        const double percent = std::trunc(w.number(kOedipus));
        each_instance(frames, kHazardArmorList, [&](Sprite& armour) { set_opacity_percent(armour, percent); });
        tint_armours(frames, 0);
        tint_tower_hazardarmor(frames);
    }
    if (p.has(kTowerKeys) && w.has(kKeyGet)) call_mark_map_icon(frames, "tower+52+45+2");
}
