/*
 * Checks what happens when an area's settings are applied: its music, background look, rain, pause
 * state and the tiles that turn into objects. Requests arrive as keys in the progress and working
 * stores, and the tests check both the effect and that one-time keys are taken out. Music is
 * tested through a callback that stores the calls in a shared list, which expect_calls compares in
 * order. The other tests look at the instances made since the last commit, so tables commit at the
 * start of a row to leave out the objects of the row before.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/definitions/values/effects.h"
#include "game/definitions/values/object219.h"
#include "game/definitions/values/object233.h"
#include "rooms_test_support.h"
#include "runtime/text.h"

namespace area_settings_test {

using rooms_test::RoomsFixture;

// The music calls of the area settings, as the test's player saw them.
std::vector<MusicCall> played;
// This is the callback given to settle_area_music. Calls are stored in order and nothing is
// played, so the test can compare the whole sequence.
void record(Frames&, const MusicCall& call) { played.push_back(call); }

struct Call {
    void (*routine)(Frames&);
    std::vector<double> numbers;
};
// Compares the routine by its function pointer, then the count of numbers, then the numbers. The
// ASSERTs guard the indexing, but they leave just this helper: the calling test goes on after a
// mismatch.
void expect_calls(const std::vector<Call>& want) {
    ASSERT_EQ(played.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(played[i].routine.entry, want[i].routine);
        ASSERT_EQ(played[i].count, static_cast<int>(want[i].numbers.size()));
        for (std::size_t k = 0; k < want[i].numbers.size(); ++k) EXPECT_EQ(played[i].numbers[k], want[i].numbers[k]);
    }
}
// Four numbers are expected even when one is given, so channels(23) also demands zeros for the
// other three.
Call channels(double a, double b = 0, double c = 0, double d = 0) { return {run_set_music_channels, {a, b, c, d}}; }
// The last two numbers, 2 and 0, are the same in all the expected updates; the track and the ratio
// are what vary.
Call update(double track, double ratio) { return {run_update_music, {track, ratio, 2, 0}}; }
Call track(double t) { return {run_play_track, {t}}; }
Call music() { return {run_play_music, {}}; }

// Places the array that holds the music state and marks it as set up with a track playing. Tests
// that keep this default therefore expect no music() call, and a track() call only after a loaded
// save.
class AreaSettingsTest : public RoomsFixture {
protected:
    AreaSettingsTest() {
        Array& music_state = place<Array>(242, 0, 0, 10);
        music_state.resize(4, 4, 1);
        music_state.set_int_2d(4, 4, 1);  // the music is set up
        music_state.set_int_2d(2, 2, 1);  // a track plays
        // The list is global and outlives a test, so calls left by an earlier one must be dropped.
        played.clear();
    }
    // Looks the array up again on each use and relies on the constructor having placed it, since
    // the first instance is dereferenced unchecked.
    Array& music_state() { return *static_cast<Array*>(frames.list(242).first_instance()); }
};

TEST_F(AreaSettingsTest, TheAreaMusicEntryDecidesTheMusic) {
    struct Case {
        const char* name;
        const char* entry;
        std::vector<const char*> progress_flags;  // each inserted with 1
        std::vector<const char*> working_flags;
        double cutscene;
        std::vector<Call> calls;
        double hold;  // global value 43 afterwards
    };
    // In "1,3525,23,1" the second token becomes the status text, the third goes to the channels
    // and the fourth is the ratio, with or without a trailing carriage return. The update gets
    // track 0 for a third token of 0 and track 1 for the other values here. With "-midway" set, 23
    // becomes 34 while 35 stays as it is. A cutscene holds the music back and sets the global to
    // 1, unless transition_music asks for it.
    const std::vector<Case> cases = {
        {"plain", "1,3525,23,1\r", {}, {}, 0, {channels(23), update(1, 1)}, 0},
        {"track 0", "1,3527,0,1", {}, {}, 0, {channels(0), update(0, 1)}, 0},
        {"track -1", "1,3542,-1,1", {}, {}, 0, {channels(-1), update(1, 1)}, 0},
        {"ratio", "1,3542,1,0.6", {}, {}, 0, {channels(1), update(1, 0.6)}, 0},
        {"midway 23", "1,3525,23,1\r", {"-midway"}, {}, 0, {channels(34), update(1, 1)}, 0},
        {"midway 35", "1,3526,35,1\r", {"-midway"}, {}, 0, {channels(35), update(1, 1)}, 0},
        {"cutscene", "1,3525,23,1", {}, {}, 1, {}, 1},
        {"cutscene asks", "1,3525,23,1", {}, {"transition_music"}, 1, {channels(23), update(1, 1)}, 0},
        {"locked", "1,3525,23,1", {"bgm_lock"}, {}, 0, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        played.clear();
        frames.progress().clear();
        frames.working().clear();
        frames.progress().insert_string("set_area_and_music", c.entry);
        for (const char* k : c.progress_flags) frames.progress().insert_int(k, 1);
        for (const char* k : c.working_flags) frames.working().insert_int(k, 1);
        set_value(player_controller(frames), kMotherCutscene, c.cutscene);
        // Cleared so that a row cannot pass on the text left by the row before it.
        set_global_string(frames, kGlobalStrStatusText, "");
        settle_area_music(frames, record);
        expect_calls(c.calls);
        // Tokens count from 1, so this is 3525 in the plain row. The text is set even in the rows
        // where no music call is made.
        EXPECT_EQ(global_string(frames, kGlobalStrStatusText), get_token(c.entry, 2, ","));
        EXPECT_EQ(global(frames, kGlobalScratch43), c.hold);
        // The entry is taken out in the held and locked rows too, so it is not waiting to be
        // applied on a later call.
        EXPECT_FALSE(frames.progress().has_key("set_area_and_music"));
        EXPECT_FALSE(frames.working().has_key("transition_music"));
    }
}

TEST_F(AreaSettingsTest, MusicIsSetUpAndATrackStartedWhenNonePlays) {
    // Both marks are cleared, which adds two calls to the plain sequence: the set-up comes before
    // everything else, and track 1 starts between the channels and the update.
    music_state().set_int_2d(4, 4, 0);
    music_state().set_int_2d(2, 2, 0);
    frames.progress().insert_string("set_area_and_music", "1,3525,23,1");
    settle_area_music(frames, record);
    expect_calls({music(), channels(23), track(1), update(1, 1)});
}

TEST_F(AreaSettingsTest, SetMusicAppliesOnlyWithoutALoadedSave) {
    frames.progress().insert_string("set_music", "400,3,4,5");
    settle_area_music(frames, record);
    // The first number, 400, reaches the channels as 0, while 3, 4 and 5 pass through unchanged.
    expect_calls({channels(0, 3, 4, 5)});
    EXPECT_FALSE(frames.progress().has_key("set_music"));
}

TEST_F(AreaSettingsTest, ALoadedSaveResumesItsMusic) {
    struct Case {
        double channel;
        std::vector<Call> resume;
    };
    // The channel decides the track of the final update: 61 gives track 2, 30 and 60 give track 1,
    // and 0 gives no update at all. The pair 60 and 61 pins down the border.
    const Case cases[] = {{61, {update(2, 0.5)}}, {30, {update(1, 0.5)}}, {60, {update(1, 0.5)}}, {0, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.channel);
        played.clear();
        frames.progress().clear();
        // The key is stored with the value 0, so its presence and not its value marks a loaded
        // save.
        frames.working().insert_int("loadedsomething", 0);
        frames.progress().insert_string("set_music", "400,3,4,5");
        frames.progress().insert_string("set_area_and_music", "1,3525,23,1");
        // Four different values, 11 to 14, so that channels passed in the wrong order would show
        // up.
        for (int i = 1; i <= 4; ++i) frames.progress().insert_int("bgm_" + std::to_string(i), 10 + i);
        frames.progress().insert_double("bgm_channel", c.channel);
        frames.progress().insert_double("bgm_freq", 0.5);
        settle_area_music(frames, record);
        std::vector<Call> want = {track(1), channels(11, 12, 13, 14)};
        want.insert(want.end(), c.resume.begin(), c.resume.end());
        expect_calls(want);
        // The load mark and both music requests are removed together. The requests are dropped
        // without being played, since the saved channels take their place.
        EXPECT_FALSE(frames.working().has_key("loadedsomething"));
        EXPECT_FALSE(frames.progress().has_key("set_music"));
        EXPECT_FALSE(frames.progress().has_key("set_area_and_music"));
    }
}

TEST_F(AreaSettingsTest, LooksAreBuiltByRangeOnLayerFar) {
    struct Case {
        double look;
        std::vector<int> types;
    };
    const int effects = kEffectsList;
    // Looks 0 and 21 make nothing. For the others the list gives object types in the order of
    // creation, so moving a piece within a look fails the test even if the set of pieces is
    // unchanged.
    const Case cases[] = {
        {0, {}},
        {21, {}},
        {2, {251, 252}},
        {4, {236, 236, 236, 90, effects, effects, effects}},
        {3, {236, 236, 236, 84, 90, 83, 236, 18}},
        {13, {236, 236, 52, 51, 52, 66, 65, 64}},
        {14, {66, 65, 64, effects}},
        {9, {236, effects, effects, effects, effects, effects}},
        {5, {236, 236, 159, 236, 158, 236, 144, 236, 160}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.look);
        // build_area_look adds to the new instances, so the previous row's pieces have to be
        // committed first or they would be counted again.
        frames.commit_new_instances();
        set_value(level_controller(frames), kLevelControllerLook, c.look);
        build_area_look(frames);
        std::vector<int> types;
        for (FrameObject* o : frames.new_instances) {
            types.push_back(o->type_id);
            EXPECT_EQ(o->layer->index, kLayerFar);
        }
        EXPECT_EQ(types, c.types);
    }
}

TEST_F(AreaSettingsTest, LookPiecesTakeTheirSizesColoursAndPatterns) {
    // The size is fixed here because the hills are as wide as the frame, and 2560 is checked
    // below.
    frames.set_frame_size(2560, 1440);
    set_value(level_controller(frames), kLevelControllerLook, 1);
    build_area_look(frames);
    const std::vector<FrameObject*>& made_now = frames.new_instances;
    ASSERT_EQ(made_now.size(), 5u);
    // The pieces are picked by their place in the creation order, and static_cast does not check
    // the type. If look 1 changes its order, these indexes and casts have to change with it.
    const auto& gradient = static_cast<const Sprite&>(*made_now[1]);
    EXPECT_EQ(value(gradient, 0), 2);
    EXPECT_EQ(gradient.get_height(), 384);
    EXPECT_EQ(gradient.blend_color, (Color{0, 92, 144, 255}));
    const auto& hills = static_cast<const PatternBackdrop&>(*made_now[2]);
    EXPECT_EQ(hills.get_width(), 2560);
    EXPECT_EQ(hills.get_height(), 256);
    EXPECT_EQ(hills.pattern_scale_x, 2);
    EXPECT_EQ(hills.pattern_scale_y, 2);
}

TEST_F(AreaSettingsTest, RainAddsItsOverlays) {
    struct Case {
        double rain;
        std::size_t near, far;
    };
    // Rain 1 makes one overlay near and one far, while rain 2 makes just the far one. The near one
    // belongs on the text layer and the far one on the far layer.
    const Case cases[] = {{0, 0, 0}, {1, 1, 1}, {2, 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rain);
        frames.commit_new_instances();
        frames.progress().remove("rain");
        frames.progress().insert_double("rain", c.rain);
        apply_area_settings(frames);
        EXPECT_EQ(made<FrameObject>(189).size(), c.near);
        EXPECT_EQ(made<FrameObject>(188).size(), c.far);
        for (FrameObject* o : made<FrameObject>(189)) EXPECT_EQ(o->layer->index, kLayerText);
        for (FrameObject* o : made<FrameObject>(188)) EXPECT_EQ(o->layer->index, kLayerFar);
    }
}

TEST_F(AreaSettingsTest, AFailedExitReturnsThePlayerToHisSafePosition) {
    frames.working().insert_double("error_x", 100.75);
    frames.working().insert_double("error_y", 200.5);
    set_value(level_controller(frames), kLevelControllerExitReturned, 1);
    apply_area_settings(frames);
    Sprite& player = player_controller(frames);
    // The sprite's position loses its fraction, 100.75 becoming 100 and not 101, while the
    // player's own X and Y values keep the exact numbers.
    EXPECT_EQ(player.exact_x, 100);
    EXPECT_EQ(player.exact_y, 200);
    EXPECT_EQ(value(player, kMotherX), 100.75);
    EXPECT_EQ(value(player, kMotherY), 200.5);
}

TEST_F(AreaSettingsTest, ALeftoverPauseAndTheLoadSourceAreSettled) {
    struct Case {
        double newpause, pause, source;
        bool newpause_kept;
        double pause_after, source_after;
    };
    // A 99 in both places is cleared: the key goes and the pause becomes -1. With 98 the key and
    // the pause of 1 both stay. A load source of 3 is put back to 0, but -10 is kept.
    const Case cases[] = {{99, 99, 3, false, -1, 0}, {98, 1, -10, true, 1, -10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.newpause);
        frames.working().clear();
        frames.working().insert_double("newpause", c.newpause);
        set_global(frames, kGlobalPause, c.pause);
        set_global(frames, kGlobalLoadSource, c.source);
        apply_area_settings(frames);
        // The key was inserted as "newpause" and is looked up as "NewPause". The second row
        // expects to find it, so the lookup has to ignore case.
        EXPECT_EQ(frames.working().has_key("NewPause"), c.newpause_kept);
        EXPECT_EQ(global(frames, kGlobalPause), c.pause_after);
        EXPECT_EQ(global(frames, kGlobalLoadSource), c.source_after);
    }
}

TEST_F(AreaSettingsTest, MarkerTilesBecomeLiveObjects) {
    using level_frame::placeholder_animation;
    // The sets get 120 frames because the rows force frames as high as 102.
    std::vector<Animation> sets;
    for (const char* set : {"3", "4", "5", "8", "9", "10"}) sets.push_back(placeholder_animation(set, 120, 0, 1));
    std::vector<Animation> pieces;
    for (const char* name : {"Stopped", "EyesL", "EyesC1", "EyesC2", "EyesR", "Ivory Color"}) {
        pieces.push_back(placeholder_animation(name, 1, 0, 1));
    }
    level_frame::install_test_content({{219, sets}, {91, pieces}});
    struct Case {
        const char* set;
        int frame;
        std::size_t fronts;    // Object62 made
        const char* overlay;   // the Object91's animation, "" none made
        bool tile_goes;
    };
    // There are two outcomes. Frames such as 3 of set "3" and 42 or 43 of set "4" add an object in
    // front and keep the tile; their neighbours 4, 41 and 44 do nothing. The marker frames of sets
    // "8", "9" and "10" are replaced by an overlay, and the tile goes.
    const Case cases[] = {
        {"3", 3, 1, "", false},   {"3", 4, 0, "", false},       {"4", 41, 0, "", false},
        {"4", 42, 1, "", false},  {"4", 43, 1, "", false},      {"4", 44, 0, "", false},
        {"8", 86, 0, "Stopped", true}, {"9", 99, 0, "EyesL", true}, {"9", 100, 0, "EyesC1", true},
        {"9", 102, 0, "EyesR", true},  {"10", 51, 0, "Ivory Color", true}, {"5", 95, 0, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.set) + " " + std::to_string(c.frame));
        frames.commit_new_instances();
        // Takes out the tile destroyed in the last row, so replace_marker_tiles has just this
        // row's tile to work on.
        frames.process_destroy_queue();
        Sprite& tile = place(kTileList, 101, 37, kLayerBack);
        tile.set_animation(c.set);
        tile.force_frame(c.frame);
        replace_marker_tiles(frames);
        EXPECT_EQ(made(62).size(), c.fronts);
        const std::vector<Sprite*> overlays = made(91);
        ASSERT_EQ(overlays.size(), *c.overlay != 0 ? 1u : 0u);
        if (!overlays.empty()) {
            EXPECT_TRUE(overlays[0]->is_animation(c.overlay));
            // The overlay takes over the tile's place, so its x must be the 101 the tile was
            // placed at.
            EXPECT_EQ(overlays[0]->get_x(), 101);
        }
        EXPECT_EQ((tile.flags & FrameObject::kDestroyed) != 0, c.tile_goes);
        // Some rows keep their tile, so it is destroyed here in any case and the next row starts
        // without it.
        tile.destroy();
    }
}

TEST_F(AreaSettingsTest, AMirroredEyesTileGivesMirroredEyes) {
    level_frame::install_test_content({{219, {level_frame::placeholder_animation("9", 120, 0, 1)}}});
    for (float width : {32.0f, -32.0f}) {
        SCOPED_TRACE(width);
        frames.commit_new_instances();
        frames.process_destroy_queue();
        Sprite& tile = place(kTileList, 0, 0, kLayerBack);
        tile.set_animation("9");
        tile.force_frame(99);
        // A negative width means a mirrored tile, and the overlay has to take over the sign.
        tile.set_width(width);
        replace_marker_tiles(frames);
        ASSERT_EQ(made(91).size(), 1u);
        EXPECT_EQ(made(91)[0]->get_scaled_width() < 0, width < 0);
    }
}

TEST_F(AreaSettingsTest, LooksFifteenToSeventeenFollowTheCityAndTheMother) {
    using level_frame::placeholder_animation;
    // The frames of these objects are read back below, so their animations need enough frames:
    // look 17 in the dark city expects frame 10, and the lights go up to 110.
    level_frame::install_test_content({{236, {placeholder_animation("Stopped", 12, 0, 1)}},
                                       {135, {placeholder_animation("Stopped", 3, 0, 1)}},
                                       {kEffectsList, {placeholder_animation("Stopped", 1, 0, 1),
                                                       placeholder_animation("Default2", 120, 0, 1)}}});
    const int effects = kEffectsList;
    // The first piece shows frame 10 with dark_city set and 9 otherwise. The "-mother" key adds
    // the object of type 135, on frame 1 for look 16 and 2 for look 17; a glow_frame of 0 means
    // that none is expected. Looks 15 and 16 have four lights, look 17 a strip instead.
    struct Case {
        double look;
        bool dark_city, mother;
        std::vector<int> types;
        int first_frame, glow_frame;
    };
    const Case cases[] = {
        {15, false, false, {236, 193, effects, effects, effects, effects}, 9, 0},
        {16, false, true, {236, 193, effects, effects, effects, effects, 135}, 9, 1},
        {17, true, true, {236, 135, 131}, 10, 2},
        {17, true, false, {236, 131}, 9, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.look);
        frames.commit_new_instances();
        frames.progress().remove("dark_city");
        frames.progress().remove("-mother");
        if (c.dark_city) frames.progress().insert_double("dark_city", 1);
        if (c.mother) frames.progress().insert_double("-mother", 1);
        set_value(level_controller(frames), kLevelControllerLook, c.look);
        build_area_look(frames);
        std::vector<int> types;
        for (FrameObject* o : frames.new_instances) types.push_back(o->type_id);
        // Must stop the test on a mismatch, because the checks below index the objects and count
        // on exactly four lights whenever there are any.
        ASSERT_EQ(types, c.types);
        EXPECT_EQ(made(236)[0]->get_frame(), c.first_frame);
        const std::vector<Sprite*> lights = made(kEffectsList);
        if (!lights.empty()) {
            const int want_frames[] = {108, 110, 109, 110};
            const double want_variables[] = {0, 240, 380, 520};
            for (std::size_t i = 0; i < 4; ++i) {
                EXPECT_TRUE(lights[i]->is_animation("Default2"));
                EXPECT_EQ(lights[i]->get_frame(), want_frames[i]);
                EXPECT_EQ(value(*lights[i], kEffectsVariable), want_variables[i]);
                EXPECT_EQ(value(*lights[i], kEffectsType), kLineLightEffect);
            }
        }
        if (c.glow_frame != 0) {
            const Sprite& glow = *made(135)[0];
            EXPECT_EQ(glow.get_frame(), c.glow_frame);
            EXPECT_EQ(value(glow, 0), 40);
            // The glow reaches 64 beyond the play area in both directions.
            EXPECT_EQ(glow.get_width(), global(frames, kGlobalPlayWidth) + 64);
            EXPECT_EQ(glow.get_height(), global(frames, kGlobalPlayHeight) + 64);
            EXPECT_EQ(glow.blend_color.a, 102);
        }
        if (c.look == 17) {
            const auto& strip = *made<PatternBackdrop>(131)[0];
            EXPECT_EQ(strip.get_height(), 512);
            // Offsets are kept reduced by the image's period.
            EXPECT_EQ(strip.pattern_offset_y, std::fmod(128.0f, static_cast<float>(strip.image->height)));
        }
    }
}

TEST_F(AreaSettingsTest, LookEighteenIsAGlowWithRingsOfRaysAndSparkles) {
    level_frame::install_test_content({{182, {level_frame::placeholder_animation("Stopped", 6, 0, 1)}}});
    frames.set_frame_size(2560, 1440);
    Sprite& reference = reference_object(frames);
    // Moving the reference object off the origin shows that the look is centred on it: the
    // expected centre is half the play area plus (100, 40).
    reference.exact_x = 100;
    reference.exact_y = 40;
    const double cx = global(frames, kGlobalPlayWidth) * 0.5 + 100;
    const double cy = global(frames, kGlobalPlayHeight) * 0.5 + 40;
    // The same seed is used twice, first to draw the expected numbers and then for the look
    // itself. This holds only while the look draws three numbers per sparkle in this order, with
    // ranges 360, 10 and 360, and takes no other random number before them.
    random_seed = 77;
    double draws[4][3];
    for (auto& d : draws) {
        d[0] = random(360);
        d[1] = random(10);
        d[2] = random(360);
    }
    random_seed = 77;
    set_value(level_controller(frames), kLevelControllerLook, 18);
    build_area_look(frames);

    const std::vector<Sprite*> sprites = made(182);
    // In creation order: the back glow, four rings of four rays, the centre and four sparkles. The
    // fixed indexes below depend on this order.
    ASSERT_EQ(sprites.size(), 1u + 16u + 1u + 4u);
    for (const Sprite* s : sprites) {
        EXPECT_EQ(s->get_x(), double_to_int(cx));
        EXPECT_EQ(s->get_y(), double_to_int(cy));
    }
    const Sprite& back_glow = *sprites[0];
    EXPECT_EQ(back_glow.get_frame(), 6);
    EXPECT_EQ(back_glow.get_width(), global(frames, kGlobalPlayWidth));
    EXPECT_EQ(back_glow.blend_color, (Color{242, 184, 125, 255}));
    for (int ring = 1; ring <= 4; ++ring) {
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(ring * 10 + i);
            // Rays start at index 1 and go ring by ring; ring 2 with i = 3 is 1 + 4 + 3 = 8.
            const Sprite& ray = *sprites[static_cast<std::size_t>(1 + (ring - 1) * 4 + i)];
            EXPECT_EQ(value(ray, 0), ring);
            EXPECT_EQ(value(ray, 1), ring);
            // The rays of a ring stand at 90, 180 and 270 degrees, and the fourth at 360, which is
            // kept as 0.
            EXPECT_EQ(ray.get_angle(), std::fmod(90.0f * static_cast<float>(i + 1), 360.0f));
            // The fourth ring has no frame of its own. It uses frame 3 again, widened by 1.35 from
            // 32 to about 43.2.
            EXPECT_EQ(ray.get_frame(), ring == 4 ? 3 : ring);
            EXPECT_FLOAT_EQ(ray.get_scaled_width(), ring == 4 ? 32 * 1.35f : 32);
            EXPECT_EQ(ray.blend_color, (Color{253, 176, 48, 255}));
        }
    }
    // Index 17 follows the glow and the 16 rays.
    const Sprite& centre = *sprites[17];
    EXPECT_EQ(centre.get_frame(), 4);
    EXPECT_EQ(centre.blend_color, (Color{254, 231, 113, 153}));
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const Sprite& sparkle = *sprites[18 + i];
        EXPECT_EQ(sparkle.get_frame(), 5);
        // The first draw goes to value 2, the second is raised by 5 for value 1, and the third is
        // the angle.
        EXPECT_EQ(value(sparkle, 2), draws[i][0]);
        EXPECT_EQ(value(sparkle, 1), 5 + draws[i][1]);
        EXPECT_EQ(sparkle.get_angle(), static_cast<float>(draws[i][2]));
        EXPECT_EQ(sparkle.get_scaled_width(), 900);
    }
    // The global counter is left at 4 when the look is finished, equal to the number of sparkles.
    EXPECT_EQ(global(frames, kGlobalCounter), 4);

    const std::vector<PatternBackdrop*> clouds = made<PatternBackdrop>(183);
    ASSERT_EQ(clouds.size(), 1u);
    EXPECT_EQ(clouds[0]->get_height(), 256);
    EXPECT_EQ(clouds[0]->blend_color, (Color{253, 193, 92, 204}));
    const std::vector<PatternBackdrop*> hills = made<PatternBackdrop>(181);
    ASSERT_EQ(hills.size(), 2u);
    // The two hills are told apart by value 0, the first made having 1 and the second 0, and their
    // colours below follow the same order.
    EXPECT_EQ(value(*hills[0], 0), 1);
    EXPECT_EQ(value(*hills[1], 0), 0);
    for (const PatternBackdrop* h : hills) {
        EXPECT_EQ(h->get_width(), 2560);
        // The expected offset is worked out from the loaded image's own size, so the check holds
        // whatever size that image has.
        EXPECT_EQ(h->pattern_offset_x, std::fmod(640.0f, static_cast<float>(h->image->width)));
        EXPECT_EQ(h->pattern_offset_y, std::fmod(132.0f, static_cast<float>(h->image->height)));
    }
    EXPECT_EQ(hills[0]->blend_color, (Color{254, 144, 55, 255}));
    EXPECT_EQ(hills[1]->blend_color, (Color{245, 110, 68, 255}));
    const std::vector<PatternBackdrop*> ground = made<PatternBackdrop>(180);
    ASSERT_EQ(ground.size(), 1u);
    EXPECT_EQ(ground[0]->pattern_offset_y, std::fmod(129.0f, static_cast<float>(ground[0]->image->height)));
    EXPECT_EQ(ground[0]->blend_color, (Color{247, 91, 33, 255}));
}

}  // namespace area_settings_test
