// Blocky room 5: the player drops in and lands, looks down, the ground
// trembles and smokes and a creature bursts up through it, bounces once on
// the ground and settles; then the fighters' fight takes over.
#include "audio/audio_manager.h"
#include "game/definitions/creators.h"
#include "game/definitions/values/n_controller.h"
#include "game/definitions/values/object117.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object246.h"
#include "game/definitions/values/scroll.h"
#include "game/events/cutscenes/cutscenes.h"
#include "game/events/level/shared_routines.h"
#include "game/events/vocabulary/overlap_marks.h"
#include "runtime/random.h"
#include "runtime/tick.h"

namespace blocky_5_fall_cpp {

// The clock: 1 while falling, 2 once landed, running from 3.
constexpr double kFalling = 1;
constexpr double kLanded = 2;
// Below 3 the clock holds a state, not a time: nothing is added to it until the landing animation
// reaches kLandedFrame, however long the drop takes.
constexpr double kRunning = 3;
constexpr int kLandedFrame = 11;
constexpr int kEmoteFrame = 26;
constexpr double kSmokeEvery = 6;
constexpr double kRumbleEvery = 8;
// Past the steps at 825 and 860 but short of the one at 900, so a skipped scene still goes through
// the normal handover, 30 sixtieths (half a second) later.
constexpr double kSkipTo = 870;
constexpr double kFlatGroundY = 640;
constexpr double kFoeX = 824;
constexpr double kBodyX = 696;
constexpr int kBodyFrame = 9;
constexpr double kFoeHealth = 700;
constexpr double kFoeHardHealth = 1200;
constexpr const char* kFoeWeakMulti = "0,1,0,0,0,0,0,0,0,0,0";
constexpr double kFoeDeathStyle = 2;
constexpr double kFoeStandsAbove = 48;

// The sprite at `factor` times its image's size.
void size_to_image(Sprite& sprite, double factor) {
    // Measured from the image, not from the sprite's current size, so a second call does not
    // multiply the first.
    set_width(sprite, sprite.get_image_width() * factor);
    set_height(sprite, sprite.get_image_height() * factor);
}

// The bulge of the floor: its peak's x and height.
void bulge_at(Frames& frames, double x, double y) {
    // In this room these two timers hold a point, not times. Pillars that follow the bulge depend
    // on them, so no step may count in them while the floor is shaped.
    Sprite& reference = reference_object(frames);
    set_value(reference, kReferenceSceneTimer3, x);
    set_value(reference, kReferenceSceneTimer2, y);
}

Sprite& dust(Frames& frames, double x, double y, int layer, const char* animation) {
    Sprite& puff = spawn_at(frames, create_Effects, x, y, layer);
    puff.set_animation(animation);
    return puff;
}

// Runs on one tick only, because it moves the clock from kFalling to kLanded and fall() is called
// in the first state alone. "Thump" has to start here: run_scene_blocky_5 waits for its frame 11
// before letting the clock run.
void land(Frames& frames) {
    Sprite& player = player_controller(frames);
    Sprite& robin = player_sprite(frames);
    call_play_sound(frames, 13, 1, value(player, kMotherX), -2);
    play_from_start(robin, "Thump");
    robin.set_animation_speed(12);
    set_scene_clock(frames, kLanded);
    shake_camera(frames, 10, 8);
    Sprite& ground = spawn_at(frames, create_object_246, 0, 32, kLayerCollisions);
    set_height(ground, 32);
    set_width(ground, global(frames, kGlobalViewWidth));
    call_routine(frames, kShowSkipPrompt);
    const double x = value(player, kMotherX);
    const double y = value(player, kMotherY);
    // Three puffs go to each side. Left ones take directions from 180 to about 225 and right ones
    // from 0 down to about -45, mirror images that spread outward and upward.
    for (const bool left : {true, true, true, false, false, false}) {
        Sprite& puff = dust(frames, left ? x - 16 : x + 16, y, kLayerSprites, "Smoke 1");
        size_to_image(puff, 2.5);
        set_value(puff, kEffectsMoveSpeed, 250 + random(201));
        set_value(puff, kEffectsMoveDir, left ? 180 + random(46) : -random(46));
    }
}

void fall(Frames& frames) {
    Sprite& player = player_controller(frames);
    take_control(frames);
    set_value(player, kMotherDirection, 1);
    set_value(player, kMotherSpeed2, 800);
    player_sprite(frames).set_animation("Flip");
    // The landing test comes after "Flip" is set, so on the landing tick "Thump" replaces it and
    // not the other way round.
    if (value(player, kMotherAir) == 0) {
        land(frames);
    }
}

void smoke(Frames& frames) {
    Sprite& reference = reference_object(frames);
    add_value(reference, kReferenceSceneTimer1, sixtieths());
    if (value(reference, kReferenceSceneTimer1) < kSmokeEvery) {
        return;
    }
    // Subtracting the interval keeps the remainder, so uneven ticks do not slow the average rate:
    // a timer at 6.5 spawns one puff and goes on from 0.5.
    add_value(reference, kReferenceSceneTimer1, -kSmokeEvery);
    spawn_floor_smoke(frames, kFlatGroundY, kLayerFront);
}

// The foe's three objects, sharing a new id: its body, its controller
// (returned) and its hurt box, at their heights.
struct FoePlace {
    double body_y, controller_y, hurt_box_y;
};
// Both places keep the hurt box 204 below the controller (844 - 640 and 796 - 592). Change the two
// heights together, or a skipped scene will leave the foe built differently from a played one.
constexpr FoePlace kEmerging{kFlatGroundY, kFlatGroundY, 844};
constexpr FoePlace kSettled{576, 592, 796};

// The counter is raised before it is read, which gives the three objects an id of their own.
// on_foe_landing pairs hurt box and controller by that id, so the two must match. Each call builds
// a whole new foe, so a run of the scene may call this once only.
Sprite& make_foe(Frames& frames, const FoePlace& at) {
    add_global(frames, kGlobalIdCounter, 1);
    const double id = global(frames, kGlobalIdCounter);
    Sprite& body = spawn_at(frames, create_object_162, kBodyX, at.body_y, kLayerSprites);
    set_value(body, kObject162Kind, kObject162KindFoeBody);
    set_value(body, kObject162Id, id);
    body.force_frame(kBodyFrame);
    set_value(body, kObject162Setup, 1);
    Sprite& controller = spawn_at(frames, create_N_Controller, kFoeX, at.controller_y, kLayerSprites);
    set_value(controller, kBossControllerId, id);
    Sprite& hurt_box = spawn_at(frames, create_NPC, kFoeX, at.hurt_box_y, kLayerSprites);
    set_value(hurt_box, kNpcId, id);
    set_value(hurt_box, kNpcSet, 1);
    set_width(hurt_box, 128);
    set_height(hurt_box, 96);
    set_value(hurt_box, kNpcVulnerable, 1);
    // Difficulty 0 gives 700 and difficulty 1 or more gives 1200; the same figure goes into the
    // maximum, so the foe starts at full health.
    const double health = global(frames, kGlobalDifficulty) >= 1 ? kFoeHardHealth : kFoeHealth;
    set_value(hurt_box, kNpcHealth, health);
    set_value(hurt_box, kNpcMaxHealth, health);
    set_value(hurt_box, kNpcSeeMe, 1);
    set_value(hurt_box, kNpcDeathStyle, kFoeDeathStyle);
    set_string(hurt_box, kNpcStrWeakMulti, kFoeWeakMulti);
    set_value(hurt_box, kNpcDrop, 0);
    set_flag(frames, LevelFlag::kFightersScene, true);
    return controller;
}

void spawn_fighters_arrival_smoke(Frames& frames) {
    for (int n = 0; n < 5; ++n) spawn_eruption_puff(frames, kFoeX);
}

// Called from tremor() while the clock is in [600, 605); setting it to 605 leaves that window, so
// the foe is made once. The skip prompt goes first because a skip confirmed later would make a
// second foe.
void start_fighters_scene_after_intro(Frames& frames) {
    destroy_skip_prompt(frames);
    // The tremor left each pillar with a random target, so all are levelled at 640 before they
    // start to follow the bulge.
    each_pillar(frames, [](FrameObject& p) {
        set_value(p, kObject162PillarTargetY, kFlatGroundY);
        set_value(p, kObject162PillarFollowsBulge, 1);
    });
    call_play_sound(frames, 27, 0.8, 0, -4);
    call_play_sound(frames, 29, 1, 0, -4);
    shake_camera(frames, 25, 20);
    // Ends the floor rumble, which tremor() keeps restarting on this channel until the clock
    // reaches 600.
    AudioManager::pause_channel(kLoopChannel);
    set_scene_clock(frames, 605);
    bulge_at(frames, kFoeX, 386);
    player_sprite(frames).set_animation_speed(11);
    Sprite& foe = make_foe(frames, kEmerging);
    // Negative is upward: on_foe_landing counts only controllers whose speed is above 0, so the
    // foe cannot land while it is still rising.
    set_value(foe, kBossControllerSpeedY, -1100);
    set_value(foe, kBossControllerGravity, 1600);
    set_value(foe, kBossControllerSpin, -1000);
    spawn_fighters_arrival_smoke(frames);
}

// Builds directly the state that the skipped steps would have led to. The pillars are set moving
// and the engine channel paused here because the step at 240 may not have run, and "Scared" is
// posed by hand because the clock lands beyond 825. The foe gets no speed, since the landing
// windows are already past.
void start_fighters_scene_on_skip(Frames& frames) {
    each_pillar(frames, [](FrameObject& p) {
        set_value(p, kObject162PillarTargetY, kFlatGroundY);
        set_value(p, kObject162PillarFollowsBulge, 1);
        set_value(p, kObject162PillarMoving, 1);
    });
    AudioManager::pause_channel(kLoopChannel);
    AudioManager::pause_channel(kEngineChannel);
    set_scene_clock(frames, kSkipTo);
    bulge_at(frames, kFoeX, kFlatGroundY);
    Sprite& robin = player_sprite(frames);
    robin.set_animation("Scared");
    robin.force_frame(7);
    make_foe(frames, kSettled);
}

void tremor(Frames& frames) {
    Sprite& reference = reference_object(frames);
    if (scene_step_at(frames, 440)) {
        play_from_start(player_sprite(frames), "Balance");
    }
    // The first timer is free for the rumble here, as smoke() stopped using it at 245. Every tick
    // gives each pillar a new target from 610 to about 670, evenly around the flat height of 640,
    // which makes the floor tremble.
    if (room_scene_clock(frames) < 600) {
        add_value(reference, kReferenceSceneTimer1, sixtieths());
        shake_camera(frames, 5, 8);
        if (value(reference, kReferenceSceneTimer1) >= kRumbleEvery) {
            add_value(reference, kReferenceSceneTimer1, -kRumbleEvery);
            play_rumble_loop(frames);
        }
        each_pillar(frames, [](FrameObject& p) { set_value(p, kObject162PillarTargetY, 610 + random(61)); });
    }
    if (scene_clock_in(frames, 600, 605)) {
        start_fighters_scene_after_intro(frames);
    }
    // The jump to 630 ends the tremor, and as run_scene_blocky_5 tests the clock again afterwards,
    // rise() takes over on this same tick.
    if (scene_clock_in(frames, 625, 630)) {
        set_scene_clock(frames, 630);
        bulge_at(frames, 1024, kFlatGroundY);
    }
}

// Needs at least one selected instance, as the result is used without a null test. rise() calls it
// only inside a landing action, where the landing controllers are selected.
double first_selected_x(ObjectList& list) { return list.get_nth_selected(0)->exact_x; }

void rise(Frames& frames) {
    if (scene_clock_in(frames, 630, 750)) {
        // The jump to 750 opens the second landing window on this very tick. The new speed of -600
        // keeps the foe out of that test until it falls again, so it must be set here. The bulge
        // at 680 is a dent 40 below the flat floor, levelled by the step at 760.
        on_foe_landing(frames, OverlapMark::kFoeFirstLanding, [&](ObjectList& controllers) {
            each_selected(controllers, [](Sprite& c) { set_value(c, kBossControllerSpeedY, -600); });
            set_scene_clock(frames, 750);
            bulge_at(frames, kFoeX, 680);
            each_selected(controllers, [](Sprite& c) { play_from_start(c, "Bulge"); });
            const double pan = first_selected_x(controllers);
            call_play_sound_all_npc_n_controller_object246(frames, 31, 0.6, pan, -1);
            call_play_sound_all_npc_n_controller_object246(frames, 13, 1, pan, -2);
            each_selected(controllers, [](Sprite& c) { set_value(c, kBossControllerSpin, 200); });
        });
    }
    if (scene_step_at(frames, 760)) {
        set_value(reference_object(frames), kReferenceSceneTimer2, kFlatGroundY);
    }
    if (scene_clock_in(frames, 750, 800)) {
        // A mark of its own keeps this contact apart from the first one. Gravity is cleared along
        // with the speed, or the foe would start to fall again.
        on_foe_landing(frames, OverlapMark::kFoeSecondLanding, [&](ObjectList& controllers) {
            each_selected(controllers, [](Sprite& c) {
                set_value(c, kBossControllerGravity, 0);
                set_value(c, kBossControllerSpeedY, 0);
            });
            set_scene_clock(frames, 800);
            // Only the ground pieces that were hit are selected here, so the foe is set on the one
            // it met. A top edge at 640 puts it at 640 - 48 = 592, the controller height in
            // kSettled.
            each_selected_pair(controllers, frames.list(kSolidBlockList), [](Sprite& c, Sprite& ground) {
                c.set_y(ground.get_box_edge(1) - kFoeStandsAbove);
            });
            call_play_sound_all_npc_n_controller_object246(frames, 31, 0.55, first_selected_x(controllers), -1);
            player_sprite(frames).set_animation_speed(5);
            each_selected(controllers, [](Sprite& c) { set_value(c, kBossControllerSpin, 0); });
        });
    }
    if (scene_step_at(frames, 825)) {
        play_from_start(player_sprite(frames), "Scared");
    }
    if (scene_step_at(frames, 860)) {
        each_instance(frames, kBossControllerList, [](Sprite& c) { play_from_start(c, "Shifty"); });
    }
    // Switching off the room scenes' group is what ends this scene; the clock itself is not put
    // back to 0.
    if (scene_step_at(frames, 900)) {
        set_value(reference_object(frames), kReferenceSceneTimer1, 0);
        set_flag(frames, LevelFlag::kRoomScenes, false);
        call_update_music(frames, 2, 1, 0, 0);
    }
}

}  // namespace blocky_5_fall_cpp

