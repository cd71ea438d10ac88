// The second attacker's stumble (state 4), run with the NPCs narrowed to
// its own hit part: when the player brings that part's health into the
// band above 200 and up to 1000, its attack is cancelled, it drops to its
// floor line, the tendon snaps, and the creature swings out part 10, which
// sprays gore and can be hit; then part 10 is drawn back, the attacker
// gets up with its health refilled, and it fights on. Without part 10's
// health the stumble ends at once in the defeat.
#include "game/definitions/creators.h"
#include "game/events/level/call_thunks.h"
#include "game/events/tower_mountain/second_attacker.h"

namespace second_attacker_stumble_cpp {

// The band of health that starts the stumble, and the health it leaves.
constexpr double kBandLow = 200;
constexpr double kBandHigh = 1000;
// This sits on the excluded lower edge of the band, so setting it also keeps the stumble from
// starting again on the next tick.
constexpr double kStumbleHealth = 200;
// The fall: 800 pixels a second down to the floor line; the snap from
// frame 8 and the landing on frame 14, both before the clock's 200; the
// picture held from frame 17 until the attacker gets up, then from 25.
constexpr double kFallSpeed = 800;
constexpr int kSnapFrame = 8;
constexpr int kLandFrame = 14;
constexpr int kDownFrame = 17;
constexpr int kGetUpFrame = 25;
constexpr double kLanded = 200;
// The clock's marks.
constexpr double kBodyShakeFrom = 230;
constexpr double kSwingFrom = 240;
constexpr double kSwingSoundUntil = 250;
constexpr double kGoreFrom = 400;
constexpr double kSplatFrom = 450;
constexpr double kShortFrom = 500;
constexpr double kRetractFrom = 550;
constexpr double kGetUpFrom = 580;
constexpr double kRefillFrom = 640;
constexpr double kRefilled = 660;
constexpr double kUpFrom = 740;
constexpr double kEnd = 770;
// The sub-states: part 10 out, drawn back, the attacker getting up, up.
constexpr double kPart10Out = 0;
constexpr double kPart10Back = 1;
constexpr double kGettingUp = 2;
constexpr double kUp = 3;
// Part 10 reaches 288 pixels out at twice the tick's share, goes back at
// 400 a second; its phase runs at 300 degrees a second; sprays cost 5,
// tints run to 24 and blush from 21.
constexpr double kReach = 288;
constexpr double kReachRate = 2;
constexpr double kRetractSpeed = 400;
constexpr double kSwingRate = 300;
constexpr double kSprayCost = 5;
constexpr double kBlushFrom = 21;
constexpr double kTintCycle = 24;
constexpr Color kBlush{255, 160, 253, 255};
constexpr double kGoreEvery = 0.05;
constexpr double kSplatEvery = 0.08;
constexpr double kBodyShakeRate = 360;
// The refill: at 1.5 times ("maxhealth" - 1000) a second, at least 1010.
constexpr double kRefillRate = 1.5;
// A value above the band's upper edge, so that the refilled health does not set off another
// stumble. That needs a maximum health above 1000, since the refill is capped there.
constexpr double kRefillFloor = 1010;
constexpr double kSparkCount = 10;
constexpr double kSparkTurn = 36;
constexpr double kSmokeStep = 48;
constexpr double kSnapAbove = 128;
constexpr const char* kEndFlash = "#Type,16,AnimFrame,23,Width,1280,Height,720,Opacity,50,#Opacity,30,#SubOpacity,70";
constexpr const char* kAttackerWeaknesses = "1,1,1,1,1,1,1,0,1,1,1";

// The sub-state shares its key with nothing else in the stumble. Its numbers are ordered, and the
// fall relies on that when it tests for part 10 back or earlier.
double sub_state(Frames& frames) { return working(frames).number(kCreatureSilverAdd2); }
void set_sub_state(Frames& frames, double s) { working(frames).set(kCreatureSilverAdd2, s); }
bool stumbling(Frames& frames) { return attacker_state(frames) == kAttackerStumble; }
// True as soon as one picture has reached the frame; the others may lag behind.
bool picture_from(Frames& frames, int frame) {
    return first_instance_where(frames, kSilverList, [&](const Sprite& p) { return p.get_frame() >= frame; }) != nullptr;
}
template <typename Fn>
void each_part10(Frames& frames, Fn&& fn) {
    select_each_where(frames, kPartList, is_part10(), fn);
}
void whiten(Sprite& part) { tint_with(part, Color::white()); }

// The stumble takes over the state without passing through end_orb_attack, so the rings are
// destroyed here. Orbs are stopped and left to fade out instead. Part 10 gets a fixed phase and
// amplitude, so its swing begins from the same pose.
void cancel_silver_attack_effects(Frames& frames) {
    each_instance(frames, kEffectsList, [](Sprite& e) {
        if (value(e, kEffectsType) == kOrbRingEffect) e.destroy();
    });
    each_instance(frames, kEffectsList, [](Sprite& e) {
        if (value(e, kEffectsType) != kAttackerOrbEffect) return;
        set_value(e, kEffectsOpacity, 200);
        set_value(e, kEffectsMoveSpeed, 0);
        set_value(e, kEffectsSubOpacity, 1200);
    });
    each_part10(frames, [](Sprite& part) {
        set_value(part, kCreatureSwingPhase, 90);
        set_value(part, kCreatureSwingAmplitude, 90);
    });
}

// Starts the stumble once, by moving the health out of the band. The cleared clock waits at 0
// until the landing, and the cleared sub-state stands for part 10 out. What is taken from the NPC
// here, kNpcSeeMe and the weaknesses, is put back by end_silver_stumble.
void start_silver_stumble(Frames& frames) {
    set_global(frames, kGlobalHitPause, 25);
    each_selected(frames.list(kNpcList), [](Sprite& npc) {
        set_value(npc, kNpcHealth, kStumbleHealth);
        set_value(npc, kNpcSeeMe, 0);
        set_string(npc, kNpcStrWeaknesses, "");
    });
    call_play_sound_all_npc(frames, 78, 0.9, 0, -5);
    call_play_sound_all_npc(frames, 63, 0.9, 0, -8);
    const Sprite& view = reference_object(frames);
    call_spawn_effects_all_npc(frames, kTextLayerName, view.exact_x, view.exact_y, kSilverViewFlash);
    shake_camera(frames, 20);
    const Store w = working(frames);
    w.set(kCreatureSilverBehave, kAttackerStumble);
    w.set(kCreatureSilverAttack, 25 + random(100));
    clear_silver_keys(frames, {kCreatureSilverBehave2, kCreatureSilverAdd, kCreatureSilverAdd2, kCreatureSilverAdd3});
    w.set(kCreatureSilverDirLock, 1);
    clear_silver_keys(frames, {kCreatureBehave, kCreatureAdd});
    w.set(kCreatureRandom2, -100);
    restart_pictures(frames, "Eye Stumble");
    cancel_silver_attack_effects(frames);
}

// The turn is added before the spawn, so ten calls from a counter of 0 send sparks at 36, 72 and
// so on up to 360 degrees. The caller must reset the counter first.
void spawn_tendon_snap_spark(Frames& frames) {
    add_global(frames, kGlobalCounter, kSparkTurn);
    const Sprite& anchor = attacker_anchor(frames);
    call_spawn_effects_all_npc_n_silver(frames, kBackLayerName, -200, 0,
                                        "#Type,1,#X," + number_to_string(anchor.exact_x) + ",#Y," +
                                            number_to_string(anchor.exact_y - kSnapAbove) + ",#MoveDir," +
                                            number_to_string(global(frames, kGlobalCounter)) +
                                            ",Behind,Robin,Filter,16696846");
}

void snap_creature_tendon(Frames& frames) {
    const Store w = working(frames);
    // The tendon key makes this a single event although the fall calls it every tick from frame 8.
    // The swing sets the key to 1 again, ready for the next stumble.
    if (w.number(kCreatureTendon) != 1) return;
    set_global(frames, kGlobalSlowMotion, 30);
    call_play_sound_all_npc_n_silver(frames, 63, 1.4, 0, -1);
    call_play_sound_all_npc_n_silver(frames, 63, 0.5, 0, -4);
    set_global(frames, kGlobalCounter, 0);
    w.set(kCreatureTendon, 0);
    shake_camera(frames, 5);
    const Sprite& anchor = attacker_anchor(frames);
    call_spawn_effects_all_npc_n_silver(frames, kFrontLayerName, anchor.exact_x, anchor.exact_y - kSnapAbove,
                                        kAttackerSnapFlash);
    for (int i = 0; i < kSparkCount; ++i) spawn_tendon_snap_spark(frames);
}

// The caller sets the counter to -48, so the three puffs land at -48, 0 and 48 pixels from the
// anchor.
void spawn_silver_landing_smoke(Frames& frames) {
    for (int i = 0; i < 3; ++i) {
        const Sprite& anchor = attacker_anchor(frames);
        call_spawn_effects_all_npc_n_silver(frames, kBackLayerName, anchor.exact_x + global(frames, kGlobalCounter),
                                            anchor.exact_y,
                                            concat_number("Animation,Smoke 2,#MoveDir,-90,#MoveSpeed,", 100 + random(150)));
        add_global(frames, kGlobalCounter, kSmokeStep);
    }
}

// Moves the anchor down, then clamps it in a second pass. At one sixtieth a tick the step is about
// 13.3 pixels, so an anchor 5 above the line would end 8.3 below it without the clamp.
void update_silver_stumble_fall(Frames& frames) {
    const double floor_line = working(frames).number(kCreatureSilverY);
    each_attacker_anchor(frames, [&](Sprite& a) {
        if (a.exact_y < floor_line) a.set_y(a.exact_y + kFallSpeed * frame_delta);
    });
    each_attacker_anchor(frames, [&](Sprite& a) {
        if (a.exact_y > floor_line) a.set_y(floor_line);
    });
    // The snap is tested before the landing because the landing sets the clock to 200, which shuts
    // both tests. If the picture skips straight to frame 14, the tendon still snaps.
    if (picture_from(frames, kSnapFrame) && attacker_clock(frames) < kLanded) snap_creature_tendon(frames);
    // The landing is timed by the picture's frame, not by the anchor reaching the floor line.
    // Setting the clock to 200 makes it happen once and also starts the clock, which does not grow
    // from 0.
    if (picture_from(frames, kLandFrame) && attacker_clock(frames) < kLanded) {
        working(frames).set(kCreatureSilverAdd, kLanded);
        shake_camera(frames, 5);
        call_play_sound_all_npc_n_silver(frames, 13, 0.8, 0, 2);
        set_global(frames, kGlobalCounter, -kSmokeStep);
        spawn_silver_landing_smoke(frames);
    }
    // The picture is held at frame 17 until run_silver_stumble_recovery moves the sub-state on and
    // resumes the animation.
    if (sub_state(frames) <= kPart10Back) {
        each_silver_picture(frames, [](Sprite& p) {
            if (p.get_frame() >= kDownFrame) p.force_frame(kDownFrame);
        });
    }
}

void wrap_part10_swing(Frames& frames) {
    // The caller needs the clock above 240, so the sound can only fall between 240 and 250.
    if (once(frames, LevelMarker::kAttackerStumbleSwingSound, attacker_clock(frames) < kSwingSoundUntil)) {
        call_play_sound_all_object69_npc(frames, 80, 0.4, 0, 0);
    }
    each_part10(frames, wrap_part10_phase);
}

// The counter gains a sixtieth's worth per tick and pays 5 for a spray, so ticks of one sixtieth
// give a spray every fifth tick.
void spray_part10(Frames& frames) {
    select_where(frames, kPartList, [](const Sprite& p) { return is_part10()(p) && value(p, kCreatureSprayCounter) > 0; },
                 [&] {
                     each_selected(frames.list(kPartList), [](Sprite& p) { add_value(p, kCreatureSprayCounter, -kSprayCost); });
                     const Sprite& part = static_cast<const Sprite&>(*frames.list(kPartList).first_selected());
                     const double x = part.exact_x;
                     const double y = part.exact_y;
                     // The random numbers are drawn into variables first because C++ leaves the
                     // order in which call arguments are evaluated open; this way the sequence is
                     // fixed.
                     const int a = random(128);
                     const int b = random(128);
                     call_spawn_effects_all_object69_npc(frames, "Subtractive", x + 64 - b, y + 64 - a,
                                                         "Animation,Subtractive,AnimFrame,1,Width*,0.4,Height*,0.4,#Resize,-700");
                     const int c = random(64);
                     const int d = random(64);
                     set_up_speck(spawn_at(frames, create_Effects, x + 32 - d, y + 32 - c, kLayerBack), 3);
                 });
    // With ticks of one sixtieth the part blushes at 22, 23, 24 and 25, after which the pass below
    // takes 25 down to 1. The caller whitens the part beforehand, so the blush ends by itself.
    each_part10(frames, [](Sprite& p) {
        if (value(p, kCreatureTintCounter) > kBlushFrom) tint_with(p, kBlush);
    });
    each_part10(frames, [](Sprite& p) {
        if (value(p, kCreatureTintCounter) > kTintCycle) add_value(p, kCreatureTintCounter, -kTintCycle);
    });
}

// Needs a part 10 to exist, as the search result is dereferenced; the caller checks any_part10
// before calling.
void spray_gore_jet(Frames& frames) {
    const int gravity = 100 + random(200);
    const int angle = random(360);
    const int spin = 400 + random(400);
    const int down = random(12);
    const int across = random(12);
    const Sprite& part = *first_instance_where(frames, kPartList, is_part10());
    call_spawn_effects_all_object69_npc(frames, kBackLayerName, part.get_image_point_x(0) + 6 - across,
                                        part.get_image_point_y(0) + 6 - down,
                                        "Animation,Default2,AnimFrame,63,#Angle," + number_to_string(spin) +
                                            ",#Resize,-20,#Death,40,Angle," + number_to_string(angle) +
                                            ",#MoveSpeed,-800,#Gravity," + number_to_string(gravity));
    // Gives a factor from 0.5 up to 1.0 in steps of a thousandth.
    const float ratio = static_cast<float>(500 + random(501)) / 1000.0f;
    call_play_sound_on_channel_all_object69_npc(frames, 28, ratio, 0, -5, 45);
}

// The splats spread over one image width to either side of the picture: for an image 200 wide,
// from 200 left to nearly 200 right.
void spray_splat(Frames& frames) {
    const Sprite& picture = first_sprite(frames, kSilverList);
    const int w = picture.get_image_width();
    const int down = random(12);
    const int across = random(2 * w);
    call_spawn_effects_all_npc(frames, kSpritesLayerName, picture.exact_x - w + across, picture.exact_y - down,
                               "Animation,Splat,Filter,16680462");
}

// The drawing back runs every tick, while the change of sub-state and the whitening happen once.
// The last step may carry the distance slightly below 0; reset_part10_reach later sets it to
// exactly 0.
void retract_part10(Frames& frames) {
    each_part10(frames, [](Sprite& p) {
        if (value(p, kCreatureHangDistance) > 0) add_value(p, kCreatureHangDistance, -kRetractSpeed * frame_delta);
    });
    if (sub_state(frames) != kPart10Out) return;
    set_sub_state(frames, kPart10Back);
    each_part10(frames, whiten);
}

// Runs the time in which part 10 is out. Swing, gore and splats all need the first sub-state, so
// the moment retract_part10 changes it they stop together.
void run_part10_stumble_swing(Frames& frames) {
    const Store w = working(frames);
    if (attacker_clock(frames) > kBodyShakeFrom) {
        select_each_where(frames, kPartList, is_creature_body(),
                          [](Sprite& body) { add_value(body, kCreatureGaitPhase, kBodyShakeRate * frame_delta); });
    }
    const auto swinging = [&] { return attacker_clock(frames) > kSwingFrom && any_part10(frames) && sub_state(frames) == kPart10Out; };
    if (swinging()) {
        each_part10(frames, [](Sprite& p) {
            // The reach closes on 288 and slows as it nears: from 0, a tick of one sixtieth adds
            // 288 * 2 / 60 = 9.6 pixels.
            add_value(p, kCreatureHangDistance, (kReach - value(p, kCreatureHangDistance)) * kReachRate * frame_delta);
            swing_part10(p, kSwingRate);
        });
        // Part 10 can be hurt only from here until the clock reaches 550, where the key is set
        // back to 0.
        w.set(kCreatureHurtable, 1);
        wrap_part10_swing(frames);
    }
    if (swinging()) {
        each_part10(frames, [](Sprite& p) {
            add_value(p, kCreatureSprayCounter, sixtieths());
            add_value(p, kCreatureTintCounter, sixtieths());
            whiten(p);
        });
        w.set(kCreatureTendon, 1);
        spray_part10(frames);
    }
    // The timer is asked last, so it is not consulted while one of the other conditions fails.
    if (attacker_clock(frames) > kGoreFrom && sub_state(frames) == kPart10Out && any_part10(frames) &&
        every(frames, LevelTimer::kAttackerStumbleGore, kGoreEvery)) {
        spray_gore_jet(frames);
    }
    if (attacker_clock(frames) > kSplatFrom && sub_state(frames) == kPart10Out &&
        every(frames, LevelTimer::kAttackerStumbleSplats, kSplatEvery)) {
        spray_splat(frames);
    }
    // Above difficulty 0 the clock jumps from just past 500 to 550, which cuts the player's time
    // to hit part 10. Both bounds are strict, so the jump is not repeated at 550.
    if (global(frames, kGlobalDifficulty) > 0 && attacker_clock(frames) > kShortFrom && attacker_clock(frames) < kRetractFrom) {
        w.set(kCreatureSilverAdd, kRetractFrom);
    }
    if (attacker_clock(frames) >= kRetractFrom && any_part10(frames)) {
        w.set(kCreatureHurtable, 0);
        retract_part10(frames);
    }
}

void reset_part10_reach(Frames& frames) {
    each_part10(frames, [](Sprite& p) { set_value(p, kCreatureHangDistance, 0); });
}

void hold_silver_frame_25(Frames& frames) {
    each_silver_picture(frames, [](Sprite& p) {
        if (p.get_frame() >= kGetUpFrame) p.force_frame(kGetUpFrame);
    });
}

// Runs after the tick's gain. With a maximum of 3000 the gain is 2000 * 1.5 / 60 = 50, so 200
// becomes 250 and is then lifted to 1010; later ticks give 1060, 1110 and so on up to the cap.
void refill_silver_health(Frames& frames) {
    each_selected(frames.list(kNpcList), [](Sprite& npc) {
        if (value(npc, kNpcHealth) < kBandHigh) set_value(npc, kNpcHealth, kRefillFloor);
    });
    each_selected(frames.list(kNpcList), [](Sprite& npc) {
        if (value(npc, kNpcHealth) > value(npc, kNpcMaxHealth)) set_value(npc, kNpcHealth, value(npc, kNpcMaxHealth));
    });
    // The health passes above run every tick, but what follows happens once, since it moves the
    // clock to 660.
    if (attacker_clock(frames) >= kRefilled) return;
    working(frames).set(kCreatureSilverAdd, kRefilled);
    const Sprite& picture = first_sprite(frames, kSilverList);
    call_spawn_randoms_all_npc(frames, kFrontLayerName, picture.exact_x, picture.exact_y, "#Value2,16,#Value3,80");
}

// Walks the sub-state from back to getting up to up. Each step tests the sub-state as well as the
// clock, so it runs once and only after the step before it.
void run_silver_stumble_recovery(Frames& frames) {
    if (attacker_clock(frames) >= kGetUpFrom && sub_state(frames) == kPart10Back) {
        set_sub_state(frames, kGettingUp);
        each_silver_picture(frames, [](Sprite& p) {
            p.resume_animation();
            p.set_animation_speed(9);
        });
        call_play_sound_all_npc(frames, 28, 0.5, 0, 0);
        reset_part10_reach(frames);
    }
    // Holds the risen pose at frame 25 until the clock reaches 740, when the animation is resumed
    // for good.
    if (sub_state(frames) == kGettingUp) hold_silver_frame_25(frames);
    if (attacker_clock(frames) >= kRefillFrom) {
        each_selected(frames.list(kNpcList), [](Sprite& npc) {
            add_value(npc, kNpcHealth, (value(npc, kNpcMaxHealth) - kBandHigh) * kRefillRate * frame_delta);
        });
        refill_silver_health(frames);
    }
    if (attacker_clock(frames) >= kUpFrom && sub_state(frames) == kGettingUp) {
        set_sub_state(frames, kUp);
        each_silver_picture(frames, [](Sprite& p) { p.resume_animation(); });
        reset_part10_reach(frames);
    }
}

// Clearing the behaviour key ends the state, and clearing the sub-state lets the next stumble
// begin with part 10 out. The attacker's weaknesses and kNpcSeeMe return only here.
void end_silver_stumble(Frames& frames) {
    clear_silver_keys(frames, {kCreatureSilverBehave, kCreatureSilverAdd, kCreatureSilverAdd2, kCreatureSilverDirLock,
                               kCreatureRandom2});
    each_selected(frames.list(kNpcList), [](Sprite& npc) {
        set_value(npc, kNpcSeeMe, 1);
        set_string(npc, kNpcStrWeaknesses, kAttackerWeaknesses);
    });
    const Sprite& view = reference_object(frames);
    call_spawn_effects_all_npc(frames, kTextLayerName, view.exact_x, view.exact_y, kEndFlash);
    call_play_sound_all_npc(frames, 63, 0.4, 0, -4);
    shake_camera(frames, 10);
    const Sprite& anchor = attacker_anchor(frames);
    call_spawn_effects_all_npc(frames, kFrontLayerName, anchor.exact_x, anchor.exact_y - kSnapAbove, kAttackerSnapFlash);
}

}  // namespace second_attacker_stumble_cpp

