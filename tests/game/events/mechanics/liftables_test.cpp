/*
 * Checks the liftable objects, each made of a box mechanic, an NPC body and a platform lid that
 * are linked by the box's id. One tick sets up a box and makes the other two; from the next tick
 * on, the body drives what happens to its partners, such as staying in the room, breaking or
 * thudding. A test changes the values of one of the three, clears older effects and randoms, runs
 * a tick and looks at what is new. The charge tests add more partners to one body and follow a
 * charge from its source to its discharge.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/audio_manager.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/npc.h"
#include "game/definitions/values/object100.h"
#include "game/definitions/values/object141.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object175.h"
#include "game/definitions/values/object233.h"
#include "game/definitions/values/randoms.h"
#include "mechanics_test_support.h"

namespace liftables_test {

using mechanics_test::kTick;
using mechanics_test::MechanicsTest;

class LiftableTest : public MechanicsTest {
protected:
    // The player waits far from the boxes made at (600, 400), so nearness plays a part only in
    // tests that bring the player there.
    LiftableTest() {
        put_player(3000, 3000);
        set_room("city", "13+");
    }

    // A 64 by 48 liftable box set up by the mechanics: its body and lid made.
    struct Liftable {
        Sprite* box;
        Sprite* body;
        Sprite* lid;
    };
    // The size is set before the tick that does the set-up. That tick also puts the new body and
    // lid in their lists at its end, so they can be found by id straight after it; at(0) throws if
    // either was not made.
    Liftable liftable(int x = 600, int y = 400) {
        Sprite& box = mechanic(kKindLiftableBox, x, y);
        box.set_width(64);
        box.set_height(48);
        tick();
        const double id = value(box, kObject162Id);
        return {&box, with_value(kNpcList, kNpcId, id).at(0), with_value(kPlatformList, kLidOwner, id).at(0)};
    }
    // Ask this right after the tick that destroyed them: the next tick clears the queue, and the
    // pointers may then no longer name these objects.
    bool gone(const Liftable& l) { return is_destroyed(*l.box) && is_destroyed(*l.body) && is_destroyed(*l.lid); }
    bool none_gone(const Liftable& l) {
        return !is_destroyed(*l.box) && !is_destroyed(*l.body) && !is_destroyed(*l.lid);
    }
    // The body holds its place twice, as the sprite position and in its own x and y values, so
    // both are moved together.
    void place_body(Sprite& body, double x, double y) {
        body.set_position(x, y);
        set_value(body, kNpcX, x);
        set_value(body, kNpcY, y);
    }
    // The effects and randoms there are go, so that those after the next
    // tick are the ones it made.
    void forget_made() {
        for (int list : {kEffectsList, kRandomsList}) {
            for (Sprite* o : instances(list)) o->destroy();
        }
        frames.process_destroy_queue();
    }
    std::vector<Sprite*> made_effects() { return instances(kEffectsList); }
    // Returns the whole list, so the result is limited to new instances only when forget_made has
    // run before the tick.
    std::vector<Sprite*> newest(int list) { return instances(list); }
};

TEST_F(LiftableTest, TheBodyIsKeptInsideTheRoomAndGoesWithItsPartnersWhenItFallsOut) {
    struct Case {
        const char* name;
        double x, y;
        double expect_x, expect_y;  // NaN: destroyed
        bool destroyed;
    };
    const double w = 32;  // the partner's image width
    const double h = 48;  // its scaled height
    // The body's x is held between 32 and the frame width less 32, and y at 24 or more: x = 10
    // becomes 32 and y = 3 becomes 24. Below, it may go 48 past the frame height, and one pixel
    // more destroys all three parts.
    const std::vector<Case> cases = {
        {"inside", 600, 400, 600, 400, false},
        {"left of the image width", 10, 400, w, 400, false},
        {"right", frames.frame_width + 100.0, 400, frames.frame_width - w, 400, false},
        {"above half the height", 600, 3, 600, h / 2, false},
        {"on the bottom limit", 600, frames.frame_height + h, 600, frames.frame_height + h, false},
        {"a pixel below it", 600, frames.frame_height + h + 1, 0, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Liftable l = liftable();
        place_body(*l.body, c.x, c.y);
        tick();
        if (c.destroyed) {
            EXPECT_TRUE(gone(l));
            continue;
        }
        EXPECT_TRUE(none_gone(l));
        EXPECT_EQ(l.body->x, c.expect_x);
        EXPECT_EQ(l.body->y, c.expect_y);
        EXPECT_EQ(value(*l.body, kNpcX), c.expect_x);
        // The step leaves this mark on a body it has handled; the test of the body without an id
        // relies on it staying 0.
        EXPECT_EQ(value(*l.body, kNpcUsurper), 1);
        for (FrameObject* o : {static_cast<FrameObject*>(l.box), static_cast<FrameObject*>(l.body),
                               static_cast<FrameObject*>(l.lid)}) {
            o->destroy();
        }
    }
}

TEST_F(LiftableTest, ABodyWithoutAnIdLeavesTheIdlessMechanicsAndTheLevelsLidAlone) {
    Sprite& idless = mechanic(kKindPart, 600, 400);
    // Marked as set up beforehand, so the tick does not treat it as a new mechanic.
    set_value(idless, kObject162Setup, kSetupDone);
    Sprite& lid = place(create_object_175, 600, 300);
    Sprite& body = place(create_NPC, 600, 400, kLayerSprites);
    set_value(body, kNpcLiftable, 1);
    // Far below the bottom limit, where a body with partners would be destroyed together with
    // them.
    place_body(body, 600, frames.frame_height + 500);
    tick();
    EXPECT_FALSE(is_destroyed(idless));
    EXPECT_FALSE(is_destroyed(lid));
    EXPECT_FALSE(is_destroyed(body));
    EXPECT_EQ(value(body, kNpcUsurper), 0) << "no step ran";
}

TEST_F(LiftableTest, AFittedKeyBoxIsRecordedWithItsRoomNumberAndGoesInSmoke) {
    for (bool recorded_before : {false, true}) {
        SCOPED_TRACE(recorded_before);
        const Liftable l = liftable();
        set_value(*l.box, kObject162KeyBoxX, 616);
        set_value(*l.box, kObject162KeyBoxY, 392);
        if (recorded_before) frames.progress().insert_double("boxkey+city+13+616+392", 7);
        // This value on the body is what makes the tick treat the box as fitted; the two key box
        // values only supply the numbers in the record name.
        set_value(*l.body, kNpcVariable, 101);
        forget_made();
        tick();
        EXPECT_TRUE(gone(l));
        EXPECT_TRUE(has_progress("boxkey+city+13+616+392"));
        // A new record holds 0, but one that exists already keeps its value, here 7.
        EXPECT_EQ(frames.progress().get_number("boxkey+city+13+616+392"), recorded_before ? 7 : 0);
        const std::vector<Sprite*> smoke = made_effects();
        ASSERT_EQ(smoke.size(), 1u);
        EXPECT_EQ(smoke[0]->x, 600);
        // The smoke appears at the middle of the body, half its scaled height above its position.
        // The destroyed body can still be measured because the queue is not cleared until the next
        // tick.
        EXPECT_EQ(smoke[0]->y, 400 - l.body->get_scaled_height() / 2);
        frames.progress().remove("boxkey+city+13+616+392");
    }
}

TEST_F(LiftableTest, AHeavyObjectThudsOnTheFirstGroundedTickAfterFlying) {
    frames.working().insert_double("basefx_vol", 1);
    const Liftable l = liftable();
    set_value(*l.box, kObject162LiftHeavy, 1);
    // One tick in the air sets the airborne mark on the box. Landing is noticed by that mark being
    // set while the body's air value is 0 again.
    set_value(*l.body, kNpcAir, 1);
    tick();
    EXPECT_EQ(value(*l.box, kObject162LiftAirborne), 1);
    set_value(*l.body, kNpcAir, 0);
    // Cleared so that the 3 found below can only come from the landing tick. It is cleared again
    // later to show that the next grounded tick adds no shake.
    set_value(camera(frames), kScrollShake, 0);
    forget_made();
    tick();
    EXPECT_EQ(value(*l.box, kObject162LiftAirborne), 0);
    EXPECT_EQ(value(camera(frames), kScrollShake), 3);
    const std::vector<Sprite*> dust = newest(kRandomsList);
    ASSERT_EQ(dust.size(), 1u);
    EXPECT_EQ(dust[0]->x, 600);
    EXPECT_EQ(dust[0]->y, 400);
    EXPECT_EQ(dust[0]->layer, l.body->layer) << "the dust on the body's layer";
    set_value(camera(frames), kScrollShake, 0);
    tick();
    EXPECT_EQ(value(camera(frames), kScrollShake), 0) << "one thud";
}

TEST_F(LiftableTest, ABodyDriftsWithTheSnowUnlessThatTakesItIntoAWall) {
    frames.progress().insert_double("snow", 1);
    frames.progress().insert_double("snow2", 1);
    frames.progress().insert_double("snowdir", 3);  // 5 pixels a tick at 60 ticks a second
    const Liftable l = liftable();
    set_value(*l.box, kObject162LiftHeavy, 1);
    tick();
    // Only one tick of drift, 300 pixels a second for a sixtieth of a second: the body was not yet
    // in its list during the set-up tick.
    EXPECT_EQ(l.body->x, 605);
    EXPECT_DOUBLE_EQ(value(*l.body, kNpcX), 600 + 300 * kTick);
    // The wall begins 2 pixels past the body's edge, less than the 5 of a drift step, so the next
    // step would end inside it.
    Sprite& wall = place(create_object_89, l.body->get_box_edge(2) + 2, l.body->get_box_edge(1));
    wall.set_height(48);
    tick();
    EXPECT_EQ(l.body->x, 605) << "the drift into the wall is taken back";
}

TEST_F(LiftableTest, ThePartnersGlintGreenEvery47Ticks) {
    const Liftable l = liftable();
    std::vector<int> green_ticks;
    // 80 ticks cover two glints, as a third would start at 68 + 47 = 115.
    for (int t = 1; t <= 80; ++t) {
        tick();
        if (l.box->blend_color.r == 0 && l.box->blend_color.g == 255) green_ticks.push_back(t);
    }
    // The count starts on the tick after the set-up, when the body is
    // listed: green from 21 to 23, then again 47 ticks later.
    EXPECT_EQ(green_ticks, (std::vector<int>{21, 22, 23, 68, 69, 70}));
}

TEST_F(LiftableTest, ChargedPartnersDoNotGlintButFlickerBlueWhite) {
    const Liftable l = liftable();
    // The charge falls by one a tick, so about 280 is left after the 20 ticks and the box is
    // charged all the way through.
    set_value(*l.box, kObject162LiftCharge, 300);
    ticks(20);
    EXPECT_EQ(value(*l.box, kObject162LiftGlint), 0) << "no glint while charged";
    const Color c = l.box->blend_color;
    EXPECT_EQ(c.r, c.g);
    EXPECT_GE(c.r, 128);
    EXPECT_EQ(c.b, 255);
}

// The electric charge of chargeable partners (value 17 of at least 1).
class LiftableChargeTest : public LiftableTest {
protected:
    // The bank must know sound 83 before a tick can play it on a channel that the tests can look
    // up.
    LiftableChargeTest() {
        init_parameter_keys(frames);
        frames.working().insert_double("basefx_vol", 1);
        sounds.add_sound(83);
    }
    // A second partner of the body, set up already.
    Sprite& extra_partner(const Liftable& l, int x, int y) {
        // Placed in its list at once, after the box and any earlier partner, which fixes its turn
        // in the selection order. The set-up is marked as done and the box's id is copied, so it
        // belongs to the same body. A charge of 1 means chargeable but not charged.
        Sprite& p = mechanic(kKindPlainProp, x, y);
        p.set_width(64);
        p.set_height(48);
        set_value(p, kObject162Setup, kSetupDone);
        set_value(p, kObject162Id, value(*l.box, kObject162Id));
        set_value(p, kObject162LiftCharge, 1);
        return p;
    }
    // 1000 is the lowest overlay charge that counts as electrified here, and 999 is just short of
    // it.
    void electrify(bool on) { set_value(first_sprite(frames, kOverlay141List), kOverlayCharge, on ? 1000 : 999); }
    // The player's centre at (x, y).
    void put_player_centre(int x, int y) {
        // The player's position is at the feet, so half the scaled height is added to bring the
        // middle to y.
        put_player(x, y + static_cast<int>(player().get_scaled_height() * 0.5f));
    }
    // Flashes: what the step spawned apart from the charge marks and sparks.
    std::vector<Sprite*> flashes() {
        std::vector<Sprite*> out;
        for (Sprite* e : made_effects()) {
            if (value(*e, kEffectsType) != kChargeMarkEffect && e->layer->index != kLayerFront) out.push_back(e);
        }
        return out;
    }
    // True only for a sound played since the last reset_channels, so a test resets the channels
    // before each tick it wants to judge.
    bool charge_sound_played() { return level_frame::TestSoundBank::channel_of(83) >= 0; }
    level_frame::TestSoundBank sounds;
};

TEST_F(LiftableChargeTest, TheElectrifiedPlayerChargesWithin128PixelsCentreToCentre) {
    struct Case {
        bool electrified;
        int dx;  // of the player's centre from the box's centre
        bool charges;
    };
    for (const Case c : {Case{true, 128, true}, Case{true, 129, false}, Case{false, 0, false}}) {
        SCOPED_TRACE(c.dx);
        const Liftable l = liftable();
        set_value(*l.box, kObject162LiftCharge, 1);
        electrify(c.electrified);
        // The box's centre is 24 above its hot spot.
        put_player_centre(600 + c.dx, 376);
        forget_made();
        level_frame::TestSoundBank::reset_channels();
        tick();
        // Charged, then counted down in the same tick.
        EXPECT_EQ(value(*l.box, kObject162LiftCharge), c.charges ? 299 : 1);
        EXPECT_EQ(flashes().size(), c.charges ? 1u : 0u);
        EXPECT_EQ(charge_sound_played(), c.charges);
        // The parts are cleared at once, so the next case has no older partner within the player's
        // reach.
        for (Sprite* o : {l.box, l.body, l.lid}) o->destroy();
        frames.process_destroy_queue();
    }
}

TEST_F(LiftableChargeTest, EveryPartnerInReachIsChargedWithOneFlashAtTheFirstUnchargedAndTopUpsAreSilent) {
    const Liftable l = liftable();
    set_value(*l.box, kObject162LiftCharge, 50);
    Sprite& other = extra_partner(l, 660, 400);
    Sprite& third = extra_partner(l, 700, 400);
    electrify(true);
    // The partners' centres are 40, 20 and 60 pixels away, all within reach. The box already holds
    // 50 and is only refilled to 300, then counted down to 299, so the flash goes to the partner
    // at 660.
    put_player_centre(640, 376);
    forget_made();
    tick();
    for (const Sprite* p : {l.box, &other, &third}) EXPECT_EQ(value(*p, kObject162LiftCharge), 299);
    ASSERT_EQ(flashes().size(), 1u);
    EXPECT_EQ(flashes()[0]->x, 660) << "at the first partner that was not charged";
    EXPECT_TRUE(charge_sound_played());
    forget_made();
    level_frame::TestSoundBank::reset_channels();
    tick();
    EXPECT_EQ(value(other, kObject162LiftCharge), 299);
    EXPECT_TRUE(flashes().empty());
    EXPECT_FALSE(charge_sound_played());
}

TEST_F(LiftableChargeTest, ABoltChargesOnlyThePartnerPairedWithItBySelectionOrder) {
    const Liftable l = liftable();
    set_value(*l.box, kObject162LiftCharge, 1);
    Sprite& second = extra_partner(l, 1000, 400);
    // Bolts and partners are paired by their place in the selection, first with first. This bolt
    // is 400 pixels from its own partner's centre, so it charges nothing although it lies on the
    // other one.
    Sprite& bolt0 = place(create_Effects, 1000, 376);  // at the second partner, but paired with the first
    Sprite& bolt1 = place(create_Effects, 3000, 0);
    for (Sprite* b : {&bolt0, &bolt1}) set_value(*b, kEffectsType, kElectricBurstEffect);
    tick();
    EXPECT_EQ(value(*l.box, kObject162LiftCharge), 1);
    EXPECT_EQ(value(second, kObject162LiftCharge), 1);
    // The second bolt is now 64 pixels from the centre of the second partner, its own, and charges
    // it.
    bolt1.set_position(1000 + 64, 376);
    tick();
    EXPECT_EQ(value(*l.box, kObject162LiftCharge), 1);
    EXPECT_EQ(value(second, kObject162LiftCharge), 299);
    EXPECT_TRUE(charge_sound_played());
}

TEST_F(LiftableChargeTest, AnElectrifiedBombTouchingAPartnerChargesIt) {
    for (double electric : {0.0, 1.0}) {
        SCOPED_TRACE(electric);
        const Liftable l = liftable();
        set_value(*l.box, kObject162LiftCharge, 1);
        Sprite& bomb = place(create_NPC, 600, 400);
        bomb.set_width(32);
        bomb.set_height(32);
        set_value(bomb, kNpcType, kThrownExplosive);
        set_value(bomb, kNpcVariable, kExplosiveBomb);
        set_value(bomb, kNpcId, 77);
        Sprite& sprite = place(create_object_100, 0, 0);
        // The electric value is not on the bomb but on a separate sprite, which names the bomb by
        // its id, 77. Without this link the bomb would not count as electrified.
        set_value(sprite, kBombSpriteOwner, 77);
        set_value(sprite, kBombSpriteElectric, electric);
        tick();
        EXPECT_EQ(value(*l.box, kObject162LiftCharge), electric == 1 ? 299 : 1);
        for (Sprite* o : {l.box, l.body, l.lid, &bomb, &sprite}) o->destroy();
        frames.process_destroy_queue();
    }
}

TEST_F(LiftableChargeTest, AChargeMarksEveryTickSparksEveryFourthAndEndsInOneDischarge) {
    const Liftable l = liftable();
    // Falling by one a tick, 9.5 reaches 1.5 after eight ticks, still charged. The ninth would
    // leave 0.5, so the charge is set back to 1, ready to be charged again, and the discharge
    // happens.
    set_value(*l.box, kObject162LiftCharge, 9.5);
    forget_made();
    ticks(8);
    const auto marks = with_value(kEffectsList, kEffectsType, kChargeMarkEffect);
    EXPECT_EQ(marks.size(), 8u) << "one mark per charged tick";
    for (const Sprite* m : marks) EXPECT_FALSE(m->is_visible());
    int sparks = 0;
    for (const Sprite* e : made_effects()) sparks += e->layer->index == kLayerFront ? 1 : 0;
    // Eight charged ticks with a spark on every fourth make two, told apart from the marks by
    // their front layer.
    EXPECT_EQ(sparks, 2);
    EXPECT_TRUE(flashes().empty());
    level_frame::TestSoundBank::reset_channels();
    tick();  // 1.5 left, then below 1: the discharge
    EXPECT_EQ(value(*l.box, kObject162LiftCharge), 1);
    EXPECT_EQ(flashes().size(), 1u);
    ASSERT_TRUE(charge_sound_played());
    // The discharge plays the same sound 83, with its frequency set to 2.3.
    EXPECT_FLOAT_EQ(level_frame::TestSoundBank::frequency_of(83), 2.3f);
    forget_made();
    ticks(3);
    EXPECT_TRUE(flashes().empty()) << "one discharge";
    EXPECT_TRUE(with_value(kEffectsList, kEffectsType, kChargeMarkEffect).empty());
}

TEST_F(LiftableTest, AnAirborneBodyLeavesAHitBoxOfItsSizeWithTheFirstPartnersDamage) {
    for (double damage : {0.0, 25.0}) {
        SCOPED_TRACE(damage);
        const Liftable l = liftable();
        set_value(*l.box, kObject162LiftDamage, damage);
        l.body->set_width(64);
        l.body->set_height(48);
        set_value(*l.body, kNpcAir, 1);
        forget_made();
        tick();
        const std::vector<Sprite*> boxes = newest(kRandomsList);
        ASSERT_EQ(boxes.size(), 1u);
        // A damage of 0 is replaced by 60 and written back to the box, while 25 stays as it was.
        EXPECT_EQ(value(*l.box, kObject162LiftDamage), damage == 0 ? 60 : damage);
        EXPECT_EQ(boxes[0]->x, 600);
        EXPECT_EQ(boxes[0]->y, 400 - l.body->get_scaled_height() / 2);
        EXPECT_EQ(boxes[0]->layer, &frames.layer(kLayerCollisions));
        for (FrameObject* o : {static_cast<FrameObject*>(l.box), static_cast<FrameObject*>(l.body),
                               static_cast<FrameObject*>(l.lid)}) {
            o->destroy();
        }
        // Still allowed on the destroyed body, because the queue is only cleared at the start of
        // the next tick.
        set_value(*l.body, kNpcAir, 0);
        tick();
    }
}

TEST_F(LiftableTest, ACrateBreaksOnLandingOnAWallHitOrUnderAGroundPound) {
    struct Case {
        const char* name;
        bool flew;        // one airborne tick before the test tick
        double air;       // in the test tick
        double colliding;
        bool pound;       // the player pounds on it
        int frame;        // the partner's frame
        bool breaks;
    };
    // Landing or touching a wall breaks the crate only after a tick in the air, so "never flew"
    // survives the same contact that ends the flying one. A pound needs no flight.
    const std::vector<Case> cases = {
        {"lands after a throw", true, 0, 0, false, 1, true},
        {"still flying", true, 1, 0, false, 1, false},
        {"hits a wall in flight", true, 1, 1, false, 1, true},
        {"never flew", false, 0, 1, false, 1, false},
        {"pounded", false, 0, 0, true, 1, true},
        {"lands, showing the frame of pieces", true, 0, 0, false, 32, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Liftable l = liftable();
        set_value(*l.box, kObject162LiftBreakable, 1);
        l.box->set_animation("Crate");
        l.box->force_frame(c.frame);
        if (c.flew) {
            set_value(*l.body, kNpcAir, 1);
            tick();
            EXPECT_TRUE(is_destroyed(*l.lid)) << "the first airborne tick takes the lid";
        }
        set_value(*l.body, kNpcAir, c.air);
        set_value(*l.body, kNpcColliding, c.colliding);
        if (c.pound) {
            put_player(600, 400);
            // Together these two move values make the player count as pounding, and the position
            // just set puts the pound on the crate.
            set_value(player(), kMotherMove1, 22);
            set_value(player(), kMotherMove2, 100);
        }
        const float height = player().get_scaled_height();
        // Taken before forget_made, which clears the queue: in the cases that flew, the lid is
        // already destroyed and its pointer cannot be relied on afterwards.
        const level_frame::Followed box_alive(*l.box);
        const level_frame::Followed body_alive(*l.body);
        const level_frame::Followed lid_alive(*l.lid);
        forget_made();
        tick();
        EXPECT_EQ(player().get_scaled_height(), height);
        // The lid is left out, since a flight has taken it already and a pound moves it away
        // instead of destroying it.
        EXPECT_EQ(!box_alive.alive(frames) && !body_alive.alive(frames), c.breaks);
        const std::vector<Sprite*> effects = made_effects();
        const std::vector<Sprite*> randoms = newest(kRandomsList);
        if (c.breaks) {
            // The puff, and five pieces when the frame shows them; the
            // smoke among the randoms.
            EXPECT_EQ(effects.size(), c.frame == 32 ? 6u : 1u);
            // Frame 32 gives the puff and five pieces, six effects; frame 1 gives the puff alone.
            EXPECT_FALSE(randoms.empty());
            if (c.pound) {
                EXPECT_EQ(l.lid->exact_x, -200) << "the pound parks the lids";
            }
        }
        // What broke may have gone back to its pool already.
        if (box_alive.alive(frames)) l.box->destroy();
        if (body_alive.alive(frames)) l.body->destroy();
        if (lid_alive.alive(frames)) l.lid->destroy();
        put_player(3000, 3000);
        // Ends the pound before the next case. The tick after it clears what was destroyed above.
        set_value(player(), kMotherMove1, 0);
        tick();
    }
}

}  // namespace liftables_test
