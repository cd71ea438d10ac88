/*
 * Runs the level's work for one tick by walking two constant tables of step functions, an outer
 * one for room loading, input, music and overlay placement, and an inner one for the game itself,
 * which is a single step of the outer. Steps share no arguments beyond the frames; they pass
 * results on through globals, working-store keys and the current `Effects` selection, so their
 * order in the tables matters. The letterbox step sets the view scale and the reference object's
 * position, which later steps use to place effects. Several gates test whether a key exists, not
 * its value.
 */
#include <SDL.h>

#include <cmath>

#include "game/definitions/named_variables.h"
#include "game/definitions/values/object118.h"
#include "game/definitions/values/object20.h"
#include "game/definitions/values/object233.h"
#include "game/definitions/values/object88.h"
#include "game/events/cutscenes/cutscenes.h"
#include "game/events/epilogue/epilogue.h"
#include "game/events/hud/hud.h"
#include "game/events/level/level_tick.h"
#include "game/events/level/routines.h"
#include "game/events/level/shared_routines.h"
#include "game/events/level_dispatch/level_dispatch.h"
#include "game/events/menus/menus.h"
#include "game/events/player_movement/player_movement.h"
#include "game/events/player_tools/player_tools.h"
#include "game/events/rooms/rooms.h"
#include "game/events/story_opening/story_opening.h"
#include "game/events/title/title.h"
#include "game/events/vocabulary/selection_steps.h"
#include "game/events/vocabulary/vocabulary.h"
#include "input/key_records.h"
#include "runtime/text_holder.h"
#include "runtime/tick.h"

