// The charged Usurper beam: a beam that grows along its angle until it
// meets a wall or an enemy, and the swap of places with a swappable enemy
// it struck, tried in the tick of the hit and committed in the next (or
// fizzled, when nothing could be swapped).
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "game/definitions/creators.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/npc.h"
#include "game/definitions/values/object246.h"
#include "game/events/level/call_thunks.h"
#include "game/events/player_tools/launcher_shots.h"
#include "runtime/text.h"

namespace swap_beam_cpp {

// The beam's states (value R).
constexpr double kNotCast = 0;
constexpr double kMissed = 1;
constexpr double kHitWall = 2;
constexpr double kHitUnswappable = 3;
constexpr double kSwapping = 4;
constexpr double kPlayerWouldStick = 5;
constexpr double kEnemyWouldStick = 6;
constexpr double kDone = 99;

// An enemy's "usurper": passed through, stopping the beam, swappable, and
// struck (spent or alive).
constexpr double kBeamPasses = -1;
// The values are ordered so that struck can test for 2 or more, which covers both struck marks at
// once.
constexpr double kBeamStops = 0;
constexpr double kSwappable = 1;
constexpr double kStruckSpent = 2;
constexpr double kStruckAlive = 3;

// Together with kStep this limits a beam to 40 * 8 = 320 pixels.
constexpr int kSteps = 40;
constexpr float kStep = 8;
// The beam is thin against walls, so one running close along a floor isn't stopped by it, and
// thicker against enemies, which makes them easier to hit.
constexpr float kWallTestHeight = 2;
constexpr float kEnemyTestHeight = 20;
constexpr float kSwapHeight = 48;  // the player's height during the trial and after the swap
constexpr double kTrailSpacing = 32;

double state(const Sprite& beam) { return value(beam, kObject142SwapState); }
bool struck(const Sprite& npc) { return value(npc, kNpcUsurper) >= kStruckSpent; }

// The beams are told from other shots by the negated type. The filter is a plain function pointer,
// so lambdas passed here cannot capture anything.
std::vector<Sprite*> beams_where(Frames& frames, bool (*keep)(const Sprite&)) {
    std::vector<Sprite*> out;
    each_instance(frames, kObject142List, [&](Sprite& p) {
        if (value(p, kObject142Type) == -kUsurperShot && keep(p)) out.push_back(&p);
    });
    return out;
}

std::vector<Sprite*> struck_enemies(Frames& frames) {
    std::vector<Sprite*> out;
    each_instance(frames, kNpcList, [&](Sprite& npc) {
        if (struck(npc)) out.push_back(&npc);
    });
    return out;
}

// The n-th of one list pairs with the n-th of the other, counting round.
Sprite& paired(const std::vector<Sprite*>& other, std::size_t n) { return *other[n % other.size()]; }

// A sprite's y is at its feet, so the centre lies half its height above.
double centre_y(const Sprite& s) { return s.exact_y - s.get_scaled_height() / 2.0; }

// The beam's far end: its length along its angle.
double tip_x(const Sprite& beam) { return beam.exact_x + beam.get_scaled_width() * cos_degrees(beam.get_angle()); }
double tip_y(const Sprite& beam) { return beam.exact_y + beam.get_scaled_width() * sin_degrees(beam.get_angle()); }

// ---------------------------------------------------------------------------
// The cast.

void hit_swap_target(Frames& frames, Sprite& beam) {
    // Finds the nearest enemy the beam touches, comparing squared distances between origins, and
    // passes over those marked as letting beams through. An enemy that is already struck still
    // stops the beam but changes no state, so that beam ends up as a miss in cast_swap_beams.
    Sprite* target = nullptr;
    double nearest = 0;
    each_instance(frames, kNpcList, [&](Sprite& npc) {
        if (!beam.overlaps(npc) || value(npc, kNpcUsurper) == kBeamPasses) return;
        const double dx = npc.exact_x - beam.exact_x;
        const double dy = npc.exact_y - beam.exact_y;
        const double d2 = dx * dx + dy * dy;
        if (target == nullptr || d2 < nearest) {
            target = &npc;
            nearest = d2;
        }
    });
    if (target == nullptr) return;
    // Cuts the beam back to the distance of the enemy's centre, so that the tip effects appear on
    // the enemy and not behind it. The angle stays as it was.
    set_width(beam, std::hypot(target->exact_x - beam.exact_x, centre_y(*target) - beam.exact_y));
    set_global(frames, kGlobalCounter, 1);
    const double usurper = value(*target, kNpcUsurper);
    if (usurper == kBeamStops) set_value(beam, kObject142SwapState, kHitUnswappable);
    if (usurper == kSwappable) {
        set_value(beam, kObject142SwapState, kSwapping);
        // Remembers whether the enemy had health left when it was struck. The trial can be refused
        // only by a spent enemy that stays stuck, and the commit kills only those struck alive.
        set_value(*target, kNpcUsurper, value(*target, kNpcHealth) > 0 ? kStruckAlive : kStruckSpent);
    }
}

// Makes one step of growth for all beams together. The counter is a stop flag they share: a hit by
// one of them ends the growth of the others too. Walls are tested before enemies, so a beam that
// reaches both in the same step counts as having hit the wall.
void extend_swap_beams(Frames& frames, const std::vector<Sprite*>& beams) {
    if (global(frames, kGlobalCounter) == 1) return;
    for (Sprite* beam : beams) {
        set_width(*beam, beam->get_scaled_width() + kStep);
        beam->set_height(kWallTestHeight);
    }
    for (Sprite* beam : beams) {
        // Growing in steps of 8 can overshoot: a wall 50 pixels away is found at a length of 56.
        if (!overlaps_obstacle(frames, *beam)) continue;
        set_value(*beam, kObject142SwapState, kHitWall);
        set_global(frames, kGlobalCounter, 1);
    }
    for (Sprite* beam : beams) beam->set_height(kEnemyTestHeight);
    for (Sprite* beam : beams) {
        // A beam that has just met a wall is left out, but the others still get their enemy test
        // in this step, even though the flag is already set.
        if (state(*beam) == kNotCast) hit_swap_target(frames, *beam);
    }
}

// The whole growth happens within one call. Widths start at 0, and the counter must be cleared
// first, since other code uses it as scratch and a left-over 1 would stop the beams before their
// first step.
void cast_swap_beams(Frames& frames, const std::vector<Sprite*>& beams) {
    for (Sprite* beam : beams) beam->set_width(0);
    set_global(frames, kGlobalCounter, 0);
    for (int step = 0; step < kSteps; ++step) extend_swap_beams(frames, beams);
    for (Sprite* beam : beams) {
        // Also catches beams that were halted by another beam's hit before they met anything
        // themselves.
        if (state(*beam) == kNotCast) set_value(*beam, kObject142SwapState, kMissed);
    }
}

// ---------------------------------------------------------------------------
// The trial.

void place_at_stored(Sprite& npc) {
    // Puts the sprite on whole pixels at its stored place. That place is where it stood before the
    // trial, and from commit_swap on it is the swapped one.
    npc.set_position(round_half_up(value(npc, kNpcX)), round_half_up(value(npc, kNpcY)));
}

// These blocks stay parked away from the level and are brought to their working place just for the
// player's collision test.
bool is_test_wall(const Sprite& block) {
    return value(block, kSolidBlockTag) == kSolidBlockPoundFloor && value(block, kSolidBlockOwner) == 0;
}

// Every struck enemy inside a wall moves a pixel toward (or away from) its
// stored x.
void push_npcs(Frames& frames, const std::vector<Sprite*>& enemies, double toward) {
    for (Sprite* npc : enemies) {
        if (!overlaps_obstacle(frames, *npc)) continue;
        // With toward at 1 the enemy steps to its stored x, with -1 away from it: stored at 300
        // and now at 100, it goes to 101 or to 99. Obstacles are tested anew in each call, so an
        // enemy stops moving as soon as it is free.
        npc->set_x(npc->exact_x - toward * sign_of(npc->exact_x - value(*npc, kNpcX)));
    }
}

// Searches sideways for a free spot, first up to half a width toward the old place, then up to a
// full width the other way. For a width of 48 that is 24 pixels one way and then 48 back, which
// ends 24 beyond the start, so both sides are covered equally. The first enemy's width sets the
// range for all of them.
void unstick_swapped_npc(Frames& frames, const std::vector<Sprite*>& enemies) {
    const Sprite& first = *enemies.front();
    const int back = double_to_int(round_half_up(first.get_scaled_width() / 2.0));
    for (int i = 0; i < back; ++i) push_npcs(frames, enemies, 1);
    const int forward = double_to_int(round_half_up(first.get_scaled_width()));
    for (int i = 0; i < forward; ++i) push_npcs(frames, enemies, -1);
}

// Draws the beam's body from its origin and a second piece at its tip. The width and angle come as
// ready text taken from the first swapping beam, while the position is that of the beam passed in.
void spawn_whole_beam_flash(Frames& frames, const Sprite& beam, const std::string& width, const std::string& angle) {
    call_spawn_effects_all_npc_object142(frames, kFrontLayerName, beam.exact_x, beam.exact_y,
                                         "Animation,Default2,AnimFrame,90,Width," + width + ",Angle," + angle +
                                             ",#FixWidth," + width + ",#Resize,1100,#Opacity,200,#SubOpacity,900");
    call_spawn_effects_all_npc_object142(frames, kCollisionsLayerName, tip_x(beam), tip_y(beam),
                                         "Animation,Default2,AnimFrame,91,Angle," + angle + ",#Death,1,#Life,1");
}

// Tries the swap by really moving the sprites, so that the normal obstacle test can judge both
// ends. A swap that passes is written into the beams and the sprites go back to their stored
// places; commit_swap carries it out at the next update. Needs at least one enemy, and the stored
// positions must be fresh, as the caller sees to.
void try_swap(Frames& frames, const std::vector<Sprite*>& beams, const std::vector<Sprite*>& enemies) {
    Sprite& player = player_controller(frames);
    const Sprite& enemy = *enemies.front();
    player.set_height(kSwapHeight);
    player.set_position(enemy.exact_x, enemy.exact_y + value(enemy, kNpcUsurpY));
    for (Sprite* npc : enemies) {
        // The target is the player's stored position, because the player's sprite has already
        // moved to the first enemy's place.
        npc->set_position(round_half_up(value(player, kMotherX)), round_half_up(value(player, kMotherY)));
    }
    unstick_swapped_npc(frames, enemies);
    // The blocks are in place just while the player is tested and parked again before the enemies
    // are, so they can refuse the player's new place but not an enemy's.
    each_instance(frames, kSolidBlockList, [](Sprite& block) {
        if (is_test_wall(block)) block.set_position(value(block, kSolidBlockWorkX), value(block, kSolidBlockWorkY));
    });
    if (overlaps_obstacle(frames, player)) {
        for (Sprite* beam : beams) set_value(*beam, kObject142SwapState, kPlayerWouldStick);
    }
    each_instance(frames, kSolidBlockList, [](Sprite& block) {
        if (is_test_wall(block)) block.set_position(kPoundFloorParkedX, kPoundFloorParkedY);
    });
    for (Sprite* npc : enemies) {
        // Only a spent enemy that is still stuck refuses the swap; one struck alive goes through
        // with it even inside a wall. The refusal replaces the player's one if both apply.
        if (value(*npc, kNpcUsurper) != kStruckSpent || !overlaps_obstacle(frames, *npc)) continue;
        // cancel_swap_for_npc
        place_at_stored(*npc);
        set_value(*npc, kNpcUsurper, kSwappable);
        for (Sprite* beam : beams) set_value(*beam, kObject142SwapState, kEnemyWouldStick);
    }
    std::vector<Sprite*> swapping;
    for (Sprite* beam : beams) {
        if (state(*beam) == kSwapping) swapping.push_back(beam);
    }
    if (swapping.empty()) {
        // A refused trial leaves no enemy marked: a marked one would stop
        // later beams without effect and be swapped by the next trial.
        for (Sprite* npc : enemies) set_value(*npc, kNpcUsurper, kSwappable);
        return;
    }
    constexpr double kFreezeTicks = 1000;
    set_global(frames, kGlobalHitPause, kFreezeTicks);
    // Records where the trial left both sides, including the pushes out of walls. This has to
    // happen before the sprites are put back below, which would lose those positions.
    for (std::size_t n = 0; n < swapping.size(); ++n) {
        Sprite& beam = *swapping[n];
        const Sprite& npc = paired(enemies, n);
        set_value(beam, kObject142SwapPlayerX, player.exact_x);
        set_value(beam, kObject142SwapPlayerY, player.exact_y);
        set_value(beam, kObject142SwapNpcX, npc.exact_x);
        set_value(beam, kObject142SwapNpcY, npc.exact_y + value(npc, kNpcUsurpY));
    }
    const Sprite& first = *swapping.front();
    const std::string width = number_to_string(first.get_scaled_width());
    const std::string angle = number_to_string(first.get_angle());
    for (Sprite* beam : swapping) spawn_whole_beam_flash(frames, *beam, width, angle);
    for (Sprite* npc : enemies) place_at_stored(*npc);
    player.set_position(round_half_up(value(player, kMotherX)), round_half_up(value(player, kMotherY)));
    const Store w = working(frames);
    // Values already in the store are left alone, so a swap that begins while earlier ones are
    // still there does not overwrite them. The sprites are back in place by now, so the start
    // points are those from before the swap: the top of the player's 48 pixel box and the enemy's
    // centre.
    if (!w.has(kSwapLerp)) w.insert(kSwapLerp, 0);
    if (!w.has(kSwapAdd)) w.insert(kSwapAdd, 0);
    const std::pair<StoreKey, double> starts[] = {
        {store_key("usu_youx"), player.exact_x},
        {store_key("usu_youy"), player.exact_y - kSwapHeight},
        {store_key("usu_npcx"), enemy.exact_x},
        {store_key("usu_npcy"), centre_y(enemy)},
    };
    for (const auto& [key, x] : starts) {
        if (!w.has(key)) w.insert(key, x);
    }
}

// ---------------------------------------------------------------------------
// The commit.

void spawn_swap_trail_piece(Frames& frames, const Sprite& beam, double length) {
    constexpr int kPieceFrame = 93;
    constexpr float kPieceScale = 1.5f;
    // The counter numbers the pieces from 1, so the caller must clear it before the first one. It
    // spaces them 32 pixels apart, gives each another quarter turn and raises its opacity.
    const double g = global(frames, kGlobalCounter) + 1;
    set_global(frames, kGlobalCounter, g);
    // Points from the enemy's new place to the player's new place, which is the way the player has
    // travelled.
    const double e = direction_between(value(beam, kObject142SwapNpcX), value(beam, kObject142SwapNpcY),
                                       value(beam, kObject142SwapPlayerX), value(beam, kObject142SwapPlayerY));
    Sprite& piece = spawn_at(frames, create_Effects, beam.exact_x + kTrailSpacing * g * cos_degrees(e),
                             beam.exact_y + (kTrailSpacing * g + 16) * sin_degrees(e), kLayerSprites);
    piece.set_animation("Default2");
    piece.force_frame(kPieceFrame);
    piece.set_width(piece.get_scaled_width() * kPieceScale);
    piece.set_height(piece.get_scaled_height() * kPieceScale);
    piece.set_angle(static_cast<float>(90 * g));
    // Later pieces start with a higher value: for a length of 320 the first gets 110 and the tenth
    // 200.
    const double opacity = 100 * kTrailSpacing * g / length + 100;
    set_value(piece, kEffectsOpacity, opacity);
    set_value(piece, kEffectsResize, -50);
    set_value(piece, kEffectsSubOpacity, 275);
    piece.blend_color.set_opacity_percent(static_cast<float>(opacity));
    piece.move_to_back();
}

void kill_swapped_npcs(Frames& frames) {
    each_instance(frames, kNpcList, [](Sprite& npc) {
        // Spares spent enemies, those flagged to live through a swap, and those that aren't
        // enemies.
        if (value(npc, kNpcUsurper) != kStruckAlive || value(npc, kNpcUsurperLive) == 1 ||
            value(npc, kNpcNotEnemy) != 0) {
            return;
        }
        // Taking off the full maximum brings the health to 0 or below as long as it was not above
        // the maximum.
        add_value(npc, kNpcHealth, -value(npc, kNpcMaxHealth));
        set_value(npc, kNpcDeathStyle, 1);
        set_value(npc, kNpcDeathPause, 0);
    });
}

void place_swapped_npcs(Frames& frames, const Sprite& first_beam) {
    // The order matters: placing and killing both look for the struck-alive mark, which the loop
    // after them turns back into plain swappable for the next beam.
    each_instance(frames, kNpcList, [](Sprite& npc) {
        if (value(npc, kNpcUsurper) == kStruckAlive) place_at_stored(npc);
    });
    kill_swapped_npcs(frames);
    each_instance(frames, kNpcList, [](Sprite& npc) {
        if (struck(npc)) set_value(npc, kNpcUsurper, kSwappable);
    });
    set_global(frames, kGlobalCounter, 0);
    const double length = first_beam.get_scaled_width();
    // Whole pieces only: a length of 100 gives 3. A beam shorter than 32 gives none, so the
    // division by the length in spawn_swap_trail_piece is not reached with 0.
    const int pieces = double_to_int(std::trunc(length / kTrailSpacing));
    for (int i = 0; i < pieces; ++i) spawn_swap_trail_piece(frames, first_beam, length);
}

// Carries out what the trial recorded, without testing for obstacles again. Both lists must be
// non-empty, which resolve_swap_beams checks. The two effects come first, while the sprites still
// stand at their old places.
void commit_swap(Frames& frames, const std::vector<Sprite*>& beams) {
    constexpr double kSwapInvincibility = 5;
    Sprite& player = player_controller(frames);
    const std::vector<Sprite*> enemies = struck_enemies(frames);
    const Sprite& enemy = *enemies.front();
    call_spawn_effects_all_npc_object142(
        frames, kSpritesLayerName, enemy.exact_x, centre_y(enemy),
        "AnimFrame,122,#Resize,50,#Opacity,200,#SubOpacity,650,Filter,5766999,Width*0.75,Height*,0.65,Back");
    call_spawn_effects_all_npc_object142(
        frames, kSpritesLayerName, player.exact_x, centre_y(player),
        "AnimFrame,122,#Resize,50,#Opacity,200,#SubOpacity,650,Filter,5766999,Width*0.65,Height*,0.75,Back");
    // The stored positions must be written before place_swapped_npcs at the end, which moves the
    // sprites to them.
    for (std::size_t n = 0; n < enemies.size(); ++n) {
        const Sprite& beam = paired(beams, n);
        set_value(*enemies[n], kNpcX, value(beam, kObject142SwapNpcX));
        set_value(*enemies[n], kNpcY, value(beam, kObject142SwapNpcY));
    }
    const Sprite& first = *beams.front();
    set_value(player, kMotherX, value(first, kObject142SwapPlayerX));
    set_value(player, kMotherY, value(first, kObject142SwapPlayerY));
    set_value(player, kMotherSpeed, 0);
    set_value(player, kMotherSpeed2, 0);
    // The recorded position was tested at this height, so the player has to have it on arrival.
    player.set_height(kSwapHeight);
    set_value(player, kMotherMoveState, 1);
    set_value(player, kMotherInvincible, kSwapInvincibility);
    set_value(player_sprite(frames), kRobinShooting, 0);
    call_play_sound_all_npc_object142(frames, 104, 1, value(player, kMotherX), -3);
    call_reset_player_state_all_npc_object142(frames);
    place_swapped_npcs(frames, first);
}

// ---------------------------------------------------------------------------
// The resolution.

void fizzle_swap_beam(Frames& frames, const std::vector<Sprite*>& beams) {
    // Draws one fading beam for the whole group, measured from the first: the body, two copies at
    // 0.8 of its width that move off at right angles to either side, and a burst at the tip.
    const Sprite& first = *beams.front();
    const double w = first.get_scaled_width();
    const double a = first.get_angle();
    const std::string width = number_to_string(w);
    const std::string thin = number_to_string(0.8 * w);
    const std::string angle = number_to_string(a);
    const auto spawn = [&](double x, double y, const std::string& parameters) {
        call_spawn_effects_all_object142(frames, kFrontLayerName, x, y, parameters);
    };
    spawn(first.exact_x, first.exact_y,
          "Animation,Default2,AnimFrame,90,Width," + width + ",Height,40,Angle," + angle + ",#FixWidth," + width +
              ",#Resize,-200");
    for (double side : {a - 90, a + 90}) {
        spawn(first.exact_x, first.exact_y,
              "Animation,Default2,AnimFrame,90,Width," + thin + ",Height,40,Angle," + angle + ",#FixWidth," + thin +
                  ",#Resize,-250,#MoveSpeed,500,#MoveDir," + number_to_string(side));
    }
    spawn(tip_x(first), tip_y(first), "Animation,Default2,AnimFrame,89,Width*,2.5,Height*,2.5,#Angle,1200,#Resize,-400");
    for (const Sprite* beam : beams) {
        // The sounds play once, as soon as a beam is found that struck something; a group of plain
        // misses stays silent here.
        if (state(*beam) == kMissed) continue;
        call_play_sound_all_object142(frames, 13, 0.8, 0, 0);
        call_play_sound_all_object142(frames, 103, 1, 0, -4);
        break;
    }
}

// Finishes the beams left over from an earlier update: those that passed the trial commit the
// swap, the rest fizzle. If no enemy is marked as struck any more, the commit is skipped, because
// it takes the first one from the list without a check.
void resolve_swap_beams(Frames& frames, const std::vector<Sprite*>& beams) {
    std::vector<Sprite*> swapping;
    std::vector<Sprite*> fizzling;
    for (Sprite* beam : beams) (state(*beam) == kSwapping ? swapping : fizzling).push_back(beam);
    if (!swapping.empty() && !struck_enemies(frames).empty()) commit_swap(frames, swapping);
    if (!fizzling.empty()) fizzle_swap_beam(frames, fizzling);
    const Sprite& first = *beams.front();
    // The effect depends on the result: walls and refusing enemies show it at the tip, a miss
    // shows it there with an extra parameter, and a player who would not fit shows it on the
    // player. The tip is the first beam's for all of them.
    for (const Sprite* beam : beams) {
        const double r = state(*beam);
        if (r == kHitWall || r == kHitUnswappable || r == kEnemyWouldStick) {
            call_spawn_effects_all_object142(frames, kFrontLayerName, tip_x(first), tip_y(first),
                                             "#Type,56,Animation,Default2,AnimFrame,92,");
        }
        if (r == kMissed) {
            call_spawn_effects_all_object142(frames, kFrontLayerName, tip_x(first), tip_y(first),
                                             "#Type,56,#Variable2,10,Animation,Default2,AnimFrame,92,");
        }
        if (r == kPlayerWouldStick) {
            const Sprite& player = player_controller(frames);
            call_spawn_effects_all_object142(frames, kFrontLayerName, player.exact_x, centre_y(player),
                                             "#Type,56,Animation,Default2,AnimFrame,92,");
        }
    }
    for (Sprite* beam : beams) {
        // Set after the effects have read the state, and before the later searches in
        // update_swap_beams, which then match these beams neither as new nor as swapping.
        set_value(*beam, kObject142SwapState, kDone);
        beam->destroy();
    }
}

}  // namespace swap_beam_cpp

// Old beams are resolved before new ones are cast, so a beam struck in this update waits until the
// next one for its swap or fizzle. The lists are gathered again for each stage because the stages
// change the states they filter by.
void update_swap_beams(Frames& frames) {
    using namespace swap_beam_cpp;
    const auto cast = beams_where(frames, [](const Sprite& b) { return state(b) > kNotCast; });
    if (!cast.empty()) resolve_swap_beams(frames, cast);
    const auto fresh = beams_where(frames, [](const Sprite& b) { return state(b) == kNotCast; });
    if (!fresh.empty()) {
        for (Sprite* beam : fresh) beam->set_visible(true);
        cast_swap_beams(frames, fresh);
    }
    const auto swapping = beams_where(frames, [](const Sprite& b) { return state(b) == kSwapping; });
    if (swapping.empty()) return;
    const std::vector<Sprite*> enemies = struck_enemies(frames);
    // Saves where the struck enemies stand before the trial moves them; push_npcs steers by this
    // x, and place_at_stored returns them to it.
    for (Sprite* npc : enemies) {
        set_value(*npc, kNpcX, npc->exact_x);
        set_value(*npc, kNpcY, npc->exact_y);
    }
    if (!enemies.empty()) try_swap(frames, swapping, enemies);
}
