// The vanisher knocked by a moving blow-door block, carried until the block
// stops, hurt once there and leaping away to another floor; and its handle
// bomb, from set-up to blast.
#include "game/definitions/values/effects.h"
#include "game/definitions/values/object162.h"
#include "game/events/vocabulary/event_state.h"
#include "tests/game/events/second_stronghold/vanisher_swordbirds_fixture.h"

namespace vanisher_knock_test {

using vanisher_swordbirds_test::FightFixture;

class KnockArena : public FightFixture {
public:
    KnockArena() {
        for (StoreKey k : {kMeBehave2, kMeMove1, kMeMove2, kMeMove3, kMeMove4, kMeMove5, kMeMove6, kLeapRate,
                           kLeapProgress, kLeapFromX, kLeapFromY, kLeapToX, kLeapToY, kLeapPeakX, kLeapPeakY,
                           kMeInvisible, kMePhase, kMeNearby}) {
            set_key(k, 0);
        }
        set_key(kMeBehave1, kVanisherBehavePatrol);
        set_key(kMeCenter, 1280);
        set_key(kMeFloor, 1);
        set_key(kMeFloorX, 1);
        working(frames).insert_text(kMeFloors, "1184,832,640,448");
        set_key(kMeOpacity, 0);
        set_key(kMeOpacity2, 0);
        set_key(kMeInvisible, 1);
        b = boss(1000, 1184);
        b->set_width(22);
        b->set_height(84);
        set_value(*b, kNpcId, 77);
        nobel = sprite(kNobelList, 1000, 1184);
    }
    // A blow-door block of that kind over the boss, moving at that speed
    // along that direction.
    Sprite& block(double kind, double speed, double direction = 0) {
        Sprite& o = place(kObject162List, 900, 1000);
        o.set_width(200);
        o.set_height(300);
        set_value(o, kObject162Kind, kind);
        set_value(o, kObject162Id, 5);
        set_value(o, kObject162BlowBlockSpeed, speed);
        set_value(o, kObject162BlowBlockDirection, direction);
        return o;
    }
    void run(void (*step)(Frames&)) {
        narrow(frames, kNpcList, is_stronghold_boss, [&] { step(frames); });
    }
    Sprite* b = nullptr;
    Sprite* nobel = nullptr;
};

class VanisherKnockTest : public ::testing::Test, public KnockArena {};

TEST_F(VanisherKnockTest, OnlyAMovingBlowDoorBlockKnocksTheBoss) {
    struct Case {
        double kind, speed;
        bool knocks;
    };
    for (const Case& c : {Case{kKindBlowDoorBlock, 300, true}, Case{kKindBlowDoorBlock, 0, false},
                          Case{kKindElectricTrap, 300, false}}) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << ", speed " << c.speed);
        KnockArena a;
        level_frame::TestSoundBank bank;
        bank.hear(a.frames, {31, 63});
        a.block(c.kind, c.speed);
        a.run(check_vanisher_contact);
        EXPECT_EQ(a.key(kMeBehave1), c.knocks ? kVanisherBehaveKnocked : kVanisherBehavePatrol);
        EXPECT_EQ(level_frame::TestSoundBank::heard(),
                  (c.knocks ? level_frame::Sounds{{63, 0.82, -4}, {31, 0.55, -6}} : level_frame::Sounds{}));
        EXPECT_EQ(a.key(kMeInvisible), c.knocks ? 0 : 1);
        if (c.knocks) {
            EXPECT_EQ(a.key(kMeMove1), 5);
            EXPECT_EQ(a.key(kMeOpacity), 100);
            EXPECT_TRUE(a.nobel->is_animation("Knocked"));
        }
    }
}

TEST_F(VanisherKnockTest, TheBossRidesTheBlockIsHurtOnceWhenItStopsThenLeapsAway) {
    Sprite& carrier = block(kKindBlowDoorBlock, 300, 0);
    set_value(*b, kNpcHealth, 1100);
    run(check_vanisher_contact);
    set_key(kMeBehave1, kVanisherBehaveKnocked);
    // Carried: facing against the block's travel, behind its middle, on its
    // bottom edge.
    run(run_vanisher_behaviour_4);
    EXPECT_EQ(value(*b, kNpcDirection), -1);
    EXPECT_EQ(value(*b, kNpcX), (carrier.get_box_edge(0) + carrier.get_box_edge(2)) / 2.0 + 46);
    EXPECT_EQ(value(*b, kNpcY), carrier.get_box_edge(3));
    EXPECT_EQ(value(*b, kNpcHealth), 1100);
    // The block stops: the damage, the knock-back and the stars with sound
    // 24 at 2, -3 dB, once.
    set_value(carrier, kObject162BlowBlockSpeed, 0);
    level_frame::TestSoundBank bank;
    bank.hear(frames, {24});
    run(run_vanisher_behaviour_4);
    EXPECT_EQ(level_frame::TestSoundBank::heard(), (level_frame::Sounds{{24, 2, -3}}));
    EXPECT_EQ(value(*b, kNpcHealth), 1100 - 385);
    EXPECT_EQ(value(*b, kNpcSpeed), 650);
    next_tick();
    ASSERT_EQ(effects_of(kEnemyStarsEffect).size(), 1u);
    EXPECT_EQ(value(*effects_of(kEnemyStarsEffect)[0], kEffectsVariable2), 77);
    run(run_vanisher_behaviour_4);
    EXPECT_EQ(value(*b, kNpcHealth), 1100 - 385);
    // At 250 the vanishing puff and the stars go; at 380 the leap.
    set_key(kMeMove2, 249.5);
    run(run_vanisher_behaviour_4);
    EXPECT_EQ(key(kMeMove2), 350);
    next_tick();
    EXPECT_TRUE(effects_of(kEnemyStarsEffect).empty());
    set_key(kMeMove2, 379.5);
    set_key(kMeFloor, 2);
    run(run_vanisher_behaviour_4);
    EXPECT_EQ(key(kMeBehave1), kVanisherBehavePatrol);
    EXPECT_TRUE(key(kMeFloor) == 1 || key(kMeFloor) == 3);
    EXPECT_GT(key(kLeapRate), 0);
    EXPECT_EQ(key(kLeapToY), vanisher_floor_y(frames, key(kMeFloor)));
}

