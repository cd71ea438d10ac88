// The city boss's rig on the set-up's own parts (knees, feet, tail, the
// knock-down's freeze, the facing) and its boxes (neck and head above the
// floor, the head overlay and target, the red flash, the body box).
#include <cmath>

#include "game/definitions/values/mother.h"
#include "game/definitions/values/randoms.h"
#include "tests/game/events/stronghold_city/city_fixture.h"

namespace mother_rig_test {

using city_test::CityFixture;

class MotherRigTest : public ::testing::Test, public CityFixture {
public:
    MotherRigTest() {
        mother();
        set_up_fight();
        overlay = first_instance_where(frames, kEffectsList, value_equals(kEffectsType, kMotherHeadOverlayEffect));
    }
    // The rig on the body parts, as the fight body runs it.
    void rig() { narrow(frames, kPartList, is_mother_body_part, [&] { run_mother_rig(frames); }); }
    Sprite* leg_part(double index) {
        return first_instance_where(frames, kPartList, [index](const FrameObject& p) {
            return is_mother_body_part(p) && value(p, kCityRigIndex) == index;
        });
    }
    // Sprite angles are kept from 0 to 360.
    static double turned(double degrees) { return std::fmod(std::fmod(degrees, 360) + 360, 360); }
    Sprite* overlay = nullptr;
};

// Legs one and three end in a knee between their joints (the top's and the
// middle segment's places), bent out by half of what the leg lacks of 180
// pixels; its push leans the leg's top the next tick.
TEST_F(MotherRigTest, TheKneeSitsBetweenItsJointsAndBendsAsTheLegShortens) {
    for (double stretch : {0.0, 100.0}) {
        SCOPED_TRACE(stretch);
        set_value(*leg_part(kMotherLeg1Middle), kCityRigReachN, stretch);
        rig();
        const Sprite& top = *leg_part(kMotherLeg1Top);
        const Sprite& middle = *leg_part(kMotherLeg1Middle);
        const Sprite& knee = *leg_part(kMotherLeg1Knee);
        const double rise = std::abs(top.exact_y - middle.exact_y);
        const double bend = stretch == 0 ? (rise - 180) * 0.5 : 0;
        if (stretch == 0) {
            ASSERT_LT(rise, 180) << "the rest pose bends the knee";
        } else {
            ASSERT_GE(rise, 180);
        }
        EXPECT_NEAR(value(knee, kRigOffsetX), bend, 1e-4);
        EXPECT_NEAR(key(kMotherPushJointFront1), -bend - 25, 1e-4);
        EXPECT_NEAR(knee.exact_x, -bend + (top.exact_x + middle.exact_x) * 0.5, 1e-3) << "mirrored: facing left";
        EXPECT_NEAR(knee.exact_y, (top.exact_y + middle.exact_y) * 0.5, 1e-3);
    }
}

// Legs two and four end in a foot at the middle segment's place, turned
// along the line from the top's image point, half a turn more facing left.
TEST_F(MotherRigTest, TheFootLiesAlongItsLowerSegment) {
    for (double facing : {-1.0, 1.0}) {
        SCOPED_TRACE(facing);
        set_key(kMotherMainD, facing);
        rig();
        const Sprite& top = *leg_part(kMotherLeg2Top);
        const Sprite& middle = *leg_part(kMotherLeg2Middle);
        const Sprite& foot = *leg_part(kMotherLeg2Foot);
        EXPECT_EQ(foot.exact_x, middle.exact_x);
        EXPECT_EQ(foot.exact_y, middle.exact_y);
        const double along = degrees_atan2(std::trunc(foot.exact_y) - top.get_image_point_y(0),
                                           std::trunc(foot.exact_x) - top.get_image_point_x(0));
        EXPECT_NEAR(foot.get_angle(), turned(facing == -1 ? along - 180 : along), 1e-3);
        EXPECT_EQ(value(foot, kCityRigFacing), facing);
        EXPECT_EQ(foot.get_scaled_width(), foot.get_image_width() * 2 * facing);
    }
}

TEST_F(MotherRigTest, NoTailSegmentHangsBelowItsFloorLine) {
    set_key(kMotherGround, key(kMotherMainY) + 40);
    each_instance(frames, kPartList, [](Sprite& p) {
        if (value(p, kCityRigKind) != kMotherTailSegment) return;
        set_value(p, kCityRigAngleL, 90);  // straight down, at once
        set_value(p, kCityRigEasing, 0);
    });
    rig();
    int segments = 0;
    int on_the_line = 0;
    each_instance(frames, kPartList, [&](Sprite& p) {
        if (value(p, kCityRigKind) != kMotherTailSegment) return;
        ++segments;
        EXPECT_LE(p.exact_y, key(kMotherGround) - 16);
        on_the_line += p.exact_y == key(kMotherGround) - 16 ? 1 : 0;
        EXPECT_EQ(value(p, kRigDistanceM), 24);
    });
    EXPECT_EQ(segments, 15);
    EXPECT_GE(on_the_line, 9) << "a tail hanging straight down lies along the floor line";
}

TEST_F(MotherRigTest, TheKnockdownFreezesThePartsWhileTheBoxesRun) {
    set_key(kMotherAnimation, kMotherKnockdown);
    Sprite* torso = first_part(kMotherTorso);
    Sprite* tail = first_part(kMotherTailSegment);
    torso->set_position(100, 100);
    tail->set_position(200, 200);
    Sprite* box = first_npc(kMotherBodyBox);
    box->set_position(4700, 600);
    rig();
    EXPECT_EQ(torso->exact_x, 100);
    EXPECT_EQ(tail->exact_x, 200);
    EXPECT_EQ(box->exact_x, -500) << "parked by the boxes";
    EXPECT_EQ(value(*box, kNpcX), -500);
}

TEST_F(MotherRigTest, AFacingOfZeroGivesNoWidthForOneTickAndIsMadeRight) {
    set_key(kMotherMainD, 0);
    rig();
    EXPECT_EQ(first_part(kMotherHead)->get_scaled_width(), 0);
    EXPECT_EQ(key(kMotherMainD), 1);
}

TEST_F(MotherRigTest, TheNeckAndHeadStayAboveTheFloorOutsideTheKnockdown) {
    for (double animation : {kMotherIdle, kMotherKnockdown}) {
        SCOPED_TRACE(animation);
        set_key(kMotherAnimation, animation);
        first_part(kMotherNeck)->set_position(4700, 900);
        first_part(kMotherHead)->set_position(4700, 900);
        narrow(frames, kPartList, is_mother_body_part, [&] { run_mother_body_boxes(frames); });
        const double ground = key(kMotherGround);
        EXPECT_EQ(first_part(kMotherNeck)->exact_y, animation == kMotherIdle ? ground - 100 : 900);
        EXPECT_EQ(first_part(kMotherHead)->exact_y, animation == kMotherIdle ? ground - 120 : 900);
    }
}

// The head target stands on the overlay only while the overlay shows.
TEST_F(MotherRigTest, TheHeadTargetFollowsOnlyAVisibleOverlay) {
    ASSERT_NE(overlay, nullptr);
    Sprite* head = first_npc(kMotherHeadTarget);
    for (bool visible : {false, true}) {
        SCOPED_TRACE(visible);
        overlay->set_visible(visible);
        rig();
        const Sprite& head_part = *first_part(kMotherHead);
        EXPECT_EQ(overlay->exact_x, head_part.exact_x);
        EXPECT_EQ(overlay->get_angle(), head_part.get_angle());
        if (visible) {
            EXPECT_EQ(head->exact_x, (overlay->get_box_edge(0) + overlay->get_box_edge(2)) * 0.5);
            EXPECT_EQ(head->exact_y, (overlay->get_box_edge(1) + overlay->get_box_edge(3)) * 0.5 + 50);
        } else {
            EXPECT_EQ(head->exact_x, -250);
            EXPECT_EQ(head->exact_y, -250);
        }
        EXPECT_EQ(value(*head, kNpcX), head->exact_x);
    }
}

TEST_F(MotherRigTest, AHitHeadFlashesTheBodyRed) {
    Sprite* head = first_npc(kMotherHeadTarget);
    for (double vulnerable : {-15.0, -12.0, -10.0, -9.0}) {
        SCOPED_TRACE(vulnerable);
        each_instance(frames, kPartList, [](Sprite& p) { tint_with(p, Color{255, 255, 255, 255}); });
        tint_with(*overlay, Color{255, 255, 255, 255});
        set_value(*head, kNpcVulnerable, vulnerable);
        rig();
        const bool red = vulnerable > -15 && vulnerable <= -10;
        EXPECT_EQ(first_part(kMotherTorso)->blend_color.g, red ? 0 : 255);
        EXPECT_EQ(overlay->blend_color.g, red ? 0 : 255);
    }
}

struct BoxCase {
    const char* what;
    double ball, animation;
    bool parked;
};

TEST_F(MotherRigTest, TheBodyBoxIsParkedDuringTheBallAndTheKnockdown) {
    const BoxCase cases[] = {
        {"in play", 0, kMotherIdle, false},
        {"ball thrown", 1, kMotherIdle, true},
        {"ball in play", 2, kMotherHop, true},
        {"knock-down", 0, kMotherKnockdown, true},
        {"charge", 0, kMotherCharge, false},
    };
    Sprite* box = first_npc(kMotherBodyBox);
    for (const BoxCase& c : cases) {
        SCOPED_TRACE(c.what);
        set_key(kMotherBall, c.ball);
        set_key(kMotherAnimation, c.animation);
        narrow(frames, kPartList, is_mother_body_part, [&] { run_mother_body_boxes(frames); });
        EXPECT_EQ(box->exact_x, c.parked ? -500 : key(kMotherMainX));
        EXPECT_EQ(box->exact_y, c.parked ? -250 : key(kMotherMainY) + 176);
        EXPECT_EQ(value(*box, kNpcHeight), c.animation == kMotherCharge ? 180 : 320);
    }
}

// A player touching the box takes a contact hit and is put outside the
// box on its own side, unless the box stands near the widened edge; never
// while the creature charges.
TEST_F(MotherRigTest, TheBodyBoxHurtsAndPushesThePlayerOut) {
    struct Case {
        const char* what;
        double main_x, player_dx, animation;
        bool pushed;
    };
    const Case cases[] = {
        {"left of the box", 4600, -8, kMotherIdle, true},
        {"right of the box", 4600, 8, kMotherIdle, true},
        {"charging", 4600, -8, kMotherCharge, false},
        // The box's left edge within 64 and half its width of the left
        // limit widened by half the view (4112 - 640), and the same right.
        {"near the left edge", 3500, -8, kMotherIdle, false},
        {"near the right edge", 5420, 8, kMotherIdle, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CityFixture f;
        f.mother();
        f.set_up_fight();
        f.set_key(kMotherMainX, c.main_x);
        f.set_key(kMotherAnimation, c.animation);
        f.player->set_position(c.main_x + c.player_dx, f.key(kMotherMainY) + 176);
        set_value(*f.player, kMotherX, -1);
        // The player's centre before the push, at whole pixels.
        const int centre_x = static_cast<int>(f.player->exact_x);
        const int centre_y = static_cast<int>(f.player->exact_y - static_cast<float>(f.player->get_scaled_height() * 0.5f));
        narrow(f.frames, kPartList, is_mother_body_part, [&] { run_mother_body_boxes(f.frames); });
        Sprite& box = *f.first_npc(kMotherBodyBox);
        ASSERT_TRUE(box.overlaps(*f.player));
        ASSERT_EQ(f.made(kRandomsList), 1) << "the contact hit";
        const Sprite& hit = static_cast<const Sprite&>(*f.frames.new_instances.back());
        EXPECT_EQ(value(hit, kRandomsValue2), 10);
        EXPECT_EQ(value(hit, kRandomsValue3), 2);
        EXPECT_EQ(hit.exact_x, centre_x);
        EXPECT_EQ(hit.exact_y, centre_y);
        const double expected = !c.pushed ? -1 : c.player_dx < 0 ? box.get_box_edge(0) - 32 : box.get_box_edge(2) + 32;
        EXPECT_EQ(value(*f.player, kMotherX), expected);
    }
}

}  // namespace mother_rig_test
