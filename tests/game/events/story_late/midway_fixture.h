#pragma once
// The moon's story root on frame "Level", with the animations its steps
// name, and the objects its tests place: the royal as actor and character,
// its talk trigger, the room's lights and bay tiles.
#include <gtest/gtest.h>

#include "game/definitions/values/demo.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/n_royal.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object219.h"
#include "game/definitions/values/object235.h"
#include "game/definitions/values/robin.h"
#include "game/events/story_late/story_late.h"
#include "input/key_records.h"
#include "tests/game/events/story_middle/story_middle_fixture.h"

namespace midway_fixture {

using story_middle_fixture::animation;

class MidwayTest : public story_middle_fixture::StoryFixture {
protected:
    MidwayTest()
        : StoryFixture("midway", run_story_midway,
                       {{kTileList, {animation("10", 100)}},
                        {kEffectsList,
                         {animation("Default2", 120), animation("Default3", 20), animation("Smoke 2", 4),
                          animation("Leaf", 4), animation("Explosion 1", 4), animation("Explosion 2", 4)}},
                        {kRobinList, {animation("Idle", 4), animation("Falling", 4), animation("Windy", 4)}},
                        {kObject162List,
                         {animation("Default", 1), animation("Shuttle Door", 4), animation("Escape Shuttle", 4),
                          animation("Starworm", 4)}}}) {
        set_flag(frames, LevelFlag::kGameplay, true);
        set_flag(frames, LevelFlag::kSharedRoutines, true);
        set_flag(frames, LevelFlag::kSpawners, true);
        make_scene_arrays();
    }

    Sprite& royal_actor(int x, int y = 400) {
        Sprite& a = place(kDemoList, x, y);
        set_value(a, kDemoId, 1);
        return a;
    }
    Sprite& royal(int x = 0, int y = 400) { return place(kRoyalList, x, y); }
    Sprite& trigger(int x, int y) {
        Sprite& t = place(kMarkerList, x, y, kLayerCollisions);
        set_value(t, kMarkerKind, kMarkerKindMoon);
        return t;
    }
    Sprite& light(int x, int frame) {
        Sprite& l = place(kEffectsList, x, 300, kLayerBack);
        l.set_animation("Default2");
        l.force_frame(frame);
        return l;
    }
    Sprite& tile(int x, int y, int frame) {
        Sprite& t = place(kTileList, x, y, kLayerFront);
        t.set_animation("10");
        t.force_frame(frame);
        return t;
    }
    Sprite& prop(double kind, int x = 0, int y = 0) {
        Sprite& o = place(kObject162List, x, y);
        set_value(o, kObject162Kind, kind);
        return o;
    }
    void player_at(double x, double y = 400) { player_controller(frames).set_position(x, y); }
    // A key pressed in this tick, until release_keys.
    static void press(int key) { record_key_event(key, true); }
    static void release_keys() { input_records.key_count = 0; }
    // A tick of the game: the loop count and the frame time move on first,
    // as the once markers and the every-N-seconds timers need.
    void game_tick() {
        ++frames.loop_count;
        frames.frame_time += level_frame::kTick;
        tick();
    }
    bool cutscene_started(double n) { return w.has(kCutsceneNo) && w.number(kCutsceneNo) == n; }
};

}  // namespace midway_fixture
