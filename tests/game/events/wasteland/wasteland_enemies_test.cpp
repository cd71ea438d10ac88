// The wasteland's enemy kinds: the spitter's timeline and the hopper's
// swallow and goo (kind 7), the bomb thrower's window, throw and stomp
// (kind 8), the flier's rebound, the leaper and the flier's contact
// (kind 10).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "game/definitions/values/object100.h"
#include "game/definitions/values/object101.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object246.h"
#include "game/definitions/values/object250.h"
#include "game/definitions/values/object99.h"
#include "game/definitions/values/randoms.h"
#include "support/work_deadline.h"
#include "tests/game/events/wasteland/wasteland_fixture.h"

namespace {

constexpr int kBodyImage = 9105;  // 40 x 40, hotspot at its bottom middle

std::vector<Animation> body_animations(std::initializer_list<const char*> names) {
    std::vector<Animation> list;
    for (const char* name : names) list.push_back(Animation{name, {enemy_test::frames_of(kBodyImage, 10)}});
    return list;
}

bool stopped(const Sprite& s) { return (s.sprite_flags & Sprite::kStopped) != 0; }

class Enemies : public wasteland_test::WastelandFixture {
public:
    Enemies() {
        enemy_test::register_image(kBodyImage, 40, 40, 20, 40);
        level_frame::install_test_content({{kObject101List, body_animations({"Default", "Spit", "Hop", "Run", "Swallow"})},
                                           {kCompanionList, body_animations({"Default", "Spawn"})},
                                           {kFlierBodyList, body_animations({"Default", "Red"})},
                                           {kEffectsList, level_frame::still_animations({"Default", "Blue Puff", "Smoke 1", "Smoke 2"}, 40)}});
        for (LevelFlag f : {LevelFlag::kWastelandSpitters, LevelFlag::kWastelandBombThrowers, LevelFlag::kWastelandFliers}) {
            set_flag(frames, f, true);
        }
        player->set_position(3000, 560);
    }

