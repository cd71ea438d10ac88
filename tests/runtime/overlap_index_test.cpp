#include "runtime/overlap_index.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "runtime/frames.h"
#include "runtime_test_support.h"

using namespace runtime_test;

namespace {

constexpr int kType = 7;
constexpr int kOtherType = 8;
constexpr int kGroup = 272;
const int kGroupQualifiers[] = {kGroup, 0};

// A list far above the size from which the grid answers, of boxes of every
// kind the grid files apart: small ones over one cell or several, boxes
// over more cells than a box is filed in, boxes with no inside, boxes at
// negative places, an instance with collisions off and one with no shape.
class OverlapIndexFixture : public ::testing::Test {
protected:
    OverlapIndexFixture() { set_up_frame(frames, 1, 8192, 8192); }
    ~OverlapIndexFixture() override { frames.clear_frame(); }

    FrameObject* add(FrameObject* o, int type = kType) {
        o->type_id = type;
        o->qualifiers = kGroupQualifiers;
        frames.add_instance(o, 0);
        frames.commit_new_instances();
        return o;
    }

    ShapedObject* add_box(int x, int y, int w, int h, int type = kType) {
        auto* o = make_box(x, y, w, h, type);
        add(o, type);
        return o;
    }

    void fill(int count) {
        for (int i = 0; i < count; ++i) {
            const int kind = i % 10;
            const int x = place(rng) - 1024;
            const int y = place(rng) - 1024;
            if (kind == 0) {
                add_box(x, y, 2000 + size(rng) * 10, 1500);
            } else if (kind == 1) {
                add_box(x, y, size(rng) % 2 == 0 ? 0 : -5, size(rng));
            } else if (kind == 2) {
                add(make_object(x, y));
            } else {
                add_box(x, y, size(rng), size(rng));
            }
        }
        frames.list(kType).instance(5)->flags |= FrameObject::kCollisionsOff;
    }

    // What the walk of the whole list answers: the first instance, in list
    // order, that the object overlaps and keep passes.
    template <typename Keep>
    FrameObject* walked(int list, const FrameObject& object, Keep keep) {
        const ObjectList& l = frames.list(list);
        for (int i = 1; i <= l.instance_count(); ++i) {
            if (keep(*l.instance(i)) && object.overlaps(*l.instance(i))) return l.instance(i);
        }
        return nullptr;
    }

    // Every question a set of probes asks of both lists, answered by the
    // grid and by the walk alike.
    void expect_walk_answers(const char* step) {
        std::vector<FrameObject*> probes;
        for (int i = 0; i < 300; ++i) {
            probes.push_back(make_box(place(rng) - 1024, place(rng) - 1024, size(rng), size(rng), kOtherType));
        }
        probes.push_back(make_box(-50, -50, 0, 40, kOtherType));        // no inside
        probes.push_back(make_box(-4000, -4000, 9000, 9000, kOtherType));  // over too many cells
        const ObjectList& l = frames.list(kType);
        for (int i = 1; i <= l.instance_count(); i += 7) probes.push_back(l.instance(i));  // the list's own
        int overlapping = 0;
        const auto any = [](const FrameObject&) { return true; };
        const auto even = [](const FrameObject& o) { return o.x % 2 == 0; };
        for (FrameObject* p : probes) {
            for (int list : {kType, kGroup}) {
                OverlapIndex& index = frames.overlap_index(list);
                const bool expected = walked(list, *p, any) != nullptr;
                overlapping += expected ? 1 : 0;
                ASSERT_EQ(index.overlaps_any(frames.list(list), *p), expected)
                    << step << ": list " << list << ", probe at " << p->x << "," << p->y << " "
                    << p->get_width() << "x" << p->get_height();
                ASSERT_EQ(index.first_overlapping(frames.list(list), *p, any), walked(list, *p, any)) << step;
                ASSERT_EQ(index.first_overlapping(frames.list(list), *p, even), walked(list, *p, even)) << step;
            }
        }
        // The probes find overlaps and misses both.
        EXPECT_GT(overlapping, 20) << step;
        EXPECT_LT(overlapping, static_cast<int>(probes.size()) * 2 - 20) << step;
        for (FrameObject* p : probes) {
            if (p->type_id == kOtherType) p->dispose();
        }
    }

    Frames frames;
    std::mt19937 rng{17};
    std::uniform_int_distribution<int> place{0, 4000};
    std::uniform_int_distribution<int> size{1, 300};
};

TEST_F(OverlapIndexFixture, AnswersWhatTheWalkAnswersAsTheListChanges) {
    fill(400);
    ASSERT_GE(frames.list(kType).instance_count(), OverlapIndex::kIndexedFrom);
    expect_walk_answers("as placed");

    ObjectList& l = frames.list(kType);
    for (int i = 1; i <= l.instance_count(); i += 3) {
        l.instance(i)->set_position(place(rng) - 1024, place(rng) - 1024);
    }
    expect_walk_answers("after moves");

    for (int i = 2; i <= l.instance_count(); i += 9) {
        FrameObject* o = l.instance(i);
        if (o->shape == nullptr || o->shape->form != CollisionShape::Form::kBox) continue;
        o->width = size(rng) * 3;
        o->height = size(rng);
        o->shape->update();
    }
    expect_walk_answers("after resizes");

    fill(60);
    expect_walk_answers("after new instances");

    std::vector<FrameObject*> gone;
    for (int i = 4; i <= l.instance_count(); i += 5) gone.push_back(l.instance(i));
    for (FrameObject* o : gone) o->destroy();
    frames.process_destroy_queue();
    expect_walk_answers("after removals");

    l.instance(3)->flags |= FrameObject::kCollisionsOff;
    l.instance(5)->flags &= ~FrameObject::kCollisionsOff;
    expect_walk_answers("after collisions were switched");
}

// The grid is built again only when what it holds changed: instances of
// another list moving, as enemies move between their tests against the
// obstacles, leave it as it is.
TEST_F(OverlapIndexFixture, OnlyAChangeOfTheListsOwnBoxesBuildsItAgain) {
    fill(100);
    ShapedObject* mover = make_box(0, 0, 10, 10, kOtherType);
    frames.add_instance(mover, 0);
    frames.commit_new_instances();
    OverlapIndex& index = frames.overlap_index(kGroup);
    ShapedObject* probe = make_box(100, 100, 50, 50, kOtherType);
    index.overlaps_any(frames.list(kGroup), *probe);
    const int builds = index.builds();
    for (int i = 0; i < 20; ++i) {
        mover->set_position(i * 40, i * 30);
        index.overlaps_any(frames.list(kGroup), *probe);
    }
    EXPECT_EQ(index.builds(), builds);

    frames.list(kType).instance(1)->set_position(3000, 3000);
    index.overlaps_any(frames.list(kGroup), *probe);
    EXPECT_EQ(index.builds(), builds + 1);
    probe->dispose();
}

}  // namespace
