// What the helicopter's body carries: the pilot's poses by whether it
// speaks, the seat's markers, the pilot and its marker in the second
// encounter, the bobbing marker, and the player held off the body there.
#include <cmath>

#include "game/definitions/values/demo.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/n_chrome.h"
#include "game/definitions/values/robin.h"
#include "tests/game/events/wasteland/heli_fixture.h"

namespace {

using heli_test::HeliFixture;

// Kept apart from ::testing::Test, whose pure virtual TestBody would stop a test from making one
// as a local variable. The tests with case tables build a fresh scene for each row this way, so no
// position or mode carries over from the row before.
class HeliAttachments : public HeliFixture {
public:
    HeliAttachments() {
        give_effects({"Default"});
        insert_keys();
        body = part(kHeliBody, 3520, 224);
        body->set_angle(10);
        pilot = make(kDemoList, 0, 0);
        set_value(*pilot, kDemoId, heli::kPilotActor);
        passenger = make(kDemoList, 0, 0);
        set_value(*passenger, kDemoId, heli::kPassengerActor);
        seat = make(kChromeList, 3500, 200);
        seat->update_image();
    }
    // Runs the attachments for one tick with the part list narrowed to the body. The tick number
    // moves on first, so calls in a row count as separate ticks, and whatever the routine made
    // joins its lists afterwards.
    void attach() {
        ++frames.loop_count;
        level_frame::logged(
            [&] { select_where(frames, kPartList, heli::is_body, [&] { heli::update_helicopter_attachments(frames); }); });
        frames.commit_new_instances();
    }
    Sprite* effect(double type) {
        Sprite* e = make(kEffectsList, 0, 0);
        set_value(*e, kEffectsType, type);
        return e;
    }
    Sprite* body = nullptr;
    Sprite* pilot = nullptr;
    Sprite* passenger = nullptr;
    Sprite* seat = nullptr;
};

class HeliAttachmentsTest : public HeliAttachments, public ::testing::Test {};

TEST_F(HeliAttachmentsTest, ThePilotSitsOnItsPointAndTalksWhileItsBoxIsOpen) {
    attach();
    EXPECT_EQ(pilot->exact_x, body->get_image_point_x(5));
    EXPECT_EQ(pilot->exact_y, body->get_image_point_y(5));
    EXPECT_EQ(passenger->exact_x, body->get_image_point_x(4));
    EXPECT_EQ(passenger->exact_y, body->get_image_point_y(4));
    EXPECT_EQ(string(*pilot, kDemoStrAnimation), "Heli Sit");
    EXPECT_EQ(value(*pilot, kDemoNextAnim), 2.0);
    EXPECT_EQ(value(*pilot, kDemoAnimStart), 0.0);

    // The speaker stored on the box decides the pose, not the box being there: the end of the test
    // changes just that value on this same box and gets the sitting pose back.
    Sprite* box = make(kTextList, 0, 0, kLayerHud);
    set_value(*box, kTextSpeaker, heli::kPilotSpeaker);
    attach();
    EXPECT_EQ(string(*pilot, kDemoStrAnimation), "Heli Sit2");
    EXPECT_EQ(value(*pilot, kDemoNextAnim), 0.0);
    EXPECT_EQ(value(*pilot, kDemoAnimStart), 4.0);
    EXPECT_EQ(value(*pilot, kDemoAnimEnd), 4.0);
    // Once: a pose changed since is left alone while the box stays open.
    set_value(*pilot, kDemoAnimStart, 7);
    attach();
    // Setting the pose again on this tick would have put the 4 back.
    EXPECT_EQ(value(*pilot, kDemoAnimStart), 7.0);

    // Tolo's box does not make the pilot talk.
    set_value(*box, kTextSpeaker, heli::kToloSpeaker);
    attach();
    EXPECT_EQ(string(*pilot, kDemoStrAnimation), "Heli Sit");
}

TEST_F(HeliAttachmentsTest, TheSeatsMarkersTurnWithTheBody) {
    Sprite* near = effect(kHeliSeatEffect);
    Sprite* far = effect(kHeliSeatEffect2);
    attach();
    // Read after the update, so the expected places follow the angle the body has by then.
    const double a = body->get_angle();
    // Both markers lie on one line through the seat at (3500, 200), on opposite sides: the near
    // one 6 pixels out at the body's angle plus 21, the far one 18 pixels out the other way. With
    // the body at 10 degrees the near one is at 31 degrees, about (3505.1, 203.1).
    EXPECT_NEAR(near->exact_x, 3500 + 6 * cos_degrees(a + 21), 1e-9);
    EXPECT_NEAR(near->exact_y, 200 + 6 * sin_degrees(a + 21), 1e-9);
    EXPECT_NEAR(far->exact_x, 3500 + 18 * cos_degrees(a + 21 - 180), 1e-6);
    EXPECT_NEAR(far->exact_y, 200 + 18 * sin_degrees(a + 21 - 180), 1e-6);
    EXPECT_FLOAT_EQ(far->get_angle(), static_cast<float>(a + 8));
}

TEST_F(HeliAttachmentsTest, InTheSecondEncounterThePilotSitsOutFromItsPointAndItsMarkerOnTheSeat) {
    keys().set(kHeliMode, heli::kBattle);
    Sprite* marker = effect(kHeliSeatEffect);
    attach();
    // The seat's angle, 21 more than the body's. The pilot is 43 pixels out from image point 5 at
    // 59 degrees less: with the body at 10 that is 31 - 59 = -28 degrees, about 38 pixels right
    // and 20 up.
    const double g = body->get_angle() + 21;
    EXPECT_NEAR(pilot->exact_x, body->get_image_point_x(5) + 43 * cos_degrees(g - 59), 1e-9);
    EXPECT_NEAR(pilot->exact_y, body->get_image_point_y(5) + 43 * sin_degrees(g - 59), 1e-9);
    EXPECT_FLOAT_EQ(seat->get_angle(), static_cast<float>(g));
    // In this mode the marker takes the seat's own image point instead of the 6 pixel offset. The
    // point is read after the update, when the seat has already turned.
    EXPECT_EQ(marker->exact_x, seat->get_image_point_x(0));
    EXPECT_EQ(marker->exact_y, seat->get_image_point_y(0));
    EXPECT_EQ(marker->get_frame(), 78);
}

TEST_F(HeliAttachmentsTest, TheBobbingMarkerSitsTwoPixelsHighForSevenTicksOfFourteen) {
    struct Case {
        double phase, lift, phase_after;
    };
    // The phase grows by 1 a run and goes back to 0 where it would reach 14: 12.5 moves on to
    // 13.5, while 13 wraps and is still drawn 2 pixels up on that tick. Phases 5 and 6 are the two
    // sides of the step from low to high.
    for (const Case& k : {Case{5, 0, 6}, Case{6, 2, 7}, Case{12.5, 2, 13.5}, Case{13, 2, 0}}) {
        SCOPED_TRACE(k.phase);
        HeliAttachments f;
        Sprite* bob = f.effect(kHeliBobEffect);
        set_value(*bob, kEffectsVariable, k.phase);
        f.attach();
        EXPECT_EQ(bob->exact_x, f.body->get_image_point_x(4));
        EXPECT_EQ(bob->exact_y, f.body->get_image_point_y(4) - k.lift);
        EXPECT_EQ(value(*bob, kEffectsVariable), k.phase_after);
    }
}

TEST_F(HeliAttachmentsTest, InTheSecondEncounterThePlayerIsKeptRightOfTheLineOrBelowIt) {
    struct Case {
        double mode, x, y;
        double x_after, y_after;
    };
    // The line 300 right of the body at 3520.5.
    const Case cases[] = {
        {heli::kBattle, 3700, 336, 3821, 336},   {heli::kBattle, 3700, 336.5, 3700, 400},
        {heli::kBattle, 3700, 400, 3700, 400},   {heli::kBattle, 3821, 336, 3821, 336},
        {heli::kHover, 3700, 336, 3700, 336},
    };
    // The line is at 3520.5 + 300 = 3820.5, and the player is put on the whole pixel 3821. At a
    // height of 336 he is moved sideways; at 336.5 he keeps his x and is put down at 400. Already
    // at 3821 or at 400 he stays where he is, and in hover mode he is not held off at all.
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.mode << " " << k.x << " " << k.y);
        HeliAttachments f;
        f.keys().set(kHeliMode, k.mode);
        f.body->set_x(3520.5);
        f.player->set_position(k.x, k.y);
        f.attach();
        EXPECT_EQ(f.player->exact_x, k.x_after);
        EXPECT_EQ(f.player->exact_y, k.y_after);
        // The player's stored coordinate has to agree with the new position on whichever axis he
        // was moved.
        if (k.x_after != k.x) { EXPECT_EQ(value(*f.player, kMotherX), k.x_after); }
        if (k.y_after != k.y) { EXPECT_EQ(value(*f.player, kMotherY), k.y_after); }
    }
    // Swinging, he lets go of his hold.
    keys().set(kHeliMode, heli::kBattle);
    // This part uses the test's own scene, where the body is still at 3520. The player is left of
    // the line at 3820 and lower than 336.5, so he is moved down, not sideways.
    player->set_position(3700, 350);
    set_value(*player, kMotherMoveState, kStateSwing);
    // This and the ledge value below start above zero so that the zeros expected at the end show a
    // real reset.
    set_value(*player, kMotherMove1, 20);
    set_value(*player_sprite, kRobinNoLedge, 1);
    attach();
    EXPECT_EQ(value(*player, kMotherMoveState), 0.0);
    EXPECT_EQ(value(*player, kMotherMultiY), 1.0);
    // 4 lower than the 400 he gets in the rows above, where he is not swinging.
    EXPECT_EQ(value(*player, kMotherY), 404.0);
    EXPECT_EQ(value(*player, kMotherMove1), 0.0);
    EXPECT_EQ(value(*player_sprite, kRobinNoLedge), 0.0);
}

}  // namespace
