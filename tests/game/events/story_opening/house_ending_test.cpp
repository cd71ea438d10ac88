/*
 * Checks that the ending room builds its scene on the entry tick and does nothing of the kind on a
 * later one. The fixture supplies the level and an image for the sky, then the single test ticks
 * twice: first with the room marked as started, then as a fresh entry. After the second tick it
 * reads the flags, the stores, the sky backdrop and the four effect sheets the room has made.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "game/definitions/values/effects.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/object222.h"
#include "game/events/story_opening/story_opening.h"
#include "runtime/backdrop.h"
#include "tests/game/events/story_opening/pattern_images.h"
#include "tests/support/level_frame.h"

namespace house_ending_test {

// The sky's repeated image: sides that divide neither 128 nor 256, so that
// the sky's pattern offsets are not reduced to 0.
constexpr int kSkyImage = 9501;  // 100 x 96

class EndingTest : public ::testing::Test, public level_frame::LevelFrameFixture {
protected:
    EndingTest() {
        enter_level();
        // In place before the first tick, because the sky is made during a tick and its pattern
        // offsets are reduced by the size of this image.
        pattern_images::give_own_images({{kObject222List, kSkyImage, 100, 96}});
        set_flag(frames, LevelFlag::kLevelGroups, true);
    }
    void tick() { level_frame::logged([&] { run_house_ending_room(frames); }); }
};

TEST_F(EndingTest, TheEndingIsSetUpOnlyOnTheFirstUnpausedTick) {
    set_global(frames, kGlobalRoomStarted, 1);
    // Raised beforehand so that both outcomes can be seen: a later tick must leave it up, the
    // entry tick must take it down.
    set_flag(frames, LevelFlag::kEndResults, true);
    tick();
    EXPECT_FALSE(working(frames).has(kFreshTrees));
    EXPECT_TRUE(flag(frames, LevelFlag::kEndResults)) << "nothing after the entry tick";
    EXPECT_TRUE(made<PatternBackdrop>(kObject222List).empty());

    set_global(frames, kGlobalRoomStarted, 0);
    progress(frames).insert(kNight, 0);
    init_parameter_keys(frames);
    tick();
    EXPECT_TRUE(working(frames).has(kFreshTrees));
    EXPECT_EQ(progress(frames).number(kNight), 1);
    EXPECT_FALSE(flag(frames, LevelFlag::kEndResults));
    EXPECT_TRUE(flag(frames, LevelFlag::kEndingSequence));
    EXPECT_EQ(value(player_controller(frames), kMotherCutscene), 1);
    ASSERT_EQ(made<PatternBackdrop>(kObject222List).size(), 1u);
    const PatternBackdrop& sky = *made<PatternBackdrop>(kObject222List)[0];
    EXPECT_EQ(sky.get_x(), 0);
    EXPECT_EQ(sky.get_y(), -160);
    // 128 and 256 reduced by the image's 100 by 96; the pattern drawn at twice
    // its size over four play widths.
    EXPECT_EQ(sky.pattern_offset_x, 28);
    // 256 less two images of 96 leaves 64, just as 128 less one image of 100 leaves 28.
    EXPECT_EQ(sky.pattern_offset_y, 64);
    EXPECT_EQ(sky.pattern_scale_x, 2);
    EXPECT_EQ(sky.pattern_scale_y, 2);
    EXPECT_EQ(sky.get_width(), 4 * global(frames, kGlobalPlayWidth));
    EXPECT_EQ(sky.get_height(), 1024);
    // The blue sky behind all else on the back layer.
    EXPECT_EQ(layer_index_of(sky), kLayerBack);
    EXPECT_EQ(sky.layer->back(), &sky);
    EXPECT_EQ((std::vector<int>{sky.blend_color.r, sky.blend_color.g, sky.blend_color.b}),
              (std::vector<int>{14, 134, 254}));
    const std::vector<Sprite*> sheets = made(kEffectsList);
    // Stops the test on a wrong count, since the loop below pairs sheets with the expected rows by
    // index. The order in which the sheets are made is therefore checked too.
    ASSERT_EQ(sheets.size(), 4u) << "three overlays and the glow";
    // Each row: x, y, layer, width, height, red, cutscene.
    const std::vector<std::vector<double>> placed = {
        {0, 0, kLayerTop, 1280, 720, 0, 88},
        {0, 0, kLayerTop, 1280, 64, 0, 89},
        {0, 0, kLayerTop, 1280, 64, 0, 90},
        {640, 3600, kLayerHud, 640, 360, 127, 0},
    };
    for (std::size_t i = 0; i < sheets.size(); ++i) {
        const Sprite& s = *sheets[i];
        EXPECT_EQ((std::vector<double>{s.exact_x, s.exact_y, static_cast<double>(layer_index_of(s)),
                                       s.get_scaled_width(), s.get_scaled_height(),
                                       static_cast<double>(s.blend_color.r), value(s, kEffectsCutscene)}),
                  placed[i])
            << i;
    }
    EXPECT_EQ((std::vector<int>{sheets[3]->blend_color.g, sheets[3]->blend_color.b}), (std::vector<int>{127, 127}))
        << "the glow's grey";
}

}  // namespace house_ending_test
