/*
 * Checks that one run of the level groups moves letters onto the layer of the text that shares
 * their id, directly in front of it, and leaves letters with another id alone. The layer indexes
 * prove the order, a higher index being nearer the front.
 */
#include <gtest/gtest.h>

#include "game/definitions/values/object163.h"
#include "game/definitions/values/object88.h"
#include "rooms_test_support.h"

namespace linked_order_test {

using rooms_test::RoomsFixture;

class LinkedOrderTest : public RoomsFixture {
protected:
    Sprite& make(int type, int layer, int id_index, double id) {
        // The type must be one whose object is a Sprite, as the cast below is unchecked.
        FrameObject* o = create_object_by_id(type, 0, 0);
        frames.place_instance(o, frames.layer(layer));
        auto& s = static_cast<Sprite&>(*o);
        set_value(s, id_index, id);
        return s;
    }
};

TEST_F(LinkedOrderTest, ATextsLettersComeJustInFrontOfItOnItsLayerInTheLevelTick) {
    Sprite& mine1 = make(kLetterList, 2, kLetterTextId, 7);
    Sprite& other = make(kLetterList, 2, kLetterTextId, 8);
    Sprite& mine2 = make(kLetterList, 2, kLetterTextId, 7);
    Sprite& text = make(kTextList, 3, kTextId, 7);
    Sprite& cover = make(kTextList, 3, kTextId, 99);  // drawn over the text before the pass

    run_level_groups(frames);

    for (Sprite* letter : {&mine1, &mine2}) {
        EXPECT_EQ(letter->layer, text.layer);
        EXPECT_GT(letter->get_index_in_layer(), text.get_index_in_layer());
        EXPECT_LT(letter->get_index_in_layer(), cover.get_index_in_layer()) << "just in front, not on top";
    }
    // Each letter goes in at the text's index + 1: mine1 lands there first, then mine2 takes that
    // place and pushes mine1 to + 2.
    EXPECT_EQ(mine1.get_index_in_layer(), text.get_index_in_layer() + 2) << "moved in list order";
    EXPECT_EQ(mine2.get_index_in_layer(), text.get_index_in_layer() + 1);
    EXPECT_EQ(other.layer, &frames.layer(2)) << "another text's letter stays";
}

}  // namespace linked_order_test
