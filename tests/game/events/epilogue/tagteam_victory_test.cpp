// The end of the tag-team fight: the win at 1000 health, the victory's
// start (once), the clearing of the fight's objects (every tick), its
// stages by the victory clock, and the end that records the win and
// switches the fight off.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/definitions/values/object117.h"
#include "game/definitions/values/object88.h"
#include "game/definitions/values/scroll.h"
#include "tests/game/events/epilogue/tagteam_fixture.h"

namespace tagteam_victory_test {

using tagteam_test::kCentre;
using tagteam_test::kFloor;
using tagteam_test::TagteamFixture;

class TagteamVictoryTest : public TagteamFixture {
protected:
    TagteamVictoryTest() {
        start_fight(1);
        tick();
    }
    void win() {
        set_value(body(2), kNpcHealth, 1000);
        set_value(body(2), kNpcHitBy, 1);
        tick();  // fighter 1's body takes the shared health
        tick();
    }
    std::vector<Sprite*> overlays() { return live_instances(kEffectsList, value_equals(kEffectsCutscene, 54)); }

    // One of each of the fight's projectiles and shockwaves.
    void scatter_projectiles() {
        for (double type : {kGroundBladeEffect, kSaturnShotEffect, kRaySegmentEffect, kMassFireballEffect,
                            kShockwaveTrailEffect}) {
            Sprite& e = place(kEffectsList, 100, 100);
            set_value(e, kEffectsType, type);
            scattered.push_back(e.get_fixed_value());
        }
        Sprite& r = place(kRandomsList, 100, 100);
        set_value(r, kRandomsValue2, kShockWaveEmitter);
        scattered.push_back(r.get_fixed_value());
    }
    // Of those, the ones still there. (A cleared shot flies once more in
    // its tick and lays the segments of its last ray; the next clearing
    // takes them.)
    std::size_t projectiles_left() {
        const auto was_scattered = [&](const Sprite& s) {
            return std::find(scattered.begin(), scattered.end(), s.get_fixed_value()) != scattered.end();
        };
        return live_instances(kRandomsList, was_scattered).size() + live_instances(kEffectsList, was_scattered).size();
    }
    std::vector<double> scattered;
};

// Damage to fighter 2 ends the fight too: the bodies share their health.
// The victory starts once and clears the projectiles on every tick.
TEST_F(TagteamVictoryTest, TheVictoryStartsOnceAndClearsTheFightEveryTick) {
    scatter_projectiles();
    level_frame::TestSoundBank::reset_channels();
    win();
    EXPECT_EQ(w.number(kCornerBehave), 4);
    EXPECT_GT(w.number(kCornerVictoryClock), 0);
    EXPECT_EQ(level_frame::TestSoundBank::heard(78), (level_frame::TestSoundBank::Heard{78, 0.8, 0})) << "its sting";
    EXPECT_EQ(level_frame::TestSoundBank::pan_of(78), 0) << "unpanned";
    ASSERT_EQ(overlays().size(), 1u);
    EXPECT_EQ(overlays()[0]->get_frame(), 23) << "over the view";
    EXPECT_EQ(value(*overlays()[0], kEffectsType), kEffectViewOverlay);
    EXPECT_EQ(overlays()[0]->get_scaled_width(), 1280);
    EXPECT_EQ(overlays()[0]->get_scaled_height(), 720);
    EXPECT_EQ(layer_index_of(*overlays()[0]), kLayerHud);
    EXPECT_EQ(overlays()[0]->exact_x, reference_object(frames).exact_x);
    EXPECT_EQ(overlays()[0]->exact_y, reference_object(frames).exact_y);
    EXPECT_TRUE(w.has(kDoneFight));
    EXPECT_EQ(player().exact_x, kCentre);
    EXPECT_EQ(player().exact_y, kFloor);
    EXPECT_EQ(projectiles_left(), 0u);
    for (int k = 1; k <= 2; ++k) {
        EXPECT_EQ(value(body(k), kNpcEnabled), 0);
        EXPECT_EQ(value(corner(k), kCornerState), kCornerIdle) << "the fighters stop";
    }

    scatter_projectiles();
    const double clock = w.number(kCornerVictoryClock);
    tick();
    EXPECT_EQ(overlays().size(), 1u) << "started once";
    EXPECT_EQ(projectiles_left(), 0u) << "cleared again";
    EXPECT_EQ(w.number(kCornerVictoryClock), clock + 1);
}

// At 120 the fighters are thrown apart from the middle and the bystander
// is scared; at 700 the victory line is said.
TEST_F(TagteamVictoryTest, TheFightersAreThrownApartAndTheLineIsSaid) {
    Sprite& bystander = place(kDemoList);
    set_value(bystander, kDemoId, kTagteamBystanderActor);
    win();
    w.set(kCornerVictoryClock, 119);
    tick();
    EXPECT_EQ(w.number(kCornerVictoryClock), 300);
    EXPECT_EQ(global(frames, kGlobalSlowMotion), 100);
    EXPECT_EQ(string(bystander, kDemoStrAnimation), "Scared");
    for (int k = 1; k <= 2; ++k) {
        EXPECT_EQ(value(corner(k), kCornerArcSpeed), 0.6);
        EXPECT_EQ(value(corner(k), kCornerArcProgress), 0.2) << "a fifth of the way out";
        EXPECT_EQ(value(corner(k), kCornerArcEndX), kCentre + (k == 1 ? -320 : 320));
    }
    EXPECT_EQ(corner(2).get_animation_name(), "Flip B");
    EXPECT_EQ(value(anchor(1), kDemoDirection), 1);
    EXPECT_EQ(value(anchor(2), kDemoDirection), -1);

    // Their landing at the arcs' ends: a thud (63 at 1.25 and 13 at 1.2,
    // -2 dB) and a shake of 10.
    level_frame::TestSoundBank bank;
    bank.hear(frames, {13, 63});
    for (int t = 0; t < 400 && w.number(kCornerVictoryClock) < 500; ++t) {
        level_frame::TestSoundBank::reset_channels();
        set_value(camera(frames), kScrollShake, 0);
        tick();
    }
    EXPECT_EQ(w.number(kCornerVictoryClock), 500) << "landed";
    EXPECT_EQ(level_frame::TestSoundBank::heard(), (level_frame::Sounds{{63, 1.25, -2}, {13, 1.2, -2}}));
    EXPECT_EQ(live_instances(kRandomsList, value_equals(kRandomsValue2, 3)).size(), 2u) << "a burst where each lands";
    for (int n : {63, 13}) EXPECT_EQ(level_frame::TestSoundBank::pan_of(n), 0) << n << " unpanned";
    EXPECT_EQ(value(camera(frames), kScrollShake), 10);

    w.set(kCornerVictoryClock, 699);
    for (int k = 1; k <= 2; ++k) corner(k).force_frame(9);
    tick();
    EXPECT_EQ(w.number(kCornerVictoryClock), 710);
    for (int k = 1; k <= 2; ++k) EXPECT_EQ(corner(k).get_frame(), 4) << "the landed held at frame 4";
    const auto lines = live_instances(type_list("Object88"), value_equals(kTextLineId, 3738));
    EXPECT_EQ(lines.size(), 1u);
    EXPECT_EQ(value(player(), kMotherDirection), -1);
}

// At its mark the victory records the win, clears the whole working store,
// switches the fight off and removes the fighters.
TEST_F(TagteamVictoryTest, TheEndRecordsTheWinAndSwitchesTheFightOff) {
    win();
    w.insert(kPlacements2, 5);
    w.set(kCornerVictoryClock, 1119);
    tick();
    EXPECT_EQ(p.number(kBeatPomps), 1);
    EXPECT_FALSE(w.has(kCornerBehave));
    EXPECT_FALSE(w.has(kPlacements2)) << "the whole working store";
    EXPECT_FALSE(flag(frames, LevelFlag::kTagteamFight));
    EXPECT_TRUE(live_instances(kNpcList, [](const Sprite& n) { return value(n, kNpcType) <= kCornerBody1; }).empty());
    EXPECT_EQ(value(anchor(1), kDemoDestroy), 1);
    EXPECT_EQ(value(anchor(2), kDemoDestroy), 1);
    EXPECT_EQ(value(reference_object(frames), kReferenceHealth), 100);
    EXPECT_EQ(value(player(), kMotherCutscene), 0);
}

// The whole victory, tick by tick, reaches its end on its own.
TEST_F(TagteamVictoryTest, TheVictoryRunsToItsEnd) {
    win();
    int t = 0;
    while (flag(frames, LevelFlag::kTagteamFight) && t < 2000) {
        tick();
        ++t;
    }
    EXPECT_FALSE(flag(frames, LevelFlag::kTagteamFight));
    EXPECT_GT(t, 600) << "the clock jumps ahead at its marks";
    EXPECT_LT(t, 1120);
    EXPECT_EQ(p.number(kBeatPomps), 1);
}

}  // namespace tagteam_victory_test
