// The ammunition button: the selection steps forward to the next kind the
// player has unlocked (entry n of the comma-separated "bullets" is 1 when
// kind n is), wrapping at the end, with a click and a bounce of the gun
// icon. Nothing happens until the first kind is unlocked.
#include <string>

#include "game/definitions/values/object141.h"
#include "game/definitions/values/object2.h"
#include "game/events/hud/hud.h"
#include "game/events/level/call_thunks.h"
#include "runtime/text.h"

namespace bullet_choice_cpp {

constexpr const char* kUnlocked = "1";
// The notice texts the choice takes down.
constexpr double kAmmoNoticeId = -134;
constexpr double kGunBounce = 24;
constexpr double kClickSound = 3;

std::string entry(Frames& frames, double n) {
    return get_token(progress(frames).text(kBullets), double_to_int(n), ",");
}
int entry_count(Frames& frames) { return count_tokens(progress(frames).text(kBullets), ","); }

Sprite& launcher(Frames& frames) { return first_sprite(frames, kOverlay141List); }

void skip_locked_bullet(Frames& frames) {
    Sprite& gun = launcher(frames);
    if (entry(frames, value(gun, kOverlayGunUsed)) == kUnlocked) {
        set_global(frames, kGlobalScratch7, 1);
    } else {
        add_value(gun, kOverlayGunUsed, 1);
    }
    if (value(gun, kOverlayGunUsed) > entry_count(frames)) set_value(gun, kOverlayGunUsed, 1);
}

void advance_bullet_choice(Frames& frames) {
    each_instance(frames, kTextList, [](Sprite& text) {
        if (value(text, kTextId) != kAmmoNoticeId) return;
        set_value(text, kTextAdvanceRequest, 1);
        set_value(text, kTextNoSound, 1);
    });
    each_instance(frames, kHudItemList, [](Sprite& icon) {
        if (value(icon, kHudItemKind) == kHudKindGunIcon) set_value(icon, kGunIconBounce, kGunBounce);
    });
    Sprite& gun = launcher(frames);
    const int entries = entry_count(frames);
    if (value(gun, kOverlayTool) > entries) set_value(gun, kOverlayGunUsed, 1);
    for (int i = 0; i < entries; ++i) skip_locked_bullet(frames);
    if (global(frames, kGlobalScratch7) == 0) set_value(gun, kOverlayGunUsed, 0);
}

}  // namespace bullet_choice_cpp

void choose_next_bullet(Frames& frames) {
    using namespace bullet_choice_cpp;
    if (value(input_helper(frames), kInputHelperAmmoHeld) != sixtieths()) return;
    if (entry(frames, 1) != kUnlocked) return;
    set_global(frames, kGlobalScratch3, 0);
    set_global(frames, kGlobalScratch7, 0);
    add_value(launcher(frames), kOverlayGunUsed, 1);
    call_play_sound(frames, kClickSound, 1, 0, 0);
    const Store work = working(frames);
    if (work.has(kBulletChoice)) work.set(kBulletChoice, -1);
    work.insert(kBulletChoiceMade, 0);
    advance_bullet_choice(frames);
}
