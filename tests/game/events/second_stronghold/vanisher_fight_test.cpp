// The vanisher fight's frame: the start, the root's clock and the steps it
// opens, the move dispatcher's gate, the health phases, the body, the EMP
// bolts, the camera, the developer keys and the defeat's start.
#include <cmath>
#include <vector>

#include "game/definitions/values/mother.h"
#include "game/definitions/values/n_contra.h"
#include "game/definitions/values/object117.h"
#include "game/definitions/values/robin.h"
#include "game/definitions/values/scroll.h"
#include "game/events/enemies/enemies.h"
#include "tests/game/events/second_stronghold/vanisher_swordbirds_fixture.h"

namespace vanisher_fight_test {

using vanisher_swordbirds_test::FightFixture;

// Two bases serve two styles of test: a simple case uses the inherited fixture directly, while a
// table builds a local FightFixture per row, so that keys, sprites and lists changed by one row
// cannot reach the next.
class VanisherFightTest : public ::testing::Test, public FightFixture {
public:
    // The keys the start leaves, the fight past its opening.
    void started(double starting) {
        // The clock is written after the start because the start keeps a key that already exists
        // and lays its own opening value otherwise. Overwriting it here jumps the fight to a
        // chosen moment without running the ticks in between.
        start_vanisher_fight(frames);
        next_tick();
        set_key(kMeStarting, starting);
    }
};

TEST_F(VanisherFightTest, TheStartMakesTheBossAndItsSpriteAndInsertsOnlyAbsentKeys) {
    set_key(kMeBehave1, 3);  // a scene's choice before the start
    set_key(kMeOpacity, 40);
    // The start must not overwrite what a scene has chosen, so the two keys set above come through
    // as 3 and 40, while an absent one such as kMeOpacity2 gets its default of 100. A start that
    // set its keys unconditionally would fail on the first two.
    start_vanisher_fight(frames);

    const auto bosses = made(kNpcList);
    ASSERT_EQ(bosses.size(), 1u);
    const Sprite& boss = *bosses[0];
    EXPECT_EQ(value(boss, kNpcType), kStrongholdBoss);
    EXPECT_EQ(boss.get_x(), 1280);
    EXPECT_EQ(boss.get_y(), 448);
    EXPECT_EQ(layer_index_of(boss), kLayerCollisions);
    EXPECT_EQ(value(boss, kNpcHealth), 1100);
    EXPECT_EQ(value(boss, kNpcMaxHealth), 1100);
    EXPECT_EQ(value(boss, kNpcDirection), 1);
    EXPECT_EQ(value(boss, kNpcDecelerate), 3000);
    EXPECT_FLOAT_EQ(boss.get_scaled_height(), 84);
    EXPECT_EQ(string(boss, kNpcStrWeaknesses), kWeaknessesOpen);
    EXPECT_EQ(string(boss, kNpcStrWeakMulti), "0,-0.66,0,0,-0.66,0,0,0,0,0,0");

    const auto sprites = made(kNobelList);
    ASSERT_EQ(sprites.size(), 1u);
    EXPECT_EQ(sprites[0]->get_x(), 1280);
    EXPECT_EQ(layer_index_of(*sprites[0]), kLayerSprites);
    EXPECT_EQ(sprites[0]->next, player_sprite) << "just behind the player's sprite";
    EXPECT_NE(sprites[0]->flags & FrameObject::kEffectOff, 0u);

    EXPECT_EQ(key(kMeBehave1), 3) << "the scene's behaviour is kept";
    EXPECT_EQ(key(kMeOpacity), 40);
    EXPECT_EQ(key(kMeOpacity2), 100);
    EXPECT_EQ(key(kMeCenter), 1280);
    EXPECT_EQ(key(kMeFloor), 1);
    EXPECT_EQ(key(kMeTotalGone), 1100);
    EXPECT_TRUE(has(kMeStarting));
    EXPECT_TRUE(has(kMeMove6));
    EXPECT_EQ(working(frames).text(kMeFloors), "1184,832,640,448");
    // A missing key and a key holding 0 are different states here: the behaviour's own set-up
    // creates this one, so its presence serves the next test as the sign that a behaviour tick has
    // run.
    EXPECT_FALSE(has(kMeBehave2)) << "the behaviour's keys come with its first tick";
    int bar = 0;
    for (const Sprite* item : made(kHudItemList)) {
        bar += in_range(value(*item, kHudItemKind), kHudKindBossTrail, kHudKindBossBox) ? 1 : 0;
    }
    EXPECT_EQ(bar, 5) << "the boss bar";
}

// One root tick from the start clock: the clock moves before the behaviour
// and the gas test it, after the fading has.
TEST_F(VanisherFightTest, TheStartClockOpensTheFadingTheBehaviourAndTheGasInTurn) {
    // The first field is the clock before the tick and the last is the clock after it. The flags
    // between them say which steps that single tick must have opened.
    struct Case {
        double starting;
        bool fading, behaviour, gas, idle_held;
        double after;
    };
    // Rows sit on the edges. From 79 the fading still sees 79 and stays shut, but the clock then
    // becomes 80 and the behaviour opens; from 80 both run. 149 becomes 150 and opens the gas, 229
    // becomes 230 and holds the idle, and 240 stays at 240, where the clock stops.
    const Case cases[] = {
        {0, false, false, false, false, 1},      {79, false, true, false, false, 80},
        {80, true, true, false, false, 81},      {149, true, true, true, false, 150},
        {229, true, true, true, true, 230},      {240, true, true, true, true, 240},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.starting);
        FightFixture f;
        // A contra whose marker stands too low for the set-up to make it one.
        const FightFixture::Contra contra = f.contra(600, 1300);
        // The starting value of -50 is a probe: it rises to -49 if the contra's idle step has run
        // in this tick and is unchanged if it has not.
        set_value(*contra.sprite, kContraTimer, -50);
        // The marker is put 20 below the sprite's 1300, so the sprite's later height of 1320
        // proves that it was placed from the marker. This is expected in each row, even with the
        // clock at 0.
        set_value(*contra.body, kNpcY, 1320);
        start_vanisher_fight(f.frames);
        f.next_tick();
        f.set_key(kMeStarting, c.starting);
        f.set_key(kMeOpacity, 40);
        set_value(*f.player_sprite, kRobinIdle, 0);
        run_vanisher_boss_fight(f.frames);
        EXPECT_EQ(f.key(kMeStarting), c.after);
        EXPECT_EQ(f.key(kMeOpacity), c.fading ? 100 : 40) << "a boss in sight is opaque once the fading runs";
        // The start leaves this key out, so finding it after the tick means that the behaviour
        // step was entered, whatever value it holds.
        EXPECT_EQ(f.has(kMeBehave2), c.behaviour);
        EXPECT_EQ(f.key(kMeMove2), c.behaviour ? 1 : 0) << "the first behaviour tick patrols";
        EXPECT_EQ(f.key(kMeBehave1), c.behaviour ? 2 : 0);
        EXPECT_EQ(f.key(kMeGas) != 0, c.gas) << "the gas starts at 150";
        EXPECT_EQ(value(*f.player_sprite, kRobinIdle), c.idle_held ? 5 : 0);
        EXPECT_EQ(value(*contra.sprite, kContraTimer), c.gas ? -49 : -50) << "the contras idle from 150 on";
        EXPECT_EQ(contra.sprite->get_y(), 1320) << "the contras' bodies show from the start";
        EXPECT_EQ(f.npcs_of(kVanisherContraNpc).size(), 1u);
    }
}