void play_floor_rumble(Frames& frames, int channel, double volume_db) {
    if (working(frames).number(kBaseFxVolume) <= 0) {
        return;
    }
    // The channel may have been left paused by a scene, so it is resumed after the sample is
    // placed on it. Rate and volume belong to the channel and are set again on each play.
    AudioManager::play_sample(29, channel, 0);
    AudioManager::resume_channel(channel);
    AudioManager::set_channel_frequency(channel, 0.2);
    AudioManager::set_channel_volume(channel, effect_volume_db(frames, volume_db));
}

void play_floor_rumble_minus4(Frames& frames) { play_floor_rumble(frames, kLoopChannel, -4); }
void play_rumble_loop(Frames& frames) { play_floor_rumble_minus4(frames); }

Sprite& spawn_eruption_puff(Frames& frames, double x) {
    using namespace blocky_5_fall_cpp;
    Sprite& cloud = dust(frames, x, 600, kLayerSprites, "Smoke 2");
    // Gives a factor from 2 to 3 in steps of a thousandth. The direction below stays within about
    // 30 degrees of straight up, which is 270.
    size_to_image(cloud, (2000 + random(1001)) / 1000.0);
    set_value(cloud, kEffectsMoveSpeed, 550 + random(201));
    set_value(cloud, kEffectsMoveDir, 240 + random(61));
    return cloud;
}