namespace level_events_cpp {

using Step = void (*)(Frames&);

// A play area of width or height 0 makes the border sizes NaN. The globals
// keep that, but a sprite given it would carry a NaN scale into drawing and
// into every position taken from its size: it gets 0 there, as the checked
// conversion gives.
float border_size(double size) { return std::isfinite(size) ? static_cast<float>(size) : 0.0f; }

// "type" values of the `Effects` the tree places.
constexpr double kEffectReferenceFollower = -456;  // held at the reference object unless "nofade2"
constexpr double kEffectFullViewLow = -1848;  // -1848 and -1847 cover the whole view
constexpr double kEffectFullViewHigh = -1847;

double effect_type(const Sprite& effect) { return value(effect, kEffectsType); }

// Every selected `Effects` of that type, each given to fn; the selection
// comes back afterwards.
template <typename Fn>
bool effects_of_type(Frames& frames, double type, Fn&& fn) {
    // The type is compared for exact equality, so the type constants must be the very values
    // stored on the effects.
    return narrow_each(frames, kEffectsList, [type](const Sprite& e) { return effect_type(e) == type; }, fn);
}

void put_at_requested_view(Frames& frames, FrameObject& object) {
    // The requested scroll is the view's top-left corner, the same origin update_letterbox
    // measures from.
    object.set_position(frames.requested_scroll_x, frames.requested_scroll_y);
}

void put_at_reference(Frames& frames, FrameObject& object) {
    // Differs from the view corner by the left and top borders, so update_letterbox must have run
    // for the position to be current.
    const Sprite& reference = reference_object(frames);
    object.set_position(reference.exact_x, reference.exact_y);
}

// ---------------------------------------------------------------------------
// The steps of run_level_events.

template <LevelFlag F, Step Run>
void when_flag(Frames& frames) {
    // The flag is read when the step is reached, so a change made by an earlier step in the same
    // tick already counts. As a template, each pairing becomes a plain function that fits in the
    // step tables.
    if (flag(frames, F)) Run(frames);
}

// Holds a place in kEventSteps; the commit after it still happens.
void nothing(Frames&) {}

void update_music_when_on(Frames& frames) {
    if (global(frames, kGlobalMusicOn) == 1.0 && flag(frames, LevelFlag::kMusic)) {
        update_music_state(frames);
    }
}

void place_view_followers(Frames& frames) {
    effects_of_type(frames, kEffectViewFollower, [&](Sprite& e) { put_at_requested_view(frames, e); });
    // mark_room_started runs inside the groups, earlier in the same tick, so the opacity value is
    // written from the very tick the room counts as started.
    if (global(frames, kGlobalRoomStarted) == 1.0) {
        effects_of_type(frames, kEffectViewFollower, [](Sprite& e) { set_value(e, kEffectsSubOpacity, 600); });
    }
}

void init_parameter_keys_when_absent(Frames& frames) {
    // The presence of the key marks the set-up as done; a stored 0 also counts as present.
    if (!working(frames).has(kParameter)) init_parameter_keys(frames);
}

void run_debug_keys_in_developer_mode(Frames& frames) {
    if (global(frames, kGlobalDeveloperMode) == 1.0) run_debug_keys(frames);
}

void bring_overlays_to_front(Frames& frames) {
    each_instance<FrameObject>(frames, kOverlayTextList, [](FrameObject& text) { text.move_to_front(); });
    // Moved after the texts, so the borders end up in front of them, with the top border last.
    // Reference followers are moved to the front two steps later and so lie above the borders.
    for (ScreenBorder border : {ScreenBorder::kBottom, ScreenBorder::kLeft, ScreenBorder::kRight, ScreenBorder::kTop}) {
        screen_border(frames, border).move_to_front();
    }
}

void turn_nofade_into_nofade2(Frames& frames) {
    Store w = working(frames);
    // Runs just before place_reference_followers, which stops on kNoFade2, so the switch takes
    // effect in the same tick. Only the key's presence is tested; its value 0 has no meaning
    // there.
    if (w.has(kNoFade)) {
        w.insert(kNoFade2, 0);
        w.remove(kNoFade);
    }
}

void place_reference_followers(Frames& frames) {
    // With the key present, the followers keep both their position and their place in the drawing
    // order.
    if (working(frames).has(kNoFade2)) return;
    effects_of_type(frames, kEffectReferenceFollower, [&](Sprite& e) { put_at_reference(frames, e); });
    effects_of_type(frames, kEffectReferenceFollower, [](Sprite& e) { e.move_to_front(); });
}

void place_view_overlays(Frames& frames) {
    // All overlays stay selected for the body, so update_view_overlay_fades can narrow them
    // further without testing the type again.
    narrow(
        frames, kEffectsList, [](const Sprite& e) { return effect_type(e) == kEffectViewOverlay; },
        [&] {
            each_selected(frames.list(kEffectsList), [&](Sprite& e) { put_at_requested_view(frames, e); });
            update_view_overlay_fades(frames);
        });
}

void place_subtractive_overlays(Frames& frames) {
    effects_of_type(frames, kEffectSubtractiveOverlay, [&](Sprite& e) { put_at_requested_view(frames, e); });
}

void run_orbit_effects(Frames& frames) {
    narrow(
        frames, kEffectsList, [](const Sprite& e) { return effect_type(e) == kEffectOrbit; },
        [&] { update_orbit_effects(frames); });
}

// F12 turns developer mode on where the build allows it; never off.
void check_developer_switch(Frames& frames) {
    // This is the last outer step, so the developer-mode steps first see the change on the next
    // tick.
    if (global(frames, kGlobalBuildSwitch) == kDemoBuild && is_key_pressed(SDLK_F12)) {
        set_global(frames, kGlobalDeveloperMode, 1);
    }
}

// Each step is followed by a commit of the instances it created, the
// empty ones too.
constexpr Step kEventSteps[] = {
    switch_room,
    when_flag<LevelFlag::kLoadRoom, load_room>,
    when_flag<LevelFlag::kInputState, update_input_state>,
    when_flag<LevelFlag::kLevelGroups, run_level_groups>,
    when_flag<LevelFlag::kAmbienceLoop, update_ambience_loop>,
    nothing,
    update_music_when_on,
    place_view_followers,
    when_flag<LevelFlag::kSharedRoutines, update_checkpoint_and_map_icons>,
    init_parameter_keys_when_absent,
    when_flag<LevelFlag::kCheckpointRoutines, init_tremor_keys>,
    nothing,
    run_debug_keys_in_developer_mode,
    nothing,
    nothing,
    nothing,
    nothing,
    bring_overlays_to_front,
    turn_nofade_into_nofade2,
    place_reference_followers,
    place_view_overlays,
    place_subtractive_overlays,
    run_orbit_effects,
    check_developer_switch,
};
// The 24 include six empty steps. Adding or dropping an entry also changes how many commits a tick
// makes.
static_assert(std::size(kEventSteps) == 24);

// ---------------------------------------------------------------------------
// The steps of run_level_groups.

void end_developer_mode_two(Frames& frames) {
    // Stands first in the groups, so a mode of 2 already reads as 0 in the later steps,
    // clean_up_overlay_texts among them.
    if (global(frames, kGlobalDeveloperMode) == 2.0) set_global(frames, kGlobalDeveloperMode, 0);
}

void clear_global72_at_room_start(Frames& frames) {
    // Both must hold: entering a room while a load request other than -1 is stored leaves the
    // global alone.
    if (room_entry(frames) && value(level_controller(frames), kLevelControllerLoadRequest) == -1.0) {
        set_global(frames, kGlobalClearedAtRoomStart, 0);
    }
}

// A room entered through a transition gives the player control back.
void end_room_transition(Frames& frames) {
    Sprite& controller = level_controller(frames);
    if (!room_entry(frames) || string(controller, kLevelControllerStrTransition).empty()) return;
    // Emptying the name makes this happen once per transition; on the next tick the test above
    // returns early.
    set_string(controller, kLevelControllerStrTransition, "");
    call_routine(frames, kReleasePlayer);
    player_sprite(frames).resume_animation();
}

void run_quad_and_save_keys_in_developer_mode(Frames& frames) {
    if (global(frames, kGlobalDeveloperMode) == 1.0) run_developer_quad_and_save_keys(frames);
}

// expire is called on each tick its key exists, not just at the end of the count, so it has to
// judge for itself whether the time is up.
struct Countdown {
    StoreKey key;
    Step expire;
};

// Working-store countdowns in 1/60 s, in the order they run.
constexpr Countdown kCountdowns[] = {
    {kWaitingPause, end_waitingpause_countdown},
    {kLockPress, end_lock_press_countdown},
    {kHoproll, end_hoproll_countdown},
};

void count_down(Frames& frames) {
    Store w = working(frames);
    for (const Countdown& c : kCountdowns) {
        // A missing key means the countdown is not running; it is neither created nor expired.
        if (!w.has(c.key)) continue;
        // Counting in elapsed time keeps the length independent of the tick rate: a key at 10
        // reads 8 after a tick of 1/30 s.
        w.subtract(c.key, sixtieths());
        c.expire(frames);
    }
}

void lock_input_during_cutscene(Frames& frames) {
    // Repeated on each tick of the cutscene, and after count_down, so the lock is asked for once
    // kLockPress has had its subtraction.
    if (value(player_controller(frames), kMotherCutscene) == 1.0) lock_input_press(frames);
}

bool in_room(Frames& frames, const char* area, const char* room) {
    const Sprite& controller = level_controller(frames);
    // The room is compared whole; the "+" is part of the name, not a pattern.
    return string(controller, kLevelControllerStrArea) == area && string(controller, kLevelControllerStrRoom) == room;
}

void run_special_sequences_in_house_25(Frames& frames) {
    if (flag(frames, LevelFlag::kGameplay) && in_room(frames, "house", "25+")) run_special_sequences(frames);
}

void keep_safe_position(Frames& frames) {
    // Placed before start_safe_position in the groups, so a position started this tick is first
    // updated on the next one.
    if (working(frames).has(kErrorX)) update_safe_position(frames);
}

void start_safe_position(Frames& frames) {
    // Needs the key absent as well as safe ground, so a position already being kept is not started
    // over.
    if (!working(frames).has(kErrorX) && player_on_safe_ground(frames)) init_safe_position(frames);
}

}  // namespace level_events_cpp

