/*
 * Exercises the ground stage of the carver fight, in which the player shoves the machine back
 * while the companion throws a sword at its weak point. One step, run through act(), holds the
 * player, moves the machine through its behaviours, and carries the sword, the companion and the
 * camera along. kBehave names the machine's behaviour, kAdd counts the time within it, kShoved is
 * the speed left in a lurch and kShoves counts the shoves landed. A sword strike stuns the
 * machine, a charged shove during the stun makes it recoil, and both stun and recoil end in a new
 * advance, which also knocks the sword loose.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "game/definitions/values/demo.h"
#include "game/definitions/values/object141.h"
#include "game/definitions/values/randoms.h"
#include "game/definitions/values/scroll.h"
#include "tests/game/events/forest/carver_stage_fixture.h"

namespace carver_ground_test {

using carver_stage_test::CarverStageFixture;

class CarverGroundTest : public ::testing::Test, public CarverStageFixture {
protected:
    CarverGroundTest() {
        // The keys are made at 0 first; kDigAttack and kElroSword then get the values they have at
        // the start of a fight, so only kShoved stays at 0.
        for (StoreKey k : {kShoved, kDigAttack, kElroSword}) w.insert(k, 0);
        w.set(kDigAttack, 25);
        w.set(kElroSword, 1);
        w.set(kAct, 1000);
        w.set(kBehave, -1);
        // Mode 1 and weapon 0 are also what the companion returns to after picking its sword up,
        // so the tests begin with it ready for a throw.
        progress(frames).insert(kElroMode, 1);
        progress(frames).insert(kElroWeapon, 0);
        make(kOverlay141List, 0, 0);
        // Far to the left of where the tests put the machine, so a test that is not about pressing
        // against it has neither a hit nor a shove.
        move_player(500, 2700);
    }
    void act() { tick(run_carver_ground_act); }
    // Works on the overlay made in the constructor, whose sprite holds the charge; without it
    // there would be nothing to set.
    void charge(double level) { set_value(first_sprite(frames, kOverlay141List), kOverlayCharge, level); }
    // The state goes into kEffectsVariable. As the tests below show, 1 is stuck in the machine, 2
    // knocked loose on the low course, 3 knocked up toward the ceiling, 4 lying on the floor and 5
    // stuck in the ceiling.
    Sprite* sword(double x, double y, double state) {
        Sprite* s = effect(kCarverSwordEffect, x, y);
        set_value(*s, kEffectsVariable, state);
        return s;
    }
    // The pale flashes where a sword lands or is picked up, `n` of them all
    // in front at (x, y): frame 7 at 0.43 of a plain effect, tinted
    // (192, 255, 255), growing by 600 and fading by 200.
    void expect_sword_flashes(std::size_t n, double x, double y) {
        // Picks the flashes by growth and fading as well as by frame, because the strike's pale
        // flash shows the same frame 7 but grows by 800 and fades by 300.
        const std::vector<Sprite*> flashes = live_instances(kEffectsList, [](const Sprite& f) {
            return f.get_frame() == 7 && value(f, kEffectsResize) == 600 && value(f, kEffectsSubOpacity) == 200;
        });
        // A failed ASSERT leaves only this helper, not the test that called it, so the test goes
        // on with its own checks afterwards.
        ASSERT_EQ(flashes.size(), n);
        for (const Sprite* f : flashes) {
            EXPECT_EQ(f->exact_x, x);
            EXPECT_EQ(f->exact_y, y);
            EXPECT_EQ(f->layer, &frames.layer(kLayerFront));
            EXPECT_FLOAT_EQ(f->get_scaled_width(), 0.43f * object_type(kEffectsList).width);
            EXPECT_FLOAT_EQ(f->get_scaled_height(), 0.43f * object_type(kEffectsList).height);
            EXPECT_EQ(f->blend_color, (Color{192, 255, 255, 255}));
        }
    }
    // The puff of smoke (an emitter of kind 8, "Smoke 1", value 8 at 100)
    // where a sword is picked up or knocked down, on that layer at (x, y).
    void expect_sword_smoke(int layer, double x, double y) {
        // Emitters of other kinds can sit in the same list, so both the kind and the animation
        // name have to match before one is counted.
        const std::vector<Sprite*> smoke = live_instances(kRandomsList, [](const Sprite& r) {
            return value(r, kRandomsValue1) == 8 && string(r, kRandomsStrString) == "Smoke 1";
        });
        ASSERT_EQ(smoke.size(), 1u);
        EXPECT_EQ(smoke[0]->exact_x, x);
        EXPECT_EQ(smoke[0]->exact_y, y);
        EXPECT_EQ(smoke[0]->layer, &frames.layer(layer));
        EXPECT_EQ(value(*smoke[0], kRandomsValue8), 100);
    }
    // A shove's conditions, all met: the shove move, a full charge, the
    // machine stunned and not lurching.
    void ready_to_shove() {
        // Sets up what a shove asks for except the place: the caller still has to move the player
        // against the machine, for example to 2300 with the body at 2400.
        set_value(*player, kMotherMove1, kStateHangTravel);
        charge(1000);
        w.set(kBehave, kCarverStunned);
        w.set(kShoved, 0);
    }
};

// ---------------------------------------------------------------------------
// The player between the view's edge and the machine.

TEST_F(CarverGroundTest, ThePlayerIsHeldBetweenTheViewsEdgeAndTheMachine) {
    // Two main bodies, the nearer one made second. The limit lies 180 left of the first, at 2400 -
    // 180 = 2220; had the second counted, the player would have been held at 1820.
    part(kCarverMainBody, 2400, 2782);
    part(kCarverMainBody, 2000, 2782);
    // With the view at 1000 the left limit is 1000 + 32 = 1032. The row at 1031.6 checks that even
    // a fraction of a pixel beyond it is corrected.
    view->set_position(1000, 2000);
    const struct {
        double x;
        double held_at;
    } cases[] = {{900, 1032}, {1031.6, 1032}, {1500, 1500}, {2220, 2220}, {2300, 2220}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x);
        move_player(c.x, 2700);
        act();
        EXPECT_EQ(value(*player, kMotherX), c.held_at) << "the first main body counts";
        EXPECT_EQ(player->get_x(), c.held_at);
    }
}

TEST_F(CarverGroundTest, PressingAgainstTheMachineHurtsUnlessItIsAShove) {
    Sprite* body = part(kCarverMainBody, 2400, 2782);
    // (shove move, charge, behave, "shoved", invincible, hurt, shoved)
    const struct {
        double move1;
        double charge;
        double behave;
        double shoved;
        double invincible;
        bool hurt;
        bool shove;
    } cases[] = {
        {kStateHangTravel, 1000, kCarverStunned, 0, 0, false, true},
        {kStateHangTravel, 999, kCarverStunned, 0, 0, true, false},
        {0, 1000, kCarverStunned, 0, 0, true, false},
        {kStateHangTravel, 1000, kCarverAdvance, 0, 0, true, false},
        {kStateHangTravel, 1000, kCarverStunned, 10, 0, true, false},
        {0, 1000, kCarverStunned, 10, 30, false, false},
    };
    // The first row meets every condition of a shove. The next four each spoil one: a charge one
    // short of 1000, no shove move, a machine that is advancing, and a lurch still going. These
    // hurt the player. In the last row the player is invincible, so there is neither a shove nor a
    // hit.
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.move1 << " " << c.charge << " " << c.behave << " " << c.shoved);
        remove_all({kRandomsList});
        // A shove in an earlier row moves the body and changes kBehave, kShoved and kShoves, so
        // each row puts them back. Otherwise the player at 2300 would no longer be held at 2220.
        body->set_x(2400);
        set_value(*player, kMotherMove1, c.move1);
        set_value(*player, kMotherInvincible, c.invincible);
        charge(c.charge);
        w.set(kBehave, c.behave);
        w.set(kShoved, c.shoved);
        w.set(kShoves, 4);
        move_player(2300, 2700);
        act();
        EXPECT_EQ(player_hits(15), c.hurt ? 1 : 0);
        EXPECT_EQ(w.number(kShoves), c.shove ? 5 : 4);
        // The player is put back to the limit whether the contact was a shove, a hit or neither.
        EXPECT_EQ(player->get_x(), 2220);
    }
}

TEST_F(CarverGroundTest, AShoveCountsRecoilsThePlayerAndSpendsTheCharge) {
    Sprite* body = part(kCarverMainBody, 2400, 2782);
    ready_to_shove();
    // A value left from the stun, so that the 1 found below proves the shove started the count
    // again.
    w.set(kAdd, 120);
    move_player(2300, 2700);
    level_frame::TestSoundBank sounds;
    sounds.hear(frames, {20, 63});
    // The first shard's angle drawn at the top of its range.
    random_seed = level_frame::seed_for({{140, 139}});
    act();
    EXPECT_EQ(level_frame::TestSoundBank::heard(), (level_frame::Sounds{{20, 0.35, -2}, {63, 0.7, -7}}));
    // Where the player is held against the machine.
    const double shoulder_x = player_x(frames) + 32;
    const double shoulder_y = player_y(frames) - 48;
    EXPECT_EQ(level_frame::TestSoundBank::pans(), (std::vector<double>(2, sound_pan(frames, player_x(frames)))))
        << "from the player";
    EXPECT_EQ(w.number(kShoves), 1);
    EXPECT_EQ(w.number(kBehave), kCarverRecoil);
    EXPECT_NEAR(w.number(kAdd), 1, 1e-9) << "from 0, with the recoil's first tick";
    // A lurch starts at 750 and loses 20 a tick, the first loss coming in the tick of the shove
    // itself. The body moves by the reduced speed, 730 / 60 or about 12.2 pixels.
    EXPECT_NEAR(w.number(kShoved), 730, 1e-9) << "the lurch's first tick";
    EXPECT_NEAR(body->exact_x, 2400 + 730.0 / 60, 1e-9);
    EXPECT_EQ(value(*body, kCarverBodySway), 30);
    EXPECT_EQ(value(*player, kMotherSpeed), -1000);
    EXPECT_EQ(value(*player, kMotherSpeed2), -300);
    EXPECT_EQ(value(*player, kMotherLockJump), 1);
    EXPECT_TRUE(player_sprite->is_animation("Flip"));
    EXPECT_EQ(value(first_sprite(frames, kOverlay141List), kOverlayCharge), 10000);
    EXPECT_EQ(value(*view_camera, kScrollShake), 10);
    EXPECT_EQ(value(*view_camera, kScrollShakeVel), 20);
    EXPECT_EQ(global(frames, kGlobalHitPause), 8);
    EXPECT_EQ(effects_with(0), 8) << "the debris and the lurch's first smoke";
    // At the player's shoulder in front: the shards (frame 3) each flying
    // along its angle, from 110 to 249 back, at 800 and shrinking by 600; a
    // puff (frame 5) turning by 600, growing by 300 and fading by 350 from
    // 200; a flash (frame 12) fading by 1200 from 200.
    const std::vector<Sprite*> shards = live_instances(kEffectsList, [](const Sprite& e) { return e.get_frame() == 3; });
    ASSERT_FALSE(shards.empty());
    // The draw at its top gives 139, so the first shard flies along -110 - 139 = -249.
    EXPECT_EQ(value(*shards[0], kEffectsMoveDir), -110 - 139);
    for (const Sprite* e : shards) {
        // The sprite reports its angle within one turn: a direction of -249 reads as 111, and 111
        // - 360 is -249 again. This works because the shards' directions lie between -360 and 0.
        EXPECT_EQ(value(*e, kEffectsMoveDir), e->get_angle() - 360);
        EXPECT_EQ(value(*e, kEffectsMoveSpeed), 800);
        EXPECT_EQ(value(*e, kEffectsResize), -600);
    }
    const std::vector<Sprite*> puff = live_instances(kEffectsList, [](const Sprite& e) { return e.get_frame() == 5; });
    const std::vector<Sprite*> flash = live_instances(kEffectsList, [](const Sprite& e) { return e.get_frame() == 12; });
    ASSERT_EQ(puff.size(), 1u);
    ASSERT_EQ(flash.size(), 1u);
    EXPECT_EQ(value(*puff[0], kEffectsAngle), 600);
    EXPECT_EQ(value(*puff[0], kEffectsResize), 300);
    EXPECT_EQ(value(*puff[0], kEffectsSubOpacity), 350);
    EXPECT_EQ(value(*puff[0], kEffectsOpacity), 200);
    EXPECT_EQ(value(*flash[0], kEffectsSubOpacity), 1200);
    EXPECT_EQ(value(*flash[0], kEffectsOpacity), 200);
    // The shards, the puff and the flash share their place and layer, so they are gathered and
    // checked in one loop. The lurch's smoke stays out of it, since that comes from the machine.
    std::vector<Sprite*> made = shards;
    made.insert(made.end(), {puff[0], flash[0]});
    for (const Sprite* e : made) {
        EXPECT_EQ(e->exact_x, shoulder_x);
        EXPECT_EQ(e->exact_y, shoulder_y);
        EXPECT_EQ(e->layer, &frames.layer(kLayerFront));
    }
    EXPECT_EQ(player_hits(15), 0);
}

TEST_F(CarverGroundTest, TheLurchPushesTheMachineAbout234PixelsRight) {
    Sprite* body = part(kCarverMainBody, 2400, 2782);
    Sprite* second = part(kCarverMainBody, 2600, 2782);
    Sprite* hand = part(kCarverHand);
    w.set(kBehave, kCarverRecoil);
    w.set(kShoved, 750);
    // Its first smoke from the first body, up to 139 right of it: the
    // tick's only draw at its top.
    random_seed = level_frame::seed_for({{140, 139}});
    act();
    const std::vector<Sprite*> smoke = live_instances(kEffectsList, value_equals(kEffectsType, 0));
    ASSERT_EQ(smoke.size(), 1u);
    EXPECT_TRUE(smoke[0]->is_animation("Smoke 2"));
    EXPECT_EQ(smoke[0]->layer, &frames.layer(kLayerSprites));
    EXPECT_EQ(smoke[0]->exact_x, std::trunc(body->exact_x + 139)) << "made at a whole pixel";
    EXPECT_EQ(smoke[0]->exact_y, 2782);
    // Together with the tick above this makes 60, well beyond the lurch. The speed is 10 after 37
    // ticks, and as the next loss of 20 would take it below 0, it must come to rest at exactly 0.
    for (int n = 1; n < 60; ++n) act();
    EXPECT_EQ(w.number(kShoved), 0);
    // 730, 710, ... 10 pixels a second over 37 ticks.
    EXPECT_NEAR(body->exact_x - 2400, 37 * (730 + 10) / 2 / 60.0, 1e-6);
    EXPECT_NEAR(second->exact_x - 2600, body->exact_x - 2400, 1e-9) << "every main body lurches";
    EXPECT_EQ(value(*hand, kCarverHandReach), 200);
    // 0.1 s is 6 ticks, so about 38 / 6 = 6.3 puffs are due. The tolerance leaves room for where
    // the timer falls at either end.
    EXPECT_NEAR(effects_with(0), 38 / 6.0, 1.5) << "smoke every 0.1 s while it lurches";
}

TEST_F(CarverGroundTest, TheDigAttackStartsAfterItsCounterAtTheStartOfAnAdvance) {
    // (digattack, behave, add, shoves, digs)
    const struct {
        double dig;
        double behave;
        double add;
        double shoves;
        bool digs;
    } cases[] = {{149.5, kCarverAdvance, 60, 0, true},    {148, kCarverAdvance, 60, 0, false},
                 {149.5, kCarverAdvance, 58.5, 0, false}, {149.5, kCarverStunned, 60, 0, false},
                 {149.5, kCarverAdvance, 60, 20, false}};
    // Only the first row has all that a dig needs: the counter at 149.5, an advance with kAdd at
    // 60, and no shoves yet. Each later row changes one of them, so a dig there points to the
    // condition that was not kept.
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.dig << " " << c.behave << " " << c.add << " " << c.shoves);
        w.set(kDigAttack, c.dig);
        w.set(kBehave, c.behave);
        w.set(kAdd, c.add);
        w.set(kShoves, c.shoves);
        w.set(kElroSword, 0);
        act();
        EXPECT_EQ(w.number(kBehave) == kCarverDigging, c.digs);
        if (c.digs) {
            // Starting a dig sets its counter back, so the wait before the next one begins anew.
            EXPECT_NEAR(w.number(kDigAttack), 0, 1e-9);
        }
    }
}

// ---------------------------------------------------------------------------
// The behaviours.

TEST_F(CarverGroundTest, TheStunAndTheRecoilEndInAnAdvance) {
    Sprite* blade = part(kCarverBlade);
    set_value(*blade, kCarverPartLateTilt, 12);
    const struct {
        double behave;
        double add;
        bool ends;
    } cases[] = {{kCarverStunned, 348, false}, {kCarverStunned, 349, true}, {kCarverRecoil, 168, false},
                 {kCarverRecoil, 169, true}};
    // With 1 added in the tick, 349 comes to 350 and ends the stun, while 348 comes only to 349.
    // The recoil ends in the same way at 170, reached from 169 but not from 168.
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.behave << " " << c.add);
        w.set(kBehave, c.behave);
        w.set(kAdd, c.add);
        w.set(kShoved, 5);
        w.set(kBlades, 300);
        w.set(kBlades0, 0);
        act();
        EXPECT_EQ(w.number(kBehave), c.ends ? kCarverAdvance : c.behave);
        EXPECT_EQ(w.number(kBlades0), 1);
        if (c.ends) {
            // The count has to restart with the behaviour, as the advance times its own actions,
            // such as the dig, by the same kAdd.
            EXPECT_EQ(w.number(kAdd), 0);
        }
    }
    w.set(kBehave, kCarverStunned);
    w.set(kAdd, 0);
    random_seed = level_frame::seed_for({{5, 4}});  // the tremble's draw at its top
    act();
    // The tremble replaces the tilt of 12 by 0 and takes the spin straight from the draw, whose
    // top among 5 values is 4.
    EXPECT_EQ(value(*blade, kCarverPartLateTilt), 0) << "the stuck blades tremble";
    EXPECT_EQ(value(*blade, kCarverPartSpin), 4);
}

TEST_F(CarverGroundTest, AMachinePushedToItsLimitEndsTheFight) {
    Sprite* body = part(kCarverMainBody, 3254, 2782);
    move_player(500, 2700);
    const struct {
        double behave;
        double shoves;
        double shoves_after;
        double x_after;
    } cases[] = {{kCarverAdvance, 5, 20, 3382}, {kCarverRecoil, 5, 20, 3382}, {kCarverAdvance, 20, 20, 3254},
                 {kCarverAdvance, 21, 21, 3254}, {kCarverStunned, 5, 5, 3254}};
    // The limit ends the fight only in an advance or a recoil and with fewer than 20 shoves. It
    // then lifts the count from 5 straight to 20, the number that starts the end scene, and puts
    // the body at 3254 + 128 = 3382. At 20 or 21 the end has already begun, and neither the count
    // nor the body may be touched again.
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.behave << " " << c.shoves);
        // A row that ends the fight leaves the body at 3382, so it is put back on the limit for
        // the next one.
        body->set_x(3254);
        w.set(kBehave, c.behave);
        w.set(kShoves, c.shoves);
        w.set(kShoved, 0);
        w.set(kAdd, 0);
        act();
        EXPECT_EQ(w.number(kShoves), c.shoves_after);
        EXPECT_EQ(body->exact_x, c.x_after);
    }
}

TEST_F(CarverGroundTest, TheDigAttackTiltsDigsStraightensAndEndsAtTwoHundredSeventy) {
    Sprite* first = part(kCarverHand, 1000, 2600);
    Sprite* body = part(kCarverMainBody, 2400, 2782);
    (void)first;
    level_frame::TestSoundBank sounds;
    sounds.hear(frames, {29, 45});
    // Runs a whole dig twice, once with the blades at their full speed of 1200 and once with them
    // kept at 100, since the blades decide both the pace of the dig and whether it throws up
    // rocks.
    for (bool blades_up : {true, false}) {
        SCOPED_TRACE(blades_up);
        remove_all({kEffectsList});
        w.set(kBehave, kCarverDigging);
        w.set(kAdd, 0);
        set_value(*body, kCarverPartHeading, 0);
        // The shake is cleared before each dig, so the values of 10 and 20 read afterwards come
        // from this dig and not from the one before.
        set_value(*view_camera, kScrollShake, 0);
        set_value(*view_camera, kScrollShakeVel, 0);
        int ticks = 0;
        double lowest = 0;
        level_frame::Sounds heard;
        // The limit of 400 lies well above the 270 ticks expected, so a dig that does not end
        // fails the checks below and does not hang the test.
        while (w.number(kBehave) == kCarverDigging && ticks < 400) {
            // The blades' drive reached, or never reached.
            w.set(kBladeSpeed, 1200);
            w.set(kBlades, blades_up ? 1200 : 100);
            // The channels are emptied before each tick, so what is heard after it belongs to that
            // tick alone and a sound started once is also counted once.
            level_frame::TestSoundBank::reset_channels();
            act();
            const level_frame::Sounds now = level_frame::TestSoundBank::heard();
            heard.insert(heard.end(), now.begin(), now.end());
            ++ticks;
            // Keeps the deepest heading, as the body has straightened again by the end. If each
            // pull is proportional to the distance left, the resting point of -53.6 means that the
            // one toward -75 is four times as strong: (4 * -75 + 32) / 5 = -268 / 5 = -53.6.
            lowest = std::min(lowest, value(*body, kCarverPartHeading));
        }
        EXPECT_EQ(std::count(heard.begin(), heard.end(), level_frame::TestSoundBank::Heard{29, 0.7, 0}), 1)
            << "one thud as it digs in";
        const auto rocks = std::count(heard.begin(), heard.end(), level_frame::TestSoundBank::Heard{45, 0.6, -6});
        // Exactly one thud and otherwise rocks: a sound of another number, rate or loudness would
        // make the total too large.
        EXPECT_EQ(heard.size(), 1u + rocks);
        EXPECT_EQ(rocks > 0, blades_up) << "rocks thrown up only with the blades up";
        EXPECT_EQ(value(*view_camera, kScrollShake), 10) << "the view shakes while it digs";
        EXPECT_EQ(value(*view_camera, kScrollShakeVel), 20);
        EXPECT_EQ(w.number(kBehave), kCarverAdvance);
        // The dig lasts 270 units of kAdd. With the blades up a tick counts as one unit; to cover
        // the same 270 in 168 ticks, about 102 of them have to count double, as 102 * 2 + 66 =
        // 270.
        EXPECT_NEAR(ticks, blades_up ? 270 : 168, 3) << "at double pace until the blades are up";
        // The pull toward -75 against the one toward 32 settles at -53.6.
        EXPECT_NEAR(lowest, -53.6, 0.5) << "dug in";
        EXPECT_GT(value(*body, kCarverPartHeading), lowest + 30) << "straightening";
    }
    // As it digs in with the blades up, behind the machine's body: the
    // thud (on the first row), a puff of smoke and a piece of rubble on the sprites' layer,
    // and rocks in front with their sound. Each row takes its draws to
    // their tops: the smoke's speed and x, the rubble's fall, its direction
    // and x, the rocks' direction and x.
    const level_frame::TopDraws seeds[] = {
        {"the smoke's speed and x", {{500, 499}, {240, 239}}},
        {"the rubble's fall", level_frame::draws_after(2, {{1500, 1499}})},
        {"the rubble's direction and x", level_frame::draws_after(3, {{1000, 999}, {240, 239}})},
        {"the rocks' direction and x", level_frame::draws_after(5, {{5, 4}, {64, 63}})},
    };
    for (const auto& [tops, draws] : seeds) {
        SCOPED_TRACE(tops);
        remove_all({kEffectsList});
        level_frame::TestSoundBank::reset_channels();
        w.set(kBehave, kCarverDigging);
        // Puts the dig at the point where the machine digs in, with its set-up already over, so a
        // single tick shows the smoke, the rubble and the rocks together.
        w.set(kAdd, 64);
        w.set(kBlades, 1200);
        frames.frame_time += 1;  // every timer of the dig due
        // Replays the seven draws of the tick in order: 0 and 1 are the smoke's speed and x, 2 to
        // 4 the rubble's fall, direction and x, and 5 and 6 the rocks' direction and x. The checks
        // below use these numbers, so they hold for the draws that are not at their tops too.
        const std::vector<int> d = level_frame::replayed_draws(level_frame::seed_for(draws),
                                                               std::array{500, 240, 1500, 1000, 240, 5, 64}, draws);
        act();
        // Read after the tick, since the effects are placed from where the body stands in it.
        const double x = body->exact_x;
        const double y = body->exact_y;
        if (tops == seeds[0].tops) {
            EXPECT_EQ(level_frame::TestSoundBank::pan_of(29), sound_pan(frames, x)) << "the thud, once, from the body";
        }
        EXPECT_EQ(level_frame::TestSoundBank::pan_of(45), sound_pan(frames, x - 180)) << "the rocks from 180 behind it";
        const std::vector<Sprite*> smoke = live_instances(kEffectsList, [](const Sprite& e) { return e.is_animation("Smoke 2"); });
        const std::vector<Sprite*> rubble = live_instances(kEffectsList, [](const Sprite& e) { return e.is_animation("Default2"); });
        const std::vector<Sprite*> rocks = live_instances(kEffectsList, value_equals(kEffectsType, 12));
        ASSERT_EQ(smoke.size(), 1u);
        ASSERT_EQ(rubble.size(), 1u);
        ASSERT_EQ(rocks.size(), 1u);
        for (const Sprite* e : {smoke[0], rubble[0]}) {
            EXPECT_EQ(e->layer, &frames.layer(kLayerSprites));
            EXPECT_EQ(e->exact_y, y);
        }
        // Draws of 0 to 239 spread the smoke from 320 to 81 pixels behind the body. The rubble
        // uses the same stretch with a draw of its own.
        EXPECT_EQ(smoke[0]->exact_x, x - 320 + d[1]);
        EXPECT_EQ(value(*smoke[0], kEffectsMoveDir), -90);
        // The draw is subtracted, so the speed may come out below 0: at the top it is 200 - 499 =
        // -299.
        EXPECT_EQ(value(*smoke[0], kEffectsMoveSpeed), 200 - d[0]);
        EXPECT_EQ(rubble[0]->exact_x, x - 320 + d[4]);
        expect_rubble(*rubble[0], d[2], d[3]);
        // The rocks: frame 4, thrown up along -100 to -500 with their
        // values 10 and -1050.
        EXPECT_EQ(rocks[0]->layer, &frames.layer(kLayerFront));
        // The rocks start between 180 and 243 behind the body, while their sound is panned from
        // the fixed 180.
        EXPECT_EQ(rocks[0]->exact_x, x - 180 - d[6]);
        EXPECT_EQ(rocks[0]->exact_y, y);
        EXPECT_EQ(rocks[0]->get_frame(), 4);
        EXPECT_EQ(value(*rocks[0], kEffectsMoveDir), (-1 - d[5]) * 100);
        EXPECT_EQ(value(*rocks[0], kEffectsVariable4), 10);
        EXPECT_EQ(value(*rocks[0], kEffectsVariable), -1050);
    }
}

TEST_F(CarverGroundTest, TheDigsSetUpMarksTheFirstPartOfTheList) {
    // The hand is made before the main body, which shows that the set-up goes by the order of the
    // list and not by the kind of part.
    part(kCarverHand, 1000, 2600);
    part(kCarverMainBody, 2400, 2782);
    w.set(kBehave, kCarverDigging);
    // At 0 the dig has only begun, and its set-up belongs to this first tick.
    w.set(kAdd, 0);
    level_frame::TestSoundBank sounds;
    sounds.hear(frames, {42});
    act();
    EXPECT_EQ(level_frame::TestSoundBank::heard(), (level_frame::Sounds{{42, 1.4, -2}})) << "its warning";
    EXPECT_EQ(level_frame::TestSoundBank::pan_of(42), sound_pan(frames, 1000)) << "from the part";
    // A red flash over the mark in front: frame 7 growing by 200 and
    // fading by 600.
    const std::vector<Sprite*> flash = live_instances(kEffectsList, value_equals(kEffectsType, 0));
    ASSERT_EQ(flash.size(), 1u);
    // The mark lies 64 left of and 128 above the part: 1000 - 64 = 936 and 2600 - 128 = 2472. The
    // main body at 2400 plays no role in it.
    EXPECT_EQ(flash[0]->exact_x, 936);
    EXPECT_EQ(flash[0]->exact_y, 2472);
    EXPECT_EQ(flash[0]->layer, &frames.layer(kLayerFront));
    EXPECT_EQ(flash[0]->get_frame(), 7);
    EXPECT_EQ(flash[0]->blend_color, (Color{255, 0, 0, 255}));
    EXPECT_EQ(value(*flash[0], kEffectsResize), 200);
    EXPECT_EQ(value(*flash[0], kEffectsSubOpacity), 600);
    int marks = 0;
    each_instance(frames, kEffectsList, [&](const Sprite& e) {
        if (value(e, kEffectsType) != kPlacedMarkEffect) return;
        ++marks;
        EXPECT_EQ(value(e, kEffectsX), 936);
        EXPECT_EQ(value(e, kEffectsY), 2472);
    });
    EXPECT_EQ(marks, 1);
    level_frame::TestSoundBank::reset_channels();
    // The second tick is still within the dig but past its set-up, so it may add neither a mark
    // nor a sound.
    act();
    EXPECT_EQ(effects_with(kPlacedMarkEffect), 1) << "once";
    EXPECT_EQ(level_frame::TestSoundBank::heard(), level_frame::Sounds{});
}

// ---------------------------------------------------------------------------
// The companion's sword.

TEST_F(CarverGroundTest, TheSwordGoesFromThrowToStrikeToFloorToPickUp) {
    // The weak point between the floor and the ceiling, so that a sword
    // knocked loose flies before it lands (the test image's point 4 lies far
    // from its origin).
    Sprite* body = part(kCarverMainBody, 2400, 2600);
    // Shifts the body by the distance between its weak point and 2600. The point moves with the
    // body, so it ends up at about 2600, wherever the image has it.
    body->set_y(body->exact_y + 2600 - body->get_image_point_y(4));
    ASSERT_TRUE(in_range(body->get_image_point_y(4), 2590, 2610));
    Sprite* npc = companion(1500, 2700);
    Sprite* e = elro(1500, 2700);
    w.set(kAdd, 70);
    level_frame::TestSoundBank sounds;
    sounds.hear(frames, {12, 31, 34, 62, 63});
    level_frame::Sounds heard;
    std::vector<double> pans;
    const auto act = [&] {
        // Emptying the channels before each tick lets the whole course of sounds be collected in
        // order, and it leaves in the bank only the last tick's, which some checks below read
        // directly.
        level_frame::TestSoundBank::reset_channels();
        // The qualified name reaches the fixture's act(), which the lambda of the same name hides
        // here.
        CarverGroundTest::act();
        const level_frame::Sounds now = level_frame::TestSoundBank::heard();
        heard.insert(heard.end(), now.begin(), now.end());
        const std::vector<double> now_pans = level_frame::TestSoundBank::pans();
        pans.insert(pans.end(), now_pans.begin(), now_pans.end());
    };
    // Too far: it walks up to the machine.
    act();
    EXPECT_EQ(value(*npc, kNpcMoving), 1);
    EXPECT_EQ(value(*npc, kNpcDirection), 1);
    EXPECT_EQ(progress(frames).number(kElroMode), 0);
    // Within 64 of its throwing place: the throw starts, once per advance.
    npc->set_x(2400 - 368 + 60);
    // The companion consists of two sprites, and the throw is measured from this one, so it is
    // moved along. The throwing place is 2400 - 368 = 2032, and 2092 is 60 away from it.
    e->set_x(npc->exact_x);
    act();
    EXPECT_EQ(progress(frames).number(kElroWeapon), 1);
    EXPECT_EQ(value(*npc, kNpcMoving), 0);
    EXPECT_EQ(w.number(kAdd), 800);
    EXPECT_TRUE(e->is_animation("Throw Sword"));
    // At frame 4 the sword leaves the hand toward the weak point.
    e->force_frame(4);
    act();
    // Its streak in front from the hand, 32 right of and 48 above the
    // companion: frame 3, no wider than nothing yet and 6 high, at 85.
    const std::vector<Sprite*> streaks = live_instances(kEffectsList, value_equals(kEffectsType, kCarverSwordStreakEffect));
    ASSERT_EQ(streaks.size(), 1u);
    EXPECT_EQ(streaks[0]->exact_x, e->exact_x + 32);
    EXPECT_EQ(streaks[0]->exact_y, e->exact_y - 48);
    EXPECT_EQ(streaks[0]->layer, &frames.layer(kLayerFront));
    EXPECT_EQ(streaks[0]->get_frame(), 3);
    EXPECT_EQ(streaks[0]->get_scaled_width(), 0);
    EXPECT_EQ(streaks[0]->get_scaled_height(), 6);
    EXPECT_EQ(value(*streaks[0], kEffectsOpacity), 85);
    EXPECT_EQ(streaks[0]->blend_color.a, 216) << "85 percent";
    // Noted now because the sound of the throw is compared with the companion's place at the end
    // of the test.
    const double thrown_from = e->exact_x;
    act();
    EXPECT_EQ(effects_with(kCarverSwordEffect), 1) << "once while frame 4 shows";
    EXPECT_EQ(effects_with(kCarverSwordStreakEffect), 1);
    Sprite* thrown = first_instance_where(frames, kEffectsList,
                                          [](const Sprite& s) { return value(s, kEffectsType) == kCarverSwordEffect; });
    // The sword is followed through the rest of the test, so there is no point in going on without
    // it.
    ASSERT_NE(thrown, nullptr);
    EXPECT_EQ(thrown->get_x(), static_cast<int>(e->exact_x + 32));
    EXPECT_EQ(value(*thrown, kEffectsMoveSpeed), 1700);
    EXPECT_NEAR(value(*thrown, kEffectsMoveDir), thrown->get_angle(), 1e-6);
    // At frame 7 the hand is empty.
    e->force_frame(7);
    act();
    EXPECT_EQ(w.number(kElroSword), 0);
    EXPECT_TRUE(e->is_animation("Default"));
    // The sword passes the weak point: stuck, the machine stunned.
    thrown->set_position(body->get_image_point_x(4) + 1, 2700);
    // The sword is one pixel past the weak point in x but about 100 below it in y. Passing it in x
    // is enough for a strike, after which the sword is pulled back onto the point.
    act();
    EXPECT_EQ(value(*thrown, kEffectsVariable), 1);
    EXPECT_EQ(w.number(kBehave), kCarverStunned);
    EXPECT_EQ(thrown->get_x(), body->get_image_point_x(4)) << "held at the weak point";
    EXPECT_EQ(level_frame::TestSoundBank::pans(),
              (std::vector<double>(3, sound_pan(frames, body->get_image_point_x(4) + 1))))
        << "the strike's 34, 63 and 62 from the sword where it struck, before it is held";
    // At the weak point in front: a pale flash (frame 7, 0.43 of the image)
    // growing by 800 and fading by 300, and a flash (frame 12, 0.6 of it)
    // fading by 600.
    const float image = make(kEffectsList, 0, 0)->get_scaled_width();
    // Growth and fading tell the strike's flashes apart from other effects with the same frames,
    // among them the plain one made just above to measure the image.
    const std::vector<Sprite*> pale = live_instances(kEffectsList, [](const Sprite& s) {
        return s.get_frame() == 7 && value(s, kEffectsResize) == 800 && value(s, kEffectsSubOpacity) == 300;
    });
    const std::vector<Sprite*> flash = live_instances(kEffectsList, [](const Sprite& s) {
        return s.get_frame() == 12 && value(s, kEffectsSubOpacity) == 600;
    });
    ASSERT_EQ(pale.size(), 1u);
    ASSERT_EQ(flash.size(), 1u);
    EXPECT_EQ(pale[0]->blend_color, (Color{192, 255, 255, 255}));
    const struct {
        const Sprite* e;
        float size;
    } strike_flashes[] = {{pale[0], 0.43f}, {flash[0], 0.6f}};
    for (const auto& f : strike_flashes) {
        EXPECT_EQ(f.e->exact_x, body->get_image_point_x(4));
        EXPECT_EQ(f.e->exact_y, body->get_image_point_y(4));
        EXPECT_EQ(f.e->layer, &frames.layer(kLayerFront));
        // The measured value is a width, yet it is used for the height as well, so the plain
        // effect has to be as high as it is wide.
        EXPECT_FLOAT_EQ(f.e->get_scaled_width(), f.size * image);
        EXPECT_FLOAT_EQ(f.e->get_scaled_height(), f.size * image);
    }
    each_instance(frames, kEffectsList, [](const Sprite& s) {
        if (value(s, kEffectsType) == kCarverSwordStreakEffect) {
            // The streak's state changes with the strike, so it is told that the sword has
            // arrived.
            EXPECT_EQ(value(s, kEffectsVariable), 1);
        }
    });
    // The next advance knocks it loose, low before the third shove.
    const double knocked_at = thrown->exact_x;
    // Sets the advance directly instead of waiting for the stun to run out. An early kAdd is
    // enough for the machine to shake the sword off.
    w.set(kBehave, kCarverAdvance);
    w.set(kAdd, 10);
    random_seed = level_frame::seed_for({{15, 14}});  // its heading, the advance's only draw, at its top
    act();
    EXPECT_EQ(value(*thrown, kEffectsVariable), 2);
    EXPECT_EQ(value(*thrown, kEffectsMoveDir), 169) << "155 + 14";
    EXPECT_EQ(value(*thrown, kEffectsMoveSpeed), 1200);
    // It lands on the floor.
    thrown->set_position(2300, 2770);
    act();
    EXPECT_EQ(value(*thrown, kEffectsVariable), 4);
    // The sword was put at 2770, 6 below the floor's line, and is set back onto it at 2764. The
    // landing also fixes its angle and stops it, so it rests in the same way from whatever heading
    // it came.
    EXPECT_EQ(thrown->exact_y, 2764);
    EXPECT_EQ(thrown->get_angle(), 135);
    expect_sword_flashes(1, 2300, 2764);
    EXPECT_EQ(value(*thrown, kEffectsMoveSpeed), 0);
    EXPECT_EQ(value(*npc, kNpcDirection), 1);
    // After 50 units the companion runs to it and picks it up.
    set_value(*thrown, kEffectsVariable2, 50);
    act();
    EXPECT_EQ(value(*npc, kNpcMoving), 1);
    EXPECT_TRUE(e->is_animation("Run"));
    npc->set_position(2300, 2764);
    act();
    EXPECT_EQ(effects_with(kCarverSwordEffect), 0) << "the sword gone";
    expect_sword_flashes(2, 2300, 2764);  // the landing's and the pick-up's
    expect_sword_smoke(kLayerSprites, 2300, 2764);
    EXPECT_EQ(value(*npc, kNpcX), 2300);
    EXPECT_TRUE(e->is_animation("Down Stab"));
    // The companion's actions go by the frames of its animation: 4 lets the sword go, 7 ends the
    // throw and 9 ends the pick-up. Forcing a frame spares the test the wait for it.
    e->force_frame(9);
    act();
    EXPECT_EQ(progress(frames).number(kElroWeapon), 0);
    EXPECT_EQ(progress(frames).number(kElroMode), 1);
    // Mode, weapon and sword are back at the values set in the constructor, so the companion can
    // throw again.
    EXPECT_EQ(w.number(kElroSword), 1);
    // Eight sounds in five moments: one for the throw, three for the strike, one for the knock,
    // two for the landing and one for the pick-up. Sound 34 comes back at different rates, so the
    // order and the rate tell its uses apart.
    EXPECT_EQ(heard, (level_frame::Sounds{{12, 0.8, 2},
                                          {34, 1.6, -6}, {63, 1, -8}, {62, 0.5, -6},
                                          {31, 1.2, 0},
                                          {34, 1.75, -5}, {63, 1.3, -4},
                                          {34, 1.85, -7}}))
        << "the throw, the strike, the knock, the landing and the pick-up";
    const double struck = sound_pan(frames, body->get_image_point_x(4) + 1);
    const double at_rest = sound_pan(frames, 2300);
    // The last three pans are equal because the two sounds of the landing and the one of the
    // pick-up come from the same spot on the floor.
    EXPECT_EQ(pans, (std::vector<double>{sound_pan(frames, thrown_from), struck, struck, struck,
                                         sound_pan(frames, knocked_at), at_rest, at_rest, at_rest}))
        << "each from the companion or the sword";
}

TEST_F(CarverGroundTest, FromTheThirdShoveTheSwordSticksInTheCeilingUntilAHitKnocksItDown) {
    part(kCarverMainBody, 2400, 2782);
    // Starts with a sword already stuck in the machine, so the throw and the strike need not be
    // played first.
    Sprite* thrown = sword(2100, 2600, 1);
    Sprite* e = elro(2000, 2700, "Default");
    w.set(kElroSword, 0);
    // The third shove changes the course: the advance now sends the sword up into state 3 instead
    // of state 2.
    w.set(kShoves, 3);
    w.set(kAdd, 10);
    level_frame::TestSoundBank sounds;
    sounds.hear(frames, {13, 31, 34, 63});
    // The low heading is drawn first and replaced by the high one, both at
    // their tops.
    random_seed = level_frame::seed_for({{15, 14}, {10, 9}});
    act();
    EXPECT_EQ(value(*thrown, kEffectsVariable), 3);
    EXPECT_EQ(value(*thrown, kEffectsMoveDir), -149) << "-140 - 9";
    thrown->set_position(2100, 2480);
    level_frame::TestSoundBank::reset_channels();
    // 2480 is 4 above the ceiling's line, so the sword is set back to 2484. It then points up at
    // 225, where a landing on the floor gives 135.
    act();
    EXPECT_EQ(value(*thrown, kEffectsVariable), 5);
    EXPECT_EQ(thrown->exact_y, 2484);
    EXPECT_EQ(thrown->get_angle(), 225);
    expect_sword_flashes(1, 2100, 2484);
    EXPECT_EQ(level_frame::TestSoundBank::pans(), (std::vector<double>(2, sound_pan(frames, 2100))))
        << "the landing's 34 and 63 from the sword";
    frames.frame_time += 0.5;  // the glint's timer due
    act();
    EXPECT_TRUE(e->is_animation("Scratch"));
    // It glints where it sticks, as it sticks and half a second on: frame 7
    // at 0.3 of a plain effect, tinted (192, 255, 255), growing by 1200 and
    // fading by 600, in front.
    const std::vector<Sprite*> glints =
        live_instances(kEffectsList, [](const Sprite& g) { return value(g, kEffectsResize) == 1200; });
    // One glint from the tick in which it stuck and one from the tick after the half second. A
    // third would mean that the timer is not kept.
    ASSERT_EQ(glints.size(), 2u);
    for (const Sprite* glint : glints) {
        EXPECT_EQ(glint->exact_x, 2100);
        EXPECT_EQ(glint->exact_y, 2484);
        EXPECT_EQ(glint->layer, &frames.layer(kLayerFront));
        EXPECT_EQ(glint->get_frame(), 7);
        EXPECT_FLOAT_EQ(glint->get_scaled_width(), 0.3f * object_type(kEffectsList).width);
        EXPECT_FLOAT_EQ(glint->get_scaled_height(), 0.3f * object_type(kEffectsList).height);
        EXPECT_EQ(glint->blend_color, (Color{192, 255, 255, 255}));
        EXPECT_EQ(value(*glint, kEffectsSubOpacity), 600);
    }
    // A hit of the player's on an enemy knocks it down.
    // Over the middle of the turned sword.
    hit_box(box_centre_x(*thrown), box_centre_y(*thrown), 0);
    level_frame::TestSoundBank::reset_channels();
    act();
    EXPECT_EQ(level_frame::TestSoundBank::heard(), (level_frame::Sounds{{13, 1, 0}, {31, 1.2, 0}}));
    EXPECT_EQ(level_frame::TestSoundBank::pans(), (std::vector<double>(2, sound_pan(frames, 2100)))) << "from the sword";
    // This puff is made in front, while the one at a pick-up from the floor lies on the sprites'
    // layer.
    expect_sword_smoke(kLayerFront, 2100, 2484);
    // The sword is back in state 2, now heading straight down at 90, so it can land on the floor
    // and be picked up like one knocked loose on the low course.
    EXPECT_EQ(value(*thrown, kEffectsVariable), 2);
    EXPECT_EQ(value(*thrown, kEffectsMoveDir), 90);
    EXPECT_EQ(value(*thrown, kEffectsMoveSpeed), 800);
}

TEST_F(CarverGroundTest, TheActorsStayOnTheCompanionAndTheCameraLeadsTheMachine) {
    part(kCarverMainBody, 2400, 2782);
    Sprite* marked = npc(5, 1700, 2700);
    // The id of 102 marks the companion here; the actors follow the sprite that carries it.
    set_value(*marked, kNpcId, 102);
    Sprite* stand_in = make(kDemoList, 0, 0);
    set_value(*stand_in, kDemoId, 1);
    // An actor without the id of 1, which has to stay where it is during the fight.
    Sprite* other = make(kDemoList, 0, 0);
    view_camera->set_x(2000);
    act();
    EXPECT_EQ(stand_in->exact_x, 1700);
    EXPECT_EQ(stand_in->exact_y, 2700);
    EXPECT_EQ(other->exact_x, 0);
    // The camera heads for a point 260 left of the machine, 2400 - 260 = 2140, and covers 5 / 60
    // of the gap in a tick: 140 * 5 / 60 is about 11.67, which takes it from 2000 to 2011.67.
    EXPECT_NEAR(view_camera->exact_x, 2000 + (2140 - 2000) * 5.0 / 60, 1e-9);
    // The camera's place is held twice, in the sprite and in kScrollX, and both have to move
    // together.
    EXPECT_EQ(value(*view_camera, kScrollX), view_camera->exact_x);
    w.set(kShoves, 22);
    act();
    // The same number as before the tick: from 22 shoves on this step leaves the camera alone,
    // even though it is still far from its goal.
    EXPECT_NEAR(view_camera->exact_x, 2000 + (2140 - 2000) * 5.0 / 60, 1e-9) << "held from 22 shoves";
}

}  // namespace carver_ground_test
