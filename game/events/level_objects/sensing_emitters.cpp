// Effect emitters that sense the world: a wave that settles on the ground
// and runs along it, climbing small steps and dropping down small ledges; a
// lightning bolt traced toward its target and stopped by solid ground; an
// implosion of streaks converging on the emitter; and a charge that
// releases a blast. Solids are the obstacles (qualifier group 272) and the
// platforms, each tested against every instance of its list.
#include <cmath>
#include <string>

#include "game/definitions/values/npc.h"
#include "game/definitions/values/object175.h"
#include "game/definitions/values/object246.h"
#include "game/events/level_objects/effect_helpers.h"
#include "game/events/level_objects/level_object_groups.h"
#include "game/events/level_objects/level_objects.h"
#include "runtime/text.h"

namespace sensing_emitters_cpp {

using namespace level_objects;

constexpr int kBurstFrame = 12;  // stays whole with "variable" 1
constexpr double kWhole = 1;
constexpr int kFineCollisions = 3;

struct Point {
    double x;
    double y;
};

// The direction from one point to another in degrees, 0 right and 90 down.
double direction(double x1, double y1, double x2, double y2) { return degrees_atan2(y2 - y1, x2 - x1); }

Sprite& effect_at(Frames& frames, const Sprite& emitter, double x, double y) {
    return spawn_at(frames, create_Effects, x, y, layer_index_of(emitter));
}
Sprite& effect_on(Frames& frames, const Sprite& emitter) { return effect_at(frames, emitter, emitter.exact_x, emitter.exact_y); }

bool on_obstacle(Frames& frames, const Sprite& s) { return overlaps_obstacle(frames, s); }
void move_up(Sprite& s) { s.set_y(s.exact_y - 1); }
void move_down(Sprite& s) { s.set_y(s.exact_y + 1); }

// ---------------------------------------------------------------------------
// Ground wave (kind 11).

constexpr double kWaveScale = 1.3;
constexpr int kSettleReach = 129;
constexpr int kClimbReach = 31;
constexpr int kClimbLimit = 29;  // the step on which a wall is too high
constexpr int kDropReach = 65;
constexpr int kDropLimit = 63;   // the step on which a ledge is too deep
constexpr double kWaveStepsReady = 3;
constexpr double kWaveEmission = 4;  // sixtieths
constexpr double kWaveWidth = 4;
constexpr int kWaveFrame = 5;
constexpr const char* kWaveDefaultText = "0,0,0,0,59";
constexpr int kWaveFrameToken = 5;
constexpr int kFlameFrame = 59;
constexpr int kBlueFrame = 67;
constexpr int kFirstSparkFrame = 68;  // of three
constexpr int kWaveSound = 23;
constexpr double kWaveBoxWidth = 32;
constexpr double kWaveBoxHeight = 72;  // times the scale
constexpr int kWaveBoxFrame = 5;

// Up out of the obstacles, then down onto the first obstacle or platform.
void settle_on_ground(Frames& frames, Sprite& wave) {
    // Obstacles push the wave up here, platforms do not, so a wave that starts inside a platform
    // stays at that height: the first step down touches it and is taken back.
    for (int i = 0; i < kSettleReach && on_obstacle(frames, wave); ++i) move_up(wave);
    for (int i = 0; i < kSettleReach; ++i) {
        move_down(wave);
        if (on_obstacle(frames, wave) || overlaps_platform(frames, wave)) {
            // One pixel back leaves the wave just clear of the ground, which climb_step relies on:
            // it takes an overlap with an obstacle for a wall. If 129 steps find nothing, the wave
            // stays where the last step left it.
            move_up(wave);
            return;
        }
    }
}

// Lifts a wave that has run into an obstacle pixel by pixel until it is clear. The limit is
// checked before the overlap, so a wall cleared in 28 steps is climbed, while reaching step 29
// destroys the wave.
void climb_step(Frames& frames, Sprite& wave) {
    if (!on_obstacle(frames, wave)) return;
    for (int step = 1; step <= kClimbReach; ++step) {
        move_up(wave);
        if (step == kClimbLimit) {
            wave.destroy();
            return;
        }
        if (!on_obstacle(frames, wave)) return;
    }
}

// Does nothing while the wave touches ground or is still inside an obstacle. Otherwise it steps
// down to the first contact and back one pixel. Contact is tested before the limit, so ground met
// on step 63 still holds the wave, a drop of 62 pixels; without it the wave is destroyed.
void drop_to_ground(Frames& frames, Sprite& wave) {
    if (on_obstacle(frames, wave) || overlaps_platform(frames, wave)) return;
    for (int step = 1; step <= kDropReach; ++step) {
        move_down(wave);
        if (on_obstacle(frames, wave) || overlaps_platform(frames, wave)) {
            move_up(wave);
            return;
        }
        if (step == kDropLimit) {
            wave.destroy();
            return;
        }
    }
}

void emit_wave(Frames& frames, Sprite& wave, double s) {
    // A string of one character or none counts as not set. The default's fifth field is 59, the
    // flame frame, so a wave without text burns with flames.
    if (string(wave, kRandomsStrString).size() <= 1) set_string(wave, kRandomsStrString, kWaveDefaultText);
    const int f = string_to_int(get_token_default(string(wave, kRandomsStrString), kWaveFrameToken));
    // The frame number also picks the style: 59 adds an explosion puff, 67 a blue puff and the
    // sparks below, and other frames show the blast alone.
    if (f == kFlameFrame || f == kBlueFrame) {
        Sprite& puff = effect_at(frames, wave, wave.exact_x, wave.exact_y - 12);
        set_value(puff, kEffectsMoveDir, 270);
        // At the default scale of 1.3 the speed is 650 plus a draw below 97, the whole part of
        // 97.5.
        set_value(puff, kEffectsMoveSpeed, 500 * s + random(floor_int(75 * s)));
        if (f == kFlameFrame) {
            play(puff, "Explosion 2", 50);
        } else {
            play(puff, "Blue Puff", 30);
        }
        puff.move_behind(wave);
    }
    Sprite& blast = effect_on(frames, wave);
    blast.force_frame(f);
    scale_image(blast, 2 * s, 2 * s);
    set_value(blast, kEffectsResize, -200 * s);
    set_value(blast, kEffectsSubOpacity, 800 * s);
    set_value(blast, kEffectsOpacity, 150);
    if (f == kBlueFrame) {
        for (int i = 0; i < 2; ++i) {
            // Two sparks above the wave: at scale 1.3 the draw is below 166, so they start 48 to
            // 213 pixels up and at most 16 to either side. The height is drawn before the sideways
            // offset.
            const double y = wave.exact_y - 48 - random(floor_int(128 * s));
            const double x = wave.exact_x - 16 + random(33);
            Sprite& spark = effect_at(frames, wave, x, y);
            spark.force_frame(kFirstSparkFrame + random(3));
            set_value(spark, kEffectsOpacity, 200);
            set_value(spark, kEffectsSubOpacity, 1600);
            // Turned by a random quarter: 0, 90, 180 or 270 degrees.
            spark.set_angle(static_cast<float>(random(4) * 90));
        }
    }
    // A pitch from 3.000 to 3.250, so that the repeated sound varies a little.
    const float ratio = static_cast<float>(random(251) + 3000) / 1000.0f;
    call_play_sound_all_randoms(frames, kWaveSound, ratio, wave.exact_x, -5);
    // The damage comes from a hit box laid at each emission, not from the wave's own narrow
    // sprite. Its height follows the scale, 93.6 pixels at 1.3, while its width stays 32.
    // kRandomsValue7 of the wave becomes the box's kRandomsValue2.
    Sprite& box = spawn_at(frames, create_Randoms, wave.exact_x, wave.exact_y, kLayerSprites);
    box.force_frame(kWaveBoxFrame);
    set_height(box, kWaveBoxHeight * s);
    set_width(box, kWaveBoxWidth);
    set_value(box, kRandomsValue2, value(wave, kRandomsValue7));
    set_value(box, kRandomsValue3, kHitPlayer);
}

// ---------------------------------------------------------------------------
// Lightning bolt (kind 13).

constexpr double kTargetPlayer = -1;
constexpr double kStopsAtObstacles = 0;
constexpr double kStopsAtBlocks = 1;
constexpr double kLastingBolt = -10;  // a life at or below this never runs out
constexpr double kBoltShown = 2;      // "set" after the first tick
// With 8 pixels between probes, 160 steps give a bolt a reach of 1280 pixels.
constexpr int kProbeSteps = 160;
constexpr double kProbeSpacing = 8;
constexpr float kProbeSize = 8;
constexpr int kProbeFrame = 91;
// Four steps cover 32 pixels, close to the 30 of a segment, so the jagged chain keeps pace with
// the straight line of probes.
constexpr int kSegmentEvery = 4;  // probe steps
constexpr double kSegmentLength = 30;
constexpr int kSegmentFrame = 99;  // or the next one
constexpr int kJag = 32;
constexpr int kViewFlashFrame = 23;
constexpr double kBoltFlashSeconds = 0.1;
constexpr double kBoltSparkSeconds = 0.06;
constexpr int kBoltBoxFrame = 4;
constexpr double kPlayerBoltHeight = 16;
constexpr double kEnemyBoltHeight = 32;
constexpr double kEnemyBoltInvincibility = 20;
constexpr double kEnemyBoltDamageType = 8;

// The probe the trace moves from point to point: one shape of its own that
// never joins a list, so that a trace makes no instance per step.
class BoltProbe {
public:
    // The sprite is held by reference and released in the destructor, so this object is its one
    // owner. Copying is deleted because two copies would dispose of the same sprite.
    BoltProbe() : probe_(*create_Effects(0, 0)) {
        probe_.force_frame(kProbeFrame);
        probe_.set_width(kProbeSize);
        probe_.set_height(kProbeSize);
    }
    ~BoltProbe() { probe_.dispose(); }
    BoltProbe(const BoltProbe&) = delete;
    BoltProbe& operator=(const BoltProbe&) = delete;

