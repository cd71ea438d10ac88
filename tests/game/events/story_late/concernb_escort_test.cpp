#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <vector>

#include "audio/audio_manager.h"
#include "input/key_records.h"
#include "game/definitions/object_type_table.h"
#include "game/definitions/values/npc.h"
#include "game/definitions/values/object233.h"
#include "game/definitions/values/object246.h"
#include "game/definitions/values/scroll.h"
#include "concernb_fixture.h"

namespace concernb_escort_test {

class ConcernbEscortTest : public concernb_fixture::ConcernbTest {
protected:
    ConcernbEscortTest() {
        in_room("16+");
        p.insert(kEscortMinaDone, 1);  // no start unless a test lets it
        player().set_position(3000, 5000);
        set_value(player(), kMotherX, 3000);
        set_value(player(), kMotherAir, 1);
    }
    Sprite& cart(int x = 2000, int y = 500) { return prop(kKindWideSolid, x, y); }
    Sprite& door(int x, int y) { return prop(kKindRoadblock, x, y); }
    // The ride under way, the cart at that speed once this tick's decay
    // (50) is taken off; the view from x 1500.
    void riding(double speed) {
        w.insert(kEscorter, 1000);
        w.insert(kEscorterVel, speed + 50);
        reference_object(frames).set_x(1500);
    }
    Sprite& safe_ground(int x, int y, double owner = 5) {
        Sprite& block = place(kSolidBlockList, x, y);
        set_value(block, kSolidBlockOwner, owner);
        return block;
    }
};

// The whole ride over ticks: waiting, start-up, launch, ride, arrival.
// The doors start from the first door left of the split and land with a
// thud from the first of them that lands, the launch and the arrival's
// thud from the cart, its brakes from the cart's middle: each heard at its
// offset from the view's middle (544 here) over 22.
TEST_F(ConcernbEscortTest, TheRideOverTicks) {
    level_frame::TestSoundBank bank;
    bank.hear(frames, {12, 23, 34, 82});
    set_global(frames, kGlobalPanDivisor, 1);
    const auto heard_from = [](float x) { return (x - 544.0f) / 22.0f; };
    p.remove(kEscortMinaDone);
    Sprite& c = cart();
    Sprite& back_door = door(1000, 100);
    Sprite& high_door = door(900, -2000);
    Sprite& way_out = door(11000, 256);
    player().set_position(1000, 5000);
    entering("16+");
    step();
    EXPECT_TRUE(w.has(kSwingDom)) << "waiting";
    EXPECT_FALSE(w.has(kEscorter));
    player().set_position(1104, 5000);
    level_frame::TestSoundBank::reset_channels();
    const std::vector<Sprite*> walls = step_made(kSolidBlockList);
    EXPECT_EQ(level_frame::TestSoundBank::heard(), (level_frame::Sounds{{12, 0.8, 0}})) << "the doors start";
    EXPECT_EQ(level_frame::TestSoundBank::pans(), (std::vector<double>{heard_from(1000)}));
    ASSERT_EQ(walls.size(), 1u);
    EXPECT_EQ(walls[0]->get_x(), 1024);
    EXPECT_EQ(walls[0]->get_y(), 256);
    EXPECT_EQ(layer_index_of(*walls[0]), kLayerCollisions);
    EXPECT_EQ(walls[0]->get_scaled_width(), 64);
    EXPECT_EQ(walls[0]->get_scaled_height(), 192);
    EXPECT_FALSE(w.has(kSwingDom));
    EXPECT_EQ(value(reference_object(frames), kReferenceCameraHeld), 1);
    EXPECT_EQ(w.number(kEscorter), 1) << "the start-up runs in the start tick";
    EXPECT_EQ(back_door.get_y(), 120);
    for (int i = 0; i < 7; ++i) step();
    EXPECT_EQ(back_door.get_y(), 256);
    EXPECT_EQ(value(back_door, kObject162RoadblockHomeY), 256);
    EXPECT_EQ(level_frame::TestSoundBank::heard(23), (level_frame::TestSoundBank::Heard{23, 1.2, 0})) << "the landing";
    EXPECT_EQ(level_frame::TestSoundBank::pan_of(23), heard_from(1000))
        << "from the door that landed";
    EXPECT_EQ(way_out.get_y(), 256) << "right of x 1280, it only rises";
    while (w.number(kEscorter) < 59) step();
    EXPECT_EQ(c.get_x(), 2000);
    level_frame::TestSoundBank::reset_channels();
    step();
    EXPECT_EQ(level_frame::TestSoundBank::heard(), (level_frame::Sounds{{82, 0.8, -9}, {23, 0.7, 2}})) << "the launch";
    EXPECT_EQ(level_frame::TestSoundBank::pans(), (std::vector<double>{heard_from(2000), heard_from(2000)}));
    EXPECT_EQ(w.number(kEscorter), 1000) << "launched one second after the start";
    EXPECT_EQ(value(camera(frames), kScrollShake), 15);
    EXPECT_EQ(value(camera(frames), kScrollShakeVel), 15) << "the launch's jolt";
    const double launch_speed = 1000 - 3000 * level_frame::kTick;
    EXPECT_DOUBLE_EQ(w.number(kEscorterVel), launch_speed);
    EXPECT_DOUBLE_EQ(c.exact_x, 2000 + launch_speed * level_frame::kTick) << "moved in the launch tick";
    const int high_y = high_door.get_y();
    EXPECT_LT(high_y, 256);
    for (int i = 0; i < 30; ++i) step();
    EXPECT_EQ(high_door.get_y(), high_y) << "the drop ends with the start-up";
    EXPECT_EQ(w.number(kEscorterVel), 90) << "never below the minimum";
    c.set_x(10950);
    level_frame::TestSoundBank::reset_channels();
    set_value(camera(frames), kScrollShake, 0);
    set_value(camera(frames), kScrollShakeVel, 0);
    step();
    EXPECT_EQ(value(camera(frames), kScrollShake), 15) << "the arrival's jolt";
    EXPECT_EQ(value(camera(frames), kScrollShakeVel), 15);
    EXPECT_EQ(level_frame::TestSoundBank::heard(), (level_frame::Sounds{{23, 0.7, 2}, {34, 1.8, -4}})) << "the arrival";
    const float middle = (static_cast<float>(c.get_box_edge(0)) + static_cast<float>(c.get_box_edge(2))) * 0.5f;
    EXPECT_EQ(level_frame::TestSoundBank::pans(), (std::vector<double>{heard_from(10944), heard_from(middle)}));
    EXPECT_EQ(w.number(kEscorter), 1100);
    EXPECT_EQ(c.get_x(), 10944);
    EXPECT_EQ(value(reference_object(frames), kReferenceCameraHeld), 0);
    EXPECT_EQ(way_out.get_y(), 236) << "rising from the arrival tick on";
    for (int i = 0; i < 20; ++i) step();
    EXPECT_EQ(way_out.get_y(), 64);
    EXPECT_EQ(value(way_out, kObject162RoadblockPreciseY), 64);
    EXPECT_EQ(c.get_x(), 10944) << "the cart stays";
}

// The start line is 1088 plus half the player's width in single precision;
// a player with no health never starts.
TEST_F(ConcernbEscortTest, TheStartLine) {
    p.remove(kEscortMinaDone);
    player().set_position(1103.99, 5000);
    tick();
    EXPECT_FALSE(w.has(kEscorter));
    set_value(reference_object(frames), kReferenceHealth, 0);
    player().set_position(1104, 5000);
    tick();
    EXPECT_FALSE(w.has(kEscorter));
    set_value(reference_object(frames), kReferenceHealth, 1);
    tick();
    EXPECT_TRUE(w.has(kEscorter));
    EXPECT_EQ(w.number(kEscorterVel), 0);
}

struct SlideCase {
    int cart_x;
    double room_views;
    double slide;
};
void PrintTo(const SlideCase& c, std::ostream* out) { *out << "cart " << c.cart_x << " views " << c.room_views; }

class ConcernbSlideTest : public ConcernbEscortTest, public ::testing::WithParamInterface<SlideCase> {};

// The camera leads the cart by 160, from 640 to the room's right limit,
// which wins even below 640.
TEST_P(ConcernbSlideTest, TheCameraFollowsTheCart) {
    cart(GetParam().cart_x);
    riding(-50);
    set_value(level_controller(frames), kLevelControllerWidth, GetParam().room_views);
    tick();
    EXPECT_EQ(value(camera(frames), kScrollSlideX), GetParam().slide);
}

INSTANTIATE_TEST_SUITE_P(Carts, ConcernbSlideTest,
                         ::testing::Values(SlideCase{100, 10, 640}, SlideCase{5000, 10, 5160},
                                           SlideCase{12100, 10, 12160}, SlideCase{0, 0, -640},
                                           SlideCase{2000, 0, -640}));

// The player is kept inside the view; pushed at the left edge, crushed only
// against safe ground.
TEST_F(ConcernbEscortTest, ThePlayerIsHeldInTheView) {
    riding(-50);
    reference_object(frames).set_x(1000);
    player().set_position(2300, 5000);
    tick();
    EXPECT_EQ(player_x(frames), 2256);
    EXPECT_EQ(value(player(), kMotherX), 2256);
    player().set_position(1024, 5000);
    tick();
    EXPECT_EQ(player_x(frames), 1024) << "at R + 24 it stays";
    player().set_position(900, 5000);
    tick();
    EXPECT_EQ(player_x(frames), 1024);
    EXPECT_EQ(health(), 100) << "nothing solid there";
    safe_ground(1024, 5000);
    player().set_position(900, 5000);
    set_value(player(), kMotherSpeed2, 7);
    tick();
    EXPECT_EQ(health(), 0);
    EXPECT_EQ(value(player(), kMotherSpeed2), 0);
}

// The developer keys act only while the cart has speed.
TEST_F(ConcernbEscortTest, TheDeveloperKeys) {
    Sprite& c = cart();
    set_global(frames, kGlobalDeveloperMode, 1);
    set_value(player(), kMotherCutscene, 1);
    riding(-50);
    input_records.key_count = 0;
    record_key_event('j', true);
    tick();
    EXPECT_EQ(value(player(), kMotherCutscene), 1) << "the cart stands";
    w.set(kEscorterVel, 500);
    tick();
    EXPECT_EQ(value(player(), kMotherCutscene), 0);
    input_records.key_count = 0;
    record_key_event('h', true);
    tick();
    EXPECT_EQ(value(player(), kMotherCutscene), 1);
    EXPECT_EQ(c.get_x(), 8160);
    EXPECT_EQ(camera(frames).get_x(), 8160);
    EXPECT_EQ(value(camera(frames), kScrollSlideX), 8160);
}

// The engine loops sound 67 at half rate, 15 dB down, in the middle
// whatever its channel was panned to. A paused game pauses the engine; the
// next running tick starts it again.
TEST_F(ConcernbEscortTest, TheEngineFollowsThePause) {
    level_frame::TestSoundBank bank;
    bank.hear(frames, {67});
    cart();
    riding(450);
    AudioManager::set_channel_pan(kConcernbEngineChannel, 5);
    tick();
    EXPECT_EQ(level_frame::TestSoundBank::channel_of(67), kConcernbEngineChannel);
    EXPECT_EQ(level_frame::TestSoundBank::heard(67), (level_frame::TestSoundBank::Heard{67, 0.5, -15}));
    EXPECT_EQ(level_frame::TestSoundBank::pan_of(67), 0);
    EXPECT_TRUE(AudioManager::is_channel_playing(kConcernbEngineChannel));
    set_global(frames, kGlobalPause, 1);
    tick();
    EXPECT_FALSE(AudioManager::is_channel_playing(kConcernbEngineChannel));
    set_global(frames, kGlobalPause, 0);
    tick();
    EXPECT_TRUE(AudioManager::is_channel_playing(kConcernbEngineChannel));
}

// No engine sample while the effects are silent.
TEST_F(ConcernbEscortTest, NoEngineWithoutEffectsVolume) {
    level_frame::TestSoundBank bank;
    bank.add_sound(67);
    cart();
    riding(450);
    tick();
    EXPECT_EQ(level_frame::TestSoundBank::channel_of(67), -1);
}

// ---------------------------------------------------------------------------
// The cart's riders.

// The wall is placed behind its cart in the tick the cart moves and pushes
// the player out in front of it; a wall of another owner stays.
TEST_F(ConcernbEscortTest, TheWallFollowsItsCart) {
    Sprite& c = cart(2000, 500);
    Sprite& wall = safe_ground(0, 0, 0);
    Sprite& other = safe_ground(300, 300);
    riding(600);
    player().set_position(1882, 500);
    set_value(player(), kMotherX, 1882);
    tick();
    EXPECT_EQ(c.get_x(), 2010);
    EXPECT_EQ(wall.get_x(), 1882);
    EXPECT_EQ(wall.get_y(), 500);
    EXPECT_EQ(other.get_x(), 300);
    EXPECT_EQ(player_x(frames), wall.get_box_edge(2) + 16 + 8);
}

struct RiderCase {
    const char* name;
    bool on_cart;
    double air;
    bool riding_before;
    bool on_safe_ground;
    bool moves;
};
void PrintTo(const RiderCase& c, std::ostream* out) { *out << c.name; }

class ConcernbRiderTest : public ConcernbEscortTest, public ::testing::WithParamInterface<RiderCase> {};

// The player rides while standing on the cart, keeps riding in the air,
// stops on landing elsewhere, and is not moved on safe ground.
TEST_P(ConcernbRiderTest, ThePlayerRides) {
    const RiderCase& c = GetParam();
    cart(2000, 500);
    riding(600);
    const int x = c.on_cart ? 2000 : 2500;
    player().set_position(x, 500);
    set_value(player(), kMotherX, x);
    set_value(player(), kMotherAir, c.air);
    if (c.riding_before) w.insert(kEscortRiding, 1);
    if (c.on_safe_ground) safe_ground(x, 500);
    tick();
    EXPECT_EQ(player_x(frames), c.moves ? x + 10 : x);
    EXPECT_EQ(player_y(frames), 500);
    EXPECT_EQ(w.has(kEscortRiding), c.moves);
}

INSTANTIATE_TEST_SUITE_P(
    Riders, ConcernbRiderTest,
    ::testing::Values(RiderCase{"OnTheCart", true, 0, false, false, true},
                      RiderCase{"Airborne", false, 1, true, false, true},
                      RiderCase{"LandedElsewhere", false, 0, true, false, false},
                      RiderCase{"NeverOn", false, 1, false, false, false},
                      RiderCase{"OnSafeGround", true, 0, false, true, false}));

// Active NPCs on the cart ride along; the others are neither lowered nor
// moved. Type-67 effects ride too.
TEST_F(ConcernbEscortTest, NpcsAndEffectsRide) {
    cart(2000, 500);
    riding(600);
    auto npc = [&](double onscreen, double enabled) -> Sprite& {
        Sprite& n = place(kNpcList, 2000, 500);
        set_value(n, kNpcOnScreen, onscreen);
        set_value(n, kNpcEnabled, enabled);
        set_value(n, kNpcX, 2000);
        return n;
    };
    Sprite& active = npc(1, 1);
    Sprite& offscreen = npc(0, 1);
    Sprite& disabled = npc(1, 0);
    Sprite& rider = effect_of_type(kConcernbCartRider, 2000, 500);
    Sprite& other = effect_of_type(5, 2000, 500);
    tick();
    EXPECT_EQ(active.get_x(), 2010);
    EXPECT_EQ(value(active, kNpcX), 2010);
    EXPECT_EQ(active.get_y(), 500);
    for (Sprite* still : {&offscreen, &disabled, &other}) {
        EXPECT_EQ(still->get_x(), 2000);
        EXPECT_EQ(still->get_y(), 500);
    }
    EXPECT_EQ(rider.get_x(), 2010);
    EXPECT_EQ(rider.get_y(), 500);
    EXPECT_EQ(layer_index_of(rider), kLayerFront);
}

// ---------------------------------------------------------------------------
// The live rails.

// The tiles are white below 25 and blue from 25; from 28 the counter drops
// by 8 + r(21), here at the top of that draw.
TEST_F(ConcernbEscortTest, TheRailsFlicker) {
    Sprite& rail = tile("9", 105);
    Sprite& other = tile("9", 104);
    rail.blend_color.set(1, 2, 3, 77);
    other.blend_color.set(1, 2, 3, 77);
    w.insert(kFlashRails, 23.5);
    tick();
    EXPECT_EQ(rail.blend_color.r, 255);
    EXPECT_EQ(rail.blend_color.g, 255);
    EXPECT_EQ(rail.blend_color.b, 255);
    EXPECT_EQ(rail.blend_color.a, 77);
    EXPECT_EQ(other.blend_color.b, 3);
    EXPECT_DOUBLE_EQ(w.number(kFlashRails), 24.5);
    tick();
    EXPECT_EQ(rail.blend_color.r, 14);
    EXPECT_EQ(rail.blend_color.g, 198);
    EXPECT_EQ(rail.blend_color.b, 254);
    w.set(kFlashRails, 27.5);
    random_seed = level_frame::seed_for({{21, 20}});
    tick();
    EXPECT_GE(w.number(kFlashRails), 28.5 - 28);
    EXPECT_LE(w.number(kFlashRails), 28.5 - 8);
    EXPECT_DOUBLE_EQ(w.number(kFlashRails), 28.5 - 28);
}

struct RangeCase {
    int marker_x;
    double left;
    double width;
};
void PrintTo(const RangeCase& c, std::ostream* out) { *out << "marker " << c.marker_x; }

class ConcernbSparkRangeTest : public ConcernbEscortTest, public ::testing::WithParamInterface<RangeCase> {};

// The sparks' range starts at the live rails held to the view, and is as
// wide as from the rails' start to the view's right edge (negative right of
// the view).
TEST_P(ConcernbSparkRangeTest, TheSparkRange) {
    camera(frames).set_x(2000);
    const Sprite& marker = tile("a", 7, GetParam().marker_x, 600);
    tick();
    const int edge = marker.get_box_edge(0);
    EXPECT_EQ(global(frames, kGlobalCounter), GetParam().left == 0 ? edge : GetParam().left);
    EXPECT_EQ(global(frames, kGlobalScratch3), 2640 - edge);
}

INSTANTIATE_TEST_SUITE_P(Markers, ConcernbSparkRangeTest,
                         ::testing::Values(RangeCase{2000, 0, 0}, RangeCase{100, 1360, 0},
                                           RangeCase{5000, 2640, 0}));

// Without a marker the range keeps its values; a spark is made within it
// whenever a clock fires, at most one a tick: r(13) below 644, r(width)
// into the range, on frame 68 + r(3), turned r(4) quarters; here at the
// tops of all four draws.
TEST_F(ConcernbEscortTest, OneSparkATick) {
    set_global(frames, kGlobalCounter, 500);
    set_global(frames, kGlobalScratch3, 100);
    const Sprite& in_front = place(kObject75List, 0, 0, kLayerFront);
    random_seed = level_frame::seed_for({{13, 12}, {100, 99}, {3, 2}, {4, 3}});
    const std::vector<Sprite*> sparks = step_made(kEffectsList);
    ASSERT_EQ(sparks.size(), 1u) << "both clocks fire on their first test";
    EXPECT_LT(sparks[0]->get_index_in_layer(), in_front.get_index_in_layer()) << "behind the rest of the layer";
    EXPECT_GE(sparks[0]->get_x(), 500);
    EXPECT_LT(sparks[0]->get_x(), 600);
    EXPECT_GE(sparks[0]->get_y(), 644);
    EXPECT_LT(sparks[0]->get_y(), 657);
    EXPECT_EQ(layer_index_of(*sparks[0]), kLayerFront);
    EXPECT_EQ(value(*sparks[0], kEffectsOpacity), 400);
    EXPECT_EQ(value(*sparks[0], kEffectsSubOpacity), 3200) << "fading fast";
    EXPECT_EQ(sparks[0]->get_x(), 599);
    EXPECT_EQ(sparks[0]->get_y(), 656);
    EXPECT_EQ(sparks[0]->get_frame(), 70);
    EXPECT_EQ(sparks[0]->angle, 270);
    EXPECT_FLOAT_EQ(sparks[0]->get_scaled_width(), 1.5f * static_cast<float>(object_type(kEffectsList).width))
        << "half as large again as an effect is made";
    EXPECT_FLOAT_EQ(sparks[0]->get_scaled_height(), 1.5f * static_cast<float>(object_type(kEffectsList).height));
    EXPECT_EQ(global(frames, kGlobalCounter), 500);
    EXPECT_TRUE(step_made(kEffectsList).empty()) << "neither clock is due";
}

}  // namespace concernb_escort_test
