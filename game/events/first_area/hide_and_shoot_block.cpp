// The hide-and-shoot chase: the cover block at the chaser's post, which
// takes 12 melee hits from each side and 5 from above, with its feedback,
// crack overlays and strength bar; then its break and the hand-over to the
// story once the player stands on the floor.
#include "game/definitions/values/effects.h"
#include "game/definitions/values/object219.h"
#include "game/definitions/values/object220.h"
#include "game/definitions/values/object246.h"
#include "game/definitions/values/object89.h"
#include "game/definitions/values/randoms.h"
#include "game/definitions/values/robin.h"
#include "game/events/first_area/hide_and_shoot_chase.h"
#include "runtime/color.h"

namespace hide_and_shoot_block_cpp {

using namespace chase;

constexpr double kSideHits = 12;
constexpr double kTopHits = 5;
constexpr double kHitStrength = 100;  // of the bar per side hit; twice that per top hit
constexpr double kBarMaximum = 3400;
// "hit": 1 on a counted hit, up to kHitDone; -1 on a spent side, down to kSpentDone.
constexpr double kHitDone = 10;
constexpr double kSpentDone = -8;
constexpr double kRedTicks = 6;
constexpr double kTopHitReach = 4;  // the player is lowered this far to test a hit from above
constexpr double kNoSpread = 0.0000001;
constexpr int kCrackedFrame = 16;
constexpr Color kBlockRed{255, 87, 87, 255};
constexpr const char* kBlockDebris = "AnimFrame,115,#Opacity,400,#Angle,";

bool is_cover_block(const FrameObject& block) { return value(block, kSolidBlockTag) == kSolidBlockCoverBlock; }
// The cover block's sprite: a tile of set "5" on frame 6 (whole) or 7.
bool block_sprite(const Sprite& tile) {
    return tile.is_animation("5") && (tile.get_frame() == 6 || tile.get_frame() == 7);
}
bool melee_hit_box(const FrameObject& box) {
    return value(box, kRandomsType) == kHitBoxType && value(box, kRandomsDamageType) == kDamageTypeMelee;
}
bool is_crack(const FrameObject& effect) { return value(effect, kEffectsType) == kCrackOverlayEffect; }

void count_side_hit(Frames& frames, StoreKey side) {
    Store w = working(frames);
    if (w.number(side) >= kSideHits) {
        w.set(kChaseHit, -1);
        return;
    }
    w.set(kChaseHit, 1);
    w.add(side, 1);
}

void count_top_hit(Frames& frames) {
    Store w = working(frames);
    if (w.number(kChaseHitTop) >= kTopHits) {
        w.set(kChaseHit, -1);
        return;
    }
    w.set(kChaseHit, 1);
    w.add(kChaseHitTop, 1);
    w.set(kChaseHitFromAbove, 1);
}

void count_side_hits(Frames& frames) {
    if (working(frames).number(kChaseHit) != 0) return;
    if (first_instance_where(frames, kRandomsList, melee_hit_box) == nullptr) return;
    each_instance(frames, kSolidBlockList, [&](const Sprite& block) {
        if (!is_cover_block(block)) return;
        const bool hit = first_instance_where(frames, kRandomsList, [&](const Sprite& box) {
                             return melee_hit_box(box) && box.overlaps(block);
                         }) != nullptr;
        if (!hit) return;
        const auto centre = static_cast<float>((block.get_box_edge(0) + block.get_box_edge(2)) * 0.5);
        if (player_x(frames) < centre) count_side_hit(frames, kChaseHitLeft);
        if (player_x(frames) >= centre) count_side_hit(frames, kChaseHitRight);
    });
}

void move_player_down(Frames& frames, double by) {
    Sprite& player = player_controller(frames);
    player.set_y(player.exact_y + by);
}

void test_top_hit(Frames& frames) {
    const Sprite& player = player_controller(frames);
    each_instance(frames, kSolidBlockList, [&](const Sprite& block) {
        if (block.overlaps(player) && is_cover_block(block)) count_top_hit(frames);
    });
    move_player_down(frames, -kTopHitReach);
}

// A hit from above counts once per run of the player sprite's "alt", even
// while the side hits wait.
void count_top_hits(Frames& frames) {
    if (!once(frames, LevelMarker::kChaseTopHit, value(player_sprite(frames), kRobinAlt) == 1)) return;
    move_player_down(frames, kTopHitReach);
    test_top_hit(frames);
}

const Sprite& first_block(Frames& frames) { return first_sprite(frames, kSolidBlockList); }

void spawn_block_debris(Frames& frames) {
    const Sprite& block = first_block(frames);
    const double w = block.get_scaled_width();
    const double h = block.get_scaled_height();
    const double g = global(frames, kGlobalCounter);
    const int gravity = -400 - random(600);
    const double dir = (random(300) - 300) * g;
    const int spin = random(1601) - 800;
    const std::string parameters = kBlockDebris + int_to_string(spin) + ",#SubOpacity,900,#MoveDir," +
                                   number_to_text(dir) + ",#MoveSpeed,-2800,#Gravity," + int_to_string(gravity);
    if (working(frames).number(kChaseHitFromAbove) == 0) {
        const int ry = random(double_to_int(h - 32));
        const int rx = random(double_to_int(w * 0.5));
        call_spawn_effects(frames, kSpritesLayerName, block.exact_x + w * 0.5 - rx * g, block.exact_y + 16 + ry,
                           parameters);
    } else {
        const int ry = random(32);
        const int rx = random(double_to_int(w));
        call_spawn_effects(frames, kSpritesLayerName, block.exact_x + rx, block.exact_y + 16 + ry, parameters);
    }
}

void play_block_hit_feedback(Frames& frames) {
    Store w = working(frames);
    // The dust and debris of a hit from above are not spread sideways.
    if (w.number(kChaseHitFromAbove) == 1) set_global(frames, kGlobalCounter, kNoSpread);
    if (w.number(kChaseHit) == 1) {
        call_play_sound(frames, 29, 2.5, 0, -4);
        call_play_sound(frames, 25, 0.85, 0, -2);
        const Sprite& block = first_block(frames);
        const double bw = block.get_scaled_width();
        const int r = random(double_to_int(bw * 0.5));
        call_spawn_randoms(frames, kSpritesLayerName, block.exact_x + bw * 0.5 - r * global(frames, kGlobalCounter),
                           block.exact_y + block.get_scaled_height() * 0.5,
                           "#Value2,15,#Value1,8,#Value3,0.85,!String,Blue Puff,#Value8,650,#Value9,2000");
        for (int n = 0; n < 5; ++n) spawn_block_debris(frames);
    }
    w.add(kChaseHit, sixtieths());
    if (w.number(kChaseHit) >= kHitDone) w.set(kChaseHit, 0);
}

void play_block_spent_feedback(Frames& frames) {
    Store w = working(frames);
    if (w.number(kChaseHit) == -1) call_play_sound(frames, 20, 1.65, 0, 0);
    w.subtract(kChaseHit, sixtieths());
    if (w.number(kChaseHit) <= kSpentDone) w.set(kChaseHit, 0);
}

// On the block sprites selected: shaken and red just after a counted hit,
// trembling after a hit on a spent side.
void shake_block_sprite(Frames& frames) {
    const double hit = working(frames).number(kChaseHit);
    ObjectList& sprites = frames.list(kTileList);
    if (hit > 0) {
        each_selected(sprites, [](Sprite& s) {
            const int dy = random(9);
            const int dx = random(9);
            s.set_position(s.exact_x - 4 + dx, s.exact_y - 4 + dy);
        });
        if (hit < kRedTicks) each_selected(sprites, [](Sprite& s) { tint_with(s, kBlockRed); });
    }
    if (hit < 0) each_selected(sprites, [](Sprite& s) { s.set_x(s.exact_x - 1 + random(3)); });
}

void place_block_sprites(Frames& frames) {
    select_where(frames, kSolidBlockList, is_cover_block, [&] {
        select_where(frames, kTileList, block_sprite, [&] {
            each_selected_pair(frames.list(kTileList), frames.list(kSolidBlockList), [](Sprite& s, const Sprite& block) {
                s.set_position(block.exact_x, block.exact_y);
                tint_with(s, Color::white());
            });
            shake_block_sprite(frames);
        });
    });
}

// One side's cracks: shown after its first hit, fully cracked once it is spent.
void update_crack(Sprite& crack, double hits, double spent) {
    if (hits > 0) crack.set_visible(true);
    if (hits >= spent) crack.force_frame(kCrackedFrame);
}

struct CrackSide {
    double variable;
    StoreKey hits;
    double spent;
};
constexpr CrackSide kCrackSides[] = {
    {0, kChaseHitLeft, kSideHits}, {1, kChaseHitRight, kSideHits}, {2, kChaseHitTop, kTopHits}};

// On the whole block sprites selected: the k-th overlay of each side on the
// k-th of them, in its colour.
void update_crack_overlays(Frames& frames) {
    ObjectList& sprites = frames.list(kTileList);
    select_where(frames, kEffectsList, is_crack, [&] {
        each_selected_pair(frames.list(kEffectsList), sprites, [](Sprite& crack, const Sprite& s) {
            tint_with(crack, s.blend_color);
        });
    });
    for (const CrackSide& side : kCrackSides) {
        const double hits = working(frames).number(side.hits);
        select_where(
            frames, kEffectsList,
            [&](const Sprite& e) { return is_crack(e) && value(e, kEffectsVariable) == side.variable; },
            [&] {
                each_selected_pair(frames.list(kEffectsList), sprites, [&](Sprite& crack, const Sprite& s) {
                    const double left = s.get_box_edge(0);
                    const double top = s.get_box_edge(1);
                    const double right = s.get_box_edge(2);
                    const double bottom = s.get_box_edge(3);
                    if (side.variable == 0) crack.set_position(left, (bottom + top) * 0.5);
                    if (side.variable == 1) {
                        crack.set_position(right, (bottom + top) * 0.5);
                        crack.set_angle(180);
                    }
                    if (side.variable == 2) {
                        crack.set_position((right + left) * 0.5, top);
                        crack.set_angle(90);
                        set_height(crack, -2.0 * crack.get_image_height());
                    }
                });
                each_selected(frames.list(kEffectsList),
                              [&](Sprite& crack) { update_crack(crack, hits, side.spent); });
            });
    }
}

void update_dialogue_stage(Frames& frames) {
    Store w = working(frames);
    const double hits = w.number(kChaseHitLeft) + w.number(kChaseHitRight) + w.number(kChaseHitTop);
    if (w.number(kChaseLines) == 2 && hits == 0 && player_y(frames) > w.number(kChaseThreshold)) {
        w.set(kChaseLines, 1);
    }
    if (w.number(kChaseLines) == 1 && w.number(kChaseSeeYou) <= 0 &&
        player_y(frames) <= w.number(kChaseUpperY) + 8) {
        w.set(kChaseLines, 2);
    }
}

// ---------------------------------------------------------------------------
// The break and the end.

void spawn_block_break_debris(Frames& frames, const Sprite& block) {
    const int gravity = -400 - random(600);
    const int dir = random(800) - 400;
    const int spin = random(1601) - 800;
    const std::string parameters = kBlockDebris + int_to_string(spin) + ",#SubOpacity,900,#MoveDir," +
                                   int_to_string(dir) + ",#MoveSpeed,-2800,Width*,1.5,Height*,1.5,#Gravity," +
                                   int_to_string(gravity);
    const int ry = random(double_to_int(block.get_scaled_height()));
    const int rx = random(double_to_int(block.get_scaled_width()));
    call_spawn_effects_all_object246(frames, kSpritesLayerName, block.exact_x + rx, block.exact_y + ry, parameters);
}

void remove_cover_block(Frames& frames, const Sprite& block) {
    for (int n = 0; n < 7; ++n) spawn_block_break_debris(frames, block);
    destroy_where(frames, kSolidBlockList, [](const Sprite& b) { return is_cover_block(b); });
}

void break_cover_block(Frames& frames) {
    bodies_where(frames, [](const Sprite& b) { return b.is_animation("Shoot"); },
                 [](Sprite& b) { restart_animation(b, "Default"); });
    each_instance(frames, kTextList, [](Sprite& box) {
        const double speaker = value(box, kTextSpeaker);
        if (speaker == kHouse6ArmourActor || speaker == kHouse6WatcherActor) request_close(box);
    });
    if (const Sprite* block = first_instance_where(frames, kSolidBlockList, is_cover_block)) {
        call_spawn_randoms_all_object246(frames, kSpritesLayerName, block->exact_x + block->get_scaled_width() * 0.5,
                                         block->exact_y + block->get_scaled_height() * 0.5,
                                         "#Value2,15,#Value1,10,#Value3,1.2,!String,Blue Puff,#Value8,1600,#Value9,2000");
        remove_cover_block(frames, *block);
    }
    destroy_where(frames, kTileList, block_sprite);
    destroy_where(frames, kEffectsList, [](const Sprite& e) { return is_crack(e); });
    destroy_where(frames, kNpcList, [](const Sprite& n) { return value(n, kNpcType) == kCoverBlockAlienType; });
}

void finish_chase(Frames& frames) {
    working(frames).set(kChaseEnding, 3);
    working(frames).insert(kAlienClose4, 0);
    take_control(frames);
    restart_animation(player_sprite(frames), "Idle");
}

// The player, lowered by a pixel, stands on the floor: on the ground, not
// stopped and touching a floor object.
void check_player_landed(Frames& frames) {
    const Sprite& player = player_controller(frames);
    if (value(player, kMotherAir) == 0 && value(player, kMotherStop) == 0 &&
        overlaps_any_instance(frames, kObstacleList, player)) {
        finish_chase(frames);
    }
    move_player_down(frames, -1);
}

}  // namespace hide_and_shoot_block_cpp

