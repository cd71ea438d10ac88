/*
 * Verifies that update_text_trigger opens a text when the player's point is inside a trigger, then
 * destroys the trigger and records a key in the progress store. The key joins the trigger's
 * position, area and room, and text_trigger_key must build the same string from text coordinates
 * so that a loader can look it up.
 */
#include <gtest/gtest.h>

#include "game/definitions/values/object233.h"
#include "game/definitions/values/object88.h"
#include "game/events/level_objects/level_object_groups.h"
#include "game/events/rooms/rooms.h"
#include "level_objects_test_support.h"

namespace text_triggers_test {

using level_objects_test::LevelObjectsFixture;

// A 64 by 64 trigger at (100, 200) in room "7+" of area "isi"; the
// player's feet count from 48 pixels below its top.
class TextTriggerTest : public LevelObjectsFixture {
public:
    TextTriggerTest() {
        set_string(level_controller(frames), kLevelControllerStrArea, "isi");
        set_string(level_controller(frames), kLevelControllerStrRoom, "7+");
    }
    Sprite& trigger() {
        Sprite& t = effect(42, 100, 200);
        t.set_width(64);
        t.set_height(64);
        set_value(t, kEffectsVariable, 321);
        set_value(t, kEffectsVariable2, 640.7);
        set_value(t, kEffectsVariable3, 120);
        set_value(t, kEffectsVariable4, 1);
        set_value(t, kEffectsVariable5, 1);
        return t;
    }
    // The room's own plus sign stays in the key as it is, next to the plus signs that separate the
    // parts.
    static constexpr const char* kKey = "text_trigger+100+200+isi+7+";
};

TEST_F(TextTriggerTest, TheTriggerFiresOnlyWithThePlayersPointInsideItsRectangle) {
    struct Case {
        int x, y;
        bool fires;
    };
    // The accepted area is the trigger's size moved down by 48: x from 100 to 163 and y from 248
    // to 311, both ends included. The last four cases each miss one side by a pixel.
    const Case cases[] = {
        {100, 248, true}, {163, 311, true}, {164, 280, false}, {99, 280, false}, {130, 247, false}, {130, 312, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        // A case that fired leaves its key behind, which would spoil the has_key check of the next
        // one.
        frames.progress().remove(kKey);
        Sprite& t = trigger();
        player_controller(frames).set_position(c.x, c.y);
        update_text_trigger(frames, t);
        EXPECT_EQ(destroyed(t), c.fires);
        EXPECT_EQ(frames.progress().has_key(kKey), c.fires);
        EXPECT_EQ(made(kTextList).size(), c.fires ? 1u : 0u);
        t.destroy();
        next_tick();
    }
}

TEST_F(TextTriggerTest, AFiredTriggerOpensItsTextAndRecordsItsKeyForTheLoader) {
    Sprite& t = trigger();
    player_controller(frames).set_position(120, 260);
    update_text_trigger(frames, t);
    ASSERT_EQ(made(kTextList).size(), 1u);
    Sprite& text = *made(kTextList)[0];
    // The trigger holds 640.7, and the text's position drops the fraction.
    EXPECT_EQ(text.x, 640);
    EXPECT_EQ(text.y, 120);
    EXPECT_EQ(layer_index_of(text), kLayerText);
    EXPECT_EQ(value(text, kTextLineId), 321);
    EXPECT_EQ(value(text, kTextForceScroll), 1);
    EXPECT_EQ(value(text, kTextSceneBound), 1);
    EXPECT_EQ(frames.progress().get_number(kKey), 1);
    EXPECT_EQ(text_trigger_key(frames, "100", "200"), kKey);

    // A second trigger on the same spot shares the key and still fires.
    next_tick();
    // A value that firing would not write itself, so an overwrite would show up as 1.
    frames.progress().set_double(kKey, 5);
    Sprite& twin = trigger();
    update_text_trigger(frames, twin);
    EXPECT_TRUE(destroyed(twin));
    EXPECT_EQ(frames.progress().get_number(kKey), 5) << "the key is only inserted";
}

}  // namespace text_triggers_test
