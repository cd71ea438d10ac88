// The tower boss fight's driver, its stages 1 and 2, and the set-up that
// turns Silver's picture into the boss.
#include "game/definitions/creators.h"
#include "game/definitions/values/n_silver.h"
#include "game/definitions/values/npc.h"
#include "game/definitions/values/object220.h"
#include "game/events/tower_mountain/silver_fight.h"
#include "game/events/tower_mountain/silver_steps.h"
#include "game/events/vocabulary/vocabulary.h"

namespace silver_fight_cpp {

// Picks the stage's code on each tick, then whitens and places the living boss and updates the
// bar. In stages 1 and 2 the first tick with a picture below the frame's top creates the keys and
// the boss's body; later ticks run his timers and then his step. The working store carries the
// state between these calls, and the presence of kSilverLine in it marks the set-up as done.
constexpr double kStageTwo = 2;
constexpr double kStageThree = 3;

// The boss's life: 4 in stage 1 and 5 in stage 2, one more in each while
// the mode switch is above 0.
constexpr double kStageOneLife = 4;
constexpr double kStageTwoLife = 5;

// The fight's keys, each inserted only while absent, after "silver_y", in
// this order; "silver_life" takes "silver_lifemax" after them.
struct SetUpKey {
    StoreKey key;
    double value;
};
// The wander clock's -90 is an opening wait: at 60 a second it reaches 0 after 1.5 seconds, sooner
// while the player's back is turned. Until then the attack clock stands still and the dodges are
// off. The left wall's 0 tells update_silver_timers to set the walls and show the bar.
constexpr SetUpKey kSetUpKeys[] = {
    {kSilverBehave, 0},       {kSilverAtk1, -90},        {kSilverAtk2, 0},       {kSilverAttack, 0},
    {kSilverForceAttack, 0},  {kSilverLeftWall, 0},      {kSilverRightWall, 0},  {kSilverNoDodge, 0},
    {kSilverHasDodged, 0},    {kSilverBlockable, 0},     {kSilverNoHeadBlock, 0}, {kSilverGotHurt, 0},
    {kSilverGotHurt2, 0},     {kSilverSafeDodges, 0},    {kSilverLifeMax, kStageOneLife},
};

// The boss's body: 40 by 70, hurt through its weaknesses only.
constexpr double kBossWidth = 40;
constexpr double kBossHeight = 70;
// The 850 is the body's own health; in stages 1 and 2 the bar shows the life keys instead.
constexpr ValueSetting kBossValues[] = {
    {kNpcType, kSilverBossNpc}, {kNpcWidth, kBossWidth}, {kNpcHeight, kBossHeight}, {kNpcDeathStyle, 2},
    {kNpcHealth, 850},          {kNpcMaxHealth, 850},    {kNpcVulnerable, 1},       {kNpcStompable, -1},
};

bool mode_switch_on(Frames& frames) { return global(frames, kGlobalDifficulty) > 0; }

// Sets the maximum and the current life together, so a call also refills him.
void set_life(Frames& frames, double life) {
    Store w = working(frames);
    w.set(kSilverLifeMax, life);
    w.set(kSilverLife, life);
}

void white_pictures(Frames& frames) {
    each_instance(frames, kSilverList, [](Sprite& picture) { tint_with(picture, Color::white()); });
}

}  // namespace silver_fight_cpp

void set_silver_life(Frames& frames) {
    using namespace silver_fight_cpp;
    // Without the mode switch, stage 1 keeps the 4 that set-up inserted; with it he has 5. Stage 2
    // overwrites either with 5, or 6 with the switch.
    if (mode_switch_on(frames)) set_life(frames, kStageOneLife + 1);
    if (silver_stage(frames) == kStageTwo) {
        set_life(frames, kStageTwoLife);
        raise_silver_life(frames);
    }
}

void raise_silver_life(Frames& frames) {
    using namespace silver_fight_cpp;
    if (mode_switch_on(frames)) set_life(frames, kStageTwoLife + 1);
}

void setup_silver_boss(Frames& frames) {
    using namespace silver_fight_cpp;
    const Sprite& marker = static_cast<const Sprite&>(*frames.list(kSilverList).first_selected());
    Store w = working(frames);
    // This key stops the driver from running the set-up again.
    w.insert(kSilverLine, marker.get_y());
    for (const SetUpKey& k : kSetUpKeys) w.insert(k.key, k.value);
    // Has to follow the loop, which inserts the maximum it copies.
    w.insert(kSilverLife, w.number(kSilverLifeMax));
    set_silver_life(frames);
    Sprite& boss = spawn_at(frames, create_NPC, marker.get_x(), marker.get_y(), kLayerCollisions);
    apply_values(boss, kBossValues);
    // The sprite's size is taken from the values just applied, so those have to be in place first.
    set_width(boss, value(boss, kNpcWidth));
    set_height(boss, value(boss, kNpcHeight));
    set_value(boss, kNpcSeeMe, 1);
    set_string(boss, kNpcStrWeaknesses, kSilverStageOneWeaknesses);
    if (silver_stage(frames) == kStageTwo) set_string(boss, kNpcStrWeaknesses, kSilverGuardedWeaknesses);
}

void run_silver_stages_one_two(Frames& frames) {
    using namespace silver_fight_cpp;
    // Waits until the picture's y is above 0, since its place becomes both his line and the boss's
    // starting point.
    if (!working(frames).has(kSilverLine)) {
        narrow(frames, kSilverList, [](const Sprite& picture) { return picture.get_y() > 0; },
               [&] { setup_silver_boss(frames); });
    }
    // The timers go first, so an attack they choose runs its first phase in the boss's step on the
    // same tick.
    narrow(frames, kNpcList, is_silver_boss, [&] { update_silver_timers(frames); });
    narrow(frames, kNpcList, is_silver_boss, [&] {
        // Resets the stomp value on each tick; the boss's step then forbids stomping while he is
        // shown and not staggering, so a stagger leaves it at 0.
        each_selected(frames.list(kNpcList), [](Sprite& boss) { set_value(boss, kNpcStompable, 0); });
        update_silver_boss(frames);
    });
}

void run_silver_boss_fight(Frames& frames) {
    using namespace silver_fight_cpp;
    if (in_range(silver_stage(frames), 1, kStageTwo)) run_silver_stages_one_two(frames);
    // Once the defeat clock has started, his stage-3 behaviour stops and only the defeat below
    // goes on.
    if (silver_stage(frames) == kStageThree && working(frames).number(kSilverDeath) == 0) {
        narrow(frames, kNpcList, is_silver_boss, [&] { run_silver_stage_three(frames); });
    }
    if (silver_stage(frames) == kStageThree) run_silver_defeat(frames);
    // Whitening comes before placing, which may tint a hurt boss red again. A boss without health
    // is skipped, leaving his picture to the defeat.
    narrow(frames, kNpcList, [](const Sprite& npc) { return is_silver_boss(npc) && value(npc, kNpcHealth) > 0; }, [&] {
        white_pictures(frames);
        place_silver_sprites(frames);
    });
    narrow(frames, kHudItemList,
           is_boss_bar_item,
           [&] { update_silver_life_bar(frames); });
}
