// The level-wide objects' entry and their generic dispatcher. Every Effects
// instance is one of many kinds chosen by its "type" value; the dispatcher
// walks the Effects list once per kind, from the selection it found, and
// hands each kind's instances to the group that gives them their behaviour.
#include <array>
#include <cmath>
#include <unordered_set>

#include "game/definitions/values/object162.h"
#include "game/definitions/values/object220.h"
#include "game/definitions/values/object221.h"
#include "game/definitions/values/object246.h"
#include "game/events/level_objects/dispatch_table.h"
#include "game/events/level_objects/effect_helpers.h"
#include "game/events/level_objects/level_object_groups.h"
#include "game/events/level_objects/level_objects.h"
#include "game/events/rooms/rooms.h"

namespace dispatcher_cpp {

using namespace level_objects;

using Also = bool (*)(const Sprite&);
using Action = void (*)(Frames&, Sprite&);
using Step = void (*)(Frames&);
using Test = bool (*)(Frames&);
using Each = void (*)(Frames&, Sprite&);

// ---------------------------------------------------------------------------
// Row shapes.

constexpr DispatchRow type_once(double code, Step group, Action action = nullptr, Also also = nullptr) {
    // The action runs on each kept instance first, then the group is called once and sees them
    // all. Parameters left out stay null, which means nothing to run or no further test.
    return {.subject = RowSubject::kEffectsOfType, .code = code, .also = also, .action = action, .once = group};
}
// Here action and group take turns: both run on one instance before the next is touched, so the
// group meets later instances that have not had their action yet.
constexpr DispatchRow type_each(double code, Each group, Action action = nullptr) {
    return {.subject = RowSubject::kEffectsOfType, .code = code, .action = action, .each = group};
}
constexpr DispatchRow type_inline(double code, Action action, Also also = nullptr) {
    return {.subject = RowSubject::kEffectsOfType, .code = code, .also = also, .action = action};
}
// No type is compared for these rows, so `also` alone picks the instances. Rows 18 and 20 pass a
// null group and just run their action.
constexpr DispatchRow list_once(int list, Also also, Step group, Action action = nullptr) {
    return {.subject = RowSubject::kOtherList, .list = list, .also = also, .action = action, .once = group};
}
constexpr DispatchRow list_each(int list, Also also, Each group) {
    return {.subject = RowSubject::kOtherList, .list = list, .also = also, .each = group};
}
// The parameters are not in running order: before_test runs first, then test, then prepare and the
// group if the test passed. A row that needs only before_test has to pass a null prepare ahead of
// it, as row 46 does.
constexpr DispatchRow test_once(Test test, Step group, Step prepare = nullptr, Step before_test = nullptr) {
    return {.subject = RowSubject::kTest, .test = test, .before_test = before_test, .prepare = prepare, .once = group};
}

// ---------------------------------------------------------------------------
// Conditions.

// Frame 12 of "Default" breaks into shards, frame 4 or 5 into sparks.
bool at_shard_frame(const Sprite& s) { return s.get_frame() == 12 && s.is_animation("Default"); }
bool at_spark_frame(const Sprite& s) {
    const int frame = s.get_frame();
    // The bounds and the two exclusions together leave 4 and 5.
    return frame >= 2 && frame != 2 && frame != 3 && frame <= 5 && s.is_animation("Default");
}
bool variable_is_1(const Sprite& s) { return value(s, kEffectsVariable) == 1.0; }
bool pulse_bomb_box(const Sprite& s) { return value(s, kSolidBlockTag) == kPulseBombBox; }
bool rotating_laser(const Sprite& s) { return value(s, kHudItemKind) == kRotatingLaser; }
bool pop_in_item(const Sprite& s) { return value(s, kHudItemKind) == kPopInItem; }
bool goop_plant(const Sprite& s) { return value(s, kObject162Kind) == kKindGoopPlant; }
bool fading_ray(const Sprite& s) { return value(s, kObject221State) <= -1.0; }

// Tests that the key exists, not what it holds, so a stored 0 still counts as running.
// room_darkened differs: it compares a number, and 0 there means not darkened.
bool silver_dash_running(Frames& frames) { return working(frames).has(kSilverDashStartEnd); }
bool room_darkened(Frames& frames) { return progress(frames).number(kSubtractive) > 0.0; }
bool red_eye_1(Frames& frames) { return working(frames).has(kRedEye1X); }
bool red_eye_2(Frames& frames) { return working(frames).has(kRedEye2X); }

// ---------------------------------------------------------------------------
// Inline actions.

// The view's top-left corner is the reference object's position.
void to_view_corner(Frames& frames, Sprite& s) {
    const Sprite& view = reference_object(frames);
    s.set_position(view.exact_x, view.exact_y);
}

// A view-sized overlay.
void cover_view(Frames& frames, Sprite& s) {
    to_view_corner(frames, s);
    set_width(s, global(frames, kGlobalPlayWidth));
    set_height(s, global(frames, kGlobalPlayHeight));
}
// For blinkers kEffectsMoveDir is a clock in sixtieths, and it is counted up before
// update_blinkers is called.
void turn_blinker(Frames&, Sprite& s) { add_value(s, kEffectsMoveDir, sixtieths()); }
void place_screen_flash(Frames& frames, Sprite& s) {
    s.move_to_front();
    to_view_corner(frames, s);
}
void bring_to_front(Frames&, Sprite& s) { s.move_to_front(); }
void show_pulse_frame(Frames&, Sprite& s) { s.force_frame(34); }
// Copies the box's stored position into its real one. park_box leaves the stored position alone,
// so the pair can run again on every pass.
void box_to_work_position(Frames&, Sprite& s) {
    s.set_position(value(s, kSolidBlockWorkX), value(s, kSolidBlockWorkY));
}
constexpr double kParkedBoxX = 0;
constexpr double kParkedBoxY = -200;
void park_box(Frames&, Sprite& s) { s.set_position(kParkedBoxX, kParkedBoxY); }
// The two values grow at different rates: "variable" counts sixtieths of a second, while
// "variable3" gains 30 per second, which is 0.5 in a tick of 1/60 s.
void grow_shock_burst(Frames&, Sprite& s) {
    add_value(s, kEffectsVariable, sixtieths());
    add_value(s, kEffectsVariable3, 30.0 * frame_delta);
}
void count_down_mind_box(Frames&, Sprite& s) { add_value(s, kEffectsVariable6, -sixtieths()); }
void destroy_now(Frames&, Sprite& s) { s.destroy(); }
void advance_dash_marker(Frames&, Sprite& s) {
    add_value(s, kEffectsVariable2, sixtieths());
    set_value(s, kEffectsVariable3, 0);
}
// The silver dash's one-tick signals end before the dash group runs again.
void clear_dash_signals(Frames& frames) {
    // As the before_test of row 46 this runs whether or not a dash is going on, so signals left by
    // a dash's last tick are cleared too. The X key stands for the pair: Y is removed with it and
    // not looked for by itself.
    Store w = working(frames);
    if (w.has(kSilverDashDoneX)) {
        w.remove(kSilverDashDoneX);
        w.remove(kSilverDashDoneY);
    }
    if (w.has(kSilverDashDashing)) {
        w.remove(kSilverDashDashing);
    }
}
void fade_pulsing_glow(Frames&, Sprite& s) {
    // Loses 180 a second, so a glow at 90 is down to 0 after half a second. The blend colour is
    // set from the stored value on each tick, so a change made to the colour alone would be
    // overwritten.
    add_value(s, kEffectsOpacity, -180.0 * frame_delta);
    s.blend_color.set_opacity_percent(static_cast<float>(value(s, kEffectsOpacity)));
}
void advance_ground_burst(Frames&, Sprite& s) {
    add_value(s, kEffectsVariable, sixtieths());
    add_value(s, kEffectsVariable2, sixtieths());
    s.set_visible(false);
}
void place_backdrop_overlay(Frames& frames, Sprite& s) {
    to_view_corner(frames, s);
    s.move_to_back();
}
void keep_stack_quad(Frames&, Sprite& s) {
    s.resume_animation();
    set_value(s, kEffectsDontDestroy, 1);
}
// Runs as the prepare step of row 54, so the counter is 0 when keep_player_light starts and is
// left alone in a room that is not darkened.
void clear_counter(Frames& frames) { set_global(frames, kGlobalCounter, 0); }
void advance_steam(Frames&, Sprite& s) { add_value(s, kEffectsVariable, sixtieths()); }
void swing_goop_plant(Frames&, Sprite& s) {
    // The plant swings about its base angle: with an amplitude of 10 and a base of 90, phase 90
    // gives 100 degrees and phase 270 gives 80. The phase moves first, so update_goop_plants works
    // with this tick's angle.
    add_value(s, kObject162SwingPhase, value(s, kObject162PhaseSpeed) * frame_delta);
    const double angle =
        value(s, kObject162SwingAmplitude) * sin_degrees(value(s, kObject162SwingPhase)) + value(s, kObject162BaseAngle);
    s.set_angle(static_cast<float>(angle));
}
void age_tree_piece(Frames&, Sprite& s) { add_value(s, kEffectsVariable8, sixtieths()); }
void collide_at_hot_spot(Frames&, Sprite& s) { s.set_collision_mode(1); }
// Counts down, while advance_steam counts the same value up: what "variable" means depends on the
// instance's type.
void burn_flame(Frames&, Sprite& s) { add_value(s, kEffectsVariable, -sixtieths()); }

// ---------------------------------------------------------------------------
// The table. The comments number the rows; several groups rely on the
// order (row 15 leaves the first beeper's position for row 16; the "66"
// boxes are solid only between rows 18 and 20, that is for the pulse bombs).

constexpr DispatchRow kRows[] = {
    type_inline(-1847, cover_view),                                            // 1
    type_once(0, update_default_burst_shards, nullptr, at_shard_frame),        // 2
    type_once(0, update_default_burst_sparks, nullptr, at_spark_frame),        // 3
    {.subject = RowSubject::kEffectsSelection, .once = mark_self_destroying_animations},  // 4
    type_once(1, update_streaks),                                              // 5
    type_once(2, update_deathblocks),                                          // 6
    type_once(-667, update_blinkers, turn_blinker),                            // 7
    type_once(3, update_warning_pops),                                         // 8
    type_once(4, update_screen_flashes, place_screen_flash),                   // 9
    type_once(5, update_speech_pointers, nullptr, [](const Sprite& s) { return shown(s); }),  // 10
    type_once(6, update_pop_ins, bring_to_front),                              // 11
    type_once(8, update_fireflies),                                            // 12
    type_each(-788, follow_marked_npc),                                        // 13
    type_once(9, update_npc_pulse_markers, show_pulse_frame),                  // 14
    type_once(10, update_beepers),                                             // 15
    type_once(11, update_beeper_rotors),                                       // 16
    type_once(12, update_fire_bombs),                                          // 17
    list_once(kSolidBlockList, pulse_bomb_box, nullptr, box_to_work_position),  // 18
    type_once(13, update_pulse_bombs),                                         // 19
    list_once(kSolidBlockList, pulse_bomb_box, nullptr, park_box),              // 20
    type_once(14, update_arm_tips),                                            // 21
    type_once(15, update_stretch_beams),                                       // 22
    type_inline(16, bring_to_front, variable_is_1),                            // 23
    type_once(21, update_ray_probes),                                          // 24
    type_each(23, update_goo_spit),                                            // 25
    type_once(25, update_thrown_debris),                                       // 26
    type_each(20, update_deflect_flash),                                       // 27
    type_each(26, update_drop_pod),                                            // 28
    type_once(kExpiringMarkerEffect, update_expiring_markers),                 // 29
    list_once(kHudItemList, rotating_laser, update_rotating_lasers),         // 30
    list_each(kHudItemList, pop_in_item, update_pop_in_item),                // 31
    type_once(28, update_polarity_runners),                                    // 32
    type_once(29, update_growing_chains),                                      // 33
    type_once(30, update_shock_bursts, grow_shock_burst),                      // 34
    type_each(31, update_glow_emitter),                                        // 35
    type_each(32, update_bullet),                                              // 36
    type_each(33, update_grenade),                                             // 37
    type_once(34, update_mind_boxes, count_down_mind_box),                     // 38
    type_inline(36, destroy_now),                                              // 39
    type_each(37, update_arm_claw),                                            // 40
    type_once(40, update_charge_nodes),                                        // 41
    type_each(41, update_elite_ball),                                          // 42
    type_each(42, update_text_trigger),                                        // 43
    type_each(43, update_progress_trigger_zones),                              // 44
    type_once(44, update_dash_trail_markers, advance_dash_marker),             // 45
    test_once(silver_dash_running, update_silver_dash, nullptr, clear_dash_signals),  // 46
    type_once(45, update_pulsing_glows, fade_pulsing_glow),                    // 47
    test_once(room_entry, spawn_scenery_glows),                                // 48
    type_once(46, update_ground_bursts, advance_ground_burst),                 // 49
    type_inline(47, place_backdrop_overlay),                                   // 50
    type_once(48, update_stack_quads, keep_stack_quad),                        // 51
    test_once(room_entry, spawn_lamp_light),                                   // 52
    type_once(50, update_subtractive_lights),                                  // 53
    test_once(room_darkened, keep_player_light, clear_counter),                // 54
    type_once(51, update_exhaust_emitters),                                    // 55
    type_each(52, update_machine_gauges),                                      // 56
    type_each(kRocketEffect, update_deflectable_rockets),                      // 57
    test_once(red_eye_1, update_red_eye_glow_1),                               // 58
    test_once(red_eye_2, update_red_eye_glow_2),                               // 59
    type_once(54, update_energy_orbs),                                         // 60
    type_once(55, update_falling_debris),                                      // 61
    type_once(56, update_blink_flashes),                                       // 62
    type_once(kFrownShotEffect, update_frown_shots),                           // 63
    type_each(60, update_floating_mines),                                      // 64
    type_each(kFrownBombEffect, update_frown_bombs),                           // 65
    type_once(62, update_steam_emitters, advance_steam),                       // 66
    type_each(kMotherTreeRootEffect, update_mother_tree_roots),                // 67
    list_once(kObject162List, goop_plant, update_goop_plants, swing_goop_plant),  // 68
    type_each(kMotherTreePieceEffect, update_mother_tree_pieces, age_tree_piece),  // 69
    type_each(66, update_falling_fireballs, collide_at_hot_spot),              // 70
    type_each(67, update_flames, burn_flame),                                  // 71
    type_each(68, update_fire_rings),                                          // 72
    type_each(69, update_sky_strikes),                                         // 73
    type_once(70, update_vortices),                                            // 74
    type_each(71, update_sparkle_orbs),                                        // 75
    type_each(72, update_thrown_knives),                                       // 76
    type_each(73, update_rpg_rockets),                                         // 77
    type_each(74, update_swaying_bombs),                                       // 78
    type_each(75, update_hatch_bombs),                                         // 79
    list_each(kObject221List, fading_ray, update_fading_rays),                 // 80
    type_each(76, update_red_shots),                                           // 81
    type_once(77, update_fused_grenades),                                      // 82
};
// Adding or removing a row stops the build here until the count is changed, a prompt to renumber
// the row comments, which the notes on order refer to.
static_assert(std::size(kRows) == 82);

// ---------------------------------------------------------------------------
// Running a row.

bool row_keeps(const DispatchRow& row, const Sprite& s) {
    // Types are compared exactly and first, so `also` is asked only about Effects of the right
    // type. For another list the comparison is skipped, since kEffectsType is a value of Effects.
    if (row.subject == RowSubject::kEffectsOfType && value(s, kEffectsType) != row.code) {
        return false;
    }
    return row.also == nullptr || row.also(s);
}

// The "type" values of the Effects selection held on entry, found by one
// walk and trusted until a row runs anything: a row that keeps nothing
// changes nothing, so a row whose code is not among them keeps nothing
// either, and the pass need not walk the whole list for each of its rows.
class TypesOnEntry {
public:
    // The answer is no or maybe: true says that some instance had the type, and the row's `also`
    // can still reject them all. The list must hold the entry selection at this point, since a
    // search walks whatever is selected; run_dispatch_rows restores it before each row.
    bool may_hold(ObjectList& effects, double code) {
        if (!known_) find(effects);
        return types_.contains(code);
    }
    // After a row ran something: a group, an action or a test's step may
    // have changed a type or destroyed an instance.
    void forget() { known_ = false; }

private:
    void find(ObjectList& effects) {
        types_.clear();
        // Without this flag the starting 0 in last would pass for a type already stored, and a
        // list holding nothing but type 0 would lose rows 2 and 3.
        bool any = false;
        double last = 0;
        for (SelectionIterator it(effects); !it.done(); it.advance()) {
            const double type = value(*it.current(), kEffectsType);
            // No code equals NaN, and NaN equals no key of the set.
            if (std::isnan(type) || (any && type == last)) continue;
            // Reached once for each run of equal neighbours, so a long stretch of one type costs a
            // single insertion; the set drops repeats that come later.
            types_.insert(type);
            any = true;
            last = type;
        }
        known_ = true;
    }

