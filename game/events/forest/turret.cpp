// The forest's turret (enemy type 31), its body (Object61) and its block
// (Object246): a fixed gun that fires on the times its "data" schedules, in
// the way its barrel points, with a muzzle burst; when it dies it loses its
// block and leaves debris.
#include <string>

#include "game/definitions/values/object246.h"
#include "game/definitions/values/object61.h"
#include "game/events/forest/forest_enemies.h"

namespace turret_cpp {

using namespace forest_enemies;

// One record serves both ends of the body's life: set_up_turret passes it to make_body and
// place_turret_body passes it to end_body, so a change here affects creation and death together.
constexpr BodyKind kTurretBody{kTurretBodyList, create_object_61, kLayerSprites, BodyEnd::kDyingShake, kLayerFront,
                               false};

constexpr const char* kTurretWeaknesses = "0,0,0,1,1,1,0,1,1,1";
constexpr const char* kTurretWeakMulti = "0,0,0,-0.75";
constexpr ValueSetting kTurretSetUp[] = {
    {kNpcWidth, 72},     {kNpcHeight, 72}, {kNpcMaxHealth, 60},  {kNpcHealth, 60},  {kNpcQuads, 4},
    {kNpcVulnerable, 1}, {kNpcSeeMe, 0},   {kNpcDeathStyle, 1},  {kNpcUsurper, 1},
};
constexpr float kTurretSize = 72;
constexpr float kBlockSize = 54;
constexpr double kShotSpeed = 300;  // when its "data" gives none
// The barrel's offset by the turret's "variable".
constexpr double kBarrels[] = {0, 315, 270};
// Its frames: resting, the first of the firing, and the way back.
constexpr int kRestFrame = 1;
// The firing run starts by forcing frame 2 and letting the animation play on; when it arrives at
// frame 5, fire puts the body back on frame 1.
constexpr int kFireFrame = 2;
constexpr int kBackFrame = 5;
// The muzzle burst: four puffs a quarter turn apart from 45 degrees.
constexpr double kFirstPuff = 45;
constexpr double kPuffTurn = 90;
// The first-sight explosion, 40 units after it is first on screen.
constexpr double kFirstSightAt = 40;
constexpr double kFirstSightDone = 100;

// Splits the turret over three objects: the NPC keeps health and weaknesses, the body keeps the
// schedule, shot speed and barrel, and the block is tied to the NPC by id. Tokens 2, 3 and 4 of
// "data" give the cycle length, the firing times and the shot speed. They are read through a
// reference, before the NPC's own strings are written at the end.
void set_up_turret(Frames& frames, Sprite& npc) {
    const std::string& data = string(npc, kNpcStrData);
    Sprite& body = make_body(frames, kTurretBody, npc);
    body.move_to_back();
    set_value(body, kTurretCycle, string_to_int(get_token_default(data, 2)));
    set_value(body, kTurretNextTime, 1);
    body.force_frame(kRestFrame);
    set_string(body, kTurretStrTimes, get_token_default(data, 3));
    set_value(body, kTurretShotSpeed, string_to_int(get_token_default(data, 4)));
    if (value(body, kTurretShotSpeed) == 0) set_value(body, kTurretShotSpeed, kShotSpeed);
    // The sign comes from the direction: an image 36 wide gives a width of 72 for direction 1 and
    // -72 for direction -1.
    set_width(body, body.get_image_width() * 2.0 * value(npc, kNpcDirection));
    const double variable = value(npc, kNpcVariable);
    // Variable 0, 1 or 2 picks 0, 315 or 270 degrees. With another value nothing is written and
    // the barrel keeps what the new body had.
    for (int k = 0; k < 3; ++k) {
        if (variable == k) set_value(body, kTurretBarrel, kBarrels[k]);
    }
    // Half the block's size, 27, is taken off the centre because the spawn position is meant as
    // its top left corner. The centre is read before the NPC is resized to 72 below, so moving
    // this step could shift the block.
    Sprite& block = spawn_at(frames, create_object_246, box_centre_x(npc) - kBlockSize / 2,
                             box_centre_y(npc) - kBlockSize / 2, kLayerCollisions);
    // place_turret_body finds the block through this id when the turret dies; without it the block
    // would outlast its turret.
    set_value(block, kSolidBlockOwner, value(npc, kNpcId));
    block.set_width(kBlockSize);
    block.set_height(kBlockSize);
    apply_values(npc, kTurretSetUp);
    npc.set_width(kTurretSize);
    npc.set_height(kTurretSize);
    set_string(npc, kNpcStrWeaknesses, kTurretWeaknesses);
    set_string(npc, kNpcStrWeakMulti, kTurretWeakMulti);
}

// The clock and its schedule: the list starts over with each cycle, and a
// firing time the clock has passed asks for a shot.
void keep_schedule(Sprite& body) {
    // With a cycle of 120 and times "30+60", the clock asks for a shot at 30 and at 60. The next
    // index is then 3, past the two entries, so nothing more is due until the clock reaches 120
    // and the index goes back to 1.
    add_value(body, kTurretClock, sixtieths());
    if (value(body, kTurretClock) >= value(body, kTurretCycle)) {
        // Subtracting the cycle instead of zeroing the clock keeps the overshoot: 120.5 becomes
        // 0.5, so long runs do not drift.
        add_value(body, kTurretClock, -value(body, kTurretCycle));
        set_value(body, kTurretNextTime, 1);
    }
    const std::string& times = string(body, kTurretStrTimes);
    const double next = value(body, kTurretNextTime);
    const int t = string_to_int(get_token(times, double_to_int(next), "+"));
    // The index counts from 1, and the count test stops a finished list from firing. One entry at
    // most is used up per tick, so two times passed together give shots on successive ticks.
    if (value(body, kTurretClock) >= t && next <= count_tokens(times, "+")) {
        add_value(body, kTurretNextTime, 1);
        set_value(body, kTurretFire, 1);
    }
}

// Sends one shot per listed turret from the body's image point 0, then the burst. A turret facing
// left mirrors the angle: with the body at 0 and the barrel at 315, direction 1 shoots at 315 and
// direction -1 at 180 - 315 = -135, which is the same as 225. The caller must set kGlobalCounter
// to the first puff's angle beforehand.
void shoot(Frames& frames, Sprite& body, const std::vector<Sprite*>& turrets) {
    const double x = body.get_image_point_x(0);
    const double y = body.get_image_point_y(0);
    const double aim = static_cast<double>(body.get_angle()) + value(body, kTurretBarrel);
    const std::string speed = ",#MoveSpeed," + number_to_string(value(body, kTurretShotSpeed));
    for (const Sprite* npc : turrets) {
        if (value(*npc, kNpcDirection) != 1) continue;
        call_spawn_effects_all_npc(frames, "Sprites", x, y,
                                   "#Type,53,#MoveDir," + number_to_string(aim) + speed +
                                       ",Animation,Default2,AnimFrame,58,Back");
    }
    for (const Sprite* npc : turrets) {
        if (value(*npc, kNpcDirection) != -1) continue;
        call_spawn_effects_all_npc(frames, "Sprites", x, y,
                                   "#Type,53,#MoveDir," + number_to_string(180 - aim) + speed +
                                       ",Animation,Default2,AnimFrame,58,Back");
    }
    // The shared counter carries the angle from puff to puff: starting from 45 it gives 45, 135,
    // 225 and 315, and is left at 405.
    for (int k = 0; k < 4; ++k) {
        call_spawn_effects_all_npc(frames, "Sprites", x, y,
                                   "Animation,Explosion 1,#SlowDown,1200,#MoveSpeed,250,#MoveDir," +
                                       number_to_string(global(frames, kGlobalCounter)));
        add_global(frames, kGlobalCounter, kPuffTurn);
    }
    call_spawn_effects_all_npc(frames, "Sprites", x, y, "Animation,Explosion 3");
}

void fire(Frames& frames, Sprite& body) {
    if (body.get_frame() == kRestFrame) body.force_frame(kRestFrame);
    // The schedule runs before the on-screen test, so a turret out of view keeps its rhythm.
    keep_schedule(body);
    const std::vector<Sprite*> seen =
        selected_where(frames.list(kNpcList), [](const Sprite& npc) { return value(npc, kNpcOnScreen) == 1; });
    if (value(body, kTurretFire) == 1) {
        if (!seen.empty()) {
            call_play_sound_all_npc(frames, 45, (1100 + random(201)) / 1000.0, seen.front()->exact_x, -6);
            set_global(frames, kGlobalCounter, kFirstPuff);
            shoot(frames, body, seen);
        }
        // The request is cleared even when no turret was in view, so a shot due off screen is
        // dropped and not saved up for the moment the turret appears. The firing animation plays
        // either way.
        set_value(body, kTurretFire, 0);
        body.force_frame(kFireFrame);
        body.resume_animation();
    }
    if (body.get_frame() == kBackFrame) body.force_frame(kRestFrame);
    if (seen.empty()) return;
    // One field holds the whole first-sight state: 0 is not yet seen, 1 up to 40 is counting, 100
    // is done. The early return above means it counts only while a turret is in view.
    if (value(body, kTurretFirstSight) == 0) set_value(body, kTurretFirstSight, 1);
    const double sight = value(body, kTurretFirstSight);
    if (sight > 0 && sight < kFirstSightDone) add_value(body, kTurretFirstSight, sixtieths());
    if (value(body, kTurretFirstSight) >= kFirstSightAt && value(body, kTurretFirstSight) < kFirstSightDone) {
        // Jumping from 40 straight to 100 puts the field outside both range tests, so the
        // explosion happens once.
        set_value(body, kTurretFirstSight, kFirstSightDone);
        call_spawn_explosion_all_npc(frames, box_centre_x(*seen.front()), box_centre_y(*seen.front()));
    }
}

// A dying turret's blocks go with it: `blocks` finds them, the block list
// by kSolidBlockOwner.
void place_turret_body(Frames& frames, Sprite& body, const Sprite& npc, SelectingByValue& blocks) {
    place_on_owner(body, npc);
    // Worked out again on each call, since the frame chosen in fire may have another image width
    // and the NPC may have turned.
    set_width(body, body.get_image_width() * 2.0 * value(npc, kNpcDirection));
    body.set_angle(npc.get_angle());
    if (end_body(frames, kTurretBody, body, npc)) {
        blocks.select(value(body, kEnemyBodyNpcId),
                      [&] { each_selected<FrameObject>(frames.list(kSolidBlockList), [](FrameObject& block) { block.destroy(); }); });
        // A true result from end_body does not by itself mean that the body is gone, so the debris
        // waits for its actual destruction.
        if (is_destroyed(body)) {
            call_spawn_randoms_all_npc(frames, "Front", box_centre_x(npc), box_centre_y(npc),
                                       "#Value2,1,#Value3,-90,#Value4,200,#Value5,128,#Value8,100,#Value9,-90,#Value11,0");
        }
    }
    // The direction takes the barrel offset alone, while shoot adds that offset to the body's
    // angle.
    body.set_direction(static_cast<float>(value(body, kTurretBarrel)));
}

}  // namespace turret_cpp

void update_enemy_type_31(Frames& frames) {
    using namespace turret_cpp;
    // Without this level flag even the set-up is skipped, so marked turrets stay as they were
    // placed.
    if (!flag(frames, LevelFlag::kShockwoodTurrets)) return;
    set_up_marked_enemies(frames, [&](Sprite& npc) { set_up_turret(frames, npc); });
    each_body_with_living_npc(frames, kTurretBodyList, [&](Sprite& body, const Sprite&) { fire(frames, body); });
    // Made after the set-up pass, which is where the blocks come from, and shared by the bodies
    // placed below. That last pass does not ask for a living NPC, because it is the one that
    // handles death.
    SelectingByValue blocks(frames, kSolidBlockList, kSolidBlockOwner);
    each_body_with_npc(frames, kTurretBodyList, kEnemyBodyNpcId,
                       [&](Sprite& body, const Sprite& npc) { place_turret_body(frames, body, npc, blocks); });
}
