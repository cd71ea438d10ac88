// The carver running the player over on its track, and the boss bar that
// follows the carver's health.
#include "game/definitions/values/mother.h"
#include "game/definitions/values/npc.h"
#include "game/definitions/values/object117.h"
#include "game/definitions/values/object220.h"
#include "game/events/forest/forest.h"
#include "game/events/forest/forest_enemies.h"
#include "game/events/level/call_thunks.h"
#include "game/events/vocabulary/hit_boxes.h"
#include "game/events/vocabulary/vocabulary.h"

namespace carver_contact_cpp {

using forest_enemies::heading_between;

// The player is put down on a circle a little inside the track.
constexpr double kThrowRadius = 732;
// How far ahead of the head the player stands, by zone: from kSafeAhead to
// kThrownAhead the stretch in front is safe, up to kDraggedAhead the player
// is thrown 58 degrees ahead, beyond (up to the body) dragged 13 degrees
// ahead.
constexpr double kSafeAhead = 8;
constexpr double kThrownAhead = 63;
constexpr double kDraggedAhead = 215;
constexpr double kThrowTurn = 302;
constexpr double kDragTurn = -13;
// The player's fall speed when run over: up, down below its old place, or
// harder up while it cannot die.
constexpr double kFlungUp = -300;
constexpr double kFlungDown = 300;
constexpr double kFlungHarder = 600;
constexpr double kRunOverDamage = 10;
constexpr double kHarderDamage = 15;

bool carver_alive(const FrameObject& npc) { return is_carver_npc(npc) && value(npc, kNpcHealth) > 0; }

// The player put at the point `turn` degrees on from the carver's head,
// checked against the ground when asked, and hurt.
void run_over(Frames& frames, double turn, bool ground_check, double damage) {
    const double a = working(frames).number(kAngleKey) + turn;
    Sprite& player = player_controller(frames);
    set_value(player, kMotherX, kThrowRadius * cos_degrees(a) + kCarverTrackCentreX);
    set_value(player, kMotherY, kThrowRadius * sin_degrees(a) + kCarverTrackCentreY + kCarverStrikeRise);
    set_value(player, kMotherSpeed2, kFlungUp);
    if (value(player, kMotherY) > player.exact_y) set_value(player, kMotherSpeed2, kFlungDown);
    if (value(player, kMotherSpeed2) == kFlungUp && value(player, kMotherMove1) == kStateDeathHeld) {
        set_value(player, kMotherSpeed2, kFlungHarder);
    }
    if (ground_check) {
        set_global(frames, kGlobalScratch83, player.exact_x);
        set_global(frames, kGlobalScratch43, player.exact_y);
    }
    player.set_position(round_half_up(value(player, kMotherX)), round_half_up(value(player, kMotherY)));
    if (ground_check && overlaps_obstacle(frames, player)) {
        player.set_position(global(frames, kGlobalScratch83), global(frames, kGlobalScratch43));
        set_value(player, kMotherX, player.exact_x);
        set_value(player, kMotherY, player.exact_y);
    }
    if (value(player, kMotherInvincible) <= 0) hit_player(frames, damage);
}

void run_over_player_ahead(Frames& frames) {
    Store w = working(frames);
    const double toward = heading_between(kCarverTrackCentreX, kCarverTrackCentreY, player_x(frames),
                                          player_y(frames) - kCarverStrikeRise);
    w.set(kPlayerAngle, within_one_turn(toward));
    set_global(frames, kGlobalCounter, within_one_turn(w.number(kAngleKey) - w.number(kPlayerAngle)));
    set_global(frames, kGlobalScratch11, 0);
    const double ahead = global(frames, kGlobalCounter);
    if (ahead >= kThrownAhead && ahead < kDraggedAhead) {
        run_over(frames, kThrowTurn, false, kRunOverDamage);
    } else if (ahead >= kDraggedAhead || ahead <= kSafeAhead) {
        set_global(frames, kGlobalScratch11, 1);
        run_over(frames, kDragTurn, true, global(frames, kGlobalDifficulty) > 0 ? kHarderDamage : kRunOverDamage);
    }
}

// Each bar item takes the health of a carver, the n-th item the n-th
// carver, counting round them.
void follow_carver_health(Frames& frames) {
    select_where(frames, kNpcList, is_carver_npc, [&] {
        select_where(frames, kHudItemList, is_boss_bar_item, [&] {
            each_selected_pair(frames.list(kHudItemList), frames.list(kNpcList), [](Sprite& item, Sprite& carver) {
                set_value(item, kBossBarHealth, value(carver, kNpcHealth));
                set_value(item, kBossBarMaxHealth, value(carver, kNpcMaxHealth));
            });
        });
    });
}

}  // namespace carver_contact_cpp

void run_carver_contact(Frames& frames) {
    using namespace carver_contact_cpp;
    const Store w = working(frames);
    if (value(reference_object(frames), kReferenceHealth) > 0 && w.number(kCircle) == 1 && w.number(kHurtYou) == 1 &&
        first_instance_where(frames, kNpcList, carver_alive) != nullptr) {
        run_over_player_ahead(frames);
    }
    follow_carver_health(frames);
}