    // At the point as a new instance would stand there: truncated.
    const Sprite& at(double x, double y) {
        // The same sprite is returned from each call, so its position must be read before the next
        // call moves it.
        probe_.set_position(double_to_int(x), double_to_int(y));
        return probe_;
    }

private:
    Sprite& probe_;
};

// On a bolt kRandomsDamageType holds what stops it: 0 for the obstacles, 1 for the solid blocks
// except those tagged as pound floor. Platforms stop it whatever the value.
bool blocks_bolt(Frames& frames, const Sprite& bolt, const Sprite& probe) {
    const double stops_at = value(bolt, kRandomsDamageType);
    if (stops_at == kStopsAtObstacles && overlaps_obstacle(frames, probe)) return true;
    if (stops_at == kStopsAtBlocks &&
        first_instance_where<FrameObject>(frames, kSolidBlockList, [&](const FrameObject& block) {
            return value(block, kSolidBlockTag) != kSolidBlockPoundFloor && probe.overlaps(block);
        }) != nullptr) {
        return true;
    }
    return overlaps_platform(frames, probe);
}

void flash_view(Frames& frames) {
    const Sprite& view = reference_object(frames);
    // A sheet over the play area, at the back of the HUD layer so that it does not cover the other
    // things there.
    Sprite& flash = spawn_at(frames, create_Effects, view.exact_x, view.exact_y, kLayerHud);
    set_value(flash, kEffectsType, kEffectViewOverlay);
    set_value(flash, kEffectsOpacity, 50);
    set_value(flash, kEffectsSubOpacity, 400);
    flash.force_frame(kViewFlashFrame);
    flash.move_to_back();
    set_width(flash, global(frames, kGlobalPlayWidth));
    set_height(flash, global(frames, kGlobalPlayHeight));
}

// Runs on each tick of the bolt, so a bolt follows a moving target. The aim point is kept in
// kRandomsValue6 and kRandomsValue7.
void aim_bolt(Frames& frames, Sprite& bolt) {
    const double target = value(bolt, kRandomsValue3);
    if (target == kTargetPlayer) {
        set_value(bolt, kRandomsValue6, player_x(frames));
        set_value(bolt, kRandomsValue7, player_centre_y(frames));
        return;
    }
    if (target <= 0) return;
    const Sprite* npc = first_instance_where(frames, kNpcList, [&](const Sprite& n) { return value(n, kNpcId) == target; });
    // When the NPC is gone the bolt keeps the last point it was aimed at.
    if (npc == nullptr) return;
    set_value(bolt, kRandomsValue6, npc->exact_x);
    set_value(bolt, kRandomsValue7, npc->exact_y - bolt.get_scaled_height() / 2);
}

// The end point lives in the bolt's kRandomsValue8 and kRandomsValue9. trace_bolt writes it, and
// the hit boxes and sparks read it later in the same tick.
Point end_of(const Sprite& bolt) { return {value(bolt, kRandomsValue8), value(bolt, kRandomsValue9)}; }
void set_end(Sprite& bolt, Point p) {
    set_value(bolt, kRandomsValue8, p.x);
    set_value(bolt, kRandomsValue9, p.y);
}

// A segment at p, aimed along the straight line or jagged toward the
// target; the one laid after the bolt is blocked reaches the end point.
// Returns where the next segment starts. Past the Effects list's bound the
// segment is one never placed (spawn_shaped_at): a crowd of bolts, some
// twenty segments each a tick, made 120,000 refused segments in one tick.
Point lay_segment(Frames& frames, Sprite& bolt, Point p, int side, Point probe_point, double aim, int& hit) {
    // `hit` is read and changed here: 0 while the way is open, 1 once a probe was blocked, 2 when
    // the closing segment is laid, which ends the loop in trace_bolt.
    return spawn_shaped_at(frames, create_Effects, p.x, p.y, layer_index_of(bolt), [&](Sprite& segment) {
        set_value(segment, kEffectsType, kExpiringMarkerEffect);
        set_value(segment, kEffectsVariable, kMarkerEnded);
        segment.force_frame(kSegmentFrame);
        segment.move_behind(bolt);
        segment.set_collision_mode(kFineCollisions);
        const double sx = segment.exact_x;
        const double sy = segment.exact_y;
        // Segments take turns. Side 1 strays up to 32 degrees either way from the aim; side 0
        // points at the current probe position and so brings the chain back to the straight line.
        if (side == 0) {
            segment.set_angle(
                static_cast<float>(direction(sx, sy, double_to_int(probe_point.x), double_to_int(probe_point.y))));
        } else {
            segment.set_angle(static_cast<float>(aim + random(2 * kJag + 1) - kJag));
        }
        Point next{};
        // The closing segment overrides the angle chosen above and is stretched to the exact gap:
        // with the end 30 right and 40 down of its start it becomes 50 pixels wide.
        if (hit == 1) {
            const Point end = end_of(bolt);
            segment.set_angle(static_cast<float>(direction(sx, sy, end.x, end.y)));
            set_width(segment, std::hypot(end.x - sx, end.y - sy));
            hit = 2;
            next = end;
        } else {
            // The next segment starts 30 pixels along this one's final angle, which makes the
            // pieces join up.
            const double a = segment.get_angle();
            next = {sx + kSegmentLength * cos_degrees(a), sy + kSegmentLength * sin_degrees(a)};
        }
        segment.force_frame(kSegmentFrame + random(2));
        return next;
    });
}

// Probes every 8 pixels along the line to the target until something
// blocks it, laying a segment every fourth step.
void trace_bolt(Frames& frames, Sprite& bolt) {
    const double x0 = bolt.exact_x;
    const double y0 = bolt.exact_y;
    // Both ends are rounded down to whole pixels before the angle is taken, while the probes below
    // start from the exact position.
    const double aim = direction(floor_int(x0), floor_int(y0), floor_int(value(bolt, kRandomsValue6)),
                                 floor_int(value(bolt, kRandomsValue7)));
    BoltProbe probe;
    Point p{x0, y0};
    int hit = 0;
    int side = 0;
    int phase = 0;
    for (int k = 1; k <= kProbeSteps && hit < 2; ++k) {
        const Point probe_point{x0 + kProbeSpacing * k * cos_degrees(aim), y0 + kProbeSpacing * k * sin_degrees(aim)};
        // Probing stops at the first block, but the loop runs on to the next segment step.
        // Segments fall on steps 1, 5, 9 and so on: a block at step 6 sets the end point there,
        // and the segment of step 9 closes the gap.
        if (hit < 1) {
            const Sprite& at = probe.at(probe_point.x, probe_point.y);
            if (blocks_bolt(frames, bolt, at)) {
                hit = 1;
                set_end(bolt, {at.exact_x, at.exact_y});
            }
        }
        if (phase == 0) {
            // Flipped before use, so the first segment is a jagged one.
            side = 1 - side;
            p = lay_segment(frames, bolt, p, side, probe_point, aim, hit);
        }
        // When the steps run out before a closing segment was laid, the tip of the last segment
        // becomes the end point, so the hit boxes match the length that is drawn.
        if (hit < 2 && k == kProbeSteps) set_end(bolt, p);
        phase = (phase + 1) % kSegmentEvery;
    }
}

// A hit box from the emitter to the end point.
Sprite& bolt_hit_box(Frames& frames, const Sprite& bolt, double height, double damage, double target) {
    // One box stretched and turned to cover the whole bolt: an end 300 right and 400 down gives a
    // width of 500 and an angle of about 53 degrees. It follows the straight line, not the jagged
    // segments. The end point must already be traced.
    Sprite& box = spawn_at(frames, create_Randoms, bolt.exact_x, bolt.exact_y, kLayerFront);
    box.set_collision_mode(kFineCollisions);
    box.force_frame(kBoltBoxFrame);
    set_height(box, height);
    const Point end = end_of(bolt);
    set_width(box, std::hypot(end.x - box.exact_x, end.y - box.exact_y));
    box.set_angle(static_cast<float>(direction(box.exact_x, box.exact_y, end.x, end.y)));
    set_value(box, kRandomsValue2, damage);
    set_value(box, kRandomsValue3, target);
    return box;
}

void spark_bolt(Frames& frames, Sprite& bolt) {
    const Point end = end_of(bolt);
    // Up to 8 pixels to each side of the end point, with y drawn before x.
    const double y = end.y - 8 + random(17);
    const double x = end.x - 8 + random(17);
    Sprite& spark = effect_at(frames, bolt, x, y);
    spark.force_frame(kBurstFrame);
    set_value(spark, kEffectsVariable, kWhole);
    set_value(spark, kEffectsMoveDir, 700 - random(1400));
    set_value(spark, kEffectsMoveSpeed, -2400);
    set_value(spark, kEffectsGravity, -100 - random(600));
    set_value(spark, kEffectsResize, -600);
    // Scales the spark to between 0.400 and 0.599 of its width.
    const float f = static_cast<float>(random(200) + 400) / 1000.0f;
    set_width(spark, spark.get_scaled_width() * f);
    keep_aspect(spark);
}

// ---------------------------------------------------------------------------
// Implosion (kind 16).

constexpr double kStreakReach = 256;
constexpr double kImplosionEmission = 4;  // sixtieths
// Emission starts when the timer reaches 4 but takes 6 off it. From 4 it goes to -2, so the first
// burst comes after 4 sixtieths and later ones 6 apart.
constexpr double kImplosionPace = 6;
constexpr const char* kImplosionOverlay =
    "AnimFrame,23,#Type,16,Width,1280,Height,720,#Opacity,20,Opacity,20,#SubOpacity,35";

// Starts 256 pixels from the emitter in direction a: at -90 that is straight above it.
Sprite& streak_from(Frames& frames, const Sprite& emitter, double a) {
    return spawn_at(frames, create_Effects, emitter.exact_x + kStreakReach * cos_degrees(a),
                    emitter.exact_y + kStreakReach * sin_degrees(a), kLayerSprites);
}

void end_implosion(Frames& frames, Sprite& emitter) {
    emitter.destroy();
    // Reads the direction from the shared global instead of drawing one, so the flash stands
    // wherever the last value written there points.
    Sprite& flash = streak_from(frames, emitter, global(frames, kGlobalCounter));
    flash.force_frame(7);
    set_value(flash, kEffectsResize, 200);
    set_value(flash, kEffectsSubOpacity, 700);
    set_width(flash, 0.75);
    keep_aspect(flash);
    call_play_sound_all_randoms(frames, 45, 1.25, emitter.exact_x, -10);
    const Sprite& view = reference_object(frames);
    call_spawn_effects_all_randoms(frames, kTextLayerName, view.exact_x, view.exact_y, kImplosionOverlay);
}

// A direction from the upper half-circle, kept in global value 0.
double streak_direction(Frames& frames) {
    // From -155 to -45 degrees. As 90 is down, negative angles point up, and the range lies evenly
    // about -90.
    set_global(frames, kGlobalCounter, random(111) - 155);
    return global(frames, kGlobalCounter);
}

void implode(Frames& frames, Sprite& emitter) {
    set_value(camera(frames), kScrollShake, 1);
    const double a = streak_direction(frames);
    Sprite& streak = streak_from(frames, emitter, a);
    streak.force_frame(16);
    // Half a turn from the direction it was placed in, so the streak heads back to the emitter:
    // one placed above, at -90, moves at -270, which is down.
    set_value(streak, kEffectsMoveDir, a - 180);
    streak.set_angle(static_cast<float>(a - 180));
    set_value(streak, kEffectsMoveSpeed, 1600);
    set_value(streak, kEffectsResize, -1125);
    set_width(streak, streak.get_image_width() * 3);
    keep_aspect(streak);
    streak.move_behind(emitter);
    // A second, independent draw. It overwrites the shared global, which is why the first
    // direction was kept in a local.
    const double b = streak_direction(frames);
    Sprite& thin = streak_from(frames, emitter, b);
    thin.force_frame(76);
    set_value(thin, kEffectsMoveDir, b - 180);
    thin.set_angle(static_cast<float>(b - 180));
    set_value(thin, kEffectsMoveSpeed, 600);
    set_value(thin, kEffectsSubOpacity, 1000);
    scale_image(thin, 1, 0.25);
    thin.move_behind(emitter);
    Sprite& glow = spawn_at(frames, create_Effects, emitter.exact_x, emitter.exact_y, kLayerFront);
    set_value(glow, kEffectsMoveSpeed, 30);
    set_value(glow, kEffectsMoveDir, -90);
    glow.force_frame(76);
    set_width(glow, glow.get_scaled_width() * 0.5);
    keep_aspect(glow);
    set_value(glow, kEffectsOpacity, 100);
    set_value(glow, kEffectsSubOpacity, 600);
    glow.move_behind(emitter);
    call_play_sound_on_channel_all_randoms(frames, 62, 3, emitter.exact_x, -5, 44);
}

// ---------------------------------------------------------------------------
// Charge blast (kind 18).

constexpr double kChargeTicks = 15;
// Written to the emitter's kRandomsValue1 on release. It lies above the charge limit of 15, so the
// value no longer reads as charging.
constexpr double kBlastReleased = 20;
constexpr double kBlastEffect = 34;
constexpr double kDefaultBlastLength = 50;
constexpr double kChargeSparkSeconds = 0.03;
constexpr Color kChargeGlow{255, 87, 252, 255};

Sprite& behind(Frames& frames, Sprite& emitter) {
    Sprite& e = effect_on(frames, emitter);
    e.move_behind(emitter);
    return e;
}

void start_charge(Frames& frames, Sprite& emitter) {
    call_play_sound_all_randoms(frames, 70, 1.75, emitter.exact_x, 4);
    Sprite& flash = effect_on(frames, emitter);
    flash.force_frame(8);
    set_value(flash, kEffectsResize, -1600);
    set_value(flash, kEffectsAngle, 3000);
    set_value(flash, kEffectsSubOpacity, 400);
    tint_with(flash, kChargeGlow);
    flash.move_behind(emitter);
}

// Sparks fan out on the side opposite the emitter's facing: for an emitter at 0 degrees the angle
// runs from -245 to -116, that is -180 with 65 to one side and 64 to the other.
void charge_spark(Frames& frames, Sprite& emitter, double s) {
    Sprite& spark = behind(frames, emitter);
    spark.force_frame(18);
    set_value(spark, kEffectsResize, -2000);
    set_value(spark, kEffectsFixHeight, 4);
    set_width(spark, spark.get_scaled_width() + 300 * s);
    spark.set_angle(emitter.get_angle() - 180.0f - 65.0f + static_cast<float>(random(130)));
}

void release_blast(Frames& frames, Sprite& emitter, double s) {
    // The emitter is destroyed first but still read below, for its position, angle, layer and
    // values, so destroy() must not be taken as the end of its use in this tick.
    emitter.destroy();
    set_value(emitter, kRandomsValue1, kBlastReleased);
    Sprite& blast = behind(frames, emitter);
    set_value(blast, kEffectsType, kBlastEffect);
    // This effect is not drawn. It carries the blast's settings: kRandomsValue6, the scale, the
    // angle, and the length as a negative kEffectsDeath, -50 by default.
    blast.set_visible(false);
    set_value(blast, kEffectsVariable, value(emitter, kRandomsValue6));
    set_value(blast, kEffectsVariable5, s);
    blast.set_angle(emitter.get_angle());
    set_value(blast, kEffectsDeath, -value(emitter, kRandomsValue4));
    set_value(camera(frames), kScrollShake, 4);
    call_play_sound_all_randoms(frames, 87, 1.2, emitter.exact_x, 4);
    Sprite& ring = behind(frames, emitter);
    ring.force_frame(7);
    set_value(ring, kEffectsResize, 1200);
    set_value(ring, kEffectsSubOpacity, 400);
    set_width(ring, ring.get_scaled_width() * 0.2);
    set_height(ring, ring.get_scaled_height() * 0.2);
    Sprite& glow = behind(frames, emitter);
    glow.force_frame(kBurstFrame);
    set_value(glow, kEffectsVariable, kWhole);
    set_value(glow, kEffectsResize, -200);
    tint_with(glow, kChargeGlow);
    set_value(glow, kEffectsSubOpacity, 600);
    set_width(glow, glow.get_scaled_width() * s);
    set_height(glow, glow.get_scaled_height() * s);
}

}  // namespace sensing_emitters_cpp