TEST_F(VanisherFightTest, TheHeldIdleLeavesTheOtherIdleAlone) {
    // 235 lies beyond the 230 at which the previous test sees the idle held. The hold is therefore
    // active in this tick, and a 4 that survives shows that it turns 0 into 5 but does not replace
    // a 4.
    started(235);
    set_value(*player_sprite, kRobinIdle, 4);
    run_vanisher_boss_fight(frames);
    EXPECT_EQ(value(*player_sprite, kRobinIdle), 4);
}

// The phase is worked out outside the gate that a transformation closes. Moving it inside would
// freeze the phase while the boss transforms, though its health may already have crossed a
// threshold.
TEST_F(VanisherFightTest, WhileATransformationRunsNoMoveRunsButThePhaseDoes) {
    for (double transforming : {0.0, 1.0}) {
        SCOPED_TRACE(transforming);
        FightFixture f;
        f.boss(1280, 448, 500, 1100);
        f.set_key(kMeBehave1, 2);
        f.set_key(kMeBehave2, 0);
        f.set_key(kMePhase, 0);
        f.set_key(kMeTransforming, transforming);
        f.set_key(kMeMove1, 0);
        f.set_key(kMeMove2, 0);
        f.set_key(kMeTotalGone, 1100);
        // The behaviour code acts on the boss picked from the NPC list, so it is called inside a
        // narrowing of that list to stronghold bosses, which is how these tests reach steps below
        // the root.
        narrow(f.frames, kNpcList, is_stronghold_boss, [&] { run_vanisher_behaviour(f.frames); });
        EXPECT_EQ(f.key(kMeMove2), transforming == 0 ? 1 : 0) << "the patrol sets itself up";
        EXPECT_EQ(f.key(kMeTotalGone), transforming == 0 ? 1099 : 1100) << "the countdown moves with the moves";
        // 500 of 1100 is about 45 %, which is past the second threshold but short of the third, so
        // the phase goes straight from 0 to 2 in one tick with the transformation on or off.
        EXPECT_EQ(f.key(kMePhase), 2) << "500 of 1100 is below 60 %";
    }
}