    Sprite* enemy(double type, double x, double y, double variant = 0) {
        Sprite* npc = make(kNpcList, x, y);
        set_value(*npc, kNpcType, type);
        set_value(*npc, kNpcSet, 1);
        set_value(*npc, kNpcId, ++ids_);
        set_value(*npc, kNpcVariable, variant);
        set_value(*npc, kNpcX, x);
        set_value(*npc, kNpcY, y);
        return npc;
    }
    // The body made for the NPC (after the tick that set it up).
    Sprite* body_of(int list, const Sprite& npc) {
        return first_instance_where(frames, list, value_equals(kEnemyBodyNpcId, value(npc, kNpcId)));
    }
    void tick() {
        ++frames.loop_count;
        run_wasteland_encounters(frames);
        frames.commit_new_instances();
    }
    int count(int list, const std::function<bool(const Sprite&)>& keep) {
        int n = 0;
        each_instance(frames, list, [&](const Sprite& o) { n += keep(o) ? 1 : 0; });
        return n;
    }
    int spits() {
        return count(kRandomsList, [](const Sprite& r) { return value(r, kRandomsValue2) == 6; });
    }

private:
    double ids_ = 0;
};

class WastelandEnemiesTest : public Enemies, public ::testing::Test {};

// ---------------------------------------------------------------------------
// Kind 7.

TEST_F(WastelandEnemiesTest, TheSpitterResumesHoldsFrameFourAndSpitsOncePerRunOfFrameFive) {
    player->set_position(1300, 560);
    Sprite* a = enemy(kWastelandSpitter, 1000, 560, 1);
    Sprite* b = enemy(kWastelandSpitter, 1100, 560, 1);
    tick();
    Sprite* ab = body_of(kObject101List, *a);
    Sprite* bb = body_of(kObject101List, *b);
    ASSERT_NE(ab, nullptr);
    ASSERT_NE(bb, nullptr);
    EXPECT_EQ(layer_index_of(*ab), kLayerSprites);
    EXPECT_TRUE(ab->is_animation("Spit"));
    EXPECT_EQ(ab->get_frame(), 1) << "aiming";
    tick();
    EXPECT_EQ(value(*ab, kHopperState), kHopperSpitting);
    EXPECT_EQ(value(*ab, kHopperTimer), 1.0);
    EXPECT_FALSE(stopped(*ab)) << "resumed a tick's step into the spit";

    ab->force_frame(4);
    ab->resume_animation();
    bb->force_frame(3);
    bb->resume_animation();
    tick();
    EXPECT_EQ(value(*ab, kHopperTimer), 100.0);
    EXPECT_TRUE(stopped(*ab));
    for (int t = 0; t < 39; ++t) tick();
    EXPECT_EQ(ab->get_frame(), 4);
    EXPECT_TRUE(stopped(*ab)) << "held until 140";
    tick();
    EXPECT_EQ(value(*ab, kHopperTimer), 145.0);
    EXPECT_FALSE(stopped(*ab));

    ab->force_frame(5);
    ab->resume_animation();
    enemy_test::Ears ears(frames);
    tick();
    EXPECT_EQ(spits(), 1);
    EXPECT_THAT(enemy_test::Ears::heard(), enemy_test::are({{44, 0.9, -3}}));
    EXPECT_EQ(level_frame::TestSoundBank::pans(), std::vector<double>{sound_pan(frames, ab->exact_x)})
        << "from the body";
    {
        const std::vector<Sprite*> spit =
            live_instances(kRandomsList, [](const Sprite& r) { return value(r, kRandomsValue2) == 6; });
        ASSERT_EQ(spit.size(), 1u);
        EXPECT_EQ(spit[0]->get_x(), static_cast<int>(ab->exact_x));
        EXPECT_EQ(spit[0]->get_y(), static_cast<int>(ab->get_box_edge(1) - 12));
        EXPECT_EQ(layer_index_of(*spit[0]), kLayerSprites);
        EXPECT_EQ(value(*spit[0], kRandomsType), kEmitterType);
        EXPECT_EQ(value(*spit[0], kRandomsValue3), -90.0);
        EXPECT_EQ(value(*spit[0], kRandomsValue4), 300.0);
        EXPECT_EQ(value(*spit[0], kRandomsValue5), 200.0);
    }
    // The memory is shared: the other body reaching frame 5 on the next
    // tick does not spit.
    ab->force_frame(6);
    bb->force_frame(5);
    tick();
    EXPECT_EQ(spits(), 1);
    bb->force_frame(6);
    tick();
    ab->force_frame(5);
    tick();
    EXPECT_EQ(spits(), 2) << "a new run of frame 5";

    ab->force_frame(3);
    set_value(*ab, kHopperTimer, 399);
    tick();
    EXPECT_EQ(value(*ab, kHopperState), kHopperIdle);
    EXPECT_EQ(ab->get_frame(), 1) << "back at rest";
    ab->force_frame(3);
    tick();
    EXPECT_EQ(ab->get_frame(), 1) << "aiming again";
}

TEST_F(WastelandEnemiesTest, ASwallowedBombKillsTheHopperAfterItsDelayWhateverItsHealth) {
    Sprite* npc = enemy(kWastelandSpitter, 1000, 560);
    tick();
    tick();
    Sprite* body = body_of(kObject101List, *npc);
    ASSERT_NE(body, nullptr);
    set_value(*npc, kNpcHealth, 1000);
    Sprite* bomb = make(kChargeList, 1000, body->get_box_edge(1) + 10);
    set_value(*bomb, kBombSpriteLook, kExplosiveBomb);
    enemy_test::Ears ears(frames);
    const double top = body->get_box_edge(1);
    // Each puff draws its speed, then its heading: the first the fastest
    // (300) and the steepest (-120).
    const auto seed = level_frame::seed_for({{101, 100}, {41, 40}});
    random_seed = seed;
    std::vector<std::pair<double, double>> drawn;
    for (int i = 0; i < 4; ++i) {
        const double speed = random(101);
        drawn.emplace_back(200 + speed, random(41) - 160);
    }
    random_seed = seed;
    tick();
    EXPECT_EQ(value(*body, kHopperState), kHopperSwallowed);
    EXPECT_TRUE(body->is_animation("Swallow"));
    EXPECT_EQ(value(*bomb, kBombSpriteBlowUp), 1.0);
    EXPECT_THAT(enemy_test::Ears::heard(), enemy_test::are({{21, 0.8, -1}}));
    EXPECT_EQ(level_frame::TestSoundBank::pans(), std::vector<double>{sound_pan(frames, body->exact_x)})
        << "from the body";
    // Four puffs from the mouth, up and to the left.
    const std::vector<Sprite*> puffs =
        live_instances(kEffectsList, [](const Sprite& e) { return value(e, kEffectsType) == 0; });
    ASSERT_EQ(puffs.size(), 4u);
    for (std::size_t i = 0; i < puffs.size(); ++i) {
        const Sprite* p = puffs[i];
        EXPECT_EQ(p->exact_x, 1000);
        EXPECT_EQ(p->exact_y, top + 24);
        EXPECT_EQ(layer_index_of(*p), kLayerSprites);
        EXPECT_EQ(value(*p, kEffectsMoveSpeed), drawn[i].first) << i;
        EXPECT_EQ(value(*p, kEffectsMoveDir), drawn[i].second) << i;
        EXPECT_TRUE(p->is_animation("Smoke 2")) << i;
    }
    EXPECT_EQ(value(*npc, kNpcInvincible), 1.0);
    EXPECT_EQ(value(*npc, kNpcHurtful), 0.0);
    // The body shakes from 80, r(9) - 4 down and across, from a seed whose
    // draws fall in the top and the bottom 64th of any range: 4 down and 4
    // left, where another reach would go as far as it reaches.
    const auto shake_seed = level_frame::seed_for({{64, 63}, {64, 0}});
    for (int t = 0; t < 77; ++t) tick();
    random_seed = shake_seed;
    tick();
    EXPECT_EQ(value(*body, kHopperTimer), 79.0);
    EXPECT_EQ(body->exact_x, 1000.0) << "still before 80";
    EXPECT_EQ(body->exact_y, 560.0);
    random_seed = shake_seed;
    tick();
    EXPECT_EQ(body->exact_x, 1000.0 - 4);
    EXPECT_EQ(body->exact_y, 560.0 + 4);
    for (int t = 0; t < 39; ++t) tick();
    EXPECT_EQ(value(*npc, kNpcHealth), 1000.0);
    tick();
    EXPECT_EQ(value(*npc, kNpcHealth), 0.0) << "at 120";
    // The blast: 48 by 48 at the owner's middle.
    const std::vector<Sprite*> blasts =
        live_instances(kRandomsList, [](const Sprite& r) { return value(r, kRandomsValue2) == 8; });
    ASSERT_EQ(blasts.size(), 1u);
    EXPECT_EQ(blasts[0]->get_x(), static_cast<int>(npc->exact_x));
    EXPECT_EQ(blasts[0]->get_y(), static_cast<int>(npc->exact_y - npc->get_scaled_height() / 2));
    EXPECT_EQ(layer_index_of(*blasts[0]), kLayerSprites);
    EXPECT_EQ(blasts[0]->get_scaled_width(), 48.0f);
    EXPECT_EQ(blasts[0]->get_scaled_height(), 48.0f);
    EXPECT_EQ(value(*blasts[0], kRandomsType), kEmitterType);
    EXPECT_EQ(value(*blasts[0], kRandomsValue5), 0.0);
    EXPECT_EQ(value(*blasts[0], kRandomsValue6), 50.0);
    // A spitter that swallows holds frame 4 of its spit until the blast,
    // where a hopper swallows in its own animation.
    Enemies e;
    Sprite* spitter = e.enemy(kWastelandSpitter, 1000, 560, 1);
    e.tick();
    e.tick();
    Sprite* sb = e.body_of(kObject101List, *spitter);
    ASSERT_NE(sb, nullptr);
    Sprite* swallowed = e.make(kChargeList, 1000, sb->get_box_edge(1) + 10);
    set_value(*swallowed, kBombSpriteLook, kExplosiveBomb);
    e.tick();
    ASSERT_EQ(value(*sb, kHopperState), kHopperSwallowed);
    for (int t = 0; t < 100; ++t) {
        EXPECT_EQ(sb->get_frame(), 4) << "swallowed, tick " << t;
        e.tick();
    }
}

// A hopper swallows a bomb within 48 across of it, from 48 above the top of
// its body to 80 below it.
TEST_F(WastelandEnemiesTest, AHopperSwallowsABombWithinItsReach) {
    struct Case {
        const char* name;
        double dx, dy;  // from the body's x and top
        bool swallowed;
    };
    const Case cases[] = {
        {"48 ahead", 48, 10, true},  {"49 ahead", 49, 10, false},  {"48 behind", -48, 10, true},
        {"49 behind", -49, 10, false}, {"48 above", 0, -48, true}, {"49 above", 0, -49, false},
        {"80 below", 0, 80, true},    {"81 below", 0, 81, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Enemies f;
        Sprite* npc = f.enemy(kWastelandSpitter, 1000, 560);
        f.tick();
        f.tick();
        Sprite* body = f.body_of(kObject101List, *npc);
        ASSERT_NE(body, nullptr);
        Sprite* bomb = f.make(kChargeList, body->exact_x + c.dx, body->get_box_edge(1) + c.dy);
        set_value(*bomb, kBombSpriteLook, kExplosiveBomb);
        f.tick();
        EXPECT_EQ(value(*body, kHopperState) == kHopperSwallowed, c.swallowed);
    }
}

// A free blob within 32 of a hopper rides it.
TEST_F(WastelandEnemiesTest, ABlobRidesAHopperWithin32) {
    for (const auto& [distance, rides] : {std::pair{32.0, true}, std::pair{33.0, false}}) {
        SCOPED_TRACE(distance);
        Enemies f;
        Sprite* npc = f.enemy(kWastelandSpitter, 1000, 560);
        Sprite* blob = f.make(kObject162List, 1000 + distance, 560);
        set_value(*blob, kObject162Kind, kKindEnemyController);
        f.tick();
        EXPECT_EQ(value(*blob, kObject162RiderNpcId), rides ? value(*npc, kNpcId) : 0.0);
    }
}

TEST_F(WastelandEnemiesTest, AGooedHopperCannotSwallowAndSwitchesWeaknessesWithTheBlob) {
    Sprite* npc = enemy(kWastelandSpitter, 1000, 560);
    Sprite* blob = make(kObject162List, 1010, 560);
    set_value(*blob, kObject162Kind, kKindEnemyController);
    tick();
    EXPECT_EQ(value(*blob, kObject162RiderNpcId), value(*npc, kNpcId));
    EXPECT_EQ(value(*npc, kNpcDrop), 5.0);
    tick();
    Sprite* body = body_of(kObject101List, *npc);
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(value(*body, kHopperGooed), 1.0);
    // Its body pulses blue with the blob: red and green 192 + 32 sin(2 x its
    // phase), at their palest here.
    set_value(*blob, kObject162RiderPhase, 45);
    tick();
    EXPECT_EQ(body->blend_color.r, 224);
    EXPECT_EQ(body->blend_color.g, 224);
    EXPECT_EQ(body->blend_color.b, 255);
    Sprite* bomb = make(kChargeList, 1000, body->get_box_edge(1) + 10);
    set_value(*bomb, kBombSpriteLook, kExplosiveBomb);
    tick();
    EXPECT_NE(value(*body, kHopperState), kHopperSwallowed);
    EXPECT_EQ(string(*npc, kNpcStrWeaknesses), "0,0,0,0,0,0,-1,0,0,0,0");

    set_value(*blob, kObject162RiderState, 1);
    tick();
    EXPECT_EQ(value(*blob, kObject162RiderNpcId), 0.0);
    EXPECT_EQ(string(*npc, kNpcStrWeaknesses), "1,1,0,0,1,0,60,0,0,1,1");
    EXPECT_EQ(value(*body, kHopperGooed), 0.0);
    tick();
    EXPECT_EQ(value(*body, kHopperState), kHopperSwallowed) << "free of the blob it swallows";
}

TEST_F(WastelandEnemiesTest, TheHopperHopsAtAPlayerItSeesRunsPastHimAndSkidsToAStop) {
    player->set_position(2000, 560);
    Sprite* npc = enemy(kWastelandSpitter, 1700, 560);
    tick();
    Sprite* body = body_of(kObject101List, *npc);
    ASSERT_NE(body, nullptr);
    tick();
    EXPECT_EQ(value(*body, kHopperState), kHopperIdle) << "not before it has found the player";

    // Asked and started in one tick: toward the player, a jump, its marker.
    set_value(*npc, kNpcFindPlayer, -2);
    tick();
    EXPECT_EQ(value(*body, kHopperState), kHopperRunning);
    EXPECT_TRUE(body->is_animation("Hop"));
    EXPECT_EQ(value(*npc, kNpcDirection), 1.0);
    EXPECT_EQ(value(*npc, kNpcSpeed2), -500.0);
    const std::vector<Sprite*> marks = live_instances(kEffectsList, value_equals(kEffectsType, kPlacedMarkEffect));
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_EQ(value(*marks[0], kEffectsMoveDir), value(*npc, kNpcId));
    EXPECT_EQ(value(*marks[0], kEffectsVariable), 1.0);
    EXPECT_EQ(marks[0]->exact_x, -200.0);
    EXPECT_EQ(marks[0]->exact_y, -200.0);
    EXPECT_EQ(layer_index_of(*marks[0]), kLayerCollisions);
    EXPECT_EQ(marks[0]->get_frame(), 33);

    // From 20 it runs while the player is still ahead.
    set_value(*body, kHopperTimer, 18.5);
    tick();
    EXPECT_EQ(value(*npc, kNpcMoving), 0.0);
    tick();
    EXPECT_EQ(value(*npc, kNpcMoving), 1.0);
    EXPECT_TRUE(body->is_animation("Run"));
    // Past the player it stops, still sliding.
    set_value(*npc, kNpcSpeed, 100);
    player->set_x(1699);
    enemy_test::Ears ears(frames);
    tick();
    EXPECT_EQ(value(*body, kHopperState), kHopperSkidding);
    EXPECT_THAT(enemy_test::Ears::heard(), enemy_test::are({{16, 1.8, -3}}));
    EXPECT_EQ(level_frame::TestSoundBank::pans(), std::vector<double>{sound_pan(frames, npc->exact_x)})
        << "from the NPC";
    EXPECT_EQ(value(*npc, kNpcMoving), 0.0);
    EXPECT_TRUE(body->is_animation("Default"));
    // Running into the player it hurts him.
    const std::vector<Sprite*> hits = live_instances(kRandomsList, value_equals(kRandomsValue3, kHitPlayer));
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(value(*hits[0], kRandomsValue2), 10.0);

    // Skidding fast it smokes every 4 ticks; at a standstill it is idle.
    const auto smoke = [&] {
        return live_instances(kEffectsList, [](const Sprite& e) { return value(e, kEffectsType) == 0; }).size();
    };
    set_value(*npc, kNpcSpeed, 51);
    set_value(*body, kHopperTimer, 3);
    const std::vector<Sprite*> no_smoke =
        live_instances(kEffectsList, [](const Sprite& e) { return value(e, kEffectsType) == 0; });
    ASSERT_TRUE(no_smoke.empty());
    random_seed = level_frame::seed_for({{13, 12}});  // the highest, 12 above
    const double feet_x = npc->exact_x;
    const double feet_y = npc->exact_y;
    tick();
    EXPECT_EQ(smoke(), 1u);
    {
        const std::vector<Sprite*> puff =
            live_instances(kEffectsList, [](const Sprite& e) { return value(e, kEffectsType) == 0; });
        ASSERT_EQ(puff.size(), 1u);
        // At the owner's feet, up to 12 above them.
        EXPECT_EQ(puff[0]->exact_x, std::trunc(feet_x));
        EXPECT_EQ(puff[0]->exact_y, std::trunc(feet_y - 12));
        EXPECT_EQ(layer_index_of(*puff[0]), kLayerSprites);
        EXPECT_TRUE(puff[0]->is_animation("Smoke 1"));
    }
    EXPECT_EQ(value(*body, kHopperTimer), 0.0);
    set_value(*npc, kNpcSpeed, 50);
    set_value(*body, kHopperTimer, 3);
    tick();
    EXPECT_EQ(smoke(), 1u);
    set_value(*npc, kNpcSpeed, 0);
    tick();
    EXPECT_EQ(value(*body, kHopperState), kHopperIdle);
}

TEST_F(WastelandEnemiesTest, AStompedHopperIsStunnedFromTheStompsEndAndJumpsOnceItIsOver) {
    Sprite* npc = enemy(kWastelandSpitter, 1000, 560);
    tick();
    Sprite* body = body_of(kObject101List, *npc);
    ASSERT_NE(body, nullptr);
    // Stomped in its run.
    tick();
    const float width = body->get_scaled_width();
    set_value(*body, kHopperState, kHopperRunning);
    restart_animation(*body, "Run");
    set_value(*npc, kNpcSpeed, 200);
    set_value(*npc, kNpcMoving, 1);
    set_value(*npc, kNpcStompable, 2);
    tick();
    EXPECT_TRUE(body->is_animation("Default")) << "its run dropped";
    EXPECT_EQ(body->get_scaled_width(), width * 0.5f) << "squashed";
    tick();
    EXPECT_EQ(value(*body, kHopperState), kHopperStunned);
    EXPECT_EQ(value(*body, kHopperTimer), 1.0) << "counted from the stomp's last tick";
    EXPECT_EQ(value(*npc, kNpcSpeed), 0.0);
    EXPECT_EQ(value(*npc, kNpcMoving), 0.0);
    EXPECT_EQ(value(*npc, kNpcHurtful), 0.0);
    set_value(*npc, kNpcStompable, 1);
    tick();
    EXPECT_EQ(value(*npc, kNpcSpeed2), -400.0);
    set_value(*npc, kNpcSpeed2, 0);
    tick();
    EXPECT_EQ(value(*npc, kNpcSpeed2), 0.0) << "once";
    set_value(*body, kHopperTimer, 59);
    tick();
    EXPECT_EQ(value(*body, kHopperState), kHopperIdle);
    EXPECT_EQ(value(*npc, kNpcHurtful), 1.0);
}

// A hopper hurts a player for 10 whose feet are within 20 across of its own,
// from 64 above them to 8 short of his height below them.
TEST_F(WastelandEnemiesTest, AHopperHurtsAPlayerWithinItsReachOfContact) {
    const double h = player->get_scaled_height();
    struct Case {
        const char* name;
        double dx, dy;
        bool hurts;
    };
    const Case cases[] = {
        {"20 ahead", 20, 0, true},   {"21 ahead", 21, 0, false},   {"20 behind", -20, 0, true},
        {"21 behind", -21, 0, false}, {"64 above", 0, -64, true},   {"65 above", 0, -65, false},
        {"8 short below", 0, h - 8, true}, {"7 short below", 0, h - 7, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Enemies f;
        Sprite* npc = f.enemy(kWastelandSpitter, 1000, 560);
        f.tick();
        f.player->set_position(npc->exact_x + c.dx, npc->exact_y + c.dy);
        f.tick();
        const std::vector<Sprite*> hits = f.live_instances(kRandomsList, value_equals(kRandomsValue3, kHitPlayer));
        ASSERT_EQ(hits.size(), c.hurts ? 1u : 0u);
        if (c.hurts) {
            EXPECT_EQ(value(*hits[0], kRandomsValue2), 10.0);
        }
    }
}

TEST_F(WastelandEnemiesTest, TheHopperStaysInsideTheFrameAndABombBlastMakesItHop) {
    Sprite* left = enemy(kWastelandSpitter, 100, 560);
    Sprite* right = enemy(kWastelandSpitter, 2400, 560);
    tick();
    left->set_x(-5);
    right->set_x(frames.frame_width + 5);
    tick();
    EXPECT_EQ(left->exact_x, 0.0);
    EXPECT_EQ(value(*left, kNpcX), 0.0);
    EXPECT_EQ(right->exact_x, frames.frame_width);
    EXPECT_EQ(value(*right, kNpcX), frames.frame_width);

    Sprite* body = body_of(kObject101List, *right);
    ASSERT_NE(body, nullptr);
    right->set_x(2400);
    right->update_image();
    Sprite* blast = make(kRandomsList, 2400, 560);
    blast->update_image();
    set_value(*blast, kRandomsValue6, kBombAttack);
    tick();
    EXPECT_EQ(value(*body, kHopperState), kHopperHopAsked);
    EXPECT_TRUE(body->is_animation("Hop"));
}

TEST_F(WastelandEnemiesTest, AHurtHopperShakesRedAndAStompedSpitterHoldsItsFirstFrame) {
    Sprite* npc = enemy(kWastelandSpitter, 1000, 560);
    Sprite* spitter = enemy(kWastelandSpitter, 1200, 560, 1);
    tick();
    Sprite* body = body_of(kObject101List, *npc);
    Sprite* spitter_body = body_of(kObject101List, *spitter);
    ASSERT_NE(body, nullptr);
    ASSERT_NE(spitter_body, nullptr);

    // Each shake from a seed that draws its r(17) - 8 down and across as
    // the row says, each at its top (8) in one row.
    struct Case {
        double vulnerable;
        bool flashes;
        int dy_draw, dx_draw;
    };
    for (const Case& k : {Case{-10, true, 16, 0}, Case{-24.5, true, 0, 16}, Case{-25, false, 16, 16},
                          Case{-9.5, false, 16, 16}}) {
        SCOPED_TRACE(k.vulnerable);
        set_value(*npc, kNpcVulnerable, k.vulnerable);
        random_seed = level_frame::seed_for({{17, k.dy_draw}, {17, k.dx_draw}});
        const double dy = k.dy_draw - 8;
        const double dx = k.dx_draw - 8;
        tick();
        EXPECT_EQ(body->exact_x, 1000 + (k.flashes ? dx : 0));
        EXPECT_EQ(body->exact_y, 560 + (k.flashes ? dy : 0));
        EXPECT_EQ(body->blend_color.g, k.flashes ? 0 : 255);
    }

    // Stomped, the spitter shows its first frame for as long as it lasts.
    set_value(*spitter, kNpcStompable, 2);
    tick();
    spitter_body->force_frame(3);
    tick();
    EXPECT_EQ(value(*spitter_body, kHopperState), kHopperStunned);
    EXPECT_EQ(spitter_body->get_frame(), 1);

    // Back on its first frame after the spit, it rests from 300.
    set_value(*spitter, kNpcStompable, 1);
    set_value(*spitter_body, kHopperState, kHopperSpitting);
    set_value(*spitter_body, kHopperTimer, 150);
    spitter_body->force_frame(1);
    tick();
    EXPECT_EQ(value(*spitter_body, kHopperTimer), 300.0);
}

// ---------------------------------------------------------------------------
// Kind 8.

class BombThrower : public Enemies {
public:
    BombThrower() {
        npc = enemy(kWastelandBombThrower, 1000, 560);
        tick();
        tick();
        body = body_of(kCompanionList, *npc);
    }
    // The point the bomb leaves from.
    double launch_y() const { return body->exact_y - body->get_scaled_height() / 2.0; }
    int bombs() {
        return count(kNpcList, [](const Sprite& n) { return value(n, kNpcType) == kThrownExplosive; });
    }
    void attack_on_frame(int frame) {
        set_value(*body, kCompanionState, kCompanionAttacking);
        body->force_frame(frame);
        tick();
    }
    Sprite* npc = nullptr;
    Sprite* body = nullptr;
};

class WastelandBombThrowerTest : public BombThrower, public ::testing::Test {};

TEST(WastelandDyingBodies, TheBodyOfAKind7Or8OwnerAtMinus100ShakesGrownWhiteAndFrozenOnTheFrontLayer) {
    // Each shake from a seed that draws its r(17) - 8 down and across as
    // the row says, each at its top (8) in one shaking row.
    struct Case {
        double kind;
        int list;
        double vulnerable;
        bool shakes;
        int dy_draw, dx_draw;
    };
    const Case cases[] = {
        {kWastelandSpitter, kObject101List, -100, true, 16, 0},
        {kWastelandSpitter, kObject101List, -99.5, false, 16, 16},
        {kWastelandBombThrower, kCompanionList, -100, true, 0, 16},
        {kWastelandBombThrower, kCompanionList, -99.5, false, 16, 16},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.kind << " " << k.vulnerable);
        Enemies f;
        Sprite* npc = f.enemy(k.kind, 1000, 560);
        f.tick();
        f.tick();
        Sprite* body = f.body_of(k.list, *npc);
        ASSERT_NE(body, nullptr);
        body->force_frame(3);
        body->blend_color = Color{255, 0, 0, 255};
        const int layer_before = layer_index_of(*body);
        const double x_before = body->exact_x, y_before = body->exact_y;
        // The owner's stars go with the shake.
        Sprite* stars = f.make(kEffectsList, 1000, 500);
        set_value(*stars, kEffectsType, kEnemyStarsEffect);
        set_value(*stars, kEffectsMoveDir, value(*npc, kNpcId));
        set_value(*npc, kNpcHealth, 0);
        set_value(*npc, kNpcVulnerable, k.vulnerable);
        set_value(*npc, kNpcDirection, -1);
        set_value(*npc, kNpcX, 1000.5);
        set_value(*npc, kNpcY, 560.4);
        random_seed = level_frame::seed_for({{17, k.dy_draw}, {17, k.dx_draw}});
        const double dy = k.dy_draw - 8;
        const double dx = k.dx_draw - 8;
        f.tick();
        EXPECT_EQ(is_destroyed(*stars), k.shakes);
        if (!k.shakes) {
            EXPECT_EQ(body->exact_x, x_before);
            EXPECT_EQ(body->exact_y, y_before);
            EXPECT_EQ(layer_index_of(*body), layer_before);
            EXPECT_EQ(body->blend_color.g, 0);
            continue;
        }
        // Round the owner's rounded place, mirrored by its direction, twice
        // its image's size.
        EXPECT_EQ(body->exact_x, 1001 + dx);
        EXPECT_EQ(body->exact_y, 560 + dy);
        EXPECT_FLOAT_EQ(body->get_scaled_width(), -80.0f);
        EXPECT_FLOAT_EQ(body->get_scaled_height(), 80.0f);
        EXPECT_EQ(body->blend_color.r, 255);
        EXPECT_EQ(body->blend_color.g, 255);
        EXPECT_EQ(body->blend_color.b, 255);
        EXPECT_EQ(layer_index_of(*body), kLayerFront);
        EXPECT_EQ(body->get_frame(), 3);
        EXPECT_TRUE(stopped(*body));
        EXPECT_FALSE(is_destroyed(*body));
    }
}

// The k-th hopper body takes part in the dying when its NPC is the k-th
// dying NPC, counting round them; ids against the list order.
TEST(WastelandDyingBodies, TheKthHopperBodyShakesOnlyWithTheKthDyingNpcOfItsOwn) {
    struct Case {
        std::vector<int> dying;
        std::vector<int> shaking;
    };
    const Case cases[] = {
        {{0, 1, 2}, {0, 1, 2}}, {{0, 2}, {0}}, {{1, 2}, {}}, {{2}, {2}}, {{}, {}},
    };
    const double ids[] = {30, 10, 20};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.dying.size() << " dying, the first " << (k.dying.empty() ? -1 : k.dying[0]));
        Enemies f;
        std::vector<Sprite*> npcs;
        for (int i = 0; i < 3; ++i) {
            npcs.push_back(f.enemy(kWastelandSpitter, 1000 + 200 * i, 560));
            set_value(*npcs.back(), kNpcId, ids[i]);
        }
        f.tick();
        f.tick();
        std::vector<Sprite*> bodies;
        for (int i = 0; i < 3; ++i) {
            bodies.push_back(f.body_of(kObject101List, *npcs[i]));
            ASSERT_EQ(f.frames.list(kObject101List).instance(i + 1), bodies[i]) << "made in NPC order";
        }
        for (int i : k.dying) {
            set_value(*npcs[i], kNpcHealth, 0);
            set_value(*npcs[i], kNpcVulnerable, -100);
        }
        f.tick();
        for (int i = 0; i < 3; ++i) {
            const bool shakes = std::find(k.shaking.begin(), k.shaking.end(), i) != k.shaking.end();
            EXPECT_EQ(layer_index_of(*bodies[i]) == kLayerFront, shakes) << i;
        }
    }
}

