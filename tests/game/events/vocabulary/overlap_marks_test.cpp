#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "game/events/vocabulary/overlap_marks.h"
#include "tests/game/events/level/level_test_support.h"

namespace overlap_marks_test {

using level_test::EventFixture;

// A bit no row of the table owns: the rule does not depend on which.
constexpr OverlapMark kMark{3};
constexpr std::uint32_t kBit = std::uint32_t{1} << 3;
constexpr std::uint32_t kOtherBits = 0x80000001;

// Two box-collision types stand for the condition's two lists: the first
// list's instances are `a`, the second's `b`. Far away means no overlap.
constexpr double kFar = 2000;

class EdgeOverlapTest : public ::testing::Test, public EventFixture {
protected:
    Sprite* a(double x) { return at(kDemoList, x); }
    Sprite* b(double x) { return at(kNpcList, x); }

    // One test of the condition as an event runs it: both lists wholly
    // selected first.
    bool test_all() {
        frames.list(kDemoList).select_all();
        frames.list(kNpcList).select_all();
        return edge_overlap(frames, kDemoList, kNpcList, kMark);
    }

    std::vector<FrameObject*> selected(int list) {
        std::vector<FrameObject*> out;
        each_selected<FrameObject>(frames.list(list), [&](FrameObject& o) { out.push_back(&o); });
        return out;
    }

private:
    Sprite* at(int list, double x) {
        Sprite* s = make(list, 0, 0);
        s->set_position(x, 100);
        return s;
    }
};

// One instance in each list; each row gives, test by test, whether the two
// overlap and whether the condition holds.
struct Sequence {
    const char* name;
    std::string together;  // '1': overlapping at that test
    std::string holds;     // '1': the condition holds
};

TEST_F(EdgeOverlapTest, ALastingOverlapCountsOnEverySecondTestAndAnEndedOneAtOnce) {
    const Sequence cases[] = {
        {"lasting", "111111", "101010"},
        {"never", "000", "000"},
        {"ends right after counting, then again", "101", "101"},
        {"ends on an uncounted test, then again", "11011", "10010"},
        {"ends for a while", "1100111", "1000101"},
        {"begins late", "0011", "0010"},
    };
    for (const Sequence& c : cases) {
        Sprite* first = a(100);
        Sprite* second = b(kFar);
        for (std::size_t t = 0; t < c.together.size(); ++t) {
            second->set_position(c.together[t] == '1' ? 100 : kFar, 100);
            EXPECT_EQ(test_all(), c.holds[t] == '1') << c.name << ", test " << t + 1;
        }
        first->destroy();
        second->destroy();
        frames.process_destroy_queue();
    }
}

TEST_F(EdgeOverlapTest, TheSecondListsSelectionBecomesTheCountingPairs) {
    Sprite* fresh = a(100);        // overlaps b1 and b2; no bit yet
    Sprite* lasting = a(600);      // overlaps b3; both counted at the last test
    Sprite* unselected_a = a(100); // left out of the selection: never tested
    Sprite* b1 = b(100);
    Sprite* b2 = b(110);
    Sprite* b3 = b(600);
    Sprite* apart = b(kFar);       // overlapped something at the last test
    Sprite* unselected_b = b(100);
    lasting->overlap_marks = kBit | kOtherBits;
    b3->overlap_marks = kBit;
    apart->overlap_marks = kBit | kOtherBits;
    unselected_a->overlap_marks = kBit;
    unselected_b->overlap_marks = kBit;

    frames.list(kDemoList).select_all();
    keep_if(frames.list(kDemoList), [&](FrameObject& o) { return &o != unselected_a; });
    frames.list(kNpcList).select_all();
    keep_if(frames.list(kNpcList), [&](FrameObject& o) { return &o != unselected_b; });
    EXPECT_TRUE(edge_overlap(frames, kDemoList, kNpcList, kMark));

    EXPECT_EQ(selected(kDemoList), (std::vector<FrameObject*>{fresh}));
    EXPECT_EQ(selected(kNpcList), (std::vector<FrameObject*>{b1, b2})) << "in the list's order";

    const struct {
        const char* name;
        Sprite* instance;
        std::uint32_t marks;
    } after[] = {
        {"counted, first list", fresh, kBit},
        {"lasting pair, first list: drops its bit", lasting, kOtherBits},
        {"not selected, first list", unselected_a, kBit},
        {"counted, second list", b1, kBit},
        {"counted, second list", b2, kBit},
        {"lasting pair, second list: keeps its bit", b3, kBit},
        {"overlapped nothing: drops its bit", apart, kOtherBits},
        {"not selected, second list", unselected_b, kBit},
    };
    for (const auto& e : after) EXPECT_EQ(e.instance->overlap_marks, e.marks) << e.name;
}

TEST_F(EdgeOverlapTest, ThePairThatCountsFirstMarksTheSecondInstanceForTheNextOnes) {
    // Both first-list instances carry the bit from a pair that lasts; the
    // second-list instance is new. The first pair counts because the new
    // instance lacks the bit, and marks it; the next pair then has the bit
    // on both sides and does not count.
    Sprite* earlier = a(100);
    Sprite* later = a(100);
    earlier->overlap_marks = kBit;
    later->overlap_marks = kBit;
    Sprite* fresh = b(100);

    EXPECT_TRUE(test_all());
    EXPECT_EQ(selected(kDemoList), (std::vector<FrameObject*>{earlier}));
    EXPECT_EQ(selected(kNpcList), (std::vector<FrameObject*>{fresh}));
    EXPECT_EQ(later->overlap_marks, 0u);
    EXPECT_EQ(fresh->overlap_marks, kBit);

    // Two new first-list instances on one new second-list one: the second
    // pair counts too, since its first-list side lacks the bit.
    earlier->overlap_marks = 0;
    later->overlap_marks = 0;
    fresh->overlap_marks = 0;
    EXPECT_TRUE(test_all());
    EXPECT_EQ(selected(kDemoList), (std::vector<FrameObject*>{earlier, later}));
}

TEST_F(EdgeOverlapTest, WithNoCountingPairTheSecondSelectionStaysAndTheFirstEmpties) {
    Sprite* first = a(100);
    Sprite* touching = b(100);
    Sprite* apart = b(kFar);
    first->overlap_marks = kBit;
    touching->overlap_marks = kBit;
    apart->overlap_marks = kBit;

    EXPECT_FALSE(test_all());
    EXPECT_TRUE(selected(kDemoList).empty());
    EXPECT_EQ(selected(kNpcList), (std::vector<FrameObject*>{touching, apart}));
    EXPECT_EQ(first->overlap_marks, 0u);
    EXPECT_EQ(touching->overlap_marks, kBit) << "it overlapped the first instance";
    EXPECT_EQ(apart->overlap_marks, 0u);

    // Nothing selected in the first list: every selected second-list
    // instance overlapped nothing.
    frames.list(kDemoList).select_none();
    frames.list(kNpcList).select_all();
    EXPECT_FALSE(edge_overlap(frames, kDemoList, kNpcList, kMark));
    EXPECT_EQ(touching->overlap_marks, 0u);
}

TEST_F(EdgeOverlapTest, AnInstanceInAReusedBlockCountsAtItsFirstOverlap) {
    Sprite* old = b(100);
    old->overlap_marks = ~std::uint32_t{0};
    old->destroy();
    frames.process_destroy_queue();
    Sprite* renewed = b(100);
    ASSERT_EQ(renewed, old) << "the pool hands the last freed block out first";
    EXPECT_EQ(renewed->overlap_marks, 0u);
    a(100);
    EXPECT_TRUE(test_all());
}

}  // namespace overlap_marks_test
