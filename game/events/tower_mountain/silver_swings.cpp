// The tower boss's two swings in stages 1 and 2. The underswing: a
// wind-up, a vanishing, a dash to behind the player and the strike; the
// dodges enter it at the vanishing or the strike. The overswing: a fast
// dash to beside the player, a hover and a blow downward. Each is a table
// of phases on "silver_atk2", which grows by 60 a second.
#include <string>

#include "game/definitions/creators.h"
#include "game/definitions/values/effects.h"
#include "game/events/enemies/enemies.h"
#include "game/events/level/call_thunks.h"
#include "game/events/tower_mountain/silver_fight.h"
#include "game/events/tower_mountain/silver_steps.h"

void start_silver_underswing_dash(Frames& frames);
void land_silver_underswing_dash(Frames& frames);
void strike_silver_underswing(Frames& frames);
void hit_silver_underswing(Frames& frames);
void start_silver_overswing_dash(Frames& frames);
void land_silver_overswing_dash(Frames& frames);
void strike_silver_overswing(Frames& frames);
void hit_silver_overswing(Frames& frames);

namespace silver_swings_cpp {

constexpr double kStageOne = 1;
constexpr double kStageTwo = 2;

// Underswing phases.
constexpr double kWindUpUntil = 70;
constexpr double kVanishAt = 70;
constexpr double kDashing = 80;
constexpr double kStriking = 500;
constexpr int kWindUpFrame = 5;
constexpr int kBlockWindowFrame = 3;
constexpr int kBlowFrame = 6;
constexpr int kTrailsFrame = 8;
constexpr int kUnderswingEndFrame = 11;
constexpr int kLandingFrame = 2;
constexpr float kStrikeSpeed = 20;
// The dash ends 112 pixels behind the player, or before him when that is
// past a wall.
constexpr double kBehindPlayer = 112;
// Stage 1's first eight dodges end without a strike.
constexpr double kSafeDodges = 8;

// Overswing phases.
constexpr double kHovering = 300;
constexpr double kHoverUntil = 400;
constexpr double kNoDodgeFrom = 320;
constexpr double kHoverSkipFrom = 325;
constexpr double kHoverSkipTo = 345;
constexpr double kBlowFrom = 365;
constexpr double kBlowing = 410;
constexpr int kHoverFirst = 3;
constexpr int kHoverLast = 4;
constexpr int kOverswingBlowFrame = 5;
constexpr int kOverswingTrailsFrame = 7;
constexpr int kOverswingEndFrame = 9;
// The overswing lands 96 pixels from the player, 128 pixels inside the walls.
constexpr double kBesidePlayer = 96;
constexpr double kWallMargin = 128;

// Both dashes fly 56 pixels above the boss's feet; explosions and markers
// stand 52 above them.
constexpr double kDashHeight = 56;
constexpr double kBurstHeight = 52;
constexpr double kBlockWindow = 15;
constexpr double kBlowReach = 80;
constexpr int kMarkerFrame = 33;

constexpr const char* kWindUpFlash = "AnimFrame,7,Width*,0.6,Height*,0.6,#Opacity,300,#SubOpacity,800,#Resize,75,Filter,16387838";
constexpr const char* kUnderswingSlash =
    "Animation,Default2,AnimFrame,39,Width*,1.1,Height*,1.1,#Opacity,200,#SubOpacity,1200,Filter,16621823,#Resize,200,"
    "Angle,45,#Angle,";
constexpr const char* kLandingFlash = "AnimFrame,7,Width*,0.4,Height*,0.4,#Opacity,200,#SubOpacity,800,#Resize,500,Filter,16387838";
constexpr const char* kOverswingSlash =
    "Animation,Default2,AnimFrame,39,Width*,1.1,Height*,1.1,#Opacity,200,#SubOpacity,1200,Filter,16621823,#Resize,200,"
    "Angle,-135,#Angle,";
constexpr const char* kBlowBox = "Width,160,Height,200,HitPlayer,Damage,10";
// The slash turns by 900 a second against the underswing's facing, with
// the overswing's.
constexpr double kSlashSpin = 900;

// The strike's end: back to standing, every window closed.
void end_swing(Frames& frames) {
    clear_silver_keys(frames, {kSilverNoHeadBlock, kSilverBehave, kSilverBlockable, kSilverAtk1, kSilverAtk2});
}

// The blow is blocked while the block window is open and the player's
// wrench swing strikes, facing the boss.
bool blow_blocked(Frames& frames) {
    const Sprite& player = player_controller(frames);
    const Sprite& boss = silver_boss(frames);
    return working(frames).number(kSilverBlockable) > 0 && working(frames).has(kWrenchAttacked) &&
           value(player, kMotherDirection) != side_of_player(frames, boss.exact_x) &&
           in_range(value(player, kMotherMove1), kStateWrenchAttack, kStateWrenchSpin);
}

// The dash to the target in global 0, which is kept `margin` inside the
// walls: short of the left one it becomes the point `offset` right of the
// player, then at or past the right one the point `offset` left of him.
// Both swings' dashes fly 56 pixels above his feet.
void dash_inside_walls(Frames& frames, double margin, double offset, double fast) {
    const Store w = working(frames);
    if (global(frames, kGlobalCounter) < w.number(kSilverLeftWall) + margin) {
        set_global(frames, kGlobalCounter, player_x(frames) + offset);
    }
    if (global(frames, kGlobalCounter) >= w.number(kSilverRightWall) - margin) {
        set_global(frames, kGlobalCounter, player_x(frames) - offset);
    }
    const Sprite& boss = silver_boss(frames);
    const double y = boss.exact_y - kDashHeight;
    call_start_silver_dash_all_npc(frames, boss.exact_x, y, global(frames, kGlobalCounter), y, fast);
}

// A warning marker over the picture at x: the level-wide effects draw it.
void mark_at(Frames& frames, double x) {
    const Sprite& picture = first_sprite(frames, kSilverList);
    Sprite& marker = spawn_placed_mark(frames, x, picture.exact_y - 2 * picture.get_scaled_height(), kMarkerFrame);
    set_value(marker, kEffectsVariable, 1);
    set_value(marker, kEffectsMoveDir, value(silver_boss(frames), kNpcId));
}

// The slash's text, with its spin in the runtime's number text.
std::string slash(const char* text, double spin) { return text + number_to_text(spin); }

void start_underswing(Frames& frames) {
    each_silver_picture(frames, [](Sprite& p) { restart_animation(p, "Underswing"); });
    const Sprite& boss = silver_boss(frames);
    call_spawn_effects_all_npc(frames, "Sprites", boss.exact_x, silver_middle(boss), kWindUpFlash);
    mark_silver_attack(frames);
}
void hold_at_wind_up(Frames& frames) {
    each_selected_picture(frames, [](Sprite& p) { p.force_frame(kWindUpFrame); });
}
// Hidden, he dashes to 112 pixels behind the player.
void vanish_behind_player(Frames& frames) {
    working(frames).set(kSilverAtk2, kDashing);
    const Sprite& player = player_controller(frames);
    set_global(frames, kGlobalCounter, player.exact_x - value(player, kMotherDirection) * kBehindPlayer);
    each_silver_picture(frames, [](Sprite& p) { p.set_visible(false); });
    start_silver_underswing_dash(frames);
}
bool safe_dodge_lands(Frames& frames) {
    const Store w = working(frames);
    return silver_stage(frames) == kStageOne && w.number(kSilverHasDodged) == 1 && w.number(kSilverSafeDodges) < kSafeDodges &&
           w.has(kSilverDashDoneX);
}
// Stage 1's early dodges: he stands behind the player without striking.
void end_safe_dodge(Frames& frames) {
    const Store w = working(frames);
    w.set(kSilverNoDodge, 0);
    w.set(kSilverHasDodged, 0);
    each_silver_picture(frames, [](Sprite& p) {
        p.set_visible(true);
        restart_animation(p, "Default");
    });
    each_silver_boss(frames, [&](Sprite& boss) { set_value(boss, kNpcX, w.number(kSilverDashDoneX)); });
    face_silver_value_to_player(frames);
    end_swing(frames);
    w.add(kSilverSafeDodges, 1);
}
void clear_dodge_flags(Frames& frames) {
    working(frames).set(kSilverNoDodge, 0);
    working(frames).set(kSilverHasDodged, 0);
}
// The pictures that reached the last frame stand again.
void end_swing_of_pictures(Frames& frames) {
    each_selected_picture(frames, [](Sprite& p) { restart_animation(p, "Default"); });
    end_swing(frames);
}

bool not_dodged(Frames& frames) { return working(frames).number(kSilverHasDodged) == 0; }
void open_block_window(Frames& frames) { working(frames).set(kSilverBlockable, kBlockWindow); }
void swing_underswing(Frames& frames) {
    const Sprite& boss = silver_boss(frames);
    call_play_sound_all_npc_n_silver(frames, 80, 0.6, boss.exact_x, 2);
    call_play_sound_all_npc_n_silver(frames, 83, 1.6, boss.exact_x, -2);
    call_spawn_effects_all_npc_n_silver(frames, "Front", boss.exact_x, silver_middle(boss),
                                        slash(kUnderswingSlash, value(boss, kNpcDirection) * -kSlashSpin));
    set_global(frames, kGlobalScratch3, 0);
    hit_silver_underswing(frames);
}

// The underswing by "silver_atk2": 0 the start, up to 70 the wind-up held
// on frame 5, 70 the vanishing, 80 to 500 the dash, from 500 the strike.
constexpr SilverPhase kUnderswingPhases[] = {
    {.to = kStriking, .when = silver_stage_two, .act = face_silver_to_player},
    {.from = 0, .to = 0, .act = start_underswing},
    {.act = grow_silver_atk2},
    {.to = kWindUpUntil, .test = SilverFrameTest::kPast, .frame = kWindUpFrame, .act = hold_at_wind_up},
    {.from = kVanishAt, .to = kDashing, .act = vanish_behind_player},
    {.from = kDashing, .to = kStriking, .when = safe_dodge_lands, .act = end_safe_dodge},
    {.from = kDashing, .to = kStriking, .act = land_silver_underswing_dash},
    {.from = kStriking, .act = strike_silver_underswing},
    {.from = kStriking, .test = SilverFrameTest::kFrom, .frame = kTrailsFrame, .act = clear_dodge_flags},
    {.from = kStriking, .test = SilverFrameTest::kOn, .frame = kUnderswingEndFrame, .act = end_swing_of_pictures},
};
// The strike's frames, each once while it shows: the block window (not
// after a dodge), the blow, the trails' removal.
constexpr SilverPhase kUnderswingStrike[] = {
    {.test = SilverFrameTest::kOn,
     .frame = kBlockWindowFrame,
     .when = not_dodged,
     .act = open_block_window,
     .once_marker = LevelMarker::kSilverUnderswingBlockWindow},
    {.test = SilverFrameTest::kOn, .frame = kBlowFrame, .act = swing_underswing, .once_marker = LevelMarker::kSilverUnderswingBlow},
    {.test = SilverFrameTest::kOn,
     .frame = kTrailsFrame,
     .act = remove_silver_trails,
     .once_marker = LevelMarker::kSilverUnderswingTrails},
};

// Hidden, he dashes fast to 96 pixels from the player on his own side.
void vanish_beside_player(Frames& frames) {
    const double px = player_x(frames);
    set_global(frames, kGlobalCounter, px + sign_of(silver_boss(frames).exact_x - px) * kBesidePlayer);
    each_silver_picture(frames, [](Sprite& p) { p.set_visible(false); });
    start_silver_overswing_dash(frames);
}
void reappear_overswing(Frames& frames) {
    working(frames).set(kSilverAtk2, kHovering);
    each_silver_picture(frames, [](Sprite& p) {
        p.set_animation("Overswing");
        p.force_frame(kLandingFrame);
        p.resume_animation();
    });
    const Sprite& boss = silver_boss(frames);
    call_spawn_effects_all_npc(frames, "Sprites", boss.exact_x, silver_middle(boss), kLandingFlash);
    land_silver_overswing_dash(frames);
}
// Frames 3 and 4 repeat while he hovers, turned to the player.
void hover(Frames& frames) {
    each_selected_picture(frames, [](Sprite& p) {
        p.force_frame(kHoverFirst);
        p.resume_animation();
    });
    face_silver_value_to_player(frames);
}
void forbid_dodge(Frames& frames) { working(frames).set(kSilverNoDodge, 1); }
void shorten_hover(Frames& frames) {
    working(frames).set(kSilverAtk2, kHoverSkipTo);
    forbid_dodge(frames);
}
void blow_overswing(Frames& frames) {
    working(frames).set(kSilverAtk2, kBlowing);
    each_silver_picture(frames, [](Sprite& p) {
        p.set_animation_speed(kStrikeSpeed);
        p.force_frame(kOverswingBlowFrame);
        p.resume_animation();
    });
    open_block_window(frames);
    strike_silver_overswing(frames);
}
void allow_dodge_again(Frames& frames) {
    working(frames).set(kSilverNoDodge, 0);
    remove_silver_trails(frames);
}

// The overswing by "silver_atk2": 0 the vanishing, up to 300 the dash, 300
// to 365 the hover (325 jumps to 345), 365 the blow, from 410 its end.
constexpr SilverPhase kOverswingPhases[] = {
    {.to = kHovering, .when = silver_stage_two, .act = face_silver_to_player},
    {.from = 0, .to = 0, .act = vanish_beside_player},
    {.act = grow_silver_atk2},
    {.to = kHovering, .when = silver_dash_done, .act = reappear_overswing},
    {.from = kHovering, .to = kHoverUntil, .test = SilverFrameTest::kPast, .frame = kHoverLast, .act = hover},
    {.from = kNoDodgeFrom, .to = kBlowing, .act = forbid_dodge},
    {.from = kHoverSkipFrom, .to = kHoverSkipTo, .act = shorten_hover},
    {.from = kBlowFrom, .to = kBlowing, .act = blow_overswing},
    {.from = kBlowing, .test = SilverFrameTest::kFrom, .frame = kOverswingTrailsFrame, .act = allow_dodge_again},
    {.from = kBlowing, .test = SilverFrameTest::kOn, .frame = kOverswingEndFrame, .act = end_swing_of_pictures},
};

}  // namespace silver_swings_cpp