// Scales the play area (globals 48 and 49) into the 1280x720 view and
// frames it with four borders; the reference object marks its top-left
// corner.
void update_letterbox(Frames& frames) {
    using namespace level_events_cpp;
    if (global(frames, kGlobalScalingMode) == 0.0) {
        // Fits the height: a play area 360 high gives a scale of 2.
        set_global(frames, kGlobalViewScale, event_div_single(720, global(frames, kGlobalPlayHeight)));
    }
    // Copied from the settings on every call, so a changed option counts at once in the tests
    // below.
    set_global(frames, kGlobalOption7, settings(frames).number(kOption7));
    const bool by_width = global(frames, kGlobalScalingMode) == 1.0;
    if (by_width && global(frames, kGlobalOption7) == 1.0) {
        // Fits the width exactly, fractions included: a play area 480 wide gives about 2.67.
        set_global(frames, kGlobalViewScale, event_div_single(1280, global(frames, kGlobalPlayWidth)));
    }
    if (by_width && global(frames, kGlobalOption7) == 0.0) {
        // The fitting scale, rounded down to a multiple of 0.5; a play area
        // of width 0 gives no scale at all rather than an undefined one.
        const float fit = event_div_single(1280, static_cast<float>(global(frames, kGlobalPlayWidth)) * 0.5f);
        // Halving the width before dividing counts in half steps: for 480, 1280 / 240 is about
        // 5.33, cut to 5, and the scale is 2.5.
        set_global(frames, kGlobalViewScale, 0.5 * double_to_int(fit));
    }
    // Read back from the global, because a mode or option matching none of the cases above leaves
    // the earlier scale in force.
    const double scale = global(frames, kGlobalViewScale);
    const double view_x = frames.requested_scroll_x;
    const double view_y = frames.requested_scroll_y;

    // Half the space left over, divided by the scale to give unscaled units. At width 480 and
    // scale 2.5 the play area covers 1200, leaving 80, so each border is 40 / 2.5 = 16.
    set_global(frames, kGlobalBorderWidth,
               event_div_single((1280 - global(frames, kGlobalPlayWidth) * scale) * 0.5, scale));
    Sprite& left = screen_border(frames, ScreenBorder::kLeft);
    Sprite& right = screen_border(frames, ScreenBorder::kRight);
    for (Sprite* side : {&left, &right}) {
        side->set_width(border_size(global(frames, kGlobalBorderWidth)));
        // The side borders span the full view height in the same units: 720 / 2.5 = 288.
        side->set_height(border_size(event_div_single(720, scale)));
    }
    left.set_position(view_x, view_y);
    // The right border is placed by its own width, so it must be sized first; the bottom border
    // likewise by its height.
    right.set_position(view_x + 1280 - right.get_scaled_width(), view_y);

    // The same sum for the height: 270 at scale 2.5 covers 675, and 45 * 0.5 / 2.5 gives borders
    // of 9.
    set_global(frames, kGlobalBorderHeight,
               event_div_single((720 - global(frames, kGlobalPlayHeight) * scale) * 0.5, scale));
    Sprite& top = screen_border(frames, ScreenBorder::kTop);
    Sprite& bottom = screen_border(frames, ScreenBorder::kBottom);
    for (Sprite* side : {&top, &bottom}) {
        side->set_height(border_size(global(frames, kGlobalBorderHeight)));
        side->set_width(border_size(event_div_single(1280, scale)));
    }
    top.set_position(view_x, view_y);
    bottom.set_position(view_x, view_y + 720 - bottom.get_scaled_height());

    // Comes last because it needs the final border sizes. With borders of 16 and 9, the corner
    // lies at (view_x + 16, view_y + 9).
    reference_object(frames).set_position(view_x + left.get_scaled_width(), view_y + top.get_scaled_height());
}

