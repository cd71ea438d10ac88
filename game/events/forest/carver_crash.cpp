// The carver beaten on its circle: the freeze and the last lap, its
// explosions, the leap off the track, the crash through the wall, the
// parts laid on the ground line and the start of the ground stage; then
// the wreck on the ground, settling, swaying, smoking and swinging its
// hands ever more slowly.
#include <string>

#include "audio/audio_manager.h"
#include "game/definitions/creators.h"
#include "game/definitions/values/demo.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/n_elro2.h"
#include "game/definitions/values/npc.h"
#include "game/definitions/values/object11.h"
#include "game/definitions/values/object117.h"
#include "game/definitions/values/object69.h"
#include "game/definitions/values/object89.h"
#include "game/definitions/values/robin.h"
#include "game/definitions/values/scroll.h"
#include "game/events/forest/forest.h"
#include "game/events/level/call_thunks.h"
#include "game/events/level/routines.h"
#include "game/events/vocabulary/story_steps.h"
#include "game/events/vocabulary/vocabulary.h"

namespace carver_crash_cpp {

// ---------------------------------------------------------------------------
// The acts after the defeat: the last lap, the crash, the explosions'
// end, the ground stage's start.
constexpr double kLastLapAct = 501;
constexpr double kDustFrom = 510;
constexpr double kBounceFrom = 515;
constexpr double kBounceTo = 525;
constexpr double kLandingFrom = 560;
constexpr double kShootingUntil = 570;
constexpr double kWallFrom = 570;
constexpr double kWallTo = 620;
constexpr double kDustTo = 605;
constexpr double kBlastsUntil = 660;
constexpr double kGroanTo = 670;
constexpr double kGroundStageAt = 780;

// The last lap leaves the track this many degrees before its end.
constexpr double kLeaveWithin = 30;
constexpr double kFinalTurn = 360;

// The full-screen flash of the defeat and of the leap, as the view's size.
constexpr const char* kDefeatFlash =
    "AnimFrame,23,#Type,16,Opacity,60,#Opacity,60,#SubOpacity,150,Width,1280,Height,720";
constexpr const char* kLeapFlash =
    "AnimFrame,23,#Type,16,Opacity,60,#Opacity,60,#SubOpacity,300,Width,1280,Height,720";
constexpr double kDefeatHitPause = 40;

// The explosions of the last lap on their channel.
constexpr int kBlastChannel = 4;
constexpr int kBlastSound = 27;
constexpr double kBlastRatio = 1.4;
constexpr double kBlastDb = -14;
constexpr double kBlastScatter = 130;
constexpr int kBlastSpread = 261;

// Where the player and the bystander are put, and the bystander's id; a
// bystander further left than this has not come into the arena.
constexpr double kPlayerSafeX = 1990;
constexpr double kArenaFloorY = 2064;
constexpr double kBystanderX = 1894;
constexpr double kBystanderOutside = 120;
// The view with its margin: from 32 left of and above its corner to 1312
// right of and 836 below it.
constexpr double kViewMargin = 32;
constexpr double kViewRight = 1312;
constexpr double kViewBottom = 836;

// The shock waves where the carver leaves the track.
constexpr double kShockWaveXs[] = {1920, 1808, 2032};
constexpr const char* kShockWave = "#Value2,1,#Value3,-90,#Value4,400,#Value5,212";
constexpr int kEngineChannel = 0;

// The crash: the main body shoots along its heading (5 degrees lower),
// bounces back off the wall, and the loose parts fall.
constexpr double kShootSpeed = 1200;
constexpr double kBounceSpeed = 800;
constexpr float kHeadingDip = 5;
constexpr double kDebrisFall = 200;
constexpr int kDebrisSpreadX = 300;
constexpr double kDebrisLift = -300;
constexpr int kDebrisSpreadY = 300;

// The wall the carver breaks through.
constexpr int kWallX = 1728;
constexpr int kWallY = 2064;

// The wreck's rest: the main body on the ground line, its frame, its sway;
// the hands' reach and swing speed.
constexpr double kWreckX = 2054;
constexpr double kGroundLineY = 2782;
constexpr int kWreckFrame = 11;
constexpr double kWreckSway = 30;
constexpr double kWreckHandReach = 400;
constexpr double kWreckHandSwing = 800;

// The dust where the carver left the track.
constexpr double kDustCentreX = 1920;
constexpr int kDustSpread = 256;
constexpr const char* kDust = "Animation,Smoke 2,#MoveDir,-90,#MoveSpeed,";

// The landing: the player comes down below this y in the flip; the floor
// across the broken wall; the bystander on the lower floor.
constexpr double kLandingBelow = 2164;
constexpr double kLedgeFloorX = 1728;
constexpr double kLedgeFloorY = 2400;
constexpr double kLedgeFloorWidth = 384;
constexpr double kLedgeFloorHeight = 64;
constexpr double kBystanderFloorY = 2784;
constexpr const char* kGroundSong = "machines,4,1,0,0";

// The ground stage's carver NPC.
constexpr double kGroundCarverHealth = 1200;
constexpr const char* kGroundCarverWeaknesses = "-1,-1,-1,-1,-1,-1,0,-1,-1,-1";
constexpr double kGroundStageAdd = -60;

bool is_body_on_circle(const FrameObject& part) { return value(part, kCarverPartV) == 1; }
bool is_wall(const FrameObject& wall) { return wall.x == kWallX && wall.y == kWallY; }

void each_part(Frames& frames, bool (*keep)(const FrameObject&), auto&& fn) {
    each_instance_where(frames, kPartList, keep, fn);
}
void each_bystander(Frames& frames, auto&& fn) { each_instance_where(frames, kDemoList, is_carver_companion_actor, fn); }

void put_player(Frames& frames, double x, double y) {
    Sprite& player = player_controller(frames);
    player.set_position(x, y);
    set_value(player, kMotherX, x);
    set_value(player, kMotherY, y);
}

void set_actor_animation(Sprite& actor, const char* animation, double start) {
    set_string(actor, kDemoStrAnimation, animation);
    set_value(actor, kDemoNextAnim, 0);
    set_value(actor, kDemoAnimStart, start);
}

// ---------------------------------------------------------------------------
// The set-up at the defeat: the behaviour keys start over ("speed" kept)
// with the drive of the last lap and the blades made ready; the flash and
// the freeze; the launched creatures gone.

void freeze_for_last_lap(Frames& frames, const Store& w) {
    const Sprite& view = reference_object(frames);
    call_spawn_effects(frames, kTextLayerName, view.exact_x, view.exact_y, kDefeatFlash);
    call_play_sound(frames, 78, 0.8, 0, 0);
    set_global(frames, kGlobalHitPause, kDefeatHitPause);
    take_control(frames);
    Sprite& ref = reference_object(frames);
    set_value(ref, kReferenceCameraHeld, 1);
    set_string(ref, kReferenceStrSongRequest, "");
    w.set(kHurtYou, 0);
    Sprite& sprite = player_sprite(frames);
    set_value(sprite, kRobinIdle, 0);
    restart_animation(sprite, "Idle");
    set_value(player_controller(frames), kMotherCutscene, 1);
    each_instance(frames, kRacerBodyList,
                  [&](Sprite& body) { story_steps::destroy_creature_with_body(frames, body, kEnemyBodyNpcId); });
}

constexpr StoreNumber kLastLapKeys[] = {
    {kBehave, 1},         {kSpeedTo, -18}, {kBladesAcc, 400},          {kBladeSpeed, 1200},
    {kBlades, 0},         {kBlades0, 1},   {kBladesHitable, kBladesReady}, {kAct, kLastLapAct},
};

void set_up_last_lap(Frames& frames, const Store& w) {
    set_global(frames, kGlobalScratch19, w.number(kSpeedKey));
    call_reset_shockwood_behaviour(frames);
    w.set(kSpeedKey, global(frames, kGlobalScratch19));
    for (const StoreNumber& k : kLastLapKeys) w.set(k.key, k.value);
    w.remove(kWayFast);
    progress(frames).set_text(kParty, "");
    freeze_for_last_lap(frames, w);
}

// Every 0.1 s of the last lap: a shake, a blast on the explosions' channel
// and one explosion over each part of the body (the speed drawn first,
// then the y offset, then the x offset).
void explode_on_last_lap(Frames& frames) {
    if (!every(frames, LevelTimer::kCarverLastLapBlasts, 0.1)) return;
    shake_camera(frames, 10);
    play_on_channel(frames, kBlastChannel, kBlastSound, kBlastRatio, kBlastDb);
    each_part(frames, is_body_on_circle, [&](Sprite& part) {
        const int speed = 150 + random(150);
        const double y = part.exact_y - kBlastScatter + random(kBlastSpread);
        const double x = part.exact_x - kBlastScatter + random(kBlastSpread);
        call_spawn_effects_all_object69(frames, kSpritesLayerName, x, y,
                                        "Animation,Explosion 2,#MoveDir,-90,#MoveSpeed," + int_to_string(speed));
    });
}

// ---------------------------------------------------------------------------
// Leaving the track.

bool player_in_view(Frames& frames) {
    const Sprite& view = reference_object(frames);
    const double x = player_x(frames);
    const double y = player_y(frames);
    return x >= view.exact_x - kViewMargin && x < view.exact_x + kViewRight && y >= view.exact_y - kViewMargin &&
           y < view.exact_y + kViewBottom;
}

// A player out of view is brought back to the arena's floor, and a
// bystander that has not come in is put beside it, scared.
void keep_player_in_view(Frames& frames) {
    set_global(frames, kGlobalCounter, 0);
    if (player_in_view(frames)) {
        set_global(frames, kGlobalCounter, 1);
        return;
    }
    put_player(frames, kPlayerSafeX, kArenaFloorY);
    set_value(player_controller(frames), kMotherDirection, -1);
    each_bystander(frames, [](Sprite& actor) {
        if (actor.exact_x >= kBystanderOutside) return;
        actor.set_position(kBystanderX, kArenaFloorY);
        set_actor_animation(actor, "Scared", 0);
        set_value(actor, kDemoDirection, -1);
    });
}

bool in_arrival_window(const Store& w) {
    return w.number(kBehave) == 1 && w.number(kAdd) != 0 && w.number(kAngleGo3) > 0 &&
           w.number(kAngleGo3) <= kLeaveWithin;
}

// The wheel parts fly off (the x velocity drawn first); their links vanish.
void throw_wheels(Frames& frames) {
    each_part(frames, is_carver_wheel_part, [](Sprite& part) {
        if (value(part, kCarverPartRole) == kCarverPlaced) {
            set_value(part, kCarverDebrisSpeedX, random(kDebrisSpreadX) - kDebrisSpreadX / 2);
            set_value(part, kCarverDebrisSpeedY, kDebrisLift - random(kDebrisSpreadY));
        } else if (value(part, kCarverPartRole) == kCarverWheelLink) {
            part.destroy();
        }
    });
}

void leave_track(Frames& frames, const Store& w) {
    w.set(kAct, kCarverCrashAct);
    w.set(kCircle, 0);
    call_reset_shockwood_behaviour(frames);
    call_play_sound(frames, 29, 0.65, 0, -4);
    call_play_sound(frames, 27, 0.75, 0, -5);
    for (double x : kShockWaveXs) call_spawn_randoms(frames, kBackLayerName, x, kArenaFloorY, kShockWave);
    const Sprite& view = reference_object(frames);
    call_spawn_effects(frames, kTextLayerName, view.exact_x, view.exact_y, kLeapFlash);
    AudioManager::pause_channel(kEngineChannel);
    restart_animation(player_sprite(frames), "Balance");
    Sprite& cam = camera(frames);
    shake_camera(frames, 50, 30);
    set_value(cam, kScrollSkipRoom, 0);
    set_value(cam, kScrollNotFollowPlayer, 0);
    set_value(player_controller(frames), kMotherStayRoom, 0);
    set_value(reference_object(frames), kReferenceCameraHeld, 0);
    put_player(frames, kPlayerSafeX, kArenaFloorY);
    each_bystander(frames, [](Sprite& actor) { actor.set_position(kBystanderX, kArenaFloorY); });
    throw_wheels(frames);
}

// ---------------------------------------------------------------------------
// The crash.

void move_along(Sprite& part, float heading, double speed) {
    const double d = speed * frame_delta;
    part.set_position(part.exact_x + d * cos_degrees(heading), part.exact_y + d * sin_degrees(heading));
}

void break_wall(Frames& frames, const Store& w) {
    const bool broke = select_each_where<FrameObject>(frames, kObstacleList, is_wall, [](FrameObject& wall) { wall.destroy(); });
    if (!broke) return;
    for (StoreKey k : {kBlades, kBladeSpeed, kBladesAcc}) w.set(k, 0);
    w.set(kBladesHitable, kBladesReady);
    w.set(kBlades0, 1);
    call_play_sound_all_object89(frames, 18, 1.3, player_x(frames), -4);
    restart_animation(player_sprite(frames), "Flip");
    call_play_sound_all_object89(frames, 27, 0.85, 0, -6);
    shake_camera(frames, 40, 30);
    each_bystander(frames, [](Sprite& actor) {
        set_value(actor, kDemoFallSpeed, 1000);
        set_value(actor, kDemoDirection, 1);
        set_value(actor, kDemoGravity, 200);
        set_actor_animation(actor, "Sit", 4);
        set_value(actor, kDemoAnimEnd, 4);
    });
}

// The wreck mirrored and laid on the ground line.
void come_to_rest(Frames& frames, const Store& w) {
    each_instance(frames, kPartList, [](Sprite& part) { set_width(part, -part.get_scaled_width()); });
    const bool body = select_each_where(frames, kPartList, is_carver_main_body, [](Sprite& main) {
        main.set_position(kWreckX, kGroundLineY);
        set_value(main, kCarverPartHeading, 0);
        main.set_angle(0);
        set_value(main, kCarverBodySwayPhase, 0);
        set_value(main, kCarverBodySway, kWreckSway);
        main.force_frame(kWreckFrame);
    });
    if (body) w.set(kBehave, -1);
    each_part(frames, is_carver_hand, [](Sprite& hand) {
        set_value(hand, kCarverHandReach, kWreckHandReach);
        set_value(hand, kCarverHandSwingSpeed, kWreckHandSwing);
        set_value(hand, kCarverPartTurnRate, 1);
    });
    each_part(frames, is_carver_blade, [](Sprite& blade) {
        set_value(blade, kCarverPartHeading, 0);
        set_value(blade, kCarverPartTilt, 0);
    });
}

// The x of the dust: the second random term drawn first.
double dust_x() {
    const int back = random(kDustSpread);
    return kDustCentreX + random(kDustSpread) - back;
}

void raise_dust(Frames& frames) {
    const int speed = 100 + random(300);
    call_spawn_effects(frames, kBackLayerName, dust_x(), kArenaFloorY, kDust + int_to_string(speed));
    const std::string rubble = draw_carver_rubble();
    call_spawn_effects(frames, kBackLayerName, dust_x(), kArenaFloorY, rubble);
}

void crash(Frames& frames, const Store& w) {
    const double act = w.number(kAct);
    if (act < kShootingUntil) {
        each_part(frames, is_carver_main_body,
                  [](Sprite& main) { move_along(main, main.get_angle() + kHeadingDip, kShootSpeed); });
    }
    if (act >= kBounceFrom && act < kBounceTo) {
        each_part(frames, is_carver_main_body,
                  [](Sprite& main) { move_along(main, main.get_angle() + kHeadingDip - 180.0f, kBounceSpeed); });
    }
    each_part(frames, is_carver_wheel_part, [&](Sprite& part) {
        part.set_position(part.exact_x + value(part, kCarverDebrisSpeedX) * frame_delta,
                          part.exact_y + value(part, kCarverDebrisSpeedY) * frame_delta);
        add_value(part, kCarverDebrisSpeedY, kDebrisFall * frame_delta);
        if (act >= kLandingFrom) part.destroy();
    });
    const bool at_wall = act >= kWallFrom && act < kWallTo;
    if (at_wall) break_wall(frames, w);
    if (once(frames, LevelMarker::kCarverComesToRest, at_wall)) come_to_rest(frames, w);
    if (act >= kDustFrom && act < kDustTo && every(frames, LevelTimer::kCarverCrashDust, 0.05)) raise_dust(frames);
}

// ---------------------------------------------------------------------------
// The landing and the ground stage's start.

void land_player(Frames& frames) {
    Sprite& sprite = player_sprite(frames);
    restart_animation(sprite, "Thump");
    set_value(player_controller(frames), kMotherDirection, 1);
    call_play_sound(frames, 13, 1, player_x(frames), 0);
    Sprite& floor = spawn_at(frames, create_object_246, kLedgeFloorX, kLedgeFloorY, kLayerCollisions);
    set_width(floor, kLedgeFloorWidth);
    set_height(floor, kLedgeFloorHeight);
    call_play_track(frames, 2);
    call_update_music(frames, 2, 1, 0, 0);
    set_string(reference_object(frames), kReferenceStrSongRequest, kGroundSong);
    each_bystander(frames, [](Sprite& actor) {
        set_value(actor, kDemoGravity, 0);
        actor.set_y(kBystanderFloorY);
    });
}

void start_ground_stage(Frames& frames, const Store& w) {
    w.set(kAct, kCarverGroundAct);
    w.set(kAdd, kGroundStageAdd);
    call_reset_player_state(frames);
    call_release_player(frames);
    const Sprite& elro = first_sprite(frames, kElroList);
    Sprite& companion = spawn_at(frames, create_NPC, elro.get_x(), elro.get_y(), kLayerCollisions);
    set_value(companion, kNpcType, kElroAgent);
    Sprite& carver = spawn_at(frames, create_NPC, 0, 0, kLayerCollisions);
    set_value(carver, kNpcType, kCarverNpc);
    set_value(carver, kNpcVulnerable, 1);
    set_value(carver, kNpcHealth, kGroundCarverHealth);
    set_value(carver, kNpcMaxHealth, kGroundCarverHealth);
    set_value(carver, kNpcDrop, 0);
    set_value(carver, kNpcDeathPause, 0);
    set_string(carver, kNpcStrWeaknesses, kGroundCarverWeaknesses);
    set_value(player_controller(frames), kMotherCutscene, 0);
    set_value(reference_object(frames), kReferenceCameraHeld, 1);
    each_bystander(frames, [](Sprite& actor) { set_value(actor, kDemoUid, 0); });
}

void land(Frames& frames, const Store& w) {
    const Sprite& player = player_controller(frames);
    if (value(player, kMotherAir) == 0 && player.exact_y > kLandingBelow && player_sprite(frames).is_animation("Flip")) {
        land_player(frames);
    }
    if (w.number(kAct) >= kGroundStageAt) start_ground_stage(frames, w);
}

// ---------------------------------------------------------------------------
// The wreck on the ground.

constexpr double kSwayRate = 550;      // degrees of phase a second
constexpr double kHeadingLift = 5;
constexpr double kSettleRate = 15;
constexpr double kRestX = 2300;
constexpr double kRestRate = 2;
constexpr double kSwayDecay = 10;      // degrees a second
constexpr double kSwayFloor = 3;
constexpr int kLiftMost = 8;
constexpr double kSmokeLeft = 212;
constexpr int kSmokeSpreadX = 264;
constexpr int kSmokeRise = 224;
constexpr double kHandSwingOffset = 32;
constexpr double kHandReachFloor = 48;
constexpr double kHandSwingFloor = 50;
constexpr double kBladeSwayFactor = 2.5;

void lift(Frames& frames) {
    each_part(frames, is_carver_main_body, [](Sprite& main) { main.set_y(main.exact_y - random(kLiftMost)); });
}

void smoke_from_wreck(Frames& frames, const Sprite& first) {
    const int speed = 50 + random(200);
    const double y = first.exact_y - random(kSmokeRise);
    const double x = first.exact_x - kSmokeLeft + random(kSmokeSpreadX);
    call_spawn_effects_all_object69(frames, kSpritesLayerName, x, y,
                                    "Animation,Smoke 1,#MoveDir,-90,Opacity,60,#MoveSpeed," + int_to_string(speed));
}

void settle_body(Frames& frames, const Store& w) {
    const double behave = w.number(kBehave);
    each_part(frames, is_carver_main_body, [](Sprite& main) {
        add_value(main, kCarverBodySwayPhase, kSwayRate * frame_delta);
        main.set_y(kGroundLineY);
    });
    if (behave != kCarverDigging && behave != kCarverStunned) {
        each_part(frames, is_carver_main_body, [](Sprite& main) {
            set_value(main, kCarverPartHeading,
                      value(main, kCarverBodySway) * sin_degrees(value(main, kCarverBodySwayPhase)) + kHeadingLift);
        });
    }
    if (every(frames, LevelTimer::kCarverWreckLift, 0.4)) lift(frames);
    if (every(frames, LevelTimer::kCarverWreckLiftLate, 0.6)) lift(frames);
    each_part(frames, is_carver_main_body, [](Sprite& main) {
        if (main.exact_y < kGroundLineY) main.set_y(main.exact_y + (kGroundLineY - main.exact_y) * kSettleRate * frame_delta);
        if (main.exact_x < kRestX) main.set_x(main.exact_x + (kRestX - main.exact_x) * kRestRate * frame_delta);
        if (value(main, kCarverBodySwayPhase) > 360) add_value(main, kCarverBodySwayPhase, -360);
        if (value(main, kCarverBodySway) > kSwayFloor) add_value(main, kCarverBodySway, -kSwayDecay * frame_delta);
        if (value(main, kCarverBodySway) < kSwayFloor) set_value(main, kCarverBodySway, kSwayFloor);
    });
    const Sprite& first = *first_instance_where(frames, kPartList, is_carver_main_body);
    if (every(frames, LevelTimer::kCarverWreckSmoke, 0.15)) smoke_from_wreck(frames, first);
    set_global(frames, kGlobalScratch3, value(first, kCarverBodySwayPhase));
    set_global(frames, kGlobalCounter, value(first, kCarverBodySway));
}

// A value above its floor loses itself times the tick (a decay by e a
// second), and never goes below the floor.
void decay_to(Sprite& part, int k, double floor) {
    if (value(part, k) > floor) add_value(part, k, -value(part, k) * frame_delta);
    if (value(part, k) < floor) set_value(part, k, floor);
}

void swing_hands(Frames& frames) {
    each_part(frames, is_carver_hand, [](Sprite& hand) {
        add_value(hand, kCarverHandSwing, value(hand, kCarverHandSwingSpeed) * frame_delta);
        set_value(hand, kCarverPartSpin, kHandSwingOffset * sin_degrees(value(hand, kCarverHandSwing) - 90));
    });
    each_part(frames, is_carver_hand, [](Sprite& hand) {
        if (value(hand, kCarverHandSwing) > 360) add_value(hand, kCarverHandSwing, -360);
        decay_to(hand, kCarverHandReach, kHandReachFloor);
        decay_to(hand, kCarverHandSwingSpeed, kHandSwingFloor);
    });
}

}  // namespace carver_crash_cpp

