// Room "18+" of area "tower", the silver elevator: armed by the theater, it
// starts its scene with the player centred on the elevator car; the scenes
// then start Silver's dash and the third Silver battle, stop two actors
// ("boogey"), give the car back ("badink"), and after the black tower play
// Mina's return. The room is also an exit to the house.
#include "game/definitions/creators.h"
#include "game/definitions/values/demo.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/n_silver.h"
#include "game/definitions/values/npc.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object246.h"
#include "game/definitions/values/robin.h"
#include "game/events/cutscenes/cutscenes.h"
#include "game/events/level/call_thunks.h"
#include "game/events/story_middle/story_middle.h"
#include "game/events/vocabulary/story_steps.h"

namespace tower_elevator_room_cpp {

using namespace story_steps;

// The elevator scene runs left of this x; right of it the actors go.
constexpr double kElevatorSideX = 576;
// The cars left of x 1280 are the marks the player is centred on; the
// scene turns them to the negative kind and "badink" back.
constexpr double kMarksLeftOfX = 1280;
constexpr double kMarkScene = -kKindElevatorCar;

// Silver's dash down the shaft.
constexpr double kDashFromX = 446;
constexpr double kDashFromY = -126;
constexpr double kDashToX = 448;
constexpr double kDashToY = 152;

// The third Silver battle: the actor it starts from, and the fight's body.
constexpr double kThirdBattle = 3;
constexpr double kBattleStartActor = 24;
constexpr ValueSetting kSilverBody[] = {
    {kNpcType, kFinaleBossBody}, {kNpcEnabled, 0},   {kNpcGravity, 800},     {kNpcWidth, 80},
    {kNpcHeight, 96},            {kNpcSeeMe, 0},     {kNpcDrop, 0},          {kNpcDeathStyle, 2},
    {kNpcHealth, 900},           {kNpcMaxHealth, 900}, {kNpcVulnerable, 1},
};
constexpr const char* kSilverWeaknesses = "1,1,1,1,1,1,-1,1,1,1";
// The car's box is lowered when it stands more than 10 above the player.
constexpr double kCarBoxMargin = 10;
constexpr double kCarBoxHeight = 26;
constexpr double kCarBoxDrop = 38;

// "boogey" counts the stopped actors; at 2 the third scene starts.
constexpr double kBoogeyDone = 2;
constexpr double kBoogeyWalkTo = 448;
constexpr double kLeftActor = 22;
constexpr double kRightActor = 23;
constexpr double kBadinkQuads = 20;

// "blacktower2" before Mina's return, and after.
constexpr double kMinaReturned = 4;
constexpr double kFirstGuard = 22;
constexpr double kLastGuard = 24;

bool mark(const Sprite& car) {
    return value(car, kObject162Kind) == kKindElevatorCar && car.get_x() < kMarksLeftOfX;
}

void start_tower_elevator_scene(Frames& frames) {
    if (global(frames, kGlobalDifficulty) == 0) save_story_checkpoint(frames);
    progress(frames).remove(kTriggerSilver3);
    call_start_cutscene_with_option(frames, 1, 0);
    each_instance(frames, kObject162List, [](Sprite& car) {
        if (mark(car)) set_value(car, kObject162Kind, kMarkScene);
    });
}

void centre_tower_player_on_object162(Frames& frames) {
    if (value(player_controller(frames), kMotherMove1) != kStateElevator) start_tower_elevator_scene(frames);
    select_where(frames, kObject162List, mark, [&] {
        Sprite& player = player_controller(frames);
        set_value(player, kMotherX, box_centre_x(*frames.list(kObject162List).first_selected()));
        player.set_x(round_half_up(value(player, kMotherX)));
    });
}

void lower_tower_area_box611(Frames& frames) {
    const double above = player_y(frames) - kCarBoxMargin;
    each_instance(frames, kSolidBlockList, [&](Sprite& box) {
        if (value(box, kSolidBlockTag) != kSolidBlockCarBox || box.get_y() >= above) return;
        set_height(box, kCarBoxHeight);
        box.set_y(box.exact_y + kCarBoxDrop);
    });
}

void start_third_silver_battle(Frames& frames) {
    working(frames).remove(kSilverStart);
    progress(frames).set(kWatchmanBattle, kThirdBattle);
    set_flag(frames, LevelFlag::kSilverFight, true);
    call_start_cutscene_2_all_demo(frames, 2, 1);
    set_value(player_sprite(frames), kRobinIdle, 1);
    each_selected(frames.list(kDemoList), [](Sprite& actor) { actor.destroy(); });
    const Sprite& silver = first_sprite(frames, kSilverList);
    Sprite& body = spawn_at(frames, create_NPC, silver.exact_x, silver.exact_y, kLayerCollisions);
    apply_values(body, kSilverBody);
    set_string(body, kNpcStrWeaknesses, kSilverWeaknesses);
    lower_tower_area_box611(frames);
}

void stop_tower_boogey_demo(Frames& frames, Sprite& actor) {
    if (value(actor, kDemoStopped) != 1) return;
    working(frames).add(kBoogey, 1);
    set_string(actor, kDemoStrAnimation, "Default");
    set_value(actor, kDemoNextAnim, 0);
    if (value(actor, kDemoId) == kLeftActor) set_value(actor, kDemoDirection, 1);
    if (value(actor, kDemoId) == kRightActor) set_value(actor, kDemoDirection, -1);
}

void run_tower_boogey(Frames& frames) {
    Store w = working(frames);
    if (w.number(kBoogey) < kBoogeyDone) {
        each_instance_counted(frames, kDemoList, [&](Sprite& actor) { stop_tower_boogey_demo(frames, actor); });
    }
    if (w.number(kBoogey) == kBoogeyDone) {
        w.remove(kBoogey);
        walk_player_to(frames, kBoogeyWalkTo);
        call_start_cutscene_with_option(frames, 3, 0);
        call_play_track(frames, 1);
    }
}

void play_mina_return(Frames& frames) {
    call_load_scene_scripts_1(frames, "tower_minasamba");
    call_start_cutscene_with_option(frames, 1, 0);
    progress(frames).set(kBlackTower2, kMinaReturned);
    call_store_array_row(frames, 1, 1, 1, 39, 384, 320, "tower", "5+", 50, 54);
    each_instance(frames, kDemoList, [](Sprite& actor) {
        if (in_range(value(actor, kDemoId), kFirstGuard, kLastGuard)) set_value(actor, kDemoDestroy, 1);
    });
}

}  // namespace tower_elevator_room_cpp

