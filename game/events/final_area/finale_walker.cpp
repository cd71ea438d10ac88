// The final area's walking enemy (an NPC of kind 40) and its block (kind
// 41). The walker wears two Object162 sprites that this group makes and
// drives: a spinning body that holds its state, and a pulsing controller
// that throws sparks. It jumps in (a launch, one bounce, a landing), then
// walks at the player or one way, turns at walls, falls without ground and
// hurts on touch. The block is only shaped here; other groups move it.
#include <cmath>
#include <string>

#include "game/definitions/creators.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/npc.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object246.h"
#include "game/events/final_area/final_area.h"
#include "game/events/vocabulary/hit_boxes.h"

namespace finale_walker_cpp {

// The height matters twice: it sizes the collision box, and the launch adds it to the NPC's y, so
// the jump begins 100 pixels below the ground it will land on.
constexpr double kWalkerWidth = 32;
constexpr double kWalkerHeight = 100;
constexpr double kWalkerAcceleration = 900;
constexpr double kWalkerQuads = 15;
constexpr int kBodyFrame = 69;
constexpr const char* kControllerAnimation = "Enemy Controller";
constexpr const char* kWalkerWeakMulti = "0,0,0,0,0,0,0,0,0,0,-0.25";
// kNpcDecelerate carries the walker's acceleration here. move_enemy_type_40 multiplies it by the
// frame time, so 900 adds 15 pixels a second of speed in a frame of 1/60 second.
constexpr ValueSetting kWalkerValues[] = {
    {kNpcDeathStyle, 1}, {kNpcDecelerate, kWalkerAcceleration}, {kNpcSeeMe, 1},
    {kNpcVulnerable, 1}, {kNpcUsurper, 0},                      {kNpcStompable, 0},
};

// Both sprites sit 50 pixels above the NPC's place.
constexpr double kSpriteLift = 50;

// The jump: launched up at 700 pixels a second, pulled down at 1000, it
// bounces once at 250 and lands; 50 ticks after the landing it walks.
constexpr double kLaunchSpeed = -700;
constexpr double kBounceSpeed = -250;
constexpr double kGravity = 1000;
// These three are marks on the body's clock, not elapsed times, because a touch-down writes the
// next mark into the clock. The first flight takes about 74 ticks and then jumps the clock to 500;
// the bounce takes about 30 more and jumps it to 1000. Only the 50 ticks up to kWalks are really
// waited out, so a flight must stay shorter than 500 ticks to be recognised.
constexpr double kBounced = 500;
constexpr double kLanded = 1000;
constexpr double kWalks = 1050;
constexpr double kTumbleRate = -1100;
constexpr double kBodyTurnRate = 300;
constexpr int kLaunchDebris = 7;
constexpr const char* kLandingPuff = "#Value2,3";

// While it walks the NPC is 20 pixels tall and 80 higher, so that it
// meets walls but not the ground it walks on.
constexpr float kWalkingHeight = 20;
constexpr double kWalkingLift = 80;
// The step counter grows by 1.25 for each pixel travelled and loses 100 at a step, which makes one
// step per 80 pixels. At 160 pixels a second that is two steps a second.
constexpr double kStepLength = 100;
constexpr double kStepStretch = 1.25;
constexpr const char* kStepSmoke = "Animation,Smoke 2,#MoveSpeed,20,#MoveDir,-90,AnimSpeed,10";

// Without ground it drops 32 pixels a tick, whatever the tick's length;
// in the ground it is lifted out by at most 33 pixels.
constexpr double kFallStep = 32;
constexpr int kMostLift = 33;

constexpr double kTouchDamage = 15;

// Hurt, both sprites shake and show red; past this it is gone.
constexpr double kHurtLow = -25;
constexpr double kHurtHigh = -10;
constexpr const char* kDefeatBurst =
    "#Value2,1,#Value3,-90,#Value4,200,#Value5,128,#Value8,200,#Value9,-90,#Value11,0.35";

// The controller pulses at 800 degrees a second by 15 pixels, and throws a
// spark every 7 ticks.
constexpr double kPulseRate = 800;
constexpr double kPulseDepth = 15;
constexpr double kSparkTicks = 7;

// The block.
constexpr double kBlockSize = 64;
constexpr ValueSetting kBlockValues[] = {
    {kNpcWidth, kBlockSize}, {kNpcHeight, kBlockSize}, {kNpcVulnerable, 0},
    {kNpcNotEnemy, 1},       {kNpcUsurper, 0},         {kNpcStompable, 0},
};

// The kind test comes first because the Object162 list is shared with other groups, and the owner
// id then separates this NPC's sprites from those of another walker.
bool is_walker_sprite(const FrameObject& o, double kind, const Sprite& npc) {
    return is_object162_kind(o, kind) && value(o, kObject162FinaleWalkerOwner) == value(npc, kNpcId);
}

// Every sprite of that kind that belongs to the NPC, selected from the
// whole list, for act().
template <typename Act>
void with_walker_sprites(Frames& frames, const Sprite& npc, double kind, Act&& act) {
    // The selection stands while act runs, and the functions called from there work on "the
    // selected sprites" without naming the owner again. Calling them outside such a selection
    // would act on whatever happens to be selected.
    select_where(frames, kObject162List, [&](const Sprite& o) { return is_walker_sprite(o, kind, npc); }, act);
}

// Callers dereference the result without a null test, so they must run where at least one sprite
// is selected.
Sprite* first_selected_sprite(Frames& frames) {
    return static_cast<Sprite*>(frames.list(kObject162List).first_selected());
}

// Narrows the selected sprites to those for which keep holds and runs
// fn on each.
template <typename Keep, typename Fn>
bool each_selected_where(Frames& frames, Keep&& keep, Fn&& fn) {
    // The result tells whether a sprite matched. The jump relies on the wider selection being back
    // afterwards: it first narrows to clocks at 0 and then advances the clocks of all its bodies.
    return narrow_each(frames, kObject162List, keep, fn);
}

// The lower bound is open and the upper one closed: -10 counts as hurt, -24 does too, -25 no
// longer does.
bool hurt_window(const Sprite& npc) {
    const double v = value(npc, kNpcVulnerable);
    return v > kHurtLow && v <= kHurtHigh;
}
bool defeated(const Sprite& npc) { return value(npc, kNpcVulnerable) <= kNpcVulnerableRemoved; }

// Neither the state nor the clock of the body is written here, so the jump depends on a new
// Object162 starting with both at 0. The owner id is the sole link between the NPC and its two
// sprites; with_walker_sprites finds them again by it on later frames.
void set_up_enemy_type_40(Frames& frames, Sprite& npc) {
    const double id = value(npc, kNpcId);
    Sprite& body = spawn_at(frames, create_object_162, npc.get_x(), npc.get_y(), kLayerSprites);
    set_value(body, kObject162Kind, kObject162KindFinaleWalkerBody);
    body.force_frame(kBodyFrame);
    set_value(body, kObject162FinaleWalkerOwner, id);
    body.move_behind(player_sprite(frames));
    Sprite& controller = spawn_at(frames, create_object_162, npc.get_x(), npc.get_y(), kLayerSprites);
    set_value(controller, kObject162Kind, kObject162KindFinaleWalkerController);
    controller.set_animation(kControllerAnimation);
    set_value(controller, kObject162FinaleWalkerOwner, id);
    controller.move_behind(player_sprite(frames));
    set_value(npc, kNpcWidth, kWalkerWidth);
    set_value(npc, kNpcHeight, kWalkerHeight);
    set_value(npc, kNpcHealth, value(npc, kNpcMaxHealth));
    apply_values(npc, kWalkerValues);
    // The stored width and height are plain values; these calls put them on the sprite whose box
    // the overlap tests use, so they must follow the writes above.
    set_width(npc, value(npc, kNpcWidth));
    set_height(npc, value(npc, kNpcHeight));
    set_value(npc, kNpcQuads, kWalkerQuads);
    // The walker keeps this setting for the whole jump. The step into the walking state replaces
    // it with kWeaknessesOpen.
    set_string(npc, kNpcStrWeaknesses, kWeaknessesPassThrough);
    set_string(npc, kNpcStrWeakMulti, kWalkerWeakMulti);
}

// The piece's own two random draws come before the x draw, so swapping these lines changes which
// numbers go where. A draw of 40 for dx puts the piece 60 pixels left of the NPC.
void spawn_enemy_type_40_debris(Frames& frames, const Sprite& npc) {
    const std::string piece = floor_debris_piece();
    const int dx = random(100);
    call_spawn_effects_all_npc_object162(frames, kBackLayerName, npc.get_x() - 100 + dx, npc.get_y(), piece);
}

void turn_by(Sprite& s, double degrees) { s.set_angle(static_cast<float>(s.get_angle() + degrees)); }

// kNpcY keeps the exact height and the sprite gets the rounded one. Since the jump adds its small
// moves to kNpcY, their fractions add up instead of being rounded away frame by frame.
void place_npc_at_y_value(Sprite& npc) { npc.set_y(round_half_up(value(npc, kNpcY))); }

// On the selected bodies in state 0.
void update_enemy_type_40_jump(Frames& frames, Sprite& npc) {
    // The test is captured by value in the returned lambda, which outlives this call's parameter.
    const auto clock_is = [](auto test) {
        return [test](const Sprite& b) { return test(value(b, kObject162FinaleWalkerClock)); };
    };
    const bool launched = each_selected_where(frames, clock_is([](double m) { return m == 0; }), [&](Sprite& body) {
        // The ground is taken before the NPC is moved below it further down; both touch-downs
        // later put the NPC back at exactly this height.
        set_value(body, kObject162FinaleWalkerGround, value(npc, kNpcY));
        set_value(body, kObject162FinaleWalkerFallSpeed, kLaunchSpeed);
    });
    if (launched) {
        call_play_sound_all_npc_object162(frames, 29, 0.75, npc.get_x(), 0);
        shake_camera(frames, 15);
        call_spawn_randoms_all_npc_object162(frames, kSpritesLayerName, npc.get_x(), npc.get_y(), kLandingPuff);
        for (int i = 0; i < kLaunchDebris; ++i) spawn_enemy_type_40_debris(frames, npc);
        // This follows the puff and the debris so that they appear at the ground, while the walker
        // itself starts 100 pixels lower and rises through it.
        set_value(npc, kNpcY, npc.get_y() + value(npc, kNpcHeight));
        place_npc_at_y_value(npc);
    }
    ObjectList& bodies = frames.list(kObject162List);
    // The clock moves on after the launch test, so once time has passed the body no longer reads 0
    // and the launch is not repeated.
    each_selected(bodies, [](Sprite& body) { add_value(body, kObject162FinaleWalkerClock, sixtieths()); });
    // Which bodies touch down is asked of the clock and the speed; whether
    // the NPC has reached the ground, of the first of them.
    const auto touch_down = [&](double low, double high, auto&& act) {
        narrow(frames, kObject162List,
               [&](const Sprite& b) {
                   const double m = value(b, kObject162FinaleWalkerClock);
                   // The speed test is what lets the walker leave the ground. Right after the
                   // launch it is still below the ground height, which alone would count as a
                   // landing, but its speed is negative until gravity has turned it round.
                   return m > low && m < high && value(b, kObject162FinaleWalkerFallSpeed) > 0;
               },
               [&] {
                   const double ground = value(*first_selected_sprite(frames), kObject162FinaleWalkerGround);
                   if (value(npc, kNpcY) > ground) act(ground);
               });
    };
    // Second landing. With the clock at 1000 the gravity step below no longer applies, so the
    // walker rests while the last 50 ticks run.
    touch_down(kBounced, kLanded, [&](double ground) {
        set_value(npc, kNpcY, ground);
        each_selected(bodies, [](Sprite& body) {
            set_value(body, kObject162FinaleWalkerClock, kLanded);
            set_value(body, kObject162FinaleWalkerFallSpeed, 0);
        });
        call_play_sound_all_npc_object162(frames, 31, 0.55, npc.get_x(), -1);
    });
    // First landing. The clock goes to exactly 500, which ends the tumble, and the speed turns
    // upward to 250, good for a hop of about 31 pixels.
    touch_down(-INFINITY, kBounced, [&](double ground) {
        set_value(npc, kNpcY, ground);
        each_selected(bodies, [](Sprite& body) {
            set_value(body, kObject162FinaleWalkerClock, kBounced);
            set_value(body, kObject162FinaleWalkerFallSpeed, kBounceSpeed);
        });
        call_play_sound_all_npc_object162(frames, 31, 0.6, npc.get_x(), -1);
        call_play_sound_all_npc_object162(frames, 13, 1, npc.get_x(), -2);
        call_spawn_randoms_all_npc_object162(frames, kSpritesLayerName, npc.get_x(), npc.get_y(), kLandingPuff);
    });
    // Before the first landing this turn and the slower one below both apply: -1100 and 300 make
    // 800 degrees a second backwards. During the bounce just the 300 remain, so the spin reverses.
    each_selected_where(frames, clock_is([](double m) { return m < kBounced; }),
                        [](Sprite& body) { turn_by(body, kTumbleRate * frame_delta); });
    narrow(frames, kObject162List, clock_is([](double m) { return m < kLanded; }), [&] {
        // Gravity changes the speed before the speed moves the NPC. One NPC can follow one speed,
        // so the first selected body supplies it.
        each_selected(bodies, [](Sprite& body) { add_value(body, kObject162FinaleWalkerFallSpeed, kGravity * frame_delta); });
        add_value(npc, kNpcY, value(*first_selected_sprite(frames), kObject162FinaleWalkerFallSpeed) * frame_delta);
        each_selected(bodies, [](Sprite& body) { turn_by(body, kBodyTurnRate * frame_delta); });
    });
    place_npc_at_y_value(npc);
    const bool walks = each_selected_where(frames, clock_is([](double m) { return m >= kWalks; }), [](Sprite& body) {
        set_value(body, kObject162FinaleWalkerState, kFinaleWalkerWalking);
    });
    // From here the walker can be fought: the setting made at set-up is replaced on the frame the
    // body enters the walking state.
    if (walks) set_string(npc, kNpcStrWeaknesses, kWeaknessesOpen);
}

// Speed and direction are both turned. A walker that chases the player needs just the speed, but a
// one-way walker accelerates along kNpcDirection and would be pushed back into the wall if that
// kept its sign.
void bounce_enemy_type_40(Frames& frames, Sprite& npc) {
    npc.set_x(round_half_up(value(npc, kNpcX)));
    set_value(npc, kNpcSpeed, -value(npc, kNpcSpeed));
    set_value(npc, kNpcDirection, -value(npc, kNpcDirection));
    call_play_sound_all_npc_object272_object162(frames, 31, 0.4, first_selected_sprite(frames)->get_x(), -1);
    shake_camera(frames, 5);
}

// Back to the last free x on a wall; the free x is remembered.
void check_enemy_type_40_wall(Frames& frames, Sprite& npc) {
    if (overlaps_obstacle(frames, npc)) bounce_enemy_type_40(frames, npc);
    // Asked anew rather than as an else, because the bounce has just moved the sprite. If the old
    // place is blocked as well, kNpcX keeps its value. For example, a free move to 103.4 stores
    // 103.4 and shows the sprite at 103.
    if (!overlaps_obstacle(frames, npc)) {
        set_value(npc, kNpcX, npc.exact_x);
        npc.set_x(round_half_up(value(npc, kNpcX)));
    }
}

// Order matters here: the speed is changed, clamped, counted into the steps and used for the move
// before the wall test may reverse it.
void move_enemy_type_40(Frames& frames, Sprite& npc) {
    const double t = frame_delta;
    if (value(npc, kNpcVariable) != 1) {
        // The pull is towards the player's side at a constant rate, so after passing the player
        // the walker first brakes and then turns back. At speed 150 and 900 of acceleration that
        // takes a sixth of a second.
        add_value(npc, kNpcSpeed, t * value(npc, kNpcDecelerate) * sign_of(player_x(frames) - npc.exact_x));
    }
    if (value(npc, kNpcVariable) == 1) {
        add_value(npc, kNpcSpeed, value(npc, kNpcDecelerate) * t * value(npc, kNpcDirection));
    }
    // The limit holds both ways and is expected not to be negative. With a limit of 200, a speed
    // of -215 becomes -200.
    const double most = value(npc, kNpcMaxSpeed);
    if (value(npc, kNpcSpeed) > most) {
        set_value(npc, kNpcSpeed, most);
    } else if (value(npc, kNpcSpeed) < -most) {
        set_value(npc, kNpcSpeed, -most);
    }
    const double speed = value(npc, kNpcSpeed);
    ObjectList& bodies = frames.list(kObject162List);
    each_selected(bodies, [&](Sprite& body) {
        add_value(body, kObject162FinaleWalkerSteps, std::abs(speed) * t * kStepStretch);
    });
    npc.set_x(npc.exact_x + speed * t);
    check_enemy_type_40_wall(frames, npc);
    // Taking 100 off instead of resetting the counter keeps the overshoot: a counter at 3 goes to
    // -97, so the step distance stays even at any frame rate. At most one step is made per frame.
    const bool stepped = each_selected_where(
        frames, [](const Sprite& b) { return value(b, kObject162FinaleWalkerSteps) >= 0; },
        [](Sprite& body) { add_value(body, kObject162FinaleWalkerSteps, -kStepLength); });
    if (!stepped) return;
    const double ratio = (100 + random(11)) / 100.0;
    call_play_sound_all_npc_object162(frames, 31, ratio, first_selected_sprite(frames)->get_x(), -6);
    // The y offset is drawn before the x offset. A dx of 20 puts the smoke right at the NPC's x.
    const int dy = random(32);
    const int dx = random(41);
    call_spawn_effects_all_npc_object162(frames, kSpritesLayerName, npc.get_x() - 20 + dx,
                                         value(npc, kNpcY) + 16 - dy, kStepSmoke);
}

void update_enemy_type_40_walk(Frames& frames, Sprite& npc) {
    // The walking speed doubles as the turn rate in degrees a second, and its sign makes the body
    // roll the way it goes. This uses the speed from before this frame's acceleration.
    each_selected(frames.list(kObject162List),
                  [&](Sprite& body) { turn_by(body, value(npc, kNpcSpeed) * frame_delta); });
    move_enemy_type_40(frames, npc);
    // Undoes the low, raised box that run_enemy_type_40_state set up for the wall tests. The lift
    // added here must equal the one taken off there, or the walker would drift up or down with
    // every walking frame.
    set_height(npc, value(npc, kNpcHeight));
    npc.set_y(npc.exact_y + kWalkingLift);
}

// Goes up pixel by pixel and stops at the first free height. The limit is one more than the 32
// pixel drop, so one drop into the ground can be undone completely. If none of the 33 heights is
// free, kNpcY is left as it was.
void lift_enemy_type_40_out_of_ground(Frames& frames, Sprite& npc) {
    for (int i = 0; i < kMostLift; ++i) {
        npc.set_y(npc.exact_y - 1);
        if (!overlaps_obstacle(frames, npc)) {
            set_value(npc, kNpcY, npc.exact_y);
            return;
        }
    }
}

// On level ground the walker drops and is lifted back within one call: standing at 200 it goes to
// 232, meets the ground and climbs 32 pixels to 200 again. That also carries it down slopes and
// steps. An overlap with something in kSolidBlockList is not lifted out.
void update_enemy_type_40_fall(Frames& frames, Sprite& npc) {
    if (!overlaps_obstacle(frames, npc)) {
        add_value(npc, kNpcY, kFallStep);
        place_npc_at_y_value(npc);
    }
    if (overlaps_obstacle(frames, npc) && !overlaps_any_instance(frames, kSolidBlockList, npc)) {
        lift_enemy_type_40_out_of_ground(frames, npc);
    }
}

// On the NPC's bodies, selected.
void run_enemy_type_40_state(Frames& frames, Sprite& npc) {
    const auto state_is = [](auto test) {
        return [test](const Sprite& b) { return test(value(b, kObject162FinaleWalkerState)); };
    };
    // The state is read again for each of the three steps, so a body that finishes its jump here
    // already walks in the same frame. Falling comes last because its overlap tests need the full
    // height that the walking step restores.
    narrow(frames, kObject162List, state_is([](double s) { return s == kFinaleWalkerJumping; }),
           [&] { update_enemy_type_40_jump(frames, npc); });
    narrow(frames, kObject162List, state_is([](double s) { return s == kFinaleWalkerWalking; }), [&] {
        npc.set_height(kWalkingHeight);
        npc.set_y(npc.exact_y - kWalkingLift);
        update_enemy_type_40_walk(frames, npc);
    });
    narrow(frames, kObject162List, state_is([](double s) { return s >= 1; }),
           [&] { update_enemy_type_40_fall(frames, npc); });
}

// The y offset drawn first.
void shake_hurt_sprites(Frames& frames, const Sprite& npc) {
    // Must run after place_on_npc, whose position and white tint it overrides. As that tint is
    // reset on every update, the red ends by itself with the hurt window.
    if (!hurt_window(npc)) return;
    each_selected(frames.list(kObject162List), [&](Sprite& s) {
        const int dy = random(17);
        const int dx = random(17);
        // The 58 is the usual lift of 50 plus half of the shake, so a draw of 8 on both axes
        // leaves the sprite at its normal place.
        s.set_position(round_half_up(value(npc, kNpcX)) - 8 + dx, round_half_up(value(npc, kNpcY)) - 58 + dy);
        tint_with(s, Color{255, 0, 0, 255});
    });
}

void update_enemy_type_40_body(Frames& frames, const Sprite& npc) {
    shake_hurt_sprites(frames, npc);
    if (!defeated(npc)) return;
    each_selected(frames.list(kObject162List), [](Sprite& body) { body.destroy(); });
    // Edges 0 and 2 are averaged for x, 1 and 3 for y, which gives the middle of the NPC's box.
    // The burst belongs to the body's pass alone; the controller goes without one.
    const float middle_x = (static_cast<float>(npc.get_box_edge(0)) + static_cast<float>(npc.get_box_edge(2))) / 2;
    const float middle_y = (static_cast<float>(npc.get_box_edge(1)) + static_cast<float>(npc.get_box_edge(3))) / 2;
    call_spawn_randoms_all_npc_object162(frames, kFrontLayerName, middle_x, middle_y, kDefeatBurst);
}

// One spark leaves from the first controller, however many are due. The counter gains ticks and
// loses 7, so a late frame's remainder counts towards the next spark.
void spark_enemy_type_40_controller(Frames& frames) {
    narrow(frames, kObject162List, [](const Sprite& c) { return value(c, kObject162FinaleWalkerSparks) >= 0; }, [&] {
        Sprite& first = *first_selected_sprite(frames);
        each_selected(frames.list(kObject162List),
                      [](Sprite& c) { add_value(c, kObject162FinaleWalkerSparks, -kSparkTicks); });
        Sprite& spark = spawn_at(frames, create_Effects, first.get_x(), first.get_y(), layer_index_of(first));
        spark.set_animation("Default2");
        spark.force_frame(63);
        set_value(spark, kEffectsMoveDir, random(360));
        set_value(spark, kEffectsMoveSpeed, 800);
        set_value(spark, kEffectsSlowDown, 2500);
        set_value(spark, kEffectsAngle, random(1600) - 800);
        set_value(spark, kEffectsResize, -45);
        // The spark was made on the controller's own layer, so this order puts it behind the
        // controller it comes from.
        spark.move_behind(first);
    });
}

void update_enemy_type_40_controller(Frames& frames, const Sprite& npc) {
    ObjectList& controllers = frames.list(kObject162List);
    each_selected(controllers, [](Sprite& c) {
        // Wrapping by a full turn leaves the sine unchanged: 365 becomes 5 and the size does not
        // jump. At 800 degrees a second one pulse lasts 0.45 seconds.
        if (value(c, kObject162FinaleWalkerPulse) >= 360) add_value(c, kObject162FinaleWalkerPulse, -360);
    });
    each_selected(controllers, [](Sprite& c) { add_value(c, kObject162FinaleWalkerSparks, sixtieths()); });
    spark_enemy_type_40_controller(frames);
    shake_hurt_sprites(frames, npc);
    if (defeated(npc)) each_selected(controllers, [](Sprite& c) { c.destroy(); });
}

void place_on_npc(Sprite& s, const Sprite& npc) {
    s.set_position(round_half_up(value(npc, kNpcX)), round_half_up(value(npc, kNpcY)) - kSpriteLift);
    tint_with(s, Color::white());
}

void touch_player(Frames& frames, const Sprite& npc) {
    // This runs outside the sprite selections, so it searches the whole list for the NPC's body.
    // The walker does no harm while its body is still jumping, nor when it has no body.
    const bool armed = first_instance_where(frames, kObject162List, [&](const Sprite& o) {
                           return is_walker_sprite(o, kObject162KindFinaleWalkerBody, npc) &&
                                  value(o, kObject162FinaleWalkerState) != kFinaleWalkerJumping;
                       }) != nullptr;
    if (armed && value(npc, kNpcOnScreen) == 1 && overlaps_any_instance(frames, kMotherList, npc)) {
        hit_player(frames, kTouchDamage);
    }
}

}  // namespace finale_walker_cpp