TEST_F(VanisherFightTest, TheDispatcherRunsTheRowsOfTheBehaviour) {
    // Behaviours 1 and 3 show by their own key: the opening wait counts its
    // first tick, the bomb run (drawn to run) starts.
    // The countdown after the tick: held in behaviours 1 and 4, lowered
    // by a tick in the hold (which holds it at 1100 first), and turned into
    // the vanish's 200 to 299 on a floor run (a visible boss at 99).
    struct Case {
        double behave, nearby, phase, behave2_after, gone_low, gone_high;
    };
    const Case cases[] = {
        {1, 0, 0, 1, 100, 100},
        {3, -5, 2, 1, 200, 299},
        {5, -5, 1, 0, 1099, 1099},
        {4, -5, 0, 0, 100, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.behave);
        FightFixture f;
        Sprite* b = f.boss(1280, 448);
        set_value(*b, kNpcHitBy, 3);
        // The seed is chosen so that the next draw from a range of 2 gives 1. Pairs of range and
        // result stand in the order in which the code draws, so adding, removing or reordering a
        // draw in the fight upsets the seeds in these tests.
        random_seed = level_frame::seed_for({{2, 1}});
        f.set_key(kMeBehave2, 0);
        f.set_key(kMeMove1, 0);
        f.set_key(kMeMove2, 0);
        f.set_key(kMeBehave1, c.behave);
        f.set_key(kMeNearby, c.nearby);
        f.set_key(kMePhase, c.phase);
        f.set_key(kMeTotalGone, 100);
        f.set_key(kMeOpacity, 100);
        f.set_key(kLeapRate, 0);
        narrow(f.frames, kNpcList, is_stronghold_boss, [&] { run_vanisher_moves(f.frames); });
        EXPECT_EQ(value(*b, kNpcHitBy), 0);
        EXPECT_EQ(f.key(kMeBehave2), c.behave2_after);
        // A negative value climbs by one per dispatcher tick towards 0, so -5 becomes -4. It rests
        // at 0 in the first row, and behaviour 5 leaves it at -5.
        EXPECT_EQ(f.key(kMeNearby), c.nearby < 0 && c.behave != 5 ? c.nearby + 1 : c.nearby);
        EXPECT_GE(f.key(kMeTotalGone), c.gone_low);
        EXPECT_LE(f.key(kMeTotalGone), c.gone_high);
    }
}

