// The aftermath of the third fight with Black in the house rain room: the
// requests of the room's scene answered while Black's body lies in the
// rain, the blue goo of the alien controllers that grow on it, and the
// Mother Tree that grows out of it, sinks into the ground and goes. Every
// phase starts when the scene inserts its key and ends with that key.
//
// Black (the first N_Black2) anchors it all. Its goo drops are "Blue Goo"
// effects flying from their start ("variable", "variable2") to their end
// ("variable3", "variable4") as their flight ("variable5") goes from 0 to 1.
// Its alien controllers keep their offset from Black in "variable" and
// "variable2", their pulse angle in "variable3", their grow-in scale in
// "variable4" and, in "variable7", whether they have sprayed yet.
#include <string>
#include <utility>

#include "game/definitions/creators.h"
#include "game/definitions/values/demo.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/n_black2.h"
#include "game/definitions/values/n_royal.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object235.h"
#include "game/definitions/values/object246.h"
#include "game/definitions/values/object88.h"
#include "game/events/cutscenes/cutscenes.h"
#include "game/events/level/call_thunks.h"
#include "game/events/mechanics/mechanics.h"
#include "game/events/player_movement/player_helpers.h"
#include "game/events/story_opening/black_rain_room.h"
#include "game/events/story_opening/story_opening.h"
#include "game/events/vocabulary/story_steps.h"

