/*
 * Checks that destroy_hud_objects_d50 destroys the HUD items of kind kRotatingLaser, visible or
 * hidden, and spares the other kinds tried here. The test narrows the list's selection before the
 * call, so it also shows that the call looks beyond the current selection and puts it back
 * afterwards.
 */
#include <gtest/gtest.h>

#include "game/definitions/values/object220.h"
#include "game/events/level_objects/level_objects.h"
#include "game/events/vocabulary/selection_steps.h"
#include "tests/support/level_frame.h"

namespace white_markers_test {

class WhiteMarkersTest : public ::testing::Test, public level_frame::LevelFrameFixture {
public:
    WhiteMarkersTest() { enter_event_state(10); }

    Sprite& item(double kind) {
        Sprite& i = place(kHudItemList);
        set_value(i, kHudItemKind, kind);
        return i;
    }
};

TEST_F(WhiteMarkersTest, OnlyTheWhitesMarkersGoAndTheSelectionComesBack) {
    Sprite& marker = item(kRotatingLaser);
    Sprite& hidden_marker = item(kRotatingLaser);
    hidden_marker.set_visible(false);
    Sprite* others[] = {&item(kHudKindBossTrail), &item(kHudKindBossFrame), &item(51), &item(0)};
    ObjectList& items = frames.list(kHudItemList);
    // Leaves just others[3], the item of kind 0, selected, so neither marker is in the selection
    // when the call starts.
    keep_value(items, kHudItemKind, 0);

    destroy_hud_objects_d50(frames);

    EXPECT_TRUE(is_destroyed(marker));
    EXPECT_TRUE(is_destroyed(hidden_marker)) << "selected or not";
    for (Sprite* other : others) EXPECT_FALSE(is_destroyed(*other)) << value(*other, kHudItemKind);
    EXPECT_EQ(items.selected_count(), 1);
    EXPECT_EQ(items.first_selected(), others[3]);
}

}  // namespace white_markers_test
