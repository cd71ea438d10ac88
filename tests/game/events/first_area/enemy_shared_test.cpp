/*
 * Exercises the enemy helpers that hurt the player on contact and that clear away a dying enemy's
 * body and stars, calling each one directly instead of through a type's update. Contact is judged
 * by the hit boxes that appear in the Randoms list. The dying tests set the NPC's vulnerable value
 * by hand and look at what happens to its partners. An NPC's id ties it to its body and stars,
 * while some helpers work from the current NPC selection, so what is selected before a call is
 * part of the test's input.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "first_area_fixture.h"
#include "game/definitions/values/randoms.h"
#include "game/events/vocabulary/hit_boxes.h"

namespace enemy_shared_test {

using first_area_test::FirstAreaFixture;

class EnemySharedTest : public ::testing::Test, public FirstAreaFixture {
protected:
    // Pairing needs both values: the type marks the effect as stars, and the move direction
    // carries the NPC's id.
    Sprite* stars(double id) {
        Sprite* s = make(kEffectsList, 0, 0);
        set_value(*s, kEffectsType, kEnemyStarsEffect);
        set_value(*s, kEffectsMoveDir, id);
        return s;
    }
    // The body starts at 100, 100, away from the NPCs' places, so a test can tell whether it was
    // moved.
    Sprite* body_of(double id) {
        Sprite* b = make(kWalkerBodyList, 100, 100);
        set_value(*b, kEnemyBodyNpcId, id);
        return b;
    }
};

// Offsets are from the enemy at 500, 400; the two flags are the results for the normal and the
// wide check.
struct ContactCase {
    const char* what;
    double dx;
    double dy;  // in player heights when `in_heights`
    bool in_heights;
    bool hit;
    bool wide_hit;
};

// The normal check reaches 24 either way and the wide one 32, both inclusive. Both share the
// height window, from level with the enemy to one player height below it.
TEST_F(EnemySharedTest, ContactDamageReachesInclusiveEdgesAndTheHeightWindow) {
    Sprite* enemy = npc(500, 400, 5);
    const double h = player->get_scaled_height();
    const ContactCase cases[] = {
        {"on the enemy", 0, 0, false, true, true},
        {"24 to the right", 24, 0, false, true, true},
        {"24 to the left", -24, 0, false, true, true},
        {"25 to the right", 25, 0, false, false, true},
        {"32 to the left", -32, 0, false, false, true},
        {"33 to the left", -33, 0, false, false, false},
        {"one pixel above the enemy", 0, -1, false, false, false},
        {"its height below", 0, 1, true, true, true},
        {"below that", 0, 1 + 1 / h, true, false, false},
    };
    for (const ContactCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Scaling by the height turns 1 + 1 / h into h + 1, exactly one pixel past the window.
        player->set_position(500 + c.dx, 400 + (c.in_heights ? c.dy * h : c.dy));
        hurt_player_on_contact(frames, *enemy);
        ASSERT_EQ(made(kRandomsList).size(), c.hit ? 1u : 0u);
        hurt_player_on_contact_wide(frames, *enemy);
        ASSERT_EQ(made(kRandomsList).size(), (c.hit ? 1u : 0u) + (c.wide_hit ? 1u : 0u));
        // The boxes must be gone before the next case, because the counts above start from zero.
        frames.commit_new_instances();
        each_instance(frames, kRandomsList, [](FrameObject& box) { box.destroy(); });
        frames.process_destroy_queue();
    }
}

// One valid contact makes the box whose place and size are checked; then each condition is broken
// alone.
TEST_F(EnemySharedTest, ContactDamageNeedsAllFourConditions) {
    Sprite* enemy = npc(500, 400, 5);
    player->set_position(510, 400);
    hurt_player_on_contact(frames, *enemy);
    ASSERT_EQ(made(kRandomsList).size(), 1u);
    const Sprite& box = *made(kRandomsList)[0];
    EXPECT_EQ(box.exact_x, 510);
    EXPECT_EQ(box.exact_y, std::trunc(400 - player->get_scaled_height() / 2));
    EXPECT_EQ(box.get_scaled_width(), 8.0f);
    EXPECT_EQ(box.get_scaled_height(), 8.0f);
    EXPECT_EQ(value(box, kRandomsValue2), 7.0);
    EXPECT_EQ(value(box, kRandomsValue3), kHitPlayer);
    EXPECT_EQ(box.layer, &frames.layer(kLayerSprites));

    struct Spoil {
        const char* what;
        FrameObject* who;
        int k;
        double x;
    };
    for (const Spoil& s : {Spoil{"player invincible", player, kMotherInvincible, 1},
                           Spoil{"not hurtful", enemy, kNpcHurtful, 0},
                           Spoil{"held by the player", enemy, kNpcStompable, 2},
                           Spoil{"dead", enemy, kNpcHealth, 0}}) {
        SCOPED_TRACE(s.what);
        const double was = value(*s.who, s.k);
        set_value(*s.who, s.k, s.x);
        // The first box is never removed, so a count still at 1 means this call made none.
        // Restoring the old value afterwards keeps the failures separate.
        hurt_player_on_contact_wide(frames, *enemy);
        EXPECT_EQ(made(kRandomsList).size(), 1u);
        set_value(*s.who, s.k, was);
    }
}

TEST_F(EnemySharedTest, TheDyingBodyWaitsForMinus100AndGoesAtMinus110) {
    Sprite* dead = npc(0, 0, 5);
    set_value(*dead, kNpcHealth, 0);
    set_value(*dead, kNpcX, 300.5);
    set_value(*dead, kNpcY, 200.4);
    Sprite* other = npc(0, 0, 6);
    // Already past -110, so a lookup that ignored the id would remove the body on the first call.
    set_value(*other, kNpcVulnerable, -120);
    Sprite* body = body_of(5);
    const float width = body->get_scaled_width();
    Sprite* own_stars = stars(5);
    Sprite* others_stars = stars(6);

    set_value(*dead, kNpcVulnerable, -99);
    place_dying_body(frames, *body);
    EXPECT_EQ(body->exact_x, 100);
    EXPECT_EQ(body->get_scaled_width(), width);
    EXPECT_FALSE(is_destroyed(*own_stars));

    set_value(*dead, kNpcVulnerable, -100);
    // Red has no green, so a green of 255 afterwards shows that the dying step reset the tint.
    tint_with(*body, Color{255, 0, 0, 255});
    place_dying_body(frames, *body);
    // The NPC's 300.5, 200.4 rounds to 301, 200, and the shake adds at most 8 each way.
    EXPECT_TRUE(in_range(body->exact_x, 301 - 8, 301 + 8));
    EXPECT_TRUE(in_range(body->exact_y, 200 - 8, 200 + 8));
    EXPECT_EQ(body->get_scaled_width(), 2.0f * body->get_image_width());
    EXPECT_EQ(body->get_scaled_height(), 2.0f * body->get_image_height());
    EXPECT_EQ(body->blend_color.g, 255);
    EXPECT_EQ(body->layer, &frames.layer(kLayerFront));
    EXPECT_TRUE(is_destroyed(*own_stars)) << "its stars go with the dying step";
    EXPECT_FALSE(is_destroyed(*others_stars));
    EXPECT_FALSE(is_destroyed(*body)) << "the other NPC at -120 is not this body's";

    set_value(*dead, kNpcVulnerable, -110);
    place_dying_body(frames, *body);
    EXPECT_TRUE(is_destroyed(*body));
    EXPECT_EQ(frames.list(kNpcList).selected_count(), 2) << "the NPC selection comes back";
}

TEST_F(EnemySharedTest, StarsRemovalTakesOnlyThePairedNpcsStars) {
    npc(0, 0, 5);
    npc(0, 0, 6);
    Sprite* fives = stars(5);
    Sprite* sixes = stars(6);
    Sprite* not_stars = make(kEffectsList, 0, 0);
    // It carries the id 5 but not the stars type, so a match on id alone would wrongly destroy it.
    set_value(*not_stars, kEffectsMoveDir, 5);
    keep_value(frames.list(kNpcList), kNpcId, 5);
    remove_paired_stars(frames, *not_stars);
    EXPECT_TRUE(is_destroyed(*fives));
    EXPECT_FALSE(is_destroyed(*sixes));
    EXPECT_FALSE(is_destroyed(*not_stars));
    // The destroyed stars still count among the three, since the destroy queue has not been
    // processed.
    EXPECT_EQ(frames.list(kEffectsList).selected_count(), 3) << "the Effects selection comes back";

    // With no NPC selected no stars have a partner.
    frames.list(kNpcList).select_none();
    remove_paired_stars(frames, *not_stars);
    EXPECT_FALSE(is_destroyed(*sixes));
}

TEST_F(EnemySharedTest, BodyRemovalTestsTheSelectedNpcs) {
    Sprite* near_dead = npc(0, 0, 5);
    Sprite* gone = npc(0, 0, 6);
    set_value(*near_dead, kNpcVulnerable, -109);
    set_value(*gone, kNpcVulnerable, -110);
    Sprite* body = body_of(5);
    // With only NPC 5 selected, its -109 is one short of the limit and the body stays.
    keep_value(frames.list(kNpcList), kNpcId, 5);
    destroy_if_npc_vulnerable_at_most_minus110(frames, *body);
    EXPECT_FALSE(is_destroyed(*body));
    frames.list(kNpcList).select_all();
    // NPC 6 is not this body's partner, yet its -110 is enough: the selection decides here, not
    // the id, so a caller must narrow it first.
    destroy_npc_effects_type_minus788(frames, *body);
    EXPECT_TRUE(is_destroyed(*body)) << "with every NPC selected, any at -110 removes the body";
}

}  // namespace enemy_shared_test
