#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "enemy_test_support.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/n_soldier.h"
#include "game/definitions/values/object141.h"
#include "game/definitions/values/object142.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/randoms.h"
#include "game/definitions/values/scroll.h"

namespace enemy_damage_test {

using namespace enemy_test;

class EnemyDamageTest : public ::testing::Test, public EnemyFixture {
public:
    EnemyDamageTest() {
        set_flag(frames, LevelFlag::kSharedRoutines, true);
        set_value(*view, 10, 0);  // no lowering of the heart chance
    }

    // A set-up enemy standing at (600, 500), its centre at (600, 452).
    Sprite* enemy(double health, const std::string& weaknesses, double weak_side = 0, const std::string& data = "") {
        Sprite* e = add(create_NPC(0, 0), 2);
        e->animations = character_animations();
        e->set_animation("Default");
        e->set_position(600, 500);
        set_value(*e, kNpcType, 5);
        set_value(*e, kNpcHealth, health);
        set_value(*e, kNpcMaxHealth, health);
        set_value(*e, kNpcVulnerable, -1);
        set_value(*e, kNpcWeakAngle, weak_side);
        set_string(*e, kNpcStrWeaknesses, weaknesses);
        set_string(*e, kNpcStrData, data);
        update_each_enemy(frames, *e);
        return e;
    }

    // A hit box of damage type 1 centred at (x, y).
    Sprite* box(double x, double y, double damage, double type = 1) {
        Sprite* b = add(create_Randoms(static_cast<int>(x) - 8, static_cast<int>(y) - 8), 2);
        b->set_width(16);
        b->set_height(16);
        set_value(*b, kRandomsValue2, damage);
        set_value(*b, kRandomsValue4, 12);
        set_value(*b, kRandomsDamageType, type);
        return b;
    }

    // A shot (Object142) of the hit box with that id, of that type, with
    // `life` ticks to go.
    Sprite* box_shot(double box_id, int x, int y, double type, double life) {
        Sprite* s = add(create_object_142(x, y), 2);
        set_value(*s, kObject142Id, box_id);
        set_value(*s, kObject142Type, type);
        set_value(*s, kObject142Life, life);
        return s;
    }

    void tick() {
        update_enemy_damage(frames);
        frames.process_destroy_queue();
        frames.commit_new_instances();
    }

