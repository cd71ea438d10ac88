// The vanisher fight's contras: their set-up from the room's markers, the
// idle rolls, the hold in the boss's hands, the hurt that knocks one out of
// them, the flight, the landing with stars and the seat.
#include <cmath>
#include <vector>

#include "game/definitions/values/demo.h"
#include "game/definitions/values/scroll.h"
#include "game/events/enemies/enemies.h"
#include "tests/game/events/second_stronghold/vanisher_swordbirds_fixture.h"

namespace vanisher_contras_test {

using vanisher_swordbirds_test::FightFixture;

// The fight under way, on the bottom floor, with the keys a release
// changes at 7.
class ContraRoom : public FightFixture {
public:
    // The contra tests start here rather than from the fight's own opening, so each key a contra
    // step reads has to be given a value by hand.
    ContraRoom() {
        // Contras idle only once this clock has reached 150, so 240 leaves them free to act from
        // the first step. A test of the wait before that sets the key back itself.
        set_key(kMeStarting, 240);
        set_key(kMeBehave1, kVanisherBehavePatrol);
        // 7 is a marker: a release resets some of these keys to 0, so a key still at 7 was left
        // alone. Starting them at 0 would hide the difference.
        for (StoreKey k : {kMeBehave2, kMeMove1, kMeMove2, kMeMove3, kMeTotalGone}) set_key(k, 7);
        set_key(kMeFloor, 1);
    }
    // One pass of the root's two contra steps over every contra, then the
    // next tick.
    void step() {
        // The first step finishes for every contra before the body step starts for any of them. A
        // knock is made in the body step, so the flight it leads to is first seen on the following
        // call of step().
        each_instance_where(frames, kNpcList, is_vanisher_contra, [&](Sprite& c) { run_vanisher_contra(frames, c); });
        each_instance_where(frames, kNpcList, is_vanisher_contra,
                            [&](Sprite& c) { run_vanisher_contra_body(frames, c); });
        next_tick();
    }
    // State and timer live on the marker sprite, while health, speed and direction live on the
    // body. Leaving out the timer puts it back to 0, so pass it when a state has to be entered
    // part way through.
    void set_state_of(const Contra& c, double state, double timer = 0) {
        set_value(*c.sprite, kContraState, state);
        set_value(*c.sprite, kContraTimer, timer);
    }
    static double state(const Sprite& s) { return value(s, kContraState); }
    static double timer(const Sprite& s) { return value(s, kContraTimer); }
    std::vector<Sprite*> stars() { return effects_of(kEnemyStarsEffect); }
};

// A test can use the room it inherits or build its own ContraRoom. The tests that loop over cases
// do the latter, so no contra, key or timer carries over from one case to the next.
class VanisherContrasTest : public ::testing::Test, public ContraRoom {};

// ---------------------------------------------------------------------------
// The set-up.

TEST_F(VanisherContrasTest, EveryMarkerAboveTheLineGetsAContraAndTheLowActorsGo) {
    Sprite* high = sprite(kContraList, 600, 0);
    // 1193.9 lies just above the line at 1194, so this marker counts, and its body must stand at
    // 1193. Rounding instead of truncating would give 1194 and fail below.
    high->set_position(600, 1193.9);
    sprite(kContraList, 900, 1194);
    Sprite* unselected = sprite(kContraList, 1500, 800);
    // With nothing selected, two bodies can come only from a walk over the whole list. A spawn
    // that went by the current selection would make none.
    frames.list(kContraList).select_none();
    // Ids 7 and 8 sit on either side of the limit: the set-up removes the first actor and leaves
    // the second.
    Sprite* actor7 = make(kDemoList, 0, 0);
    set_value(*actor7, kDemoId, 7);
    Sprite* actor8 = make(kDemoList, 0, 0);
    set_value(*actor8, kDemoId, 8);

    spawn_vanisher_contras(frames);

    EXPECT_TRUE(is_destroyed(*actor7));
    EXPECT_FALSE(is_destroyed(*actor8));
    const std::vector<Sprite*> bodies = made(kNpcList);
    ASSERT_EQ(bodies.size(), 2u) << "none for the marker on the line";
    // The body keeps its marker's fixed value, and this is the link by which the contra steps find
    // the sprite that belongs to a body.
    EXPECT_EQ(value(*bodies[0], kNpcVariable), high->get_fixed_value());
    EXPECT_EQ(value(*bodies[1], kNpcVariable), unselected->get_fixed_value()) << "whatever is selected";
    const Sprite& b = *bodies[0];
    EXPECT_EQ(b.get_x(), 600);
    EXPECT_EQ(b.get_y(), 1193) << "truncated";
    EXPECT_EQ(layer_index_of(b), kLayerCollisions);
    const struct {
        int k;
        double v;
    } values[] = {{kNpcType, kVanisherContraNpc}, {kNpcEnabled, 1},   {kNpcDirection, 1},   {kNpcDeathStyle, 2},
                  {kNpcMaxSpeed, 50},             {kNpcMaxHealth, 1100}, {kNpcHealth, 1100}, {kNpcDecelerate, 4000},
                  {kNpcWidth, 32},                {kNpcHeight, 96},   {kNpcUsurper, 1},     {kNpcUsurperLive, 1}};
    for (const auto& v : values) EXPECT_EQ(value(b, v.k), v.v) << "value " << v.k;
    EXPECT_EQ(string(b, kNpcStrWeakMulti), "0,0,0,3,0,3,0,1,1,1,0");
    EXPECT_EQ(string(b, kNpcStrWeaknesses), kWeaknessesOpen);
    EXPECT_FLOAT_EQ(b.get_scaled_width(), 32);
    EXPECT_FLOAT_EQ(b.get_scaled_height(), 96);
}

// ---------------------------------------------------------------------------
// Idle.

TEST_F(VanisherContrasTest, AnIdleContraRollsEachTickToWalkOrTurnAndThenPauses) {
    struct Case {
        int roll;
        double moving, direction, timer;
        const char* pose;
    };
    // Roll 1 starts a walk and 5 turns the contra from 1 to -1, and both then pause from -100.
    // Rolls 0 and 299 do neither, and the timer takes the roll itself, 0 or 299.
    const Case cases[] = {
        {1, 1, 1, -100, "Gas Walk"},
        {5, 0, -1, -100, "Gas"},
        {0, 0, 1, 0, "Gas"},
        {299, 0, 1, 299, "Gas"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.roll);
        ContraRoom f;
        const Contra who = f.contra(600, 1000);
        // The seed is chosen for draws in this order: the roll of 300, then r(6) for the pose's
        // speed, which at 5 gives 9 + 5 = 14. Another draw put between them in the step would
        // upset these cases.
        random_seed = level_frame::seed_for({{300, c.roll}, {6, 5}});
        f.step();
        EXPECT_EQ(value(*who.body, kNpcMoving), c.moving);
        EXPECT_EQ(value(*who.body, kNpcDirection), c.direction);
        EXPECT_EQ(state(*who.sprite), kContraIdle);
        EXPECT_EQ(timer(*who.sprite), c.timer);
        EXPECT_TRUE(who.sprite->is_animation(c.pose));
        if (c.moving == 0) {
            EXPECT_FLOAT_EQ(who.sprite->speed, 14) << "9 and r(6) at its top";
        }
    }
}

TEST_F(VanisherContrasTest, APausingContraCountsUpAndNothingIdlesBeforeTheGas) {
    const Contra who = contra(600, 1000);
    // 149 is one short of the start of idling, so neither the timer nor the pose may change. At
    // 150, further down, both do.
    set_key(kMeStarting, 149);
    set_value(*who.sprite, kContraTimer, -50);
    step();
    EXPECT_EQ(timer(*who.sprite), -50);
    EXPECT_TRUE(who.sprite->is_animation("Default"));

    set_key(kMeStarting, 150);
    set_value(*who.sprite, kContraTimer, -100);
    step();
    EXPECT_EQ(timer(*who.sprite), -99);
    EXPECT_TRUE(who.sprite->is_animation("Gas")) << "it idles while it pauses";
    // One tick would take -0.5 to 0.5, past the end of the pause. It is held at 0 so that the roll
    // still happens, and 42, being neither the walk nor the turn, is stored as it is.
    set_value(*who.sprite, kContraTimer, -0.5);
    random_seed = level_frame::seed_for({{300, 42}});
    step();
    EXPECT_EQ(timer(*who.sprite), 42) << "held at 0, then rolled in the same tick";
}

// Both steps look the marker up first and must leave the body alone when there is none, as state,
// timer and pose all live on the marker.
TEST_F(VanisherContrasTest, AContraWhoseMarkerIsGoneRunsNothing) {
    const Contra who = contra(600, 1000);
    // This value breaks the link between the body and its marker. The 700 in the next line differs
    // from where the body stands, so a body step that still ran would show as a move.
    set_value(*who.body, kNpcVariable, 12345);
    set_value(*who.body, kNpcX, 700);
    set_value(*who.sprite, kContraTimer, -100);
    step();
    EXPECT_EQ(timer(*who.sprite), -100);
    EXPECT_EQ(who.body->get_x(), 600) << "not even its body moves";
    EXPECT_EQ(who.sprite->get_x(), 600);
}

// ---------------------------------------------------------------------------
// Held by the boss.

TEST_F(VanisherContrasTest, AGrabbedContraIsHeldInFrontOfTheBossUntilItLetsGo) {
    Sprite* nobel = sprite(kNobelList, 1000, 832);
    // A negative width mirrors the boss to face left, so the hold goes to the left side: x is 1000
    // - 54 = 946 and the direction -1.
    set_width(*nobel, -64);
    const Contra who = contra(600, 832);
    set_state_of(who, kContraGrabbed);
    set_key(kMeBehave1, kVanisherBehaveHold);
    set_value(*who.body, kNpcMoving, 1);
    // The boss is brought to the front first, so the order checked below has to come from the
    // contra's step and not from the order in which the sprites were made.
    nobel->move_to_front();
    // Only the first step is run here, without the body step, so the position and direction
    // checked are the ones the hold itself writes.
    run_vanisher_contra(frames, *who.body);
    EXPECT_EQ(value(*who.body, kNpcMoving), 0);
    EXPECT_EQ(value(*who.body, kNpcDirection), -1) << "facing as the boss";
    EXPECT_EQ(who.body->get_x(), 1000 - 54);
    EXPECT_EQ(value(*who.body, kNpcX), 1000 - 54);
    EXPECT_EQ(who.sprite->prev, nobel) << "the boss just behind it";
    EXPECT_TRUE(who.sprite->is_animation("Grabbed"));
    EXPECT_EQ(state(*who.sprite), kContraGrabbed);

    // Against a wall the body stays where it last stood free.
    Sprite* wall = make(89, 900, 600, kLayerCollisions);
    wall->set_width(200);
    wall->set_height(400);
    // From 960 the hold would put the body at 960 - 54 = 906, where the wall is, so it keeps the
    // 946 of the step before.
    nobel->set_x(960);
    run_vanisher_contra(frames, *who.body);
    EXPECT_EQ(value(*who.body, kNpcX), 1000 - 54);
    EXPECT_EQ(who.body->get_x(), 1000 - 54);

    // The contra is not told of the release: it sees that the boss's behaviour is no longer the
    // hold and goes back to idle by itself.
    set_key(kMeBehave1, kVanisherBehavePatrol);
    run_vanisher_contra(frames, *who.body);
    EXPECT_EQ(state(*who.sprite), kContraIdle) << "let go";
    EXPECT_TRUE(who.sprite->is_animation("Grabbed")) << "the pose is set once more in that tick";
}

// ---------------------------------------------------------------------------
// Hurt and knocked.

TEST_F(VanisherContrasTest, AHurtShakesTheContraRedAndIsKeptInTheProgressOnce) {
    const Contra who = contra(600, 1000);
    // 1050 is above 1000, the top of the band in which a hurt knocks the contra over, so this hurt
    // may only shake and tint it.
    set_value(*who.body, kNpcHealth, 1050);
    set_value(*who.body, kNpcVulnerable, kEnemyHurt);
    // The step has to open the weaknesses again by itself, which would not show if they were open
    // from the start.
    set_string(*who.body, kNpcStrWeaknesses, kWeaknessesDeflectAll);
    // A pausing contra makes no idle roll. Without the pause that roll would come among the draws
    // and the seed below would no longer give the shake.
    set_value(*who.sprite, kContraTimer, -100);
    set_value(*who.body, kNpcDirection, 0);
    // Shaken by up to kBodyShake each way, y drawn first, after one draw of
    // the tick's before it: here both tops.
    const int spread = 2 * kBodyShake + 1;
    // The top draw of each shake is 2 * kBodyShake, and taking kBodyShake off it leaves the full
    // shift to the right and down that is checked below.
    random_seed = level_frame::seed_for({{1, 0}, {spread, spread - 1}, {spread, spread - 1}});
    step();
    EXPECT_EQ(who.sprite->blend_color.g, 0);
    EXPECT_EQ(value(*who.body, kNpcDirection), 1) << "facing nowhere, it faces right";
    EXPECT_EQ(who.sprite->exact_x, 600 + kBodyShake);
    EXPECT_EQ(who.sprite->exact_y, 1000 + kBodyShake);
    EXPECT_TRUE(progress(frames).has(kShotAContra));
    EXPECT_EQ(progress(frames).number(kShotAContra), 0);
    EXPECT_EQ(value(*who.body, kNpcHealth), 1050) << "a lesser hurt does not knock it";
    EXPECT_EQ(state(*who.sprite), kContraIdle);
    EXPECT_EQ(string(*who.body, kNpcStrWeaknesses), kWeaknessesOpen);

    // The step inserts 0, so a 3 that outlives the second hurt shows that an entry already there
    // is kept.
    progress(frames).set(kShotAContra, 3);
    set_value(*who.body, kNpcVulnerable, -1);
    step();
    EXPECT_EQ(who.sprite->blend_color.g, 255) << "white again once the hurt has passed";
    EXPECT_EQ(who.sprite->exact_x, 600);
    set_value(*who.body, kNpcVulnerable, kEnemyHurt);
    step();
    EXPECT_EQ(progress(frames).number(kShotAContra), 3) << "inserted, never set";
}

TEST_F(VanisherContrasTest, AHurtIntoTheKnockBandKnocksTheContraAwayFromThePlayer) {
    struct Case {
        double health_before, health_after, height;
        bool knocked;
    };
    // The band is above 500 and up to 1000: 1001 is still outside it, 1000 and 600 both drop to
    // 500, and 500 itself does nothing. As a knock leaves the health at 500, it cannot set off
    // another.
    const Case cases[] = {{1001, 1001, 96, false}, {1000, 500, 8, true}, {600, 500, 8, true}, {500, 500, 8, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.health_before);
        ContraRoom f;
        level_frame::TestSoundBank sounds;
        sounds.hear(f.frames, {63});
        const Contra who = f.contra(600, 1000);
        set_value(*who.sprite, kContraTimer, -100);
        set_value(*who.body, kNpcHealth, c.health_before);
        f.step();
        EXPECT_EQ(level_frame::TestSoundBank::heard(),
                  c.knocked ? (level_frame::Sounds{{63, 0.6, -2}}) : level_frame::Sounds{}) << "the knock";
        EXPECT_EQ(level_frame::TestSoundBank::pans(),
                  c.knocked ? std::vector<double>{sound_pan(f.frames, who.body->exact_x)} : std::vector<double>{})
            << "from the contra's body";
        EXPECT_EQ(value(*who.body, kNpcHealth), c.health_after);
        EXPECT_FLOAT_EQ(who.body->get_scaled_height(), c.height);
        EXPECT_EQ(state(*who.sprite), c.knocked ? kContraKnocked : kContraIdle);
        EXPECT_EQ(global(f.frames, kGlobalHitPause), c.knocked ? 8 : 0);
        // The rest is about the flight, which only a knocked contra has.
        if (!c.knocked) continue;
        EXPECT_EQ(string(*who.body, kNpcStrWeakMulti), kWeaknessesPassThrough);
        EXPECT_EQ(timer(*who.sprite), 0);

        // The player stands left of it (at 500): it flies up and right.
        f.step();
        // It faces the player on its left while it flies to the right, so the direction cannot be
        // used to tell which way it is moving.
        EXPECT_EQ(value(*who.body, kNpcDirection), -1);
        EXPECT_EQ(value(*who.body, kNpcSpeed2), -550);
        EXPECT_EQ(value(*who.body, kNpcAir), 1);
        EXPECT_EQ(timer(*who.sprite), 1);
        EXPECT_TRUE(who.sprite->is_animation("Knock Flip"));
        f.step();
        // The launch tick only sets the speeds, and the move comes one tick later: 350 pixels a
        // second is 350 / 60, about 5.83, for one tick.
        EXPECT_NEAR(value(*who.body, kNpcX), 600 + 350.0 / 60, 1e-9);
        EXPECT_EQ(timer(*who.sprite), 1) << "in the air";
    }
}

TEST_F(VanisherContrasTest, AGrabbedContraThatIsShotReleasesTheBossInTheSameTick) {
    struct Case {
        double behave1, floor, move1;
        bool released;
    };
    // Behaviour 5 is released to 2, with move 0 on floor 1 and move 1 on floor 3. Under behaviour
    // 2 there is nothing to let go, so every key stays as it was.
    const Case cases[] = {{5, 1, 0, true}, {5, 3, 1, true}, {2, 1, 7, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.floor);
        ContraRoom f;
        f.sprite(kNobelList, 1000, 832);
        const Contra who = f.contra(600, 832);
        f.set_state_of(who, kContraGrabbed);
        f.set_key(kMeBehave1, c.behave1);
        f.set_key(kMeFloor, c.floor);
        // 900 is inside the knock band, so the health alone sets off the knock, with no hurt mark
        // on the body.
        set_value(*who.body, kNpcHealth, 900);
        // Only the body step runs, which shows that the knock and the release both happen in it
        // and do not wait for the contra's first step on the next tick.
        each_instance_where(f.frames, kNpcList, is_vanisher_contra,
                            [&](Sprite& b) { run_vanisher_contra_body(f.frames, b); });
        EXPECT_EQ(state(*who.sprite), kContraKnocked);
        EXPECT_EQ(f.key(kMeBehave1), c.released ? 2 : c.behave1);
        EXPECT_EQ(f.key(kMeMove1), c.move1);
        EXPECT_EQ(f.key(kMeBehave2), c.released ? 0 : 7);
        EXPECT_EQ(f.key(kMeTotalGone), c.released ? 1001 : 7);
        EXPECT_EQ(f.key(kMeMove3), c.released ? 0 : 7) << "the moves reset";
    }
}

TEST_F(VanisherContrasTest, AKnockedContraLandsWithStarsLiesAndSitsUp) {
    const Contra who = contra(600, 1000);
    // The stars carry the id of the body they circle, which is how the seat at the end finds the
    // right ones to remove.
    set_value(*who.body, kNpcId, 42);
    // 500 is just below the knock band, so the body step does not knock the contra again while it
    // lies there.
    set_value(*who.body, kNpcHealth, 500);
    // Timer 1 is the flight, where the count is held while the body is in the air. With the air
    // value at 0 as well, the next step is the landing.
    set_state_of(who, kContraKnocked, 1);
    set_value(*who.body, kNpcAir, 0);
    level_frame::TestSoundBank sounds;
    sounds.hear(frames, {24, 63});
    // Read before the step, because the sounds are panned from where the sprite stood on landing
    // and the step may move it.
    const double landing_x = who.sprite->exact_x;
    step();
    EXPECT_EQ(level_frame::TestSoundBank::heard(), (level_frame::Sounds{{24, 2, -3}, {63, 1, 0}})) << "the landing";
    EXPECT_EQ(level_frame::TestSoundBank::pans(),
              (std::vector<double>{sound_pan(frames, landing_x), sound_pan(frames, landing_x)}))
        << "from where the contra's sprite stood as it landed";
    EXPECT_EQ(timer(*who.sprite), 3) << "landed at 2 and counted in the same tick";
    ASSERT_EQ(stars().size(), 1u);
    const Sprite& s = *stars()[0];
    EXPECT_EQ(value(s, kEffectsVariable2), 42);
    EXPECT_EQ(s.get_x(), who.body->get_x());
    EXPECT_EQ(s.get_y(), 1000 - 64);
    EXPECT_TRUE(s.is_animation("Stars"));
    EXPECT_EQ(s.next, who.sprite) << "just behind the contra";
    EXPECT_EQ(value(*view_camera, kScrollShake), 6);
    EXPECT_EQ(value(*view_camera, kScrollShakeVel), 12);
    EXPECT_TRUE(who.sprite->is_animation("Stills"));
    EXPECT_EQ(who.sprite->get_frame(), 4);

    // Other stars stay: those of another body.
    Sprite* others = make(kEffectsList, 0, 0, kLayerFront);
    set_value(*others, kEffectsType, kEnemyStarsEffect);
    set_value(*others, kEffectsVariable2, 43);
    // Skips most of the time on the floor: 798 counts to 799, and the tick after that reaches 800,
    // where the contra sits up and the timer jumps to 2000.
    set_value(*who.sprite, kContraTimer, 798);
    step();
    EXPECT_EQ(timer(*who.sprite), 799);
    EXPECT_EQ(stars().size(), 2u);
    step();
    EXPECT_EQ(timer(*who.sprite), 2000) << "seated";
    EXPECT_TRUE(who.sprite->is_animation("Sit"));
    EXPECT_EQ(who.sprite->get_frame(), 3);
    EXPECT_FLOAT_EQ(who.sprite->speed, 7);
    // The seat removes the stars with id 42 and leaves those with 43, so one contra getting up
    // does not clear the stars of another.
    ASSERT_EQ(stars().size(), 1u);
    EXPECT_EQ(stars()[0], others);
    step();
    EXPECT_EQ(timer(*who.sprite), 2000) << "for good";
}

}  // namespace vanisher_contras_test
