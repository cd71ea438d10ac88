#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "runtime/default_instances.h"
#include "runtime/frames.h"
#include "runtime/object_pool.h"
#include "runtime/sprite.h"
#include "runtime/text_holder.h"
#include "runtime/tick.h"
#include "runtime_test_support.h"
#include "support/work_deadline.h"

namespace frames_test {

using runtime_test::make_object;
using runtime_test::set_up_frame;

constexpr int kSpriteType = 20;
constexpr int kKeptType = 30;
constexpr int kPlainType = 40;

// A sprite animation that never ends: one frame of duration 1 at speed 1.
const std::vector<Animation>& endless_animation() {
    static const std::vector<Animation> table = {
        Animation{"Default", {AnimationDirection{1.0f, 0.0f, -1, 0, {AnimationFrame{5, 1.0f}}}}}};
    return table;
}

Sprite* make_sprite(int type = kSpriteType) {
    auto* s = create_in_pool<Sprite>(0, 0, type);
    s->animations = endless_animation();
    s->set_animation("Default");
    return s;
}

// A frame whose handlers log what they see.
class RecordingFrame : public Frame {
public:
    explicit RecordingFrame(Sprite*& watched) : watched_(watched) {}

    void on_start(Frames& frames) override {
        record("start", frames);
        set_up_frame(frames, 2);
        watched_ = make_sprite();
        frames.add_instance(watched_, 0);
        frames.commit_new_instances();
    }
    void after_start(Frames& frames) override { record("after_start", frames); }
    void on_tick_begin(Frames& frames) override { record("tick_begin", frames); }
    void handle_events(Frames& frames) override {
        record("events", frames);
        if (destroy_on_events) {
            watched_->destroy();
            destroy_on_events = false;
        }
    }

    void record(const std::string& what, Frames& frames) {
        const bool listed = frames.list(kSpriteType).count() > 1;
        log.push_back(what + (watched_ && listed ? " t=" + std::to_string(watched_->timer) : ""));
    }

    std::vector<std::string> log;
    bool destroy_on_events = false;

private:
    Sprite*& watched_;
};

class TickFixture : public ::testing::Test {
protected:
    TickFixture() : frame(watched) {
        frames.set_list_default(kSpriteType, &default_sprite_instance());
        frames.frame_class = &frame;
        frame_delta = 0.25;
    }
    ~TickFixture() override { frames.clear_frame(); }

