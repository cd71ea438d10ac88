// The forest-end room of area "house" (room 24): scene "avslut_forestation"
// plays over a layered backdrop set under a flickering shader overlay, and
// raises working keys that step the backdrop through its views
// ("clearing"), strike a pose with a burst of sparkles ("pride"), let birds
// fly up ("birbs") and grow trees in stages ("treeees"), until "goroom"
// sends the player on to "blocky" room 3.
#include <vector>

#include "game/definitions/creators.h"
#include "game/definitions/values/demo.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/object135.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object203.h"
#include "game/definitions/values/object210.h"
#include "game/definitions/values/object223.h"
#include "game/definitions/values/object233.h"
#include "game/definitions/values/object236.h"
#include "game/definitions/values/object5.h"
#include "game/definitions/values/object52.h"
#include "game/events/cutscenes/cutscenes.h"
#include "game/events/level/call_thunks.h"
#include "game/events/mechanics/mechanics.h"
#include "game/events/story_opening/story_opening.h"
#include "game/events/vocabulary/room_tests.h"
#include "runtime/backdrop.h"
#include "runtime/effect_params.h"
#include "runtime/random.h"
#include "runtime/tick.h"
#include "runtime/value.h"

namespace house_forest_end_cpp {

using namespace room_tests;

// Handed to request_room_transition by leave_room, once "goroom" is found in the working store.
constexpr const char* kNextRoom = "99,blocky,3+,1,1,1";

// The sky sprites (type 236) of this room, by their role.
constexpr double kPlacedSky = 1;  // placed with the room
// build_forest_end_scene gives these two roles to the sky sprites it spawns, and
// place_view_backdrops finds them again by role. They must differ from kPlacedSky, or the code
// that changes the placed sky's frame would change these sprites as well.
constexpr double kViewSky = 87;
constexpr double kViewGlow = 88;

constexpr double kPosingActor = 10;
// The burst waits for this frame of the "Pride" animation rather than for the request itself, so
// that it falls on the pose.
constexpr int kPrideSparkleFrame = 5;
// Tied to the 45 degree step in spawn_pride_sparkle: 8 sparkles times 45 degrees make one full
// turn. Change one and the other must follow.
constexpr int kPrideSparkles = 8;

// The backdrop stages' area looks.
constexpr double kLookPlain = 0;
constexpr double kLookRunning = 1;
constexpr double kLookClearing = 4;
// While the controller holds this look, run_room ties two of the backdrop lists to the reference
// object's height on every tick.
constexpr double kLookTrees = 7;
// While the controller holds this look, run_room keeps the view sky and its glow on the reference
// object.
constexpr double kLookView = 11;

constexpr Color kViewSkyTint{75, 94, 91, 255};
constexpr Color kFarStripTint{153, 179, 201, 255};
constexpr Color kGlowTint{196, 32, 0, 255};
constexpr Color kSparkleTint{255, 252, 87, 255};

bool is_overlay_mode(const FrameObject& o, double mode) { return value(o, kObject210Mode) == mode; }

bool fading_overlay(const FrameObject& o) { return is_overlay_mode(o, kOverlayFades); }

// The pattern jumps 48 pixels every 3/60 s and wraps after 256.
void wrap_forest_overlay(Frames& frames) {
    each_selected<PatternBackdrop>(frames.list(kObject210List), [](PatternBackdrop& o) {
        // One subtraction is enough, since a step adds 48 to a value that was below 256: 240
        // becomes 288 and wraps to 32. The remainder is kept, so the pattern does not jump back to
        // 0.
        if (value(o, kObject210Scroll) >= 256) add_value(o, kObject210Scroll, -256);
    });
}

// A fading overlay's strength falls by one a second; once it is spent the
// overlay goes, before its effect would be handed a negative strength.
void remove_faded_overlay(Frames& frames) {
    each_selected<PatternBackdrop>(frames.list(kObject210List), [](PatternBackdrop& o) {
        if (value(o, kObject210Strength) < 0) o.destroy();
    });
}

// Works in two separate selections: first the overlays whose step timer has run out, whatever
// their mode, then the fading ones. The helpers called inside act on the selection that narrow has
// set up, so they must stay within those bodies.
void step_forest_overlay(Frames& frames) {
    ObjectList& overlays = frames.list(kObject210List);
    const auto step_due = [](const FrameObject& o) { return value(o, kObject210StepTimer) >= 3; };
    narrow<PatternBackdrop>(frames, kObject210List, step_due, [&] {
        each_selected<PatternBackdrop>(overlays, [](PatternBackdrop& o) {
            add_value(o, kObject210Scroll, 48);
            // Taking 3 off instead of setting 0 keeps the part of the tick that ran over: a timer
            // at 3.4 goes on from 0.4, and the steps do not drift behind real time.
            add_value(o, kObject210StepTimer, -3);
        });
        wrap_forest_overlay(frames);
    });
    narrow<PatternBackdrop>(frames, kObject210List, fading_overlay, [&] {
        // frame_delta is in seconds, unlike the step timer, which counts sixtieths. A strength of
        // 2 therefore lasts a little over two seconds before it turns negative and the overlay is
        // removed.
        each_selected<PatternBackdrop>(overlays, [](PatternBackdrop& o) { add_value(o, kObject210Strength, -frame_delta); });
        remove_faded_overlay(frames);
    });
}

// The stored strength is on a scale of 100, while the effect gets a fraction: a strength of 2 is
// passed on as 0.02.
void pass_strength_to_effect(PatternBackdrop& overlay) {
    overlay.effect_params->set(kOverlayStrengthParameter, value(overlay, kObject210Strength) / 100);
}

// Keeps the overlays on the reference object, advances their timers and then feeds their shader.
// The pattern offset is set before step_forest_overlay runs, so a scroll step made in this tick
// becomes visible in the next one. Flickering and fading overlays have their own level timers, and
// both pass on a strength at most once per 0.025 s.
void update_overlays(Frames& frames) {
    const Sprite& reference = reference_object(frames);
    each_instance<PatternBackdrop>(frames, kObject210List, [&](PatternBackdrop& o) {
        // The overlay is made 64 larger than the play area in build_forest_end_scene, so this
        // shift of 32 leaves an equal margin on both sides.
        o.set_position(reference.get_x() - 32, reference.get_y() - 32);
        add_value(o, kObject210StepTimer, sixtieths());
        o.set_pattern_offset(static_cast<float>(value(o, kObject210Scroll)), 0.0f);
    });
    step_forest_overlay(frames);
    ObjectList& overlays = frames.list(kObject210List);
    const auto flickering = [](const FrameObject& o) { return is_overlay_mode(o, kOverlayFlickers); };
    narrow<PatternBackdrop>(frames, kObject210List, flickering, [&] {
        // The timer is asked once for the whole selection, not inside the loop. Asked per overlay,
        // it could answer the first one and leave the others without an update.
        if (!every(frames, LevelTimer::kForestOverlayFlicker, 0.025)) return;
        each_selected<PatternBackdrop>(overlays, [](PatternBackdrop& o) {
            pass_strength_to_effect(o);
            // Picked after the old value has been passed on, so the effect shows it at the next
            // pulse. The result is 1 or 2, which reaches the effect as 0.01 or 0.02.
            set_value(o, kObject210Strength, 1 + random(2));
        });
    });
    // An overlay spent in this tick's step is gone: it hands its effect
    // nothing more.
    const auto still_fading = [](const FrameObject& o) { return fading_overlay(o) && !is_destroyed(o); };
    narrow<PatternBackdrop>(frames, kObject210List, still_fading, [&] {
        if (!every(frames, LevelTimer::kForestOverlayFade, 0.025)) return;
        each_selected<PatternBackdrop>(overlays, pass_strength_to_effect);
    });
}

// The scene's backdrops, all on the far layer with their top at the frame's
// foot; the pattern backdrops at twice their pattern's size.
struct StripRow {
    // Creator for the strip's type; spawn_strip calls it through spawn_at.
    PatternBackdrop* (*create)(int, int);
    int height;  // 0: the frame's height
    float offset_y;
};
// Spawned in this order, before the sky, by build_forest_end_scene.
constexpr StripRow kStripsBehindSky[] = {
    {create_object_207, 0, 0},
    {create_object_205, 512, 128},
    {create_object_203, 256, 64},
};

// Shared set-up for the strips: they start at x 0, span the frame's width and are drawn at double
// pattern scale. The strip is returned so that the caller can add a tint or a rule value.
PatternBackdrop& spawn_strip(Frames& frames, PatternBackdrop* (*create)(int, int), int height, float offset_y) {
    PatternBackdrop& strip = spawn_at(frames, create, 0, frames.frame_height, kLayerFar);
    strip.set_pattern_scale(2.0f, 2.0f);
    strip.set_width(frames.frame_width);
    strip.set_height(height);
    strip.set_pattern_offset(0.0f, offset_y);
    return strip;
}

// Runs once, on room entry. It spawns the strips, the view sky and its glow, two more kinds of
// strip and the red glow, then sizes the overlays. The overlays are not created here, so they must
// already exist when this runs.
void build_forest_end_scene(Frames& frames) {
    for (const StripRow& row : kStripsBehindSky) {
        spawn_strip(frames, row.create, row.height == 0 ? frames.frame_height : row.height, row.offset_y);
    }
    Sprite& sky = spawn_at(frames, create_object_236, 0, frames.frame_height, kLayerFar);
    sky.set_width(1280);
    sky.set_height(752);
    // The role has to be set here, because place_view_backdrops picks its sprites by this value
    // alone.
    set_value(sky, kObject236Role, kViewSky);
    sky.force_frame(2);
    tint_with(sky, kViewSkyTint);
    Sprite& glow = spawn_at(frames, create_object_236, 0, frames.frame_height, kLayerFar);
    set_value(glow, kObject236Role, kViewGlow);
    glow.force_frame(8);
    glow.set_width(static_cast<float>(2 * glow.get_image_width()));
    glow.set_height(static_cast<float>(2 * glow.get_image_height()));
    PatternBackdrop& near_hills = spawn_strip(frames, create_object_52, 512, 132);
    // Two strips of this type are spawned with the same height and offset; this value and the
    // other one's tint are what tell them apart.
    set_value(near_hills, kObject52Rule, 1);
    spawn_strip(frames, create_object_51, 1024, 258);
    tint_with(spawn_strip(frames, create_object_52, 512, 132), kFarStripTint);
    // Unlike the strips, this one has a fixed place of its own and takes the size of the play
    // area, not of the frame.
    PatternBackdrop& red_glow = spawn_at(frames, create_object_9, 7680, 1440, kLayerFar);
    red_glow.set_pattern_scale(2.0f, 2.0f);
    red_glow.set_width(double_to_int(global(frames, kGlobalPlayWidth)));
    red_glow.set_height(double_to_int(global(frames, kGlobalPlayHeight)));
    tint_with(red_glow, kGlowTint);
    each_instance<PatternBackdrop>(frames, kObject210List, [&](PatternBackdrop& o) {
        // The extra 64 matches the shift of 32 in update_overlays: the overlay runs from 32 before
        // the reference point to 32 past the play area.
        o.set_width(double_to_int(global(frames, kGlobalPlayWidth) + 64));
        o.set_height(double_to_int(global(frames, kGlobalPlayHeight) + 64));
        o.set_pattern_scale(2.0f, 2.0f);
    });
}

// The forest group of backdrops and glows that the first stage hides and
// the running scene brings back.
template <typename Fn>
void each_forest_group(Frames& frames, Fn&& fn) {
    for (int list : {type_list("Object238"), type_list("Object237"), type_list("Object239"), kObject135List}) {
        each_instance<FrameObject>(frames, list, fn);
    }
}

void hide_forest_group(Frames& frames) {
    each_forest_group(frames, [](FrameObject& o) { o.set_visible(false); });
}

// Hides three strip types, including those spawned on entry, and turns the placed sky to frame 5.
// show_running_scene does not show these strips again; it brings back the forest group alone.
void hide_forest_backdrops(Frames& frames) {
    for (int list : {type_list("Object205"), type_list("Object207"), kObject203List}) {
        each_instance<FrameObject>(frames, list, [](FrameObject& o) { o.set_visible(false); });
    }
    narrow_each(frames, kSkySpriteList, value_equals(kObject236Role, kPlacedSky), [](Sprite& s) { s.force_frame(5); });
}

// Moves the placed sky to the reference object and gives it frame 3. The forest group is shown
// again only if such a sky was found.
void show_running_scene(Frames& frames) {
    const Sprite& reference = reference_object(frames);
    const bool any = narrow_each(frames, kSkySpriteList, value_equals(kObject236Role, kPlacedSky), [&](Sprite& s) {
        s.set_position(reference.get_x(), reference.get_y());
        s.force_frame(3);
    });
    if (any) each_forest_group(frames, [](FrameObject& o) { o.set_visible(true); });
}

// Sets the look on the level controller, where run_room reads it back. Without a weather argument
// the controller's weather text stays as it was, which stages 2 and 5 rely on.
void set_look(Frames& frames, double look, const char* weather = nullptr) {
    Sprite& controller = level_controller(frames);
    set_value(controller, kLevelControllerLook, look);
    if (weather != nullptr) set_string(controller, kLevelControllerStrWeather, weather);
}

// One "clearing" request: the first only starts the count at 0, the next
// six each show a stage, and any further one changes nothing more.
void advance_forest_backdrop(Frames& frames) {
    // The scene's effects go, but not a view overlay it made.
    narrow_each(
        frames, kEffectsList,
        [](const Sprite& e) { return value(e, kEffectsType) != kEffectViewOverlay && value(e, kEffectsCutsceneMade) == 1; },
        [](Sprite& e) { e.destroy(); });
    Store w = working(frames);
    if (w.has(kBackdropStage)) {
        w.add(kBackdropStage, 1);
    } else {
        // The key starts at 0, which matches no branch below, so the first request does no more
        // than clear effects and open the count.
        w.insert(kBackdropStage, 0);
    }
    const double stage = w.number(kBackdropStage);
    // Stages are compared one by one. The request that brings the count to 4 matches no branch, so
    // the look set at stage 3 is held through it.
    if (stage == 1) {
        set_look(frames, kLookTrees, "5020,2080");
        hide_forest_group(frames);
    } else if (stage == 2) {
        set_look(frames, kLookClearing);
        hide_forest_backdrops(frames);
    } else if (stage == 3) {
        set_look(frames, kLookView, "5344,3572");
    } else if (stage == 5) {
        set_look(frames, kLookPlain);
    } else if (stage == 6) {
        set_look(frames, kLookRunning, "5344,4170");
        // Spawned at 0, 0 and set straight to its "Running" animation; no position is given to it
        // here.
        Sprite& runner = spawn_at(frames, create_object_5, 0, 0, kLayerSprites);
        runner.set_animation("Running");
        show_running_scene(frames);
    }
}

// Called on every tick while the look is kLookView, so both sprites keep up with the reference
// object. The glow sits half a play width to the right of it and 170 lower: with a play width of
// 1280 that is 640 to the right.
void place_view_backdrops(Frames& frames) {
    const Sprite& reference = reference_object(frames);
    each_instance(frames, kSkySpriteList, [&](Sprite& s) {
        if (value(s, kObject236Role) == kViewSky) s.set_position(reference.get_x(), reference.get_y());
        if (value(s, kObject236Role) == kViewGlow) {
            const float half_view = 0.5f * static_cast<float>(global(frames, kGlobalPlayWidth));
            s.set_position(reference.get_x() + half_view, reference.get_y() + 170);
        }
    });
}

// The posing characters stand where the posing actors are, the k-th
// character with the k-th actor, counting round the actors.
void place_posing_characters(Frames& frames) {
    narrow(frames, kDemoList, value_equals(kDemoId, kPosingActor), [&] {
        // The actors are gathered first, so that characters can be matched to them by index. The
        // modulo below needs at least one actor, which holds because this body depends on a match
        // in narrow.
        std::vector<const Sprite*> actors;
        each_selected(frames.list(kDemoList), [&](const Sprite& a) { actors.push_back(&a); });
        std::size_t k = 0;
        each_instance(frames, kChargerBodyList, [&](Sprite& character) {
            // With two actors and three characters the indices run 0, 1, 0, so the third character
            // shares the first actor's place.
            const Sprite& actor = *actors[k++ % actors.size()];
            character.set_position(actor.get_x(), actor.get_y());
        });
        // Being inside the narrowed body, this hiding happens only while a posing actor is
        // present.
        each_instance<FrameObject>(frames, type_list("N_Thor"), [](FrameObject& o) { o.set_visible(false); });
    });
}

// Sparkle number global value 0 (1 to 8) leaves the character at that many
// eighths of a turn.
void spawn_pride_sparkle(Frames& frames, Sprite& character) {
    // Created at -200, -200; the character's position is handed over in the effect's own values
    // below, raised by 64. It uses the character's layer, so that move_behind orders it against
    // the character there.
    Sprite& sparkle = spawn_at(frames, create_Effects, -200, -200, layer_index_of(character));
    set_value(sparkle, kEffectsType, kRayEffect);
    set_value(sparkle, kEffectsX, character.get_x());
    set_value(sparkle, kEffectsY, character.get_y() - 64);
    // The caller must have set the counter first. Counts 1 to 8 give 45, 90 and so on up to 360
    // degrees.
    set_value(sparkle, kEffectsMoveDir, global(frames, kGlobalCounter) * 45);
    sparkle.move_behind(character);
    tint_with(sparkle, kSparkleTint);
    sparkle.set_height(sparkle.get_scaled_height() * 3);
}

// Watches for a character in the "Pride" animation at the chosen frame, then makes one flash and a
// ring of eight sparkles behind it. If several characters match, only the first gets the burst.
void burst_pride_sparkles(Frames& frames) {
    Store w = working(frames);
    narrow(frames, kChargerBodyList, [](const Sprite& c) { return c.is_animation("Pride"); }, [&] {
        narrow(frames, kChargerBodyList, [](const Sprite& c) { return c.get_frame() == kPrideSparkleFrame; }, [&] {
            // The frame can last for several ticks, so this key marks the burst as done. It is not
            // removed here, so a repeated "pride" request restarts the pose without a second burst
            // while the key remains.
            if (w.has(kPride2)) return;
            w.insert(kPride2, 0);
            auto& character = static_cast<Sprite&>(*frames.list(kChargerBodyList).first_selected());
            Sprite& flash = spawn_at(frames, create_Effects, character.get_x(), character.get_y() - 64,
                                     layer_index_of(character));
            flash.force_frame(7);
            flash.set_width(flash.get_scaled_width() * 0.5f);
            flash.set_height(flash.get_scaled_height() * 0.5f);
            set_value(flash, kEffectsSubOpacity, 50);
            set_value(flash, kEffectsResize, 75);
            flash.move_behind(character);
            // The counter is a shared global, so it is reset before use. The loop raises it before
            // each spawn, which makes the first sparkle number 1 and not 0.
            set_global(frames, kGlobalCounter, 0);
            for (int i = 0; i < kPrideSparkles; ++i) {
                add_global(frames, kGlobalCounter, 1);
                spawn_pride_sparkle(frames, character);
            }
        });
    });
}

// "birbs" counts down in sixtieths of a second: a bird every 10 to 49 of
// them while it is not negative.
void spawn_forest_bird(Frames& frames) {
    Store w = working(frames);
    // Zero still lets a bird go. If the draw then takes off 35, the count stands at -35 and the
    // next bird comes 35 sixtieths later, as run_room adds the time back.
    if (w.number(kBirbs) < 0) return;
    w.subtract(kBirbs, 10 + random(40));
    const Sprite& reference = reference_object(frames);
    const int dy = random(288);
    // Starts 32 to the left of the reference point, at a height between 128 and 415 below it.
    Sprite& bird = spawn_at(frames, create_object_162, reference.get_x() - 32, reference.get_y() + 128 + dy, kLayerFront);
    set_value(bird, kObject162Kind, kKindBird);
    bird.set_animation("Bird Fly");
    set_value(bird, kObject162BirdLift, -800);
    set_value(bird, kObject162BirdSpeedY, random(300));
    // The draw gives 800 to 1599 across, while the vertical speed is drawn from 0 to 299, so birds
    // differ in pace and path.
    set_value(bird, kObject162BirdSpeedX, 800 + random(800));
    bird.set_width(static_cast<float>(2 * bird.get_image_width()));
}

// The tree stages by "treeees" (sixtieths of a second): each fires once,
// as it raises the count past its own window; the last ends the count.
struct TreeStage {
    double from;
    // Exclusive upper end. The windows here are 10 wide, which is the amount a fired stage adds.
    double below;
    // Marks the stage that removes "treeees" instead of raising it, which stops run_room from
    // calling grow_forest_trees.
    bool last;
    double count;
    const char* layer;
    double x;
    double y;
    const char* animation;
    double mirror;
};
// Leaves the first window open downwards, so the first stage fires for any count below 10, even a
// negative one.
constexpr double kFromAnyTime = -1e300;
constexpr TreeStage kTreeStages[] = {
    {kFromAnyTime, 10, false, 4, kBackLayerName, 640, 720, "3", 1},
    {25, 35, false, 4, kBackLayerName, 954, 674, "2", 1},
    {50, 60, false, 2, kBackLayerName, 322, 712, "1", -1},
    {72, 82, false, 1, kFarLayerName, 198, 700, "5", 1},
    {100, 110, true, 1, kFarLayerName, 740, 720, "5", 1},
};

// The 10 added by a fired stage also shortens the wait for the next: if the first fires at 1, the
// count becomes 11, and the window at 25 is 14 sixtieths away instead of 24.
void grow_forest_trees(Frames& frames) {
    Store w = working(frames);
    for (const TreeStage& stage : kTreeStages) {
        // Read again for each row, since an earlier row may have raised it. The gaps between
        // windows still allow one stage per call: a count just under 10 ends just under 20, short
        // of 25.
        const double t = w.number(kTreeees);
        if (t < stage.from || t >= stage.below) continue;
        if (stage.last) {
            w.remove(kTreeees);
        } else {
            w.add(kTreeees, 10);
        }
        Value layer;
        layer.set_string(stage.layer);
        call_spawn_forest_objects_v(frames, stage.count, layer, stage.x, stage.y, stage.animation, stage.mirror, 0);
    }
}

// Clearing the whole working store drops "goroom" along with the other scene keys, so the request
// is not repeated on the next tick.
void leave_room(Frames& frames) {
    frames.working().clear();
    request_room_transition(frames, kNextRoom);
}

// Entry set-up comes first, then the overlays, then the working keys raised by the scene. One-shot
// keys are removed as they are handled; "birbs" and "treeees" stay and serve as running clocks.
void run_room(Frames& frames) {
    Store w = working(frames);
    if (room_entry(frames)) {
        call_load_scene_scripts_1(frames, "avslut_forestation");
        call_start_cutscene_with_option(frames, 1, 0);
        // The same key goes into both stores, with 1 in the progress store and 0 in the working
        // store. leave_room clears only the working one.
        progress(frames).insert(kFreshTrees, 1);
        w.insert(kFreshTrees, 0);
        build_forest_end_scene(frames);
    }
    update_overlays(frames);
    if (w.has(kGoRoom)) leave_room(frames);
    if (w.has(kClearing)) {
        w.remove(kClearing);
        // Trees grown so far belong to the view being left, so they go before the backdrop moves
        // on.
        each_instance<FrameObject>(frames, kObject223List, [](FrameObject& tree) { tree.destroy(); });
        advance_forest_backdrop(frames);
    }
    // Read after the "clearing" request, so a look chosen in this tick already places its
    // backdrops below.
    const double look = value(level_controller(frames), kLevelControllerLook);
    if (look == kLookTrees) {
        const double reference_y = reference_object(frames).get_y();
        each_instance<FrameObject>(frames, kObject203List, [&](FrameObject& o) { o.set_y(reference_y - 64); });
        each_instance<FrameObject>(frames, type_list("Object205"), [&](FrameObject& o) { o.set_y(reference_y + 180); });
    }
    if (look == kLookView) place_view_backdrops(frames);
    place_posing_characters(frames);
    // Runs before the "pride" request is handled, so a pose begun in this tick is looked at for
    // its burst in the next tick at the earliest.
    burst_pride_sparkles(frames);
    if (w.has(kPride)) {
        w.remove(kPride);
        each_instance(frames, kChargerBodyList, [](Sprite& c) {
            c.set_animation("Pride");
            c.restart_animation();
        });
        // Ends the flicker: from the next tick on, update_overlays lets the strength run down and
        // removes the overlay.
        each_instance<FrameObject>(frames, kObject210List, [](FrameObject& o) { set_value(o, kObject210Mode, kOverlayFades); });
    }
    if (w.has(kBirbs)) {
        w.add(kBirbs, sixtieths());
        spawn_forest_bird(frames);
    }
    if (w.has(kTreeees)) {
        w.add(kTreeees, sixtieths());
        grow_forest_trees(frames);
    }
}

}  // namespace house_forest_end_cpp

void run_house_forest_room(Frames& frames) { house_forest_end_cpp::run_room(frames); }
