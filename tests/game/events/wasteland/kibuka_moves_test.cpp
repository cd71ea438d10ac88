// The puppet's moves step by step: the sway's cycle, the slam's crouch,
// swing, landing and rise, the knock-down's spin, landing and drop, and the
// burrow's spreading arms.
#include <cmath>
#include <vector>

#include "game/definitions/values/object117.h"
#include "game/definitions/values/randoms.h"
#include "game/events/wasteland/kibuka_fight.h"
#include "runtime/random.h"
#include "tests/game/events/wasteland/kibuka_fixture.h"

namespace {

using enemy_test::are;
using enemy_test::Ears;
using enemy_test::Heard;
using wasteland_test::KibukaPhases;
using kibuka::move;
using kibuka::move_timer;

constexpr double kGround = 508;

// The puppet facing left, its head at (1000, W), its feet and arms, in a
// move at a timer.
class KibukaMoves : public KibukaPhases {
public:
    Sprite* in_move(double number, double timer, double phase = kKibukaPhaseShooting) {
        c = controller_in(phase, 10);
        set_value(*c, kBossControllerMove, number);
        set_value(*c, kBossControllerMoveTimer, timer);
        head = part(kKibukaHead, 1000, kGround);
        for (double n : {kKibukaLeg1, kKibukaLeg2}) feet.push_back(part(n, 1000, kGround + 78));
        for (double n : {kKibukaArm5, kKibukaArm6}) arms.push_back(part(n, 1000, kGround - 50));
        return c;
    }
    void moves() { run_selected([&] { kibuka::update_kibuka_moves(frames); }); }
    double at(int k) const { return value(*c, k); }
    std::vector<Sprite*> dust(double value2) {
        return live_instances(kRandomsList, [value2](const Sprite& r) {
            return value(r, kRandomsType) == kEmitterType && value(r, kRandomsValue2) == value2;
        });
    }
    // An angle as the sprite keeps it, in [0, 360).
    static float kept(double degrees) { return static_cast<float>(std::fmod(degrees + 720.0, 360.0)); }
    Sprite* c = nullptr;
    Sprite* head = nullptr;
    std::vector<Sprite*> feet, arms;
};

class KibukaMovesTest : public KibukaMoves, public ::testing::Test {};

TEST_F(KibukaMovesTest, TheSwayPlantsTheFeetOnEntryAndCyclesSlowerThroughItsLowerHalf) {
    struct Case {
        const char* name;
        double timer, angle, phase;
        double angle_after, timer_after, planted;
    };
    const double step = 600.0 / 60, slow = 200.0 / 60;
    const Case cases[] = {
        {"entry", 0, 0, kKibukaPhaseShooting, 180 + step - slow, 1, 1},
        {"entry in the last stand", 0, 0, kKibukaPhaseLastStand, step, 1, 0},
        {"upper half", 30, 20, kKibukaPhaseShooting, 20 + step, 31, 0},
        {"wrap", 30, 355, kKibukaPhaseShooting, 355 + step - 360, 1, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        KibukaMoves f;
        f.in_move(kKibukaSway, k.timer, k.phase);
        set_value(*f.c, kBossControllerMoveStep, k.angle);
        f.moves();
        EXPECT_NEAR(f.at(kBossControllerMoveStep), k.angle_after, 1e-9);
        EXPECT_EQ(f.at(kBossControllerMoveTimer), k.timer_after);
        EXPECT_EQ(value(*f.feet[0], kKibukaPlanted), k.planted);
        const double a = f.at(kBossControllerMoveStep);
        EXPECT_FLOAT_EQ(f.head->get_angle(), kept(7 * sin_degrees(-a)));
        for (const Sprite* arm : f.arms) {
            EXPECT_NEAR(value(*arm, kKibukaTurn), 4 * sin_degrees(-(a + 90)), 1e-9);
            EXPECT_NEAR(value(*arm, kKibukaRestAngle), 40 + 7 * sin_degrees(-a), 1e-9);
        }
    }
}

TEST_F(KibukaMovesTest, TheSlamCrouchesSwingsLandsSinksAndRises) {
    // Entry: crouched, the feet loose, a puff under the head.
    Ears ears(frames);
    in_move(kKibukaSlam, 0);
    const double upright = box_centre_x(*head);
    moves();
    EXPECT_THAT(Ears::heard(), are({{29, 0.7, 1}}));
    EXPECT_EQ(level_frame::TestSoundBank::pans(), std::vector<double>{sound_pan(frames, upright)})
        << "from the head before it tilts";
    EXPECT_FLOAT_EQ(head->get_angle(), 45.0f);
    for (const Sprite* foot : feet) {
        EXPECT_EQ(value(*foot, kKibukaPlanted), 0.0);
        EXPECT_EQ(value(*foot, kKibukaRestAngle), 45.0);
    }
    EXPECT_EQ(value(*view_camera, kScrollShake), 20.0);
    EXPECT_EQ(value(*view_camera, kScrollShakeVel), 15.0);
    std::vector<Sprite*> puffs = dust(9);
    ASSERT_EQ(puffs.size(), 1u);
    EXPECT_EQ(puffs[0]->get_x(), 1000);
    EXPECT_EQ(puffs[0]->get_y(), kGround + 130);
    EXPECT_EQ(value(*puffs[0], kRandomsValue6), 2.0);
    EXPECT_EQ(value(*puffs[0], kRandomsValue7), 20.0);
    EXPECT_EQ(puffs[0]->blend_color.b, 186);

    // The swing: every part turns 250 degrees a second the way it faces,
    // with one whoosh.
    {
        KibukaMoves f;
        Ears::clear();
        Ears f_ears(f.frames);
        f.in_move(kKibukaSlam, 25);
        f.moves();
        for (const Sprite* p : {f.head, f.feet[0], f.arms[1]}) EXPECT_FLOAT_EQ(p->get_angle(), kept(-250.0 / 60));
        EXPECT_THAT(Ears::heard(), are({{12, 0.7, 2}}));
        EXPECT_EQ(level_frame::TestSoundBank::pans(), std::vector<double>{sound_pan(f.frames, f.head->exact_x)})
            << "from the head";
        Ears::clear();
        f.moves();
        EXPECT_FLOAT_EQ(f.head->get_angle(), kept(-500.0 / 60));
        EXPECT_TRUE(Ears::heard().empty());
    }
    // The landing: the head on the ground tilted back, two puffs a quarter of
    // its scaled width either side, the feet planted.
    {
        KibukaMoves f;
        Ears::clear();
        Ears f_ears(f.frames);
        f.in_move(kKibukaSlam, 62);
        f.head->set_y(400);
        f.moves();
        EXPECT_THAT(Ears::heard(), are({{29, 1.2, 2}, {31, 1.2, -5}}));
        EXPECT_EQ(level_frame::TestSoundBank::pans(),
                  std::vector<double>(2, sound_pan(f.frames, box_centre_x(*f.head))))
            << "from the head";
        EXPECT_EQ(f.at(kBossControllerMoveTimer), 66.0);
        // On the ground, then sinking in the same tick.
        EXPECT_NEAR(f.head->exact_y, kGround + 5, 1e-9);
        EXPECT_FLOAT_EQ(f.head->get_angle(), kept(-35));
        EXPECT_EQ(value(*f.view_camera, kScrollShake), 15.0);
        EXPECT_EQ(value(*f.view_camera, kScrollShakeVel), 20.0);
        const std::vector<Sprite*> landing = f.dust(3);
        ASSERT_EQ(landing.size(), 2u);
        const double quarter = f.head->get_scaled_width() / 4;
        EXPECT_EQ(landing[0]->get_x(), double_to_int(1000 - quarter));
        EXPECT_EQ(landing[1]->get_x(), double_to_int(1000 + quarter));
        for (const Sprite* p : landing) EXPECT_EQ(p->get_y(), kGround + 130);
        for (const Sprite* foot : f.feet) EXPECT_EQ(value(*foot, kKibukaPlanted), 1.0);
    }
    struct Case {
        double timer, dy, turn;
    };
    // Sinking 300 a second, then rising 120 while turning back 145 a second
    // (25 once the timer reaches 85).
    for (const Case& k : {Case{70, 5, 0}, Case{80, -2, 145.0 / 60}, Case{90, -2, 25.0 / 60}}) {
        SCOPED_TRACE(k.timer);
        KibukaMoves f;
        f.in_move(kKibukaSlam, k.timer);
        f.moves();
        EXPECT_NEAR(f.head->exact_y, kGround + k.dy, 1e-9);
        EXPECT_FLOAT_EQ(f.head->get_angle(), kept(k.turn));
        EXPECT_EQ(move(*f.c), kKibukaSlam);
    }
}

TEST_F(KibukaMovesTest, TheSlamEndsAndSwaysAgainOnlyDuringARoomScene) {
    struct Case {
        bool scene_group;
        double scene, move_after, timer_after;
    };
    // Swaying again from -50, which the timer step of the same tick still
    // counts; the frame raises it to 0 on the next tick.
    for (const Case& k : {Case{false, 1, 0, 0}, Case{true, 1, kKibukaSway, -50 + 1}, Case{true, 2, 0, 0}}) {
        SCOPED_TRACE(testing::Message() << k.scene_group << " " << k.scene);
        KibukaMoves f;
        f.in_move(kKibukaSlam, 105);
        set_flag(f.frames, LevelFlag::kRoomScenes, k.scene_group);
        set_value(*f.view, kReferenceRoomScene, k.scene);
        f.moves();
        EXPECT_EQ(move(*f.c), k.move_after);
        EXPECT_EQ(move_timer(*f.c), k.timer_after);
    }
}

TEST_F(KibukaMovesTest, TheKnockDownSpinsLandsOnItsBackAndDrops) {
    // Airborne: held at 15, spinning 800 degrees a second, a whoosh at a
    // random rate as the spin passes 0 to 89 of a half turn.
    Ears ears(frames);
    in_move(kKibukaKnockDown, 0);
    // From a seed at the top of the rate's r(201): (600 + 200) / 1000.
    random_seed = level_frame::seed_for({{201, 200}});
    const double whoosh_rate = 0.8;
    moves();
    EXPECT_THAT(Ears::heard(), are({{17, whoosh_rate, 3}}));
    EXPECT_EQ(level_frame::TestSoundBank::pans(), std::vector<double>{sound_pan(frames, head->exact_x)})
        << "from the head";
    const double spin = 800.0 / 60;
    EXPECT_EQ(move_timer(*c), 16.0);
    EXPECT_NEAR(at(kBossControllerMoveStep2), spin, 1e-9);
    EXPECT_FLOAT_EQ(head->get_angle(), kept(-spin));
    for (const Sprite* limb : {feet[0], feet[1], arms[0], arms[1]}) {
        EXPECT_NEAR(value(*limb, kKibukaTurn), -spin, 1e-9);
        EXPECT_NEAR(value(*limb, kKibukaRestAngle), spin, 1e-9);
        EXPECT_EQ(value(*limb, kKibukaPlanted), 0.0);
    }

    // The landing, then lying on the back: the head shakes about 160 x Y.
    {
        KibukaMoves f;
        Ears::clear();
        Ears f_ears(f.frames);
        f.in_move(kKibukaKnockDown, 22);
        f.head->set_y(300);
        const double centre = box_centre_x(*f.head);
        // From a seed at the top of the shake's r(7).
        random_seed = level_frame::seed_for({{7, 6}});
        const double shake = 6;
        f.moves();
        EXPECT_EQ(move(*f.c), kKibukaKnockDown);
        EXPECT_EQ(move_timer(*f.c), 26.0);
        EXPECT_EQ(value(*f.view_camera, kScrollShake), 20.0);
        EXPECT_EQ(value(*f.view_camera, kScrollShakeVel), 30.0);
        for (const Sprite* foot : f.feet) {
            EXPECT_EQ(value(*foot, kKibukaTurn), 160.0);
            EXPECT_EQ(value(*foot, kKibukaRestAngle), 0.0);
        }
        EXPECT_FLOAT_EQ(f.head->get_angle(), kept(-160 - 3 + shake));
        EXPECT_NEAR(f.head->exact_y, kGround + 24 * 2.0 / 60, 1e-9);
        EXPECT_THAT(Ears::heard(), are({{29, 0.7, 1}, {31, 0.8, 0}}));
        EXPECT_EQ(level_frame::TestSoundBank::pans(), std::vector<double>(2, sound_pan(f.frames, centre)))
            << "from the head before it turns over";
        const std::vector<Sprite*> puffs = f.dust(9);
        ASSERT_EQ(puffs.size(), 1u);
        EXPECT_EQ(puffs[0]->get_x(), 1000);
        EXPECT_EQ(puffs[0]->get_y(), kGround + 130);
        EXPECT_EQ(value(*puffs[0], kRandomsValue6), 2.0);
        EXPECT_EQ(value(*puffs[0], kRandomsValue7), 20.0);
    }
    // Dropping into the hole: a thud at 30, then falling 600 a second; at 60
    // every part goes 100 lower and the move ends.
    {
        KibukaMoves f;
        Ears::clear();
        Ears f_ears(f.frames);
        f.in_move(kKibukaKnockDown, 32);
        f.moves();
        EXPECT_EQ(move_timer(*f.c), 36.0);
        EXPECT_THAT(Ears::heard(), are({{29, 0.9, 1}}));
        EXPECT_EQ(level_frame::TestSoundBank::pans(), std::vector<double>{sound_pan(f.frames, box_centre_x(*f.head))})
            << "from the head";
        EXPECT_NEAR(f.head->exact_y, kGround + 10, 1e-9);
        EXPECT_EQ(value(*f.view_camera, kScrollShake), 5.0);
        const std::vector<Sprite*> puffs = f.dust(9);
        ASSERT_EQ(puffs.size(), 1u);
        EXPECT_EQ(puffs[0]->get_x(), 1000);
        EXPECT_EQ(puffs[0]->get_y(), kGround + 130);
        EXPECT_EQ(value(*puffs[0], kRandomsValue7), 35.0);
    }
    {
        KibukaMoves f;
        f.in_move(kKibukaKnockDown, 60);
        f.moves();
        EXPECT_EQ(move(*f.c), 0.0);
        EXPECT_NEAR(f.head->exact_y, kGround + 10 + 100, 1e-9);
        EXPECT_EQ(f.arms[0]->exact_y, kGround - 50 + 100);
    }
}

TEST_F(KibukaMovesTest, TheBurrowSpreadsTheArmsAndEndsAtNinety) {
    in_move(kKibukaBurrow, 30);
    set_value(*c, kBossControllerMoveStep, 600);
    set_value(*arms[0], kKibukaRestAngle, 10);
    set_value(*arms[1], kKibukaRestAngle, 10);
    moves();
    // The speed grows 1200 a second before the arms read it.
    const double speed = 600 + 1200.0 / 60;
    EXPECT_EQ(value(*arms[0], kKibukaTurn), 10.0);
    EXPECT_NEAR(value(*arms[0], kKibukaRestAngle), 10 - speed / 60, 1e-6);
    EXPECT_NEAR(value(*arms[1], kKibukaRestAngle), 10 + speed / 60, 1e-6);
    EXPECT_NEAR(head->exact_y, kGround + speed / 60 / 4, 1e-6);
    // The head leans the way it faces, by a lean easing from 0 toward 45:
    // 45 / 60 in the first tick, facing left.
    EXPECT_NEAR(head->angle, 360 - 45.0 / 60, 1e-4);
    EXPECT_EQ(value(*view_camera, kScrollShake), 5.0);
    EXPECT_NEAR(value(*view_camera, kScrollShakeVel), speed / 100, 1e-9);

    // The entry's puff under the head's centre; the grunt once from 45 to 50.
    {
        KibukaMoves g;
        g.in_move(kKibukaBurrow, 0);
        g.moves();
        const std::vector<Sprite*> puffs = g.dust(9);
        ASSERT_EQ(puffs.size(), 1u);
        EXPECT_EQ(puffs[0]->get_x(), double_to_int(box_centre_x(*g.head)));
        EXPECT_EQ(puffs[0]->get_y(), kGround + 130);
        EXPECT_EQ(value(*puffs[0], kRandomsValue7), 95.0);
        // From 25 the dust thickens to 2.
        EXPECT_NE(value(*puffs[0], kRandomsValue6), 2.0);
        set_value(*g.c, kBossControllerMoveTimer, 25);
        g.moves();
        EXPECT_EQ(value(*puffs[0], kRandomsValue6), 2.0);
    }
    for (const double timer : {44.0, 45.0, 49.5, 50.0}) {
        SCOPED_TRACE(timer);
        KibukaMoves g;
        Ears::clear();
        Ears g_ears(g.frames);
        g.in_move(kKibukaBurrow, timer);
        g.moves();
        const bool grunts = timer >= 45 && timer < 50;
        EXPECT_THAT(Ears::heard(), are(grunts ? std::vector<Heard>{{29, 0.7, 4}} : std::vector<Heard>{}));
        if (grunts) {
            const FrameObject& first = *g.frames.list(kPartList).first_instance();
            EXPECT_EQ(level_frame::TestSoundBank::pans(), std::vector<double>{sound_pan(g.frames, box_centre_x(first))})
                << "from the first part";
        }
    }

    KibukaMoves f;
    f.in_move(kKibukaBurrow, 90);
    set_value(*f.c, kBossControllerRumbleTimer, 5);
    f.moves();
    EXPECT_EQ(move(*f.c), 0.0);
    EXPECT_EQ(value(*f.c, kBossControllerRumbleTimer), 0.0);
    EXPECT_EQ(value(*f.view_camera, kScrollShake), 20.0);
    EXPECT_EQ(value(*f.view_camera, kScrollShakeVel), 20.0);
}

}  // namespace
