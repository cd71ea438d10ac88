/*
 * Ticks the forest room at the end of the house story and checks the scene it builds and then
 * changes. Entry lays out the skies and backdrop strips; after that, keys in the working store
 * drive the rest, some as single requests (clearing, the pride pose, leaving the room) and some as
 * running timers (birds, trees). Overlays, view-bound skies and posing characters are brought up
 * to date from the reference object and the actors. Where the room draws random numbers, a test
 * either seeds the draw it wants or accepts the whole range.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/definitions/values/demo.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/object117.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object203.h"
#include "game/definitions/values/object210.h"
#include "game/definitions/values/object223.h"
#include "game/definitions/values/object233.h"
#include "game/definitions/values/object236.h"
#include "game/definitions/values/object5.h"
#include "game/definitions/values/object52.h"
#include "game/events/mechanics/mechanics.h"
#include "game/events/story_opening/story_opening.h"
#include "runtime/backdrop.h"
#include "runtime/effect_params.h"
#include "runtime/random.h"
#include "tests/game/events/story_opening/pattern_images.h"
#include "tests/support/level_frame.h"

namespace house_forest_end_test {

using level_frame::placeholder_animation;

class ForestEndTest : public ::testing::Test, public level_frame::LevelFrameFixture {
protected:
    ForestEndTest() {
        // The animations are long enough for the frames the tests look at: "Sky" reaches frame 8,
        // the effects reach frame 7 and "Pride" can be forced to frame 5. The trees need a name
        // for each kind a stage may ask for.
        enter_level({{kChargerBodyList, {placeholder_animation("Stand", 1, 0, -1), placeholder_animation("Pride", 8, 0, 1),
                                             placeholder_animation("Running", 4, 0, -1)}},
                     {kObject162List, {placeholder_animation("Default", 1, 0, -1), placeholder_animation("Bird Fly", 2, 0, -1)}},
                     {kSkySpriteList, {placeholder_animation("Sky", 9, 0, -1)}},
                     {kEffectsList, level_frame::still_animations({"Default"}, 8)},
                     {kObject223List, level_frame::still_animations({"0", "1", "2", "3", "4", "5"}, 4)}});
        using pattern_images::hundred_pixel_image;
        // Given before the first tick, because entry makes the strips and reduces their pattern
        // offsets by the size of these images.
        pattern_images::give_own_images({hundred_pixel_image(207), hundred_pixel_image(205),
                                               hundred_pixel_image(203), hundred_pixel_image(51),
                                               hundred_pixel_image(kObject52List), hundred_pixel_image(9)});
        set_global(frames, kGlobalRoomStarted, 1);
        set_flag(frames, LevelFlag::kLevelGroups, true);
        set_flag(frames, LevelFlag::kSharedRoutines, true);
        set_string(level_controller(frames), kLevelControllerStrRoom, "24+");
        // The view's corner for the whole file; expected positions such as 1000 - 32 or 400 + 128
        // are offsets from it.
        reference_object(frames).set_position(1000, 400);
    }
    // Time and loop count move on after the routine has run, so the first tick still sees the
    // values the level was entered with.
    void tick() {
        level_frame::logged([&] { run_house_forest_room(frames); });
        frames.frame_time += frame_delta;
        ++frames.loop_count;
    }
    PatternBackdrop& overlay(double mode, double strength) {
        auto& o = place<PatternBackdrop>(kObject210List);
        set_value(o, kObject210Mode, mode);
        set_value(o, kObject210Strength, strength);
        return o;
    }
    // Reads what the effect was handed, not the overlay's own value. The handed number is a
    // hundredth of the stored one: a strength of 2 arrives as 0.02.
    static double strength_parameter(const FrameObject& o) { return o.effect_params->get(kOverlayStrengthParameter); }
    double look() { return value(level_controller(frames), kLevelControllerLook); }
    const std::string& weather() { return string(level_controller(frames), kLevelControllerStrWeather); }
    Store p = progress(frames);
    Store w = working(frames);
};

TEST_F(ForestEndTest, EnteringStartsTheSceneOverItsBackdropsAndGoroomLeaves) {
    // Placed before the entry tick, so that the same tick also has an overlay to size and move
    // with the view.
    auto& shader = overlay(kOverlayFlickers, 1);
    set_global(frames, kGlobalRoomStarted, 0);
    tick();
    EXPECT_EQ(p.number(kFreshTrees), 1);
    EXPECT_TRUE(w.has(kFreshTrees));
    EXPECT_EQ(w.number(kCutsceneNo), 1);
    for (int type : {207, 205, 203, 51, 9}) EXPECT_EQ(made<PatternBackdrop>(type).size(), 1u) << type;
    ASSERT_EQ(made<PatternBackdrop>(kObject52List).size(), 2u);
    // The strips behind the sky and the hills before it, all on the far layer.
    for (int type : {207, 205, 203, 51, kObject52List}) {
        for (const PatternBackdrop* strip : made<PatternBackdrop>(type)) EXPECT_EQ(layer_index_of(*strip), kLayerFar) << type;
    }
    const std::vector<Sprite*> skies = made(kSkySpriteList);
    // The sky comes first and its glow second, and the checks below index them in that order.
    ASSERT_EQ(skies.size(), 2u);
    EXPECT_EQ(value(*skies[0], kObject236Role), 87);
    EXPECT_EQ(value(*skies[1], kObject236Role), 88);
    // The sky at frame 2, 1280 by 752, and its glow at frame 8, twice its
    // image, both at the frame's foot on the far layer.
    for (const Sprite* sky : skies) {
        EXPECT_EQ(layer_index_of(*sky), kLayerFar);
        EXPECT_EQ(sky->get_y(), frames.frame_height);
    }
    EXPECT_EQ((std::vector<double>{static_cast<double>(skies[0]->get_frame()), skies[0]->get_scaled_width(),
                                   skies[0]->get_scaled_height()}),
              (std::vector<double>{2, 1280, 752}));
    EXPECT_EQ((std::vector<int>{skies[0]->get_x(), skies[1]->get_x(), skies[0]->blend_color.r, skies[0]->blend_color.g,
                                skies[0]->blend_color.b}),
              (std::vector<int>{0, 0, 75, 94, 91}))
        << "from the frame's left, the sky tinted";
    EXPECT_EQ((std::vector<double>{static_cast<double>(skies[1]->get_frame()), skies[1]->get_scaled_width(),
                                   skies[1]->get_scaled_height()}),
              (std::vector<double>{8, 2.0 * skies[1]->get_image_width(), 2.0 * skies[1]->get_image_height()}));
    // Unlike the strips, the glow takes its size from the play area and not from the frame.
    const PatternBackdrop& red_glow = *made<PatternBackdrop>(9)[0];
    EXPECT_EQ((std::vector<int>{red_glow.get_x(), red_glow.get_y(), layer_index_of(red_glow)}),
              (std::vector<int>{7680, 1440, kLayerFar}));
    EXPECT_EQ((std::vector<double>{red_glow.pattern_scale_x, red_glow.pattern_scale_y,
                                   static_cast<double>(red_glow.get_width()), static_cast<double>(red_glow.get_height()),
                                   static_cast<double>(red_glow.blend_color.r), static_cast<double>(red_glow.blend_color.g),
                                   static_cast<double>(red_glow.blend_color.b)}),
              (std::vector<double>{2, 2, global(frames, kGlobalPlayWidth), global(frames, kGlobalPlayHeight), 196, 32, 0}));
    // Each strip from the frame's left at its foot, as wide as the frame, its
    // pattern at twice its size and lowered by its offset (reduced by the
    // 100-pixel image): x, y, width, height, pattern scale x and y, pattern
    // offset x and y, red, green, blue.
    struct Strip {
        // The index tells apart strips of one type: Object52 has two, alike in place and size, of
        // which only the second is tinted.
        int type;
        std::size_t index;
        std::vector<double> placed;
    };
    const double fw = frames.frame_width;
    const double fh = frames.frame_height;
    const Strip strips[] = {
        {207, 0, {0, fh, fw, fh, 2, 2, 0, 0, 255, 255, 255}},        {205, 0, {0, fh, fw, 512, 2, 2, 0, 28, 255, 255, 255}},
        {203, 0, {0, fh, fw, 256, 2, 2, 0, 64, 255, 255, 255}},      {51, 0, {0, fh, fw, 1024, 2, 2, 0, 58, 255, 255, 255}},
        {kObject52List, 0, {0, fh, fw, 512, 2, 2, 0, 32, 255, 255, 255}},
        {kObject52List, 1, {0, fh, fw, 512, 2, 2, 0, 32, 153, 179, 201}},
    };
    for (const Strip& row : strips) {
        const PatternBackdrop& strip = *made<PatternBackdrop>(row.type)[row.index];
        EXPECT_EQ((std::vector<double>{static_cast<double>(strip.get_x()), static_cast<double>(strip.get_y()),
                                       static_cast<double>(strip.get_width()), static_cast<double>(strip.get_height()),
                                       strip.pattern_scale_x, strip.pattern_scale_y, strip.pattern_offset_x,
                                       strip.pattern_offset_y, static_cast<double>(strip.blend_color.r),
                                       static_cast<double>(strip.blend_color.g), static_cast<double>(strip.blend_color.b)}),
                  row.placed)
            << row.type << " " << row.index;
    }
    EXPECT_EQ((std::vector<double>{value(*made<PatternBackdrop>(kObject52List)[0], kObject52Rule),
                                   value(*made<PatternBackdrop>(kObject52List)[1], kObject52Rule)}),
              (std::vector<double>{1, 0}))
        << "the near hills keep to their rule";
    // The overlay reaches 32 past the view on each side. Across, it runs from 1000 - 32 = 968 to
    // 968 + 1344 = 2312, which is 1000 + 1280 + 32.
    EXPECT_EQ(shader.get_width(), 1280 + 64);
    EXPECT_EQ(shader.get_height(), 720 + 64);
    EXPECT_EQ(shader.pattern_scale_x, 2);
    EXPECT_EQ(shader.pattern_scale_y, 2);
    EXPECT_EQ(shader.get_x(), 1000 - 32) << "the overlay follows the view";
    EXPECT_EQ(shader.get_y(), 400 - 32);

    w.insert(kGoRoom, 0);
    // A bystander for the clearing of the store. At -100 the countdown is far from giving a bird,
    // so the tick has no reason of its own to remove it.
    w.insert(kBirbs, -100);
    tick();
    EXPECT_FALSE(w.has(kGoRoom));
    EXPECT_FALSE(w.has(kBirbs)) << "the whole working store is cleared";
    EXPECT_EQ(string(level_controller(frames), kLevelControllerStrTransition), "99,blocky,3+,1,1,1");
    EXPECT_EQ(value(level_controller(frames), kLevelControllerLoadRequest), 0);
}

// "backdrop" counts the requests from 0: the first only starts it, the
// next six show the stages, later ones change nothing but clear the scene's
// effects and the trees.
TEST_F(ForestEndTest, TheBackdropStagesFollowTheCountOfClearingRequests) {
    struct Stage {
        double look;
        const char* weather;
    };
    // Row n holds the state after request n + 1. The first row is just the preset values and the
    // last repeats the one before it, for the two requests that change no stage; the fifth request
    // leaves both values as they were too.
    const Stage after[] = {{3, "before"}, {7, "5020,2080"}, {4, "5020,2080"}, {11, "5344,3572"},
                           {11, "5344,3572"}, {0, "5344,3572"}, {1, "5344,4170"}, {1, "5344,4170"}};
    set_value(level_controller(frames), kLevelControllerLook, 3);
    set_string(level_controller(frames), kLevelControllerStrWeather, "before");
    FrameObject& group = place<FrameObject>(type_list("Object238"));
    FrameObject& strip = place<FrameObject>(type_list("Object205"));
    FrameObject& low_strip = place<FrameObject>(kObject203List);
    // Three skies with different roles: the one with role 1 has its frame changed by the stages,
    // while 87 and 88 are the sky and glow that follow the view.
    Sprite& placed_sky = place(kSkySpriteList);
    set_value(placed_sky, kObject236Role, 1);
    Sprite& view_sky = place(kSkySpriteList);
    set_value(view_sky, kObject236Role, 87);
    Sprite& view_glow = place(kSkySpriteList);
    set_value(view_glow, kObject236Role, 88);
    for (int request = 1; request <= 8; ++request) {
        SCOPED_TRACE(request);
        // Made anew for each request, because the one before has destroyed its tree and scene
        // effect.
        Sprite& tree = place(kObject223List);
        Sprite& scene_effect = place(kEffectsList);
        set_value(scene_effect, kEffectsCutsceneMade, 1);
        Sprite& view_overlay = place(kEffectsList);
        set_value(view_overlay, kEffectsCutsceneMade, 1);
        // Both effects are marked as made by the cutscene; the type alone spares this one from the
        // clearing.
        set_value(view_overlay, kEffectsType, kEffectViewOverlay);
        w.insert(kClearing, 0);
        tick();
        EXPECT_FALSE(w.has(kClearing));
        EXPECT_EQ(w.number(kBackdropStage), request - 1);
        EXPECT_TRUE(is_destroyed(tree));
        EXPECT_TRUE(is_destroyed(scene_effect));
        EXPECT_FALSE(is_destroyed(view_overlay));
        EXPECT_EQ(look(), after[request - 1].look);
        EXPECT_EQ(weather(), after[request - 1].weather);
        if (request == 2) {
            EXPECT_FALSE(group.is_visible());
            // The two strips hang at different heights from the view's 400: 400 + 180 = 580 for
            // this one and 400 - 64 = 336 for the low one.
            EXPECT_EQ(strip.get_y(), 400 + 180) << "the trees' look holds the strips to the view";
            EXPECT_EQ(low_strip.get_y(), 400 - 64);
        }
        if (request == 4) {
            EXPECT_EQ((std::vector<int>{view_sky.get_x(), view_sky.get_y(), view_glow.get_x(), view_glow.get_y()}),
                      (std::vector<int>{1000, 400, 1000 + 640, 400 + 170}))
                << "the view's sky at the view, its glow below its middle";
        }
        if (request == 3) {
            EXPECT_FALSE(strip.is_visible());
            EXPECT_EQ(placed_sky.get_frame(), 5);
        }
        // Checked on each pass, so a runner that came too early or came twice would fail.
        EXPECT_EQ(made(kChargerBodyList).size(), request == 7 ? 1u : 0u) << "the runner";
        if (request == 7) {
            EXPECT_TRUE(made(kChargerBodyList)[0]->is_animation("Running"));
            EXPECT_EQ(layer_index_of(*made(kChargerBodyList)[0]), kLayerSprites);
            EXPECT_EQ(made(kChargerBodyList)[0]->get_x(), 0);
            EXPECT_EQ(made(kChargerBodyList)[0]->get_y(), 0);
            EXPECT_TRUE(group.is_visible()) << "back with the running scene";
            EXPECT_EQ(placed_sky.get_frame(), 3);
            EXPECT_EQ(placed_sky.get_x(), 1000);
        }
        // Without this the runner of request 7 would still be listed as new at request 8.
        frames.commit_new_instances();
    }
}

TEST_F(ForestEndTest, ThePrideSparklesBurstOncePerStay) {
    Sprite& character = place(kChargerBodyList, 600, 500);
    auto& shader = overlay(kOverlayFlickers, 2);
    w.insert(kPride, 0);
    tick();
    EXPECT_FALSE(w.has(kPride));
    EXPECT_TRUE(character.is_animation("Pride"));
    EXPECT_EQ(value(shader, kObject210Mode), kOverlayFades) << "the overlay starts fading";
    EXPECT_TRUE(made(kEffectsList).empty()) << "nothing before frame 5";

    // Jumps to the frame that sets the burst off, so the test need not play the animation up to
    // it.
    character.force_frame(5);
    tick();
    const std::vector<Sprite*> burst = made(kEffectsList);
    // One flash and eight rays. The flash is made first, which lets the loop below use the ray's
    // index for its angle.
    ASSERT_EQ(burst.size(), 1u + 8u);
    EXPECT_EQ(burst[0]->get_x(), 600);
    EXPECT_EQ(burst[0]->get_y(), 500 - 64);
    EXPECT_EQ(value(*burst[0], kEffectsResize), 75);
    // The flash: frame 7 at half an effect's size, fading by 50, behind
    // the character on its layer.
    Sprite& unscaled = place(kEffectsList);
    // An effect at its plain size on the same frame as the flash. Dividing by it gives the scale
    // factors, whatever the size of the placeholder image.
    unscaled.force_frame(7);
    EXPECT_EQ((std::vector<double>{static_cast<double>(burst[0]->get_frame()),
                                   burst[0]->get_scaled_width() / unscaled.get_scaled_width(),
                                   burst[0]->get_scaled_height() / unscaled.get_scaled_height(),
                                   value(*burst[0], kEffectsSubOpacity),
                                   static_cast<double>(layer_index_of(*burst[0]))}),
              (std::vector<double>{7, 0.5, 0.5, 50, static_cast<double>(layer_index_of(character))}));
    // A lower index within the layer lies further back, so the character covers the flash.
    EXPECT_LT(burst[0]->get_index_in_layer(), character.get_index_in_layer());
    for (int i = 1; i <= 8; ++i) {
        EXPECT_EQ(value(*burst[i], kEffectsType), kRayEffect);
        // The rays are 45 degrees apart and complete the turn: the first points at 45 and the
        // eighth at 360, not 0.
        EXPECT_EQ(value(*burst[i], kEffectsMoveDir), 45 * i);
        EXPECT_EQ(value(*burst[i], kEffectsX), 600);
        EXPECT_EQ(value(*burst[i], kEffectsY), 500 - 64);
        // Rays three times an effect's height, yellow, on the character's layer.
        EXPECT_EQ((std::vector<double>{burst[i]->get_scaled_height() / unscaled.get_scaled_height(),
                                       static_cast<double>(burst[i]->blend_color.r), static_cast<double>(burst[i]->blend_color.g),
                                       static_cast<double>(burst[i]->blend_color.b),
                                       static_cast<double>(layer_index_of(*burst[i]))}),
                  (std::vector<double>{3, 255, 252, 87, static_cast<double>(layer_index_of(character))}))
            << i;
    }
    // Sets the first burst aside, so that the list stays empty unless the second pose makes one of
    // its own.
    frames.commit_new_instances();

    w.insert(kPride, 0);  // the pose again, in the same stay
    tick();
    character.force_frame(5);
    tick();
    EXPECT_TRUE(made(kEffectsList).empty());
}

TEST_F(ForestEndTest, BirdsComeOnlyWhileTheirCountdownIsNotNegative) {
    // NaN marks a value that a case does not fix.
    const double f = std::nan("");
    struct Case {
        double birbs;
        bool bird;
        // A seed's draws and what they give, NaN where it leaves them free:
        // the countdown after the tick, less 10 + r(40); the bird's height,
        // r(288) below 128 under the reference; its rise r(300) and its
        // speed across 800 + r(800).
        level_frame::Draws draws;
        std::vector<double> want;
    };
    // The tick adds 1 before it looks at the sign. So -1.5 becomes -0.5 and gives nothing, while
    // -0.5 becomes 0.5 and gives a bird, after which the countdown drops by 10 + 39 = 49 to -48.5.
    // The last case passes over two draws to reach the rise and the speed, 800 + 799 = 1599.
    const Case cases[] = {
        {-2, false, {}, {}},
        {-1.5, false, {}, {}},
        {-0.5, true, {{40, 39}, {288, 287}}, {0.5 - 49, 400 + 128 + 287, f, f}},
        {30, true, level_frame::draws_after(2, {{300, 299}, {800, 799}}), {f, f, 299, 1599}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.birbs);
        w.insert(kBirbs, c.birbs);
        random_seed = level_frame::seed_for(c.draws);
        tick();
        const double grown = c.birbs + 1;
        const std::vector<Sprite*> birds = made(kObject162List);
        ASSERT_EQ(birds.size(), c.bird ? 1u : 0u);
        if (c.bird) {
            // These bounds hold for whatever the draw gives: 10 + r(40) lies between 10 and 49.
            EXPECT_LE(w.number(kBirbs), grown - 10);
            EXPECT_GE(w.number(kBirbs), grown - 49);
            EXPECT_EQ(value(*birds[0], kObject162Kind), kKindBird);
            EXPECT_TRUE(birds[0]->is_animation("Bird Fly"));
            EXPECT_EQ(layer_index_of(*birds[0]), kLayerFront);
            EXPECT_EQ(birds[0]->get_x(), 1000 - 32);
            EXPECT_GE(birds[0]->get_y(), 400 + 128);
            EXPECT_LT(birds[0]->get_y(), 400 + 128 + 288);
            EXPECT_EQ(value(*birds[0], kObject162BirdLift), -800);
            EXPECT_EQ(birds[0]->get_scaled_width(), 2.0f * birds[0]->get_image_width());
            const std::vector<double> got{w.number(kBirbs), static_cast<double>(birds[0]->get_y()),
                                          value(*birds[0], kObject162BirdSpeedY), value(*birds[0], kObject162BirdSpeedX)};
            // NaN is not equal even to itself, so comparing the rows directly would fail on the
            // free places. Both sides are passed through the same wants first.
            EXPECT_EQ(level_frame::pinned_by(got, c.want), level_frame::pinned_by(c.want, c.want));
        } else {
            EXPECT_DOUBLE_EQ(w.number(kBirbs), grown);
        }
        frames.commit_new_instances();
        w.remove(kBirbs);
    }
}

// Each stage's window is the ten sixtieths before its raise; a timer that
// jumps past it skips that stage.
TEST_F(ForestEndTest, TreeStagesFireInTheirWindowsAndAJumpSkipsOne) {
    struct Case {
        double treeees;
        std::size_t trees;
        int layer;
        int x;
        int y;
        const char* animation;
        double mirror;
        double after;
        bool removed;
    };
    // The tick adds 1 and then looks at the windows. From 8.5 the timer reaches 9.5, still in the
    // first window, and the raise of 10 makes it 19.5. From 9 it reaches 10, just past the window,
    // so no tree comes and it stays at 10. A start of -30 still gets the first stage, and 99
    // reaches 100, where the last stage removes the key.
    const Case cases[] = {
        {-30, 4, kLayerBack, 640, 720, "3", 1, -30 + 1 + 10, false},
        {8.5, 4, kLayerBack, 640, 720, "3", 1, 19.5, false},
        {9, 0, 0, 0, 0, "", 0, 10, false},
        {24, 4, kLayerBack, 954, 674, "2", 1, 35, false},
        {40, 0, 0, 0, 0, "", 0, 41, false},
        {49, 2, kLayerBack, 322, 712, "1", -1, 60, false},
        {80.5, 1, kLayerFar, 198, 700, "5", 1, 91.5, false},
        {99, 1, kLayerFar, 740, 720, "5", 1, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.treeees);
        w.insert(kTreeees, c.treeees);
        tick();
        const std::vector<Sprite*> trees = made(kObject223List);
        ASSERT_EQ(trees.size(), c.trees);
        // The trees of one stage share their spot, layer and animation, so one expected row serves
        // for them all.
        for (const Sprite* tree : trees) {
            EXPECT_EQ(layer_index_of(*tree), c.layer);
            EXPECT_EQ(tree->get_x(), c.x);
            EXPECT_EQ(tree->get_y(), c.y);
            EXPECT_TRUE(tree->is_animation(c.animation));
            EXPECT_EQ(value(*tree, kTreeMirror), c.mirror);
        }
        if (c.removed) {
            EXPECT_FALSE(w.has(kTreeees));
        } else {
            EXPECT_DOUBLE_EQ(w.number(kTreeees), c.after);
        }
        frames.commit_new_instances();
        w.remove(kTreeees);
    }
}

// A fading overlay hands its falling strength to the effect and goes once
// the strength is spent, never handing the effect a negative one; a
// flickering one stays, its strength 1 or 2.
TEST_F(ForestEndTest, AFadingOverlayGoesOnceItsStrengthIsSpent) {
    // The stored strength falls by the tick's length: 0.1, 0.07, 0.04, 0.01, and the fourth tick
    // would take it to -0.02, so the overlay goes then and the effect keeps 0.01 / 100.
    frame_delta = 0.03;  // long ticks: the effect is handed the strength on every one
    auto& fading = overlay(kOverlayFades, 0.1);
    auto& flickering = overlay(kOverlayFlickers, 1);
    int ticks = 0;
    // The limit of 60 ends the loop if the overlay never goes; the checks after it then fail
    // instead of the test hanging.
    while (!is_destroyed(fading) && ticks < 60) {
        tick();
        ++ticks;
        EXPECT_GE(strength_parameter(fading), 0.0) << "tick " << ticks;
    }
    EXPECT_TRUE(is_destroyed(fading));
    EXPECT_EQ(ticks, 4) << "0.1 s of strength in ticks of 0.03 s";
    EXPECT_NEAR(strength_parameter(fading), 0.01 / 100, 1e-12) << "the last strength before it went";
    EXPECT_FALSE(is_destroyed(flickering));
    const double strength = value(flickering, kObject210Strength);
    // The draws so far were not seeded, so either strength is right; the seeded tick below settles
    // on one.
    EXPECT_TRUE(strength == 1 || strength == 2);
    const double passed = strength_parameter(flickering);
    EXPECT_TRUE(passed == 0.01 || passed == 0.02);
    // Its next strength 1 + r(2) from a seed at the top of the draw.
    set_value(flickering, kObject210Strength, 1);
    random_seed = level_frame::seed_for({{2, 1}});
    tick();
    EXPECT_EQ(value(flickering, kObject210Strength), 2);
}

TEST_F(ForestEndTest, TheOverlayPatternStepsAndWraps) {
    auto& shader = overlay(kOverlayFlickers, 1);
    set_value(shader, kObject210Scroll, 240);
    // The timer has to carry its remainder over a step: 0.5 is left after it, not 0.
    set_value(shader, kObject210StepTimer, 2.5);
    tick();
    // 240 + 48 = 288, which is past 256 and wraps to 32.
    EXPECT_EQ(value(shader, kObject210Scroll), 240 + 48 - 256);
    EXPECT_NEAR(value(shader, kObject210StepTimer), 0.5, 1e-9);
    // The test pattern is 32 pixels wide: 240 shows as 16, 32 as 0.
    EXPECT_EQ(shader.pattern_offset_x, 16.0f) << "the offset of the tick's start";
    // The timer is too low for another step, so the scroll keeps its 32. The pattern only now
    // shows that value, one tick after the step that produced it.
    tick();
    EXPECT_EQ(value(shader, kObject210Scroll), 32);
    EXPECT_EQ(shader.pattern_offset_x, 0.0f);
    // A step to exactly 256 wraps to 0.
    set_value(shader, kObject210Scroll, 208);
    set_value(shader, kObject210StepTimer, 3);
    tick();
    EXPECT_EQ(value(shader, kObject210Scroll), 0);
}

// The k-th posing character stands with the k-th actor of id 10, counting
// round the actors; N_Thor hides only while there is such an actor.
TEST_F(ForestEndTest, PosingCharactersStandWithTheirActors) {
    Sprite& thor = place(type_list("N_Thor"));
    std::vector<Sprite*> characters;
    for (int i = 1; i <= 3; ++i) characters.push_back(&place(kChargerBodyList, i, i));
    // An actor without id 10, so the first tick must leave N_Thor shown and the characters where
    // they were placed.
    Sprite& other_actor = place(kDemoList, 50, 60);
    tick();
    EXPECT_TRUE(thor.is_visible());
    EXPECT_EQ(characters[0]->get_x(), 1);

    Sprite& actor_a = place(kDemoList, 300, 310);
    // Given an id of its own, yet still not 10: it stands first among the actors and must be
    // passed over when they are counted.
    set_value(other_actor, kDemoId, 3);
    Sprite& actor_b = place(kDemoList, 400, 410);
    set_value(actor_a, kDemoId, 10);
    set_value(actor_b, kDemoId, 10);
    tick();
    EXPECT_FALSE(thor.is_visible());
    // With two actors the third character comes round to the first one again, at 300. Each actor's
    // y was placed 10 more than its x, which is why the loop can derive y from this list.
    const int expected_x[] = {300, 400, 300};
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(characters[k]->get_x(), expected_x[k]) << k;
        EXPECT_EQ(characters[k]->get_y(), expected_x[k] + 10) << k;
    }
}

}  // namespace house_forest_end_test
