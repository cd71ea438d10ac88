// The fury's ground slam (move 3): the charge with shrinking rings, the
// slam that shakes the hall and charges the bolt emitters on the fury's
// floor, the stun, and the discharge; and the bolts' own upkeep every tick
// of the fight: flared bolts shrink back, flicker and throw sparks.
#include <string>
#include <vector>

#include "game/events/level/call_thunks.h"
#include "game/events/second_stronghold/second_stronghold.h"

namespace fury_slam_cpp {

// The move's timer, 60 units a second (95 in the second encounter): the
// rings until 110, the jump from 20 to 100, the slam from 170, the stun
// from the impact at 300 to 330, then 600 and the recovery frames from 610.
constexpr double kSecondEncounterHaste = 35;
constexpr double kJumpFrom = 20;
// Only has to be wider than one tick's step: at 60 or 95 units a second a tick adds about 1 or
// 1.6, so the count cannot step over the window from 20 to 50.
constexpr double kJumpUntil = 50;
constexpr double kJumpTo = 100;
constexpr double kRingsUntil = 110;
constexpr double kSlamFrom = 170;
constexpr double kStunUntil = 330;
// Serves both as the value the timer is put to and as the upper bound of the stun's steps, so
// setting it closes them all at once.
constexpr double kStunned = 600;
constexpr double kRecoverFrom = 610;
constexpr int kStrikeFrame = 8;
constexpr int kCrouchFrame = 11;
constexpr int kRecoverFrame = 12;
constexpr int kUpFrame = 13;
constexpr double kSlamRest = 20;
constexpr double kRingsEvery = 0.08;
constexpr double kPuffsEvery = 0.08;
constexpr double kSparksEvery = 0.1;
constexpr int kRubblePieces = 12;

// The glow over the fury's head while it charges.
constexpr int kGlowFrame = 33;
constexpr double kGlowMark = 1;

// The emitters within this height of the fury share its floor.
constexpr double kFloorReach = 160;
constexpr double kCharged = 1;

// A flared bolt is this many times its image's height, and shrinks back
// at kShrink pixels a second to kRestHeight times it, then flickers by up
// to kFlicker pixels.
constexpr double kFlareHeight = 6;
// With an image 100 pixels high a bolt flares to 600 and rests at 250; the 350 pixels between take
// about 0.44 seconds at kShrink.
constexpr double kRestHeight = 2.5;
constexpr double kShrink = 800;
constexpr int kFlicker = 32;

// The object list holds other kinds too, so the kind is tested before the charge flag is read in
// the two tests below.
bool is_emitter(const FrameObject& o) { return value(o, kObject162Kind) == kKindElectricTrap; }
bool charged(const FrameObject& o) { return is_emitter(o) && value(o, kObject162TrapSlamCharged) == kCharged; }
bool uncharged(const FrameObject& o) { return is_emitter(o) && value(o, kObject162TrapSlamCharged) == 0; }


std::string blue_puff(int speed) {
    return "Animation,Blue Puff,#MoveDir,-90,AnimSpeed,20,#MoveSpeed," + number_to_string(speed);
}

// The emitter's own cycle from the top of its live time, switched off.
void hold_off(Sprite& emitter) {
    // A timer at its live time counts the live part as used up; the slam's live step does the
    // opposite and pins the timer at 0.
    set_value(emitter, kObject162TrapTimer, value(emitter, kObject162TrapLiveTime));
    set_value(emitter, kObject162Locked, kTrapOff);
}

// The bolts of the selected emitters: a bolt of rank n belongs to the
// emitter of rank n (cycling) when its "variable" is that emitter's id.
std::vector<Sprite*> bolts_of_selected_emitters(Frames& frames) {
    // Pointers are gathered because the bolt selection lasts only inside the calls below, while
    // the callers work on the bolts afterwards. The callers must have their emitters selected
    // first, since the pairing goes by that selection.
    std::vector<Sprite*> found;
    const ObjectList& emitters = frames.list(kObject162List);
    select_where(frames, kEffectsList, is_fury_bolt, [&] {
        const auto linked = [](const FrameObject& bolt, const FrameObject& emitter) {
            return value(bolt, kEffectsVariable) == value(emitter, kObject162Id);
        };
        narrow_each(frames, kEffectsList, paired_with(emitters, linked), [&](Sprite& bolt) { found.push_back(&bolt); });
    });
    return found;
}

// Runs once a move, on the tick that finds the timer at 0. The glow is set one scaled body height
// above the boss's position.
void spawn_fury_slam_glow(Frames& frames) {
    const Sprite& boss = first_fury_boss(frames);
    Sprite& glow = spawn_placed_mark(frames, boss.exact_x, boss.exact_y - boss.get_scaled_height(), kGlowFrame);
    set_value(glow, kEffectsVariable, kGlowMark);
}

// The emitters on the fury's floor (within kFloorReach of the boss of
// their rank) are charged, and their bolts flare.
void charge_floor_emitters(Frames& frames) {
    const ObjectList& bosses = frames.list(kNpcList);
    const auto on_floor = [](const FrameObject& emitter, const FrameObject& boss) {
        // With the boss at y 1000, emitters between 840 and 1160 are taken; only the height
        // counts, however far off they are sideways.
        return in_range(emitter.exact_y, boss.exact_y - kFloorReach, boss.exact_y + kFloorReach);
    };
    select_where(frames, kObject162List, is_emitter, [&] {
        narrow(frames, kObject162List, paired_with(bosses, on_floor), [&] {
            each_selected(frames.list(kObject162List),
                          [](Sprite& emitter) { set_value(emitter, kObject162TrapSlamCharged, kCharged); });
            // Has to stay inside the narrowing: outside it the bolts of emitters on other floors
            // would flare as well.
            for (Sprite* bolt : bolts_of_selected_emitters(frames)) {
                // Sets the height outright, so a bolt that is still shrinking or flickering starts
                // again from the full flare. shrink_fury_bolts then brings it down over the next
                // ticks.
                set_height(*bolt, kFlareHeight * bolt->get_image_height());
                bolt->set_layer(kLayerFront);
                bolt->set_visible(true);
                bolt->resume_animation();
            }
        });
    });
}

// The single moment of impact: the shake, the sounds, the flashes over the view, the rubble and
// the charging all happen in one call. The caller moves the timer to the impact first, which keeps
// this from running again in the same move.
void strike_fury_ground_slam(Frames& frames) {
    shake_camera(frames, 40, 15);
    const Sprite& boss = first_fury_boss(frames);
    const double bx = boss.exact_x;
    const double by = boss.exact_y;
    call_play_sound_all_npc_n_black2(frames, 83, 0.7, bx, -4);
    call_play_sound_all_npc_n_black2(frames, 29, 0.6, bx, -2);
    call_spawn_effects_all_npc_n_black2(frames, kFrontLayerName, bx, by, "AnimFrame,12,#Life,0,#Death,2");
    call_spawn_randoms_all_npc_n_black2(frames, kFrontLayerName, bx, by, "#Value2,2,#Grey,1,#Value5,1400");
    const Sprite& view = reference_object(frames);
    call_spawn_effects_all_npc_n_black2(
        frames, kCollisionsLayerName, view.exact_x, view.exact_y,
        "#Type,16,AnimFrame,23,Width,1280,Height,720,Opacity,30,#Opacity,30,#SubOpacity,30,Filter,16770317");
    call_spawn_effects_all_npc_n_black2(frames, kCollisionsLayerName, view.exact_x, view.exact_y,
                                        "#Type,16,AnimFrame,23,Width,1280,Height,720,#Life,0,#Death,1.5,Opacity,50");
    spawn_fury_rubble(frames, kRubblePieces, true);
    // The flags set here are read later in the same tick by the live step of run_fury_move_slam,
    // so the emitters go live on the tick of the impact.
    charge_floor_emitters(frames);
}

void spawn_stun_puff(Frames& frames) {
    const Sprite& boss = first_fury_boss(frames);
    // The speed lies between 800 and 1800, and the puff starts up to 64 pixels above the boss's
    // position and about 32 to either side.
    const int speed = random(1000) + 800;
    const double y = boss.exact_y - random(64);
    const double x = boss.exact_x - 32 + random(65);
    call_spawn_effects_all_npc(frames, kBackLayerName, x, y, blue_puff(speed));
}

// Called each tick from 610 on. It moves the bodies out of the crouch and returns until one shows
// frame 13; only then does the move end.
void finish_fury_ground_slam(Frames& frames) {
    move_fury_bodies_on(frames, kCrouchFrame, kRecoverFrame);
    if (!fury_body_at(frames, kUpFrame)) return;
    end_fury_move(frames, kSlamRest, true);
    // Clears the flag on every emitter, which matters when the stun was cut short:
    // discharge_fury_emitters did not run then, and the flags would carry into the next slam.
    each_instance_where(frames, kObject162List, is_emitter,
                        [](Sprite& emitter) { set_value(emitter, kObject162TrapSlamCharged, 0); });
}

// Flared bolts shrink back to their rest height, never below it.
void shrink_fury_bolts(Frames& frames) {
    // The test is strict, so a bolt at or below its rest height is left to the flicker in
    // update_fury_bolts.
    const auto flared = [](const Sprite& bolt) {
        return bolt.get_scaled_height() > kRestHeight * bolt.get_image_height();
    };
    narrow_each(frames, kEffectsList, flared, [](Sprite& bolt) {
        const float rest = static_cast<float>(kRestHeight * bolt.get_image_height());
        const float shrunk = bolt.get_scaled_height() - static_cast<float>(frame_delta * kShrink);
        // The last step is cut to fit: at 60 ticks a second a bolt of 255 with a rest height of
        // 250 would drop about 13 to 242, and is set to 250 instead.
        set_height(bolt, shrunk < rest ? rest : shrunk);
    });
}

// The bolt gives only the height. The spark and the puff each draw their own x across one view
// width, starting from the reference object's x, so they need not appear together or near the
// bolt's own x.
void spawn_bolt_sparks(Frames& frames, const Sprite& bolt) {
    shake_camera(frames, 2);
    const Sprite& view = reference_object(frames);
    const int width = double_to_int(view_width(frames));
    const int gravity = -200 - random(300);
    const int direction = random(600) - 300;
    const double spark_y = bolt.exact_y + 8 - random(32);
    const double spark_x = view.exact_x + random(width);
    call_spawn_effects_all_effects(frames, kFrontLayerName, spark_x, spark_y,
                                   "AnimFrame,76,Width*,0.5,Height*,0.5,#Resize,-150,#MoveDir," +
                                       number_to_string(direction) + ",#MoveSpeed,-2000,#Gravity," +
                                       number_to_string(gravity));
    const int speed = random(1000) + 800;
    const double puff_y = bolt.exact_y + 40 - random(32);
    const double puff_x = view.exact_x + random(width);
    call_spawn_effects_all_effects(frames, kBackLayerName, puff_x, puff_y, blue_puff(speed));
}

}  // namespace fury_slam_cpp

