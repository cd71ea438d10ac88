// The end of an elite soldier: the hurt shake of its picture, the defeat
// once its health falls below the defeat line, and the defeat sequence:
// a hop, the knock-back while it falls inside the view, the landing with a
// shake and stars. A kind-9 elite leaves a kill key in the progress, which
// the room loader reads so that it never comes back.
#include "game/events/enemies/enemies.h"
#include "game/events/level/call_thunks.h"
#include "game/events/rooms/rooms.h"
#include "game/events/tower_mountain/elite_soldiers.h"

namespace elite_defeat_cpp {

using namespace elite_soldiers;

// Health below this line defeats the elite; the set-up gives it 1160.
constexpr double kDefeatLine = 1000;

constexpr double kLyingBrake = 2000;

void record_elite_kill(Frames& frames) {
    with_pictures(frames, value_equals(kNEliteKind, kEliteKindPermanent), [&] {
        const std::string& position = string(first_picture(frames), kNEliteStrPosition);
        progress(frames).table().insert_int(beaten_enemy_key(frames, BeatenKey::kElite, position), 0);
    });
}

// The knock-back with its landing and stars (knock_back_elite,
// spawn_elite_stars) is the shared fall of beaten NPCs, the pictures'
// clock marking them landed; their stars stand over the body's whole-pixel
// position.
constexpr BeatenSprites kElitePictures{kEliteList, kNEliteOwnerId, kNEliteClock, call_play_sound_all_npc_n_elite, true};

constexpr ValueSetting kDefeatedBody[] = {
    {kNpcSpeed, 0},   {kNpcSpeed2, kBeatenPopUp},  {kNpcUsurper, 0}, {kNpcAir, 1},
    {kNpcMoving, 0},  {kNpcDecelerate, kLyingBrake}, {kNpcNotEnemy, 1}, {kNpcSeeMe, 0},
};

}  // namespace elite_defeat_cpp

void run_elite_defeat_check(Frames& frames, Sprite& body) {
    // The body's per-enemy entry says it was beaten, so that it is not
    // placed again once the defeat has begun.
    keyed_counter(frames).table().set_int(string(body, kNpcStrMemory), 1);
    run_elite_defeat(frames, body);
}

void run_elite_defeat(Frames& frames, Sprite& body) {
    using namespace elite_defeat_cpp;
    with_block_marks(frames, [&] { each_selected(frames.list(kEffectsList), [](Sprite& mark) { mark.destroy(); }); });
    with_pictures(frames, [](const Sprite& p) { return !p.is_animation("Hurt"); }, [&] {
        set_value(body, kNpcStompable, 0);
        each_picture(frames, [](Sprite& p) { restart_animation(p, "Hurt"); });
        apply_values(body, kDefeatedBody);
        set_string(body, kNpcStrWeaknesses, "");
        record_elite_kill(frames);
    });
    with_pictures(frames, [](const Sprite& p) { return p.is_animation("Hurt"); },
                  [&] { update_beaten_fall(frames, kElitePictures, body); });
}

void check_elite_hurt(Frames& frames, Sprite& body) {
    using namespace elite_defeat_cpp;
    if (in_hurt_window(body)) {
        each_picture(frames, [&](Sprite& p) { shake_on_owner(p, body, kBodyShake); });
        each_picture(frames, [](Sprite& p) { tint_with(p, kHurtRed); });
    }
    if (value(body, kNpcHealth) >= kDefeatLine) return;
    with_pictures(frames, value_equals(kNEliteDefeated, 0), [&] {
        beat_npc(frames, body, call_play_sound_all_npc_n_elite);
        each_picture(frames, [](Sprite& p) {
            tint_with(p, Color::white());
            set_value(p, kNEliteDefeated, 1);
            set_value(p, kNEliteState, kEliteStateDefeated);
            set_value(p, kNEliteClock, 0);
            set_value(p, kNEliteTarget, 0);
        });
    });
}
