/*
 * Checks the per-tick story routines of two connected rooms, an elevator room and a battle room,
 * by placing sprites, seeding stored values and running a routine for one or more ticks. The two
 * routines are tied together through progress values: passing the line in the battle room writes
 * kMadBlackFlag and removes kMadBlackSign, and the elevator room's second ride and its signs
 * depend on those. The tests set such values directly, so each can begin in the middle of the
 * story without playing through the other room. Results are read back from the stores, the player
 * and camera, the placed walls and effects, and the recorded sounds. Many cases sit one pixel
 * either side of a threshold, to pin down which side it belongs to.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/definitions/values/demo.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/n_black2.h"
#include "game/definitions/values/object117.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object246.h"
#include "game/definitions/values/scroll.h"
#include "game/events/mechanics/mechanics.h"
#include "game/events/player_movement/player_helpers.h"
#include "game/events/story_opening/story_opening.h"
#include "tests/support/level_frame.h"

namespace dark_battle_rooms_test {

// GoogleTest builds a new fixture for every test, so a test starts from the level, player position
// and flags set in the constructor. Values a test needs beyond that are set in its own body,
// before its first tick.
class DarkBattleRoomsTest : public ::testing::Test, public level_frame::LevelFrameFixture {
protected:
    DarkBattleRoomsTest() {
        enter_level({{94, {level_frame::placeholder_animation("Fury Run", 6, 0, -1)}},
                     {162, {level_frame::placeholder_animation("Default", 4, 0, -1)}},
                     {kEffectsList, level_frame::still_animations({"Default"}, 30)}});
        set_global(frames, kGlobalRoomStarted, 1);
        set_flag(frames, LevelFlag::kSharedRoutines, true);
        level_frame::TestSoundBank::effects_at_full_volume(frames);
        player_controller(frames).set_position(400, 100);
    }
    // Runs one game tick of the given room routine. The loop counter moves first, so the routine
    // sees a new tick number on every call. Instances the routine creates are committed
    // afterwards, which is why a test can look for new walls or effects as soon as this returns.
    void tick(void (*room)(Frames&)) {
        ++frames.loop_count;
        level_frame::logged([&] { room(frames); });
        frames.commit_new_instances();
    }
    // Places one object of the shared 162 list and turns it into a light, car, generator or other
    // mechanic by its kind value alone. The kind has to be set before the tick, since the room
    // tells these objects apart by it.
    Sprite& mechanic(int kind, int x = 0, int y = 0) {
        Sprite& o = place(kObject162List, x, y);
        set_value(o, kObject162Kind, kind);
        return o;
    }
    // Gathers the blocks in instance order. Tests compare the count before and after a tick and
    // take the last entry as the newest wall.
    std::vector<Sprite*> walls() {
        std::vector<Sprite*> out;
        each_instance(frames, kSolidBlockList, [&](Sprite& b) { out.push_back(&b); });
        return out;
    }
    // Member initializers run before the constructor body, so both stores are obtained before
    // enter_level. What a room routine writes shows up through them without fetching them again,
    // and the tests rely on that.
    Store p = progress(frames);
    Store w = working(frames);
    // Tests that expect a sound to be heard add its number here before the tick.
    level_frame::TestSoundBank bank;
};

// ---------------------------------------------------------------------------
// Room 17.

TEST_F(DarkBattleRoomsTest, MadBlackStepsAtTheWallAndTheLine) {
    bank.add_sound(62);
    struct Case {
        double before;
        int y;
        double move1;
        double after;
        std::size_t walls;
        bool flash;
    };
    // The line lies between y 2159 and 2160. In the first row the value goes from 1 to 2 by
    // placing the wall and, as 2159 is above the line, on to 3 with the flash in the same tick. In
    // the second row it stops at 2 after the wall. The last row shows that 3 is left alone.
    const Case cases[] = {
        {1, 2159, 0, 3, 1, true},                // both steps on one tick
        {1, 2160, 0, 2, 1, false},               // on the line is not above it
        {2, 2000, kStateElevator, 2, 0, false},  // not during a ride
        {2, 2000, 0, 3, 0, true},
        {3, 2000, 0, 3, 0, false},
    };
    // Walls from earlier rows stay in the level, so the row's expected number is added to the
    // count taken before the tick. Sounds are cleared per row, otherwise the first row's flash
    // would still be heard in the later ones.
    for (const Case& c : cases) {
        level_frame::TestSoundBank::reset_channels();
        const std::size_t walls_before = walls().size();
        p.remove(kMadBlack);
        p.insert(kMadBlack, c.before);
        Sprite& player = player_controller(frames);
        player.set_position(400, c.y);
        set_value(player, kMotherMove1, c.move1);
        // Starts at -1 so that the turn to 1, expected just in the rows with the flash, can be
        // told from an untouched direction.
        set_value(player, kMotherDirection, -1);
        tick(run_dark_elevator_room_story);
        EXPECT_EQ(p.number(kMadBlack), c.after) << c.before << " at y " << c.y;
        const std::vector<Sprite*> placed = walls();
        ASSERT_EQ(placed.size(), walls_before + c.walls) << c.before;
        if (c.walls == 1) {
            EXPECT_EQ(placed.back()->get_x(), 256);
            EXPECT_EQ(placed.back()->get_y(), 2016);
            EXPECT_EQ(placed.back()->get_width(), 128);
            EXPECT_EQ(layer_index_of(*placed.back()), kLayerCollisions);
        }
        EXPECT_EQ(level_frame::TestSoundBank::heard(),
                  (c.flash ? level_frame::Sounds{{62, 0.65, -6}} : level_frame::Sounds{}))
            << c.before << " at y " << c.y;
        EXPECT_EQ(level_frame::TestSoundBank::pans(), std::vector<double>(c.flash ? 1 : 0, 0))
            << "asked for at x 0, unpanned";
        EXPECT_EQ(value(player, kMotherDirection), c.flash ? 1 : -1);
    }
}

// The flash at the line covers the view from the reference on the
// collisions layer: a sheet tinted (134, 254, 14) held at 60 and one that
// fades over 1.5 s.
TEST_F(DarkBattleRoomsTest, TheFlashAtTheLineCoversTheViewFromTheReference) {
    set_flag(frames, LevelFlag::kSpawners, true);
    init_parameter_keys(frames);
    reference_object(frames).set_position(640, 1800);
    // Starting at 2 skips the wall step, so this tick has just the line to deal with; y 2000 is
    // above it.
    p.insert(kMadBlack, 2);
    player_controller(frames).set_position(400, 2000);
    tick(run_dark_elevator_room_story);
    ASSERT_EQ(p.number(kMadBlack), 3);
    const std::vector<Sprite*> sheets = effects_of(16);
    ASSERT_EQ(sheets.size(), 2u);
    for (const Sprite* sheet : sheets) {
        EXPECT_EQ((std::vector<double>{sheet->exact_x, sheet->exact_y, static_cast<double>(layer_index_of(*sheet)),
                                       sheet->get_scaled_width(), sheet->get_scaled_height()}),
                  (std::vector<double>{640, 1800, kLayerCollisions, 1280, 720}));
    }
    EXPECT_EQ((std::vector<double>{value(*sheets[0], kEffectsOpacity), static_cast<double>(sheets[0]->blend_color.r),
                                   static_cast<double>(sheets[0]->blend_color.g),
                                   static_cast<double>(sheets[0]->blend_color.b)}),
              (std::vector<double>{60, 134, 254, 14}))
        << "the tinted sheet";
    EXPECT_EQ(value(*sheets[1], kEffectsDeath), 1.5) << "the fading sheet";
}

// The sign is stopped by hand first. While kMadBlackSign exists a tick leaves it stopped, and once
// the value is gone the next tick sets it running. With kMadBlack at 3 the frame is pulled back to
// 1, whatever it showed before.
TEST_F(DarkBattleRoomsTest, TheSignsStayStillUntilTheBattleAndShowFrameOneAfterTheFlash) {
    Sprite& sign = mechanic(kKindElevatorLight);
    const auto stopped = [&] { return (sign.sprite_flags & Sprite::kStopped) != 0; };
    sign.stop_animation();
    p.insert(kMadBlackSign, 1);
    tick(run_dark_elevator_room_story);
    EXPECT_TRUE(stopped());
    p.remove(kMadBlackSign);
    tick(run_dark_elevator_room_story);
    EXPECT_FALSE(stopped());

    sign.force_frame(3);
    p.insert(kMadBlack, 3);
    tick(run_dark_elevator_room_story);
    EXPECT_EQ(sign.get_frame(), 1);
}

// kMadBlack2 is the guard: the first tick finds it absent, writes it, replaces the party text and
// empties the working store. kMakeDark serves as a marker, put back after the first tick; if the
// setup ran again the marker would vanish.
TEST_F(DarkBattleRoomsTest, TheSecondRideIsSetUpOncePerGame) {
    p.insert(kMadBlackFlag, 1);
    p.insert_text(kParty, "4,2");
    w.insert(kMakeDark, 1);
    set_global(frames, kGlobalRoomStarted, 0);
    tick(run_dark_elevator_room_story);
    EXPECT_EQ(p.number(kMadBlack2), 1);
    EXPECT_EQ(p.text(kParty), "3");
    EXPECT_FALSE(w.has(kMakeDark)) << "the working store is cleared";

    w.insert(kMakeDark, 1);
    tick(run_dark_elevator_room_story);
    EXPECT_TRUE(w.has(kMakeDark)) << "set up only once";
}

// Follows kElevate through a ride: 0 asks for it, 1 means it is under way, and the value is
// removed once the player leaves kStateElevator.
TEST_F(DarkBattleRoomsTest, ARideTakesTheElevatorsRoundForTheActorsAndEndsWithTheRide) {
    p.insert(kMadBlackFlag, 1);
    // Marks the second ride as already set up. Without it the setup would clear the working store,
    // and the kElevate request below with it.
    p.insert(kMadBlack2, 1);
    mechanic(kKindElevatorLight, 0, 900);
    Sprite& first = mechanic(kKindElevatorCar, 300, 1000);
    Sprite& second = mechanic(kKindElevatorCar, 700, 2000);
    set_string(first, kObject162StrData, "left,1");
    set_string(second, kObject162StrData, "right,2");
    std::vector<Sprite*> actors;
    for (int i = 0; i < 3; ++i) actors.push_back(&place(kDemoList, 100 * i, 0));
    Sprite& player = player_controller(frames);
    player.set_position(340, 1000);
    set_value(player, kMotherSpeed, 300);
    w.insert(kElevate, 0);
    bank.add_sound(72);
    set_global(frames, kGlobalPanDivisor, 1);  // a sound asked for off 0 is panned

    tick(run_dark_elevator_room_story);
    EXPECT_EQ(level_frame::TestSoundBank::heard(), (level_frame::Sounds{{72, 0.9, -2}})) << "the ride starts";
    EXPECT_EQ(level_frame::TestSoundBank::pans(), std::vector<double>{sound_pan(frames, 340)}) << "from the player";
    EXPECT_EQ(value(camera(frames), kScrollShake), 10) << "with a jolt";
    EXPECT_EQ(w.number(kElevate), 1);
    EXPECT_EQ(value(player, kMotherMove1), kStateElevator);
    EXPECT_EQ(value(player, kMotherMove3), -1);
    EXPECT_EQ(value(player, kMotherSpeed), 0) << "stopped for the ride";
    EXPECT_EQ(value(first, kObject162CarOccupied), 1);
    EXPECT_EQ(value(second, kObject162CarOccupied), 1);
    EXPECT_EQ(w.text(kElevatorUse), "left,1");
    // The player's offset from the car in use: 340 - 300 = 40.
    EXPECT_EQ(w.number(kElevatorUseX), 40);
    EXPECT_TRUE(w.has(kUsedElevator));
    // Actors are dealt out to the cars in turn and stand 192 below the car's y: 1000 + 192 = 1192
    // for the first and third, 2000 + 192 = 2192 for the second.
    const int expected_y[] = {1192, 2192, 1192};
    for (int i = 0; i < 3; ++i) EXPECT_EQ(actors[i]->get_y(), expected_y[i]) << "actor " << i;
    EXPECT_TRUE(walls().empty());

    // Moving the car between ticks shows that the actor's place is worked out again during the
    // ride: 1500 + 192 = 1692.
    second.set_position(700, 1500);
    tick(run_dark_elevator_room_story);
    EXPECT_EQ(actors[1]->get_y(), 1692) << "the actors ride along while the ride lasts";

    // Leaving the elevator state is what ends the ride; the next tick drops kElevate, turns the
    // player to 1 and places the wall.
    set_value(player, kMotherMove1, 0);
    tick(run_dark_elevator_room_story);
    EXPECT_FALSE(w.has(kElevate));
    EXPECT_EQ(value(player, kMotherDirection), 1);
    const std::vector<Sprite*> placed = walls();
    ASSERT_EQ(placed.size(), 1u);
    EXPECT_EQ(placed[0]->get_y(), 640);
}

// ---------------------------------------------------------------------------
// Room 18.

TEST_F(DarkBattleRoomsTest, TheBattleStartsPastTheLineOnce) {
    p.insert(kMadBlack, 3);
    p.insert(kMadBlackSign, 1);
    p.insert_text(kParty, "3");
    set_global(frames, kGlobalDifficulty, 0);
    Sprite& player = player_controller(frames);
    player.set_position(780, 100);
    w.insert(kTriggerBlack, 0);
    set_flag(frames, LevelFlag::kFuryFight, false);
    tick(run_dark_battle_room_story);
    EXPECT_FALSE(p.has(kMadBlackFlag)) << "at the line, not past it";
    EXPECT_EQ(value(camera(frames), kScrollNoNewX), 1);
    EXPECT_EQ(value(camera(frames), kScrollRight), 1280) << "the view stops at the room's right edge";
    EXPECT_FALSE(w.has(kTriggerBlack));
    EXPECT_TRUE(flag(frames, LevelFlag::kFuryFight)) << "the scene starts the fury fight";
    EXPECT_EQ(value(player, kMotherStayRoom), 1);

    player.set_position(781, 100);
    tick(run_dark_battle_room_story);
    EXPECT_EQ(p.number(kMadBlackFlag), 1);
    EXPECT_EQ(p.number(kMadBlack), 4);
    EXPECT_EQ(p.text(kParty), "");
    EXPECT_FALSE(p.has(kMadBlackSign));
    EXPECT_EQ(value(player, kMotherMove1), kStateWalk);
    EXPECT_EQ(value(player, kMotherMove3), 864);
    EXPECT_EQ(global(frames, kGlobalSaveSlot), -1);
    EXPECT_EQ(value(reference_object(frames), kReferenceHealth), 100);

    // Puts the value back to 3 with the player still past the line. As kMadBlackFlag now exists, a
    // second start would show up as a 4.
    p.set(kMadBlack, 3);
    tick(run_dark_battle_room_story);
    EXPECT_EQ(p.number(kMadBlack), 3) << "started once";
}

TEST_F(DarkBattleRoomsTest, ThePlayerIsHeldAtTheLeftEdgeUntilTheCharge) {
    p.insert(kMadBlackFlag, 1);
    struct Case {
        int x;
        bool charged;
        bool sent_back;
        double stayroom;
    };
    // The two limits differ by one pixel. Without a charge, x 64 is sent back and 65 is not; with
    // a charge, 63 lets the player leave and 64 does not. The last row also shows that
    // kMotherStayRoom returns to 1 after the row before it set 0.
    const Case cases[] = {{64, false, true, 1}, {65, false, false, 1}, {63, true, false, 0}, {64, true, false, 1}};
    for (const Case& c : cases) {
        w.remove(kChargedVator);
        if (c.charged) w.insert(kChargedVator, 50);
        Sprite& player = player_controller(frames);
        player.set_position(c.x, 500);
        set_value(player, kMotherMove1, 0);
        set_value(player, kMotherMove3, 0);
        tick(run_dark_battle_room_story);
        EXPECT_EQ(value(player, kMotherMove3), c.sent_back ? 192 : 0) << c.x << (c.charged ? " charged" : "");
        EXPECT_EQ(value(player, kMotherStayRoom), c.stayroom) << c.x << (c.charged ? " charged" : "");
        int marks = 0;
        each_instance(frames, kEffectsList, [&](Sprite& e) {
            if (is_destroyed(e) || value(e, kEffectsType) != kPlacedMarkEffect) return;
            ++marks;
            // The mark is placed relative to the player: 6 to the right, so 70 for x 64, and 96
            // above y 500.
            EXPECT_EQ(value(e, kEffectsX), c.x + 6);
            EXPECT_EQ(value(e, kEffectsY), 404);
            EXPECT_EQ(value(e, kEffectsVariable), 1);
            EXPECT_EQ(e.get_frame(), 25);
            // Removed so that the next row counts its own marks from zero; the is_destroyed test
            // above passes over any that are still listed.
            e.destroy();
        });
        frames.commit_new_instances();
        EXPECT_EQ(marks, c.sent_back ? 1 : 0) << c.x;
    }
}

TEST_F(DarkBattleRoomsTest, TheChargeStartsOnlyWithExactlyThreeSwitchesOn) {
    // This fifth generator is never given a running value. It is here to show that the start of
    // the charge brings its drain from 5 to 0.
    Sprite& generator = mechanic(kKindGenerator);
    Sprite& light = mechanic(kKindGreenlight);
    set_value(generator, kObject162GeneratorDrain, 5);
    std::vector<Sprite*> switches;
    for (int i = 0; i < 4; ++i) switches.push_back(&mechanic(kKindGenerator));
    struct Case {
        std::vector<double> running;
        bool charges;
    };
    // A switch on its way on counts and one on its way off does not, so the last row has 2,
    // switching on and 2, which makes three. That row must stay last, because kChargedVator is not
    // removed between rows.
    const Case cases[] = {
        {{2, 2, 0, 0}, false},
        {{2, 2, 2, 2}, false},
        {{kGeneratorSwitchingOff, 2, 0, 2}, false},
        {{2, kGeneratorSwitchingOn, 2, kGeneratorSwitchingOff}, true},
    };
    for (const Case& c : cases) {
        for (int i = 0; i < 4; ++i) set_value(*switches[i], kObject162GeneratorRunning, c.running[i]);
        tick(run_dark_battle_room_story);
        EXPECT_EQ(w.has(kChargedVator), c.charges) << c.running[0] << "," << c.running[1] << "," << c.running[2] << ","
                                                   << c.running[3];
    }
    EXPECT_EQ(value(generator, kObject162GeneratorDrain), 0);
    EXPECT_EQ(value(light, kObject162GreenlightDone), 1);
}

TEST_F(DarkBattleRoomsTest, TheFullChargeSoundsOnce) {
    bank.add_sound(40);
    for (int i = 0; i < 3; ++i) set_value(mechanic(kKindGenerator), kObject162GeneratorRunning, kGeneratorOn);
    // The first tick starts the charge, so the loop counts from tick 2. The sound belongs to tick
    // 50 alone, and running on to 52 shows that it is not repeated and that the count stops at 50.
    tick(run_dark_battle_room_story);
    for (int t = 2; t <= 52; ++t) {
        level_frame::TestSoundBank::reset_channels();
        tick(run_dark_battle_room_story);
        EXPECT_EQ(level_frame::TestSoundBank::heard(),
                  (t == 50 ? level_frame::Sounds{{40, 2, -3}} : level_frame::Sounds{}))
            << "tick " << t;
        EXPECT_EQ(level_frame::TestSoundBank::pans(), std::vector<double>(t == 50 ? 1 : 0, 0))
            << "asked for at x 0, unpanned";
    }
    EXPECT_EQ(w.number(kChargedVator), 50);
}

TEST_F(DarkBattleRoomsTest, BlacksRunSoundsOncePerVisitOfAFrame) {
    bank.add_sound(111);
    p.insert(kMadBlackFlag, 1);
    Sprite& black = place(kBlack2List, 300, 300);
    black.set_animation("Fury Run");
    struct Step {
        int frame;
        double rate;  // 0: no step heard
    };
    // Staying on frame 1 is silent the second time, and frame 3 makes no sound but ends the visit,
    // so the return to frame 1 is heard again. Frame 4 sounds at its own lower rate.
    for (const Step& s : {Step{1, 0.9}, Step{1, 0}, Step{3, 0}, Step{1, 0.9}, Step{4, 0.75}}) {
        level_frame::TestSoundBank::reset_channels();
        black.force_frame(s.frame);
        tick(run_dark_battle_room_story);
        EXPECT_EQ(level_frame::TestSoundBank::heard(),
                  (s.rate != 0 ? level_frame::Sounds{{111, s.rate, 0}} : level_frame::Sounds{}))
            << "frame " << s.frame;
    }
}

}  // namespace dark_battle_rooms_test
