// Phase 5 of the puppet fight: the head bursts and sinks, the agent steps
// out on foot, and the head keeps coming out of the ground on alternate
// sides, throwing bombs with its arms and burrowing again, until the hit
// body's health is gone.
#include <string>

#include "game/definitions/creators.h"
#include "game/definitions/values/effects.h"
#include "game/events/level/routines.h"
#include "game/events/wasteland/kibuka_fight.h"

namespace kibuka_last_stand_cpp {

using namespace kibuka;

// One phase timer runs through the collapse (up to 245), the rise (255 to 335), the arm attacks
// (340 to 500) and the burrowing (from 580). At 710 it goes back to 245, so the collapse plays
// once and the rest repeats.
constexpr double kShakeFrom = 50;
constexpr double kShakeTo = 160;
constexpr double kSinkFrom = 120;
constexpr double kThud = 125;
constexpr double kReleaseTo = 165;
constexpr double kHoleGone = 240;
constexpr double kExposeTo = 245;
constexpr double kBuryFrom = 255;
constexpr double kBuried = 260;
constexpr double kRiseFrom = 300;
constexpr double kRisen = 305;
constexpr double kFastRiseTo = 325;
constexpr double kRiseTo = 335;
constexpr double kDefeatFrom = 325;
constexpr double kWindUpFrom = 340;
constexpr double kWindUp = 345;
constexpr double kAimFrom = 365;
constexpr double kArm6Shot = 370;
constexpr double kAimTo = 405;
constexpr double kVolleyFrom = 410;
constexpr double kVolleyShotFrom = 445;
constexpr double kVolleyShot = 450;
constexpr double kVolleyTo = 500;
constexpr double kBurrowFrom = 580;
constexpr double kBurrow = 585;
constexpr double kCycleOver = 710;

constexpr double kBurstEvery = 5;
// Distance from the arena's middle to the side where the head comes up, on the side away from its
// facing, so it looks towards the middle.
constexpr double kSideOffset = 440;
constexpr double kBuriedDepth = 400;
constexpr double kDustBelowGround = 130;
// Range of kNpcVulnerable that counts as reeling: above -25 and up to -12. At -20 the puppet turns
// red and at -11 white, while -30 asks for neither and keeps the present tint.
constexpr double kHurtFrom = -25;
constexpr double kHurtTo = -12;
constexpr const char* kExposedWeaknesses = "1,1,1,1,1,1,0";

constexpr Color kRed{255, 0, 0, 255};
constexpr Color kWhite{255, 255, 255, 255};

// Reads the first selected controller and gives 0 when none is selected; a bomb launched then
// would have no direction.
double first_facing(Frames& frames) {
    const FrameObject* c = controller_list(frames).first_selected();
    return c != nullptr ? facing(*c) : 0;
}
double first_ground(Frames& frames) {
    const FrameObject* c = controller_list(frames).first_selected();
    return c != nullptr ? ground(*c) : 0;
}
Sprite* arm(Frames& frames, double number) { return first_part(frames, number); }
// Half is taken from the fight's starting health, for example 425 of 850, not from the body's own
// maximum. With no hit body both tests come out false, so neither kind of volley is launched.
bool hit_body_where(Frames& frames, bool (*test)(const Sprite&, double half)) {
    const double half = progress(frames).number(kKibukaHp2) * 0.5;
    return first_instance_where(frames, kNpcList, [&](const Sprite& npc) { return is_hit_body(npc) && test(npc, half); }) !=
           nullptr;
}
bool healthy(const Sprite& body, double half) { return value(body, kNpcHealth) > half; }
bool worn(const Sprite& body, double half) { return value(body, kNpcHealth) <= half; }

// ---------------------------------------------------------------------------
// The collapse.

void spawn_collapse_explosions(Frames& frames, const Sprite& h) {
    bool any = false;
    each_selected(controller_list(frames), [&](Sprite& c) {
        if (value(c, kBossControllerBursts) < kBurstEvery) return;
        // Subtracting the interval instead of clearing the counter keeps the remainder, so 5.4
        // leaves 0.4 and the pace holds at uneven frame lengths.
        add_value(c, kBossControllerBursts, -kBurstEvery);
        any = true;
    });
    if (!any) return;
    shake_camera(frames, 5);
    struct Burst {
        const char* animation;
        double speed;
        int spread;
    };
    constexpr Burst kBursts[] = {{"Explosion 2", 350, 101}, {"Explosion 1", 125, 51}};
    for (const Burst& b : kBursts) {
        const double r1 = random(160);
        const double r2 = random(260);
        // The explosions scatter around the head: up to about 130 pixels to either side, and from
        // 64 below its y to about 96 above.
        Sprite& e = spawn_at(frames, create_Effects, h.exact_x - 130 + r2, h.exact_y + 64 - r1, kLayerSprites);
        e.set_animation(b.animation);
        set_value(e, kEffectsMoveSpeed, b.speed + random(b.spread));
        set_value(e, kEffectsMoveDir, -90);
    }
    play_sound_27_high(frames);
}

// A one-time step at the start of the sinking. The timer is moved on before the head is looked up,
// so a missing head costs the sound and the dust but does not cause another try.
void thud_kibuka_head(Frames& frames) {
    narrow_controllers(frames, timer_below(kThud), [&] {
        each_selected(controller_list(frames), [](Sprite& c) { set_phase_timer(c, kThud); });
        const Sprite* h = first_head(frames);
        if (h == nullptr) return;
        part_sound(frames, 29, 0.9, box_centre_x(*h), 1);
        puff(frames, h->exact_x, first_ground(frames) + kDustBelowGround, {.value2 = 9, .value6 = 2, .value7 = 28});
    });
}

// kGlobalCounter is the column's index and must start at 0. Its three values 0, 1 and 2 give x
// offsets of -72, 0 and 72 from the head.
void spawn_head_dust_column(Frames& frames, const Sprite& h) {
    Sprite& column = emit(frames, global(frames, kGlobalCounter) * 72 + h.exact_x - 72, h.exact_y - 32, kLayerSprites,
                          {.value2 = 1, .value3 = 270});
    add_global(frames, kGlobalCounter, 1);
    set_value(column, kRandomsValue4, 800 - random(200));
    set_value(column, kRandomsValue5, 450);
}

// The agent is released even if there is no head to raise dust from. With the placeholder
// replaced, draw_agent_weapon no longer finds it and stops counting.
void release_armed_agent(Frames& frames) {
    if (const Sprite* h = first_head(frames)) {
        for (int i = 0; i < 3; ++i) spawn_head_dust_column(frames, *h);
    }
    replace_placeholder_with_agent(frames);
}

// Called on every tick of the phase, with the timer windows deciding what happens. The hole is
// kept visible until 240 and then destroyed; after that the lookups for it find nothing and are
// skipped.
void run_kibuka_collapse(Frames& frames) {
    each_part(frames, part_numbered(kKibukaHole), [](Sprite& hole) { hole.set_visible(true); });
    if (first_part(frames, kKibukaHole) != nullptr) {
        narrow_controllers(frames, timer_from(kHoleGone), [&] {
            each_part(frames, part_numbered(kKibukaHole), [](Sprite& hole) { hole.destroy(); });
        });
    }
    narrow_controllers(frames, [](const FrameObject& c) { return in_range(phase_timer(c), kShakeFrom, kShakeTo); }, [&] {
        const Sprite* h = first_head(frames);
        if (h == nullptr) return;
        each_head_with_controller(frames, [](Sprite& h, const Sprite& c) {
            h.set_angle(static_cast<float>(facing(c) * 160 - 8 + random(17)));
        });
        // Fills the counter that spawn_collapse_explosions empties, so it has to come before that
        // call.
        each_selected(controller_list(frames), [](Sprite& c) { add_value(c, kBossControllerBursts, sixtieths()); });
        spawn_collapse_explosions(frames, *h);
    });
    narrow_controllers(frames, timer_within(kSinkFrom, kShakeTo), [&] {
        if (first_head(frames) == nullptr) return;
        // Multiplying by frame_delta makes the speed 600 pixels a second whatever the frame rate.
        each_part(frames, part_numbered(kKibukaHead), [](Sprite& h) { h.set_y(h.exact_y + 600 * frame_delta); });
        thud_kibuka_head(frames);
    });
    narrow_controllers(frames, timer_within(kShakeTo, kReleaseTo), [&] {
        each_selected(controller_list(frames), [](Sprite& c) {
            set_phase_timer(c, kReleaseTo);
            set_value(c, kBossControllerBursts, 0);
            // A fixed facing of -1 decides the first side: the head comes up at the middle + 440,
            // facing left. The end of each arm cycle then flips it.
            set_value(c, kBossControllerFacing, -1);
        });
        shake_camera(frames, 30, 30);
        call_play_sound_all_n_controller(frames, 27, 0.5, 0, -2);
        flash_room(frames, true);
        // spawn_head_dust_column counts its columns from here.
        set_global(frames, kGlobalCounter, 0);
        release_armed_agent(frames);
    });
}

// ---------------------------------------------------------------------------
// The re-emergence.

void expose_kibuka_hit_body(Frames& frames) {
    each_instance(frames, kNpcList, [](Sprite& npc) {
        if (!is_hit_body(npc)) return;
        set_value(npc, kNpcSeeMe, 1);
        set_value(npc, kNpcDeathStyle, 2);
        set_value(npc, kNpcInvincible, 0);
        set_string(npc, kNpcStrWeaknesses, kExposedWeaknesses);
    });
    each_part(frames, part_numbered(kKibukaHead), [](Sprite& h) { h.force_frame(2); });
}

// Only the height changes here; the caller has already moved the parts to their new side. With a
// ground height of 508 the head goes to 908, which is 400 pixels down.
void bury_kibuka_head_at_side(Frames& frames) {
    each_head_with_controller(frames, [](Sprite& h, const Sprite& c) { h.set_y(ground(c) + kBuriedDepth); });
    shake_camera(frames, 50);
    const Sprite* h = first_head(frames);
    if (h == nullptr) return;
    part_sound(frames, 29, 0.9, box_centre_x(*h), 1);
    puff(frames, h->exact_x, first_ground(frames) + kDustBelowGround, {.value2 = 9, .value6 = 2, .value7 = 50});
}

// Red while the hit body reels from a hit, white again once it is over it;
// each on the first tick it holds.
void tint_kibuka_when_hurt(Frames& frames) {
    const bool reeling = first_instance_where(frames, kNpcList, [](const Sprite& npc) {
                             const double v = value(npc, kNpcVulnerable);
                             return is_hit_body(npc) && v <= kHurtTo && v > kHurtFrom;
                         }) != nullptr;
    if (once(frames, LevelMarker::kKibukaHurtRed, reeling)) tint_every_part(frames, kRed);
    const bool over_it = first_instance_where(frames, kNpcList, [](const Sprite& npc) {
                             return is_hit_body(npc) && value(npc, kNpcVulnerable) > kHurtTo;
                         }) != nullptr;
    if (once(frames, LevelMarker::kKibukaHurtWhite, over_it)) tint_every_part(frames, kWhite);
}

// The caller must have checked that a head exists, because the sound reads its position without a
// test of its own.
void emerge_kibuka_head(Frames& frames) {
    narrow_controllers(frames, timer_below(kRisen), [&] {
        part_sound(frames, 29, 1.2, box_centre_x(*first_head(frames)), -4);
        shake_camera(frames, 20);
        each_selected(controller_list(frames), [](Sprite& c) { set_phase_timer(c, kRisen); });
    });
    // Two speeds add up: until 325 the head rises at 150 + 700 = 850 pixels a second, after that
    // at 150, which slows it before it stops at 335.
    each_part(frames, part_numbered(kKibukaHead), [](Sprite& h) { h.set_y(h.exact_y - 150 * frame_delta); });
    narrow_controllers(frames, timer_below(kFastRiseTo), [&] {
        each_part(frames, part_numbered(kKibukaHead), [](Sprite& h) { h.set_y(h.exact_y - 700 * frame_delta); });
    });
}

// The exposing step lies before kExposeTo, the value the arm cycle returns to, so it runs once in
// the phase. The burying and rising steps lie after it and are repeated on every round.
void run_kibuka_reemergence(Frames& frames) {
    narrow_controllers(frames, timer_within(kHoleGone, kExposeTo), [&] {
        each_selected(controller_list(frames), [](Sprite& c) { set_phase_timer(c, kExposeTo); });
        // -1 tells the last stand apart from a count of 0, which is what the last royal bomb
        // leaves behind.
        progress(frames).set(kKibukaHp, -1);
        reset_pose_abc(frames);
        each_selected(controller_list(frames), [](Sprite& c) { set_value(c, kBossControllerMove, kKibukaSway); });
        expose_kibuka_hit_body(frames);
    });
    narrow_controllers(frames, timer_within(kBuryFrom, kBuried), [&] {
        const double mid = arena_middle(frames);
        with_all(frames, kPartList, [&] {
            each_selected_pair(frames.list(kPartList), controller_list(frames), [mid](Sprite& part, const Sprite& c) {
                // Facing -1 gives the middle + 440 and facing 1 the middle - 440. All the parts
                // move, not just the head, so the limbs come along to the new side.
                part.set_x(mid - facing(c) * kSideOffset);
            });
        });
        each_selected(controller_list(frames), [](Sprite& c) { set_phase_timer(c, kBuried); });
        bury_kibuka_head_at_side(frames);
    });
    // Has no upper limit, so hits are shown in colour through the attacks and the burrowing as
    // well.
    narrow_controllers(frames, timer_from(kRiseFrom), [&] {
        if (first_instance_where(frames, kNpcList, is_hit_body) != nullptr) tint_kibuka_when_hurt(frames);
    });
    narrow_controllers(frames, timer_within(kRiseFrom, kRiseTo), [&] {
        if (first_head(frames) != nullptr) emerge_kibuka_head(frames);
    });
}

// ---------------------------------------------------------------------------
// The arm cycle.

void throw_explosive(Frames& frames, const Sprite& a, double speed2, double max_speed, const char* data) {
    Sprite& bomb = spawn_at(frames, create_NPC, a.get_image_point_x(1), a.get_image_point_y(1), kLayerSprites);
    set_value(bomb, kNpcType, kThrownExplosive);
    set_value(bomb, kNpcVariable, 3);
    set_value(bomb, kNpcSpeed2, speed2);
    set_value(bomb, kNpcMaxSpeed, max_speed);
    set_value(bomb, kNpcAir, 1);
    set_string(bomb, kNpcStrData, data);
    set_value(bomb, kNpcDirection, first_facing(frames));
}

void fire_arm(Frames& frames, const Sprite& a) {
    muzzle_flash(frames, a.get_image_point_x(1), a.get_image_point_y(1));
    shake_camera(frames, 10);
}

// The sound is a one-time step, but the angles are set on every tick of the window, because
// run_kibuka_arm_cycle clears the rest angles before each call.
void wind_up_kibuka_arms(Frames& frames) {
    Sprite* arm6 = arm(frames, kKibukaArm6);
    if (arm6 != nullptr) {
        narrow_controllers(frames, timer_below(kWindUp), [&] {
            part_sound(frames, 12, 1.5, arm6->exact_x, 1);
            each_selected(controller_list(frames), [](Sprite& c) { set_phase_timer(c, kWindUp); });
        });
    }
    each_part(frames, part_numbered(kKibukaArm5), [](Sprite& a) { set_value(a, kKibukaRestAngle, 45); });
    each_part(frames, part_numbered(kKibukaArm6), [](Sprite& a) {
        set_value(a, kKibukaTurn, -90);
        set_value(a, kKibukaRestAngle, -90);
    });
}

// Arm 6 is held a little higher than in the wind-up, -70 instead of -90, for the whole window; the
// shot itself falls on the first tick, after which the timer stands at kArm6Shot.
void aim_kibuka_arm6(Frames& frames) {
    each_part(frames, part_numbered(kKibukaArm5), [](Sprite& a) { set_value(a, kKibukaRestAngle, 45); });
    each_part(frames, part_numbered(kKibukaArm6), [](Sprite& a) {
        set_value(a, kKibukaTurn, -90);
        set_value(a, kKibukaRestAngle, -70);
    });
    Sprite* arm6 = arm(frames, kKibukaArm6);
    if (arm6 == nullptr) return;
    narrow_controllers(frames, timer_below(kArm6Shot), [&] {
        each_selected(controller_list(frames), [](Sprite& c) { set_phase_timer(c, kArm6Shot); });
        part_sound(frames, 55, 1.5, arm6->exact_x, -4);
        fire_arm(frames, *arm6);
        throw_explosive(frames, *arm6, -900, 70, "10,100,0,17,59");
    });
}

// A skull bomb aimed ahead of the arm at W + 116: the first 96 pixels
// ahead, the next 96 + 64 pixels plus a random stretch further.
void launch_aimed_skull_bomb(Frames& frames, const Sprite& a) {
    const double y = first_facing(frames);
    const double target = a.exact_x + y * (64 * global(frames, kGlobalScratch3) + 96 + global(frames, kGlobalCounter));
    Sprite& bomb = spawn_at(frames, create_NPC, a.get_image_point_x(1), a.get_image_point_y(1), kLayerFront);
    set_value(bomb, kNpcType, kSkullBomb);
    // The third step of this sum turns the facing into an angle: 90 - 90 * 1 is 0 for the right,
    // and 90 + 90 is 180 for the left.
    std::string data = join_strings("0,8,900,", number_to_string(90 - 90 * y));
    data = join_strings(data, join_strings(",500,", number_to_string(target)));
    data = join_strings(data, join_strings(",", number_to_string(first_ground(frames) + 116)));
    set_string(bomb, kNpcStrData, join_strings(data, ",1,12"));
    set_value(bomb, kNpcNotEnemy, 1);
    set_value(bomb, kNpcVariable, 99);
    // Prepares the next call, so the second bomb of a volley lands further out than the first.
    add_global(frames, kGlobalScratch3, 1);
    add_global(frames, kGlobalCounter, 96 + random(256));
}

// At exactly half health the body counts as worn, so 425 of 850 already brings the two skull
// bombs.
void launch_volley_bombs(Frames& frames, const Sprite& a) {
    if (hit_body_where(frames, healthy)) throw_explosive(frames, a, -600, 350, "10,200,0,12,59");
    if (hit_body_where(frames, worn)) {
        launch_aimed_skull_bomb(frames, a);
        launch_aimed_skull_bomb(frames, a);
    }
}

// Above half health one explosive from arm 6; at half or below two skull
// bombs from arm 5.
void fire_kibuka_volley(Frames& frames) {
    Sprite* arm5 = arm(frames, kKibukaArm5);
    if (arm5 != nullptr) {
        each_part(frames, part_numbered(kKibukaArm5), [](Sprite& a) {
            set_value(a, kKibukaTurn, -23);
            set_value(a, kKibukaRestAngle, -120);
        });
        // kGlobalCounter serves here as the offset from arm 5 to the arm that fires: 0 for arm 5,
        // 1 for arm 6.
        set_global(frames, kGlobalCounter, 0);
        if (hit_body_where(frames, healthy)) {
            each_part(frames, part_numbered(kKibukaArm5), [](Sprite& a) {
                set_value(a, kKibukaTurn, 0);
                set_value(a, kKibukaRestAngle, 45);
            });
            set_global(frames, kGlobalCounter, 1);
        }
    }
    if (Sprite* firing = arm(frames, global(frames, kGlobalCounter) + kKibukaArm5)) {
        narrow_controllers(frames, timer_within(kVolleyShotFrom, kVolleyShot), [&] {
            each_selected(controller_list(frames), [](Sprite& c) { set_phase_timer(c, kVolleyShot); });
            call_play_sound_all_object69_npc_n_controller(frames, 55, 1.5, firing->exact_x, -4);
            fire_arm(frames, *firing);
            // The firing arm has been looked up by now, so the counter can be used again. Both
            // globals must be 0 before launch_volley_bombs, or the aimed bombs would start with a
            // wrong distance.
            set_global(frames, kGlobalCounter, 0);
            set_global(frames, kGlobalScratch3, 0);
            launch_volley_bombs(frames, *firing);
        });
    }
    // The pose for low health is written first and, above half health, replaced below by the
    // firing pose with no reach.
    each_part(frames, part_numbered(kKibukaArm6), [](Sprite& a) {
        set_value(a, kKibukaTurn, -90);
        set_value(a, kKibukaReach, -60);
    });
    if (hit_body_where(frames, healthy)) {
        each_part(frames, part_numbered(kKibukaArm6), [](Sprite& a) {
            set_value(a, kKibukaTurn, -90);
            set_value(a, kKibukaRestAngle, -70);
            set_value(a, kKibukaReach, 0);
        });
    }
}

// The windows leave gaps from 405 to 410 and after 500, in which no pose is written and the arms
// keep the rest angle and reach of 0 that the caller has just set.
void run_kibuka_arm_volley(Frames& frames) {
    narrow_controllers(frames, timer_within(kWindUpFrom, kAimFrom), [&] { wind_up_kibuka_arms(frames); });
    narrow_controllers(frames, timer_within(kAimFrom, kAimTo), [&] { aim_kibuka_arm6(frames); });
    narrow_controllers(frames, timer_within(kVolleyFrom, kVolleyTo), [&] {
        if (first_instance_where(frames, kNpcList, is_hit_body) != nullptr) fire_kibuka_volley(frames);
    });
}

}  // namespace kibuka_last_stand_cpp

