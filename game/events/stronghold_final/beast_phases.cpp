// The beast fight's phase machine: the intro and the beast's rise, the
// switch to the first form's death when its three cores are dead, the
// second form growing out of the first one's remains, its rain, the end,
// and the loose parts falling away from phase 10 on. Each test reads the
// keys afresh, so a change made by an earlier step is seen by the later
// ones.
#include "audio/audio_manager.h"
#include "game/definitions/creators.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/n_royal.h"
#include "game/definitions/values/npc.h"
#include "game/definitions/values/object117.h"
#include "game/definitions/values/object69.h"
#include "game/definitions/values/object88.h"
#include "game/events/stronghold_final/stronghold_final.h"
#include "runtime/tick.h"

namespace beast_phases_cpp {

double phase(const Store& w) { return w.number(kMeBehave1); }

// ---------------------------------------------------------------------------
// The intro (phase 0): the clock starts at -50; at -10 the beast rises,
// then two more poses, and at 350 the first form fights.

constexpr double kIntroClockStart = -50;
constexpr double kRiseAt = -10;
constexpr double kSecondPoseAt = 60;
// The clock is moved here as soon as the second pose is asked for. That closes the window from 60
// to 70, so the pose is asked for once.
constexpr double kSecondPoseSkipTo = 70;
constexpr double kThirdPoseAt = 150;
// The jump from 150 to 210 drops 60 units of waiting and leaves 140 before the intro ends at 350.
constexpr double kThirdPoseSkipTo = 210;
constexpr double kIntroEnd = 350;
// The fight reuses kMeBehave2 as its move clock, so this start gives it 100 units before it
// crosses zero.
constexpr double kFightClockStart = -100;
constexpr double kRoyalClockStart = -200;
// The royal's first speech marker.
constexpr double kIntroMarkerLine = 3206;

struct TreeLook {
    double x, y;
    int layer;
    // A variable2 of 0 means "leave what create_Effects gave"; variable3 is written for both
    // trees.
    double variable2, variable3;
    Color colour;
};
constexpr int kTreeFrame = 8;
constexpr TreeLook kTrees[] = {
    {2380, 820, kLayerFront, 0, 1, {143, 219, 255, 255}},
    {1740, 750, kLayerFar, 110, -1, {153, 168, 196, 255}},
};
constexpr double kRiseSlowMotion = 35;

// Puts the beast at its resting place and starts the rise pose. Here the pose is only asked for;
// run_beast_pose_rise supplies the movement once the pose machine sees the new kWormAnim.
void raise_ivory_beast(Frames& frames) {
    narrow(frames, kPartList, value_equals(kRigPartNumber, kBeastBodyPart), [&] {
        const Store w = working(frames);
        w.set(kWormAnim, kBeastPoseRise);
        w.insert(kMeBoom, 0);
        w.remove(kGoopey);
        each_selected(frames.list(kPartList), [&w](Sprite& body) {
            body.set_x(w.number(kWormBodyX));
            body.set_y(w.number(kWormBodyY));
            // The goal is read back from the place just taken, so the body has no distance left to
            // ease across.
            set_value(body, kRigGoalX, body.get_x());
            set_value(body, kRigGoalY, body.get_y());
        });
        for (const TreeLook& look : kTrees) {
            Sprite& tree = spawn_at(frames, create_Effects, look.x, look.y, look.layer);
            set_value(tree, kEffectsType, kBeastTreeEffect);
            tree.set_animation("Mother Tree");
            tree.force_frame(kTreeFrame);
            if (look.variable2 != 0) set_value(tree, kEffectsVariable2, look.variable2);
            set_value(tree, kEffectsVariable3, look.variable3);
            tint_with(tree, look.colour);
        }
        call_play_sound_all_object69(frames, 54, 0.8, 0, -8);
        call_play_sound_all_object69(frames, 29, 1.2, 0, -3);
        set_global(frames, kGlobalSlowMotion, kRiseSlowMotion);
        shake_camera(frames, 15, 40);
    });
}

// The rest pose, then that pose asked for.
void next_pose(Frames& frames, double pose) {
    call_concernb_anim_sine(frames);
    // Only the request is written. enter_pose compares it with kWormAnimNew and runs the pose's
    // entry when the two differ.
    working(frames).set(kWormAnim, pose);
}

// Steps the intro by its clock in kMeBehave2. Each stage moves that clock out of its own window or
// changes the phase, which is what keeps a stage from running twice.
void run_ivory_beast_intro(Frames& frames) {
    const Store w = working(frames);
    const double clock = w.number(kMeBehave2);
    // Tests the clock as the last frame left it, before this frame's step is added. A clock of
    // -9.5 passes, is set to 0, and the first half of the test then fails from there on.
    if (clock < 0 && clock >= kRiseAt) {
        set_value(reference_object(frames), kReferenceCameraHeld, 1);
        w.set(kMeBehave2, 0);
        Sprite& player = player_sprite(frames);
        each_instance(frames, kRoyalList, [&player](Sprite& royal) { royal.move_behind(player); });
        raise_ivory_beast(frames);
    }
    w.add(kMeBehave2, sixtieths());
    // in_range takes in both ends, as the blend rows with equal ends need. The second test
    // therefore keeps out 70 itself, where the jump lands, so a frame that adds no time cannot ask
    // for the pose again.
    if (in_range(w.number(kMeBehave2), kSecondPoseAt, kSecondPoseSkipTo) && w.number(kMeBehave2) < kSecondPoseSkipTo) {
        w.set(kMeBehave2, kSecondPoseSkipTo);
        next_pose(frames, kBeastPoseBodySlam);
    }
    if (w.number(kMeBehave2) >= kThirdPoseAt && w.number(kMeBehave2) < kThirdPoseSkipTo) {
        w.set(kMeBehave2, kThirdPoseSkipTo);
        next_pose(frames, kBeastPoseRattle);
    }
    // The phase changes before update_ivory_beast_phase reaches its last test, so the first fight
    // takes its first clock step in this same frame, starting from -100.
    if (w.number(kMeBehave2) >= kIntroEnd) {
        w.set(kMeBehave1, kBeastFirstFight);
        w.set(kMeBehave2, kFightClockStart);
        call_routine(frames, kShowBossBar);
        FrameObject& marker = spawn_at(frames, create_object_88, 0, 0, kLayerText);
        set_value(marker, kTextLineId, kIntroMarkerLine);
        w.insert(kRoyStuff, kRoyalClockStart);
    }
}

// ---------------------------------------------------------------------------
// The first form's end: its three cores dead.

bool all_cores_dead(const Store& w) { return w.has(kMeDeadCore1) && w.has(kMeDeadCore2) && w.has(kMeDeadCore3); }

// Ends whatever pose was running and hands over to run_first_form_death, which the caller reaches
// in the same frame. Raising the phase to kBeastFirstDeath makes the caller's "below" test fail,
// so this runs once although the three core keys stay set.
void enter_first_form_death(Frames& frames) {
    const Store w = working(frames);
    w.set(kMeBehave1, kBeastFirstDeath);
    w.set(kMeBehave2, 0);
    call_concernb_anim_sine(frames);
    call_concernb_me_string(frames);
    w.set(kWormAnim, kBeastPoseIdle);
    each_instance(frames, kEffectsList, [](Sprite& e) {
        if (e.is_animation("Alien Controller")) e.destroy();
    });
}

// ---------------------------------------------------------------------------
// The loose parts (kRigInPlay 0) fall from phase 10 on, at their speeds
// across (F) and down (I), and go once well below the view.

constexpr double kFall = 150;
// Added to half of the part's scaled height. With a view 720 high at y 0 and a part 200 high, the
// part goes at y 720 + 100 + 100 = 920.
constexpr double kGoneBelowView = 100;

// For a part with kRigInPlay 0 the rig values change meaning: kRigOffsetX and kRigGoalY are speeds
// in pixels a second here, not places. Code that detaches a part has to leave speeds in them.
void drop_detached_parts(Frames& frames) {
    const double dt = frame_delta;
    narrow(frames, kPartList, value_equals(kRigInPlay, 0), [&] {
        ObjectList& parts = frames.list(kPartList);
        each_selected(parts, [dt](Sprite& part) {
            // The speed grows before the move. At 60 frames a second each frame adds 2.5, so a
            // part that starts at rest falls at 150 pixels a second after one second.
            add_value(part, kRigGoalY, kFall * dt);
            part.set_position(part.exact_x + value(part, kRigOffsetX) * dt, part.exact_y + value(part, kRigGoalY) * dt);
        });
        const double bottom = view_height(frames) + reference_object(frames).get_y();
        each_selected(parts, [bottom](Sprite& part) {
            if (part.get_y() >= bottom + part.get_scaled_height() / 2.0f + kGoneBelowView) part.destroy();
        });
    });
}

// ---------------------------------------------------------------------------
// The reassembly (phase 10): the second form's parts blend from the first
// one's remains to their rest over two thirds of a second; at exactly 1
// the second form fights.

constexpr double kBlendRate = 1.5;
constexpr double kBlendDone = 1;
// The cap at 1 keeps the clock below this by itself. A clock set to 10 or more elsewhere would
// neither advance nor blend, and would not meet the test for the end.
constexpr double kBlendGuard = 10;
constexpr double kClimbSound = 113;

// One rig value for a span of part numbers, both ends included. It runs in a straight line from
// at_start down to 0.
struct BlendRow {
    double first_id;
    double last_id;
    int value_index;
    double at_start;  // the value is at_start × (1 - t)
};
// The 1e9 leaves the span from 11 upwards open. Part 4, for example, has an angle offset of 60 at
// t = 0, 30 at t = 0.5 and 0 at t = 1.
constexpr BlendRow kBlendRows[] = {
    {10, 10, kRigGoalY, -50},       {4, 4, kRigAngleOffsetK, 60}, {11, 1e9, kRigAngleOffsetK, -60},
    {9, 9, kRigAngleOffsetK, -80},  {3, 3, kRigAngleOffsetK, 80}, {1, 1, kRigDistanceM, -50},
    {7, 7, kRigDistanceM, -50},
};
constexpr double kBodyTurnAtStart = 80;

// Places the selected parts for the blend factor t, from 0 to 1. The body moves between two
// points, while the other parts listed in kBlendRows only lose their starting offsets.
void blend_second_form_parts(Frames& frames) {
    const Store w = working(frames);
    const double t = w.number(kMeBehave2);
    ObjectList& parts = frames.list(kPartList);
    each_selected(parts, [&](Sprite& part) {
        if (value(part, kRigPartNumber) != kBeastBodyPart) return;
        // kMeMove2 and kMeMove3 hold the body's starting point and must stay unchanged during the
        // blend, since the place is worked out from them anew on each frame.
        const double from_x = w.number(kMeMove2);
        const double from_y = w.number(kMeMove3);
        set_value(part, kRigGoalX, from_x + (w.number(kWormBodyX2) - from_x) * t);
        // The target height is read afresh, so if kWormBodyBreath moves during the blend, the body
        // still arrives at its current value.
        set_value(part, kRigGoalY, from_y + (w.number(kWormBodyBreath) - from_y) * t);
        set_value(part, kRigGoalAngle, kBodyTurnAtStart - kBodyTurnAtStart * t);
    });
    for (const BlendRow& row : kBlendRows) {
        each_selected(parts, [&](Sprite& part) {
            if (in_range(value(part, kRigPartNumber), row.first_id, row.last_id)) {
                set_value(part, row.value_index, row.at_start - row.at_start * t);
            }
        });
    }
}

void run_beast_reassembly(Frames& frames) {
    const Store w = working(frames);
    if (w.number(kMeBehave2) < kBlendGuard) {
        w.add(kMeBehave2, frame_delta * kBlendRate);
        // The cap makes the exact comparison below work and gives the parts one last placing at t
        // = 1. For example, 0.99 + 0.025 would be 1.015 and becomes 1.
        if (w.number(kMeBehave2) > kBlendDone) w.set(kMeBehave2, kBlendDone);
        narrow(frames, kPartList, value_equals(kRigInPlay, kBeastSecondForm), [&] { blend_second_form_parts(frames); });
    }
    if (w.number(kMeBehave2) != kBlendDone) return;
    // The second form's ambience is tested after this step in the caller, so it starts within the
    // same frame.
    w.set(kMeBehave1, kBeastSecondFight);
    w.set(kMeBehave2, 0);
    w.set(kWormAnim, kBeastPoseClimb);
    w.insert(kHardRain, 0);
    w.insert(kElevatin, -70);
    call_play_sound(frames, kClimbSound, 0.8, frames.list(kPartList).first_instance()->get_x(), -4);
    call_routine(frames, kShowBossBar);
    call_routine(frames, kReleasePlayer);
    shake_camera(frames, 15, 20);
}

// ---------------------------------------------------------------------------
// The second form's rain (phase 11), from about 3.3 s into the phase: its
// loop on channel 2, a falling seed every 0.9 s, a spike under the player
// every 5 s.

constexpr double kRainDelay = 200;
constexpr int kRainChannel = 2;
constexpr int kRainSample = 67;
constexpr double kRainRatio = 0.5;
constexpr double kRainDb = -15;
constexpr double kSeedEvery = 0.9;
constexpr double kSpikeEvery = 5;
constexpr int kSpikeFrame = 7;
constexpr double kSpikeBelowView = 150;

void update_rain_ambience(Frames& frames) {
    // Asked on each frame of rain, so the loop starts again if the channel falls silent or once
    // sound effects are turned back on.
    if (!AudioManager::is_channel_playing(kRainChannel) && sound_effects_on(frames)) {
        AudioManager::play_sample(kRainSample, kRainChannel, 1);
        AudioManager::resume_channel(kRainChannel);
        AudioManager::set_channel_frequency(kRainChannel, kRainRatio);
        AudioManager::set_channel_volume(kRainChannel, static_cast<float>(effect_volume_db(frames, kRainDb)));
        AudioManager::set_channel_pan(kRainChannel, 0);
    }
    const Sprite& view = reference_object(frames);
    if (every(frames, LevelTimer::kBeastRainSeeds, kSeedEvery)) {
        // random(n) gives 0 to n - 1, so a seed starts 48 to 147 pixels above the view and 200 to
        // 899 pixels from its left edge.
        const double y = view.get_y() - 48 - random(100);
        const double x = view.get_x() + 200 + random(700);
        Sprite& seed = spawn_at(frames, create_Effects, x, y, kLayerSprites);
        set_value(seed, kEffectsType, kSwayingBombEffect);
        set_value(seed, kEffectsVariable8, 1);
    }
    if (every(frames, LevelTimer::kBeastRainSpikes, kSpikeEvery)) {
        // The spike lands between 160 pixels left and 159 pixels right of the player, as placed at
        // this moment.
        const double x = player_controller(frames).get_x() - 160 + random(320);
        Sprite& spike = spawn_at(frames, create_Effects, x, view_height(frames) + view.get_y() + kSpikeBelowView,
                                 kLayerFront);
        set_value(spike, kEffectsType, kBeastSpikeEffect);
        spike.set_angle(90);
        set_value(spike, kEffectsVariable2, 80);
        set_value(spike, kEffectsVariable7, 1);
        set_value(spike, kEffectsVariable4, 1);
        set_value(spike, kEffectsX, spike.get_x());
        set_value(spike, kEffectsY, spike.get_y());
        spike.set_animation("Default3");
        spike.force_frame(kSpikeFrame);
        call_play_sound(frames, 108, 1.4, spike.get_x(), -2);
    }
}

void run_second_form_ambience(Frames& frames) {
    const Store w = working(frames);
    // The counter stops growing once it reaches 200 and is not reset here, so the rain goes on for
    // the rest of the phase.
    if (w.number(kMeMove4) < kRainDelay) w.add(kMeMove4, sixtieths());
    if (w.number(kMeMove4) >= kRainDelay) update_rain_ambience(frames);
}

// ---------------------------------------------------------------------------
// The end (phase 12): the second form's body is dead.

constexpr double kBeatenSecondForm = 4;
constexpr const char* kEndFlash =
    "#Type,16,AnimFrame,23,Width,1280,Height,720,#Opacity,200,#SubOpacity,200,Filter,255,Back";

void end_ivory_beast_fight(Frames& frames) {
    // The pause comes before the two closing sounds, so that it does not take them in as well.
    AudioManager::pause_all();
    const Sprite& view = reference_object(frames);
    call_spawn_effects(frames, kHudLayerName, view.get_x(), view.get_y(), kEndFlash);
    call_play_sound(frames, 34, 2, 0, -6);
    call_play_sound(frames, 26, 0.5, 0, -4);
    each_instance(frames, kPartList, [](Sprite& part) {
        set_value(part, kRigEasingRate, 0);
        set_value(part, kRigTurningRate, 0);
    });
    call_routine(frames, kResetPlayerState);
    call_routine(frames, kFreezePlayer);
    Sprite& player = player_controller(frames);
    // The player's target is the middle of the view: with a view 1280 wide at x 3000 it is 3640.
    // It is written after the reset and the freeze, so it is the value that stands.
    set_value(player, kMotherX, view_width(frames) * 0.5 + reference_object(frames).get_x());
    set_value(player, kMotherDirection, 1);
    destroy_where(frames, kEffectsList, value_equals(kEffectsType, kBeastSpikeEffect));
    destroy_where(frames, kEffectsList, value_equals(kEffectsType, kSwayingBombEffect));
}

// Leaves the second fight before anything else. kMeDeadAll stays set, but the caller also asks for
// kBeastSecondFight, so the ending runs once.
void finish_fight(Frames& frames) {
    const Store w = working(frames);
    w.set(kMeBehave1, kBeastEnd);
    w.set(kMeBehave2, 0);
    w.set(kWormAnim, kBeastPoseDeath);
    w.set(kWormAnimSine, 0);
    progress(frames).set(kMadBlack3, kBeatenSecondForm);
    end_ivory_beast_fight(frames);
}

void run_beast_aftermath_pose(Frames& frames) {
    Sprite& player = player_sprite(frames);
    const bool npc_on_ground = first_instance_where(frames, kNpcList, value_equals(kNpcAir, 0)) != nullptr;
    // The animation test matters because this runs on each frame of the last phase; without it
    // "Relax" would be held at its start.
    if (!player.is_animation("Relax") && npc_on_ground) restart_animation(player, "Relax");
    destroy_where(frames, kEffectsList, value_equals(kEffectsType, kSwayingBombEffect));
}

}  // namespace beast_phases_cpp

