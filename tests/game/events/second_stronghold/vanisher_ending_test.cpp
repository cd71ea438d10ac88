// The vanisher's leap along its curve, the start of its defeat and the death
// sequence to the fight's end, each over ticks of the fight's root.
#include <algorithm>
#include <cmath>
#include <vector>

#include "game/definitions/values/object162.h"
#include "game/definitions/values/object88.h"
#include "game/definitions/values/scroll.h"
#include "game/events/level/call_thunks.h"
#include "runtime/random.h"
#include "tests/game/events/second_stronghold/seen_effects.h"
#include "tests/game/events/second_stronghold/vanisher_swordbirds_fixture.h"

namespace vanisher_ending_test {

using vanisher_swordbirds_test::FightFixture;

// The fight started and under way (its start clock full), its boss body and
// sprite at hand.
class VanisherArena : public FightFixture {
public:
    // The start has to run first, as it makes the boss body and the keys that the lines after it
    // look up or overwrite.
    VanisherArena() {
        start_vanisher_fight(frames);
        next_tick();
        set_key(kMeStarting, 240);
        // Past the behaviour's first tick.
        for (StoreKey k : {kMeBehave2, kMeBehave3, kMeNearby}) set_key(k, 0);
        // The at() throws when the start has made no boss body, so a broken set-up stops here and
        // not at a bad pointer in a test.
        body = npcs_of(kStrongholdBoss).at(0);
        // The fight's steps work from the position held in the body's values, so it is matched to
        // where the body really stands before any of them runs.
        set_value(*body, kNpcX, body->exact_x);
        set_value(*body, kNpcY, body->exact_y);
        nobel = &first_sprite(frames, kNobelList);
    }
    // Runs the whole root, so a test sees the steps in the order the fight runs them. Tests that
    // need to look at a tick's results before the next one begins call the root themselves.
    void tick() {
        run_vanisher_boss_fight(frames);
        next_tick();
    }
    Sprite* effect(double type) {
        Sprite* e = make(kEffectsList, 300, 300, kLayerSprites);
        set_value(*e, kEffectsType, type);
        return e;
    }
    // An effect of this type on screen holds back a leap but not the defeat, and the tests below
    // check both.
    Sprite* puff() { return effect(kEnergyOrbEffect); }
    Sprite* body = nullptr;
    Sprite* nobel = nullptr;
};

class VanisherEndingTest : public ::testing::Test, public VanisherArena {};

// ---------------------------------------------------------------------------
// The leap.

TEST_F(VanisherEndingTest, ALeapReachesItsEndAfterOneOverItsRateAndEndsOnTheNextTick) {
    for (double rate : {1.0, 2.0}) {
        SCOPED_TRACE(rate);
        VanisherArena f;
        f.set_key(kMeBehave1, kVanisherBehaveNoNearbyWait);  // no move of its own
        // The leap goes from 1280, 448 to 1760, 448 with its peak left to be worked out. As both
        // ends are at the same height, the curve is highest half way.
        call_start_vanisher_leap_all_npc(f.frames, kLeapComputedPeak, rate, 1280, 448, 1760, 448, 0, 0,
                                         kLeapSpriteToBack);
        EXPECT_EQ(layer_index_of(*f.nobel), kLayerText);
        int ticks = 0;
        // The limit of 200 ends the loop if the progress stops short of 1, so the test fails
        // instead of hanging.
        while (f.key(kLeapProgress) < 1 && ticks < 200) {
            f.tick();
            ++ticks;
            // Half way is tick 30 at rate 1 and tick 15 at rate 2, and the body should then be at
            // y 448 - 250 = 198.
            if (ticks == static_cast<int>(30 / rate)) {
                EXPECT_NEAR(value(*f.body, kNpcY), 448 - 250, 1e-6) << "the curve peaks 250 above its ends";
            }
        }
        // Each tick adds rate / 60, so the leap takes 60 or 30 ticks. One tick either way is
        // allowed, because the sum of such fractions can fall just short of 1.
        EXPECT_NEAR(ticks, 60 / rate, 1);
        // The end point is compared exactly, though the tick count is not: the body must arrive on
        // 1760 itself however the fractions add up.
        EXPECT_EQ(value(*f.body, kNpcX), 1760);
        EXPECT_EQ(value(*f.body, kNpcY), 448);
        // Arriving and ending are two ticks. The rate stays set on the first, and the second
        // clears it together with the progress and puts the sprite back in its layer.
        EXPECT_EQ(f.key(kLeapRate), rate) << "still under way";
        f.tick();
        EXPECT_EQ(f.key(kLeapProgress), 0);
        EXPECT_EQ(f.key(kLeapRate), 0);
        EXPECT_EQ(f.body->get_x(), 1760);
        EXPECT_EQ(f.nobel->get_x(), 1760);
        EXPECT_EQ(layer_index_of(*f.nobel), kLayerSprites);
        EXPECT_EQ(f.nobel->next, f.player_sprite) << "back behind the player";
    }
}

TEST_F(VanisherEndingTest, ALeapWaitsWhileAPuffIsOnScreen) {
    set_key(kMeBehave1, kVanisherBehaveNoNearbyWait);
    call_start_vanisher_leap_all_npc(frames, kLeapComputedPeak, 1, 1280, 448, 1760, 448, 0, 0, kLeapSpriteToBack);
    // The puff comes after the leap has been started, so it is the progress that waits and not the
    // start.
    Sprite* p = puff();
    for (int i = 0; i < 10; ++i) tick();
    EXPECT_EQ(key(kLeapProgress), 0);
    EXPECT_EQ(value(*body, kNpcX), 1280);
    p->destroy();
    next_tick();
    tick();
    // The progress is one tick's worth, 1 / 60, and not 11 / 60: the ten ticks of waiting are not
    // made up afterwards.
    EXPECT_NEAR(key(kLeapProgress), 1.0 / 60, 1e-9);
}

// ---------------------------------------------------------------------------
// The defeat.

TEST_F(VanisherEndingTest, TheDefeatStartsEvenDuringAPuffAndClearsTheFightsEffects) {
    puff();
    // Any value but 0 will do, so that the reset of the moves can be seen.
    set_key(kMeMove3, 4);
    set_value(*body, kNpcHealth, 0);
    std::vector<Sprite*> cleared;
    // One effect of each type the defeat has to clear. The order matters, as cleared[3] is looked
    // up below as the sparkle orb.
    for (double type : {kPhaseHandBombEffect, kVanisherEmpBoltEffect, kVortexEffect, kSparkleOrbEffect,
                        kFuryBoltEffect}) {
        cleared.push_back(effect(type));
    }
    Sprite* kept = effect(kEffectViewOverlay);
    Sprite* emitter = make(kObject162List, 500, 500);
    set_value(*emitter, kObject162Kind, kKindElectricTrap);
    Sprite* other = make(kObject162List, 600, 600);
    // A neighbouring kind in the same list, to show that the defeat picks emitters by kind and
    // does not empty the list.
    set_value(*other, kObject162Kind, kKindElectricTrap - 1);
    view->set_position(1280, 720);
    level_frame::TestSoundBank sounds;
    sounds.hear(frames, {78});

    // Called without moving on to the next tick, as the checks below still read the sprites this
    // call destroys and the ones it makes.
    run_vanisher_boss_fight(frames);
    EXPECT_EQ(level_frame::TestSoundBank::heard(), (level_frame::Sounds{{78, 0.8, 0}}));
    EXPECT_EQ(level_frame::TestSoundBank::pans(), (std::vector<double>{0})) << "centred";

    EXPECT_EQ(key(kMeTransforming), 1) << "a puff is on screen";
    EXPECT_TRUE(has(kMeDeath));
    EXPECT_EQ(key(kMeMove3), 0) << "the moves reset";
    EXPECT_EQ(global(frames, kGlobalSlowMotion), 80);
    EXPECT_TRUE(nobel->is_animation("Defeat"));
    EXPECT_EQ(layer_index_of(*nobel), kLayerText);
    for (const Sprite* e : cleared) EXPECT_TRUE(is_destroyed(*e)) << value(*e, kEffectsType);
    // The orb was made at x 300, so 0 shows that it was moved as well as destroyed.
    EXPECT_EQ(cleared[3]->get_x(), 0) << "the orbs are put out of the way";
    EXPECT_FALSE(is_destroyed(*kept));
    EXPECT_TRUE(is_destroyed(*emitter));
    EXPECT_EQ(emitter->exact_x, -64);
    EXPECT_EQ(emitter->exact_y, -64);
    EXPECT_FALSE(is_destroyed(*other));
    // The flash over the view on the HUD: frame 23 the view's size, at 150
    // fading by 400.
    int flashes = 0;
    // The overlay kept above has the flash's type too, so the count of 1 holds only because made()
    // does not list it.
    for (const Sprite* e : made(kEffectsList)) {
        if (value(*e, kEffectsType) != kEffectViewOverlay) continue;
        ++flashes;
        // The first 1280, 720 is the place, taken from the view's position, and the second is the
        // size. They are equal here by the choice of numbers only.
        EXPECT_EQ(seen_effects::seen(*e),
                  (std::vector<double>{1280, 720, kLayerHud, 23, 1280, 720, 150, 400, 0, 255, 255, 255, 255}));
    }
    EXPECT_EQ(flashes, 1);
}

// The whole sequence, tick by tick, from the defeat to the end.
TEST_F(VanisherEndingTest, TheDeathSequenceDropsAndHidesTheBossFadesToBlackAndEndsTheFight) {
    // Two contras, so that an ending which removed just the first would fail.
    const Contra first = contra(600, 1000);
    const Contra second = contra(900, 1000);
    // These sprites are destroyed during the sequence, so their plain pointers cannot be asked
    // afterwards. The followed ones can still say whether the sprite is alive.
    const level_frame::Followed first_body(*first.body), first_sprite(*first.sprite);
    const level_frame::Followed second_body(*second.body), second_sprite(*second.sprite);
    const level_frame::Followed nobel_followed(*nobel);
    progress(frames).insert(kStackSlots, 1);
    set_value(*body, kNpcHealth, 0);

    level_frame::TestSoundBank sounds;
    sounds.hear(frames, {29});
    int lines = 0, quads = 0, fades = 0, puffs = 0, puffs_after_crash = 0;
    // The fade is kept as plain numbers because the loop runs on long after its tick: 13 from
    // seen(), then the type and the view's two coordinates, 16 in all.
    std::vector<double> fade;  // the black fade as seen_effects::seen, its type, and where the view was
    // A puff's place about the sprite: x - 25 + r(51), y - 40 - r(its height).
    random_seed = 21;  // the puffs' draws reach both ends of their ranges
    const int nobel_height = static_cast<int>(nobel->get_scaled_height());
    // The places across lie on both sides of 0, so 0 is a fair start for them. Those upwards are
    // all -40 or less, so the largest has to start far below that.
    double puff_left = 0, puff_right = 0, puff_top = 0, puff_bottom = -1000;
    // y grows downwards, so the lowest place the sprite reaches is its largest y.
    double lowest = nobel->exact_y;
    bool hidden = false, shaken = false;
    int ticks = 0;
    // The sequence is over when the start key is gone. The limit of 1200 is well above the 630
    // ticks expected and only stops a sequence that does not end.
    for (; ticks < 1200 && has(kMeStart); ++ticks) {
        // Read before the root runs, so a puff made in the very tick of the crash does not count
        // as coming after it.
        const bool crashed = has(kMeDeath2) && key(kMeDeath2) >= 650;
        // The puffs, the line and the crash's sound are placed from where the sprite stood before
        // this tick moved it, so its place is noted first.
        const double sprite_x = nobel->exact_x, sprite_y = nobel->exact_y;
        level_frame::TestSoundBank::reset_channels();
        run_vanisher_boss_fight(frames);
        for (const Sprite* e : made(kEffectsList)) {
            const bool puff = e->is_animation("Blue Puff");
            puffs += puff ? 1 : 0;
            puffs_after_crash += puff && crashed ? 1 : 0;
            quads += value(*e, kEffectsType) == 48 ? 1 : 0;  // the stack slots' quads
            if (value(*e, kEffectsCutscene) == 1) {
                ++fades;
                fade = seen_effects::seen(*e);
                fade.insert(fade.end(), {value(*e, kEffectsType), view->exact_x, view->exact_y});
            }
            if (!puff) continue;
            EXPECT_EQ(layer_index_of(*e), kLayerCollisions);
            puff_left = std::min(puff_left, e->exact_x - sprite_x);
            puff_right = std::max(puff_right, e->exact_x - sprite_x);
            puff_top = std::min(puff_top, e->exact_y - sprite_y);
            puff_bottom = std::max(puff_bottom, e->exact_y - sprite_y);
        }
        for (const Sprite* t : made(kTextList)) {
            ++lines;
            EXPECT_EQ(value(*t, kTextLineId), 3049);
            EXPECT_EQ(layer_index_of(*t), kLayerText);
            EXPECT_EQ(t->exact_x, sprite_x - 64) << "up and left of the sprite";
            EXPECT_EQ(t->exact_y, sprite_y - 160);
        }
        // The sprite is destroyed before the loop ends, so it is read only while it is still
        // alive.
        if (nobel_followed.alive(frames)) {
            lowest = std::max(lowest, nobel->exact_y);
            // True in one tick only, the first in which the sprite is hidden, which is the tick of
            // the crash.
            if (!hidden && !nobel->is_visible()) {
                EXPECT_EQ(level_frame::TestSoundBank::heard(), (level_frame::Sounds{{29, 1.25, 0}})) << "the crash";
                EXPECT_EQ(level_frame::TestSoundBank::pans(),
                          (std::vector<double>{sound_pan(frames, sprite_x)}))
                    << "from the sprite";
                EXPECT_EQ(value(*view_camera, kScrollShake), 7) << "the crash's shake, in its tick";
            }
            hidden = hidden || !nobel->is_visible();
        }
        shaken = shaken || value(*view_camera, kScrollShake) == 7;
        next_tick();
    }
    // r(51) gives 0 to 50, so the places run from -25 to 25. Upwards the draw stops one short of
    // the sprite's height, hence the + 1 below. Reaching both ends depends on the seed, so a
    // change in the number of draws may need another one.
    EXPECT_EQ(puff_left, -25);
    EXPECT_EQ(puff_right, 25);
    EXPECT_EQ(puff_bottom, -40);
    EXPECT_EQ(puff_top, -40 - nobel_height + 1);
    EXPECT_GT(puffs, 10);
    EXPECT_EQ(puffs_after_crash, 0);
    EXPECT_EQ(lines, 1) << "the defeat's line is made once";
    EXPECT_GT(lowest, 448 + 100) << "the sprite drops";
    EXPECT_TRUE(hidden);
    EXPECT_TRUE(shaken);
    EXPECT_EQ(quads, 30);
    EXPECT_EQ(fades, 1) << "one black fade";
    // Over the view on the HUD: a view overlay at frame 23 the view's size,
    // tinted black and unseen, its opacity 0 rising by 100.
    ASSERT_EQ(fade.size(), 16u);
    // The view's place is compared with itself at the end, so the real check is at the front: the
    // fade must stand exactly where the view was in that tick.
    EXPECT_EQ(fade, (std::vector<double>{fade[14], fade[15], kLayerHud, 23, 1280, 720, 0, -100, 0, 0, 0, 0, 0,
                                         kEffectViewOverlay, fade[14], fade[15]}));
    // 100 ticks to the line, 300 more to the crash, 110 to the fade, 120 to the end.
    EXPECT_NEAR(ticks, 630, 3);

    EXPECT_FALSE(first_body.alive(frames));
    EXPECT_FALSE(first_sprite.alive(frames));
    EXPECT_FALSE(second_body.alive(frames));
    EXPECT_FALSE(second_sprite.alive(frames));
    EXPECT_FALSE(nobel_followed.alive(frames));
    // The fight's keys are gone and "endit" is there; the root's boss-bar
    // step, which runs after the death sequence in the same tick, puts its
    // "bossmax" back.
    EXPECT_TRUE(has(kEndItCue));
    EXPECT_EQ(key(kEndItCue), 0);
    // Every entry is looked at, so a fight key added later but not cleared at the end fails here
    // under its own name.
    for (const auto& [k, v] : working(frames).table().get_entries()) {
        EXPECT_TRUE(k == "endit" || k == "bossmax") << k;
    }
    EXPECT_FALSE(flag(frames, LevelFlag::kVanisherFight));
}

// Runs the death step alone, not the root, so the boss-bar step does not follow it and the store
// can be seen just as the death leaves it.
TEST_F(VanisherEndingTest, TheLastStepLeavesTheStoreHoldingTheEndAlone) {
    set_key(kMeDeath, 0);
    // Enters the sequence at its last step, with no need to run the hundreds of ticks before it.
    set_key(kMeDeath2, 920);
    // Put in so that its removal can be seen: the death step has to clear this key along with the
    // others, leaving "endit" as the one entry.
    set_key(kBossMax, 1100);
    run_vanisher_death(frames);
    const auto& left = working(frames).table().get_entries();
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].first, "endit");
    EXPECT_EQ(left[0].second, 0);
    EXPECT_TRUE(is_destroyed(*nobel));
    EXPECT_FALSE(flag(frames, LevelFlag::kVanisherFight));
}

}  // namespace vanisher_ending_test