// A knock from an outer floor steps back onto the floors, whatever the draw.
TEST_F(VanisherKnockTest, AKnockFromAnOuterFloorLeapsOntoTheFloorsBeside) {
    struct Case {
        double floor;
        int draw;
        double to;
    };
    for (const Case& c : {Case{1, 0, 2}, Case{1, 1, 2}, Case{4, 0, 3}, Case{4, 1, 3}}) {
        SCOPED_TRACE(testing::Message() << "floor " << c.floor << ", draw " << c.draw);
        KnockArena a;
        a.set_key(kMeBehave1, kVanisherBehaveKnocked);
        a.set_key(kMeFloor, c.floor);
        a.set_key(kMeMove2, 379.5);
        random_seed = level_frame::seed_for({{2, c.draw}});
        a.run(run_vanisher_behaviour_4);
        EXPECT_EQ(a.key(kMeFloor), c.to);
        EXPECT_EQ(a.key(kLeapToY), vanisher_floor_y(a.frames, c.to));
    }
}

// ---------------------------------------------------------------------------
// The handle bomb.

class BombArena : public KnockArena {
public:
    BombArena() {
        bomb = sprite(kEffectsList, 1500, 1215);
        bomb->set_animation("Handlebomb 2");
        set_value(*bomb, kEffectsType, kPhaseHandBombEffect);
    }
    void tick() {
        run_vanisher_handlebomb(frames, *bomb);
        ++frames.loop_count;
    }
    int made_with_frame(const char* animation) {
        int n = 0;
        for (Sprite* e : made(kEffectsList)) n += e->is_animation(animation);
        return n;
    }
    Sprite* bomb = nullptr;
};

class VanisherHandlebombTest : public ::testing::Test, public BombArena {};

// The set-up sounds 31 at 0.9 on channel 47 and 72 at 0.85, -1 dB; each
// blink 4 at 1.5, -4 dB.
TEST_F(VanisherHandlebombTest, TheBombBlinksOnceEachTimeItEntersFrameTwo) {
    level_frame::TestSoundBank bank;
    bank.hear(frames, {4, 31, 72});
    tick();
    EXPECT_EQ(value(*bomb, kEffectsVariable2), 2);
    EXPECT_EQ(level_frame::TestSoundBank::channel_of(31), 47 - 1) << "channels counted from 1";
    EXPECT_EQ(level_frame::TestSoundBank::heard(), (level_frame::Sounds{{72, 0.85, -1}, {31, 0.9, 0}}));
    const size_t after_set_up = made(kEffectsList).size();
    EXPECT_EQ(after_set_up, 6u) << "the flash, the smoke and four sparks";
    bomb->force_frame(2);
    level_frame::TestSoundBank::reset_channels();
    tick();
    tick();
    tick();
    EXPECT_EQ(level_frame::TestSoundBank::heard(), (level_frame::Sounds{{4, 1.5, -4}}));
    EXPECT_EQ(made(kEffectsList).size(), after_set_up + 1) << "one blink for one stretch on frame 2";
    bomb->force_frame(3);
    tick();
    bomb->force_frame(2);
    tick();
    EXPECT_EQ(made(kEffectsList).size(), after_set_up + 2);
}

TEST_F(VanisherHandlebombTest, AtItsAgeTheBombBlowsUpIntoTwoHiddenBands) {
    for (double y : {1215.9, 1216.0}) {
        SCOPED_TRACE(y);
        BombArena t;
        level_frame::TestSoundBank bank;
        bank.hear(t.frames, {27, 83});
        t.bomb->set_y(y);
        set_value(*t.bomb, kEffectsVariable, 179);
        set_value(*t.bomb, kEffectsVariable2, 2);
        t.tick();
        EXPECT_TRUE(is_destroyed(*t.bomb));
        EXPECT_EQ(level_frame::TestSoundBank::heard(), (level_frame::Sounds{{27, 0.85, -1}, {83, 0.65, -3}}));
        EXPECT_EQ(value(camera(t.frames), kScrollShake), 35);
        const auto bands = t.made(kObject162List);
        ASSERT_EQ(bands.size(), 2u);
        EXPECT_EQ(bands[0]->exact_x, 1280 - 576);
        EXPECT_EQ(bands[0]->exact_y, y < 1216 ? 1152 : 1216);
        EXPECT_EQ(bands[0]->get_width(), 1152);
        EXPECT_EQ(bands[1]->exact_x, 1500 + 32);
        EXPECT_EQ(bands[1]->exact_y, 192);
        EXPECT_EQ(bands[1]->get_height(), 1056) << "1056 long, turned upright";
        EXPECT_EQ(bands[1]->get_angle(), 90);
        for (Sprite* band : bands) {
            EXPECT_EQ(value(*band, kObject162Kind), kKindElectricTrap);
            EXPECT_EQ(value(*band, kObject162TrapCountdown), 250);
            EXPECT_EQ(value(*band, kObject162TrapDamage), -1);
            EXPECT_FALSE(band->is_visible());
        }
        EXPECT_EQ(t.made(kRandomsList).size(), 4u) << "four puffs";
    }
}

}  // namespace vanisher_knock_test
