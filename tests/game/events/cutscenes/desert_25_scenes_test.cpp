// Desert room 25's scenes 2 and 3 step by step: each test sets the clock
// where a step waits and checks what the step leaves.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "desert_scene_fixture.h"
#include "audio/audio_manager.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/n_black.h"
#include "game/definitions/values/n_chrome.h"
#include "game/definitions/values/n_royal.h"
#include "game/definitions/values/n_soldier.h"
#include "game/definitions/values/object69.h"
#include "game/definitions/values/object88.h"
#include "game/definitions/values/randoms.h"
#include "game/definitions/values/robin.h"
#include "game/definitions/values/scroll.h"

namespace desert_25_scenes_test {

using namespace cutscene_test;
using level_frame::TestSoundBank;

// Checks the cutscenes of desert room 25 by arming a scene at a clock value, running single ticks
// and reading back positions, poses, effects, sounds and text boxes. This base fixture prepares
// the player, the animations and the sounds; the camp fixture adds the sprites scene 3 acts on,
// and the blast fixture also runs scene 4's first tick. Waits are met by hand: arrive() ends a
// walk, event() reports a text line, and set_value() moves timers and landings on. A step may set
// the clock and have it counted on in the same tick, so expected clocks often sit one above a
// round number.
class Desert25Test : public ::testing::Test, public DesertSceneFixture {
public:
    // The effects get 100 frames that stand still, for the frames the scenes
    // show, and the N_Black five.
    Desert25Test() {
        using level_frame::placeholder_animation;
        // The lists must cover the frames the tests read: effects are checked up to frame 66, and
        // an N_Black is forced to frame 2. Puffs are told from other effects by the animation name
        // Smoke 1 alone.
        level_frame::install_test_content({
            {kEffectsList, {placeholder_animation("Default", 100, 0, 1), placeholder_animation("Smoke 1", 4, 0, 1)}},
            {kBlackList, level_frame::still_animations({"Default"}, 5)},
        });
        // A test that expects the player in another animation needs its name in this list.
        give_player_animations({"Stills", "Scared", "Crouch Down", "Crawl", "Flip", "Thump", "Bed", "Bound"});
        set_string(*controller, kLevelControllerStrRoom, "25+");
        // Walk-off targets are counted from this width: with the view at x 100, a walker leaves
        // for 1280 + 100 + 64 = 1444.
        set_global(frames, kGlobalPlayWidth, 1280);
        // Many expected numbers start from this spot: the mark at (506, 304) is 6 right of and 96
        // above (500, 400), and the camera's y of 352 is 400 less 48.
        set_value(*player, kMotherX, 500);
        set_value(*player, kMotherY, 400);
        // A sound has to be in the bank before a test reads its frequency; the blast fixture adds
        // 29 and 57 to these.
        for (int sound : {13, 15, 16, 18, 21, 63, 66}) bank.add_sound(sound);
        sound_effects_on();
    }
    // The lists are installed through a free function and not held by the fixture, so they are
    // replaced here and do not carry over into the next test.
    ~Desert25Test() override { level_frame::install_test_content(); }

