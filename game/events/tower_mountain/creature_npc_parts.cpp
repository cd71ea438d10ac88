// The mountain fight's four hit NPCs put on the pictures every tick (the
// second attacker's part on its anchor with its small health bar, the
// contact box on the body, the part on part 10 while it can be hit, the
// core beside the body in the frenzy), their hurt flashes, and the boss
// bar fed the creature's health.
#include "game/definitions/creators.h"
#include "game/definitions/values/demo.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/n_silver.h"
#include "game/definitions/values/npc.h"
#include "game/definitions/values/object220.h"
#include "game/definitions/values/object69.h"
#include "game/events/enemies/enemies.h"
#include "game/events/level/call_thunks.h"
#include "game/events/tower_mountain/creature_fight.h"
#include "game/events/vocabulary/vocabulary.h"
#include "runtime/tick.h"

namespace creature_npc_parts_cpp {

// Parked hit parts stand outside the arena.
constexpr double kParkedX = -200;
constexpr double kParkedY = -200;
constexpr double kParkedBarY = 0;
// The attacker's bar shows its health above the stumble line, 44 pixels
// wide when full, 192 pixels above its anchor; the fill sits 6 in and 16
// down.
constexpr double kStumbleLine = 1000;
constexpr double kBarFullWidth = 44;
constexpr double kBarLeft = 32;
constexpr double kBarAbove = 192;
constexpr double kFillX = 6;
constexpr double kFillY = 16;
constexpr Color kBarPale{254, 254, 238, 255};
constexpr Color kWhite{255, 255, 255, 255};
constexpr double kAttackerHurtShake = 4;
// The part on part 10 hangs 50 pixels below its middle; the core stands 40
// pixels ahead of the body on the floor.
constexpr double kPart10Drop = 50;
constexpr double kCoreAhead = 40;
constexpr double kFloor = 0;
// A hurt part shakes by up to 10 degrees either way.
constexpr int kHurtShakeRange = 21;
constexpr double kHurtShakeHalf = 10;
// The core: lit by the player's light ("light" 2), it can be hurt; each new
// lighting bursts once, and the burst needs the cool-down back at 0.
constexpr double kCoreLit = 2;
constexpr double kLightCooldown = 20;
constexpr const char* kCoreOpen = "1,1,1,1,1,1,1,0,1,1,1";
constexpr const char* kContactBoxFrenzy = "-1,-1,-1,-1,-1,-1,-1,0,-1,-1,-1";
constexpr double kContactBoxFrenzySize = 8;
constexpr const char* kCoreBurst = "AnimFrame,122,Width*,0.8,Height*,0.8,#Opacity,300,#SubOpacity,400,#Resize,700";
constexpr double kCoreBurstAbove = 96;
constexpr int kCoreBurstMarkFrame = 27;
constexpr double kCoreBurstSound = 34;

auto npc_of_type(double type) { return value_equals(kNpcType, type); }
bool any_part(Frames& frames, double number) {
    return first_instance_where(frames, kPartList, is_creature_part(number)) != nullptr;
}
bool is_attacker_bar(const FrameObject& item) { return value(item, kHudItemKind) <= kHudKindAttackerBarBack; }
bool is_attacker_fill(const FrameObject& item) { return value(item, kHudItemKind) == kHudKindAttackerBar; }
void park(FrameObject& object, double y) { object.set_position(kParkedX, y); }
FrameObject& nth_selected(Frames& frames, int list, int k) { return *frames.list(list).get_nth_selected(k); }

// The fill's width: the attacker's health above the stumble line over the
// maximum's share above it. A maximum on the line leaves no share: width 0.
double attacker_fill_width(double health, double max_health) {
    if (max_health == kStumbleLine) return 0;
    return static_cast<float>(kBarFullWidth) * static_cast<float>(health - kStumbleLine) /
           static_cast<float>(max_health - kStumbleLine);
}

// The selected bar items over the attacker's anchor while it is above the
// stumble line; the fills sized to its health.
void update_silver_health_bar(Frames& frames) {
    ObjectList& items = frames.list(kHudItemList);
    const ObjectList& anchors = frames.list(kDemoList);
    const auto above_line = [](const FrameObject& npc) { return value(npc, kNpcHealth) > kStumbleLine; };
    if (narrow(frames, kNpcList, above_line, [] {})) {
        int k = 0;
        each_selected(items, [&](Sprite& item) {
            const FrameObject& anchor = *nth_instance_round(anchors, k++);
            item.set_position(round_half_up(anchor.exact_x - kBarLeft), round_half_up(anchor.exact_y - kBarAbove));
        });
    }
    narrow(frames, kHudItemList, is_attacker_fill, [&] {
        int d = 0;
        each_selected(items, [&](Sprite& fill) {
            const FrameObject& npc = nth_selected(frames, kNpcList, d++);
            set_width(fill, attacker_fill_width(value(npc, kNpcHealth), value(npc, kNpcMaxHealth)));
            fill.set_position(fill.exact_x + kFillX, fill.exact_y + kFillY);
            tint_with(fill, kBarPale);
        });
    });
    if (working(frames).number(kCreatureActive) == 0) each_selected(items, [](Sprite& item) { park(item, kParkedBarY); });
}

void flash_silver_health_bar(Frames& frames) {
    each_instance(frames, kHudItemList, [](Sprite& item) {
        if (is_attacker_fill(item)) tint_with(item, Color{255, 255, static_cast<std::uint8_t>(random(256)), 255});
    });
}

void flash_hurt_silver(Frames& frames) {
    narrow(frames, kNpcList, in_hurt_window, [&] {
        each_instance(frames, kSilverList, [](Sprite& picture) { tint_with(picture, kHurtRed); });
        each_instance(frames, kDemoList, [](Sprite& anchor) { set_value(anchor, kDemoShake, kAttackerHurtShake); });
        flash_silver_health_bar(frames);
    });
}

// The attacker's part (selected): parked before the fight opens; its bar.
void run_silver_npc_part_steps(Frames& frames) {
    if (working(frames).number(kCreatureActive) == 0) {
        each_selected(frames.list(kNpcList), [](Sprite& npc) { park(npc, kParkedBarY); });
    }
    narrow(frames, kHudItemList, is_attacker_bar, [&] {
        each_selected(frames.list(kHudItemList), [](Sprite& item) { park(item, kParkedBarY); });
        update_silver_health_bar(frames);
    });
    each_instance(frames, kSilverList, [](Sprite& picture) { tint_with(picture, kWhite); });
    flash_hurt_silver(frames);
}

// While a selected NPC is hurt the selected parts flash red and shake.
void flash_hurt_creature_part(Frames& frames) {
    if (!narrow(frames, kNpcList, in_hurt_window, [] {})) return;
    each_selected(frames.list(kPartList), [](Sprite& part) {
        tint_with(part, kHurtRed);
        part.set_angle(static_cast<float>(part.get_angle() - kHurtShakeHalf + random(kHurtShakeRange)));
    });
}

// The NPC (selected) put on the middle of the k-th selected part's box,
// dropped by `drop`.
void centre_on_selected_parts(Frames& frames, double drop) {
    int k = 0;
    each_selected(frames.list(kNpcList), [&](Sprite& npc) {
        const FrameObject& part = nth_selected(frames, kPartList, k++);
        const float x = static_cast<float>(part.get_box_edge(0) + part.get_box_edge(2)) * 0.5f;
        const float y = static_cast<float>(part.get_box_edge(1) + part.get_box_edge(3)) * 0.5f;
        npc.set_position(x, y + drop);
    });
}

// A lit core (selected) that has cooled down bursts: a flash and a mark
// over the body, and a sound.
void burst_lit_core(Frames& frames) {
    const auto cooled = value_equals(kNpcVariable, 0);
    narrow(frames, kNpcList, cooled, [&] {
        each_selected(frames.list(kNpcList), [](Sprite& core) { set_value(core, kNpcVariable, kLightCooldown); });
        const FrameObject& body = *frames.list(kPartList).first_selected();
        call_spawn_effects_all_object69_npc(frames, "Text", body.exact_x, body.exact_y, kCoreBurst);
        spawn_placed_mark(frames, body.exact_x, body.exact_y - kCoreBurstAbove, kCoreBurstMarkFrame);
        call_play_sound_all_object69_npc(frames, kCoreBurstSound, 2.0, frames.list(kNpcList).first_selected()->exact_x,
                                         -5);
    });
}

// The core (selected, with the bodies selected).
void run_core_steps(Frames& frames) {
    const Store w = working(frames);
    if (w.number(kCreatureActive) == kCreatureFrenzy) {
        narrow(frames, kPartList, value_equals(kCreatureAngle, kFloor), [&] {
            const double ahead = w.number(kCreatureDir) * kCoreAhead;
            int k = 0;
            each_selected(frames.list(kNpcList), [&](Sprite& core) {
                const FrameObject& body = nth_selected(frames, kPartList, k++);
                const float middle = static_cast<float>(body.get_box_edge(1) + body.get_box_edge(3)) * 0.5f;
                core.set_position(static_cast<float>(body.exact_x + ahead),
                                  middle + core.get_scaled_height() * 0.5f);
            });
        });
    }
    narrow(frames, kNpcList, value_equals(kNpcLight, kCoreLit), [&] {
        each_selected(frames.list(kNpcList), [](Sprite& core) { set_string(core, kNpcStrWeaknesses, kCoreOpen); });
        burst_lit_core(frames);
    });
    narrow_each(frames, kNpcList, [](const FrameObject& core) { return value(core, kNpcLight) != kCoreLit; },
                [](Sprite& core) { add_value(core, kNpcVariable, -sixtieths()); });
    narrow_each(frames, kNpcList, [](const FrameObject& core) { return value(core, kNpcVariable) < 0; },
                [](Sprite& core) { set_value(core, kNpcVariable, 0); });
    each_selected(frames.list(kPartList), [](Sprite& body) { tint_with(body, kWhite); });
    flash_hurt_creature_part(frames);
}

}  // namespace creature_npc_parts_cpp

