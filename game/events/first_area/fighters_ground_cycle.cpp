// The fighters' fight, phase 1: the foe rests under the pillar floor, then
// attacks, by turns with the side eruption (here) and the centre drop; each
// attack ends back at the rest, and a rest that ends at 55 % health or less
// hands over to phase 2.
#include "game/events/first_area/fighters_scene.h"
#include "game/events/vocabulary/overlap_marks.h"
#include "runtime/random.h"
#include "runtime/tick.h"

namespace fighters_ground_cycle_cpp {

using namespace fighters;

constexpr double kPhaseTwoAt = 0.55;  // of the hurt box's "maxhealth"
// The side eruption: the foe under one half of the floor, 256 pixels from
// the middle, at the depth it rumbles at.
constexpr double kSideOffset = 256;
constexpr double kRumbleSpin = 800;
constexpr double kBulgeFollowsSide = 384;
// The attack toggle (kBossControllerPhaseValue): 1 the side eruption, 0 the drop.
constexpr double kSideEruption = 1;
constexpr double kCentreDrop = 0;
constexpr double kRest = 950;

void start_fight(Frames& frames) {
    set_string(reference_object(frames), kReferenceStrSongRequest, "foe_fighters,4,1");
    call_routine(frames, kReleasePlayer);
    call_show_boss_bar(frames, 0, 0);
    set_value(player_sprite(frames), kRobinIdle, 1);
    set_value(player_controller(frames), kMotherCutscene, 0);
}

// ---------------------------------------------------------------------------
// The rest under the floor.

void close_for_rest(Frames& frames) { close_hurt_box(frames, AlsoSeen::kYes); }

void sound_rest(Frames& frames) { call_play_sound(frames, 27, 0.7, first_foe(frames).exact_x, -9); }

void fighters_sink_and_rumble(Frames& frames) {
    shake_camera(frames, 5);
    if (!any_pillar(frames)) return;
    each_pillar(frames, [](Sprite& p) {
        set_value(p, kObject162PillarFollowsBulge, 0);
        rumble_pillar(p);
    });
    each_foe(frames, [](Sprite& c) {
        c.set_y(c.exact_y + 600 * frame_delta);
        set_value(c, kBossControllerSpin, kRumbleSpin);
    });
}

void fighters_flatten_and_test_health(Frames& frames) {
    each_pillar(frames, [](Sprite& p) { set_value(p, kObject162PillarTargetY, kFloorY); });
    with_paired_hurt_boxes(frames, [&] {
        narrow(
            frames, kNpcList,
            [](const Sprite& hurt_box) {
                return value(hurt_box, kNpcHealth) <= kPhaseTwoAt * value(hurt_box, kNpcMaxHealth);
            },
            [&] { set_scene_clock(frames, 2300); });
    });
}

constexpr ClockWindow kRestSteps[] = {
    always(close_for_rest),
    {-kNoBound, 955, sound_rest, 955},
    below(980, fighters_sink_and_rumble),
    {980, 985, fighters_flatten_and_test_health, 985},
};

void fighters_rest_underground(Frames& frames) { walk_timeline(frames, kRestSteps); }

// ---------------------------------------------------------------------------
// The choice of attack.

void fighters_choose_attack(Frames& frames) {
    each_foe(frames, [](Sprite& c) { set_value(c, kBossControllerPhaseValue, 1 - value(c, kBossControllerPhaseValue)); });
    with_foes_where(frames, value_equals(kBossControllerPhaseValue, kSideEruption), [&](ObjectList& controllers) {
        set_scene_clock(frames, 1150);
        each_selected(controllers, [](Sprite& c) {
            set_value(c, kBossControllerSide, random(2));
            c.set_y(786);
        });
        // fighters_pick_side_sign: a draw of 0 is the left side.
        each_selected(controllers, [](Sprite& c) {
            if (value(c, kBossControllerSide) == 0) set_value(c, kBossControllerSide, -1);
        });
    });
    with_foes_where(frames, value_equals(kBossControllerPhaseValue, kCentreDrop), [&](ObjectList& controllers) {
        set_scene_clock(frames, 1800);
        each_selected(controllers, [](Sprite& c) { c.set_y(768); });
    });
}

// ---------------------------------------------------------------------------
// The side eruption.

// The controllers on one side rumble the pillars of their half.
void rumble_side(Frames& frames, double side) {
    with_foes_where(frames, value_equals(kBossControllerSide, side), [&](ObjectList& controllers) {
        const double middle = room_middle(frames);
        each_pillar(frames, [&](Sprite& p) {
            if ((side > 0) == (p.exact_x >= middle)) rumble_pillar(p);
        });
        each_selected(controllers, [](Sprite& c) { add_value(c, kBossControllerRumble, sixtieths()); });
        shake_camera(frames, 8);
        each_selected(controllers, [](Sprite& c) {
            c.set_x(value(c, kBossControllerSide) * kSideOffset + kArenaMiddle);
            c.set_y(kUnderFloorY);
            set_value(c, kBossControllerSpin, kRumbleSpin);
        });
    });
}

void rumble_sides(Frames& frames) {
    rumble_side(frames, 1);
    rumble_side(frames, -1);
}

void rumble_side_sound(Frames& frames) { rumble_every_8(frames, play_floor_rumble_minus6); }

void bulge_follows_side(Frames& frames) {
    for (const double side : {1.0, -1.0}) {
        with_foes_where(frames, value_equals(kBossControllerSide, side), [&](ObjectList&) {
            set_bulge_x(frames, view_middle(frames) + side * kBulgeFollowsSide);
        });
    }
}

void fighters_open_after_eruption(Frames& frames) { open_out_of_floor(frames, AlsoSeen::kYes); }

void erupt(Frames& frames) {
    set_bulge_y(frames, 256);
    each_foe(frames, [](Sprite& c) {
        set_value(c, kBossControllerSpeedY, -1300);
        set_value(c, kBossControllerGravity, 1600);
        set_value(c, kBossControllerSpin, -1000);
        c.set_y(kFloorY);
    });
    burst_from_floor(frames, -8);
    fighters_open_after_eruption(frames);
}

constexpr ClockWindow kSideEruptionSteps[] = {
    below(1280, rumble_sides),
    always(rumble_side_sound),
    {1280, 1285, bulge_follows_side},
    {1280, 1285, erupt, 1285},
};

void fighters_side_eruption(Frames& frames) { walk_timeline(frames, kSideEruptionSteps); }

// ---------------------------------------------------------------------------
// The flight after the eruption: the landings bounce the foe.

// The landing with the test that owns `mark`, on the ground pieces it lands
// on; land(controllers) with the falling controllers selected and those
// pieces selected.
template <typename Land>
void land_on_floor(Frames& frames, OverlapMark mark, Land&& land) {
    on_foe_landing(frames, mark, [&](ObjectList& controllers) {
        narrow(frames, kSolidBlockList, is_landing_ground, [&] { land(controllers); });
    });
}

void bounce(Frames& frames, ObjectList& controllers, double speed, double rate) {
    each_selected(controllers, [speed](Sprite& c) { set_value(c, kBossControllerSpeedY, speed); });
    call_play_sound_all_npc_n_controller_object246(frames, 31, rate, selected_foe(controllers).exact_x, -4);
}

void after_landing(Frames& frames, ObjectList& controllers) {
    stand_on_ground(frames, controllers);
    shake_camera(frames, 5);
    spawn_landing_smoke(frames, selected_foe(controllers));
}

void first_landing(Frames& frames) {
    land_on_floor(frames, OverlapMark::kFightersFirstLanding, [&](ObjectList& controllers) {
        set_scene_clock(frames, 1450);
        bounce(frames, controllers, -600, 0.7);
        each_selected(controllers, [](Sprite& c) {
            set_value(c, kBossControllerSpin, value(c, kBossControllerSide) * -300);
        });
        after_landing(frames, controllers);
    });
}

void fighters_second_bounce(Frames& frames) {
    land_on_floor(frames, OverlapMark::kFightersBounce, [&](ObjectList& controllers) {
        bounce(frames, controllers, -900, 0.6);
        after_landing(frames, controllers);
    });
}

void drift_and_bounce(Frames& frames) {
    each_foe(frames, [](Sprite& c) { c.set_x(c.exact_x - value(c, kBossControllerSide) * 175 * frame_delta); });
    fighters_second_bounce(frames);
}

// Only a bounce in this window ends the flight.
void end_flight(Frames& frames) {
    with_foes_where(frames, value_equals(kBossControllerSpeedY, -900), [&](ObjectList& controllers) {
        each_selected(controllers, [](Sprite& c) {
            set_value(c, kBossControllerSpeedY, 0);
            set_value(c, kBossControllerGravity, 0);
        });
        set_scene_clock(frames, kRest);
        flatten_pillars(frames);
    });
}

constexpr ClockWindow kFlight[] = {
    below(1450, first_landing),
    {1450, 1700, drift_and_bounce},
    {1640, 1700, end_flight},
};

// The hurt box, every NPC in fact, narrows to a landing probe until the
// driver widens it again at the tick's end.
void fly(Frames& frames) {
    constexpr double kProbeWidth = 16;
    each_instance(frames, kNpcList, [](Sprite& npc) { set_width(npc, kProbeWidth); });
    walk_timeline(frames, kFlight);
}

constexpr ClockWindow kGroundCycle[] = {
    {945, 950, start_fight, kRest},
    {kRest, 985, fighters_rest_underground},
    {1040, 1045, fighters_choose_attack, 1047},
    {1150, 1285, fighters_side_eruption},
    from(1285, fly),
    {1800, 2200, run_fighters_drop_attack},
    from(905, advance_clock),
};

}  // namespace fighters_ground_cycle_cpp

void fighters::run_fighters_ground_cycle(Frames& frames) {
    fighters::walk_timeline(frames, fighters_ground_cycle_cpp::kGroundCycle);
}