// A crowd of one kind whose ids do not follow the list: each body is
// placed on its own NPC, the bodies of hurt NPCs shake (drawing in body list
// order) and show red, each NPC of kinds 7 and 8 gets the kind's weaknesses
// back, and a body whose NPC is not there is left alone.
TEST(WastelandCrowds, EachBodyTakesItsOwnNpcInListOrder) {
    struct Case {
        double kind;
        int list;
        const char* weaknesses;  // null: the kind does not reset them
    };
    const Case cases[] = {
        {kWastelandSpitter, kObject101List, "1,1,0,0,1,0,60,0,0,1,1"},
        {kWastelandBombThrower, kCompanionList, "0,0,0,1,1,1,-1,3,0,0,1"},
        {kWastelandFlier, kFlierBodyList, nullptr},
    };
    // Ids against the list order; the first and the last hurt.
    const double ids[] = {30, 10, 20};
    const double hurt[] = {-20, 0, -15};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << k.kind);
        Enemies f;
        std::vector<Sprite*> npcs;
        for (int i = 0; i < 3; ++i) {
            npcs.push_back(f.enemy(k.kind, 1000 + 200 * i, 560));
            set_value(*npcs.back(), kNpcId, ids[i]);
            npcs.back()->set_angle(static_cast<float>(20 + 30 * i));
        }
        Sprite* stray = f.make(k.list, 500, 500);
        set_value(*stray, kEnemyBodyNpcId, 99);
        f.tick();
        std::vector<Sprite*> bodies;
        for (Sprite* npc : npcs) {
            bodies.push_back(f.body_of(k.list, *npc));
            ASSERT_NE(bodies.back(), nullptr);
        }
        // Made where its NPC stands, and drawn there before any placing; a
        // flier's body turned as its NPC is.
        const bool flier = k.kind == kWastelandFlier;
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(bodies[i]->exact_x, 1000 + 200 * i) << i;
            EXPECT_EQ(bodies[i]->exact_y, 560) << i;
            if (flier) { EXPECT_FLOAT_EQ(bodies[i]->get_angle(), npcs[i]->get_angle()) << i; }
        }
        f.tick();
        // The stray first, then the bodies in NPC order.
        for (int i = 0; i < 3; ++i) ASSERT_EQ(f.frames.list(k.list).instance(i + 2), bodies[i]) << i;
        for (int i = 0; i < 3; ++i) {
            set_value(*npcs[i], kNpcX, 1100.5 + 200 * i);
            set_value(*npcs[i], kNpcY, 600.4 + i);
            set_value(*npcs[i], kNpcVulnerable, hurt[i]);
            set_string(*npcs[i], kNpcStrWeaknesses, "changed");
        }
        // From a seed at the tops of the first body's shake down and the
        // last one's across, r(17) - 8, and the bottoms of the others.
        random_seed = level_frame::seed_for({{17, 16}, {17, 0}, {17, 0}, {17, 16}});
        const double dy0 = 8, dx0 = -8, dy2 = -8, dx2 = 8;
        f.tick();
        EXPECT_EQ(bodies[0]->exact_x, 1101 + dx0);
        EXPECT_EQ(bodies[0]->exact_y, 600 + dy0);
        EXPECT_EQ(bodies[1]->exact_x, 1301);
        EXPECT_EQ(bodies[1]->exact_y, 601);
        EXPECT_EQ(bodies[2]->exact_x, 1501 + dx2);
        EXPECT_EQ(bodies[2]->exact_y, 602 + dy2);
        for (int i = 0; i < 3; ++i) {
            if (flier) { EXPECT_FLOAT_EQ(bodies[i]->get_angle(), npcs[i]->get_angle()) << i; }
            EXPECT_EQ(bodies[i]->blend_color.r, 255) << i;
            EXPECT_EQ(bodies[i]->blend_color.g, hurt[i] != 0 ? 0 : 255) << i;
            EXPECT_EQ(bodies[i]->blend_color.b, hurt[i] != 0 ? 0 : 255) << i;
            EXPECT_EQ(string(*npcs[i], kNpcStrWeaknesses), k.weaknesses != nullptr ? k.weaknesses : "changed") << i;
        }
        EXPECT_EQ(stray->exact_x, 500);
        EXPECT_EQ(stray->exact_y, 500);
    }
}

