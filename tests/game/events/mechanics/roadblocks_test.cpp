/*
 * A roadblock is a sliding door opened by a text signal, "id,roadblock", on the player's sprite.
 * Its speed value doubles as its state: positive while opening, a countdown from -1 towards -100
 * while it waits, below that while it slides home, and 0 at rest. One that stays open instead sets
 * its fixed-open value to 1 when it stops and to 2 one tick later, when recording and the reward
 * are also handled. Most tests build a door over two ticks, send the signal, tick until the speed
 * changes sign, and compare positions, solid blocks, sounds and shake.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/definitions/values/object162.h"
#include "game/definitions/values/object246.h"
#include "mechanics_test_support.h"

namespace roadblocks_test {

using mechanics_test::kTick;
using mechanics_test::MechanicsTest;

class RoadblockTest : public MechanicsTest {
protected:
    RoadblockTest() {
        // The player stands well away unless a test brings it near.
        move_player(3000, 3000);
        // The player's sprite is a separate object and has to be moved away too.
        player_sprite_().set_position(3000, 3000);
    }

    void move_player(int x, int y) {
        player().set_position(x, y);
        // The position and this value have to agree, because pushes are worked out on the value
        // and the tests compare it with the starting x.
        set_value(player(), kMotherX, x);
    }
    void signal(const std::string& text) { set_string(player_sprite_(), kRobinStrInteract, text); }
    // Reads the signal back. An empty text means that a roadblock has used it up.
    const std::string& signal() { return string(player_sprite_(), kRobinStrInteract); }
    double shake() { return value(camera(frames), kScrollShake); }

    // A roadblock as the room places it: tokens id, speed, direction,
    // return delay, distance, stays open, records, extra speed. Room set-up
    // builds it fixed open when its record is in the story progress.
    Sprite& roadblock(int x, int y, const std::string& tokens) {
        Sprite& r = mechanic(kKindRoadblock, x, y, tokens);
        // The key is the id token followed by "+roadblock", such as "113+roadblock". The value has
        // to be set before the first tick, so that set-up already finds the door open.
        if (frames.progress().has_key(get_token_default(tokens, 1) + "+roadblock")) {
            set_value(r, kObject162RoadblockFixedOpen, 1);
        }
        return r;
    }
    // Set up (parameters read, solid block made) and at rest.
    Sprite& ready_roadblock(int x, int y, const std::string& tokens) {
        Sprite& r = roadblock(x, y, tokens);
        // The first tick reads the tokens and the second makes the solid block. A door signalled
        // earlier would not be fully set up.
        ticks(2);
        return r;
    }
    // Ticks until the roadblock's speed passes the test, at most n; how many ran.
    template <typename Test>
    int ticks_until(Sprite& r, Test&& test, int n = 600) {
        // The test sees the speed after each tick, so the result runs from 1 to n. It is -1 when
        // the limit is reached, which is why callers assert a result above 0.
        for (int i = 1; i <= n; ++i) {
            tick();
            if (test(value(r, kObject162RoadblockSpeed))) return i;
        }
        return -1;
    }
    // Until it stops opening. A roadblock that stops away from home starts
    // its return countdown in the same tick, unless it stays open.
    int ticks_until_stopped(Sprite& r, int n = 60) {
        // Zero counts as stopped as well as negative: a door that stays open ends at 0, while one
        // that will return is already counting down.
        return ticks_until(r, [](double s) { return s <= 0; }, n);
    }
};

TEST_F(RoadblockTest, SetUpReadsTheTokensThenMakesTheSolidBlockOnTheNextTick) {
    Sprite& r = roadblock(1000, 400, "113,600,90,12,64,0,0,40");
    tick();
    EXPECT_EQ(value(r, kObject162Setup), 3);
    // Expected values follow the token order, with home and precise position taken from where the
    // door was placed. The precise y is stored directly after the precise x.
    const std::vector<std::pair<int, double>> read = {
        {kObject162RoadblockDirection, 90},   {kObject162RoadblockDistance, 64},
        {kObject162RoadblockOpeningSpeed, 600}, {kObject162RoadblockReturnDelay, 12},
        {kObject162RoadblockExtraSpeed, 40},  {kObject162RoadblockHomeX, 1000},
        {kObject162RoadblockHomeY, 400},      {kObject162RoadblockPreciseX, 1000},
        {kObject162RoadblockPreciseX + 1, 400},
    };
    for (const auto& [k, x] : read) {
        EXPECT_EQ(value(r, k), x) << "value " << k;
    }
    const double id = value(r, kObject162Id);
    // The solid block must not exist yet, as it belongs to the second set-up step.
    EXPECT_TRUE(with_value(kSolidBlockList, kSolidBlockOwner, id).empty());

    tick();
    EXPECT_EQ(value(r, kObject162Setup), 4);
    const std::vector<Sprite*> blocks = with_value(kSolidBlockList, kSolidBlockOwner, id);
    ASSERT_EQ(blocks.size(), 1u);
    EXPECT_EQ(blocks[0]->x, 1000);
    EXPECT_EQ(blocks[0]->y, 400);
    EXPECT_EQ(blocks[0]->width, r.width);
    EXPECT_EQ(blocks[0]->height, r.height);
    EXPECT_EQ(value(*blocks[0], 3), 1);
    EXPECT_EQ(blocks[0]->layer, &frames.layer(kLayerCollisions));
}

TEST_F(RoadblockTest, TheSignalOpensEveryRoadblockOfItsIdAndIsUsedUp) {
    struct Case {
        const char* signal;
        bool opens;
    };
    // Ids are compared as numbers, so "0113" opens door 113. Zero and negative ids open nothing,
    // even though doors with exactly those ids stand in the room.
    const std::vector<Case> cases = {
        {"113,roadblock", true},       {"113,roadblock,1", true}, {"0113,roadblock", true},
        {"55198,roadblock", false},    {"113,battery", false},    {"0,roadblock", false},
        {"-430,roadblock,1", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.signal);
        Sprite& a = ready_roadblock(1000, 400, "113,600,0,0,64");
        Sprite& b = ready_roadblock(1000, 600, "113,300,0,0,64");
        Sprite& fixed = ready_roadblock(1000, 800, "113,600,0,0,64");
        // A door already fixed open must ignore a signal that carries its id.
        set_value(fixed, kObject162RoadblockFixedOpen, 2);
        Sprite& no_id = ready_roadblock(1000, 1000, "0,600,0,0,64");
        Sprite& other_id = ready_roadblock(1000, 1200, "-430,600,0,0,64");
        signal(c.signal);
        mark_calls();
        tick();
        EXPECT_EQ(value(a, kObject162RoadblockSpeed) > 0, c.opens);
        EXPECT_EQ(value(b, kObject162RoadblockSpeed) > 0, c.opens);
        EXPECT_EQ(value(fixed, kObject162RoadblockSpeed), 0);
        EXPECT_EQ(value(no_id, kObject162RoadblockSpeed), 0);
        EXPECT_EQ(value(other_id, kObject162RoadblockSpeed), 0);
        if (c.opens) {
            // Each door starts at its own speed and loses 500 per second from the first tick on:
            // 600 - 500 / 60 is about 591.7.
            EXPECT_DOUBLE_EQ(value(a, kObject162RoadblockSpeed), 600 - 500 * kTick);
            EXPECT_DOUBLE_EQ(value(b, kObject162RoadblockSpeed), 300 - 500 * kTick);
            EXPECT_EQ(signal(), "");
            EXPECT_EQ(last_call(4), (std::vector<double>{12, 0.8, 1000, 0})) << "dooropener2 at the first's x";
            EXPECT_FALSE(has_working("dooropener2"));
        } else {
            EXPECT_EQ(signal(), c.signal) << "left for its other readers";
        }
        // The solid blocks are objects of their own and are cleared separately, or they would
        // block the doors of the next case.
        for (Sprite* o : {&a, &b, &fixed, &no_id, &other_id}) o->destroy();
        for (Sprite* block : instances(kSolidBlockList)) block->destroy();
    }
}

TEST_F(RoadblockTest, ARoadblockSlidesOpenStopsWaitsShakesAndSlidesHome) {
    struct Case {
        int speed;
        bool jolts_home;
    };
    // Opening is the same for both speeds. Only the faster door shakes the camera and plays a
    // sound when it reaches home.
    for (const Case& c : {Case{600, true}, Case{400, false}}) {
        SCOPED_TRACE(c.speed);
        Sprite& r = ready_roadblock(1000, 400, "113," + std::to_string(c.speed) + ",0,0,64");
        const double id = value(r, kObject162Id);
        signal("113,roadblock");
        tick();
        EXPECT_GT(r.x, 1000);
        EXPECT_EQ(r.y, 400);

        // Cleared after the opening tick, so the shake of 6 below comes from the stop.
        set_value(camera(frames), kScrollShake, 0);
        mark_calls();
        ASSERT_GT(ticks_until_stopped(r), 0);
        EXPECT_EQ(r.x, 1064) << "stopped at its open end";
        EXPECT_EQ(r.y, 400);
        EXPECT_EQ(shake(), 6);
        EXPECT_EQ(last_call(4), (std::vector<double>{23, 1.5, 1064, 0})) << "dooropener3";
        const std::vector<Sprite*> blocks = with_value(kSolidBlockList, kSolidBlockOwner, id);
        ASSERT_EQ(blocks.size(), 1u);
        EXPECT_EQ(blocks[0]->x, 1064) << "its solid block goes with it";
        // With a return delay of 0 the countdown falls by one each tick, and the tick of the stop
        // already counts: -1 becomes -2.
        EXPECT_EQ(value(r, kObject162RoadblockSpeed), -2) << "the countdown starts from -1 in the tick it stops";

        // The countdown falls by 60 - value 14 per second; it moves home at
        // -100, 99 sixtieths after its start.
        int shaking = 0;
        int moving = 0;
        for (int i = 1; i <= 120 && moving == 0; ++i) {
            // Marked anew in every tick, so the sound checked after the loop belongs to the tick
            // in which the door starts home.
            mark_calls();
            tick();
            if (r.x != 1064) ++shaking;
            if (value(r, kObject162RoadblockSpeed) <= -100) moving = i;
        }
        // From -2 it takes 98 more ticks to reach -100. In that same tick the door starts moving,
        // so the speed reads -105 and not -100.
        EXPECT_EQ(moving, 98);
        EXPECT_GT(shaking, 0) << "it shakes before it moves";
        EXPECT_EQ(value(r, kObject162RoadblockSpeed), -105);
        EXPECT_EQ(last_call(2), (std::vector<double>{12, 0.8})) << "dooropener2 as it starts home";

        set_value(camera(frames), kScrollShake, 0);
        mark_calls();
        ASSERT_GT(ticks_until(r, [](double s) { return s == 0; }), 0);
        EXPECT_EQ(r.x, 1000);
        EXPECT_EQ(r.y, 400);
        EXPECT_EQ(shake(), c.jolts_home ? 6 : 0);
        if (c.jolts_home) {
            EXPECT_EQ(last_call(4), (std::vector<double>{23, 1.2, 1000, 0})) << "dooropener";
        } else {
            // After mark_calls() a parameter of -1 means that no call was made since.
            EXPECT_EQ(frames.params.number(1), -1) << "no sound";
        }
        tick();
        EXPECT_EQ(value(r, kObject162RoadblockSpeed), 0) << "at rest at home";
        r.destroy();
        for (Sprite* block : instances(kSolidBlockList)) block->destroy();
    }
}

TEST_F(RoadblockTest, OpeningDownwardsItStopsAtThePlayerBacksOffAndNeverMovesItSideways) {
    Sprite& r = ready_roadblock(1000, 400, "113,600,90,0,200");
    // The player stands in the door's path, well short of its open end at y 600, so the stop comes
    // from the player and not from the distance.
    move_player(1000, 460);
    signal("113,roadblock");
    ASSERT_GT(ticks_until_stopped(r), 0);
    EXPECT_EQ(r.x, 1000);
    EXPECT_EQ(r.get_box_edge(3), 460) << "backed off until it no longer overlaps";
    EXPECT_FALSE(r.overlaps(player()));
    // The value and the position are both checked, because a sideways push would show in the value
    // first.
    EXPECT_EQ(value(player(), kMotherX), 1000);
    EXPECT_EQ(player().x, 1000);
    EXPECT_EQ(player().y, 460);
    EXPECT_EQ(shake(), 6);
}

TEST_F(RoadblockTest, AnOpeningRoadblockPushesThePlayerUnlessThatPutsItIntoAnObstacle) {
    struct Case {
        const char* name;
        int obstacles;  // Object175 in the player's way
        int foreign_blocks;
        double pushes;  // how many pushes "x" keeps
    };
    // The table amounts to one push forward, less one for each thing in the way: 1 - 0, 1 - 1 and
    // 1 - 2. With two of them the player ends one push behind its start.
    for (const Case& c : {Case{"free", 0, 0, 1}, Case{"obstacle", 1, 0, 0}, Case{"two foreign blocks", 0, 2, -1},
                          Case{"obstacle and a foreign block", 1, 1, -1}}) {
        SCOPED_TRACE(c.name);
        Sprite& r = ready_roadblock(1000, 400, "113,600,0,0,64,0,0,30");
        move_player(1040, 360);
        std::vector<Sprite*> placed;
        for (int i = 0; i < c.obstacles; ++i) placed.push_back(&place(create_object_175, 1075, 360));
        for (int i = 0; i < c.foreign_blocks; ++i) placed.push_back(&place(create_object_246, 1075, 430));
        signal("113,roadblock");
        tick();
        // Extra speed plus the speed left after one tick, times the tick: (30 + 591.7) / 60 is
        // about 10.36. The value becomes 1050.36 when free, 1040 with one obstacle and 1029.64
        // with two.
        const double push = (30 + 600 - 500 * kTick) * kTick;
        EXPECT_DOUBLE_EQ(value(player(), kMotherX), 1040 + c.pushes * push);
        // The whole-pixel position keeps the first push, 1050.36 cut to 1050, whatever the
        // obstacles then did to the value.
        EXPECT_EQ(player().x, 1050) << "placed at the pushed x before the tests";
        EXPECT_EQ(player().y, 360) << "the probe puts it back";
        for (Sprite* o : placed) o->destroy();
        r.destroy();
        for (Sprite* block : with_value(kSolidBlockList, kSolidBlockOwner, value(r, kObject162Id))) block->destroy();
    }
}

TEST_F(RoadblockTest, AForeignSolidBlockStopsItButItsOwnDoesNot) {
    Sprite& r = ready_roadblock(1000, 400, "113,600,0,0,200");
    Sprite& foreign = place(create_object_246, 1080, 400);
    // An owner other than the door's id makes this block foreign. The door's own solid block
    // overlaps it all the time and must not stop it.
    set_value(foreign, kSolidBlockOwner, 999);
    signal("113,roadblock");
    ASSERT_GT(ticks_until_stopped(r), 0);
    EXPECT_EQ(r.get_box_edge(2), 1080);
    // Being blocked is not the same as staying open, so this door will still return.
    EXPECT_EQ(value(r, kObject162RoadblockFixedOpen), 0);
}

TEST_F(RoadblockTest, ARoadblockThatStaysOpenHoldsItsOpenEndEvenWhenBlockedShort) {
    Sprite& r = ready_roadblock(1000, 400, "113,600,0,0,64,1");
    // Stands before the open end at 1064, so the door is stopped short and then has to be placed
    // at its end.
    Sprite& foreign = place(create_object_246, 1050, 400);
    set_value(foreign, kSolidBlockOwner, 999);
    const int first_frame = r.get_frame();
    signal("113,roadblock");
    ASSERT_GT(ticks_until_stopped(r), 0);
    EXPECT_EQ(value(r, kObject162RoadblockFixedOpen), 1);
    EXPECT_EQ(r.x, 1064) << "placed at its open end in the tick it stops";
    tick();
    EXPECT_EQ(value(r, kObject162RoadblockFixedOpen), 2);
    EXPECT_EQ(r.get_frame(), first_frame + 2);
    // Twice the 98 ticks of countdown seen with this delay, so a door that meant to return would
    // have left by now.
    ticks(200);
    EXPECT_EQ(r.x, 1064);
    EXPECT_EQ(value(r, kObject162RoadblockSpeed), 0) << "never returns";
}

TEST_F(RoadblockTest, ARecordingRoadblockRecordsItsIdAndIsOpenWhenTheRoomIsBuiltAgain) {
    Sprite& part = mechanic(kKindPart, 1500, 400);
    // Linked parts are found by this id. The second part, with 114, shows that the tint does not
    // spread to others.
    set_value(part, kObject162LinkId, 113);
    Sprite& other_part = mechanic(kKindPart, 1600, 400);
    set_value(other_part, kObject162LinkId, 114);
    Sprite& r = ready_roadblock(1000, 400, "113,600,0,0,64,1,1");
    signal("113,roadblock");
    ASSERT_GT(ticks_until_stopped(r), 0);
    EXPECT_TRUE(has_progress("113+roadblock"));
    // The entry's value is 0, so a record has to be looked up by its key and not by its number.
    EXPECT_EQ(frames.progress().get_number("113+roadblock"), 0);
    EXPECT_EQ(part.blend_color, (Color{255, 87, 87, 255})) << "its linked parts are tinted";
    EXPECT_EQ(other_part.blend_color, Color::white());

    // The room is built again: the recorded roadblock comes back open.
    for (Sprite* o : instances(kObject162List)) frames.dispose_instance(o);
    for (Sprite* o : instances(kSolidBlockList)) frames.dispose_instance(o);
    // The story progress outlives the disposed objects, so the record marks this door as fixed
    // open before its first tick. It then appears at 1064 without sliding.
    Sprite& again = roadblock(1000, 400, "113,600,0,0,64,1,1");
    const int first_frame = again.get_frame();
    mark_calls();
    tick();
    EXPECT_EQ(again.x, 1064);
    EXPECT_EQ(again.get_frame(), first_frame + 2);
    EXPECT_EQ(frames.params.number(3), -1) << "no reward";
    signal("113,roadblock");
    ticks(200);
    EXPECT_EQ(again.x, 1064);
    EXPECT_EQ(signal(), "113,roadblock") << "a fixed-open roadblock ignores the signal";
}

TEST_F(RoadblockTest, AFixedOpenRoadblockRewardsOnlyWhenItRecordsAndNoCutsceneRuns) {
    struct Case {
        const char* name;
        const char* tokens;
        bool recorded_before;
        double cutscene;
        bool records;
        bool rewards;
    };
    const std::vector<Case> cases = {
        {"new record", "113,600,0,0,64,1,1", false, 0, true, true},
        {"record present", "113,600,0,0,64,1,1", true, 0, true, false},
        {"during a cutscene", "113,600,0,0,64,1,1", false, 1, true, false},
        {"does not record", "113,600,0,0,64,1,0", false, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A record left by the case before would take away this case's reward.
        frames.progress().clear();
        Sprite& r = ready_roadblock(1000, 400, c.tokens);
        // Added after the door is built, so the door itself does not start open. Only the later
        // check for an existing record sees it.
        if (c.recorded_before) frames.progress().insert_double("113+roadblock", 0);
        set_value(player(), kMotherCutscene, c.cutscene);
        // Skips the slide and puts the door straight into the state it has when it stops for good.
        set_value(r, kObject162RoadblockFixedOpen, 1);
        mark_calls();
        tick();
        EXPECT_EQ(has_progress("113+roadblock"), c.records);
        if (c.rewards) {
            // The door jumps to 1064 in this tick, and the centre of its box lies 18 pixels
            // further on both axes: (1082, 418).
            EXPECT_EQ(last_call(3), (std::vector<double>{1082, 418, 10})) << "at the centre of its box";
            EXPECT_EQ(frames.params.count, 3);
        } else {
            EXPECT_EQ(frames.params.number(3), -1);
        }
        mark_calls();
        // The fixed-open value has moved on from 1, so further ticks must not reward again.
        ticks(2);
        EXPECT_EQ(frames.params.number(3), -1) << "rewarded once";
        r.destroy();
        for (Sprite* block : instances(kSolidBlockList)) block->destroy();
    }
}

TEST_F(RoadblockTest, SolidBlocksOfATurnedRoadblockSitOnePixelLower) {
    Sprite& r = ready_roadblock(1000, 400, "113,600,0,0,64");
    r.set_angle(90);
    // The solid block already exists from set-up, so this tick shows that it is placed again after
    // the turn: y becomes 401 while x stays.
    tick();
    const std::vector<Sprite*> blocks = with_value(kSolidBlockList, kSolidBlockOwner, value(r, kObject162Id));
    ASSERT_EQ(blocks.size(), 1u);
    EXPECT_EQ(blocks[0]->x, 1000);
    EXPECT_EQ(blocks[0]->y, 401);
}

}  // namespace roadblocks_test
