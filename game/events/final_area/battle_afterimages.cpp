// Two small pieces of the final battle's tick: the red after-images that
// trail the hands while an attack has switched them on, and the boss bar
// that shows the health of the boss's hurt box.
#include "game/definitions/creators.h"
#include "game/definitions/values/npc.h"
#include "game/definitions/values/object220.h"
#include "game/definitions/values/object69.h"
#include "game/events/final_area/final_area.h"

namespace battle_afterimages_cpp {

// A part makes an after-image each time its timer reaches this, and the
// timer loses this much for it.
constexpr double kAfterimageAt = 20;
constexpr double kAfterimageSpacing = 8;
constexpr int kAfterimageFrame = 19;
constexpr double kAfterimageFade = 300;

void spawn_part_afterimage(Frames& frames, Sprite& part) {
    if (value(part, kRigAfterimageTimer) < kAfterimageAt) return;
    add_value(part, kRigAfterimageTimer, -kAfterimageSpacing);
    const int dy = random(16);
    const int dx = random(16);
    Sprite& image =
        spawn_at(frames, create_Effects, part.get_x() - 8 + dx, part.get_y() - 8 + dy, kLayerBack);
    image.set_animation("Default3");
    image.force_frame(kAfterimageFrame);
    tint_with(image, Color{255, 0, 0, 255});
    set_width(image, part.get_scaled_width());
    set_height(image, part.get_scaled_height());
    image.set_angle(part.get_angle());
    set_value(image, kEffectsSubOpacity, kAfterimageFade);
    image.move_behind(part);
}

}  // namespace battle_afterimages_cpp

void update_part_afterimages(Frames& frames) {
    using namespace battle_afterimages_cpp;
    narrow_each(frames, kPartList, [](const Sprite& part) { return value(part, kRigAfterimageTimer) > 0; },
                [&](Sprite& part) {
                    add_value(part, kRigAfterimageTimer, sixtieths());
                    spawn_part_afterimage(frames, part);
                });
}

// The bar's maximum is fixed the first time it shows.
void update_final_boss_bar(Frames& frames) {
    const Store w = working(frames);
    if (const Sprite* box = first_instance_where(frames, kNpcList, is_battle_hurt_box)) {
        const double health = value(*box, kNpcHealth);
        const double maximum = value(*box, kNpcMaxHealth);
        add_global(frames, kGlobalCounter, health > maximum ? maximum : (health < 0 ? 0 : health));
        add_global(frames, kGlobalScratch3, maximum);
    }
    w.insert(kBossMax, global(frames, kGlobalScratch3));
    ObjectList& items = frames.list(kHudItemList);
    each_selected(items, [&](Sprite& item) { set_value(item, kBossBarHealth, global(frames, kGlobalCounter)); });
    each_selected(items, [&](Sprite& item) { set_value(item, kBossBarMaxHealth, w.number(kBossMax)); });
}
