// The White's encounter: her first attack and the alternation, the glasses
// at double pace and cut short by a player behind her, the crouch at 40 %
// health, her sprite following her and shaking red while she is hurt, the
// punches with the last one's bonus and drain, and the end.
#include <cmath>
#include <string>
#include <vector>

#include "tests/game/events/third_area/white_fight_fixture.h"

namespace {

using white_test::WhiteFight;

TEST(WhiteEncounterTest, TheFirstAttackIsThePointingDashThenTheGlassesInTurn) {
    WhiteFight f;
    f.tick();
    EXPECT_EQ(working(f.frames).number(kWhiteSeedsToWin), 3.0);
    EXPECT_EQ(working(f.frames).number(kMakeMinaShoot), 1.0);
    f.set_behave(0, 49);
    f.tick();
    EXPECT_EQ(f.behave(), 2.0) << "the dash first";
    EXPECT_TRUE(f.white_sprite->is_animation("Point Up"));
    EXPECT_EQ(working(f.frames).number(kWhiteGlasses), 1.0);

    f.set_behave(2, 119);
    f.tick();
    EXPECT_EQ(f.behave(), 0.0);
    EXPECT_GE(f.behave2(), -20.0);
    EXPECT_LE(f.behave2(), 20.0);
    EXPECT_TRUE(f.white_sprite->is_animation("Default"));

    working(f.frames).set(kBehave2, 49);
    // The glasses' pattern r(2), drawn as they start, at its top.
    random_seed = level_frame::seed_for({{2, 1}});
    f.tick();
    EXPECT_EQ(f.behave(), 1.0) << "then the glasses";
    EXPECT_EQ(working(f.frames).number(kWhiteGlassesPattern), 1.0);
    EXPECT_TRUE(f.white_sprite->is_animation("Red Glasses"));
    const double before = f.behave2();
    f.tick();
    EXPECT_DOUBLE_EQ(f.behave2(), before + 2) << "the glasses run at double pace";
}

TEST(WhiteEncounterTest, APlayerOnTheGroundBehindHerCutsTheGlassesShortIntoTheDash) {
    struct Case {
        const char* name;
        bool faces_player, player_in_air;
        double behave2;
        bool cut;
    };
    const Case cases[] = {
        {"behind her", false, false, 130, true},
        {"before 130", false, false, 128, false},
        {"in front of her", true, false, 130, false},
        {"in the air", false, true, 130, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WhiteFight f;
        f.tick();
        f.set_behave(1, c.behave2 - 2);
        Sprite* marker = f.marker();
        // The player stands left of her; her sprite faces as it was drawn.
        const float width = std::abs(f.white_sprite->get_scaled_width());
        f.white_sprite->set_width(c.faces_player ? -width : width);
        set_value(*f.player, kMotherAir, c.player_in_air ? 1 : 0);
        f.tick();
        EXPECT_EQ(f.behave(), c.cut ? 2.0 : 1.0);
        if (c.cut) {
            EXPECT_DOUBLE_EQ(f.behave2(), 1) << "the dash started on the same tick";
            EXPECT_TRUE(is_destroyed(*marker));
            EXPECT_TRUE(f.white_sprite->is_animation("Point Up"));
        }
    }
}

TEST(WhiteEncounterTest, At40PercentHealthSheStopsAndCrouches) {
    for (double health : {41.0, 40.0}) {
        SCOPED_TRACE(health);
        WhiteFight f;
        f.tick();
        f.set_behave(2, 60);
        set_value(*f.white, kNpcSpeed, 1500);
        set_value(*f.white, kNpcHealth, health);
        Sprite* marker = f.marker();
        f.tick();
        if (health == 41) {
            EXPECT_EQ(f.behave(), 2.0);
            continue;
        }
        EXPECT_EQ(f.behave(), 3.0);
        EXPECT_EQ(value(*f.white, kNpcSpeed), 0.0);
        EXPECT_EQ(value(*f.white, kNpcMoving), 0.0);
        EXPECT_TRUE(f.white_sprite->is_animation("Crouch"));
        EXPECT_EQ(string(*f.white, kNpcStrWeaknesses), "0,0,0,0,0,0,0");
        EXPECT_TRUE(is_destroyed(*marker));
        f.tick();
        EXPECT_FALSE(working(f.frames).has(kMakeMinaShoot)) << "Mina stops shooting from the next tick";
    }
}

// A shotgun blast over her is marked 1 as hers; one elsewhere, or another
// effect over her, is left unmarked.
TEST(WhiteEncounterTest, AShotgunBlastOverHerIsMarkedAsHers) {
    WhiteFight f;
    Sprite* on_her = f.effect(kShotgunShotEffect, f.white->exact_x, f.white->exact_y - 20);
    Sprite* away = f.effect(kShotgunShotEffect, 100, 100);
    Sprite* other = f.effect(kShotgunShotEffect + 1, f.white->exact_x, f.white->exact_y - 20);
    f.tick();
    EXPECT_EQ(value(*on_her, kEffectsVariable6), 1.0);
    EXPECT_EQ(value(*away, kEffectsVariable6), 0.0);
    EXPECT_EQ(value(*other, kEffectsVariable6), 0.0);
}

// Her sprite is drawn where she is, at twice its size her way; hurt (her
// "vulnerable" at -10 or below) it shakes r(13) - 6 off her place, y drawn
// first, and shows red: a row unhurt, and hurt rows at the ends of the
// draws.
TEST(WhiteEncounterTest, HerSpriteFollowsHerAndShakesRedWhileHurt) {
    using level_frame::Draws;
    struct Case {
        double vulnerable;
        Draws draws;
        double dx, dy;
    };
    for (const Case& c : {Case{-9, {}, 0, 0}, Case{-10, {{13, 12}, {13, 0}}, -6, 6},
                          Case{-100, {{13, 0}, {13, 12}}, 6, -6}}) {
        SCOPED_TRACE(c.vulnerable);
        WhiteFight f;
        f.tick();
        set_value(*f.white, kNpcVulnerable, c.vulnerable);
        set_value(*f.white, kNpcDirection, -1);
        random_seed = level_frame::seed_for(c.draws);
        f.tick();
        EXPECT_EQ(f.white_sprite->exact_x, round_half_up(value(*f.white, kNpcX)) + c.dx);
        EXPECT_EQ(f.white_sprite->exact_y, round_half_up(value(*f.white, kNpcY)) + c.dy);
        EXPECT_EQ(f.white_sprite->get_scaled_width(), -2.0f * f.white_sprite->get_image_width());
        EXPECT_TRUE(third_area_test::colour_is(*f.white_sprite,
                                               c.vulnerable <= -10 ? Color{255, 0, 0, 255} : Color::white()));
    }
}

// A punch lands at 500: a seed counted, she is thrown away from Mina; the
// last one adds 5 and its seeds drain her health from that tick on.
TEST(WhiteEncounterTest, PunchesAreCountedAndTheLastOneDrainsHerHealth) {
    struct Case {
        double seeds_before, seeds_after, health_after;
        bool frozen;
    };
    for (const Case c : {Case{0, 1, 99, false}, Case{2, 8, 92, true}}) {
        SCOPED_TRACE(c.seeds_before);
        WhiteFight f;
        f.tick();
        Store w = working(f.frames);
        f.set_behave(3, 500);
        w.set(kWhiteSeeds, c.seeds_before);
        Sprite* other = f.add(create_Randoms(0, 0), 2);
        Sprite* crouch = f.add(create_Randoms(0, 0), 2);
        set_value(*crouch, kRandomsValue2, kImplosionEmitter);
        for (Sprite* r : {other, crouch}) set_value(*r, kRandomsType, kEmitterType);
        f.tick();
        EXPECT_EQ(w.number(kWhiteSeeds), c.seeds_after);
        EXPECT_DOUBLE_EQ(f.behave2(), 511);
        EXPECT_TRUE(f.white_sprite->is_animation("Punched"));
        EXPECT_EQ(value(*f.white, kNpcDirection), -1.0) << "Mina is on her left";
        EXPECT_EQ(value(*f.white, kNpcSpeed), 800.0) << "thrown to the right";
        EXPECT_DOUBLE_EQ(value(*f.white, kNpcHealth), c.health_after);
        EXPECT_EQ(value(*f.player, kMotherStop), c.frozen ? 1.0 : 0.0);
        EXPECT_TRUE(is_destroyed(*crouch));
        EXPECT_FALSE(is_destroyed(*other)) << "only the crouch's own emitter goes";
    }
}

TEST(WhiteEncounterTest, MinaRunsUpStandsOffAndHerPunchLandsOnItsFifthFrame) {
    WhiteFight f;
    f.tick();
    f.set_behave(3, 90);
    progress(f.frames).insert(kMinaMode, 1);
    set_value(*f.mina, kNpcMaxSpeed, 300);
    f.tick();
    EXPECT_EQ(progress(f.frames).number(kMinaMode), 0.0);
    EXPECT_EQ(value(*f.mina, kNpcDirection), 1.0);
    EXPECT_EQ(value(*f.mina, kNpcSpeed), 300.0);
    EXPECT_TRUE(f.mina_sprite->is_animation("Shotgun Run"));
    set_value(*f.mina, kNpcX, 850);
    f.tick();
    EXPECT_DOUBLE_EQ(f.behave2(), 401) << "within reach";
    EXPECT_EQ(value(*f.mina, kNpcX), 836.0) << "64 short of her, on its own side";
    EXPECT_EQ(value(*f.mina, kNpcSpeed), 0.0);
    working(f.frames).set(kBehave2, 420);
    f.tick();
    EXPECT_TRUE(f.mina_sprite->is_animation("Punch"));
    f.mina_sprite->force_frame(5);
    f.tick();
    EXPECT_DOUBLE_EQ(f.behave2(), 501) << "landed, counted on the next tick";
    EXPECT_EQ(value(*f.camera, kScrollShake), 10.0);
    for (int sound : {63, 28}) {
        EXPECT_EQ(level_frame::TestSoundBank::heard(sound), (level_frame::TestSoundBank::Heard{sound, 0.75, 0}));
        EXPECT_EQ(level_frame::TestSoundBank::pan_of(sound), sound_pan(f.frames, f.white_sprite->exact_x))
            << "from her, where the punch lands";
    }
}

TEST(WhiteEncounterTest, HerEndStartsTheSceneWithTheActorsInPlaceAndRemovesMinasAgent) {
    WhiteFight f;
    f.tick();
    Sprite* mina_actor = f.make_actor(kIsiWhiteMinaActor, 0, 0);
    Sprite* white_actor = f.make_actor(kIsiWhiteActor, 0, 0);
    // make_actor brings a sprite of its own for each actor; the pairing is
    // by list order, so the encounter's Mina sprite comes first.
    f.mina_sprite->set_width(-f.mina_sprite->get_scaled_width());
    f.set_behave(3, 600);
    working(f.frames).set(kWhiteSeeds, 8);
    set_value(*f.white, kNpcHealth, 1);
    f.tick();
    EXPECT_FALSE(flag(f.frames, LevelFlag::kWhiteEncounter));
    EXPECT_EQ(working(f.frames).number(kCutsceneNo), 2.0);
    EXPECT_TRUE(is_destroyed(*f.mina)) << "in the same tick";
    EXPECT_FALSE(is_destroyed(*f.white));
    EXPECT_EQ(mina_actor->exact_x, f.mina_sprite->exact_x);
    EXPECT_EQ(value(*mina_actor, kDemoUid), f.mina_sprite->get_fixed_value());
    EXPECT_EQ(value(*mina_actor, kDemoDirection), -1.0);
    EXPECT_EQ(string(*mina_actor, kDemoStrAnimation), "Default");
    EXPECT_EQ(white_actor->exact_x, f.white_sprite->exact_x);
    EXPECT_EQ(value(*white_actor, kDemoUid), f.white_sprite->get_fixed_value());
}

}  // namespace
