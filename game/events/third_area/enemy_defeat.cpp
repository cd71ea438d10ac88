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
// table; the fall with its landing and stars is the shared fall of beaten
// NPCs (update_beaten_fall), and both obstacle steps (the shielder's
// stop_shielder_slide_at_obstacle with undo_shielder_slide_step) are
// stop_soldier_slide_at_obstacle.
#include "game/events/enemies/enemies.h"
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

    constexpr BeatenSprites fall() const { return {sprites, owner, landed, play_sound, false}; }
};

constexpr DefeatMember kSoldierMember{
    kSoldierList, kSoldierNpcId,       kSoldierMode, kSoldierBeaten, kSoldierPhase, kSoldierTag, kSoldierStrPosition,
    BeatenKey::kSoldier, false, call_play_sound_all_npc_n_soldier};
constexpr DefeatMember kShielderMember{
    kShielderList, kShielderNpcId, kShielderMode, kShielderBeaten, kShielderTimer, kShielderTag, kShielderStrPosition,
    BeatenKey::kShielder, true, call_play_sound_all_npc_n_shielder};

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

void remove_with_sprites(Frames& frames, const DefeatMember& m, Sprite& npc) {
    if (value(npc, kNpcHealth) > 0) return;
    each_sprite(frames, m, [](Sprite& s) { s.destroy(); });
    npc.destroy();
}

void run_defeat(Frames& frames, const DefeatMember& m, Sprite& npc) {
    if (value(npc, kNpcStompable) == kStompableYes) {
        set_value(npc, kNpcStompable, 0);
        each_sprite(frames, m, [](Sprite& s) { restart_animation(s, "Flip"); });
        set_value(npc, kNpcSpeed2, kBeatenPopUp);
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
    if (value(npc, kNpcStompable) == 0) update_beaten_fall(frames, m.fall(), npc);
    if (!m.shielder) remove_with_sprites(frames, m, npc);
}

// With the NPC's sprites selected: the beaten among them.
void defeat_beaten(Frames& frames, const DefeatMember& m, Sprite& npc) {
    narrow_if_any(frames, m.sprites, value_equals(m.mode, m.beaten), [&] {
        keyed_counter(frames).table().set_int(string(npc, kNpcStrMemory), 1);
        run_defeat(frames, m, npc);
    });
}

}  // namespace enemy_defeat_cpp

void update_enemy_type_18_defeat(Frames& frames, Sprite& npc, SelectingByValue& soldiers) {
    using namespace enemy_defeat_cpp;
    with_bodies(soldiers, npc, [&] { defeat_beaten(frames, kSoldierMember, npc); });
}

void update_enemy_type_19_defeat(Frames& frames, Sprite& npc, SelectingByValue& shielders) {
    using namespace enemy_defeat_cpp;
    with_bodies(shielders, npc, [&] { defeat_beaten(frames, kShielderMember, npc); });
}
