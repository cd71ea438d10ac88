/*
 * Carries out the player's part of a level tick, then the scripted scenes of the current room.
 * Control passes from the flag-gated updates to the active character's tool and the
 * animation-bound attacks, then to placing the sprites, and last to cutscenes and scene rules. The
 * steps talk through the player controller, the reference object, the level flags and the working
 * and progress stores, so their order counts: sprites are placed from values the earlier updates
 * wrote, and a scene can move the player afterwards.
 */
#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>

#include "game/definitions/named_variables.h"
#include "game/definitions/values/n_elro3.h"
#include "game/definitions/values/n_mina.h"
#include "game/definitions/values/object117.h"
#include "game/definitions/values/object140.h"
#include "game/definitions/values/object141.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object20.h"
#include "game/definitions/values/object233.h"
#include "game/definitions/values/object88.h"
#include "game/events/cutscenes/cutscenes.h"
#include "game/events/level/call_thunks.h"
#include "game/events/level/level_tick.h"
#include "game/events/level/routines.h"
#include "game/events/level_dispatch/level_dispatch.h"
#include "game/events/menus/menus.h"
#include "game/events/player_movement/player_movement.h"
#include "game/events/player_tools/player_tools.h"
#include "game/events/player_tools/wrench.h"
#include "game/events/vocabulary/selection_steps.h"
#include "game/events/vocabulary/vocabulary.h"
#include "runtime/text.h"
#include "runtime/text_holder.h"

