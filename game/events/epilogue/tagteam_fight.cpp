// The tag-team fight's tick: its set-up, the order of its steps, the links
// that keep each fighter's picture, anchor and body together (the arc
// mover among them), the health the two bodies share, the boss bar and the
// developer keys. The house room and the extra rooms run the one body.
#include <algorithm>
#include <cstdint>

#include "game/definitions/creators.h"
#include "game/definitions/values/object117.h"
#include "game/definitions/values/object220.h"
#include "game/definitions/values/scroll.h"
#include "game/events/epilogue/epilogue.h"
#include "game/events/epilogue/tagteam.h"
#include "input/key_records.h"

namespace tagteam_fight_cpp {

using namespace tagteam;

// Set-up stores the centre and the ground in the working store, and later steps read them from
// there. With a half width of 544 the anchors can stand from 1056 to 2144.
constexpr double kArenaCentre = 1600;
constexpr double kArenaGround = 592;
constexpr double kBodyStart = 400;  // from the centre, each side
constexpr double kArcRate = 0.75;
constexpr double kLandingRatio = 1.15;
constexpr int kLandingSound = 13;

// The width and height rows are not applied to the sprite by themselves: create_tagteam_bodies
// reads them back to size it.
constexpr ValueSetting kBodyValues[] = {
    {kNpcHealth, kBodyHealth}, {kNpcMaxHealth, kBodyHealth}, {kNpcVulnerable, 1}, {kNpcSeeMe, 0},
    {kNpcMaxSpeed, 800},       {kNpcDecelerate, 5000},       {kNpcUsurper, 0},    {kNpcWidth, 32},
    {kNpcHeight, 96},          {kNpcDeathPause, 0},          {kNpcDrop, 0},
};
constexpr const char* kWeakMulti = "1,1,1,1,-0.5,1,0,1,1,1,-0.4";

// Afterimages are N_Corner pictures too, with a fighter number of their own; without this test
// they would be run as fighters.
bool is_fighter(const FrameObject& c) { return fighter_of(c) != kCornerAfterimage; }
// A body's type is the base minus its fighter's number, so fighter 2's type is the lower bound and
// fighter 1's the upper.
bool is_body(const FrameObject& npc) { return in_range(value(npc, kNpcType), kCornerBody2, kCornerBody1); }

// ---------------------------------------------------------------------------
// Set-up.

// Fighter 1's body, made at fighter 2's place, moves to its own side.
void place_first_body(Sprite& body) {
    // Both bodies are made at 1600 + 400 = 2000; fighter 1's goes 800 to the left, to 1200. The
    // test reads the type, so the type must be set first.
    if (value(body, kNpcType) == kCornerBody1) body.set_x(body.exact_x - 2 * kBodyStart);
}

// The global counter numbers the bodies and must be 0 on entry: the first pass makes it 1 and
// gives type base - 1, the second makes it 2 and gives base - 2.
void create_tagteam_bodies(Frames& frames) {
    Store w = working(frames);
    for (int made = 0; made < 2; ++made) {
        add_global(frames, kGlobalCounter, 1);
        Sprite& body = spawn_at(frames, create_NPC, w.number(kCornerCenter) + kBodyStart, w.number(kCornerGround),
                                kLayerCollisions);
        apply_values(body, kBodyValues);
        body.set_width(static_cast<float>(value(body, kNpcWidth)));
        body.set_height(static_cast<float>(value(body, kNpcHeight)));
        set_string(body, kNpcStrWeaknesses, kWeaknessesOpen);
        set_string(body, kNpcStrWeakMulti, kWeakMulti);
        set_value(body, kNpcType, kCornerBodyTypeBase - global(frames, kGlobalCounter));
        place_first_body(body);
    }
}

// A picture finds its anchor by the uid the anchor carries and takes its fighter number from it. A
// picture that no anchor names keeps its values as they were.
void link_corner_to_demo(Frames& frames, Sprite& corner) {
    const double uid = corner.get_fixed_value();
    const Sprite* demo =
        first_instance_where(frames, kDemoList, [uid](const Sprite& d) { return value(d, kDemoUid) == uid; });
    if (demo == nullptr) return;
    set_value(corner, kCornerFighter, value(*demo, kDemoId));
    set_value(corner, kCornerIdleWait, random(30) + 100);
    // fighter_animation appends this suffix to each base name, so fighter 2 shows "Land B" where
    // fighter 1 shows "Land".
    set_string(corner, kCornerStrSuffix, fighter_of(corner) == 2 ? " B" : "");
}

// The first insert also marks the set-up as done: run_fight comes here only while that key is
// missing. Centre, ground and the zeroed counter must be in place before the bodies are made,
// since their places and types come from them.
void set_up_tagteam_fight(Frames& frames) {
    Store w = working(frames);
    w.insert(kCornerBehave, 0);
    w.insert(kCornerBehave2, 0);
    w.insert(kCornerVictoryClock, 0);
    w.insert(kCornerScroll, 0);
    w.insert(kCornerCenter, kArenaCentre);
    w.insert(kCornerGround, kArenaGround);
    w.insert(kCornerTogether, 0);
    w.insert(kCornerTogether2, 0);
    w.insert(kCornerTagOut, random(7) + 2);
    set_global(frames, kGlobalCounter, 0);
    create_tagteam_bodies(frames);
    each_instance_counted(frames, kCornerList, [&](Sprite& c) { link_corner_to_demo(frames, c); });
}

// ---------------------------------------------------------------------------
// Links.

void land_flips(Frames& frames) {
    // The flag was set when a flip's arc ended in an earlier tick. Clearing it here makes each
    // landing play once, and pictures that land in the same tick share one sound, panned by the
    // first of them.
    select_where(frames, kCornerList, value_equals(kCornerHop, 1), [&] {
        ObjectList& landing = frames.list(kCornerList);
        each_selected(landing, [](Sprite& c) { show(c, "Land"); });
        each_selected(landing, [](Sprite& c) { c.restart_animation(); });
        each_selected(landing, [](Sprite& c) { set_value(c, kCornerHop, 0); });
        sound(frames, kLandingSound, kLandingRatio, landing.first_selected()->exact_x, 0);
    });
}

void mark_flip_landing(Sprite& corner) {
    // The names are compared with the fighter's suffix, so for fighter 2 only "Flip B" and its
    // like count. Arcs flown in another animation end without a landing.
    if (showing(corner, "Sideflip") || showing(corner, "Buttflip") || showing(corner, "Flip")) {
        set_value(corner, kCornerHop, 1);
    }
}

// Progress is cut to exactly 1, say from 1.03, for two reasons: the last point is the arc's end
// and not beyond it, and the equality test in advance_corner_arc finds it on the next tick.
void place_demo_on_arc(Frames& frames, Sprite& demo) {
    ObjectList& arcs = frames.list(kCornerList);
    each_selected(arcs, [](Sprite& c) {
        if (value(c, kCornerArcProgress) > 1) set_value(c, kCornerArcProgress, 1);
    });
    // One picture's arc leads the anchor: the first, should several be selected.
    const FrameObject& c = *arcs.first_selected();
    call_bezier_point_all_n_corner(frames, value(c, kCornerArcProgress), value(c, kCornerArcStartX),
                                   value(c, kCornerArcStartY), value(c, kCornerArcControlX), value(c, kCornerArcControlY),
                                   value(c, kCornerArcEndX), value(c, kCornerArcEndY));
    // The curve's point comes back through the working store, so it is read at once, before
    // another curve can be worked out.
    Store w = working(frames);
    demo.set_position(w.number(kBezierX), w.number(kBezierY));
}

// An arc whose progress reached 1 last tick ends now; the others move on.
void advance_corner_arc(Frames& frames, Sprite& demo) {
    // Ending comes before moving on, so an arc that reaches 1 keeps its speed until the next tick,
    // and sync_body_and_anchor still counts it as running on the tick it arrives. An ended arc has
    // speed 0 and drops out of the second selection.
    ObjectList& arcs = frames.list(kCornerList);
    narrow_each(frames, kCornerList, value_equals(kCornerArcProgress, 1), [](Sprite& c) {
        set_value(c, kCornerArcProgress, 0);
        set_value(c, kCornerArcSpeed, 0);
        mark_flip_landing(c);
    });
    narrow(frames, kCornerList, [](const FrameObject& c) { return value(c, kCornerArcSpeed) > 0; }, [&] {
        each_selected(arcs, [](Sprite& c) {
            // At speed 2 and a frame_delta of 1/60 this adds 2 / 60 * 0.75 = 0.025, so the arc
            // takes about 40 ticks.
            add_value(c, kCornerArcProgress, value(c, kCornerArcSpeed) * frame_delta * kArcRate);
        });
        place_demo_on_arc(frames, demo);
    });
}

// Pictures and anchors are matched by fighter number, and only a speed above 0 counts as a running
// arc. An anchor without one is left where it stands.
void update_corner_arc(Frames& frames, Sprite& demo) {
    const double id = value(demo, kDemoId);
    select_where(
        frames, kCornerList,
        [id](const FrameObject& c) { return fighter_of(c) == id && value(c, kCornerArcSpeed) > 0; },
        [&] { advance_corner_arc(frames, demo); });
}

// This runs after the arcs and before the bodies are linked, so a body that follows its anchor
// takes the position already clamped. It goes over all anchors, whatever is selected.
void clamp_to_arena(Frames& frames) {
    const double centre = working(frames).number(kCornerCenter);
    each_instance(frames, kDemoList, [centre](Sprite& d) {
        if (d.exact_x > centre + kArenaHalfWidth) d.set_x(centre + kArenaHalfWidth);
    });
    each_instance(frames, kDemoList, [centre](Sprite& d) {
        if (d.exact_x <= centre - kArenaHalfWidth) d.set_x(centre - kArenaHalfWidth);
    });
}

// A fighter that is tagged out and waiting has its body put at the view's height instead of the
// anchor's y; x stays the anchor's. It has to come after the body copied the anchor, which would
// otherwise overwrite the y.
void pin_body_to_floor(Frames& frames, Sprite& body) {
    bool pinned = false;
    each_selected(frames.list(kCornerList), [&](Sprite& c) {
        if (value(c, kCornerState) == kCornerTaggedOut && value(c, kCornerWaiting) == 1) pinned = true;
    });
    if (!pinned) return;
    const double floor_y = global(frames, kGlobalViewHeight);
    set_value(body, kNpcY, floor_y);
    body.set_position(round_half_up(value(body, kNpcX)), round_half_up(floor_y));
}

void flash_hit_fighter(Frames& frames, Sprite& body, ObjectList& tinted) {
    // The flash covers only part of the value's range: -10 and -24 flash, while -9 and -25 do not.
    const double hurt = value(body, kNpcVulnerable);
    if (!(hurt <= -10 && hurt > -25)) return;
    each_selected(tinted, [](Sprite& c) { tint_with(c, Color{255, 0, 0, 255}); });
    each_selected(frames.list(kDemoList), [](Sprite& d) { set_value(d, kDemoShake, 4); });
}

// The body's enabled value decides who leads: at 0 the body is put at the anchor, at 1 the anchors
// are put at the body. The selections of pictures and anchors must already be narrowed to this
// body's fighter, and neither may be empty.
void sync_body_and_anchor(Frames& frames, Sprite& body) {
    ObjectList& corners = frames.list(kCornerList);
    ObjectList& demos = frames.list(kDemoList);
    bool on_arc = false;
    each_selected(corners, [&](Sprite& c) { on_arc = on_arc || value(c, kCornerArcSpeed) > 0; });
    // An arc places the anchor itself, so the body keeps no speed of its own while one runs.
    if (on_arc) {
        set_value(body, kNpcSpeed, 0);
        set_value(body, kNpcSpeed2, 0);
    }
    if (value(body, kNpcEnabled) == 0) {
        const FrameObject& anchor = *demos.first_selected();
        set_value(body, kNpcX, anchor.exact_x);
        set_value(body, kNpcY, anchor.exact_y);
        body.set_position(round_half_up(value(body, kNpcX)), round_half_up(value(body, kNpcY)));
        pin_body_to_floor(frames, body);
    }
    if (value(body, kNpcEnabled) == 1) {
        each_selected(demos, [&](Sprite& d) {
            d.set_position(round_half_up(value(body, kNpcX)), round_half_up(value(body, kNpcY)));
        });
    }
    // Shake and tint are reset on each tick and set again only while the hit flash lasts, so the
    // flash needs no step to end it. The reset must come before flash_hit_fighter.
    each_selected(demos, [](Sprite& d) { set_value(d, kDemoShake, 0); });
    // Fighters tagging in or tagged out keep whatever tint they have and do not flash. The corners
    // list is the one being narrowed here, so both calls inside see only the pictures that passed.
    narrow(frames, kCornerList,
           [](const FrameObject& c) {
               return value(c, kCornerState) != kCornerTaggedOut && value(c, kCornerState) != kCornerTaggingIn;
           },
           [&] {
               each_selected(corners, [](Sprite& c) { tint_with(c, Color::white()); });
               flash_hit_fighter(frames, body, corners);
           });
}

void link_body_to_fighter(Frames& frames, Sprite& body) {
    // This undoes "type = base - number" and relies on the types being negative: for fighter 2 the
    // absolute value is 2 - base, and adding the base leaves 2.
    const double k = std::abs(value(body, kNpcType)) + kCornerBodyTypeBase;
    select_where(frames, kDemoList, value_equals(kDemoId, k), [&] {
        select_where(frames, kCornerList, value_equals(kCornerFighter, k), [&] { sync_body_and_anchor(frames, body); });
    });
}

// The order carries positions along within one tick: the arcs move the anchors, the clamp bounds
// them, then bodies and anchors are matched. Landings come first, so a flip whose arc ends below
// is shown landing on the next tick. Once the fight is won they are skipped and no longer change
// the picture.
void update_tagteam_links(Frames& frames) {
    if (working(frames).number(kCornerBehave) < kFightWon) land_flips(frames);
    each_instance_counted(frames, kDemoList, [&](Sprite& d) { update_corner_arc(frames, d); });
    clamp_to_arena(frames);
    select_where(frames, kNpcList, is_body, [&] {
        each_selected_counted(frames, frames.list(kNpcList), [&](Sprite& body) { link_body_to_fighter(frames, body); });
    });
}

// ---------------------------------------------------------------------------
// Health and the boss bar.

// A hit on the first type's body brings the second type's down to it.
bool share_health_from(Frames& frames, double hit, double lowered) {
    // The hit body's health leaves through the global counter, which the caller must have zeroed,
    // or an old value would pass for a hit. Clearing the hit mark keeps one hit from being shared
    // again on the next tick.
    select_where(
        frames, kNpcList, [hit](const FrameObject& n) { return value(n, kNpcType) == hit && value(n, kNpcHitBy) != 0; },
        [&] {
            ObjectList& bodies = frames.list(kNpcList);
            set_global(frames, kGlobalCounter, value(*bodies.first_selected(), kNpcHealth));
            each_selected(bodies, [](Sprite& b) { set_value(b, kNpcHitBy, 0); });
        });
    const double health = global(frames, kGlobalCounter);
    // False means that no hit was found or that the hit body has no health left above 0; the
    // counter tells the two apart unless that health is exactly 0.
    if (!(health > 0)) return false;
    each_instance(frames, kNpcList, [&](Sprite& b) {
        // Health is only ever lowered here: with the hit body at 3000, the other goes from 3200 to
        // 3000 but stays at 2900.
        if (value(b, kNpcType) == lowered && value(b, kNpcHealth) > health) set_value(b, kNpcHealth, health);
    });
    return true;
}

void share_tagteam_health_reverse(Frames& frames) { share_health_from(frames, kCornerBody2, kCornerBody1); }

// Body 1 goes first, and a hit on it leaves body 2's hit mark for a later tick. If one tick takes
// body 1 to 3000 and body 2 to 2900, body 1 comes down to 2900 on the next tick on which it is not
// hit itself. A counter below 0 skips the second pass.
void share_tagteam_health(Frames& frames) {
    if (!share_health_from(frames, kCornerBody1, kCornerBody2) && global(frames, kGlobalCounter) == 0) {
        share_tagteam_health_reverse(frames);
    }
}

// The bar shows only the health above the beaten mark, so it is empty when the fight is won, not
// at health 0. Body 1 stands for both, as they share their health. The caller zeroes both globals,
// so without that body the bar gets 0 of 0.
void update_tagteam_boss_bar(Frames& frames) {
    const Sprite* body = first_instance_where(frames, kNpcList, value_equals(kNpcType, kCornerBody1));
    if (body != nullptr) {
        const double h = value(*body, kNpcHealth);
        const double m = value(*body, kNpcMaxHealth);
        // Clamped below at 0, then above at the bar's top, which wins
        // should a body's "maxhealth" lie under the beaten mark.
        add_global(frames, kGlobalCounter, std::min(std::max(h - kBeatenHealth, 0.0), m - kBeatenHealth));
        add_global(frames, kGlobalScratch3, m - kBeatenHealth);
    }
    Store w = working(frames);
    w.insert(kBossMax, global(frames, kGlobalScratch3));
    each_selected(frames.list(kHudItemList), [&](Sprite& item) {
        set_value(item, kBossBarHealth, global(frames, kGlobalCounter));
        set_value(item, kBossBarMaxHealth, w.number(kBossMax));
    });
}


// ---------------------------------------------------------------------------
// Developer keys.

void start_together(Frames& frames) {
    // Both fighters' moves are ended before the new state is set, because ending a move clears the
    // state.
    call_set_corner_state_all_npc_n_corner_demo(frames, 1);
    call_set_corner_state_all_npc_n_corner_demo(frames, 2);
    // A draw of 0 gives -1 and a draw of 1 gives 1. It is drawn once and kept in a global so that
    // all pictures get the same side.
    set_global(frames, kGlobalScratch3, random(2) * 2 - 1);
    each_instance(frames, kCornerList, [](Sprite& c) { set_value(c, kCornerState, kCornerJointAttack); });
    each_instance(frames, kCornerList, [&](Sprite& c) { set_value(c, kCornerSide, global(frames, kGlobalScratch3)); });
}

// The bodies are set to 10 above the beaten mark, whatever they had, so the bar reads 10 and the
// fight is close to its end.
void refill_tagteam_health(Frames& frames) {
    each_instance(frames, kNpcList, [](Sprite& b) {
        if (is_body(b)) set_value(b, kNpcHealth, kBeatenHealth + 10);
    });
}

void restart_tagteam_fight(Frames& frames) {
    Store w = working(frames);
    // The bar is shown only when the phase is still 0, so this test must come before the phase is
    // set to running.
    if (w.number(kCornerBehave) == 0) call_show_boss_bar(frames, 3, 0);
    if (w.number(kCornerBehave) >= 0) {
        w.set(kCornerBehave, kFightRunning);
        w.set(kCornerBehave2, 0);
    }
}

// Fighter k leaps at the player, and every picture, the other fighter's
// and the afterimages too, plays that animation by its own name, without
// the fighter's suffix.
void leap_at_player(Frames& frames, double k, const char* animation) {
    const Sprite* demo = first_instance_where(frames, kDemoList, value_equals(kDemoId, k));
    if (demo == nullptr) return;
    const double ground = working(frames).number(kCornerGround);
    const double lift = random(400);
    const double px = player_x(frames);
    // The control point lies halfway between anchor and player and 200 or more above their mean
    // height, as y grows downwards. From 1200 to a player at 1600, with both ends at 592 and no
    // extra lift, it is (1400, 392), and the curve's top is half as high, at 492.
    const float mid_x = (static_cast<float>(demo->exact_x) + static_cast<float>(px)) * 0.5f;
    const float mid_y = (static_cast<float>(ground) + static_cast<float>(demo->exact_y)) * 0.5f - 200.0f -
                        static_cast<float>(lift);
    call_set_corner_move_all_n_corner(frames, k, 2, demo->exact_x, demo->exact_y, px, ground, mid_x, mid_y, 0);
    each_instance(frames, kCornerList, [animation](Sprite& c) { c.set_animation(animation); });
}

// The keys that put fighter k in a move, and the moves.
struct MoveKey {
    int key;
    double state;
};
constexpr MoveKey kMoveKeys[] = {{'k', kCornerDive},     {'l', kCornerLeapSlam},    {'m', kCornerShockwave},
                                 {'n', kCornerThrow},    {'o', kCornerSwordRun},    {'u', kCornerChargedShot}};

// The loop does not stop at the first key: if two of them are pressed in one tick, the later row's
// state stays. The old move is ended first, since that clears the state. Other pictures keep
// theirs.
void start_moves_by_key(Frames& frames, double k) {
    for (const MoveKey& m : kMoveKeys) {
        if (!is_key_pressed(m.key)) continue;
        call_set_corner_state_all_npc_n_corner_demo(frames, k);
        each_instance(frames, kCornerList, [&](Sprite& c) {
            if (fighter_of(c) == k) set_value(c, kCornerState, m.state);
        });
    }
}

void run_tagteam_debug_keys_1(Frames& frames) {
    if (is_key_pressed('p')) start_together(frames);
    if (is_key_pressed('y')) refill_tagteam_health(frames);
    if (is_key_pressed('j')) leap_at_player(frames, 1, "Sideflip");
    start_moves_by_key(frames, 1);
}

void run_tagteam_debug_keys_2(Frames& frames) {
    if (is_key_pressed('y')) restart_tagteam_fight(frames);
    if (is_key_pressed('j')) leap_at_player(frames, 2, "Buttflip");
    start_moves_by_key(frames, 2);
}

// Holding h turns the keys to fighter 2, and exactly one of the two sets runs in a tick. The key y
// changes its meaning with it: alone it sets the health, with h it restarts the fight.
void run_tagteam_debug_keys(Frames& frames) {
    if (!is_key_down('h')) run_tagteam_debug_keys_1(frames);
    if (is_key_down('h')) run_tagteam_debug_keys_2(frames);
}

// ---------------------------------------------------------------------------
// The tick.

void run_fighters(Frames& frames) {
    select_where(frames, kCornerList, is_fighter, [&] {
        each_selected_counted(frames, frames.list(kCornerList), [&](Sprite& c) { run_tagteam_fighter(frames, c); });
    });
}

// A trail timer above 0 counts on in sixtieths of a second, and a timer at 0 stays off. The timers
// move before spawn_afterimages runs, which sees the trailing pictures as the selection.
void run_afterimages(Frames& frames) {
    const auto trailing = [](const FrameObject& c) { return value(c, kCornerTrail) > 0; };
    select_where(frames, kCornerList, trailing, [&] {
        each_selected(frames.list(kCornerList), [](Sprite& c) { add_value(c, kCornerTrail, frame_delta * 60); });
        spawn_afterimages(frames);
    });
    select_where(frames, kCornerList, value_equals(kCornerFighter, kCornerAfterimage), [&] {
        each_selected(frames.list(kCornerList), [](Sprite& c) {
            // Opacity is kept in percent: 100 becomes alpha 255. The clamp holds values outside 0
            // to 100 within the byte, where they would otherwise wrap.
            const float alpha = static_cast<float>(value(c, kCornerOpacity)) / 100.0f * 255.0f;
            c.blend_color.a = static_cast<std::uint8_t>(std::clamp(double_to_int(alpha), 0, 255));
        });
        fade_afterimages(frames);
    });
}

void hold_camera(Frames& frames) {
    Store w = working(frames);
    // The scroll key is tested for being there, not for its value, so the 0 stored at set-up
    // already holds the camera. Removing the key lets this step go idle.
    if (w.number(kCornerBehave) >= kFightRunning && w.has(kCornerScroll)) {
        set_value(reference_object(frames), kReferenceCameraHeld, 1);
        set_value(camera(frames), kScrollSlideX, w.number(kCornerCenter));
    }
}

// For each effect of that type, fn(effect). One destroyed earlier in the
// tick stays listed until the next and flies this once more: the victory's
// clearing marks a shot parried (its "variable5") so that its last ray
// hurts no one.
template <typename Fn>
void for_each_effect(Frames& frames, double type, Fn&& fn) {
    select_where(frames, kEffectsList, value_equals(kEffectsType, type),
                 [&] { each_selected_counted(frames, frames.list(kEffectsList), fn); });
}

void run_projectiles(Frames& frames) {
    for_each_effect(frames, kGroundBladeEffect, [&](Sprite& e) { update_ground_blade(frames, e); });
    for_each_effect(frames, kSaturnShotEffect, [&](Sprite& e) { update_saturn_shot(frames, e); });
    select_where(frames, kEffectsList, value_equals(kEffectsType, kRaySegmentEffect), [&] {
        // The segments' timers move on before shrink_ray_segments runs, so it works with this
        // tick's time.
        each_selected(frames.list(kEffectsList), [](Sprite& s) { add_value(s, kEffectsVariable2, frame_delta * 60); });
        shrink_ray_segments(frames);
    });
}

// The keys come first, so a move they start is run by its controller in the same tick. The
// controllers come before the links, so an arc they begin already moves its anchor now. The steps
// pass values through shared globals and the working store, so moving one means checking who
// zeroes and who reads them.
void run_fight(Frames& frames) {
    Store w = working(frames);
    if (global(frames, kGlobalDeveloperMode) == 1) run_tagteam_debug_keys(frames);
    if (!w.has(kCornerBehave)) set_up_tagteam_fight(frames);
    if (w.number(kCornerBehave) < kFightWon) run_fighters(frames);
    // A request is served only after the fighters have run, so both enter the joint attack from
    // the same tick on instead of one acting ahead of the other. Setting it back to armed keeps it
    // from starting again on the next tick.
    if (w.number(kCornerTogether2) == kTogetherRequested) {
        start_together(frames);
        w.set(kCornerTogether2, kTogetherArmed);
    }
    if (w.has(kCornerMassAttack)) strike_mass_attack(frames);
    update_tagteam_links(frames);
    check_tagteam_fight_end(frames);
    run_afterimages(frames);
    hold_camera(frames);
    run_projectiles(frames);
    // The zero means "no hit yet" to share_tagteam_health. Sharing follows the end check, so when
    // a hit on body 2 brings body 1 down to the beaten mark, the win is found on the next tick.
    set_global(frames, kGlobalCounter, 0);
    share_tagteam_health(frames);
    select_where(frames, kHudItemList, is_boss_bar_item, [&] {
        set_global(frames, kGlobalCounter, 0);
        set_global(frames, kGlobalScratch3, 0);
        update_tagteam_boss_bar(frames);
    });
}

}  // namespace tagteam_fight_cpp

void run_tagteam_fight(Frames& frames) { tagteam_fight_cpp::run_fight(frames); }
void run_tagteam_fight_extra(Frames& frames) { tagteam_fight_cpp::run_fight(frames); }