void update_silver_npc_part(Frames& frames) {
    using namespace creature_npc_parts_cpp;
    narrow(frames, kNpcList, npc_of_type(kCreatureAttackerPart), [&] {
        each_instance(frames, kDemoList, [](Sprite& anchor) { set_value(anchor, kDemoShake, 0); });
        const ObjectList& anchors = frames.list(kDemoList);
        int i = 0;
        each_selected(frames.list(kNpcList), [&](Sprite& npc) {
            const FrameObject& anchor = *nth_instance_round(anchors, i++);
            set_value(npc, kNpcX, anchor.exact_x);
            set_value(npc, kNpcY, anchor.exact_y);
            npc.set_position(round_half_up(value(npc, kNpcX)), round_half_up(value(npc, kNpcY)));
        });
        run_silver_npc_part_steps(frames);
    });
}

void shrink_contact_box(Frames& frames) {
    using namespace creature_npc_parts_cpp;
    narrow(frames, kNpcList, npc_of_type(kCreatureContactBox), [&] {
        narrow(frames, kPartList, is_creature_part(kCreatureBody), [&] {
            centre_on_selected_parts(frames, 0);
            if (working(frames).number(kCreatureActive) != kCreatureFrenzy) return;
            each_selected(frames.list(kNpcList), [](Sprite& box) {
                set_string(box, kNpcStrWeaknesses, kContactBoxFrenzy);
                set_value(box, kNpcWidth, kContactBoxFrenzySize);
                set_value(box, kNpcHeight, kContactBoxFrenzySize);
                set_width(box, kContactBoxFrenzySize);
                set_height(box, kContactBoxFrenzySize);
            });
        });
    });
}

