// The Inti fight's reinforcement drop: how many impacts fall and where.
#include <algorithm>

#include "game/definitions/values/object70.h"
#include "game/events/level/call_thunks.h"
#include "tests/game/events/third_area/third_area_fixture.h"

namespace {

using third_area_test::ThirdAreaFixture;

// Opens the gates of the drop and stands the player left of the middle, so that each test need
// change only what it is about. A call of drops() runs the routine once, commits what it made and
// gives back where the impact pieces are.
class ReinforcementDrop : public ThirdAreaFixture {
public:
    ReinforcementDrop() {
        for (LevelFlag f : {LevelFlag::kLevelGroups, LevelFlag::kGameplay, LevelFlag::kIntiFight,
                            LevelFlag::kSharedRoutines}) {
            set_flag(frames, f, true);
        }
        working(frames).insert(kIsilugar, 1);
        // Mode 1 keeps the lower number of drops below 200 hp from applying, so the 150 set next
        // still gives two.
        working(frames).insert(kIntiMode, 1);
        working(frames).insert(kIntiHp, 150);
        player->set_position(500, 600);
    }
    // The x of each falling piece dropped, in the order of the drops.
    std::vector<double> drops() {
        frames.params.count = 0;
        run_isilugar_routine(frames);
        EXPECT_EQ(frames.params.count, 0) << "the drops give the caller its count back";
        // New instances join their list only at the commit; without it the walk below would miss
        // the pieces.
        frames.commit_new_instances();
        std::vector<double> xs;
        each_instance(frames, kEffectsList, [&](const Sprite& e) {
            if (value(e, kEffectsType) == kImpactPieceEffect) xs.push_back(e.exact_x);
        });
        return xs;
    }
};

TEST(IsilugarRoutineTest, TwoDropsLessOnePerObject70StepAcrossFromThePlayersSide) {
    struct Case {
        const char* name;
        double player_x;
        int flyers;
        std::vector<double> xs;
    };
    // The places lie 212 either side of the middle at 1280: 1280 - 212 = 1068 and 1280 + 212 =
    // 1492. The first drop falls on the player's side and the second on the other. A player
    // exactly at the middle has no side, so both fall at 1280.
    const Case cases[] = {
        {"player left", 500, 0, {1068, 1492}},
        {"player right", 2000, 0, {1492, 1068}},
        {"player at the middle", 1280, 0, {1280, 1280}},
        {"one Object70", 500, 1, {1068}},
        {"three Object70", 500, 3, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ReinforcementDrop f;
        f.player->set_position(c.player_x, 600);
        // Each one takes a drop away: 2 - 1 leaves the first, and 2 - 3 = -1 must count as none.
        for (int i = 0; i < c.flyers; ++i) f.add(create_object_by_id(70, 0, 0), 2);
        EXPECT_EQ(f.drops(), c.xs);
    }
}

TEST(IsilugarRoutineTest, OnlyOneDropFallsWhileTheFirstPhaseEndsBelow200) {
    struct Case {
        double mode;
        double hp;
        std::size_t drops;
    };
    // 199 against 200 shows that the limit itself still gives two, and mode 1 at 50 that low hp
    // alone takes nothing away.
    for (const Case c : {Case{0, 199, 1}, Case{0, 200, 2}, Case{1, 50, 2}}) {
        SCOPED_TRACE(testing::Message() << c.mode << " " << c.hp);
        ReinforcementDrop f;
        working(f.frames).set(kIntiMode, c.mode);
        working(f.frames).set(kIntiHp, c.hp);
        EXPECT_EQ(f.drops().size(), c.drops);
    }
}

TEST(IsilugarRoutineTest, NothingDropsWhileAGateIsClosed) {
    for (LevelFlag closed : {LevelFlag::kLevelGroups, LevelFlag::kGameplay, LevelFlag::kIntiFight}) {
        ReinforcementDrop f;
        set_flag(f.frames, closed, false);
        EXPECT_TRUE(f.drops().empty());
    }
    ReinforcementDrop f;
    // The key stays present with the value 0, so its value has to be tested and not just its
    // presence.
    working(f.frames).set(kIsilugar, 0);
    EXPECT_TRUE(f.drops().empty()) << "outside the third area";
}

}  // namespace