    Sprite* watched = nullptr;
    RecordingFrame frame;
    Frames frames;
};

TEST_F(TickFixture, PhasesRunInOrder) {
    EXPECT_TRUE(frames.tick());
    // First tick: set-up, the animation update, then the start events.
    EXPECT_EQ(frame.log, (std::vector<std::string>{"start", "after_start t=0.250000", "events t=0.250000"}));
    frame.log.clear();
    frame.destroy_on_events = true;
    EXPECT_TRUE(frames.tick());
    EXPECT_EQ(frame.log, (std::vector<std::string>{"tick_begin t=0.250000", "events t=0.500000"}));
    // Destroyed in the events of tick 2: still listed and animated at the
    // start of tick 3, gone after its destroy-queue pass.
    frame.log.clear();
    const Sprite* doomed = watched;
    EXPECT_TRUE(frames.tick());
    EXPECT_EQ(frame.log, (std::vector<std::string>{"tick_begin t=0.500000", "events"}));
    EXPECT_EQ(frames.list(kSpriteType).count(), 1);
    EXPECT_EQ(frames.list(kSpriteType).first_instance(), &default_sprite_instance());
    EXPECT_EQ(create_in_pool<Sprite>(0, 0, 1), doomed);  // the block went back to the pool
    EXPECT_EQ(frames.loop_count, 3);
}

TEST_F(TickFixture, TheFirstTickRunsNoDestroyPass) {
    class DestroyingFrame : public Frame {
        void on_start(Frames& frames) override {
            set_up_frame(frames, 1);
            FrameObject* o = frames.add_instance(make_object(0, 0, kPlainType), 0);
            frames.commit_new_instances();
            o->destroy();
        }
    } destroying;
    frames.frame_class = &destroying;
    frames.tick();
    EXPECT_EQ(frames.list(kPlainType).count(), 2);
    frames.tick();
    EXPECT_EQ(frames.list(kPlainType).count(), 1);
}

TEST_F(TickFixture, FrameTimeIsTheSumOfTheTickLengths) {
    const double lengths[] = {1.0 / 60 + 0.00037, 1.0 / 60 + 0.00007, 1.0 / 60 - 0.00037, 1.0 / 60 - 0.00007, 0.1};
    double sum = 0.0;
    for (double length : lengths) {
        frame_delta = length;
        frames.tick();
        sum += length;
    }
    EXPECT_EQ(frames.frame_time, sum);
    EXPECT_EQ(frames.loop_count, 5);
}

TEST_F(TickFixture, TheTickReportsTheEndAndClearsTheKeyOfTheTick) {
    frames.key_pressed_this_loop = 32;
    EXPECT_TRUE(frames.tick());
    EXPECT_EQ(frames.key_pressed_this_loop, -1);
    frames.end_application = true;
    EXPECT_FALSE(frames.tick());
}

TEST(FramesScroll, LayersFollowTheScrollByTheirParallax) {
    Frames frames;
    set_up_frame(frames, 4);
    const double parallax[] = {1.0, 0.0, 0.5, 0.5};
    for (int i = 0; i < 4; ++i) {
        frames.layer(i).parallax_x = frames.layer(i).parallax_y = parallax[i];
    }
    frames.layer(3).origin_x = 7;

    frames.requested_scroll_x = 101;
    frames.requested_scroll_y = -101;
    frames.update_scroll();
    EXPECT_EQ(frames.scroll_x, 101);
    EXPECT_EQ(frames.layer(0).x, 0);     // moves with the view
    EXPECT_EQ(frames.layer(1).x, 101);   // fixed on screen
    EXPECT_EQ(frames.layer(2).x, 51);    // 101 - trunc(50.5)
    EXPECT_EQ(frames.layer(2).y, -51);   // -101 - trunc(-50.5)
    EXPECT_EQ(frames.layer(3).x, 58);    // plus its origin

    // An unchanged request leaves every layer alone, even a changed one.
    frames.layer(2).parallax_x = 0.0;
    frames.update_scroll();
    EXPECT_EQ(frames.layer(2).x, 51);
}

TEST(FramesSlots, TheRuntimeTableKnowsNoFrameClassAndAnimatesSpriteLists) {
    Frames frames;
    frames.set_frame(0);
    EXPECT_EQ(frames.frame_class, nullptr);
    EXPECT_TRUE(frames.sprite_lists().empty());
    frames.set_list_default(4, &default_sprite_instance());
    frames.set_list_default(kSpriteType, &default_sprite_instance());
    frames.set_list_default(275, &default_sprite_instance());  // a qualifier list: not animated
    EXPECT_EQ(frames.sprite_lists(), (std::vector<int>{4, kSpriteType}));
    EXPECT_EQ(frames.list(4).first_instance(), &default_sprite_instance());
}

class ClearFixture : public ::testing::Test {
protected:
    ClearFixture() {
        frames.set_list_default(kSpriteType, &default_sprite_instance());
        set_up_frame(frames, 3);
    }

