/*
 * Checks the Effects that hang over a character: warnings (type 3), plain markers (-788) and pulse
 * markers (type 9). They look for the NPC whose kNpcId equals their kEffectsMoveDir, sit 1.5 of
 * its heights above it, and stay where they are when there is none. A warning with the "Warning"
 * animation rides over the player instead. Warnings also play a script of squash, rise, wait and
 * fade that is chosen by their age, and sound once, which they record in kEffectsVariable.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game/definitions/values/npc.h"
#include "game/events/level_objects/level_object_groups.h"
#include "level_objects_test_support.h"
#include "support/work_deadline.h"

namespace character_markers_test {

using level_objects_test::LevelObjectsFixture;

class MarkerTest : public LevelObjectsFixture {
public:
    MarkerTest() {
        sounds.add_sound(42);
        sounds.add_sound(119);
        working(frames).insert(kBaseFxVolume, 9);
    }
    Sprite& npc(double x, double y, double id, double health = 10) {
        Sprite& n = place(kNpcList, x, y);
        // Puts the markers 60 pixels above the NPC, 1.5 times 40, which the expected y values
        // count on.
        n.set_height(40);
        set_value(n, kNpcId, id);
        set_value(n, kNpcHealth, health);
        return n;
    }
    // A warning past its first tick, so that only following and sound act.
    Sprite& warning(double npc_id, double variable, double life = 20) {
        Sprite& w = effect(3, 100, 100);
        set_value(w, kEffectsMoveDir, npc_id);
        set_value(w, kEffectsVariable, variable);
        set_value(w, kEffectsLife, life);
        return w;
    }
    void run(double type, void (*group)(Frames&)) {
        select_where(frames, kEffectsList, value_equals(kEffectsType, type), [&] { group(frames); });
    }
    static int channel_of(int sound) { return level_frame::TestSoundBank::channel_of(sound); }
    level_frame::TestSoundBank sounds;
};

TEST_F(MarkerTest, AWarningFollowsItsNpcByIdSoundsOnceAndGoesWhenItHasNoHealth) {
    struct Case {
        const char* name;
        double variable;
        bool npc_there;
        double health;
        bool follows, sounds, destroyed;
    };
    // The variable works as a state: 0 is idle, 1 is due to sound, 2 has sounded. A warning
    // without an NPC still goes from 1 to 2, and one whose NPC has no health follows and sounds in
    // the same tick in which it is destroyed.
    const Case cases[] = {
        {"found", 1, true, 10, true, true, false},
        {"not found: sounds all the same", 1, false, 10, false, true, false},
        {"already sounded", 2, true, 10, true, false, false},
        {"variable 0 neither follows nor sounds", 0, true, 10, false, false, false},
        {"its NPC has no health", 1, true, 0, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        level_frame::TestSoundBank::reset_channels();
        // With no match wanted, an NPC of another id is still there, so the search has to fail on
        // the id and not on an empty list.
        npc(300, 500, c.npc_there ? 7 : 8, c.health);
        Sprite& w = warning(7, c.variable);
        run(3, update_warning_pops);
        EXPECT_EQ(w.exact_x, c.follows ? 300 : 100);
        // Placed 1.5 heights above its NPC, then risen by nothing (life 20).
        EXPECT_EQ(w.exact_y, c.follows ? 500 - 60 : 100);
        EXPECT_EQ(channel_of(42), c.sounds ? 54 : -1);
        EXPECT_EQ(value(w, kEffectsVariable), c.sounds ? 2 : c.variable);
        EXPECT_EQ(destroyed(w), c.destroyed);
        each_instance(frames, kEffectsList, [](Sprite& s) { s.destroy(); });
        // The cases reuse id 7 and the first NPC of an id wins, so one left over would be followed
        // in the next case.
        each_instance(frames, kNpcList, [](Sprite& s) { s.destroy(); });
        next_tick();
    }
}

// A crowd of warnings: each follows its own NPC, the first of that id in
// list order, and only the one whose NPC has no health goes.
TEST_F(MarkerTest, EachWarningOfACrowdFollowsItsOwnNpc) {
    npc(300, 500, 7);
    npc(600, 500, 8, 0);
    npc(900, 500, 7);
    npc(1200, 500, 9);
    // The warnings are made in another order than their NPCs, so pairing the two lists by position
    // would give wrong places. Two NPCs have id 7, and the one at 300 comes first.
    Sprite& first = warning(9, 2);
    Sprite& second = warning(7, 2);
    Sprite& third = warning(8, 2);
    run(3, update_warning_pops);
    EXPECT_EQ(first.exact_x, 1200);
    EXPECT_EQ(second.exact_x, 300);
    EXPECT_EQ(third.exact_x, 600);
    EXPECT_FALSE(destroyed(first));
    EXPECT_FALSE(destroyed(second));
    EXPECT_TRUE(destroyed(third));
}

// 60,000 NPCs that all noticed the player, each with its warning: each
// warning selected its NPC from the whole list and saved it again to test
// its health (some 60,000 x 60,000 x 5 steps: a minute); one index of the
// NPC list for the pass ends the tick well under the deadline.
TEST_F(MarkerTest, ACrowdOfWarningsEndsItsTick) {
    constexpr int kCrowd = 60000;
    for (int i = 0; i < kCrowd; ++i) {
        npc(300, 500, 1000 + i);
        warning(1000 + i, 2);
    }
    next_tick();
    work_deadline::ends_in_time([&] { run(3, update_warning_pops); });
    int followed = 0;
    // Warnings start at x 100, so 300 shows that the NPC was found.
    each_instance(frames, kEffectsList, [&](Sprite& w) { followed += w.exact_x == 300 ? 1 : 0; });
    EXPECT_EQ(followed, kCrowd);
}

// Two lost warnings due in one tick make one sound: the channel's voice is
// started once, which the sound's voice count shows.
TEST_F(MarkerTest, LostWarningsDueTogetherSoundOnceAndSetBothSounded) {
    Sprite& a = warning(7, 1);
    Sprite& b = warning(8, 1);
    int started = 0;
    run(3, update_warning_pops);
    for (const Channel& channel : AudioManager::channels) started += channel.voice != nullptr ? 1 : 0;
    EXPECT_EQ(started, 1);
    EXPECT_EQ(value(a, kEffectsVariable), 2);
    EXPECT_EQ(value(b, kEffectsVariable), 2);
}

TEST_F(MarkerTest, APlayerWarningRidesOverThePlayerAndSoundsItsOwnSample) {
    // The player is 64 high here, so the warning belongs 96 above, again 1.5 heights.
    Sprite& mother = player_controller(frames);
    mother.set_position(640, 400);
    mother.set_height(64);
    Sprite& w = warning(0, 1);
    w.set_animation("Warning");
    run(3, update_warning_pops);
    EXPECT_EQ(w.exact_x, 640);
    EXPECT_EQ(w.exact_y, 400 - 96);
    EXPECT_NE(channel_of(119), -1);
    EXPECT_EQ(channel_of(42), -1);
    EXPECT_EQ(value(w, kEffectsVariable), 2);
    // Clears the voice of the first run; a voice on 119 after the next one could then only be a
    // second start.
    level_frame::TestSoundBank::reset_channels();
    mother.set_position(700, 400);
    run(3, update_warning_pops);
    EXPECT_EQ(w.exact_x, 700) << "follows whatever its variable";
    EXPECT_EQ(channel_of(119), -1) << "once";
}

TEST_F(MarkerTest, AWarningsScriptSquashesStretchesHoldsRisesWaitsAndFades) {
    struct Case {
        const char* name;
        double life, hold;
        float width, height;  // before
        float width_after, height_after;
        double rise;  // pixels up
        double life_after, hold_after, fade;
    };
    const double t = 1.0 / 60;
    // The group does not age the warning, so the age stays as set in all rows but the hold. There,
    // 75 goes back to 70 and the hold drops from 30 to 29, which keeps the script waiting in that
    // stretch until the hold is used up. One tick of 1500 a second is 25 pixels, so stretching
    // turns 64 by 10 into 39 by 35.
    const Case cases[] = {
        {"first tick: squashed", 0, 0, 32, 32, 64, 6.4f, 75 * t, 0, 0, 0},
        {"stretching", 2, 0, 64, 10, static_cast<float>(64 - 1500 * t), static_cast<float>(10 + 1500 * t), 75 * t, 2,
         0, 0},
        {"squashing back", 6, 0, 40, 40, static_cast<float>(40 + 250 * t), static_cast<float>(40 - 500 * t), 75 * t,
         6, 0, 0},
        {"held at twice the image", 10, 0, 40, 40, 64, 64, 75 * t, 10, 0, 0},
        {"rising slowly", 14, 0, 64, 64, 64, 64, 25 * t, 14, 0, 0},
        {"waiting at 70", 75, 30, 64, 64, 64, 64, 0, 70, 29, 0},
        {"no wait without a hold", 75, 0, 64, 64, 64, 64, 0, 75, 0, 0},
        {"fading from 80", 80, 30, 64, 64, 64, 64, 0, 80, 30, 900},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Variable 0 keeps the warning from following or sounding, so the script alone moves it
        // from y 100.
        Sprite& w = warning(0, 0, c.life);
        set_value(w, kEffectsVariable9, c.hold);
        w.set_width(c.width);
        w.set_height(c.height);
        run(3, update_warning_pops);
        EXPECT_NEAR(w.get_scaled_width(), c.width_after, 1e-3);
        EXPECT_NEAR(w.get_scaled_height(), c.height_after, 1e-3);
        EXPECT_NEAR(w.exact_y, 100 - c.rise, 1e-9);
        EXPECT_NEAR(value(w, kEffectsLife), c.life_after, 1e-9);
        EXPECT_NEAR(value(w, kEffectsVariable9), c.hold_after, 1e-9);
        EXPECT_EQ(value(w, kEffectsSubOpacity), c.fade);
        w.destroy();
        next_tick();
    }
}

TEST_F(MarkerTest, MarkersSitOverTheirNpcAndStayWhenItIsGone) {
    npc(300, 500, 4);
    Sprite& marker = effect(-788, 10, 20);
    set_value(marker, kEffectsMoveDir, 4);
    // No NPC has id 5, so this one must keep its place.
    Sprite& lost = effect(-788, 10, 20);
    set_value(lost, kEffectsMoveDir, 5);
    each_selected_counted(frames, frames.list(kEffectsList), [&](Sprite& m) { follow_marked_npc(frames, m); });
    EXPECT_EQ(marker.exact_x, 300);
    EXPECT_EQ(marker.exact_y, 440);
    EXPECT_EQ(lost.exact_x, 10);
    EXPECT_EQ(lost.exact_y, 20);
}

TEST_F(MarkerTest, APulseMarkerFollowsAndBreathesInWidthAroundTwiceItsImage) {
    npc(300, 500, 4);
    npc(700, 200, 6);
    Sprite& marker = effect(9, 10, 20);
    set_value(marker, kEffectsMoveDir, 4);
    set_value(marker, kEffectsVariable, 350);
    // Each marker of the pass over its own NPC; one whose NPC is gone stays.
    Sprite& other = effect(9, 10, 20);
    set_value(other, kEffectsMoveDir, 6);
    Sprite& lost = effect(9, 10, 20);
    set_value(lost, kEffectsMoveDir, 5);
    run(9, update_npc_pulse_markers);
    EXPECT_EQ(marker.exact_x, 300);
    EXPECT_EQ(marker.exact_y, 440);
    EXPECT_EQ(other.exact_x, 700);
    EXPECT_EQ(other.exact_y, 140);
    EXPECT_EQ(lost.exact_x, 10);
    EXPECT_EQ(lost.exact_y, 20);
    // 750 a second is 12.5 a tick: 350 becomes 362.5 and wraps to 2.5 degrees. The divisor below
    // turns degrees into radians, and the width comes to about 64.26.
    const double phase = 350 + 750.0 / 60 - 360;
    EXPECT_NEAR(value(marker, kEffectsVariable), phase, 1e-9);
    EXPECT_NEAR(marker.get_scaled_width(), 64 + 6 * std::sin(phase / 57.29577951308232), 1e-4);
    EXPECT_FLOAT_EQ(marker.get_scaled_height(), marker.get_scaled_width());
}

}  // namespace character_markers_test
