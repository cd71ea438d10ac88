// The fury's move 7, in its second encounter, with the bosses selected:
// the player's punch lands on the player sprite's frame 5, knocks the fury
// back and counts a seed; while the seed count is within two of the seeds
// needed the fury bursts and sticks grow from its back. The move hands
// back to its recovery: at the heal marker, or at the glass run once the
// seeds are in.
#include "game/definitions/values/effects.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/npc.h"
#include "game/definitions/values/object88.h"
#include "game/definitions/values/randoms.h"
#include "game/events/level/call_thunks.h"
#include "game/events/second_stronghold/second_stronghold.h"
#include "game/events/vocabulary/vocabulary.h"
#include "runtime/tick.h"

namespace fury_punched_cpp {

// The move's timer: the pose held until the punch lands (200); a burst
// at 260 (set to 270) and on to the end at 340, or the end at 300 without
// one; the end at 450.
constexpr double kLanded = 200;
constexpr double kBurstFrom = 260;
// The burst moves the timer here, just outside its own window of 260 up to 270, so it can't fire a
// second time in the same move.
constexpr double kBurst = 270;
constexpr double kBurstDone = 340;
constexpr double kNoBurstFrom = 300;
constexpr double kEnd = 450;
constexpr int kHurtFrame = 10;
constexpr int kPunchLandsFrame = 5;
constexpr int kPunchDoneFrame = 9;

// Multiplied by the boss's direction, so the knock and the later burst, which uses a positive
// factor, give speeds of opposite sign.
constexpr double kKnockSpeed = -800;
constexpr double kBurstSpeed = 100;
constexpr double kPunchSlowTicks = 40;
constexpr double kHitPauseTicks = 10;
constexpr double kBurstAbove = 40;
constexpr double kSeedRange = 2;

// The fire of move 6 and the heal markers of move 5 go when the punch comes.
constexpr double kFuryFireEffect = 73;

// Back to move 5 at its heal marker, or before its glass run.
constexpr double kAtHealMarker = 310;
constexpr double kAtGlassRun = 180;
constexpr double kFirstPunchText = 3192;

constexpr const char* kPunchFlash =
    "AnimFrame,23,Width,1280,Height,720,Opacity,60,#Opacity,60,Filter,255,#SubOpacity,100,#Type,16";
constexpr const char* kPunchSparks = "#Value2,21,#Value4,2,#Value5,1";
constexpr const char* kBurstFlash = "AnimFrame,12,#Death,2,Filter,255";
constexpr const char* kBurstSparks = "#Value2,21,#Value4,1,#Value5,1";

// A stick: its frame and its swing, spread and growth values.
struct Stick {
    int frame;
    double variable, variable2, variable9, variable4;
};
// The first stick starts on frame 5 and the second pair on frame 6. That difference lets the last
// stage pick out the first stick by its frame alone.
constexpr Stick kFirstStick{5, 0, 0, 0.5, 0};
constexpr Stick kSecondSticks[] = {{6, 6, -6, 0.2, 20}, {6, -2, 6, 0.3, -100}};
constexpr int kFirstStickFrame = 5;
constexpr int kSettledStickFrame = 4;

bool is_stick(const FrameObject& e) { return value(e, kEffectsType) == kFuryPunchEffect; }

bool player_punch_at(Frames& frames, int frame) {
    const Sprite& robin = player_sprite(frames);
    return robin.is_animation("Punch") && robin.get_frame() == frame;
}

// Tags the new effect with the type that is_stick looks for, which is how a later burst finds the
// sticks again, and puts it behind the first body.
void make_stick(Frames& frames, const Stick& s) {
    Sprite& stick = spawn_at(frames, create_Effects, 0, 0, kLayerSprites);
    set_value(stick, kEffectsType, kFuryPunchEffect);
    set_value(stick, kEffectsVariable8, 1);
    stick.set_animation("Default3");
    stick.move_behind(first_sprite(frames, kBlack2List));
    stick.force_frame(s.frame);
    set_value(stick, kEffectsVariable, s.variable);
    set_value(stick, kEffectsVariable2, s.variable2);
    set_value(stick, kEffectsVariable9, s.variable9);
    set_value(stick, kEffectsVariable4, s.variable4);
}

// Grows the sticks in three stages, one for each seed count from needed to needed + 2. With 5
// needed, seed 5 makes the first stick, seed 6 the pair, and seed 7 moves the first stick from
// frame 5 to 4. kMeSticks goes 0, 1, 2, 3 alongside, so a stage can't repeat and needs the one
// before it to have run. The seed counts exclude one another, so their order here doesn't matter.
void spawn_fury_seed_sticks(Frames& frames) {
    const Store w = working(frames);
    const double seeds = w.number(kMeSeeds);
    const double needed = w.number(kMeSeeds2);
    if (w.number(kMeSticks) == 0 && seeds == needed) {
        w.add(kMeSticks, 1);
        make_stick(frames, kFirstStick);
    }
    if (w.number(kMeSticks) == 2 && seeds == needed + 2) {
        each_instance_where(frames, kEffectsList, is_stick, [](Sprite& stick) {
            if (stick.get_frame() == kFirstStickFrame) stick.force_frame(kSettledStickFrame);
        });
        w.add(kMeSticks, 1);
    }
    if (w.number(kMeSticks) == 1 && seeds == needed + 1) {
        w.add(kMeSticks, 1);
        for (const Stick& s : kSecondSticks) make_stick(frames, s);
    }
}

// Called on each tick of the move before its end while the seed count is in range. The first block
// acts once, and the last line then turns 340 into the end value, which the caller handles on the
// same tick.
void run_fury_seed_burst(Frames& frames) {
    const Store w = working(frames);
    if (w.number(kMeMove2) >= kBurstFrom && w.number(kMeMove2) < kBurst) {
        each_selected(frames.list(kNpcList), [](Sprite& b) { set_value(b, kNpcSpeed, value(b, kNpcDirection) * kBurstSpeed); });
        w.set(kMeMove2, kBurst);
        each_instance(frames, kBlack2List, [](Sprite& body) { restart_animation(body, "Fury Hurt"); });
        set_global(frames, kGlobalHitPause, kHitPauseTicks);
        const Sprite& boss = first_fury_boss(frames);
        call_play_sound_all_npc(frames, 112, 1.35, boss.exact_x, 0);
        call_play_sound_all_npc(frames, 25, 0.6, boss.exact_x, -3);
        call_spawn_effects_all_npc(frames, kBackLayerName, boss.exact_x, boss.exact_y - kBurstAbove, kBurstFlash);
        call_spawn_randoms_all_npc(frames, kBackLayerName, boss.exact_x, boss.exact_y - kBurstAbove, kBurstSparks);
        spawn_fury_seed_sticks(frames);
    }
    if (w.number(kMeMove2) >= kBurstDone) w.set(kMeMove2, kEnd);
}

// The seed is added here, before the caller tests the range on the same tick, so the punch that
// brings the count up to the needed number already gets its burst. kMeNoSeed stays 1 until the
// recovery's end_weakened sets it back to 0.
void land_player_punch(Frames& frames) {
    const Store w = working(frames);
    w.add(kMeSeeds, 1);
    w.set(kMeNoSeed, 1);
    const Sprite& reference = reference_object(frames);
    call_spawn_effects_all_npc(frames, kBackLayerName, reference.exact_x, reference.exact_y, kPunchFlash);
    const Sprite& boss = first_fury_boss(frames);
    call_spawn_randoms_all_npc(frames, kFrontLayerName, boss.exact_x, boss.exact_y - kBurstAbove, kPunchSparks);
    call_play_sound_all_npc(frames, 78, 0.7, 0, -5);
    call_play_sound_all_npc(frames, 63, 0.8, boss.exact_x, -7);
    each_instance(frames, kBlack2List, [](Sprite& body) { restart_animation(body, "Fury Hurt"); });
    set_global(frames, kGlobalSlowMotion, kPunchSlowTicks);
    // The boss's direction becomes the opposite of the player's, and its speed that direction
    // times -800. With the player at 1, the boss gets direction -1 and speed 800; the burst later
    // makes the speed -100.
    const double away = -value(player_controller(frames), kMotherDirection);
    each_selected(frames.list(kNpcList), [away](Sprite& b) {
        set_value(b, kNpcDirection, away);
        set_value(b, kNpcSpeed, value(b, kNpcDirection) * kKnockSpeed);
    });
}

void end_fury_move_punched(Frames& frames) {
    const Store w = working(frames);
    // Adding 1 takes the counter from -1 to 0, so this branch doesn't spawn the text again unless
    // something puts -1 back.
    if (w.number(kMeTexts) == -1) {
        w.add(kMeTexts, 1);
        Sprite& text = spawn_at(frames, create_object_88, 0, 0, kLayerText);
        set_value(text, kTextLineId, kFirstPunchText);
    }
    // No upper limit here, unlike the burst: with 5 needed, 8 seeds bring no burst but still lead
    // to the glass run.
    const bool seeds_in = w.number(kMeSeeds) >= w.number(kMeSeeds2);
    call_concernb_me_moves_d_all_npc(frames);
    // Both timer values are above 0, so the recovery's opening step, which runs at 0, is passed
    // over. From 310 its heal marker, due at 315, follows shortly.
    w.set(kMeMove1, kFuryMoveRecover);
    w.set(kMeMove2, seeds_in ? kAtGlassRun : kAtHealMarker);
}

}  // namespace fury_punched_cpp

