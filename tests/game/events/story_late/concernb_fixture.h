/*
 * Sets up the story function of one area for tests, handing the base fixture the area's name, its
 * entry function and the animations each object list needs. Health starts at 100 on the reference
 * object, and health() reads that same value back, so a test can measure damage or healing as a
 * difference from 100.
 */
#pragma once
// Area "concernb" through its root, with the animations its rooms name.
#include <gtest/gtest.h>

#include <filesystem>

#include "game/definitions/values/effects.h"
#include "game/definitions/values/n_elro3.h"
#include "game/definitions/values/n_grey.h"
#include "game/definitions/values/n_mina.h"
#include "game/definitions/values/object117.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object219.h"
#include "game/definitions/values/object75.h"
#include "game/definitions/values/robin.h"
#include "game/events/story_late/story_late.h"
#include "tests/game/events/story_late/late_story_fixture.h"

namespace concernb_fixture {

using late_story_fixture::animation;

class ConcernbTest : public late_story_fixture::LateStoryTest {
protected:
    ConcernbTest()
        : LateStoryTest("concernb", run_story_concernb,
                        {{kTileList, {animation("9", 105), animation("a", 7), animation("4", 70)}},
                         {kEffectsList, {animation("Default", 72), animation("Default2", 107)}},
                         {kObject75List, {animation("Default", 20)}},
                         {kMinaList, {animation("Still", 1), animation("Default", 1)}},
                         {kElro3List, {animation("Still", 1), animation("Sword Idle", 1)}},
                         {kGreyList, {animation("Default", 1), animation("Dying", 30)}},
                         {kRobinList, {animation("Idle", 1)}}}) {
        set_value(reference_object(frames), kReferenceHealth, 100);
    }

    // Removing the key first means the insert meets an absent key, so a test may set the same key
    // repeatedly.
    void put(StoreKey k, double x) {
        p.remove(k);
        p.insert(k, x);
    }
    double health() { return value(reference_object(frames), kReferenceHealth); }
    // The path is relative to the working directory, so the file outlives a test unless
    // forget_save runs.
    static bool saved() { return std::filesystem::exists("data/point"); }
    // Removing a file that does not exist is no error here, so this may run before anything has
    // been saved.
    static void forget_save() { std::filesystem::remove("data/point"); }
    Sprite& scenery(int frame, int x = 0, int y = 0) {
        Sprite& s = place(kObject75List, x, y);
        s.force_frame(frame);
        return s;
    }
};

}  // namespace concernb_fixture
