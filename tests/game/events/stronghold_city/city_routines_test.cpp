// The city boss fight's area routines: the animation reset, the placement
// of a rig step's parts and the marker over the body box, each behind the
// fight's gate.
#include <cmath>
#include <functional>

#include "tests/game/events/stronghold_city/city_fixture.h"

namespace city_routines_test {

using city_test::CityFixture;

// These tests drive the boss fight's three area routines on a fixture that holds the level flags,
// the fight's keys and the rig's parts. A test sets keys and part values, runs a routine once and
// then reads back the keys, the parts' places and poses, or the effects made. The run_ forms are
// used where the gate is under test and for the marker, while the reset and the placement are
// otherwise reached through their call_ forms or call_routine. Tests that loop over cases build a
// fresh CityFixture for each one, so nothing a case set reaches the next.
class CityRoutinesTest : public ::testing::Test, public CityFixture {};

// Each way of closing the gate leaves all three routines idle.
TEST_F(CityRoutinesTest, AClosedGateDoesNothing) {
    // One condition is broken at a time and the others stay as the fixture set them up, so a
    // failing trace number names the single condition that was not honoured. The area key is tried
    // on both sides, 0 and 2, so a test for mere non-zero would not pass.
    const std::function<void(CityFixture&)> closers[] = {
        [](CityFixture& f) { set_flag(f.frames, LevelFlag::kLevelGroups, false); },
        [](CityFixture& f) { set_flag(f.frames, LevelFlag::kGameplay, false); },
        [](CityFixture& f) { set_flag(f.frames, LevelFlag::kMotherFight, false); },
        [](CityFixture& f) { f.set_key(kCityArea, 0); },
        [](CityFixture& f) { f.set_key(kCityArea, 2); },
    };
    int n = 0;
    for (const auto& close : closers) {
        SCOPED_TRACE(n++);
        CityFixture f;
        close(f);
        // The values from here on give each routine something to do if it ran: an animation key
        // and an offset to clear, a go point away from the leg's x of 4000, and a behave value of
        // 2 with a body box for the marker. Without them the idle checks below would hold even
        // with the gate open.
        f.set_key(kMotherAnimation, 5);
        f.set_key(kMotherBehave, 2);
        f.set_key(kMotherGoX, 4500);
        Sprite* leg = f.part(kMotherLegA, 9);
        set_value(*leg, kRigOffsetX, 7);
        set_value(*leg, kRigDistanceM, 100);
        f.npc(kMotherBodyBox, 4700, 600);
        run_cityone_routine(f.frames);
        run_cityone_place_parts(f.frames);
        run_cityone_mo_step(f.frames);
        EXPECT_EQ(f.key(kMotherAnimation), 5);
        EXPECT_EQ(value(*leg, kRigOffsetX), 7);
        EXPECT_EQ(leg->exact_x, 4000);
        EXPECT_EQ(f.made(kEffectsList), 0);
    }
}

// The reset writes only to keys that already exist and picks the values to clear by kind of part.
// Keys start at values other than their reset value, and the parts' values at 9, so a cleared
// value can be told from one left alone.
TEST_F(CityRoutinesTest, TheResetClearsPresentKeysAndThePosesOfTheBodyPartsOnly) {
    set_key(kMotherAnimation, 6);
    set_key(kMotherAnimVar1, 40);
    set_key(kMotherJump1, 0.35);
    set_key(kMotherTurn, 1);
    set_key(kMotherSummon, 1);
    set_key(kMotherAnimVar4, -1);
    set_key(kMotherJumpGoX, 4300);
    set_key(kMotherJumpHeight, 1600);
    Sprite* head = part(kMotherHead, 13);
    Sprite* tail = part(kMotherTailSegment, kMotherTailIndex);
    Sprite* loose = part(kMotherLoosePart);
    Sprite* piece = part(kMotherBallPiece + 3, 3);
    for (Sprite* p : {head, tail, loose, piece}) {
        for (int k : {kRigOffsetX, kRigOffsetY, kCityRigEasing, kCityRigTurning, kCityRigAngleJ, kRigAngleOffsetK,
                      kCityRigReachN}) {
            set_value(*p, k, 9);
        }
    }
    call_cityone_routine_all_object69(frames);

    EXPECT_EQ(key(kMotherAnimation), 0);
    EXPECT_EQ(key(kMotherAnimVar1), 0);
    // This key rests at 1, not 0, so it starts at 0.35 to show that it is written and not merely
    // zeroed with the others.
    EXPECT_EQ(key(kMotherJump1), 1);
    EXPECT_EQ(key(kMotherTurn), 0);
    EXPECT_EQ(key(kMotherSummon), 0);
    EXPECT_EQ(key(kMotherAnimVar4), -1) << "the dash direction stays";
    EXPECT_EQ(key(kMotherJumpGoX), 4300);
    EXPECT_EQ(key(kMotherJumpHeight), 1600);
    // Absent keys must stay absent: a reset that wrote 0 without looking first would create them,
    // and code that asks whether a key exists would then see a change.
    for (StoreKey absent : {kMotherAnimVar2, kMotherFollowTorso, kMotherBehaveStop, kMotherRideYOff}) {
        EXPECT_FALSE(has(absent)) << absent.text;
    }
    for (int k : {kRigOffsetX, kRigOffsetY, kCityRigEasing, kCityRigTurning, kCityRigAngleJ, kRigAngleOffsetK}) {
        EXPECT_EQ(value(*head, k), 0) << k;
    }
    EXPECT_EQ(value(*head, kCityRigReachN), 9) << "the head's reach is not a pose value";
    // The tail has a pose list of its own. Its reach is cleared, unlike the head's, while its x
    // offset, turning rate and angle keep their 9.
    for (int k : {kCityRigEasing, kCityRigReachN, kRigOffsetY}) EXPECT_EQ(value(*tail, k), 0) << k;
    for (int k : {kRigOffsetX, kCityRigTurning, kCityRigAngleJ}) EXPECT_EQ(value(*tail, k), 9) << k;
    for (Sprite* untouched : {loose, piece}) {
        EXPECT_EQ(value(*untouched, kRigOffsetX), 9);
        EXPECT_EQ(value(*untouched, kCityRigEasing), 9);
    }
}

// The tail alone gets its pose cleared, but the keys are reset only when a body part of another
// kind is there. The loose part is added to show that it does not count as one.
TEST_F(CityRoutinesTest, TheResetNeedsAPartOtherThanTheTailForTheKeys) {
    set_key(kMotherAnimation, 6);
    Sprite* tail = part(kMotherTailSegment, kMotherTailIndex);
    set_value(*tail, kCityRigEasing, 15);
    part(kMotherLoosePart);
    call_cityone_routine_all_object69(frames);
    EXPECT_EQ(key(kMotherAnimation), 6);
    EXPECT_EQ(value(*tail, kCityRigEasing), 0);
}

// On the caller's selection: a part left out keeps its pose, and the
// selection comes back.
TEST_F(CityRoutinesTest, TheResetWorksOnTheCallersSelection) {
    Sprite* kept = part(kMotherHead, 13);
    Sprite* left_out = part(kMotherNeck, 12);
    set_value(*kept, kRigOffsetY, 5);
    set_value(*left_out, kRigOffsetY, 5);
    // The routine is called directly inside a narrowed selection that holds the head alone. The
    // count is read before narrow ends, since it is the routine itself that has to leave the
    // caller's selection at one part.
    narrow(frames, kPartList, mother_part_of_kind(kMotherHead), [&] {
        call_routine(frames, kCityoneRoutine);
        EXPECT_EQ(frames.list(kPartList).selected_count(), 1);
    });
    EXPECT_EQ(value(*kept, kRigOffsetY), 0);
    EXPECT_EQ(value(*left_out, kRigOffsetY), 5);
}

// The go point plus the polar offset, mirrored by the facing.
TEST_F(CityRoutinesTest, APartWithoutEasingGoesToItsTarget) {
    struct Case {
        double facing, angle_l, angle_q;
        double x, y;
    };
    // The distance and the reach add up to 100 and the two angles are summed. In the first row 90
    // degrees gives x = 4500 + (0 + 5) and y = 300 + 100 + 6. The facing mirrors x only: the
    // second row's y is 300 + 0 + 6 with a facing of -1.
    const Case cases[] = {
        {1, 90, 0, 4505, 406},    // straight down: the cosine exactly 0
        {-1, 0, 180, 4595, 306},  // the sine exactly 0 at 180, mirrored: x = 4500 + (-100 + 5) * -1
        {1, 45, 0, 4500 + 100 * std::cos(45 / kDegreesPerRadian) + 5, 306 + 100 * std::sin(45 / kDegreesPerRadian)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle_l + c.angle_q);
        CityFixture f;
        f.set_key(kMotherGoX, 4500);
        f.set_key(kMotherGoY, 300);
        // The floor is put far below the targets, so that it plays no part in these places.
        f.set_key(kMotherGround, 2000);
        Sprite* neck = f.part(kMotherNeck, 12);
        Sprite* torso = f.part(kMotherTorso, 11);
        for (Sprite* p : {neck, torso}) {
            set_value(*p, kCityRigFacing, c.facing);
            set_value(*p, kRigDistanceM, 60);
            set_value(*p, kCityRigReachN, 40);
            set_value(*p, kCityRigAngleL, c.angle_l);
            set_value(*p, kCityRigAngleQ, c.angle_q);
            set_value(*p, kRigOffsetX, 5);
            set_value(*p, kRigOffsetY, 6);
        }
        call_cityone_place_parts(f.frames);
        // The 45 degree row is the one that tells the two parts apart: x comes to about 4575.71,
        // so the neck stands at 4576 while the torso keeps the fraction.
        EXPECT_EQ(neck->exact_x, std::floor(c.x + 0.5)) << "whole pixels";
        EXPECT_EQ(neck->exact_y, std::floor(c.y + 0.5));
        EXPECT_DOUBLE_EQ(torso->exact_x, c.x) << "the torso keeps its exact place";
        EXPECT_DOUBLE_EQ(torso->exact_y, c.y);
    }
}

TEST_F(CityRoutinesTest, EasingMovesAShareOfTheWayAndTurnsAtMostTheShareOfTheAngle) {
    set_key(kMotherGoX, 4600);
    set_key(kMotherGoY, 300);
    set_key(kMotherGround, 2000);
    Sprite* torso = part(kMotherTorso, 11, 4000, 600);
    // The torso has 600 to go in x and -300 in y, so one tick takes it from 4000 to 4060 and from
    // 600 to 570. The turning rate of 6 likewise gives a tenth of 30 + 10 degrees.
    set_value(*torso, kCityRigEasing, 6);  // a tenth of the way at 60 ticks a second
    set_value(*torso, kCityRigTurning, 6);
    set_value(*torso, kCityRigAngleJ, 30);
    set_value(*torso, kRigAngleOffsetK, 10);
    set_value(*torso, kCityRigAngle, 0);
    call_cityone_place_parts(frames);
    EXPECT_NEAR(torso->exact_x, 4060, 1e-9);
    EXPECT_NEAR(torso->exact_y, 570, 1e-9);
    EXPECT_NEAR(value(*torso, kCityRigAngle), 4, 1e-4) << "a tenth of the 40 degrees";
    EXPECT_NEAR(torso->get_angle(), 4, 1e-4);

    // The next call places the torso again as well and eases it further, so the torso's checks
    // have to stay above this point.
    Sprite* head = part(kMotherHead, 13);
    set_value(*head, kCityRigFacing, -1);
    set_value(*head, kCityRigAngleJ, 30);
    set_value(*head, kRigAngleOffsetK, 10);
    call_cityone_place_parts(frames);
    EXPECT_EQ(value(*head, kCityRigAngle), 40) << "no turning rate: at once";
    // The value keeps the unmirrored 40, and only the sprite's own angle is turned round, to 360 -
    // 40.
    EXPECT_EQ(head->get_angle(), 320) << "mirrored by the facing";
}

// A lower leg segment below the floor stands on it, straight, and its lift
// goes a quarter into the leg's push key, held to 500 pixels.
TEST_F(CityRoutinesTest, ALowerLegBelowTheFloorIsLiftedWithItsPushKey) {
    struct Case {
        double index;
        double kind;
        double angle;
        double below;  // how far the target puts the part's box under the floor
        StoreKey push;
        double pushed;
    };
    // The first row is 40 under the floor and pushes 40 / 4 = 10. The second is 900 under, which
    // would give 225, but the lift counts as 500 at most and gives 125.
    const Case cases[] = {
        {kMotherLeg2Middle, kMotherLegA, 0, 40, kMotherPushJointBack1, 10},
        {kMotherLeg4Middle, kMotherLegB, 30, 900, kMotherPushJointBack2, 125},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        CityFixture f;
        f.set_key(kMotherGround, 592);
        f.set_key(kMotherGoX, 4500);
        // Both push keys start at -1, a value no lift gives, so a key that was not written shows
        // up.
        f.set_key(kMotherPushJointBack1, -1);
        f.set_key(kMotherPushJointBack2, -1);
        Sprite* leg = f.part(c.kind, c.index);
        set_value(*leg, kCityRigAngleJ, c.angle);
        // Placed high first to learn where the box's bottom sits below the
        // part's y at this angle.
        call_cityone_place_parts(f.frames);
        const double drop = leg->get_box_edge(3) - leg->exact_y;
        // With the drop taken off, the box's bottom would come to rest at 592 + below, which makes
        // the lift exactly the row's figure whatever the image's size or angle.
        f.set_key(kMotherGoY, 592 - drop + c.below);
        call_cityone_place_parts(f.frames);
        EXPECT_EQ(leg->get_angle(), 0);
        EXPECT_EQ(f.key(c.push), c.pushed);
        // The drop was measured at the row's own angle. For the leg that arrives at 30 degrees,
        // straightening changes how far the box reaches below the part's y, so the exact floor
        // check is made for the unturned leg alone.
        if (c.angle == 0) {
            EXPECT_EQ(leg->get_box_edge(3), 592);
            EXPECT_EQ(value(*leg, kCityRigFootstep), kFootLanded);
        }
    }
    // An upper segment of the same leg is sent to y 900, 308 under the floor, and has to stay
    // there without touching the push key.
    CityFixture f;
    f.set_key(kMotherGround, 592);
    f.set_key(kMotherGoY, 900);
    f.set_key(kMotherPushJointBack1, -1);
    Sprite* other = f.part(kMotherLegA, kMotherLeg2Top);
    call_cityone_place_parts(f.frames);
    EXPECT_EQ(other->exact_y, 900) << "only the two lower segments are held up";
    EXPECT_EQ(f.key(kMotherPushJointBack1), -1);
}

// Lifted while above the floor, landed on the tick it gets there, and a
// played step stays played while the leg stands.
TEST_F(CityRoutinesTest, TheFootstepLatch) {
    set_key(kMotherGround, 592);
    Sprite* foot = part(kMotherLegA, kMotherLeg2Foot);
    struct Step {
        double goy, before, after;
    };
    // The go point at 200 is above the floor at 592 and the one at 700 below it. The last row
    // shows that lifting also ends a played step, so the next landing counts as new.
    const Step steps[] = {
        {200, kFootLanded, kFootLifted},
        {700, kFootLifted, kFootLanded},
        {700, kFootStepPlayed, kFootStepPlayed},
        {200, kFootStepPlayed, kFootLifted},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.goy);
        set_key(kMotherGoY, s.goy);
        // The latch is written before each tick, so a row does not depend on how the one before it
        // ended.
        set_value(*foot, kCityRigFootstep, s.before);
        call_cityone_place_parts(frames);
        EXPECT_EQ(value(*foot, kCityRigFootstep), s.after);
    }
}