Sprite& spawn_floor_smoke(Frames& frames, double floor_y, int layer) {
    const double y = floor_y + random(96);
    const double x = 256 + random(768);
    Sprite& puff = spawn_at(frames, create_Effects, x, y, layer);
    puff.set_animation("Smoke 2");
    set_value(puff, kEffectsMoveSpeed, 200 + random(201));
    set_value(puff, kEffectsMoveDir, 270);
    // The factor starts at 0, so some puffs are tiny. The colour is written back unchanged below
    // because only the alpha is meant to change, to 178 of 255, about 70 percent.
    blocky_5_fall_cpp::size_to_image(puff, static_cast<float>(random(3000)) / 1000.0f);
    puff.blend_color.set(puff.blend_color.r, puff.blend_color.g, puff.blend_color.b, 178);
    return puff;
}

// Called once a tick, with the clock read afresh before each stage, so a stage that moves the
// clock can hand over to a later one on the same tick. A skip is handled first for that reason:
// its clock value then rules out the falling, smoke and tremor stages below.
void run_scene_blocky_5(Frames& frames) {
    using namespace blocky_5_fall_cpp;
    Sprite& player = player_controller(frames);
    Sprite& robin = player_sprite(frames);
    Sprite& reference = reference_object(frames);
    if (skip_confirmed(frames)) {
        start_fighters_scene_on_skip(frames);
    }
    if (room_scene_clock(frames) == 0) {
        call_play_sound(frames, 18, 1.2, value(player, kMotherX), -6);
        start_room_scene(frames, SceneStart::kAtOnce);
        set_value(player, kMotherCutscene, 1);
    }
    if (room_scene_clock(frames) == kFalling) {
        fall(frames);
    }
    if (room_scene_clock(frames) == kLanded && robin.get_frame() == kLandedFrame) {
        set_scene_clock(frames, kRunning);
        play_from_start(robin, "Idle");
    }
    // Time is added before the timed steps, so they see this tick's clock.
    if (room_scene_clock(frames) >= kRunning) {
        add_value(reference, kReferenceSceneClock, sixtieths());
    }
    if (scene_step_at(frames, 40)) {
        play_from_start(robin, "Look Down");
        create_player_emote(frames, kEmoteFrame);
    }
    const bool looking = robin.is_animation("Look Down");
    struct Rumble {
        LevelMarker marker;
        int frame;
        double rate;
    };
    // An animation frame can stay up for several ticks, so each of the two frames has its own
    // marker to keep its sound and shake from repeating.
    for (const Rumble& r : {Rumble{LevelMarker::kFallLookDown7, 7, 0.8}, Rumble{LevelMarker::kFallLookDown12, 12, 0.7}}) {
        if (once(frames, r.marker, looking && robin.get_frame() == r.frame)) {
            call_play_sound(frames, 31, r.rate, value(player, kMotherX), 6);
            set_value(camera(frames), kScrollShake, 4);
        }
    }
    if (scene_step_at(frames, 240)) {
        // The sound is placed at the middle of the view: a scroll of 0 and a width of 1024 give
        // 512.
        const double pan = frames.requested_scroll_x + global(frames, kGlobalViewWidth) * 0.5;
        call_play_sound(frames, 27, 0.5, pan, -6);
        call_play_sound(frames, 29, 0.5, pan, -7);
        // Cleared so that the tremor's rumble does not start from what the smoke left in the
        // timer.
        set_value(reference, kReferenceSceneTimer1, 0);
        shake_camera(frames, 15, 8);
        play_from_start(robin, "Scared");
        AudioManager::pause_channel(kEngineChannel);
        each_pillar(frames, [](FrameObject& p) { set_value(p, kObject162PillarMoving, 1); });
    }
    // The step at 240 moves the clock to 245, so the smoke stops on the tick the ground first
    // shakes.
    if (room_scene_clock(frames) < 245) {
        smoke(frames);
    }
    if (scene_clock_in(frames, 440, 630)) {
        tremor(frames);
    }
    if (room_scene_clock(frames) >= 630) {
        rise(frames);
    }
}