    // Scene 2 started on a tick of its own: the Royal and its actor made.
    Sprite& start_scene_2() {
        // One tick is enough only while the player is not walking, since a walk holds the scene at
        // clock 0. The actor is dereferenced unchecked, so a start that is held back would crash
        // here and not fail an expectation.
        arm(2, 0);
        tick();
        return *first_actor(frames, 1);
    }
    TestSoundBank bank;
};

// ---------------------------------------------------------------------------
// Scene 2, the helicopter.

TEST_F(Desert25Test, Scene2WaitsForTheWalkThenBringsTheRoyalInHiddenBehindThePlayer) {
    // All that the start acts on is made before arm: two actors to pose, a party face to remove, a
    // party text and a kHeliMode entry to clear. Without them the later checks would fail or would
    // hold from the outset.
    Sprite& looker = actor(10, 900);
    Sprite& shrugger = actor(8, 1000);
    Sprite& face = *add(create_object_220(0, 0), 8);
    set_value(face, kHudItemKind, kHudKindPartyFace);
    progress(frames).insert_text(kParty, "2");
    working(frames).insert(kHeliMode, 3);
    set_value(*player, kMotherMove1, kStateWalk);
    arm(2, 0);
    tick();
    EXPECT_EQ(clock(), 0.0) << "not while the player's walk runs";
    EXPECT_EQ(first_actor(frames, 1), nullptr);

    // With the walk over, the very next tick starts the scene. The clock reads 2 and not 1 because
    // the step sets it to 1 and the same tick counts it on.
    set_value(*player, kMotherMove1, 0);
    tick();
    EXPECT_EQ(clock(), 2.0);
    EXPECT_EQ(value(*view, kReferenceCameraHeld), 1.0);
    EXPECT_EQ(value(*player, kMotherDirection), 1.0);
    EXPECT_EQ(progress(frames).text(kParty), "");
    EXPECT_NE(skip_prompt(), nullptr);
    EXPECT_TRUE(flag(frames, LevelFlag::kHelicopterBossFight));
    EXPECT_FALSE(working(frames).has(kHeliMode));
    EXPECT_EQ(value(*view_camera, kScrollSlideY), 400.0 - 48);
    EXPECT_TRUE(is_destroyed(face));
    expect_pose(looker, "Look Away", 0, 5, 5);
    expect_pose(shrugger, "Shrug", 0, 2, 5);

    const Sprite* royal_actor = first_actor(frames, 1);
    ASSERT_NE(royal_actor, nullptr);
    // The Royal is two sprites tied by the fixed value in kDemoUid: the actor carries the script's
    // animation and walk, while place, visibility and layer order are read from the N_Royal
    // itself.
    const Sprite& royal = first_sprite(frames, kRoyalList);
    EXPECT_EQ(value(*royal_actor, kDemoUid), royal.get_fixed_value());
    EXPECT_EQ(string(*royal_actor, kDemoStrAnimation), "Run");
    EXPECT_EQ(royal.exact_x, 500.0);
    EXPECT_EQ(royal.exact_y, 400.0);
    EXPECT_FALSE(royal.is_visible()) << "until it runs in at 80";
    EXPECT_LT(royal.get_index_in_layer(), player_sprite->get_index_in_layer()) << "behind the player";
}

// Each wait ends by moving the clock past itself, so the step cannot run twice: 30 leaves 36, and
// the arrival at 120 leaves 151.
TEST_F(Desert25Test, Scene2ScaresThePlayerAt30SendsTheRoyalAt80AndHeTalksOnArrival) {
    // Made far from (1920, 1100), so that finding it there after clock 30 proves the step moved
    // it.
    Sprite& body = *add(create_object_69(100, 300), 2);
    Sprite& royal_actor = start_scene_2();
    tick_at(30);
    EXPECT_EQ(clock(), 36.0);
    EXPECT_TRUE(player_sprite->is_animation("Scared"));
    EXPECT_FLOAT_EQ(level_frame::TestSoundBank::frequency_of(15), 1.5f);
    const std::vector<Sprite*> marks = effects_of(kPlacedMarkEffect);
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_EQ(marks[0]->get_frame(), 27);
    EXPECT_EQ(value(*marks[0], kEffectsX), 506.0);
    EXPECT_EQ(value(*marks[0], kEffectsY), 304.0);
    EXPECT_EQ(value(*view_camera, kScrollShake), 4.0);
    EXPECT_EQ(body.exact_x, 1920.0);
    EXPECT_EQ(body.exact_y, 1100.0);

    tick_at(80);
    expect_walk(royal_actor, 1, 650, 350);
    EXPECT_EQ(value(royal_actor, kDemoStayGrounded), 1.0);
    EXPECT_TRUE(first_sprite(frames, kRoyalList).is_visible());

    // Arrival stops the run only before 150.
    arrive(royal_actor);
    tick_at(120);
    EXPECT_EQ(clock(), 151.0);
    expect_box(376, 596, 352);
    expect_pose(royal_actor, "Hip Hands", 0, 4, 4);
    // The earlier arrival is left standing and the animation is put back to Run by hand. If the
    // arrival branch still ran at 155, it would put Hip Hands on again.
    set_string(royal_actor, kDemoStrAnimation, "Run");
    tick_at(155);
    EXPECT_EQ(string(royal_actor, kDemoStrAnimation), "Run");
}

// The horizontal drift adds two speeds, 50 and 100 pixels a second, each with its own clock range.
// The sink is 75 times the sine of an angle kept in kReferenceSceneTimer1, which gains 15 degrees
// a second, or 0.25 a tick, until it reaches 180.
TEST_F(Desert25Test, Scene2CameraDriftsRightAndSinksAlongHalfASineWave) {
    Sprite& body = *add(create_object_69(100, 300), 2);
    struct Case {
        double clock;
        double angle;
        double from_y;
        double dx;  // per second
        double dy;
        double angle_after;
    };
    // Speeds are per second and a tick is a sixtieth. At angle 30 the sink is 75 x 0.5 = 37.5.
    // From 1799.5 a full step of 75 / 60 = 1.25 would pass 1800, so only 0.5 is left, written as
    // 0.5 * 60 to undo the division below.
    const Case cases[] = {
        {165, 90, 500, 50, 75, 90.25},       // only the slow drift before 170
        {200, 30, 500, 150, 37.5, 30.25},    // both drifts, half the sink
        {200, 180, 500, 150, 0, 180},        // the sine wave is over
        {1475, 90, 500, 50, 75, 90.25},      // the fast drift stops at 1470
        {300, 90, 1799.5, 150, 0.5 * 60, 90.25},  // held at 1800
    };
    for (const Case& c : cases) {
        // Each case places the camera and the angle anew, because the tick before has moved both.
        view_camera->set_position(640, 0);
        view_camera->set_y(c.from_y);
        set_value(*view, kReferenceSceneTimer1, c.angle);
        arm(2, c.clock);
        tick();
        EXPECT_NEAR(view_camera->exact_x, 640 + c.dx / 60, 1e-9) << c.clock;
        EXPECT_NEAR(view_camera->exact_y, c.from_y + c.dy / 60, 1e-9) << c.clock;
        EXPECT_NEAR(value(*view, kReferenceSceneTimer1), c.angle_after, 1e-9) << c.clock;
    }
    // The body sinks from 260 on.
    for (const double t : {259.0, 260.0}) {
        // Put back to 300 each time, so that the two clocks are measured from the same height: no
        // move at 259, 50 / 60 of a pixel at 260.
        body.set_y(300);
        arm(2, t);
        tick();
        EXPECT_NEAR(body.exact_y, t < 260 ? 300 : 300 + 50.0 / 60, 1e-9) << t;
    }
}

// The slap comes in two parts: clock 1700 sends the slapper 32 pixels from 1000 to 968 and
// reorders the layer, and only its arrival closes the talk and jumps the clock to 1800.
TEST_F(Desert25Test, Scene2SlapBringsEveryBlackBeforeAChromeAndEndsOnArrival) {
    // Both N_Black are made before the N_Chrome and so begin below it in the layer. Two against
    // one shows that the reordering does not pair them off and stop after the first.
    Sprite& black_1 = *add(create_N_Black(700, 400), 2);
    Sprite& black_2 = *add(create_N_Black(720, 400), 2);
    Sprite& chrome = *add(create_N_Chrome(800, 400), 2);
    Sprite& slapper = actor(14, 1000);
    Sprite& talk = *add(create_object_88(0, 0), 8);
    set_value(talk, kTextId, 3);
    arm(2, 1700);
    tick();
    EXPECT_EQ(clock(), 1706.0);
    expect_pose(slapper, "Walk", 0, 0, 0);
    expect_walk(slapper, 1, 968, 50);
    EXPECT_GT(black_1.get_index_in_layer(), chrome.get_index_in_layer());
    EXPECT_GT(black_2.get_index_in_layer(), chrome.get_index_in_layer()) << "two N_Black, one N_Chrome";

    // This tick runs without an arrival on purpose: the talk's countdown must still be 0, or the
    // step would be running on the clock alone.
    tick();
    EXPECT_EQ(value(talk, kTextCloseCountdown), 0.0) << "not before the slapper arrives";
    arrive(slapper);
    tick();
    EXPECT_EQ(clock(), 1801.0);
    EXPECT_EQ(string(slapper, kDemoStrAnimation), "Slap Out");
    EXPECT_EQ(value(talk, kTextCloseCountdown), 10.0) << "the talk closes";
    EXPECT_EQ(value(talk, kTextHiddenLetters), 2.0);
}

// The book is started by what an N_Black shows and not by a clock value. The test therefore runs a
// tick before frame 2, one on it, and one more while it holds.
TEST_F(Desert25Test, Scene2BookFliesOnceWhenABlackShowsFrame2) {
    Sprite& reader = actor(12, 600);
    Sprite& black = *add(create_N_Black(700, 420), 2);
    arm(2, 1800);
    tick();
    EXPECT_EQ(string(reader, kDemoStrAnimation), "Default") << "no N_Black on frame 2";

    black.force_frame(2);
    tick();
    EXPECT_EQ(string(reader, kDemoStrAnimation), "Book2");
    EXPECT_FLOAT_EQ(level_frame::TestSoundBank::frequency_of(63), 1.1f);
    EXPECT_EQ(value(*view_camera, kScrollShake), 3.0);
    const std::vector<Sprite*> books =
        live_instances(kEffectsList, [](const Sprite& e) { return e.get_frame() == 62; });
    ASSERT_EQ(books.size(), 1u);
    const Sprite& book = *books[0];
    // The book starts at (676, 366), which is 24 left of and 54 above the N_Black at (700, 420).
    EXPECT_EQ(book.exact_x, 676.0);
    EXPECT_EQ(book.exact_y, 366.0);
    EXPECT_EQ(value(book, kEffectsMoveSpeed), -1700.0);
    EXPECT_EQ(value(book, kEffectsGravity), -1000.0);
    EXPECT_EQ(value(book, kEffectsMoveDir), 250.0);
    EXPECT_EQ(value(book, kEffectsOpacity), 800.0);
    EXPECT_EQ(value(book, kEffectsSubOpacity), 800.0);
    EXPECT_EQ(value(book, kEffectsAngle), 700.0);

    tick();
    EXPECT_EQ(live_instances(kEffectsList, [](const Sprite& e) { return e.get_frame() == 62; }).size(), 1u)
        << "once while the frame holds";
}

// Two kinds of condition are kept apart here: clock 1942 and 2090 move on by themselves, while box
// 397 needs the slapper to have arrived, whatever the clock says.
TEST_F(Desert25Test, Scene2ExitWalksNeedTheArrivalsThatSetTheirClocks) {
    Sprite& reader = actor(12, 600);
    Sprite& slapper = actor(14, 1000);
    Sprite& last = actor(15, 1100);
    // A view away from 0 shows that the exit target is counted from the view's left edge and not
    // from the room's: 1444 and not 1344.
    view->set_position(100, 0);
    arm(2, 1942);
    tick();
    EXPECT_EQ(clock(), 1951.0);
    EXPECT_FLOAT_EQ(level_frame::TestSoundBank::frequency_of(15), 1.3f);
    EXPECT_EQ(value(*view_camera, kScrollShake), 6.0);

    // The jump from 1942 to 1950 already lies in the push's range, so the first 500 / 60 = 8.33
    // pixels are added on the tick that makes the jump.
    EXPECT_NEAR(slapper.exact_x, 1000 + 500.0 / 60, 1e-9) << "pushed on while in [1950, 1957)";
    tick_at(2090);
    EXPECT_EQ(clock(), 2101.0);
    expect_pose(slapper, "Walk", 0, 0, 0);
    expect_walk(slapper, 1, 1280 + 100 + 64, 325);

    // Without the slapper's arrival the clock runs past 2300 and box 397
    // never opens.
    tick_at(2299);
    // The tick at 2299 leaves the clock at 2300, so this one runs at 2300 itself and still must
    // not open the box.
    tick();
    EXPECT_EQ(box_of_line(397), nullptr);
    arrive(slapper);
    // The clock is taken back to 2150, and with the arrival given the step itself jumps to 2300
    // and opens the box.
    tick_at(2150);
    EXPECT_EQ(clock(), 2301.0);
    expect_box(397, 520, 190);
    expect_pose(reader, "Straighten", 0, 4, 7);

    tick_at(2340);
    EXPECT_EQ(clock(), 2346.0);
    expect_pose(last, "Walk", 0, 0, 0);
    expect_walk(last, 1, 1280 + 100 + 64, 100);
    expect_pose(reader, "Straighten", 2, 4, 7);
    EXPECT_EQ(value(reader, kDemoForceFrame), 4.0);
    EXPECT_TRUE(player_shows("Crouch Down", 4));
}

// The speed is ten times the distance to the target, at most 1000, and is kept in
// kReferenceSceneTimer1, the field that held the sine angle in the earlier drift. The step is
// taken along the line to the target, so x and y keep their proportion.
TEST_F(Desert25Test, Scene2CameraEasesTowardThePlayerAtTenTimesTheDistanceCappedAt1000) {
    struct Case {
        double dx;  // camera from the target (640, 352)
        double dy;
        double speed;
    };
    // Distances are 50, 500 and 100. They give 500, then 5000 cut to 1000, then exactly 1000 at
    // the cap. In the first case the tick covers 500 / 60 = 8.33 pixels, of which 5 are in x.
    for (const Case& c : {Case{-30, -40, 500}, Case{-300, -400, 1000}, Case{60, 80, 1000}}) {
        view_camera->set_position(640 + c.dx, 352 + c.dy);
        arm(2, 2500);
        tick();
        const double distance = std::sqrt(c.dx * c.dx + c.dy * c.dy);
        EXPECT_NEAR(value(*view, kReferenceSceneTimer1), c.speed, 1e-9) << c.dx;
        EXPECT_NEAR(view_camera->exact_x, 640 + c.dx - c.dx / distance * c.speed / 60, 1e-9) << c.dx;
        EXPECT_NEAR(view_camera->exact_y, 352 + c.dy - c.dy / distance * c.speed / 60, 1e-9) << c.dx;
    }
}

// Starts from a scene begun in the normal way, since the steps need both the N_Royal and its
// actor. The checks then jump from wait to wait up to the fade.
TEST_F(Desert25Test, Scene2CarryOffCrawlsRunsCarriesRaisesDustAndFades) {
    Sprite& royal_actor = start_scene_2();
    Sprite& royal = first_sprite(frames, kRoyalList);
    tick_at(2710);
    EXPECT_EQ(clock(), 2756.0);
    expect_box(377, 596, 344);

    tick_at(2765);
    EXPECT_EQ(clock(), 2771.0);
    EXPECT_TRUE(player_sprite->is_animation("Crawl"));
    EXPECT_EQ(player_sprite->speed, 9.0f);
    EXPECT_EQ(value(*player, kMotherDirection), -1.0);
    // The crawl goes left at 50 pixels a second and begins on the tick that starts the animation,
    // so one tick's 0.83 is already gone.
    EXPECT_NEAR(value(*player, kMotherX), 500 - 50.0 / 60, 1e-9);
    tick_at(2835);
    EXPECT_EQ(clock(), 2841.0);
    expect_box(399, 596, 344);
    EXPECT_TRUE(player_shows("Crouch Down", 4));
    EXPECT_NEAR(value(*player, kMotherX), 500 - 50.0 / 60, 1e-9) << "the crawl stopped at 2835";

    tick_at(2845);
    expect_pose(royal_actor, "Run", 0, 0, 0);
    expect_walk(royal_actor, -1, 500, 400);
    EXPECT_EQ(value(royal_actor, kDemoStayGrounded), 1.0);

    // No arrival has been given yet, so the actor must keep its old target of 500. Only after
    // arrive() does the clock jump to 3000 and the run out begin.
    tick_at(2900);
    EXPECT_EQ(value(royal_actor, kDemoMoveX), 500.0) << "the run out waits for the arrival";
    arrive(royal_actor);
    // Moved off the player's x of 500, so that the player's 520 afterwards can only have been
    // taken from the N_Royal.
    royal.set_x(520);
    tick();
    EXPECT_EQ(clock(), 3001.0);
    expect_walk(royal_actor, 1, 1280 + 96, 400);
    EXPECT_FLOAT_EQ(level_frame::TestSoundBank::frequency_of(16), 0.8f);
    EXPECT_LT(royal.get_index_in_layer(), player_sprite->get_index_in_layer());
    EXPECT_EQ(value(*player, kMotherX), 520.0) << "carried";
    EXPECT_EQ(value(*player, kMotherSpeed2), 500.0);
    EXPECT_TRUE(player_shows("Stills", 4));

    // A puff every 5 sixtieths, under the player.
    auto puffs = [this] {
        return live_instances(kEffectsList, [](const Sprite& e) { return e.is_animation("Smoke 1"); });
    };
    // The puff timer is set to a known 0, because the ticks above may have left it part way. Four
    // ticks must then bring nothing, and the fifth brings the puff and puts the timer back to 0.
    set_value(*view, kReferenceSceneTimer2, 0);
    for (int n = 0; n < 4; ++n) tick();
    EXPECT_TRUE(puffs().empty());
    tick();
    ASSERT_EQ(puffs().size(), 1u);
    EXPECT_EQ(puffs()[0]->exact_x, 484.0);
    // The height is checked as a span, 384 to 396, and not as one number.
    EXPECT_GE(puffs()[0]->exact_y, 400.0 - 4 - 12);
    EXPECT_LE(puffs()[0]->exact_y, 400.0 - 4);
    EXPECT_EQ(puffs()[0]->layer, &frames.layer(kLayerFront));
    EXPECT_NEAR(value(*view, kReferenceSceneTimer2), 0, 1e-9);

    tick_at(3100);
    ASSERT_NE(black_overlay(), nullptr);
    struct Case {
        double clock;
        int alpha;
    };
    // The alphas fit a ramp of 5.1 a sixtieth from 3105, cut to whole numbers: 5 x 5.1 = 25.5
    // gives 25, 25 x 5.1 = 127.5 gives 127, and at 3158 it is held at 255.
    for (const Case& c : {Case{3110, 25}, Case{3130, 127}, Case{3158, 255}}) {
        tick_at(c.clock);
        EXPECT_EQ(black_overlay()->blend_color.a, c.alpha) << c.clock;
        EXPECT_EQ(black_overlay()->get_scaled_width(), 1280.0f);
        EXPECT_EQ(black_overlay()->get_scaled_height(), 720.0f);
    }
}

// ---------------------------------------------------------------------------
// Scene 3, the camp.

class Desert25CampTest : public Desert25Test {
public:
    // Runs after the base constructor, so the player, animations and sounds are ready. The play
    // height matters because the camera's rows are multiples of it: 2 x 720 = 1440 is where the
    // sink begins.
    Desert25CampTest() {
        set_global(frames, kGlobalPlayHeight, 720);
        royal = add(create_N_Royal(2304, 2048), 2);
        royal_actor = &actor(1, 500);
        // Ties actor 1 to this N_Royal, as scene 2's start does for the pair it makes. Here it is
        // done by hand because scene 3 is armed without scene 2 having run.
        set_value(*royal_actor, kDemoUid, royal->get_fixed_value());
        in_chair = &actor(12, 700);
        sleeper = &actor(13, 800);
    }
    std::vector<Sprite*> flickers() { return effects_of(-231); }
    // Filters on the effect type as well as on the frame, because other effects share the list and
    // could show the same frame number.
    std::vector<Sprite*> marks_of_frame(int frame) {
        return live_instances(kEffectsList, [frame](const Sprite& e) {
            return value(e, kEffectsType) == kPlacedMarkEffect && e.get_frame() == frame;
        });
    }

