// The routines of the first area that its enemies and its boss call: the
// walker turned upside down, the charger stunned, and the two steps of the
// boss's part rig.
#include <array>

#include "game/definitions/creators.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/n_controller.h"
#include "game/definitions/values/npc.h"
#include "game/definitions/values/object248.h"
#include "game/definitions/values/object5.h"
#include "game/definitions/values/object69.h"
#include "game/events/first_area/first_area.h"
#include "game/events/level/call_thunks.h"
#include "game/events/vocabulary/vocabulary.h"
#include "runtime/routine_parameters.h"

namespace area_routines_cpp {

using F = LevelFlag;

// The groups that enclose each routine, outermost first; every routine also
// needs "sh_blockrock" at 1.
struct Gate {
    // Room for the longest gate; a shorter one leaves the rest at the default value, and the count
    // keeps that from being tested as a flag.
    std::array<LevelFlag, 3> flags;
    int count;
};
constexpr Gate kAreaGate{{F::kLevelGroups, F::kGameplay}, 2};
constexpr Gate kChargerGate{{F::kLevelGroups, F::kGameplay, F::kBlockrockChargers}, 3};
constexpr Gate kBossGate{{F::kLevelGroups, F::kGameplay, F::kBlockrockBossFight}, 3};

// Every counted flag must be up, and the story value must be exactly 1; a higher stage closes the
// gate just as 0 does.
bool open(Frames& frames, const Gate& gate) {
    for (int i = 0; i < gate.count; ++i) {
        if (!flag(frames, gate.flags[static_cast<std::size_t>(i)])) return false;
    }
    return working(frames).number(kBlockrock) == 1.0;
}

constexpr const char* kUpsideDownWeaknesses = "1,1,1,1,1,1,100,1,0,1,1";
constexpr const char* kStunnedChargerWeaknesses = "1,1,1,1,1,1,60,1,1,1,1";
constexpr double kStarsAbove = 24;
constexpr int kDizzyFlashFrame = 12;

// The stars over an NPC, on the layer given, for its "id".
void show_stars(Frames& frames, const Sprite& npc, int layer) {
    // The height is taken off the NPC's y, then 24 more: an NPC at y 300 that is 40 high gets its
    // stars at 236.
    Sprite& stars =
        spawn_at(frames, create_Effects, npc.exact_x, npc.exact_y - npc.get_scaled_height() - kStarsAbove, layer);
    set_value(stars, kEffectsType, kEnemyStarsEffect);
    // For these stars the direction field carries the NPC's id, not an angle, so it must not be
    // changed as if it were a heading.
    set_value(stars, kEffectsMoveDir, value(npc, kNpcId));
    stars.set_animation("Stars");
}

// The instance a routine reads from a list: its first selected one, or its
// first one while nothing is selected; null for an empty list.
Sprite* the(Frames& frames, int list) { return static_cast<Sprite*>(frames.list(list).get_nth_selected(0)); }

// Works on the walker bodies and NPCs the caller has selected. The two loops change all of those,
// while the stars and the sound come once per call, for the first of each.
void turn_walkers_upside_down(Frames& frames) {
    NestedCallGuard guard(frames.params, 0);
    each_selected(frames.list(kWalkerBodyList), [](Sprite& body) {
        set_value(body, kWalkerBodyState, kWalkerUpsideDown);
        body.resume_animation();
        body.set_animation("Upside");
    });
    each_selected(frames.list(kNpcList), [](Sprite& npc) {
        set_value(npc, kNpcHardStomp, 0);
        set_value(npc, kNpcSpeed2, -400);
        set_string(npc, kNpcStrWeaknesses, kUpsideDownWeaknesses);
        set_value(npc, kNpcHurtful, 0);
        set_value(npc, kNpcMoving, 0);
        set_value(npc, kNpcStompable, kStompableYes);
    });
    Sprite* body = the(frames, kWalkerBodyList);
    Sprite* npc = the(frames, kNpcList);
    // The state changes above stand even if one of the lists is empty. Only the stars and the
    // sound need both: the stars sit over the NPC but on the body's layer, and the sound is placed
    // at the body's x.
    if (body == nullptr || npc == nullptr) return;
    show_stars(frames, *npc, layer_index_of(*body));
    call_play_sound_all_object248_npc(frames, 24, 2, body->exact_x, -3);
}

// Narrows the NPCs to chargers with health left, so a beaten one is not stunned. The charger
// bodies are not filtered here: their loops run on whatever selection the caller made.
void stun_chargers(Frames& frames) {
    narrow(
        frames, kNpcList,
        [](const Sprite& npc) { return value(npc, kNpcType) == kBlockrockCharger && value(npc, kNpcHealth) > 0; },
        [&] {
            each_selected(frames.list(kChargerBodyList), [](Sprite& body) {
                set_value(body, kChargerBodyState, kChargerStunned);
                // Back to 0, so that a charger stunned again counts its stun from the start.
                set_value(body, kChargerBodyTimer, 0);
            });
            each_selected(frames.list(kNpcList), [](Sprite& npc) { set_value(npc, kNpcSpeed2, -600); });
            Sprite& view = camera(frames);
            set_value(view, kScrollShake, 10);
            set_value(view, kScrollShakeVel, 20);
            // Used without a null test because narrow is counted on to run this block only when an
            // NPC matched. The body has no such condition, hence the stand-by layer for the stars
            // and x 0 for the sound.
            Sprite& npc = *the(frames, kNpcList);
            Sprite* body = the(frames, kChargerBodyList);
            show_stars(frames, npc, body != nullptr ? layer_index_of(*body) : kLayerSprites);
            call_play_sound(frames, 24, 2, body != nullptr ? body->exact_x : 0, -3);
            call_play_sound(frames, 29, 1.4, npc.exact_x, 0);
            each_selected(frames.list(kNpcList), [](Sprite& n) {
                set_value(n, kNpcHurtful, 0);
                set_string(n, kNpcStrWeaknesses, kStunnedChargerWeaknesses);
                set_value(n, kNpcStompable, kStompableYes);
            });
            each_selected(frames.list(kChargerBodyList), [](Sprite& b) { b.set_animation("Dizzy"); });
            // Half the height up puts the flash at the charger's middle: at y 300 and 80 high, it
            // appears at 260.
            Sprite& flash = spawn_at(frames, create_Effects, npc.exact_x, npc.exact_y - npc.get_scaled_height() * 0.5,
                                     kLayerSprites);
            flash.force_frame(kDizzyFlashFrame);
            set_value(flash, kEffectsSubOpacity, 400);
        });
}

void reset_boss_parts(Frames& frames) {
    each_selected(frames.list(kPartList), [](Sprite& part) {
        // Clears the pose by running through the value numbers, so the pose values must stay
        // numbered in one unbroken run; any other value numbered in between would be zeroed as
        // well.
        for (int k = kBossPartPoseFirst; k <= kBossPartPoseLast; ++k) set_value(part, k, 0);
        // Only the body's height goes back home; its x stays where the boss has moved to.
        if (value(part, kBossPartNumber) == kBossPartBody) part.set_position(part.exact_x, value(part, kBossPartHomeY));
        if (in_range(value(part, kBossPartNumber), kBossPartLeftLowerLimb, kBossPartRightLowerLimb)) {
            set_value(part, kBossPartHoldsHome, 0);
        }
    });
}

// The part's own rotations, in the order each definition adds them.
double turned(const FrameObject& part, const FrameObject& controller) {
    // With rotations of 10, 20 and -5, an attach angle of 90 gives 115, and the marker for no
    // angle gives 25. The order of adding differs between the two cases and can change the last
    // bits of a floating-point sum, so keep it.
    const double attach = value(controller, kBossControllerAttachAngle);
    if (attach == kNoAttachAngle) {
        return value(part, kBossPartRotation2) + value(part, kBossPartRotation1) + value(part, kBossPartRotation3);
    }
    return attach + value(part, kBossPartRotation1) + value(part, kBossPartRotation2) +
           value(part, kBossPartRotation3);
}

// Attaches one part per call: the one whose number is in the global counter, at the place and
// angle held by the controller. Each success moves the counter on by one, so the caller sets the
// first number and then calls once per part, filling in the controller before each call.
void attach_boss_part(Frames& frames) {
    const double number = global(frames, kGlobalCounter);
    ObjectList& controllers = frames.list(kBossControllerList);
    const bool attached = narrow(frames, kPartList, value_equals(kBossPartNumber, number), [&] {
        each_selected_pair(frames.list(kPartList), controllers, [](Sprite& part, const Sprite& controller) {
            set_value(part, kBossPartTargetX, value(controller, kBossControllerAttachX));
            set_value(part, kBossPartTargetY, value(controller, kBossControllerAttachY));
        });
        each_selected(frames.list(kPartList), [](Sprite& part) {
            // The weak spot is placed and turned like the others, but its visibility is left as it
            // was.
            if (value(part, kBossPartNumber) != kBossPartWeakSpot) part.set_visible(true);
        });
        each_selected_pair(frames.list(kPartList), controllers, [](Sprite& part, const Sprite& controller) {
            part.set_angle(static_cast<float>(turned(part, controller)));
        });
    });
    // When no part has that number, the counter and the controller's angle stay untouched, so
    // calling again looks for the same number.
    if (!attached) return;
    add_global(frames, kGlobalCounter, 1);
    // The angle serves one part only. Were it left in place, the next part would take it over
    // unless the caller gave a new one; the attach x and y are not cleared.
    each_selected(controllers, [](Sprite& c) { set_value(c, kBossControllerAttachAngle, kNoAttachAngle); });
}

}  // namespace area_routines_cpp

void run_blockrock_stars(Frames& frames) {
    using namespace area_routines_cpp;
    if (open(frames, kAreaGate)) turn_walkers_upside_down(frames);
}

void run_blockrock_routine_a(Frames& frames) {
    using namespace area_routines_cpp;
    // This gate asks for the chargers' own group as well, so a stun called while that group is off
    // does nothing.
    if (open(frames, kChargerGate)) stun_chargers(frames);
}

void run_blockrock_routine_b(Frames& frames) {
    using namespace area_routines_cpp;
    if (open(frames, kBossGate)) reset_boss_parts(frames);
}

void run_blockrock_routine_c(Frames& frames) {
    using namespace area_routines_cpp;
    // Behind a closed gate the counter does not move either, so a part number is not used up by a
    // call that did nothing.
    if (open(frames, kBossGate)) attach_boss_part(frames);
}