namespace chase {

using namespace hide_and_shoot_block_cpp;

void update_cover_block_hits(Frames& frames) {
    count_side_hits(frames);
    count_top_hits(frames);
    Store w = working(frames);
    if (w.number(kChaseHit) > 0) {
        set_global(frames, kGlobalCounter, -sign_of(player_x(frames) - w.number(kChasePostX)));
        play_block_hit_feedback(frames);
    }
    if (w.number(kChaseHit) < 0) play_block_spent_feedback(frames);
    place_block_sprites(frames);
    select_where(frames, kTileList, [](const Sprite& s) { return s.is_animation("5") && s.get_frame() == 6; },
                 [&] { update_crack_overlays(frames); });
    update_dialogue_stage(frames);
}

void update_block_strength_bar(Frames& frames) {
    Store w = working(frames);
    add_global(frames, kGlobalCounter,
               ((kSideHits - w.number(kChaseHitRight)) + (kSideHits - w.number(kChaseHitLeft)) +
                2 * (kTopHits - w.number(kChaseHitTop))) *
                   kHitStrength);
    w.insert(kBossMax, kBarMaximum);
    each_selected(frames.list(kHudItemList), [&](Sprite& item) {
        set_value(item, kBossBarHealth, global(frames, kGlobalCounter));
        set_value(item, kBossBarMaxHealth, w.number(kBossMax));
    });
}

void close_chase_dialogue(Frames& frames) { close_watcher_lines(frames); }

void run_chase_ending(Frames& frames) {
    Store w = working(frames);
    if (w.number(kChaseEnding) == 1) {
        constexpr double kSlowMotionTicks = 100;
        w.set(kChaseEnding, 2);
        set_global(frames, kGlobalSlowMotion, kSlowMotionTicks);
        call_play_sound(frames, 29, 1, 0, -4);
        call_play_sound(frames, 81, 0.55, 0, 0);
        set_value(player_sprite(frames), kRobinIdle, 0);
        shake_camera(frames, 10);
        call_update_music(frames, 0, 1, 1, 0);
        break_cover_block(frames);
    }
    if (w.number(kChaseEnding) == 2) {
        move_player_down(frames, 1);
        check_player_landed(frames);
    }
}

}  // namespace chase
