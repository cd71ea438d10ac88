/*
 * Checks the two cutscenes that run_scene_blocky_13 plays in room 13+ of blocky, picked by writing
 * 1 or 2 into the view's room scene value. A test arms a scene, lets the first tick build its
 * objects, then jumps or runs the clock to a moment and reads back what the scene left in the
 * shared frame state: sprites in the lists, camera, progress, transition string and mixer
 * channels. Arming has to come before the first tick, and jumps forward after it, because the
 * opening step is what builds the boat.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "cutscene_test_support.h"
#include "game/definitions/values/n_mina.h"
#include "game/definitions/values/object117.h"
#include "game/definitions/values/object220.h"
#include "game/definitions/values/object233.h"
#include "game/definitions/values/object69.h"
#include "game/definitions/values/scroll.h"

namespace blocky_13_boat_test {

using namespace cutscene_test;

class BoatTest : public ::testing::Test, public RoomSceneFixture {
public:
    BoatTest() {
        set_string(*controller, kLevelControllerStrArea, "blocky");
        set_string(*controller, kLevelControllerStrRoom, "13+");
        set_flag(frames, LevelFlag::kRoomScenes, true);
        bank.add_sound(56);
    }
    void arm(double scene) { set_value(*view, kReferenceRoomScene, scene); }
    // Objects destroyed during the last frame leave first, then the scene runs, and what it
    // created joins the lists at the end. That order lets a test count new boat pieces straight
    // after a tick. The scene call does not depend on the room scene flag.
    void tick() override {
        ++frames.loop_count;
        frames.process_destroy_queue();
        run_scene_blocky_13(frames);
        frames.commit_new_instances();
    }
    // A destroyed object can stay in its list until the next tick works through the destroy queue,
    // so the count goes by the flag and not by the length of the list.
    int count(int list) {
        int n = 0;
        each_instance(frames, list, [&](FrameObject& o) { n += (o.flags & FrameObject::kDestroyed) == 0; });
        return n;
    }
    Sprite* rider_piece() {
        return first_instance_where<Sprite>(frames, kPartList, value_equals(kBoatPieceNumber, kBoatRiderPiece));
    }

    level_frame::TestSoundBank bank;
};

TEST_F(BoatTest, TheDepartureSetsOutWithTheSeaSoundAndPansTheCamera) {
    arm(1);
    tick();
    EXPECT_EQ(count(kPartList), 2);
    EXPECT_EQ(level_frame::TestSoundBank::channel_of(56), 0);
    EXPECT_EQ(AudioManager::channels[0].frequency, 0.5);
    EXPECT_EQ(value(*view, kReferenceCameraHeld), 1.0);
    EXPECT_EQ(value(*player, kMotherCutscene), 1.0);
    tick();
    each_instance(frames, kPartList, [](FrameObject& piece) { EXPECT_TRUE(piece.is_visible()); });

    struct Pan {
        double at;
        double pixels_per_second;
    };
    // The pan is measured as the distance covered by a single tick of 1/60 second: 90 per second
    // gives 1.5 pixels at clock 100, 60 gives 1 pixel at 395, and at 415 the camera must stand
    // still.
    for (const Pan& p : {Pan{100, 90}, Pan{395, 60}, Pan{415, 0}}) {
        SCOPED_TRACE(p.at);
        set_clock(p.at);
        const double x = view_camera->exact_x;
        tick();
        EXPECT_NEAR(view_camera->exact_x - x, p.pixels_per_second / 60, 1e-9);
    }
}

TEST_F(BoatTest, TheLineComesFromActor25OrElseFromTheFirstActor) {
    struct Case {
        bool narrator;
        double dx;
    };
    // The offset depends on who speaks. With the speaker at x 500, actor 25 puts the box at 436,
    // while the fallback actor puts it at 372; both place it 180 above the speaker, with fractions
    // cut off.
    for (const Case& c : {Case{true, -64}, Case{false, -128}}) {
        SCOPED_TRACE(c.narrator);
        arm(1);
        set_clock(0);
        tick();
        if (!c.narrator) {
            // The replacement gets id 9 before actor 25 goes, so the search for 25 fails while the
            // list still holds an actor to fall back on.
            Sprite* other = add(create_Demo(0, 0), 2);
            set_value(*other, kDemoId, 9);
            first_actor(frames, 25)->destroy();
            frames.commit_new_instances();
        }
        set_clock(440);
        tick();
        const Sprite* box = box_of_line(236);
        ASSERT_NE(box, nullptr);
        const FrameObject& from = *frames.list(kDemoList).first_instance();
        EXPECT_EQ(box->exact_x, std::trunc(from.exact_x + c.dx));
        EXPECT_EQ(box->exact_y, std::trunc(from.exact_y - 180));
        EXPECT_EQ(clock(), 446.0);
        // The box and the actors are cleared so that the second case finds its own box and its own
        // first actor, not leftovers of this one.
        const_cast<Sprite*>(box)->destroy();
        each_instance(frames, kDemoList, [](FrameObject& a) { a.destroy(); });
        frames.commit_new_instances();
    }
}

TEST_F(BoatTest, TheDepartureFadesAndMovesToHouseRoom3) {
    arm(1);
    tick();
    tick_until(506);
    each_instance<Sprite>(frames, kEffectsList, [](Sprite& e) {
        if (value(e, kEffectsType) == kBlackOverlayType) {
            EXPECT_EQ(e.blend_color.a, 255);
            EXPECT_EQ(e.get_scaled_width(), 1024.0f);
        }
    });
    EXPECT_EQ(count(kHudItemList), 0) << "the prompt goes with the fade";
    tick_until(521);
    EXPECT_EQ(string(*controller, kLevelControllerStrTransition), "99,house,3+,1,0");
    EXPECT_EQ(value(*view, kReferenceRoomScene), 0.0);
    EXPECT_FALSE(flag(frames, LevelFlag::kRoomScenes));
}

TEST_F(BoatTest, ASkippedDepartureReturnsToTheRoomAndStartsNothingAgain) {
    // Progress starts at 14 so that the 15 expected below shows a single step made by the skip.
    progress(frames).insert(kVillage17, 14);
    arm(1);
    tick();
    tick_until(100);
    Sprite* prompt = first_instance_where<Sprite>(frames, kHudItemList, value_equals(kHudItemKind, kHudKindSkipPrompt));
    ASSERT_NE(prompt, nullptr);
    set_value(*prompt, kHudItemConfirmed, 1);
    // Pausing the channel by hand makes a restart visible: if the skip played the sea sound again,
    // the channel would be running at the check below.
    AudioManager::pause_channel(0);
    tick();
    EXPECT_EQ(string(*controller, kLevelControllerStrTransition), "99,blocky,13+,1,1");
    EXPECT_EQ(progress(frames).number(kVillage17), 15.0);
    EXPECT_EQ(clock(), 0.0);
    EXPECT_EQ(count(kPartList), 2) << "no second boat";
    EXPECT_FALSE(AudioManager::is_channel_playing(0)) << "the sea sound is not started again";
    EXPECT_FALSE(flag(frames, LevelFlag::kRoomScenes));
}

TEST_F(BoatTest, RidersSitOnTheRimAtThePiecesAngleAndStayWithoutARiderPiece) {
    arm(2);
    tick();
    tick();
    const Sprite* piece = rider_piece();
    ASSERT_NE(piece, nullptr);
    struct Rider {
        int list;
        double offset;
        double radius;
    };
    for (const Rider& r : {Rider{type_list("N_Pola"), 147, 280}, Rider{type_list("N_Vonn"), 136, 220}}) {
        const Sprite& rider = first_sprite(frames, r.list);
        // The rider lies on a circle around the piece, at the piece's angle less a fixed offset.
        // With the piece at 0 degrees, offset 147 and radius 280 give about -234.8 in x and -152.5
        // in y, so the rider turns with the boat.
        const double a = (piece->get_angle() - r.offset) * M_PI / 180;
        EXPECT_NEAR(rider.exact_x, std::trunc(piece->exact_x + std::cos(a) * r.radius), 1.0);
        EXPECT_NEAR(rider.exact_y, std::trunc(piece->exact_y + std::sin(a) * r.radius), 1.0);
    }
    const Sprite& pola = first_sprite(frames, type_list("N_Pola"));
    const double x = pola.exact_x;
    const double y = pola.exact_y;
    // Renumbering the pieces leaves the scene without a rider piece to follow, and the rider must
    // then keep its last position.
    each_instance(frames, kPartList, [](FrameObject& p) { set_value(p, kBoatPieceNumber, 3); });
    tick();
    EXPECT_EQ(pola.exact_x, x);
    EXPECT_EQ(pola.exact_y, y);
}

TEST_F(BoatTest, TheFallFadesTheSeaSoundByTheSettingsAndPausesItAtTheEnd) {
    settings(frames).insert(kSetting3, 4);  // effects 15 dB down
    progress(frames).insert(kNight, 1);
    AudioManager::play_sample(56, 0, 1);
    AudioManager::resume_channel(0);
    // The sound is started here by the test, and -3 serves as a marker: as long as it reads back
    // unchanged, the scene has not yet touched the volume.
    AudioManager::set_channel_volume(0, -3);
    arm(2);
    tick();
    EXPECT_EQ(value(*view_camera, kScrollMode), 0.0);
    tick_until(100);
    EXPECT_FALSE(first_sprite(frames, kMinaList).is_visible()) << "the companion is under water";
    tick_until(300);
    EXPECT_EQ(AudioManager::channels[0].volume_db, -3.0) << "the sea keeps its volume until the fade";
    tick_until(350);
    set_clock(400);
    tick();
    // The fade and the settings add up in decibels: 1 less 55 / 5 = 11 gives -10, and the 15 from
    // the settings bring it to -25.
    EXPECT_DOUBLE_EQ(AudioManager::channels[0].volume_db, 1 - 55.0 / 5 - 15);
    each_instance<Sprite>(frames, kEffectsList, [](Sprite& e) {
        if (value(e, kEffectsType) == kBlackOverlayType) {
            EXPECT_EQ(e.blend_color.a, 0) << "clear until 455";
        }
    });
    EXPECT_TRUE(AudioManager::is_channel_playing(0));
    tick_until(581);
    EXPECT_FALSE(AudioManager::is_channel_playing(0));
    EXPECT_EQ(progress(frames).number(kNight), 0.0);
    EXPECT_EQ(string(*controller, kLevelControllerStrTransition), "99,desert,2+,1,1");
    EXPECT_FALSE(flag(frames, LevelFlag::kRoomScenes));
}

}  // namespace blocky_13_boat_test
