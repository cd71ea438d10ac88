// Effect emitters: invisible Randoms of "type" 5 whose "value2" names what
// they produce. update_effects runs one tick of one emitter: its id on the
// first tick, then the handler of its kind (each kind test reads "value2"
// afresh), then its general timer. The one-tick bursts are here; the
// emitters that live over several ticks are in continuous_emitters.cpp.
// Destroying an emitter only queues it, so a handler that destroys it
// finishes its own steps and the later steps still run on it.
#include <cmath>

#include "game/events/level_objects/effect_helpers.h"
#include "game/events/level_objects/level_object_groups.h"
#include "game/events/level_objects/level_objects.h"

namespace effect_emitters_cpp {

using namespace level_objects;

// kGlobalIdCounter numbers the emitters; kGlobalCounter is the handlers'
// round counter.

constexpr int kExplosionSound = 27;
constexpr int kBigExplosionSound = 32;
constexpr int kGoopSound = 112;
constexpr int kBurstFrame = 12;
constexpr float kPuffSpeed = 20;
constexpr const char* kExplosion2 = "Explosion 2";
constexpr const char* kSmoke2 = "Smoke 2";

// An effect at distance d in direction a from the emitter, set up by
// `shape` (spawn_shaped_at: past the Effects list's bound it is never placed).
template <typename Shape>
void effect_at(Frames& frames, const Sprite& emitter, double d, double a, Shape&& shape) {
    // Angles are in degrees and the sine is added to y, so with y growing downward -90 points
    // straight up, 0 right and 90 down. The burst code below relies on this when it picks
    // directions.
    const double x = emitter.exact_x + d * cos_degrees(a);
    const double y = emitter.exact_y + d * sin_degrees(a);
    spawn_shaped_at(frames, create_Effects, x, y, layer_index_of(emitter), shape);
}

void set_motion(Sprite& effect, double direction, double speed) {
    set_value(effect, kEffectsMoveDir, direction);
    set_value(effect, kEffectsMoveSpeed, speed);
}

// A frame-12 flash at the emitter; as a plain effect it breaks into shards
// on its first pass of the level-wide objects.
void burst_frame(Frames& frames, const Sprite& emitter, double fade) {
    spawn_shaped_at(frames, create_Effects, emitter.exact_x, emitter.exact_y, layer_index_of(emitter),
                    [&](Sprite& flash) {
                        flash.force_frame(kBurstFrame);
                        set_value(flash, kEffectsSubOpacity, fade);
                    });
}

// A new emitter of the kind, on a layer by index.
Sprite& new_emitter(Frames& frames, int layer, double x, double y, double kind) {
    // Only the type and kind are filled in, and the caller sets the remaining fields for that
    // kind. The id is left alone, because update_effects hands it out on the emitter's first tick.
    Sprite& emitter = spawn_at(frames, create_Randoms, x, y, layer);
    set_value(emitter, kRandomsType, kEmitterType);
    set_value(emitter, kRandomsValue2, kind);
    return emitter;
}

// ---------------------------------------------------------------------------
// The kinds, in the order update_effects tests them.

void reset_round(Frames& frames, Sprite&) { set_global(frames, kGlobalCounter, 0); }
// Runs before update_burning_area in the same tick, so the handler sees the fields already
// advanced. Value7 counts down while the other two count up. burst_big_explosion starts Value7 at
// 40.
void age_burning_area(Frames&, Sprite& e) {
    add_value(e, kRandomsValue7, -sixtieths());
    add_value(e, kRandomsXY, sixtieths());
    add_value(e, kRandomsValue3, sixtieths());
}
void age_lightning_bolt(Frames&, Sprite& e) { add_value(e, kRandomsDirectional, -sixtieths()); }
void age_smoke_vent(Frames&, Sprite& e) { add_value(e, kRandomsValue3, sixtieths()); }
// The counter is not a round number here but a sign. It starts at 1, and burst_goop_blast negates
// it after each drop. Starting from 0 would give every drop the direction 0. The sound ratio
// varies a little per blast: a draw of 7 gives 0.97.
void sound_goop_blast(Frames& frames, Sprite& e) {
    set_global(frames, kGlobalCounter, 1);
    const float ratio = static_cast<float>(random(20) + 90) / 100.0f;
    call_play_sound_all_randoms(frames, kGoopSound, ratio, e.exact_x, -4);
}

// The range includes both ends, so a row such as 7 to 8 serves two kinds with one handler. The
// optional step in `before` prepares counters, ages fields or plays a sound, and may be null.
struct EmitterKind {
    double first;
    double last;
    void (*before)(Frames&, Sprite&);
    void (*handler)(Frames&, Sprite&);
};

// Order matters, because update_effects walks all the rows and does not stop at a match. If a
// handler changed Value2 to a kind further down, that row would also run in the same tick, while a
// kind further up would wait for the next one.
constexpr EmitterKind kKinds[] = {
    {1, 1, nullptr, update_trail_emitter},
    {2, 2, reset_round, burst_explosion_ring},
    {3, 3, reset_round, burst_side_puffs},
    {4, 4, reset_round, burst_blast_with_smoke_trail},
    {5, 5, nullptr, burst_tumbling_debris},
    {6, 6, nullptr, update_gas_trail_emitter},
    {7, 8, reset_round, burst_bomb_explosion},
    {9, 9, age_burning_area, update_burning_area},
    {10, 10, nullptr, update_puff_trail_emitter},
    {11, 11, nullptr, update_ground_wave},
    {12, 12, nullptr, burst_big_explosion},
    {13, 13, age_lightning_bolt, update_lightning_bolt},
    {14, 14, nullptr, update_particle_spray},
    {15, 15, nullptr, burst_particle_ring},
    {16, 16, nullptr, update_implosion},
    {17, 17, nullptr, update_falling_emitter},
    {18, 18, nullptr, update_charge_blast},
    {19, 19, age_smoke_vent, update_smoke_vent},
    {20, 20, reset_round, burst_impact_puffs},
    {21, 21, sound_goop_blast, burst_goop_blast},
};

// Kinds 14 and 15 keep a particle count in "value1" instead of a timer.
bool counts_particles(double kind) { return kind == 14.0 || kind == 15.0; }

// ---------------------------------------------------------------------------
// Bursts.

constexpr double kDefaultRingSpeed = 250;
constexpr int kRingPuffs = 8;
constexpr double kRingRadius = 24;
// Must stay 360 divided by kRingPuffs for the ring to close evenly: 8 puffs at 45 degrees make the
// full circle.
constexpr double kRingStep = 45;

constexpr int kFanPuffs = 5;
constexpr double kFanRadius = 20;
constexpr double kFanSpeed = 400;
constexpr double kFanScale = 2.6;
constexpr double kTrailSpeed = 1000;
constexpr double kTrailDistance = 160;

constexpr int kDebrisRounds = 5;
constexpr int kDebrisFrame = 44;
constexpr double kDebrisFall = -1800;
constexpr double kDebrisOpacity = 400;

constexpr double kBombSmokeRadius = 24;
constexpr double kBombFlameRadius = 50;
constexpr double kBombSmokeSpeed = 250;
constexpr double kBombBoxSize = 140;
constexpr double kBombBoxLife = -4;
constexpr double kBombInvincibility = 10;

constexpr int kStretchBeams = 4;
constexpr double kStretchBeamSpacing = 48;
// Half the width of the row, to the left, so the beams are centred on the explosion. With a
// spacing of 48 the four offsets are -72, -24, 24 and 72. Changing the count or the spacing means
// changing this too.
constexpr double kStretchBeamFirst = -72;
constexpr double kParkedX = -200;
constexpr int kBigDebris = 6;

// One piece of tumbling debris: r1 and r2 place it, the sign sends it left
// or right; the two halves differ in their spread and lift.
void tumbling_piece(Frames& frames, const Sprite& emitter, double s, double side, int lift_base, int lift_range) {
    // Drawn in separate statements so that the order of the two random draws is fixed. The first
    // lifts the piece above the emitter, the second moves it towards its side.
    const int r1 = random(25);
    const int r2 = random(17);
    Sprite& piece = spawn_at(frames, create_Effects, emitter.exact_x + side * r2 * s, emitter.exact_y - r1 * s,
                             layer_index_of(emitter));
    // The side flips the sign, so equal draws mirror each other: a draw of 100 at scale 1 gives
    // 150 for the right half and -150 for the left.
    set_value(piece, kEffectsMoveDir, side * (random(301) + 50) * s);
    set_value(piece, kEffectsMoveSpeed, kDebrisFall);
    set_value(piece, kEffectsVariable5, (-lift_base - random(lift_range)) * s);
    piece.force_frame(kDebrisFrame);
    const float f = static_cast<float>(random(1500) + 2000) / 1000.0f;
    // Only the width is computed, from the unscaled image width. keep_aspect then has to follow so
    // the height matches. A draw of 500 makes f 2.5, so the piece is two and a half image widths
    // wide at scale 1.
    set_width(piece, piece.get_image_width() * f * s);
    keep_aspect(piece);
    // Larger pieces get a smaller value: about 601 at scale 1 and about 301 at scale 2. The scale
    // must not be 0 here, which burst_tumbling_debris ensures by turning 0 into 1.
    set_value(piece, kEffectsSubOpacity, 800.0f / static_cast<float>(s * 1.33));
    set_value(piece, kEffectsOpacity, kDebrisOpacity);
    piece.set_angle(static_cast<float>(random(4) * 90));
}

// A bomb explosion's hit box: made on the collisions layer at the emitter
// (before its sound, which is panned at it), then armed.
Sprite& bomb_hit_box(Frames& frames, const Sprite& emitter) {
    return spawn_at(frames, create_Randoms, emitter.exact_x, emitter.exact_y, kLayerCollisions);
}
// The numbered fields mean something else on a hit box than on an emitter: Value2 holds the damage
// here, not the kind, and Value3 holds whom the box hits. Extra fields for one target are set by
// the caller.
void arm_bomb_hit_box(Sprite& box, double size, double damage, double target) {
    set_height(box, size);
    set_width(box, size);
    set_value(box, kRandomsValue1, kBombBoxLife);
    set_value(box, kRandomsValue2, damage);
    set_value(box, kRandomsValue3, target);
}

}  // namespace effect_emitters_cpp

