// The grabber fight's root: its start, the move dispatcher with the
// developer keys, and the steps of every tick in their order. The boss is
// its hit body (an NPC of kStrongholdBoss) and its sprite (the
// N_Mendelejev of kMendelejevSprite); a step that concerns the boss runs
// only while both exist, with them selected.
#include <SDL.h>

#include "game/definitions/creators.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/n_mina.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object220.h"
#include "game/definitions/values/robin.h"
#include "game/definitions/values/scroll.h"
#include "game/events/second_stronghold/second_stronghold.h"
#include "input/key_records.h"

namespace grabber_fight_cpp {

// The body, made at the arena's right out of sight, and its values.
constexpr double kBodyX = 1728;
constexpr double kBodyY = 0;
constexpr float kBodyWidth = 22;
constexpr float kBodyHeight = 94;
constexpr double kHealth = 4000;
constexpr double kHealthNoStack = 3100;
// Both health entries are written again by start_grabber_fight when the difficulty is above 0.
constexpr ValueSetting kBodyValues[] = {
    {kNpcType, kStrongholdBoss}, {kNpcEnabled, 0},      {kNpcDeathStyle, 2}, {kNpcDecelerate, 1000},
    {kNpcHealth, kHealth},       {kNpcMaxHealth, kHealth}, {kNpcWidth, kBodyWidth}, {kNpcHeight, kBodyHeight},
    {kNpcDirection, -1},         {kNpcDrop, 0},         {kNpcQuads, 0},
};
// Every kind of hit hurts the boss but the sixth.
constexpr const char* kNoWeakness = "0";
// The difficulty without stack charges, which makes the boss weaker.
constexpr double kNoStackDifficulty = 2;

constexpr double kArenaCentre = 1280;
// The fight's keys, in the order the start makes them.
constexpr StoreNumber kStartKeys[] = {
    {kMeStart, 0},      {kMeTrail, 0},   {kMeCenter, kArenaCentre}, {kMeMove1, 0},      {kMeMove2, 0},
    {kMeMove3, 0},      {kMeMove4, 0},   {kMeMove5, 0},             {kMeMove6, 0},      {kMeIgnited, 0},
    {kMeIgnited2, 1},   {kMeIgniteTime, 0}, {kLeapFromX, 0},        {kLeapFromY, 0},    {kLeapToX, 0},
    {kLeapToY, 0},      {kLeapPeakX, 0}, {kLeapPeakY, 0},           {kLeapProgress, 0}, {kElMove, 0},
    {kElMove2, 0},      {kMeLanding, 0},
};

// The camera's height over the arena.
constexpr double kArenaCameraY = 376;

// The developer keys that start the moves and the behaviour.
constexpr double kFirstMoveKey = 1;
// Lies among the move keys, so run_move_keys has to pick it out before it treats the digit as a
// move.
constexpr double kBehaviourKey = 8;
constexpr double kLastMoveKey = 9;

// The boss's sprite and its trail copies share one object list; the role value is what separates
// them.
bool is_grabber_sprite(const FrameObject& s) { return value(s, kMendelejevRole) == kMendelejevSprite; }
bool is_trail_copy(const FrameObject& s) { return value(s, kMendelejevRole) == kMendelejevTrailCopy; }

// act() with the bosses and the grabber's sprite selected, when both exist.
template <typename Act>
void with_boss(Frames& frames, Act&& act) {
    // The selections are nested, so act() sees both lists narrowed.
    narrow(frames, kNpcList, is_stronghold_boss, [&] { narrow(frames, kMendelejevList, is_grabber_sprite, act); });
}

template <typename Act>
void with_sprite(Frames& frames, Act&& act) {
    narrow(frames, kMendelejevList, is_grabber_sprite, act);
}

void with_effects(Frames& frames, double type, void (*run)(Frames&)) {
    narrow(frames, kEffectsList, value_equals(kEffectsType, type), [&] { run(frames); });
}

bool moving(const Store& w, double move) { return w.number(kMeMove1) == move; }

// With several digits pressed in one tick the highest move wins, because the loop goes upward and
// each one overwrites kMeMove1.
void run_move_keys(Frames& frames) {
    const Store w = working(frames);
    for (double digit = kFirstMoveKey; digit <= kLastMoveKey; ++digit) {
        if (!is_key_pressed('0' + static_cast<int>(digit))) continue;
        if (digit == kBehaviourKey) {
            // The key's presence, not its value, turns the behaviour on: run_grabber_boss_fight
            // asks has(). As the keys are read after that test, the behaviour begins on the next
            // tick.
            w.insert(kMeBehave1, 0);
            continue;
        }
        call_concernb_me_moves_a_all_npc_n_mendelejev(frames);
        w.set(kMeMove1, digit);
    }
}

// With the bosses selected.
void run_developer_keys(Frames& frames) {
    const Store w = working(frames);
    const bool shift = is_key_down(SDLK_LSHIFT);
    if (shift) run_move_keys(frames);
    // Plain N turns the sign round, so 0 stays 0. With shift, 0 and 1 change places, while -1
    // becomes 2 and needs the limit below to end at 1.
    if (is_key_pressed('n')) w.set(kMeIgnited, shift ? 1 - w.number(kMeIgnited) : -w.number(kMeIgnited));
    if (w.number(kMeIgnited) > 1) w.set(kMeIgnited, 1);
    if (w.number(kMeIgnited) < -1) w.set(kMeIgnited, -1);
    // Works for as long as the key is held, placing the boss anew in each tick.
    if (!is_key_down('m')) return;
    ObjectList& bosses = frames.list(kNpcList);
    if (!shift) {
        each_selected(bosses, [&frames](Sprite& boss) { set_value(boss, kNpcX, frames.get_mouse_x()); });
        each_selected(bosses, [&frames](Sprite& boss) { set_value(boss, kNpcY, frames.get_mouse_y()); });
        return;
    }
    const double camera_x = camera(frames).get_x();
    // With shift the boss goes to the wall on the side of the camera it is already on, and faces
    // back. A boss at 1500 with the camera at 1280 goes to the centre plus kGrabberWallReach and
    // gets direction -1.
    each_selected(bosses, [&](Sprite& boss) {
        set_value(boss, kNpcX, w.number(kMeCenter) + kGrabberWallReach * sign_of(boss.get_x() - camera_x));
    });
    each_selected(bosses, [](Sprite& boss) { set_value(boss, kNpcY, kGrabberFloorY); });
    each_selected(bosses, [camera_x](Sprite& boss) { set_value(boss, kNpcDirection, sign_of(camera_x - boss.get_x())); });
}

// Runs in each tick whose move is not the grab, so it must do nothing when nobody is held. The
// offset is cleared only if it is exactly the held one; other offsets are left alone.
void release_grabbed_player(Frames& frames) {
    Sprite& player = player_sprite(frames);
    if (value(player, kRobinOffY) == kHeldOutOfView) set_value(player, kRobinOffY, 0);
    if (first_instance_where(frames, kMinaList, [](const Sprite& mina) { return mina.is_animation("Grabbed"); })) {
        call_release_player_all_npc_n_mina_n_mendelejev(frames);
    }
}

void fade_trail_copies(Frames& frames) {
    narrow(frames, kMendelejevList, is_trail_copy, [&] {
        // The stored opacity is applied before the fading step, so a change that step makes to the
        // value shows on the next tick.
        each_selected(frames.list(kMendelejevList),
                      [](Sprite& copy) { set_opacity_percent(copy, value(copy, kMendelejevOpacity)); });
        fade_grabber_trail_copies(frames);
    });
}

void lock_camera(Frames& frames) {
    const Store w = working(frames);
    // Cuts the scroll value to a whole number, and only where the key exists, so that none is
    // created here.
    if (w.has(kMeScroll)) w.set(kMeScroll, static_cast<double>(double_to_int(w.number(kMeScroll))));
    if (hold_concernb_camera(frames)) set_value(camera(frames), kScrollSlideY, kArenaCameraY);
}

}  // namespace grabber_fight_cpp

