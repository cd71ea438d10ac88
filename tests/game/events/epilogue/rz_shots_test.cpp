// The attacker's shots in the paired fight: the plain shot's spin, stop,
// aim and flight, the marked shot's arc, the burst at the floor line, the
// wrench's knock-away and the hit on the player.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "tests/game/events/epilogue/rz_effects_fixture.h"

namespace rz_shots_test {

using rz_effects_test::RzEffectsFixture;

class RzShotsTest : public RzEffectsFixture {
protected:
    Sprite& shot(double x, double y, double marked = 0) {
        Sprite& s = effect(kAttackerShotEffect, x, y);
        set_value(s, kEffectsVariable8, marked);
        return s;
    }
    // A plain shot already flying at the player, its flight sound played.
    Sprite& flying_shot(double x, double y) {
        Sprite& s = shot(x, y);
        set_value(s, kEffectsVariable, 200);
        set_value(s, kEffectsVariable3, 1);
        return s;
    }
    void tick() { run(run_shots, kAttackerShotEffect); }
    void ticks(int n) { run_ticks(run_shots, kAttackerShotEffect, n); }

    Sprite& wrench_box(double x, double y, double kind) {
        Sprite& box = place(kRandomsList, static_cast<int>(x), static_cast<int>(y));
        set_value(box, kRandomsType, kHitBoxType);
        set_value(box, kRandomsValue6, kind);
        return box;
    }
    // The shards of a burst: Default frames 10 and 11 on the back layer.
    std::size_t shards() { return showing("Default", 10).size() + showing("Default", 11).size(); }
};

// Spin for a third of a second, stop at clock 20 and aim at once, aim until
// clock 90, which starts the flight in the same tick.
TEST_F(RzShotsTest, APlainShotSpinsStopsAimsAndFlies) {
    player_centre_at(700, 200);
    Sprite& s = shot(400, 500);
    set_value(s, kEffectsMoveDir, -60);
    // From a seed at the tops of its speed, 900 - r(200), and the first
    // spray's heading, r(360).
    random_seed = level_frame::seed_for({{200, 199}, {360, 359}});
    tick();
    EXPECT_TRUE(s.is_visible());
    EXPECT_TRUE(s.is_animation("Bone Nail"));
    EXPECT_EQ(plays(80), 1);
    EXPECT_EQ(plays(87), 1);
    EXPECT_EQ(level_frame::TestSoundBank::heard(80), (level_frame::TestSoundBank::Heard{80, 1.5, -6}));
    EXPECT_EQ(level_frame::TestSoundBank::heard(87), (level_frame::TestSoundBank::Heard{87, 1.45, -5}));
    for (int n : {80, 87}) {
        EXPECT_EQ(level_frame::TestSoundBank::pan_of(n), sound_pan(frames, 400))
            << n << " from the shot";
    }
    ASSERT_EQ(showing("Default3", 44).size(), 3u) << "three sprays";
    EXPECT_EQ(showing("Default", 12).size(), 1u) << "the muzzle flash";
    // Both 32 below the shot, in front.
    for (const char* what : {"spray", "flash"}) {
        const std::vector<Sprite*> made = what[0] == 's' ? showing("Default3", 44) : showing("Default", 12);
        for (const Sprite* e : made) {
            SCOPED_TRACE(what);
            EXPECT_EQ(e->exact_x, 400);
            EXPECT_EQ(e->exact_y, 500 + 32);
            EXPECT_EQ(layer_index_of(*e), kLayerFront);
            if (what[0] == 's') {
                // Opacity 150, fading by 400.
                EXPECT_EQ(value(*e, kEffectsMoveSpeed), 1600);
                EXPECT_EQ(value(*e, kEffectsOpacity), 150);
                EXPECT_EQ(value(*e, kEffectsSubOpacity), 400);
            } else {
                // Marked for its own upkeep, for three seconds.
                EXPECT_EQ(value(*e, kEffectsVariable), 1);
                EXPECT_EQ(value(*e, kEffectsDeath), 3);
            }
        }
    }
    EXPECT_EQ(value(*showing("Default3", 44)[0], kEffectsMoveDir), 359);
    EXPECT_EQ(showing("Default3", 44)[0]->get_angle(), 359);
    EXPECT_EQ(value(s, kEffectsMoveSpeed), 701);
    EXPECT_EQ(value(s, kEffectsMoveDir), -60) << "a plain shot keeps its maker's direction";
    EXPECT_EQ(value(s, kEffectsVariable), 1);
    EXPECT_FLOAT_EQ(s.get_angle(), 1900.0f / 60);

    ticks(18);
    EXPECT_EQ(value(s, kEffectsVariable), 19);
    EXPECT_NE(value(s, kEffectsMoveSpeed), 0) << "still spinning";

    tick();
    EXPECT_EQ(value(s, kEffectsVariable), 30) << "the stop pushes the clock on by 10";
    EXPECT_EQ(value(s, kEffectsMoveSpeed), 0);
    const double aim = std::atan2(200.0 - 500.0, 700.0 - 400.0) * 57.29577951308232;
    EXPECT_DOUBLE_EQ(value(s, kEffectsMoveDir), aim);
    EXPECT_FLOAT_EQ(s.get_angle(), kept_angle(aim));

    ticks(59);
    EXPECT_EQ(value(s, kEffectsVariable), 89);
    EXPECT_EQ(plays(12), 0);
    tick();
    EXPECT_EQ(value(s, kEffectsVariable), 150) << "the aim's end starts the flight";
    EXPECT_EQ(value(s, kEffectsMoveSpeed), 1650);
    EXPECT_EQ(plays(12), 1);
    EXPECT_EQ(level_frame::TestSoundBank::heard(12), (level_frame::TestSoundBank::Heard{12, 1.2, -2}));
    EXPECT_EQ(level_frame::TestSoundBank::pan_of(12), sound_pan(frames, s.exact_x))
        << "from the shot";
    EXPECT_EQ(value(s, kEffectsLife), 5);
    EXPECT_EQ(value(s, kEffectsDeath), 100);
    EXPECT_TRUE(showing("Bone Nail", 1).size() == 1u) << "no afterimage yet";

    const double x = s.exact_x, y = s.exact_y;
    tick();
    EXPECT_EQ(showing("Bone Nail", 1).size(), 2u) << "an afterimage every second tick of the flight";
    for (const Sprite* e : showing("Bone Nail", 1)) {
        if (e == &s) continue;
        EXPECT_EQ(e->exact_x, std::trunc(x)) << "the afterimage where the shot was";
        EXPECT_EQ(e->exact_y, std::trunc(y));
        EXPECT_EQ(layer_index_of(*e), kLayerSprites);
        // Red, turned as the shot, shrinking by 500.
        EXPECT_EQ(e->get_angle(), s.get_angle());
        EXPECT_EQ(value(*e, kEffectsResize), -500);
        EXPECT_TRUE(e->blend_color.r == 255 && e->blend_color.g == 0 && e->blend_color.b == 0) << "red";
    }
    EXPECT_EQ(value(s, kEffectsVariable2), 0);
    tick();
    EXPECT_EQ(plays(12), 1) << "the flight sound plays once";
    EXPECT_EQ(showing("Bone Nail", 1).size(), 2u);
}

TEST_F(RzShotsTest, AMarkedShotIsThrownOnASpinningArcAtOnce) {
    Sprite& s = shot(400, 300, 1);
    // From a seed at the tops of its way, 100 + r(600), and its fall, -350 -
    // r(400), after its speed's draw.
    random_seed = level_frame::seed_for(level_frame::draws_after(1, {{600, 599}, {400, 399}}));
    tick();
    EXPECT_EQ(value(s, kEffectsMoveSpeed), -1000);
    EXPECT_EQ(value(s, kEffectsMoveDir), 699);
    EXPECT_EQ(value(s, kEffectsGravity), -749);
    EXPECT_EQ(value(s, kEffectsVariable), 151) << "in flight from its first tick";
    EXPECT_FLOAT_EQ(s.get_angle(), kept_angle(-800.0 / 60));
    ticks(5);
    EXPECT_EQ(plays(12), 0) << "no flight sound";
    EXPECT_EQ(showing("Bone Nail", 1).size(), 1u) << "no afterimages";
}

// At or below the floor line a shot bursts in its first tick, after its
// start: shards, two sounds, a goop blast and a shake.
TEST_F(RzShotsTest, AShotBurstsAtTheFloorLine) {
    // Past the start's four draws, the first shard's fall, -350 - r(650), and
    // way, r(1000) - 500, from a seed at their tops; its frame 10 + r(2) from
    // one at its top.
    const struct {
        double y;
        level_frame::Draws draws;
    } rows[] = {
        {607, level_frame::draws_after(4, {{650, 649}, {1000, 999}})},
        {608, level_frame::draws_after(4, {{650, 649}, {1000, 999}})},
        {608, level_frame::draws_after(6, {{2, 1}})},
    };
    for (const auto& row : rows) {
        const double y = row.y;
        SCOPED_TRACE(y);
        Sprite& s = shot(400, y);
        const level_frame::Followed followed(s);
        set_value(camera(frames), kScrollShake, 0);
        const std::uint32_t seed = level_frame::seed_for(row.draws);
        SCOPED_TRACE(seed);
        random_seed = seed;
        tick();
        const bool burst = y >= 608;
        EXPECT_EQ(plays(80), 1) << "started first";
        EXPECT_EQ(is_destroyed(s), burst);
        EXPECT_EQ(shards(), burst ? 8u : 0u);
        EXPECT_EQ(plays(23), burst ? 1 : 0);
        EXPECT_EQ(plays(53), burst ? 1 : 0);
        if (burst) {
            EXPECT_EQ(level_frame::TestSoundBank::heard(23), (level_frame::TestSoundBank::Heard{23, 1, -5}));
            EXPECT_EQ(level_frame::TestSoundBank::heard(53), (level_frame::TestSoundBank::Heard{53, 1.4, -4}));
            for (int n : {23, 53}) {
                EXPECT_EQ(level_frame::TestSoundBank::pan_of(n), sound_pan(frames, 400))
                    << n << " from the shot";
            }
        }
        EXPECT_EQ(value(camera(frames), kScrollShake), burst ? 5 : 0);
        if (burst) {
            ASSERT_EQ(showing("Goop Blast", 1).size(), 1u);
            EXPECT_EQ(showing("Goop Blast", 1)[0]->get_x(), 400);
            EXPECT_EQ(showing("Goop Blast", 1)[0]->get_y(), 624);
            EXPECT_EQ(layer_index_of(*showing("Goop Blast", 1)[0]), kLayerSprites);
            random_seed = seed;
            for (const int n : {200, 360, 360, 360}) random(n);
            const double fall = -350 - random(650);
            const double way = random(1000) - 500;
            const int first_frame = 10 + random(2);
            int first_shards = 0;
            for (const int frame : {10, 11}) {
                for (const Sprite* shard : showing("Default", frame)) {
                    EXPECT_EQ(shard->exact_x, 400) << "the shards behind, from the shot";
                    EXPECT_EQ(shard->exact_y, y);
                    EXPECT_EQ(layer_index_of(*shard), kLayerBack);
                    EXPECT_EQ(value(*shard, kEffectsMoveSpeed), -1800);
                    // Opacity 600 fading by 700, spinning at 800.
                    EXPECT_EQ(value(*shard, kEffectsOpacity), 600);
                    EXPECT_EQ(value(*shard, kEffectsSubOpacity), 700);
                    EXPECT_EQ(value(*shard, kEffectsAngle), 800);
                    if (frame == first_frame && value(*shard, kEffectsGravity) == fall &&
                        value(*shard, kEffectsMoveDir) == way) {
                        ++first_shards;
                    }
                }
            }
            EXPECT_EQ(first_shards, 1) << "the first shard";
            frames.process_destroy_queue();
            EXPECT_FALSE(followed.alive(frames));
        }
        clear_effects();
    }
}

// Only the wrench's spin and swing knock shots away. Every Effects the box
// overlaps is knocked away, but only the shot bursts from it; a knocked
// shot no longer hurts, even within reach of the player.
TEST_F(RzShotsTest, TheWrenchKnocksAFlyingShotAway) {
    struct Case {
        double kind;
        bool knocks;
    };
    for (const Case c : {Case{100, false}, Case{101, true}, Case{102, true}, Case{103, false}}) {
        SCOPED_TRACE(c.kind);
        player_centre_at(400, 300);
        Sprite& s = flying_shot(400, 300);
        Sprite& other = effect(kLeafEffect, 400, 300);
        wrench_box(400, 300, c.kind);
        // Each knocked away at 110 + r(50), from a seed at both tops.
        random_seed = level_frame::seed_for({{50, 49}, {50, 49}});
        tick();
        EXPECT_EQ(value(s, kEffectsVariable4), c.knocks ? 1 : 0);
        EXPECT_EQ(value(other, kEffectsVariable4), c.knocks ? 1 : 0);
        EXPECT_EQ(player_hits(10).size(), c.knocks ? 0u : 1u);
        if (c.knocks) {
            for (Sprite* e : {&s, &other}) {
                EXPECT_EQ(value(*e, kEffectsCutsceneMade), -1);
                EXPECT_EQ(value(*e, kEffectsDamager), 0);
                EXPECT_EQ(value(*e, kEffectsMoveDir), 159);
                EXPECT_FLOAT_EQ(e->get_angle(), static_cast<float>(value(*e, kEffectsMoveDir)));
            }
            EXPECT_FALSE(is_destroyed(s)) << "it flies on until the next tick";
            tick();
            EXPECT_TRUE(is_destroyed(s));
            EXPECT_EQ(shards(), 8u);
            EXPECT_FALSE(is_destroyed(other));
        }
        clear_effects();
    }
}

// Two shots passing the player's centre in one tick make one hit box; one
// farther than 16 pixels, or not yet flying, makes none.
TEST_F(RzShotsTest, ShotsNearThePlayerMakeOneHitBoxATick) {
    player_centre_at(800, 300);
    flying_shot(800, 310);
    flying_shot(790, 300);
    tick();
    ASSERT_EQ(player_hits().size(), 1u);
    EXPECT_EQ(player_hits(10).size(), 1u);
    EXPECT_EQ(player_hits()[0]->get_x(), 800);
    EXPECT_EQ(player_hits()[0]->get_y(), 300);

    clear_effects();
    flying_shot(800, 318);
    Sprite& aiming = shot(800, 300);
    set_value(aiming, kEffectsVariable, 40);
    tick();
    EXPECT_TRUE(player_hits().empty());
}

}  // namespace rz_shots_test
