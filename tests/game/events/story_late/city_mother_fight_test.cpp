#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "game/definitions/values/demo.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/n_corner.h"
#include "game/definitions/values/n_elite.h"
#include "game/definitions/values/n_mother.h"
#include "game/definitions/values/object135.h"
#include "game/definitions/values/object69.h"
#include "city_fixture.h"

namespace city_mother_fight_test {

class MotherFightTest : public city_fixture::CityTest {
protected:
    MotherFightTest() {
        in_room("15");
        player().set_position(100, 500);
    }
    // One of Mother's two sprites.
    Sprite& mother_sprite(double piece, int x, int y) {
        Sprite& s = place(kPartList, x, y, 1);
        set_value(s, kCityRigKind, kPartMotherSprites);
        set_value(s, kCityRigIndex, piece);
        return s;
    }
    void clock(double t) {
        w.remove(kCutscene);
        w.insert(kCutscene, t);
    }
};

// The fight starts once the player has walked to x 3648, never on the
// entry tick: a checkpoint, the objective, the scene and the walk, and the
// actors set at Mother's top sprite.
TEST_F(MotherFightTest, TheFightStartsPastItsLineButNotOnTheEntryTick) {
    p.insert(kObjective, 2700);
    Sprite& top = mother_sprite(kPartMotherTop, 2000, 400);
    Sprite& leaper = actor(11);
    Sprite& seat = actor(10);
    set_value(seat, kDemoNextAnim, 2);
    Sprite& mother = place(kNMotherList, 0, 0, 1);
    Sprite& corner = place(kCornerList, 0, 0, kLayerFront);
    set_value(actor(12), kDemoUid, corner.get_fixed_value());
    player().set_position(3648, 500);
    entering("15");
    tick();
    EXPECT_FALSE(p.has(kMotherFlag)) << "not on the entry tick";
    EXPECT_FALSE(std::filesystem::exists("data/point"));

    tick();
    EXPECT_EQ(p.number(kMotherFlag), 1);
    EXPECT_TRUE(std::filesystem::exists("data/point"));
    EXPECT_EQ(global(frames, kGlobalSaveSlot), -1);
    EXPECT_EQ(p.number(kObjective), 2801);
    EXPECT_TRUE(cutscene_started(1));
    EXPECT_EQ(value(player(), kMotherMove1), 20);
    EXPECT_EQ(value(player(), kMotherMove3), 3656);
    EXPECT_EQ(string(seat, kDemoStrAnimation), "Sit");
    EXPECT_EQ(value(seat, kDemoNextAnim), 0) << "held sitting";
    EXPECT_LT(mother.get_index_in_layer(), top.get_index_in_layer()) << "Mother behind her sprite";
    EXPECT_EQ(layer_index_of(corner), layer_index_of(top)) << "leaper 12's corner fighter too";
    EXPECT_LT(corner.get_index_in_layer(), top.get_index_in_layer());
    // The leaper was set at the sprite, and the sprite then follows him.
    EXPECT_EQ(top.get_x(), leaper.get_x() - 90);
    EXPECT_EQ(top.get_y(), leaper.get_y() + 228);
    EXPECT_EQ(leaper.get_x(), 2090);
    EXPECT_EQ(leaper.get_y(), 172);
}

// Until the fight's group is on, the actors stay with Mother's sprite: the
// seat above it, actors 16 and 17 left of it, the sprite under leaper 11,
// leaper 12 only while his corner fighter is there; then nothing follows.
TEST_F(MotherFightTest, TheActorsFollowMothersSpriteUntilTheFightTakesOver) {
    p.insert(kMotherFlag, 1);
    Sprite& sprite = mother_sprite(kPartMotherBody, 1000, 400);
    Sprite& leaper = actor(11, 3000, 100);
    Sprite& seat = actor(10);
    Sprite& far = actor(16, 0, 77);
    Sprite& near = actor(17, 0, 78);
    Sprite& linked = actor(12, 5, 5);
    tick();
    EXPECT_EQ(sprite.get_x(), 2910);
    EXPECT_EQ(sprite.get_y(), 328);
    EXPECT_EQ(seat.get_x(), 2932);
    EXPECT_EQ(seat.get_y(), 84);
    EXPECT_EQ(far.get_x(), 2550);
    EXPECT_EQ(far.get_y(), 77);
    EXPECT_EQ(near.get_x(), 2710);
    EXPECT_EQ(linked.get_x(), 5) << "no corner fighter of his";

    Sprite& corner = place(kCornerList);
    set_value(linked, kDemoUid, corner.get_fixed_value());
    tick();
    EXPECT_EQ(linked.get_x(), 2900);
    EXPECT_EQ(linked.get_y(), 84);

    set_flag(frames, LevelFlag::kMotherFight, true);
    leaper.set_position(0, 0);
    tick();
    EXPECT_EQ(sprite.get_x(), 2910);
}

// "oedipuss" hands over to the fight: the leap starts at -330, the fight's
// group goes on, Mother joins the sprites and a clear tint comes, which
// fades in to 60 percent; the leapers rise, fall back, and end with the
// leap when the scene's clock reaches 2000.
TEST_F(MotherFightTest, TheFirstLeapRunsUntilTheScenesClockEndsIt) {
    p.insert(kMotherFlag, 1);
    set_flag(frames, LevelFlag::kMotherFight, false);
    Sprite& mother = place(kNMotherList, 0, 0, 1);
    Sprite& one = actor(11, 1000, 500);
    Sprite& two = actor(12, 1000, 500);
    Sprite& corner = place(kCornerList, 0, 0, 2);
    w.insert(kOedipussCue, 1);
    clock(1000);
    std::vector<Sprite*> tints = step_made(kObject135List);
    EXPECT_FALSE(w.has(kOedipussCue));
    EXPECT_TRUE(flag(frames, LevelFlag::kMotherFight));
    EXPECT_EQ(layer_index_of(mother), kLayerSprites);
    EXPECT_EQ(layer_index_of(corner), kLayerFront);
    ASSERT_EQ(tints.size(), 1u);
    EXPECT_EQ(tints[0]->blend_color.a, 0);
    EXPECT_NEAR(w.number(kLeapers), -330 + 1000.0 / 60, 1e-9);
    EXPECT_NEAR(one.exact_x, 1000 + 200.0 / 60, 1e-9);
    EXPECT_NEAR(two.exact_x, 1000 - 200.0 / 60, 1e-9);
    double highest = one.exact_y;
    for (int t = 2; t <= 40; ++t) {
        step();
        highest = std::min(highest, one.exact_y);
    }
    EXPECT_LT(highest, 460) << "rose";
    EXPECT_NEAR(one.exact_y, 500, 12) << "back near the start after two thirds of a second";
    EXPECT_NEAR(value(*tints[0], kObject135Opacity), 39 * 50.0 / 60, 1e-6) << "from the tick after it was made";
    EXPECT_EQ(value(one, kDemoDestroy), 0);

    for (int t = 0; t < 40; ++t) step();
    // It stops at the first step that reaches 60.
    EXPECT_GE(value(*tints[0], kObject135Opacity), 60);
    EXPECT_LT(value(*tints[0], kObject135Opacity), 60 + 50.0 / 60);
    EXPECT_GE(tints[0]->blend_color.a, 153);
    EXPECT_LE(tints[0]->blend_color.a, 155);

    clock(2000);
    step();
    EXPECT_EQ(value(one, kDemoDestroy), 1);
    EXPECT_EQ(value(two, kDemoDestroy), 1);
    EXPECT_FALSE(w.has(kLeapers));
}

// From the clock's 1920 Mother's sprites turn and flicker and the top one
// goes; from 2100 they rise.
TEST_F(MotherFightTest, MothersSpritesFlickerAndThenRise) {
    Sprite& body = mother_sprite(kPartMotherBody, 1000, 400);
    body.set_animation("Mother");
    Sprite& top = mother_sprite(kPartMotherTop, 1000, 400);
    clock(1920);
    // The body's width and height drawn at the tops of their r(20): the
    // widths of both sprites are drawn before the heights.
    random_seed = level_frame::seed_for({{20, 19}, {20, level_frame::kAnyDraw}, {20, 19}});
    tick();
    EXPECT_TRUE(is_destroyed(top));
    const float twice = 2.0f * body.get_image_width();
    EXPECT_GE(body.get_scaled_width(), twice - 10);
    EXPECT_LE(body.get_scaled_width(), twice + 9);
    EXPECT_EQ(body.get_scaled_width(), twice + 9);
    EXPECT_EQ(body.get_scaled_height(), 2.0f * body.get_image_height() + 9);
    EXPECT_NEAR(body.angle, 360 - 2.0 / 60, 1e-4) << "turning back 2 degrees a second";
    EXPECT_EQ(body.exact_y, 400);
    clock(2100);
    tick();
    EXPECT_NEAR(body.exact_y, 400 - 8.0 / 60, 1e-4);
}

// "stones" (below 1) primes the fight's keys from the first N_Mother, only
// those present, and flies dust and shards; the leap of 16 and 17 starts
// and Mother's sprites go. On the next tick "stones" gives way to
// "mo_behave".
TEST_F(MotherFightTest, TheStonesPrimeThePresentKeysAndFlyDustAndShards) {
    place(kNMotherList, 1000, 500);
    place(kNMotherList, 3000, 100);
    Sprite& sprite = mother_sprite(kPartMotherBody, 0, 0);
    Sprite& hurt = actor(16, 500, 300);
    set_value(hurt, kDemoNextAnim, 2);
    Sprite& elite = place(kEliteList, 0, 0, 2);
    for (StoreKey k : {kMotherMainX, kMotherMainY, kMotherBallX, kMotherBall, kMotherSummon, kMotherJumpGoX}) w.insert(k, -1);
    w.insert(kMotherGround, 700);
    w.insert(kStones, 0);
    level_frame::TestSoundBank sounds;
    sounds.hear(frames, {29, 32});
    set_global(frames, kGlobalPanDivisor, 1);
    ++frames.loop_count;
    tick();
    EXPECT_EQ(level_frame::TestSoundBank::heard(), (level_frame::Sounds{{32, 0.65, -5}, {29, 0.75, -5}})) << "the stones break";
    // Both heard from Mother: her offset from the view's middle (544 here)
    // over 22.
    const double mothers_pan = (1000.0f - 544.0f) / 22.0f;
    EXPECT_EQ(level_frame::TestSoundBank::pans(), (std::vector<double>{mothers_pan, mothers_pan}));
    EXPECT_EQ(w.number(kMotherMainX), 1000);
    EXPECT_EQ(w.number(kMotherMainY), 600);
    EXPECT_EQ(w.number(kMotherBallX), 1000);
    EXPECT_EQ(w.number(kMotherBall), 2);
    EXPECT_EQ(w.number(kMotherSummon), 0);
    EXPECT_EQ(w.number(kMotherJumpGoX), 1000);
    for (StoreKey k : {kMotherBallY, kMotherBall2, kMotherBall3, kMotherAnimVar2, kMotherBehave}) EXPECT_FALSE(w.has(k));
    EXPECT_EQ(w.number(kStones), 1);
    EXPECT_NEAR(w.number(kLeapers2), -500 + 1000.0 / 60, 1e-9);
    EXPECT_EQ(string(hurt, kDemoStrAnimation), "Hurt");
    EXPECT_EQ(value(hurt, kDemoForceFrame2), 1);
    EXPECT_EQ(value(hurt, kDemoNextAnim), 0);
    EXPECT_EQ(layer_index_of(elite), kLayerFront);
    EXPECT_TRUE(is_destroyed(sprite));
    const std::vector<Sprite*> dust = made_on(kEffectsList, kLayerSprites);
    const std::vector<Sprite*> shards = made_on(kEffectsList, kLayerFront);
    ASSERT_EQ(dust.size(), 5u);
    ASSERT_EQ(shards.size(), 9u);
    for (const Sprite* d : dust) {
        EXPECT_EQ(d->get_y(), 700);
        EXPECT_GE(d->get_x(), 770);
        EXPECT_LT(d->get_x(), 1230);
        EXPECT_EQ(value(*d, kEffectsMoveDir), -90) << "rising";
        // A puff at frame 107 fading from 200 by 200, shrinking by 150.
        EXPECT_EQ(d->get_frame(), 107);
        EXPECT_EQ((std::vector<double>{value(*d, kEffectsOpacity), value(*d, kEffectsSubOpacity),
                                       value(*d, kEffectsResize)}),
                  (std::vector<double>{200, 200, -150}));
    }
    for (const Sprite* s : shards) {
        EXPECT_EQ(s->get_y(), 600);
        EXPECT_GE(s->get_x(), 900);
        EXPECT_LT(s->get_x(), 1100);
        EXPECT_EQ(value(*s, kEffectsMoveSpeed), -3000);
        // A chip at frame 112 fading from 800 by 600.
        EXPECT_EQ(s->get_frame(), 112);
        EXPECT_EQ(value(*s, kEffectsOpacity), 800);
        EXPECT_EQ(value(*s, kEffectsSubOpacity), 600);
    }
    frames.commit_new_instances();

    ++frames.loop_count;
    tick();
    EXPECT_FALSE(w.has(kStones));
    EXPECT_EQ(w.number(kMotherBehave), 0);
    EXPECT_TRUE(made(kEffectsList).empty()) << "once per cue";
}

// Each dust puff is turned r(400) - 200, flies at r(400) - 200 and stands
// r(460) from 230 left of Mother; each shard is turned r(400) - 200,
// falls with -500 - r(800), flies way r(1600) - 800 and stands r(200)
// from 100 left. The five puffs draw before the nine shards; each row's
// seed takes one draw of the first puff or shard to its top.
TEST_F(MotherFightTest, TheStonesDustAndShardsReachTheTopsOfTheirDraws) {
    using level_frame::draws_after;
    using level_frame::pinned_by;
    using level_frame::kFree;
    const struct {
        level_frame::Draws draws;
        std::vector<double> want;  // puff: angle, speed, x; shard: angle, gravity, way, x
    } cases[] = {
        {{{400, 399}}, {199, kFree, kFree, kFree, kFree, kFree, kFree}},
        {draws_after(1, {{400, 399}}), {kFree, 199, kFree, kFree, kFree, kFree, kFree}},
        {draws_after(2, {{460, 459}}), {kFree, kFree, 1000 - 230 + 459, kFree, kFree, kFree, kFree}},
        {draws_after(15, {{400, 399}}), {kFree, kFree, kFree, 199, kFree, kFree, kFree}},
        {draws_after(16, {{800, 799}}), {kFree, kFree, kFree, kFree, -1299, kFree, kFree}},
        {draws_after(17, {{1600, 1599}}), {kFree, kFree, kFree, kFree, kFree, 799, kFree}},
        {draws_after(18, {{200, 199}}), {kFree, kFree, kFree, kFree, kFree, kFree, 1000 - 100 + 199}},
    };
    place(kNMotherList, 1000, 500);
    w.insert(kMotherGround, 700);
    w.insert(kMotherMainX, -1);
    w.insert(kMotherMainY, -1);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "draw " << c.draws.size() - 1);
        w.remove(kStones);
        w.insert(kStones, 0);
        random_seed = level_frame::seed_for(c.draws);
        tick();
        const std::vector<Sprite*> dust = made_on(kEffectsList, kLayerSprites);
        const std::vector<Sprite*> shards = made_on(kEffectsList, kLayerFront);
        ASSERT_EQ(dust.size(), 5u);
        ASSERT_EQ(shards.size(), 9u);
        const Sprite& d = *dust[0];
        const Sprite& s = *shards[0];
        const std::vector<double> got{value(d, kEffectsAngle),          value(d, kEffectsMoveSpeed),
                                      static_cast<double>(d.get_x()), value(s, kEffectsAngle),
                                      value(s, kEffectsGravity),        value(s, kEffectsMoveDir),
                                      static_cast<double>(s.get_x())};
        EXPECT_EQ(pinned_by(got, c.want), pinned_by(c.want, c.want));
        frames.commit_new_instances();
    }
}