TEST_F(WastelandBombThrowerTest, ItsTimerRunsOnlyWhileThePlayerIsInItsWindow) {
    ASSERT_NE(body, nullptr);
    set_value(*npc, kNpcFindPlayer, -2);
    player->set_position(1400, 560);
    for (int t = 0; t < 20; ++t) tick();
    EXPECT_EQ(value(*body, kCompanionValueW), 0.0);
    EXPECT_EQ(value(*body, kCompanionState), kCompanionBuried) << "found, but out of the window";
    player->set_position(1399, 560);
    for (int t = 0; t < 9; ++t) tick();
    EXPECT_EQ(value(*body, kCompanionValueW), 9.0);
    const std::vector<Sprite*> before = live_instances(kEffectsList, [](const Sprite&) { return true; });
    tick();
    EXPECT_EQ(value(*body, kCompanionState), kCompanionAttacking);
    EXPECT_TRUE(body->is_animation("Spawn"));
    // It rises in a blast 42 above its NPC and an orange glow at its middle,
    // behind it.
    std::vector<Sprite*> rise = live_instances(kEffectsList, [&](const Sprite& e) {
        return std::find(before.begin(), before.end(), &e) == before.end();
    });
    ASSERT_EQ(rise.size(), 2u);
    const Sprite& blast = *rise[0];
    EXPECT_EQ(blast.exact_x, npc->exact_x);
    EXPECT_EQ(blast.exact_y, npc->exact_y - 42);
    const Sprite& glow = *rise[1];
    EXPECT_EQ(glow.exact_x, body->exact_x);
    EXPECT_EQ(glow.exact_y, std::trunc(body->exact_y - body->get_scaled_height() / 2.0));
    EXPECT_EQ(glow.layer, &frames.layer(kLayerSprites));
    EXPECT_EQ(glow.get_frame(), 12);
    EXPECT_EQ(value(glow, kEffectsSubOpacity), 800);
    EXPECT_EQ(glow.blend_color.r, 254);
    EXPECT_EQ(glow.blend_color.g, 66);
    EXPECT_EQ(glow.blend_color.b, 14);
    EXPECT_LT(glow.get_index_in_layer(), body->get_index_in_layer()) << "behind the body";
}