    Frames frames;
};

TEST_F(ClearFixture, OnlyTheKeptTypesKeepTheirInstances) {
    static const int qualifiers[] = {270, 0};
    auto* text = create_in_pool<TextHolder>(0, 0, kKeptType);
    text->flags |= FrameObject::kKeptAcrossFrames;
    text->text = "kept";
    frames.add_instance(text, 1);
    auto* text2 = create_in_pool<TextHolder>(0, 0, kKeptType);
    text2->flags |= FrameObject::kKeptAcrossFrames;
    frames.add_instance(text2, 1);
    Sprite* sprite = make_sprite();
    sprite->qualifiers = qualifiers;
    frames.add_instance(sprite, 0);
    frames.commit_new_instances();
    ObjectList& kept = frames.list(kKeptType);
    kept.entry(0).next = 2;  // a narrowed selection: only text2
    kept.entry(2).next = 0;

    frames.requested_scroll_x = 50;
    frames.update_scroll();
    frames.next_frame = 1;
    frame_delta = 0.5;
    frames.tick();
    frames.clear_frame();

    EXPECT_EQ(kept.count(), 3);
    EXPECT_EQ(kept.first_instance(), text);
    EXPECT_EQ(kept.first_selected(), text2);
    EXPECT_EQ(text->layer, nullptr);
    EXPECT_EQ(text->text, "kept");
    EXPECT_EQ(frames.list(kSpriteType).count(), 1);
    EXPECT_EQ(frames.list(kSpriteType).first_instance(), &default_sprite_instance());
    EXPECT_EQ(frames.list(270).count(), 1);
    EXPECT_EQ(frames.layer_count(), 0);
    EXPECT_EQ(frames.loop_count, 0);
    EXPECT_EQ(frames.frame_time, 0.0);
    EXPECT_EQ(frames.next_frame, -1);
    EXPECT_EQ(frames.scroll_x, 0);
    EXPECT_EQ(frames.requested_scroll_x, 0);
    EXPECT_EQ(create_in_pool<Sprite>(0, 0, 1), sprite);  // disposed

    // Destroying a kept instance later never reaches for the gone layer.
    text2->destroy();
    frames.process_destroy_queue();
    EXPECT_EQ(kept.count(), 2);

    // A second clear finds only the kept list and changes nothing.
    frames.clear_frame();
    EXPECT_EQ(kept.count(), 2);
    EXPECT_EQ(kept.first_instance(), text);
}

TEST_F(ClearFixture, QueuedNewInstancesAreDisposed) {
    Sprite* committed = make_sprite();
    frames.add_instance(committed, 0);
    frames.commit_new_instances();
    Sprite* late = make_sprite();
    frames.add_instance(late, 2);
    FrameObject* late_plain = frames.add_instance(make_object(0, 0, kPlainType), 1);
    late_plain->destroy();  // also queued for destruction

    frames.clear_frame();
    EXPECT_TRUE(frames.new_instances.empty());
    EXPECT_TRUE(frames.destroy_queue.empty());
    EXPECT_EQ(make_object(), late_plain);
    // The queued instances went back first, then the listed one.
    EXPECT_EQ(create_in_pool<Sprite>(0, 0, 1), committed);
    EXPECT_EQ(create_in_pool<Sprite>(0, 0, 1), late);

    // The next frame's commit lists nothing from the old one.
    set_up_frame(frames, 1);
    frames.commit_new_instances();
    EXPECT_EQ(frames.list(kSpriteType).count(), 1);
    EXPECT_EQ(frames.list(kPlainType).count(), 1);
}

// Instances of two types sharing a qualifier, in four cells, some joined
// to their lists and some still waiting for the commit.
class DisposalFixture : public ::testing::Test {
protected:
    static constexpr int kTypeA = 50;
    static constexpr int kTypeB = 51;
    static constexpr int kQualifier = 272;

    ~DisposalFixture() override { frames.clear_frame(); }

    // Instance n (from 1) is named n; returned at index n.
    static std::vector<FrameObject*> populate(Frames& frames, int joined, int waiting) {
        static const int qualifiers[] = {kQualifier, 0};
        set_up_frame(frames, 1, 512, 512);
        std::vector<FrameObject*> named(1);
        for (int n = 1; n <= joined + waiting; ++n) {
            FrameObject* o = runtime_test::make_box(n * 37 % 500, n * 53 % 500, 20, 20, n % 3 == 0 ? kTypeB : kTypeA);
            o->qualifiers = qualifiers;
            set_value(*o, 0, n);
            named.push_back(frames.add_instance(o, 0));
            if (n == joined) frames.commit_new_instances();
        }
        frames.list(kQualifier).select_all();
        return named;
    }

    static int name(const FrameObject* o) { return static_cast<int>(value(*o, 0)); }

    // What a destroy pass can change, by name: the lists with their links,
    // the instances waiting to join and the ids in each cell.
    static std::vector<std::vector<int>> state(Frames& frames) {
        std::vector<std::vector<int>> out;
        for (int l : {kTypeA, kTypeB, kQualifier}) {
            std::vector<int> entries;
            for (int i = 1; i < frames.list(l).count(); ++i) {
                entries.push_back(name(frames.list(l).instance(i)));
                entries.push_back(frames.list(l).entry(i).next);
            }
            out.push_back(entries);
        }
        std::vector<int> waiting;
        for (const FrameObject* o : frames.new_instances) waiting.push_back(name(o));
        out.push_back(waiting);
        const CollisionGrid& grid = frames.layer(0).grid;
        for (int row = 0; row < grid.rows; ++row) {
            for (int column = 0; column < grid.columns; ++column) {
                std::vector<int> cell;
                for (int id : grid.cell(column, row)) cell.push_back(name(collision_proxy_instance(id)));
                out.push_back(cell);
            }
        }
        return out;
    }