void update_ground_wave(Frames& frames, Sprite& wave) {
    using namespace sensing_emitters_cpp;
    const Sprite& player = player_controller(frames);
    // Destroying the wave does not return, here or further down: the rest of the tick still runs,
    // so a wave that ends can emit once more.
    if (value(player, kMotherCutscene) == kInCutscene) wave.destroy();
    if (value(player, kMotherMove1) == 0.0 && value(player, kMotherStop) > 0.0) wave.destroy();
    // Settling comes before the flash below is placed, so that the flash appears at ground height.
    // It applies while kRandomsValue1 is 0; once that is positive the wave runs instead.
    if (value(wave, kRandomsValue1) == 0.0 && value(wave, kRandomsValue11) == 0.0) settle_on_ground(frames, wave);
    const double s = defaulted(wave, kRandomsValue5, kWaveScale);
    // kRandomsXY is the wave's clock, advanced at the end of this function, so 0 marks its first
    // tick.
    if (value(wave, kRandomsXY) == 0.0) {
        set_width(wave, kWaveWidth);
        wave.force_frame(kWaveFrame);
        Sprite& flash = effect_on(frames, wave);
        flash.force_frame(kBurstFrame);
        set_value(flash, kEffectsVariable, kWhole);
        scale_image(flash, 1.5 * s, 1.5 * s);
        set_value(flash, kEffectsSubOpacity, 400 * s);
    }
    if (value(wave, kRandomsValue1) > 0.0) {
        wave.set_x(wave.exact_x + value(wave, kRandomsValue3) * frame_delta);
        // The ground is not followed until kRandomsValue12 has counted three ticks; starting from
        // 0, that is the fourth tick.
        if (value(wave, kRandomsValue12) >= kWaveStepsReady) {
            // Climbing comes first because drop_to_ground returns at once for a wave that is still
            // inside an obstacle.
            climb_step(frames, wave);
            drop_to_ground(frames, wave);
        }
    }
    if (value(wave, kRandomsValue4) >= kWaveEmission) {
        // Takes off the interval instead of resetting to 0, so the remainder carries over: 4.5
        // leaves 0.5.
        add_value(wave, kRandomsValue4, -kWaveEmission);
        emit_wave(frames, wave, s);
    }
    // Tested before this tick's time is taken off, so a wave whose kRandomsValue6 is not positive
    // on arrival ends in its first tick.
    if (value(wave, kRandomsValue6) <= 0.0) wave.destroy();
    add_value(wave, kRandomsXY, sixtieths());
    add_value(wave, kRandomsValue4, sixtieths());
    add_value(wave, kRandomsValue6, -sixtieths());
    if (value(wave, kRandomsValue12) < kWaveStepsReady) add_value(wave, kRandomsValue12, 1);
}

