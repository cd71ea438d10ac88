// The isi boss room's groups around the Inti machine and the White: the
// room's set-up on entry, the one-shot triggers that its scene scripts
// write, the White's timers, the single story steps, and the machine's
// moves in the last visit's scene.
#include <cmath>
#include <string>

#include "game/definitions/creators.h"
#include "game/definitions/values/demo.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/n_controller.h"
#include "game/definitions/values/n_mina.h"
#include "game/definitions/values/n_white.h"
#include "game/definitions/values/npc.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object2.h"
#include "game/definitions/values/object219.h"
#include "game/definitions/values/object220.h"
#include "game/definitions/values/object235.h"
#include "game/definitions/values/object246.h"
#include "game/definitions/values/object69.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/robin.h"
#include "game/definitions/values/scroll.h"
#include "game/events/cutscenes/cutscenes.h"
#include "game/events/level/call_thunks.h"
#include "game/events/story_middle/story_middle.h"
#include "game/events/vocabulary/story_steps.h"
#include "runtime/color.h"
#include "runtime/text.h"
#include "runtime/value.h"

namespace isi_boss_scenes_cpp {

using namespace story_steps;

// The area's story step ("isi") that the groups compare with.
constexpr double kIntiStage = 15;
constexpr double kAgentsScene = 17;
constexpr double kWhiteScene2 = 19;
constexpr double kMinaChoice = 25;

// The dim cover over the view through the Inti stage; the one kept by the
// later ticks carries "cutscene" 4, by which they find it.
constexpr const char* kDimCover = "#Type,16,Back,AnimFrame,23,Filter,0,Width,1280,Height,720,Opacity,50";
constexpr const char* kKeptDimCover = "#Type,16,Back,AnimFrame,23,Filter,0,Width,1280,Height,720,Opacity,50,#Cutscene,4";
constexpr double kKeptCoverMark = 4;

// The room's fixed-open roadblocks, in two sets named by the first token of
// their text: set 113 is placed while the Inti stage lasts, set 114 always.
constexpr int kStageRoadblocks = 113;
constexpr int kRoomRoadblocks = 114;
// The button prompts wait below the floor and rise for the fight.
constexpr double kPromptsDownY = 710;
// The prompts sit at y 710 from entry until raise_isi_button_blocks lifts them to 128; their x is
// never touched by either move.
constexpr double kPromptsUpY = 128;

constexpr double kFixedOpen = 1;
constexpr double kRightSideX = 960;

// This tests the kind alone, not kObject162RoadblockFixedOpen, so a caller that cares whether the
// block is still held open has to check that value itself, as finish_isi_boss_save does.
bool is_fixed_open_roadblock(const FrameObject& o) { return is_object162_kind(o, kKindRoadblock); }
// Tokens count from 1: for the text "113,roadblock", n = 1 gives 113. The set number is read this
// way with n = 1, the speed of set 11006 with n = 2.
int first_token_number(const FrameObject& o, int n) {
    return string_to_int(get_token(string(o, kObject162StrData), n, token_delimiter));
}

// The roadblocks of the set stand on their circles: the point at their
// angle and distance from their centre, rounded to whole pixels.
void place_roadblock_set(Frames& frames, int set) {
    narrow(
        frames, kObject162List,
        [&](const FrameObject& o) { return is_fixed_open_roadblock(o) && first_token_number(o, 1) == set; },
        [&] {
            ObjectList& blocks = frames.list(kObject162List);
            // With direction 90, distance 100 and home (500, 300), x becomes 0 * 100 + 500 = 500
            // and y becomes 1 * 100 + 300 = 400.
            each_selected(blocks, [](Sprite& o) {
                set_value(o, kObject162RoadblockPreciseX,
                          cos_degrees(value(o, kObject162RoadblockDirection)) * value(o, kObject162RoadblockDistance) +
                              value(o, kObject162RoadblockHomeX));
            });
            each_selected(blocks, [](Sprite& o) {
                set_value(o, kObject162RoadblockPreciseY,
                          sin_degrees(value(o, kObject162RoadblockDirection)) * value(o, kObject162RoadblockDistance) +
                              value(o, kObject162RoadblockHomeY));
            });
            each_selected(blocks, [](Sprite& o) { set_value(o, kObject162RoadblockFixedOpen, kFixedOpen); });
            // This has to follow the two passes that write the precise coordinates, since it reads
            // them. Rounding touches only the shown position; the precise values keep their
            // fractions.
            each_selected(blocks, [](Sprite& o) {
                o.set_position(round_half_up(value(o, kObject162RoadblockPreciseX)),
                               round_half_up(value(o, kObject162RoadblockPreciseY)));
            });
        });
}

void move_button_prompts(Frames& frames, double y) {
    each_instance(frames, kObject162List, [&](Sprite& o) {
        if (is_object162_kind(o, kKindHelpPrompt)) o.set_y(y);
    });
}

// The walls that hold the player in the room while the Inti stage lasts.
struct Wall {
    double x;
    double y;
    double width;
    double height;
};
// Two flat boxes at y 640 and two upright ones at y 64, spawned by setup_isi_boss_room_walls on
// entries where kIsiBoss is not yet in the progress store.
constexpr Wall kStageWalls[] = {{640, 640, 480, 32}, {1312, 640, 480, 32}, {704, 64, 64, 384}, {1792, 64, 64, 384}};

// The roadblocks on the right side of the room let go of their places.
void release_roadblocks_right_of(Frames& frames, double x) {
    each_instance(frames, kObject162List, [&](Sprite& o) {
        if (is_fixed_open_roadblock(o) && o.exact_x > x) set_value(o, kObject162RoadblockFixedOpen, 0);
    });
}

// ---------------------------------------------------------------------------
// The triggers.

// Every effect carrying the kept cover's mark raises the scratch flag.
void find_kept_cover(Frames& frames) {
    // The flag is only ever raised here, so kGlobalCounter must be 0 beforehand for a 0 afterwards
    // to mean that no kept cover exists.
    each_instance(frames, kEffectsList, [&](Sprite& e) {
        if (value(e, kEffectsCutscene) == kKeptCoverMark) set_global(frames, kGlobalCounter, 1);
    });
}

// Relies on save_isi_boss_stage having zeroed kGlobalCounter. The cover shown here has no mark, so
// keep_isi_boss_dim_overlay does not count it and puts up its own marked one on a later tick.
void finish_isi_boss_save(Frames& frames) {
    if (global(frames, kGlobalScratch37) == 0) find_kept_cover(frames);
    if (global(frames, kGlobalCounter) == 0) flash_view(frames, kDimCover);
    each_instance(frames, kMarkerList, [](Sprite& talk) {
        // The x at which start_inti_fight spawns the fight's talk controller (kFightTalkX in
        // isi_boss_room.cpp). The match is exact, so the two numbers must change together.
        if (talk.exact_x == 1280) talk.destroy();
    });
    each_instance(frames, kObject162List, [](Sprite& o) {
        if (is_fixed_open_roadblock(o) && value(o, kObject162RoadblockFixedOpen) != 0 && o.exact_x > kRightSideX) {
            set_value(o, kObject162RoadblockFixedOpen, 0);
        }
    });
}

// Closes the Inti fight. Inserting kIsiBoss switches the gates of the room's step table: the
// camera hold and the entry walls stop, while the dim overlay and setup_isi_boss_entry become
// possible. The inserted 0 carries no meaning, as those gates ask only whether the key is there.
void save_isi_boss_stage(Frames& frames) {
    // hold_camera_at_mid_height runs earlier in the same tick and forces this value again for as
    // long as kIsiBoss is absent. The reset lasts only because the key is inserted below.
    set_value(camera(frames), kScrollForceY, 0);
    update_stack_slots_at_player(frames, 20);
    working(frames).remove(kSaveIt);
    progress(frames).insert(kIsiBoss, 0);
    set_flag(frames, LevelFlag::kIntiFight, false);
    set_global(frames, kGlobalCounter, 0);
    finish_isi_boss_save(frames);
}

// Puts a scene actor where the list's first Mina stands and ties it to her through the uid. Its id
// 1 is the number run_isi_scene30 looks up to turn her towards the player.
void place_mina_actor(Frames& frames) {
    const FrameObject& mina = *frames.list(kMinaList).first_instance();
    Sprite& actor = spawn_at(frames, create_Demo, mina.exact_x, mina.exact_y, kLayerSprites);
    set_value(actor, kDemoId, 1);
    set_value(actor, kDemoDirection, -1);
    set_value(actor, kDemoUid, mina.get_fixed_value());
    release_roadblocks_right_of(frames, kRightSideX);
}

// Opens only the roadblocks at exactly x 640, then takes down the boss bar's items and the related
// HUD objects.
void clear_isi_door4_items(Frames& frames) {
    each_instance(frames, kObject162List, [](Sprite& o) {
        if (is_fixed_open_roadblock(o) && o.exact_x == 640) set_value(o, kObject162RoadblockFixedOpen, 0);
    });
    each_instance(frames, kHudItemList, [](Sprite& item) {
        if (is_boss_bar_item(item)) item.destroy();
    });
    destroy_hud_objects_d50(frames);
}

// The roadblocks of set 11006 take their speed from their text's second
// token (an empty one reads 0), with a sound.
void set_isi_door5_counters(Frames& frames) {
    // A block whose text begins "11006,12" gets speed 12. The sound is played once for the group,
    // at the x of the first selected block.
    narrow(
        frames, kObject162List,
        [](const FrameObject& o) { return is_fixed_open_roadblock(o) && first_token_number(o, 1) == 11006; },
        [&] {
            ObjectList& blocks = frames.list(kObject162List);
            each_selected(blocks,
                          [](Sprite& o) { set_value(o, kObject162RoadblockSpeed, first_token_number(o, 2)); });
            call_play_sound_all_object162(frames, 12, 0.8, blocks.first_selected()->exact_x, 0);
        });
}

void show_controllers(Frames& frames) {
    each_instance(frames, kBossControllerList, [](Sprite& c) { c.set_visible(true); });
}

bool is_drum(const FrameObject& part) { return value(part, kPartKind) == kIntiDrum; }

// A charge of 130 is above the 100 that start_inti_fight_at_full_drum asks for. That step comes
// after the triggers in the room's table, so with the story step at 15 the fight starts in the
// same tick.
void charge_isi_inti_core(Frames& frames) {
    narrow(frames, kPartList, is_drum, [&] {
        ObjectList& parts = frames.list(kPartList);
        each_selected(parts, [](Sprite& drum) { set_value(drum, kIntiDrumArmed, 1); });
        each_selected(parts, [](Sprite& drum) { set_value(drum, kIntiDrumCharge, 130); });
    });
}

// kIntiStart goes to -10 here and to 1 in start_isi_inti. Both use set, which leaves an absent key
// absent, so the key must already be in the working store.
void shock_isi_inti(Frames& frames) {
    working(frames).set(kIntiStart, -10);
    show_controllers(frames);
    charge_isi_inti_core(frames);
}

void show_isi_character_pointers(Frames& frames) {
    // The fraction is dropped so that the pointers stand on a whole pixel: a reference object at x
    // 320.7 gives 960.7, and so 960.
    const double x = std::trunc(reference_object(frames).exact_x + 640);
    for (double kind : {kHudKindToolRing, kHudKindToolIcon}) {
        Sprite& pointer = spawn_at(frames, create_object_220, x, 580, kLayerSprites);
        pointer.set_animation("Character Pointer");
        pointer.move_to_back();
        set_value(pointer, kHudItemKind, kind);
    }
    // Undoes charge_isi_inti_core. An unarmed drum fails the test in
    // start_inti_fight_at_full_drum, so the charge built up for the shock cannot set off the fight
    // again.
    narrow(frames, kPartList, is_drum, [&] {
        ObjectList& parts = frames.list(kPartList);
        each_selected(parts, [](Sprite& drum) { set_value(drum, kIntiDrumArmed, 0); });
        each_selected(parts, [](Sprite& drum) { set_value(drum, kIntiDrumCharge, 0); });
    });
}

// Begins the machine's fight proper. All the scene actors go, including the one that
// place_mina_actor made, so nothing later in the fight may count on them.
void start_isi_inti(Frames& frames) {
    Store w = working(frames);
    w.set(kIntiStart, 1);
    w.set(kIntiShock, 1200);
    show_controllers(frames);
    set_value(player_sprite(frames), kRobinIdle, 1);
    each_instance(frames, kDemoList, [](Sprite& actor) { actor.destroy(); });
    each_instance(frames, kObject162List, [](Sprite& o) { o.set_layer(kLayerSprites); });
    // The blocks go to the back before the pointers are spawned. The pointers share the layer and
    // are sent to the back after them, so they end up behind the blocks.
    each_instance(frames, kObject162List, [](Sprite& o) { o.move_to_back(); });
    show_isi_character_pointers(frames);
}

// A trigger and what it does; each is removed as it fires.
struct Trigger {
    StoreKey key;
    void (*fire)(Frames&);
};
// Rows are tried from the top and several may fire in one tick, so their order counts. With
// kShocking and kStartInti both present, the drum is first charged to 130 and then disarmed at 0,
// and kIntiStart ends at 1. Only a key's presence is tested, not its value.
const Trigger kTriggers[] = {
    {kShuttleDoor, [](Frames& f) { set_roadblock_tag(f, "113,roadblock"); }},
    {kDoorCue2, [](Frames& f) { set_roadblock_tag(f, "115,roadblock"); }},
    {kDoorCue3, place_mina_actor},
    {kDoorCue4, clear_isi_door4_items},
    {kDoorCue5, set_isi_door5_counters},
    {kShocking, shock_isi_inti},
    {kStartInti, start_isi_inti},
};

// ---------------------------------------------------------------------------
// The White.

constexpr const char* kWhiteWeak = "1,1,1,1,1,1,0";
constexpr const char* kWhiteShielded = "0,0,0,0,0,0,0";
// Must equal kWhiteActor in isi_boss_room.cpp, where run_white_phase selects the actors that
// run_isi_white_phase_timer then poses.
constexpr double kWhiteActor = 2;
// Used for both the health and its maximum, so switch_white_phase is reached once the health is
// below 250; at exactly 250 it is not.
constexpr double kWhiteHealth = 500;

bool is_white_body(const FrameObject& npc) { return value(npc, kNpcType) == kWhiteHitBody; }

// kWhiteCue2 doubles as the mark that the body exists and as the phase clock. Absent means no body
// yet, 0 means she can be fought, and above 0 the phase is running. The check on the key keeps a
// second body from being spawned when come_on_isi_white runs again after a phase.
void spawn_isi_white_body(Frames& frames) {
    Store w = working(frames);
    if (w.has(kWhiteCue2)) return;
    w.insert(kWhiteCue2, 0);
    Sprite& white = *first_white(frames);
    Sprite& shape = spawn_at(frames, create_object_219, white.get_box_edge(0), white.get_box_edge(1), kLayerCollisions);
    shape.set_animation("a");
    shape.force_frame(7);
    // The sign is turned round for the shape and for the body: a White mirrored to a scaled width
    // of -80 gives a shape 80 wide and a body width of 40.
    shape.set_width(-white.get_scaled_width());
    shape.set_height(white.get_scaled_height());
    shape.set_visible(false);
    // The body starts at the White's place, but from here on the dependence is reversed:
    // carry_white_sprites sets the sprite on the body every tick.
    Sprite& body = spawn_at(frames, create_NPC, white.exact_x, white.exact_y, kLayerCollisions);
    set_value(body, kNpcType, kWhiteHitBody);
    set_value(body, kNpcWidth, -(white.get_scaled_width() / 2));
    set_value(body, kNpcHeight, white.get_scaled_height());
    set_value(body, kNpcHealth, kWhiteHealth);
    set_value(body, kNpcMaxHealth, kWhiteHealth);
    set_value(body, kNpcSeeMe, 1);
    set_string(body, kNpcStrWeaknesses, kWhiteWeak);
}

// Runs at the White's first appearance and again after each phase, when run_isi_white_phase_timer
// puts kWhiteCue back at 40. Removing the key closes the gate of run_isi_white_timer, so the
// flash, the sound and the marker come once per appearance.
void come_on_isi_white(Frames& frames) {
    working(frames).remove(kWhiteCue);
    const Sprite& white = *first_white(frames);
    Sprite& marker = place_white_marker(frames, std::trunc(white.exact_x - 30), std::trunc(white.exact_y - 70), 175, 65, 0);
    set_value(marker, kWhiteMarkerN, 40);
    flash_view(frames, kWhiteFlash);
    call_play_sound(frames, 45, 0.6, 0, -4);
    spawn_isi_white_body(frames);
}

// Works on the current selection of actors, so the caller must already have narrowed the list to
// the White's; otherwise other scene actors would take the pose too.
void pose_white_actors(Frames& frames, const char* animation, double next, double start, double end) {
    each_selected(frames.list(kDemoList), [&](Sprite& actor) {
        set_string(actor, kDemoStrAnimation, animation);
        set_value(actor, kDemoNextAnim, next);
        set_value(actor, kDemoAnimStart, start);
        set_value(actor, kDemoAnimEnd, end);
    });
}

// The White's place: the i-th sprite on the i-th selected body (counting
// round the bodies), each shaken by its own draw, the y offset first.
void shake_whites_on_bodies(Frames& frames) {
    // Each draw lies between -8 and 8. The offsets cannot add up and the red cannot linger,
    // because carry_white_sprites puts the sprites back on their bodies in full colour each tick
    // before this is reached.
    const ObjectList& bodies = frames.list(kNpcList);
    ObjectList& whites = frames.list(kWhiteList);
    for (int i = 0; i < whites.instance_count(); ++i) {
        const FrameObject& body = *bodies.get_nth_selected(i);
        const int dy = random(17) - 8;
        const int dx = random(17) - 8;
        // Instances are counted from 1 and the selected bodies from 0, hence the i + 1 here beside
        // the plain i above.
        whites.instance(i + 1)->set_position(round_half_up(value(body, kNpcX)) + dx,
                                             round_half_up(value(body, kNpcY)) + dy);
    }
    each_instance<FrameObject>(frames, kWhiteList, [](FrameObject& white) { tint_with(white, Color{255, 0, 0, 255}); });
}

// Starts a phase by moving kWhiteCue2 from 0 to 1, which opens the timer's gate in the room's
// table. While the clock is above 0 a body still below half health cannot start it again. If actor
// 2 is missing nothing changes, and the next tick tries again.
void switch_white_phase(Frames& frames) {
    Store w = working(frames);
    if (w.number(kWhiteCue2) != 0) return;
    narrow(frames, kDemoList, value_equals(kDemoId, kWhiteActor), [&] {
        w.set(kWhiteCue2, 1);
        each_selected(frames.list(kNpcList), [](Sprite& body) { set_string(body, kNpcStrWeaknesses, kWhiteShielded); });
        each_selected(frames.list(kDemoList), [](Sprite& actor) {
            set_string(actor, kDemoStrAnimation, "Default");
            set_value(actor, kDemoNextAnim, 2);
            set_value(actor, kDemoAnimStart, 0);
        });
        destroy_hud_objects_d50(frames);
    });
}

// The boss bar's items show the i-th body's health, then its maximum.
void show_white_health(Frames& frames) {
    const ObjectList& bodies = frames.list(kNpcList);
    select_where(frames, kHudItemList, is_boss_bar_item, [&] {
        ObjectList& items = frames.list(kHudItemList);
        int i = 0;
        each_selected(items, [&](Sprite& item) {
            set_value(item, kBossBarHealth, value(*bodies.get_nth_selected(i++), kNpcHealth));
        });
        // The count starts again so that each item takes its maximum from the same body that gave
        // its health.
        i = 0;
        each_selected(items, [&](Sprite& item) {
            set_value(item, kBossBarMaxHealth, value(*bodies.get_nth_selected(i++), kNpcMaxHealth));
        });
    });
}

// ---------------------------------------------------------------------------
// The last visit's scene.

constexpr double kSceneEnd = 1600;

double scene_clock(Frames& frames) { return working(frames).number(kCutscene); }

// The hub's part of the scene, by the clock: below 150 it trembles between -15 and 15 degrees,
// from 150 to 175 it falls, and from 270 it hangs at 37 to 53 degrees, sliding until 280. The
// speeds are scaled by frame_delta; at 1/60 the fall is 150 / 60 = 2.5 pixels a tick.
void animate_isi_core_parts(Frames& frames) {
    ObjectList& parts = frames.list(kPartList);
    if (scene_clock(frames) < 150) {
        each_selected(parts, [](Sprite& p) { set_value(p, kIntiAngleTarget, random(31) - 15); });
    }
    const double c = scene_clock(frames);
    // Several ticks may fall between 150 and 160; once lets the two crash sounds through a single
    // time.
    if (once(frames, LevelMarker::kIntiHubCrash, c >= 150 && c < 160)) {
        const double x = parts.first_selected()->exact_x;
        call_play_sound_all_object69(frames, 82, 1, x, -10);
        call_play_sound_all_object69(frames, 79, 0.65, x, -8);
    }
    if (scene_clock(frames) >= 150 && scene_clock(frames) < 175) {
        each_selected(parts, [](Sprite& p) { set_value(p, kIntiAngleTarget, 0); });
        each_selected(parts, [](Sprite& p) { p.set_y(p.exact_y + frame_delta * 150); });
    }
    if (scene_clock(frames) >= 270) {
        each_selected(parts, [](Sprite& p) { set_value(p, kIntiAngleTarget, random(17) + 37); });
        if (scene_clock(frames) < 280) {
            each_selected(parts, [](Sprite& p) {
                p.set_position(p.exact_x + frame_delta * 240, p.exact_y + frame_delta * 120);
            });
        }
        // The rest place is rewritten after the slide, so that it holds where the hub has ended up
        // and not where it stood before the crash.
        each_selected(parts, [](Sprite& p) { set_value(p, kIntiRestX, p.exact_x); });
        each_selected(parts, [](Sprite& p) { set_value(p, kIntiRestY, p.exact_y); });
    }
}

void animate_isi_arm_parts(Frames& frames) {
    ObjectList& parts = frames.list(kPartList);
    // A mirrored arm has a negative scaled width, so one formula turns the two arms opposite ways:
    // a target of 80 for one is -80 for the other.
    auto side = [](const Sprite& p) { return sign_of(p.get_scaled_width()); };
    const double c = scene_clock(frames);
    if (c >= 150 && c < 165) each_selected(parts, [&](Sprite& p) { set_value(p, kIntiAngleTarget, 80 * side(p)); });
    if (c >= 165 && c < 175) each_selected(parts, [&](Sprite& p) { set_value(p, kIntiAngleTarget, -15 * side(p)); });
    // The exact comparison can hold because animate_isi_parts_in_scene sets the clock to 185 just
    // before it comes to the arms. Should that jump move below the arms' group, this angle could
    // be missed.
    if (c == 185) each_selected(parts, [&](Sprite& p) { set_value(p, kPartAngle, -15 * side(p)); });
    if (c >= 270 && c < 280) each_selected(parts, [](Sprite& p) { p.set_x(p.exact_x + frame_delta * 180); });
}

bool is_hub(const FrameObject& part) { return value(part, kPartKind) == kIntiHub; }

// The order matters: the clock is first brought up to at least 50, the hub moves, the clock may
// jump to 185, and only then do the arms read it. The last group waits until 1900, well after the
// other two have stopped at kSceneEnd.
void animate_isi_parts_in_scene(Frames& frames) {
    Store w = working(frames);
    if (w.number(kCutscene) < 50) w.set(kCutscene, 50);
    narrow(frames, kPartList, is_hub, [&] {
        if (scene_clock(frames) < kSceneEnd) animate_isi_core_parts(frames);
    });
    // The jump to 185 leaves the window at once, so the camera shake and the impact sound happen
    // on one tick only.
    if (scene_clock(frames) >= 175 && scene_clock(frames) < 185) {
        w.set(kCutscene, 185);
        shake_camera(frames, 10, 10);
        call_play_sound(frames, 29, 1.7, frames.list(kPartList).first_instance()->exact_x, -6);
    }
    narrow(
        frames, kPartList, [](const FrameObject& p) { return in_range(value(p, kPartKind), kIntiLeftArm, kIntiRightArm); },
        [&] {
            if (scene_clock(frames) < kSceneEnd) animate_isi_arm_parts(frames);
        });
    narrow(frames, kPartList, is_hub, [&] {
        if (scene_clock(frames) < 1900) return;
        each_selected(frames.list(kPartList), [](Sprite& p) {
            // Eases the hub towards y 192 by a share of the remaining distance. From y 392 at a
            // frame_delta of 1/60 it moves -200 * 4 / 60, about -13.3 pixels, and less on each
            // following tick.
            p.set_y(p.exact_y + (192 - p.exact_y) * frame_delta * 4);
            set_value(p, kIntiRestY, p.exact_y);
        });
    });
}

}  // namespace isi_boss_scenes_cpp

