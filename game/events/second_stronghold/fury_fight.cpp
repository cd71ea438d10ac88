// The fury fight, the fourth of the second stronghold and fought twice: its
// root, its start and its move dispatcher. The fury is the stronghold's boss
// NPC with the N_Black2 body that shows it; the second encounter runs while
// the story's "secondfight" is present and differs in its start values.
#include <span>
#include <string>

#include "game/definitions/values/demo.h"
#include "game/definitions/values/n_black2.h"
#include "game/definitions/values/n_royal.h"
#include "game/definitions/values/npc.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object220.h"
#include "game/events/enemies/enemies.h"
#include "game/events/level/call_thunks.h"
#include "game/events/second_stronghold/second_stronghold.h"
#include "game/events/vocabulary/story_steps.h"
#include "game/events/vocabulary/vocabulary.h"

namespace fury_fight_cpp {

constexpr double kHealth = 750;
constexpr double kSecondHealth = 500;
// The fury runs this much faster than the player may.
constexpr double kSpeedOverPlayer = 200;
constexpr ValueSetting kBossStart[] = {
    {kNpcType, kStrongholdBoss}, {kNpcHealth, kHealth},  {kNpcMaxHealth, kHealth}, {kNpcWidth, 22},
    {kNpcHeight, 100},           {kNpcDecelerate, 6000}, {kNpcDirection, 1},       {kNpcEnabled, 1},
    {kNpcDeathStyle, 2},         {kNpcSeeMe, 1},         {kNpcDrop, 0},            {kNpcQuads, 30},
    {kNpcUsurper, 0},            {kNpcUsurperLive, 1},
};
constexpr const char* kWeakMulti = "0,0,0,0,0,0,0,0,0,0,-0.2";

// The start's keys in the order it inserts them; the floors' string goes
// between the two tables.
constexpr StoreNumber kKeysBeforeFloors[] = {
    {kMeBehave1, 0},    {kMeStart, 0},      {kMeCenter, 992},  {kMeScroll, 0},     {kMeMove1, 0},
    {kMeMove2, 0},      {kMeMove3, 0},      {kMeMove4, 0},     {kMeMove5, 0},      {kMeMove6, 0},
    {kMeAboveRobin, 0}, {kMeRipFloor, 0},   {kLeapFromX, 0},   {kLeapFromY, 0},    {kLeapToX, 0},
    {kLeapToY, 0},      {kLeapPeakX, 0},    {kLeapPeakY, 0},   {kLeapProgress, 0}, {kLeapRate, 0},
    {kMeFloor, 1},
};
// The y of floors 1 to 3, from the top.
constexpr const char* kFloors = "512,1232,1952";
constexpr double kLowestFloor = 3;
constexpr StoreNumber kKeysAfterFloors[] = {
    {kMeFloorX, 1}, {kMePhase, 0}, {kMeTargetX, 0}, {kMeTargetY, 0}, {kMeTargetDist, 400},
};
// The second encounter: its seed keys, inserted; then the hall's other
// half and the lowest floor, set over what the table above inserted.
constexpr StoreNumber kSecondEncounterKeys[] = {
    {kMeSeeds, 0}, {kMeSeeds2, 3}, {kMeTexts, -1}, {kMeSticks, 0}, {kMeNoSeed, 0}, {kMeGlass, 0},
};
constexpr StoreNumber kSecondEncounterSets[] = {
    {kMeCenter, 3200}, {kMeFloor, kLowestFloor}, {kMeFloorX, 0}, {kMeTargetDist, 300},
};

// The moves by "me-move1". The weaknesses are restored between the first
// four and the last three, so each table is walked reading "me-move1" anew
// at every row: a move that hands over to a later row runs it this tick.
struct FuryMove {
    double number;
    void (*run)(Frames&);
};
constexpr FuryMove kMovesBeforeWeaknesses[] = {
    {kFuryMoveFire, run_fury_move_fire},
    {kFuryMoveLeap, run_fury_move_leap},
    {kFuryMoveSlam, run_fury_move_slam},
    {kFuryMovePunch, run_fury_move_punch},
};
constexpr FuryMove kMovesAfterWeaknesses[] = {
    {kFuryMoveRecover, run_fury_move_recover},
    {kFuryMoveJump, run_fury_move_jump},
    {kFuryMovePunched, run_fury_move_punched},
};

void run_moves(Frames& frames, std::span<const FuryMove> moves) {
    const Store w = working(frames);
    for (const FuryMove& move : moves) {
        if (w.number(kMeMove1) == move.number) move.run(frames);
    }
}

// The player's punch lets go of the player at this frame, unless the
// fury's own punched move holds it.
constexpr int kPunchReleaseFrame = 9;

// What an ally's mode reads when nothing drives it.
constexpr double kAllyModeCleared = 0;

bool is_breach(const FrameObject& o) { return value(o, kObject162Kind) == kObject162KindFuryBreach; }
bool is_royal_ally(const FrameObject& npc) { return value(npc, kNpcType) == kRoyalAgent; }

// The royal's actor becomes the ally that fights beside the player: one
// ally a tick, made where the royal's sprite stands, and the actors go.
void make_royal_ally(Frames& frames) {
    narrow(frames, kDemoList, story_steps::royal_actor, [&] {
        const Sprite& royal = first_sprite(frames, kRoyalList);
        Sprite& ally = spawn_at(frames, create_NPC, royal.exact_x, royal.exact_y, kLayerSprites);
        set_value(ally, kNpcType, kRoyalAgent);
        set_value(ally, kNpcDirection, -1);
        set_value(ally, kNpcNotEnemy, 1);
        each_selected(frames.list(kDemoList), [](Sprite& actor) { actor.destroy(); });
        working(frames).insert(kRoyalBang, 0);
    });
}

// With the allies selected: their companion mode, saved with the game under
// "<type>mode", is cleared while the fury is fought; on the lowest floor
// the royal summons against it, and the charged elevator sends him off.
void run_royal_ally(Frames& frames) {
    const Store w = working(frames);
    const FrameObject& first = *frames.list(kNpcList).first_selected();
    progress(frames).table().set_double(agent_key(first, "mode"), kAllyModeCleared);
    if (w.number(kMeFloor) == kLowestFloor && !w.has(kChargedVator)) {
        set_global(frames, kGlobalCounter, 0);
        run_fury_summon_move(frames);
    }
    if (w.has(kChargedVator)) send_fury_royal_ally_away(frames);
}

}  // namespace fury_fight_cpp

