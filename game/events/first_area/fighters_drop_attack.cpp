// The fighters' fight, phase 1's second attack: the foe rumbles under the
// middle of the floor, bursts out and flies out of sight; a mark shows where
// the player stands, the foe drops there, lands hard, bounces once and
// settles, and the rest begins again.
#include "game/definitions/creators.h"
#include "game/definitions/values/effects.h"
#include "game/events/first_area/fighters_scene.h"
#include "game/events/vocabulary/overlap_marks.h"
#include "runtime/tick.h"

namespace fighters_drop_attack_cpp {

using namespace fighters;

// The middle twelve of the floor's 24 pillars, by their number from the first.
constexpr double kCentreFirst = 6;
constexpr double kCentreEnd = 18;
// The mark of where the foe will fall: a placed mark below the view's top,
// on this frame.
constexpr double kMarkBelowView = 160;
constexpr int kMarkFrame = 33;

void fighters_rumble_centre_pillars(Frames& frames) {
    const double first = working(frames).number(kFirstPillar);
    each_pillar(frames, [first](Sprite& p) {
        const double number = value(p, kObject162Id);
        // The range counts from the stored number of the first pillar: if that is 100, pillars 106
        // to 117 rumble and 118 does not.
        if (number >= first + kCentreFirst && number < first + kCentreEnd) rumble_pillar(p);
    });
}

// The time added to the rumble timer here is what rumble_every_8 spends in the next row, so the
// sound keeps going only while this step feeds it.
void rumble_centre(Frames& frames) {
    each_foe(frames, [](Sprite& c) { add_value(c, kBossControllerRumble, sixtieths()); });
    shake_camera(frames, 8);
    each_foe(frames, [](Sprite& c) {
        c.set_position(kArenaMiddle, kUnderFloorY);
        set_value(c, kBossControllerSpin, 800);
    });
    fighters_rumble_centre_pillars(frames);
}

void rumble_centre_sound(Frames& frames) { rumble_every_8(frames, play_floor_rumble_minus8); }

// The hurt boxes' "seeme" stays as the rest left it.
void fighters_open_after_centre_eruption(Frames& frames) { open_out_of_floor(frames, AlsoSeen::kNo); }

// The foe is lifted from the rumble depth, 704, to the floor at 640 before it opens. The row has
// already moved the clock to 1935, so fly_up also runs in this tick.
void burst(Frames& frames) {
    set_bulge_y(frames, 480);
    set_bulge_x(frames, kArenaMiddle);
    each_foe(frames, [](Sprite& c) {
        set_value(c, kBossControllerSpin, 1000);
        c.set_y(kFloorY);
    });
    burst_from_floor(frames, -8);
    fighters_open_after_centre_eruption(frames);
}

// At 1200 pixels a second, the 30 sixtieths from 1935 to 1965 carry the foe up about 600 pixels,
// from 640 to near 40.
void fly_up(Frames& frames) {
    each_foe(frames, [](Sprite& c) { c.set_y(c.exact_y - 1200 * frame_delta); });
}

// The hurt box has been open since the burst; it now stays shut until ready_to_drop, some 35 clock
// units later.
void fighters_close_for_drop(Frames& frames) { close_hurt_box(frames, AlsoSeen::kNo); }

// The player's x is read once for both foe and mark. The fall changes only y, so the foe comes
// down where the player stood at this moment, wherever the player goes next.
void above_player(Frames& frames) {
    const Sprite& player = player_controller(frames);
    each_foe(frames, [&](Sprite& c) { c.set_position(player.exact_x, 0); });
    Sprite& mark = spawn_placed_mark(frames, player.exact_x, reference_object(frames).exact_y + kMarkBelowView, kMarkFrame);
    set_value(mark, kEffectsVariable, 1);
    fighters_close_for_drop(frames);
}

void fighters_open_for_drop(Frames& frames) { open_hurt_box(frames, AlsoSeen::kNo); }

void ready_to_drop(Frames& frames) {
    call_play_sound(frames, 18, 1, first_foe(frames).exact_x, -6);
    each_foe(frames, [](Sprite& c) { set_value(c, kBossControllerSpin, 500); });
    fighters_open_for_drop(frames);
}

void fighters_drop_landing_effects(Frames& frames) {
    flatten_pillars(frames);
    spawn_landing_smoke(frames, first_foe(frames));
}

void fighters_drop_landing(Frames& frames) {
    ObjectList& controllers = frames.list(kBossControllerList);
    with_paired_hurt_boxes(frames, [&] {
        SelectionScope ground(frames.selection_stack, frames.list(kSolidBlockList));
        // Selecting every block first keeps an earlier selection from hiding the floor from the
        // overlap test; the scope restores that selection afterwards.
        frames.list(kSolidBlockList).select_all();
        if (!edge_overlap(frames, kNpcList, kSolidBlockList, OverlapMark::kFightersDropLanding)) return;
        narrow(frames, kSolidBlockList, is_landing_ground, [&] {
            stand_on_ground(frames, controllers);
            each_foe(frames, [](Sprite& c) {
                set_value(c, kBossControllerGravity, 1600);
                set_value(c, kBossControllerSpeedY, -600);
            });
            // This ends drop's window at once. The settle row already matches in this tick, but it
            // takes only positive speeds and the speed is now -600, so one landing cannot count
            // twice.
            set_scene_clock(frames, 2100);
            each_foe(frames, [](Sprite& c) { play_from_start(c, "Bulge"); });
            const double pan = first_foe(frames).exact_x;
            call_play_sound_all_npc_object246(frames, 31, 0.6, pan, 5);
            call_play_sound_all_npc_object246(frames, 13, 0.6, pan, 4);
            each_foe(frames, [](Sprite& c) { set_value(c, kBossControllerSpin, 200); });
            shake_camera(frames, 20, 20);
            fighters_drop_landing_effects(frames);
        });
    });
}

// Moves y directly, since speed and gravity serve only the bounce. From y 0 the floor at 640 is
// 640 / 1400 = 0.46 seconds away, about 27 of the window's 50 clock units.
void drop(Frames& frames) {
    each_foe(frames, [](Sprite& c) { c.set_y(c.exact_y + 1400 * frame_delta); });
    fighters_drop_landing(frames);
}

// With the ground pieces that overlap a hurt box selected.
void fighters_drop_settle(Frames& frames, ObjectList& controllers) {
    narrow(frames, kSolidBlockList, is_landing_ground, [&] {
        stand_on_ground(frames, controllers);
        call_play_sound_all_npc_n_controller_object246(frames, 31, 0.6, selected_foe(controllers).exact_x, -4);
        each_selected(controllers, [](Sprite& c) {
            set_value(c, kBossControllerSpeedY, 0);
            set_value(c, kBossControllerGravity, 0);
        });
        // 950 opens the ground cycle's rest row and lies just past start_fight's window, so the
        // opening is not repeated.
        set_scene_clock(frames, 950);
    });
}

// Y grows downward, so a speed above 0 means the foe is falling again; during the rise it may
// still touch the floor and must not be stopped.
void settle(Frames& frames) {
    with_foes_where(
        frames, [](const Sprite& c) { return value(c, kBossControllerSpeedY) > 0; },
        [&](ObjectList& controllers) {
            with_paired_hurt_boxes(frames, [&] {
                each_selected(frames.list(kNpcList), [&](const Sprite& hurt_box) {
                    select_where(frames, kSolidBlockList, [&](const Sprite& g) { return hurt_box.overlaps(g); },
                                 [&] { fighters_drop_settle(frames, controllers); });
                });
            });
        });
}

constexpr ClockWindow kDropAttack[] = {
    below(1930, rumble_centre),
    always(rumble_centre_sound),
    {1930, 1935, burst, 1935},
    {1935, 1965, fly_up},
    {1995, 2000, above_player, 2000},
    {2035, 2040, ready_to_drop, 2040},
    {2050, 2100, drop},
    {2100, 2300, settle},
};

}  // namespace fighters_drop_attack_cpp

void fighters::run_fighters_drop_attack(Frames& frames) {
    fighters::walk_timeline(frames, fighters_drop_attack_cpp::kDropAttack);
}