// ---------------------------------------------------------------------------
// Entry set-up.

void drop_isi_button_blocks(Frames& frames) {
    isi_boss_scenes_cpp::move_button_prompts(frames, isi_boss_scenes_cpp::kPromptsDownY);
}

void prepare_isi_boss_room_scenes(Frames& frames) {
    using namespace isi_boss_scenes_cpp;
    // Until the Inti fight has been saved, each entry loads its scenes again and lowers the
    // prompts, ready for the fight to raise them.
    if (!progress(frames).has(kIsiBoss)) {
        call_load_scene_scripts_3(frames, "isiboss1", "isiboss2", "isiboss3");
        drop_isi_button_blocks(frames);
    }
    if (isi_step(frames) == kMinaChoice) {
        call_load_scene_scripts_2(frames, "move_isilugar", "move_isilugar2");
        Sprite& player = player_controller(frames);
        // 128 is also the x from which start_mina_choice is allowed, so the player already meets
        // that condition when the later row of the step table is tested. The next line copies the
        // new x into the player's own coordinate to keep the two equal.
        player.set_x(128);
        set_value(player, kMotherX, player.exact_x);
    }
}

// Called by start_white_intro after the scene scripts are loaded, which the cutscene started at
// the end needs. The zero vertical multiplier keeps the player from falling, and the position is
// written both as the player's own coordinates and as the sprite's place.
void start_isi_white_intro(Frames& frames) {
    take_control(frames);
    Sprite& player = player_controller(frames);
    set_value(player, kMotherMultiY, 0);
    set_value(player, kMotherCutscene, kInCutscene);
    set_value(player, kMotherX, 2624);
    set_value(player, kMotherY, 1292);
    player.set_position(round_half_up(value(player, kMotherX)), round_half_up(value(player, kMotherY)));
    camera(frames).set_position(1920, 1080);
    call_start_cutscene(frames, 1);
}