TEST_F(WastelandBombThrowerTest, OnlyAThrowDownAtAPlayerWellBelowGetsTheSpeedFloor) {
    struct Case {
        const char* name;
        double dx, dy;  // the player from the launch point
        double speed2, maxspeed;
    };
    const Case cases[] = {
        {"300 below, straight down", 0, 300, 0, 500},
        {"400 below, far off", 500, 400, 200, 840},
        {"200 below", 100, 200, -200, 120},
        {"above", 10, -100, -800, -80},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BombThrower f;
        ASSERT_NE(f.body, nullptr);
        f.player->set_position(f.body->exact_x + c.dx, f.launch_y() + c.dy);
        f.attack_on_frame(7);
        enemy_test::Ears ears(f.frames);
        enemy_test::Ears::clear();
        // From a seed at the top of the first puff's speed, 200 + r(101).
        const std::uint32_t seed = level_frame::seed_for({{101, 100}});
        random_seed = seed;
        std::vector<int> speeds;
        for (int i = 0; i < 4; ++i) speeds.push_back(200 + random(101));
        random_seed = seed;
        f.attack_on_frame(9);
        EXPECT_EQ(enemy_test::Ears::heard(), (std::vector<enemy_test::Heard>{{43, 2, 5}})) << "the throw";
        EXPECT_EQ(level_frame::TestSoundBank::pans(), std::vector<double>{sound_pan(f.frames, f.body->exact_x)})
            << "from the body";
        Sprite* bomb = first_instance_where(f.frames, kNpcList, value_equals(kNpcType, kThrownExplosive));
        ASSERT_NE(bomb, nullptr);
        // From the launch point, headed the way the body faces (toward the
        // player, to its right in every row).
        EXPECT_EQ(bomb->exact_x, std::trunc(f.body->exact_x));
        EXPECT_EQ(bomb->exact_y, std::trunc(f.launch_y()));
        EXPECT_EQ(layer_index_of(*bomb), kLayerSprites);
        EXPECT_EQ(value(*bomb, kNpcDirection), 1.0);
        EXPECT_NEAR(value(*bomb, kNpcSpeed2), c.speed2, 1e-9);
        EXPECT_NEAR(value(*bomb, kNpcMaxSpeed), c.maxspeed, 1e-9);
        EXPECT_EQ(string(*bomb, kNpcStrData), "10,100,0");
        // Four puffs from the launch point, a quarter turn apart from 45.
        const std::vector<Sprite*> puffs =
            f.live_instances(kEffectsList, [](const Sprite& e) { return value(e, kEffectsMoveSpeed) != 0; });
        ASSERT_EQ(puffs.size(), 4u);
        for (std::size_t i = 0; i < 4; ++i) {
            SCOPED_TRACE(i);
            EXPECT_TRUE(puffs[i]->is_animation("Blue Puff"));
            EXPECT_EQ(puffs[i]->exact_x, std::trunc(f.body->exact_x));
            EXPECT_EQ(puffs[i]->exact_y, std::trunc(f.launch_y()));
            EXPECT_EQ(puffs[i]->layer, &f.frames.layer(kLayerSprites));
            EXPECT_EQ(value(*puffs[i], kEffectsMoveDir), 45 + 90.0 * static_cast<double>(i));
            EXPECT_EQ(value(*puffs[i], kEffectsMoveSpeed), speeds[i]);
        }
    }
}