void update_effects(Frames& frames, Sprite& emitter) {
    using namespace effect_emitters_cpp;
    // The counter is raised before it is read, so an emitter's id is the new count: with the
    // counter at 4 the next emitter gets 5. The flag keeps later ticks from numbering it again.
    if (value(emitter, kRandomsSet) == 0.0) {
        add_global(frames, kGlobalIdCounter, 1);
        set_value(emitter, kRandomsId, global(frames, kGlobalIdCounter));
        set_value(emitter, kRandomsSet, 1);
    }
    for (const EmitterKind& kind : kKinds) {
        // Value2 is a floating-point field, so kinds are matched by range. No break follows the
        // handler, which lets later rows still be tested.
        if (!in_range(value(emitter, kRandomsValue2), kind.first, kind.last)) continue;
        if (kind.before != nullptr) kind.before(frames, emitter);
        kind.handler(frames, emitter);
    }
    // Runs after the handlers, even for an emitter one of them has just queued for destruction.
    // Kinds 14 and 15 are skipped because adding time to Value1 would corrupt their particle
    // count.
    if (!counts_particles(value(emitter, kRandomsValue2))) {
        add_value(emitter, kRandomsValue1, sixtieths());
    }
}

void burst_explosion_ring(Frames& frames, Sprite& emitter) {
    using namespace effect_emitters_cpp;
    const double speed = defaulted(emitter, kRandomsValue5, kDefaultRingSpeed);
    const bool grey = value(emitter, kRandomsGrey) == 1.0;
    for (int i = 0; i < kRingPuffs; ++i) {
        // reset_round has set the counter to 0, and it is raised before use, so the angles run 45,
        // 90 and so on up to 360. Each puff starts 24 from the centre and moves outward along the
        // same angle.
        add_global(frames, kGlobalCounter, 1);
        const double a = global(frames, kGlobalCounter) * kRingStep;
        effect_at(frames, emitter, kRingRadius, a, [&](Sprite& puff) {
            set_motion(puff, a, speed);
            play(puff, grey ? kSmoke2 : kExplosion2, kPuffSpeed);
        });
    }
    burst_frame(frames, emitter, 800);
    emitter.destroy();
}

