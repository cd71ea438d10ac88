/*
 * Checks how an electric trap sets itself up, cycles between live and off, and is removed. Each
 * test builds traps from comma-separated tokens, runs ticks, and reads the results from the trap's
 * values, the bolt effects linked to it, the progress record and the test sound bank. A trap is
 * set up in a tick after it is made, so the tests tick once before they look for bolts, set a
 * signal or change a countdown. Signals travel through a string on the player, which the traps
 * consume in a later tick.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/audio_manager.h"
#include "game/definitions/values/object162.h"
#include "mechanics_test_support.h"

namespace electric_traps_test {

using level_frame::TestSoundBank;
using mechanics_test::MechanicsTest;

constexpr double kBolt = 24;
constexpr int kSignalSound = 62;

// The room set here becomes part of the progress key the tests look up, "electric_trap_isi_3+_"
// and the trap's number. The player stands far from the traps, which are placed at x 1000.
class TrapTest : public MechanicsTest {
protected:
    TrapTest() {
        put_player(3000, 3000);
        set_room("isi", "3+");
        frames.working().insert_double("basefx_vol", 1);
        sounds.add_sound(kSignalSound);
    }
    // Tokens: id, undrawn, (unread), dark time, live time, start phase.
    Sprite& trap(const std::string& tokens, float width = 200, float angle = 0, int x = 1000, int y = 400) {
        Sprite& t = mechanic(kKindElectricTrap, x, y, tokens);
        t.set_width(width);
        t.set_angle(angle);
        return t;
    }
    // Bolts are matched by the trap's own object id, not by the number in its tokens, so two traps
    // sharing number 5 still have separate bolts. The set-up test relies on the order returned
    // here.
    std::vector<Sprite*> bolts_of(const Sprite& t) {
        std::vector<Sprite*> out;
        for (Sprite* e : with_value(kEffectsList, kEffectsType, kBolt)) {
            if (value(*e, kEffectsVariable) == value(t, kObject162Id)) out.push_back(e);
        }
        return out;
    }
    void signal(const std::string& text) { set_string(player_sprite_(), kRobinStrInteract, text); }
    const std::string& signal_left() { return string(player_sprite_(), kRobinStrInteract); }
    TestSoundBank sounds;
};

TEST_F(TrapTest, SetUpLaysOneBoltPerWhole64PixelsEverySecondMirroredAndMovesTheTrapAcross) {
    struct Case {
        float width;
        float angle;
        std::vector<std::pair<int, int>> bolts;  // positions
        std::pair<int, int> trap_at;
    };
    // The bolt count is the width divided by 64, rounded down: 63 gives 0, 200 gives 3 and 256
    // gives 4. Bolt i lies 64 * i along the trap's angle when i is even and 64 * (i + 1) when odd,
    // so bolts 1 and 2 share offset 128. The trap itself moves 8 pixels across that direction:
    // down at angle 0, left at angle 90.
    const std::vector<Case> cases = {
        {63, 0, {}, {1000, 408}},
        {200, 0, {{1000, 400}, {1128, 400}, {1128, 400}}, {1000, 408}},
        {256, 90, {{1000, 400}, {1000, 528}, {1000, 528}, {1000, 656}}, {992, 400}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        Sprite& t = trap("5,0,,30,60", c.width, c.angle);
        tick();
        EXPECT_EQ(value(t, kObject162Setup), 3);
        EXPECT_EQ(value(t, kObject162TrapId), 5);
        EXPECT_EQ(value(t, kObject162TrapDamage), 20);
        EXPECT_EQ(t.get_scaled_height(), 48);
        EXPECT_EQ(std::make_pair(t.x, t.y), c.trap_at);
        std::vector<Sprite*> bolts = bolts_of(t);
        ASSERT_EQ(bolts.size(), c.bolts.size());
        for (std::size_t i = 0; i < bolts.size(); ++i) {
            EXPECT_EQ(std::make_pair(bolts[i]->x, bolts[i]->y), c.bolts[i]) << i;
            EXPECT_EQ(bolts[i]->get_scaled_width() < 0, i % 2 == 1) << "every second one mirrored";
            EXPECT_EQ(bolts[i]->get_angle(), c.angle);
            EXPECT_EQ(bolts[i]->get_animation_name(), "Bolts");
        }
        frames.dispose_instance(&t);
        for (Sprite* b : bolts) frames.dispose_instance(b);
    }
}

// Changes are logged by comparing each tick with the one before. Live for 60 ticks, the trap goes
// off at 60 and is live again at 135, so the next switch off comes at 195. Between 60 and 75 the
// bolts toggle every 5 ticks, then the pulses start 20 ticks apart.
TEST_F(TrapTest, TheCycleGoesOffWithAFlickerPulsesThreeTimesAndComesBackLive) {
    Sprite& t = trap("5,0,,30,60");  // dark 30, live 60
    tick();
    std::vector<int> switches;    // ticks at which the trap went off or live
    std::vector<int> visibility;  // ticks at which the bolts were hidden or shown
    std::vector<int> pulses;      // ticks at which the bolts' opacity went back to 70
    double locked = 0;
    bool visible = true;
    double opacity = 0;
    for (int n = 1; n <= 200; ++n) {
        tick();
        const Sprite& bolt = *bolts_of(t).at(0);
        if (value(t, kObject162Locked) != locked) switches.push_back(n);
        if (bolt.is_visible() != visible) visibility.push_back(n);
        // Only the step onto 70 counts, so an opacity that rests at 70 for several ticks is one
        // pulse.
        if (value(bolt, kEffectsOpacity) == 70 && opacity != 70) pulses.push_back(n);
        locked = value(t, kObject162Locked);
        visible = bolt.is_visible();
        opacity = value(bolt, kEffectsOpacity);
        // One tick after the trap is live again, the bolt must be back at full opacity.
        if (n == 136) {
            EXPECT_EQ(value(bolt, kEffectsOpacity), 100);
            EXPECT_EQ(bolt.blend_color.a, 255);
        }
    }
    EXPECT_EQ(switches, (std::vector<int>{60, 135, 195}));
    EXPECT_EQ(visibility, (std::vector<int>{60, 65, 70, 75, 195, 200}));
    EXPECT_EQ(pulses, (std::vector<int>{75, 95, 115}));
}

TEST_F(TrapTest, TheStartPhaseSetsTheTimerAndOnlyTheFlickerWindowsSwitchItOff) {
    struct Case {
        const char* tokens;
        double timer_after_set_up;
        bool live_after_ten_ticks;
    };
    // The expected timers are the phase times (dark + live + 75): 0.4 * (15 + 60 + 75) = 60, and
    // 0.5 * (30 + 0 + 75) = 52.5 when the live time is empty. The 0.2 case starts at 33 and
    // reaches about 43 after ten ticks, short of the live time of 60.
    for (const Case& c : {Case{"5,0,,15,60,0.4", 60, false},    // at the live time: off
                          Case{"5,0,,30,60,1", 165, true},      // at the cycle's end: live again at once
                          Case{"5,0,,30,60,0.2", 33, true},     // still live
                          Case{"5,0,,60,60,0.5", 97.5, true},   // past the flicker, before the pulses
                          Case{"5,0,,30,,0.5", 52.5, true},     // no live time: always live
                          Case{"5,1,,30,60", 0, true}}) {       // no bolts, no cycle
        SCOPED_TRACE(c.tokens);
        Sprite& t = trap(c.tokens);
        tick();
        EXPECT_DOUBLE_EQ(value(t, kObject162TrapTimer), c.timer_after_set_up);
        ticks(10);
        EXPECT_EQ(value(t, kObject162Locked) == 0, c.live_after_ten_ticks);
        frames.dispose_instance(&t);
    }
}

TEST_F(TrapTest, ASignalSwitchesItsTrapsOffOnceAndTheyStayOffOnTheNextVisit) {
    struct Case {
        const char* id;
        const char* signal;
    };
    // The second case shows that numbers are compared by value, "07" answering to 7, and that a
    // further token after "roadblock" does no harm. It needs a different number from the first,
    // whose progress entry is still there and would keep a new trap 5 from being built.
    for (const Case& c : {Case{"5", "5,roadblock"}, Case{"07", "7,roadblock,1"}}) {
        SCOPED_TRACE(c.id);
        TestSoundBank::reset_channels();
        Sprite& a = trap(std::string(c.id) + ",0,,30,60");
        Sprite& b = trap(std::string(c.id) + ",0,,30,60", 128, 0, 1000, 600);
        Sprite& other = trap("9,0,,30,60", 128, 0, 1000, 800);
        Sprite& part = mechanic(kKindPart, 500, 500, std::string(c.id) + ",1");
        tick();
        std::vector<Sprite*> bolts = bolts_of(a);
        const std::vector<Sprite*> bolts_b = bolts_of(b);
        bolts.insert(bolts.end(), bolts_b.begin(), bolts_b.end());
        // Counted before the signal, so that the differences afterwards are its effect alone: one
        // entry for two traps, and five sparks for the 3 bolts of the 200 wide trap and the 2 of
        // the 128 wide one.
        const std::size_t effects = instances(kEffectsList).size();
        const auto entries = frames.progress().get_entries().size();
        signal(c.signal);
        tick();
        const std::string key = "electric_trap_isi_3+_" + std::to_string(std::stoi(c.id));
        EXPECT_TRUE(has_progress(key));
        EXPECT_EQ(frames.progress().get_entries().size(), entries + 1) << "written once";
        EXPECT_TRUE(is_destroyed(a));
        EXPECT_TRUE(is_destroyed(b));
        EXPECT_FALSE(is_destroyed(other));
        EXPECT_EQ(signal_left(), "");
        ASSERT_NE(TestSoundBank::channel_of(kSignalSound), -1);
        EXPECT_DOUBLE_EQ(TestSoundBank::frequency_of(kSignalSound), 0.65);
        for (Sprite* bolt : bolts) {
            EXPECT_EQ(value(*bolt, kEffectsOpacity), 50);
            EXPECT_EQ(value(*bolt, kEffectsSubOpacity), 60);
        }
        EXPECT_EQ(instances(kEffectsList).size(), effects + bolts.size()) << "a spark for every bolt";
        EXPECT_EQ(part.blend_color, (Color{255, 87, 87, 255})) << "its parts show red in the same tick";

        Sprite& again = trap(std::string(c.id) + ",0,,30,60");
        tick();
        EXPECT_TRUE(is_destroyed(again)) << "recorded, it is left out";
        EXPECT_TRUE(bolts_of(again).empty());
        frames.dispose_instance(&other);
        ticks(60);
    }
}

TEST_F(TrapTest, ASignalThatIsNoRoadblockOrNamesNoTrapStays) {
    Sprite& t = trap("5,0,,30,60");
    tick();
    // The first text has the right number but another word, the second the right word but another
    // number; both must match before a trap takes the signal.
    for (const char* text : {"5,door", "6,roadblock"}) {
        signal(text);
        tick();
        EXPECT_EQ(signal_left(), text);
        EXPECT_FALSE(is_destroyed(t));
    }
}

TEST_F(TrapTest, AnExpiredCountdownRemovesTheTrapWithoutARecord) {
    Sprite& t = trap("5,0,,30,60");
    tick();
    const std::vector<Sprite*> bolts = bolts_of(t);
    // A countdown of 3 survives two ticks and ends the trap on the third. The bolts fade as after
    // a signal, but nothing is recorded, no signal sound plays and the unrelated signal stays in
    // place.
    set_value(t, kObject162TrapCountdown, 3);
    signal("8,roadblock");
    ticks(2);
    EXPECT_FALSE(is_destroyed(t));
    tick();
    EXPECT_TRUE(is_destroyed(t));
    EXPECT_FALSE(has_progress("electric_trap_isi_3+_5"));
    EXPECT_EQ(signal_left(), "8,roadblock");
    EXPECT_EQ(TestSoundBank::channel_of(kSignalSound), -1);
    for (Sprite* bolt : bolts) EXPECT_EQ(value(*bolt, kEffectsSubOpacity), 60);
}

}  // namespace electric_traps_test
