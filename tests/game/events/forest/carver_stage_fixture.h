#pragma once
// The carver fight's blades, contact and part placement on the forest
// fixture: the fight's flag and the spawners on, the fight's keys at their
// start values, the progress key that arms the fight, and helpers to make
// its parts and its NPC and to count what the steps made.
#include "game/definitions/object_type_table.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/n_elro2.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/npc.h"
#include "game/definitions/values/object69.h"
#include "game/definitions/values/randoms.h"
#include "game/events/level/routines.h"
#include "runtime/random.h"
#include "tests/game/events/forest/forest_fixture.h"

namespace carver_stage_test {

class CarverStageFixture : public forest_test::ForestFixture {
public:
    CarverStageFixture() {
        level_frame::install_test_content({
            {kPartList, level_frame::still_animations({"Default", "Carver"}, 20)},
            {kNpcList, level_frame::still_animations({"Default"}, 20)},
            {kEffectsList,
             level_frame::still_animations({"Default", "Default2", "Explosion 1", "Explosion 2", "Smoke 1", "Smoke 2"}, 40)},
            {kElroList, level_frame::still_animations({"Default", "Throw Sword", "Down Stab", "Run", "Scratch"}, 20)},
        });
        set_flag(frames, LevelFlag::kCarverFight, true);
        set_flag(frames, LevelFlag::kSpawners, true);
        init_parameter_keys(frames);
        for (const StoreNumber& k : {StoreNumber{kCircle, 1},
                                     {kAngleKey, 270},
                                     {kSpeedKey, 0},
                                     {kBladesHitable, 1},
                                     {kBlades, 0},
                                     {kBlades0, 0},
                                     {kBladeSpeed, 0},
                                     {kBladesAcc, 0},
                                     {kBehave, 0},
                                     {kAdd, 0},
                                     {kWheelSpin, 0},
                                     {kHurtYou, 0},
                                     {kPlayerAngle, 0},
                                     {kAct, 0},
                                     {kBladesHitWait, 0},
                                     {kShoves, 0},
                                     {kHandHits, 0}}) {
            w.insert(k.key, k.value);
        }
        give_player_animations({"Default", "Idle", "Flip", "Thump", "Balance"});
        progress(frames).insert(kForestCarver, 1);
        set_global(frames, kGlobalPanDivisor, 1);
    }

    Store w = working(frames);

    Sprite* part(double kind, double x = 0, double y = 0) {
        Sprite* p = make(kPartList, static_cast<int>(x), static_cast<int>(y));
        p->set_animation("Carver");
        set_value(*p, kCarverPartKind, kind);
        return p;
    }
    Sprite* carver(double x = 0, double y = 0, double health = 1000) {
        Sprite* c = npc(kCarverNpc, static_cast<int>(x), static_cast<int>(y));
        set_value(*c, kNpcHealth, health);
        set_value(*c, kNpcMaxHealth, 1000);
        return c;
    }
    Sprite* effect(double type, double x = 0, double y = 0) {
        Sprite* e = make(kEffectsList, static_cast<int>(x), static_cast<int>(y));
        set_value(*e, kEffectsType, type);
        return e;
    }
    // A hit box of the player's (aimed at enemies) at (x, y).
    Sprite* hit_box(double x, double y, double damage_type, double manual_type = 0) {
        Sprite* b = make(kRandomsList, static_cast<int>(x), static_cast<int>(y));
        set_value(*b, kRandomsType, kHitBoxType);
        set_value(*b, kRandomsValue3, kHitEnemies);
        set_value(*b, kRandomsDamageType, damage_type);
        set_value(*b, kRandomsValue6, manual_type);
        return b;
    }

    // What the steps made joins its lists.
    void commit() {
        frames.commit_new_instances();
        ++frames.loop_count;
        frames.frame_time += frame_delta;
    }
    // Every instance of these lists gone, as at the start of a next tick.
    void remove_all(std::initializer_list<int> lists) {
        frames.commit_new_instances();
        for (int list : lists) each_instance(frames, list, [](Sprite& o) { o.destroy(); });
        frames.process_destroy_queue();
    }
    int effects_with(double type) {
        int n = 0;
        each_instance(frames, kEffectsList, [&](const Sprite& e) { n += value(e, kEffectsType) == type; });
        return n;
    }
    // A piece of the carver's rubble from its two draws: frame 29 of
    // Default2 at 1.75 times a plain effect, tinted (87, 87, 255), shrinking
    // by 300, turning by -300 and fading by 800 from 600, thrown at -5000
    // along r(1000) - 500 and falling at -500 - r(1500).
    void expect_rubble(const Sprite& e, int gravity_draw, int direction_draw) {
        EXPECT_TRUE(e.is_animation("Default2"));
        EXPECT_EQ(e.get_frame(), 29);
        EXPECT_FLOAT_EQ(e.get_scaled_width(), 1.75f * object_type(kEffectsList).width);
        EXPECT_FLOAT_EQ(e.get_scaled_height(), 1.75f * object_type(kEffectsList).height);
        EXPECT_EQ(e.blend_color.r, 87);
        EXPECT_EQ(e.blend_color.g, 87);
        EXPECT_EQ(e.blend_color.b, 255);
        EXPECT_EQ(value(e, kEffectsResize), -300);
        EXPECT_EQ(value(e, kEffectsSubOpacity), 800);
        EXPECT_EQ(value(e, kEffectsOpacity), 600);
        EXPECT_EQ(value(e, kEffectsAngle), -300);
        EXPECT_EQ(value(e, kEffectsMoveSpeed), -5000);
        EXPECT_EQ(value(e, kEffectsMoveDir), direction_draw - 500);
        EXPECT_EQ(value(e, kEffectsGravity), -500 - gravity_draw);
    }
    // The hit boxes aimed at the player, with that damage.
    int player_hits(double damage) {
        int n = 0;
        each_instance(frames, kRandomsList, [&](const Sprite& b) {
            n += value(b, kRandomsType) == kHitBoxType && value(b, kRandomsValue3) == kHitPlayer &&
                 value(b, kRandomsValue2) == damage && !is_destroyed(b);
        });
        return n;
    }
    // The companion's NPC and its sprite, showing that animation.
    Sprite* companion(double x, double y) { return npc(kElroAgent, static_cast<int>(x), static_cast<int>(y)); }
    Sprite* elro(double x, double y, const char* animation = "Default") {
        Sprite* e = make(kElroList, static_cast<int>(x), static_cast<int>(y));
        e->set_animation(animation);
        return e;
    }
    // One tick of a step: what it made joins its lists and what it
    // destroyed leaves them, as at the start of the next tick.
    void tick(void (*step)(Frames&)) {
        step(frames);
        frames.commit_new_instances();
        frames.process_destroy_queue();
        ++frames.loop_count;
        frames.frame_time += frame_delta;
    }
    void move_player(double x, double y) {
        player->set_position(x, y);
        set_value(*player, kMotherX, x);
        set_value(*player, kMotherY, y);
    }
};

}  // namespace carver_stage_test