namespace kibuka {

void run_kibuka_arm_cycle(Frames& frames) {
    using namespace kibuka_last_stand_cpp;
    if (first_instance_where(frames, kPartList, is_arm) != nullptr) {
        // Rest angle and reach start from 0 on every tick and the volley steps write them again,
        // so a pose ends by itself when its window closes. kKibukaTurn is not cleared here and
        // keeps its last value.
        each_part(frames, is_arm, [](Sprite& a) {
            set_value(a, kKibukaRestAngle, 0);
            set_value(a, kKibukaReach, 0);
        });
        run_kibuka_arm_volley(frames);
    }
    // The head starts to burrow at the same timer value at which place_hit_body parks the hit
    // body, so it cannot be hit on its way down.
    narrow_controllers(frames, timer_within(kBurrowFrom, kBurrow), [&] {
        each_selected(controller_list(frames), [](Sprite& c) { set_phase_timer(c, kBurrow); });
        reset_pose_acb(frames);
        each_selected(controller_list(frames), [](Sprite& c) { set_value(c, kBossControllerMove, kKibukaBurrow); });
    });
    narrow_controllers(frames, timer_from(kCycleOver), [&] {
        each_selected(controller_list(frames), [](Sprite& c) {
            // Going back to kExposeTo skips the exposing step and leads straight to the next
            // burying at 255. With the facing flipped, a head that rose at the middle + 440 comes
            // up at the middle - 440 next time.
            set_phase_timer(c, kExposeTo);
            set_value(c, kBossControllerFacing, -facing(c));
        });
        progress(frames).set(kAgentAttacking, 0);
        reset_pose_abc(frames);
        each_selected(controller_list(frames), [](Sprite& c) { set_value(c, kBossControllerMove, kKibukaSway); });
    });
}

}  // namespace kibuka

// The defeat test comes last, after the arm cycle may have put the timer back. A body that lost
// its health late in a round is then found beaten once the timer has passed 325 again, since the
// health is kept.
void run_kibuka_last_stand(Frames& frames) {
    using namespace kibuka_last_stand_cpp;
    run_kibuka_collapse(frames);
    run_kibuka_reemergence(frames);
    kibuka::run_kibuka_arm_cycle(frames);
    narrow_controllers(frames, timer_from(kDefeatFrom), [&] {
        const bool beaten = first_instance_where(frames, kNpcList, [](const Sprite& npc) {
                                return is_hit_body(npc) && value(npc, kNpcHealth) <= 0;
                            }) != nullptr;
        if (!beaten) return;
        each_selected(controller_list(frames), [](Sprite& c) {
            // The timer and the burst counter are cleared along with the phase change, so the
            // defeat phase begins at 0.
            set_phase_timer(c, 0);
            set_value(c, kBossControllerBursts, 0);
            set_value(c, kBossControllerPhase, kKibukaPhaseDefeat);
        });
        call_update_music_all_npc_n_controller(frames, 0, 1, 2, 0);
        reset_pose_abc(frames);
    });
}