void burst_side_puffs(Frames& frames, Sprite& emitter) {
    using namespace effect_emitters_cpp;
    // The scale divides distance, speed and width alike, so a larger Value5 makes a smaller,
    // slower burst. At 2 the puffs start 12 away, move at 150 and are one image width wide.
    const double s = defaulted(emitter, kRandomsValue5, 1);
    const bool blue = value(emitter, kRandomsValue4) == 1.0;
    for (int r = 1; r <= 2; ++r) {
        set_global(frames, kGlobalCounter, r);
        // Mirrored pairs about the vertical: round 1 gives 0 and -180, straight right and left,
        // and round 2 gives -22.5 and -157.5, tilted slightly upward. That makes four puffs in
        // all.
        for (const double a : {-22.5 * (r - 1), 22.5 * (r - 1) - 180}) {
            effect_at(frames, emitter, 24.0f / static_cast<float>(s), a, [&](Sprite& puff) {
                set_motion(puff, a, 300 / s);
                play(puff, kSmoke2, kPuffSpeed);
                set_width(puff, puff.get_image_width() * 2 / s);
                keep_aspect(puff);
                tint_like(puff, emitter);
                puff.move_behind(emitter);
                // Switching to the blue animation comes last, so the width above is taken from the
                // Smoke 2 image whichever colour is shown.
                if (blue) play(puff, "Blue Puff", kPuffSpeed);
            });
        }
    }
    emitter.destroy();
}

