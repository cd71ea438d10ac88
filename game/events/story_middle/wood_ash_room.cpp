// The forest's room "42+", where the party meets Ash and sneaks past her:
// the room's story steps, Ash's scene and the "startash" timeline that
// makes her an enemy, and the hiding that a button press asks for while
// the sneaking runs.
#include <cmath>

#include "game/definitions/creators.h"
#include "game/definitions/values/demo.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/n_ash.h"
#include "game/definitions/values/n_gustavo.h"
#include "game/definitions/values/n_mina.h"
#include "game/definitions/values/npc.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object2.h"
#include "game/definitions/values/object220.h"
#include "game/definitions/values/object235.h"
#include "game/definitions/values/robin.h"
#include "game/events/cutscenes/cutscenes.h"
#include "game/events/level/call_thunks.h"
#include "game/events/story_middle/story_middle.h"
#include "game/events/vocabulary/story_steps.h"

namespace wood_ash_room_cpp {

using namespace story_steps;

// Values of kTheConcernFlag: the room waits for the player while it is exactly 5, and
// start_wood_ash_scene moves it on to 6. Both tests on 5 are equalities, so another value leaves
// the scene alone.
constexpr double kAshScenePending = 5;
constexpr double kAshSceneStarted = 6;
// The scene starts at or right of this x and above kLedgeY; y grows downward, so "above" is a
// smaller y.
constexpr double kLedgeX = 3072;
constexpr double kLedgeY = 430;
constexpr double kAshSceneWalkTo = 3216;
constexpr double kLaurelaiActor = 301;
constexpr double kMinaActor = 3;
// Added to the talkers' y on room entry and taken off again when the scene starts, so both moves
// must use the same amount.
constexpr double kTalkersDrop = 1440;
constexpr double kDoorwayRise = 192;
// Countdown given to the pointers after a hide; is_waiting_pointer refuses the next one while it
// is above 0.
constexpr double kHidingWait = 25;

bool is_hidden_talker(const FrameObject& talk) { return value(talk, kMarkerKind) == kMarkerKindMoon; }
bool is_doorway(const FrameObject& o) { return is_object162_kind(o, kKindRoadblock); }

// The shift is relative to where each marker stands, so calls add up: a drop of 1440 is undone
// only by an equal rise.
void move_talkers(Frames& frames, double dy) {
    each_instance(frames, kMarkerList, [&](Sprite& talk) {
        if (is_hidden_talker(talk)) talk.set_y(talk.exact_y + dy);
    });
}

// The doorway moves and keeps its new y.
void move_doorway(Frames& frames, double dy) {
    each_instance(frames, kObject162List, [&](Sprite& door) {
        if (!is_doorway(door)) return;
        door.set_y(door.exact_y + dy);
        // Both stored values are read back from the door after set_y, so they hold the moved
        // position; copied before the move they would keep the old one.
        set_value(door, kObject162RoadblockPreciseY, door.exact_y);
        set_value(door, kObject162RoadblockHomeY, door.exact_y);
    });
}

void drop_wood_laurelai_actor(Frames& frames) {
    const Store p = progress(frames);
    // The actors stay once the flag has reached 2. With the flag absent or below 2 they are marked
    // through kDemoDestroy, not destroyed on the spot.
    if (p.has(kEnterConcernFlag) && p.number(kEnterConcernFlag) >= 2) return;
    each_actor(frames, kLaurelaiActor, [](Sprite& actor) { set_value(actor, kDemoDestroy, 1); });
}

// Runs on room entry, just after run_wood_ash_story has hidden Gustavo. Only while the scene is
// pending does it load the scripts, show him again and bring in Mina with an actor tied to her.
void start_wood_ash_boss_scene(Frames& frames) {
    const Store p = progress(frames);
    if (p.has(kTheConcernFlag) && p.number(kTheConcernFlag) == kAshScenePending) {
        call_load_scene_scripts_1(frames, "ashboss");
        each_instance(frames, kGustavoList, [](Sprite& g) { g.set_visible(true); });
        Sprite& mina = spawn_at(frames, create_N_Mina, 1, 1, kLayerCollisions);
        Sprite& actor = spawn_at(frames, create_Demo, 1, 1, kLayerCollisions);
        set_value(actor, kDemoId, kMinaActor);
        // The actor finds its sprite by this number, so Mina has to be spawned first; the position
        // 1, 1 is the same for both.
        set_value(actor, kDemoUid, mina.get_fixed_value());
        mina.move_behind(player_sprite(frames));
    }
    // Outside the condition on purpose of the flow: the talkers go down on each entry, and
    // start_wood_ash_scene brings them back up.
    move_talkers(frames, kTalkersDrop);
}

// The save is called before anything else, while the flag is still 5 and party and objective are
// unchanged. Setting the flag to 6 then makes the caller's test fail on later ticks, so the scene
// starts once.
void start_wood_ash_scene(Frames& frames) {
    call_save_game_level(frames, -1);
    set_global(frames, kGlobalSaveSlot, -1);
    Store p = progress(frames);
    p.set(kTheConcernFlag, kAshSceneStarted);
    p.set_text(kParty, "");
    p.remove(kAshArrows);
    p.set_text(kMapIcons, "");
    walk_player_to(frames, kAshSceneWalkTo);
    p.set(kObjective, 2143);
    call_start_cutscene_with_option(frames, 1, 0);
    move_talkers(frames, -kTalkersDrop);
}

// Each arrow faces the way its Ash does (the k-th arrow the k-th Ash,
// round the list), then the flagged arrows show or hide.
void turn_ash_arrows(Frames& frames) {
    select_where(frames, kEffectsList, value_equals(kEffectsType, kEnergyOrbEffect), [&] {
        const ObjectList& ashes = frames.list(kAshList);
        int k = 0;
        each_selected(frames.list(kEffectsList), [&](Sprite& arrow) {
            const auto& ash = static_cast<const Sprite&>(
                ashes.instance_count() > 0 ? *ashes.get_nth_selected(k) : *ashes.first_instance());
            ++k;
            // Only the sign of the Ash's width is used, 1 or -1. The arrow's width is rebuilt from
            // its image width, not its current one, so repeated ticks neither grow it nor flip it
            // back: an image 40 wide gives 80, or -80 for a mirrored Ash.
            const int side = double_to_int(sign_of(ash.get_scaled_width()));
            arrow.set_width(static_cast<float>(side * arrow.get_image_width() * 2));
        });
        show_hide_flagged_effects(frames);
    });
}

// Answers the kSeeAsh request and removes the key, so it acts once for each time the key is
// written.
void reveal_ash(Frames& frames) {
    each_instance(frames, kAshList, [](Sprite& ash) { ash.set_visible(true); });
    working(frames).remove(kSeeAsh);
    set_value(player_sprite(frames), kRobinIdle, 1);
}

// Takes back the 192 pixels by which spawn_wood_party_pointers lowered the doorway, and removes
// the hidden talkers for good.
void open_wood_concern_doorway(Frames& frames) {
    move_doorway(frames, -kDoorwayRise);
    each_instance(frames, kMarkerList, [](Sprite& talk) {
        if (is_hidden_talker(talk)) talk.destroy();
    });
}

// Removing kDoorway first makes this a single step. kEnterConcernFlag goes in as 1, still under
// the 2 at which drop_wood_laurelai_actor spares its actors.
void open_the_way_to_concern(Frames& frames) {
    working(frames).remove(kDoorway);
    Store p = progress(frames);
    p.set_text(kParty, "2");
    p.set(kObjective, 2179);
    p.insert(kIntoConcern, 1);
    p.insert(kEnterConcernFlag, 1);
    p.set_text(kMapIcons, "mountain+63+39+2");
    working(frames).insert(kMapUpdated, 0);
    update_stack_slots_at_player(frames, 30);
    call_save_game_level(frames, -1);
    set_global(frames, kGlobalSaveSlot, -1);
    // Lets go of the hold that the "startash" timeline writes on each of its ticks; if kStartAsh
    // still existed, the later block of run_wood_ash_story would set it to 1 again.
    set_value(player_controller(frames), kMotherStayRoom, 0);
    open_wood_concern_doorway(frames);
}

// ---------------------------------------------------------------------------
// The "startash" timeline.

void place_ash_arrow(Frames& frames) {
    // Uses the first actor of the whole list, whatever its id, and puts the arrow 50 pixels above
    // it.
    const FrameObject& actor = *frames.list(kDemoList).first_instance();
    Sprite& arrow = spawn_at(frames, create_Effects, actor.exact_x, actor.exact_y - 50, kLayerFront);
    arrow.set_animation("Default2");
    set_value(arrow, kEffectsType, kEnergyOrbEffect);
    set_value(arrow, kEffectsVariable3, 1);
    arrow.force_frame(81);
    // Mirrors the arrow for now. turn_ash_arrows has already run this tick; from the next one it
    // sets the width from the Ash, since the type above matches its filter.
    arrow.set_width(-arrow.get_scaled_width());
}

// With the actors 1 selected: Ash becomes an enemy where the first stands.
void make_ash_enemy(Frames& frames) {
    // Jumps the clock out of the 85 to 95 window, so the enemy is made only once. A clock at 85.4
    // becomes 95, leaving 45 sixtieths until the end at 140.
    working(frames).set(kStartAsh, 95);
    set_flag(frames, LevelFlag::kStealth, true);
    Sprite& marker = spawn_at(frames, create_object_220, 0, 0, kLayerCollisions);
    set_value(marker, kHudItemKind, kSightMarkerKind);
    marker.set_collision_mode(2);
    marker.set_width(32);
    marker.set_height(96);
    marker.set_visible(false);
    const FrameObject& actor = *frames.list(kDemoList).first_selected();
    Sprite& ash = spawn_at(frames, create_NPC, actor.exact_x, actor.exact_y, kLayerCollisions);
    set_value(ash, kNpcType, kAshNpc);
    ash.set_height(112);
    ash.set_width(32);
    apply_values(ash, std::initializer_list<ValueSetting>{{kNpcEnabled, 1}, {kNpcMaxSpeed, 600}, {kNpcDecelerate, 3000}});
    // Width here and height below are copied after the sprite is resized, so the stored body is 32
    // by 112. Likewise kNpcHealth is read from kNpcMaxHealth and must follow it.
    set_value(ash, kNpcWidth, ash.get_scaled_width());
    set_value(ash, kNpcDeathStyle, 2);
    set_value(ash, kNpcDrop, 0);
    set_value(ash, kNpcHeight, ash.get_scaled_height());
    set_value(ash, kNpcMaxHealth, 330);
    set_value(ash, kNpcHealth, value(ash, kNpcMaxHealth));
    set_string(ash, kNpcStrWeakMulti, "");
    // kDemoUid is where an actor keeps its sprite's fixed value; 0 unties these actors.
    each_selected(frames.list(kDemoList), [](Sprite& a) { set_value(a, kDemoUid, 0); });
}

Sprite& place_pointer(Frames& frames, double kind) {
    Sprite& pointer = spawn_at(frames, create_object_220, 0, 0, kLayerText);
    pointer.set_animation("Character Pointer");
    set_value(pointer, kHudItemKind, kind);
    return pointer;
}

// Called as the timeline ends. The arrow and pointer start with alpha 0, while the two indicators
// keep the alpha they spawn with. The heart's rest height is taken from its own y, 592, and the
// doorway is lowered until open_wood_concern_doorway raises it.
void spawn_wood_party_pointers(Frames& frames) {
    Sprite& arrow = place_pointer(frames, kHudKindPointerArrow);
    arrow.force_frame(3);
    arrow.blend_color.a = 0;
    Sprite& pointer = place_pointer(frames, kHudKindPointer);
    pointer.blend_color.a = 0;
    set_value(pointer, kPointerOpacity, 0);
    place_pointer(frames, kHudKindIndicator).force_frame(4);
    place_pointer(frames, kHudKindIndicatorRing).force_frame(5);
    Sprite& heart = spawn_at(frames, create_object_162, 2720, 592, kLayerSprites);
    heart.set_animation("Heart");
    set_value(heart, kObject162Kind, kKindFloatingPickup);
    set_value(heart, kObject162HeartRestY, heart.exact_y);
    set_value(heart, kObject162HeartAge, -1);
    heart.move_to_back();
    move_doorway(frames, kDoorwayRise);
}

// Runs each tick while kStartAsh exists, after the clock has advanced. A clock starting at 0 is
// lifted to 40 at once with the arrow, reaches 85 after 45 sixtieths, becomes 95 with the enemy,
// and ends at 140. The tests are ranges because ticks need not land on whole numbers.
void run_wood_ash_start(Frames& frames) {
    each_actor(frames, kMinaActor, [](Sprite& actor) { actor.destroy(); });
    Store w = working(frames);
    if (w.number(kStartAsh) < 40) {
        w.set(kStartAsh, 40);
        place_ash_arrow(frames);
    }
    if (w.number(kStartAsh) >= 85 && w.number(kStartAsh) < 95) {
        select_where(frames, kDemoList, value_equals(kDemoId, 1), [&] { make_ash_enemy(frames); });
    }
    if (w.number(kStartAsh) >= 140) {
        // With the key gone the caller skips the timeline, so the release and the pointers happen
        // once.
        w.remove(kStartAsh);
        call_routine(frames, kReleasePlayer);
        spawn_wood_party_pointers(frames);
    }
}

void run_wood_ash_story(Frames& frames) {
    Store p = progress(frames);
    Store w = working(frames);
    if (p.has(kLaurelai2) && actors_exist(frames, kLaurelaiActor)) drop_wood_laurelai_actor(frames);
    if (room_entry(frames)) {
        // Ash and Gustavo are hidden before the boss scene is prepared, because that step may show
        // Gustavo again; the other order would leave him hidden.
        each_instance(frames, kAshList, [](Sprite& ash) { ash.set_visible(false); });
        each_instance(frames, kGustavoList, [](Sprite& g) { g.set_visible(false); });
        start_wood_ash_boss_scene(frames);
    }
    if (p.has(kTheConcernFlag) && p.number(kTheConcernFlag) == kAshScenePending && player_x(frames) >= kLedgeX &&
        player_y(frames) < kLedgeY) {
        start_wood_ash_scene(frames);
    }
    Sprite& player = player_sprite(frames);
    // Holds the lean at frame 4 instead of letting the animation run on.
    if (player.is_animation("Lean") && player.get_frame() > 4) player.force_frame(4);
    turn_ash_arrows(frames);
    if (w.has(kSeeAsh)) reveal_ash(frames);
    if (w.has(kDoorway)) open_the_way_to_concern(frames);
    if (w.has(kStartAsh)) {
        // The clock moves before run_wood_ash_start reads it, so the first tick already sees a
        // value one tick ahead of what the scripts wrote.
        w.add(kStartAsh, sixtieths());
        each_instance(frames, kMinaList, [](Sprite& mina) { set_value(mina, kCompanionPlayed, 1); });
        set_value(player_controller(frames), kMotherStayRoom, 1);
        run_wood_ash_start(frames);
    }
}

// ---------------------------------------------------------------------------
// Hiding.

bool is_waiting_pointer(const FrameObject& item) {
    return value(item, kHudItemKind) == kHudKindPointer && value(item, kPointerCountdown) <= 0;
}

// Raises global 43 in either of two cases: move state 1 with move1 at 0, or character 1 while a
// Mina is in her firing animation from frame 2 on. The second case also resets the player state.
void check_wood_hiding_input(Frames& frames) {
    const Sprite& player = player_controller(frames);
    if (value(player, kMotherMoveState) == 1 && value(player, kMotherMove1) == 0) set_global(frames, kGlobalScratch43, 1);
    const bool firing = first_instance_where(frames, kMinaList, [](const Sprite& mina) {
                            return mina.is_animation("Shotgun Fire") && mina.get_frame() >= 2;
                        }) != nullptr;
    if (value(player, kMotherCharacter) == 1 && firing) {
        set_global(frames, kGlobalScratch43, 1);
        call_reset_player_state_all_object220_n_mina(frames);
    }
}

// Character 1 puts the player's sprite in a crouch and character 0 puts Mina in one, both pinned
// at frame 4. The pointers start their wait in either case.
void hide_wood_party(Frames& frames) {
    const double character = value(player_controller(frames), kMotherCharacter);
    if (character == 1) {
        Sprite& player = player_sprite(frames);
        player.set_animation("Crouch Down");
        player.force_frame(4);
    }
    if (character == 0) {
        each_instance(frames, kMinaList, [](Sprite& mina) {
            mina.set_animation("Crouch");
            mina.force_frame(4);
        });
    }
    each_instance(frames, kHudItemList, [](Sprite& item) {
        if (value(item, kHudItemKind) != kHudKindPointer) return;
        set_value(item, kPointerFlash, 0);
        set_value(item, kPointerCountdown, kHidingWait);
    });
}

void run_wood_hiding(Frames& frames) {
    // Global 43 is a scratch answer passed from check_wood_hiding_input to the test below; without
    // this reset an old 1 would trigger a hide with no press.
    set_global(frames, kGlobalScratch43, 0);
    const Sprite& player = player_controller(frames);
    // The held time equals one tick's worth only when the button has been down for a single tick,
    // so holding it does not ask again. The player must also stand still and a pointer must have
    // finished its countdown.
    if (value(input_helper(frames), kInputHelperAttackHeld) == sixtieths() && value(player, kMotherSpeed) == 0 &&
        first_instance_where(frames, kHudItemList, is_waiting_pointer) != nullptr) {
        check_wood_hiding_input(frames);
    }
    if (global(frames, kGlobalScratch43) == 1) {
        call_play_sound(frames, 98, 3, 0, -4);
        call_respawn_player(frames, 1);
        hide_wood_party(frames);
    }
    if (value(player_controller(frames), kMotherCharacter) == 0) {
        // Repeated every tick, not just on the hide, so that Mina's crouch stays on frame 4.
        each_instance(frames, kMinaList, [](Sprite& mina) {
            if (mina.is_animation("Crouch")) mina.force_frame(4);
        });
    }
}

}  // namespace wood_ash_room_cpp

// The story goes first and runs whether or not anyone is hiding; the hiding follows only while
// kBehave exists, including when the story has changed things this tick.
void run_wood_ash_room(Frames& frames) {
    using namespace wood_ash_room_cpp;
    run_wood_ash_story(frames);
    if (working(frames).has(kBehave)) run_wood_hiding(frames);
}