void update_lightning_bolt(Frames& frames, Sprite& bolt) {
    using namespace sensing_emitters_cpp;
    // Moving "set" from 1 to 2 makes the view flash happen once. A nonzero kRandomsValue12 leaves
    // the flash out.
    if (value(bolt, kRandomsSet) == 1.0) {
        set_value(bolt, kRandomsSet, kBoltShown);
        if (value(bolt, kRandomsValue12) == 0.0) flash_view(frames);
    }
    const double life = value(bolt, kRandomsDirectional);
    // A life of 0 or -9 ends the bolt, while -10 and below mark one that lasts.
    if (life <= 0.0 && life > kLastingBolt) bolt.destroy();
    // The order matters: aiming sets the target point, tracing turns it into segments and an end
    // point, and the sparks and boxes below use that end point.
    aim_bolt(frames, bolt);
    trace_bolt(frames, bolt);
    if (every(frames, LevelTimer::kBoltFlash, kBoltFlashSeconds)) {
        Sprite& flash = effect_on(frames, bolt);
        flash.force_frame(kBurstFrame);
        set_value(flash, kEffectsVariable, kWhole);
        set_value(flash, kEffectsResize, -1600);
        set_width(flash, flash.get_scaled_width() * 0.8);
        keep_aspect(flash);
    }
    if (every(frames, LevelTimer::kBoltSparks, kBoltSparkSeconds)) spark_bolt(frames, bolt);
    // kRandomsValue4 is the damage to the player and kRandomsValue5 the damage to enemies. Either
    // one at 0 leaves out its box, so a bolt can hurt one side, both or neither.
    if (value(bolt, kRandomsValue4) > 0.0) {
        bolt_hit_box(frames, bolt, kPlayerBoltHeight, value(bolt, kRandomsValue4), kHitPlayer);
    }
    if (value(bolt, kRandomsValue5) > 0.0) {
        Sprite& box = bolt_hit_box(frames, bolt, kEnemyBoltHeight, value(bolt, kRandomsValue5), kHitEnemies);
        // The same fields mean other things on a box than on a bolt: here kRandomsValue4 holds the
        // invincibility and kRandomsDamageType the type of damage, not what stops the bolt.
        set_value(box, kRandomsValue4, kEnemyBoltInvincibility);
        set_value(box, kRandomsDamageType, kEnemyBoltDamageType);
    }
}

