// Room "17+" of area "concernb": the grabber fight against Mendelejev. The
// near scenery follows the view; until the introduction has started every
// entry empties the working store and switches the fight's group on; the
// introduction saves a checkpoint when the player walks in, and its cues
// bring the boss in, place two actors, and at the end drop the arena's doors
// and show the boss bar.
#include "game/definitions/values/demo.h"
#include "game/definitions/values/n_mendelejev.h"
#include "game/definitions/values/n_mina.h"
#include "game/definitions/values/object117.h"
#include "game/events/cutscenes/cutscenes.h"
#include "game/events/level/call_thunks.h"
#include "game/events/story_late/story_late.h"
#include "game/events/vocabulary/story_steps.h"
#include "input/key_records.h"

namespace concernb_mendelejev_cpp {

constexpr int kNearSceneryFrame = 11;
constexpr float kNearSceneryOffset = 630.0f;

constexpr double kIntroFromX = 672;
constexpr double kIntroWalkTo = 832;
// Global value 76 at 1 keeps the health as it is at the checkpoint.
constexpr double kNoRefill = 1;

constexpr double kAppearSound = 108;
// The fight's settings on the boss's entrance, each only when the fight has
// made its key.
constexpr StoreNumber kEntrance[] = {{kMeTrail, 1}, {kLeapToX, 1}, {kLeapFromY, 576}, {kMeMove1, 5},
                                     {kMeMove2, 2}, {kMeMove3, 80}, {kMeMove4, 2}};
constexpr double kBossActor = 1;
constexpr double kMinaActor = 2;

constexpr double kArenaDoorsY = 384;
constexpr double kArenaDoorSpeed = 1600;
constexpr double kDoorSound = 23;

constexpr int kFightKey = 'c';

void start_concernb_mendelejev(Frames& frames) {
    if (room_entry(frames)) {
        call_load_scene_scripts_1(frames, "eastcon_mendelejev");
        working(frames).table().clear();
    }
    if (player_x(frames) < kIntroFromX) return;
    save_story_checkpoint(frames);
    call_start_cutscene_with_option(frames, 1, 0);
    progress(frames).insert(kMendelejevFlag, 1);
    story_steps::walk_player_to(frames, kIntroWalkTo);
    if (global(frames, kGlobalDifficulty) != kNoRefill) set_value(reference_object(frames), kReferenceHealth, 100);
}

void bring_boss_in(Frames& frames) {
    const Sprite& boss = first_sprite(frames, kMendelejevList);
    call_play_sound(frames, kAppearSound, 1, boss.get_x(), 0);
    Store w = working(frames);
    for (const StoreNumber& setting : kEntrance) w.set(setting.key, setting.value);
}

void place_fight_actors(Frames& frames) {
    const Sprite& boss = first_sprite(frames, kMendelejevList);
    Sprite& at_boss = spawn_at(frames, create_Demo, boss.get_x(), boss.get_y(), kLayerCollisions);
    set_value(at_boss, kDemoId, kBossActor);
    set_value(at_boss, kDemoUid, boss.get_fixed_value());
    const Sprite& mina = first_sprite(frames, kMinaList);
    Sprite& at_mina = spawn_at(frames, create_Demo, mina.get_x(), mina.get_y(), kLayerCollisions);
    set_value(at_mina, kDemoId, kMinaActor);
}

// Once the first moved door has reached its place the cue is done: the
// boss bar shows and the doors stop there with their thud.
void close_concernb_arena(Frames& frames) {
    ObjectList& doors = frames.list(kObject162List);
    narrow(frames, kObject162List, [](const Sprite& d) { return d.exact_y >= kArenaDoorsY; }, [&] {
        working(frames).remove(kMendEndCue);
        call_routine<kObject162List>(frames, kShowBossBar);
        each_selected(doors, [](Sprite& door) { place_concernb_door(door, kArenaDoorsY); });
        call_play_sound_all_object162(frames, kDoorSound, 1.2, 0, 0);
    });
}

void drop_concernb_arena_doors(Frames& frames) {
    select_where(frames, kObject162List, [](const Sprite& d) { return is_concern_door(d) && d.exact_y < kArenaDoorsY; },
                 [&] {
                     each_selected(frames.list(kObject162List), [](Sprite& door) {
                         place_concernb_door(door, door.exact_y + frame_delta * kArenaDoorSpeed);
                     });
                     close_concernb_arena(frames);
                 });
}

void end_introduction(Frames& frames) {
    each_instance(frames, kDemoList, [](Sprite& actor) { set_value(actor, kDemoUid, 0); });
    Store w = working(frames);
    w.insert(kMeScroll, 0);
    w.insert(kMeBehave1, 0);
    drop_concernb_arena_doors(frames);
}

constexpr ConcernCue kCues[] = {{kMendAppearCue, bring_boss_in}, {kMendAppear2Cue, place_fight_actors}};

void run_concernb_mendelejev_cues(Frames& frames) {
    take_concern_cues(frames, kCues);
    if (working(frames).has(kMendEndCue)) end_introduction(frames);
}

}  // namespace concernb_mendelejev_cpp

void run_concernb_mendelejev_room(Frames& frames) {
    using namespace concernb_mendelejev_cpp;
    place_concernb_near_scenery(frames, kNearSceneryFrame, kNearSceneryOffset);
    if (!progress(frames).has(kMendelejevFlag)) {
        set_flag(frames, LevelFlag::kGrabberFight, true);
        start_concernb_mendelejev(frames);
    }
    run_concernb_mendelejev_cues(frames);
    if (global(frames, kGlobalDeveloperMode) == 1 && is_key_pressed(kFightKey)) {
        set_flag(frames, LevelFlag::kGrabberFight, true);
    }
}
