#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "game/definitions/values/effects.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/npc.h"
#include "game/definitions/values/object146.h"
#include "game/definitions/values/randoms.h"
#include "game/events/level/routines.h"
#include "tests/game/events/final_area/starworm_fixture.h"

namespace finale_slime_test {

class SlimeTest : public starworm_fixture::StarwormFixture {
protected:
    SlimeTest() {
        init_parameter_keys(frames);
        w.insert(kBattleFloor, 1328);
    }
    Sprite& slime(int x = 400, int y = 1300) {
        Sprite& npc = place(kNpcList, x, y);
        set_value(npc, kNpcType, kFinaleEnemyThird);
        set_value(npc, kNpcId, 7);
        set_value(npc, kNpcSet, 1);
        set_value(npc, kNpcX, x);
        set_value(npc, kNpcY, y);
        set_value(npc, kNpcAir, 1);
        return npc;
    }
    Sprite& sprite_of(double id, double phase) {
        Sprite& s = place(kSlimeSpriteList);
        s.set_animation("Default");
        set_value(s, kSlimeOwner, id);
        set_value(s, kSlimePhase, phase);
        return s;
    }
};

TEST_F(SlimeTest, TheSetUpMakesItsSpriteOnce) {
    Sprite& npc = slime();
    const std::vector<Sprite*> sprites = step_made(kSlimeSpriteList);
    ASSERT_EQ(sprites.size(), 1u);
    EXPECT_EQ(value(*sprites[0], kSlimeOwner), 7);
    EXPECT_EQ(value(npc, kNpcSet), 2);
    EXPECT_EQ(value(npc, kNpcHealth), 80);
    EXPECT_EQ(value(npc, kNpcSpeed2), 700);
    EXPECT_EQ(value(npc, kNpcStompable), kStompableYes);
    EXPECT_EQ(npc.get_scaled_width(), 60);
    EXPECT_EQ(string(npc, kNpcStrWeakMulti), "0,0,0,0,0,0,0,0,0,0,-0.25");
    EXPECT_TRUE(step_made(kSlimeSpriteList).empty());
}

TEST_F(SlimeTest, NothingRunsWhileItsGroupIsOff) {
    set_flag(frames, LevelFlag::kFinaleSlimes, false);
    Sprite& npc = slime();
    EXPECT_TRUE(step_made(kSlimeSpriteList).empty());
    EXPECT_EQ(value(npc, kNpcSet), 1);
}

// Thin while it falls, however long; it lands once, on the tick it stands,
// with its sound, six splashes at the floor and the first running splash.
TEST_F(SlimeTest, ItStaysThinUntilItStandsAndLandsOnce) {
    Sprite& npc = slime();
    set_value(npc, kNpcSet, 2);
    set_value(npc, kNpcMaxSpeed, 50);
    Sprite& sprite = sprite_of(7, 0);
    Sprite& other = sprite_of(8, 0);
    for (int i = 0; i < 3; ++i) step();
    EXPECT_EQ(value(sprite, kSlimePhase), 0);
    EXPECT_EQ(sprite.get_scaled_width(), 24);
    EXPECT_EQ(sprite.get_scaled_height(), 64);
    EXPECT_EQ(other.get_scaled_height(), 32) << "another slime's sprite is left alone";

    player_controller(frames).set_position(900, 1300);
    set_value(npc, kNpcAir, 0);
    // The landing draws the run's speed (50 - 15 + r(41)), then each splash
    // its gravity (-300 - r(300)) and direction (r(300) - 150); the running
    // splash draws its wait r(11), its gravity and direction, then r(10) up
    // and r(60) across from 30 left of the slime. The seed takes the run's
    // speed, the first splash's direction, the wait and both the running
    // splash's offsets to their tops (a seed past the search's reach,
    // replayed below to show its draws).
    constexpr std::uint32_t seed = 39264309;
    struct Piece {
        int gravity, direction;
    };
    const auto piece = [] {
        Piece p;
        p.gravity = -300 - random(300);
        p.direction = random(300) - 150;
        return p;
    };
    random_seed = seed;
    random(41);
    std::vector<Piece> pieces;
    for (int i = 0; i < 6; ++i) pieces.push_back(piece());
    random(11);
    pieces.push_back(piece());
    const int up = random(10);
    const int across = random(60);
    EXPECT_EQ(pieces[0].direction, 299 - 150);
    EXPECT_EQ(up, 9);
    EXPECT_EQ(across, 59);
    random_seed = seed;
    EXPECT_EQ(random(41), 40);
    for (int i = 0; i < 12; ++i) random(1);
    EXPECT_EQ(random(11), 10);
    random_seed = seed;
    level_frame::TestSoundBank bank;
    bank.hear(frames, {112});
    set_global(frames, kGlobalPanDivisor, 1);  // the landing from the slime
    const std::vector<Sprite*> splashes = step_made(kEffectsList);
    ASSERT_EQ(splashes.size(), 7u);
    EXPECT_EQ(level_frame::TestSoundBank::heard(), (level_frame::Sounds{{112, 3, -5}})) << "the landing";
    EXPECT_EQ(level_frame::TestSoundBank::pans(), (std::vector<double>{sound_pan(frames, 400)}));
    EXPECT_DOUBLE_EQ(value(sprite, kSlimePhase), 101) << "landed, then a sixtieth on";
    EXPECT_DOUBLE_EQ(value(sprite, kSlimeSplash), 1 - (10 + 10)) << "the next splash in 10 + r(11), at its top";
    EXPECT_EQ(value(npc, kNpcMoving), 1);
    EXPECT_EQ(value(npc, kNpcDirection), 1);
    EXPECT_EQ(value(npc, kNpcMaxSpeed), 50 - 15 + 40) << "the top of its draw";
    for (std::size_t i = 0; i < splashes.size(); ++i) {
        SCOPED_TRACE(i);
        if (i < 6) {
            EXPECT_EQ(splashes[i]->get_x(), 400);
            EXPECT_EQ(splashes[i]->get_y(), 1328) << "at the floor";
        } else {
            EXPECT_EQ(splashes[i]->get_x(), 400 - 30 + across) << "the running splash";
            EXPECT_EQ(splashes[i]->get_y(), 1300 - up);
        }
        EXPECT_EQ(splashes[i]->layer->index, kLayerSprites);
        EXPECT_EQ(value(*splashes[i], kEffectsGravity), pieces[i].gravity);
        EXPECT_EQ(value(*splashes[i], kEffectsMoveDir), pieces[i].direction);
        // A drop at frame 63, twice an effect's size, shrinking by 200,
        // thrown at -2000 and spinning by 800.
        EXPECT_EQ(splashes[i]->get_frame(), 63);
        EXPECT_FLOAT_EQ(splashes[i]->get_scaled_width(), 2.0f * object_type(kEffectsList).width);
        EXPECT_FLOAT_EQ(splashes[i]->get_scaled_height(), 2.0f * object_type(kEffectsList).height);
        EXPECT_EQ((std::vector<double>{value(*splashes[i], kEffectsResize), value(*splashes[i], kEffectsMoveSpeed),
                                       value(*splashes[i], kEffectsAngle)}),
                  (std::vector<double>{-200, -2000, 800}));
    }
    EXPECT_EQ(sprite.get_x(), 400);
    EXPECT_EQ(step_made(kEffectsList).size(), 0u) << "one landing; the next splash waits";
}

// A running slime on screen turns to the player only when its aim comes
// round, 50 + r(100) ticks after the last (here at the top of that draw).
TEST_F(SlimeTest, ARunningSlimeTurnsToThePlayerWhenItsAimComesRound) {
    Sprite& npc = slime();
    set_value(npc, kNpcSet, 2);
    set_value(npc, kNpcAir, 0);
    set_value(npc, kNpcOnScreen, 1);
    set_value(npc, kNpcDirection, -1);
    Sprite& sprite = sprite_of(7, 101);
    set_value(sprite, kSlimeSplash, -1000);
    set_value(sprite, kSlimeReaim, 98);
    player_controller(frames).set_position(900, 1300);
    step();
    EXPECT_EQ(value(npc, kNpcDirection), -1) << "not yet";
    random_seed = level_frame::seed_for({{100, 99}});
    step();
    EXPECT_EQ(value(npc, kNpcDirection), 1);
    EXPECT_EQ(value(sprite, kSlimeReaim), 100 - (50 + 99));
    player_controller(frames).set_position(100, 1300);
    for (int t = 0; t < 148; ++t) step();
    EXPECT_EQ(value(npc, kNpcDirection), 1) << "the next aim 149 ticks on";
    step();
    EXPECT_EQ(value(npc, kNpcDirection), -1);
}

struct TouchCase {
    double phase;
    double move1;
    bool hurts;
};

TEST_F(SlimeTest, ItHurtsOnlyOnceHarmfulAndNeverInMove22) {
    Sprite& controller = player_controller(frames);
    controller.set_position(400, 1300);
    for (const TouchCase& c : {TouchCase{130, 0, true}, TouchCase{120, 0, false}, TouchCase{140, 22, false}}) {
        each_instance(frames, kNpcList, [](Sprite& n) { n.destroy(); });
        each_instance(frames, kSlimeSpriteList, [](Sprite& s) { s.destroy(); });
        frames.process_destroy_queue();
        Sprite& npc = slime(410, static_cast<int>(1300 - controller.get_scaled_height() / 2));
        set_value(npc, kNpcSet, 2);
        set_value(npc, kNpcStompable, kStompableYes);
        sprite_of(7, c.phase);
        set_value(controller, kMotherMove1, c.move1);
        const std::vector<Sprite*> boxes = step_made(kRandomsList);
        ASSERT_EQ(boxes.size(), c.hurts ? 1u : 0u) << c.phase << " " << c.move1;
        if (c.hurts) {
            EXPECT_EQ(value(*boxes[0], kRandomsValue2), 10);
        }
    }
}

TEST_F(SlimeTest, AHurtSlimeShowsRedAndItsSpriteGoesWithItsHealth) {
    Sprite& npc = slime();
    set_value(npc, kNpcSet, 2);
    Sprite& sprite = sprite_of(7, 0);
    set_value(npc, kNpcVulnerable, -20);
    // r(17) from 8 up, then r(17) from 8 left: each seed takes one draw to
    // its top and the other one short of it, to show the order.
    for (const auto& [dy, dx] : {std::pair{16, 15}, std::pair{15, 16}}) {
        random_seed = level_frame::seed_for({{17, dy}, {17, dx}});
        step();
        EXPECT_EQ(sprite.blend_color.g, 0);
        EXPECT_LE(std::abs(sprite.get_x() - 400), 8);
        EXPECT_EQ(sprite.get_x(), round_half_up(value(npc, kNpcX)) - 8 + dx);
        EXPECT_EQ(sprite.get_y(), round_half_up(value(npc, kNpcY)) - 8 + dy);
    }
    set_value(npc, kNpcVulnerable, 1);
    set_value(npc, kNpcHealth, 0);
    level_frame::Followed followed(sprite);
    step();
    frames.process_destroy_queue();
    EXPECT_FALSE(followed.alive(frames));
}

}  // namespace finale_slime_test