void show_view_overlays_at_reference(Frames& frames) {
    using namespace level_events_cpp;
    // Follows update_letterbox in the groups to get this tick's corner. The outer step
    // place_view_overlays moves the same effects to the view corner later in the tick, so that
    // position is the one that stays.
    effects_of_type(frames, kEffectViewOverlay, [&](Sprite& e) {
        put_at_reference(frames, e);
        e.set_visible(true);
    });
}

void size_full_view_effects(Frames& frames) {
    using namespace level_events_cpp;
    narrow_each(
        frames, kEffectsList,
        [](const Sprite& e) { return in_range(effect_type(e), kEffectFullViewLow, kEffectFullViewHigh); },
        [&](Sprite& e) {
            put_at_reference(frames, e);
            // A fixed size, not divided by the view scale as the borders are.
            e.set_width(1280);
            e.set_height(720);
        });
}

namespace level_events_cpp {

void check_display_hotkeys_in_developer_mode(Frames& frames) {
    if (global(frames, kGlobalDeveloperMode) == 1.0) check_display_hotkeys(frames);
}

void update_hud_unless_hidden(Frames& frames) {
    // Any value of kMenusOff hides the HUD; run_story_unless_hidden tests the same key, so the
    // story stops along with it.
    if (!working(frames).has(kMenusOff)) update_hud_and_menu(frames);
}

// The developer overlay texts go the first tick developer mode is off.
void clean_up_overlay_texts(Frames& frames) {
    // The marker keeps the clean-up from repeating on each further tick with the mode at 0.
    if (!once(frames, LevelMarker::kOverlayCleanup, global(frames, kGlobalDeveloperMode) == 0.0)) return;
    each_instance<FrameObject>(frames, kOverlayTextList, [](FrameObject& text) { text.destroy(); });
}

void order_all_linked_objects(Frames& frames) {
    each_instance_counted(frames, kTextList, [&](Sprite& linked) { order_linked_objects(frames, linked); });
}

void place_border_markers(Frames& frames) {
    const Sprite& cam = camera(frames);
    // The left border alone carries this marker. It is the camera's y less 360 plus the parallax:
    // 1000 and 20 give 660. It is stored before the parallax corner is updated.
    set_value(screen_border(frames, ScreenBorder::kLeft), kBorderMarkerY,
              cam.exact_y - 360 + value(cam, kScrollYParallax));
    update_border_parallax_corner(frames);
}

void run_story_unless_hidden(Frames& frames) {
    if (!working(frames).has(kMenusOff)) run_story(frames);
}

void update_overlay_zones_while_running(Frames& frames) {
    // Tested near the end of the groups, so a pause begun by an earlier step already holds the
    // zones back in this tick.
    if (!game_paused(frames)) update_overlay_zones(frames);
}

// The room has started once a whole tick has run unpaused.
void mark_room_started(Frames& frames) {
    // As the last group step, it leaves the rest of the groups to finish before the room counts as
    // started; the outer steps that follow see the new value in this tick.
    if (room_entry(frames) && !game_paused(frames)) set_global(frames, kGlobalRoomStarted, 1);
}

// The order carries dependencies: update_letterbox goes before the steps that read the reference
// object, and kGameplay gates the player groups before the camera but the enemy and area groups
// after it.
constexpr Step kGroupSteps[] = {
    end_developer_mode_two,
    clear_global72_at_room_start,
    update_night_overlay,
    end_room_transition,
    run_quad_and_save_keys_in_developer_mode,
    when_flag<LevelFlag::kWarpsAndLootMarkers, update_warps_and_loot_markers>,
    count_down,
    lock_input_during_cutscene,
    when_flag<LevelFlag::kPauseRequest, update_pause_request>,
    when_flag<LevelFlag::kPauseLock, update_pause_lock>,
    when_flag<LevelFlag::kGameplay, run_player_groups>,
    run_special_sequences_in_house_25,
    when_flag<LevelFlag::kCameraAndMinimap, update_camera_and_minimap>,
    keep_safe_position,
    start_safe_position,
    when_flag<LevelFlag::kFade, update_fade>,
    update_letterbox,
    show_view_overlays_at_reference,
    size_full_view_effects,
    check_display_hotkeys_in_developer_mode,
    when_flag<LevelFlag::kGameplay, run_gameplay_groups>,
    update_hud_unless_hidden,
    clean_up_overlay_texts,
    order_all_linked_objects,
    run_update_number_displays_level,
    layout_number_displays,
    when_flag<LevelFlag::kRoomEntryOnce, place_tile_set_2_object>,
    place_border_markers,
    when_flag<LevelFlag::kWeather, update_weather>,
    when_flag<LevelFlag::kPlayerDeath, update_player_death>,
    when_flag<LevelFlag::kPauseRange, check_pause_range>,
    run_story_unless_hidden,
    when_flag<LevelFlag::kRoomExit, run_room_exit>,
    update_overlay_zones_while_running,
    mark_room_started,
};
static_assert(std::size(kGroupSteps) == 35);

}  // namespace level_events_cpp