TEST_F(WastelandBombThrowerTest, AStompDuringTheThrowCancelsItUnlessTheThrowFrameWasReached) {
    for (bool thrown_first : {false, true}) {
        SCOPED_TRACE(thrown_first);
        BombThrower f;
        ASSERT_NE(f.body, nullptr);
        restart_animation(*f.body, "Spawn");  // risen
        f.attack_on_frame(7);
        if (thrown_first) f.attack_on_frame(9);
        set_value(*f.npc, kNpcStompable, kStompedByFall);
        f.body->force_frame(9);
        f.tick();
        EXPECT_EQ(value(*f.body, kCompanionState), kCompanionStunned);
        EXPECT_EQ(value(*f.npc, kNpcHurtful), 0.0);
        EXPECT_EQ(f.bombs(), thrown_first ? 1 : 0);
        // Stunned 30 ticks from the stomp's last (its first tick counted on
        // it), then buried again at -60 in its first animation, hurtful.
        set_value(*f.npc, kNpcStompable, kStompableYes);
        int ticks = 0;
        while (value(*f.body, kCompanionState) == kCompanionStunned && ticks < 60) {
            f.tick();
            ++ticks;
        }
        EXPECT_EQ(ticks, 29);
        EXPECT_EQ(value(*f.body, kCompanionState), kCompanionBuried);
        EXPECT_EQ(value(*f.body, kCompanionValueW), -60.0);
        EXPECT_TRUE(f.body->is_animation("Default"));
        EXPECT_EQ(value(*f.npc, kNpcHurtful), 1.0);
    }
}