TEST_F(VanisherFightTest, TheDispatcherWalksTheHandleBombsAndLandsTheBolts) {
    boss(1280, 448);
    set_key(kMeBehave1, 6);
    set_key(kLeapRate, 1);
    Sprite* bomb = make(kEffectsList, 500, 600, kLayerSprites);
    set_value(*bomb, kEffectsType, kPhaseHandBombEffect);
    // Each bolt carries its target height in kEffectsVariable. This one is at 590 with a target of
    // 600, so it has not arrived and must be left as it is; the next one, at 612, has passed the
    // same target and must land.
    Sprite* falling = make(kEffectsList, 700, 590, kLayerSprites);
    set_value(*falling, kEffectsType, kVanisherEmpBoltEffect);
    set_value(*falling, kEffectsVariable, 600);
    Sprite* landed = make(kEffectsList, 900, 612, kLayerSprites);
    set_value(*landed, kEffectsType, kVanisherEmpBoltEffect);
    set_value(*landed, kEffectsVariable, 600);
    narrow(frames, kNpcList, is_stronghold_boss, [&] { run_vanisher_moves(frames); });

    EXPECT_EQ(value(*bomb, kEffectsVariable2), 2) << "the bomb is run: set up";
    EXPECT_FALSE(is_destroyed(*falling));
    EXPECT_EQ(falling->get_y(), 590);
    EXPECT_TRUE(is_destroyed(*landed));
    // The overshoot of 12 is taken back before the bolt is destroyed, so what is left on the
    // ground appears at 600, the target, and not at 612.
    EXPECT_EQ(landed->get_y(), 600) << "set on its target before it goes";
    std::vector<Sprite*> ground;
    for (Sprite* e : made(kEffectsList)) {
        if (value(*e, kEffectsType) == 70) ground.push_back(e);
    }
    ASSERT_EQ(ground.size(), 1u);
    EXPECT_EQ(value(*ground[0], kEffectsType), 70);
    EXPECT_EQ(ground[0]->get_x(), 900);
    EXPECT_EQ(ground[0]->get_y(), 600);
    EXPECT_EQ(layer_index_of(*ground[0]), kLayerBack);
    EXPECT_FALSE(ground[0]->is_visible()) << "the landed bolt's spot is unseen";
}

TEST_F(VanisherFightTest, ThePhaseFollowsTheHealthShareAndNeverFalls) {
    struct Case {
        double health, phase_before, phase_after;
    };
    // The thresholds count as reached on equality: with a maximum of 1000, 851 keeps phase 0 and
    // 850 gives 1, and 600 already gives 2. Full health with phase 2 stays at 2, so healing does
    // not undo a phase, and a health below zero still gives 3.
    const Case cases[] = {
        {851, 0, 0}, {850, 0, 1}, {600, 0, 2}, {290, 0, 3}, {1000, 2, 2}, {-5, 0, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.health);
        FightFixture f;
        f.boss(1280, 448, c.health, 1000);
        f.set_key(kMePhase, c.phase_before);
        narrow(f.frames, kNpcList, is_stronghold_boss, [&] { update_vanisher_phase(f.frames); });
        EXPECT_EQ(f.key(kMePhase), c.phase_after);
    }
}

TEST_F(VanisherFightTest, TheSpriteFollowsTheRoundedBodyAndShakesRedOnlyInTheHurtWindow) {
    struct Case {
        double vulnerable;
        bool hurt;
    };
    // The hurt window runs from -24 to -10 with both ends included; -25 and -9 are the nearest
    // values outside it. Other tests use -10 and -12 for a hurt boss because they fall inside.
    for (const Case c : {Case{-10, true}, Case{-24, true}, Case{-25, false}, Case{-9, false}}) {
        SCOPED_TRACE(c.vulnerable);
        FightFixture f;
        Sprite* s = f.sprite(kNobelList);
        // The object is made at 0, 0 while its values hold the real place, so the coordinates
        // checked below can come only from the copy this step makes: 1300.5 rounds up to 1301 and
        // 640.4 down to 640.
        Sprite* b = f.boss(0, 0);
        set_value(*b, kNpcX, 1300.5);
        set_value(*b, kNpcY, 640.4);
        set_value(*b, kNpcDirection, 0);
        set_value(*b, kNpcVulnerable, c.vulnerable);
        // The shake r(17) - 8 each way: from a seed at the tops of both draws.
        random_seed = level_frame::seed_for({{2 * kBodyShake + 1, 2 * kBodyShake}, {2 * kBodyShake + 1, 2 * kBodyShake}});
        // Beyond testing for the defeat, this call turns the body, rounds its position on to the
        // object and makes the sprite follow, in that order. The sprite's place and mirroring
        // depend on the two steps before it.
        narrow(f.frames, kNpcList, is_stronghold_boss, [&] { check_vanisher_defeat(f.frames); });
        EXPECT_EQ(value(*b, kNpcDirection), 1) << "turned before the sprite is mirrored";
        EXPECT_EQ(b->get_x(), 1301);
        EXPECT_EQ(b->get_y(), 640);
        EXPECT_FLOAT_EQ(s->get_scaled_width(), 2 * kPlaceholderImageSize);
        // With both draws at their top of 16, less 8, the shake is +8 each way and the sprite
        // stands at 1309, 648. The body itself stays at 1301, 640, so the shaking does not move
        // what is hit.
        if (c.hurt) {
            EXPECT_EQ(s->exact_x, 1301 + kBodyShake);
            EXPECT_EQ(s->exact_y, 640 + kBodyShake);
            EXPECT_EQ(s->blend_color.g, 0);
        } else {
            EXPECT_EQ(s->exact_x, 1301);
            EXPECT_EQ(s->exact_y, 640);
            EXPECT_EQ(s->blend_color.g, 255);
        }
    }
}