// Throws the pieces from within about 16 pixels of the boss's x, each with its own gravity,
// direction and image. The flag only picks which spawn call is used; the parameters are the same
// for both, and a count of 0 spawns nothing.
void spawn_fury_rubble(Frames& frames, int pieces, bool with_bodies) {
    using namespace fury_slam_cpp;
    const Sprite& boss = first_fury_boss(frames);
    for (int i = 0; i < pieces; ++i) {
        const int gravity = -400 - random(900);
        const int direction = random(800) - 400;
        const int frame = 10 + random(2);
        const double x = boss.exact_x - 16 + random(33);
        const std::string parameters = "AnimFrame," + number_to_string(frame) + ",#MoveSpeed,-1600,#MoveDir," +
                                       number_to_string(direction) + ",#Gravity," + number_to_string(gravity) +
                                       ",#Angle,800,#Opacity,600,#SubOpacity,500,Filter,12632256";
        if (with_bodies) {
            call_spawn_effects_all_npc_n_black2(frames, kSpritesLayerName, x, boss.exact_y, parameters);
        } else {
            call_spawn_effects_all_npc(frames, kSpritesLayerName, x, boss.exact_y, parameters);
        }
    }
}

void discharge_fury_emitters(Frames& frames) {
    using namespace fury_slam_cpp;
    select_where(frames, kObject162List, charged, [&] {
        // The flags can be cleared before the bolts are looked up, because the lookup goes by the
        // emitters selected, not by their flag.
        each_selected(frames.list(kObject162List), [](Sprite& emitter) {
            hold_off(emitter);
            set_value(emitter, kObject162TrapSlamCharged, 0);
        });
        for (Sprite* bolt : bolts_of_selected_emitters(frames)) {
            bolt->set_visible(false);
            const int speed = random(1000) + 800;
            call_spawn_effects_all_npc_effects_object162(frames, kBackLayerName, bolt->exact_x, bolt->exact_y + 32,
                                                         blue_puff(speed));
        }
    });
}

