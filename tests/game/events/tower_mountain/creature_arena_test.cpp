/*
 * Tests the passes of the creature fight that surround the creature's own movement: the side walls
 * and view target, the lines that stop the arms, the hit NPCs with their bars and flashes, and the
 * boss bar. A test sets keys in the working store and values on sprites, runs a pass over the
 * shared frames, then reads positions, values and newly made instances back. Because made lists
 * what has appeared since the last next_tick, a tick is placed between two runs whenever their
 * creations must be told apart. Random results are fixed by choosing a seed from pairs of range
 * and wanted draw.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cmath>
#include <vector>

#include "game/definitions/values/effects.h"
#include "game/definitions/values/object117.h"
#include "game/definitions/values/object246.h"
#include "game/definitions/values/scroll.h"
#include "game/events/tower_mountain/creature_fight.h"
#include "game/events/level/routines.h"
#include "tests/game/events/tower_mountain/tower_mountain_fixture.h"

namespace creature_arena_test {

using tower_mountain_test::TowerMountainFixture;

class CreatureArenaTest : public ::testing::Test, public TowerMountainFixture {
protected:
    // The flag and the creature keys have to be in place before a pass runs. The derived fixtures
    // rely on this constructor for them and add only sprites and the keys they change.
    CreatureArenaTest() {
        set_flag(frames, LevelFlag::kDarkCaveFight, true);
        init_creature_keys(frames);
    }
    Sprite* body_at(double x, double y) {
        Sprite* b = part(kCreatureBody, 0, 0);
        b->set_position(x, y);
        return b;
    }
    double slide_x() { return value(camera(frames), kScrollSlideX); }
    // A handle on the fight's store, not a copy: what a test sets through it is what the passes
    // read, and what they write is seen through it afterwards. It is taken before the constructor
    // body fills the keys in, which is why it must stay live.
    Store w = working(frames);
};

TEST_F(CreatureArenaTest, TheWallsAreMadeOnceAndTheViewIsHeld) {
    run_creature_arena_view(frames);
    const std::vector<Sprite*> walls = made(kSolidBlockList);
    ASSERT_EQ(walls.size(), 2u);
    EXPECT_EQ(walls[0]->get_x(), 864);
    EXPECT_EQ(walls[1]->get_x(), 2912);
    for (Sprite* wall : walls) {
        EXPECT_EQ(value(*wall, kSolidBlockTag), kSolidBlockCreatureWall);
        EXPECT_EQ(wall->get_scaled_width(), 64);
        EXPECT_EQ(wall->get_scaled_height(), 720);
    }
    EXPECT_EQ(value(reference_object(frames), kReferenceCameraHeld), 1);
    // Without this tick the two walls of the first run would still be listed as made, and the
    // check for no second pair could not pass.
    next_tick();
    run_creature_arena_view(frames);
    EXPECT_TRUE(made(kSolidBlockList).empty());
}

TEST_F(CreatureArenaTest, TheViewTargetIsHeldNearThePlayerThenIntoTheArenaBand) {
    // The target starts at the midpoint of player and body, is kept within 512 of the player, and
    // only then clamped to the band. The first row fixes that order: the midpoint 2000 becomes
    // 1512 by the player's reach and 1536 by the band, whereas clamping to the band first would
    // leave 1512. In the last row the band is too wide to matter, so 2750 stops at 2000 + 512.
    struct Case {
        double player_x, body_x, left, right, target;
    } cases[] = {
        {1000, 3000, 1536, 2304, 1536},  // 2000, held to 1512 by the player, raised into the band
        {2000, 2100, 1536, 2304, 2050},
        {2000, 2101, 1536, 2304, 2051},  // 2050.5 rounds up
        {3000, 3100, 1536, 2304, 2304},
        {1800, 800, 1536, 2304, 1536},
        {2000, 3500, 0, 9000, 2512},  // the player's reach alone
    };
    Sprite* body = body_at(0, 0);
    for (const Case& c : cases) {
        player->set_position(c.player_x, 400);
        body->set_position(c.body_x, 300);
        w.set(kCreatureScrollLeft, c.left);
        w.set(kCreatureScrollRight, c.right);
        run_creature_arena_view(frames);
        EXPECT_EQ(slide_x(), c.target) << c.player_x << " " << c.body_x;
    }
    // Without a body the last target is only clamped.
    body->destroy();
    next_tick();
    w.set(kCreatureScrollLeft, 1536);
    w.set(kCreatureScrollRight, 2304);
    player->set_position(2000, 400);
    // A target left below the band's left line, so the clamp has something to do: 1400 comes up to
    // 1536 although no midpoint can be formed.
    set_value(camera(frames), kScrollSlideX, 1400);
    run_creature_arena_view(frames);
    EXPECT_EQ(slide_x(), 1536);
}

// The arms, on their own, as the rig hands them over.
class CreatureArmTest : public CreatureArenaTest {
protected:
    Sprite* arm(double number, double x, double y) {
        Sprite* a = part(number, 0, 0);
        set_value(*a, kCreatureRole, kCreatureRoleArm);
        a->set_position(x, y);
        return a;
    }
    // The arms placed anew as the rig does, then bounded.
    void bound(std::initializer_list<std::pair<Sprite*, std::pair<double, double>>> places) {
        for (const auto& [a, at] : places) {
            a->set_position(at.first, at.second);
            set_value(*a, kCreatureArmHeld, 0);
        }
        bound_creature_arms(frames);
    }
};

TEST_F(CreatureArmTest, AnArmBeyondALineIsHeldOnIt) {
    // The rows give the four lines: 590 on the left, 3250 on the right, 84 at the top and 558 at
    // the bottom. The axes are bounded apart, so the corner at 3300, 600 is moved on both, while
    // an arm inside all four keeps its place and its cleared mark.
    struct Case {
        double x, y, held_x, held_y;
        bool held;
    } cases[] = {
        {1000, 600, 1000, 558, true}, {1000, 50, 1000, 84, true},   {3300, 300, 3250, 300, true},
        {500, 300, 590, 300, true},   {3300, 600, 3250, 558, true}, {1000, 300, 1000, 300, false},
    };
    Sprite* a = arm(kCreatureArmPart0, 0, 0);
    for (const Case& c : cases) {
        bound({{a, {c.x, c.y}}});
        EXPECT_EQ(a->get_x(), c.held_x) << c.x << " " << c.y;
        EXPECT_EQ(a->get_y(), c.held_y) << c.x << " " << c.y;
        EXPECT_EQ(value(*a, kCreatureArmHeld), c.held ? 1 : 0);
        // The placed coordinates are compared only on an axis that was moved; on the other one the
        // test makes no demand.
        if (c.held && c.held_x != c.x) {
            EXPECT_EQ(value(*a, kCreaturePlacedX), c.held_x);
        }
        if (c.held && c.held_y != c.y) {
            EXPECT_EQ(value(*a, kCreaturePlacedY), c.held_y);
        }
    }
    // Crossed lines: the later line wins.
    w.set(kCreatureArmTopY, 700);
    bound({{a, {1000, 600}}});
    EXPECT_EQ(a->get_y(), 700);
}

TEST_F(CreatureArmTest, OneImpactPerContactAndNoneWhileTheCreatureStands) {
    Sprite* a = arm(kCreatureArmPart0, 0, 0);
    // At speed 0 the arm is held but the latch must stay open. Were it set here, the same corner
    // would give no impact once the creature moves.
    w.set(kCreatureSpeed, 0);
    bound({{a, {3300, 600}}});  // a corner, standing
    EXPECT_EQ(value(*a, kCreatureArmLatch), 0);
    EXPECT_TRUE(made(kEffectsList).empty());
    w.set(kCreatureSpeed, 100);
    bound({{a, {3300, 600}}});
    EXPECT_EQ(value(*a, kCreatureArmLatch), 1);
    EXPECT_EQ(made(kEffectsList).size(), 3u) << "one impact for a corner: three puffs";
    EXPECT_EQ(value(camera(frames), kScrollShake), 5);
    next_tick();
    // Leaving the corner along the right line is not a new contact, because one latch serves all
    // the lines. Only an arm held by none of them, as at 1000, 300, opens it again.
    bound({{a, {3300, 300}}});
    EXPECT_TRUE(made(kEffectsList).empty()) << "still in contact";
    bound({{a, {1000, 300}}});
    EXPECT_EQ(value(*a, kCreatureArmLatch), 0) << "free again";
    bound({{a, {1000, 50}}});
    EXPECT_EQ(made(kEffectsList).size(), 3u) << "a new contact";
}

// Each arm thuds (93 at 0.6 for the front arm, 0.7 for the back, -4 dB) and
// its three puffs draw their direction (the arm's angle - 45 - r(90)),
// then r(13) down and r(13) across from 6 up and left of its image point 0:
// the front arm's first.
TEST_F(CreatureArmTest, BothArmsInContactGiveSixPuffsTheBackArmsBehind) {
    init_parameter_keys(frames);
    Sprite* front = arm(kCreatureArmPart0, 0, 0);
    Sprite* back = arm(kCreatureArmPart4, 0, 0);
    set_value(*front, kCreatureAngle, 30);
    set_value(*back, kCreatureAngle, 200);
    w.set(kCreatureSpeed, 100);
    // The first puff's three draws at the tops of their ranges.
    const std::uint32_t seed = level_frame::seed_for({{90, 89}, {13, 12}, {13, 12}});
    // The expected draws are taken from this seed first, in the order direction, down, across, and
    // the seed is put back before the real run so that both see the same sequence. The first puff
    // of the front arm then has direction 30 - 45 - 89 = -104 and lies 12 - 6 = 6 right of and
    // below the image point. An added or reordered draw in the pass shifts the later puffs.
    random_seed = seed;
    struct Puff {
        double direction;
        int down, across;
    };
    std::vector<Puff> puffs;
    for (double angle : {30, 30, 30, 200, 200, 200}) {
        Puff p;
        p.direction = angle - 45 - random(90);
        p.down = random(13);
        p.across = random(13);
        puffs.push_back(p);
    }
    level_frame::TestSoundBank bank;
    bank.hear(frames, {93});
    set_global(frames, kGlobalPanDivisor, 1);  // each thud from its arm
    random_seed = seed;
    bound({{front, {500, 300}}, {back, {3300, 300}}});
    EXPECT_EQ(level_frame::TestSoundBank::heard(), (level_frame::Sounds{{93, 0.6, -4}, {93, 0.7, -4}}))
        << "a thud for each arm";
    // Worked out after the run, when the arms already stand on their lines at 590 and 3250, so the
    // thuds are expected from the held places and not from 500 and 3300.
    EXPECT_EQ(level_frame::TestSoundBank::pans(),
              (std::vector<double>{sound_pan(frames, front->exact_x), sound_pan(frames, back->exact_x)}));
    const std::vector<Sprite*> effects = made(kEffectsList);
    ASSERT_EQ(effects.size(), 6u);
    for (std::size_t i = 0; i < effects.size(); ++i) {
        SCOPED_TRACE(i);
        const Sprite& a = i < 3 ? *front : *back;
        EXPECT_EQ(effects[i]->exact_x, a.get_image_point_x(0) - 6 + puffs[i].across);
        EXPECT_EQ(effects[i]->exact_y, a.get_image_point_y(0) - 6 + puffs[i].down);
        EXPECT_EQ(effects[i]->layer->index, kLayerSprites);
        EXPECT_EQ(value(*effects[i], kEffectsMoveDir), puffs[i].direction);
        EXPECT_EQ(value(*effects[i], kEffectsMoveSpeed), 80);
    }
    // The order within the layer is compared only once the new puffs have been committed to it.
    frames.commit_new_instances();
    for (std::size_t f = 0; f < 3; ++f) {
        for (std::size_t b = 3; b < 6; ++b) {
            EXPECT_LT(effects[b]->get_index_in_layer(), effects[f]->get_index_in_layer()) << "the back arm's behind";
        }
    }
}

// The hit NPCs and the bars.
class CreatureNpcPartsTest : public CreatureArenaTest {
protected:
    // The bar pieces start parked at x -200 and the anchor at 1500, 500, so a piece that is shown
    // differs from one that was never touched. Phase 100 counts as an open fight; the tests that
    // need another phase overwrite it.
    CreatureNpcPartsTest() {
        anchor = make(kDemoList, 1500, 500);
        attacker = npc(kCreatureAttackerPart);
        set_value(*attacker, kNpcMaxHealth, 1300);
        back = make(kHudItemList, -200, 0, kLayerHud);
        set_value(*back, kHudItemKind, kHudKindAttackerBarBack);
        fill = make(kHudItemList, -200, 0, kLayerHud);
        set_value(*fill, kHudItemKind, kHudKindAttackerBar);
        w.set(kCreatureActive, 100);
    }
    Sprite* anchor = nullptr;
    Sprite* attacker = nullptr;
    Sprite* back = nullptr;
    Sprite* fill = nullptr;
};

TEST_F(CreatureNpcPartsTest, TheAttackersBarShowsOnlyTheHealthAboveTheStumbleLine) {
    // The stumble line is 1000 and the fill is 44 * (health - 1000) / (maximum - 1000) wide: 1001
    // of 1300 gives 44 / 300, 1300 gives the full 44. A maximum of 1000 makes the divisor 0 and
    // must yield width 0. The first row's width is not read, as the bar is hidden there.
    struct Case {
        double health, max_health;
        bool shown;
        double fill_width;
    } cases[] = {
        {1000, 1300, false, -0.0},
        {1001, 1300, true, 44.0f * 1.0f / 300.0f},
        {1300, 1300, true, 44},
        {1200, 1000, true, 0},  // a maximum on the line: no share, no NaN
    };
    for (const Case& c : cases) {
        set_value(*attacker, kNpcHealth, c.health);
        set_value(*attacker, kNpcMaxHealth, c.max_health);
        // A leftover width, so that the value read later must have been written by this run.
        set_width(*fill, 10);
        update_silver_npc_part(frames);
        EXPECT_EQ(attacker->exact_x, 1500);
        EXPECT_EQ(back->exact_x, c.shown ? 1500 - 32 : -200) << c.health;
        EXPECT_EQ(back->exact_y, c.shown ? 500 - 192 : 0) << c.health;
        EXPECT_EQ(fill->exact_x, (c.shown ? 1500 - 32 : -200) + 6) << c.health;
        if (c.health > 1000) {
            EXPECT_FALSE(std::isnan(fill->get_scaled_width()));
            EXPECT_FLOAT_EQ(fill->get_scaled_width(), static_cast<float>(c.fill_width)) << c.health;
        }
    }
    w.set(kCreatureActive, 0);
    set_value(*attacker, kNpcHealth, 1200);
    update_silver_npc_part(frames);
    EXPECT_EQ(attacker->exact_x, -200) << "parked before the fight opens";
    EXPECT_EQ(back->exact_x, -200);
}

TEST_F(CreatureNpcPartsTest, AHurtAttackerFlashesItsPictureAndShakesItsAnchor) {
    Sprite* picture = make(kSilverList, 1500, 500);
    // At -10 the attacker counts as freshly hurt and at -25 no longer, so the second run has to
    // undo both the tint and the anchor's shake.
    set_value(*attacker, kNpcVulnerable, -10);
    random_seed = level_frame::seed_for({{256, 255}});
    update_silver_npc_part(frames);
    EXPECT_EQ(picture->blend_color.g, 0);
    EXPECT_EQ(value(*anchor, kDemoShake), 4);
    EXPECT_EQ(fill->blend_color.b, 255) << "the bar flashes a drawn blue, here the top of r(256)";
    set_value(*attacker, kNpcVulnerable, -25);
    update_silver_npc_part(frames);
    EXPECT_EQ(picture->blend_color.g, 255);
    EXPECT_EQ(value(*anchor, kDemoShake), 0);
}

TEST_F(CreatureNpcPartsTest, TheContactBoxFollowsTheBodyAndShrinksInTheFrenzy) {
    Sprite* body = body_at(1000, 300);
    Sprite* box = npc(kCreatureContactBox);
    shrink_contact_box(frames);
    EXPECT_EQ(box->exact_x, box_centre_x(*body));
    EXPECT_EQ(box->exact_y, box_centre_y(*body));
    EXPECT_NE(value(*box, kNpcWidth), 8);
    // Phase 300 narrows the box. The check before it shows that 8 was not already the width, and
    // the stored width and the sprite's have to change together.
    w.set(kCreatureActive, 300);
    shrink_contact_box(frames);
    EXPECT_EQ(value(*box, kNpcWidth), 8);
    EXPECT_EQ(box->get_scaled_width(), 8);
    EXPECT_EQ(string(*box, kNpcStrWeaknesses), "-1,-1,-1,-1,-1,-1,-1,0,-1,-1,-1");
}

TEST_F(CreatureNpcPartsTest, Part10sNpcIsReachableOnlyWhileHurtable) {
    Sprite* part10 = part(kCreaturePart10, 1200, 300);
    // Made away from both the parking place and the part, so neither position can pass by chance.
    Sprite* hit = npc(kCreaturePart10Npc, 700, 700);
    place_part10_npc_part(frames);
    EXPECT_EQ(hit->exact_x, -200);
    EXPECT_EQ(hit->exact_y, -200);
    w.set(kCreatureHurtable, 1);
    place_part10_npc_part(frames);
    EXPECT_EQ(hit->exact_x, box_centre_x(*part10));
    EXPECT_EQ(hit->exact_y, box_centre_y(*part10) + 50);
    // Hurt and not hurtable at once: parking moves the NPC but must not skip the flash and the
    // shake of the part it stands for. The draw of 20 gives -10 + 20 = 10 on top of the angle 0
    // set here.
    w.set(kCreatureHurtable, 0);
    set_value(*hit, kNpcVulnerable, -12);
    part10->set_angle(0);
    random_seed = level_frame::seed_for({{21, 20}});
    place_part10_npc_part(frames);
    EXPECT_EQ(hit->exact_x, -200);
    EXPECT_EQ(part10->blend_color.g, 0) << "parked, it still flashes its part";
    EXPECT_FLOAT_EQ(part10->get_angle(), 10) << "and shakes it by -10 + r(21), here at the top";
}

TEST_F(CreatureNpcPartsTest, TheCoreStandsBesideTheBodyOnlyOnTheFloorInTheFrenzy) {
    Sprite* body = body_at(1000, 500);
    Sprite* core = npc(kCreatureCore, 700, 700);
    w.set(kCreatureDir, -1);
    // Phase and wall must both fit. The second row fails by the ceiling's angle 180, the last two
    // by phases on either side of 300. With direction -1 the placed core stands 40 to the left, at
    // 960, and unlit it deflects everything in each row.
    struct Case {
        double phase, angle;
        bool placed;
    } cases[] = {{300, 0, true}, {300, 180, false}, {100, 0, false}, {400, 0, false}};
    for (const Case& c : cases) {
        w.set(kCreatureActive, c.phase);
        set_value(*body, kCreatureAngle, c.angle);
        place_core(frames);
        if (c.placed) {
            EXPECT_EQ(core->exact_x, 1000 - 40);
            EXPECT_EQ(core->exact_y, box_centre_y(*body) + core->get_scaled_height() * 0.5);
        } else {
            EXPECT_EQ(core->exact_x, -200) << c.phase << " " << c.angle;
        }
        EXPECT_EQ(string(*core, kNpcStrWeaknesses), kWeaknessesDeflectAll);
    }
}

TEST_F(CreatureNpcPartsTest, ALitCoreOpensAndBurstsOncePerLighting) {
    init_parameter_keys(frames);
    body_at(1000, 500);
    Sprite* core = npc(kCreatureCore);
    set_value(*core, kNpcLight, 2);
    level_frame::TestSoundBank bank;
    bank.hear(frames, {34});
    place_core(frames);
    EXPECT_EQ(level_frame::TestSoundBank::heard(), (level_frame::Sounds{{34, 2.0, -5}})) << "the burst's crack";
    EXPECT_EQ(string(*core, kNpcStrWeaknesses), "1,1,1,1,1,1,1,0,1,1,1");
    EXPECT_EQ(value(*core, kNpcVariable), 20);
    const std::vector<Sprite*> effects = made(kEffectsList);
    ASSERT_EQ(effects.size(), 2u) << "the flash and the mark";
    // The flash over the body on the text layer, the mark 96 above it.
    const Sprite& flash = *effects[0];
    EXPECT_EQ(flash.exact_x, 1000);
    EXPECT_EQ(flash.exact_y, 500);
    EXPECT_EQ(flash.layer->name, "Text");
    EXPECT_EQ(flash.get_frame(), 122);
    EXPECT_FLOAT_EQ(flash.get_scaled_width(), 0.8f * object_type(kEffectsList).width);
    EXPECT_FLOAT_EQ(flash.get_scaled_height(), 0.8f * object_type(kEffectsList).height);
    EXPECT_EQ(value(flash, kEffectsOpacity), 300);
    EXPECT_EQ(value(flash, kEffectsSubOpacity), 400);
    EXPECT_EQ(value(flash, kEffectsResize), 700);
    const Sprite& mark = *effects[1];
    EXPECT_EQ(value(mark, kEffectsType), kPlacedMarkEffect);
    EXPECT_EQ(value(mark, kEffectsX), 1000);
    EXPECT_EQ(value(mark, kEffectsY), 500 - 96);
    EXPECT_EQ(mark.get_frame(), 27);
    next_tick();
    place_core(frames);
    EXPECT_TRUE(made(kEffectsList).empty()) << "still lit: no second burst";
    // The 20 was kept through the second lit tick, so the first tick without full light takes it
    // to 19. From 0.5 a further step of 1 would go under 0 and is stopped there.
    set_value(*core, kNpcLight, 1);
    place_core(frames);
    EXPECT_DOUBLE_EQ(value(*core, kNpcVariable), 19);
    set_value(*core, kNpcVariable, 0.5);
    place_core(frames);
    EXPECT_EQ(value(*core, kNpcVariable), 0) << "never below 0";
}

// Each part's health is clamped to its own range before the sum: 700 counts as 660 and -5 as 0,
// giving 660 where a plain sum would give 695. The maximum 660 + 220 = 880 is stored under
// kBossMax on the first tick.
TEST_F(CreatureNpcPartsTest, TheBossBarsMaximumIsFixedOnItsFirstTickAndHealthIsClamped) {
    Sprite* part10 = npc(kCreaturePart10Npc);
    set_value(*part10, kNpcMaxHealth, 660);
    set_value(*part10, kNpcHealth, 700);
    Sprite* core = npc(kCreatureCore);
    set_value(*core, kNpcMaxHealth, 220);
    set_value(*core, kNpcHealth, -5);
    Sprite* item = make(kHudItemList, 0, 0, kLayerTop);
    set_value(*item, kHudItemKind, kHudKindBossHealth);
    run_mountain_creature_boss_fight(frames);
    EXPECT_EQ(value(*item, kBossBarHealth), 660);
    EXPECT_EQ(value(*item, kBossBarMaxHealth), 880);
    EXPECT_EQ(w.number(kBossMax), 880);
    // With part 10 gone the maxima still present add up to 220 only, so a bar that summed them
    // again would jump to nearly half full.
    part10->destroy();
    next_tick();
    set_value(*core, kNpcHealth, 100);
    run_mountain_creature_boss_fight(frames);
    EXPECT_EQ(value(*item, kBossBarHealth), 100);
    EXPECT_EQ(value(*item, kBossBarMaxHealth), 880) << "a lost part's share stays lost";
}

}  // namespace creature_arena_test
