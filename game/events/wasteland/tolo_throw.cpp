// Tolo's bomb throw at the helicopter (the first two at nothing, before it
// has come), its climb away from each bomb, his worry, and the choice of
// his walking, standing and falling animations.
#include "game/events/level/call_thunks.h"
#include "game/events/wasteland/heli_fight.h"

namespace tolo_throw_cpp {

using namespace heli;

// He throws only with the player this close (inclusive).
constexpr double kThrowReach = 512;
constexpr double kBurstAbove = 52;
// The throw's frames: the bomb leaves the hand, the throw ends.
constexpr int kReleaseFrame = 6;
constexpr int kEndFrame = 11;
constexpr int kHandPoint = 0;
// The bomb: thrown up hard, its horizontal speed limited by the distance to
// the player, and its blast's numbers.
constexpr double kBombRise = -600;
constexpr double kBombSpeedPerPixel = 1.21;
constexpr const char* kBombBlast = "10,100,0,12,67";
// The helicopter climbs this far from each bomb, at full speed.
constexpr double kEvasionClimb = 96;

void evade_tolo_throw(Frames& frames) {
    select_where(frames, kPartList, is_body, [&] {
        Store w = working(frames);
        if (w.number(kHeliMode) != kHover) return;
        const Sprite& body = first_selected_part(frames);
        w.add(kHeliMode, 1);
        w.add(kHeliMode3, 1);
        w.set(kHeliMode2, 0);
        w.set(kHeliGoX, body.exact_x);
        w.set(kHeliGoY, body.exact_y - kEvasionClimb);
        w.set(kHeliSpeed, w.number(kHeliTopSpeed));
    });
}

void throw_bomb(Frames& frames, const Sprite& hand) {
    call_play_sound_all_npc_n_tolo(frames, 12, 0.85, hand.exact_x, 0);
    Sprite& bomb = spawn_at(frames, create_NPC, hand.get_image_point_x(kHandPoint), hand.get_image_point_y(kHandPoint),
                            kLayerSprites);
    set_value(bomb, kNpcType, kThrownExplosive);
    set_value(bomb, kNpcVariable, kExplosiveToloBomb);
    set_value(bomb, kNpcMoving, 1);
    set_value(bomb, kNpcSpeed2, kBombRise);
    set_value(bomb, kNpcDirection, sign_of(hand.get_scaled_width()));
    set_value(bomb, kNpcMaxSpeed, kBombSpeedPerPixel * std::abs(bomb.exact_x - player_x(frames)));
    set_string(bomb, kNpcStrData, kBombBlast);
    evade_tolo_throw(frames);
}

bool at_frame(const Sprite& s, int frame) { return s.get_frame() == frame; }

// While a selected companion passes `keep`, the selected sprites not yet
// on that animation start it.
template <typename Keep>
void set_animation_where(Frames& frames, Keep&& keep, const char* animation) {
    narrow(frames, kNpcList, std::forward<Keep>(keep), [&] {
        each_selected(frames.list(kNToloList), [animation](Sprite& s) {
            if (!s.is_animation(animation)) restart_animation(s, animation);
        });
    });
}

void animate_tolo_moving(Frames& frames) {
    set_animation_where(frames, [](const Sprite& tolo) { return value(tolo, kNpcAir) == 0; }, "Run");
    set_animation_where(frames, [](const Sprite& tolo) { return value(tolo, kNpcAir) != 0; }, "Fall");
}

void animate_tolo_standing(Frames& frames) {
    set_animation_where(frames, [](const Sprite& tolo) { return value(tolo, kNpcAir) == 0; }, "Default");
    set_animation_where(frames, [](const Sprite& tolo) { return value(tolo, kNpcAir) != 0; }, "Fall");
}

}  // namespace tolo_throw_cpp

namespace heli {

void start_tolo_throw(Frames& frames) {
    using namespace tolo_throw_cpp;
    const double px = player_x(frames);
    narrow(frames, kNpcList, [px](const Sprite& tolo) { return std::abs(tolo.exact_x - px) <= kThrowReach; }, [&] {
        Store w = working(frames);
        if (w.number(kToloAdd) < std::trunc(w.number(kToloThrowTime))) return;
        each_selected(frames.list(kNpcList), [px](Sprite& tolo) {
            set_value(tolo, kNpcMoving, 0);
            set_value(tolo, kNpcDirection, sign_of(px - tolo.exact_x));
        });
        restart_tolo_sprites(frames, "Throw");
        w.set(kToloMode, kToloThrowing);
        const FrameObject& tolo = *frames.list(kNpcList).first_selected();
        call_spawn_explosion_all_npc(frames, tolo.exact_x, tolo.exact_y - kBurstAbove);
        if (w.number(kHeliMode) < 0) w.add(kHeliMode, 1);
    });
}

void update_tolo_throw(Frames& frames) {
    using namespace tolo_throw_cpp;
    ObjectList& sprites = frames.list(kNToloList);
    const bool releasing = select_where(frames, kNToloList, [](const Sprite& s) { return at_frame(s, kReleaseFrame); }, [] {});
    if (once(frames, LevelMarker::kToloBombRelease, releasing)) {
        select_where(frames, kNToloList, [](const Sprite& s) { return at_frame(s, kReleaseFrame); },
                     [&] { throw_bomb(frames, static_cast<const Sprite&>(*sprites.first_selected())); });
    }
    select_each_where(frames, kNToloList, [](const Sprite& s) { return at_frame(s, kEndFrame); }, [&](Sprite& s) {
        Store w = working(frames);
        w.set(kToloMode, kToloWalking);
        w.set(kToloAdd, 0);
        restart_animation(s, "Default");
    });
}

void hold_tolo_worry(Frames& frames) {
    hold_tolo_sprites_worried(frames);
    each_selected(frames.list(kNpcList), [](Sprite& tolo) { set_value(tolo, kNpcMoving, 0); });
}

void animate_tolo(Frames& frames) {
    using namespace tolo_throw_cpp;
    narrow(frames, kNpcList, [](const Sprite& tolo) { return value(tolo, kNpcMoving) != 0; },
           [&] { animate_tolo_moving(frames); });
    narrow(frames, kNpcList, [](const Sprite& tolo) { return value(tolo, kNpcMoving) == 0; },
           [&] { animate_tolo_standing(frames); });
}

}  // namespace heli
