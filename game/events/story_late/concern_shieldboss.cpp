// Room "33+" of area "concern": the two-part shield boss behind doors. The
// first visit hides the doors and plays the intro with a checkpoint; the
// boss is made once per game on the first tick the player stands on the
// ground, and its phase enemy's group switched on; a scene cue shows the
// doors again with smoke, a sound and a shake.
#include "game/definitions/creators.h"
#include "game/definitions/values/npc.h"
#include "game/definitions/values/object77.h"
#include "game/events/cutscenes/cutscenes.h"
#include "game/events/level/call_thunks.h"
#include "game/events/story_late/story_late.h"
#include "game/events/vocabulary/story_steps.h"

namespace concern_shieldboss_cpp {

// Where the boss stands, and its two parts.
constexpr double kBossX = 672;
constexpr double kBossY = 448;
constexpr double kShieldPart = 623;
constexpr double kCorePart = 624;
constexpr double kShieldWidth = 188;
constexpr double kCoreWidth = 128;
constexpr double kBossHeight = 160;
constexpr double kCoreHealth = 550;
constexpr double kCoreHealthHarder = 800;
constexpr double kCoreDeathStyle = 2;

// The intro starts once the player is this far down, and walks it here.
constexpr double kIntroFromY = 280;
constexpr double kIntroWalkTo = 1920;

constexpr double kDoorSound = 90;
constexpr double kDoorShake = 10;

void run_concern_shieldboss_intro(Frames& frames) {
    if (room_entry(frames)) {
        call_load_scene_scripts_1(frames, "concern_shieldboss");
        hide_duel_props(frames);
    }
    if (value(player_controller(frames), kMotherY) < kIntroFromY) return;
    save_story_checkpoint(frames);
    call_start_cutscene_with_option(frames, 1, 0);
    story_steps::walk_player_to(frames, kIntroWalkTo);
    Store p = progress(frames);
    p.insert(kConcernBossIntroDone, 1);
    p.set_text(kParty, "");
}

// On the doors just shown: smoke off the first, its sound, a shake.
void open_concern_shieldboss_door(Frames& frames) {
    const FrameObject& d = *frames.list(kObject162List).first_selected();
    call_spawn_randoms_all_object162(frames, kFrontLayerName, d.get_x() + 32, d.get_y() + 96,
                                     "#Value2,15,#Value1,6,!String,Smoke 2,#Value8,100");
    call_play_sound_all_object162(frames, kDoorSound, 0.8, 3232, 0);
    shake_camera(frames, kDoorShake);
}

void show_concern_shieldboss_doors(Frames& frames) {
    narrow(frames, kObject162List, is_concern_door, [&] {
        each_selected(frames.list(kObject162List), [](Sprite& d) { d.set_visible(true); });
        working(frames).remove(kShowDoor);
        open_concern_shieldboss_door(frames);
    });
}

Sprite& make_boss_part(Frames& frames, double type, double width) {
    Sprite& part = spawn_at(frames, create_NPC, kBossX, kBossY, kLayerSprites);
    set_value(part, kNpcType, type);
    set_value(part, kNpcEnabled, 0);
    set_value(part, kNpcWidth, width);
    set_width(part, width);
    set_value(part, kNpcHeight, kBossHeight);
    set_height(part, kBossHeight);
    return part;
}

void spawn_concern_shieldboss(Frames& frames) {
    progress(frames).insert(kConcernBoss, 0);
    Sprite& backing = spawn_at(frames, create_object_77, kBossX, kBossY, kLayerSprites);
    backing.move_behind(player_sprite(frames));
    Sprite& shield = make_boss_part(frames, kShieldPart, kShieldWidth);
    set_value(shield, kNpcUsurper, -1);
    set_string(shield, kNpcStrWeaknesses, kWeaknessesDeflectAll);
    Sprite& core = make_boss_part(frames, kCorePart, kCoreWidth);
    set_value(core, kNpcDeathStyle, kCoreDeathStyle);
    set_value(core, kNpcHealth, kCoreHealth);
    set_value(core, kNpcMaxHealth, kCoreHealth);
    set_value(core, kNpcDrop, 0);
    set_string(core, kNpcStrWeaknesses, kWeaknessesPassThrough);
    set_flag(frames, LevelFlag::kConcernPhaseEnemy, true);
    if (global(frames, kGlobalDifficulty) > 0) {
        set_value(core, kNpcMaxHealth, kCoreHealthHarder);
        set_value(core, kNpcHealth, value(core, kNpcMaxHealth));
    }
}

}  // namespace concern_shieldboss_cpp

void run_concern_shieldboss_room(Frames& frames) {
    using namespace concern_shieldboss_cpp;
    if (!progress(frames).has(kConcernBossIntroDone)) run_concern_shieldboss_intro(frames);
    if (working(frames).has(kShowDoor)) show_concern_shieldboss_doors(frames);
    if (value(player_controller(frames), kMotherAir) == 0 && !progress(frames).has(kConcernBoss)) {
        spawn_concern_shieldboss(frames);
    }
}