void update_implosion(Frames& frames, Sprite& emitter) {
    using namespace sensing_emitters_cpp;
    add_value(emitter, kRandomsValue4, sixtieths());
    add_value(emitter, kRandomsValue3, -sixtieths());
    // kRandomsValue3 is the time left, in sixtieths. The emission test below does not depend on
    // it, so a last burst can fall on the tick of the ending.
    if (value(emitter, kRandomsValue3) <= 0.0) end_implosion(frames, emitter);
    if (value(emitter, kRandomsValue4) >= kImplosionEmission) {
        add_value(emitter, kRandomsValue4, -kImplosionPace);
        implode(frames, emitter);
    }
}

void update_charge_blast(Frames& frames, Sprite& emitter) {
    using namespace sensing_emitters_cpp;
    const double s = defaulted(emitter, kRandomsValue3, 1);
    // Filled in before anything else, as release_blast reads the length straight from the emitter.
    defaulted(emitter, kRandomsValue4, kDefaultBlastLength);
    // kRandomsValue1 sets the stage: 0 starts the charge, values below 15 throw sparks, and 15 or
    // more releases the blast. At 0 the start and a spark can fall in one tick.
    if (value(emitter, kRandomsValue1) == 0.0) start_charge(frames, emitter);
    if (value(emitter, kRandomsValue1) < kChargeTicks && every(frames, LevelTimer::kChargeBlastSparks, kChargeSparkSeconds)) {
        charge_spark(frames, emitter, s);
    }
    if (value(emitter, kRandomsValue1) >= kChargeTicks) release_blast(frames, emitter, s);
}
