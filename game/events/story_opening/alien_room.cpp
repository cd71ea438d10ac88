// The alien room of the house area (room 6): the meeting with the alien,
// the requests "close" to "close6" that its scenes and the chase leave, the
// blue puffs off the alien's block and the hazard armours' sparks.
#include <string>

#include "game/definitions/creators.h"
#include "game/definitions/values/demo.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/n_elro2.h"
#include "game/definitions/values/n_hazardarmor.h"
#include "game/definitions/values/npc.h"
#include "game/definitions/values/object117.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object246.h"
#include "game/definitions/values/robin.h"
#include "game/definitions/values/scroll.h"
#include "game/events/cutscenes/cutscenes.h"
#include "game/events/level/call_thunks.h"
#include "game/events/mechanics/mechanics.h"
#include "game/events/story_opening/story_opening.h"
#include "game/events/vocabulary/room_tests.h"
#include "game/events/vocabulary/story_steps.h"
#include "runtime/text.h"

namespace alien_room_cpp {

using namespace room_tests;
using namespace story_steps;

// The meeting starts once the player reaches this x, and the player walks on.
constexpr double kMeetingX = 1248;
constexpr double kMeetingWalkTo = 1374;

// The alien's block and its fighter body.
constexpr double kAlienBlockOwner = 5;
// The cover block and the alien NPC both spawn at this point; the NPC is then shifted, because its
// position is not its top left corner.
constexpr double kAlienX = 1852;
constexpr double kAlienY = 1300;
constexpr int kAlienWidth = 140;
constexpr int kAlienHeight = 124;
constexpr const char* kAlienWeaknesses = "0,0,-1,0,0,0,0,-1,-1,-1";

// The lock of "close2".
constexpr double kLockX = 1920;
// With kLockX serving as both left and right bound, the locked camera has no sideways travel and
// only 174 pixels between top and bottom.
constexpr double kLockTop = 1320;
constexpr double kLockBottom = 1494;

constexpr const char* kRoadblockInteract = "888,roadblock";
// Must stay equal to the number that opens kRoadblockInteract: "close" sends the player to that
// roadblock and "close6" releases the one found by this number.
constexpr int kRoadblock = 888;
// The roadblock goes home: its return countdown, moving from -100 on.
constexpr double kReturnCountdown = -75;

constexpr const char* kHugAnimation = "Hug Robin";
constexpr int kHugFrame = 12;

// The hazard armours' spark timers rise 60 a second.
constexpr double kSparkTimerRate = 60;

constexpr double kPuffEvery = 0.25;

// The reward after the chase.
constexpr double kChaseRewardDifficulty = 1;
constexpr double kChaseHealth = 100;

// Runs on room entry only, so the actors already stand in place while the player is still walking
// up to kMeetingX.
void set_up_meeting(Frames& frames) {
    call_load_scene_scripts_2(frames, "meet_alien", "beat_alien");
    Sprite& mina = spawn_at(frames, create_N_Mina, 1440, 448, kLayerSprites);
    mina.move_to_back();
    Sprite& actor = spawn_at(frames, create_Demo, 1440, 448, kLayerCollisions);
    set_value(actor, kDemoUid, -1);
    set_value(actor, kDemoId, 1);
    Sprite& block = spawn_at(frames, create_object_246, kAlienX, kAlienY, kLayerCollisions);
    set_value(block, kSolidBlockOwner, kAlienBlockOwner);
    set_value(block, kSolidBlockTag, kSolidBlockCoverBlock);
    // The work position starts as a copy of the block's real position; move the block here and
    // both stay in step.
    set_value(block, kSolidBlockWorkX, block.get_x());
    set_value(block, kSolidBlockWorkY, block.get_y());
    set_width(block, kAlienWidth);
    set_height(block, kAlienHeight);
    Sprite& alien = spawn_at(frames, create_NPC, kAlienX, kAlienY, kLayerCollisions);
    set_value(alien, kNpcType, kCoverBlockAlienType);
    set_width(alien, kAlienWidth);
    set_height(alien, kAlienHeight);
    // The size is kept twice, as the sprite's scale and as the NPC's own width and height values,
    // so change both together.
    set_value(alien, kNpcWidth, kAlienWidth);
    set_value(alien, kNpcHeight, kAlienHeight);
    set_string(alien, kNpcStrWeaknesses, kAlienWeaknesses);
    // Moves the alien from the block's top left corner to the middle of its bottom edge: 1852 +
    // 140 / 2 = 1922 and 1300 + 124 = 1424. It reads the scaled size, so it has to follow
    // set_width and set_height.
    alien.set_position(alien.get_x() + alien.get_scaled_width() / 2, alien.get_y() + alien.get_scaled_height());
}

// Called each tick until the fight flag exists. Short of kMeetingX it does nothing after the entry
// tick; past it, the rest runs once.
void run_alien_meeting(Frames& frames) {
    if (room_entry(frames)) set_up_meeting(frames);
    if (player_pixel_x(frames) < kMeetingX) return;
    // The save is requested before any progress key below changes.
    call_save_game_level(frames, -1);
    set_global(frames, kGlobalSaveSlot, -1);
    Store p = progress(frames);
    // This key ends the meeting: run_alien_room_story tests for its absence. kPetraOut cannot do
    // that, since it is set to 5 below and stays present.
    p.insert(kAlienFightFlag, 1);
    p.remove(kOddGustavo);
    p.set(kPetraOut, 5);
    p.set(kObjective, 0);
    call_start_cutscene(frames, 1);
    walk_player_to(frames, kMeetingWalkTo);
}

void lock_camera(Frames& frames) {
    Sprite& cam = camera(frames);
    set_value(cam, kScrollLeft, kLockX);
    set_value(cam, kScrollRight, kLockX);
    set_value(cam, kScrollTop, kLockTop);
    set_value(cam, kScrollBottom, kLockBottom);
    set_value(cam, kScrollNoSideCheck, 1);
}

// The chase's NPCs go with it (they carry "type" -151; the group that
// selects them by "type" is off from now on).
void finish_alien_chase(Frames& frames) {
    each_instance(frames, kNpcList, [](Sprite& npc) {
        if (value(npc, kNpcType) == kChaserType) npc.destroy();
    });
    // On difficulty 1 the player's health is left as it is; on every other difficulty it becomes
    // 100.
    if (global(frames, kGlobalDifficulty) != kChaseRewardDifficulty) {
        set_value(reference_object(frames), kReferenceHealth, kChaseHealth);
    }
    // Everything in this block, the armours' change of layer included, depends on an armour actor
    // being found.
    select_where(frames, kDemoList, value_equals(kDemoId, kHouse6ArmourActor), [&] {
        ObjectList& actors = frames.list(kDemoList);
        ObjectList& armours = frames.list(kHazardArmorList);
        each_selected(actors, [](Sprite& a) { a.set_position(1840, 1424); });
        int k = 0;
        each_selected(actors, [&](Sprite& a) {
            const int count = armours.instance_count();
            // Instances count from 1, and the modulo goes round the list when actors outnumber
            // armours: with two armours, three actors get armours 1, 2 and 1.
            const FrameObject& armour = count > 0 ? *armours.instance(k % count + 1) : *armours.first_instance();
            set_value(a, kDemoUid, armour.get_fixed_value());
            ++k;
        });
        each_selected(actors, [](Sprite& a) {
            set_value(a, kDemoDirection, -1);
            set_value(a, kDemoNextAnim, 0);
            set_value(a, kDemoAnimStart, 0);
            set_string(a, kDemoStrAnimation, "Default");
        });
        each_instance(frames, kHazardArmorList, [&](Sprite& armour) {
            // Layer first, then back, so that the armour ends up behind the sprites of its new
            // layer.
            frames.move_to_layer(armour, kLayerSprites);
            armour.move_to_back();
        });
    });
    // The watcher stands at 1706 facing right, towards the armour actors at 1840, which face left.
    select_each_where(frames, kDemoList, value_equals(kDemoId, kHouse6WatcherActor), [](Sprite& a) {
        a.set_position(1706, 1424);
        set_value(a, kDemoDirection, 1);
    });
}

void release_roadblock_888(Frames& frames) {
    static const std::string comma = ",";
    each_instance(frames, kObject162List, [](Sprite& o) {
        // The kind is checked first because only a roadblock's data string is read for a number.
        if (value(o, kObject162Kind) != kKindRoadblock) return;
        if (string_to_int(get_token(string(o, kObject162StrData), 1, comma)) != kRoadblock) return;
        set_value(o, kObject162RoadblockFixedOpen, 0);
        set_value(o, kObject162RoadblockSpeed, kReturnCountdown);
    });
}

// Requests are answered in order, and several may be answered in one tick. Each key is removed
// before its action, so one insert gives one answer; "close2" is the exception.
void answer_requests(Frames& frames) {
    Store w = working(frames);
    if (w.has(kAlienClose)) {
        w.remove(kAlienClose);
        progress(frames).set_text(kParty, "");
        set_string(player_sprite(frames), kRobinStrInteract, kRoadblockInteract);
    }
    // This key is left in place, so the camera bounds are written again every tick until
    // kElroRequest appears. Nothing here restores the old bounds afterwards.
    if (w.has(kAlienClose2) && !w.has(kElroRequest)) lock_camera(frames);
    if (w.has(kAlienClose3)) {
        w.remove(kAlienClose3);
        set_flag(frames, LevelFlag::kHideAndShootChase, true);
    }
    if (w.has(kAlienClose4)) {
        w.remove(kAlienClose4);
        call_start_cutscene(frames, 2);
    }
    if (w.has(kAlienClose5)) {
        w.remove(kAlienClose5);
        // The chase flag that "close3" raised goes down before the chase's objects are cleared
        // away.
        set_flag(frames, LevelFlag::kHideAndShootChase, false);
        finish_alien_chase(frames);
    }
    if (w.has(kAlienClose6)) {
        w.remove(kAlienClose6);
        release_roadblock_888(frames);
    }
}

void puff_from_alien_block(Frames& frames) {
    select_where(frames, kSolidBlockList, value_equals(kSolidBlockTag, kSolidBlockCoverBlock), [&] {
        // The timer is asked only while a cover block exists, and the return leaves just this
        // lambda.
        if (!every(frames, LevelTimer::kAlienBlockPuffs, kPuffEvery)) return;
        const Sprite& block = *static_cast<Sprite*>(frames.list(kSolidBlockList).first_selected());
        const int m = random(50) + 50;
        // Offsets run from the block's top left corner, so at 140 by 124 a puff starts 0 to 139
        // across and 0 to 123 down. It then rises at a speed of 50 to 99.
        const int dy = random(double_to_int(block.get_scaled_height()));
        const int dx = random(double_to_int(block.get_scaled_width()));
        call_spawn_effects_all_object246(frames, "Sprites", block.get_x() + dx, block.get_y() + dy,
                                          "Animation,Blue Puff,Opacity,20,#MoveDir,-90,#MoveSpeed," + std::to_string(m));
    });
}

}  // namespace alien_room_cpp

// The meeting comes before the requests, and both run even while the game is paused; only the
// sparks and puffs wait for the pause to end.
void run_alien_room_story(Frames& frames) {
    using namespace alien_room_cpp;
    Store p = progress(frames);
    if (p.has(kPetraOut) && !p.has(kAlienFightFlag)) run_alien_meeting(frames);
    answer_requests(frames);
    // The player sprite is made fully opaque again on this one frame of the hug animation.
    select_where(frames, kElroList, [](const Sprite& e) { return e.is_animation(kHugAnimation) && e.get_frame() == kHugFrame; },
           [&] { player_sprite(frames).blend_color.a = 255; });
    if (!game_paused(frames)) {
        // Timers advance by elapsed time, not by ticks, and before the sparks are emitted, so the
        // emitter sees this tick's values.
        each_instance(frames, kHazardArmorList,
                      [](Sprite& a) { add_value(a, kHazardArmorSparkTimer, frame_delta * kSparkTimerRate); });
        emit_hazard_armor_sparks(frames);
    }
    if (!game_paused(frames)) puff_from_alien_block(frames);
}