// The state is tested again before each step because an earlier one may have changed it. A stumble
// that starts in this tick also begins its fall in the same tick.
void run_silver_stumble(Frames& frames) {
    using namespace second_attacker_stumble_cpp;
    narrow(frames, kNpcList, [](const Sprite& npc) { return value(npc, kNpcHealth) > kBandLow && value(npc, kNpcHealth) <= kBandHigh; },
           [&] { start_silver_stumble(frames); });
    if (stumbling(frames)) update_silver_stumble_fall(frames);
    if (stumbling(frames)) run_part10_stumble_swing(frames);
    if (stumbling(frames)) run_silver_stumble_recovery(frames);
    // The clock grows only once it is above 0, so it stands still during the fall until the
    // landing sets it to 200.
    if (stumbling(frames) && attacker_clock(frames) > 0) grow_attacker_clock(frames);
    // Tested before the normal end: when both would apply in one tick, the state is already the
    // defeat and end_silver_stumble does not run.
    if (stumbling(frames) && global(frames, kGlobalScratch43) <= 0) {
        const Store w = working(frames);
        w.set(kCreatureSilverBehave, kAttackerDefeat);
        clear_silver_keys(frames, {kCreatureSilverAdd, kCreatureSilverAdd2, kCreatureSilverDrops});
    }
    if (stumbling(frames) && attacker_clock(frames) >= kEnd) end_silver_stumble(frames);
}
