// The Inti fight's knock-down over ticks: which parts become debris and
// which never do, the debris flying toward the middle and gone once the
// clock passes 100, the flicker, the second phase's start at 180 and the
// rest at 500 with the controller's states, the debris's speeds, falls and
// smoke, and the rumble, silent without "basefx_vol" while the explosions
// go on.
#include <vector>

#include "game/definitions/values/npc.h"
#include "game/events/level/shared_routines.h"
#include "game/events/third_area/inti_fight.h"
#include "tests/game/events/third_area/inti_fight_fixture.h"

namespace {

using inti_test::IntiFight;

class KnockDown : public IntiFight {
public:
    KnockDown() {
        build_arena();
        start_fight();
        // Death rests on "inti_hp" reaching "inti_hp2"; the marker's hurt
        // rule then sets the clock to 1.
        working(frames).set(kIntiHp, 200);
    }
    int explosions() {
        return count(kEffectsList,
                     [](const Sprite& e) { return e.is_animation("Explosion 2") || e.is_animation("Explosion 3"); });
    }
};

TEST(IntiDefeatTest, TheStartBreaksOffEveryKindAboveThreeButTheArmsBodyAndCarrier) {
    KnockDown f;
    Store w = working(f.frames);
    std::vector<Sprite*> parts;
    for (double kind : {0.0, 1.0, 2.0, 3.0, 4.0, 5.0, 6.0, 7.0, 8.0, 9.0, 12.0, 13.0, -5.0}) {
        parts.push_back(f.part(kind, 1, 600, 300));
    }
    set_value(*parts[0], kIntiDrumCharge, 5);
    set_value(*parts[0], kIntiDrumArmed, 1);
    Sprite* thrown = f.effect(kThrownDebrisEffect, 0, 0);
    Sprite* impact = f.effect(kImpactPieceEffect, 0, 0);
    Sprite* flyer = f.enemy(kBlockrockFlyer, 100, 100);
    Sprite* bolt = f.add(create_Randoms(0, 0), 2);
    set_value(*bolt, kRandomsType, kEmitterType);
    set_value(*bolt, kRandomsValue2, kLightningBoltEmitter);
    Sprite* trail = f.add(create_Randoms(0, 0), 2);
    set_value(*trail, kRandomsType, kEmitterType);
    set_value(*trail, kRandomsValue2, kTrailEmitter);
    // A lit floor tile (frame 2) goes out; another frame is left alone.
    std::vector<Sprite*> tiles;
    for (int frame : {2, 3}) {
        Sprite* tile = f.add(create_object_219(0, 0), 2);
        tile->animations = inti_test::tile_animations();
        tile->set_animation("5");
        tile->force_frame(frame);
        tiles.push_back(tile);
    }
    w.set(kIntiDeath, 1);
    level_frame::TestSoundBank sounds;
    sounds.hear(f.frames, {27, 54});
    // The six cog pieces' speeds are drawn, then their falls: the first
    // piece's speed and fall at the tops of their draws.
    using level_frame::kAnyDraw;
    random_seed = level_frame::seed_for(
        {{600, 599}, {600, kAnyDraw}, {600, kAnyDraw}, {600, kAnyDraw}, {600, kAnyDraw}, {600, kAnyDraw}, {401, 400}});
    f.step();
    EXPECT_EQ(level_frame::TestSoundBank::heard(54), (level_frame::TestSoundBank::Heard{54, 0.5, -8}));
    EXPECT_EQ(level_frame::TestSoundBank::heard(27), (level_frame::TestSoundBank::Heard{27, 0.4, -8}));
    EXPECT_EQ(level_frame::TestSoundBank::pan_of(54), 0) << "unpanned";
    EXPECT_EQ(level_frame::TestSoundBank::pan_of(27), 0) << "unpanned";
    EXPECT_EQ(value(f.view(), kScrollShake), 35.0);
    EXPECT_EQ(value(f.view(), kScrollShakeVel), 25.0);

    const std::vector<double> kinds_after = {0, 1, 2, 3, -4, -5, -6, -7, 8, 9, -12, -13, -5};
    for (std::size_t i = 0; i < parts.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(value(*parts[i], kPartKind), kinds_after[i]);
        if (kinds_after[i] < 0 && i + 1 < parts.size()) {
            EXPECT_EQ(parts[i]->layer, &f.frames.layer(kLayerCollisions));
        }
    }
    for (const Sprite* kept : {f.carrier, f.body}) EXPECT_GT(value(*kept, kPartKind), 0.0);
    for (const Sprite* gone : {f.left_cog, f.right_cog, f.left_marker, f.right_marker}) {
        EXPECT_LT(value(*gone, kPartKind), 0.0);
    }
    EXPECT_EQ(value(*parts[0], kIntiDrumCharge), 0.0);
    EXPECT_EQ(value(*parts[0], kIntiDrumArmed), 0.0);
    EXPECT_EQ(value(*parts[4], kIntiDebrisFall), 800.0) << "the former left gunner spins";
    EXPECT_EQ(value(*parts[5], kIntiDebrisFall), 1000.0);
    EXPECT_EQ(w.number(kIntiDeath), 2.0);
    EXPECT_EQ(global(f.frames, kGlobalSlowMotion), 50.0);
    EXPECT_TRUE(w.has(kNoPower));
    EXPECT_TRUE(is_destroyed(*thrown));
    EXPECT_TRUE(is_destroyed(*impact));
    EXPECT_EQ(value(*flyer, kNpcHealth), 0.0);
    EXPECT_TRUE(is_destroyed(*bolt));
    EXPECT_FALSE(is_destroyed(*trail));
    EXPECT_EQ(tiles[0]->get_frame(), 1);
    EXPECT_EQ(tiles[1]->get_frame(), 3);
    // The cogs' and markers' debris flies toward the middle, each with its
    // own speed; a marker's puff goes the same way.
    EXPECT_GT(value(*f.left_cog, kIntiDebrisSpeedX), 0.0);
    EXPECT_LT(value(*f.right_cog, kIntiDebrisSpeedX), 0.0);
    EXPECT_GE(value(*f.left_marker, kIntiDebrisSpeedX), 600.0);
    EXPECT_GE(value(*f.left_marker, kIntiDebrisFall), 600.0);
    EXPECT_EQ(value(*f.left_cog, kIntiDebrisSpeedX), 1199.0);
    EXPECT_EQ(value(*f.left_cog, kIntiDebrisFall), 1000.0);
    std::vector<double> marker_puffs;
    each_instance(f.frames, kRandomsList, [&](const Sprite& r) {
        if (value(r, kRandomsValue4) == 250) marker_puffs.push_back(value(r, kRandomsValue3));
    });
    EXPECT_EQ(marker_puffs, (std::vector<double>{180, 0}));
}

TEST(IntiDefeatTest, ThePiecesAtTheMiddleGetNoSpeedAndPuffStraightDown) {
    KnockDown f;
    f.left_marker->set_x(inti::kArenaMiddle);
    working(f.frames).set(kIntiDeath, 1);
    f.step();
    EXPECT_EQ(value(*f.left_marker, kIntiDebrisSpeedX), 0.0);
    EXPECT_EQ(
        f.count(kRandomsList,
                [](const Sprite& r) { return value(r, kRandomsValue4) == 250 && value(r, kRandomsValue3) == 90; }),
        1);
}

// Every 0.2 s each piece of debris puffs smoke behind it on its layer,
// y then x drawn within 16 pixels of it: a row at the top of each draw.
TEST(IntiDefeatTest, TheDebrisPuffsSmokeWithin16PixelsOfEachPiece) {
    using level_frame::Draws;
    for (const Draws& draws : {Draws{{33, 32}, {33, 0}}, Draws{{33, 0}, {33, 32}}}) {
        KnockDown f;
        working(f.frames).set(kIntiDeath, 2);
        Sprite* piece = f.part(-5, 1, 600, 300);
        piece->set_layer(kLayerCollisions);
        f.frames.frame_time = 0.2;
        random_seed = level_frame::seed_for(draws);
        f.step();
        const Sprite* smoke =
            first_instance_where(f.frames, kEffectsList, [](const Sprite& e) { return e.is_animation("Smoke 2"); });
        ASSERT_NE(smoke, nullptr);
        EXPECT_EQ(smoke->exact_x, 600 - 16 + draws[1].second);
        EXPECT_EQ(smoke->exact_y, 300 - 16 + draws[0].second);
        EXPECT_EQ(smoke->layer, &f.frames.layer(kLayerCollisions));
    }
}

// From the start to the rest: the debris falls and flies inward and is gone
// once the clock passes 100; the flicker runs from 80; at 180 the second
// phase starts (the clock to 200, controller state 4, the carrier and body
// part at their damaged frames, four pieces under the carrier); at 260 the
// clock rests at 500 with controller state 5.
TEST(IntiDefeatTest, TheKnockDownRunsToTheSecondPhaseAndRestsAt500) {
    KnockDown f;
    Store w = working(f.frames);
    Sprite* glow = f.effect(kIntiHitEffect, 0, 0);
    glow->set_visible(false);
    w.set(kIntiDeath, 1);
    f.step();
    const double cog_x = f.left_cog->exact_x;
    const double cog_y = f.left_cog->exact_y;
    f.step();
    EXPECT_GT(f.left_cog->exact_x, cog_x) << "toward the middle";
    EXPECT_GT(f.left_cog->exact_y, cog_y) << "falling";

    bool red_seen = false;
    bool debris_left_after_100 = false;
    level_frame::TestSoundBank sounds;
    sounds.hear(f.frames, {27});
    while (w.number(kIntiDeath) < 180) {
        const double clock = w.number(kIntiDeath);
        level_frame::TestSoundBank::reset_channels();
        f.step();
        // The clock read clock + 1 during this step.
        if (clock >= 100 && f.count(kPartList, [](const Sprite& p) { return value(p, kPartKind) < 0; }) > 0) {
            debris_left_after_100 = true;
        }
        if (clock + 1 >= 80 && f.carrier->blend_color.g == 0) red_seen = true;
        if (clock + 1 < 80) {
            EXPECT_EQ(f.carrier->blend_color.g, 255) << clock;
        }
    }
    EXPECT_FALSE(debris_left_after_100);
    EXPECT_TRUE(red_seen);
    EXPECT_GT(f.explosions(), 0);

    EXPECT_EQ(w.number(kIntiDeath), 200.0) << "set at 180";
    EXPECT_EQ(level_frame::TestSoundBank::heard(27), (level_frame::TestSoundBank::Heard{27, 0.4, -9})) << "the second phase";
    EXPECT_EQ(level_frame::TestSoundBank::pan_of(27), 0) << "unpanned";
    EXPECT_EQ(value(f.view(), kScrollShake), 20.0);
    EXPECT_EQ(value(f.view(), kScrollShakeVel), 15.0);
    EXPECT_EQ(w.number(kIntiMode), 1.0);
    EXPECT_EQ(w.number(kIntiShock), 0.0);
    EXPECT_EQ(value(*f.boss, kIntiControllerState), kIntiControllerDamaged);
    EXPECT_EQ(f.carrier->get_frame(), 13);
    EXPECT_EQ(f.body->get_frame(), 14);
    EXPECT_EQ(value(*f.body, kIntiRadiusTarget), 58.0);
    EXPECT_TRUE(glow->is_visible());
    EXPECT_EQ(value(*glow, kEffectsVariable3), 64.0);
    std::vector<double> pieces;
    each_instance(f.frames, kRandomsList, [&](const Sprite& r) {
        if (value(r, kRandomsValue4) != 1200) return;
        pieces.push_back(value(r, kRandomsValue3));
        EXPECT_EQ(r.exact_y, double_to_int(f.carrier->exact_y + 96));
    });
    EXPECT_EQ(pieces, (std::vector<double>{45, 135, 225, 315}));

    w.set(kIntiSideBehave, 7);
    for (int i = 0; i < 59; ++i) f.step();
    EXPECT_EQ(w.number(kIntiDeath), 259.0);
    f.step();
    EXPECT_EQ(w.number(kIntiDeath), 500.0);
    EXPECT_EQ(w.number(kIntiSideBehave), 0.0);
    EXPECT_EQ(value(*f.boss, kIntiControllerState), kIntiControllerSecondPhase);
    for (int i = 0; i < 10; ++i) f.step();
    EXPECT_EQ(w.number(kIntiDeath), 500.0) << "resting";
}

// The explosions and the shake go on whether or not the effects are heard;
// the rumble takes the loop channel only while "basefx_vol" is above 0.
TEST(IntiDefeatTest, TheRumbleIsSilentWithoutBasefxVolWhileTheExplosionsGoOn) {
    for (double volume : {0.0, 9.0}) {
        SCOPED_TRACE(volume);
        level_frame::TestSoundBank bank;
        bank.add_sound(27);
        KnockDown f;
        working(f.frames).insert(kBaseFxVolume, volume);
        working(f.frames).set(kIntiDeath, 80);
        f.step();
        EXPECT_EQ(f.explosions(), 2);
        EXPECT_EQ(value(f.view(), kScrollShake), 3.0);
        EXPECT_EQ(level_frame::TestSoundBank::channel_of(27), volume > 0 ? kLoopChannel : -1);
    }
}

}  // namespace