    int count_pickups(double kind) {
        int n = 0;
        each_instance(frames, kObject162List, [&](Sprite& p) { n += value(p, kObject162Kind) == kind ? 1 : 0; });
        return n;
    }
};

// ---------------------------------------------------------------------------
// Hits: one per weakness entry. The enemy is drawn 64 x 192, so its centre
// is at (600, 404) and the box at (577, 444) lies below it and a little to
// the left: side code 4 (about -60 degrees), and 6 for the left-right kind.

struct WeaknessCase {
    const char* name;
    std::string weaknesses;
    double weak_side;
    double health_after;
    double hit_by;
    double invincisound;  // after the tick: a deflection's sound is due on the next one
};

TEST_F(EnemyDamageTest, EachWeaknessEntryPassesDeflectsOrHurts) {
    const std::vector<WeaknessCase> cases = {
        {"passes", "-1,1", 0, 50, 0, 0},
        {"deflects", "0,1", 0, 50, -1, 2},
        {"hurts without a weak side", "1,1", 0, 40, 1, 0},
        {"deflected off another side", "1,1", 1, 50, -1, 2},
        {"hurts from its weak side", "1,1", 4, 40, 1, 0},
        {"hurts from its weak left half", "1,1", 6, 40, 1, 0},
        {"deflected off its right half", "1,1", 5, 50, -1, 2},
        {"hurts from every side", "2,1", 1, 40, 1, 0},
        {"one character is never hit", "1", 0, 50, 0, 0},
    };
    Ears ears(frames);
    for (const WeaknessCase& c : cases) {
        SCOPED_TRACE(c.name);
        Ears::clear();
        Sprite* e = enemy(50, c.weaknesses, c.weak_side);
        box(585, 452, 10);
        // A hurting hit's thud on channel 46, at a drawn rate.
        random_seed = 57;
        const double rate = (1000 + random(200)) / 1000.0;
        random_seed = 57;
        tick();
        const bool hurt = c.health_after < 50;
        EXPECT_THAT(Ears::heard(), are(hurt ? std::vector<Heard>{{38, rate, -6.5}} : std::vector<Heard>{}));
        EXPECT_EQ(level_frame::TestSoundBank::pans(), hurt ? std::vector<double>{heard_from(600)} : std::vector<double>{})
            << "from the enemy";
        if (hurt) { EXPECT_EQ(level_frame::TestSoundBank::channel_of(38), 46 - 1); }
        EXPECT_EQ(value(*e, kNpcHealth), c.health_after);
        EXPECT_EQ(value(*e, kNpcHitBy), c.hit_by);
        EXPECT_EQ(value(*e, kNpcInvinciSound), c.invincisound);
        if (c.health_after < 50) {
            EXPECT_EQ(value(*e, kNpcVulnerable), -10 - level_frame::kTick * 60);
            EXPECT_EQ(value(*e, kNpcInvincible), 12 - 1);  // PostInvincible, counted down once
        }
        frames.dispose_instance(e);
        ObjectList& boxes = frames.list(kRandomsList);
        while (!boxes.empty()) frames.dispose_instance(boxes.instance(1));
    }
}

// Each kind of weak side and each of its side codes, read from a hit that
// lands: the enemy keeps the side code in its angle until the next tick.
// The centre used is (600, 404); box(x, y) lies at (x - 8, y - 8).
TEST_F(EnemyDamageTest, AHitFromTheWeakSideHurtsAndLeavesItsSideCode) {
    struct Case {
        const char* name;
        double weak_side;  // the code the hit comes from
        double x, y;
    };
    const Case cases[] = {
        {"angle kind, from the left (0 degrees)", 3, 585, 412},
        {"angle kind, at 45 degrees still the left", 3, 588, 392},
        {"angle kind, from above (90 degrees)", 2, 608, 338},
        {"angle kind, from the right (180 degrees)", 1, 628, 412},
        {"angle kind, from below (-60 degrees)", 4, 585, 452},
        {"left-right kind, box right of it", 5, 620, 452},
        {"left-right kind, box at its x", 5, 608, 452},
        {"up-down kind, box above its feet", 8, 600, 452},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sprite* e = enemy(50, "1,1", c.weak_side);
        box(c.x, c.y, 10);
        tick();
        EXPECT_EQ(value(*e, kNpcAngle), c.weak_side);
        EXPECT_EQ(value(*e, kNpcHealth), 40);
        EXPECT_EQ(value(*e, kNpcHitBy), 1);
        frames.dispose_instance(e);
        ObjectList& boxes = frames.list(kRandomsList);
        while (!boxes.empty()) frames.dispose_instance(boxes.instance(1));
    }
}

// The up-down kind hit from below: an enemy centred on its position, so a
// box at or below that y still overlaps it.
TEST_F(EnemyDamageTest, TheUpDownKindReadsABoxAtOrBelowItsYAsCodeSeven) {
    constexpr int kCentredImage = 9003;
    register_image(kCentredImage, 32, 96, 16, 48);
    static const std::vector<Animation> centred = {Animation{"Default", {frames_of(kCentredImage, 1)}}};
    for (const double weak_side : {7.0, 8.0}) {
        SCOPED_TRACE(weak_side);
        Sprite* e = enemy(50, "1,1", weak_side);
        e->animations = centred;
        e->set_animation("Default");
        box(608, 508, 10);  // at (600, 500): the enemy's own y
        tick();
        EXPECT_EQ(value(*e, kNpcHealth), weak_side == 7 ? 40 : 50);
        EXPECT_EQ(value(*e, kNpcHitBy), weak_side == 7 ? 1 : -1);
        frames.dispose_instance(e);
        ObjectList& boxes = frames.list(kRandomsList);
        while (!boxes.empty()) frames.dispose_instance(boxes.instance(1));
    }
}

TEST_F(EnemyDamageTest, TheNoDamageSoundIsDueOnTheNextTickUnlessNoDeflect) {
    // Hit marks: the effects that rise over the enemy (sub-opacity 160).
    auto marks = [&] {
        int n = 0;
        each_instance(frames, kEffectsList, [&](Sprite& m) { n += value(m, kEffectsSubOpacity) == 160 ? 1 : 0; });
        return n;
    };
    Ears ears(frames);
    Sprite* e = enemy(50, "0,1");
    box(585, 452, 10);
    tick();
    EXPECT_EQ(value(*e, kNpcInvinciSound), 2);
    EXPECT_EQ(marks(), 1);  // the deflection's cross
    EXPECT_TRUE(Ears::heard().empty());
    tick();
    EXPECT_EQ(value(*e, kNpcInvinciSound), 0);  // played and cleared
    EXPECT_THAT(Ears::heard(), are({{20, 1.8, -2}}));
    EXPECT_EQ(level_frame::TestSoundBank::pans(), (std::vector<double>{heard_from(600)})) << "from the enemy";
    Ears::clear();

    Sprite* muted = enemy(50, "0,1");
    working(frames).table().insert_double("nodeflect", 20);
    set_value(*muted, kNpcInvincible, 0);
    box(585, 452, 10);
    tick();
    EXPECT_EQ(value(*muted, kNpcHitBy), -1);
    EXPECT_EQ(value(*muted, kNpcInvinciSound), 0);
    EXPECT_EQ(marks(), 1);  // no new mark
    tick();
    EXPECT_TRUE(Ears::heard().empty());
}

TEST_F(EnemyDamageTest, WeakMultiAndTheRouletteFactorScaleTheDamage) {
    Sprite* e = enemy(100, "1,1");
    set_string(*e, kNpcStrWeakMulti, "-0.25,0");
    box(585, 452, 20);
    tick();
    EXPECT_EQ(value(*e, kNpcLastDamage), 15);
    EXPECT_EQ(value(*e, kNpcHealth), 85);

    progress(frames).table().insert_double("roulette_mode", 1);
    progress(frames).table().insert_double("roulette_type", 5);
    progress(frames).table().insert_double("damage_quads", 0);
    Sprite* r = enemy(100, "1,1");
    set_value(*e, kNpcInvincible, 100);
    box(585, 452, 20);
    tick();
    EXPECT_EQ(value(*r, kNpcLastDamage), 20);
    EXPECT_DOUBLE_EQ(value(*r, kNpcHealth), 100 - 20 * 0.15);
    EXPECT_EQ(progress(frames).table().get_number("damage_quads"), 20);
}

TEST_F(EnemyDamageTest, OneBigHitPaysQuadsTwiceUnderTheCap) {
    progress(frames).table().insert_double("damage_quads", 0);
    Sprite* e = enemy(500, "1,1");
    box(585, 452, 75);
    tick();
    EXPECT_EQ(value(*e, kNpcHealth), 425);
    EXPECT_EQ(progress(frames).table().get_number("damage_quads"), 0);
}

TEST_F(EnemyDamageTest, AHurtEndsAfterSevenSixtieths) {
    Sprite* plain = enemy(50, "1,1");
    box(585, 452, 10);
    tick();
    for (int i = 0; i < 6; ++i) tick();
    EXPECT_EQ(value(*plain, kNpcVulnerable), 2);  // no weak side: straight back to normal

    set_global(frames, kGlobalRoomStarted, 0);
    tick();
    EXPECT_EQ(value(*plain, kNpcVulnerable), -1);  // and normal again on a room entry
}

// ---------------------------------------------------------------------------
// Deaths and drops.

TEST_F(EnemyDamageTest, AKillRollsDropsStartsTheDeathThenFliesExplodesAndRemembers) {
    const EffectFrames effect_frames;  // the flashes' frames show
    Sprite* e = enemy(5, "1,1");
    const double cy = e->exact_y - enemy_half_height(*e);
    set_value(*e, kNpcDrop, 5);
    set_value(*e, kNpcDeathPause, 2);
    const std::string memory = string(*e, kNpcStrMemory);
    box(585, 452, 10);
    // A seed that tops the hurt puff's speed 100 + r(51), after the hit's
    // four draws, and the shards' turn r(46), after the puff's way.
    random_seed = level_frame::seed_for(level_frame::draws_after(4, {{51, 50}, {360, level_frame::kAnyDraw}, {46, 45}}));
    tick();
    Sprite* hurt_puff = first_instance_where(frames, kEffectsList, [](const Sprite& p) {
        return p.layer->index == kLayerBack && value(p, kEffectsMoveSpeed) > 0;
    });
    ASSERT_NE(hurt_puff, nullptr);
    EXPECT_EQ(value(*hurt_puff, kEffectsMoveSpeed), 150);
    EXPECT_TRUE(hurt_puff->is_animation("Red Puff"));
    // Half as big again as an effect is made (122 square).
    EXPECT_EQ(hurt_puff->get_scaled_width(), 1.5f * 122);
    EXPECT_EQ(hurt_puff->get_scaled_height(), 1.5f * 122);
    // The four shards a quarter turn apart from 45 + r(46), each 1.75 times
    // as wide as its image and 4 times as tall.
    std::vector<float> shard_angles;
    each_instance(frames, kEffectsList, [&](Sprite& shard) {
        if (value(shard, kEffectsType) != 2) return;
        shard_angles.push_back(shard.angle);
        EXPECT_TRUE(shard.is_animation("Deathblock"));
        EXPECT_EQ(shard.layer->index, kLayerCollisions);
        EXPECT_EQ(shard.get_scaled_width(), 1.75f * shard.get_image_width());
        EXPECT_EQ(shard.get_scaled_height(), 4.0f * shard.get_image_height());
    });
    EXPECT_EQ(shard_angles, (std::vector<float>{90, 180, 270, 0}));
    // The death's flash over its centre, shrinking and turning as it fades.
    const auto flashes = [&] {
        std::vector<Sprite*> out;
        each_instance(frames, kEffectsList, [&](Sprite& f) {
            if (value(f, kEffectsOpacity) == 125 && value(f, kEffectsSubOpacity) == 500) out.push_back(&f);
        });
        return out;
    };
    std::vector<Sprite*> flash = flashes();
    ASSERT_EQ(flash.size(), 1u);
    EXPECT_EQ(flash[0]->exact_x, 600);
    EXPECT_EQ(flash[0]->exact_y, cy);
    EXPECT_EQ(flash[0]->layer->index, kLayerCollisions);
    EXPECT_EQ(flash[0]->get_frame(), 22);
    EXPECT_EQ(flash[0]->get_scaled_width(), 3.0f * flash[0]->get_image_width());
    EXPECT_EQ(flash[0]->get_scaled_height(), 3.0f * flash[0]->get_image_height());
    EXPECT_EQ(value(*flash[0], kEffectsResize), -1000);
    EXPECT_EQ(value(*flash[0], kEffectsAngle), 800);
    EXPECT_EQ(value(*e, kNpcVulnerable), -100);
    EXPECT_EQ(global(frames, kGlobalHitPause), 16);
    EXPECT_EQ(global(frames, kGlobalEnemyDeaths), 1);
    EXPECT_EQ(count_pickups(5), 1);
    // The heart at the enemy's centre: half its height up from its feet,
    // turned with it (here upright).
    const Sprite* heart = first_instance_where(frames, kObject162List, value_equals(kObject162Kind, 5));
    ASSERT_NE(heart, nullptr);
    EXPECT_EQ(heart->exact_x, 600);
    EXPECT_EQ(heart->exact_y, cy);
    EXPECT_EQ(heart->layer->index, kLayerCollisions);
    EXPECT_TRUE(heart->is_animation("Heart"));
    EXPECT_EQ(value(*heart, kObject162HeartRestY), cy);
    EXPECT_EQ(value(*e, kNpcDrop), 0);

    const double start_x = e->exact_x;
    int ticks = 1;
    Ears ears(frames);
    while (!is_destroyed(*e) && ticks < 20) {
        if (ticks == 2) {
            EXPECT_NE(e->exact_x, start_x);  // flying away from the player
        }
        Ears::clear();
        update_enemy_damage(frames);
        frames.commit_new_instances();
        ++ticks;
    }
    EXPECT_TRUE(is_destroyed(*e));
    EXPECT_EQ(ticks, 11);  // ten sixtieths of flight, then the explosion
    EXPECT_THAT(Ears::heard(), are({{55, 1, -2}})) << "the explosion";
    EXPECT_EQ(level_frame::TestSoundBank::pans(), (std::vector<double>{heard_from(e->exact_x)}))
        << "from where the flight ended";
    EXPECT_EQ(value(camera(frames), kScrollShake), 7);
    // The explosion's flash, held, where the flight ended.
    flash = flashes();
    ASSERT_EQ(flash.size(), 2u);
    EXPECT_EQ(flash[1]->exact_x, std::trunc(e->exact_x));
    EXPECT_EQ(flash[1]->exact_y, std::trunc(e->exact_y - enemy_half_height(*e)));
    EXPECT_EQ(flash[1]->layer->index, kLayerCollisions);
    EXPECT_EQ(flash[1]->get_frame(), 12);
    EXPECT_EQ(value(*flash[1], kEffectsResize), 0);
    EXPECT_EQ(keyed_counter(frames).table().get_number(memory), 1);
    EXPECT_EQ(count_pickups(5), 1);  // no second heart
}

// An exploding enemy's first blast at the tops of its draws, on a seed for
// each few since one seldom tops them all: 24 - r(49) down and across from
// its centre, way r(360), speed 250 + r(151), seven tenths of that and of
// the size an effect is made (122 square) for the small death.
TEST_F(EnemyDamageTest, AnExplosionsFirstBlastReachesTheTopsOfItsDraws) {
    const EffectFrames effect_frames;  // the blast is seen by name
    using level_frame::draws_after;
    struct Case {
        const char* name;
        double style;
        level_frame::Draws draws;
        double dx, dy, way, speed;  // -1: left free by the seed
        float size;                 // its width and height
    };
    const Case cases[] = {
        {"place", 0, {{49, 48}, {49, 48}}, -24, -24, -1, -1, 122},
        {"way and speed", 0, draws_after(2, {{360, 359}, {151, 150}}), -1, -1, 359, 400, 122},
        {"small death's speed", 1, draws_after(3, {{151, 150}}), -1, -1, -1, 400 * 0.7, 122 * 0.7f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sprite* e = enemy(0, "1,1");
        set_value(*e, kNpcDeathStyle, c.style);
        set_value(*e, kNpcVulnerable, -110);  // its flight over
        const double cy = e->exact_y - enemy_half_height(*e);
        random_seed = level_frame::seed_for(c.draws);
        update_dying_enemies(frames);
        frames.commit_new_instances();
        Sprite* blast = first_instance_where(frames, kEffectsList, [](const Sprite& b) {
            return b.layer->index == kLayerCollisions && value(b, kEffectsMoveSpeed) > 0;
        });
        ASSERT_NE(blast, nullptr);
        EXPECT_TRUE(blast->is_animation("Explosion 2"));
        int blasts = 0;
        each_instance(frames, kEffectsList, [&](const Sprite& b) {
            blasts += b.layer->index == kLayerCollisions && value(b, kEffectsMoveSpeed) > 0 ? 1 : 0;
        });
        EXPECT_EQ(blasts, 5);
        if (c.dx != -1) {
            EXPECT_EQ(blast->exact_x, 600 + c.dx);
            EXPECT_EQ(blast->exact_y, cy + c.dy);
        }
        if (c.way != -1) { EXPECT_EQ(value(*blast, kEffectsMoveDir), c.way); }
        if (c.speed != -1) { EXPECT_DOUBLE_EQ(value(*blast, kEffectsMoveSpeed), c.speed); }
        EXPECT_EQ(blast->get_scaled_width(), c.size);
        EXPECT_EQ(blast->get_scaled_height(), c.size);
        frames.process_destroy_queue();
        ObjectList& effects = frames.list(kEffectsList);
        while (!effects.empty()) frames.dispose_instance(effects.instance(1));
    }
}

// A rolling drop's heart at the top of its roll: 10 + r(41), or on the rare
// difficulty 10 + r(111) drawn again, against a limit of
// (6 x ability + 25) x (1 - reduction / 100) + 10 that lies just below it.
TEST_F(EnemyDamageTest, ARollingDropsTopRollFallsJustAboveItsHeartLimit) {
    using level_frame::kAnyDraw;
    struct Case {
        const char* name;
        double difficulty, ability, reduction;  // the limit: 49.69, or 119.25 on the rare difficulty
        level_frame::Draws draws;
        int hearts;
    };
    const Case cases[] = {
        {"the roll at its top, 50", 0, 4, 19, {{41, 40}}, 0},
        {"one below, 49", 0, 4, 19, {{41, 39}}, 1},
        {"the rare roll at its top, 120", 1, 15, 5, {{41, kAnyDraw}, {111, 110}}, 0},
        {"one below, 119", 1, 15, 5, {{41, kAnyDraw}, {111, 109}}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        set_global(frames, kGlobalDifficulty, c.difficulty);
        progress(frames).insert(kActiveAbility12, 0);
        progress(frames).set(kActiveAbility12, c.ability);
        set_value(*view, 10, c.reduction);
        Sprite* e = enemy(0, "1,1");
        set_value(*e, kNpcDrop, 1);  // rolls
        random_seed = level_frame::seed_for(c.draws);
        roll_enemy_drops(frames);
        frames.commit_new_instances();
        EXPECT_EQ(count_pickups(5), c.hearts);
        frames.dispose_instance(e);
        ObjectList& pickups = frames.list(kObject162List);
        while (!pickups.empty()) frames.dispose_instance(pickups.instance(1));
    }
}

TEST_F(EnemyDamageTest, AKeyHolderDropsItsKeyOnceAndNeverAHeart) {
    Sprite* e = enemy(5, "1,1");
    set_string(*e, kNpcStrData, "1");
    set_value(*e, kNpcDrop, 45);
    set_value(*e, kNpcDeathStyle, 2);
    box(585, 452, 10);
    tick();
    EXPECT_EQ(count_pickups(5), 0);
    EXPECT_EQ(count_pickups(8), 0);
    const double x = e->exact_x;
    const double cy = e->exact_y - enemy_half_height(*e);
    tick();  // style 2: the key drops and the enemy vanishes
    EXPECT_EQ(count_pickups(8), 1);
    // Carried in from off the view to where the enemy's centre was.
    const Sprite* key = first_instance_where(frames, kObject162List, value_equals(kObject162Kind, 8));
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(value(*key, kObject162KeyCarrierSpeed2), -800);
    EXPECT_EQ(value(*key, kObject162KeyPlacedX), x);
    EXPECT_EQ(value(*key, kObject162KeyPlacedY), cy);
    EXPECT_EQ(frames.list(kNpcList).instance_count(), 0);
    tick();
    EXPECT_EQ(count_pickups(8), 1);
}

TEST_F(EnemyDamageTest, EnemiesWithStompableAboveOneDoNotStartTheSharedDeath) {
    Sprite* e = enemy(0, "1,1");
    set_value(*e, kNpcStompable, 2);
    tick();
    EXPECT_EQ(value(*e, kNpcVulnerable), -1);
}

TEST_F(EnemyDamageTest, AKeyHoldersMarkerGoesAtTheExplosionButAVanishingOneLeavesIt) {
    struct StyleCase {
        const char* name;
        double style;
        int markers_after;
        // Over the whole death, tick by tick and in each by channel: the
        // hit's own sound (38, its rate drawn at the top) on channel 46
        // beside the death's.
        std::vector<Heard> heard;
        // The channel each of those sounds took, counted from 0: the death's
        // own on 43 (44 from 1), the small one's explosion on 44, so that a
        // death cuts short the death before it and never the hit.
        std::vector<int> channels;
        // The hit pause the death starts, for a death pause of 2: eight
        // times it, five times for the small death.
        double hit_pause;
        // Its four shards' width and height, in widths and heights of their
        // image.
        float shard_width, shard_height;
        // The flashes held over it on the collisions layer at frame 12 (the
        // explosion's and the vanishing's).
        int held_flashes;
    };
    const std::vector<StyleCase> cases = {
        {"normal death", 0, 0, {{26, 1, -7}, {38, 1.199, -6.5}, {55, 1, -2}}, {43, 45, 43}, 16, 1.75f, 4, 1},
        {"small death", 1, 0, {{45, 1, -7}, {38, 1.199, -6.5}, {55, 1.7, -4}}, {43, 45, 44}, 10, 1.5f, 2, 1},
        {"explodes silently", 5, 0, {{38, 1.199, -6.5}}, {45}, 16, 1.75f, 4, 1},
        {"vanishes at once", 2, 1, {{26, 0.7, -7}, {38, 1.199, -6.5}}, {0, 45}, 16, 1.75f, 4, 1},
    };
    const EffectFrames effect_frames;  // the flashes' frame shows
    Ears ears(frames);
    for (const StyleCase& c : cases) {
        SCOPED_TRACE(c.name);
        Sprite* e = enemy(5, "1,1", 0, "1");
        set_value(*e, kNpcDeathStyle, c.style);
        set_value(*e, kNpcDeathPause, 2);
        set_global(frames, kGlobalHitPause, 0);
        const double id = value(*e, kNpcId);
        frames.commit_new_instances();  // its marker, made at set-up
        auto markers = [&] {
            int n = 0;
            each_instance(frames, kEffectsList, [&](Sprite& m) {
                n += value(m, kEffectsType) == kKeyMarkerEffect && value(m, kEffectsMoveDir) == id && !is_destroyed(m);
            });
            return n;
        };
        ASSERT_EQ(markers(), 1);
        box(585, 452, 10);
        const level_frame::Followed killed(*e);
        int ticks = 0;
        std::vector<Heard> heard;
        std::vector<int> channels;
        // Each sound's pan, and where the enemy stood as its tick began.
        std::vector<double> pans;
        std::vector<double> heard_at;
        random_seed = level_frame::seed_for({{200, 199}});
        while (killed.alive(frames) && ticks < 20) {
            const double x = e->exact_x;
            Ears::clear();
            tick();
            for (const Heard& h : Ears::heard()) {
                heard.push_back(h);
                channels.push_back(level_frame::TestSoundBank::channel_of(h.sound));
                heard_at.push_back(heard_from(x));
            }
            for (const double pan : level_frame::TestSoundBank::pans()) pans.push_back(pan);
            ++ticks;
        }
        EXPECT_EQ(heard, c.heard);
        EXPECT_EQ(channels, c.channels);
        EXPECT_EQ(pans, heard_at) << "each from the enemy, the explosion where its flight ended";
        EXPECT_EQ(global(frames, kGlobalHitPause), c.hit_pause);
        EXPECT_EQ(markers(), c.markers_after);
        EXPECT_EQ(count_pickups(8), 1);  // the key, once
        EXPECT_EQ(count_pickups(5), 0);  // never a heart
        int shards = 0;
        each_instance(frames, kEffectsList, [&](Sprite& shard) {
            if (value(shard, kEffectsType) != 2) return;
            ++shards;
            EXPECT_EQ(shard.get_scaled_width(), c.shard_width * shard.get_image_width());
            EXPECT_EQ(shard.get_scaled_height(), c.shard_height * shard.get_image_height());
        });
        EXPECT_EQ(shards, 4);
        int held_flashes = 0;
        each_instance(frames, kEffectsList, [&](Sprite& flash) {
            held_flashes += flash.get_frame() == 12 && layer_index_of(flash) == kLayerCollisions &&
                            value(flash, kEffectsOpacity) == 125 && value(flash, kEffectsSubOpacity) == 500;
        });
        EXPECT_EQ(held_flashes, c.held_flashes);
        each_instance(frames, kObject162List, [](Sprite& p) { p.destroy(); });
        each_instance(frames, kEffectsList, [](Sprite& m) { m.destroy(); });
        frames.process_destroy_queue();
    }
}

// The kill memory through the damage group's own ticks: the kill writes the
// counter, and the group ages it on each room's entry tick, after that
// room's enemies were set up.
TEST_F(EnemyDamageTest, AKilledEnemyIsAwayAfterOneOtherRoomAndBackAfterTwo) {
    struct Visit {
        const char* name;
        std::vector<std::string> rooms;  // after the kill; the last is the enemy's room
        bool back;
    };
    const std::vector<Visit> cases = {
        {"one room elsewhere", {"11+", "10+"}, false},
        {"two rooms elsewhere", {"11+", "12+", "10+"}, true},
    };
    for (const Visit& c : cases) {
        SCOPED_TRACE(c.name);
        keyed_counter(frames).table().clear();
        enter("blocky", "10+");
        Sprite* e = enemy(5, "1,1");
        const std::string memory = string(*e, kNpcStrMemory);
        box(585, 452, 10);
        const level_frame::Followed killed(*e);
        int ticks = 0;
        while (killed.alive(frames) && ticks < 20) {
            tick();
            ++ticks;
        }
        ASSERT_FALSE(killed.alive(frames));
        EXPECT_EQ(keyed_counter(frames).table().get_number(memory), 1);
        std::optional<level_frame::Followed> again;
        for (const std::string& room : c.rooms) {
            // The room switch: the old room's instances go, the new room's
            // enemies come unset, and the entry tick runs with global 31 at 0.
            frames.process_destroy_queue();
            while (!frames.list(kNpcList).empty()) frames.dispose_instance(frames.list(kNpcList).instance(1));
            enter("blocky", room);
            set_global(frames, kGlobalIdCounter, 0);
            set_global(frames, kGlobalRoomStarted, 0);
            again.reset();
            if (room == "10+") {
                Sprite* enemy = add(create_NPC(0, 0), 2);
                enemy->animations = character_animations();
                enemy->set_animation("Default");
                enemy->set_position(600, 500);
                set_value(*enemy, kNpcType, 5);
                update_each_enemy(frames, *enemy);
                again.emplace(*enemy);
            }
            tick();
            set_global(frames, kGlobalRoomStarted, 1);
        }
        ASSERT_TRUE(again.has_value());
        EXPECT_EQ(again->alive(frames), c.back);
        frames.process_destroy_queue();
        while (!frames.list(kNpcList).empty()) frames.dispose_instance(frames.list(kNpcList).instance(1));
    }
}

}  // namespace enemy_damage_test

// ---------------------------------------------------------------------------
// The ground pound and the stomp, crushing in a solid, the ricochet.

namespace enemy_damage_test {

TEST_F(EnemyDamageTest, AGroundPoundInItsWindowStompsForToken7OfTheWeaknesses) {
    struct Case {
        double move4;
        bool roulette;
        double health_after;
    };
    for (const Case& c : {Case{12, false, 100}, Case{13, false, 75}, Case{16, false, 75}, Case{17, false, 100},
                          Case{13, true, 100 - 25 * 0.15}}) {
        SCOPED_TRACE(testing::Message() << c.move4 << (c.roulette ? " roulette" : ""));
        if (c.roulette) {
            progress(frames).table().insert_double("roulette_mode", 1);
            progress(frames).table().insert_double("roulette_type", 5);
        }
        Sprite* e = enemy(100, "1,1,1,1,1,1,25");
        set_value(*e, kNpcStompable, 3);
        set_value(*player, kMotherMove1, 15);
        set_value(*player, kMotherMove4, c.move4);
        const int effects = frames.list(kEffectsList).instance_count();
        Ears ears(frames);
        // The thud's rate 1 + r(200) / 1000 and the first puff's speed
        // 250 + r(101) at their tops.
        random_seed = level_frame::seed_for({{200, 199}, {101, 100}});
        tick();
        EXPECT_EQ(value(*e, kNpcHealth), c.health_after);
        EXPECT_THAT(Ears::heard(),
                    are(c.health_after < 100 ? std::vector<Heard>{{38, 1.199, -1}} : std::vector<Heard>{}));
        EXPECT_EQ(level_frame::TestSoundBank::pans(),
                  c.health_after < 100 ? std::vector<double>{heard_from(600)} : std::vector<double>{});
        if (c.health_after < 100) {
            EXPECT_EQ(value(*e, kNpcVulnerable), -10) << "the stomp keeps it at -10";
            EXPECT_EQ(value(*e, kNpcStompedWait), 30);
            EXPECT_EQ(value(*e, kNpcHitBy), 7);
            int puffs = 0;
            double fastest = 0;
            each_instance(frames, kEffectsList, [&](Sprite& p) {
                if (p.layer->index != kLayerFront || value(p, kEffectsMoveSpeed) < 250) return;
                ++puffs;
                // At the enemy's middle, half its height above its feet.
                EXPECT_EQ(p.exact_x, e->exact_x);
                EXPECT_EQ(p.exact_y, e->exact_y - value(*e, kNpcHeight) / 2);
                fastest = std::max(fastest, value(p, kEffectsMoveSpeed));
            });
            EXPECT_EQ(puffs, 5);
            EXPECT_EQ(fastest, 350);
            tick();  // counted down, and not stomped again
            EXPECT_EQ(value(*e, kNpcStompedWait), 30 - level_frame::kTick * 60);
            EXPECT_EQ(value(*e, kNpcHealth), c.health_after);
        } else {
            EXPECT_EQ(frames.list(kEffectsList).instance_count(), effects);
        }
        frames.dispose_instance(e);
        ObjectList& effects_list = frames.list(kEffectsList);
        while (!effects_list.empty()) frames.dispose_instance(effects_list.instance(1));
        progress(frames).table().remove("roulette_mode");
    }
}

// A soldier's beating and its body's landing, through the soldier's own
// sound thunk: the beating's thud, then on the landing tick the thud, the
// shake and the stars' sound.
TEST_F(EnemyDamageTest, ABeatenSoldierIsHeardBeatenAndLandingWithItsShakeAndStars) {
    const EffectFrames effect_frames;  // the stars are seen by name
    Ears ears(frames);
    Sprite* npc = add(create_NPC(600, 500), 2);
    set_value(*npc, kNpcHealth, 900);
    set_value(*npc, kNpcAir, 1);
    set_value(*npc, kNpcX, 600);
    Sprite* body = add(create_N_Soldier(600, 500), 2);
    body->animations = character_animations();
    body->set_animation("Default");
    set_value(*body, kSoldierNpcId, value(*npc, kNpcId));
    beat_npc(frames, *npc, call_play_sound_all_npc_n_soldier);
    EXPECT_THAT(Ears::heard(), are({{63, 0.6, -2}})) << "the beating";
    EXPECT_EQ(level_frame::TestSoundBank::pans(), (std::vector<double>{heard_from(600)})) << "from the NPC";
    Ears::clear();
    const BeatenSprites fall{kSoldierList, kSoldierNpcId, kSoldierPhase, call_play_sound_all_npc_n_soldier, false};
    // In the air its fall loops back from frame 5 to frame 1; landed it lies
    // on frame 5.
    body->force_frame(5);
    frames.list(kSoldierList).select_all();
    update_beaten_fall(frames, fall, *npc);
    EXPECT_EQ(body->get_frame(), 1) << "flying";
    set_value(*npc, kNpcAir, 0);
    frames.list(kSoldierList).select_all();
    update_beaten_fall(frames, fall, *npc);
    frames.commit_new_instances();
    EXPECT_EQ(value(*body, kSoldierPhase), 1) << "landed";
    EXPECT_EQ(body->get_frame(), 5) << "lying";
    EXPECT_THAT(Ears::heard(), are({{63, 1, 0}, {24, 2, -3}})) << "the landing's thud and the stars";
    EXPECT_EQ(level_frame::TestSoundBank::pans(), (std::vector<double>{heard_from(600), heard_from(600)}));
    EXPECT_EQ(value(camera(frames), kScrollShake), 6);
    EXPECT_EQ(value(camera(frames), kScrollShakeVel), 12);
    // The stars 64 over the NPC, on its body's layer and following it.
    const Sprite* stars = first_instance_where(frames, kEffectsList, value_equals(kEffectsType, kStarsEffect));
    ASSERT_NE(stars, nullptr);
    EXPECT_EQ(stars->exact_x, npc->exact_x) << "where the slide left it";
    EXPECT_EQ(stars->exact_y, 500 - 64);
    EXPECT_EQ(stars->layer->index, 2);
    EXPECT_TRUE(stars->is_animation("Stars"));
    EXPECT_EQ(value(*stars, kEffectsVariable4), value(*npc, kNpcId));
}

TEST_F(EnemyDamageTest, OnlyAnEnemySetUpByItsKindIsCrushedInsideASolid) {
    for (const double set : {2.0, 1.0}) {
        SCOPED_TRACE(set);
        Sprite* e = enemy(50, "1,1");
        set_value(*e, kNpcSet, set);
        set_value(*e, kNpcEnabled, 1);
        set_value(*e, kNpcDeathPause, 20);
        Sprite* block = static_cast<Sprite*>(add(create_object_by_id(89, 560, 400), 6));
        block->set_width(80);
        block->set_height(80);
        Ears ears(frames);
        tick();
        EXPECT_EQ(value(*e, kNpcHealth), set == 2 ? 0 : 50);
        // Crushed, then dying in the same tick with death style 0's sound.
        EXPECT_THAT(Ears::heard(),
                    are(set == 2 ? std::vector<Heard>{{38, 0.8, -3}, {26, 1, -7}} : std::vector<Heard>{}));
        EXPECT_EQ(level_frame::TestSoundBank::pans(),
                  (set == 2 ? std::vector<double>{heard_from(600), heard_from(600)} : std::vector<double>{}));
        EXPECT_EQ(value(*e, kNpcEnabled), set == 2 ? 0 : 1);
        EXPECT_EQ(value(*e, kNpcDeathPause), set == 2 ? 0 : 20);
        frames.dispose_instance(block);
        frames.dispose_instance(e);
    }
}

TEST_F(EnemyDamageTest, ADeflectedShotEndsAndRicochetsButAChargedOneOnlyEnds) {
    struct Case {
        const char* name;
        double kind, life;
        bool ricochets;
    };
    for (const Case& c : {Case{"aimed", kAimedShot, 30, true}, Case{"charged", kChargedShot, 30, false},
                          Case{"aimed but already spent", kAimedShot, 0, false}}) {
        SCOPED_TRACE(c.name);
        const double kind = c.kind;
        Sprite* e = enemy(50, "0,1");
        Sprite* b = box(585, 452, 10);
        set_value(*b, kRandomsId, 77);
        set_value(*b, kRandomsValue6, kind);
        set_value(*b, kRandomsValue1, 0);  // a new box's 1, cleared to see the ricochet's mark
        Sprite* shot = box_shot(77, 585, 452, kind, c.life);
        const int effects = frames.list(kEffectsList).instance_count();
        // A seed whose sixth to eighth draws top the new shot's place,
        // r(25) down and r(25) across, and its turn r(81).
        random_seed = level_frame::seed_for(level_frame::draws_after(5, {{25, 24}, {25, 24}, {81, 80}}));
        tick();
        EXPECT_EQ(value(*shot, kObject142Life), 0);
        std::vector<Sprite*> ricochets;
        each_instance(frames, kObject142List, [&](Sprite& s) {
            if (&s != shot) ricochets.push_back(&s);
        });
        ASSERT_EQ(ricochets.size(), c.ricochets ? 1u : 0u);
        EXPECT_EQ(value(*b, kRandomsValue1), c.ricochets ? 1 : 0);
        if (!c.ricochets && kind == kAimedShot) {
            EXPECT_EQ(frames.list(kEffectsList).instance_count(), effects + 1) << "the cross alone, no blast";
        }
        if (c.ricochets) {
            const Sprite& r = *ricochets[0];
            EXPECT_EQ(value(r, kObject142Speed), 847);
            EXPECT_EQ(value(r, kObject142Range), 110);
            EXPECT_EQ(value(r, kObject142Life), 5);
            EXPECT_EQ(value(r, kObject142Type), kAimedShot);
            EXPECT_EQ(value(r, kObject142NoHitbox), 1);
            // The box has no angle: the new shot leaves 16 to its right,
            // 12 + r(25) from 12 up and left of there.
            EXPECT_EQ(r.exact_x, 577 + 16 - 12 + 24);
            EXPECT_EQ(r.exact_y, 444 - 12 + 24);
            EXPECT_EQ(r.layer->index, 2) << "the box's layer";
            // Turned back off the enemy's angle, within 40 either way:
            // r(81) (80) from 40 short of it, less 180.
            EXPECT_NEAR(r.angle, 360 + 80 + value(*e, kNpcAngle) - 40 - 180, 0.001);
        }
        frames.dispose_instance(e);
        ObjectList& shots = frames.list(kObject142List);
        while (!shots.empty()) frames.dispose_instance(shots.instance(1));
        ObjectList& boxes = frames.list(kRandomsList);
        while (!boxes.empty()) frames.dispose_instance(boxes.instance(1));
    }
}

// A deflection's blast at the tops of its draws, 12 + r(25) down and across
// from 12 up and left of where it lands: the box's own place, or for a
// ricochet the far side of the box, 16 to its right. Both draw after the
// cross's three.
TEST_F(EnemyDamageTest, ADeflectionsBlastReachesTheTopsOfItsDraws) {
    const EffectFrames effect_frames;  // the blast is seen by name
    struct Case {
        const char* name;
        double kind;
        double x, y;
    };
    const Case cases[] = {
        {"a plain hit, at the box", 0, 577 - 12 + 24, 444 - 12 + 24},
        {"a ricochet, at the box's far side", kAimedShot, 577 + 16 - 12 + 24, 444 - 12 + 24},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sprite* e = enemy(50, "0,1");
        Sprite* b = box(585, 452, 10);
        set_value(*b, kRandomsId, 77);
        set_value(*b, kRandomsValue6, c.kind);
        box_shot(77, 585, 452, kAimedShot, 30);
        random_seed = level_frame::seed_for(level_frame::draws_after(3, {{25, 24}, {25, 24}}));
        tick();
        std::vector<Sprite*> blasts;
        each_instance(frames, kEffectsList, [&](Sprite& p) {
            if (value(p, kEffectsSubOpacity) != 160) blasts.push_back(&p);  // not the cross
        });
        ASSERT_EQ(blasts.size(), 1u);
        EXPECT_EQ(blasts[0]->exact_x, c.x);
        EXPECT_EQ(blasts[0]->exact_y, c.y);
        EXPECT_EQ(blasts[0]->layer->index, 2) << "the box's layer";
        EXPECT_EQ(blasts[0]->get_animation_name(), "Explosion 1");
        frames.dispose_instance(e);
        for (int list : {kObject142List, kRandomsList, kEffectsList}) {
            ObjectList& l = frames.list(list);
            while (!l.empty()) frames.dispose_instance(l.instance(1));
        }
    }
}

// A shot of the hit box ends at an enemy that does not let it pass, with a
// puff where it stopped unless the enemy is still in its normal state.
TEST_F(EnemyDamageTest, AShotStopsAtTheEnemyUnlessItPassesAndPuffsUnlessTheEnemyIsNormal) {
    struct Case {
        const char* name;
        std::string weaknesses;
        double box_kind;  // the hit box's ManualType; a deflected aimed box ricochets instead
        double life_after;
        bool puff;
    };
    const Case cases[] = {
        {"passes through", "-1,1", kAimedShot, 30, false},
        {"hurts: ends with a puff", "1,1", kAimedShot, 0, true},
        {"deflected while normal: ends without one", "0,1", 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sprite* e = enemy(50, c.weaknesses);
        Sprite* b = box(585, 452, 10);
        set_value(*b, kRandomsId, 77);
        set_value(*b, kRandomsValue6, c.box_kind);
        Sprite* shot = box_shot(77, 570, 430, kAimedShot, 30);
        Sprite* other = box_shot(78, 570, 430, kAimedShot, 30);  // another box's shot
        // A seed whose fifth and sixth draws top the stop's puff, speed
        // 100 + r(51) and way r(360), after the hurt's four.
        random_seed = level_frame::seed_for(level_frame::draws_after(4, {{51, 50}, {360, 359}}));
        tick();
        EXPECT_EQ(value(*shot, kObject142Life), c.life_after);
        EXPECT_EQ(value(*other, kObject142Life), 30);
        std::vector<Sprite*> puffs;
        each_instance(frames, kEffectsList, [&](Sprite& p) {
            if (p.layer->index == kLayerSprites && value(p, kEffectsMoveSpeed) > 0) puffs.push_back(&p);
        });
        ASSERT_EQ(puffs.size(), c.puff ? 1u : 0u);
        if (c.puff) {
            const Sprite& p = *puffs[0];
            EXPECT_EQ(p.exact_x, shot->exact_x);
            EXPECT_EQ(p.exact_y, shot->exact_y);
            EXPECT_EQ(value(p, kEffectsMoveSpeed), 150);
            EXPECT_EQ(value(p, kEffectsMoveDir), 359);
            EXPECT_EQ(p.layer->back(), &p) << "at the back of its layer";
        }
        frames.dispose_instance(e);
        for (int list : {kObject142List, kRandomsList, kEffectsList}) {
            ObjectList& l = frames.list(list);
            while (!l.empty()) frames.dispose_instance(l.instance(1));
        }
    }
}

}  // namespace enemy_damage_test

// ---------------------------------------------------------------------------
// The areas' shared blows: contact damage within reach and the pounding
// blow.

namespace enemy_damage_test {

class EnemyBlowTest : public ::testing::Test, public EnemyFixture {
public:
    EnemyBlowTest() {
        name_spawn_layers();
        set_flag(frames, LevelFlag::kSpawners, true);
        set_flag(frames, LevelFlag::kSharedRoutines, true);
        init_parameter_keys(frames);  // the spawners' reading state
        player->animations = character_animations();  // 96 high, standing on its position
        player->set_animation("Default");
        foe = add(create_NPC(600, 500), 2);
        set_value(*foe, kNpcHurtful, 1);
        set_value(*foe, kNpcStompable, kStompableYes);
        set_value(*foe, kNpcHealth, 10);
        set_value(*foe, kNpcDirection, -1);
    }
    // The boxes aimed at the player, once committed.
    std::vector<Sprite*> player_boxes() {
        frames.commit_new_instances();
        std::vector<Sprite*> out;
        each_instance(frames, kRandomsList, [&](Sprite& r) {
            if (value(r, kRandomsType) == kHitBoxType && value(r, kRandomsValue3) == kHitPlayer) out.push_back(&r);
        });
        return out;
    }
    Sprite* foe = nullptr;
};

// The reach is inclusive on both sides in x, and in y from the foe's feet
// down to the player's height below them.
TEST_F(EnemyBlowTest, ContactHurtsAPlayerWithinReachWhileTheFoeIsHurtfulUnstompedAndAlive) {
    struct Case {
        const char* name;
        double player_x, heights_below, dy;  // the player at y 500 + heights_below x its height + dy
        double invincible, hurtful, stompable, health;
        bool hits;
    };
    const Case cases[] = {
        {"at the right end of the reach", 664, 0, 0, 0, 1, 1, 10, true},
        {"at the left end", 536, 0, 0, 0, 1, 1, 10, true},
        {"one pixel beyond", 665, 0, 0, 0, 1, 1, 10, false},
        {"its height below the foe's feet", 600, 1, 0, 0, 1, 1, 10, true},
        {"lower still", 600, 1, 1, 0, 1, 1, 10, false},
        {"above the foe's feet", 600, 0, -1, 0, 1, 1, 10, false},
        {"an invincible player", 600, 0, 0, 1, 1, 1, 10, false},
        {"a harmless foe", 600, 0, 0, 0, 0, 1, 10, false},
        {"a stomped foe", 600, 0, 0, 0, 1, 2, 10, false},
        {"a dead foe", 600, 0, 0, 0, 1, 1, 0, false},
    };
    const double height = player->get_scaled_height();
    ASSERT_GT(height, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const double y = 500 + c.heights_below * height + c.dy;
        player->set_position(c.player_x, y);
        set_value(*player, kMotherInvincible, c.invincible);
        set_value(*foe, kNpcHurtful, c.hurtful);
        set_value(*foe, kNpcStompable, c.stompable);
        set_value(*foe, kNpcHealth, c.health);
        hurt_player_within_reach(frames, *foe, 64, 7);
        const std::vector<Sprite*> boxes = player_boxes();
        ASSERT_EQ(boxes.size(), c.hits ? 1u : 0u);
        if (!c.hits) continue;
        const Sprite& box = *boxes[0];
        EXPECT_EQ(value(box, kRandomsValue2), 7);
        EXPECT_EQ(box.exact_x, c.player_x);
        EXPECT_EQ(box.exact_y, std::trunc(y - height / 2)) << "at the player's centre";
        EXPECT_EQ(box.get_scaled_width(), 8);
        frames.dispose_instance(boxes[0]);
    }
}

// A crawler's touch: 10 within 24 either side of it.
TEST_F(EnemyBlowTest, ACrawlersTouchHurtsByTenWithinTwentyFour) {
    for (const double x : {576.0, 624.0, 575.0, 625.0}) {
        SCOPED_TRACE(x);
        player->set_position(x, 500);
        hurt_player_by_enemy_type_16(frames, *foe);
        const std::vector<Sprite*> boxes = player_boxes();
        const bool within = x >= 576 && x <= 624;
        ASSERT_EQ(boxes.size(), within ? 1u : 0u);
        if (!within) continue;
        EXPECT_EQ(value(*boxes[0], kRandomsValue2), 10);
        frames.dispose_instance(boxes[0]);
    }
}

TEST_F(EnemyBlowTest, APoundingBlowLandsSixtyFourAheadWithItsBoxFlashWaveSoundsAndShake) {
    const EffectFrames effect_frames;  // the flash's and the box's frames show
    Ears ears(frames);
    Sprite* body = add(static_cast<Sprite*>(create_object_8(620, 480)), 2);
    player->set_position(3000, 500);  // out of the box's way
    strike_pound_blow(frames, *body, *foe, ",#Value11,1");
    frames.commit_new_instances();
    const std::vector<Sprite*> boxes = player_boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(value(*boxes[0], kRandomsValue2), 15);
    EXPECT_EQ(boxes[0]->get_scaled_width(), 160);
    EXPECT_EQ(boxes[0]->get_scaled_height(), 160);
    EXPECT_EQ(boxes[0]->layer->index, kLayerCollisions);
    EXPECT_EQ(boxes[0]->exact_x, 536) << "64 ahead of the foe facing left";
    EXPECT_EQ(boxes[0]->exact_y, 500);
    EXPECT_EQ(boxes[0]->get_frame(), 5);
    Sprite* flash = first_instance_where(frames, kEffectsList, value_equals(kEffectsResize, 2100));
    ASSERT_NE(flash, nullptr);
    EXPECT_EQ(flash->exact_x, 536);
    EXPECT_EQ(flash->exact_y, 500);
    EXPECT_EQ(value(*flash, kEffectsSubOpacity), 900);
    EXPECT_EQ(flash->get_frame(), 12);
    EXPECT_EQ(flash->layer->index, kLayerSprites);
    Sprite* wave = first_instance_where(frames, kRandomsList, value_equals(kRandomsValue2, kShockWaveEmitter));
    ASSERT_NE(wave, nullptr);
    EXPECT_EQ(wave->exact_x, 536);
    EXPECT_EQ(wave->exact_y, 500);
    EXPECT_EQ(value(*wave, kRandomsValue3), -500) << "along the floor the way the foe faces";
    EXPECT_EQ(value(*wave, kRandomsValue5), 1.5);
    EXPECT_EQ(value(*wave, kRandomsValue7), 15);
    EXPECT_EQ(value(*wave, kRandomsValue6), 50);
    EXPECT_EQ(value(*wave, kRandomsValue11), 1) << "the caller's own settings";
    EXPECT_EQ(value(camera(frames), kScrollShake), 10);
    EXPECT_EQ(value(camera(frames), kScrollShakeVel), 12);
    EXPECT_THAT(Ears::heard(), are({{63, 1.2, -5}, {23, 0.65, -4}}));
    EXPECT_EQ(level_frame::TestSoundBank::pans(), (std::vector<double>{heard_from(620), heard_from(620)}))
        << "from the foe's body";
}

}  // namespace enemy_damage_test