void run_silver_underswing(Frames& frames) {
    run_silver_phases(frames, kSilverAtk2, silver_swings_cpp::kUnderswingPhases);
}

// Kept inside the walls: past the left one the dash ends before the
// player instead, and past the right one behind him on the left.
void start_silver_underswing_dash(Frames& frames) {
    using namespace silver_swings_cpp;
    dash_inside_walls(frames, 0, kBehindPlayer, 0);
}

void land_silver_underswing_dash(Frames& frames) {
    using namespace silver_swings_cpp;
    const Store w = working(frames);
    if (!w.has(kSilverDashDoneX)) return;
    w.set(kSilverAtk2, kStriking);
    w.set(kSilverNoDodge, 1);
    w.set(kSilverNoHeadBlock, 1);
    each_silver_picture(frames, [](Sprite& p) {
        p.set_visible(true);
        p.force_frame(kLandingFrame);
        p.set_animation_speed(kStrikeSpeed);
        p.resume_animation();
    });
    each_silver_boss(frames, [&](Sprite& boss) { set_value(boss, kNpcX, w.number(kSilverDashDoneX)); });
    face_silver_value_to_player(frames);
    if (w.number(kSilverHasDodged) == 0) {
        const Sprite& boss = silver_boss(frames);
        call_spawn_explosion_all_npc(frames, value(boss, kNpcX), boss.exact_y - kBurstHeight);
    }
}