// The caller clears both globals before each call. A marked cover found raises them; if none is
// found the counter stays 0 and a new marked cover is shown, so ticks that find one do not stack
// another on top.
void keep_isi_boss_dim_overlay(Frames& frames) {
    using namespace isi_boss_scenes_cpp;
    each_instance(frames, kEffectsList, [&](Sprite& e) {
        if (value(e, kEffectsCutscene) != kKeptCoverMark) return;
        set_global(frames, kGlobalCounter, 1);
        set_global(frames, kGlobalScratch37, 1);
    });
    if (global(frames, kGlobalCounter) == 0) flash_view(frames, kKeptDimCover);
}

// The three tests overlap. Step 15 gets the kNoPower key, the cover and set 113; step 18 gets the
// key and the set; step 25 gets none of them; step 26 gets the key alone.
void setup_isi_boss_entry(Frames& frames) {
    using namespace isi_boss_scenes_cpp;
    if (isi_step(frames) != kMinaChoice) working(frames).insert(kNoPower, 0);
    if (isi_step(frames) < kAgentsScene) flash_view(frames, kDimCover);
    if (isi_step(frames) < kMinaChoice) place_roadblock_set(frames, kStageRoadblocks);
}

void setup_isi_boss_room_walls(Frames& frames) {
    using namespace isi_boss_scenes_cpp;
    // The caller runs on every tick before the boss is saved, so without this check new wall boxes
    // would pile up tick after tick.
    if (!room_entry(frames)) return;
    for (const Wall& wall : kStageWalls) {
        Sprite& box = spawn_at(frames, create_object_246, wall.x, wall.y, kLayerCollisions);
        box.set_width(static_cast<float>(wall.width));
        box.set_height(static_cast<float>(wall.height));
    }
    place_roadblock_set(frames, kRoomRoadblocks);
}

