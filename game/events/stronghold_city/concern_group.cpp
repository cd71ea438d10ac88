// The concern's group: the groups of its four enemy kinds, then its phase
// enemy and its black boss fight, which a room's start switches off, and
// the fight's developer keys.
#include "game/events/stronghold_city/black_fight.h"
#include "game/events/stronghold_city/stronghold_city.h"
#include "game/events/vocabulary/area_groups.h"
#include "input/key_records.h"

namespace concern_group_cpp {

constexpr GatedGroup kEnemyGroups[] = {
    {LevelFlag::kConcernRushers, run_concern_rushers},
    {LevelFlag::kConcernShooters, run_concern_shooters},
    {LevelFlag::kConcernThrowers, run_concern_throwers},
    {LevelFlag::kConcernGrenadiers, run_concern_grenadiers},
};

// Neither "black_start" nor "black_death": the fight has not started.
void start_black_fight_when_new(Frames& frames) {
    const Store w = working(frames);
    if (w.has(kBlackStart) || w.has(kBlackDeath)) return;
    w.insert(kBlackStart, 0);
    start_black_boss_fight(frames);
}

void choose_black_mode(Frames& frames, double mode) { working(frames).set(kBlackMode, mode); }
// A move from its start.
void restart_black_mode(Frames& frames, double mode) {
    choose_black_mode(frames, mode);
    working(frames).set(kBlackCount, 0);
}

void stop_black_boss(Frames& frames) {
    choose_black_mode(frames, kBlackModeNone);
    each_instance(frames, kNpcList, [](Sprite& npc) { set_value(npc, kNpcMoving, 0); });
    restart_black_sprites(frames, "Default");
}

void kill_black_boss(Frames& frames) {
    narrow_each(frames, kNpcList, is_black_boss, [](Sprite& boss) { set_value(boss, kNpcHealth, 0); });
}

// Tested in this order; every key pressed in the tick acts, so a later one
// wins for the move.
struct DeveloperKey {
    int key;
    void (*act)(Frames&);
};
constexpr DeveloperKey kDeveloperKeys[] = {
    {'m', [](Frames& f) { choose_black_mode(f, kBlackModeLeap); set_black_move_target(f); }},
    {'b', [](Frames& f) { choose_black_mode(f, kBlackModeCharge); working(f).set(kBlackRunThing, 1); }},
    {'j', [](Frames& f) { restart_black_mode(f, kBlackModePunch); }},
    {'h', [](Frames& f) { restart_black_mode(f, kBlackModeLeapShot); }},
    {'g', [](Frames& f) { restart_black_mode(f, kBlackModeGrab); }},
    {'k', stop_black_boss},
    {'t', kill_black_boss},
    {'l', [](Frames& f) { restart_black_mode(f, kBlackModeJumpSlam); }},
    {'i', [](Frames& f) { restart_black_mode(f, kBlackModeEliteBall); }},
    {'u', [](Frames& f) { working(f).insert(kBlackBehave, 0); }},
};

void run_black_fight_block(Frames& frames) {
    const Store w = working(frames);
    if (w.has(kBlackStart)) run_black_boss_fight(frames);
    if (w.has(kBlackDeath)) run_black_defeat(frames);
    start_black_fight_when_new(frames);
    if (global(frames, kGlobalDeveloperMode) != 1) return;
    for (const DeveloperKey& key : kDeveloperKeys) {
        if (is_key_pressed(key.key)) key.act(frames);
    }
}

constexpr GatedGroup kSetPieces[] = {
    {LevelFlag::kConcernPhaseEnemy, run_concern_phase_enemy},
    {LevelFlag::kConcernBlackFight, run_black_fight_block},
};

}  // namespace concern_group_cpp

void run_concern_encounters(Frames& frames) {
    using namespace concern_group_cpp;
    run_gated_groups(frames, kEnemyGroups);
    switch_off_on_room_entry(frames, kSetPieces);
    run_gated_groups(frames, kSetPieces);
}
