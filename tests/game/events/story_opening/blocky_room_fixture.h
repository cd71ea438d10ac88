#pragma once
// Blocky's story rooms as their tests drive them: the Level entered with the
// shared routines and the room groups on, area "blocky", the room already
// started, and blocky's story run one tick at a time with its log swallowed.
#include <cstddef>
#include <initializer_list>
#include <memory>

#include "game/definitions/object_content.h"
#include "game/events/story_opening/story_opening.h"
#include "tests/game/events/enemies/enemy_test_support.h"
#include "tests/support/level_frame.h"

// The content as installed, but with the lists given drawing image `image`
// of w by h pixels: patterns on the 32-pixel test image reduce every offset
// that is a multiple of 32 to 0, so a test that reads an offset gives the
// backdrop an image whose sides divide none of its offsets.
inline void draw_lists_with_image(std::initializer_list<int> lists, int image, int w, int h) {
    enemy_test::register_image(image, w, h, 0, 0);
    auto table = std::make_unique<ObjectContentTable>();
    for (const ObjectType& type : kObjectTypes) {
        (*table)[static_cast<std::size_t>(type.id)] = object_content(type.id);
    }
    for (int list : lists) (*table)[static_cast<std::size_t>(list)].image_id = image;
    install_object_content(std::move(table));
}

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