// With no N_Mother the list's default instance is read, and with
// "mo_mainx" missing the keys copied from it read 0.
TEST_F(MotherFightTest, TheStonesReadTheDefaultInstanceWithoutMother) {
    const FrameObject& fallback = *frames.list(kNMotherList).first_instance();
    w.insert(kMotherMainY, 5);
    w.insert(kMotherBallX, 5);
    w.insert(kMotherJumpGoX, 5);
    w.insert(kStones, 0.5);
    tick();
    EXPECT_EQ(w.number(kMotherMainY), fallback.get_y() + 100);
    EXPECT_EQ(w.number(kMotherBallX), 0);
    EXPECT_EQ(w.number(kMotherJumpGoX), 0);
    EXPECT_FALSE(w.has(kMotherMainX));
}

// The second leap drifts left and falls; an actor below 850 ends, and the
// leap with it.
TEST_F(MotherFightTest, TheSecondLeapEndsBelowTheRoom) {
    Sprite& one = actor(16, 500, 840);
    Sprite& two = actor(17, 600, 100);
    w.insert(kLeapers2, 600 - 1000.0 / 60);
    tick();
    EXPECT_NEAR(one.exact_x, 500 - 400.0 / 60, 1e-9);
    EXPECT_NEAR(one.exact_y, 850, 1e-9);
    EXPECT_EQ(value(one, kDemoDestroy), 1);
    EXPECT_EQ(value(two, kDemoDestroy), 0);
    EXPECT_FALSE(w.has(kLeapers2));
}

