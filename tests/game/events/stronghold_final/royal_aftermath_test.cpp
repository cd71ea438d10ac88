// The royal aftermath on its clock "roystuff": the two waiting points, the
// runs and their halts, the summon's sparks, the hit that counts, the stars,
// and the jump to the exit once the beast is past its first form.
#include <string>
#include <vector>

#include "game/definitions/values/demo.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/n_royal.h"
#include "game/definitions/values/object88.h"
#include "game/definitions/values/randoms.h"
#include "game/events/cutscenes/cutscenes.h"
#include "tests/game/events/stronghold_final/beast_fixture.h"

namespace royal_aftermath_test {

constexpr int kViewX = 1000;
constexpr int kViewY = 200;
constexpr int kActorY = 500;

class RoyalAftermathTest : public beast_fixture::BeastFixture {
protected:
    RoyalAftermathTest() {
        set_up_fight();
        reference_object(frames).set_position(kViewX, kViewY);
        w.insert(kMeBehave1, kBeastFirstFight);
        w.set(kMeBehave1, kBeastFirstFight);
    }
    Sprite& royal_actor(double right_of_view) { return actor(kBeastRoyalActor, kViewX + right_of_view, kActorY); }
    // One tick with the clock at r.
    void tick_at(double r) {
        w.insert(kRoyStuff, r);
        w.set(kRoyStuff, r);
        tick();
    }
    void tick() {
        frames.list(kDemoList).select_all();
        run_royal_aftermath(frames);
    }
    double clock() { return w.number(kRoyStuff); }
    static std::string animation_of(const Sprite& a) { return string(a, kDemoStrAnimation); }
};

TEST_F(RoyalAftermathTest, TheClockWaitsOnlyAtExactly1000And1110) {
    royal_actor(320);
    const struct {
        double before, after;
    } cases[] = {{990, 991}, {999.5, 1000.5}, {1000, 1000}, {1109.5, 1110.5}, {1110, 1110}, {1500, 1501}};
    for (const auto& c : cases) {
        tick_at(c.before);
        EXPECT_DOUBLE_EQ(clock(), c.after) << c.before;
    }
}

// They run left from 100 and stop at the view's x + 128 to summon; an actor
// still short of it when the clock passes 200 stops running and never
// summons.
TEST_F(RoyalAftermathTest, ActorsRunInAndStopToSummon) {
    Sprite& a = royal_actor(140);
    set_value(a, kDemoAnimStart, 3);
    tick_at(100);
    EXPECT_EQ(clock(), 110);
    EXPECT_EQ(value(a, kDemoDirection), -1);
    EXPECT_EQ(animation_of(a), "Run");
    EXPECT_EQ(value(a, kDemoAnimStart), 0);
    EXPECT_NEAR(a.exact_x, kViewX + 140 - 500.0 / 60, 1e-9);
    tick();
    EXPECT_EQ(a.exact_x, kViewX + 128);
    EXPECT_EQ(clock(), 200);
    EXPECT_EQ(value(a, kDemoDirection), 1);
    EXPECT_EQ(animation_of(a), "Summon");

    Sprite& late = royal_actor(1000);
    pose_actor(late, "Run", 0, 0);
    tick_at(199.5);
    EXPECT_EQ(late.exact_x, kViewX + 1000);
    EXPECT_EQ(animation_of(late), "Run");
}

// The sparks rise over the first N_Royal that plays "Summon", the first on
// the first tick, none over a royal doing anything else.
TEST_F(RoyalAftermathTest, SparksRiseOverTheFirstSummoningRoyal) {
    royal_actor(128);
    Sprite& idle = place(kRoyalList, 100, 600);
    idle.set_animation("Default");
    tick_at(300);
    EXPECT_TRUE(made(kEffectsList).empty());

    Sprite& summoner = place(kRoyalList, 400, 600);
    summoner.set_animation("Summon");
    random_seed = level_frame::seed_for({{96, 10}, {48, 30}});
    tick_at(300);
    std::vector<Sprite*> sparks = made(kEffectsList);
    ASSERT_EQ(sparks.size(), 1u);
    EXPECT_EQ(sparks[0]->get_x(), 400 - 24 + 30);
    EXPECT_EQ(sparks[0]->get_y(), 600 - 10);
    EXPECT_EQ(value(*sparks[0], kEffectsMoveDir), -90);
    frames.commit_new_instances();
    tick_at(300);
    EXPECT_TRUE(made(kEffectsList).empty()) << "the next comes 0.111 s later";
}

TEST_F(RoyalAftermathTest, TheyTireAndTheRoyalSpeaks) {
    Sprite& a = royal_actor(128);
    tick_at(500);
    EXPECT_EQ(clock(), 510);
    EXPECT_EQ(animation_of(a), "Tired");
    EXPECT_EQ(value(a, kDemoAnimStart), 8);
    EXPECT_EQ(value(a, kDemoAnimEnd), 11);
    std::vector<Sprite*> boxes = made(kTextList);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(value(*boxes[0], kTextLineId), kBeastRoyalTiredLine);
    EXPECT_EQ(layer_index_of(*boxes[0]), kLayerText);
}

// They run right from 650 and wait at the view's x + 320 in "Action Idle".
TEST_F(RoyalAftermathTest, ActorsRunBackAndWaitForAHit) {
    Sprite& a = royal_actor(310);
    tick_at(650);
    EXPECT_EQ(clock(), 660);
    EXPECT_EQ(animation_of(a), "Run");
    tick();
    EXPECT_EQ(a.exact_x, kViewX + 320);
    EXPECT_EQ(clock(), 1000);
    EXPECT_EQ(animation_of(a), "Action Idle");
    tick();
    EXPECT_EQ(clock(), 1000);
}

TEST_F(RoyalAftermathTest, OnlyAHitBoxThatCanHurtThePlayerKnocksThemDown) {
    level_frame::TestSoundBank sounds;
    sounds.hear(frames, {63});
    Sprite& a = royal_actor(320);
    const struct {
        const char* name;
        double type, target;
        bool counts;
    } cases[] = {
        {"hits enemies only", kHitBoxType, kHitEnemies, false},
        {"not a hit box", 1, kHitPlayer, false},
        {"hits everything", kHitBoxType, kHitAll, true},
        {"hits the player", kHitBoxType, kHitPlayer, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        level_frame::TestSoundBank::reset_channels();
        pose_actor(a, "Action Idle", 0);
        Sprite& box = place(kRandomsList, a.get_x(), a.get_y());
        set_value(box, kRandomsType, c.type);
        set_value(box, kRandomsValue3, c.target);
        // The first burst from a seed at the top of its heading, -45 - r(90).
        random_seed = level_frame::seed_for({{90, 89}});
        const double hit_x = a.get_x();
        tick_at(1000);
        std::vector<Sprite*> bursts = made(kEffectsList);
        EXPECT_EQ(clock(), c.counts ? 1001 : 1000);
        EXPECT_EQ(animation_of(a), c.counts ? "Stills" : "Action Idle");
        EXPECT_EQ(level_frame::TestSoundBank::heard(63),
                  (c.counts ? level_frame::TestSoundBank::Heard{63, 1.2, -4} : level_frame::TestSoundBank::Heard{}));
        if (c.counts) {
            EXPECT_EQ(level_frame::TestSoundBank::pan_of(63), sound_pan(frames, hit_x))
                << "from the actor where it was hit";
        }
        EXPECT_EQ(bursts.size(), c.counts ? 4u : 0u);
        for (const Sprite* b : bursts) EXPECT_TRUE(in_range(value(*b, kEffectsMoveDir), -134, -45));
        for (const Sprite* b : bursts) {
            // 32 above the actor where it was hit, on Front, frame 5, flying
            // off at 1000 while slowing by 3000, spinning by 500 and
            // shrinking by 200.
            EXPECT_EQ(b->get_x(), hit_x);
            EXPECT_EQ(b->get_y(), a.get_y() - 32);
            EXPECT_EQ(layer_index_of(*b), kLayerFront);
            EXPECT_EQ(value(*b, kEffectsMoveSpeed), 1000);
            EXPECT_EQ(b->get_frame(), 5);
            EXPECT_EQ(value(*b, kEffectsSlowDown), 3000);
            EXPECT_EQ(value(*b, kEffectsAngle), 500);
            EXPECT_EQ(value(*b, kEffectsResize), -200);
        }
        if (c.counts) {
            EXPECT_EQ(value(a, kDemoForceFrame2), 2);
            EXPECT_EQ(value(*bursts[0], kEffectsMoveDir), -134);
        }
        box.set_position(-10000, -10000);
        frames.commit_new_instances();
    }
}

// After the hit they glide back toward x + 128; from 1080 they are put
// there with stars over them on the sprites' layer, and the clock waits
// at 1110.
TEST_F(RoyalAftermathTest, AfterTheHitTheyGlideBackAndSeeStars) {
    Sprite& a = royal_actor(320);
    tick_at(1001);
    EXPECT_NEAR(a.exact_x, kViewX + 320 - 192 * 5.0 / 60, 1e-9);
    tick_at(1085);
    EXPECT_EQ(a.exact_x, kViewX + 128);
    EXPECT_EQ(clock(), 1110);
    std::vector<Sprite*> stars = made(kEffectsList);
    ASSERT_EQ(stars.size(), 1u);
    EXPECT_TRUE(stars[0]->is_animation("Stars"));
    EXPECT_EQ(stars[0]->get_x(), kViewX + 128 + 36);
    EXPECT_EQ(stars[0]->get_y(), kActorY - 40);
    EXPECT_EQ(layer_index_of(*stars[0]), kLayerSprites);
    tick();
    EXPECT_EQ(clock(), 1110);
}

// With the beast in its first form's death the scene jumps to 2000 from
// wherever it was; at 2200 the stars go and the actors run off to x + 380,
// where they end crestfallen while the clock keeps counting.
TEST_F(RoyalAftermathTest, TheBeastsDeathSendsThemOffCrestfallen) {
    Sprite& a = royal_actor(128);
    Sprite& stars = place(kEffectsList, 0, 0);
    stars.set_animation("Stars");
    w.set(kMeBehave1, kBeastFirstDeath);
    tick_at(50);
    EXPECT_EQ(clock(), 2000);
    while (clock() < 2200) tick();
    EXPECT_EQ(clock(), 2210);
    EXPECT_EQ(animation_of(a), "Run");
    EXPECT_TRUE(is_destroyed(stars));
    while (clock() < 2300) tick();
    EXPECT_EQ(clock(), 2350);
    EXPECT_EQ(a.exact_x, kViewX + 380);
    EXPECT_EQ(animation_of(a), "Crestfallen");
    EXPECT_EQ(value(a, kDemoAnimSpeed), 8);
    tick();
    EXPECT_EQ(clock(), 2351);
    EXPECT_EQ(a.exact_x, kViewX + 380);
}

}  // namespace royal_aftermath_test