void run_level_events(Frames& frames) {
    for (level_events_cpp::Step step : level_events_cpp::kEventSteps) {
        step(frames);
        // Committing between steps lets each step work with the instances the previous one
        // created.
        frames.commit_new_instances();
    }
}

void run_level_groups(Frames& frames) {
    for (level_events_cpp::Step step : level_events_cpp::kGroupSteps) {
        // No commit here: instances created by any group wait until the whole list has run and
        // run_level_events commits.
        step(frames);
    }
}

void update_view_overlay_fades(Frames& frames) {
    using namespace level_events_cpp;
    narrow_each(
        frames, kEffectsList,
        [](const Sprite& e) {
            // Narrows the overlays place_view_overlays has selected, so the type is not tested
            // here; calling it with another selection would move other effects.
            return value(e, kEffectsCutscene) == kCutsceneViewOverlay && value(e, kEffectsVariable4) > 0;
        },
        [&](Sprite& e) {
            put_at_requested_view(frames, e);
            set_value(e, kEffectsSubOpacity, 500);
        });
}

// An orbit effect keeps its state in its variables: kEffectsVariable and kEffectsVariable2 hold
// the centre, kEffectsVariable3 the radius, kEffectsVariable6 the angle in degrees,
// kEffectsVariable4 a switch for growth, and kEffectsVariable5 the growth time in 1/60 s.
void update_orbit_effects(Frames& frames) {
    using namespace level_events_cpp;
    narrow(
        frames, kEffectsList,
        [](const Sprite& e) { return in_range(value(e, kEffectsCutscene), kCutsceneOrbitLow, kCutsceneOrbitHigh); },
        [&] {
            const Sprite& player = player_controller(frames);
            each_selected(frames.list(kEffectsList), [&](Sprite& e) {
                set_value(e, kEffectsVariable, player.exact_x);
                // Raises the centre by 0.4 of the player's height: at y 500 and height 100 it is
                // 460.
                set_value(e, kEffectsVariable2, player.exact_y - 0.4 * player.get_scaled_height());
            });
            move_orbit_effects(frames);
        });
}