// ---------------------------------------------------------------------------
// Triggers.

void run_isi_boss_triggers(Frames& frames) {
    using namespace isi_boss_scenes_cpp;
    Store w = working(frames);
    // Saving comes before the table, so a trigger written in the same tick acts on a room whose
    // fight is already closed. save_isi_boss_stage removes its own key.
    if (w.has(kSaveIt)) save_isi_boss_stage(frames);
    for (const Trigger& trigger : kTriggers) {
        if (!w.has(trigger.key)) continue;
        // The key goes before the action runs, so a trigger fires once for each time it is
        // written.
        w.remove(trigger.key);
        trigger.fire(frames);
    }
}

// ---------------------------------------------------------------------------
// The White.

void run_isi_white_timer(Frames& frames) {
    using namespace isi_boss_scenes_cpp;
    // The timer sends the tag 117 while at 0, then counts up to 40, where the White comes on and
    // the key is removed. A negative value is neither counted nor acted on, so it holds the timer
    // still. A value of 40 left by the phase timer brings her on at the next run.
    Store w = working(frames);
    if (w.number(kWhiteCue) == 0) set_roadblock_tag(frames, "117,roadblock");
    if (w.number(kWhiteCue) >= 0) w.add(kWhiteCue, sixtieths());
    if (w.number(kWhiteCue) >= 40) come_on_isi_white(frames);
    // This also ends the shield that switch_white_phase put on the bodies, since the timer runs
    // again when a phase is over.
    if (w.has(kWhiteCue2)) {
        each_instance(frames, kNpcList, [](Sprite& npc) {
            if (is_white_body(npc)) set_string(npc, kNpcStrWeaknesses, kWhiteWeak);
        });
    }
}

