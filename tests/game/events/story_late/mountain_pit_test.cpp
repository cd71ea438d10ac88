#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "audio/audio_manager.h"
#include "game/definitions/values/object246.h"
#include "game/definitions/values/object69.h"
#include "game/definitions/values/object89.h"
#include "game/definitions/values/scroll.h"
#include "mountain_fixture.h"

namespace mountain_pit_test {

class PitTest : public mountain_fixture::MountainTest {
protected:
    PitTest() { in_room("43+"); }
    void clock_at(double t) {
        w.remove(kCutscene);
        w.insert(kCutscene, t);
    }
    Sprite* pit_floor() {
        return first_instance_where(frames, kSolidBlockList, value_equals(kSolidBlockTag, kSolidBlockPoundFloor));
    }
};

// The first entry saves, writes the pit's keys, loads and starts its scenes,
// switches the Omega sequence on, keeps channel 2 and builds the floor and
// its backdrop; a later entry does none of it.
TEST_F(PitTest, TheFirstEntrySetsThePitUpOnce) {
    level_frame::TestSoundBank bank;
    p.insert_text(kParty, "3");
    set_global(frames, kGlobalSaveSlot, 4);
    entering("43+");
    tick();
    EXPECT_EQ(global(frames, kGlobalSaveSlot), -1);
    EXPECT_TRUE(std::filesystem::exists("data/point"));
    EXPECT_EQ(p.number(kOmegaControllerFlag), 1);
    EXPECT_EQ(p.number(kPitBat), 1);
    EXPECT_EQ(p.text(kParty), "");
    EXPECT_TRUE(w.has(kMakeController));
    EXPECT_TRUE(scene_loaded("mountain_pit")) << log;
    EXPECT_TRUE(scene_loaded("mountain_pit2"));
    EXPECT_TRUE(cutscene_started(1));
    EXPECT_TRUE(flag(frames, LevelFlag::kOmegaSequence));
    EXPECT_TRUE(AudioManager::channels[2].locked);

    const std::vector<Sprite*> floors = made(kSolidBlockList);
    ASSERT_EQ(floors.size(), 1u);
    const Sprite& floor = *floors[0];
    EXPECT_EQ(layer_index_of(floor), kLayerCollisions);
    EXPECT_EQ(value(floor, kSolidBlockTag), 66);
    EXPECT_EQ(value(floor, kSolidBlockWorkX), 0);
    EXPECT_EQ(value(floor, kSolidBlockWorkY), 1274);
    EXPECT_EQ(floor.get_width(), 1280) << "the room across";
    EXPECT_EQ(floor.get_height(), 64);
    const std::vector<Sprite*> backdrops = made(kEffectsList);
    ASSERT_EQ(backdrops.size(), 1u);
    EXPECT_EQ(value(*backdrops[0], kEffectsType), -823);
    EXPECT_TRUE(backdrops[0]->is_animation("Default2"));
    EXPECT_EQ(backdrops[0]->get_frame(), 73);
    EXPECT_EQ(layer_index_of(*backdrops[0]), kLayerSprites);
    EXPECT_EQ(backdrops[0]->get_x(), 640);
    EXPECT_EQ(backdrops[0]->get_y(), 1274);

    frames.commit_new_instances();
    std::filesystem::remove("data/point");
    set_global(frames, kGlobalSaveSlot, 4);
    w.remove(kCutsceneNo);
    entering("43+");
    tick();
    EXPECT_EQ(global(frames, kGlobalSaveSlot), 4);
    EXPECT_FALSE(std::filesystem::exists("data/point"));
    EXPECT_FALSE(scene_loaded("mountain_pit"));
    EXPECT_FALSE(w.has(kCutsceneNo));
    EXPECT_TRUE(made(kSolidBlockList).empty());
    EXPECT_TRUE(made(kEffectsList).empty());
}

// The answers are kept whole and the scene's guards and signals run only
// while "accept_royal2" exists; an absent "accept_royal" stays absent.
TEST_F(PitTest, GuardsAndSignalsRunOnlyWhileTheSecondAnswerExists) {
    w.insert(kBuum2, 0);
    Sprite& part = place(kPartList);
    level_frame::TestSoundBank sounds;
    sounds.hear(frames, {15});
    set_global(frames, kGlobalDialogueEvent, 1854);
    set_global(frames, kGlobalPanDivisor, 1);
    tick();
    EXPECT_TRUE(w.has(kBuum2));
    EXPECT_EQ(value(camera(frames), kScrollShake), 0);
    EXPECT_EQ(level_frame::TestSoundBank::heard(), level_frame::Sounds{});
    p.insert_text(kAcceptRoyal2, "1.7");
    tick();
    EXPECT_EQ(value(camera(frames), kScrollShake), 10) << "the jolt's line";
    EXPECT_EQ(level_frame::TestSoundBank::heard(), (level_frame::Sounds{{15, 1.5, 0}}));
    EXPECT_EQ(level_frame::TestSoundBank::pans(), (std::vector<double>{0})) << "asked for at x 0";
    EXPECT_FALSE(w.has(kBuum2));
    EXPECT_EQ(value(part, kOmegaTurn), -5);
    EXPECT_EQ(p.number(kAcceptRoyal2), 1);
    EXPECT_EQ(p.text(kAcceptRoyal2), "") << "stored back as a number";
    EXPECT_FALSE(p.has(kAcceptRoyal));
}

// While the opening runs (clock in (10, 118)), the player over safe ground
// that its feet reach 8 px lower moves the scene to 118, and stays where it
// was; ground further down, or a clock outside the opening, changes nothing.
TEST_F(PitTest, TheGroundProbeLeavesThePlayerWhereItWas) {
    p.insert(kAcceptRoyal2, 1);
    w.insert(kSkipMark, -1);
    Sprite& player_box = player();
    player_box.set_position(300, 500.25);
    set_value(player_box, kMotherAir, 1);
    Sprite& ground = place(kObstacleList, 300, 0);
    // The ground's top this far below the player's box.
    const auto gap_below = [&](int gap) {
        ground.set_y(ground.get_y() + (player_box.get_box_edge(3) + gap - ground.get_box_edge(1)));
    };
    struct Case {
        double clock;
        int gap;
        double after;
    };
    for (const Case& c : {Case{50, 12, 50}, Case{10, 4, 10}, Case{118, 4, 118}, Case{50, 4, 118}}) {
        SCOPED_TRACE(c.clock);
        gap_below(c.gap);
        clock_at(c.clock);
        tick();
        EXPECT_EQ(w.number(kCutscene), c.after);
        EXPECT_EQ(player_box.exact_y, 500.25);
        EXPECT_EQ(player_box.exact_x, 300);
    }
    // Landed: the opening ends whatever lies below.
    gap_below(100);
    set_value(player_box, kMotherAir, 0);
    clock_at(60);
    tick();
    EXPECT_EQ(w.number(kCutscene), 118);
    EXPECT_EQ(w.number(kSkipMark), 118);
}

// Before the scene's clock reaches 900 the player's "Thump Sit" goes no
// further than frame 9.
TEST_F(PitTest, TheSitIsHeldOnFrame9Until900) {
    p.insert(kAcceptRoyal2, 1);
    Sprite& robin = player_sprite(frames);
    robin.set_animation("Thump Sit");
    struct Case {
        double clock;
        int frame, shown;
    };
    for (const Case& c : {Case{899, 10, 9}, Case{899, 9, 9}, Case{899, 8, 8}, Case{900, 10, 10}}) {
        clock_at(c.clock);
        robin.force_frame(c.frame);
        tick();
        EXPECT_EQ(robin.get_frame(), c.shown) << c.clock << " " << c.frame;
    }
}

// "buum" and "alarm" go either way; their sounds start only while
// "basefx_vol" is above 0, each on its own channel.
TEST_F(PitTest, TheCueSoundsPlayOnlyWithSoundEffectsOn) {
    level_frame::TestSoundBank bank;
    bank.add_sound(33);
    bank.add_sound(39);
    p.insert(kAcceptRoyal2, 1);
    w.insert(kBehave2, 2);
    settings(frames).insert(kSetting3, 4);
    Sprite& part = place(kPartList);
    for (const double volume : {0.0, 5.0}) {
        SCOPED_TRACE(volume);
        level_frame::TestSoundBank::reset_channels();
        w.remove(kBaseFxVolume);
        if (volume > 0) w.insert(kBaseFxVolume, volume);
        w.insert(kBuum, 0);
        w.insert(kAlarm, 0);
        tint_with(part, Color{1, 2, 3, 255});
        tick();
        EXPECT_FALSE(w.has(kBuum));
        EXPECT_EQ((std::vector<int>{part.blend_color.r, part.blend_color.g, part.blend_color.b}), (std::vector<int>{255, 255, 255})) << "the boss's parts shown untinted";
        EXPECT_FALSE(w.has(kAlarm));
        EXPECT_EQ(bank.channel_of(33), volume > 0 ? 47 : -1);
        EXPECT_EQ(bank.channel_of(39), volume > 0 ? 46 : -1);
    }
    EXPECT_DOUBLE_EQ(AudioManager::channels[47].frequency, 0.8);
    EXPECT_DOUBLE_EQ(AudioManager::channels[46].frequency, 0.75);
    // Effects at level 4 of 9: 15 dB below the base volume.
    EXPECT_DOUBLE_EQ(AudioManager::channels[47].volume_db, -24);
    EXPECT_DOUBLE_EQ(AudioManager::channels[46].volume_db, -19);
}

// "alarm2" from -50 flashes first after 50 ticks of play, then every 50;
// a paused game neither advances it nor flashes. A flash is red over the
// view from its corner (the reference object) on the back layer, 40
// percent fading by 90.
TEST_F(PitTest, TheAlarmFlashesEveryFiftyTicksOfPlay) {
    p.insert(kAcceptRoyal2, 1);
    w.insert(kBehave2, 2);
    w.insert(kAlarm2, -50);
    reference_object(frames).set_position(320, 140);
    std::vector<int> flashes;
    for (int t = 1; t <= 100; ++t) {
        const std::vector<Sprite*> made_now = step_made(kEffectsList);
        if (made_now.empty()) continue;
        flashes.push_back(t);
        ASSERT_EQ(made_now.size(), 1u);
        const Sprite& e = *made_now[0];
        EXPECT_EQ(e.get_x(), 320);
        EXPECT_EQ(e.get_y(), 140);
        EXPECT_EQ(layer_index_of(e), kLayerBack);
        EXPECT_EQ(value(e, kEffectsType), 16);
        EXPECT_EQ(e.get_frame(), 23);
        EXPECT_EQ(e.get_width(), 1280);
        EXPECT_EQ(e.get_height(), 720);
        EXPECT_EQ((std::vector<int>{e.blend_color.r, e.blend_color.g, e.blend_color.b, e.blend_color.a}),
                  (std::vector<int>{255, 0, 0, 102}))
            << "red, opacity 40";
        EXPECT_EQ(value(e, kEffectsOpacity), 40);
        EXPECT_EQ(value(e, kEffectsSubOpacity), 90);
    }
    EXPECT_EQ(flashes, (std::vector<int>{50, 100}));
    set_global(frames, kGlobalPause, 1);
    const double held = w.number(kAlarm2);
    for (int t = 0; t < 60; ++t) EXPECT_TRUE(step_made(kEffectsList).empty());
    EXPECT_EQ(w.number(kAlarm2), held);
}

// The camera's bottom is held at 1010 in the pit.
TEST_F(PitTest, TheCameraBottomIsCapped) {
    for (const double bottom : {2000.0, 1010.0, 600.0}) {
        set_value(camera(frames), kScrollBottom, bottom);
        tick();
        EXPECT_EQ(value(camera(frames), kScrollBottom), bottom > 1010 ? 1010 : bottom);
    }
}

}  // namespace mountain_pit_test