    Sprite* royal = nullptr;
    Sprite* royal_actor = nullptr;
    Sprite* in_chair = nullptr;
    Sprite* sleeper = nullptr;
};

TEST_F(Desert25CampTest, Scene3SetsTheCampAndTheCameraSinksOntoItAt90PixelsASecond) {
    // Hidden first, so that the start is seen to show it again. The overlay made next is committed
    // before the tick, so that the scene finds it among the live instances.
    royal->set_visible(false);
    Sprite& overlay = *create_black_overlay(frames);
    frames.commit_new_instances();
    arm(3, 0);
    tick();
    EXPECT_EQ(view_camera->exact_x, 3040.0);
    // The sink already runs on the start's tick: 90 / 60 = 1.5 pixels below the 1440 the camera is
    // placed at.
    EXPECT_NEAR(view_camera->exact_y, 1440 + 1.5, 1e-9);
    EXPECT_EQ(global(frames, kGlobalCounter), 684.0);
    EXPECT_EQ(global(frames, kGlobalScratch3), 68.0);
    EXPECT_EQ(value(*player, kMotherDirection), -1.0);
    EXPECT_TRUE(player_shows("Stills", 4));
    EXPECT_TRUE(royal->is_visible());
    EXPECT_EQ(value(overlay, kEffectsSubOpacity), 120.0);
    EXPECT_EQ(royal_actor->exact_x, 2304.0);
    EXPECT_EQ(royal_actor->exact_y, 2048.0);
    expect_pose(*royal_actor, "Run", 0, 0, 0);
    expect_walk(*royal_actor, 1, 0, 0);
    EXPECT_EQ(sleeper->exact_x, 3164.0);
    EXPECT_EQ(sleeper->exact_y, 1920.0);
    expect_pose(*sleeper, "Default", 0, 0, 0);
    EXPECT_EQ(in_chair->exact_x, 3248.0);
    EXPECT_EQ(in_chair->exact_y, 1920.0);
    expect_pose(*in_chair, "Chair", 0, 5, 7);
    EXPECT_EQ(value(*in_chair, kDemoForceFrame), 5.0);
    EXPECT_EQ(value(*in_chair, kDemoDirection), -1.0);
    EXPECT_EQ(royal->get_index_in_layer() + 1, player_sprite->get_index_in_layer()) << "the Royal, then the player";

    // The camera reaches 2 x 720 + 360 and the clock jumps to 400.
    view_camera->set_y(1799);
    // From 1799 a step of 1.5 would reach 1800.5, so the camera is held at 1800, and the same tick
    // sets the clock to 400 and counts it on to 401.
    tick_at(100);
    EXPECT_EQ(view_camera->exact_y, 1800.0);
    EXPECT_EQ(clock(), 401.0);
    tick_at(410);
    expect_box(400, 3034, 1740);
}

TEST_F(Desert25CampTest, Scene3FlickerGrowsToTwiceItsImageAndDimsInTheSecondHalfOfEach5Sixtieths) {
    arm(3, 500);
    // The event is taken back to 0 after one tick. Left at 406, it could trigger the line's step
    // again on the next tick and start the growth anew.
    event(406);
    tick();
    event(0);
    EXPECT_FLOAT_EQ(level_frame::TestSoundBank::frequency_of(21), 1.9f);
    ASSERT_EQ(flickers().size(), 1u);
    Sprite& light = *flickers()[0];
    EXPECT_EQ(light.exact_x, 3040.0);
    EXPECT_EQ(light.exact_y, 1768.0);
    EXPECT_EQ(light.layer, &frames.layer(kLayerBack));
    EXPECT_EQ(light.get_frame(), 63);
    EXPECT_EQ(light.get_scaled_height(), 0.0f);

    const int full = 2 * light.get_image_height();
    std::vector<int> alphas;
    for (int n = 0; n < 7; ++n) {
        tick();
        alphas.push_back(light.blend_color.a);
        // From height 0 the first tick adds a sixth of the full height plus 500 / 60 = 8.33
        // pixels. Later ticks are not measured one by one; only the end height is, after seven.
        if (n == 0) {
            EXPECT_NEAR(light.get_scaled_height(), full / 6.0 + 500.0 / 60, 1e-3);
        }
    }
    // Three ticks at full alpha are followed by three at 216, and the seventh shows the bright
    // half coming round again.
    EXPECT_EQ(alphas, (std::vector<int>{255, 255, 255, 216, 216, 216, 255}));
    EXPECT_EQ(light.get_scaled_height(), static_cast<float>(full)) << "held at twice the image";

    event(422);
    tick();
    EXPECT_EQ(light.get_frame(), 64);
    EXPECT_EQ(light.get_scaled_height(), 0.0f) << "it grows again";
}

// Follows one chain of states: while carried, the player copies the N_Royal's place; the actor's
// arrival throws the player; and kMotherAir back at 0 counts as the landing.
TEST_F(Desert25CampTest, Scene3CarriesThrowsAndLandsThePlayer) {
    arm(3, 420);
    tick();
    expect_walk(*royal_actor, 1, 500 + 516, 500);
    royal->set_position(2500, 2040);
    tick_at(430);
    EXPECT_EQ(value(*player, kMotherX), 2500.0) << "carried";
    EXPECT_EQ(value(*player, kMotherY), 2040.0);

    arrive(*royal_actor);
    // The arrival jumps the clock from 450 to 600. The throw's sideways move starts on the same
    // tick, 120 / 60 = 2 pixels on from the carried 2500.
    tick_at(450);
    EXPECT_EQ(clock(), 601.0);
    expect_pose(*royal_actor, "Turn", 0, 5, 5);
    EXPECT_EQ(value(*player, kMotherDirection), 1.0);
    EXPECT_EQ(value(*player, kMotherLockJump), 1.0);
    EXPECT_EQ(value(*player, kMotherSpeed2), -700.0);
    EXPECT_EQ(value(*player, kMotherAir), 1.0);
    EXPECT_TRUE(player_sprite->is_animation("Flip"));
    EXPECT_NEAR(value(*player, kMotherX), 2500 + 2, 1e-9) << "thrown on at 120 pixels a second";
    EXPECT_FLOAT_EQ(level_frame::TestSoundBank::frequency_of(18), 1.75f);

    // The actor's stop flag is cleared, so that the jump to 701 rests on the player's landing and
    // not on the earlier arrival.
    set_value(*royal_actor, kDemoStopped, 0);
    set_value(*player, kMotherAir, 0);
    // The fraction shows that the puffs are placed on whole pixels: 1950.6 gives 1950, cut and not
    // rounded.
    set_value(*player, kMotherY, 1950.6);
    tick();
    EXPECT_EQ(clock(), 701.0);
    EXPECT_TRUE(player_sprite->is_animation("Thump"));
    EXPECT_EQ(value(*view_camera, kScrollShake), 5.0);
    EXPECT_FLOAT_EQ(level_frame::TestSoundBank::frequency_of(13), 1.3f);
    const std::vector<Sprite*> puffs =
        live_instances(kEffectsList, [](const Sprite& e) { return e.is_animation("Smoke 1"); });
    ASSERT_EQ(puffs.size(), 2u);
    for (std::size_t k = 0; k < 2; ++k) {
        EXPECT_EQ(puffs[k]->exact_y, 1950.0);
        EXPECT_EQ(value(*puffs[k], kEffectsMoveSpeed), 150.0);
        // The two puffs leave at 230 and 310 degrees, 80 apart.
        EXPECT_EQ(value(*puffs[k], kEffectsMoveDir), 230.0 + 80 * static_cast<double>(k));
        EXPECT_GE(puffs[k]->exact_x, player->exact_x - 24);
        EXPECT_LE(puffs[k]->exact_x, player->exact_x + 24);
    }
}

TEST_F(Desert25CampTest, Scene3BedTalkLaysThePlayerDownTurnsTheSoldiersAndOpensItsBoxes) {
    Sprite& west = actor(51, 2000);
    Sprite& east = actor(52, 2000);
    Sprite& third = actor(53, 2000);
    // A second N_Royal is needed for the soldiers' turn. With the first moved to 1000 and this one
    // at 3000, soldiers at 2000 have one on either side: soldiers 0 and 2 face the first, soldier
    // 1 the second.
    add(create_N_Royal(3000, 2048), 2);
    arm(3, 720);
    royal->set_x(1000);
    set_value(*player, kMotherX, 800.4);
    player_sprite->set_animation("Thump");
    player_sprite->force_frame(8);
    tick();
    EXPECT_TRUE(player_shows("Bed", 14));
    EXPECT_EQ(value(*player_sprite, kRobinOffY), 36.0);
    EXPECT_NEAR(value(*player, kMotherX), 790.4, 1e-9);
    // The sprite is put on the whole pixel 790 while kMotherX keeps its fraction, 800.4 - 10 =
    // 790.4.
    EXPECT_EQ(player->exact_x, 790.0);

    tick_at(730);
    expect_box(410, royal_actor->exact_x - 170, royal_actor->exact_y - 256);
    tick_at(740);
    // Soldier k faces N_Royal k, the list of two counted round.
    EXPECT_EQ(value(west, kDemoDirection), -1.0);
    EXPECT_EQ(value(east, kDemoDirection), 1.0);
    EXPECT_EQ(value(third, kDemoDirection), -1.0);
    expect_pose(east, "Default", 2, 0, 0);
    tick_at(790);
    EXPECT_EQ(string(*royal_actor, kDemoStrAnimation), "Default");
    EXPECT_EQ(value(*royal_actor, kDemoNextAnim), 2.0);
    tick_at(900);
    expect_box(416, royal_actor->exact_x - 170, royal_actor->exact_y - 256);

    event(417);
    tick();
    EXPECT_EQ(value(*player_sprite, kRobinOffY), 0.0);
    EXPECT_TRUE(player_shows("Thump", 8));
    EXPECT_EQ(player_sprite->sprite_flags & Sprite::kStopped, 0u) << "resumed";
    event(420);
    tick();
    for (const Sprite* s : {&west, &east, &third}) {
        EXPECT_EQ(value(*s, kDemoDirection), 1.0) << "back to the camp";
        EXPECT_EQ(string(*s, kDemoStrAnimation), "Look Away 2");
        EXPECT_TRUE(in_range(value(*s, kDemoForceFrame), 5, 8));
    }
    event(0);

    struct Case {
        bool man;
        bool box;
    };
    // The same clock is run twice, first without the kMan entry and then with it, so the entry
    // alone decides whether box 424 opens. The order matters, as the entry is not removed again.
    for (const Case& c : {Case{false, false}, Case{true, true}}) {
        if (c.man) progress(frames).insert(kMan, 1);
        tick_at(910);
        EXPECT_EQ(box_of_line(424) != nullptr, c.box) << c.man;
    }
    expect_box(424, sleeper->exact_x - 96, sleeper->exact_y + 85);
    // Turned the wrong way by hand, so that -1 after clock 980 proves the step turns the sleeper
    // back.
    set_value(*sleeper, kDemoDirection, 1);
    tick_at(980);
    expect_pose(*sleeper, "Default", 0, 0, 0);
    EXPECT_EQ(value(*sleeper, kDemoDirection), -1.0);
    tick_at(1020);
    expect_box(425, in_chair->exact_x - 160, in_chair->exact_y - 220);
}

TEST_F(Desert25CampTest, Scene3WakesThePlayerInFright60SixtiethsAfterLine422) {
    Sprite& odd = actor(51, 2000);
    Sprite& even = actor(52, 3200);
    arm(3, 950);
    player->set_x(3000);
    event(422);
    tick();
    event(0);
    EXPECT_EQ(value(*view, kReferenceSceneTimer2), 2.0) << "set to 1 and counting on the same tick";
    // From 58 the first tick only reaches 59. The second reaches 60 and sets off the fright, then
    // leaves 65, past the trigger, so the tick at the end adds no second mark.
    set_value(*view, kReferenceSceneTimer2, 58);
    tick();
    EXPECT_TRUE(marks_of_frame(27).empty());
    tick();
    EXPECT_EQ(value(*view, kReferenceSceneTimer2), 65.0);
    EXPECT_TRUE(player_sprite->is_animation("Scared"));
    EXPECT_FLOAT_EQ(level_frame::TestSoundBank::frequency_of(15), 1.5f);
    EXPECT_EQ(marks_of_frame(27).size(), 1u);
    EXPECT_EQ(value(*view_camera, kScrollShake), 4.0);
    expect_pose(*royal_actor, "Surprise", 0, 6, 6);
    EXPECT_EQ(value(*royal_actor, kDemoMoveX), 500.0 - 72);
    EXPECT_EQ(value(*royal_actor, kDemoSpeedX), 200.0);
    expect_pose(*in_chair, "Chair", 2, 5, 5);
    EXPECT_EQ(value(*in_chair, kDemoForceFrame), 5.0);
    const std::vector<Sprite*> chair_marks = marks_of_frame(26);
    ASSERT_EQ(chair_marks.size(), 1u);
    // The marks keep one offset from whoever they belong to, 6 right and 96 up, the same as the
    // player's mark in scene 2.
    EXPECT_EQ(value(*chair_marks[0], kEffectsX), in_chair->exact_x + 6);
    EXPECT_EQ(value(*chair_marks[0], kEffectsY), in_chair->exact_y - 96);
    for (const Sprite* s : {&odd, &even}) {
        EXPECT_TRUE(in_range(value(*s, kDemoForceFrame), 5, 8));
        EXPECT_EQ(value(*s, kDemoAnimStart), value(*s, kDemoForceFrame));
        EXPECT_EQ(value(*s, kDemoAnimEnd), value(*s, kDemoForceFrame));
    }
    EXPECT_EQ(value(odd, kDemoDirection), 1.0) << "toward the player";
    EXPECT_EQ(value(even, kDemoDirection), -1.0);
    const std::vector<Sprite*> soldier_marks = marks_of_frame(25);
    ASSERT_EQ(soldier_marks.size(), 1u) << "over the even ids only";
    EXPECT_EQ(value(*soldier_marks[0], kEffectsX), 3206.0);

    tick();
    EXPECT_EQ(marks_of_frame(27).size(), 1u) << "once";
}

// Scene 3 has to remove what belongs to it alone, the flicker and the skip prompt, but leave actor
// 1 alive, since scene 4 goes on using it.
TEST_F(Desert25CampTest, Scene3FadesFrom1040AndHandsOverWithoutTheFlickerOrThePrompt) {
    arm(3, 50);
    tick();
    const Sprite* prompt = skip_prompt();
    ASSERT_NE(prompt, nullptr);
    event(406);
    tick();
    event(0);
    ASSERT_EQ(flickers().size(), 1u);
    tick_at(1035);
    ASSERT_NE(black_overlay(), nullptr);
    struct Case {
        double clock;
        int alpha;
    };
    // The ramp is 5.1 a sixtieth from 1040: ten give 51, and it is full after fifty, so 1100 is
    // already held at 255. The overlay must exist before this, which the tick at 1035 sees to.
    for (const Case& c : {Case{1040, 0}, Case{1050, 51}, Case{1100, 255}}) {
        tick_at(c.clock);
        EXPECT_EQ(black_overlay()->blend_color.a, c.alpha) << c.clock;
    }
    // A leftover target is planted, so that 0 after the handover proves it was cleared. Otherwise
    // the actor could carry an old walk into the next scene.
    set_value(*royal_actor, kDemoMoveX, 900);
    tick_at(1120);
    EXPECT_EQ(value(*view, kReferenceRoomScene), 4.0);
    EXPECT_TRUE(flickers().empty());
    EXPECT_TRUE(is_destroyed(*prompt));
    EXPECT_EQ(value(*royal_actor, kDemoDestroy), 0.0);
    EXPECT_EQ(value(*royal_actor, kDemoMoveX), 0.0);
}

// ---------------------------------------------------------------------------
// Scene 4, the blast.

class Desert25BlastTest : public Desert25Test {
public:
    // Makes actors 1 and 12 to 15 before the scene's first tick, since the start works on actors
    // that already exist. Their x of 0 has no meaning; the checks use the places the scene gives
    // them.
    Desert25BlastTest() {
        bank.add_sound(29);
        bank.add_sound(57);
        set_global(frames, kGlobalPlayHeight, 720);
        royal_actor = &actor(1, 0);
        straightener = &actor(12, 0);
        thrown = &actor(13, 0);
        headache = &actor(14, 0);
        recoiler = &actor(15, 0);
        arm(4, 0);
        tick();
        // Actor 16 is made by the scene's start, so it can be looked up only after the tick. It
        // stays null if the start fails, which the first test checks before using it.
        progenarian = first_actor(frames, 16);
    }
    Sprite* royal_actor = nullptr;
    Sprite* straightener = nullptr;
    Sprite* thrown = nullptr;
    Sprite* headache = nullptr;
    Sprite* recoiler = nullptr;
    Sprite* progenarian = nullptr;
};

TEST_F(Desert25BlastTest, Scene4TalksThenTheBlastFlipsThePlayerAndLaunchesTheFlyingEffect) {
    ASSERT_NE(progenarian, nullptr);
    EXPECT_EQ(progenarian->exact_x, 5744.0);
    tick_at(420);
    expect_box(427, 5744 - 160, 2048 - 270);
    set_string(*progenarian, kDemoStrAnimation, "Walk");
    arrive(*progenarian);
    tick();
    EXPECT_EQ(value(*progenarian, kDemoDirection), -1.0);
    EXPECT_EQ(string(*progenarian, kDemoStrAnimation), "Default");
    set_value(*progenarian, kDemoStopped, 0);
    tick_at(495);
    EXPECT_FLOAT_EQ(level_frame::TestSoundBank::frequency_of(57), 1.0f);
    tick_at(530);
    expect_box(439, 5320 - 160, 2048 - 210);
    tick_at(540);
    expect_pose(*straightener, "Default", 2, 0, 0);
    tick_at(550);
    expect_pose(*royal_actor, "Summon", 0, 3, 5);
    tick_at(660);
    expect_box(440, 5464 - 160, 2048 - 210);

    // The talk is added only now, so that the steps before the blast cannot close it; the
    // countdown of 10 then belongs to clock 700.
    Sprite& talk = *add(create_object_88(0, 0), 8);
    set_value(talk, kTextId, 3);
    const std::vector<Sprite*> flying = effects_of(-233);
    ASSERT_EQ(flying.size(), 1u);
    EXPECT_EQ(flying[0]->get_frame(), 65);
    // Placed just before the blast because the flash emitter must appear at the player's own spot.
    player->set_position(5786, 2024);
    arrive(*headache);
    tick_at(700);
    EXPECT_EQ(value(talk, kTextCloseCountdown), 10.0);
    expect_pose(*headache, "Default", 0, 0, 7);
    expect_pose(*royal_actor, "Tired", 0, 5, 8);
    EXPECT_FLOAT_EQ(level_frame::TestSoundBank::frequency_of(29), 0.4f);
    const std::vector<Sprite*> flashes =
        live_instances(kRandomsList, [](const Sprite& r) { return value(r, kRandomsValue2) == 12; });
    ASSERT_EQ(flashes.size(), 1u);
    EXPECT_EQ(value(*flashes[0], kRandomsType), kEmitterType);
    EXPECT_EQ(flashes[0]->exact_x, 5786.0);
    EXPECT_EQ(flashes[0]->exact_y, 2024.0);
    EXPECT_EQ(flashes[0]->layer, &frames.layer(kLayerBack));
    EXPECT_EQ(flashes[0]->blend_color.r, 254);
    EXPECT_EQ(flashes[0]->blend_color.g, 237);
    EXPECT_EQ(flashes[0]->blend_color.b, 186);
    EXPECT_EQ(value(*player, kMotherAir), 1.0);
    EXPECT_EQ(value(*player, kMotherSpeed2), -1200.0);
    EXPECT_EQ(value(*player, kMotherLockJump), 1.0);
    EXPECT_EQ(value(*player, kMotherMultiY), 1.0);
    EXPECT_TRUE(player_shows("Flip", 1));
    EXPECT_EQ(value(*view_camera, kScrollShake), 30.0);
    EXPECT_EQ(flying[0]->get_frame(), 66);
    EXPECT_EQ(value(*flying[0], kEffectsMoveSpeed), -1000.0);
    EXPECT_EQ(value(*flying[0], kEffectsGravity), -1100.0);
    EXPECT_EQ(value(*flying[0], kEffectsMoveDir), 200.0);
    EXPECT_EQ(value(*flying[0], kEffectsAngle), 1200.0);
    expect_pose(*straightener, "Straighten", 0, 4, 7);
    expect_pose(*recoiler, "Recoil", 0, 4, 4);
    expect_pose(*progenarian, "Recoil", 0, 3, 3);
    // Gravity of 700 pixels a second squared has already acted once: -800 + 11.67 = -788.33.
    EXPECT_NEAR(value(*thrown, kDemoVariable), -800 + 700.0 / 60, 1e-9) << "thrown up, first flight step at once";
}

TEST_F(Desert25BlastTest, Scene4AftermathLandsThePlayerOnTheBedAndActor13UnderItsStars) {
    // The player falls below the bed's line.
    player->set_position(5786, 1800);
    set_value(*player, kMotherAir, 2);
    set_value(*player, kMotherSpeed2, 300);
    tick_at(760);
    // The fall from 1800, below the bed's line as y grows downward, is pulled back up to 1728, and
    // the landing moves the clock from 760 to 900.
    EXPECT_EQ(clock(), 901.0);
    EXPECT_EQ(player->exact_y, 1728.0);
    EXPECT_EQ(value(*player, kMotherY), 1728.0);
    EXPECT_EQ(value(*player, kMotherSpeed2), 0.0);
    EXPECT_TRUE(player_shows("Thump", 1));
    EXPECT_FLOAT_EQ(level_frame::TestSoundBank::frequency_of(13), 1.3f);
    EXPECT_EQ(live_instances(kEffectsList, [](const Sprite& e) { return e.is_animation("Smoke 1"); }).size(), 2u);

    // kReferenceSceneTimer2 holds the slide's speed here, where in scene 3 it counted down to the
    // fright. It gains 80 a second before it is used: 601.33 / 60 = 10.02 pixels in this tick.
    set_value(*view, kReferenceSceneTimer2, 600);
    set_value(*player_sprite, kRobinOffX, 0);
    set_value(*player, kMotherX, 5786);
    player_sprite->force_frame(8);
    tick_at(905);
    EXPECT_TRUE(player_shows("Bed", 14));
    EXPECT_EQ(value(*player_sprite, kRobinOffY), 36.0);
    EXPECT_EQ(value(*player, kMotherX), 5796.0);
    EXPECT_EQ(player->exact_x, 5796.0);
    EXPECT_NEAR(value(*player_sprite, kRobinOffX), (600 + 80.0 / 60) / 60, 1e-9) << "slid with the objects";
    progenarian->set_x(6000);
    tick();
    EXPECT_EQ(value(*progenarian, kDemoDirection), -1.0) << "facing the player";

    tick_at(960);
    expect_box(441, headache->exact_x - 150, headache->exact_y - 190);
    // The headache actor and the view are both moved to show that the open box follows its
    // speaker. Its place is relative to the view: 5500 - 150 - 5000 = 350 and 2048 - 190 - 1500 =
    // 358.
    headache->set_x(5500);
    view->set_position(5000, 1500);
    tick();
    const Sprite* box = box_of_line(441);
    EXPECT_EQ(value(*box, kTextViewX), 5500 - 150 - 5000.0);
    EXPECT_EQ(value(*box, kTextViewY), 2048 - 190 - 1500.0);

    // Actor 13 thrown up falls back and lands at 1728 under its stars.
    set_value(*view, kReferenceSceneTimer2, 0);
    thrown->set_position(5864, 1700);
    set_value(*thrown, kDemoSpeedX, 100);
    // The height moves by the old speed first and gravity is added after: -60 gives exactly one
    // pixel up, and only then does the speed become -48.33.
    set_value(*thrown, kDemoVariable, -60);
    tick();
    EXPECT_NEAR(thrown->exact_y, 1700 - 1.0, 1e-9);
    EXPECT_NEAR(value(*thrown, kDemoVariable), -60 + 700.0 / 60, 1e-9);
    // At 3000 the tick would move it 50 pixels down, from 1699 to 1749. That passes the bed's
    // line, so it is held at 1728 and lands.
    set_value(*thrown, kDemoVariable, 3000);
    tick();
    EXPECT_EQ(thrown->exact_y, 1728.0);
    expect_walk(*thrown, -1, 0, 0);
    EXPECT_EQ(value(*thrown, kDemoVariable), 0.0);
    EXPECT_EQ(string(*thrown, kDemoStrAnimation), "Lie");
    const std::vector<Sprite*> stars = effects_of(kStarsEffect);
    ASSERT_EQ(stars.size(), 1u);
    EXPECT_EQ(stars[0]->exact_x, 5864 - 12.0);
    EXPECT_EQ(stars[0]->exact_y, 1728 - 64.0);
    // A speed that is not 0 is needed to see the slide again: 121.33 / 60 = 2.02 pixels, with the
    // stars keeping their 12 pixels to the left.
    set_value(*view, kReferenceSceneTimer2, 120);
    const double lying_x = thrown->exact_x;
    tick();
    EXPECT_NEAR(thrown->exact_x, lying_x + (120 + 80.0 / 60) / 60, 1e-9) << "lying, it slides";
    EXPECT_EQ(stars[0]->exact_x, thrown->exact_x - 12);
}

TEST_F(Desert25BlastTest, Scene4PansTo5600ThenDriftsRightAtFiftyPixelsAScaledSecond) {
    // The one tick in the fixture's constructor already includes a pan step of 3 pixels, or 180 a
    // second.
    EXPECT_EQ(view_camera->exact_x, 4960 + 3.0) << "placed, then panned on the start's tick";
    EXPECT_EQ(view_camera->exact_y, 3 * 720 - 360.0);
    view_camera->set_x(5598);
    tick_at(100);
    EXPECT_EQ(clock(), 401.0) << "the pan's end moves the clock to 400";
    // One tick does both: the pan from 5598 would reach 5601 and is held at 5600, and the clock's
    // jump to 400 then starts the 80 a second drift at once, adding 1.33.
    EXPECT_NEAR(view_camera->exact_x, 5600 + 80.0 / 60, 1e-9) << "then on at 80 a second until 415";
    struct Case {
        double clock;
        float scale;
        double dx;
    };
    // The drift is divided by the time scale: at 0.5 the tick moves 100 / 60 = 1.67 pixels in
    // place of 0.83. The case at 749 shows that it has not begun by then.
    for (const Case& c : {Case{749, 1, 0}, Case{800, 1, 50.0 / 60}, Case{800, 0.5f, 100.0 / 60}}) {
        time_scale = c.scale;
        view_camera->set_x(6000);
        tick_at(c.clock);
        EXPECT_NEAR(view_camera->exact_x, 6000 + c.dx, 1e-4) << c.clock << " " << c.scale;
    }
}

}  // namespace desert_25_scenes_test
