// Room "10+" of area "tower": a walker carries a door sprite through
// roadblock 253 on the tick after the first entry and the door opens behind
// it; hurting an elite guard opens roadblock 252; and once the player is
// past x 1312 Silver dashes across the room, once per game.
#include "game/definitions/values/demo.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/n_elite.h"
#include "game/definitions/values/npc.h"
#include "game/definitions/values/object141.h"
#include "game/definitions/values/object219.h"
#include "game/definitions/values/object89.h"
#include "game/definitions/values/robin.h"
#include "game/events/level/call_thunks.h"
#include "game/events/story_middle/story_middle.h"
#include "game/events/vocabulary/story_steps.h"

namespace tower_roadblock_room_cpp {

using namespace story_steps;

constexpr double kWalkerActor = 1;
constexpr double kWalkerSpeed = 300;
constexpr const char* kDoorSprite = "Animation,Default2,AnimFrame,33,#Type,-877";
constexpr double kDoorRide = 48;
// Door 253 opens this many ticks after the walker set off.
constexpr double kDoor253Ticks = 175;
constexpr int kDoor253BlockX = 896;
// The elite soldiers' health is held here.
constexpr double kEliteMaxHealth = 1010;
constexpr double kDoor252Flies = 2;
// The tiles that go once the player holds the wrench.
constexpr const char* kWrenchTileset = "6";
constexpr int kWrenchTileFrame = 33;
constexpr double kWrenchTool = 1;
constexpr const char* kWrenchTools = "1,0,0,0,";
// Silver's first dash.
constexpr double kDashFromPlayerX = 1312;
constexpr double kDashFromX = 208;
constexpr double kDashToX = 2345;
constexpr double kDashY = 446;

bool walker(const Sprite& actor) { return value(actor, kDemoId) == kWalkerActor; }
bool door_sprite(const Sprite& effect) { return value(effect, kEffectsType) == kRoadblockDoorEffect; }
bool wrench_in_hand(Frames& frames) {
    return value(first_sprite(frames, kOverlay141List), kOverlayTool) == kWrenchTool;
}

void start_tower_253_walker(Frames& frames) {
    each_actor(frames, kWalkerActor, [](Sprite& actor) { set_value(actor, kDemoSpeedX, kWalkerSpeed); });
    each_actor(frames, kWalkerActor, [](Sprite& actor) { set_value(actor, kDemoMoveX, 0); });
}

// The walker is removed by raising its own kDemoDestroy field, while the door sprite and the
// blocks are destroyed directly. Blocks are matched by x alone, so each obstacle at exactly x 896
// goes, whatever its y.
void clear_tower_roadblock253(Frames& frames) {
    each_actor(frames, kWalkerActor, [](Sprite& actor) { set_value(actor, kDemoDestroy, 1); });
    each_instance(frames, kEffectsList, [](Sprite& effect) {
        if (door_sprite(effect)) effect.destroy();
    });
    each_instance(frames, kObstacleList, [](Sprite& block) {
        if (block.get_x() == kDoor253BlockX) block.destroy();
    });
}

// Expects the timer to be present, which the caller tests. Removing it at the limit makes that
// test fail from then on, so the opening happens once.
void open_tower_roadblock253(Frames& frames) {
    Store w = working(frames);
    if (w.number(kRoadblock253Timer) < kDoor253Ticks) return;
    w.remove(kRoadblock253Timer);
    set_roadblock_tag(frames, "253,roadblock");
    clear_tower_roadblock253(frames);
}

// Narrows to the walker and the door sprite before pairing them, so the door is moved only while
// both exist. Its spawn position of 0, 0 is therefore just a placeholder. A walker at y 400
// carries the door at y 352.
void ride_door_over_walker(Frames& frames) {
    select_where(frames, kDemoList, walker, [&] {
        select_where(frames, kEffectsList, door_sprite, [&] {
            each_selected_pair(frames.list(kEffectsList), frames.list(kDemoList), [](Sprite& door, Sprite& actor) {
                door.set_position(actor.get_x(), actor.get_y() - kDoorRide);
            });
        });
    });
}

}  // namespace tower_roadblock_room_cpp

void run_tower_roadblock_room(Frames& frames) {
    using namespace tower_roadblock_room_cpp;
    Store p = progress(frames);
    Store w = working(frames);
    // Waits for a run that isn't the entry run. kRoadblock253Open is tested by presence, so
    // inserting it with 0 is enough to keep this block from running again.
    if (!room_entry(frames) && !p.has(kRoadblock253Open)) {
        p.insert(kRoadblock253Open, 0);
        p.insert(kDoor253Flag, 1);
        w.insert(kRoadblock253Timer, 0);
        call_spawn_effects(frames, "Sprites", 0, 0, kDoorSprite);
        start_tower_253_walker(frames);
    }
    // A timer inserted above at 0 is already advanced in the same run. If each run adds 1, it
    // reads 1 after the first run and 175 on the 175th, when the door opens.
    if (w.has(kRoadblock253Timer)) {
        w.add(kRoadblock253Timer, sixtieths());
        open_tower_roadblock253(frames);
    }
    ride_door_over_walker(frames);
    // Only lowers: a health of 1200 becomes 1010, while 900 stays, so damage already dealt is
    // kept.
    each_instance(frames, kNpcList, [](Sprite& npc) {
        if (value(npc, kNpcType) == kTowerEliteNpc && value(npc, kNpcHealth) > kEliteMaxHealth) {
            set_value(npc, kNpcHealth, kEliteMaxHealth);
        }
    });
    // The selection can match on many runs while a guard shows "Hurt", so kDoor252Flag limits the
    // opening to once. The return leaves just this lambda; the steps below still run.
    select_where(frames, kEliteList, [](const Sprite& elite) { return elite.is_animation("Hurt"); }, [&] {
        if (p.has(kRoadblock252Open) || p.has(kDoor252Flag)) return;
        set_roadblock_tag(frames, "252,roadblock");
        p.insert(kDoor252Flag, 1);
        p.set(kGuideFlies, kDoor252Flies);
    });
    // Tested on each run, not at the pick-up, so the tiles also go when the player comes back with
    // the wrench in hand.
    select_where(
        frames, kTileList,
        [](const Sprite& tile) { return tile.get_frame() == kWrenchTileFrame && tile.is_animation(kWrenchTileset); },
        [&] {
            if (wrench_in_hand(frames)) each_selected(frames.list(kTileList), [](Sprite& tile) { tile.destroy(); });
        });
    if (value(player_controller(frames), kMotherMove1) == kStateItemScene) p.set_text(kTools, kWrenchTools);
    // kWatchman1Flag is what limits the dash to once; kWatchman1 is a passing mark that
    // run_tower_room9 removes.
    if (!p.has(kWatchman1Flag) && wrench_in_hand(frames) && player_x(frames) >= kDashFromPlayerX) {
        p.insert(kWatchman1Flag, 1);
        p.insert(kWatchman1, 1);
        call_start_silver_dash_plain(frames, kDashFromX, kDashY, kDashToX, kDashY);
    }
}