namespace black_aftermath_cpp {

using namespace story_steps;

constexpr double kRoyalActor = 1;
constexpr double kBlackActor = 2;

// The body is held on this frame of its hurt pose.
constexpr const char* kHurtAnimation = "Fury Hurt";
constexpr int kHurtHoldFrame = 10;

// Bubbles stand this far above their speaker.
constexpr double kBubbleRise = 160;

constexpr const char* kBlueGoo = "Blue Goo";
constexpr const char* kAlienController = "Alien Controller";
constexpr const char* kMotherTree = "Mother Tree";

// "bluegoo1" is the gap between drops in ticks: it falls by 5 a second to
// below 4, then stays at 3. "bluegoo2" counts 60 a second toward the next.
constexpr double kGapFall = 5;
constexpr double kGapFloor = 4;
constexpr double kGapHeld = 3;
constexpr double kGooClockRate = 60;
// A drop's flight takes a ninth of a second.
constexpr double kFlightRate = 9;
constexpr int kGooSoundChannel = 46;

// The controllers on Black: 480 degrees of pulse a second, grown in within
// a fifth of a second.
constexpr double kOnBlack = -1;
constexpr double kPulseRate = 480;
constexpr double kPulseSize = 6;
constexpr double kGrowInRate = 5;
constexpr int kSprayCount = 4;

// The tree sinks "treeee" pixels a second, faster as that grows by 200 a
// second, and goes at 1000.
constexpr double kSinkGrowth = 200;
constexpr double kSinkEnd = 1000;
constexpr double kTiltShare = 0.4;
constexpr int kBurstPairs = 30;
constexpr int kTreeAnchorFrame = 62;

constexpr double kVolumeDb = -5;

bool plays_blue_goo(const Sprite& e) { return e.is_animation(kBlueGoo); }
// A drop flies by its flight alone; the splashes of the same look move by
// their own speed and are left to it.
bool flies(const Sprite& e) { return plays_blue_goo(e) && value(e, kEffectsMoveSpeed) == 0; }
bool is_alien_controller(const Sprite& e) { return e.is_animation(kAlienController); }
bool on_black(const Sprite& e) { return is_alien_controller(e) && value(e, kEffectsVariable6) == kOnBlack; }
bool is_tree_effect(const Sprite& e) {
    const double type = value(e, kEffectsType);
    return type == kMotherTreeRootEffect || type == kMotherTreePieceEffect;
}
bool is_tree_anchor(const Sprite& o) { return value(o, kObject162Kind) == kKindGoopPlant; }

const Sprite& black(Frames& frames) { return first_sprite(frames, kBlack2List); }

// fn(a, b) for each instance a of `firsts` for which keep(a) holds, with
// the instance of `seconds` in the same place, counting round that list.
template <typename Keep, typename Fn>
void pair_with(Frames& frames, int firsts, Keep&& keep, int seconds, Fn&& fn) {
    select_where(frames, firsts, std::forward<Keep>(keep), [&] {
        SelectionScope scope(frames.selection_stack, frames.list(seconds));
        each_selected_pair(frames.list(firsts), frames.list(seconds).select_all(), fn);
    });
}

void link_aftermath_actors(Frames& frames) {
    const Sprite& royal = first_sprite(frames, kRoyalList);
    Sprite& actor = spawn_at(frames, create_Demo, royal.get_x(), royal.get_y(), kLayerCollisions);
    set_value(actor, kDemoId, kRoyalActor);
    set_value(actor, kDemoDirection, sign_of(royal.get_scaled_width()));
    set_value(actor, kDemoUid, royal.get_fixed_value());
    each_actor_paired(frames, kBlackActor, kBlack2List, [](Sprite& a, const Sprite& body) {
        set_value(a, kDemoUid, body.get_fixed_value());
        set_value(a, kDemoDirection, sign_of(body.get_scaled_width()));
    });
}

void slide_black_actors(Frames& frames) {
    const double speed = working(frames).number(kBlackMove);
    each_actor(frames, kBlackActor, [&](Sprite& a) {
        a.set_x(a.exact_x + double_to_int(speed * frame_delta * value(a, kDemoDirection)));
    });
}

void follow_speakers(Frames& frames) {
    const Sprite& reference = reference_object(frames);
    for (const auto& [speaker, list] : {std::pair{kRoyalActor, kRoyalList}, std::pair{kBlackActor, kBlack2List}}) {
        pair_with(frames, kTextList, value_equals(kTextSpeaker, speaker), list, [&](Sprite& bubble, const Sprite& s) {
            const float half = static_cast<float>(value(bubble, kTextWidest)) * 0.5f;
            set_value(bubble, kTextViewX, s.get_x() - half - reference.get_x());
            set_value(bubble, kTextViewY, s.get_y() - kBubbleRise - reference.get_y());
        });
    }
}

// The look of blue goo thrown up: "#Gravity" and "#MoveDir" drawn afresh.
std::string blue_goo_splash() {
    const int side = random(2) * 2 - 1;
    const int gravity = side * (100 + random(400));
    const int direction = -400 - random(400);
    return "Animation,Blue Goo,#Death,70,#Angle,1500,#MoveSpeed,-1500,#Gravity," + std::to_string(gravity) +
           ",#MoveDir," + std::to_string(direction);
}

void drop_blue_goo(Frames& frames) {
    const double bx = black(frames).get_x();
    const double by = black(frames).get_y();
    const int across = random(425);
    const int down = random(24);
    Sprite& drop = spawn_at(frames, create_Effects, bx - 212 + across, by + 32 + down, kLayerSprites);
    drop.set_animation(kBlueGoo);
    set_value(drop, kEffectsVariable, drop.get_x());
    set_value(drop, kEffectsVariable2, drop.get_y());
    const int to_x = random(41);
    const int to_y = random(80);
    set_value(drop, kEffectsVariable3, bx - 20 + to_x);
    set_value(drop, kEffectsVariable4, by - to_y);
    drop.set_angle(static_cast<float>(random(4) * 90));
    const float ratio = static_cast<float>(180 + random(21)) / 100.0f;
    call_play_sound_on_channel(frames, 28, ratio, bx, kVolumeDb, kGooSoundChannel);
}

void spawn_blue_goo(Frames& frames) {
    Store w = working(frames);
    if (w.number(kBlueGooGap) < kGapFloor) w.set(kBlueGooGap, kGapHeld);
    if (w.number(kBlueGooClock) >= 0) {
        drop_blue_goo(frames);
        const int late = random(2);
        w.subtract(kBlueGooClock, w.number(kBlueGooGap) + late);
    }
    if (w.has(kBlueGooGone)) {
        w.remove(kBlueGooGap);
        w.remove(kBlueGooClock);
        w.remove(kBlueGooGone);
    }
}

// Drops in flight go on to their end whether or not more come.
void fly_blue_goo(Frames& frames) {
    each_instance(frames, kEffectsList, [](Sprite& drop) {
        if (!flies(drop)) return;
        const double t = value(drop, kEffectsVariable5);
        const double sx = value(drop, kEffectsVariable);
        const double sy = value(drop, kEffectsVariable2);
        drop.set_position(sx + (value(drop, kEffectsVariable3) - sx) * t, sy + (value(drop, kEffectsVariable4) - sy) * t);
        add_value(drop, kEffectsVariable5, frame_delta * kFlightRate);
        if (value(drop, kEffectsVariable5) > 1) set_value(drop, kEffectsVariable5, 1);
    });
}

void spray_blue_goo(Frames& frames, double x, double y) {
    for (int i = 0; i < kSprayCount; ++i) call_spawn_effects_all_effects(frames, kFrontLayerName, x, y, blue_goo_splash());
}

// The caller has selected the controllers on Black.
void pulse_alien_controllers(Frames& frames) {
    ObjectList& controllers = frames.list(kEffectsList);
    narrow(frames, kEffectsList, value_equals(kEffectsVariable7, 0), [&] {
        each_selected(controllers, [](Sprite& c) { set_value(c, kEffectsVariable7, 1); });
        const FrameObject& first = *controllers.first_selected();
        const double x = first.exact_x;
        const double y = first.exact_y;
        call_play_sound_all_effects(frames, 112, 2.5, black(frames).get_x(), kVolumeDb);
        spray_blue_goo(frames, x, y);
    });
    each_selected(controllers, [](Sprite& c) {
        const double angle = value(c, kEffectsVariable3);
        const double grown = value(c, kEffectsVariable4);
        set_width(c, (c.get_image_width() * 2 + sin_degrees(angle) * kPulseSize) * grown);
        set_height(c, (c.get_image_height() * 2 + sin_degrees(angle + 90) * kPulseSize) * grown);
        add_value(c, kEffectsVariable4, frame_delta * kGrowInRate);
        if (value(c, kEffectsVariable4) > 1) set_value(c, kEffectsVariable4, 1);
    });
}

void ride_alien_controllers(Frames& frames) {
    select_where(frames, kEffectsList, on_black, [&] {
        ObjectList& controllers = frames.list(kEffectsList);
        {
            SelectionScope bodies(frames.selection_stack, frames.list(kBlack2List));
            each_selected_pair(controllers, frames.list(kBlack2List).select_all(), [](Sprite& c, const Sprite& body) {
                c.set_position(body.get_x() + value(c, kEffectsVariable), body.get_y() + value(c, kEffectsVariable2));
            });
        }
        each_selected(controllers, [](Sprite& c) { add_value(c, kEffectsVariable3, frame_delta * kPulseRate); });
        pulse_alien_controllers(frames);
    });
}

void grow_mother_tree(Frames& frames) {
    each_instance(frames, kEffectsList, [](Sprite& c) {
        if (on_black(c)) c.move_to_back();
    });
    add_global(frames, kGlobalIdCounter, 1);
    const double id = global(frames, kGlobalIdCounter);
    const double x = black(frames).get_x() - 120;
    const double y = black(frames).get_y() + 16;
    Sprite& root = spawn_at(frames, create_Effects, x, y, kLayerSprites);
    set_value(root, kEffectsType, kMotherTreeRootEffect);
    set_value(root, kEffectsVariable, id);
    root.set_animation(kMotherTree);
    root.force_frame(1);
    set_width(root, root.get_image_width() * 0.5);
    set_height(root, root.get_image_height() * 0.5);
    Sprite& anchor = spawn_at(frames, create_object_162, x, y, kLayerSprites);
    set_value(anchor, kObject162Kind, kKindGoopPlant);
    set_value(anchor, kObject162HidesTreeTop, 1);
    set_value(anchor, kObject162Setup, kSetupNumbered);
    set_value(anchor, kObject162Id, id);
    anchor.force_frame(kTreeAnchorFrame);
    each_instance(frames, kBlack2List, [](Sprite& body) { body.set_visible(false); });
    destroy_where(frames, kEffectsList,
                  [](const Sprite& e) { return plays_blue_goo(e) || value(e, kEffectsType) == kFuryPunchEffect; });
}

void burst_mother_tree(Frames& frames) {
    const double bx = black(frames).get_x();
    const double by = black(frames).get_y();
    for (int i = 0; i < kBurstPairs; ++i) {
        const int across = random(400);
        call_spawn_effects(frames, kSpritesLayerName, bx - 120 + across, by, blue_goo_splash());
        const int chip_x = random(400);
        const int chip_y = random(32);
        Sprite& chip = spawn_at(frames, create_Effects, bx - 120 + chip_x, by + 16 - chip_y, kLayerFront);
        chip.set_animation("Default2");
        chip.force_frame(63);
        const int side = random(2) * 2 - 1;
        set_value(chip, kEffectsMoveDir, side * (200 + random(800)));
        set_value(chip, kEffectsMoveSpeed, -1000);
        set_value(chip, kEffectsGravity, -300 - random(500));
        set_value(chip, kEffectsResize, -15 - random(5));
    }
}

void sink_tree_parts(Frames& frames, double dy) {
    each_instance(frames, kObject162List, [&](Sprite& o) {
        if (is_tree_anchor(o)) o.set_y(o.exact_y + dy);
    });
    each_instance(frames, kEffectsList, [&](Sprite& e) {
        if (is_tree_effect(e)) e.set_y(e.exact_y + dy);
    });
}

void remove_mother_tree(Frames& frames) {
    destroy_where(frames, kEffectsList, [](const Sprite& e) { return is_tree_effect(e) || is_alien_controller(e); });
    destroy_where(frames, kObject162List, is_tree_anchor);
}

void sink_mother_tree(Frames& frames) {
    if (once(frames, LevelMarker::kMotherTreeBurst, true)) burst_mother_tree(frames);
    Store w = working(frames);
    const double dy = w.number(kSinkMotherTree) * frame_delta;
    each_instance(frames, kObject162List, [&](Sprite& o) {
        if (is_tree_anchor(o)) add_value(o, kObject162BaseAngle, dy * kTiltShare);
    });
    bool sinking = false;
    each_actor(frames, kBlackActor, [&](Sprite& a) {
        a.set_y(a.exact_y + dy);
        sinking = true;
    });
    if (sinking) sink_tree_parts(frames, dy);
    if (w.number(kSinkMotherTree) >= kSinkEnd) {
        w.remove(kSinkMotherTree);
        remove_mother_tree(frames);
    }
}

void remove_left_fight_wall(Frames& frames) {
    destroy_where(frames, kSolidBlockList, [](const Sprite& wall) {
        return value(wall, kSolidBlockTag) == kSolidBlockPoundFloor &&
               value(wall, kSolidBlockFightWallSide) == kSolidBlockLeftFightWall;
    });
}

void clear_aftermath_objects(Frames& frames) {
    remove_mother_tree(frames);
    destroy_where(frames, kEffectsList, plays_blue_goo);
}

}  // namespace black_aftermath_cpp