// Takes the fight one frame further. The tests stand in the order of the phases, so a step that
// ends its phase hands over within the same frame; moving a test up would delay that handover by a
// frame.
void update_ivory_beast_phase(Frames& frames) {
    using namespace beast_phases_cpp;
    const Store w = working(frames);
    // The presence of kMeBehave1 marks the machine as started, so kMeStart may stay set without
    // restarting the intro.
    if (!w.has(kMeBehave1) && w.has(kMeStart)) {
        w.insert(kMeBehave1, kBeastIntro);
        w.insert(kMeBehave2, kIntroClockStart);
    }
    if (phase(w) == kBeastIntro) run_ivory_beast_intro(frames);
    // The "below" test covers the intro as well as the first fight, so dead cores end either of
    // them.
    if (phase(w) < kBeastFirstDeath && all_cores_dead(w)) enter_first_form_death(frames);
    if (phase(w) == kBeastFirstDeath) run_first_form_death(frames);
    if (phase(w) >= kBeastReassembly) drop_detached_parts(frames);
    if (phase(w) == kBeastReassembly) run_beast_reassembly(frames);
    if (phase(w) == kBeastSecondFight) run_second_form_ambience(frames);
    if (phase(w) == kBeastSecondFight && w.has(kMeDeadAll)) finish_fight(frames);
    if (phase(w) == kBeastEnd) run_beast_aftermath_pose(frames);
    // The clock is stepped before the moves are timed, so time_ivory_beast_moves sees this frame's
    // value.
    if (phase(w) == kBeastFirstFight) {
        w.add(kMeBehave2, sixtieths());
        time_ivory_beast_moves(frames);
    }
}