TEST_F(VanisherFightTest, TheKnockedBodyLiesFlat) {
    struct Case {
        double behave, move2, height;
    };
    // The flat height of 48 needs both conditions, behaviour 4 and a started second move key. The
    // other rows break one condition each and must keep the standing height of 84.
    for (const Case c : {Case{4, 1, 48}, Case{4, 0, 84}, Case{2, 1, 84}}) {
        FightFixture f;
        Sprite* b = f.boss(1280, 448);
        f.set_key(kMeBehave1, c.behave);
        f.set_key(kMeMove2, c.move2);
        narrow(f.frames, kNpcList, is_stronghold_boss, [&] { check_vanisher_defeat(f.frames); });
        EXPECT_FLOAT_EQ(b->get_scaled_height(), c.height);
    }
}

TEST_F(VanisherFightTest, TheCameraHoldsTheCentreAndFollowsThePlayerBetweenItsBounds) {
    struct Case {
        const char* what;
        double scroll, cutscene, player_y;
        bool held;
        double slide_y;
    };
    // The view runs from 200 to 1300: slidey lies from 264 to 1172.
    const Case cases[] = {
        {"the player's height", 0, 0, 700, true, 652},
        {"held above the bottom", 0, 0, 1250, true, 1172},
        {"held below the top", 0, 0, 280, true, 264},
        {"released", 1, 0, 700, false, 0},
        {"in a scene", 0, 1, 700, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FightFixture f;
        // Setting the start and centre keys by hand is enough for the root to run its camera step
        // here, so the table does without the whole start of the fight.
        f.set_key(kMeStart, 0);
        f.set_key(kMeCenter, 1280);
        f.set_key(kMeScroll, c.scroll);
        set_value(*f.view_camera, kScrollTop, 200);
        set_value(*f.view_camera, kScrollBottom, 1300);
        set_value(*f.player, kMotherCutscene, c.cutscene);
        f.player->set_y(c.player_y);
        run_vanisher_boss_fight(f.frames);
        EXPECT_EQ(value(*f.view, kReferenceCameraHeld), c.held ? 1 : 0);
        EXPECT_EQ(value(*f.view_camera, kScrollSlideX), c.held ? 1280 : 0);
        EXPECT_EQ(value(*f.view_camera, kScrollSlideY), c.slide_y);
    }
}

TEST_F(VanisherFightTest, TheDeveloperKeysNeedDeveloperModeAndAllButUNeedLeftShift) {
    struct Case {
        const char* what;
        double developer;
        bool shift;
        int key;
        bool bomb;
        double behave1, floor;
    };
    const Case cases[] = {
        {"U drops a handle bomb", 1, false, SDLK_u, true, 0, 1},
        {"3 starts the patrol", 1, true, SDLK_3, false, 2, 1},
        {"not without Shift", 1, false, SDLK_3, false, 0, 1},
        {"4 puts the boss on floor 2", 1, true, SDLK_4, false, 0, 2},
        {"nothing outside developer mode", 0, true, SDLK_u, false, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FightFixture f;
        f.set_key(kMeBehave1, 0);
        start_vanisher_fight(f.frames);
        f.next_tick();
        Sprite* b = f.npcs_of(kStrongholdBoss).at(0);
        // Facing left makes the side visible in the result: the boss is put 144 from the centre
        // against its facing, so -1 must give 1280 + 144 = 1424. The height of 832 is the second
        // entry of the floors list.
        set_value(*b, kNpcDirection, -1);
        // The 5 is a marker for the reset. The Shift keys clear it to 0 before they act, while U,
        // an unshifted 3 and a key outside developer mode leave it alone.
        f.set_key(kMeMove2, 5);
        f.frames.mouse_x = 333;
        f.frames.mouse_y = 444;
        set_global(f.frames, kGlobalDeveloperMode, c.developer);
        f.key_press(c.key, c.shift);
        run_vanisher_boss_fight(f.frames);
        int bombs = 0;
        for (const Sprite* e : f.made(kEffectsList)) {
            if (value(*e, kEffectsType) != kPhaseHandBombEffect) continue;
            ++bombs;
            EXPECT_EQ(e->get_x(), 333);
            EXPECT_EQ(e->get_y(), 444);
            EXPECT_EQ(layer_index_of(*e), kLayerSprites);
            EXPECT_TRUE(e->is_animation("Handlebomb 2"));
        }
        EXPECT_EQ(bombs, c.bomb ? 1 : 0);
        EXPECT_EQ(f.key(kMeBehave1), c.behave1);
        EXPECT_EQ(f.key(kMeFloor), c.floor);
        const bool reset = c.shift && c.developer == 1;
        EXPECT_EQ(f.key(kMeMove2), reset ? 0 : 5) << "the shifted keys reset the moves first";
        if (c.floor == 2) {
            EXPECT_EQ(b->exact_x, 1280 + 144) << "beside the centre, behind its facing";
            EXPECT_EQ(b->exact_y, 832);
            EXPECT_EQ(value(*b, kNpcX), 1424);
            EXPECT_EQ(value(*b, kNpcY), 832);
        }
    }
}

TEST_F(VanisherFightTest, TheDefeatStartsOnceAndTheDeathSequenceRunsFromTheNextTick) {
    Sprite* s = sprite(kNobelList, 1280, 448);
    // A faint sprite to begin with, so that the full 255 checked below shows that the defeat makes
    // the boss opaque again.
    s->blend_color.a = 80;
    Sprite* b = boss(1280, 448, 0);
    set_key(kMeStart, 0);
    // With the clock already at its end, the opening steps of the fight cannot be the reason for
    // anything seen in this tick.
    set_key(kMeStarting, 240);
    set_value(*b, kNpcX, 900);  // where the body would move, were it alive
    run_vanisher_boss_fight(frames);
    EXPECT_TRUE(has(kMeDeath));
    EXPECT_TRUE(has(kMeDeath2));
    EXPECT_TRUE(has(kMeDeath3));
    EXPECT_TRUE(s->is_animation("Defeat")) << "the defeat started";
    EXPECT_EQ(global(frames, kGlobalSlowMotion), 80);
    EXPECT_EQ(b->get_x(), 1280) << "a beaten body is no longer placed";
    // Counts the puffs created in the current tick. Each tick of the death sequence's first stage
    // adds one, so the number tells whether that stage has run.
    const auto puffs = [&] {
        int n = 0;
        for (const Sprite* e : made(kEffectsList)) n += e->is_animation("Blue Puff") ? 1 : 0;
        return n;
    };
    EXPECT_EQ(puffs(), 1) << "the sequence's first tick is the defeat's own";
    EXPECT_EQ(key(kMeDeath2), 1);
    EXPECT_EQ(layer_index_of(*s), kLayerText);
    EXPECT_EQ(s->blend_color.a, 255);
    EXPECT_NE(s->flags & FrameObject::kEffectOff, 0u);

    next_tick();
    // The marks left by the defeat's start, the slow motion and the animation, are wiped by hand.
    // If the start ran a second time it would put them back, so finding them still wiped proves
    // that it ran once.
    set_global(frames, kGlobalSlowMotion, 0);
    restart_animation(*s, "Default");
    set_key(kMeDeath, 1);  // a later stage of the sequence
    run_vanisher_boss_fight(frames);
    EXPECT_EQ(global(frames, kGlobalSlowMotion), 0) << "started once";
    EXPECT_TRUE(s->is_animation("Default"));
    EXPECT_EQ(puffs(), 0) << "the sequence waits while the stage is not 0";
    EXPECT_EQ(key(kMeDeath2), 1);
}

}  // namespace vanisher_fight_test
