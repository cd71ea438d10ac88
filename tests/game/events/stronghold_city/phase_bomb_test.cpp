// The phase enemy's hand bomb: the attack's timeline as the attack runner
// runs it, and the bomb over ticks of the group (aimed once, smoking,
// landing short of its aim, blasting at its fuse's end wherever it is).
#include <cmath>
#include <cstdint>
#include <vector>

#include "game/definitions/values/randoms.h"
#include "tests/game/events/stronghold_city/phase_arena_fixture.h"

namespace phase_bomb_test {

using phase_enemy_test::PhaseArena;
using level_frame::TestSoundBank;
using level_frame::Sounds;

// Drives the attack runner and the thrown bomb apart from each other, so each can be checked at a
// chosen moment. The throw is reached by stepping the attack clock in key kAdd; the bomb tests
// skip the throw and place a bomb with the throw's type and speed, then let the group's tick carry
// it from unaimed (state 0 in kEffectsVariable2) to flying (1) and landed (2). Effects, sounds and
// random-list instances are read after the routine runs and before next_tick commits the frame.
class PhaseBomb : public PhaseArena {
public:
    // One tick of the attack runner, then the commit; the effects it made.
    std::vector<Sprite*> attack_tick() {
        // Narrowing the selection to the enemy is how the attack routine finds its subject, so it
        // is called through as_enemies and not directly.
        as_enemies(run_phase_enemy_attacks);
        std::vector<Sprite*> out = made(kEffectsList);
        next_tick();
        return out;
    }
    // Attack ticks until "add" reaches `add` (at most 300).
    void attack_until(double add) {
        // The clock can jump, so it may end past the asked value: attack_until(10) leaves it at
        // 20. The cap of 300 ticks ends the loop if the clock stops advancing.
        for (int i = 0; i < 300 && key(kAdd) < add; ++i) attack_tick();
    }
    // A bomb just thrown at (x, y).
    Sprite* bomb(double x, double y) {
        Sprite* b = make(kEffectsList, static_cast<int>(x), static_cast<int>(y), kLayerSprites);
        // make takes whole pixels, so the fractions are put back here; the tests need them to tell
        // truncated places from exact ones.
        b->set_position(x, y);
        set_value(*b, kEffectsType, kPhaseHandBombEffect);
        // The speed a throw gives. Aiming raises it to 800, so the two stages can be told apart.
        set_value(*b, kEffectsMoveSpeed, 200);
        return b;
    }
};

class PhaseBombTest : public ::testing::Test, public PhaseBomb {};

TEST_F(PhaseBombTest, TheEnemyStandsAimsOnceAndThrowsTheBombInFrontOfItsBody) {
    // Each facing gets a fixture of its own, so the second pass starts with a fresh clock and no
    // effects left from the first.
    for (double facing : {1.0, -1.0}) {
        SCOPED_TRACE(facing);
        PhaseBomb f;
        f.arena(1000, 440, facing);
        f.walking();
        f.set_key(kBehave, kPhaseHandBomb);
        // Any animation but Default would do here; it makes the change to the standing pose
        // visible.
        f.body->set_animation("Walk");
        f.attack_until(10);
        EXPECT_EQ(f.key(kAdd), 20);
        EXPECT_TRUE(f.body->is_animation("Default"));
        f.attack_until(30);
        EXPECT_TRUE(f.body->is_animation("Shoot"));
        // Frame 6 lies past the aiming frame, so the next tick has to pull it back to 4.
        f.body->force_frame(6);
        f.attack_tick();
        EXPECT_EQ(f.body->get_frame(), 4) << "held on the aim";
        // Frame 2 comes before the held frame, so the hold leaves it alone, and a second start of
        // Shoot on the way to 49 would show as a different frame.
        f.body->force_frame(2);
        f.attack_until(49);
        EXPECT_EQ(f.body->get_frame(), 2) << "restarted only once";

        // Cleared so that the 10 read below comes from the throwing tick alone.
        set_value(camera(f.frames), kScrollShake, 0);
        TestSoundBank bank;
        bank.hear(f.frames, {61});
        const double body_x = f.body->exact_x;
        // The tick is written out because attack_tick returns the effects alone, while the sounds
        // and the random-list instances must also be read before the commit. The clock goes from
        // 49 to 50, throws, and jumps on to 60.
        f.as_enemies(run_phase_enemy_attacks);
        const std::vector<Sprite*> effects = f.made(kEffectsList);
        const std::vector<Sprite*> randoms = f.made(kRandomsList);
        f.next_tick();
        EXPECT_EQ(f.key(kAdd), 60);
        EXPECT_EQ(f.shake(), 10);
        EXPECT_EQ(TestSoundBank::heard(), (Sounds{{61, 0.6, 0}}));
        EXPECT_EQ(TestSoundBank::pans(), (std::vector<double>{sound_pan(f.frames, body_x)})) << "from the body";
        ASSERT_EQ(effects.size(), 2u) << "the bomb and its flash";
        const Sprite& thrown = *effects[0];
        EXPECT_EQ(value(thrown, kEffectsType), kPhaseHandBombEffect);
        // For a body at 1000 this gives 1160 facing right and 840 facing left. The height, 352, is
        // 88 above the 440 the arena was given and does not depend on the facing.
        const double x = std::trunc(f.body->exact_x + 160 * facing);
        EXPECT_EQ(thrown.exact_x, x);
        EXPECT_EQ(thrown.exact_y, 352);
        EXPECT_EQ(effects[1]->exact_x, x);
        EXPECT_EQ(effects[1]->exact_y, 352);
        EXPECT_EQ(value(thrown, kEffectsMoveSpeed), 200);
        EXPECT_EQ(value(thrown, kEffectsMoveDir), 0) << "aimed only on its next step";
        EXPECT_TRUE(thrown.is_animation("Handlebomb"));
        EXPECT_EQ(value(thrown, kEffectsAngle), 1800 * facing) << "spinning with its facing";
        EXPECT_EQ(layer_index_of(thrown), kLayerSprites);
        EXPECT_EQ(layer_index_of(*effects[1]), kLayerFront);
        // The flash at frame 12, opacity 150, fading by 1000.
        EXPECT_EQ(effects[1]->get_frame(), 12);
        EXPECT_EQ(value(*effects[1], kEffectsOpacity), 150);
        EXPECT_EQ(value(*effects[1], kEffectsSubOpacity), 1000);
        ASSERT_EQ(randoms.size(), 1u);
        EXPECT_EQ(value(*randoms[0], kRandomsValue2), kExplosionRingEmitter);
        EXPECT_EQ(value(*randoms[0], kRandomsValue5), 250);
        EXPECT_EQ(layer_index_of(*randoms[0]), kLayerFront);
        EXPECT_EQ(randoms[0]->exact_x, x);
        EXPECT_EQ(randoms[0]->exact_y, 352);

        EXPECT_TRUE(f.attack_tick().empty()) << "one throw";
        // Frame 11 stands for the end of the throwing animation, after which the body goes back to
        // its standing pose.
        f.body->force_frame(11);
        f.attack_tick();
        EXPECT_TRUE(f.body->is_animation("Default"));
        // Stops one tick short of the end, so the checks on both sides pin the change of behaviour
        // to exactly 150.
        f.attack_until(149);
        EXPECT_EQ(f.key(kBehave), kPhaseHandBomb);
        f.attack_tick();
        EXPECT_EQ(f.key(kBehave), kPhaseWalk) << "at 150";
        // No seed is set in this test, so the new attack counter is held to a range and not to one
        // value.
        EXPECT_TRUE(in_range(f.key(kPhaseAttack), -169.0, -100.0));
    }
}

TEST_F(PhaseBombTest, TheBombIsAimedOnceSmokesAndLandsShortOfItsAim) {
    TestSoundBank bank;
    bank.hear(frames, {3, 12, 31});
    walking();
    // The fractions matter: whole pixels give a rise of 96 over 200, about 25.64 degrees, while
    // the exact values would give about 25.48.
    set_key(kXAim, 1400.9);
    Sprite* b = bomb(1200.7, 352.6);
    tick();
    EXPECT_EQ(value(*b, kEffectsVariable2), 1);
    EXPECT_DOUBLE_EQ(value(*b, kEffectsMoveDir), std::atan2(448.0 - 352, 1400.0 - 1200) * 57.29577951308232)
        << "from whole pixels";
    EXPECT_EQ(value(*b, kEffectsMoveSpeed), 800);
    // Moves the aim to the far side of the bomb. If the bomb were steered again, its direction
    // would change and the check after the loop would fail.
    set_key(kXAim, 0);
    // Each puff drawn 12 of 13 down, then 12 across: both at their tops.
    const std::uint32_t puff_draws = level_frame::seed_for({{13, 12}, {13, 12}});
    int smoke = 0;
    for (int i = 0; i < 8; ++i) {
        // Seeded anew every tick, so a puff gets the same two draws whichever tick it appears in.
        random_seed = puff_draws;
        TestSoundBank::reset_channels();
        run_concern_phase_enemy(frames);
        const std::vector<Sprite*> puffs = made(kEffectsList);
        for (const Sprite* puff : puffs) {
            // With both draws at 12 the puff lies 6 right of and 6 below the bomb: 1206.7 and
            // 358.6, cut to 1206 and 358. The bomb itself stays where it was put, for these ticks
            // set its speed and direction without moving it.
            EXPECT_EQ(puff->exact_x, std::trunc(1200.7 - 6 + 12));
            EXPECT_EQ(puff->exact_y, std::trunc(352.6 - 6 + 12));
            EXPECT_EQ(layer_index_of(*puff), kLayerSprites);
            // At frame 122, 0.08 of an effect's own 122 x 122, opacity 200,
            // fading by 1000 as it grows by 80.
            EXPECT_EQ(puff->get_frame(), 122);
            EXPECT_NEAR(puff->get_scaled_width(), 122 * 0.08, 1e-3);
            EXPECT_NEAR(puff->get_scaled_height(), 122 * 0.08, 1e-3);
            EXPECT_EQ(value(*puff, kEffectsOpacity), 200);
            EXPECT_EQ(value(*puff, kEffectsSubOpacity), 1000);
            EXPECT_EQ(value(*puff, kEffectsResize), 80);
        }
        // Asked for at rate 5, played at the mixer's top rate.
        EXPECT_EQ(TestSoundBank::heard(), (puffs.empty() ? Sounds{} : Sounds{{12, 4, -3}})) << i;
        if (!puffs.empty()) {
            EXPECT_EQ(TestSoundBank::channel_of(12), 47 - 1) << "channel 47, counted from 1";
            EXPECT_EQ(TestSoundBank::pans(), (std::vector<double>{sound_pan(frames, b->exact_x)})) << "from the bomb";
        }
        smoke += static_cast<int>(puffs.size());
        next_tick();
    }
    // The clock gains one unit a tick, so eight ticks hold two periods of 4 wherever the first one
    // begins.
    EXPECT_EQ(smoke, 2) << "a puff every 4 units";
    EXPECT_DOUBLE_EQ(value(*b, kEffectsMoveDir), std::atan2(448.0 - 352, 1400.0 - 1200) * 57.29577951308232)
        << "not steered by a new aim";

    // One pixel above the resting height of 438, the bomb is still in flight.
    b->set_y(437);
    tick();
    EXPECT_EQ(value(*b, kEffectsVariable2), 1);
    // Past the resting height, so the landing must lift the bomb back to 438, which is 10 above
    // the floor line at 448 it was aimed at. The angle of 30 is there to be reset.
    b->set_y(445);
    b->set_angle(30);
    TestSoundBank::reset_channels();
    run_concern_phase_enemy(frames);
    EXPECT_EQ(TestSoundBank::heard(), (Sounds{{31, 0.9, 0}}));
    EXPECT_EQ(TestSoundBank::channel_of(31), 47 - 1) << "channel 47, counted from 1";
    EXPECT_EQ(TestSoundBank::pans(), (std::vector<double>{sound_pan(frames, b->exact_x)})) << "from the bomb";
    EXPECT_EQ(value(*b, kEffectsVariable2), 2);
    EXPECT_EQ(b->exact_y, 438);
    EXPECT_EQ(value(*b, kEffectsMoveSpeed), 0);
    EXPECT_EQ(value(*b, kEffectsAngle), 0);
    EXPECT_EQ(b->get_angle(), 0);
    const std::vector<Sprite*> landed = made(kEffectsList);
    ASSERT_EQ(landed.size(), 1u) << "the landing's smoke, and no puff";
    EXPECT_EQ(landed[0]->exact_x, 1200);
    EXPECT_EQ(landed[0]->exact_y, 438);
    next_tick();

    // The fuse ticks when the landed bomb shows frame 2, once a showing.
    struct Step {
        int frame;
        Sounds heard;
    };
    // The steps share one bomb and depend on their order: frame 1 is silent, the change to frame 2
    // sounds once, and staying on frame 2 is silent again.
    for (const Step& step : {Step{1, {}}, Step{2, {{3, 3, 0}}}, Step{2, {}}}) {
        b->force_frame(step.frame);
        TestSoundBank::reset_channels();
        tick();
        EXPECT_EQ(TestSoundBank::heard(), step.heard) << step.frame;
        // Builds one pan for each expected sound, so a silent step expects an empty list.
        EXPECT_EQ(TestSoundBank::pans(), std::vector<double>(step.heard.size(), sound_pan(frames, b->exact_x)))
            << "from the bomb";
    }
}

TEST_F(PhaseBombTest, TheFuseHurriesThenBlastsTheBombWhereverItIs) {
    struct Case {
        const char* name;
        double state, y;
    };
    // The blast must not wait for a landing, so the same fuse runs once on a landed bomb and once
    // on one still in state 1, high above the floor.
    for (const Case& c : {Case{"landed", 2, 438}, Case{"in the air", 1, 300}}) {
        SCOPED_TRACE(c.name);
        PhaseBomb f;
        f.walking();
        Sprite* b = f.bomb(1500.8, c.y);
        set_value(*b, kEffectsVariable2, c.state);
        // Two ticks before the hurry: the first reaches 119 and changes nothing, the second
        // reaches 120 and sets the speed to 40.
        set_value(*b, kEffectsVariable, 118);
        f.tick();
        EXPECT_NE(b->speed, 40.0f);
        f.tick();
        EXPECT_EQ(b->speed, 40.0f) << "at 120";
        // Skips the rest of the fuse; the next tick reaches 180 and sets off the blast.
        set_value(*b, kEffectsVariable, 179);
        set_value(camera(f.frames), kScrollShake, 0);
        TestSoundBank bank;
        bank.hear(f.frames, {27});
        // Kept before the run, because that tick destroys the bomb whose place the pan is reckoned
        // from.
        const double bomb_x = b->exact_x;
        run_concern_phase_enemy(f.frames);
        EXPECT_TRUE(is_destroyed(*b));
        EXPECT_EQ(f.shake(), 15);
        EXPECT_EQ(TestSoundBank::heard(), (Sounds{{27, 0.85, -1}}));
        EXPECT_EQ(TestSoundBank::pans(), (std::vector<double>{sound_pan(f.frames, bomb_x)})) << "from the bomb";
        const std::vector<Sprite*> randoms = f.made(kRandomsList);
        ASSERT_EQ(randoms.size(), 2u);
        EXPECT_EQ(value(*randoms[0], kRandomsType), kEmitterType);
        EXPECT_EQ(randoms[0]->exact_x, 1500);
        EXPECT_EQ(randoms[0]->exact_y, std::trunc(c.y));
        EXPECT_EQ(value(*randoms[0], kRandomsValue2), 2);
        EXPECT_EQ(value(*randoms[0], kRandomsValue5), 250);
        const Sprite& box = *randoms[1];
        EXPECT_EQ(value(box, kRandomsType), kHitBoxType);
        EXPECT_EQ(box.exact_x, 1500);
        // The same height in both cases: the ring appears at the bomb, at 438 or 300, but the
        // damaging box is put at 428 either way.
        EXPECT_EQ(box.exact_y, 428) << "on the floor";
        EXPECT_EQ(box.get_width(), 140);
        EXPECT_EQ(box.get_height(), 140);
        EXPECT_EQ(value(box, kRandomsDamageType), kDamageTypeBlast);
        EXPECT_EQ(value(box, kRandomsValue2), 0);
        EXPECT_EQ(layer_index_of(box), kLayerCollisions);
    }
}

}  // namespace phase_bomb_test
