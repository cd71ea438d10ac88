// The second stronghold's group: its steps in their order, each flag read at
// its own test, the play gate that stops the later fights, the fury's
// punches placed behind their furies, and the developer read-out of the
// boss bar.
#include <string>
#include <vector>

#include "game/definitions/values/effects.h"
#include "game/definitions/values/n_black2.h"
#include "game/definitions/values/object182.h"
#include "game/definitions/values/object20.h"
#include "game/definitions/values/object220.h"
#include "runtime/text_holder.h"
#include "tests/game/events/second_stronghold/second_stronghold_fixture.h"

namespace area_group_test {

using second_stronghold_fixture::kAreaFlags;
using AreaGroupTest = second_stronghold_fixture::StrongholdFixture;

// Every flag on: the weights and walkers, the grabber (whose start runs
// and reaches nothing else on its first tick), the three later fights
// (which find the grabber's start mark and no boss) and the final fight
// last (which, finding the start mark too, builds nothing and runs its
// effects).
TEST_F(AreaGroupTest, EveryStepRunsInItsOrderWithTheFinalFightLast) {
    for (LevelFlag f : kAreaFlags) set_flag(frames, f, true);
    Sprite& strand = effect_of_type(kBeastTreeEffect);
    set_value(strand, kEffectsCutsceneMade, 1);
    tick();
    EXPECT_EQ(value(strand, kEffectsCutsceneMade), 0) << "the final fight's effects ran";
    EXPECT_TRUE(w.has(kMeStart)) << "the grabber's start ran";
    EXPECT_FALSE(w.has(kMeFloors)) << "the fights share one start mark";
}

// Each flag alone runs its own step and no other: whether a fight's start
// ran, and whether the final fight's effects and lightning did.
TEST_F(AreaGroupTest, EachFlagRunsItsOwnStep) {
    // A weight's and a walker's body, each set up by its own step alone.
    Sprite& weight = place(kNpcList, 100, 100);
    set_value(weight, kNpcType, kSwingWeightNpc);
    Sprite& walker = place(kNpcList, 300, 100);
    set_value(walker, kNpcType, kStrongholdWalkerNpc);
    // A strand of the final fight, and a storm sky piece for its lightning.
    Sprite& strand = effect_of_type(kBeastTreeEffect);
    set_value(place(kObject182List), kObject182Role, kObject182StormSky);
    const struct {
        LevelFlag flag;
        bool started;
        bool beast;
    } cases[] = {
        {LevelFlag::kSwingingWeights, false, false},
        {LevelFlag::kStrongholdWalkers, false, false},
        {LevelFlag::kVanisherFight, true, false},
        {LevelFlag::kSwordbirdsFight, true, false},
        {LevelFlag::kFuryFight, true, false},
        {LevelFlag::kStrongholdFight5, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.flag));
        w.remove(kMeStart);
        set_value(weight, kNpcSet, 1);
        set_value(walker, kNpcSet, 1);
        set_value(strand, kEffectsCutsceneMade, 1);
        w.remove(kThundar);
        w.insert(kThundar, 0);
        for (LevelFlag f : kAreaFlags) set_flag(frames, f, f == c.flag);
        tick();
        EXPECT_EQ(w.has(kMeStart), c.started);
        EXPECT_EQ(value(strand, kEffectsCutsceneMade), c.beast ? 0 : 1);
        EXPECT_EQ(w.number(kThundar) >= 100, c.beast);
        EXPECT_EQ(value(weight, kNpcSet), c.flag == LevelFlag::kSwingingWeights ? 2 : 1);
        EXPECT_EQ(value(walker, kNpcSet), c.flag == LevelFlag::kStrongholdWalkers ? 2 : 1);
    }
    w.remove(kMeStart);
    for (LevelFlag f : kAreaFlags) set_flag(frames, f, false);
    tick();
    EXPECT_FALSE(w.has(kMeStart)) << "no flag, no fight";
}

// The play gate shut (a room just switched): the four later fights are
// switched off before they are tested, so none runs in that tick; the
// weights, the walkers and the grabber go on.
TEST_F(AreaGroupTest, ThePlayGateSwitchesOffTheLaterFightsBeforeTheirTests) {
    for (LevelFlag f : kAreaFlags) set_flag(frames, f, true);
    set_global(frames, kGlobalRoomStarted, 0);
    tick();
    EXPECT_TRUE(w.has(kMeStart)) << "the grabber ran";
    for (LevelFlag f : {LevelFlag::kVanisherFight, LevelFlag::kSwordbirdsFight, LevelFlag::kFuryFight,
                        LevelFlag::kStrongholdFight5}) {
        EXPECT_FALSE(flag(frames, f));
    }
    for (LevelFlag f : {LevelFlag::kSwingingWeights, LevelFlag::kStrongholdWalkers, LevelFlag::kGrabberFight}) {
        EXPECT_TRUE(flag(frames, f));
    }
}

// The fury's punches: the k-th is drawn just behind the k-th fury, round
// the furies, whatever the fury flag says; then their own group runs.
TEST_F(AreaGroupTest, FuryPunchesGoBehindTheirFuriesRoundTheList) {
    Sprite& first = place(kBlack2List, 100, 100, 3);
    Sprite& second = place(kBlack2List, 200, 100, 2);
    std::vector<Sprite*> punches;
    for (int k = 0; k < 3; ++k) punches.push_back(&effect_of_type(kFuryPunchEffect, 10 * k, 0));
    Sprite& other = effect_of_type(kFuryPunchEffect + 1, 0, 0);
    tick();
    EXPECT_LT(value(*punches[0], kEffectsMoveDir), 0) << "their own group ran: each dripped";
    // The third went behind the first fury after the first punch did, so
    // it stands between them.
    EXPECT_EQ(punches[0]->layer, first.layer);
    EXPECT_EQ(punches[2]->layer, first.layer);
    EXPECT_EQ(punches[2]->get_index_in_layer() + 1, first.get_index_in_layer());
    EXPECT_EQ(punches[0]->get_index_in_layer() + 1, punches[2]->get_index_in_layer());
    EXPECT_EQ(punches[1]->layer, second.layer);
    EXPECT_EQ(punches[1]->get_index_in_layer() + 1, second.get_index_in_layer());
    EXPECT_EQ(layer_index_of(other), kLayerSprites) << "another type of effect stays";
    EXPECT_NE(other.get_index_in_layer() + 1, second.get_index_in_layer());
}

// Developer mode shows the boss bar fill's width in every overlay text.
TEST_F(AreaGroupTest, DeveloperModeShowsTheBarFillWidthInEveryOverlayText) {
    Sprite& fill = place(kHudItemList);
    set_value(fill, kHudItemKind, kHudKindBossHealth);
    fill.set_width(-150);
    Sprite& frame = place(kHudItemList);
    set_value(frame, kHudItemKind, kHudKindBossFrame);
    frame.set_width(300);
    auto& a = place<TextHolder>(kOverlayTextList);
    auto& b = place<TextHolder>(kOverlayTextList);
    const std::string before = a.text;
    tick();
    EXPECT_EQ(a.text, before) << "only in developer mode";
    set_global(frames, kGlobalDeveloperMode, 1);
    tick();
    EXPECT_EQ(a.text, "-150");
    EXPECT_EQ(b.text, "-150");
}

}  // namespace area_group_test
