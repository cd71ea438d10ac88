// The grabber fight's root: the start (body, sprite, keys, floor platforms,
// health by difficulty), the boss steps that wait for body and sprite, the
// camera lock with "me-scroll" truncated, and the move dispatcher's rows.
#include <algorithm>
#include <string>
#include <vector>

#include "game/definitions/values/mother.h"
#include "game/definitions/values/n_mina.h"
#include "game/definitions/values/object117.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/robin.h"
#include "game/definitions/values/scroll.h"
#include "tests/game/events/second_stronghold/second_stronghold_fixture.h"

namespace grabber_fight_test {

using Names = std::vector<std::string>;

class GrabberTest : public second_stronghold_fixture::StrongholdFixture {
protected:
    GrabberTest() {
        set_flag(frames, LevelFlag::kGrabberFight, true);
        set_global(frames, kGlobalDifficulty, 1);
    }
    // After the start's tick: its body and sprite.
    Sprite& started_body() {
        const std::vector<Sprite*> bodies = made(kNpcList);
        EXPECT_EQ(bodies.size(), 1u);
        return *bodies.at(0);
    }
};

TEST_F(GrabberTest, TheStartMakesTheBodyAndItsSprite) {
    Sprite& mina = place(kMinaList, 500, 500, kLayerSprites);
    tick();
    Sprite& body = started_body();
    EXPECT_EQ(body.get_x(), 1728);
    EXPECT_EQ(body.get_y(), 0);
    EXPECT_EQ(layer_index_of(body), kLayerCollisions);
    const struct {
        int k;
        double x;
    } values[] = {{kNpcType, kStrongholdBoss}, {kNpcEnabled, 0},   {kNpcDeathStyle, 2}, {kNpcDecelerate, 1000},
                  {kNpcHealth, 4000},          {kNpcMaxHealth, 4000}, {kNpcWidth, 22},   {kNpcHeight, 94},
                  {kNpcDirection, -1},         {kNpcDrop, 0},      {kNpcQuads, 0}};
    for (const auto& v : values) EXPECT_EQ(value(body, v.k), v.x) << v.k;
    EXPECT_EQ(string(body, kNpcStrWeaknesses), kWeaknessesOpen);
    EXPECT_EQ(body.get_scaled_width(), 22);
    EXPECT_EQ(body.get_scaled_height(), 94);

    const std::vector<Sprite*> sprites = made(kMendelejevList);
    ASSERT_EQ(sprites.size(), 1u);
    Sprite& sprite = *sprites[0];
    EXPECT_EQ(value(sprite, kMendelejevRole), kMendelejevSprite);
    EXPECT_EQ(sprite.get_x(), 1728);
    EXPECT_EQ(sprite.layer, mina.layer);
    EXPECT_EQ(sprite.get_index_in_layer() + 1, mina.get_index_in_layer()) << "just behind Mina";
    EXPECT_NE(sprite.flags & FrameObject::kEffectOff, 0u);
}

TEST_F(GrabberTest, TheBossIsWeakerOnlyWithoutStackCharges) {
    for (double difficulty : {0.0, 1.0, 2.0}) {
        SCOPED_TRACE(difficulty);
        w.table().clear();
        w.insert(kSecondStronghold, 1);
        set_global(frames, kGlobalDifficulty, difficulty);
        frames.commit_new_instances();
        tick();
        const double expected = difficulty == 2 ? 3100 : 4000;
        Sprite& body = started_body();
        EXPECT_EQ(value(body, kNpcHealth), expected);
        EXPECT_EQ(value(body, kNpcMaxHealth), expected);
    }
}

// The keys, each only inserted: a scene that set its first jump before the
// start keeps it; the start makes no behaviour, camera or death key.
TEST_F(GrabberTest, TheStartInsertsItsKeysAndKeepsWhatAScenePreset) {
    w.insert(kMeMove1, 5);
    tick();
    std::vector<std::string> made_keys;
    for (const auto& [key, number] : w.table().get_entries()) {
        if (key != "sh_concernb") made_keys.push_back(key);
    }
    std::sort(made_keys.begin(), made_keys.end());
    Names expected = {"me-move1",  "me-start", "me-trail", "me-center", "me-move2",    "me-move3",
                            "me-move4",  "me-move5", "me-move6", "me-ignited", "me-ignited2", "me-ignitetime",
                            "me-wasx",   "me-wasy",  "me-gox",   "me-goy",    "me-peakx",    "me-peaky",
                            "me-lerp",   "el-move",  "el-move2", "me-landing"};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(made_keys, expected);
    EXPECT_EQ(w.number(kMeMove1), 5) << "the scene's jump stays";
    EXPECT_EQ(w.number(kMeCenter), 1280);
    EXPECT_EQ(w.number(kMeIgnited2), 1);
    for (StoreKey k : {kMeBehave1, kMeScroll, kMeDeath}) EXPECT_FALSE(w.has(k)) << k.text;
}

TEST_F(GrabberTest, TheFloorPlatformsTakeTheirSideAndRestHeight) {
    const struct {
        int x, y;
        double side;
    } floors[] = {{900, 610, -1}, {1280, 600, 0}, {1700, 620, 1}};
    std::vector<Sprite*> placed;
    for (const auto& f : floors) {
        Sprite& floor = place(kObject162List, f.x, f.y);
        set_value(floor, kObject162Kind, kKindWideSolid);
        placed.push_back(&floor);
    }
    Sprite& post = place(kObject162List, 900, 610);
    set_value(post, kObject162Kind, kKindElectricTrap);
    tick();
    for (std::size_t i = 0; i < placed.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(value(*placed[i], kGrabberFloorSlideWay), floors[i].side);
        EXPECT_EQ(value(*placed[i], kGrabberFloorSide), floors[i].side);
        EXPECT_EQ(value(*placed[i], kGrabberFloorRestY), floors[i].y);
    }
    EXPECT_EQ(value(post, kGrabberFloorRestY), 0) << "a shock post is no floor";
}

// Body and sprite join their lists at the next commit: the start's tick
// runs none of the boss's steps, the next tick runs them.
TEST_F(GrabberTest, TheBossStepsWaitForBodyAndSprite) {
    tick();
    Sprite& body = *made(kNpcList).at(0);
    EXPECT_EQ(string(body, kNpcStrWeakMulti), "0") << "no boss step yet";
    step();
    tick();
    EXPECT_EQ(string(body, kNpcStrWeakMulti), "0,0,1,0,0,1.5,0,0,0,0,0") << "the burning state runs";
    w.insert(kMeBehave1, 0);
    tick();
    EXPECT_EQ(w.number(kMeMove1), kGrabberIgniteMove) << "the opening ignites";
    EXPECT_EQ(w.number(kMeMove2), 10) << "its first step in the same tick";
}

// Without the sprite the body alone runs no boss step; the effect steps go
// on.
TEST_F(GrabberTest, WithoutItsSpriteTheBossRunsNoStep) {
    w.insert(kMeStart, 0);
    w.insert(kMeBehave1, 0);
    w.insert(kMeMove1, 0);
    Sprite& body = boss();
    Sprite& copy = place(kMendelejevList);
    set_value(copy, kMendelejevRole, kMendelejevTrailCopy);
    set_value(copy, kMendelejevOpacity, 40);
    effect_of_type(kGrabberFireSpotEffect);
    tick();
    EXPECT_EQ(string(body, kNpcStrWeakMulti), "0") << "no burning state";
    EXPECT_EQ(w.number(kMeMove1), 0) << "no opening";
    EXPECT_EQ(copy.blend_color.a, 102) << "40% of 255, truncated";
}

// "me-scroll" is truncated toward zero every tick; at 0 it holds the camera
// on the arena in the same tick, unless a scene runs.
TEST_F(GrabberTest, AFractionalScrollIsTruncatedAndLocksTheCameraUnlessInAScene) {
    const struct {
        double scroll, truncated;
        bool scene, held;
    } cases[] = {{0.7, 0, false, true}, {-0.7, 0, false, true}, {0.7, 0, true, false}, {1.9, 1, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scroll);
        Sprite& view = camera(frames);
        set_value(reference_object(frames), kReferenceCameraHeld, 0);
        set_value(view, kScrollSlideX, 0);
        set_value(view, kScrollSlideY, 0);
        set_value(player_controller(frames), kMotherCutscene, c.scene ? kInCutscene : 0);
        w.insert(kMeScroll, 0);
        w.set(kMeScroll, c.scroll);
        tick();
        EXPECT_EQ(w.number(kMeScroll), c.truncated);
        EXPECT_EQ(value(reference_object(frames), kReferenceCameraHeld), c.held ? 1 : 0);
        EXPECT_EQ(value(view, kScrollSlideX), c.held ? 1280 : 0);
        EXPECT_EQ(value(view, kScrollSlideY), c.held ? 376 : 0);
    }
}

// The dispatcher: each move number runs its move (seen by what its first
// tick writes), "me-ignited" chooses between the grab and the burning walk,
// 8 runs nothing.
TEST_F(GrabberTest, EachMoveRunsItsRoutine) {
    w.insert(kMeStart, 0);
    w.insert(kMeCenter, 1280);
    boss();
    place(kMendelejevList);
    const struct {
        double move, ignited;
        StoreKey key;
        double written;
    } cases[] = {
        {0, 0, kMeMove2, 0},       {1, 0, kMeMove2, 10},     {2, 0, kLeapToY, 246},      {3, 0, kLeapToY, 196},
        {4, 0, kMeMove2, 32},      {4, 1, kMeMove2, 2},      {5, 0, kLeapToX, -1},       {6, 0, kLeapToY, 416},
        {7, 0, kMeMove3, 1},       {8, 0, kMeMove2, 0},      {9, 0, kLeapPeakY, -128},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.move << " " << c.ignited);
        for (StoreKey k : {kMeMove1, kMeMove2, kMeMove3, kMeIgnited, kMeIgniteTime, kLeapToX, kLeapToY, kLeapPeakY}) {
            w.insert(k, 0);
            w.set(k, 0);
        }
        w.set(kMeMove1, c.move);
        w.set(kMeIgnited, c.ignited);
        w.set(kMeIgniteTime, 100);
        tick();
        EXPECT_DOUBLE_EQ(w.number(c.key), c.written);
    }
}