namespace player_groups_cpp {

using Step = void (*)(Frames&);

// The overlay sprite 141 hangs this far above the player sprite.
constexpr int kOverlayLift = 48;

constexpr GatedGroup kPlayerGroups[] = {
    {LevelFlag::kPlayerDamage, update_player_damage},
    {LevelFlag::kPlayerMovement, update_player_movement},
    {LevelFlag::kPlayerWorld, update_player_world},
    {LevelFlag::kToolPickups, update_tool_pickups},
    {LevelFlag::kChargedSpecials, update_charged_specials},
    {LevelFlag::kElectricCharge, update_electric_charge},
};

double character(Frames& frames) { return value(player_controller(frames), kMotherCharacter); }
bool free_position(Frames& frames) { return value(player_controller(frames), kMotherFreePos) != 0.0; }

// An alpha through percent and back, in single precision, as the overlay
// sprites take it over.
int alpha_through_percent(int alpha) {
    // Full alpha survives exactly (255 to 100 to 255), while other values can end a hair off a
    // whole number before double_to_int. The clamp keeps the result within a byte, which the
    // callers' narrowing casts rely on.
    const float percent = static_cast<float>(alpha) / 255.0f * 100.0f;
    const float back = percent / 100.0f * 255.0f;
    return std::clamp(double_to_int(back), 0, 255);
}

// The step receives nothing but the frames, so it finds its sprites through the selection that
// narrow leaves on the list.
void run_on_animation(Frames& frames, int list, const char* animation, Step run) {
    const std::string name = animation;
    narrow(frames, list, [&](const Sprite& s) { return s.is_animation(name); }, [&] { run(frames); });
}

void place_overlay_sprites(Frames& frames) {
    Sprite& player = player_sprite(frames);
    Sprite& overlay140 = first_sprite(frames, kOverlay140List);
    Sprite& overlay141 = first_sprite(frames, kOverlay141List);
    overlay140.set_position(player.exact_x, player.exact_y);
    // The width is set afresh from the image on each call, so the doubling does not build up from
    // tick to tick.
    overlay141.set_width(2.0f * static_cast<float>(overlay141.get_image_width()));
    overlay141.set_position(value(overlay141, kOverlayOffsetX) + player.x,
                            player.y - kOverlayLift + value(overlay141, kOverlayOffsetY));
    overlay140.move_behind(player);
    overlay141.move_behind(player);
    // Both overlays take the player's alpha, so they fade together with the player sprite.
    const int alpha = alpha_through_percent(player.blend_color.a);
    overlay140.blend_color.a = static_cast<std::uint8_t>(alpha);
    overlay141.blend_color.a = static_cast<std::uint8_t>(alpha);
    const Sprite& controller = player_controller(frames);
    // In water the overlay turns with the swim angle, and its width takes the sign of the
    // direction: an image 32 wide gives 64 for direction 1 and -64 for -1. This has to follow the
    // plain width above, which it replaces. Out of water the angle is left as it was.
    if (value(controller, kMotherWater) == 1.0) {
        overlay141.set_direction(static_cast<float>(value(controller, kMotherSwimAngle3)));
        overlay141.set_width(2.0f * static_cast<float>(overlay141.get_image_width()) *
                             static_cast<float>(value(controller, kMotherDirection)));
    }
}

// How a scene rule reads the room id.
enum class RoomTest { kAny, kExact, kNumber };

// NaN equals nothing, itself included, so it can't clash with a real stage; it must be tested with
// isnan, as == would fail.
constexpr double kAnyStage = std::numeric_limits<double>::quiet_NaN();

// A scene group and the area, room and scene stage (the reference object's
// value 24) it runs in. Each rule reads them anew, so that a scene that
// moves the stage on lets the next rule see it in the same tick.
struct SceneRule {
    std::string_view area;
    RoomTest room_test;
    // Read by kExact alone and compared whole, plus sign included.
    std::string_view room;
    // Read by kNumber alone; the other rules leave it at 0.
    int room_number;
    double stage;
    Step run;
};

// Rows are tried from top to bottom and more than one may run in a tick. Rows for successive
// stages of a room stand in rising order, so if house room "1+" moves from stage 0 to 1 in its
// first row, the stage 1 row runs in the same tick; the reverse order would delay it by one.
constexpr SceneRule kSceneRules[] = {
    {"blocky", RoomTest::kExact, "2+", 0, kAnyStage, run_scene_blocky_2},
    {"house", RoomTest::kExact, "1+", 0, 0, run_scene_house_1},
    {"blocky", RoomTest::kExact, "5+", 0, kAnyStage, run_scene_blocky_5},
    {"house", RoomTest::kExact, "1+", 0, 1, run_scene_house_1_npcs},
    {"blocky", RoomTest::kExact, "11+", 0, kAnyStage, run_scene_blocky_11},
    {"house", RoomTest::kExact, "2+", 0, kAnyStage, run_scene_house_2},
    {"blocky", RoomTest::kExact, "12+", 0, kAnyStage, run_scene_blocky_12},
    {"blocky", RoomTest::kExact, "13+", 0, kAnyStage, run_scene_blocky_13},
    {"house", RoomTest::kExact, "3+", 0, kAnyStage, run_scene_house_3},
    {"desert", RoomTest::kAny, "", 0, kAnyStage, run_scene_desert},
    {"desert", RoomTest::kNumber, "", 23, 1, run_scene_desert_royalty},
    {"desert", RoomTest::kNumber, "", 23, 2, run_scene_demo_end},
    {"house", RoomTest::kExact, "5+", 0, 1, run_scene_house_5},
    {"house", RoomTest::kExact, "5+", 0, 2, run_scene_helicopter},
    {"isi", RoomTest::kAny, "", 0, kAnyStage, run_isi_scenes},
};

bool scene_applies(Frames& frames, const SceneRule& rule) {
    const Sprite& controller = level_controller(frames);
    if (string(controller, kLevelControllerStrArea) != rule.area) return false;
    const std::string& room = string(controller, kLevelControllerStrRoom);
    switch (rule.room_test) {
        case RoomTest::kAny:
            break;
        case RoomTest::kExact:
            if (room != rule.room) return false;
            break;
        case RoomTest::kNumber:
            // Just the part before the first plus sign counts: "23+" and "23+4" both give 23,
            // where an exact test would tell them apart.
            if (string_to_int(get_token(room, 1, "+")) != rule.room_number) return false;
            break;
    }
    return std::isnan(rule.stage) || value(reference_object(frames), kReferenceRoomScene) == rule.stage;
}

}  // namespace player_groups_cpp