void run_fury_boss_fight(Frames& frames) {
    using namespace fury_fight_cpp;
    const Store w = working(frames);
    if (!w.has(kMeStart)) start_fury_fight(frames);
    if (!w.has(kMeDeath)) {
        narrow(frames, kNpcList, is_stronghold_boss, [&] {
            if (w.has(kMeBehave1)) run_fury_behaviour(frames);
        });
    }
    narrow(frames, kEffectsList, is_fury_bolt, [&] { update_fury_bolts(frames); });
    // The moves run on into the death, as long as the behaviour left one running.
    if (w.number(kMeBehave1) == kFuryPhaseMove) {
        narrow(frames, kNpcList, is_stronghold_boss, [&] { run_fury_moves(frames); });
    }
    const Sprite& player = player_sprite(frames);
    const bool punch_lands = player.is_animation("Punch") && player.get_frame() == kPunchReleaseFrame;
    if (w.number(kMeMove1) != kFuryMovePunched && punch_lands) call_release_player(frames);
    narrow(frames, kNpcList, is_stronghold_boss, [&] { run_fury_watch(frames); });
    if (w.number(kLeapRate) > 0) update_fury_path(frames);
    if (w.has(kMeDeath)) run_fury_death(frames);
    narrow(frames, kNpcList, is_stronghold_boss, [&] { place_fury_texts(frames); });
    narrow(frames, kObject162List, is_breach, [&] { run_fury_breach(frames); });
    narrow(frames, kHudItemList, is_boss_bar_item, [&] {
        set_global(frames, kGlobalCounter, 0);
        set_global(frames, kGlobalScratch3, 0);
        update_concernb_boss_bar(frames);
    });
    make_royal_ally(frames);
    if (w.has(kMeDeath)) {
        narrow_each(frames, kNpcList, is_royal_ally, [](Sprite& ally) { ally.destroy(); });
    } else {
        narrow(frames, kNpcList, is_royal_ally, [&] { run_royal_ally(frames); });
    }
}

void start_fury_fight(Frames& frames) {
    using namespace fury_fight_cpp;
    const Store w = working(frames);
    const Sprite& placed = first_sprite(frames, kBlack2List);
    Sprite& boss = spawn_at(frames, create_NPC, placed.exact_x, placed.exact_y, kLayerCollisions);
    apply_values(boss, kBossStart);
    set_value(boss, kNpcMaxSpeed, value(player_controller(frames), kMotherMaxSpeed) + kSpeedOverPlayer);
    set_string(boss, kNpcStrWeaknesses, kWeaknessesOpen);
    set_string(boss, kNpcStrWeakMulti, kWeakMulti);
    set_width(boss, value(boss, kNpcWidth));
    set_height(boss, value(boss, kNpcHeight));
    // The room's body goes; a new one stands where the boss does, drawn
    // just behind the player.
    each_instance(frames, kBlack2List, [](Sprite& body) { body.destroy(); });
    Sprite& body = spawn_at(frames, create_N_Black2, boss.exact_x, boss.exact_y, kLayerSprites);
    body.move_behind(player_sprite(frames));
    if (w.has(kSecondFight)) {
        set_value(boss, kNpcMaxHealth, kSecondHealth);
        set_value(boss, kNpcHealth, value(boss, kNpcMaxHealth));
    }
    call_show_boss_bar(frames, 0, 1);
    for (const StoreNumber& k : kKeysBeforeFloors) w.insert(k.key, k.value);
    w.insert_text(kMeFloors, kFloors);
    for (const StoreNumber& k : kKeysAfterFloors) w.insert(k.key, k.value);
    if (w.has(kSecondFight)) {
        for (const StoreNumber& k : kSecondEncounterKeys) w.insert(k.key, k.value);
        for (const StoreNumber& k : kSecondEncounterSets) w.set(k.key, k.value);
    }
}

void run_fury_moves(Frames& frames) {
    using namespace fury_fight_cpp;
    const Store w = working(frames);
    // Time spent off the player's floor counts on while a move runs, in the
    // first encounter.
    if (!w.has(kSecondFight) && w.number(kMeFloorX) != 0) w.add(kMeBehave2, sixtieths());
    run_moves(frames, kMovesBeforeWeaknesses);
    const double move = w.number(kMeMove1);
    if (move != kFuryMoveRecover && move != kFuryMoveJump && move != kFuryMovePunched) {
        each_selected(frames.list(kNpcList), [](Sprite& boss) { set_string(boss, kNpcStrWeaknesses, kWeaknessesOpen); });
    }
    run_moves(frames, kMovesAfterWeaknesses);
}
