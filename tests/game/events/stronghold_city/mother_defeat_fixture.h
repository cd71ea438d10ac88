#pragma once
// The city boss's rider, bars and defeat on the fight as its start phases
// leave it: the boss sprite with its riding poses, the fight's targets, the
// HUD's head bar, and the rider run as the fight frame runs it (on the body
// targets).
#include <gtest/gtest.h>

#include <vector>

#include "game/definitions/values/randoms.h"
#include "tests/game/events/stronghold_city/mother_moves_fixture.h"

namespace mother_defeat_test {

// The boss sprite's poses stand still for this many frames.
inline constexpr int kRiderFrames = 8;
// The placeholder image is this wide.
inline constexpr float kImageWidth = 32;

class MotherDefeatFixture : public mother_moves_test::MotherMovesFixture {
public:
    MotherDefeatFixture() {
        rider_animations_ = level_frame::still_animations({"Default", "Ride", "Ride Up", "Ride Down"}, kRiderFrames);
        boss().animations = rider_animations_;
        boss().set_animation("Default");
        sounds.add_sound(27);
        // No summon particles in the way of what the tests count.
        set_key(kMotherSummon, 0);
    }

    Sprite& boss() { return mother_boss(frames); }
    Sprite& rider_target() { return *first_npc(kMotherRiderTarget); }
    Sprite& head_target() { return *first_npc(kMotherHeadTarget); }
    Sprite* hud_item(double kind) { return first_instance_where(frames, kHudItemList, value_equals(kHudItemKind, kind)); }

    // The rider as the fight frame runs it: on the body targets.
    void ride() {
        narrow(frames, kNpcList, value_equals(kNpcType, kMotherRiderTarget), [&] { update_mother_rider(frames); });
    }
    // A healing marker as the end of a knock-down leaves it, in its list.
    Sprite* healing_marker() {
        Sprite* m = make(kRandomsList, 0, 0, kLayerSprites);
        set_value(*m, kRandomsType, kEmitterType);
        set_value(*m, kRandomsValue2, kImplosionEmitter);
        return m;
    }
    // Made in this tick: the explosions of the defeat and its flashes.
    int blasts_made() {
        return made_where(kEffectsList, [](const Sprite& e) {
            return value(e, kEffectsMoveSpeed) == 200 && value(e, kEffectsMoveDir) == -90;
        });
    }
    int flashes_made() {
        return made_where(kEffectsList, [](const Sprite& e) { return value(e, kEffectsType) == kEffectViewOverlay; });
    }

private:
    std::vector<Animation> rider_animations_;
};

}  // namespace mother_defeat_test
