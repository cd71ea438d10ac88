// The second stronghold's routines that its fights call with parameters:
// each fight's move reset, the fury's and the vanisher's leaps. Each acts
// only while the area is in play and its own fight's flag is set, and
// writes only the keys its fight's start made.
#include <algorithm>

#include "game/definitions/values/n_nobel.h"
#include "game/definitions/values/robin.h"
#include "game/events/second_stronghold/second_stronghold.h"

namespace area_routines_cpp {

constexpr StoreKey kMoveKeys[] = {kMeMove1, kMeMove2, kMeMove3, kMeMove4, kMeMove5, kMeMove6, kLeapProgress};

// A peak found by the leap itself stands this far above the lower end.
constexpr double kPeakRise = 500;

bool in_fight(Frames& frames, LevelFlag fight) { return in_area_fight(frames, kSecondStronghold, fight); }

void reset_moves(Frames& frames) {
    const Store w = working(frames);
    for (StoreKey key : kMoveKeys) w.set(key, 0);
}

void start_me_lerp(Frames& frames) {
    each_instance_where(frames, kNpcList, is_stronghold_boss, [](Sprite& boss) { set_value(boss, kNpcEnabled, 0); });
    write_leap_from_params(frames, kPeakRise);
}

void start_vanisher_leap(Frames& frames) {
    write_leap_from_params(frames, kPeakRise);
    each_instance(frames, kNobelList, [](Sprite& sprite) { restart_animation(sprite, "Jump"); });
    if (frames.params.number(9) != kLeapSpriteToBack) return;
    each_instance(frames, kNobelList, [](Sprite& sprite) {
        sprite.set_layer(kLayerText);
        sprite.move_to_back();
    });
}

void cancel_vanisher_leap(Frames& frames) {
    const Store w = working(frames);
    w.set(kLeapProgress, 0);
    w.set(kLeapRate, 0);
    each_instance_where(frames, kNpcList, is_stronghold_boss, [&w](Sprite& boss) {
        set_value(boss, kNpcX, w.number(kLeapFromX));
        set_value(boss, kNpcY, w.number(kLeapFromY));
    });
}

}  // namespace area_routines_cpp

void run_concernb_me_moves_a(Frames& frames) {
    using namespace area_routines_cpp;
    if (!in_fight(frames, LevelFlag::kGrabberFight)) return;
    reset_moves(frames);
    working(frames).set(kMeTrail, 0);
}

void run_concernb_me_moves_b(Frames& frames) {
    using namespace area_routines_cpp;
    if (!in_fight(frames, LevelFlag::kVanisherFight)) return;
    reset_moves(frames);
    put_vanisher_sprites_behind_player(frames);
}

void put_vanisher_sprites_behind_player(Frames& frames) {
    Sprite& player = player_sprite(frames);
    each_instance(frames, kNobelList, [&player](Sprite& sprite) {
        sprite.set_layer(kLayerSprites);
        sprite.move_behind(player);
    });
}

void run_concernb_me_moves_c(Frames& frames) {
    using namespace area_routines_cpp;
    if (!in_fight(frames, LevelFlag::kSwordbirdsFight)) return;
    reset_moves(frames);
    working(frames).set(kMeHit, 0);
}

void run_concernb_me_moves_d(Frames& frames) {
    using namespace area_routines_cpp;
    if (in_fight(frames, LevelFlag::kFuryFight)) reset_moves(frames);
}

void run_start_me_lerp(Frames& frames) {
    using namespace area_routines_cpp;
    if (in_fight(frames, LevelFlag::kFuryFight)) start_me_lerp(frames);
}

void run_start_vanisher_leap(Frames& frames) {
    using namespace area_routines_cpp;
    if (in_fight(frames, LevelFlag::kVanisherFight)) start_vanisher_leap(frames);
}

void run_cancel_vanisher_leap(Frames& frames) {
    using namespace area_routines_cpp;
    if (in_fight(frames, LevelFlag::kVanisherFight)) cancel_vanisher_leap(frames);
}
