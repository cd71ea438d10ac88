// The hide-and-shoot chase of house room 6: its driver, the keys it sets up
// once, the chaser it makes, and the steps it runs itself (the chaser's
// bodies and actor kept on it, its contact hit box).
#include "game/definitions/values/effects.h"
#include "game/definitions/values/object219.h"
#include "game/definitions/values/object220.h"
#include "game/definitions/values/object246.h"
#include "game/events/first_area/hide_and_shoot_chase.h"
#include "game/events/hud/hud.h"
#include "game/events/vocabulary/hit_boxes.h"

namespace hide_and_shoot_driver_cpp {

using namespace chase;

// Where a key's first value comes from: a constant, the y of the first body
// (the upper level), or the upper level's y stored just before it.
enum class From { kConstant, kFirstBodyY, kUpperLevel };
struct ChaseKey {
    StoreKey key;
    double initial;
    From from = From::kConstant;
};
// Inserted in this order on the first tick, "var1" first, each only when
// absent, so that a key left from an earlier run keeps its value.
constexpr double kPostX = 1920;
constexpr double kLevelStep = 64;  // the threshold below the upper level, and its drop while the player hangs
constexpr ChaseKey kChaseKeys[] = {
    {kChaseSetUp, 0},
    {kChasePostX, kPostX},
    {kChaseThreshold, 0},
    {kChaseUpperY, 0, From::kFirstBodyY},
    {kChaseThresholdBase, kLevelStep, From::kUpperLevel},
    {kMove, 0},
    {kChaseApproach, 0},
    {kChaseFromBelow, 0},
    {kChaserBelow, 0},
    {kMoveDir, 0},
    {kChaseHiding, 0},
    {kTurn, 0},
    {kChaseJump, 0},
    {kChaseJumpX1, 0},
    {kChaseJumpY1, 0},
    {kChaseSearch, 0},
    {kChaseSeeYou, 1},
    {kChaseNear, 0},
    {kChaseShooting, 0},
    {kChaseHitLeft, 0},
    {kChaseHitRight, 0},
    {kChaseHitTop, 0},
    {kChaseHit, 0},
    {kChaseTauntTimer, 0},
    {kChaseHitFromAbove, 0},
    {kChaseHintShown, 0},
    {kChaseLedgeHide, 0},
    {kChaseHangShoot, 0},
    {kChaseLines, 0},
    {kChaseStayUpTimer, 0},
    {kChaseEnding, 0},
};

// The chaser as the set-up makes it.
constexpr ValueSetting kChaserValues[] = {
    {kNpcType, kChaserType},   {kNpcEnabled, 1},       {kNpcMaxFall, 1600},    {kNpcGravity, 5000},
    {kNpcMaxSpeed, 250},       {kNpcDecelerate, 5000}, {kNpcDirection, -1},    {kNpcDeathStyle, 2},
    {kNpcWidth, 64},           {kNpcHeight, 96},       {kNpcMaxHealth, 1000},  {kNpcHealth, 1000},
    {kNpcFindPlayer, -1},      {kNpcSeeMe, 1},
};
constexpr const char* kChaserWeaknesses = "0,0,0,0,0,0,0,0,0,0";
constexpr int kCrackOverlays = 3;
constexpr int kCrackOverlayFrame = 15;
constexpr double kEndingHits = 29;  // 12 from each side and 5 from above
constexpr double kStackPieces = 10;
constexpr double kContactDamage = 10;
constexpr double kHidingHintLine = 996;
constexpr double kCloseWhileShootingLine = 1645;
constexpr double kHangHideReach = 640;

Sprite& first_body(Frames& frames) { return first_sprite(frames, kHazardArmorList); }

// The cover block's sprite: a tile of set "5" on frame 6 (whole) or 7.
bool whole_block_sprite(const Sprite& tile) { return tile.is_animation("5") && tile.get_frame() == 6; }

// Each body on its chaser's values in whole pixels, twice as wide as its
// image and mirrored with the chaser's direction: the k-th body on the k-th
// chaser, counting round.
void sync_bodies(Frames& frames) {
    ObjectList& chasers = frames.list(kNpcList);
    int k = 0;
    each_body(frames, [&](Sprite& body) {
        const FrameObject& c = *paired_instance(chasers, k++);
        body.set_position(round_nearest(value(c, kNpcX)), round_nearest(value(c, kNpcY)));
        set_width(body, 2.0 * body.get_image_width() * value(c, kNpcDirection));
    });
}

void set_up_chase(Frames& frames) {
    each_instance(frames, kTileList, [&](Sprite& tile) {
        if (whole_block_sprite(tile)) frames.move_to_layer(tile, kLayerSprites);
    });
    const Sprite& body = first_body(frames);
    Sprite& chaser = spawn_at(frames, create_NPC, body.get_x(), body.get_y(), kLayerCollisions);
    apply_values(chaser, kChaserValues);
    set_value(chaser, kNpcX, chaser.get_x());
    set_value(chaser, kNpcY, chaser.get_y());
    set_string(chaser, kNpcStrWeaknesses, kChaserWeaknesses);
    set_global(frames, kGlobalCounter, 0);
    for (int n = 0; n < kCrackOverlays; ++n) {
        Sprite& crack = spawn_at(frames, create_Effects, 0, 0, kLayerSprites);
        set_value(crack, kEffectsType, kCrackOverlayEffect);
        set_value(crack, kEffectsVariable, global(frames, kGlobalCounter));
        crack.set_animation("Default2");
        crack.force_frame(kCrackOverlayFrame);
        crack.set_visible(false);
        add_global(frames, kGlobalCounter, 1);
    }
}

void set_up_once(Frames& frames) {
    Store w = working(frames);
    if (w.has(kChaseSetUp)) return;
    for (const ChaseKey& k : kChaseKeys) {
        double first = k.initial;
        if (k.from == From::kFirstBodyY) first += first_body(frames).get_y();
        if (k.from == From::kUpperLevel) first += w.number(kChaseUpperY);
        w.insert(k.key, first);
    }
    call_show_boss_bar(frames, 1, 0);
    each_body(frames, [&](Sprite& body) {
        frames.move_to_layer(body, kLayerFront);
        body.move_to_back();
    });
    set_up_chase(frames);
}

// The threshold of this tick takes the hanging test of the tick before.
void update_level_threshold(Frames& frames) {
    Store w = working(frames);
    w.set(kChaseThreshold, w.number(kChaseThresholdBase) + w.number(kChaseHangShoot));
    w.set(kChaseHangShoot, 0);
    if (player_hangs(frames) && w.number(kChaseSeeYou) >= 0 && w.number(kChaserBelow) != 0) {
        w.set(kChaseHangShoot, kLevelStep);
    }
    w.set(kChaserBelow, 0);
}

void mark_chaser_below(Frames& frames) {
    const double threshold = working(frames).number(kChaseThreshold);
    bool below = false;
    each_chaser(frames, [&](const Sprite& c) { below = below || c.exact_y > threshold; });
    if (below) working(frames).set(kChaserBelow, 1);
}

double block_hits(Frames& frames) {
    Store w = working(frames);
    return w.number(kChaseHitLeft) + w.number(kChaseHitRight) + w.number(kChaseHitTop);
}

void test_block_beaten(Frames& frames) {
    Store w = working(frames);
    if (w.number(kChaseEnding) != 0 || block_hits(frames) < kEndingHits) return;
    w.set(kChaseEnding, 1);
    w.set(kChaseShooting, 0);
    w.set(kChaseSeeYou, 1);
    w.set(kChaseStayUpTimer, -1);
    w.set(kChaseLines, 3);
    w.remove(kChaseTauntTimer);
    call_update_stack_slots(frames, player_x(frames), player_centre_y(frames), kStackPieces);
    close_chase_dialogue(frames);
}

void place_chaser_actor(Frames& frames) {
    ObjectList& chasers = frames.list(kNpcList);
    select_where(frames, kDemoList, value_equals(kDemoId, kHouse6ArmourActor), [&] {
        each_selected_pair(frames.list(kDemoList), chasers,
                           [](Sprite& actor, const Sprite& c) { actor.set_position(value(c, kNpcX), value(c, kNpcY)); });
    });
}

void spawn_chaser_contact_hitbox(Frames& frames, const Sprite& chaser) {
    if (value(chaser, kNpcHealth) > 0) hit_player(frames, kContactDamage);
}

// Step 24: the contact hit box for every chaser touching the player.
void hurt_player_on_contact(Frames& frames) {
    const Sprite& player = player_controller(frames);
    each_chaser(frames, [&](const Sprite& c) {
        if (c.overlaps(player)) spawn_chaser_contact_hitbox(frames, c);
    });
}

// fn() with the NPC list narrowed to the chasers, when there is one.
template <typename Fn>
bool with_chasers(Frames& frames, Fn&& fn) {
    return select_where(frames, kNpcList, is_chaser, std::forward<Fn>(fn));
}

bool standing(Frames& frames) {
    Store w = working(frames);
    return w.number(kMove) == 0 && w.number(kChaseApproach) == 0 && w.number(kTurn) == 0;
}

// The driver's steps, in tick order; each sees what the steps before it did.
void sync_bodies_step(Frames& frames) { with_chasers(frames, [&] { sync_bodies(frames); }); }
void mark_below_step(Frames& frames) { with_chasers(frames, [&] { mark_chaser_below(frames); }); }
void level_change_step(Frames& frames) { with_chasers(frames, [&] { update_chaser_level_change(frames); }); }
void approach_step(Frames& frames) {
    Store w = working(frames);
    constexpr double kShootingRange = 704;
    with_chasers(frames, [&] {
        if (w.number(kMove) != 0 || w.number(kTurn) != 0 || w.number(kChaseShooting) != 0) return;
        w.set(kChaseNear, kShootingRange);
        update_chaser_approach(frames);
    });
}
void close_hiding_hint_step(Frames& frames) {
    if (working(frames).number(kChaseHiding) == 0) close_line(frames, kHidingHintLine);
}
void forget_hint_step(Frames& frames) {
    if (player_y(frames) < working(frames).number(kChaseThreshold)) working(frames).set(kChaseHintShown, 0);
}
void arm_ledge_hide_step(Frames& frames) {
    Store w = working(frames);
    if (w.number(kChaseLedgeHide) == 0 && w.number(kChaseSeeYou) != 0) w.set(kChaseLedgeHide, 1);
}
void clear_ledge_hide_step(Frames& frames) {
    if (working(frames).number(kChaseLedgeHide) == 1) clear_ledge_hide(frames);
}
// Hanging from the ledge near the post hides the player.
void hide_on_ledge_step(Frames& frames) {
    Store w = working(frames);
    if (w.number(kChaseLedgeHide) == 0 && player_hangs(frames) &&
        player_distance_x(frames, w.number(kChasePostX)) <= kHangHideReach) {
        w.set(kChaseSeeYou, 0);
    }
}
void reset_search_step(Frames& frames) {
    if (working(frames).number(kChaseSeeYou) > 0) working(frames).set(kChaseSearch, 0);
}
void search_step(Frames& frames) {
    with_chasers(frames, [&] {
        if (standing(frames) && working(frames).number(kChaseSeeYou) <= 0) run_chaser_search(frames);
    });
}
void shot_step(Frames& frames) {
    Store w = working(frames);
    with_chasers(frames, [&] {
        if (!standing(frames) || w.number(kChaseSeeYou) != 1 || w.number(kChaseHiding) != 0 ||
            w.number(kChaseEnding) != 0) {
            return;
        }
        advance_shot_timer(frames);
        run_chaser_shot(frames);
    });
}
void close_shot_line_step(Frames& frames) {
    if (working(frames).number(kChaseShooting) <= 0) close_line(frames, kCloseWhileShootingLine);
}
void hiding_step(Frames& frames) {
    working(frames).set(kChaseHiding, 0);
    update_player_hiding(frames);
}
void taunt_step(Frames& frames) {
    Store w = working(frames);
    if (!w.has(kChaseTauntTimer)) return;
    w.add(kChaseTauntTimer, sixtieths());
    update_taunt_timer(frames);
}
void cover_block_step(Frames& frames) {
    working(frames).set(kChaseHitFromAbove, 0);
    update_cover_block_hits(frames);
}
void ending_step(Frames& frames) {
    if (working(frames).number(kChaseEnding) >= 1) run_chase_ending(frames);
}
void strength_bar_step(Frames& frames) {
    select_where(frames, kHudItemList, is_boss_bar_item, [&] {
        set_global(frames, kGlobalCounter, 0);
        set_global(frames, kGlobalScratch3, 0);
        update_block_strength_bar(frames);
    });
}
void actor_step(Frames& frames) {
    with_chasers(frames, [&] {
        sync_bodies(frames);
        place_chaser_actor(frames);
    });
}
void contact_step(Frames& frames) {
    if (working(frames).number(kChaseEnding) != 0) return;
    with_chasers(frames, [&] { hurt_player_on_contact(frames); });
}

constexpr void (*kSteps[])(Frames&) = {
    sync_bodies_step,      set_up_once,         update_level_threshold, mark_below_step,
    level_change_step,     approach_step,       close_hiding_hint_step, forget_hint_step,
    arm_ledge_hide_step,   clear_ledge_hide_step, hide_on_ledge_step,   reset_search_step,
    search_step,           shot_step,           close_shot_line_step,   play_chaser_footsteps,
    hiding_step,           taunt_step,          cover_block_step,       test_block_beaten,
    ending_step,           strength_bar_step,   actor_step,             contact_step,
};

}  // namespace hide_and_shoot_driver_cpp

void run_hide_and_shoot_chase(Frames& frames) {
    for (auto step : hide_and_shoot_driver_cpp::kSteps) step(frames);
}