void run_fury_move_punched(Frames& frames) {
    using namespace fury_punched_cpp;
    const Store w = working(frames);
    // True before the timer's first step, so the pose, the player's punch and the clearing of
    // effects are set up once per move.
    if (w.number(kMeMove2) == 0) {
        each_instance(frames, kBlack2List, [](Sprite& body) {
            body.set_animation("Fury Hurt");
            body.force_frame(kHurtFrame);
        });
        restart_animation(player_sprite(frames), "Punch");
        destroy_where(frames, kEffectsList, [](const Sprite& e) { return value(e, kEffectsType) == kFuryFireEffect; });
        destroy_where(frames, kRandomsList, [](const Sprite& r) {
            return value(r, kRandomsType) == kEmitterType && value(r, kRandomsValue2) == kImplosionEmitter;
        });
    }
    w.add(kMeMove2, sixtieths());
    if (w.number(kMeMove2) < kLanded) {
        hold_fury_bodies(frames, kHurtFrame);
        // The player's animation decides when the punch lands: frame 5 brings the timer straight
        // to 200, however little of the wait has passed.
        if (player_sprite(frames).get_frame() == kPunchLandsFrame) w.set(kMeMove2, kLanded);
    }
    // The exact comparison works because the timer was just set to this value. The next tick's
    // step takes it past 200, so the punch counts one seed.
    if (w.number(kMeMove2) == kLanded) land_player_punch(frames);
    // Cleared every tick before the range test, so a 1 left by an earlier tick or by other code
    // can't pass for a burst.
    set_global(frames, kGlobalScratch7, 0);
    if (w.number(kMeMove2) < kEnd) {
        const double seeds = w.number(kMeSeeds);
        const double needed = w.number(kMeSeeds2);
        if (seeds >= needed && seeds <= needed + kSeedRange) set_global(frames, kGlobalScratch7, 1);
        if (global(frames, kGlobalScratch7) == 1) run_fury_seed_burst(frames);
    }
    if (w.number(kMeMove2) >= kLanded) hold_fury_bodies(frames, kHurtFrame);
    if (w.number(kMeMove2) >= kLanded && player_punch_at(frames, kPunchDoneFrame)) call_release_player_all_npc(frames);
    // Without a burst the move ends at 300 rather than 340. The flag is also 0 once the timer is
    // at the end, hence the upper bound.
    if (global(frames, kGlobalScratch7) == 0 && w.number(kMeMove2) >= kNoBurstFrom && w.number(kMeMove2) < kEnd) {
        w.set(kMeMove2, kEnd);
    }
    if (w.number(kMeMove2) >= kEnd) end_fury_move_punched(frames);
}