void burst_blast_with_smoke_trail(Frames& frames, Sprite& emitter) {
    using namespace effect_emitters_cpp;
    for (int r = 1; r <= kFanPuffs; ++r) {
        set_global(frames, kGlobalCounter, r);
        // A fan of 120 degrees centred on the direction in Value3, with puffs at -60, -30, 0, 30
        // and 60 from it. For -90, straight up, they go from -150 to -30.
        const double a = (r - 1) * 30 + value(emitter, kRandomsValue3) - 60;
        effect_at(frames, emitter, kFanRadius, a, [&](Sprite& puff) {
            set_motion(puff, a, kFanSpeed);
            play(puff, kExplosion2, kPuffSpeed);
            scale_image(puff, kFanScale, kFanScale);
        });
    }
    burst_frame(frames, emitter, 600);
    // Everything the trail needs is copied before the emitter is destroyed, so the new emitter
    // does not depend on the old one.
    const double x = emitter.exact_x;
    const double y = emitter.exact_y;
    const int layer = layer_index_of(emitter);
    const double direction = value(emitter, kRandomsValue3);
    emitter.destroy();
    // A grey smoke trail along the fan's middle.
    Sprite& trail = new_emitter(frames, layer, x, y, kTrailEmitter);
    set_value(trail, kRandomsValue3, direction);
    set_value(trail, kRandomsValue4, kTrailSpeed);
    set_value(trail, kRandomsValue5, kTrailDistance);
    set_value(trail, kRandomsGrey, 1);
}

void burst_tumbling_debris(Frames& frames, Sprite& emitter) {
    using namespace effect_emitters_cpp;
    const double s = value(emitter, kRandomsValue5) == 0.0 ? 1.0 : value(emitter, kRandomsValue5);
    for (int round = 0; round < kDebrisRounds; ++round) {
        // Each round throws one piece to either side, ten in all. The right half gets the stronger
        // lift: equal draws of 100 at scale 1 give -350 on the right and -250 on the left.
        tumbling_piece(frames, emitter, s, 1, 250, 831);
        tumbling_piece(frames, emitter, s, -1, 150, 501);
    }
    emitter.destroy();
}

void burst_bomb_explosion(Frames& frames, Sprite& emitter) {
    using namespace effect_emitters_cpp;
    // Scales below 1, including an unset 0, are raised to 1 and stored back, so this explosion can
    // grow but not shrink.
    if (value(emitter, kRandomsValue12) < 1.0) set_value(emitter, kRandomsValue12, 1);
    const double s = value(emitter, kRandomsValue12);
    for (int r = 1; r <= 8; ++r) {
        set_global(frames, kGlobalCounter, r);
        const double a = r * 45.0;
        // Every angle gets two effects: smoke that moves outward, and a flame further out that is
        // given no motion here.
        effect_at(frames, emitter, kBombSmokeRadius, a, [&](Sprite& smoke) {
            set_motion(smoke, a, kBombSmokeSpeed * s);
            play(smoke, kSmoke2, kPuffSpeed);
            set_width(smoke, smoke.get_scaled_width() * s);
            set_height(smoke, smoke.get_scaled_height() * s);
        });
        effect_at(frames, emitter, kBombFlameRadius, a, [&](Sprite& flame) {
            play(flame, kExplosion2, kPuffSpeed);
            set_width(flame, flame.get_scaled_width() * s);
            set_height(flame, flame.get_scaled_height() * s);
        });
    }
    burst_frame(frames, emitter, 400);
    shake_camera(frames, 8, 20);

    // Kinds 7 and 8 share this handler. The kind decides the pitch range of the sound and, on the
    // enemies' box, the attack and damage type. A draw of 100 gives a ratio of 1.1 for kind 7 and
    // 0.85 for kind 8.
    const bool first_kind = value(emitter, kRandomsValue2) == 7.0;
    Sprite& enemies = bomb_hit_box(frames, emitter);
    const float ratio = static_cast<float>(random(251) + (first_kind ? 1000 : 750)) / 1000.0f;
    call_play_sound_all_randoms(frames, kExplosionSound, ratio, enemies.exact_x, -3);
    arm_bomb_hit_box(enemies, kBombBoxSize * s, value(emitter, kRandomsValue6), kHitEnemies);
    set_value(enemies, kRandomsValue4, kBombInvincibility);
    set_value(enemies, kRandomsValue6, first_kind ? kBombAttack : kSecondBombAttack);
    set_value(enemies, kRandomsDamageType, first_kind ? 4 : 5);

    // A second box of the same size, since a box carries one target and one damage value. The
    // player's damage comes from Value5, the enemies' from Value6, and the invincibility and
    // attack fields are set only on the enemies' box.
    Sprite& player = bomb_hit_box(frames, emitter);
    arm_bomb_hit_box(player, kBombBoxSize * s, value(emitter, kRandomsValue5), kHitPlayer);
    emitter.destroy();
}