std::string draw_carver_rubble() {
    const int gravity = -500 - random(1500);
    const int direction = random(1000) - 500;
    return "Animation,Default2,AnimFrame,29,Width*,1.75,Height*,1.75,#Resize,-300,#SubOpacity,800,#Opacity,600,"
           "#Angle,-300,#MoveSpeed,-5000,#MoveDir," +
           int_to_string(direction) + ",#Gravity," + int_to_string(gravity) + ",Filter,16734039";
}

void run_carver_circle_defeat(Frames& frames) {
    using namespace carver_crash_cpp;
    const Store w = working(frames);
    if (w.number(kAct) == kCarverDefeatAct) set_up_last_lap(frames, w);
    const double act = w.number(kAct);
    if (act >= kLastLapAct && act < kBlastsUntil) explode_on_last_lap(frames);
    if (once(frames, LevelMarker::kCarverCrashGroan, act >= kBlastsUntil && act < kGroanTo)) {
        call_play_sound(frames, 29, 0.65, 0, -4);
    }
    if (w.number(kAct) >= kCarverCrashAct) {
        w.add(kAct, sixtieths());
        crash(frames, w);
    }
    if (w.number(kAct) >= kLandingFrom) land(frames, w);
    if (w.number(kAct) >= kLastLapAct && w.number(kAct) < kCarverCrashAct) call_shockwood_place_objects(frames);
    if (w.number(kAct) == kLastLapAct && w.number(kAngleGo3) < kFinalTurn) {
        keep_player_in_view(frames);
        if (in_arrival_window(w)) leave_track(frames, w);
    }
}

void run_carver_ground_phase(Frames& frames) {
    using namespace carver_crash_cpp;
    const Store w = working(frames);
    if (w.number(kBlades0) == 0 && w.number(kAct) < kCarverGroundAct) w.set(kBlades0, 1);
    if (first_instance_where(frames, kPartList, is_carver_main_body) != nullptr) settle_body(frames, w);
    const bool hands = first_instance_where(frames, kPartList, is_carver_hand) != nullptr;
    if (hands && w.number(kBehave) != kCarverStunned && w.number(kShoves) < kCarverLastShove) swing_hands(frames);
    each_part(frames, is_carver_blade, [&](Sprite& blade) {
        set_value(blade, kCarverPartLateTilt,
                  sin_degrees(global(frames, kGlobalScratch3) - 90) * global(frames, kGlobalCounter) * kBladeSwayFactor);
    });
}