// A clock with one-shot windows: 30 jumps to 50, 65 to 75 and 175 to 185, so each pose or burst
// happens once, while healing goes on every tick from 65 up to 185. A tick that steps right over a
// window would skip its action. It needs the White's actor selected, as run_white_phase does.
void run_isi_white_phase_timer(Frames& frames) {
    using namespace isi_boss_scenes_cpp;
    Store w = working(frames);
    auto phase_in = [&](double low, double high) { return w.number(kWhiteCue2) >= low && w.number(kWhiteCue2) < high; };
    if (phase_in(30, 50)) {
        w.set(kWhiteCue2, 50);
        pose_white_actors(frames, "Crouch", 0, 4, 4);
    }
    if (phase_in(65, 75)) {
        w.set(kWhiteCue2, 75);
        const FrameObject& actor = *frames.list(kDemoList).first_selected();
        call_spawn_randoms_all_demo(frames, "Front", actor.exact_x, actor.exact_y, "#Value2,16,#Value3,100");
    }
    if (phase_in(65, 185)) {
        each_instance(frames, kNpcList, [](Sprite& body) {
            if (!is_white_body(body)) return;
            const double health = value(body, kNpcHealth);
            // Closes a share of the gap to the maximum: at 200 of 500 with a frame_delta of 1/60,
            // it adds 300 * 5 / 60 = 25.
            set_value(body, kNpcHealth, health + (value(body, kNpcMaxHealth) - health) * frame_delta * 5);
        });
    }
    if (phase_in(175, 185)) {
        w.set(kWhiteCue2, 185);
        pose_white_actors(frames, "Red Glasses", 2, 6, 6);
        each_selected(frames.list(kDemoList), [](Sprite& actor) { set_value(actor, kDemoForceFrame, 4); });
    }
    if (w.number(kWhiteCue2) >= 215) {
        // Back at 0 the clock stops, because its gate asks for more than 0, and switch_white_phase
        // may start a new phase. The 40 in kWhiteCue makes the White come on again.
        w.set(kWhiteCue2, 0);
        w.insert(kWhiteCue, 40);
    }
}