void place_part10_npc_part(Frames& frames) {
    using namespace creature_npc_parts_cpp;
    narrow(frames, kNpcList, npc_of_type(kCreaturePart10Npc), [&] {
        if (!any_part(frames, kCreaturePart10)) return;
        each_selected(frames.list(kNpcList), [](Sprite& npc) { park(npc, kParkedY); });
        narrow(frames, kPartList, is_creature_part(kCreaturePart10), [&] {
            flash_hurt_creature_part(frames);
            if (working(frames).number(kCreatureHurtable) == 1) centre_on_selected_parts(frames, kPart10Drop);
        });
    });
}

void place_core(Frames& frames) {
    using namespace creature_npc_parts_cpp;
    narrow(frames, kNpcList, npc_of_type(kCreatureCore), [&] {
        if (!any_part(frames, kCreatureBody)) return;
        each_selected(frames.list(kNpcList), [](Sprite& core) {
            park(core, kParkedY);
            set_string(core, kNpcStrWeaknesses, kWeaknessesDeflectAll);
        });
        narrow(frames, kPartList, is_creature_part(kCreatureBody), [&] { run_core_steps(frames); });
    });
}

void update_creature_boss_bar(Frames& frames) {
    using namespace creature_npc_parts_cpp;
    for (double type : {kCreaturePart10Npc, kCreatureCore}) {
        const Sprite* part = first_instance_where(frames, kNpcList, npc_of_type(type));
        if (part == nullptr) continue;
        const double max_health = value(*part, kNpcMaxHealth);
        add_global(frames, kGlobalCounter, std::clamp(value(*part, kNpcHealth), 0.0, std::max(max_health, 0.0)));
        add_global(frames, kGlobalScratch3, max_health);
    }
    const Store w = working(frames);
    if (!w.has(kBossMax)) w.insert(kBossMax, global(frames, kGlobalScratch3));
    each_selected(frames.list(kHudItemList), [&](Sprite& item) {
        set_value(item, kBossBarHealth, global(frames, kGlobalCounter));
        set_value(item, kBossBarMaxHealth, w.number(kBossMax));
    });
}