    // False at the start and after forget, so the walk waits until a row asks for a type. Rows
    // that follow share its result as long as none of them runs anything.
    bool known_ = false;
    std::unordered_set<double> types_;
};

// The row's actions and group on the instances of the list's selection
// that the row keeps; whether anything ran.
bool act_on_kept(Frames& frames, const DispatchRow& row, ObjectList& list) {
    // A kEffectsSelection row takes the selection as it is and fails only when it is empty. Other
    // rows narrow it in place with keep_if, so the group finds just the kept instances, and the
    // narrowing lasts until the caller restores the selection.
    const bool any = row.subject == RowSubject::kEffectsSelection
                         ? list.has_selection()
                         : keep_if<Sprite>(list, [&](const Sprite& s) { return row_keeps(row, s); }) > 0;
    if (!any) {
        return false;
    }
    // With instances A and B, a row with `each` runs action A, group A, action B, group B. Without
    // it the order is action A, action B, then the group once. The early return means a row that
    // set both `each` and `once` would run only `each`.
    if (row.each != nullptr) {
        each_selected_counted<Sprite>(frames, list, [&](Sprite& s) {
            if (row.action != nullptr) row.action(frames, s);
            row.each(frames, s);
        });
        return true;
    }
    if (row.action != nullptr) {
        each_selected(list, [&](Sprite& s) { row.action(frames, s); });
    }
    if (row.once != nullptr) {
        row.once(frames);
    }
    return true;
}

// Whether the row ran anything.
bool run_row(Frames& frames, const DispatchRow& row, TypesOnEntry& types) {
    switch (row.subject) {
    case RowSubject::kTest:
        if (row.before_test != nullptr) row.before_test(frames);
        // A failed test still reports true when before_test ran, because that step may have
        // changed an instance's type. Row 46 therefore makes the next type row search again, dash
        // or no dash.
        if (!row.test(frames)) return row.before_test != nullptr;
        if (row.prepare != nullptr) row.prepare(frames);
        if (row.once != nullptr) row.once(frames);
        return true;
    case RowSubject::kOtherList: {
        ObjectList& list = frames.list(row.list);
        // Puts the other list's selection back when the scope ends, after the group has run.
        // Effects needs no such guard here, since run_dispatch_rows restores it before each row.
        SelectionScope saved(frames.selection_stack, list);
        return act_on_kept(frames, row, list);
    }
    case RowSubject::kEffectsOfType: {
        ObjectList& effects = frames.list(kEffectsList);
        // Saves a walk of the whole list when no instance had this type. Nothing ran, so reporting
        // false keeps the set of types in use.
        if (!types.may_hold(effects, row.code)) return false;
        return act_on_kept(frames, row, effects);
    }
    case RowSubject::kEffectsSelection:
        return act_on_kept(frames, row, frames.list(kEffectsList));
    }
    // Reached only for a subject outside the enumeration. True is the cautious answer: it costs
    // another walk, where false could leave a stale set in use.
    return true;
}

}  // namespace dispatcher_cpp

