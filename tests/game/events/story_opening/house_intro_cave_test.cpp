/*
 * Checks the cave room's tick, run_house_intro_cave_room, for its sparks, fading effects, falling
 * tiles and exit. Requests go in as keys of the working store w, and a handled request is expected
 * to be gone after the tick. Where a position is drawn at random, the seed is chosen beforehand so
 * that each draw gives its highest value, which makes the far end of the range an exact number to
 * compare.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/definitions/values/effects.h"
#include "game/definitions/values/object219.h"
#include "game/definitions/values/object233.h"
#include "game/events/story_opening/story_opening.h"
#include "runtime/random.h"
#include "tests/support/level_frame.h"

namespace house_intro_cave_test {

class IntroCaveTest : public ::testing::Test, public level_frame::LevelFrameFixture {
protected:
    IntroCaveTest() {
        enter_level();
        set_global(frames, kGlobalRoomStarted, 1);
        set_flag(frames, LevelFlag::kLevelGroups, true);
    }
    // Neither the clock nor the pending sprites move on here, so a test that needs time to pass or
    // new sprites committed does it between ticks.
    void tick() { level_frame::logged([&] { run_house_intro_cave_room(frames); }); }
    Store w = working(frames);
};

TEST_F(IntroCaveTest, HighElectricityGivesOneSparkThenStops) {
    w.insert(kElectrico, 250);
    reference_object(frames).set_position(500, 0);
    // Its place r(1280) right of the reference and r(200) below 310 from a
    // seed at the tops of both draws.
    random_seed = level_frame::seed_for({{200, 199}, {1280, 1279}});
    tick();
    ASSERT_EQ(made(kEffectsList).size(), 1u);
    const Sprite& spark = *made(kEffectsList)[0];
    EXPECT_EQ(value(spark, kEffectsType), 29);
    EXPECT_EQ(value(spark, kEffectsVariable), 3) << "the electric look";
    EXPECT_EQ((std::vector<double>{static_cast<double>(spark.get_x()), static_cast<double>(spark.get_y()),
                                   static_cast<double>(layer_index_of(spark))}),
              (std::vector<double>{500 + 1279, 310 + 199, kLayerBack}));
    EXPECT_FALSE(w.has(kElectrico));
    frames.commit_new_instances();
    // Time is moved on and the first spark committed, so a spark still being produced would show
    // up; none does because the key is gone.
    frames.frame_time += 0.2;
    tick();
    EXPECT_TRUE(made(kEffectsList).empty());
}

TEST_F(IntroCaveTest, FadingEffectsStopOnceOpaqueEnoughAndTheRoomIsLeft) {
    struct Case {
        double type;
        double sub;
        double opacity;
        double after;
    };
    std::vector<std::pair<Sprite*, Case>> effects;
    // An opacity of 25 is just enough to stop the fade, setting the step to 0, while 24 keeps its
    // 3. Type 7 keeps its step even at 80, so the type matters as well.
    for (const Case& c : {Case{20994, 3, 25, 0}, Case{20994, 3, 24, 3}, Case{7, 3, 80, 3}}) {
        Sprite& e = place(kEffectsList);
        set_value(e, kEffectsType, c.type);
        set_value(e, kEffectsSubOpacity, c.sub);
        set_value(e, kEffectsOpacity, c.opacity);
        effects.emplace_back(&e, c);
    }
    w.insert(kGoRoom, 0);
    tick();
    for (const auto& [e, c] : effects) EXPECT_EQ(value(*e, kEffectsSubOpacity), c.after) << c.opacity;
    EXPECT_FALSE(w.has(kGoRoom));
    EXPECT_EQ(string(level_controller(frames), kLevelControllerStrTransition), "99,blocky,2+,1,1");
}

// While the cave shakes, each tile of animation "5" on frame 58 or 59 stands
// r(5) below 334, the first two from a seed at the tops of their draws;
// other tiles stay.
TEST_F(IntroCaveTest, TheShakeDropsTheCracksTilesByTheirDraws) {
    // Sixty frames, 0 to 59, are needed for the tiles to stand on frame 59.
    level_frame::install_test_content({{kTileList, level_frame::still_animations({"5", "6"}, 60)}});
    const auto tile = [&](const char* animation, int frame) -> Sprite& {
        Sprite& t = place(kTileList, 0, 100);
        t.set_animation(animation);
        t.force_frame(frame);
        return t;
    };
    Sprite& first = tile("5", 58);
    Sprite& second = tile("5", 59);
    Sprite& other_frame = tile("5", 57);
    Sprite& other_animation = tile("6", 58);
    w.insert(kShakeo, 1);
    // Each matching tile makes its own draw, so two are seeded: 334 + 4 = 338 for both. The other
    // two tiles stay at 100.
    random_seed = level_frame::seed_for({{5, 4}, {5, 4}});
    tick();
    EXPECT_EQ((std::vector<int>{first.get_y(), second.get_y(), other_frame.get_y(), other_animation.get_y()}),
              (std::vector<int>{338, 338, 100, 100}));
}

}  // namespace house_intro_cave_test
