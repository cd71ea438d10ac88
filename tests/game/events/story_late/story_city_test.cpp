#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "game/definitions/values/n_mani.h"
#include "game/definitions/values/n_turkosa.h"
#include "city_fixture.h"

namespace story_city_test {

using city_fixture::CityTest;

struct TokenCase {
    const char* room;
    bool peaceout;
};
void PrintTo(const TokenCase& c, std::ostream* out) { *out << '"' << c.room << '"'; }

class CityTokenGateTest : public CityTest, public ::testing::WithParamInterface<TokenCase> {};

// Room 4's gate reads the id's text before the first "+": "4" and "4+" are
// room 4, "14+" and "40+" are not (the peace-out room clears the gate
// scene's effects).
TEST_P(CityTokenGateTest, OnlyRoomFourRunsThePeaceOutRoom) {
    Sprite& leftover = place(kEffectsList);
    set_value(leftover, kEffectsCutscene, 552);
    in_room(GetParam().room);
    tick();
    EXPECT_EQ(is_destroyed(leftover), GetParam().peaceout);
}

INSTANTIATE_TEST_SUITE_P(Rooms, CityTokenGateTest,
                         ::testing::Values(TokenCase{"4", true}, TokenCase{"4+", true}, TokenCase{"4+1", true},
                                           TokenCase{"14+", false}, TokenCase{"40+", false}));

struct RoomCase {
    const char* room;
    const char* script;
};
void PrintTo(const RoomCase& c, std::ostream* out) { *out << '"' << c.room << '"'; }

class CityRoomRowTest : public CityTest, public ::testing::WithParamInterface<RoomCase> {};

// Each room hands over to its own group and to no other: entering it loads
// that group's scene and none of the others'.
TEST_P(CityRoomRowTest, RunsTheRoomsGroup) {
    progress(frames).insert(kMother2Flag, 1);
    entering(GetParam().room);
    tick();
    for (const char* script : {"city_mother", "city_bastion2", "city_father"}) {
        EXPECT_EQ(scene_loaded(script), std::string(script) == GetParam().script) << script;
    }
}

INSTANTIATE_TEST_SUITE_P(Rooms, CityRoomRowTest,
                         ::testing::Values(RoomCase{"15", "city_mother"}, RoomCase{"15+", "city_mother"},
                                           RoomCase{"115+", ""}, RoomCase{"16+", "city_bastion2"},
                                           RoomCase{"16", ""}, RoomCase{"29+", "city_father"},
                                           RoomCase{"29", ""}));

// Mani and Turkosa stay hidden in room "7+" on every tick, all of them,
// whatever is selected; elsewhere they are left alone.
TEST_F(CityTest, RoomSevenHidesManiAndTurkosa) {
    in_room("7+");
    Sprite& mani = place(kManiList, 10, 10);
    Sprite& turkosa = place(kTurkosaList, 20, 10);
    Sprite& other_mani = place(kManiList, 30, 10);
    frames.list(kManiList).select_none();
    tick();
    EXPECT_FALSE(mani.is_visible());
    EXPECT_FALSE(other_mani.is_visible());
    EXPECT_FALSE(turkosa.is_visible());
    mani.set_visible(true);
    in_room("8+");
    tick();
    EXPECT_TRUE(mani.is_visible());
}

// The bastion's first scene starts on the first entry into "27+", once per
// game; the room's checkpoint waits for a later tick.
TEST_F(CityTest, TheBastionSceneStartsOnceOnTheEntryTick) {
    in_room("27+");
    tick();
    EXPECT_FALSE(scene_loaded("city_bastion")) << "not on a later tick";
    EXPECT_FALSE(p.has(kMother2Flag));

    p.insert(kCitySeenBastion, 1);
    entering("27+");
    tick();
    EXPECT_TRUE(scene_loaded("city_bastion"));
    EXPECT_TRUE(cutscene_started(1));
    EXPECT_EQ(p.number(kMother2Flag), 1);
    EXPECT_FALSE(std::filesystem::exists("data/point"));

    w.remove(kCutsceneNo);
    entering("27+");
    tick();
    EXPECT_FALSE(scene_loaded("city_bastion"));
    EXPECT_FALSE(cutscene_started(1));
}

// The shard guy runs only while his number is above 0.
TEST_F(CityTest, TheShardGuyRunsOnlyWhileHisNumberIsAboveZero) {
    in_room("26+");
    actor(1);
    put(kShardGuy, 0);
    tick();
    EXPECT_EQ(p.number(kShardGuy), 0);
    put(kShardGuy, 3);
    tick();
    EXPECT_EQ(p.number(kShardGuy), 10);
}

struct SatelliteCase {
    const char* name;
    bool bastion;
    double look;
    double pause;
    bool runs;
};
void PrintTo(const SatelliteCase& c, std::ostream* out) { *out << c.name; }

class CitySatelliteGateTest : public CityTest, public ::testing::WithParamInterface<SatelliteCase> {};

// The satellite's row tests "-bastion", the area look and the pause, never
// the room: an unnamed room runs it too.
TEST_P(CitySatelliteGateTest, RunsOnTheBastionKeyTheLookAndThePauseOnly) {
    const SatelliteCase& c = GetParam();
    if (c.bastion) p.insert(kBastionFlag, 1);
    set_value(level_controller(frames), kLevelControllerLook, c.look);
    set_global(frames, kGlobalPause, c.pause);
    in_room("99+");
    tick();
    EXPECT_EQ(w.has(kBattleGunfire), c.runs);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CitySatelliteGateTest,
    ::testing::Values(SatelliteCase{"Look15", true, 15, 0, true}, SatelliteCase{"Look17", true, 17, 0, true},
                      SatelliteCase{"Look14", true, 14, 0, false}, SatelliteCase{"Look18", true, 18, 0, false},
                      SatelliteCase{"NoBastion", false, 16, 0, false}, SatelliteCase{"Paused", true, 16, 1, false}),
    [](const ::testing::TestParamInfo<SatelliteCase>& info) { return std::string(info.param.name); });

}  // namespace story_city_test
