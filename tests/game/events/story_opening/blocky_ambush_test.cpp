/*
 * Checks two scenes of the blocky room: an ambush that places one enemy, and an actor who reaches
 * out, walks off and is marked for removal. Both are steered by numbers in the progress store
 * together with the player's position, so each test sets those, ticks and reads the store, the
 * sprites and the sound channels. The last test covers the armour, whose tint and step sounds
 * depend on actor 11 being in the room.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/audio_manager.h"
#include "game/definitions/values/demo.h"
#include "game/definitions/values/n_hazardarmor.h"
#include "game/definitions/values/npc.h"
#include "game/definitions/values/object233.h"
#include "game/events/story_opening/story_opening.h"
#include "game/events/level/routines.h"
#include "tests/game/events/story_opening/blocky_room_fixture.h"

namespace blocky_ambush_test {

constexpr int kStepSound = 74;

class AmbushFixture : public BlockyRoomFixture {
protected:
    // The level is entered before anything else, as the settings after it belong to the running
    // room. The player starts at 5000, east of the ambush's limit and of the reach's spot, so
    // neither begins until a test moves him.
    AmbushFixture() {
        enter_blocky_room("4+", {{kHazardArmorList, {level_frame::placeholder_animation("Walk", 12, 0, -1)}},
                                 {kDemoList,
                                  {level_frame::placeholder_animation("Outreach", 6, 0, 1),
                                   level_frame::placeholder_animation("Walk", 6, 0, -1)}}});
        frames.level_group_flags.fill(1);
        init_parameter_keys(frames);  // the parameter strings' working keys
        working(frames).insert(kBaseFxVolume, 9);
        sounds.add_sound(kStepSound);
        player_controller(frames).set_position(5000, 100);
    }
    // Actors share one list and are told apart by kDemoId alone, so a test can place several and
    // check that the story picks the right one.
    Sprite& actor(double id, int x = 2000) {
        Sprite& a = place(kDemoList, x, 900);
        set_value(a, kDemoId, id);
        return a;
    }
    static int step_sounds() {
        int n = 0;
        // A channel stores its sound counted from 0, hence the minus one: sound 74 is held as 73.
        // The voice is checked first so that a channel without one is not counted.
        for (const Channel& c : AudioManager::channels) n += c.voice != nullptr && c.sound == kStepSound - 1 ? 1 : 0;
        return n;
    }
    level_frame::TestSoundBank sounds;
};

struct AmbushCase {
    // False leaves the progress entry out altogether, which is not the same as a state of 0; the
    // state is then ignored.
    bool key;
    double state;
    int player_x;
    bool springs;
};

class AmbushTest : public ::testing::TestWithParam<AmbushCase>, public AmbushFixture {};

TEST_P(AmbushTest, TheAmbushSpringsOnceWhileRoadblock70IsUntouchedAndThePlayerWestOfIt) {
    const AmbushCase& c = GetParam();
    if (c.key) p.insert(kRoadblock70Open, c.state);
    p.insert(kHelpProgress, 0);
    player_controller(frames).set_x(c.player_x);
    tick();
    const std::vector<Sprite*> enemies = made(kNpcList);
    ASSERT_EQ(enemies.size(), c.springs ? 1u : 0u);
    // When no ambush is due there is no enemy to read, and the checks below would index an empty
    // list.
    if (!c.springs) return;
    EXPECT_EQ(p.number(kRoadblock70Open), 1);
    EXPECT_EQ(p.number(kHelpProgress), 7);
    EXPECT_EQ(enemies[0]->get_x(), 4354);
    EXPECT_EQ(enemies[0]->get_y(), 960);
    EXPECT_EQ(layer_index_of(*enemies[0]), kLayerSprites);
    EXPECT_EQ(value(*enemies[0], kNpcType), 4);
    EXPECT_EQ(value(*enemies[0], kNpcDirection), 1);
    EXPECT_EQ(string(*enemies[0], kNpcStrData), "1");
    // The player has not moved, so what holds back a second enemy is the roadblock's number, now 1
    // instead of 0.
    tick();
    EXPECT_EQ(made(kNpcList).size(), 1u) << "once";
}

INSTANTIATE_TEST_SUITE_P(Cases, AmbushTest,
                         ::testing::Values(AmbushCase{true, 0, 4604, true}, AmbushCase{true, 0, 4605, false},
                                           AmbushCase{true, 1, 0, false}, AmbushCase{false, 0, 0, false}));

class ReachTest : public ::testing::Test, public AmbushFixture {};

TEST_F(ReachTest, TheReachStartsFromTheExactPositionAndTheActorWalksOffAndGoes) {
    Sprite& reacher = actor(11);
    // A bystander in the same list; its animation, saved here, must be unchanged after the reach,
    // which belongs to actor 11.
    Sprite& other = actor(3);
    const std::string others_animation = string(other, kDemoStrAnimation);
    p.insert(kPetraOut, 2);
    p.insert(kHazardArmor, 1);
    sounds.hear(frames, {82});
    set_global(frames, kGlobalPanDivisor, 1);  // a sound asked for off 0 is panned
    // Two near misses come first, one pixel off in x and then one in y, so each coordinate is
    // shown to matter by itself.
    player_controller(frames).set_position(2929, 1040);
    tick();
    EXPECT_EQ(p.number(kPetraOut), 2) << "one pixel east";
    player_controller(frames).set_position(2928, 1039);
    tick();
    EXPECT_EQ(p.number(kPetraOut), 2) << "one pixel high";
    player_controller(frames).set_position(2928, 1040);
    EXPECT_EQ(level_frame::TestSoundBank::heard(82), level_frame::TestSoundBank::Heard{});
    tick();
    EXPECT_EQ(p.number(kPetraOut), 3);
    EXPECT_EQ(level_frame::TestSoundBank::heard(82), (level_frame::TestSoundBank::Heard{82, 1.4, -8})) << "the reach";
    EXPECT_EQ(level_frame::TestSoundBank::pans(), std::vector<double>{sound_pan(frames, reacher.get_x())})
        << "from the reaching actor";
    EXPECT_FALSE(p.has(kHazardArmor));
    EXPECT_EQ(string(reacher, kDemoStrAnimation), "Outreach");
    EXPECT_EQ(value(reacher, kDemoAnimStart), 4);
    EXPECT_EQ(value(reacher, kDemoAnimEnd), 4);
    EXPECT_EQ(value(reacher, kDemoVariable), 2) << "set to 1, then counting from this tick";
    EXPECT_EQ(string(other, kDemoStrAnimation), others_animation);

    // The counter goes up by one a tick and its value picks the phase. From 14.5 it passes the end
    // of the reach and jumps to 50, where the walk starts; the next tick gives 51. From 149.5 it
    // passes the end of the walk, and the actor is marked for removal.
    set_value(reacher, kDemoVariable, 14.5);
    tick();
    EXPECT_EQ(value(reacher, kDemoVariable), 50);
    EXPECT_EQ(string(reacher, kDemoStrAnimation), "Walk");
    EXPECT_EQ(value(reacher, kDemoSpeedX), 380);
    EXPECT_EQ(value(reacher, kDemoAnimSpeed), 18);
    tick();
    EXPECT_EQ(value(reacher, kDemoVariable), 51);
    EXPECT_EQ(value(reacher, kDemoDestroy), 0);
    set_value(reacher, kDemoVariable, 149.5);
    tick();
    EXPECT_EQ(value(reacher, kDemoDestroy), 1);
}

TEST_F(ReachTest, WithoutActor11NoTintAndNoSteps) {
    Sprite& armour = place(kHazardArmorList, 600, 900);
    armour.set_animation("Walk");
    armour.force_frame(5);
    armour.blend_color.r = 200;
    level_frame::TestSoundBank::effects_at_full_volume(frames);
    tick();
    EXPECT_EQ(armour.blend_color.r, 200);
    EXPECT_EQ(step_sounds(), 0);

    // The armour has stood on frame 5 for a tick already, yet its step still sounds once the actor
    // is there. So a frame seen without actor 11 must not be counted as a step already made.
    actor(11);
    tick();
    EXPECT_EQ(armour.blend_color.r, 127);
    EXPECT_EQ(step_sounds(), 1);
    EXPECT_EQ(level_frame::TestSoundBank::heard(kStepSound), (level_frame::TestSoundBank::Heard{kStepSound, 1.85, -4}));
    level_frame::TestSoundBank::reset_channels();
    tick();
    EXPECT_EQ(step_sounds(), 0) << "held on frame 5";
}

}  // namespace blocky_ambush_test
