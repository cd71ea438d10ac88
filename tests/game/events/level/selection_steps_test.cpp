#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "game/events/level/selection_steps.h"
#include "runtime/frames.h"
#include "runtime/frame_object.h"
#include "runtime/object_list.h"
#include "runtime/object_pool.h"
#include "runtime/random.h"

namespace selection_steps_test {

class SelectionStepsTest : public ::testing::Test {
protected:
    SelectionStepsTest() {
        for (int i = 0; i < 4; ++i) {
            objects.push_back(create_in_pool<FrameObject>(i, 0, 200));
            list.add_linked(objects.back());
        }
    }
    ~SelectionStepsTest() override {
        for (FrameObject* o : objects) o->dispose();
    }
    ObjectList list;
    std::vector<FrameObject*> objects;
};

TEST_F(SelectionStepsTest, TheSelectionShrinksToTheDrawnInstance) {
    list.select_all();
    keep_if(list, [&](FrameObject& o) { return &o != objects[1]; });
    random_seed = 99;
    const int drawn = random(3);
    random_seed = 99;
    FrameObject* picked = pick_random_instance(list);
    const FrameObject* expected[] = {objects[0], objects[2], objects[3]};
    EXPECT_EQ(picked, expected[drawn]);
    EXPECT_EQ(list.selected_count(), 1);
    EXPECT_EQ(list.first_selected(), picked);
}

TEST_F(SelectionStepsTest, OneSelectedStillDrawsAndNoneDrawsNothing) {
    list.select_all();
    keep_if(list, [&](FrameObject& o) { return &o == objects[2]; });
    random_seed = 5;
    EXPECT_EQ(pick_random_instance(list), objects[2]);
    EXPECT_NE(random_seed, 5u);

    list.select_none();
    random_seed = 5;
    EXPECT_EQ(pick_random_instance(list), nullptr);
    EXPECT_EQ(random_seed, 5u);
    EXPECT_EQ(list.selected_count(), 0);
}

TEST_F(SelectionStepsTest, TheCountedIterationSetsTheForEachIndexInSelectionOrder) {
    Frames frames;
    ObjectList& listed = frames.list(1);
    for (FrameObject* o : objects) {
        listed.add_linked(o);
    }
    listed.select_all();
    keep_if(listed, [&](FrameObject& o) { return &o != objects[1]; });
    frames.foreach_stop = 1;
    std::vector<std::pair<FrameObject*, int>> seen;
    each_selected_counted<FrameObject>(frames, listed, [&](FrameObject& o) {
        EXPECT_EQ(frames.foreach_stop, 0);
        seen.emplace_back(&o, frames.foreach_index);
    });
    EXPECT_EQ(seen, (std::vector<std::pair<FrameObject*, int>>{{objects[0], 1}, {objects[2], 2}, {objects[3], 3}}));
}

}  // namespace selection_steps_test
