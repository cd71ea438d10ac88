// The carver's ground stage: the player squeezed between the view's left
// edge and the machine, the shove that makes it lurch, its four
// behaviours (the advance, the stun, the recoil and the dig attack), and
// the companion's sword from the throw to the pick-up.
#include <string>
#include <vector>

#include "game/definitions/creators.h"
#include "game/definitions/values/demo.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/n_elro2.h"
#include "game/definitions/values/npc.h"
#include "game/definitions/values/object141.h"
#include "game/definitions/values/object69.h"
#include "game/definitions/values/randoms.h"
#include "game/definitions/values/scroll.h"
#include "game/events/forest/forest.h"
#include "game/events/level/call_thunks.h"
#include "game/events/vocabulary/hit_boxes.h"
#include "game/events/vocabulary/vocabulary.h"

namespace carver_ground_cpp {

bool is_sword(const FrameObject& e) { return value(e, kEffectsType) == kCarverSwordEffect; }
bool is_streak(const FrameObject& e) { return value(e, kEffectsType) == kCarverSwordStreakEffect; }
double sword_state(const FrameObject& sword) { return value(sword, kEffectsVariable); }

bool any_part(Frames& frames, bool (*keep)(const FrameObject&)) {
    return first_instance_where(frames, kPartList, keep) != nullptr;
}
// Returns null when no main body is left, so each caller tests the result before reading from it.
// each_main_body needs no such test.
Sprite* first_main_body(Frames& frames) { return first_instance_where(frames, kPartList, is_carver_main_body); }
void each_main_body(Frames& frames, auto&& fn) { each_instance_where(frames, kPartList, is_carver_main_body, fn); }
// The partner of the k-th instance among the selected instances of `list`
// (from 0), counting round them; with none selected, round the whole list.
Sprite& partner(Frames& frames, int list, int k) {
    // paired_instance can come back null, and then the count goes round the list with
    // nth_instance_round. That second result is dereferenced untested, so a caller needs at least
    // one instance in the list.
    const ObjectList& objects = frames.list(list);
    FrameObject* b = paired_instance(objects, k);
    return static_cast<Sprite&>(b != nullptr ? *b : *nth_instance_round(objects, k));
}

// ---------------------------------------------------------------------------
// The player between the view's edge and the machine.

// The NPC whose "id" marks the companion's place for its actor.
constexpr double kCompanionNpcId = 102;
// The camera keeps the machine this far right of its x.
constexpr double kCameraLead = 260;
// The share of the remaining distance covered per unit of frame_delta. With a frame_delta of 1/60
// the camera closes 5/60, a twelfth, of the gap each frame: 120 pixels behind, it moves 10.
constexpr double kCameraRate = 5;
constexpr double kLeftEdgeInset = 32;
constexpr double kMachineReach = 180;
constexpr double kAirborneFlip = 2;

void keep_actors_on_companion(Frames& frames) {
    std::vector<const Sprite*> npcs;
    each_instance_where(frames, kNpcList, value_equals(kNpcId, kCompanionNpcId),
                        [&](const Sprite& npc) { npcs.push_back(&npc); });
    // Besides saving work, this return keeps the modulo below from dividing by zero. With fewer
    // NPCs than actors, the index wraps and several actors share one NPC's place.
    if (npcs.empty()) return;
    std::size_t k = 0;
    each_instance_where(frames, kDemoList, is_carver_companion_actor, [&](Sprite& actor) {
        const Sprite& npc = *npcs[k++ % npcs.size()];
        actor.set_position(npc.exact_x, npc.exact_y);
    });
}

void follow_machine(Frames& frames, const Sprite& body) {
    Sprite& cam = camera(frames);
    cam.set_x(cam.exact_x + (body.exact_x - kCameraLead - cam.exact_x) * kCameraRate * frame_delta);
    // The scroll value is copied from the camera after its move, so that the two agree within the
    // frame.
    set_value(cam, kScrollX, cam.exact_x);
}

void hold_player_at(Frames& frames, double x) {
    Sprite& player = player_controller(frames);
    // The sprite goes to a whole pixel while kMotherX keeps the unrounded limit. A limit of 2820.4
    // puts the sprite at 2820 and stores 2820.4.
    player.set_x(round_half_up(x));
    set_value(player, kMotherX, x);
}

// ---------------------------------------------------------------------------
// The shove: the charged move against the stunned machine.

constexpr double kShoveMove = kStateHangTravel;
constexpr double kShoveDamage = 15;
// The push starts at 750 and loses 1200 times frame_delta each frame, so it runs out after 750 /
// 1200 = 0.625 units of frame_delta. The machine slides a little under 750 * 0.625 / 2, about 234
// pixels, because the brake is applied before each move.
constexpr double kShovedSpeed = 750;
constexpr double kShovedBrake = 1200;
constexpr double kShoveTilt = 30;
constexpr double kChargeSpent = 10000;
constexpr int kDebrisPieces = 5;

bool can_shove(Frames& frames, const Store& w) {
    // All four must hold in the same frame: the move, a full charge, a stunned machine and no push
    // still running. shove itself changes the behaviour to the recoil and sets kShoved, so a
    // second shove has to wait for another stun.
    return value(player_controller(frames), kMotherMove1) == kShoveMove && electric_charge_full(frames) &&
           w.number(kBehave) == kCarverStunned && w.number(kShoved) <= 0;
}

void hurt_player_against_machine(Frames& frames) {
    const Sprite& player = player_controller(frames);
    // The player's state is reset even when the hit below is withheld because kMotherInvincible is
    // still above 0. A player using the move at the wrong moment therefore loses it whether or not
    // damage follows.
    if (value(player, kMotherMove1) == kShoveMove) call_reset_player_state_all_object69(frames);
    if (value(player_controller(frames), kMotherInvincible) <= 0) hit_player(frames, kShoveDamage);
}

// The debris of a shove at the player's shoulder; each shard flies along
// the angle it is drawn at.
void scatter_shove_debris(Frames& frames) {
    const double x = player_x(frames) + 32;
    const double y = player_y(frames) - 48;
    for (int n = 0; n < kDebrisPieces; ++n) {
        // The draw is kept in the global and turned into text once, so Angle and #MoveDir get the
        // same number. A draw of 40 gives -150 for both. This leaves a stray value in
        // kGlobalScratch19, which run_carver_ground_act clears before the sword steps read it as a
        // flag.
        set_global(frames, kGlobalScratch19, -110 - random(140));
        const std::string g = int_to_string(double_to_int(global(frames, kGlobalScratch19)));
        call_spawn_effects_all_object69(frames, kFrontLayerName, x, y,
                                        "AnimFrame,3,Angle," + g + ",#Resize,-600,#MoveSpeed,800,#MoveDir," + g);
    }
    call_spawn_effects_all_object69(frames, kFrontLayerName, x, y,
                                    "AnimFrame,5,#Angle,600,#SubOpacity,350,#Opacity,200,#Resize,300");
    call_spawn_effects_all_object69(frames, kFrontLayerName, x, y, "AnimFrame,12,#SubOpacity,1200,#Opacity,200");
    set_global(frames, kGlobalHitPause, 8);
}

void shove(Frames& frames, const Store& w, Sprite& body) {
    call_reset_player_state_all_object69(frames);
    Sprite& player = player_controller(frames);
    set_value(player, kMotherSpeed, -1000);
    set_value(player, kMotherSpeed2, -300);
    // This slowdown stays until run_carver_ground_act puts the factor back to 1, which it does on
    // a frame where kMotherAir is not kAirborneFlip and kMotherStop is 0.
    set_value(player, kMotherMultiX, 0.2);
    set_value(player, kMotherLockJump, 1);
    restart_animation(player_sprite(frames), "Flip");
    w.add(kShoves, 1);
    // kShoved is both the speed of the slide and the sign that one is running. It is set together
    // with the recoil and a cleared kAdd, because recoil measures its length on that clock from 0.
    w.set(kShoved, kShovedSpeed);
    w.set(kBehave, kCarverRecoil);
    w.set(kAdd, 0);
    set_value(body, kCarverBodySway, kShoveTilt);
    const double px = player_x(frames);
    call_play_sound_all_object69(frames, 20, 0.35, px, -2);
    call_play_sound_all_object69(frames, 63, 0.7, px, -7);
    set_value(first_sprite(frames, kOverlay141List), kOverlayCharge, kChargeSpent);
    shake_camera(frames, 10, 20);
    scatter_shove_debris(frames);
}

void test_shove(Frames& frames, const Store& w, Sprite& body) {
    // press_against_machine clears the counter just before, so 1 means that can_shove passed on
    // this contact. The answer is stored before either outcome runs, since both of them reset the
    // player state that can_shove looks at.
    if (can_shove(frames, w)) set_global(frames, kGlobalCounter, 1);
    if (global(frames, kGlobalCounter) == 0) hurt_player_against_machine(frames);
    if (global(frames, kGlobalCounter) == 1) shove(frames, w, body);
}

void press_against_machine(Frames& frames, const Store& w) {
    const Sprite* body = first_main_body(frames);
    if (body == nullptr) return;
    // The player may come no nearer than 180 pixels left of the machine's x. With the body at 3000
    // the limit is 2820: a player at 2850 is put back to 2820 and the contact is tested, while one
    // at exactly 2820 is left alone.
    const double m = body->exact_x - kMachineReach;
    if (player_x(frames) <= m) return;
    hold_player_at(frames, m);
    set_global(frames, kGlobalCounter, 0);
    select_where(frames, kPartList, is_carver_main_body,
                 [&] { test_shove(frames, w, first_selected_of(frames, kPartList)); });
}

// The lurch after a shove: the hands flung out, the machine sliding right
// while the push lasts, smoking.
constexpr double kLurchHandReach = 200;
constexpr double kLurchHandSwing = 800;
constexpr int kLurchSmokeSpread = 140;

void lurch(Frames& frames, const Store& w) {
    // The caller brakes before it calls this, so the last step can overshoot. With 12 left and a
    // step of 20 the value is -8, which would pull the machine back to the left for a frame if it
    // were not raised to 0.
    if (w.number(kShoved) < 0) w.set(kShoved, 0);
    each_instance_where(frames, kPartList, is_carver_hand, [](Sprite& hand) {
        set_value(hand, kCarverHandReach, kLurchHandReach);
        set_value(hand, kCarverHandSwingSpeed, kLurchHandSwing);
    });
    if (first_main_body(frames) == nullptr) return;
    each_main_body(frames, [&](Sprite& body) { body.set_x(body.exact_x + w.number(kShoved) * frame_delta); });
    if (!every(frames, LevelTimer::kCarverLurchSmoke, 0.1)) return;
    const Sprite& first = *first_main_body(frames);
    call_spawn_effects_all_object69(frames, kSpritesLayerName, first.exact_x + random(kLurchSmokeSpread), first.exact_y,
                                    "Animation,Smoke 2");
}

// The dig attack comes after 150 units of other behaviours, at the start
// of an advance.
constexpr double kDigAfter = 150;
constexpr double kDigFromAdd = 60;

void switch_to_dig(const Store& w) {
    // kDigAttack goes on counting through a stun or a recoil, so a dig can fall due there and wait
    // for the next advance to reach kAdd 60. As 60 lies below kThrowAt, a dig that is due by then
    // starts before the companion gets to throw. Clearing kAdd gives dig its own clock.
    if (w.number(kDigAttack) < kDigAfter || w.number(kBehave) != kCarverAdvance || w.number(kAdd) < kDigFromAdd) return;
    w.set(kBehave, kCarverDigging);
    w.set(kDigAttack, 0);
    w.set(kAdd, 0);
}

// ---------------------------------------------------------------------------
// The companion's sword.

constexpr double kInFlight = 0;
constexpr double kStuck = 1;
constexpr double kLooseLow = 2;
constexpr double kLooseHigh = 3;
constexpr double kOnFloor = 4;
constexpr double kInCeiling = 5;
constexpr double kLanded = 2;  // what a landing adds to a loose sword's state
constexpr int kWeakPoint = 4;
constexpr double kStreakFading = 1;
constexpr double kStreakFade = 200;
constexpr double kSwordMarker = 8;
// The companion throws from this far left of the machine (turning toward
// a point 18 pixels further left), standing within this of it.
constexpr double kThrowFrom = 368;
constexpr double kThrowTurnFrom = 386;
constexpr double kThrowWithin = 64;
// kAdd is raised to this when a throw begins, and start_throw does nothing from here up. It thus
// starts at most one throw per advance, until some change of behaviour puts kAdd back to 0.
constexpr double kThrowStarted = 800;
constexpr int kSwordFrame = 30;
constexpr double kSwordSpeed = 1700;
constexpr int kReleaseFrame = 4;
constexpr int kThrowDoneFrame = 7;
constexpr int kPickUpFrame = 6;
constexpr int kPickUpDoneFrame = 9;
constexpr int kScratchFirstFrame = 4;
constexpr int kScratchLastFrame = 8;
constexpr double kSwordFloorY = 2764;
constexpr double kSwordCeilingY = 2484;
constexpr double kPickUpAfter = 50;
constexpr double kPickUpReach = 52;
constexpr double kLooseSpeed = 1200;
constexpr double kLooseSpin = 1400;
constexpr double kCeilingFromShove = 3;
constexpr const char* kSwordFlash = "AnimFrame,7,#Resize,600,#SubOpacity,200,Width*,0.43,Height*,0.43,Filter,16777152";
constexpr const char* kSwordSmoke = "#Value1,8,!String,Smoke 1,#Value8,100";

bool showing(const Sprite& s, const char* animation, int frame) {
    return s.is_animation(animation) && s.get_frame() == frame;
}

bool elro_showing(Frames& frames, const char* animation, int frame) {
    return first_instance_where(frames, kElroList, [&](const Sprite& e) { return showing(e, animation, frame); }) !=
           nullptr;
}

// Each elro showing the animation at that frame goes back to "Default";
// returns whether one did.
bool end_elro_animation(Frames& frames, const char* animation, int frame) {
    bool any = false;
    each_instance(frames, kElroList, [&](Sprite& elro) {
        if (!showing(elro, animation, frame)) return;
        restart_animation(elro, "Default");
        any = true;
    });
    return any;
}

double from_throwing_place(const Sprite& npc, const Sprite& body) {
    return std::abs(npc.exact_x - (body.exact_x - kThrowFrom));
}

void approach_machine(Frames& frames) {
    int k = 0;
    each_instance_where(frames, kNpcList, is_carver_companion, [&](Sprite& npc) {
        // The count goes up for companions already in place as well, so that each keeps the same
        // partner here and in start_throw, which counts in the same way.
        const Sprite& body = partner(frames, kPartList, k++);
        if (from_throwing_place(npc, body) <= kThrowWithin) return;
        set_value(npc, kNpcDirection, sign_of(body.exact_x - kThrowTurnFrom - npc.exact_x));
        set_value(npc, kNpcMoving, 1);
    });
}

void let_sword_go(Frames& frames, const Sprite& elro) {
    const Sprite& body = first_selected_of(frames, kPartList);
    call_play_sound_all_object69_n_elro2(frames, 12, 0.8, elro.exact_x, 2);
    call_spawn_effects_all_object69_n_elro2(frames, kFrontLayerName, elro.exact_x + 32, elro.exact_y - 48,
                                            "#Type,-73,AnimFrame,3,Width,0,Height,6,#Opacity,85,Opacity,85");
    Sprite& sword = spawn_at(frames, create_Effects, elro.exact_x + 32, elro.exact_y - 48, kLayerFront);
    set_value(sword, kEffectsType, kCarverSwordEffect);
    sword.set_animation("Default2");
    sword.force_frame(kSwordFrame);
    // The sword is aimed once, at the weak point's place at this moment, and does not home in
    // afterwards. Its flight direction is read back from the angle just set, so the drawn blade
    // and the path agree.
    const double px = body.get_image_point_x(kWeakPoint);
    const double py = body.get_image_point_y(kWeakPoint);
    sword.set_angle(static_cast<float>(degrees_atan2(py - sword.get_y(), px - sword.get_x())));
    set_value(sword, kEffectsMoveDir, sword.get_angle());
    set_value(sword, kEffectsMoveSpeed, kSwordSpeed);
}

void start_throw(Frames& frames, const Store& w) {
    if (w.number(kAdd) >= kThrowStarted) return;
    // The companions in place are gathered first because the shared changes, the weapon, the clock
    // and the animation, must be made only if at least one is ready. Until then approach_machine
    // goes on walking them in.
    std::vector<Sprite*> ready;
    int k = 0;
    each_instance_where(frames, kNpcList, is_carver_companion, [&](Sprite& npc) {
        if (from_throwing_place(npc, partner(frames, kPartList, k++)) <= kThrowWithin) ready.push_back(&npc);
    });
    if (ready.empty()) return;
    progress(frames).set(kElroWeapon, 1);
    for (Sprite* npc : ready) {
        set_value(*npc, kNpcDirection, 1);
        set_value(*npc, kNpcMoving, 0);
    }
    w.set(kAdd, kThrowStarted);
    each_instance(frames, kElroList, [](Sprite& elro) { restart_animation(elro, "Throw Sword"); });
}

// With the main bodies selected.
void throw_sword(Frames& frames, const Store& w) {
    approach_machine(frames);
    const Sprite* elro = first_instance_where(frames, kElroList,
                                              [](const Sprite& e) { return showing(e, "Throw Sword", kReleaseFrame); });
    // The animation can stay on its release frame for several game frames, and the marker keeps
    // that to one sword. The pointer is null when no elro shows the frame, so let_sword_go relies
    // on once refusing a false condition.
    if (once(frames, LevelMarker::kCarverSwordRelease, elro != nullptr)) let_sword_go(frames, *elro);
    start_throw(frames, w);
}

// advance calls this on every frame that meets its conditions, so it must do nothing when
// repeated. Only stuck swords are picked, and they leave that state at once; a sword still in
// flight is untouched.
void knock_sword_loose(Frames& frames, const Store& w) {
    if (first_instance_where(frames, kEffectsList, is_sword) != nullptr) {
        select_where(frames, kEffectsList, [](const Sprite& s) { return is_sword(s) && sword_state(s) == kStuck; }, [&] {
            ObjectList& swords = frames.list(kEffectsList);
            each_selected(swords, [](Sprite& sword) {
                set_value(sword, kEffectsVariable, kLooseLow);
                // Directions follow atan2 with y growing downward, so 155 to 170 degrees sends the
                // sword left and down to the floor.
                set_value(sword, kEffectsMoveDir, 155 + random(15));
                set_value(sword, kEffectsMoveSpeed, kLooseSpeed);
                set_value(sword, kEffectsAngle, kLooseSpin);
            });
            call_play_sound_all_effects(frames, 31, 1.2, swords.first_selected()->exact_x, 0);
            // With fewer than three shoves the sword keeps the low path. From the third on, the
            // values just written are replaced by a path of -140 to -150 degrees, left and up,
            // which carries it to the ceiling.
            if (w.number(kShoves) < kCeilingFromShove) return;
            each_selected(swords, [](Sprite& sword) {
                set_value(sword, kEffectsVariable, kLooseHigh);
                set_value(sword, kEffectsMoveDir, -140 - random(10));
                set_value(sword, kEffectsMoveSpeed, kLooseSpeed);
                set_value(sword, kEffectsAngle, kLooseSpin);
            });
        });
    }
    bool any = false;
    each_instance(frames, kElroList, [&](Sprite& elro) {
        if (!elro.is_animation("Throw Sword")) return;
        restart_animation(elro, "Default");
        any = true;
    });
    // An elro cut off in mid-throw counts as holding the sword again, which lets advance start
    // another throw.
    if (any) w.set(kElroSword, 1);
}

// The swords in flight (states 2 and 3) selected.
void land_swords(Frames& frames) {
    ObjectList& swords = frames.list(kEffectsList);
    // The counter is the flag for a landing, and the caller has to clear it first, or swords still
    // in the air would be stopped. Each touch also puts the sword exactly on the limit and turns
    // it: 135 points the blade down and left into the floor, 225 up and left into the ceiling.
    each_selected(swords, [&](Sprite& sword) {
        if (sword.exact_y >= kSwordFloorY) {
            set_global(frames, kGlobalCounter, 1);
            sword.set_angle(135);
            sword.set_y(kSwordFloorY);
        }
        if (sword.exact_y <= kSwordCeilingY) {
            set_global(frames, kGlobalCounter, 1);
            sword.set_angle(225);
            sword.set_y(kSwordCeilingY);
        }
    });
    if (global(frames, kGlobalCounter) != 1) return;
    const Sprite& first = first_selected_of(frames, kEffectsList);
    call_play_sound_all_object69_effects(frames, 34, 1.75, first.exact_x, -5);
    call_play_sound_all_object69_effects(frames, 63, 1.3, first.exact_x, -4);
    call_spawn_effects_all_object69_effects(frames, kFrontLayerName, first.exact_x, first.exact_y, kSwordFlash);
    each_selected(swords, [](Sprite& sword) {
        for (int k : {kEffectsMoveSpeed, kEffectsMoveDir, kEffectsAngle}) set_value(sword, k, 0);
        // Adding 2 keeps the path in the state: 2 becomes 4, on the floor, and 3 becomes 5, in the
        // ceiling.
        add_value(sword, kEffectsVariable, kLanded);
    });
    int k = 0;
    each_instance_where(frames, kNpcList, is_carver_companion, [&](Sprite& npc) {
        // The companion has to face the sword from here on, because pick_up_sword only sets it
        // moving and never gives it a direction.
        set_value(npc, kNpcDirection, sign_of(partner(frames, kEffectsList, k++).exact_x - npc.exact_x));
    });
}

// Swords and main bodies selected.
void strike_machine(Frames& frames, const Store& w) {
    ObjectList& swords = frames.list(kEffectsList);
    ObjectList& bodies = frames.list(kPartList);
    std::vector<Sprite*> struck;
    int k = 0;
    each_selected(swords, [&](Sprite& sword) {
        const Sprite& body = partner(frames, kPartList, k++);
        // The hit is judged by x alone, not by overlap. At speed 1700 the sword covers some 28
        // pixels in a sixtieth of a second, so it may pass the point between two frames; it still
        // counts on the first frame beyond it.
        if (sword_state(sword) == kInFlight && sword.exact_x > body.get_image_point_x(kWeakPoint)) {
            struck.push_back(&sword);
        }
    });
    if (struck.empty()) return;
    for (Sprite* sword : struck) {
        set_value(*sword, kEffectsVariable, kStuck);
        set_value(*sword, kEffectsMoveSpeed, 0);
    }
    // Tells stretch_streaks, which runs later in the same frame, that the sword has struck and the
    // streaks should fade.
    set_global(frames, kGlobalScratch19, 1);
    // The stun replaces whatever behaviour was running, a dig included. The clock restarts because
    // stunned measures its length on kAdd, and the heading is levelled since a dig may have left
    // the body tilted.
    w.set(kBehave, kCarverStunned);
    w.set(kAdd, 0);
    each_selected(bodies, [](Sprite& body) { set_value(body, kCarverPartHeading, 0); });
    const Sprite& body = first_selected_of(frames, kPartList);
    const double px = body.get_image_point_x(kWeakPoint);
    const double py = body.get_image_point_y(kWeakPoint);
    call_spawn_effects_all_object69_effects(
        frames, kFrontLayerName, px, py,
        "AnimFrame,7,#Resize,800,#SubOpacity,300,Width*,0.43,Height*,0.43,Filter,16777152");
    call_spawn_effects_all_object69_effects(frames, kFrontLayerName, px, py,
                                            "AnimFrame,12,#SubOpacity,600,Width*,0.6,Height*,0.6");
    const double x = struck.front()->exact_x;
    call_play_sound_all_object69_effects(frames, 34, 1.6, x, -6);
    call_play_sound_all_object69_effects(frames, 63, 1, x, -8);
    call_play_sound_all_object69_effects(frames, 62, 0.5, x, -6);
}

void hold_stuck_swords(Frames& frames) {
    int k = 0;
    each_selected(frames.list(kEffectsList), [&](Sprite& sword) {
        Sprite& body = partner(frames, kPartList, k++);
        if (sword_state(sword) != kStuck) return;
        // The sword is placed anew each frame, so it follows the weak point as the machine slides
        // or turns. As this runs after strike_machine, a sword that flew past the point is pulled
        // back to it within the frame of the hit.
        sword.set_position(body.get_image_point_x(kWeakPoint), body.get_image_point_y(kWeakPoint));
        sword.set_angle(body.get_angle() + 45.0f);
        sword.move_behind(body);
    });
}

void sword_in_machine(Frames& frames, const Store& w) {
    each_selected(frames.list(kEffectsList), [](Sprite& sword) { set_value(sword, kEffectsCutscene, kSwordMarker); });
    strike_machine(frames, w);
    hold_stuck_swords(frames);
    narrow(frames, kEffectsList, [](const Sprite& s) { return sword_state(s) == kLooseLow || sword_state(s) == kLooseHigh; },
           [&] {
               // The counter has held other things earlier in the frame, such as the outcome of
               // test_shove, so it is cleared before land_swords uses it as a flag.
               set_global(frames, kGlobalCounter, 0);
               land_swords(frames);
           });
    const Sprite& first = first_selected_of(frames, kEffectsList);
    // From here the two globals carry the first sword's position to stretch_streaks. They are
    // written last, after the sword may have been fixed to the machine or set on a limit, so that
    // the streak ends where the sword is drawn.
    set_global(frames, kGlobalCounter, first.exact_x);
    set_global(frames, kGlobalScratch3, first.exact_y);
}

void stretch_streaks(Frames& frames) {
    const double gx = global(frames, kGlobalCounter);
    const double gy = global(frames, kGlobalScratch3);
    each_instance_where(frames, kEffectsList, is_streak, [&](Sprite& streak) {
        if (value(streak, kEffectsVariable) != 0) return;
        // The streak spans from its own place to 32 pixels short of the sword. From (100, 100) to
        // a sword at (400, 500) the distance is 500 and the width 468; the direction is about 53
        // degrees, and the angle is set half a turn from it, near -127.
        set_width(streak, point_distance(streak.exact_x, streak.exact_y, gx, gy) - 32);
        const double dy = double_to_int(gy) - double_to_int(streak.exact_y);
        const double dx = double_to_int(gx) - double_to_int(streak.exact_x);
        streak.set_angle(static_cast<float>(degrees_atan2(dy, dx) - 180));
    });
    // Checked after the stretching, so on the frame of the strike the streak first reaches the
    // stuck sword. The new state then makes the loop above pass it over, and it keeps that length
    // while it fades.
    if (global(frames, kGlobalScratch19) != 1) return;
    each_instance_where(frames, kEffectsList, is_streak, [](Sprite& streak) {
        set_value(streak, kEffectsVariable, kStreakFading);
        set_value(streak, kEffectsSubOpacity, kStreakFade);
    });
}

// Swords on the floor long enough, and the companions, selected.
void pick_up_sword(Frames& frames) {
    bool far = false;
    std::vector<std::pair<Sprite*, Sprite*>> near;
    int k = 0;
    each_selected(frames.list(kNpcList), [&](Sprite& npc) {
        Sprite& sword = partner(frames, kEffectsList, k++);
        // Companions out of reach and those in reach are dealt with separately: the first keep
        // walking, while the second are stored with their own swords so that the shared sound and
        // effects below come once, not once per pair.
        if (point_distance(npc.exact_x, npc.exact_y, sword.exact_x, sword.exact_y) > kPickUpReach) {
            set_value(npc, kNpcMoving, 1);
            far = true;
        } else {
            near.emplace_back(&npc, &sword);
        }
    });
    if (far) {
        each_instance(frames, kElroList, [](Sprite& elro) { show_animation(elro, "Run"); });
    }
    if (near.empty()) return;
    const Sprite& first = first_selected_of(frames, kEffectsList);
    const double x = first.exact_x;
    const double y = first.exact_y;
    for (auto& [npc, sword] : near) set_value(*npc, kNpcMoving, 0);
    call_play_sound_all_npc_effects(frames, 34, 1.85, x, -7);
    call_spawn_effects_all_npc_effects(frames, kFrontLayerName, x, y, kSwordFlash);
    call_spawn_randoms_all_npc_effects(frames, kSpritesLayerName, x, y, kSwordSmoke);
    for (auto& [npc, sword] : near) {
        sword->destroy();
        set_value(*npc, kNpcX, sword->exact_x);
    }
    each_instance(frames, kElroList, [](Sprite& elro) {
        elro.set_animation("Down Stab");
        // The stab starts part-way through and plays on from there. When it shows
        // kPickUpDoneFrame, run_sword_steps ends it and hands the sword back, so changing this
        // animation means changing that test too.
        elro.force_frame(kPickUpFrame);
        elro.resume_animation();
    });
}

bool is_enemy_hit_box(const FrameObject& box) {
    return value(box, kRandomsType) == kHitBoxType && value(box, kRandomsValue3) == kHitEnemies;
}

// Swords in the ceiling selected: the companion scratches its head until
// the player knocks the sword down with a hit.
void wait_under_ceiling(Frames& frames) {
    each_instance(frames, kElroList, [](Sprite& elro) {
        if (elro.is_animation("Default")) restart_animation(elro, "Scratch");
    });
    each_instance(frames, kElroList, [](Sprite& elro) {
        if (elro.get_frame() != kScratchLastFrame) return;
        // Going from frame 8 back to 4 repeats the scratching without its opening frames for as
        // long as the sword hangs there.
        elro.force_frame(kScratchFirstFrame);
        elro.resume_animation();
    });
    if (every(frames, LevelTimer::kCarverSwordGlint, 0.5)) {
        const Sprite& first = first_selected_of(frames, kEffectsList);
        call_spawn_effects_all_effects(frames, kFrontLayerName, first.exact_x, first.exact_y,
                                       "AnimFrame,7,#Resize,1200,#SubOpacity,600,Width*,0.3,Height*,0.3,Filter,16777152");
    }
    each_selected(frames.list(kEffectsList), [&](Sprite& sword) {
        const bool hit = first_instance_where(frames, kRandomsList, [&](const Sprite& box) {
                             return is_enemy_hit_box(box) && sword.overlaps(box);
                         }) != nullptr;
        if (!hit) return;
        // The sword drops as a low one, straight down at 90 degrees. land_swords then takes it
        // from 2 to 4, which makes it fit for picking up like any other on the floor.
        set_value(sword, kEffectsVariable, kLooseLow);
        set_value(sword, kEffectsMoveDir, 90);
        set_value(sword, kEffectsMoveSpeed, 800);
        set_value(sword, kEffectsAngle, 400);
        call_play_sound_all_effects_randoms(frames, 13, 1, sword.exact_x, 0);
        call_play_sound_all_effects_randoms(frames, 31, 1.2, sword.exact_x, 0);
        call_spawn_randoms_all_effects_randoms(frames, kFrontLayerName, sword.exact_x, sword.exact_y, kSwordSmoke);
    });
}

void sword_on_ground(Frames& frames) {
    each_instance_where(frames, kEffectsList, is_sword, [](Sprite& sword) {
        // Time spent in the ceiling counts too, and the drop does not clear it. A sword that hung
        // there for 50 units can be picked up as soon as it is on the floor.
        if (sword_state(sword) >= kOnFloor) add_value(sword, kEffectsVariable2, sixtieths());
    });
    auto waiting = [](const Sprite& s) {
        return is_sword(s) && sword_state(s) == kOnFloor && value(s, kEffectsVariable2) >= kPickUpAfter;
    };
    if (first_instance_where(frames, kNpcList, is_carver_companion) != nullptr) {
        select_where(frames, kEffectsList, waiting,
                     [&] { select_where(frames, kNpcList, is_carver_companion, [&] { pick_up_sword(frames); }); });
    }
    select_where(frames, kEffectsList, [](const Sprite& s) { return is_sword(s) && sword_state(s) == kInCeiling; },
                 [&] { wait_under_ceiling(frames); });
}

void run_sword_steps(Frames& frames, const Store& w) {
    const bool swords = first_instance_where(frames, kEffectsList, is_sword) != nullptr;
    // The swords come before the streaks because the streaks read the position and the strike flag
    // left by sword_in_machine. Without a main body that step is skipped.
    if (swords && first_main_body(frames) != nullptr) {
        select_where(frames, kEffectsList, is_sword,
                     [&] { select_where(frames, kPartList, is_carver_main_body, [&] { sword_in_machine(frames, w); }); });
    }
    if (first_instance_where(frames, kEffectsList, is_streak) != nullptr) stretch_streaks(frames);
    // kElroSword is what joins the throw to the advance: 1 lets a throw begin, and 0 lets
    // knock_sword_loose work. It falls to 0 when the throw's animation is done and returns to 1
    // after the pick-up.
    if (end_elro_animation(frames, "Throw Sword", kThrowDoneFrame)) w.set(kElroSword, 0);
    if (swords && w.number(kShoves) < kCarverEndShoves) sword_on_ground(frames);
    if (end_elro_animation(frames, "Down Stab", kPickUpDoneFrame)) {
        progress(frames).set(kElroWeapon, 0);
        progress(frames).set(kElroMode, 1);
        w.set(kElroSword, 1);
    }
}

// ---------------------------------------------------------------------------
// The behaviours.

constexpr double kSpinUpAcc = 2400;
constexpr double kSpinUp = 1200;
constexpr double kThrowAt = 70;
constexpr double kReleaseAt = 10;
constexpr double kPushedTo = 3254;
constexpr double kEndX = 3382;
constexpr double kStunEnd = 350;
constexpr int kStunTremble = 5;
constexpr double kRecoilEnd = 170;

// A machine pushed far enough ends the fight.
void end_when_pushed(const Store& w, Sprite& body, bool only_before_end) {
    if (body.exact_x < kPushedTo) return;
    if (only_before_end && w.number(kShoves) >= kCarverEndShoves) return;
    // Raising the count to kCarverEndShoves closes the gates in run_carver_ground_act for the
    // stun, the recoil, the dig and the pick-up. The slide is stopped as well, or lurch would push
    // the body on from its final place.
    w.set(kShoves, kCarverEndShoves);
    w.set(kShoved, 0);
    body.set_x(kEndX);
}

void advance(Frames& frames, const Store& w) {
    w.add(kAdd, sixtieths());
    w.set(kBladesAcc, kSpinUpAcc);
    w.set(kBladeSpeed, kSpinUp);
    if (w.number(kAdd) >= kThrowAt && w.number(kElroSword) == 1 && first_main_body(frames) != nullptr) {
        progress(frames).set(kElroMode, 0);
        select_where(frames, kPartList, is_carver_main_body, [&] { throw_sword(frames, w); });
    }
    // The stuck sword comes out 10 units into the advance. That is well before kThrowAt, but a new
    // throw still waits for kElroSword to be 1 again.
    if (w.number(kAdd) >= kReleaseAt && w.number(kElroSword) == 0) knock_sword_loose(frames, w);
    each_main_body(frames, [&](Sprite& body) { end_when_pushed(w, body, true); });
}

void stunned(Frames& frames, const Store& w) {
    for (StoreKey k : {kBladesAcc, kBladeSpeed, kBlades}) w.set(k, 0);
    w.add(kAdd, sixtieths());
    // Only a stun that is not used runs its full 350 units; a shove within it changes the
    // behaviour and restarts the clock.
    if (w.number(kAdd) >= kStunEnd) {
        w.set(kBehave, kCarverAdvance);
        w.set(kAdd, 0);
    }
    each_instance_where(frames, kPartList, is_carver_blade, [](Sprite& blade) {
        set_value(blade, kCarverPartLateTilt, 0);
        set_value(blade, kCarverPartSpin, random(kStunTremble));
    });
}

void recoil(Frames& frames, const Store& w) {
    if (w.number(kAdd) >= kRecoilEnd) {
        w.set(kBehave, kCarverAdvance);
        w.set(kShoved, 0);
        w.set(kAdd, 0);
    }
    each_main_body(frames, [&](Sprite& body) { end_when_pushed(w, body, false); });
}

// The dig attack: the body tilts back, digs in and straightens.
constexpr double kDigSetUpUntil = 10;
constexpr double kDigInFrom = 60;
constexpr double kDigInUntil = 250;
constexpr double kDiggingFrom = 65;
constexpr double kDigThudUntil = 75;
constexpr double kDigEnd = 270;
constexpr double kTiltBack = 32;
constexpr double kDigIn = -75;
constexpr int kMarkLeft = 64;
constexpr int kMarkAbove = 128;

void turn_heading(Sprite& body, double to, double factor) {
    const auto a = static_cast<float>(value(body, kCarverPartHeading));
    const auto b = static_cast<float>(to);
    // The step is a share of the angle still to go, so the turn slows as it nears its goal. From 0
    // toward 32 with factor 5 and a frame_delta of 1/60, the first step is 32 * 5 / 60, about 2.7
    // degrees.
    set_value(body, kCarverPartHeading,
              rotate_angle_toward(a, b, static_cast<float>(angle_between(a, b) * frame_delta * factor)));
}

void set_up_dig(Frames& frames) {
    // This runs before dig selects the main bodies, so the mark is placed by the first instance of
    // the whole part list, whatever its kind. The list must not be empty.
    const Sprite& f = static_cast<const Sprite&>(*frames.list(kPartList).first_instance());
    spawn_placed_mark(frames, f.exact_x - kMarkLeft, f.exact_y - kMarkAbove, kCarverMarkFrame);
    call_spawn_effects(frames, kFrontLayerName, f.exact_x - kMarkLeft, f.exact_y - kMarkAbove,
                       "AnimFrame,7,#Resize,200,#SubOpacity,600,Filter,255");
    call_play_sound(frames, 42, 1.4, f.exact_x, -2);
}

void dig_effects(Frames& frames, const Store& w) {
    const Sprite& m = first_selected_of(frames, kPartList);
    if (once(frames, LevelMarker::kCarverDigThud, w.number(kAdd) < kDigThudUntil)) {
        call_play_sound_all_object69(frames, 29, 0.7, m.exact_x, 0);
        set_value(camera(frames), kScrollShakeVel, 20);
    }
    const bool blades_up = w.number(kBlades) >= w.number(kBladeSpeed);
    if (every(frames, LevelTimer::kCarverDigSmoke, 0.075)) {
        const int speed = 200 - random(500);
        call_spawn_effects_all_object69(frames, kSpritesLayerName, m.exact_x - 320 + random(240), m.exact_y,
                                        "Animation,Smoke 2,#MoveDir,-90,#MoveSpeed," + int_to_string(speed));
        if (blades_up) {
            const std::string rubble = draw_carver_rubble();
            call_spawn_effects_all_object69(frames, kSpritesLayerName, m.exact_x - 320 + random(240), m.exact_y, rubble);
        }
    }
    // The timer comes first in the test so that it is asked on each pass. A beat that falls while
    // the blades are still slow is dropped, not saved up.
    if (every(frames, LevelTimer::kCarverDigRocks, 0.8) && blades_up) {
        // Gives a direction of -100 or beyond, in the range down to -600; a draw of 3 makes (-1 -
        // 3) * 100 = -400.
        set_global(frames, kGlobalCounter, (-1 - random(5)) * 100);
        call_spawn_effects_all_object69(frames, kFrontLayerName, m.exact_x - 180 - random(64), m.exact_y,
                                        "#Type,12,AnimFrame,4,#Variable4,10,#MoveDir," +
                                            int_to_string(double_to_int(global(frames, kGlobalCounter))) +
                                            ",#Variable,-1050");
        call_play_sound_all_object69(frames, 45, 0.6, m.exact_x - 180, -6);
    }
    // A second helping of time on top of the one dig adds. While the blades differ from their set
    // speed, the clock runs twice as fast from kDiggingFrom on, and the rest of the dig takes half
    // as long.
    if (w.number(kBlades) != w.number(kBladeSpeed)) w.add(kAdd, sixtieths());
}

void dig(Frames& frames, const Store& w) {
    w.add(kAdd, sixtieths());
    if (once(frames, LevelMarker::kCarverDigStart, w.number(kAdd) < kDigSetUpUntil)) set_up_dig(frames);
    // This pull goes on through the whole dig, also against the stronger one toward -75. With a
    // frame_delta of 1/60 the two balance near -54: the first lifts it about 7 degrees to -46.5
    // and the second takes the same 7 back. Changing either factor moves that depth.
    each_main_body(frames, [](Sprite& body) { turn_heading(body, kTiltBack, 5); });
    select_where(frames, kPartList, is_carver_main_body, [&] {
        ObjectList& bodies = frames.list(kPartList);
        const double add = w.number(kAdd);
        if (add >= kDigInFrom && add < kDigInUntil) each_selected(bodies, [](Sprite& b) { turn_heading(b, kDigIn, 15); });
        // kAdd is read afresh here and below, not taken from the copy, because dig_effects may
        // have moved the clock on within this frame.
        if (w.number(kAdd) >= kDiggingFrom) {
            shake_camera(frames, 10);
            dig_effects(frames, w);
        }
        if (w.number(kAdd) >= kDigInUntil) each_selected(bodies, [](Sprite& b) { turn_heading(b, 0, 5); });
    });
    if (w.number(kAdd) >= kDigEnd) {
        w.set(kBehave, kCarverAdvance);
        w.set(kAdd, 0);
    }
}

}  // namespace carver_ground_cpp