// Gravity is drawn before direction. Draws of 300 and 700 give "#Gravity,-800" and "#MoveDir,200"
// in the returned parameter text.
std::string floor_debris_piece() {
    const int gravity = -500 - random(800);
    const int direction = random(1000) - 500;
    return "Animation,Default2,AnimFrame,112,#Opacity,800,#SubOpacity,600,#MoveDir," + int_to_string(direction) +
           ",#Gravity," + int_to_string(gravity) + ",Width*,0.4,Height*,0.6,#MoveSpeed,-3000,#Angle,800";
}

void update_enemy_type_40(Frames& frames, Sprite& npc) {
    using namespace finale_walker_cpp;
    // Without the flag even the set-up waits, so kNpcSet stays at 1 and the sprites are made on
    // the first update after the flag is raised.
    if (!flag(frames, LevelFlag::kFinaleWalkers)) return;
    if (value(npc, kNpcSet) == 1) {
        set_value(npc, kNpcSet, 2);
        set_up_enemy_type_40(frames, npc);
    }
    // The NPC is moved in a pass of its own before either sprite is placed. Body and controller
    // therefore both show this frame's position instead of trailing by one.
    with_walker_sprites(frames, npc, kObject162KindFinaleWalkerBody, [&] { run_enemy_type_40_state(frames, npc); });
    with_walker_sprites(frames, npc, kObject162KindFinaleWalkerBody, [&] {
        each_selected(frames.list(kObject162List), [&](Sprite& body) { place_on_npc(body, npc); });
        update_enemy_type_40_body(frames, npc);
    });
    with_walker_sprites(frames, npc, kObject162KindFinaleWalkerController, [&] {
        each_selected(frames.list(kObject162List), [&](Sprite& c) {
            place_on_npc(c, npc);
            add_value(c, kObject162FinaleWalkerPulse, kPulseRate * frame_delta);
            const double pulse = value(c, kObject162FinaleWalkerPulse);
            // Width and height pulse a quarter turn apart round twice the image's size: at pulse 0
            // the height is 15 pixels up and the width neutral, at 90 it is the other way round.
            set_width(c, 2.0 * c.get_image_width() + kPulseDepth * sin_degrees(pulse));
            set_height(c, 2.0 * c.get_image_height() + kPulseDepth * sin_degrees(pulse + 90));
        });
        update_enemy_type_40_controller(frames, npc);
    });
    touch_player(frames, npc);
}

// Runs its set-up once, marked by kNpcSet going from 1 to 2. The size is read back from the values
// just applied, so apply_values has to come before the two size calls.
void update_enemy_type_41(Frames&, Sprite& npc) {
    using namespace finale_walker_cpp;
    if (value(npc, kNpcSet) != 1) return;
    set_value(npc, kNpcSet, 2);
    apply_values(npc, kBlockValues);
    set_width(npc, value(npc, kNpcWidth));
    set_height(npc, value(npc, kNpcHeight));
    set_string(npc, kNpcStrWeaknesses, "");
}