// One tick of the move, with kMeMove2 as its clock. The steps run top to bottom and several put
// the clock forward, so a later step in the same tick already sees the new value; changing their
// order changes what happens on a tick.
void run_fury_move_slam(Frames& frames) {
    using namespace fury_slam_cpp;
    const Store w = working(frames);
    // Must be tested before the clock is advanced: exactly 0 marks the first tick, and the sound
    // and glow would otherwise not be started.
    if (w.number(kMeMove2) == 0) {
        call_play_sound_all_npc(frames, 83, 1.3, first_fury_boss(frames).exact_x, -6);
        spawn_fury_slam_glow(frames);
    }
    w.add(kMeMove2, sixtieths());
    // Adds to the line above, giving 60 + 35 = 95 units a second: the 70 units from 100 to 170
    // take about 0.74 seconds instead of 1.17.
    if (w.has(kSecondFight)) w.add(kMeMove2, frame_delta * kSecondEncounterHaste);
    // Before the impact all emitters are held off, whatever their flag. From the impact on only
    // the uncharged ones are, which leaves the charged ones free to go live below.
    if (w.number(kMeMove2) < kFurySlamImpact) each_instance_where(frames, kObject162List, is_emitter, hold_off);
    if (w.number(kMeMove2) >= kFurySlamImpact) {
        each_instance_where(frames, kObject162List, uncharged, hold_off);
    }
    // Because of the jump below, rings show only from 0 to 20 and from 100 to 110, about 30 units
    // or half a second at the normal rate.
    if (w.number(kMeMove2) < kRingsUntil && every(frames, LevelTimer::kFurySlamRings, kRingsEvery)) {
        call_spawn_effects_all_npc(frames, kBackLayerName, first_fury_boss(frames).exact_x, fury_middle_y(frames),
                                   "AnimFrame,12,Width,640,Height,640,#Resize,-2500,#Variable,1,#SubOpacity,300,"
                                   "Filter,16770317");
    }
    if (w.number(kMeMove2) >= kJumpFrom && w.number(kMeMove2) < kJumpUntil) w.set(kMeMove2, kJumpTo);
    // Comes before the strike test, which looks for a frame of this animation by name.
    if (w.number(kMeMove2) >= kSlamFrom) {
        each_instance(frames, kBlack2List, [](Sprite& body) { show_animation(body, "Fury Slam"); });
    }
    // The impact follows the animation, not the clock: if frame 8 shows at 200, the clock goes
    // straight to 300. The frame has to show within the 130 units from 170 to 300, so a change to
    // the animation's speed must keep to that.
    if (w.number(kMeMove2) >= kSlamFrom && w.number(kMeMove2) < kFurySlamImpact &&
        fury_body_at(frames, kStrikeFrame, "Fury Slam")) {
        w.set(kMeMove2, kFurySlamImpact);
        strike_fury_ground_slam(frames);
    }
    if (w.number(kMeMove2) >= kFurySlamImpact) {
        // Repeated every tick, so an emitter's own timer cannot run on and end its live time while
        // the charge lasts.
        each_instance_where(frames, kObject162List, charged, [](Sprite& emitter) {
            set_value(emitter, kObject162TrapTimer, 0);
            set_value(emitter, kObject162Locked, kTrapLive);
        });
    }
    if (w.number(kMeMove2) >= kFurySlamImpact && w.number(kMeMove2) < kStunned &&
        every(frames, LevelTimer::kFurySlamPuffs, kPuffsEvery)) {
        spawn_stun_puff(frames);
    }
    // The hold stops at the number where finish_fury_ground_slam takes over, so no tick both holds
    // the bodies and moves them on.
    if (w.number(kMeMove2) >= kSlamFrom && w.number(kMeMove2) < kRecoverFrom) {
        hold_fury_bodies(frames, kCrouchFrame);
    }
    if (w.number(kMeMove2) >= kStunUntil && w.number(kMeMove2) < kStunned) {
        // Leaves the window from 330 to 600 at once, so the flash and the discharge come once, 30
        // units after the impact.
        w.set(kMeMove2, kStunned);
        const Sprite& view = reference_object(frames);
        call_spawn_effects_all_npc(
            frames, kCollisionsLayerName, view.exact_x, view.exact_y,
            "#Type,16,AnimFrame,23,Width,1280,Height,720,Opacity,30,#Opacity,30,#SubOpacity,90,Filter,16770317");
        discharge_fury_emitters(frames);
    }
    // A player off the fury's floor cuts the stun short, and the charged
    // emitters stay live until the move ends.
    if (w.number(kMeFloorX) != 0 && w.number(kMeMove2) >= kFurySlamImpact && w.number(kMeMove2) < kStunned) {
        // Passing 330 this way skips the discharge block above, as its window also ends at 600.
        w.set(kMeMove2, kStunned);
    }
    if (w.number(kMeMove2) >= kRecoverFrom) finish_fury_ground_slam(frames);
}

// Needs the fury's bolts selected in the effects list: neither step tests for them, so other
// effects left selected would be resized too.
void update_fury_bolts(Frames& frames) {
    using namespace fury_slam_cpp;
    shrink_fury_bolts(frames);
    const auto at_rest = [](const Sprite& bolt) {
        return bolt.get_scaled_height() <= kRestHeight * bolt.get_image_height();
    };
    narrow_each(frames, kEffectsList, at_rest, [](Sprite& bolt) {
        // Measured from the rest height, not the current one, so the flicker does not add up: an
        // image of 100 stays between about 218 and 250.
        set_height(bolt, kRestHeight * bolt.get_image_height() - random(kFlicker));
    });
    narrow(frames, kEffectsList, shown, [&] {
        const Sprite& picked = static_cast<const Sprite&>(*pick_random_instance(frames.list(kEffectsList)));
        // One timer serves all the shown bolts, so more of them do not mean more sparks; each time
        // it comes due, one bolt picked at random sets the height.
        if (every(frames, LevelTimer::kFuryBoltSparks, kSparksEvery)) spawn_bolt_sparks(frames, picked);
    });
}