// ---------------------------------------------------------------------------
// Kind 10.

class Flier : public Enemies {
public:
    // A flier already in flight toward the right (angle 90).
    Sprite* flying(double x, double y) {
        Sprite* npc = enemy(kWastelandFlier, x, y);
        npc->set_angle(90);
        tick();
        Sprite* body = body_of(kFlierBodyList, *npc);
        set_value(*body, kFlierMoving, 1);
        return npc;
    }
    // A wall of that width whose left edge stands at x, from 200 above the
    // NPC's top down 400 pixels.
    Sprite* wall(double left, const Sprite& npc, float width) {
        Sprite* w = make(kSolidBlockList, left, npc.exact_y);
        w->set_width(width);
        w->set_height(400);
        w->set_position(w->exact_x + (left - w->get_box_edge(0)), w->exact_y + (npc.get_box_edge(1) - 200 - w->get_box_edge(1)));
        return w;
    }
};

class WastelandFlierTest : public Flier, public ::testing::Test {};

TEST_F(WastelandFlierTest, TheFlierReboundsWithinItsStepLimitAndAThickObstacleLeavesItFlying) {
    struct Case {
        const char* name;
        float thickness;
        bool rebounds;
    };
    for (const Case& c : {Case{"thin", 8, true}, Case{"thicker than 30 pixels", 600, false}}) {
        SCOPED_TRACE(c.name);
        Flier f;
        Sprite* npc = f.flying(1000, 500);
        Sprite* body = f.body_of(kFlierBodyList, *npc);
        const double start = npc->exact_x;
        // The thin wall overlapped by a few pixels after this tick's step of
        // 800 / 60; the thick one round the whole flier.
        f.wall(c.rebounds ? npc->get_box_edge(2) + 8 : npc->get_box_edge(0) - 100, *npc, c.thickness);
        f.tick();
        const double step = 800.0 / 60;
        EXPECT_EQ(layer_index_of(*body), kLayerSprites);
        if (c.rebounds) {
            EXPECT_EQ(body->get_frame(), 7) << "landing";
            EXPECT_FLOAT_EQ(npc->get_angle(), 270.0f);
            EXPECT_EQ(value(*body, kFlierMoving), 0.0);
            EXPECT_EQ(value(*body, kFlierCountdown), 99.0) << "100, and the rest's first tick";
            // Backed out by 1 to 30 pixels, then on by its height.
            EXPECT_GE(npc->exact_x, start + step - 30 + npc->get_scaled_height());
            EXPECT_LE(npc->exact_x, start + step - 1 + npc->get_scaled_height());
            EXPECT_EQ(value(*npc, kNpcX), npc->exact_x);
            // Two puffs where it landed, on its body's layer, 45 either side
            // of its new heading (180).
            const std::vector<Sprite*> puffs =
                f.live_instances(kEffectsList, [](const Sprite& e) { return value(e, kEffectsMoveSpeed) != 0; });
            ASSERT_EQ(puffs.size(), 2u);
            for (std::size_t i = 0; i < 2; ++i) {
                SCOPED_TRACE(i);
                EXPECT_EQ(puffs[i]->exact_x, std::trunc(npc->exact_x));
                EXPECT_EQ(puffs[i]->exact_y, std::trunc(npc->exact_y));
                EXPECT_EQ(layer_index_of(*puffs[i]), layer_index_of(*body));
                EXPECT_EQ(value(*puffs[i], kEffectsMoveSpeed), 150.0);
                EXPECT_TRUE(puffs[i]->is_animation("Smoke 1"));
                EXPECT_EQ(value(*puffs[i], kEffectsMoveDir), i == 0 ? 225.0 : 135.0);
            }
        } else {
            EXPECT_FLOAT_EQ(npc->get_angle(), 90.0f);
            EXPECT_EQ(body->get_frame(), 6) << "in flight";
            EXPECT_EQ(value(*body, kFlierMoving), 1.0);
            EXPECT_NEAR(npc->exact_x, start + step - 30, 1e-9);
        }
    }
}