// Expects the White's bodies to be selected, as carry_white_sprites does; otherwise other
// characters would shake her sprites or feed the boss bar. kWhiteyWhite lets the bar be shown only
// once.
void track_isi_white_npc(Frames& frames) {
    using namespace isi_boss_scenes_cpp;
    Store w = working(frames);
    if (!w.has(kWhiteyWhite)) {
        w.insert(kWhiteyWhite, 0);
        call_show_boss_bar_all_npc(frames, 0, 1);
    }
    narrow(
        frames, kNpcList,
        [](const FrameObject& body) { return value(body, kNpcVulnerable) <= -10 && value(body, kNpcVulnerable) > -25; },
        [&] { shake_whites_on_bodies(frames); });
    narrow(
        frames, kNpcList,
        [](const FrameObject& body) { return value(body, kNpcMaxHealth) * 0.5 > value(body, kNpcHealth); },
        [&] { switch_white_phase(frames); });
    show_white_health(frames);
}

// ---------------------------------------------------------------------------
// Story steps.

void advance_isi_to_inti(Frames& frames) {
    using namespace isi_boss_scenes_cpp;
    // With any other number than 3 nothing is changed, and because the story step is still below
    // 15 the room tries again on the next tick.
    if (value(input_helper(frames), kInputHelperKeysHeld) != 3) return;
    call_save_game_level(frames, -1);
    set_global(frames, kGlobalSaveSlot, -1);
    walk_player_to(frames, 960);
    Store p = progress(frames);
    p.set(kIsi, kIntiStage);
    p.set_text(kParty, "");
    p.set_text(kMapIcons, "");
    p.set(kObjective, 0);
    call_start_cutscene(frames, 1);
}

