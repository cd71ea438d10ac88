#pragma once
// Blocky's story rooms as their tests drive them: the Level entered with the
// shared routines and the room groups on, area "blocky", the room already
// started, and blocky's story run one tick at a time with its log swallowed.
#include <initializer_list>

#include "game/events/story_opening/story_opening.h"
#include "tests/support/level_frame.h"

class BlockyRoomFixture : public level_frame::LevelFrameFixture {
protected:
    void enter_blocky_room(const char* room, std::initializer_list<level_frame::TypeAnimations> animations = {}) {
        enter_level(animations);
        set_global(frames, kGlobalRoomStarted, 1);
        set_flag(frames, LevelFlag::kSharedRoutines, true);
        set_flag(frames, LevelFlag::kLevelGroups, true);
        set_string(level_controller(frames), kLevelControllerStrArea, "blocky");
        in_room(room);
    }
    void in_room(const char* room) { set_string(level_controller(frames), kLevelControllerStrRoom, room); }
    void tick() {
        ++frames.loop_count;
        level_frame::logged([&] { run_story_blocky(frames); });
    }
    // The room's entry tick, after which the room counts as started.
    void enter() {
        set_global(frames, kGlobalRoomStarted, 0);
        tick();
        set_global(frames, kGlobalRoomStarted, 1);
    }
    Store p = progress(frames);
    Store w = working(frames);
};