void run_black_aftermath(Frames& frames) {
    using namespace black_aftermath_cpp;
    Store w = working(frames);
    if (w.has(kBlackBodyDead) && w.number(kBlackBodyDead) == 0) {
        call_start_cutscene_with_option(frames, 2, 0);
        w.insert(kDarkening, 0);
        w.add(kBlackBodyDead, 1);
        link_aftermath_actors(frames);
    }
    destroy_where(frames, kMarkerList, [](const Sprite& m) { return value(m, kMarkerKind) == kMarkerKindMoon; });
    each_instance(frames, kBlack2List, [](Sprite& body) {
        if (body.is_animation(kHurtAnimation) && body.get_frame() > kHurtHoldFrame) body.force_frame(kHurtHoldFrame);
    });
    if (w.has(kBlackMove) && w.number(kBlackMove) != 0) slide_black_actors(frames);
    black_rain_room::quake_while_dialogue_event(frames, kVolumeDb);
    follow_speakers(frames);
    if (w.has(kBlueGooGap)) {
        w.subtract(kBlueGooGap, frame_delta * kGapFall);
        w.add(kBlueGooClock, frame_delta * kGooClockRate);
        spawn_blue_goo(frames);
    }
    fly_blue_goo(frames);
    ride_alien_controllers(frames);
    if (w.has(kGrowMotherTree)) {
        w.remove(kGrowMotherTree);
        call_routine(frames, kResetObject88StatesAll);
        grow_mother_tree(frames);
    }
    if (w.has(kSinkMotherTree)) {
        w.add(kSinkMotherTree, frame_delta * kSinkGrowth);
        sink_mother_tree(frames);
    }
    if (w.has(kOpenLeftFightWall)) {
        w.remove(kOpenLeftFightWall);
        remove_left_fight_wall(frames);
    }
    if (w.has(kSkippedIt)) {
        w.remove(kSkippedIt);
        w.remove(kBlueGooGap);
        clear_aftermath_objects(frames);
    }
}
