#pragma once
// The beast fight on frame "Level" for its tests: the second stronghold in
// play with the gameplay groups open, only the fight's flag on, the
// animations its set-up names, the spawners' reading keys; a tick of the
// area group at a time.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/definitions/values/n_royal.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object69.h"
#include "game/definitions/values/robin.h"
#include "game/events/stronghold_final/stronghold_final.h"
#include "tests/game/events/second_stronghold/second_stronghold_fixture.h"

namespace beast_fixture {

using story_middle_fixture::animation;

class BeastFixture : public story_middle_fixture::StoryFixture {
protected:
    BeastFixture()
        : StoryFixture("concernb", run_concernb_encounters,
                       // A "Default" first in the parts' and spots' lists, so
                       // that a name the fight asks for is told apart from
                       // the animation an instance starts with.
                       {{kPartList,
                         {animation("Default", 1), animation("Ivory Beast", 15), animation("Ivory Beast 2", 15)}},
                        {kObject162List,
                         {animation("Default", 1), animation("Beast Spot", 1), animation("Beast Spot 2", 1)}},
                        // Each animation long enough to hold a frame one past
                        // the highest the fight asks of it ("Default" a
                        // drip's 118, "Default2" a goop's 63, "Default3" a
                        // bolt's 11, "Mother Tree" 8), so that a frame one
                        // further is told apart rather than held at the last.
                        {kEffectsList,
                         {animation("Default", 120), animation("Mother Tree", 10), animation("Default3", 13),
                          animation("Default2", 65), animation("Goop Blast", 1), animation("Goop 1", 1),
                          animation("Goop 2", 1), animation("Goop 3", 1), animation("Goop 4", 1),
                          animation("Alien Controller", 1), animation("Whiteleaf", 1), animation("Stars", 1),
                          animation("Smoke 2", 1)}},
                        {kRoyalList, {animation("Default", 1), animation("Summon", 1)}},
                        {kRobinList, {animation("Default", 1), animation("Relax", 1)}},
                        {kNpcList, {animation("Default", 1)}}}) {
        set_flag(frames, LevelFlag::kGameplay, true);
        for (LevelFlag f : second_stronghold_fixture::kAreaFlags) set_flag(frames, f, false);
        set_flag(frames, LevelFlag::kStrongholdFight5, true);
        w.insert(kSecondStronghold, 1);
        init_parameter_keys(frames);
    }

    // The fight set up by its first tick, its instances in their lists.
    void set_up_fight() { step(); }
    // The same with the first form fighting and its clock at 0.
    void set_up_first_form_fight() {
        set_up_fight();
        w.insert(kMeBehave1, kBeastFirstFight);
        w.insert(kMeBehave2, 0);
    }
    // The same with the second form built, in that phase and pose.
    void set_up_second_form(double phase, double pose) {
        set_up_fight();
        create_ivory_beast_second_form(frames);
        frames.commit_new_instances();
        w.set(kMeBehave1, phase);
        w.set(kWormAnim, pose);
    }
    // The second form's part of that id (a failure when there is none).
    Sprite& second_part(double id) {
        Sprite* p = part_with_id(id, kBeastSecondForm);
        EXPECT_NE(p, nullptr);
        return *p;
    }
    // A tick of the second form's poses alone, on its parts.
    void second_form_tick() {
        ++frames.loop_count;
        frames.frame_time += level_frame::kTick;
        narrow(frames, kPartList, value_equals(kRigInPlay, kBeastSecondForm),
               [&] { run_ivory_beast_second_form(frames); });
    }
    // A part of the rig: its id, parent and form, at (x, y) where it stands
    // (its current position there too).
    Sprite& part(double id, double parent, double form, int x = 0, int y = 0) {
        Sprite& p = place(kPartList, x, y);
        set_value(p, kRigPartNumber, id);
        set_value(p, kRigParentPart, parent);
        set_value(p, kRigInPlay, form);
        set_value(p, kRigPositionX, x);
        set_value(p, kRigPositionY, y);
        return p;
    }
    std::vector<Sprite*> parts_of_form(double form) {
        return live_instances(kPartList, [form](const Sprite& p) { return value(p, kRigInPlay) == form; });
    }
    Sprite* part_with_id(double id, double form) {
        for (Sprite* p : parts_of_form(form)) {
            if (value(*p, kRigPartNumber) == id) return p;
        }
        return nullptr;
    }
    std::vector<Sprite*> core_spots() {
        return live_instances(kObject162List,
                              [](const Sprite& o) { return value(o, kObject162Kind) == kObject162KindBeastCore; });
    }
    Sprite* core_npc(double number) {
        for (Sprite* n : npcs_of(kBeastCoreNpc)) {
            if (value(*n, kNpcVariable) == number) return n;
        }
        return nullptr;
    }
};

}  // namespace beast_fixture