void move_orbit_effects(Frames& frames) {
    using namespace level_events_cpp;
    // Replaces the centre just taken from the player with the middle of the play area, so it must
    // come before the positions are worked out.
    if (working(frames).has(kSkipScene)) {
        each_selected(frames.list(kEffectsList), [&](Sprite& e) {
            set_value(e, kEffectsVariable, global(frames, kGlobalPlayWidth) * 0.5 + frames.requested_scroll_x);
            set_value(e, kEffectsVariable2, global(frames, kGlobalPlayHeight) * 0.5 + frames.requested_scroll_y);
        });
    }
    each_selected(frames.list(kEffectsList), [](Sprite& e) {
        const double r = value(e, kEffectsVariable3);
        const double a = value(e, kEffectsVariable6);
        // A centre of (100, 50), radius 20 and angle 90 give (100, 70).
        e.set_position(value(e, kEffectsVariable) + r * cos_degrees(a), value(e, kEffectsVariable2) + r * sin_degrees(a));
    });
    // The angle moves on after the position is set, so the position uses the angle from before
    // this step and set_angle the new one. A frame_delta of 0.02 adds 9 degrees.
    each_selected(frames.list(kEffectsList), [](Sprite& e) { add_value(e, kEffectsVariable6, 450 * frame_delta); });
    each_selected(frames.list(kEffectsList), [](Sprite& e) { e.set_angle(static_cast<float>(value(e, kEffectsVariable6))); });
    narrow(
        frames, kEffectsList, [](const Sprite& e) { return value(e, kEffectsVariable4) > 0; },
        [&] {
            // Time is added before grow_orbit_radius tests it, and only for effects whose switch
            // is on; the others keep circling at a constant radius.
            each_selected(frames.list(kEffectsList), [](Sprite& e) { add_value(e, kEffectsVariable5, sixtieths()); });
            grow_orbit_radius(frames);
        });
    // Back on the whole orbit selection, so an effect at 29 or more gets this value even if its
    // switch has since been turned off.
    narrow_each(
        frames, kEffectsList, [](const Sprite& e) { return value(e, kEffectsVariable5) >= 29; },
        [](Sprite& e) { set_value(e, kEffectsSubOpacity, 600); });
}

void grow_orbit_radius(Frames& frames) {
    // Growth waits until 4/60 s have passed. A frame_delta of 0.02 then widens the orbit by 28,
    // which shows in the position on the next tick.
    narrow_each(
        frames, kEffectsList, [](const Sprite& e) { return value(e, kEffectsVariable5) >= 4; },
        [](Sprite& e) { add_value(e, kEffectsVariable3, 1400 * frame_delta); });
}