// The ignition move's clock runs before the move; the player's sprite held
// out of view comes back once the grab is over, and a grabbed Mina lets go.
TEST_F(GrabberTest, TheIgnitionClockRunsAndTheGrabEndsOutsideMoveFour) {
    w.insert(kMeStart, 0);
    boss();
    place(kMendelejevList);
    w.insert(kMeMove1, 1);
    w.insert(kMeMove2, 0);
    tick();
    EXPECT_DOUBLE_EQ(w.number(kMeMove2), 10) << "the clock's 1 seen by the move's start";

    Sprite& player = player_sprite(frames);
    set_value(player, kRobinOffY, 720);
    w.set(kMeMove1, 4);
    tick();
    EXPECT_EQ(value(player, kRobinOffY), 720) << "held during the grab";
    w.set(kMeMove1, 0);
    tick();
    EXPECT_EQ(value(player, kRobinOffY), 0);
    set_value(player, kRobinOffY, 700);
    tick();
    EXPECT_EQ(value(player, kRobinOffY), 700) << "another height is not the grab's";

    Sprite& mina = place(kMinaList);
    mina.set_animation("Grabbed");
    Sprite& controller = player_controller(frames);
    for (int k : {kMotherStop, kMotherDirLock, kMotherAniLock}) set_value(controller, k, 1);
    tick();
    for (int k : {kMotherStop, kMotherDirLock, kMotherAniLock}) EXPECT_EQ(value(controller, k), 0) << k;
}

}  // namespace grabber_fight_test
