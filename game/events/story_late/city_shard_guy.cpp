// Room "26+" of area "city": the shard guy runs off. "-shard_guy" counts
// the ticks and holds the run's stage: he walks until he stops, trips in a
// burst of dust, gets up and runs until he has fallen out of the room.
// Entering the room again after the run has started ends it for good.
#include <string>

#include "game/definitions/values/demo.h"
#include "game/events/cutscenes/cutscenes.h"
#include "game/events/level/call_thunks.h"
#include "game/events/story_late/story_late.h"

namespace city_shard_guy_cpp {

constexpr double kShardGuyActor = 1;
// The stages of "-shard_guy": walking from 10, tripped from 100, up and
// running from 200, over at 500; he gets up between 175 and 189.
constexpr double kWalking = 10;
constexpr double kTripped = 100;
constexpr double kGetsUpFrom = 175;
constexpr double kGetsUpBefore = 190;
constexpr double kRunning = 200;
constexpr double kOver = 500;
constexpr double kOutOfRoomY = 800;

void spawn_city_shard_trip_dust(Frames& frames) {
    for (int i = 0; i < 5; ++i) {
        const int direction = -50 - random(150);
        const int gravity = -300 - random(500);
        const int angle = 150 + random(300);
        const std::string parameters = "Animation,Default2,AnimFrame,113,#Angle," + std::to_string(angle) +
                                       ",#Opacity,500,#SubOpacity,500,#MoveSpeed,-2000,#Gravity," +
                                       std::to_string(gravity) + ",#MoveDir," + std::to_string(direction);
        const FrameObject& guy = *frames.list(kDemoList).first_selected();
        call_spawn_effects_all_demo(frames, kBackLayerName, guy.get_x(), guy.get_y() - 20, parameters);
    }
}

void trip(Frames& frames) {
    progress(frames).set(kShardGuy, kTripped);
    each_selected(frames.list(kDemoList), [](Sprite& guy) {
        set_value(guy, kDemoMoveX, 2330);
        set_value(guy, kDemoSpeedX, 100);
        pose_actor(guy, "Shard Trip", 0);
    });
    shake_camera(frames, 4);
    call_play_sound_all_demo(frames, 13, 1.2, frames.list(kDemoList).first_selected()->get_x(), 0);
    spawn_city_shard_trip_dust(frames);
}

void run_city_shard_run(Frames& frames) {
    Store p = progress(frames);
    if (p.number(kShardGuy) < kWalking) {
        p.set(kShardGuy, kWalking);
        each_selected(frames.list(kDemoList), [](Sprite& guy) {
            set_value(guy, kDemoMoveX, 2360);
            set_value(guy, kDemoSpeedX, 400);
        });
    }
    if (p.number(kShardGuy) < kTripped) {
        narrow(frames, kDemoList, value_equals(kDemoStopped, 1), [&] { trip(frames); });
    }
    const double stage = p.number(kShardGuy);
    if (stage >= kGetsUpFrom && stage < kGetsUpBefore) {
        p.set(kShardGuy, kRunning);
        each_selected(frames.list(kDemoList), [](Sprite& guy) {
            set_value(guy, kDemoStayGrounded, 1);
            set_value(guy, kDemoMoveX, 0);
            set_value(guy, kDemoSpeedX, 500);
            pose_actor(guy, "Shard Run", 0);
        });
    }
    each_selected(frames.list(kDemoList), [](Sprite& guy) {
        if (guy.get_y() >= kOutOfRoomY) set_value(guy, kDemoDestroy, 1);
    });
}

}  // namespace city_shard_guy_cpp

void run_city_shard_guy(Frames& frames) {
    using namespace city_shard_guy_cpp;
    Store p = progress(frames);
    if (room_entry(frames)) p.set(kShardGuy, kOver);
    if (p.number(kShardGuy) >= kOver) return;
    select_where(frames, kDemoList, value_equals(kDemoId, kShardGuyActor), [&] {
        p.add(kShardGuy, sixtieths());
        run_city_shard_run(frames);
    });
}
