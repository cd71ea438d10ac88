// What the grabber's moves leave burning in the arena, beyond what the
// level-wide effects do with every effect: fire bombs trail smoke and
// leave an invisible fire spot where they reach the floor; aimed fire
// spots slide toward their target, faster and faster, armed near it;
// fireballs in the side zones rest on the ledges; shotgun blasts that
// touch the boss are marked. Each runs on the Effects the root selected.
#include "game/events/second_stronghold/second_stronghold.h"

namespace grabber_fire_cpp {

// A bomb's smoke clock gains one a tick; each puff costs this much.
constexpr double kPuffCost = 1.5;
constexpr double kFloorY = 656;
constexpr double kFalling = 0;
constexpr double kGrounded = 1;
constexpr const char* kFireSpot = "#Type,69,Invisible,#Variable4,800";
// A spot speeds up by this much a second and is armed within this reach.
constexpr double kSpotAcceleration = 200;
constexpr int kSpotReach = 64;
// The ledge zones, from the centre outward: [kLedgeNear, kLedgeFar).
constexpr double kLedgeNear = 192;
constexpr double kLedgeFar = 320;
constexpr double kResting = 1;
constexpr double kMarked = 1;

void puff(Frames& frames, const Sprite& bomb) {
    const double speed = 50 + random(51);
    const double dx = random(9);
    call_spawn_effects_n_all_effects(frames, layer_index_of(bomb), bomb.get_x() - dx + 4, bomb.get_y(),
                                     concat_number("Animation,Explosion 1,Width*,0.6,Height*,0.6,#MoveDir,-90,#MoveSpeed,", speed));
}

void rest_in_zone(Frames& frames, double from, double to) {
    narrow_each(frames, kEffectsList, [from, to](const Sprite& ball) { return ball.get_x() >= from && ball.get_x() < to; },
                [](Sprite& ball) {
                    ball.set_y(kGrabberLedgeY);
                    set_value(ball, kEffectsVariable7, kResting);
                });
}

}  // namespace grabber_fire_cpp

void update_grabber_fire_bombs(Frames& frames) {
    using namespace grabber_fire_cpp;
    ObjectList& bombs = frames.list(kEffectsList);
    narrow(frames, kEffectsList, [](const Sprite& bomb) { return value(bomb, kEffectsVariable3) >= 0; }, [&] {
        each_selected(bombs, [](Sprite& bomb) { add_value(bomb, kEffectsVariable3, -kPuffCost); });
        puff(frames, first_selected_of(frames, kEffectsList));
    });
    narrow(frames, kEffectsList,
           [](const Sprite& bomb) { return value(bomb, kEffectsVariable) == kFalling && bomb.get_y() >= kFloorY; }, [&] {
               each_selected(bombs, [](Sprite& bomb) { bomb.set_y(kFloorY); });
               const Sprite& first = first_selected_of(frames, kEffectsList);
               call_spawn_effects_all_effects(frames, kFrontLayerName, first.get_x(), first.get_y(), kFireSpot);
               each_selected(bombs, [](Sprite& bomb) { set_value(bomb, kEffectsVariable, kGrounded); });
           });
}

void move_grabber_fire_spots(Frames& frames) {
    using namespace grabber_fire_cpp;
    ObjectList& spots = frames.list(kEffectsList);
    narrow(frames, kEffectsList, [](const Sprite& spot) { return value(spot, kEffectsVariable6) != 0; }, [&] {
        each_selected(spots, [](Sprite& spot) { add_value(spot, kEffectsVariable7, kSpotAcceleration * frame_delta); });
        each_selected(spots, [](Sprite& spot) {
            spot.set_x(spot.exact_x + value(spot, kEffectsVariable7) * frame_delta * value(spot, kEffectsVariable5));
        });
        narrow_each(frames, kEffectsList,
                    [](const Sprite& spot) { return std::abs(spot.get_x() - value(spot, kEffectsVariable6)) <= kSpotReach; },
                    [](Sprite& spot) { set_value(spot, kEffectsVariable2, value(spot, kEffectsVariable4)); });
    });
}

void rest_grabber_fireballs_on_ledges(Frames& frames) {
    using namespace grabber_fire_cpp;
    const double centre = working(frames).number(kMeCenter);
    rest_in_zone(frames, centre + kLedgeNear, centre + kLedgeFar);
    rest_in_zone(frames, centre - kLedgeFar, centre - kLedgeNear);
}

void mark_effects_touching_grabber(Frames& frames) {
    using namespace grabber_fire_cpp;
    narrow_each(frames, kEffectsList, value_equals(kEffectsVariable6, 0), [&frames](Sprite& blast) {
        const auto touching_boss = [&blast](const Sprite& npc) { return npc.overlaps(blast) && is_stronghold_boss(npc); };
        if (first_instance_where(frames, kNpcList, touching_boss) != nullptr) set_value(blast, kEffectsVariable6, kMarked);
    });
}
