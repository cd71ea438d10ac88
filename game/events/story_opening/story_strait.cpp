// The story root of the strait: the way home through room 1, the
// underwater room 6 with its fight against Fitzroy, and room 7 after it.
#include <cstdint>
#include <string>

#include "game/definitions/creators.h"
#include "game/definitions/values/demo.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/n_fitzroy.h"
#include "game/definitions/values/n_leticia.h"
#include "game/definitions/values/object219.h"
#include "game/definitions/values/object233.h"
#include "game/definitions/values/object253.h"
#include "game/events/cutscenes/cutscenes.h"
#include "game/events/level/call_thunks.h"
#include "game/events/story_opening/story_opening.h"
#include "game/events/vocabulary/room_tests.h"
#include "game/events/vocabulary/story_steps.h"
#include "runtime/backdrop.h"

namespace story_strait_cpp {

using namespace room_tests;
using namespace story_steps;

// The falling weather that the strait's rooms clear, and the height above
// which rooms 1 and 3 clear it.
constexpr double kWeatherHighY = 600;

// Room 1: the tremors armed on the way home, and the darkening of the
// descent from 0 at y 872 to 30 at y 2520.
constexpr double kArmedTremorsWait = 54000;
constexpr double kArmedTremorsLast = 150;
constexpr double kDescentTop = 872;
// The descent spans 2520 - 872 = 1648 pixels, the divisor that turns the player's depth into a
// fraction from 0 up to, but not reaching, 1.
constexpr double kDescentBottom = 2520;
constexpr double kDescentDarkest = 30;

// Room 6.
constexpr double kUnderwaterSubtractive = 20;
constexpr int kSurfaceHeight = 256;
constexpr float kSurfaceScale = 2;
constexpr double kSurfaceSpeed = 5;  // pixels per second
// At 5 pixels per second an offset starting from 0 needs 102.4 seconds to reach this value.
constexpr double kSurfaceWrap = 512;
constexpr float kSurfaceOffsetY = -64;
constexpr int kShadowFrame = 47;
constexpr int kShadowCount = 3;
// Out of 255, so the shadows are drawn at roughly 35 percent.
constexpr std::uint8_t kShadowAlpha = 89;
constexpr double kShadowY = 608;
constexpr int kOverlayMargin = 64;
constexpr double kOverlayDx = 608;
constexpr double kOverlayDy = 328;
// The scratch x that the room's rules leave in global value 0 before the
// shadows are placed, and the effect whose x it takes meanwhile.
constexpr double kScratchXAfterFight = -64;
constexpr double kFightStartX = 1760;
// The fight starts once the player's x has come down to 1760, and this target lies 200 pixels
// further left, so the walk carries on in the direction of arrival.
constexpr double kFightWalkTo = 1560;
constexpr double kFightMapX = 54;
constexpr double kFightMapY = 35;
constexpr const char* kToRoom7 = "1,strait,7+,1,1,1";
constexpr double kLeticiaActor = 1;
constexpr int kLeticiaStandFrame = 3;
constexpr double kLeticiaSound = 19;
constexpr double kLeticiaSoundRatio = 1.2;
constexpr double kLeticiaSoundDb = -2;

// The debris that sinks through the water.
constexpr double kDebrisSecondsA = 0.3;
// Slightly longer than the other period, so the two debris clocks drift against each other and the
// spawns do not fall into one even beat.
constexpr double kDebrisSecondsB = 0.392;
constexpr int kDebrisFrame = 118;
constexpr double kDebrisOpacity = 50;
constexpr double kDebrisSpeed = -2500;

// The bubbles.
constexpr double kBubbleSound = 132;
constexpr double kBubbleDb = -8;
constexpr int kBubbleFrame = 7;
constexpr double kFitzroyBubbleDx = 32;

// Room 7: the rock that the scene "fitz3" hides and shows.
constexpr int kRockX = 176;
// The rock has no identifier of its own. It is recognised by standing exactly at this position, so
// moving the tile in the room means changing these two numbers as well.
constexpr int kRockY = 512;

// Tests a span of effect types, not a list of them. The numeric order of the effect constants
// therefore matters: a type numbered between these two counts as weather and is cleared with it.
bool is_weather(const FrameObject& e) { return in_range(value(e, kEffectsType), kRisingBubbleEffect, kFishEffect); }

// The extra condition is a plain function pointer, so the callers can pass lambdas without
// captures but not ones that hold state.
void clear_weather_where(Frames& frames, bool (*also)(const FrameObject&)) {
    each_instance<FrameObject>(frames, kEffectsList, [&](FrameObject& e) {
        if (is_weather(e) && also(e)) e.destroy();
    });
}

// Smaller y is higher up, so this clears what is above 600 and leaves the weather below that
// height alone.
void clear_strait_weather_high(Frames& frames) {
    clear_weather_where(frames, [](const FrameObject& e) { return e.get_y() < kWeatherHighY; });
}

void clear_strait_weather(Frames& frames) {
    clear_weather_where(frames, [](const FrameObject&) { return true; });
}

void run_strait_entry_room(Frames& frames) {
    clear_strait_weather_high(frames);
    Store p = progress(frames);
    // Both keys must be absent and both are inserted here, so the tremors are armed once per
    // progress store and later visits leave the wait and duration as they are.
    if (!p.has(kBackHome) && !p.has(kBackHomer)) {
        p.insert(kBackHome, 1);
        p.insert(kBackHomer, 1);
        p.set(kTremorsWait, kArmedTremorsWait);
        p.set(kTremorsLast, kArmedTremorsLast);
    }
    const double y = player_pixel_y(frames);
    // Outside the descent the stored darkness is left untouched, so the last value written inside
    // it stays. At y 1696 the player is 824 of 1648 pixels down, depth is 0.5 and the darkness
    // becomes 15.
    if (y >= kDescentTop && y < kDescentBottom) {
        const float depth = event_div_single(y - kDescentTop, kDescentBottom - kDescentTop);
        p.set(kSubtractive, static_cast<double>(depth * static_cast<float>(kDescentDarkest)));
    }
}

// Touches each tile at the rock's coordinates. If none stands there, nothing changes and nothing
// reports it.
void set_rock_visible(Frames& frames, bool visible) {
    each_instance<FrameObject>(frames, kTileList, [&](FrameObject& rock) {
        if (rock.get_x() == kRockX && rock.get_y() == kRockY) rock.set_visible(visible);
    });
}

void hide_strait_rock(Frames& frames) { set_rock_visible(frames, false); }
void show_strait_rock(Frames& frames) { set_rock_visible(frames, true); }

void run_strait_room_7(Frames& frames) {
    Store p = progress(frames);
    // The fight key goes from absent to 1 when the fight starts and to 2 here. Testing for exactly
    // 1 means the scene plays on the first visit after the fight and not on later ones, nor for a
    // player who has not started the fight.
    if (p.has(kFitzroyFight) && p.number(kFitzroyFight) == 1.0) {
        p.set(kFitzroyFight, 2);
        // The script has to be loaded before the cutscene starts, since the start call names no
        // scene and passes just the number 1.
        call_load_scene_scripts_1(frames, "fitz3");
        call_start_cutscene(frames, 1);
        hide_strait_rock(frames);
    }
    Store w = working(frames);
    // The key in the working store is a one-time message asking for the rock back. Removing it
    // before acting keeps it from being served again on the next tick.
    if (w.has(kRock)) {
        w.remove(kRock);
        show_strait_rock(frames);
    }
}

// Expects scratch value 3 to be 0 on entry, which run_underwater_room sees to. The scene scripts
// are loaded here so that they are ready when the fight steps run later in the same tick.
void setup_underwater_room(Frames& frames) {
    // Places the strip so that it ends at the lower edge of the play height: with a height of 720
    // it starts at y 464.
    const double surface_y = double_to_int(global(frames, kGlobalPlayHeight) - kSurfaceHeight);
    PatternBackdrop& surface = spawn_at(frames, create_object_253, 0, surface_y, kLayerBack);
    surface.set_pattern_scale(kSurfaceScale, kSurfaceScale);
    surface.set_width(frames.frame_width);
    surface.set_height(kSurfaceHeight);
    for (int i = 0; i < kShadowCount; ++i) {
        Sprite& shadow = spawn_at(frames, create_Effects, 0, 0, kLayerBack);
        set_value(shadow, kEffectsType, kStraitShadowEffect);
        shadow.set_animation("Default3");
        shadow.force_frame(kShadowFrame);
        // The scratch value numbers the shadows 0, 1 and 2 as the loop raises it.
        // place_underwater_shadows reads this number to decide what each shadow follows, so a
        // start value other than 0 would break the pairing. The loop leaves 3 behind.
        set_value(shadow, kEffectsVariable, global(frames, kGlobalScratch3));
        shadow.blend_color.a = kShadowAlpha;
        add_global(frames, kGlobalScratch3, 1);
    }
    Sprite& overlay = spawn_at(frames, create_Effects, 0, 0, kLayerSubtractive);
    set_value(overlay, kEffectsType, kLightEffect);
    overlay.set_animation("Subtractive");
    overlay.force_frame(1);
    // The overlay is made 64 pixels larger than the play view in both directions;
    // update_underwater_room then keeps it moving with the reference object.
    set_width(overlay, global(frames, kGlobalPlayWidth) + kOverlayMargin);
    set_height(overlay, global(frames, kGlobalPlayHeight) + kOverlayMargin);
    set_value(overlay, kEffectsVariable6, 1);
    // Once the fight key exists the two scenes have been used or are in use, so a return to the
    // room does not load them again.
    if (!progress(frames).has(kFitzroyFight)) call_load_scene_scripts_2(frames, "fitz1", "fitz2");
}

// Inserting the key is what stops run_fitzroy_fight_steps from starting the fight again on the
// next tick, and the value 1 is what room 7 looks for afterwards.
void start_fitzroy_fight(Frames& frames) {
    progress(frames).insert(kFitzroyFight, 1);
    call_start_cutscene(frames, 1);
    call_mark_map_cell(frames, kFightMapX, kFightMapY);
    walk_player_to(frames, kFightWalkTo);
}

// Leticia, seated far enough into her "Sit", leaves the scene.
void release_seated_leticia(Frames& frames) {
    // The narrowing is nested so that both selections hold inside: the demo actor with Leticia's
    // id, and the Leticia sprites far enough into the animation. The actor is marked through its
    // destroy value, not destroyed on the spot, so it still exists when the sound call runs.
    narrow(frames, kDemoList, value_equals(kDemoId, kLeticiaActor), [&] {
        narrow(
            frames, kLeticiaList,
            [](const Sprite& s) { return s.is_animation("Sit") && s.get_frame() >= kLeticiaStandFrame; },
            [&] {
                each_selected(frames.list(kDemoList), [](Sprite& actor) { set_value(actor, kDemoDestroy, 1); });
                call_play_sound_all_n_leticia_demo(frames, kLeticiaSound, kLeticiaSoundRatio, 0, kLeticiaSoundDb);
            });
    });
}

void run_fitzroy_fight_steps(Frames& frames) {
    if (!progress(frames).has(kFitzroyFight) && player_pixel_x(frames) <= kFightStartX) {
        start_fitzroy_fight(frames);
    }
    // The two keys below are messages left in the working store by the fight. Each is removed as
    // it is read, so the flag is raised and the room change requested once per message.
    Store w = working(frames);
    if (w.has(kFitzBlitz)) {
        w.remove(kFitzBlitz);
        set_flag(frames, LevelFlag::kRzFight, true);
    }
    if (w.has(kFitzOver)) {
        w.remove(kFitzOver);
        request_room_transition(frames, kToRoom7);
    }
    release_seated_leticia(frames);
}

bool is_type(const FrameObject& e, double type) { return value(e, kEffectsType) == type; }

// Shadow 1 follows the Fitzroy paired with it by its place among the
// shadows of its kind (the list's default instance while there is none);
// shadow 2 takes the scratch x, which is 0 by now.
void place_underwater_shadows(Frames& frames) {
    const double px = player_pixel_x(frames);
    const ObjectList& fitzroys = frames.list(kFitzroyList);
    // Counts just the shadows of this kind, and the remainder wraps it round when there are more
    // shadows than Fitzroys. Instances are numbered from 1: with two Fitzroys the pairs run 1, 2,
    // 1.
    int fitzroy_pair = 0;
    each_instance(frames, kEffectsList, [&](Sprite& shadow) {
        if (!is_type(shadow, kStraitShadowEffect)) return;
        const double which = value(shadow, kEffectsVariable);
        if (which == kShadowUnderPlayer) shadow.set_position(px, kShadowY);
        if (which == kShadowUnderFitzroy) {
            const FrameObject* fitzroy = fitzroys.instance_count() > 0
                                             ? fitzroys.instance(fitzroy_pair++ % fitzroys.instance_count() + 1)
                                             : fitzroys.default_instance();
            if (fitzroy != nullptr) shadow.set_position(fitzroy->get_x(), kShadowY);
        }
        if (which == kShadowAtOrbiter) shadow.set_position(global(frames, kGlobalCounter), kShadowY);
    });
}

void spawn_underwater_debris(Frames& frames) {
    // Both clocks are read every tick, so neither falls behind the other.
    const bool a = every(frames, LevelTimer::kUnderwaterDebrisA, kDebrisSecondsA);
    const bool b = every(frames, LevelTimer::kUnderwaterDebrisB, kDebrisSecondsB);
    // Scratch value 3 serves as a yes or no here. The caller clears it first; if both clocks fire
    // in one tick it is still 1, so one piece of debris appears and not two.
    if (a || b) set_global(frames, kGlobalScratch3, 1);
    if (global(frames, kGlobalScratch3) != 1.0) return;
    const Sprite& reference = reference_object(frames);
    // random(n) yields 0 to n - 1, so the debris starts between 16 and 207 pixels above the
    // reference object and somewhere across the play width.
    const int rise = random(192);
    const int spread = random(double_to_int(global(frames, kGlobalPlayWidth)));
    Sprite& debris = spawn_at(frames, create_Effects, double_to_int(reference.get_x() + spread),
                              double_to_int(reference.get_y() - 16 - rise), kLayerFar);
    debris.force_frame(kDebrisFrame);
    set_value(debris, kEffectsOpacity, kDebrisOpacity);
    set_height(debris, 1.5 * debris.get_scaled_height());
    // The width is set outright to between 6 and 12 pixels, while the height above is scaled from
    // the sprite's own, which gives thin pieces of even length.
    set_width(debris, 6 + random(7));
    set_value(debris, kEffectsSubOpacity, 50 + random(11));
    set_value(debris, kEffectsMoveSpeed, kDebrisSpeed);
    set_value(debris, kEffectsGravity, random(200));
}

void update_underwater_room(Frames& frames) {
    each_instance<FrameObject>(frames, kObject253List, [](FrameObject& surface) {
        // Subtracts the wrap instead of setting 0, so the part beyond it is kept: 512.08 becomes
        // 0.08 and the motion does not lose that fraction. The shortened offset is first drawn on
        // the next tick, after the next advance.
        if (value(surface, kObject253Offset) >= kSurfaceWrap) add_value(surface, kObject253Offset, -kSurfaceWrap);
    });
    const Sprite& reference = reference_object(frames);
    each_instance(frames, kEffectsList, [&](Sprite& overlay) {
        if (is_type(overlay, kLightEffect)) {
            overlay.set_position(reference.get_x() + kOverlayDx, reference.get_y() + kOverlayDy);
        }
    });
    const Sprite* marker =
        first_instance_where(frames, kEffectsList, [](const Sprite& e) { return is_type(e, kOrbiterEffect); });
    if (marker != nullptr) set_global(frames, kGlobalCounter, marker->get_x());
    const Sprite* shadow =
        first_instance_where(frames, kEffectsList, [](const Sprite& e) { return is_type(e, kStraitShadowEffect); });
    // The first matching shadow merely shows that shadows exist. Without one, neither the angles
    // nor the scratch x are touched.
    if (shadow != nullptr) {
        each_instance(frames, kEffectsList, [](Sprite& e) {
            if (is_type(e, kStraitShadowEffect)) e.set_angle(0);
        });
        set_global(frames, kGlobalCounter, 0);
        place_underwater_shadows(frames);
    }
    // While paused, the debris clocks are not read and the scratch value is not cleared, so
    // nothing new spawns. Clearing it here is what keeps an earlier 1 from spawning debris on each
    // tick.
    if (!game_paused(frames)) {
        set_global(frames, kGlobalScratch3, 0);
        spawn_underwater_debris(frames);
    }
}

// Leaves the sizing to the callers, which is why it returns the new sprite. The animation is
// resumed after the frame is forced so that it plays on from frame 7, and the destroy value ties
// the bubble's life to that animation.
Sprite& make_bubble(Frames& frames, double x, double y) {
    Sprite& bubble = spawn_at(frames, create_Effects, x, y, kLayerBack);
    bubble.set_animation("White Bubble");
    bubble.force_frame(kBubbleFrame);
    bubble.resume_animation();
    set_value(bubble, kEffectsAnimDestroy, 1);
    return bubble;
}

// A bubble at the player's feet, 1.5 times the image wide and as high as wide.
void player_step_bubble(Frames& frames) {
    const Sprite& player = player_controller(frames);
    Sprite& bubble = make_bubble(frames, player.get_x(), player.get_y());
    set_width(bubble, 1.5 * bubble.get_image_width());
    set_height(bubble, bubble.get_scaled_width());
    // Dividing by 100.0 keeps the fraction: the pitch ratio falls between 1.20 and 1.49, so
    // repeated steps do not sound alike.
    call_play_sound(frames, kBubbleSound, (120 + random(30)) / 100.0, player.get_x(), kBubbleDb);
}

// The two step frames of a gait, each on its own once-trigger: a bubble
// when exactly one of them fired in this tick.
void step_bubble(Frames& frames, LevelMarker first, int first_frame, LevelMarker second, int second_frame) {
    const int frame = player_sprite(frames).get_frame();
    if (once(frames, first, frame == first_frame)) add_global(frames, kGlobalScratch3, 1);
    if (once(frames, second, frame == second_frame)) add_global(frames, kGlobalScratch3, 1);
    if (global(frames, kGlobalScratch3) == 1.0) player_step_bubble(frames);
}

void bubble_on_run(Frames& frames) {
    step_bubble(frames, LevelMarker::kUnderwaterRunFrameOne, 1, LevelMarker::kUnderwaterRunFrameSix, 6);
}

void bubble_on_walk(Frames& frames) {
    step_bubble(frames, LevelMarker::kUnderwaterWalkFrameFive, 5, LevelMarker::kUnderwaterWalkFrameTen, 10);
}

// Unlike the step bubbles this one is doubled in width and keeps its own height, and it does not
// use the scratch counter.
void bubble_on_land(Frames& frames) {
    if (!once(frames, LevelMarker::kUnderwaterLand, player_sprite(frames).is_animation("Land"))) return;
    const Sprite& player = player_controller(frames);
    Sprite& bubble = make_bubble(frames, player.get_x(), player.get_y());
    set_width(bubble, 2.0 * bubble.get_image_width());
    call_play_sound(frames, kBubbleSound, (120 + random(30)) / 100.0, player.get_x(), kBubbleDb);
}

// Run with the Fitzroy selection narrowed to the walking ones.
void bubble_on_fitzroy_step(Frames& frames) {
    ObjectList& fitzroys = frames.list(kFitzroyList);
    SelectionScope scope(frames.selection_stack, fitzroys);
    // Narrows the selection further to Fitzroys on frame 7 of the walk and turns the number kept
    // into a condition. The scope above confines that narrowing to this method.
    const bool stepping = keep_if<Sprite>(fitzroys, [](const Sprite& s) { return s.get_frame() == 7; }) > 0;
    if (!once(frames, LevelMarker::kUnderwaterFitzroyStep, stepping)) return;
    // Depends on the test above: stepping is true just when at least one Fitzroy was kept, so
    // there is a first one to take the position from.
    const FrameObject& fitzroy = *fitzroys.first_selected();
    const double x = fitzroy.get_x();
    const double y = fitzroy.get_y();
    call_play_sound_all_n_fitzroy(frames, kBubbleSound, (90 + random(30)) / 100.0, x, kBubbleDb);
    Sprite& bubble = make_bubble(frames, x + kFitzroyBubbleDx, y);
    set_width(bubble, 2.0 * bubble.get_image_width());
    // The height is taken from the image's width, not its height, so the bubble comes out in a
    // fixed proportion of 2 to 1.5.
    set_height(bubble, 1.5 * bubble.get_image_width());
}

// On entry the room is built before the fight steps run, and the surface moves before
// update_underwater_room wraps it. The bubbles come last because they reuse the scratch value that
// the debris has finished with by then.
void run_underwater_room(Frames& frames) {
    if (room_entry(frames)) {
        set_flag(frames, LevelFlag::kRzFight, false);
        progress(frames).set(kSubtractive, kUnderwaterSubtractive);
        set_global(frames, kGlobalScratch3, 0);
        setup_underwater_room(frames);
    }
    run_fitzroy_fight_steps(frames);
    set_global(frames, kGlobalCounter, kScratchXAfterFight);
    each_instance<PatternBackdrop>(frames, kObject253List, [](PatternBackdrop& surface) {
        // Multiplying by the tick's length makes the speed independent of the frame rate: a tick
        // of a sixtieth of a second moves the surface about 0.083 pixels.
        add_value(surface, kObject253Offset, frame_delta * kSurfaceSpeed);
        surface.set_pattern_offset(static_cast<float>(value(surface, kObject253Offset)), kSurfaceOffsetY);
    });
    update_underwater_room(frames);
    const Sprite& robin = player_sprite(frames);
    if (robin.is_animation("Running")) {
        // The debris step may have left 1 in this value. Uncleared, it would give a bubble without
        // a step, and a real step would count to 2 and give none.
        set_global(frames, kGlobalScratch3, 0);
        bubble_on_run(frames);
    }
    if (robin.is_animation("Walk")) {
        set_global(frames, kGlobalScratch3, 0);
        bubble_on_walk(frames);
    }
    if (robin.is_animation("Land")) bubble_on_land(frames);
    narrow(frames, kFitzroyList, [](const Sprite& s) { return s.is_animation("Walk"); },
           [&] { bubble_on_fitzroy_step(frames); });
}

// This local type hides a RoomStep of the same name brought in by the using directives, so the
// table below and the loop in run_story_strait use this one.
struct RoomStep {
    bool (*test)(Frames&);
    void (*run)(Frames&);
};
// Walked in order, every room whose test holds runs.
constexpr RoomStep kRooms[] = {
    {[](Frames& f) { return room_is(f, "3+"); }, clear_strait_weather_high},
    {[](Frames& f) { return room_is(f, "2+"); }, clear_strait_weather},
    {[](Frames& f) { return room_is(f, "1+"); }, run_strait_entry_room},
    {[](Frames& f) { return room_is(f, "7+"); }, run_strait_room_7},
    {[](Frames& f) { return room_is(f, "6+"); }, run_underwater_room},
};

}  // namespace story_strait_cpp

void run_story_strait(Frames& frames) {
    for (const story_strait_cpp::RoomStep& room : story_strait_cpp::kRooms) {
        // Each test is made just before its own step, after the earlier steps have run, so a step
        // that changes the room state can affect the tests behind it.
        if (room.test(frames)) room.run(frames);
    }
}