void burst_big_explosion(Frames& frames, Sprite& emitter) {
    using namespace effect_emitters_cpp;
    call_play_sound_all_randoms(frames, kExplosionSound, 0.6, emitter.exact_x, -5);
    call_play_sound_all_randoms(frames, kBigExplosionSound, 0.6, emitter.exact_x, -6);
    const double x = emitter.exact_x;
    const double y = emitter.exact_y;
    const int layer = layer_index_of(emitter);
    // Copied by value, because the strip and the beams are tinted after the emitter has been
    // queued for destruction.
    const Color tint = emitter.blend_color;
    emitter.destroy();
    shake_camera(frames, 8, 30);

    // A strip smoking in three layers for 40 ticks.
    Sprite& strip = new_emitter(frames, layer, x, y, kBurningAreaEmitter);
    set_value(strip, kRandomsValue5, 212);
    set_value(strip, kRandomsValue6, 2);
    set_value(strip, kRandomsValue7, 40);
    tint_with(strip, tint);
    // Two blue puff trails rising 400 pixels.
    for (int i = 0; i < 2; ++i) {
        Sprite& rising = new_emitter(frames, layer, x, y, kPuffTrailEmitter);
        set_value(rising, kRandomsValue3, -90);
        set_value(rising, kRandomsValue4, 1200);
        set_value(rising, kRandomsValue5, 400);
        set_value(rising, kRandomsValue6, 1.5);
        set_string(rising, kRandomsStrString, "Blue Puff");
    }
    // Stretch beams, placed by the first-tick position of the level-wide objects.
    for (int i = 0; i < kStretchBeams; ++i) {
        Sprite& beam = spawn_at(frames, create_Effects, kParkedX, 0, layer);
        set_value(beam, kEffectsType, kStretchBeamEffect);
        // The target is kept in the effect's own fields while the sprite waits off to the left.
        // With x at 500 the beams are meant for 428, 476, 524 and 572.
        set_value(beam, kEffectsX, x + kStretchBeamFirst + kStretchBeamSpacing * i);
        set_value(beam, kEffectsY, y);
        set_value(beam, kEffectsVariable3, 1);
        tint_with(beam, tint);
    }
    for (int i = 0; i < kBigDebris; ++i) {
        const double dy = random(180);
        const double dx = random(224);
        // The pieces scatter over a strip 224 wide centred on x and reach upward from y: a dx draw
        // of 112 puts a piece exactly at x. The negated draw below keeps their directions in the
        // upper half circle.
        Sprite& piece = spawn_at(frames, create_Effects, x - 112 + dx, y - dy, layer);
        piece.force_frame(56);
        set_motion(piece, -random(180), 200);
        set_value(piece, kEffectsSubOpacity, 200);
        set_value(piece, kEffectsOpacity, 150);
        set_value(piece, kEffectsAngle, random(200) + 400);
    }
}

