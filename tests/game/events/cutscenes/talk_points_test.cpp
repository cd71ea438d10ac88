/*
 * Checks that reset_object88_states puts linked talk points back to rest and leaves the caller's
 * selection as it was. The helper starts each point at 3, 7 and 44, none of them a resting value,
 * so a reset to 10, 2 and 0 can be told from a point left alone.
 */
#include <gtest/gtest.h>

#include <iterator>
#include <vector>

#include "game/definitions/values/object88.h"
#include "game/events/cutscenes/cutscenes.h"
#include "game/events/vocabulary/selection_steps.h"
#include "tests/support/level_frame.h"

namespace talk_points_test {

class TalkPointsTest : public ::testing::Test, public level_frame::LevelFrameFixture {
public:
    TalkPointsTest() { enter_event_state(3); }

    Sprite& talk_point(double link) {
        Sprite& point = place(88);
        set_value(point, kTextId, link);
        set_value(point, kTextCloseCountdown, 3);
        set_value(point, kTextHiddenLetters, 7);
        set_value(point, kTextNextLine, 44);
        return point;
    }
};

TEST_F(TalkPointsTest, OnlyPointsLinkedAboveZeroGoBackToRest) {
    struct Case {
        double link;
        bool reset;
    };
    // The link of 0.5 shows that the limit is anything above 0, not 1 or more.
    const Case cases[] = {{-3, false}, {0, false}, {0.5, true}, {1, true}, {12, true}};
    std::vector<Sprite*> points;
    for (const Case& c : cases) points.push_back(&talk_point(c.link));

    reset_object88_states(frames);

    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Sprite& p = *points[i];
        const bool reset = cases[i].reset;
        EXPECT_EQ(value(p, kTextCloseCountdown), reset ? 10.0 : 3.0) << cases[i].link;
        EXPECT_EQ(value(p, kTextHiddenLetters), reset ? 2.0 : 7.0) << cases[i].link;
        EXPECT_EQ(value(p, kTextNextLine), reset ? 0.0 : 44.0) << cases[i].link;
    }
}

TEST_F(TalkPointsTest, TheCallersSelectionComesBackAsItWas) {
    Sprite& linked = talk_point(4);
    Sprite& chosen = talk_point(0);
    talk_point(9);
    ObjectList& points = frames.list(kTextList);
    points.select_all();
    // Only the point with link 0 stays selected. The reset must pass over it and reach the two
    // unselected ones, so it cannot simply work on the caller's selection.
    keep_value(points, kTextId, 0);

    reset_object88_states(frames);

    EXPECT_EQ(points.selected_count(), 1);
    // The count alone would also accept a selection that had moved to another point.
    EXPECT_EQ(points.first_selected(), &chosen);
    EXPECT_EQ(value(chosen, kTextCloseCountdown), 3.0);
    EXPECT_EQ(value(linked, kTextCloseCountdown), 10.0) << "every linked point rests, selected or not";
}

}  // namespace talk_points_test
