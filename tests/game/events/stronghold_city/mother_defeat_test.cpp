// The city boss's defeat over real ticks of the fight: its first tick, the
// explosions in their window with their draws, the second flash once even
// when a tick jumps past its start, and the end that empties the store and
// switches the fight off.
#include <cstdint>
#include <vector>

#include "game/definitions/values/demo.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/n_royal.h"
#include "game/definitions/values/object162.h"
#include "tests/game/events/stronghold_city/mother_defeat_fixture.h"

namespace mother_defeat_test {

using mother_moves_test::Places;
using mother_moves_test::Sounds;

// Each test gets a fresh instance, so no state carries over from one test to the next. The
// constructor leaves the fight at the defeat's first tick, while at_clock replaces that with the
// running state for tests of a later moment.
class MotherDefeatTest : public ::testing::Test, public MotherDefeatFixture {
public:
    // Where this tick's flashes stand: over the whole view, at the
    // reference object.
    Places flashes_placed() {
        // The explosions share the effects list with the flashes, so the type filter keeps their
        // places out of the result.
        return places_made(kEffectsList, [](const Sprite& e) { return value(e, kEffectsType) == kEffectViewOverlay; });
    }
    Places at_the_view() {
        // The expected list has one entry, so comparing flashes_placed with it checks the number
        // of flashes as well as the place.
        const Sprite& view = reference_object(frames);
        return {{view.exact_x, view.exact_y}};
    }

    MotherDefeatTest() {
        // As the start signal leaves the clock, and the knock-down's last
        // punch the behaviour.
        set_key(kMotherBehave2, 0);
        set_key(kMotherBehave, kMotherDefeated);
    }