// Both parts start at x 100, far from the go point at 4500 and with no easing set, so a placement
// would show as a jump.
TEST_F(CityRoutinesTest, TheBallPiecesAndTheLoosePartsAreNeverPlaced) {
    set_key(kMotherGoX, 4500);
    set_key(kMotherGoY, 300);
    Sprite* loose = part(kMotherLoosePart, 99, 100, 100);
    Sprite* piece = part(kMotherBallPiece, 0, 100, 100);
    call_cityone_place_parts(frames);
    EXPECT_EQ(loose->exact_x, 100);
    EXPECT_EQ(piece->exact_x, 100);
}

TEST_F(CityRoutinesTest, TheMarkerStandsOverTheFirstBodyBoxWhileTheBossBehaves) {
    // The values sit on both edges of the range: 1 and 59 make a marker, 0 and 60 do not.
    for (double behave : {0.0, 1.0, 59.0, 60.0}) {
        SCOPED_TRACE(behave);
        CityFixture f;
        f.set_key(kMotherBehave, behave);
        Sprite* box = f.npc(kMotherBodyBox, 4700, 768);
        set_value(*box, kNpcId, 42);
        // A second body box and an NPC of another kind come after the first box, so a marker taken
        // from either would have the wrong place.
        f.npc(kMotherBodyBox, 100, 100);
        f.npc(kMotherHeadTarget, 200, 200);
        run_cityone_mo_step(f.frames);
        if (behave < 1 || behave >= 60) {
            EXPECT_EQ(f.made(kEffectsList), 0);
            continue;
        }
        ASSERT_EQ(f.made(kEffectsList), 1);
        // The marker counts as made at once, but it is looked up in the effects list only after
        // the next tick.
        f.next_tick();
        auto& mark = static_cast<Sprite&>(*f.frames.list(kEffectsList).instance(1));
        EXPECT_EQ(layer_index_of(mark), kLayerCollisions);
        EXPECT_EQ(value(mark, kEffectsType), kPlacedMarkEffect);
        EXPECT_EQ(mark.get_frame(), 33);
        EXPECT_EQ(value(mark, kEffectsX), 4700);
        EXPECT_EQ(value(mark, kEffectsY), 768 - 1.5 * box->get_scaled_height());
        // The box's id travels in the effect's direction value, which is how the marker can be
        // tied back to its box.
        EXPECT_EQ(value(mark, kEffectsMoveDir), 42);
        EXPECT_EQ(value(mark, kEffectsVariable), 1);
    }
}

}  // namespace city_routines_test
