/*
 * Follows instances through a frame: being added to a layer, listed by type, destroyed, and
 * measured against the view. Adding links an instance into its layer at once but leaves it in
 * new_instances until commit_new_instances lists it. Destroying mirrors this: destroy marks and
 * queues the instance, and process_destroy_queue unlinks and frees it. The tests call these steps
 * by hand in that order. A list's count is one higher than the number of instances placed in it,
 * so an empty list counts 1.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "runtime/frames.h"
#include "runtime_test_support.h"

namespace instances_test {

using runtime_test::make_box;
using runtime_test::make_object;
using runtime_test::set_up_frame;

// The layer is a ring closed by its sentinel, so the walk ends on returning there and not on a
// null pointer. In an empty layer the loop body does not run.
bool in_layer(const Layer& layer, const FrameObject* o) {
    for (const FrameObject* p = layer.sentinel.next; p != &layer.sentinel; p = p->next) {
        if (p == o) {
            return true;
        }
    }
    return false;
}

TEST(AddInstance, ClampsTheLayerIndex) {
    Frames frames;
    set_up_frame(frames, 11);
    struct Case {
        int asked;
        int used;
    };
    // Eleven layers have the indexes 0 to 10, so 99 is brought down to 10, -3 up to 0, and 4 is
    // used as it is.
    for (const Case c : {Case{99, 10}, Case{-3, 0}, Case{4, 4}}) {
        FrameObject* o = frames.add_instance(make_object(), c.asked);
        EXPECT_EQ(o->layer, &frames.layer(c.used)) << c.asked;
        EXPECT_EQ(o->frames, &frames);
    }
}

TEST(AddInstance, IsPlacedAtOnceButListedOnlyAfterTheCommit) {
    Frames frames;
    set_up_frame(frames, 2);
    ObjectList& list = frames.list(1);
    FrameObject* a = frames.add_instance(make_object(0, 0, 1), 1);

    EXPECT_TRUE(in_layer(frames.layer(1), a));
    EXPECT_EQ(frames.layer(1).count, 1);
    EXPECT_EQ(frames.new_instances, std::vector<FrameObject*>{a});
    EXPECT_EQ(list.count(), 1);

    frames.commit_new_instances();
    EXPECT_EQ(list.count(), 2);
    EXPECT_EQ(list.first_instance(), a);
    EXPECT_TRUE(frames.new_instances.empty());
}

TEST(AddInstance, JoinsQualifierListsToo) {
    // The zero closes the array. It is static, so it stays valid as long as the object may refer
    // to it.
    static const int qualifiers[] = {270, 276, 0};
    Frames frames;
    set_up_frame(frames, 1);
    FrameObject* o = make_object(0, 0, 12);
    o->qualifiers = qualifiers;
    // place_instance skips the queue: the object is in its own list and both qualifier lists
    // without a commit.
    frames.place_instance(o, frames.layer(0));
    EXPECT_EQ(frames.list(12).first_instance(), o);
    EXPECT_EQ(frames.list(270).first_instance(), o);
    EXPECT_EQ(frames.list(276).first_instance(), o);
    EXPECT_TRUE(frames.new_instances.empty());

    o->destroy();
    frames.process_destroy_queue();
    // Destruction must take it out of all three lists, or a qualifier list would keep a pointer to
    // a freed object.
    for (int l : {12, 270, 276}) {
        EXPECT_EQ(frames.list(l).count(), 1) << l;
    }
}

TEST(AddInstance, ByNameOrValueFindsTheLayer) {
    Frames frames;
    set_up_frame(frames, 3);
    frames.layer(2).name = "HUD";
    // Layer names match without regard to case. A Value is taken as a name when it holds text and
    // as an index otherwise, where 1.9 is cut to 1.
    EXPECT_EQ(frames.add_instance_on_named_layer(make_object(), "hud")->layer, &frames.layer(2));
    Value by_name;
    by_name.set_string("Hud");
    EXPECT_EQ(frames.add_instance_on_layer_value(make_object(), by_name)->layer, &frames.layer(2));
    Value by_index;
    by_index.set_number(1.9);
    EXPECT_EQ(frames.add_instance_on_layer_value(make_object(), by_index)->layer, &frames.layer(1));

    testing::internal::CaptureStdout();
    // An unknown name is logged and falls back to layer 0, so the instance still gets a layer.
    EXPECT_EQ(frames.add_instance_on_named_layer(make_object(), "Nowhere")->layer, &frames.layer(0));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Could not find layer: Nowhere\n");
}

TEST(DestroyQueue, InstancesStayListedUntilTheQueueDrains) {
    Frames frames;
    set_up_frame(frames, 1);
    ObjectList& list = frames.list(1);
    FrameObject* a = frames.add_instance(make_object(0, 0, 1), 0);
    FrameObject* b = frames.add_instance(make_object(0, 0, 1), 0);
    frames.commit_new_instances();
    list.select_all();

    // Until the queue drains, only the flag and the queue change. The count stays 3 and both
    // instances stay selected, so a loop over the list can go on after destroying one. A second
    // queue entry would free the block twice.
    a->destroy();
    a->destroy();  // queued once
    EXPECT_EQ(frames.destroy_queue.size(), 1u);
    EXPECT_NE(a->flags & FrameObject::kDestroyed, 0u);
    EXPECT_EQ(list.count(), 3);
    EXPECT_EQ(list.selected_count(), 2);
    EXPECT_EQ(frames.layer(0).count, 2);

    frames.process_destroy_queue();
    EXPECT_TRUE(frames.destroy_queue.empty());
    EXPECT_EQ(list.count(), 2);
    EXPECT_EQ(list.first_instance(), b);
    EXPECT_EQ(frames.layer(0).count, 1);
    EXPECT_EQ(frames.layer(0).back(), b);
    // The freed block is the next one handed out.
    EXPECT_EQ(make_object(), a);
}

TEST(DestroyQueue, AnUncommittedInstanceLeavesTheNewInstanceQueue) {
    Frames frames;
    set_up_frame(frames, 1);
    ObjectList& list = frames.list(1);
    FrameObject* kept1 = frames.add_instance(make_object(0, 0, 1), 0);
    FrameObject* kept2 = frames.add_instance(make_object(0, 0, 1), 0);
    frames.commit_new_instances();

    FrameObject* late = frames.add_instance(make_object(0, 0, 1), 0);
    // Destroyed before any commit, so its pointer sits in both new_instances and the destroy
    // queue. Draining must drop it from the first as well, or the next commit would list a freed
    // object.
    late->destroy();
    frames.process_destroy_queue();

    // The list did not hold it and keeps its own instances.
    EXPECT_EQ(list.count(), 3);
    // Placed instances start at index 1, in the order in which they were committed.
    EXPECT_EQ(list.instance(1), kept1);
    EXPECT_EQ(list.instance(2), kept2);
    EXPECT_TRUE(frames.new_instances.empty());
    EXPECT_EQ(frames.layer(0).count, 2);

    // The next commit lists nothing freed.
    frames.commit_new_instances();
    EXPECT_EQ(list.count(), 3);
}

TEST(DestroyQueue, AnInstanceWithoutALayerIsDisposedWithoutUnlinking) {
    Frames frames;
    set_up_frame(frames, 1);
    FrameObject* other = frames.add_instance(make_object(0, 0, 2), 0);
    FrameObject* kept = frames.add_instance(make_object(0, 0, 30), 0);
    kept->flags |= FrameObject::kKeptAcrossFrames;
    frames.commit_new_instances();
    // As after a frame change: the kept instance no longer has a layer.
    frames.layer(0).unlink(*kept);
    kept->layer = nullptr;

    kept->destroy();
    frames.process_destroy_queue();
    EXPECT_EQ(frames.list(30).count(), 1);
    EXPECT_EQ(frames.layer(0).count, 1);
    EXPECT_EQ(frames.layer(0).back(), other);
}

TEST(InstanceGeometry, BoxEdgesComeFromTheShapeOrThePositionPlusTheLayer) {
    Frames frames;
    set_up_frame(frames, 1);
    frames.layer(0).origin_x = 5;
    frames.layer(0).origin_y = -7;
    frames.layer(0).update_position();

    FrameObject* plain = frames.add_instance(make_object(10, 20, 1), 0);
    plain->width = 30;
    plain->height = 40;
    // Edges 0 to 3 are left, top, right and bottom. With the layer at (5, -7): 10 + 5 = 15, 20 - 7
    // = 13, 10 + 30 + 5 = 45 and 20 + 40 - 7 = 53.
    EXPECT_EQ(plain->get_box_edge(0), 15);
    EXPECT_EQ(plain->get_box_edge(1), 13);
    EXPECT_EQ(plain->get_box_edge(2), 45);
    EXPECT_EQ(plain->get_box_edge(3), 53);
    EXPECT_EQ(plain->get_width(), 30);

    FrameObject* boxed = frames.add_instance(make_box(100, 200, 64, 32), 0);
    boxed->width = 999;  // the shape's box wins
    EXPECT_EQ(boxed->get_width(), 64);
    EXPECT_EQ(boxed->get_height(), 32);
    // The shape's box is shifted by the layer in the same way: 100 + 5 = 105 for the left edge and
    // 200 + 32 - 7 = 225 for the bottom.
    EXPECT_EQ(boxed->get_box_edge(0), 105);
    EXPECT_EQ(boxed->get_box_edge(3), 225);
}

TEST(InstanceGeometry, OutsideViewUsesTheRequestedScrollAndCountsTouchingAsInside) {
    Frames frames;
    set_up_frame(frames, 1);
    // The box spans 2000 to 2010 and the view is 1280 wide, so at scroll 0 the view ends at 1280,
    // well before it.
    FrameObject* o = frames.add_instance(make_box(2000, 100, 10, 10), 0);
    EXPECT_TRUE(o->is_outside_view());
    frames.requested_scroll_x = 720;  // view 720 .. 2000 touches the box's left edge
    EXPECT_FALSE(o->is_outside_view());
    frames.requested_scroll_x = 2010;  // the box's right edge touches the view's left
    EXPECT_FALSE(o->is_outside_view());
    frames.requested_scroll_x = 2011;
    EXPECT_TRUE(o->is_outside_view());

    // The screen box uses the applied scroll, not the requested one, which is still 2011: 2000 -
    // 1990 = 10 and 100 - 50 = 50.
    frames.scroll_x = 1990;
    frames.scroll_y = 50;
    Box screen;
    o->get_screen_box(screen);
    EXPECT_EQ(screen, (Box{10, 50, 20, 60}));
}

TEST(InstanceGeometry, MousePositionIsInFramePixels) {
    Frames frames;
    frames.scroll_x = 300;
    frames.scroll_y = 40;
    frames.mouse_x = 12;
    frames.mouse_y = 34;
    EXPECT_EQ(frames.get_mouse_x(), 312);
    EXPECT_EQ(frames.get_mouse_y(), 74);
    // With no layer given, the plain frame position is returned: 300 + 12 = 312.
    EXPECT_EQ(frames.get_mouse_x_on_layer(nullptr, 0), 312);
}

TEST(FrameSize, BothCopiesAreWrittenAndLogged) {
    Frames frames;
    testing::internal::CaptureStdout();
    frames.set_frame_size(2560, 1440);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Set frame size: 2560 1440\n");
    EXPECT_EQ(frames.frame_width_copy, 2560);
    EXPECT_EQ(frames.frame_height, 1440);
}

TEST(Scroll, RequestsCentreTheView) {
    Frames frames;
    struct Case {
        double centre_x;
        int scroll_x;
    };
    // The results match subtracting half the view width, adding 0.5 and cutting towards zero. So
    // 1920.5 gives 1281.0 and then 1281, while 100 gives -539.5 and then -539, one more than -540.
    // Negative requests are stored and not raised to 0.
    for (const Case c : {Case{640.4, 0}, Case{1920.5, 1281}, Case{100.0, -539}, Case{0.0, -639}}) {
        frames.set_scroll_x(c.centre_x);
        EXPECT_EQ(frames.requested_scroll_x, c.scroll_x) << c.centre_x;
    }
    // Half the view height is 360, so 1000 becomes 640.
    frames.set_scroll_y(1000.0);
    EXPECT_EQ(frames.requested_scroll_y, 640);
    EXPECT_EQ(frames.scroll_x, 0);  // applied only at the end of a tick
}

}  // namespace instances_test