    Sprite* actor(double id, double x) {
        Sprite* a = make(kDemoList, static_cast<int>(x), 400, kLayerSprites);
        set_value(*a, kDemoId, id);
        // The start frame 9 and "Talk" differ from what the first tick writes, so an actor left
        // untouched fails the pose checks.
        set_value(*a, kDemoAnimStart, 9);
        set_string(*a, kDemoStrAnimation, "Talk");
        return a;
    }
    // The defeat running at that clock.
    void at_clock(double t) {
        // Starting in the running state skips the first tick's setup, so the actors are not posed
        // and the clock is not put back.
        set_key(kMotherBehave, kMotherDefeatRunning);
        set_key(kMotherBehave2, t);
    }
};

TEST_F(MotherDefeatTest, TheFirstTickHoldsThePlayerClearsTheFieldAndPosesTheActors) {
    Sprite* shown_prop = make(kObject162List, 0, 0, kLayerSprites);
    set_value(*shown_prop, kObject162Kind, kMotherFightProp);
    Sprite* other_prop = make(kObject162List, 0, 0, kLayerSprites);
    // Kind 5 is the control: it shows that props are hidden by their kind and not as a whole list.
    set_value(*other_prop, kObject162Kind, 5);
    for (double type : {kMinaAgent, kRoyalAgent, kMotherHeadTarget}) npc(type);
    Sprite* royal = make(kRoyalList, 4000, 400, kLayerSprites);
    Sprite* mina = make(kMinaList, 5000, 400, kLayerSprites);
    // The two allies' actors stand on either side of the boss, so the expected directions differ:
    // 1 from x 4000 and -1 from x 5000.
    Sprite* royal_actor = actor(kCityRoyalActor, 4000);
    Sprite* mina_actor = actor(kCityMinaActor, 5000);
    Sprite* elro_actor = actor(kCityElroActor, 4712);
    // Counted before the tick, with the two agents and the head target just made included; the
    // loss of two is measured against this number.
    const int npcs = count(kNpcList);
    give_player_animations({"Default", "Idle"});

    run_cityone_encounters(frames);
    EXPECT_EQ(key(kMotherBehave), kMotherDefeatRunning);
    EXPECT_DOUBLE_EQ(key(kMotherBehave2), 1) << "the clock's first step follows in the same tick";
    EXPECT_EQ(flashes_placed(), at_the_view());
    EXPECT_EQ(made_where(kEffectsList, [](const Sprite& e) { return e.get_frame() == 23; }), 1) << "the flash's frame";
    EXPECT_EQ(view_flashes_made(250, 150), 1) << "the whole view, 150 fading by 250";
    each_instance(frames, kPartList, [](Sprite& p) { EXPECT_EQ(layer_index_of(p), kLayerBack); });
    EXPECT_TRUE(player_sprite->is_animation("Idle"));
    EXPECT_EQ(value(*player_sprite, kRobinIdle), 0);
    EXPECT_EQ(value(*player, kMotherStop), 1) << "the player held";
    EXPECT_EQ(value(*player, kMotherDirLock), 1);
    EXPECT_FALSE(shown_prop->is_visible());
    EXPECT_TRUE(other_prop->is_visible());

    EXPECT_EQ(value(*royal_actor, kDemoDirection), 1) << "facing the boss";
    EXPECT_EQ(value(*mina_actor, kDemoDirection), -1);
    // An actor is tied to its fighter's sprite by that sprite's fixed value, so the royal and mina
    // sprites must exist before the tick runs.
    EXPECT_EQ(value(*royal_actor, kDemoUid), royal->get_fixed_value());
    EXPECT_EQ(value(*mina_actor, kDemoUid), mina->get_fixed_value());
    for (Sprite* a : {royal_actor, mina_actor}) {
        EXPECT_EQ(string(*a, kDemoStrAnimation), "Default");
        EXPECT_EQ(string(*a, kDemoStrAnimWas), "0");
        EXPECT_EQ(value(*a, kDemoAnimStart), 0);
    }
    EXPECT_EQ(string(*elro_actor, kDemoStrAnimation), "Sit");
    EXPECT_EQ(value(*elro_actor, kDemoAnimStart), 4);
    EXPECT_EQ(value(*elro_actor, kDemoAnimEnd), 4);
    EXPECT_EQ(value(*elro_actor, kDemoForceFrame), 4);

    next_tick();
    EXPECT_EQ(count(kNpcList), npcs - 2) << "the allies' fighters gone, the targets kept";
}

TEST_F(MotherDefeatTest, ExplosionsAndShakeOnlyInTheirWindow) {
    // Starting ten counts before 150 and running on to 345 covers a quiet stretch on both sides of
    // the window, so a blast too early or too late is caught.
    at_clock(140);
    std::vector<double> blast_clocks;
    int blasts = 0;
    while (key(kMotherBehave2) < 345) {
        const double before = key(kMotherBehave2);
        run_cityone_encounters(frames);
        const int n = blasts_made();
        // The clock is read after the tick has stepped it, so the window's bounds below apply to
        // the stepped value and not to `before`.
        if (n > 0) blast_clocks.push_back(key(kMotherBehave2));
        blasts += n;
        if (key(kMotherBehave2) < 150) {
            EXPECT_EQ(shake(), 0) << before;
        } else if (key(kMotherBehave2) < 330) {
            EXPECT_EQ(shake(), 5);
            EXPECT_EQ(shake_strength(), 8);
        }
        next_tick();
    }
    // Without a blast the loop below would check nothing and pass.
    ASSERT_FALSE(blast_clocks.empty());
    for (double t : blast_clocks) {
        EXPECT_GE(t, 150);
        EXPECT_LT(t, 330);
    }
    // Three seconds: one small blast each 0.05 s, one big each 0.1 s.
    EXPECT_NEAR(blasts, 60 + 30, 3);
}

TEST_F(MotherDefeatTest, AnExplosionDrawsItsRiseThenItsSpread) {
    set_key(kMotherMainX, 4500);
    set_key(kMotherMainY, 400);
    // One run from a seed at the tops of the small blast's draws, one at
    // the top of the pitch's (a draw of r(1) is 0 from any seed, so it pins
    // nothing).
    const std::uint32_t seeds[] = {level_frame::seed_for({{240, 239}, {360, 359}}),
                                   level_frame::seed_for({{1, 0}, {1, 0}, {1, 0}, {1, 0}, {401, 400}})};
    // The first seed makes the first blast draw 239 and 359; the second steps over the four blast
    // draws and makes the fifth draw, the pitch, 400.
    for (const std::uint32_t seed : seeds) {
        SCOPED_TRACE(seed);
        // Both runs share one fixture, so the time has to move on or the second run would find the
        // blast timers still waiting after the first.
        frames.frame_time += 10;  // every timer due
        quiet();
        // The small blast, then the big one, each drawing its rise and then
        // its spread; then the rumble's pitch.
        random_seed = seed;
        Places blasts;
        for (int n = 0; n < 2; ++n) {
            // These draws must keep the order and ranges of the code under test, since swapping
            // rise and spread would give other places from the same seed.
            const int rise = random(240);
            const int spread = random(360);
            blasts.emplace_back(4500 + 180 - spread, 400 + 120 - rise);
        }
        const int pitch = random(401);
        const mother_moves_test::Place first_at_tops{4500 + 180 - 359, 400 + 120 - 239};
        // Checks that the seeds do reach the tops: the first blast then lies at x 4500 + 180 - 359
        // = 4321 and y 400 + 120 - 239 = 281, or the pitch is 400.
        EXPECT_TRUE(seed == seeds[0] ? blasts[0] == first_at_tops : pitch == 400);
        // The prediction above has used up draws, so the generator is wound back for
        // explode_mother to make the same ones.
        random_seed = seed;
        explode_mother(frames);
        EXPECT_EQ(made(kEffectsList), 2);
        EXPECT_EQ(places_made(kEffectsList, [](const Sprite& e) { return layer_index_of(e) == kLayerBack; }), blasts)
            << "behind the creature";
        // The channel holds the sound's number less one, so the 27 reported by heard() is 26 here.
        EXPECT_EQ(AudioManager::channels[46].sound, 27 - 1) << "the rumble on its channel";
        // The pitch draw of 0 to 400 gives a rate from 0.7 to 1.1; the second seed checks the
        // upper end, (700 + 400) / 1000.
        EXPECT_EQ(heard(), (Sounds{{27, static_cast<float>(700 + pitch) / 1000.0f, -6}}));
        EXPECT_EQ(pans(), (std::vector<double>{0})) << "over the whole view, not panned";
        next_tick();
    }
}

TEST_F(MotherDefeatTest, TheSecondFlashComesOnceWhenATickJumpsPastItsStart) {
    Sprite* boss_actor = actor(kCityMotherActor, 4712);
    // From 329.5 one step crosses 330 in the usual way; 335 is already past it with no flash made
    // yet, as after a long tick.
    for (double start : {329.5, 335.0}) {
        SCOPED_TRACE(start);
        at_clock(start);
        int flashes = 0;
        // Ten ticks leave room for a repeated flash to show up in the sum.
        for (int n = 0; n < 10; ++n) {
            quiet();
            run_cityone_encounters(frames);
            const int made = flashes_made();
            if (made > 0) {
                EXPECT_EQ(flashes_placed(), at_the_view());
                EXPECT_EQ(made_where(kEffectsList, [](const Sprite& e) { return e.get_frame() == 23; }), 1)
                    << "the flash's frame";
                EXPECT_EQ(view_flashes_made(100, 300), 1) << "the whole view, 300 fading by 100";
                EXPECT_EQ(heard(), (Sounds{{29, 0.5, -2}, {27, 0.5, -2}}));
                EXPECT_EQ(pans(), (std::vector<double>{0, 0})) << "over the whole view, not panned";
                EXPECT_EQ(value(*boss_actor, kDemoUid), boss().get_fixed_value()) << "the boss's actor re-linked";
            }
            flashes += made;
            next_tick();
        }
        EXPECT_EQ(flashes, 1);
        // Plain steps of one would end at 339.5 from the first start and 345 from the second.
        // Reaching 349 from both shows that the flash moves the clock on to 340, with nine more
        // ticks counted from there.
        EXPECT_GE(key(kMotherBehave2), 340 + 9);
    }
}

TEST_F(MotherDefeatTest, TheSpoutsGoWithTheSecondFlash) {
    // The spout is an ordinary sprite on the effects list, and its animation, set below, is what
    // marks it out from the other effects.
    Sprite* spout = make(kEffectsList, 0, 0, kLayerSprites);
    const std::vector<Animation> spout_animations = level_frame::still_animations({"Ivory Spout"}, 4);
    spout->animations = spout_animations;
    spout->set_animation("Ivory Spout");
    // Follows this one sprite through the tick, because the raw pointer must not be read once the
    // sprite is destroyed.
    const level_frame::Followed followed(*spout);
    at_clock(329.5);
    fight_tick();
    EXPECT_FALSE(followed.alive(frames)) << "destroyed with the second flash";
}

TEST_F(MotherDefeatTest, TheEndEmptiesTheStoreStartsTheSceneAndSwitchesTheFightOff) {
    // One step takes the clock to 410.5. With the test below, which stops at 409 and sees no end,
    // this places the end between those two values.
    at_clock(409.5);
    fight_tick();
    EXPECT_EQ(count(kPartList), 0) << "the creature removed";
    // Tests that the key is absent, which a key merely set to 0 would not satisfy.
    EXPECT_FALSE(has(kMotherBehave));
    EXPECT_FALSE(has(kMotherStart)) << "the next fight sets itself up again";
    EXPECT_FALSE(has(kCityArea)) << "every key goes, the area's too";
    // The scene's number lives in the same store that was just emptied, so it survives only if it
    // is written after the clearing.
    EXPECT_EQ(key(kCutsceneNo), 2) << "the end scene, started after the clearing";
    EXPECT_EQ(value(*player, kMotherCutscene), 1);
    // The level flag is kept apart from the store, so emptying the store does not show that the
    // fight is off.
    EXPECT_FALSE(flag(frames, LevelFlag::kMotherFight));
}

TEST_F(MotherDefeatTest, TheEndWaitsForItsTime) {
    // One step reaches 409, still short of the end, so the store, the flag and the creature's
    // parts must all remain.
    at_clock(408);
    fight_tick();
    EXPECT_TRUE(has(kMotherBehave));
    EXPECT_TRUE(flag(frames, LevelFlag::kMotherFight));
    EXPECT_GT(count(kPartList), 0);
}

}  // namespace mother_defeat_test