// Makes body, sprite and keys, then prepares the floor platforms. The keys must be in the store
// before the platforms are handled, as the arena's centre is read back from there.
void start_grabber_fight(Frames& frames) {
    using namespace grabber_fight_cpp;
    Sprite& body = spawn_at(frames, create_NPC, kBodyX, kBodyY, kLayerCollisions);
    apply_values(body, kBodyValues);
    set_string(body, kNpcStrWeaknesses, kNoWeakness);
    set_string(body, kNpcStrWeaknesses, kWeaknessesOpen);
    // The size is set on the object as well as in its values.
    body.set_width(kBodyWidth);
    body.set_height(kBodyHeight);
    Sprite& sprite = spawn_at(frames, create_N_Mendelejev, body.exact_x, body.exact_y, kLayerSprites);
    // Without a Mina object the sprite keeps the place in the drawing order it was created with.
    if (FrameObject* mina = frames.list(kMinaList).first_instance()) sprite.move_behind(*mina);
    sprite.flags |= FrameObject::kEffectOff;
    const double difficulty = global(frames, kGlobalDifficulty);
    if (difficulty > 0) {
        set_value(body, kNpcHealth, kHealth);
        set_value(body, kNpcMaxHealth, kHealth);
    }
    // Comes after the general case because difficulty 2 passes that test too: it ends with 3100,
    // the others with 4000.
    if (difficulty == kNoStackDifficulty) {
        set_value(body, kNpcHealth, kHealthNoStack);
        set_value(body, kNpcMaxHealth, kHealthNoStack);
    }
    const Store w = working(frames);
    // Inserting kMeStart is also what keeps the fight from being started again on the next tick.
    for (const StoreNumber& key : kStartKeys) w.insert(key.key, key.value);
    const double centre = w.number(kMeCenter);
    each_instance_where(frames, kObject162List, is_grabber_floor, [centre](Sprite& floor) {
        // The slide moves a platform against this sign, so one right of the centre gets 1 and
        // first slides left. The sign turns after each slide, while kGrabberFloorSide keeps the
        // starting side for the moves that look a platform up.
        set_value(floor, kGrabberFloorSlideWay, sign_of(floor.get_x() - centre));
        set_value(floor, kGrabberFloorSide, value(floor, kGrabberFloorSlideWay));
        // The trembling is random round this height and each tick begins from it, so the platform
        // never drifts.
        set_value(floor, kGrabberFloorRestY, floor.get_y());
    });
}

