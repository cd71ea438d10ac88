// The city boss's two bars: the HUD's boss bar fed the rider's health,
// and the small bar over the creature's head that shows, for a while after
// each hit, how much the head can still take before it gives way.
#include "game/definitions/values/object220.h"
#include "game/events/hud/hud.h"
#include "game/events/stronghold_city/mother_fight.h"

namespace mother_bars_cpp {

// The head bar floats this far above the head; its fill sits this far
// into its frame, this wide when full.
constexpr double kHeadBarAbove = 80;
constexpr double kFillInsetX = 6;
constexpr double kFillInsetY = 16;
constexpr double kFillFullWidth = 44;

bool is_head_bar_fill(const FrameObject& item) { return value(item, kHudItemKind) == kHudKindHeadBarFill; }

// The share of the head's health left above the line where it gives way.
// A head whose maximum lies on that line has no share to show: its fill
// is hidden rather than sized by a quotient that is not a number.
double head_share_width(const FrameObject& head) {
    const float above = static_cast<float>(value(head, kNpcHealth) - kBeatenHealth);
    const float span = static_cast<float>(value(head, kNpcMaxHealth) - kBeatenHealth);
    if (span == 0.0f) return 0;
    return static_cast<float>(kFillFullWidth * (above / span));
}

}  // namespace mother_bars_cpp

void update_mother_boss_bar(Frames& frames) {
    ObjectList& items = frames.list(kHudItemList);
    ObjectList& targets = frames.list(kNpcList);
    narrow(frames, kNpcList, value_equals(kNpcType, kMotherRiderTarget), [&] {
        each_selected_pair(items, targets,
                           [](Sprite& item, Sprite& t) { set_value(item, kBossBarHealth, value(t, kNpcHealth)); });
        each_selected_pair(items, targets,
                           [](Sprite& item, Sprite& t) { set_value(item, kBossBarMaxHealth, value(t, kNpcMaxHealth)); });
    });
}

void update_mother_head_bar(Frames& frames) {
    using namespace mother_bars_cpp;
    const Store w = working(frames);
    if (w.number(kMotherHeadBar) > 0) {
        w.subtract(kMotherHeadBar, sixtieths());
        place_mother_head_bar(frames);
    }
    ObjectList& items = frames.list(kHudItemList);
    narrow(frames, kHudItemList, is_head_bar_fill, [&] {
        each_selected_pair(items, frames.list(kNpcList),
                           [](Sprite& fill, Sprite& head) { fill.set_width(static_cast<float>(head_share_width(head))); });
        each_selected(items, [](Sprite& fill) {
            fill.set_position(fill.exact_x + kFillInsetX, fill.exact_y + kFillInsetY);
            tint_with(fill, kHeadBarFillTint);
        });
        clamp_negative_bar_widths(frames);
    });
}

void place_mother_head_bar(Frames& frames) {
    using namespace mother_bars_cpp;
    ObjectList& parts = frames.list(kPartList);
    const auto hurt_but_standing = [](const FrameObject& head) {
        const double health = value(head, kNpcHealth);
        return health > kBeatenHealth && health != value(head, kNpcMaxHealth);
    };
    narrow(frames, kPartList, mother_part_of_kind(kMotherHead), [&] {
        narrow(frames, kNpcList, hurt_but_standing, [&] {
            each_selected_pair(frames.list(kHudItemList), parts, [](Sprite& item, Sprite& head) {
                item.set_position(head.exact_x, head.exact_y - kHeadBarAbove);
            });
        });
    });
}
