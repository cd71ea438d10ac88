#include <gtest/gtest.h>

#include "game/definitions/values/effects.h"
#include "game/definitions/values/object233.h"
#include "game/events/story_opening/story_opening.h"
#include "tests/support/level_frame.h"

namespace house_intro_cave_test {

class IntroCaveTest : public ::testing::Test, public level_frame::LevelFrameFixture {
protected:
    IntroCaveTest() {
        enter_level();
        set_global(frames, kGlobalRoomStarted, 1);
        set_flag(frames, LevelFlag::kLevelGroups, true);
    }
    void tick() { level_frame::logged([&] { run_house_intro_cave_room(frames); }); }
    Store w = working(frames);
};

TEST_F(IntroCaveTest, HighElectricityGivesOneSparkThenStops) {
    w.insert(kElectrico, 250);
    tick();
    ASSERT_EQ(made(kEffectsList).size(), 1u);
    EXPECT_EQ(value(*made(kEffectsList)[0], kEffectsType), 29);
    EXPECT_FALSE(w.has(kElectrico));
    frames.commit_new_instances();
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

}  // namespace house_intro_cave_test