// Each row reads the move afresh: a row that changes it hands over to the
// later rows in the same tick.
void run_grabber_moves(Frames& frames) {
    using namespace grabber_fight_cpp;
    const Store w = working(frames);
    if (global(frames, kGlobalDeveloperMode) == 1) run_developer_keys(frames);
    // The ignite move's clock is advanced here, before the move runs.
    if (moving(w, kGrabberIgniteMove)) {
        w.add(kMeMove2, sixtieths());
        run_grabber_ignite_move(frames);
    }
    // Placed before the grab rows, which choose between grabbing and walking by kMeIgnited.
    update_grabber_burning_state(frames);
    if (moving(w, kGrabberHopMove)) run_grabber_hop_move(frames);
    if (moving(w, kGrabberFlipFireMove)) run_grabber_flip_fire_move(frames);
    if (w.number(kMeIgnited) < kGrabberBurning && moving(w, kGrabberGrabMove)) run_grabber_grab_move(frames);
    // Stands after the grab row, so a grab that ends its move in this tick frees the player in the
    // same tick.
    if (!moving(w, kGrabberGrabMove)) release_grabbed_player(frames);
    if (w.number(kMeIgnited) >= kGrabberBurning && moving(w, kGrabberGrabMove)) run_grabber_burning_walk(frames);
    // Follows both forms of the grab move, burning or not, provided the move is still the grab.
    if (moving(w, kGrabberGrabMove)) run_grabber_return_leap(frames);
    if (moving(w, kGrabberDiveMove)) run_grabber_dive_move(frames);
    if (moving(w, kGrabberWallKickMove)) run_grabber_wall_kick_move(frames);
    if (moving(w, kGrabberKnockdownMove)) run_grabber_knockdown_move(frames);
    if (moving(w, kGrabberCrossLeapMove)) run_grabber_cross_leap_move(frames);
}

// One tick of the fight. The behaviour goes before the moves so that a move it picks can run at
// once, and the effects, platforms and body come after them to work with what the moves have just
// written.
void run_grabber_boss_fight(Frames& frames) {
    using namespace grabber_fight_cpp;
    const Store w = working(frames);
    if (!w.has(kMeStart)) start_grabber_fight(frames);
    if (!w.has(kMeDeath)) {
        with_boss(frames, [&] {
            if (w.has(kMeBehave1)) update_grabber_behaviour(frames);
        });
    }
    // The death key is asked again and the bosses selected afresh, since the behaviour step may
    // have changed either.
    if (!w.has(kMeDeath)) with_boss(frames, [&] { run_grabber_moves(frames); });
    if (w.number(kMeFollowFloor) > 0) follow_grabber_floor_target(frames);
    with_effects(frames, kShotgunShotEffect, mark_effects_touching_grabber);
    narrow(frames, kEffectsList, value_equals(kEffectsType, kGrabberFireBombEffect), [&] {
        // Each puff takes 1.5 off this clock. Gaining 1 a tick from 0, it goes 1 to -0.5, 0.5 to
        // -1, 0 to -1.5, then -0.5 without a puff: two puffs in three ticks.
        each_selected(frames.list(kEffectsList), [](Sprite& bomb) { add_value(bomb, kEffectsVariable3, sixtieths()); });
        update_grabber_fire_bombs(frames);
    });
    // Larger y is lower, so this selects fireballs that have come down to ledge height. With the
    // centre at 1280 they rest only at x from 960 up to 1088 and from 1472 up to 1600.
    narrow(
        frames, kEffectsList,
        [](const Sprite& e) { return value(e, kEffectsType) == kMassFireballEffect && e.get_y() >= kGrabberLedgeY; },
        [&] { rest_grabber_fireballs_on_ledges(frames); });
    with_effects(frames, kGrabberFireSpotEffect, move_grabber_fire_spots);
    narrow(frames, kObject162List, is_grabber_floor, [&] {
        // 0 means the platforms are idle; the end of a slide sets it back to 0.
        if (w.number(kElMove) > 0) run_grabber_floor_cycle(frames);
    });
    // Not tied to the death key, so the body is still updated during the defeat as long as it and
    // the sprite exist.
    with_boss(frames, [&] { update_grabber_body(frames); });
    with_sprite(frames, [&] { update_grabber_landing_animation(frames); });
    // The moves switch the trail through this key; the dive sets it to 1 as it starts.
    if (w.number(kMeTrail) == 1) with_sprite(frames, [&] { spawn_grabber_trail_copy(frames); });
    fade_trail_copies(frames);
    narrow(frames, kHudItemList, is_boss_bar_item, [&] { update_grabber_health_bar(frames); });
    // The defeat needs only the sprite, so it goes on even when the body is gone.
    if (w.has(kMeDeath)) with_sprite(frames, [&] { run_grabber_defeat(frames); });
    lock_camera(frames);
}