void run_player_groups(Frames& frames) {
    using namespace player_groups_cpp;
    narrow(
        frames, kEffectsList, [](const Sprite& e) { return value(e, kEffectsType) == kLightEffect; },
        [&] {
            call_routine<kEffectsList>(frames, kEffects50PlayerStep);
        });
    run_gated_groups(frames, kPlayerGroups);
    Store w = working(frames);
    // Each of these tests reads the character anew, so an update that switches character lets a
    // later test in the same tick act on the new one.
    if (character(frames) == 0.0) {
        w.remove(kBirdstomp);
        update_wrench_tool(frames);
    }
    // Cleared after the gated groups and the wrench but before the gun and the sword; a mark set
    // later in the tick lasts until this point of the next one.
    if (w.has(kDetonatored)) w.remove(kDetonatored);
    if (character(frames) == 1.0) update_gun_tool(frames);
    if (character(frames) == 2.0) update_sword_tool(frames);
    // These three depend on the animation being played and not on the character number.
    run_on_animation(frames, kMinaList, "Melee", update_shotgun_melee);
    run_on_animation(frames, kElro3List, "Sword Attack", update_sword_attack);
    run_on_animation(frames, kElro3List, "Sword Block", update_sword_block);
    if (value(player_controller(frames), kMotherMove1) == kStateGroundPound) {
        narrow_each_counted(
            frames, kObject162List, [](const Sprite& zone) { return value(zone, kObject162Kind) == 1.0; },
            [&](Sprite& zone) { carry_attached_objects(frames, zone); });
    }
    if (flag(frames, LevelFlag::kPlayerAnimationState)) update_player_animation_state(frames);

    // Position values are settled by now, so the controller is rounded to whole pixels first and
    // the sprites are placed after it.
    Sprite& controller = player_controller(frames);
    controller.set_position(round_nearest(value(controller, kMotherX)), round_nearest(value(controller, kMotherY)));
    // While the free position value is set, the sprites keep whatever place something else gave
    // them.
    if (!free_position(frames)) place_player_sprites(frames);
    place_overlay_sprites(frames);

    if (flag(frames, LevelFlag::kHitboxLifetimes)) update_hitbox_lifetimes(frames);
    if (progress(frames).has(kSkippedToRoom) && global(frames, kGlobalRoomStarted) > 0) resume_skipped_scene(frames);
    if (w.has(kCutscene)) run_cutscene_script(frames);
    if (flag(frames, LevelFlag::kRoomScenes)) run_room_scenes(frames);
    // Tested after the scenes ran, so a stage above 0 opens a closed group from the next tick on.
    // Nothing in this function closes it again.
    if (value(reference_object(frames), kReferenceRoomScene) > 0) set_flag(frames, LevelFlag::kRoomScenes, true);
    // Placed a second time because the cutscene and scene steps above may have moved the player.
    if (!free_position(frames)) place_player_sprites(frames);
    if (character(frames) != 0.0) {
        Sprite& player = player_sprite(frames);
        // Cleared at the end of the tick for characters other than 0, after the steps above had
        // their chance to read it.
        set_value(player, kRobinShooting, 0);
        if (value(player_controller(frames), kMotherCharacter2) == 0.0) player.set_visible(false);
    }
}

void run_room_scenes(Frames& frames) {
    using namespace player_groups_cpp;
    Sprite& reference = reference_object(frames);
    // The pause is worked out anew each tick: dropped here, then raised below if a text is still
    // open. A clock hold other than 0 keeps an existing pause standing even with no text open.
    if (value(reference, kReferenceDialoguePause) == 1.0 && value(reference, kReferenceClockHold) == 0.0) {
        set_value(reference, kReferenceDialoguePause, 0);
    }
    narrow(
        frames, kTextList,
        [](const Sprite& o) {
            // A text counts as open while it has a positive id and is neither counting down to
            // close nor marked for removal.
            return value(o, kTextId) > 0 && value(o, kTextCloseCountdown) == 0.0 && value(o, kTextKill) == 0.0;
        },
        [&] { set_value(reference, kReferenceDialoguePause, 1); });
    // Runs after the pause is settled, so the scenes see this tick's value.
    for (const SceneRule& rule : kSceneRules) {
        if (scene_applies(frames, rule)) rule.run(frames);
    }
    // Written after the rules, so the text shows the pause and clock as the scenes left them.
    each_instance<TextHolder>(frames, kOverlayTextList, [&](TextHolder& text) {
        text.text = concat_number(number_to_string(value(reference, kReferenceDialoguePause)) + " , ",
                                  value(reference, kReferenceSceneClock));
    });
}
