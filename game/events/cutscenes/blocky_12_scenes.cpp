// Blocky room 12: the ambush that calls up the boss (1), the victory after
// the fight (2) and the escape on the scooter (3), chosen by the armed scene.
#include <cmath>
#include <string>

#include "game/definitions/creators.h"
#include "game/definitions/values/n_controller.h"
#include "game/definitions/values/n_mina.h"
#include "game/definitions/values/n_soldier.h"
#include "game/definitions/values/object117.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object220.h"
#include "game/definitions/values/object233.h"
#include "game/definitions/values/object246.h"
#include "game/definitions/values/object69.h"
#include "game/definitions/values/scroll.h"
#include "game/events/cutscenes/cutscenes.h"
#include "game/events/hud/hud.h"
#include "game/events/mechanics/mechanics.h"
#include "game/events/player_movement/player_helpers.h"
#include "runtime/text.h"
#include "runtime/tick.h"

namespace blocky_12_scenes_cpp {

// Scene 1 eases the camera towards this x while the player is not walking; a skip puts it there at
// once.
constexpr double kCentreX = 896;
constexpr double kRestingCameraY = 360;
// The scene clock counts sixtieths of a second, but the steps below jump it ahead when an actor
// arrives, so this is a mark to reach and not a running time.
constexpr double kAmbushEnd = 1150;
// A skip and the companion's arrival both set the clock to exactly this value, which is why the
// end of scene 2 can be tested for equality.
constexpr double kVictoryEnd = 1000;
// Tells the object the soldier carries from the other effects in the same list. The carrying, the
// throw and both clean-ups find it by this type.
constexpr double kGlowType = -20;
constexpr int kGlowFrame = 42;
// Put on both walls when the fight is armed, so that the victory can pick them out among the solid
// blocks.
constexpr double kArenaWallTag = 990;
constexpr int kEmoteFrame = 27;
constexpr double kStackQuads = 20;
constexpr double kRunSpeed = 500;
constexpr int kBarrierOpenToken = 2;

// The soldier's speeds grow with global 53.
double soldier_speed(Frames& frames, double base) { return (global(frames, kGlobalScalingMode) * 0.33 + 1) * base; }

// Just past the view's right edge.
double past_right_edge(Frames& frames) { return reference_object(frames).exact_x + global(frames, kGlobalPlayWidth) + 88; }

// Object 162 covers more than one kind, so the kind is checked here and callers can use the
// roadblock fields without a test of their own.
template <typename Fn>
void each_barrier(Frames& frames, Fn&& fn) {
    each_instance<Sprite>(frames, kObject162List, [&](Sprite& o) {
        if (value(o, kObject162Kind) == kKindRoadblock) fn(o);
    });
}

// Clears the fixed-open mark and sets a negative speed. The barrier's position is left alone: in
// the played scene it travels from where it is, while a skip also writes its home position.
void shut_barrier(Sprite& barrier) {
    set_value(barrier, kObject162RoadblockFixedOpen, 0);
    set_value(barrier, kObject162RoadblockSpeed, -100);
    barrier.force_frame(11);
}

// Called from the skip and from the blast, so the backdrop ends up white whichever way the ambush
// goes.
void whiten_backdrop(Frames& frames) {
    each_instance<Sprite>(frames, kPartList, [](Sprite& o) { tint_with(o, Color::white()); });
}

bool is_glow(const FrameObject& e) { return value(e, kEffectsType) == kGlowType; }

// Works on the whole list and does nothing when it is empty, unlike first_sprite, whose returned
// reference needs a boss to be there.
template <typename Fn>
void each_boss(Frames& frames, Fn&& fn) {
    each_instance<Sprite>(frames, kBossControllerList, fn);
}

// The companion steps out of the player as actor 100, running to `to_x`.
Sprite& companion_steps_out(Frames& frames, double to_x) {
    // The companion's sprite and the actor that drives it are two objects. The caller gets the
    // actor, and arm_fight can later remove that actor while keeping the sprite.
    const Sprite& player = player_controller(frames);
    Sprite& mina = spawn_at(frames, create_N_Mina, player.exact_x, player.exact_y, kLayerSprites);
    mina.move_behind(player_sprite(frames));
    Sprite& actor = create_linked_actor(frames, mina, kBlocky12MinaActor);
    set_string(actor, kDemoStrAnimation, "Run");
    set_value(actor, kDemoMoveX, to_x);
    set_value(actor, kDemoSpeedX, kRunSpeed);
    return actor;
}

// Sets target, speed and animation but neither direction nor start frame. A caller whose actor
// last held a fixed frame or faced the other way must set those too.
void walk(Sprite& actor, double to_x, double speed, const char* animation) {
    set_value(actor, kDemoMoveX, to_x);
    set_value(actor, kDemoSpeedX, speed);
    set_string(actor, kDemoStrAnimation, animation);
    set_value(actor, kDemoNextAnim, 0);
}

// ---------------------------------------------------------------------------
// Scene 1, the ambush.

void skip_ambush(Frames& frames) {
    // Puts the room straight into the state the played scene would have reached: camera at rest,
    // boss visible and idle, backdrop white, barriers shut. The fight itself is armed by the next
    // tick, which finds the clock in the window that starts at kAmbushEnd.
    set_scene_clock(frames, kAmbushEnd);
    Sprite& view = camera(frames);
    view.set_y(kRestingCameraY);
    set_value(view, kScrollSlideY, 0);
    each_boss(frames, [](Sprite& boss) {
        set_value(boss, kBlockrockBossPhase, kBlockrockPhaseIdle);
        boss.set_visible(true);
    });
    whiten_backdrop(frames);
    view.set_x(kCentreX);
    set_value(player_controller(frames), kMotherDirection, -1);
    // Only the soldier's boxes are closed here, picked by speaker.
    each_instance(frames, kTextList, [](FrameObject& b) {
        if (value(b, kTextSpeaker) == kBlocky12SoldierActor) close_dialogue_box(b);
    });
    each_instance(frames, kEffectsList, [](FrameObject& e) {
        if (is_glow(e)) e.destroy();
    });
    // A barrier that had just been given its closing speed would still be on its way, so its
    // precise position is set to home as well.
    each_barrier(frames, [](Sprite& barrier) {
        shut_barrier(barrier);
        set_value(barrier, kObject162RoadblockPreciseX, value(barrier, kObject162RoadblockHomeX));
        set_value(barrier, kObject162RoadblockPreciseY, value(barrier, kObject162RoadblockHomeY));
    });
}

// Sets the stage once: camera held, companion sent 128 pixels to the player's left, soldier
// created out of view on the right. He has no target yet; soldier_steps gives him one at clock
// 155.
void start_ambush(Frames& frames) {
    Sprite& player = player_controller(frames);
    set_value(reference_object(frames), kReferenceCameraHeld, 1);
    call_update_music(frames, 0, 1, 0.5, 0);
    set_value(player, kMotherDirection, -1);
    play_from_start(player_sprite(frames), "Hands on Hips");
    destroy_companion_cues(frames);
    set_value(companion_steps_out(frames, value(player, kMotherX) - 128), kDemoDirection, -1);
    Sprite& soldier = spawn_at(frames, create_N_Soldier, past_right_edge(frames), player.exact_y, kLayerSprites);
    Sprite& actor = create_linked_actor(frames, soldier, kBlocky12SoldierActor);
    set_string(actor, kDemoStrAnimation, "Walk");
    set_value(actor, kDemoDirection, -1);
}

// The soldier's part of the ambush: he walks in, leaves, comes back carrying the glowing object,
// and stops to throw it. Most stages give a walk order at a fixed clock value, then wait in a
// window for him to come to rest and jump the clock to the window's end. Later steps therefore
// keep their distance from his arrival, however fast global 53 makes him.
void soldier_steps(Frames& frames, Sprite& soldier) {
    if (scene_step_at(frames, 155)) {
        set_value(soldier, kDemoMoveX, 1248);
        // With global 53 at 1 the speed is (0.33 + 1) * 100 = 133 pixels a second; at 0 it stays
        // 100.
        set_value(soldier, kDemoSpeedX, soldier_speed(frames, 100));
        each_instance<Sprite>(frames, kSoldierList, [](Sprite& s) { s.set_animation_speed(9); });
    }
    // The window opens five counts after the walk order at 155, so his standing still before that
    // order is not taken for an arrival. The jump to 400 leaves 100 counts until the scare at 500.
    if (scene_clock_in(frames, 160, 400) && actor_at_rest(frames, kBlocky12SoldierActor)) {
        set_scene_clock(frames, 400);
        for_each_actor(frames, kBlocky12SoldierActor, [](Sprite& a) {
            set_string(a, kDemoStrAnimation, "Default");
            set_value(a, kDemoNextAnim, 0);
        });
        set_value(player_controller(frames), kMotherDirection, 1);
        play_from_start(player_sprite(frames), "Hands on Hips");
    }
    // He leaves to the right by the same edge he came from, so the change of height and the new
    // object at 700 happen out of view.
    if (scene_step_at(frames, 640)) {
        for_each_actor(frames, kBlocky12SoldierActor, [&](Sprite& a) {
            walk(a, past_right_edge(frames), soldier_speed(frames, 400), "Walk");
            set_value(a, kDemoDirection, 1);
        });
    }
    if (scene_clock_in(frames, 645, 700) && actor_at_rest(frames, kBlocky12SoldierActor)) {
        set_scene_clock(frames, 700);
        // Turned left and moved to y 704 before the next walk order, which sets just target and
        // speed and relies on the direction given here and on the "Walk" animation from clock 640.
        for_each_actor(frames, kBlocky12SoldierActor, [](Sprite& a) {
            set_value(a, kDemoDirection, -1);
            a.set_y(704);
        });
        set_value(reference_object(frames), kReferenceCameraHeld, 1);
        Sprite& glow = spawn_at(frames, create_Effects, soldier.exact_x, soldier.exact_y, kLayerSprites);
        set_value(glow, kEffectsType, kGlowType);
        glow.force_frame(kGlowFrame);
        // 48 pixels below the resting height of 360. The ambush sets the slide back to 360 from
        // clock 1025 on.
        set_value(camera(frames), kScrollSlideY, 408);
        each_barrier(frames, shut_barrier);
    }
    if (scene_step_at(frames, 720)) {
        for_each_actor(frames, kBlocky12SoldierActor, [&](Sprite& a) {
            set_value(a, kDemoMoveX, 920);
            set_value(a, kDemoSpeedX, soldier_speed(frames, 400));
        });
    }
    // His stop moves the clock to 850, the value at which throw_glow starts the throw. Until then
    // the object is kept on him.
    if (scene_clock_in(frames, 725, 850) && actor_at_rest(frames, kBlocky12SoldierActor)) {
        set_scene_clock(frames, 850);
        for_each_actor(frames, kBlocky12SoldierActor, [](Sprite& a) {
            set_string(a, kDemoStrAnimation, "Look Away");
            set_value(a, kDemoNextAnim, 0);
            // Start and end on the same frame hold the pose. The walk at 1040 has to put the start
            // frame back to 0.
            set_value(a, kDemoAnimStart, 5);
            set_value(a, kDemoAnimEnd, 5);
        });
        create_scene_dialogue_box(frames, soldier.exact_x + 80, soldier.exact_y - 56, 223);
        set_value(player_controller(frames), kMotherDirection, -1);
    }
    // Carries the object at a fixed offset from the soldier. This has to stop at 850, or it would
    // undo the movement that throw_glow gives the object.
    if (room_scene_clock(frames) < 850) {
        each_instance<Sprite>(frames, kEffectsList, [&](Sprite& e) {
            if (is_glow(e)) e.set_position(soldier.exact_x - 14, soldier.exact_y - 56);
        });
    }
}

// The glowing object is thrown to the middle of the view and its blast
// calls up the boss.
void throw_glow(Frames& frames) {
    // Nothing to do before the object exists or after the blast or a skip has destroyed it. The
    // test is made once at the top, so the tick of the blast still runs to its end.
    if (first_instance_where(frames, kEffectsList, is_glow) == nullptr) {
        return;
    }
    if (scene_step_at(frames, 850)) {
        call_play_sound_all_effects(frames, 17, 1.2, 0, -2);
        const double centre = scene_view_x(frames, 0);
        each_instance<Sprite>(frames, kEffectsList, [&](Sprite& e) {
            if (!is_glow(e)) return;
            e.set_x(centre);
            set_value(e, kEffectsAngle, 400);
            // Upward speed in pixels a second. With the pull of 2280 below, the object rises for
            // 950 / 2280, about 0.42 seconds or 25 counts, and climbs about 198 pixels before it
            // falls.
            set_value(e, kEffectsVariable5, -950);
        });
    }
    if (scene_clock_in(frames, 855, 915)) {
        each_instance<Sprite>(frames, kEffectsList, [](Sprite& e) {
            if (!is_glow(e)) return;
            // Position moves first, then the speed changes. Both are scaled by frame_delta, so the
            // arc hardly depends on the frame rate.
            e.set_y(e.exact_y + value(e, kEffectsVariable5) * frame_delta);
            add_value(e, kEffectsVariable5, 2280 * frame_delta);
        });
    }
    // The blast comes about 39 counts into the flight, when the object is on its way down but
    // still roughly 136 pixels above its start. Jumping to 915 closes this window and the flight
    // window together.
    if (scene_clock_in(frames, 894, 915)) {
        set_scene_clock(frames, 915);
        call_play_sound_all_effects(frames, 5, 1.5, 0, -2);
        call_play_sound_all_effects(frames, 34, 1.5, 0, -5);
        each_instance(frames, kEffectsList, [](FrameObject& e) {
            if (is_glow(e)) e.destroy();
        });
        each_boss(frames, [](Sprite& boss) { boss.set_visible(true); });
        // The flash covers the whole view from the HUD layer, which hides the moment when the boss
        // becomes visible and the backdrop changes colour.
        Sprite& flash = spawn_at(frames, create_Effects, 0, 0, kLayerHud);
        flash.force_frame(kEffectsWhiteFrame);
        set_width(flash, global(frames, kGlobalViewWidth));
        set_height(flash, global(frames, kGlobalViewHeight));
        set_value(flash, kEffectsSubOpacity, 1300);
        set_value(flash, kEffectsType, kEffectViewOverlay);
        // The red glow needs a boss to sit on: its position is copied once and it is placed behind
        // that sprite.
        Sprite& boss = first_sprite(frames, kBossControllerList);
        Sprite& glow = spawn_at(frames, create_Effects, boss.exact_x, boss.exact_y, kLayerSprites);
        glow.force_frame(7);
        tint_with(glow, Color{255, 0, 0, 255});
        set_value(glow, kEffectsResize, 600);
        set_value(glow, kEffectsSubOpacity, 200);
        glow.move_behind(boss);
        whiten_backdrop(frames);
        each_boss(frames, [](Sprite& b) { set_value(b, kBlockrockBossPhase, kBlockrockPhaseIdle); });
    }
}

// The fight begins: the boss bar, the arena walls and the companion as a
// fighter; the scene's actors go, the companion's sprite stays.
void arm_fight(Frames& frames) {
    end_room_scene(frames);
    Sprite& view = camera(frames);
    view.set_y(kRestingCameraY);
    set_value(view, kScrollSlideY, 0);
    set_value(player_controller(frames), kMotherCutscene, 0);
    Sprite& controller = level_controller(frames);
    set_value(controller, kLevelControllerLoadRequest, 1000);
    set_value(controller, kLevelControllerLastCell, 1001);
    call_routine(frames, kReleasePlayer);
    call_show_boss_bar(frames, 3, 0);
    call_update_music(frames, 3, 1, 0, 0);
    // Current scroll and scroll goal both take the view's present position, after set_y above, so
    // the camera has no distance left to cover when the fight starts.
    set_value(view, kScrollX, view.exact_x);
    set_value(view, kScrollGoX, view.exact_x);
    set_value(view, kScrollY, view.exact_y);
    set_value(view, kScrollGoY, view.exact_y);
    each_boss(frames, [](Sprite& b) { set_value(b, kBlockrockBossStageTimer, 1); });
    set_value(player_sprite(frames), kRobinIdle, 1);
    // The soldier's actors are marked for destruction, while the companion's actor is destroyed
    // directly. Her sprite stays in its list, and the agent below takes its position from there.
    for_each_actor(frames, kBlocky12SoldierActor, [](Sprite& a) { set_value(a, kDemoDestroy, 1); });
    for_each_actor(frames, kBlocky12MinaActor, [](Sprite& a) { a.destroy(); });
    for (const double x : {384.0, 1344.0}) {
        Sprite& wall = spawn_at(frames, create_object_246, x, -32, kLayerCollisions);
        set_width(wall, 64);
        set_height(wall, 192);
        set_value(wall, kSolidBlockTag, kArenaWallTag);
    }
    const Sprite& mina = first_sprite(frames, kMinaList);
    Sprite& agent = spawn_at(frames, create_NPC, mina.exact_x, mina.exact_y, kLayerSprites);
    set_value(agent, kNpcType, kMinaAgent);
    set_value(agent, kNpcNotEnemy, 1);
    set_flag(frames, LevelFlag::kRoomScenes, false);
}

// One tick of the ambush. Order matters: a skip or start comes first, then the camera, soldier and
// throw, and the clock advances last, so a clock jump made by soldier_steps is seen by throw_glow
// in the same tick.
void run_blocky_12_scene_1(Frames& frames) {
    Sprite& player = player_controller(frames);
    // The skip's tick leaves the end to the next one.
    const bool skipped = skip_confirmed(frames);
    if (skipped) {
        skip_ambush(frames);
    }
    if (start_room_scene(frames, SceneStart::kAfterWalk)) {
        start_ambush(frames);
    }
    if (value(player, kMotherMove1) != kStateWalk) {
        Sprite& view = camera(frames);
        // Covers a share of the remaining distance per tick, so the camera slows as it gets near.
        // At 60 ticks a second the share is 5 / 60: from 120 pixels away it moves 10.
        view.set_x(view.exact_x + (kCentreX - view.exact_x) * 5 * frame_delta);
    }
    // Waits for the companion to reach her place before the first line. The clock then stands at
    // 150, five counts before the soldier's walk order.
    if (scene_clock_in(frames, 1, 150) && actor_at_rest(frames, kBlocky12MinaActor)) {
        set_scene_clock(frames, 150);
        create_view_dialogue_box(frames, 221, -212, 150);
        call_routine(frames, kShowSkipPrompt);
    }
    // Without a soldier actor the whole sequence is passed over, since the object and the dialogue
    // box are placed from his position.
    if (Sprite* soldier = first_actor(frames, kBlocky12SoldierActor)) {
        soldier_steps(frames, *soldier);
    }
    if (scene_step_at(frames, 500)) {
        play_from_start(player_sprite(frames), "Scared");
        call_play_sound(frames, 15, 1.2, 0, 0);
        create_player_emote(frames, kEmoteFrame);
        for_each_actor(frames, kBlocky12MinaActor, [](Sprite& a) {
            set_string(a, kDemoStrAnimation, "Scared");
            set_value(a, kDemoNextAnim, 0);
            // Holds frame 6 of "Scared" by using it as both start and end.
            set_value(a, kDemoAnimStart, 6);
            set_value(a, kDemoAnimEnd, 6);
        });
    }
    if (scene_step_at(frames, 540)) {
        create_view_dialogue_box(frames, 222, 288, 178);
    }
    throw_glow(frames);
    if (scene_step_at(frames, 960)) {
        each_boss(frames, [](Sprite& b) { set_value(b, kBlockrockBossPhase, kBlockrockPhaseRumble); });
    }
    if (scene_step_at(frames, 1040)) {
        each_boss(frames, [](Sprite& b) { set_value(b, kBlockrockBossPhase, kBlockrockPhaseRumble); });
        create_view_dialogue_box(frames, 224, 288, 520);
        for_each_actor(frames, kBlocky12SoldierActor, [&](Sprite& a) {
            walk(a, past_right_edge(frames), soldier_speed(frames, 500), "Walk");
            // Undoes the start frame 5 left by "Look Away", so the walk cycle begins at its first
            // frame.
            set_value(a, kDemoAnimStart, 0);
            set_value(a, kDemoDirection, 1);
        });
    }
    if (const Sprite* soldier = first_actor(frames, kBlocky12SoldierActor)) {
        const Sprite& reference = reference_object(frames);
        each_instance(frames, kTextList, [&](FrameObject& b) {
            if (value(b, kTextLineId) != 224) return;
            set_value(b, kTextViewX, soldier->exact_x - reference.exact_x - 80);
            set_value(b, kTextViewY, soldier->exact_y - reference.exact_y - 180);
        });
    }
    if (room_scene_clock(frames) >= 1025) {
        set_value(camera(frames), kScrollSlideY, kRestingCameraY);
    }
    // The window is five counts wide because the clock has already advanced past 1150 by the tick
    // after a skip.
    if (!skipped && scene_clock_in(frames, kAmbushEnd, kAmbushEnd + 5)) {
        arm_fight(frames);
    }
    advance_room_scene_clock(frames);
}

// ---------------------------------------------------------------------------
// Scene 2, the victory.

void start_victory(Frames& frames) {
    // Prepares the walk-off after the fight. The companion's sprite kept by arm_fight gets a new
    // scene actor, and her list must not be empty here.
    Sprite& reference = reference_object(frames);
    set_string(reference, kReferenceStrSongRequest, "success,4,1");
    set_value(reference, kReferenceHealth, 100);
    progress(frames).set_text(kParty, "2");
    create_linked_actor(frames, first_sprite(frames, kMinaList), kBlocky12MinaActor);
    const double player_x = value(player_controller(frames), kMotherX);
    // Of the tagged arena walls just the one to the player's right goes, which frees the way
    // onward.
    each_instance(frames, kSolidBlockList, [&](FrameObject& wall) {
        if (value(wall, kSolidBlockTag) == kArenaWallTag && wall.exact_x > player_x) wall.destroy();
    });
    // A second, taller wall on the left side, at the same x as the arena wall there. It carries no
    // arena tag.
    Sprite& wall = spawn_at(frames, create_object_246, 384, 32, kLayerCollisions);
    set_width(wall, 64);
    set_height(wall, 320);
}

// Gives control back and opens the way on. It also requests a checkpoint, sets the party text to 2
// and marks the companion's actor for destruction.
void end_victory(Frames& frames) {
    Sprite& player = player_controller(frames);
    end_room_scene(frames);
    set_value(reference_object(frames), kReferenceCameraHeld, 0);
    set_value(player, kMotherCutscene, 0);
    set_value(player, kMotherDirection, 1);
    call_routine(frames, kReleasePlayer);
    // The stack is placed from the middle of the player's sprite: with a height of 96 the y is 48
    // above the player's own y.
    call_update_stack_slots(frames, value(player, kMotherX),
                            value(player, kMotherY) - player_sprite(frames).get_scaled_height() / 2, kStackQuads);
    progress(frames).set_text(kParty, "2");
    working(frames).insert(kMakeCheckpoint, 0);
    for_each_actor(frames, kBlocky12MinaActor, [](Sprite& a) { set_value(a, kDemoDestroy, 1); });
    const double player_x = value(player, kMotherX);
    // Barriers at or behind the player's x stay shut. Those ahead get their speed from a token of
    // their own data string, so rooms can set it per barrier.
    each_barrier(frames, [&](Sprite& barrier) {
        if (barrier.exact_x <= player_x) return;
        const std::string& data = string(barrier, kObject162StrData);
        set_value(barrier, kObject162RoadblockSpeed,
                  string_to_int(get_token(data, kBarrierOpenToken, token_delimiter)));
    });
    set_flag(frames, LevelFlag::kRoomScenes, false);
}

// One tick of the victory. Unlike in the ambush, a skip sets the clock and the end runs in the
// same tick.
void run_blocky_12_scene_2(Frames& frames) {
    Sprite& player = player_controller(frames);
    if (skip_confirmed(frames)) {
        set_scene_clock(frames, kVictoryEnd);
    }
    if (start_room_scene(frames, SceneStart::kAtOnce)) {
        start_victory(frames);
    }
    if (scene_step_at(frames, 45)) {
        set_value(player, kMotherMove1, kStateWalk);
        // The two meet around the middle of the view: the player 64 pixels to the right of it, the
        // companion 64 to the left.
        set_value(player, kMotherMove3, scene_view_x(frames, 64));
        for_each_actor(frames, kBlocky12MinaActor, [&](Sprite& a) {
            walk(a, scene_view_x(frames, -64), kRunSpeed, "Run");
            set_value(a, kDemoAnimStart, 0);
            set_value(a, kDemoDirection, sign_of(value(a, kDemoMoveX) - a.exact_x));
            // The sign is 0 when she already stands on her spot. She then faces right and her walk
            // is cancelled, because the wait below takes a speed of 0 as having arrived.
            if (value(a, kDemoDirection) == 0) {
                set_value(a, kDemoDirection, 1);
                set_value(a, kDemoMoveX, 0);
                set_value(a, kDemoSpeedX, 0);
            }
        });
    }
    if (scene_clock_in(frames, 50, 400)) {
        const bool walked = value(player, kMotherMove1) != kStateWalk;
        if (walked) {
            set_value(player, kMotherDirection, -1);
            play_from_start(player_sprite(frames), "Hands on Hips");
        }
        for_each_actor(frames, kBlocky12MinaActor, [](Sprite& a) {
            // Leaves her alone while she still moves, and once she is in "Default", so the
            // animation is not restarted tick after tick.
            if (value(a, kDemoSpeedX) != 0 || string(a, kDemoStrAnimation) == "Default") return;
            set_value(a, kDemoDirection, 1);
            set_string(a, kDemoStrAnimation, "Default");
            set_value(a, kDemoNextAnim, 0);
        });
        // The line waits for both of them; whichever arrives first stands and waits.
        if (walked && actor_at_rest(frames, kBlocky12MinaActor)) {
            set_scene_clock(frames, 400);
            call_update_music_all_demo(frames, 4, 1, 0, 0);
            create_view_dialogue_box(frames, 225, -212, 150);
            call_routine(frames, kShowSkipPrompt);
        }
    }
    if (first_actor(frames, kBlocky12MinaActor) != nullptr) {
        // Sends her to the player's x once. The jump to 455 leaves the window at once, so the
        // order is not repeated while she runs.
        if (scene_clock_in(frames, 405, 455)) {
            set_scene_clock(frames, 455);
            for_each_actor(frames, kBlocky12MinaActor, [&](Sprite& a) {
                walk(a, value(player, kMotherX), kRunSpeed, "Run");
                set_value(a, kDemoAnimStart, 0);
            });
        }
        if (room_scene_clock(frames) >= 455 && actor_at_rest(frames, kBlocky12MinaActor)) {
            set_scene_clock(frames, kVictoryEnd);
        }
    }
    if (room_scene_clock(frames) == kVictoryEnd) {
        end_victory(frames);
    }
    advance_room_scene_clock(frames);
}

// The number in a row is the armed scene it belongs to.
constexpr ArmedSceneRow kScenes[] = {
    {1, run_blocky_12_scene_1},  // the ambush
    {2, run_blocky_12_scene_2},  // the victory
    {3, run_blocky_12_scene_3},  // the escape
};

}  // namespace blocky_12_scenes_cpp

void run_scene_blocky_12(Frames& frames) {
    run_armed_scenes(frames, blocky_12_scenes_cpp::kScenes);
}

// Removes the party faces from the HUD. It stands outside the scene namespace, and the ambush
// calls it before the companion steps out as an actor.
void destroy_companion_cues(Frames& frames) {
    each_instance(frames, kHudItemList, [](FrameObject& item) {
        if (value(item, kHudItemKind) == kHudKindPartyFace) item.destroy();
    });
}