// A skip counts up from 0: on its first tick the fight is set up (its keys,
// its group, Mother among the sprites, the tint at 60 percent) and
// Mother's sprites go; on the third the key goes and the sprites below
// group 200 are shown.
TEST_F(MotherFightTest, TheSkipSetsTheFightUpAndThenShowsTheSprites) {
    Sprite& mother = place(kNMotherList, 0, 0, 1);
    Sprite& sprite = mother_sprite(kPartMotherBody, 0, 0);
    Sprite& hidden = place(kPartList);
    set_value(hidden, kCityRigKind, 150);
    hidden.set_visible(false);
    Sprite& kept = place(kPartList);
    set_value(kept, kCityRigKind, 250);
    kept.set_visible(false);
    w.insert(kMotherSkipped, 0);
    w.insert(kLeapers2, -500);
    std::vector<Sprite*> tints = step_made(kObject135List);
    EXPECT_EQ(w.number(kMotherSkipped), 1);
    EXPECT_FALSE(w.has(kLeapers2));
    EXPECT_TRUE(w.has(kMotherBehave));
    EXPECT_TRUE(w.has(kMotherSummon));
    EXPECT_TRUE(flag(frames, LevelFlag::kMotherFight));
    EXPECT_EQ(layer_index_of(mother), kLayerSprites);
    EXPECT_TRUE(is_destroyed(sprite));
    ASSERT_EQ(tints.size(), 1u);
    EXPECT_EQ(value(*tints[0], kObject135Opacity), 60);
    EXPECT_EQ(tints[0]->blend_color.a, 153);

    EXPECT_TRUE(step_made(kObject135List).empty());
    EXPECT_EQ(w.number(kMotherSkipped), 2);
    EXPECT_FALSE(hidden.is_visible());
    step();
    EXPECT_FALSE(w.has(kMotherSkipped));
    EXPECT_TRUE(hidden.is_visible());
    EXPECT_FALSE(kept.is_visible());
}

}  // namespace city_mother_fight_test
