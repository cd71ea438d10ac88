// What the second stronghold's four fights share: the boss bar filled from
// the first boss, and the camera held on the arena.
#include "game/definitions/values/object117.h"
#include "game/definitions/values/object220.h"
#include "game/definitions/values/scroll.h"
#include "game/events/second_stronghold/second_stronghold.h"

// Health is clamped between 0 and the boss's maximum, so 120 of 100 fills the bar as 100 and -5 as
// 0. Both numbers are added to shared globals, which therefore have to stand at 0 beforehand.
void update_concernb_boss_bar(Frames& frames) {
    const Store w = working(frames);
    narrow(frames, kNpcList, is_stronghold_boss, [&] {
        const FrameObject& boss = *frames.list(kNpcList).first_selected();
        const double most = value(boss, kNpcMaxHealth);
        double health = value(boss, kNpcHealth);
        if (health > most) health = most;
        if (health < 0) health = 0;
        add_global(frames, kGlobalCounter, health);
        add_global(frames, kGlobalScratch3, most);
    });
    w.insert(kBossMax, global(frames, kGlobalScratch3));
    ObjectList& items = frames.list(kHudItemList);
    each_selected(items, [&frames](Sprite& item) { set_value(item, kBossBarHealth, global(frames, kGlobalCounter)); });
    each_selected(items, [&w](Sprite& item) { set_value(item, kBossBarMaxHealth, w.number(kBossMax)); });
}

// The key's presence is tested before its value; a missing key, a cutscene or a nonzero value
// returns false with the camera untouched. On true, the slide target is the stored centre.
bool hold_concernb_camera(Frames& frames) {
    const Store w = working(frames);
    if (!w.has(kMeScroll) || player_in_cutscene(frames) || w.number(kMeScroll) != 0) return false;
    set_value(reference_object(frames), kReferenceCameraHeld, 1);
    set_value(camera(frames), kScrollSlideX, w.number(kMeCenter));
    return true;
}
