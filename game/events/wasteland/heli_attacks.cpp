// The helicopter's three attacks in its second encounter: the gun, fired
// while it tilts forward and dashes right; the beam, charged at the body's
// action point 6 and fired along the ground; the bomb run with its target
// mark. Each ends with "heli_mode3" back at 0 and a negative cooldown.
#include "game/definitions/values/randoms.h"
#include "game/events/level/call_thunks.h"
#include "game/events/level/routines.h"
#include "game/events/vocabulary/hit_boxes.h"
#include "game/events/wasteland/heli_fight.h"
#include "audio/audio_manager.h"
#include "runtime/value.h"

namespace heli_attacks_cpp {

using namespace heli;

// The gun's barrel: 393 pixels out along the body's angle.
constexpr double kGunReach = 393;
// The gun attack's clock: the tilt toward 36 until 150, the dashes right
// from 50 until 300 (or 20 dashes), the tilt back from 300, the end at 340.
constexpr float kGunTilt = 36;
constexpr float kGunTiltRate = 5;
constexpr double kGunTiltUntil = 150;
constexpr double kDashFrom = 50;
constexpr double kTurnBackFrom = 300;
constexpr double kMostGunDashes = 20;
constexpr double kGunEnd = 340;
constexpr double kFiringTilt = 28;
// Shots are counted on kHeliMode4 and flashes on kHeliTopSpeed, so the two rhythms run apart from
// each other.
constexpr double kShotEvery = 2;
constexpr double kFlashEvery = 5;
constexpr double kExtraShotSeconds = 1.3;
constexpr double kGunPause = -100;
// The rotor's blade under the gun attack.
constexpr double kRotorDamage = 15;
constexpr float kBladeHeight = 160;
constexpr int kBladeFrame = 5;

// The beam: charged until 200 with a particle and a glow every 6, fired at
// 200, pulsing every 6 until 350, shrinking from 350, ended at 370.
constexpr float kBeamTilt = -4;
constexpr float kSlowTiltRate = 2;
constexpr double kChargeUntil = 200;
// Lies above kChargeUntil on purpose of the clock test in fire_helicopter_beam: the opening burst
// needs a clock below 205 and then moves it to 205, which shuts that branch for the rest of the
// attack.
constexpr double kFireStart = 205;
constexpr double kPulseUntil = 350;
constexpr double kBeamEnd = 370;
constexpr double kParticleEvery = 6;
constexpr double kParticleDistance = 256;
constexpr double kBeamWidth = 1280;
constexpr double kBeamHeight = 80;
constexpr double kBeamShrink = 300;
constexpr double kFlickerLight = 4;
constexpr double kFlickerCycle = 6;
constexpr double kBeamDamage = 20;
constexpr double kBeamPause = -140;
constexpr Color kBurstBlue{87, 201, 255, 255};
constexpr Color kBeamLight{233, 254, 254, 255};
constexpr Color kBeamDark{14, 198, 254, 255};

// The bomb run, 30 per second: the mark at once, bombs from 35 to 135,
// one per 30, each with a ring of six bursts; the end at 150.
constexpr float kBombTilt = 2;
constexpr double kMarkUntil = 5;
constexpr double kDropFrom = 35;
constexpr double kDropUntil = 135;
constexpr double kDropEvery = 30;
constexpr double kBombY = 336;
constexpr double kBombSpeed = 240;
constexpr double kHardBombSpeed = 200;
constexpr const char* kBombData = "10,100,0,17";
constexpr double kFirstBurstAngle = 30;
// Six bursts of 60 degrees close the ring, so this value and the loop count in
// drop_helicopter_bomb have to change together.
constexpr double kBurstTurn = 60;
constexpr double kBurstDistance = 32;
constexpr double kBombEnd = 150;
constexpr double kBombPause = -180;

// The channel the gun and the beam's charge play on.
constexpr int kAttackChannel = 43;

// Dereferences the first body without a check, so a caller has to test first_body for null
// beforehand, as run_helicopter_beam_attack does.
Sprite& body_of(Frames& frames) { return *first_body(frames); }

// The barrel is found by turning a 393 pixel arm with the body: at angle 0 it lies 393 to the
// right at the body's own height, at 30 degrees about 340 right and 197 down.
double gun_x(const Sprite& body) { return body.exact_x + kGunReach * cos_degrees(body.get_angle()); }
double gun_y(const Sprite& body) { return body.exact_y + kGunReach * sin_degrees(body.get_angle()); }
double point6_x(const Sprite& body) { return body.get_image_point_x(6); }
double point6_y(const Sprite& body) { return body.get_image_point_y(6); }

// A sound on the attack channel, panned by the gun's x; the pan stays
// centred while the pan divisor is 0, which would make it no number.
void play_attack_sound(Frames& frames, int sample, double volume_db, double ratio, double pan_x) {
    if (!sound_effects_on(frames)) return;
    AudioManager::play_sample(sample, kAttackChannel, 0);
    AudioManager::set_channel_volume(kAttackChannel, effect_volume_db(frames, volume_db));
    AudioManager::set_channel_frequency(kAttackChannel, ratio);
    AudioManager::resume_channel(kAttackChannel);
    if (global(frames, kGlobalPanDivisor) != 0) AudioManager::set_channel_pan(kAttackChannel, sound_pan(frames, pan_x));
}

// Clears the attack and both of its clocks, so no leftover count on kHeliMode4 carries into the
// next one. The pause goes into kHeliTopSpeed, the field the gun also counts its flashes on; the
// gun attack therefore calls this after firing, or a flash could still take 5 off the pause.
void end_attack(Frames& frames, double pause) {
    Store w = working(frames);
    w.set(kHeliMode2, 0);
    w.set(kHeliMode3, kAttackNone);
    w.set(kHeliMode4, 0);
    w.set(kHeliTopSpeed, pause);
}

Sprite& spawn_effect(Frames& frames, double x, double y, int layer, int frame) {
    Sprite& e = spawn_at(frames, create_Effects, x, y, layer);
    // Frame 0 means that no frame is forced, which the gun's flash uses because it sets an
    // animation instead.
    if (frame > 0) e.force_frame(frame);
    return e;
}

// Fires from the barrel of a body already known to be tilted far enough. Shots, the extra shot and
// flashes each have their own timing. The two counters are only spent here, at most once per call,
// and subtracting the interval instead of zeroing keeps the remainder: 2.7 on kHeliMode4 fires one
// shot and leaves 0.7.
void fire_helicopter_gun(Frames& frames, const Sprite& body) {
    Store w = working(frames);
    const double x = gun_x(body);
    const double y = gun_y(body);
    if (w.number(kHeliMode4) >= kShotEvery) {
        w.subtract(kHeliMode4, kShotEvery);
        Sprite& shot = spawn_effect(frames, x, y, kLayerSprites, 75);
        set_value(shot, kEffectsMoveDir, -125 - random(41));
        set_value(shot, kEffectsMoveSpeed, random(1601) + 800);
        set_value(shot, kEffectsOpacity, 200);
        set_value(shot, kEffectsSubOpacity, 1300);
        // The shot is turned to its own random move direction, so the drawn streak lies along its
        // path.
        shot.set_angle(static_cast<float>(value(shot, kEffectsMoveDir)));
        set_height(shot, 0.25 * shot.get_scaled_height());
    }
    // The timer test stands first, so it is called on each firing tick at any difficulty; with the
    // operands swapped it would not be called at difficulty 0.
    if (every(frames, LevelTimer::kHeliGunShot, kExtraShotSeconds) && global(frames, kGlobalDifficulty) > 0) {
        // The roll overwrites kGlobalCounter and is then written into the parameter text: a random
        // result of 2 gives 300 as the #MoveDir value.
        set_global(frames, kGlobalCounter, (random(5) + 1) * 100);
        call_spawn_effects_all_object69(frames, kFrontLayerName, x, y,
                                        "#Type,12,AnimFrame,4,#Variable4,10,#MoveDir," +
                                            number_to_string(global(frames, kGlobalCounter)) + ",#Variable,-1050");
        call_play_sound_all_object69(frames, 45, 0.6, x, -6);
    }
    // The gun's sound belongs to this branch, so it follows the flashes and not the single shots.
    if (w.number(kHeliTopSpeed) >= kFlashEvery) {
        w.subtract(kHeliTopSpeed, kFlashEvery);
        Sprite& flash = spawn_effect(frames, x, y, kLayerSprites, 0);
        flash.set_animation("Explosion 1");
        set_value(flash, kEffectsMoveDir, -125 - random(41));
        set_value(flash, kEffectsMoveSpeed, random(401) + 200);
        play_attack_sound(frames, 31, -6, 0.9, x);
    }
}

// Places a hit box on the rotor on each tick of the gun attack, whatever the tilt or the clock.
// The box that hit_player_at returns is reshaped into a bar as wide as the rotor and 160 high, and
// turned with it. Without a rotor part there is no hit.
void cut_with_rotor(Frames& frames) {
    const Sprite* rotor = first_instance_where(frames, kPartList, part_numbered(kHeliRotor));
    if (rotor == nullptr) return;
    Sprite& blade = hit_player_at(frames, rotor->exact_x, rotor->exact_y - 0.5 * player_controller(frames).get_scaled_height(),
                                  kRotorDamage);
    blade.force_frame(kBladeFrame);
    blade.set_height(kBladeHeight);
    blade.set_width(rotor->get_scaled_width());
    blade.set_angle(rotor->get_angle() - 180.0f);
}

// Each time 6 units have gathered on kHeliMode4, spawns one particle, one glow and one sound. The
// particle starts on a circle of 256 pixels round action point 6 and gets the opposite direction,
// so it heads back to the point: at 90 degrees it starts 256 below it and moves at -90.
void charge_helicopter_beam(Frames& frames, const Sprite& body) {
    Store w = working(frames);
    if (w.number(kHeliMode4) < kParticleEvery) return;
    w.subtract(kHeliMode4, kParticleEvery);
    const double g = random(360);
    set_global(frames, kGlobalCounter, g);
    Sprite& particle = spawn_effect(frames, point6_x(body) + kParticleDistance * cos_degrees(g),
                                    point6_y(body) + kParticleDistance * sin_degrees(g), kLayerFront, 16);
    set_value(particle, kEffectsMoveDir, g - 180);
    particle.set_angle(static_cast<float>(g - 180));
    set_value(particle, kEffectsMoveSpeed, 1200);
    set_value(particle, kEffectsResize, -750);
    set_width(particle, 3.0 * particle.get_image_width());
    keep_height_in_proportion(particle);
    Sprite& glow = spawn_effect(frames, point6_x(body), point6_y(body), kLayerFront, 76);
    // The glow widens as the charge goes on: half its own width plus a part of the clock, 20
    // pixels at 130 and 30 at 195. The height is brought into proportion afterwards, so it has to
    // follow the width.
    set_width(glow, 0.5 * glow.get_scaled_width() + w.number(kHeliMode2) / 6.5);
    keep_height_in_proportion(glow);
    set_value(glow, kEffectsOpacity, 100);
    set_value(glow, kEffectsSubOpacity, 600);
    set_value(glow, kEffectsResize, -700);
    // The pitch climbs with the charge, from 1.3 at clock 0 to 1.5 at 140 and nearly 1.6 at 200.
    play_attack_sound(frames, 62, -5, w.number(kHeliMode2) / 700 + 1.3, gun_x(body));
}

// Opens the beam once, then pulses at action point 6 until 350, and ends the attack at 370. The
// beam is not kept in a variable: update_helicopter_beams finds it again by its effect type.
void fire_helicopter_beam(Frames& frames, const Sprite& body) {
    Store w = working(frames);
    const double x = point6_x(body);
    const double y = point6_y(body);
    if (w.number(kHeliMode2) < kFireStart) {
        // Moving the clock to 205 makes the next call fail the test above; without it a new beam,
        // flash and pair of sounds would be spawned on each tick below 205.
        w.set(kHeliMode2, kFireStart);
        Sprite& burst = spawn_effect(frames, x, y, kLayerFront, 7);
        tint_with(burst, kBurstBlue);
        set_value(burst, kEffectsOpacity, 250);
        set_value(burst, kEffectsSubOpacity, 800);
        set_value(burst, kEffectsResize, 800);
        set_width(burst, 0.25 * burst.get_image_width());
        keep_height_in_proportion(burst);
        const Sprite& view = reference_object(frames);
        Sprite& flash = spawn_effect(frames, view.exact_x, view.exact_y, kLayerHud, kEffectsWhiteFrame);
        set_width(flash, global(frames, kGlobalPlayWidth));
        set_height(flash, global(frames, kGlobalPlayHeight));
        set_value(flash, kEffectsOpacity, 80);
        set_value(flash, kEffectsSubOpacity, 60);
        set_value(flash, kEffectsType, kEffectViewOverlay);
        Sprite& beam = spawn_effect(frames, x, y, kLayerFront, 77);
        set_width(beam, kBeamWidth);
        set_height(beam, kBeamHeight);
        // This type is what is_beam tests, so without it the beam would neither flicker, shrink
        // nor hurt.
        set_value(beam, kEffectsType, kHeliBeamEffect);
        set_value(camera(frames), kScrollShakeVel, 20);
        call_play_sound_all_object69(frames, 65, 0.55, 0, -4);
        call_play_sound_all_object69(frames, 55, 0.5, x, -3);
    }
    // Pulses share kHeliMode4 and the interval of 6 with the charge, so a remainder from charging
    // counts toward the first pulse. From 350 on the counter is no longer spent, and end_attack
    // clears it.
    if (w.number(kHeliMode2) < kPulseUntil && w.number(kHeliMode4) >= kParticleEvery) {
        shake_camera(frames, 6);
        w.subtract(kHeliMode4, kParticleEvery);
        set_value(spawn_effect(frames, x, y, kLayerFront, 76), kEffectsResize, -900);
    }
    if (w.number(kHeliMode2) >= kBeamEnd) end_attack(frames, kBeamPause);
}

bool is_beam(const FrameObject& e) { return value(e, kEffectsType) == kHeliBeamEffect; }

// Shrinks, tints and applies the beams, in that order. It relies on run_helicopter_beam_attack
// having advanced each beam's flicker clock and tinted it light earlier in the same tick.
void update_helicopter_beams(Frames& frames) {
    const bool shrinking = working(frames).number(kHeliMode2) >= kPulseUntil;
    each_instance(frames, kEffectsList, [&](Sprite& beam) {
        if (!is_beam(beam)) return;
        // The mark stays on the beam itself, so a beam goes on shrinking on the tick when
        // end_attack has already put kHeliMode2 back to 0.
        if (shrinking) set_value(beam, kEffectsVariable2, 1);
    });
    each_instance(frames, kEffectsList, [&](Sprite& beam) {
        if (!is_beam(beam) || value(beam, kEffectsVariable2) != 1) return;
        // Only the height shrinks, by 300 pixels a second, so the full 80 pixels are gone after
        // about 0.27 seconds and the beam is destroyed.
        beam.set_height(static_cast<float>(beam.get_scaled_height() - kBeamShrink * frame_delta));
        if (beam.get_scaled_height() <= 0) beam.destroy();
    });
    each_instance(frames, kEffectsList, [&](Sprite& beam) {
        if (!is_beam(beam)) return;
        // Overrides the light tint from 4 on, which makes the beam light for 4 units and dark for
        // 2 of each 6. A clock of 6.5 is still tinted dark, then wraps to 0.5 and is light on the
        // next tick.
        if (value(beam, kEffectsVariable) >= kFlickerLight) tint_with(beam, kBeamDark);
        if (value(beam, kEffectsVariable) >= kFlickerCycle) add_value(beam, kEffectsVariable, -kFlickerCycle);
    });
    const Sprite& player = player_controller(frames);
    each_instance(frames, kEffectsList, [&](Sprite& beam) {
        // Tested on each tick of the attack, so a beam that is already shrinking still hits
        // whatever part of the player its remaining height overlaps.
        if (is_beam(beam) && beam.overlaps(player)) hit_player(frames, kBeamDamage);
    });
}

// Puts the mark at the bobbing marker's x, 8 pixels above the edge read from its box. The position
// passes through kGlobalCounter and kGlobalScratch3, whose former values are lost.
void mark_bomb_target(Frames& frames, const Sprite& attachment) {
    set_global(frames, kGlobalCounter, attachment.exact_x);
    set_global(frames, kGlobalScratch3, attachment.get_box_edge(1));
    Sprite& mark = spawn_placed_mark(frames, global(frames, kGlobalCounter), global(frames, kGlobalScratch3) - 8, 33);
    call_play_sound_all_effects(frames, 42, 1.4, 0, 3);
    set_value(mark, kEffectsVariable, 1);
}

// Spawns one bomb with its ring of bursts and a flash. The bomb takes only its x from action point
// 6 and starts at the fixed y 336, while the bursts and the flash sit at the point itself. The
// caller has to put the first burst angle into kGlobalCounter beforehand.
void drop_helicopter_bomb(Frames& frames, const Sprite& body) {
    const double x = point6_x(body);
    const double y = point6_y(body);
    Sprite& bomb = spawn_at(frames, create_NPC, x, kBombY, kLayerSprites);
    set_value(bomb, kNpcType, kThrownExplosive);
    set_value(bomb, kNpcVariable, kExplosiveHeliBomb);
    // The value is the lower one, 200 instead of 240, when the difficulty is above 0.
    set_value(bomb, kNpcMaxSpeed, global(frames, kGlobalDifficulty) > 0 ? kHardBombSpeed : kBombSpeed);
    set_string(bomb, kNpcStrData, kBombData);
    set_value(bomb, kNpcDirection, 1);
    for (int i = 0; i < 6; ++i) {
        const double g = global(frames, kGlobalCounter);
        Sprite& burst = spawn_at(frames, create_Effects, x + kBurstDistance * cos_degrees(g),
                                 y + kBurstDistance * sin_degrees(g), kLayerFront);
        burst.set_animation("Explosion 1");
        set_value(burst, kEffectsMoveDir, g);
        set_value(burst, kEffectsMoveSpeed, 150);
        // The angle runs on in the global: from 30 the bursts stand at 30, 90, 150, 210, 270 and
        // 330, and 390 is left behind.
        add_global(frames, kGlobalCounter, kBurstTurn);
    }
    Sprite& flash = spawn_effect(frames, x, y, kLayerFront, 4);
    set_value(flash, kEffectsOpacity, 200);
    set_value(flash, kEffectsSubOpacity, 800);
}

// Drops one bomb for each 30 units on kHeliMode4. If that counter starts at 0 when the drop window
// opens at 35 and both clocks run at 30 per second, the bombs fall at about 65, 95 and 125.
// Without a body nothing is spent, so the count is kept.
void time_helicopter_bomb_drop(Frames& frames) {
    Store w = working(frames);
    Sprite* body = first_body(frames);
    if (body == nullptr || w.number(kHeliMode4) < kDropEvery) return;
    w.subtract(kHeliMode4, kDropEvery);
    call_play_sound_all_object69(frames, 52, 1.5, point6_x(*body), -12);
    shake_camera(frames, 8);
    // Resets the start angle for each bomb, since the ring of the one before leaves the global at
    // 390.
    set_global(frames, kGlobalCounter, kFirstBurstAngle);
    drop_helicopter_bomb(frames, *body);
}

}  // namespace heli_attacks_cpp

