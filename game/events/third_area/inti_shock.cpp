// The Inti fight's shock: the boss's opening. While it runs the controller
// flickers, sparks fly off the carrier and the shock effect slides out of
// the body part; a hit is taken only while that effect exists. A shock
// ends after 20 seconds (80 units before the fight has started), or the
// moment the carrier is home again after leaving it.
#include <string>

#include "game/definitions/values/n_controller.h"
#include "game/definitions/values/object219.h"
#include "game/definitions/values/object69.h"
#include "game/events/level/call_thunks.h"
#include "game/events/third_area/inti_fight.h"
#include "game/events/third_area/third_area.h"
#include "game/events/vocabulary/vocabulary.h"

namespace inti_shock_cpp {

using namespace inti;

// The shock's clock: its first tick, the early end before the fight has
// started, the hold while "keeptheshock" is present, and the timeout.
constexpr double kShockStart = 1;
constexpr double kIntroShockEnd = 80;
constexpr double kShockHeld = 1100;
constexpr double kShockTimeout = 1200;
// The controller flashes light blue from 10 to 13 of its 13-unit cycle, over
// the parts of kinds 8 to 11; its colour is a random one each tick.
constexpr double kFlashFrom = 10;
constexpr double kFlashCycle = 13;
constexpr Color kFlashBlue{87, 201, 255, 255};
constexpr int kColourDraw = 16777;
constexpr int kColourScale = 1000;
// The shock effect: it shows frame 104, blinks to 106 from 21 to 24 and is
// grey from 24 to 27 of its 47-unit cycle, and eases from 128 pixels off
// the body part toward 24, closing ten times the gap a second.
constexpr int kShockFrame = 104;
constexpr int kShockBlinkFrame = 106;
constexpr double kBlinkFrom = 21;
constexpr double kGreyFrom = 24;
constexpr double kCycleEnd = 27;
constexpr double kCycleLength = 47;
constexpr Color kShockGrey{102, 102, 102, 255};
constexpr double kShockStartDistance = -128;
constexpr double kShockRestDistance = 24;
constexpr double kShockEasing = 10;
// The sparks: frames 68 to 70 of the effects at a quarter turn, within the
// carrier's image.
constexpr int kSparkFrame = 68;
constexpr int kSparkFrames = 3;
constexpr int kSparkQuarters = 4;
// The tile that a shock lit goes back to frame 1 and puffs 10 pixels under
// its top.
constexpr int kLitTileFrame = 2;
constexpr double kTilePuffDrop = 10;
constexpr double kShockShake = 30;
constexpr double kShockShakeStrength = 25;
// The sides of the shock: a random one, unless "inti_hp" fixes it.
constexpr double kSideCount = 2;
struct SideByDamage {
    double damage;
    double side;
};
constexpr SideByDamage kSidesByDamage[] = {{0, 2}, {100, 1}, {200, 2}, {300, 1}};

bool is_lit_part(const FrameObject& part) {
    const double kind = value(part, kPartKind);
    return kind >= kIntiLeftArm && kind <= kIntiHub;
}
bool is_lit_tile(const Sprite& tile) { return tile.is_animation("5") && tile.get_frame() == kLitTileFrame; }

void start_shock(Frames& frames) {
    const FrameObject& controller = *frames.list(kBossControllerList).first_instance();
    call_spawn_randoms(
        frames, kFrontLayerName, controller.exact_x, controller.exact_y,
        "#Type,5,#Value2,10,#Value6,1.5,#Value3,0,#Value4,600,#Value5,224,#DamageType,1,!String,Blue Puff");
    call_spawn_randoms(frames, kFrontLayerName, controller.exact_x, controller.exact_y,
                       "#Type,5,#Value2,10,#Value6,1.5,#Value3,-180,#Value4,600,#Value5,224,#DamageType,1,!String,Blue "
                       "Puff");
    shake_camera(frames, kShockShake, kShockShakeStrength);
    const double damage = working(frames).number(kIntiHp);
    each_part_where(frames, is_body_part, [&](Sprite& b) {
        set_value(b, kIntiValue17, 1 + random(static_cast<int>(kSideCount)));
        for (const SideByDamage& fixed : kSidesByDamage) {
            if (damage == fixed.damage) set_value(b, kIntiValue17, fixed.side);
        }
    });
    Sprite* body = first_instance_where(frames, kPartList, is_body_part);
    if (body == nullptr || working(frames).number(kIntiStart) != kFightRunning) return;
    Sprite& effect = spawn_at(frames, create_Effects, -200, 0, kLayerFront);
    effect.force_frame(kShockFrame);
    set_value(effect, kEffectsType, kIntiShockEffect);
    set_value(effect, kEffectsVariable, kShockStartDistance);
    effect.move_front(*body);
    set_value(effect, kEffectsVariable3, effect.get_frame());
}

void end_shock(Frames& frames, bool timed_out) {
    each_part_where(frames, is_lit_part, [](Sprite& p) { tint_with(p, Color::white()); });
    select_where(frames, kTileList, is_lit_tile, [&] {
        ObjectList& tiles = frames.list(kTileList);
        each_selected(tiles, [](Sprite& t) { t.force_frame(1); });
        const FrameObject& tile = *tiles.first_selected();
        call_spawn_effects_all_object219(
            frames, kFrontLayerName, box_centre_x(tile), tile.get_box_edge(1) + kTilePuffDrop,
            "#Opacity,200,#SubOpacity,1600,#Resize,1250,AnimFrame,7,Width*,0.5,Height*,0.5");
    });
    if (timed_out) destroy_markers(frames);
}

void spark(Frames& frames) {
    const Sprite* carrier = first_carrier(frames);
    if (carrier == nullptr || !every(frames, LevelTimer::kIntiShockSparks, 0.08)) return;
    const int w = carrier->get_image_width();
    const int h = carrier->get_image_height();
    const int quarter = random(kSparkQuarters);
    const int frame = kSparkFrame + random(kSparkFrames);
    const double y = carrier->exact_y - h / 2.0 + random(h);
    const double x = carrier->exact_x - w / 2.0 + random(w);
    call_spawn_effects_all_object69(frames, kFrontLayerName, x, y,
                                    "AnimFrame," + int_to_string(frame) + ",#Opacity,200,#SubOpacity,1600,Angle," +
                                        int_to_string(quarter * 90) + ",Width*,1.5,Height*,1.5");
}

void run_shock(Frames& frames) {
    Store w = working(frames);
    if (w.number(kIntiShock) == kShockStart) start_shock(frames);
    w.add(kIntiShock, sixtieths());
    each_part_where(frames, is_lit_part, [](Sprite& p) { tint_with(p, Color::white()); });
    if (first_instance_where(frames, kBossControllerList,
                             [](const Sprite& c) { return value(c, kIntiControllerFlash) >= kFlashFrom; })) {
        each_part_where(frames, is_lit_part, [](Sprite& p) { tint_with(p, kFlashBlue); });
    }
    each_instance(frames, kBossControllerList, [](Sprite& c) {
        if (value(c, kIntiControllerFlash) >= kFlashCycle) add_value(c, kIntiControllerFlash, -kFlashCycle);
    });
    if (w.number(kIntiShock2) == 0 && w.number(kIntiShock) >= kIntroShockEnd && w.number(kIntiStart) != kFightRunning) {
        w.set(kIntiShock, kShockTimeout);
    }
    if (w.number(kIntiShock2) == 0 && w.number(kIntiShock) >= kShockTimeout) {
        w.set(kIntiShock2, 0);
        w.set(kIntiShock, 0);
        end_shock(frames, true);
    }
    if (w.has(kKeepTheShock) && w.number(kIntiShock2) == 0 && w.number(kIntiShock) >= kShockHeld) {
        w.set(kIntiShock, kShockHeld);
    }
    // Once the carrier has left home during the shock, its return ends it.
    if (w.number(kIntiShock2) == 1 && w.number(kIntiInMiddle) == 1) {
        w.set(kIntiShock2, 0);
        w.set(kIntiShock, 0);
        end_shock(frames, false);
    }
    if (w.number(kIntiShock2) == 0 && w.number(kIntiInMiddle) != 1) w.add(kIntiShock2, 1);
    spark(frames);
}

void update_shock_effects(Frames& frames) {
    ObjectList& effects = frames.list(kEffectsList);
    select_where(frames, kEffectsList, is_shock_effect, [&] {
        each_selected(effects, [](Sprite& e) {
            add_value(e, kEffectsVariable2, sixtieths());
            tint_with(e, Color::white());
            e.force_frame(double_to_int(value(e, kEffectsVariable3)));
        });
        each_selected(effects, [](Sprite& e) {
            const double blink = value(e, kEffectsVariable2);
            if (blink >= kBlinkFrom && blink < kGreyFrom) e.force_frame(kShockBlinkFrame);
        });
        each_selected(effects, [](Sprite& e) {
            if (value(e, kEffectsVariable2) >= kGreyFrom) tint_with(e, kShockGrey);
        });
        each_selected(effects, [](Sprite& e) {
            if (value(e, kEffectsVariable2) >= kCycleEnd) add_value(e, kEffectsVariable2, -kCycleLength);
        });
        select_where(
            frames, kPartList, [](const Sprite& b) { return is_body_part(b) && value(b, kIntiValue17) > 0; },
            [&] {
                each_selected_pair(effects, frames.list(kPartList), [](Sprite& e, Sprite& b) {
                    const double reach = value(e, kEffectsVariable);
                    const double angle = b.get_angle() + 90.0;
                    e.set_position(b.exact_x + cos_degrees(angle) * reach, b.exact_y + sin_degrees(angle) * reach);
                });
                each_selected(effects, [](Sprite& e) {
                    const double reach = value(e, kEffectsVariable);
                    if (reach < kShockRestDistance) {
                        add_value(e, kEffectsVariable, (kShockRestDistance - reach) * kShockEasing * frame_delta);
                    }
                });
            });
        if (first_instance_where(frames, kPartList,
                                 [](const Sprite& b) { return is_body_part(b) && value(b, kIntiValue17) <= 0; })) {
            each_selected(effects, [](Sprite& e) { e.destroy(); });
        }
    });
}

}  // namespace inti_shock_cpp

void update_inti_shock(Frames& frames) {
    using namespace inti_shock_cpp;
    Store w = working(frames);
    if (w.number(kIntiShock) == 0) {
        w.set(kIntiShock2, 0);
        each_instance(frames, kBossControllerList, [](Sprite& c) { tint_with(c, Color::white()); });
        each_part_where(frames, is_body_part, [](Sprite& b) { set_value(b, kIntiValue17, 0); });
    }
    if (w.number(kIntiShock) >= 1) {
        each_instance(frames, kBossControllerList, [](Sprite& c) { add_value(c, kIntiControllerFlash, sixtieths()); });
        each_instance(frames, kBossControllerList, [](Sprite& c) {
            const int colour = random(kColourDraw) * kColourScale;
            c.blend_color.set(colour & 255, (colour >> 8) & 255, (colour >> 16) & 255, c.blend_color.a);
        });
        run_shock(frames);
    }
    update_shock_effects(frames);
}