// Without a help prompt in the room the progress key is not written either, so kIntiButtonsRaised
// is recorded only after a real move.
void raise_isi_button_blocks(Frames& frames) {
    using namespace isi_boss_scenes_cpp;
    if (first_instance_where(frames, kObject162List, [](const Sprite& o) { return is_object162_kind(o, kKindHelpPrompt); }) ==
        nullptr) {
        return;
    }
    move_button_prompts(frames, kPromptsUpY);
    progress(frames).insert(kIntiButtonsRaised, 1);
}

void start_isi_white_scene2(Frames& frames) {
    using namespace isi_boss_scenes_cpp;
    Sprite& player = player_controller(frames);
    // The intro leaves the player at (2624, 1292), so the scene waits until the player has come
    // left of 458 and above 903 and is not in the air. Until then the step stays at 18 and the
    // test is repeated each tick.
    if (value(player, kMotherAir) != 0 || player.exact_x >= 458 || player.exact_y >= 903) return;
    progress(frames).set(kIsi, kWhiteScene2);
    take_control(frames);
    set_value(player, kMotherDirection, 1);
    set_value(player, kMotherCutscene, kInCutscene);
    call_start_cutscene(frames, 2);
}

// The gate blocks (boulders of this room) go, and with them each wall box
// tagged 1 whose owner is one of them. Each box is tested against all the
// gate blocks: a narrowing carried from box to box would leave standing the
// walls of every block but the first box's.
void clear_isi_gate_blocks(Frames& frames) {
    using namespace isi_boss_scenes_cpp;
    narrow(frames, kObject162List, [](const FrameObject& o) { return is_object162_kind(o, kKindBoulder); }, [&] {
        // The blocks are destroyed first, yet their ids are still looked up below, so this relies
        // on destroyed blocks remaining in the selection for the rest of the call.
        each_selected(frames.list(kObject162List), [](Sprite& block) { block.destroy(); });
        each_instance(frames, kSolidBlockList, [&](Sprite& box) {
            if (value(box, kSolidBlockTag) != 1) return;
            // The narrowing serves as a test: its body runs only if one of the gate blocks has the
            // id that the box names as its owner.
            narrow(frames, kObject162List, value_equals(kObject162Id, value(box, kSolidBlockOwner)),
                   [&] { box.destroy(); });
        });
    });
}