namespace heli {

// Runs one tick of the gun attack on the clock kHeliMode2: tilt, dash, tilt back, fire, end.
// Firing hangs on the body's tilt and not on the clock, and the rotor cuts throughout.
void run_helicopter_gun_attack(Frames& frames) {
    using namespace heli_attacks_cpp;
    Store w = working(frames);
    if (w.number(kHeliMode2) < kGunTiltUntil) tilt_helicopter_body(frames, kGunTilt, kGunTiltRate);
    // At 20 on the dash count, and only between dashes, the clock jumps ahead to the tilt back.
    // This has to come before the dash test below: with the clock moved from 180 to 300, that test
    // fails and no further dash starts.
    if (w.number(kHeliGoX) == 0 && w.number(kHeliMoveAngle) >= kMostGunDashes && w.number(kHeliMode2) < kTurnBackFrom) {
        w.set(kHeliMode2, kTurnBackFrom);
    }
    // kHeliGoX is 0 only while no dash is under way, so the next dash waits until the last one has
    // ended.
    if (w.number(kHeliGoX) == 0 && w.number(kHeliMode2) >= kDashFrom && w.number(kHeliMode2) < kTurnBackFrom) {
        start_helicopter_dash(frames, 1);
    }
    if (w.number(kHeliMode2) >= kTurnBackFrom && w.number(kHeliMode2) < kGunEnd) {
        each_instance(frames, kPartList, [](Sprite& part) { turn_part_value(part, kPartTilt, 0, kGunTiltRate); });
    }
    // The gun opens up at 28, before the full tilt of 36 is reached, and keeps firing during the
    // tilt back until the body drops below 28 again.
    Sprite* firing = first_instance_where(frames, kPartList, [](const Sprite& p) {
        return is_body(p) && value(p, kPartTilt) >= kFiringTilt;
    });
    if (firing != nullptr) fire_helicopter_gun(frames, *firing);
    if (w.number(kHeliMode2) >= kGunEnd) {
        // Sets the tilt of the parts to exactly 0, whatever the gradual turn back has left over.
        each_instance(frames, kPartList, [](Sprite& part) { set_value(part, kPartTilt, 0); });
        end_attack(frames, kGunPause);
    }
    cut_with_rotor(frames);
}

// Runs one tick of the beam attack: charging up to clock 200, firing from 200 on, then the upkeep
// of the beams. The tilt is held toward -4 throughout.
void run_helicopter_beam_attack(Frames& frames) {
    using namespace heli_attacks_cpp;
    Store w = working(frames);
    tilt_helicopter_body(frames, kBeamTilt, kSlowTiltRate);
    // Both this test and the next include 200, so at exactly 200 the last charge step comes first,
    // the beam opens in the same tick, and kHeliMode4 is advanced twice.
    if (w.number(kHeliMode2) <= kChargeUntil && first_body(frames) != nullptr) {
        w.add(kHeliMode4, sixtieths());
        charge_helicopter_beam(frames, body_of(frames));
    }
    if (first_body(frames) != nullptr && w.number(kHeliMode2) >= kChargeUntil) {
        w.add(kHeliMode4, sixtieths());
        fire_helicopter_beam(frames, body_of(frames));
    }
    each_instance(frames, kEffectsList, [](Sprite& beam) {
        if (!is_beam(beam)) return;
        add_value(beam, kEffectsVariable, sixtieths());
        // The light tint has to be set before update_helicopter_beams, which darkens the beams in
        // the last third of their flicker; the other way round they would stay light.
        tint_with(beam, kBeamLight);
    });
    update_helicopter_beams(frames);
}

// Runs one tick of the bomb run: the target mark first, then the drops, then the end at 150.
void run_helicopter_bomb_attack(Frames& frames) {
    using namespace heli_attacks_cpp;
    Store w = working(frames);
    tilt_helicopter_body(frames, kBombTilt, kSlowTiltRate);
    const Sprite* attachment = first_instance_where(frames, kEffectsList, value_equals(kEffectsType, kHeliBobEffect));
    // A clock below 0 holds the mark back. Once the mark is placed the clock is moved to 5, so it
    // appears a single time; while there is no bobbing marker the clock is left alone and the test
    // is repeated on the next tick.
    if (attachment != nullptr && w.number(kHeliMode2) >= 0 && w.number(kHeliMode2) < kMarkUntil) {
        w.set(kHeliMode2, kMarkUntil);
        mark_bomb_target(frames, *attachment);
    }
    if (w.number(kHeliMode2) >= kDropFrom && w.number(kHeliMode2) < kDropUntil) {
        // Adds half of the usual step, so the 30 units between two bombs last one second.
        w.add(kHeliMode4, sixtieths() / 2);
        time_helicopter_bomb_drop(frames);
    }
    if (w.number(kHeliMode2) >= kBombEnd) end_attack(frames, kBombPause);
}

}  // namespace heli
