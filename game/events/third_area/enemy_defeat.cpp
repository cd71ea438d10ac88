// The end that the isi soldiers and shielders share: the beaten sprite
// flips into the air, slides away from the player while it flies and is
// in the view, lands with a sound and a shake, and lies with stars over it
// until its NPC's health runs out. A shielder's shield flies off; a
// defeat can stay remembered in the progress and count down the kill
// counter.
//
// One procedure with two members: the soldier's steps (run_soldier_defeat,
// record_soldier_defeat, update_soldier_defeat_fall,
// spawn_soldier_defeat_stars) and the shielder's (run_shielder_defeat,
// record_shielder_defeat, update_shielder_defeat_fall,
// spawn_shielder_defeat_stars) are the steps below with the member's
// table; both obstacle steps (the shielder's stop_shielder_slide_at_obstacle
// with undo_shielder_slide_step) are stop_soldier_slide_at_obstacle.
#include "game/events/rooms/rooms.h"
#include "game/events/third_area/isi_soldiers.h"

namespace enemy_defeat_cpp {

using namespace isi_enemies;

using PlaySound = void (*)(Frames&, double, double, double, double);

struct DefeatMember {
    int sprites;
    int owner;
    int mode;
    double beaten;
    int landed;
    int tag;
    int position;
    BeatenKey key;
    // The shielder's: its NPC no longer hurts, its shield flies off, and it
    // is removed before its fall step.
    bool shielder;
    PlaySound play_sound;
};

constexpr DefeatMember kSoldierMember{
    kSoldierList, kSoldierNpcId,       kSoldierMode, kSoldierBeaten, kSoldierPhase, kSoldierTag, kSoldierStrPosition,
    BeatenKey::kSoldier, false, call_play_sound_all_npc_n_soldier};
constexpr DefeatMember kShielderMember{
    kShielderList, kShielderNpcId, kShielderMode, kShielderBeaten, kShielderTimer, kShielderTag, kShielderStrPosition,
    BeatenKey::kShielder, true, call_play_sound_all_npc_n_shielder};

constexpr double kPopUp = -550;
constexpr int kLoopFrame = 5;
constexpr double kLandingSound = 63;
constexpr double kLandingShake = 6;
constexpr double kLandingShakeStrength = 12;
constexpr double kStarsAbove = 64;
constexpr double kStarsSound = 24;
constexpr double kStarsSoundRate = 2;
constexpr double kStarsSoundVolume = -3;

Sprite& first_sprite_of(Frames& frames, const DefeatMember& m) {
    return static_cast<Sprite&>(*frames.list(m.sprites).first_selected());
}

template <typename Fn>
void each_sprite(Frames& frames, const DefeatMember& m, Fn&& fn) {
    each_selected(frames.list(m.sprites), std::forward<Fn>(fn));
}

void record_defeat(Frames& frames, const DefeatMember& m) {
    narrow(frames, m.sprites, value_equals(m.tag, kDataRememberDefeat), [&] {
        const std::string key = beaten_enemy_key(frames, m.key, string(first_sprite_of(frames, m), m.position));
        progress(frames).table().insert_int(key, 0);
    });
    Store p = progress(frames);
    if (p.number(kMurderRate2) == 1) p.subtract(kMurderRate, 1);
}

void spawn_flying_shield(Frames& frames, const Sprite& npc) {
    const double direction = value(npc, kNpcDirection);
    const int gravity = -900 - random(300);
    const double heading = (150 + random(201)) * direction;
    const std::string parameters = "Animation,Default2,AnimFrame,11,Width*," + number_to_string(direction) +
                                   ",#MoveDir," + number_to_string(heading) + ",#Gravity," + int_to_string(gravity) +
                                   ",#MoveSpeed,-3200,#Opacity,400,#SubOpacity,500,Back,#Angle," +
                                   number_to_string(direction * 1200);
    call_spawn_effects_all_npc_n_shielder(frames, kSpritesLayerName, npc.exact_x,
                                          npc.exact_y - npc.get_scaled_height() * 0.5, parameters);
}

void spawn_defeat_stars(Frames& frames, const DefeatMember& m, const Sprite& npc) {
    if (value(player_controller(frames), kMotherCharacter) != 0 || value(npc, kNpcHealth) <= 0) return;
    Sprite& first = first_sprite_of(frames, m);
    Sprite& stars = spawn_at(frames, create_Effects, npc.exact_x, npc.exact_y - kStarsAbove, layer_index_of(first));
    set_value(stars, kEffectsType, kStarsEffect);
    set_value(stars, kEffectsVariable4, value(first, m.owner));
    stars.set_animation("Stars");
    stars.move_behind(first);
    m.play_sound(frames, kStarsSound, kStarsSoundRate, first.exact_x, kStarsSoundVolume);
}

void update_defeat_fall(Frames& frames, const DefeatMember& m, Sprite& npc) {
    const auto flying = [&](const Sprite& s) { return value(s, m.landed) != 1; };
    narrow(frames, m.sprites, flying, [&] { slide_beaten_npc(frames, npc); });
    narrow_each(
        frames, m.sprites, [&](const Sprite& s) { return flying(s) && s.get_frame() == kLoopFrame; },
        [](Sprite& s) {
            s.force_frame(1);
            s.resume_animation();
        });
    const bool grounded = value(npc, kNpcAir) == 0;
    if (grounded) each_sprite(frames, m, [](Sprite& s) { s.force_frame(kLoopFrame); });
    if (!grounded) return;
    narrow(frames, m.sprites, flying, [&] {
        each_sprite(frames, m, [&](Sprite& s) { set_value(s, m.landed, 1); });
        m.play_sound(frames, kLandingSound, 1, first_sprite_of(frames, m).exact_x, 0);
        shake_camera(frames, kLandingShake, kLandingShakeStrength);
        spawn_defeat_stars(frames, m, npc);
    });
}

void remove_with_sprites(Frames& frames, const DefeatMember& m, Sprite& npc) {
    if (value(npc, kNpcHealth) > 0) return;
    each_sprite(frames, m, [](Sprite& s) { s.destroy(); });
    npc.destroy();
}

void run_defeat(Frames& frames, const DefeatMember& m, Sprite& npc) {
    if (value(npc, kNpcStompable) == kStompableYes) {
        set_value(npc, kNpcStompable, 0);
        each_sprite(frames, m, [](Sprite& s) { restart_animation(s, "Flip"); });
        set_value(npc, kNpcSpeed2, kPopUp);
        if (m.shielder) set_value(npc, kNpcHurtful, 0);
        set_value(npc, kNpcAir, 1);
        set_value(npc, kNpcUsurper, 0);
        set_value(npc, kNpcMoving, 0);
        set_value(npc, kNpcNotEnemy, 1);
        set_value(npc, kNpcSeeMe, 0);
        set_string(npc, kNpcStrWeaknesses, "");
        if (m.shielder) spawn_flying_shield(frames, npc);
        record_defeat(frames, m);
    }
    if (m.shielder) remove_with_sprites(frames, m, npc);
    if (value(npc, kNpcStompable) == 0) update_defeat_fall(frames, m, npc);
    if (!m.shielder) remove_with_sprites(frames, m, npc);
}

void update_defeat(Frames& frames, const DefeatMember& m, Sprite& npc) {
    const auto beaten = [&](const Sprite& s) {
        return value(s, m.owner) == value(npc, kNpcId) && value(s, m.mode) == m.beaten;
    };
    select_where(frames, m.sprites, beaten, [&] {
        keyed_counter(frames).table().set_int(string(npc, kNpcStrMemory), 1);
        run_defeat(frames, m, npc);
    });
}

}  // namespace enemy_defeat_cpp

void update_enemy_type_18_defeat(Frames& frames, Sprite& npc) {
    enemy_defeat_cpp::update_defeat(frames, enemy_defeat_cpp::kSoldierMember, npc);
}

void update_enemy_type_19_defeat(Frames& frames, Sprite& npc) {
    enemy_defeat_cpp::update_defeat(frames, enemy_defeat_cpp::kShielderMember, npc);
}
