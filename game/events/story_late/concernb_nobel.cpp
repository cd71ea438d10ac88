// Room "26+" of area "concernb": the vanisher fight against Nobel, with gas.
// Until the introduction has started every entry reloads the room's two
// scenes and empties the working store; the introduction saves a checkpoint
// in the room's upper left part. The cues of the scenes and the fight start
// and end the gas challenge, clear the gas, hand over the pass card, save a
// delayed checkpoint and skip the closing scene; while a scene runs, its
// effects mirror Nobel's facing and show or hide Nobel.
#include "game/definitions/creators.h"
#include "game/definitions/values/n_nobel.h"
#include "game/definitions/values/object117.h"
#include "game/definitions/values/object193.h"
#include "game/definitions/values/object246.h"
#include "game/events/cutscenes/cutscenes.h"
#include "game/events/level/call_thunks.h"
#include "game/events/story_late/story_late.h"
#include "game/events/vocabulary/story_steps.h"

namespace concernb_nobel_cpp {

constexpr double kIntroToX = 1830;
constexpr double kIntroAboveY = 1184;
constexpr double kIntroWalkTo = 1568;
// Global value 76 at 0 refills the health at the checkpoint; at 2 the pass
// card also clears the health challenge.
constexpr double kRefillDifficulty = 0;
constexpr double kNoChargeDifficulty = 2;

// The gas challenge's blocker, tile and smoke.
constexpr double kBlockerTag = -923;
constexpr double kBlockerX = 1728;
constexpr double kBlockerY = 1184;
constexpr double kBlockerSize = 64;
constexpr const char* kBlockerTileset = "4";
constexpr int kBlockerFrame = 66;
constexpr const char* kGasSmoke = "#Value2,15,#Value1,6,!String,Smoke 2,#Value8,100";
constexpr double kGasSound = 90;

// The gas's effects, the fight's stars, and the doors raised by the gas's end.
constexpr int kGasEffectFrame = 107;
constexpr double kDoorsRise = 192;

constexpr double kCheckingPointDelay = 10;
// The closing scene's window, by the choice made earlier, and its end.
struct SkipWindow {
    double after;
    double to;
};
constexpr SkipWindow kShotContraSkip{310, 410};
constexpr SkipWindow kSparedContraSkip{330, 430};

void start_concernb_nobel(Frames& frames) {
    if (room_entry(frames)) {
        call_load_scene_scripts_2(frames, "eastcon_nobel", "eastcon_nobel2");
        working(frames).table().clear();
    }
    if (player_x(frames) > kIntroToX || player_y(frames) >= kIntroAboveY) return;
    save_story_checkpoint(frames);
    call_start_cutscene_with_option(frames, 1, 0);
    progress(frames).insert(kNobelFlag, 1);
    story_steps::walk_player_to(frames, kIntroWalkTo);
    if (global(frames, kGlobalDifficulty) == kRefillDifficulty) {
        set_value(reference_object(frames), kReferenceHealth, 100);
    }
}

bool is_blocker_tile(const Sprite& tile) {
    return tile.is_animation(kBlockerTileset) && tile.get_frame() == kBlockerFrame;
}
bool is_blocker(const FrameObject& block) { return value(block, kSolidBlockTag) == kBlockerTag; }

void start_concernb_gas_challenge(Frames& frames) {
    Sprite& blocker = spawn_at(frames, create_object_246, kBlockerX, kBlockerY, kLayerSprites);
    set_value(blocker, kSolidBlockTag, kBlockerTag);
    set_width(blocker, kBlockerSize);
    set_height(blocker, kBlockerSize);
    Sprite& tile = spawn_at(frames, create_object_219, kBlockerX, kBlockerY, kLayerFront);
    tile.set_animation(kBlockerTileset);
    tile.force_frame(kBlockerFrame);
    call_spawn_randoms(frames, kFrontLayerName, 1760, 1216, kGasSmoke);
    call_play_sound(frames, kGasSound, 0.8, 1760, 0);
}

void end_gas_fight(Frames& frames) {
    set_value(reference_object(frames), kReferenceHealth, 100);
    call_start_cutscene_with_option(frames, 2, 0);
    call_routine(frames, kResetPlayerState);
    call_routine(frames, kFreezePlayer);
    each_instance(frames, kEffectsList, [](Sprite& e) {
        if (value(e, kEffectsType) == kEnemyStarsEffect) e.destroy();
    });
}

void clear_concernb_gas(Frames& frames) {
    each_instance(frames, kObject193List, [](FrameObject& strip) { strip.destroy(); });
    each_instance(frames, kEffectsList, [](Sprite& e) {
        if (e.is_animation("Default2") && e.get_frame() == kGasEffectFrame) e.destroy();
    });
    each_instance(frames, kObject162List, [](Sprite& door) {
        if (is_concern_door(door)) place_concernb_door(door, door.exact_y - kDoorsRise);
    });
    each_instance(frames, kTileList, [](Sprite& tile) {
        if (is_blocker_tile(tile)) tile.destroy();
    });
    each_instance(frames, kSolidBlockList, [](Sprite& block) {
        if (is_blocker(block)) block.destroy();
    });
}

void start_gas_fight(Frames& frames) {
    working(frames).insert(kChallengeGas, 0);
    set_flag(frames, LevelFlag::kVanisherFight, true);
    start_concernb_gas_challenge(frames);
}

void take_gas(Frames& frames) {
    set_value(player_sprite(frames), kRobinIdle, 0);
    clear_concernb_gas(frames);
}

void give_concernb_passcard(Frames& frames) {
    working(frames).remove(kChallengeGas);
    if (global(frames, kGlobalDifficulty) == kNoChargeDifficulty) working(frames).insert(kChallengeHp, 0);
    request_item_notice(frames, "5,10,3058,0");
    set_value(player_sprite(frames), kRobinIdle, 0);
}

void save_concernb_checkingpoint(Frames& frames) {
    Store w = working(frames);
    w.add(kCheckingPoint, sixtieths());
    if (w.number(kCheckingPoint) < kCheckingPointDelay) return;
    save_story_checkpoint(frames);
    w.remove(kCheckingPoint);
}

void skip_concernb_nobel_scene(Frames& frames) {
    const SkipWindow& window = progress(frames).has(kShotAContra) ? kShotContraSkip : kSparedContraSkip;
    const double clock = working(frames).number(kCutscene);
    if (clock > window.after && clock < window.to) jump_cutscene(frames, window.to);
}

void toggle_concernb_nobel_visibility(Frames& frames) {
    narrow(frames, kEffectsList, value_equals(kEffectsVariable3, 1), [&] { show_all_nobels(frames, false); });
    narrow(frames, kEffectsList, value_equals(kEffectsVariable4, 1), [&] { show_all_nobels(frames, true); });
}

// The scene's energy orbs mirror Nobel's facing and switch him.
void mirror_scene_effects(Frames& frames) {
    narrow(frames, kEffectsList, value_equals(kEffectsType, kEnergyOrbEffect), [&] {
        face_effects_as_nobels(frames);
        each_instance(frames, kNobelList, [](Sprite& nobel) { nobel.flags |= FrameObject::kEffectOff; });
        toggle_concernb_nobel_visibility(frames);
    });
}

constexpr ConcernCue kCues[] = {
    {kStartIt, start_gas_fight},
    {kEndItCue, end_gas_fight},
    {kGasCue, take_gas},
    {kPassCardCue, give_concernb_passcard},
};

}  // namespace concernb_nobel_cpp

void face_effects_as_nobels(Frames& frames) {
    const ObjectList& nobels = frames.list(kNobelList);
    int k = 0;
    each_selected(frames.list(kEffectsList), [&](Sprite& effect) {
        const auto& nobel = static_cast<const Sprite&>(*nth_instance_round(nobels, k++));
        set_width(effect, sign_of(nobel.get_scaled_width()) * effect.get_image_width() * 2);
    });
}

void run_concernb_nobel_room(Frames& frames) {
    using namespace concernb_nobel_cpp;
    Store w = working(frames);
    if (!progress(frames).has(kNobelFlag)) start_concernb_nobel(frames);
    take_concern_cues(frames, kCues);
    if (w.has(kCheckingPoint)) save_concernb_checkingpoint(frames);
    if (w.has(kBeatNobel)) skip_concernb_nobel_scene(frames);
    if (player_in_cutscene(frames)) mirror_scene_effects(frames);
}