// The span views an array with static storage, so it stays valid for the whole run of the program.
std::span<const DispatchRow> dispatch_rows() { return dispatcher_cpp::kRows; }

void run_dispatch_rows(Frames& frames, std::span<const DispatchRow> rows) {
    ObjectList& effects = frames.list(kEffectsList);
    // One saved copy for the whole pass: every row starts from it.
    const std::size_t on_entry = effects.push_selection(frames.selection_stack);
    dispatcher_cpp::TypesOnEntry types;
    for (const DispatchRow& row : rows) {
        // Needed even after a row that ran nothing, because keep_if has narrowed the selection by
        // then: without it row 3 would search only among what row 2 kept.
        effects.restore_selection(frames.selection_stack, on_entry);
        if (dispatcher_cpp::run_row(frames, row, types)) types.forget();
    }
    effects.pop_selection(frames.selection_stack, on_entry);
}

void update_generic_level_objects(Frames& frames) { run_dispatch_rows(frames, dispatch_rows()); }

// A value of 0 means that no position was given, and each axis is tested by itself: an effect with
// only kEffectsX set keeps its y. An effect cannot be sent to exactly 0 this way.
void apply_new_effect_positions(Frames& frames) {
    using namespace level_objects;
    narrow_each(frames, kEffectsList, [](const Sprite& s) { return value(s, kEffectsX) != 0.0; },
              [](Sprite& s) { s.set_x(value(s, kEffectsX)); });
    narrow_each(frames, kEffectsList, [](const Sprite& s) { return value(s, kEffectsY) != 0.0; },
              [](Sprite& s) { s.set_y(value(s, kEffectsY)); });
}

// New effects get their positions first, so the groups already find them in place. Motion comes
// last, so that groups such as update_warning_pops still see "life" 0 on a first tick and can set
// starting sizes. The three flags are independent of each other, and positions are applied even
// when all of them are off.
void update_level_objects(Frames& frames) {
    using namespace level_objects;
    // Instances that joined the list since the last effect motion are on
    // their first tick: they still have "life" 0.
    narrow(frames, kEffectsList, [](const Sprite& s) { return value(s, kEffectsLife) == 0.0; },
              [&] { apply_new_effect_positions(frames); });
    if (flag(frames, LevelFlag::kGenericLevelObjects)) {
        update_generic_level_objects(frames);
    }
    if (flag(frames, LevelFlag::kRoomWeather)) {
        update_room_weather(frames);
    }
    if (flag(frames, LevelFlag::kEffectMotion)) {
        update_effect_motion(frames);
    }
}