void burst_impact_puffs(Frames& frames, Sprite& emitter) {
    using namespace effect_emitters_cpp;
    const double s = defaulted(emitter, kRandomsValue5, 1);
    const bool smoke = value(emitter, kRandomsValue4) == 1.0;
    const double theta = emitter.get_angle();
    for (int r = 1; r <= 3; ++r) {
        set_global(frames, kGlobalCounter, r);
        // Pairs that close in on one side of the impact axis. At an angle of 0 the rounds give 0
        // and -180, then -22.5 and -157.5, then -45 and -135. The speed climbs with the round,
        // 400, 500 and 600 at scale 1.
        for (const double a : {theta - (r - 1) * 22.5, theta + (r - 1) * 22.5 - 180}) {
            effect_at(frames, emitter, 24 / s, a, [&](Sprite& puff) {
                set_motion(puff, a, static_cast<float>(r * 100 + 300) / static_cast<float>(s));
                play(puff, smoke ? kSmoke2 : kExplosion2, kPuffSpeed);
                tint_like(puff, emitter);
                puff.move_behind(emitter);
            });
        }
    }
    const double x = emitter.exact_x;
    const double y = emitter.exact_y;
    const int layer = layer_index_of(emitter);
    const struct {
        double dx;
        double speed;
    } rising[] = {{-58, 300}, {58, 300}, {0, 400}};
    // Three more puffs go straight up whatever the emitter's angle, the middle one fastest. These
    // and the doubled blast below ignore the scale in Value5.
    for (const auto& r : rising) {
        spawn_shaped_at(frames, create_Effects, x + r.dx, y, layer, [&](Sprite& puff) {
            puff.set_animation(kSmoke2);
            set_motion(puff, -90, r.speed);
        });
    }
    spawn_shaped_at(frames, create_Effects, x, y, layer, [](Sprite& blast) {
        play(blast, kExplosion2, 11);
        set_width(blast, blast.get_scaled_width() * 2.0);
        set_height(blast, blast.get_scaled_height() * 2.0);
    });
    emitter.destroy();
}

void burst_goop_blast(Frames& frames, Sprite& emitter) {
    using namespace effect_emitters_cpp;
    const double spread = defaulted(emitter, kRandomsValue4, 1);
    const double amount = defaulted(emitter, kRandomsValue5, 1);
    const struct {
        const char* animation;
        double share;
    } drops[] = {{"Goop 1", 3}, {"Goop 2", 4}, {"Goop 3", 6}, {"Goop 4", 3}};
    for (const auto& d : drops) {
        // Rounds to the nearest whole number. An amount of 1 gives 3, 4, 6 and 3 drops, 16 in all,
        // while 1.5 gives 5, 6, 9 and 5. A small amount can round a share to 0, and that animation
        // is then skipped.
        const int n = floor_int(amount * d.share + 0.5);
        for (int i = 0; i < n; ++i) {
            const double y = emitter.exact_y - 16 + random(33);
            const double x = emitter.exact_x - 16 + random(33);
            Sprite& drop = spawn_at(frames, create_Effects, x, y, layer_index_of(emitter));
            drop.set_animation(d.animation);
            // The counter is 1 or -1 here, so successive drops go to opposite signs: a draw of 200
            // at spread 1 gives 200 for one drop and -200 for the next.
            set_value(drop, kEffectsMoveDir, random(600) * global(frames, kGlobalCounter) * spread);
            set_value(drop, kEffectsMoveSpeed, -3000);
            set_value(drop, kEffectsGravity, -300 - random(700) * spread);
            tint_like(drop, emitter);
            set_value(drop, kEffectsOpacity, random(200) + 600);
            set_value(drop, kEffectsSubOpacity, 600);
            set_value(drop, kEffectsAngle, random(2000) - 1000);
            // Flipped after every drop and not reset between animations, so the alternation
            // carries on across all four groups.
            set_global(frames, kGlobalCounter, -global(frames, kGlobalCounter));
        }
    }
    for (const double direction : {-90.0, 90.0}) {
        Sprite& half = spawn_at(frames, create_Effects, emitter.exact_x, emitter.exact_y, layer_index_of(emitter));
        half.set_animation("Goop Blast");
        set_value(half, kEffectsMoveDir, direction);
        if (direction > 0) half.set_angle(180);
        set_value(half, kEffectsMoveSpeed, 100);
        // Set by hand because "Goop Blast" is not among the names that
        // mark_self_destroying_animations looks for. The half moving down is turned by 180 degrees
        // so the two mirror each other.
        set_value(half, kEffectsAnimDestroy, 1);
        tint_like(half, emitter);
    }
    emitter.destroy();
}