// Shifts the door blocks above y 640 left by 192, through their stored x, so one at 960 goes to
// 768. kMoveTownDone is written only if there were such blocks; the hub drops 96 pixels either
// way.
void run_isi_movetown(Frames& frames) {
    using namespace isi_boss_scenes_cpp;
    select_where(
        frames, kObject162List,
        [](const FrameObject& o) { return is_object162_kind(o, kKindBlowDoorBlock) && o.exact_y < 640; },
        [&] {
            ObjectList& blocks = frames.list(kObject162List);
            each_selected(blocks, [](Sprite& b) { add_value(b, kObject162BlowBlockX, -192); });
            each_selected(blocks, [](Sprite& b) { b.set_x(value(b, kObject162BlowBlockX)); });
            working(frames).insert(kMoveTownDone, 0);
        });
    each_instance(frames, kPartList, [](Sprite& part) {
        if (!is_hub(part)) return;
        part.set_y(part.exact_y + 96);
        set_value(part, kIntiRestY, part.exact_y);
    });
}

// Puts the hub straight at y 192, the height that the last visit's scene eases towards, and stores
// it as the rest height too.
void run_isi_movetown3(Frames& frames) {
    using namespace isi_boss_scenes_cpp;
    each_instance(frames, kPartList, [](Sprite& part) {
        if (!is_hub(part)) return;
        part.set_y(192);
        set_value(part, kIntiRestY, part.exact_y);
    });
    each_instance(frames, kSolidBlockList, [](Sprite& box) {
        if (value(box, kSolidBlockTag) == 34) box.destroy();
    });
}

// Outside a cutscene Mina's actor keeps turning to the player. The machine moves only when both
// the scene clock and the cutscene number are above 1; animate_isi_parts_in_scene then lifts a
// clock below 50 to 50.
void run_isi_scene30(Frames& frames) {
    using namespace isi_boss_scenes_cpp;
    const Sprite& player = player_controller(frames);
    if (value(player, kMotherCutscene) != kInCutscene) {
        each_actor(frames, 1, [&](Sprite& mina) {
            set_value(mina, kDemoDirection, sign_of(player.exact_x - mina.exact_x));
        });
    }
    const Store w = working(frames);
    if (w.number(kCutscene) > 1 && w.number(kCutsceneNo) > 1) animate_isi_parts_in_scene(frames);
}