void run_carver_ground_act(Frames& frames) {
    using namespace carver_ground_cpp;
    const Store w = working(frames);
    each_instance_where(frames, kPartList, [](const Sprite& p) { return is_carver_kind(p, kCarverOrnament); },
                        [](Sprite& part) { part.destroy(); });
    keep_actors_on_companion(frames);
    if (const Sprite* body = first_main_body(frames); body != nullptr && w.number(kShoves) < kCarverLastShove) {
        follow_machine(frames, *body);
    }
    Sprite& player = player_controller(frames);
    // Undoes the slowdown that shove puts on the player, once the player is out of the flip and
    // not stopped.
    if (value(player, kMotherAir) != kAirborneFlip && value(player, kMotherStop) == 0) set_value(player, kMotherMultiX, 1);
    const double edge = reference_object(frames).exact_x + kLeftEdgeInset;
    // The edge is applied before the machine. If the gap closes to nothing, press_against_machine
    // has the last word and the player is held at the machine's limit.
    if (player_x(frames) < edge) hold_player_at(frames, edge);
    press_against_machine(frames, w);
    if (w.number(kShoved) > 0) {
        w.subtract(kShoved, kShovedBrake * frame_delta);
        lurch(frames, w);
    }
    if (w.number(kShoves) < kCarverEndShoves && w.number(kBehave) != kCarverDigging) {
        w.add(kDigAttack, sixtieths());
        // Stands ahead of the behaviours so that a dig beginning here skips this frame's advance
        // and runs in the dig step below.
        switch_to_dig(w);
    }
    // The advance is tested first. A stun, recoil or dig that ends further down switches back to
    // it too late for this frame, so the advance begins on the next one, with kAdd still at 0.
    if (w.number(kBehave) == kCarverAdvance && w.number(kShoves) < kCarverLastShove) advance(frames, w);
    if (w.number(kBehave) == kCarverStunned && w.number(kShoves) < kCarverEndShoves) {
        w.set(kBlades0, 1);
        stunned(frames, w);
    }
    if (w.number(kBehave) == kCarverRecoil && w.number(kShoves) < kCarverEndShoves) {
        w.set(kBlades0, 1);
        // The recoil's clock is moved here, whereas advance, stunned and dig each move their own.
        // Adding it inside recoil as well would halve the recoil's length.
        w.add(kAdd, sixtieths());
        recoil(frames, w);
    }
    if (w.number(kBehave) == kCarverDigging && w.number(kShoves) < kCarverEndShoves) dig(frames, w);
    // A shove earlier in the frame leaves a debris angle in this global. It is cleared so that
    // only a strike in the sword steps below can set it to 1 and fade the streaks.
    set_global(frames, kGlobalScratch19, 0);
    run_sword_steps(frames, w);
}
