// The vanisher's vanish countdown, its reveal by hits and its placement
// while wholly faded out, run on the bosses as the move dispatcher runs
// them.
#include <vector>

#include "game/definitions/values/effects.h"
#include "game/definitions/values/object141.h"
#include "tests/game/events/second_stronghold/vanisher_swordbirds_fixture.h"

namespace vanisher_vanishing_test {

using vanisher_swordbirds_test::FightFixture;

// The scene these tests share: one boss standing on floor 1 at x 1000 with a sprite over it, in
// sight, fully lit and patrolling in phase 0. Tests that loop over cases build a fresh arena for
// each one, because the steps under test rewrite the working keys, spawn effects and move the
// boss, and what one case left behind would change the next.
class GoneArena : public FightFixture {
public:
    GoneArena() {
        // Zero here means no leap under way, phase 0 and a boss in sight, so a test writes just
        // the keys its own case turns on.
        for (StoreKey k : {kMeBehave2, kMeMove1, kMeMove2, kMeMove3, kMeMove4, kMeMove5, kMeMove6, kLeapRate,
                           kLeapProgress, kMeInvisible, kMePhase, kMeNearby}) {
            set_key(k, 0);
        }
        set_key(kMeBehave1, kVanisherBehavePatrol);
        set_key(kMeCenter, 1280);
        // Floors are numbered from 1 and index the list below: floor 1 is its first entry, 1184,
        // the height the boss is put at. Changing one without the other would leave the boss off
        // its floor.
        set_key(kMeFloor, 1);
        working(frames).insert_text(kMeFloors, "1184,832,640,448");
        set_key(kMeOpacity, 100);
        set_key(kMeOpacity2, 100);
        b = boss(1000, 1184);
        // The placed EMP is held back while this is 0, so the arena starts with it set and the
        // off-screen case clears it.
        set_value(*b, kNpcOnScreen, 1);
        nobel = sprite(kNobelList, 1000, 1184);
    }
    void run(void (*step)(Frames&)) {
        // The step runs with the NPC list narrowed to the bosses, as it works on the selection it
        // is handed and does not pick the bosses itself.
        narrow(frames, kNpcList, is_stronghold_boss, [&] { step(frames); });
    }
    // The dispatcher's row: the countdown lowered by a tick, then the update.
    void tick_countdown() {
        // The update sees the value after this subtraction, so a test sets its countdown one
        // higher than the value it wants acted on.
        working(frames).subtract(kMeTotalGone, 1);
        run(update_vanisher_totalgone);
    }
    // The transformation puffs made this tick: 1 vanishing, -1 reappearing.
    std::vector<double> puffs() {
        std::vector<double> out;
        for (Sprite* e : made(kEffectsList)) {
            // Other effects share the list, such as bombs, EMP bolts and the untyped ones the
            // tests put on the text layer, so the type is what tells a puff apart.
            if (value(*e, kEffectsType) == 54) out.push_back(value(*e, kEffectsVariable3));
        }
        return out;
    }
    Sprite* b = nullptr;
    Sprite* nobel = nullptr;
};

class VanisherVanishingTest : public ::testing::Test, public GoneArena {};

TEST_F(VanisherVanishingTest, AVisibleBossVanishesOnceItsCountdownReaches1000) {
    // The first tick lowers this to 1001, one short of the threshold, and must make nothing. The
    // second brings it to 1000 and the puff appears.
    set_key(kMeTotalGone, 1002);
    tick_countdown();
    EXPECT_TRUE(puffs().empty());
    // The seed is chosen so that the next r(100) gives 99. The top of the range also pins the size
    // of the range, which a middle value would not.
    random_seed = level_frame::seed_for({{100, 99}});
    // Something already on the text layer, for the puff to go behind.
    const Sprite* on_text = make(kEffectsList, 0, 0, kLayerText);
    tick_countdown();
    EXPECT_EQ(puffs(), std::vector<double>{1});
    EXPECT_EQ(key(kMeTotalGone), 200 + 99) << "gone for 200 + r(100), at its top";
    // The puff over the sprite at the back of the text layer, frame 100 of
    // Default2.
    const Sprite& puff = *made(kEffectsList).at(0);
    EXPECT_EQ(puff.exact_x, nobel->exact_x);
    EXPECT_EQ(puff.exact_y, nobel->exact_y - 48);
    EXPECT_EQ(layer_index_of(puff), kLayerText);
    EXPECT_TRUE(puff.is_animation("Default2"));
    EXPECT_EQ(puff.get_frame(), 100);
    EXPECT_LT(puff.get_index_in_layer(), on_text->get_index_in_layer());
}

TEST_F(VanisherVanishingTest, AnInvisibleBossReturnsInItsWindowInPhasesZeroAndOne) {
    struct Case {
        double phase, left;
        bool returns;
    };
    // After the tick's subtraction the window runs from 0 down to -9: 1 becomes 0 and -8 becomes
    // -9, which both return the boss, while -9 becomes -10 and 2 becomes 1, which both miss it.
    // The phase 2 row has a countdown inside the window, so the phase alone stops it.
    const Case cases[] = {{0, 1, true}, {1, -8, true}, {0, -9, false}, {2, 1, false}, {0, 2, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "phase " << c.phase << ", countdown " << c.left);
        GoneArena a;
        a.set_key(kMeInvisible, 1);
        a.set_key(kMePhase, c.phase);
        a.set_key(kMeTotalGone, c.left);
        random_seed = level_frame::seed_for({{50, 49}});
        const Sprite* on_text = a.make(kEffectsList, 0, 0, kLayerText);
        a.tick_countdown();
        EXPECT_EQ(a.puffs(), c.returns ? std::vector<double>{-1} : std::vector<double>{});
        if (c.returns) {
            EXPECT_EQ(a.key(kMeTotalGone), 1100 + 49) << "shown for 1100 + r(50), at its top";
            // The puff frame 100 of Default2, at the back of the text layer.
            const Sprite& puff = *a.made(kEffectsList).at(0);
            EXPECT_TRUE(puff.is_animation("Default2"));
            EXPECT_EQ(puff.get_frame(), 100);
            EXPECT_LT(puff.get_index_in_layer(), on_text->get_index_in_layer());
        }
    }
}

TEST_F(VanisherVanishingTest, InPhaseThreeTheBossFadesOutAndBackOnItsCountdown) {
    set_key(kMeInvisible, 1);
    set_key(kMePhase, 3);
    // Lowered to 899, this comes out as 300: phase 3 cuts a long countdown short instead of
    // waiting it out.
    set_key(kMeTotalGone, 900);
    tick_countdown();
    EXPECT_EQ(key(kMeTotalGone), 300);
    // The tick takes this to 0, where the opacity's target drops from the arena's 100 to 0.
    set_key(kMeTotalGone, 1);
    tick_countdown();
    EXPECT_EQ(key(kMeOpacity2), 0);
    // This becomes -200, the other end of the dark spell: the target goes back to 100 and a new
    // countdown of 150 + 149 = 299 starts. Phase 3 does it all through the opacity target, so no
    // puff may appear.
    set_key(kMeTotalGone, -199);
    random_seed = level_frame::seed_for({{150, 149}});
    tick_countdown();
    EXPECT_EQ(key(kMeOpacity2), 100);
    EXPECT_EQ(key(kMeTotalGone), 150 + 149) << "lit for 150 + r(150), at its top";
    EXPECT_TRUE(puffs().empty());
}

TEST_F(VanisherVanishingTest, AChargedShotOrAKindTenHitRevealsTheBoss) {
    struct Case {
        double hitby, charge;
        bool reveals;
    };
    // Kind 3 needs a charge of at least 1000, with 999 as the near miss. Kind 10 reveals even at
    // charge 0, and kind 1 does not reveal even at full charge.
    const Case cases[] = {{3, 1000, true}, {3, 999, false}, {10, 0, true}, {1, 1000, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.hitby << ", charge " << c.charge);
        GoneArena a;
        set_value(*a.sprite(kOverlay141List), kOverlayCharge, c.charge);
        a.set_key(kMeInvisible, 1);
        // In phase 2 the countdown does not bring the boss back by itself, so a return here can
        // come only from the hit.
        a.set_key(kMePhase, 2);
        a.set_key(kMeTotalGone, 50);
        set_value(*a.b, kNpcHitBy, c.hitby);
        random_seed = level_frame::seed_for({{100, 99}});
        a.run(check_vanisher_reveal_hits);
        EXPECT_EQ(a.puffs(), c.reveals ? std::vector<double>{-1} : std::vector<double>{});
        // A hit that reveals is used up, so it cannot reveal the boss a second time. One that does
        // not is left in place for whatever else reads it.
        EXPECT_EQ(value(*a.b, kNpcHitBy), c.reveals ? 0 : c.hitby);
        if (c.reveals) {
            EXPECT_EQ(a.key(kMeTotalGone), 1400 + 99) << "shown for 1400 + r(100), at its top";
        }
    }
}

// ---------------------------------------------------------------------------
// The placement.

TEST_F(VanisherVanishingTest, AFloorPlacementPicksTheBombRunOnTheMiddleFloors) {
    for (int floor_roll : {0, 1, 2, 3}) {
        SCOPED_TRACE(floor_roll);
        GoneArena a;
        a.set_key(kMeOpacity, 0);
        a.set_key(kMeOpacity2, 0);
        // The draws are listed in the order the placement makes them: r(70) picks the kind of
        // placement, r(4) the floor less one, r(2) the side. Reordering the rolls in the placement
        // breaks these seeds even if the odds stay the same.
        random_seed = level_frame::seed_for({{70, 1}, {4, floor_roll}, {2, 1}});
        a.run(roll_vanisher_placement);
        const double floor = 1 + floor_roll;
        EXPECT_EQ(a.key(kMeFloor), floor);
        EXPECT_EQ(a.key(kMeBehave1), floor == 2 || floor == 3 ? kVanisherBehaveBombRun : kVanisherBehavePatrol);
        EXPECT_TRUE(a.has(kMePlaced));
        EXPECT_EQ(value(*a.b, kNpcDirection), 1);
        // A side roll of 1 puts the boss 480 left of the center, at 800, facing right with
        // direction 1. A roll of 0, used in the next test, puts it at 1760.
        EXPECT_EQ(value(*a.b, kNpcX), 1280 - 480);
        EXPECT_EQ(value(*a.b, kNpcY), vanisher_floor_y(a.frames, floor));
    }
}

TEST_F(VanisherVanishingTest, APlacementDuringALeapCallsTheLeapOffFirst) {
    set_key(kMeOpacity, 0);
    set_key(kMeOpacity2, 0);
    // A leap half done from (900, 832). If its rate stayed at 1, the leap would go on moving the
    // boss away from the place just chosen.
    set_key(kLeapRate, 1);
    set_key(kLeapProgress, 0.5);
    set_key(kLeapFromX, 900);
    set_key(kLeapFromY, 832);
    random_seed = level_frame::seed_for({{70, 1}, {4, 0}, {2, 0}});
    run(roll_vanisher_placement);
    EXPECT_EQ(key(kLeapRate), 0);
    EXPECT_EQ(value(*b, kNpcX), 1280 + 480);
    EXPECT_EQ(value(*b, kNpcY), 1184);
    // One placement per dark spell.
    set_key(kMeMove6, 3);
    // kMePlaced is still set from the first call, so this one must return without touching the
    // marker value 3, even though the seed would allow another floor placement.
    random_seed = level_frame::seed_for({{70, 1}});
    run(roll_vanisher_placement);
    EXPECT_EQ(key(kMeMove6), 3);
    // It may be placed again once the target rises.
    set_key(kMeOpacity2, 40);
    run(clear_vanisher_placed);
    EXPECT_FALSE(has(kMePlaced));
}

TEST_F(VanisherVanishingTest, ABombRunPlacementDropsABombOnOneRollInFive) {
    // The roll of r(5) and the floor 2 + r(2), each up to its top.
    const struct {
        int bomb_roll, floor_draw;
        double floor;
    } cases[] = {{0, 0, 2}, {1, 0, 2}, {4, 1, 3}};
    for (const auto& c : cases) {
        const int bomb_roll = c.bomb_roll;
        SCOPED_TRACE(bomb_roll);
        GoneArena a;
        a.set_key(kMeOpacity, 0);
        a.set_key(kMeOpacity2, 0);
        a.set_key(kMeInvisible, 1);
        // The run's wait 50 + r(400), or the bomb's 300 + r(100) in its
        // place, from a seed at its top.
        using level_frame::kAnyDraw;
        // An r(70) of 5 leads to the bomb run. The wait is drawn before the bomb roll, so a bomb
        // replaces a wait already made: 300 + 99 = 399 with a bomb, 50 + 399 = 449 without. The
        // replaced draw cannot show in the result, so any value will do for it.
        const level_frame::Draws draws =
            bomb_roll == 0
                ? level_frame::Draws{{70, 5}, {2, c.floor_draw}, {400, kAnyDraw}, {2, 0}, {5, 0}, {100, 99}}
                : level_frame::Draws{{70, 5}, {2, c.floor_draw}, {400, 399}, {2, 0}, {5, bomb_roll}};
        random_seed = level_frame::seed_for(draws);
        a.run(roll_vanisher_placement);
        EXPECT_EQ(a.key(kMeMove4), bomb_roll == 0 ? 300 + 99 : 50 + 399);
        EXPECT_EQ(a.key(kMeBehave1), kVanisherBehaveBombRun);
        EXPECT_EQ(a.key(kMeFloor), c.floor);
        EXPECT_EQ(global(a.frames, kGlobalScratch19), bomb_roll) << "the roll kept";
        EXPECT_EQ(value(*a.b, kNpcX), 1280 + 144);
        int bombs = 0;
        for (Sprite* e : a.made(kEffectsList)) {
            if (value(*e, kEffectsType) != kPhaseHandBombEffect) continue;
            ++bombs;
            // On the sprites' layer, 20 above where the boss is placed.
            EXPECT_EQ((std::vector<double>{e->exact_x, e->exact_y, static_cast<double>(layer_index_of(*e))}),
                      (std::vector<double>{1280 + 144, value(*a.b, kNpcY) - 20, kLayerSprites}));
            EXPECT_TRUE(e->is_animation("Handlebomb 2"));
        }
        EXPECT_EQ(bombs, bomb_roll == 0 ? 1 : 0);
        // Dropping the bomb lights the boss fully at once. Without one it stays dark.
        EXPECT_EQ(a.key(kMeOpacity), bomb_roll == 0 ? 100 : 0);
    }
}

TEST_F(VanisherVanishingTest, APlacedEmpFiresOnlyFromAnOuterFloorOnScreenWithRoom) {
    struct Case {
        const char* what;
        double floor, onscreen;
        int landed;
        bool fires;
    };
    // Each row that must not fire breaks a single condition and meets the others, so a failure
    // points at the check that went wrong. The firing row has one vortex landed, which still
    // leaves room; two do not.
    const Case cases[] = {
        {"outer floor", 4, 1, 1, true},
        {"middle floor", 2, 1, 0, false},
        {"off screen", 1, 0, 0, false},
        {"two landed", 1, 1, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GoneArena a;
        for (int i = 0; i < c.landed; ++i) set_value(*a.sprite(kEffectsList), kEffectsType, kVortexEffect);
        a.set_key(kMeFloor, c.floor);
        a.set_key(kMeMove6, 7);
        set_value(*a.b, kNpcOnScreen, c.onscreen);
        set_global(a.frames, kGlobalScratch11, 0);
        level_frame::TestSoundBank sounds;
        sounds.hear(a.frames, {80});
        a.run(try_vanisher_placed_emp);
        std::vector<Sprite*> bolts;
        for (Sprite* e : a.made(kEffectsList)) {
            if (value(*e, kEffectsType) == kVanisherEmpBoltEffect) bolts.push_back(e);
        }
        // This must be the fatal form, because the checks below read bolts[0], which does not
        // exist if the count is wrong.
        ASSERT_EQ(bolts.size(), c.fires ? 1u : 0u);
        EXPECT_EQ(level_frame::TestSoundBank::heard(),
                  c.fires ? (level_frame::Sounds{{80, 1.4, 0}}) : level_frame::Sounds{});
        EXPECT_EQ(level_frame::TestSoundBank::pans(),
                  c.fires ? std::vector<double>{sound_pan(a.frames, a.b->exact_x)} : std::vector<double>{})
            << "from the boss";
        if (!c.fires) continue;
        // Thrown up harder than the close EMP.
        EXPECT_EQ(value(*bolts[0], kEffectsGravity), -1000);
        EXPECT_EQ(value(*bolts[0], kEffectsMoveSpeed), -4500);
    }
}

}  // namespace vanisher_vanishing_test