    Frames frames;
};

TEST_F(DisposalFixture, ADestroyPassEndsAsDisposingOneAfterAnother) {
    std::vector<int> doomed;
    for (int n = 1; n <= 50; ++n) doomed.push_back(n);
    std::mt19937 random(3);
    std::shuffle(doomed.begin(), doomed.end(), random);
    doomed.resize(30);

    Frames one_by_one;
    std::vector<FrameObject*> named = populate(one_by_one, 40, 10);
    for (int n : doomed) one_by_one.dispose_instance(named[static_cast<std::size_t>(n)]);
    const auto expected = state(one_by_one);
    one_by_one.clear_frame();

    named = populate(frames, 40, 10);
    for (int n : doomed) named[static_cast<std::size_t>(n)]->destroy();
    frames.loop_count = 1;  // the first tick runs no destroy pass
    frames.tick();
    EXPECT_TRUE(frames.destroy_queue.empty());
    EXPECT_EQ(state(frames), expected);
    const auto joined_left = std::count_if(doomed.begin(), doomed.end(), [](int n) { return n > 40; }) + 10;
    EXPECT_EQ(frames.list(kQualifier).instance_count(), joined_left);
    // Disposed in the order destroyed: the pool hands the last one out first.
    std::vector<FrameObject*> again;
    for (int i = 0; i < 3; ++i) again.push_back(runtime_test::make_box(0, 0, 1, 1));
    EXPECT_EQ(again, (std::vector<FrameObject*>{named[static_cast<std::size_t>(doomed[29])],
                                                named[static_cast<std::size_t>(doomed[28])],
                                                named[static_cast<std::size_t>(doomed[27])]}));
    for (FrameObject* o : again) o->dispose();
}

// Thousands dying in one tick, in four lists and four crowded cells, the
// newest first (each at the far end of every list and cell): each leaves in
// a step, not in a search through the others, which took about a minute.
TEST_F(DisposalFixture, TwoHundredThousandDestroyedInOneTickDoNotFreezeIt) {
    constexpr int kCount = 200000;
    static const int qualifiers[] = {kQualifier, kQualifier + 1, kQualifier + 2, 0};
    set_up_frame(frames, 1, 512, 512);
    std::vector<FrameObject*> crowd;
    for (int i = 0; i < kCount; ++i) {
        // Each box meets the four cells round (256, 256).
        FrameObject* o = runtime_test::make_box(240 + i % 8, 240 + i % 7, 20, 20, kTypeA);
        o->qualifiers = qualifiers;
        crowd.push_back(frames.add_instance(o, 0));
    }
    frames.commit_new_instances();
    ASSERT_EQ(frames.layer(0).grid.cell(1, 1).size(), static_cast<std::size_t>(kCount));
    for (auto o = crowd.rbegin(); o != crowd.rend(); ++o) (*o)->destroy();
    frames.loop_count = 1;

    work_deadline::ends_in_time([&] { frames.tick(); });
    for (int l : {kTypeA, kQualifier, kQualifier + 1, kQualifier + 2}) EXPECT_TRUE(frames.list(l).empty()) << l;
    for (int cell : {0, 1}) EXPECT_TRUE(frames.layer(0).grid.cell(cell, cell).empty()) << cell;
}

// A type list keeps kMaxTypeInstances: a room of shooters firing every
// tick made effects without end. The ones past it join, so that whoever
// made them may still use them this tick, and are gone at the next destroy
// pass; the list takes new ones again once some have gone, and other lists
// are not touched. One log line a frame.
TEST_F(DisposalFixture, ATypeListKeepsItsMostAndDropsTheNewestPastIt) {
    constexpr int kMost = Frames::kMaxTypeInstances;
    set_up_frame(frames, 1, 512, 512);
    const auto make = [this](int type, int name) {
        FrameObject* o = runtime_test::make_box(0, 0, 4, 4, type);
        set_value(*o, 0, name);
        return frames.add_instance(o, 0);
    };
    std::vector<FrameObject*> made;
    for (int n = 1; n <= kMost + 3; ++n) made.push_back(make(kTypeA, n));
    FrameObject* other = make(kTypeB, 0);
    testing::internal::CaptureStdout();
    frames.commit_new_instances();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Too many instances, the newest not kept: object type 50\n");
    EXPECT_EQ(frames.list(kTypeA).instance_count(), kMost + 3);  // still there this tick
    for (int i = 0; i < kMost + 3; ++i) {
        ASSERT_EQ((made[static_cast<std::size_t>(i)]->flags & FrameObject::kDestroyed) != 0, i >= kMost) << i;
    }
    EXPECT_EQ(other->flags & FrameObject::kDestroyed, 0);

    frames.loop_count = 1;  // the first tick runs no destroy pass
    frames.tick();
    ObjectList& list = frames.list(kTypeA);
    ASSERT_EQ(list.instance_count(), kMost);
    EXPECT_EQ(name(list.instance(1)), 1);
    EXPECT_EQ(name(list.instance(kMost)), kMost);
    EXPECT_EQ(frames.list(kTypeB).instance_count(), 1);

    // Full again, in the same frame: nothing more is logged.
    make(kTypeA, -1);
    testing::internal::CaptureStdout();
    frames.commit_new_instances();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    frames.tick();
    EXPECT_EQ(list.instance_count(), kMost);

    // Once one has gone, the next is kept.
    list.instance(5)->destroy();
    frames.tick();
    FrameObject* kept = make(kTypeA, -2);
    frames.commit_new_instances();
    frames.tick();
    EXPECT_EQ(kept->flags & FrameObject::kDestroyed, 0);
    EXPECT_EQ(list.instance_count(), kMost);

    // A new frame logs its own.
    frames.clear_frame();
    set_up_frame(frames, 1, 512, 512);
    for (int n = 0; n <= kMost; ++n) make(kTypeA, n);
    testing::internal::CaptureStdout();
    frames.commit_new_instances();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Too many instances, the newest not kept: object type 50\n");
}

// A maker that hands nothing back asks whether its instance would be kept:
// what waits for the commit counts, by its own type, until it joins or is
// freed first, and a new frame starts with none waiting.
TEST_F(DisposalFixture, ATypeListIsFullWithWhatWaitsToJoinIt) {
    constexpr int kMost = Frames::kMaxTypeInstances;
    set_up_frame(frames, 1, 512, 512);
    for (int n = 0; n < kMost - 2; ++n) frames.place_instance(runtime_test::make_object(0, 0, kTypeA), frames.layer(0));
    EXPECT_FALSE(frames.type_list_full(kTypeA));
    frames.add_instance(runtime_test::make_object(0, 0, kTypeB), 0);
    EXPECT_FALSE(frames.type_list_full(kTypeA)) << "another type's wait";
    FrameObject* waiting = frames.add_instance(runtime_test::make_object(0, 0, kTypeA), 0);
    EXPECT_FALSE(frames.type_list_full(kTypeA));
    frames.add_instance(runtime_test::make_object(0, 0, kTypeA), 0);
    EXPECT_TRUE(frames.type_list_full(kTypeA));
    EXPECT_FALSE(frames.type_list_full(kTypeB));

    frames.dispose_instance(waiting);
    EXPECT_FALSE(frames.type_list_full(kTypeA)) << "freed before it joined";
    frames.add_instance(runtime_test::make_object(0, 0, kTypeA), 0);
    frames.commit_new_instances();
    EXPECT_EQ(frames.list(kTypeA).instance_count(), kMost);
    EXPECT_TRUE(frames.type_list_full(kTypeA)) << "joined";
    frames.list(kTypeA).instance(1)->destroy();
    frames.loop_count = 1;  // the first tick runs no destroy pass
    frames.tick();
    EXPECT_FALSE(frames.type_list_full(kTypeA));

    frames.add_instance(runtime_test::make_object(0, 0, kTypeA), 0);
    frames.clear_frame();
    set_up_frame(frames, 1, 512, 512);
    for (int n = 0; n < kMost - 1; ++n) frames.place_instance(runtime_test::make_object(0, 0, kTypeA), frames.layer(0));
    EXPECT_FALSE(frames.type_list_full(kTypeA)) << "nothing waits in a new frame";
}

}  // namespace frames_test
