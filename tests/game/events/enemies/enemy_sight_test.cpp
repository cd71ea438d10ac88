#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "enemy_test_support.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/object220.h"
#include "support/work_deadline.h"

namespace enemy_sight_test {

using namespace enemy_test;

class EnemySightTest : public ::testing::Test, public EnemyFixture {
public:
    // A set-up enemy standing on (600, 500), drawn 64 x 192: its eye, the
    // middle of its box, is at (600, 404).
    Sprite* enemy(double looking_for, double onscreen) {
        Sprite* e = add(create_NPC(0, 0), 2);
        e->animations = character_animations();
        e->set_animation("Default");
        e->set_position(600, 500);
        set_value(*e, kNpcFindPlayer, looking_for);
        set_value(*e, kNpcOnScreen, onscreen);
        set_value(*e, kNpcGoodSight, 7);
        update_each_enemy(frames, *e);
        return e;
    }
    void tick() {
        ++frames.loop_count;
        update_enemy_timers(frames);
        frames.commit_new_instances();
    }
    std::vector<Sprite*> probes() {
        std::vector<Sprite*> out;
        each_instance(frames, kEffectsList, [&](Sprite& p) {
            if (value(p, kEffectsType) == 21) out.push_back(&p);
        });
        return out;
    }
    // A probe's outcome, as the level-wide effects write it.
    Sprite* finished_probe(double enemy_id, double outcome, double stopped = 0) {
        Sprite* p = add(create_Effects(0, 0), 6);
        set_value(*p, kEffectsType, 21);
        set_value(*p, kEffectsVariable, enemy_id);
        set_value(*p, kEffectsVariable5, outcome);
        set_value(*p, kEffectsVariable6, stopped);
        return p;
    }
};

struct LaunchCase {
    const char* name;
    double looking_for;
    double onscreen;
    int probes_after_five_ticks;
};

TEST_F(EnemySightTest, ProbesLeaveEveryFiveSixtiethsOnScreenOrWhileLookingForTheMarker) {
    const std::vector<LaunchCase> cases = {
        {"the player, on screen", -1, 1, 1},
        {"the player, off screen", -1, 0, 0},
        {"the player, seen last time", -2, 1, 1},
        {"the marker, off screen", -589, 0, 1},
        {"the marker, on screen: both steps count", -589, 1, 2},
        {"no sight checks", 0, 1, 0},
    };
    for (const LaunchCase& c : cases) {
        SCOPED_TRACE(c.name);
        Sprite* e = enemy(c.looking_for, c.onscreen);
        for (int i = 0; i < 5; ++i) tick();
        EXPECT_EQ(static_cast<int>(probes().size()), c.probes_after_five_ticks);
        for (Sprite* p : probes()) frames.dispose_instance(p);
        frames.dispose_instance(e);
    }
}

TEST_F(EnemySightTest, AProbeCarriesTheDistanceAndDirectionToItsTarget) {
    struct Target {
        const char* name;
        bool marker_exists;
        double looking_for;
        double aimed_at;
    };
    const std::vector<Target> cases = {
        {"the player", false, -1, -1},
        {"the marker", true, -589, -589},
        {"the marker, missing: the player", false, -589, -1},
    };
    Sprite* marker = add(create_object_220(0, 0), 9);
    for (const Target& c : cases) {
        SCOPED_TRACE(c.name);
        set_value(*marker, kHudItemKind, c.marker_exists ? 589 : 0);
        marker->set_position(900, 200);
        Sprite* e = enemy(c.looking_for, c.looking_for == -1 ? 1 : 0);
        set_value(*e, kNpcFindInterval, 5);
        tick();
        ASSERT_EQ(probes().size(), 1u);
        Sprite& p = *probes()[0];
        const FrameObject& target = c.aimed_at == -1 ? static_cast<FrameObject&>(*player) : *marker;
        const double top = target.get_box_edge(1);
        const double bottom = target.get_box_edge(3);
        const double tx = target.exact_x;
        const double ty = (top + bottom) / 2 - (bottom - top) / 4;
        EXPECT_EQ(value(p, kEffectsVariable), value(*e, kNpcId));
        EXPECT_EQ(value(p, kEffectsVariable2), std::ceil(std::hypot(600 - tx, 404 - ty) / 16));
        EXPECT_NEAR(value(p, kEffectsVariable3), std::atan2(404 - ty, 600 - tx) * 57.29577951308232 - 180, 1e-4);
        EXPECT_EQ(value(p, kEffectsVariable4), c.aimed_at);
        EXPECT_EQ(value(p, kEffectsMoveDir), 7);
        EXPECT_FALSE(p.is_visible());
        EXPECT_EQ(p.exact_x, 600);
        EXPECT_EQ(p.exact_y, 404);
        EXPECT_EQ(value(*e, kNpcFindInterval), 1);
        frames.dispose_instance(&p);
        frames.dispose_instance(e);
    }
}

TEST_F(EnemySightTest, OnlyTheEnemysOwnProbeWritesItsOutcome) {
    struct Outcome {
        const char* name;
        double looking_for;
        double outcome;
        double stopped;
        bool own;
        double after;
    };
    const std::vector<Outcome> cases = {
        {"the player reached", -1, -1, 0, true, -2},
        {"blocked after being seen", -2, 0, 2, true, -1},
        {"the marker reached", -589, -589, 0, true, -590},
        {"another enemy's probe", -1, -1, 0, false, -1},
        {"still travelling", -2, 0, 0, true, -2},
    };
    for (const Outcome& c : cases) {
        SCOPED_TRACE(c.name);
        Sprite* e = enemy(c.looking_for, 0);
        Sprite* p = finished_probe(value(*e, kNpcId) + (c.own ? 0 : 1000), c.outcome, c.stopped);
        tick();
        EXPECT_EQ(value(*e, kNpcFindPlayer), c.after);
        frames.dispose_instance(p);
        frames.dispose_instance(e);
    }
}

// Several enemies, each with several finished probes in the Effects list
// among the others' and among Effects of other kinds carrying its id: each
// enemy reads its own probes in list order, so that the last one decides.
TEST_F(EnemySightTest, EachEnemyReadsItsOwnProbesInListOrder) {
    struct Probe {
        int enemy;  // index into the enemies below; -1 a NaN id
        double type;
        double outcome;
        double stopped;
    };
    const std::vector<Probe> probes_in_order = {
        {0, 21, -1, 0}, {1, 21, 0, 2},  {0, 21, 0, 2},  {2, 21, -589, 0}, {1, 21, -1, 0},
        {2, 7, -1, 0},  {-1, 21, -1, 0}, {3, 21, 0, 0}, {3, 21, -1, 0},   {3, 4, 0, 2},
    };
    struct Expected {
        double looking_for;
        double after;
    };
    // 0: seen, then blocked; 1: blocked, then seen; 2: the marker reached,
    // the other kind ignored; 3: still travelling, then seen, the other kind
    // ignored; 4: none of its own.
    const std::vector<Expected> expected = {{-2, -1}, {-1, -2}, {-589, -590}, {-1, -2}, {-1, -1}};
    std::vector<Sprite*> enemies;
    for (const Expected& e : expected) enemies.push_back(enemy(e.looking_for, 0));
    for (const Probe& p : probes_in_order) {
        Sprite* probe = finished_probe(p.enemy < 0 ? std::nan("") : value(*enemies[p.enemy], kNpcId), p.outcome,
                                       p.stopped);
        set_value(*probe, kEffectsType, p.type);
    }
    // The Effects' selection is the caller's again after the pass.
    ObjectList& effects = frames.list(kEffectsList);
    effects.select_all();
    keep_if(effects, [](const FrameObject& p) { return value(p, kEffectsType) == 7; });
    tick();
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(value(*enemies[i], kNpcFindPlayer), expected[i].after);
    }
    ASSERT_EQ(effects.selected_count(), 1);
    EXPECT_EQ(value(*effects.first_selected(), kEffectsType), 7);
}

// A crowd of enemies looking for the player, each with its probe on the
// way: each enemy walked every Effects for its own (25,000 by 25,000 reads
// took some 20 s a tick; 60,000 here); the probes read once for them all,
// the tick ends well under the deadline.
TEST_F(EnemySightTest, ACrowdWithItsProbesEndsItsTick) {
    constexpr int kMany = 60000;
    for (int i = 0; i < kMany; ++i) {
        Sprite* e = add(create_NPC(0, 0), 2);
        set_value(*e, kNpcId, i + 1);
        set_value(*e, kNpcFindPlayer, -2);
        finished_probe(i + 1, 0);
    }
    work_deadline::ends_in_time([&] { tick(); });
    EXPECT_EQ(value(*frames.list(kNpcList).instance(kMany), kNpcFindPlayer), -2);
}

}  // namespace enemy_sight_test