TEST_F(WastelandFlierTest, TheLeaperComesBackToItsStartY) {
    Sprite* npc = enemy(kWastelandFlier, 1000, 500, 2);
    tick();
    Sprite* body = body_of(kFlierBodyList, *npc);
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(body->is_animation("Red"));
    body->force_frame(6);
    double highest = npc->exact_y;
    int ticks = 0;
    do {
        tick();
        highest = std::min(highest, npc->exact_y);
        ++ticks;
        if (value(*body, kFlierMoving) == 1) {
            EXPECT_EQ(body->get_frame(), 6) << "in flight, tick " << ticks;
        }
    } while (value(*body, kFlierMoving) == 1 && ticks < 200);
    EXPECT_EQ(body->get_frame(), 7) << "landed";
    EXPECT_LT(highest, 400.0);
    EXPECT_EQ(npc->exact_y, 500.0);
    EXPECT_EQ(value(*npc, kNpcY), 500.0);
    EXPECT_EQ(value(*body, kFlierCountdown), 99.0);
    EXPECT_NEAR(ticks, 48, 2) << "up at 1000 per second, back at 2500 per second squared";
    // Its pose, come round from the landing to the rest pose, frame 1, is
    // held there for the rest of the rest and runs on once it is over.
    body->force_frame(1);
    body->resume_animation();
    tick();
    EXPECT_EQ(body->get_frame(), 1) << "resting";
    EXPECT_TRUE(stopped(*body)) << "held";
    while (value(*body, kFlierCountdown) > 0 && ticks++ < 400) tick();
    EXPECT_FALSE(stopped(*body)) << "rested";
}

TEST_F(WastelandFlierTest, OneContactBoxPerFlierInReachWhenThePlayerTouchesAnyNpc) {
    for (bool touching : {false, true}) {
        SCOPED_TRACE(touching);
        Flier f;
        f.player->set_position(500, 400);
        // Long and flat: within reach of the player's middle (its own width),
        // clear of the player.
        for (double x : {500.0, 520.0, 2000.0}) {
            Sprite* npc = f.enemy(kWastelandFlier, x, 250);
            set_value(*npc, kNpcSet, 2);
            npc->set_width(200);
            npc->set_height(10);
            ASSERT_FALSE(npc->overlaps(*f.player));
        }
        if (touching) set_value(*f.make(kNpcList, 500, 400), kNpcType, 3);
        f.tick();
        EXPECT_EQ(f.count(kRandomsList, [](const Sprite& r) { return value(r, kRandomsValue3) == kHitPlayer; }),
                  touching ? 2 : 0);
        EXPECT_EQ(f.count(kRandomsList, [](const Sprite& r) { return value(r, kRandomsValue2) == 10; }),
                  touching ? 2 : 0)
            << "each for 10";
    }
}

// A flier reaches as far as it is wide from the point 48 above the player's
// feet: here 200 below that point, and not 201.
TEST_F(WastelandFlierTest, AFlierReachesAsFarAsItsWidthFromThePoint48AboveThePlayersFeet) {
    for (const auto& [below, hurts] : {std::pair{200.0, true}, std::pair{201.0, false}}) {
        SCOPED_TRACE(below);
        Flier f;
        f.player->set_position(500, 400);
        Sprite* npc = f.enemy(kWastelandFlier, 500, 400 - 48 + below);
        set_value(*npc, kNpcSet, 2);
        npc->set_width(200);
        npc->set_height(10);
        ASSERT_FALSE(npc->overlaps(*f.player));
        set_value(*f.make(kNpcList, 500, 400), kNpcType, 3);  // the NPC he touches
        f.tick();
        EXPECT_EQ(f.count(kRandomsList, [](const Sprite& r) { return value(r, kRandomsValue3) == kHitPlayer; }),
                  hurts ? 1 : 0);
    }
}

// Many fliers within reach of a player that touches none of them: asking
// each of them whether the player touches any NPC (25,000 by 25,000 tests
// of overlap: some 15 s) froze the tick; asked once, it ends well
// under the bound.
TEST_F(WastelandFlierTest, ACrowdOfFliersInReachOfAnUntouchedPlayerEndsItsTick) {
    constexpr int kMany = 25000;
    player->set_position(500, 400);
    for (int i = 0; i < kMany; ++i) {
        Sprite* npc = enemy(kWastelandFlier, 500, 250);
        set_value(*npc, kNpcSet, 2);
        npc->set_width(200);
        npc->set_height(10);
    }
    work_deadline::ends_in_time([&] { tick(); });
    EXPECT_EQ(count(kRandomsList, [](const Sprite& r) { return value(r, kRandomsValue3) == kHitPlayer; }), 0);
}

}  // namespace