void strike_silver_underswing(Frames& frames) {
    run_silver_phases(frames, kSilverAtk2, silver_swings_cpp::kUnderswingStrike);
}

void hit_silver_underswing(Frames& frames) {
    using namespace silver_swings_cpp;
    if (blow_blocked(frames)) set_global(frames, kGlobalScratch3, 1);
    if (global(frames, kGlobalScratch3) != 0) return;
    const Sprite& boss = silver_boss(frames);
    call_spawn_hitbox_all_npc_n_silver(frames, "Front", boss.exact_x + value(boss, kNpcDirection) * kBlowReach,
                                       silver_middle(boss), kBlowBox);
}

void mark_silver_attack(Frames& frames) {
    using namespace silver_swings_cpp;
    mark_at(frames, first_sprite(frames, kSilverList).exact_x);
    if (silver_stage(frames) == kStageTwo) set_silver_weaknesses(frames, kSilverGuardedWeaknesses);
}

void remove_silver_trails(Frames& frames) { destroy_effects_of_type(frames, kExplosiveTrailEffect); }

void run_silver_overswing(Frames& frames) {
    run_silver_phases(frames, kSilverAtk2, silver_swings_cpp::kOverswingPhases);
}

// Kept 128 pixels inside the walls, on the player's other side when not.
void start_silver_overswing_dash(Frames& frames) {
    using namespace silver_swings_cpp;
    if (silver_stage(frames) == kStageTwo) set_silver_weaknesses(frames, kSilverGuardedWeaknesses);
    dash_inside_walls(frames, kWallMargin, kBesidePlayer, 1);
}