void run_tower_elevator_room(Frames& frames) {
    using namespace tower_elevator_room_cpp;
    Store p = progress(frames);
    Store w = working(frames);
    if (room_entry(frames) && p.has(kTriggerSilver3)) {
        call_load_scene_scripts_3(frames, "silver_elevator", "silver_elevator_guards", "silver_elevator2");
    }
    if (p.has(kTriggerSilver3) && player_x(frames) < kElevatorSideX) centre_tower_player_on_object162(frames);
    if (p.has(kTriggerSilver3) && player_x(frames) >= kElevatorSideX) {
        each_instance(frames, kDemoList, [](Sprite& actor) { set_value(actor, kDemoDestroy, 1); });
    }
    if (w.has(kSilfver)) {
        w.remove(kSilfver);
        call_start_silver_dash(frames, kDashFromX, kDashFromY, kDashToX, kDashToY, 0);
    }
    if (w.has(kSilverStart)) {
        select_where(frames, kDemoList, value_equals(kDemoId, kBattleStartActor), [&] { start_third_silver_battle(frames); });
    }
    if (w.has(kBoogey)) run_tower_boogey(frames);
    if (w.has(kBadink)) {
        w.remove(kBadink);
        update_stack_slots_at_player(frames, kBadinkQuads);
        each_instance(frames, kObject162List, [](Sprite& car) {
            if (value(car, kObject162Kind) == kMarkScene) set_value(car, kObject162Kind, kKindElevatorCar);
        });
    }
    const double black_tower2 = p.number(kBlackTower2);
    if (black_tower2 > 0 && black_tower2 < kMinaReturned) play_mina_return(frames);
    leave_tower_for_the_house(frames);
}