void land_silver_overswing_dash(Frames& frames) {
    using namespace silver_swings_cpp;
    const Store w = working(frames);
    each_silver_picture(frames, [](Sprite& p) { p.set_visible(true); });
    w.set(kSilverNoHeadBlock, 1);
    face_silver_to_player(frames);
    each_silver_boss(frames, [&](Sprite& boss) { set_value(boss, kNpcX, w.number(kSilverDashDoneX)); });
    const Sprite& boss = silver_boss(frames);
    call_spawn_explosion_all_npc(frames, value(boss, kNpcX), value(boss, kNpcY) - kBurstHeight);
    mark_at(frames, round_half_up(value(boss, kNpcX)));
}

void strike_silver_overswing(Frames& frames) {
    using namespace silver_swings_cpp;
    const Sprite& boss = silver_boss(frames);
    call_play_sound_all_npc(frames, 80, 0.5, boss.exact_x, 2);
    call_play_sound_all_npc(frames, 83, 1.5, boss.exact_x, -2);
    call_spawn_effects_all_npc(frames, "Front", boss.exact_x, silver_middle(boss),
                               slash(kOverswingSlash, value(boss, kNpcDirection) * kSlashSpin));
    set_global(frames, kGlobalScratch3, 0);
    hit_silver_overswing(frames);
}

void hit_silver_overswing(Frames& frames) {
    using namespace silver_swings_cpp;
    if (blow_blocked(frames)) set_global(frames, kGlobalScratch3, 1);
    if (global(frames, kGlobalScratch3) != 0) return;
    const Sprite& boss = silver_boss(frames);
    call_spawn_hitbox_all_npc(frames, "Front", boss.exact_x + value(boss, kNpcDirection) * kBlowReach, silver_middle(boss),
                              kBlowBox);
}
