#pragma once
// The vanisher's and the swordbirds' tests on the scene fixture (the Level
// layers by name, the player, its sprite, the camera, the reference
// object): the fights' sprites with still animations of the poses they
// name, their bosses and contras as NPCs, and the working keys a start
// leaves.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "game/definitions/values/demo.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/n_contra.h"
#include "game/definitions/values/n_elro3.h"
#include "game/definitions/values/n_lawrence.h"
#include "game/definitions/values/n_nobel.h"
#include "game/definitions/values/npc.h"
#include "game/definitions/values/object220.h"
#include "game/events/cutscenes/cutscene_test_support.h"
#include "game/events/second_stronghold/second_stronghold.h"

namespace vanisher_swordbirds_test {

class FightFixture : public cutscene_test::SceneFixture {
public:
    FightFixture() {
        // Each pose a frame longer than the highest the fights hold it at,
        // so that a frame one further is told apart.
        level_frame::install_test_content({
            {kNobelList, level_frame::still_animations({"Default", "Jump", "Defeat", "Run", "Throw", "Knocked"}, 8)},
            {kContraList,
             level_frame::still_animations({"Default", "Gas", "Gas Walk", "Grabbed", "Knock Flip", "Stills", "Sit"}, 8)},
            {kLawrenceList, level_frame::still_animations({"Default", "Idle", "Hurt", "Throw", "Throw Low", "Shoot", "Punch",
                                                           "Pose 1", "Pose 2"},
                                                          14)},
            {kElro3List, level_frame::still_animations({"Default", "Sword Crouch", "Sword Idle", "Jump", "Sword Stand"}, 8)},
            // The hazards' bands show frame 30.
            {kObject162List, level_frame::still_animations({"Default", "Bird Fly"}, 32)},
            {kEffectsList,
             level_frame::still_animations(
                 {"Default", "Default2", "Handlebomb 2", "Stars", "Blue Puff", "EMP", "Sparkat", "Smoke 2", "Explosion 1"},
                 130)},
        });
        // The keys the parameter strings of the spawns are read through.
        init_parameter_keys(frames);
        working(frames).insert(kBaseFxVolume, 0);
        // The second stronghold in play: its area routines act (every Level
        // flag is on from the event state).
        working(frames).insert(kSecondStronghold, 1);
        set_global(frames, kGlobalRoomStarted, 1);
        // Sounds panned as the game starts them: a sound asked for off x 0
        // sits by its offset from the view's middle.
        set_global(frames, kGlobalPanDivisor, 1);
        frames.loop_count = 10;
    }
    ~FightFixture() { level_frame::install_test_content(); }

    // A boss of the stronghold's fights at (x, y), its "x" and "y" written.
    Sprite* boss(double x, double y, double health = 1100, double maxhealth = 1100) {
        Sprite* b = make(kNpcList, static_cast<int>(x), static_cast<int>(y), kLayerCollisions);
        set_value(*b, kNpcType, kStrongholdBoss);
        set_value(*b, kNpcX, x);
        set_value(*b, kNpcY, y);
        set_value(*b, kNpcHealth, health);
        set_value(*b, kNpcMaxHealth, maxhealth);
        set_value(*b, kNpcDirection, 1);
        set_value(*b, kNpcWidth, 22);
        set_value(*b, kNpcHeight, 84);
        return b;
    }
    // A contra of the vanisher fight: its sprite (an N_Contra) at (x, y),
    // and its body there, linked to the sprite, "x" and "y" written, in
    // health.
    struct Contra {
        Sprite* body;
        Sprite* sprite;
    };
    Contra contra(double x, double y) {
        Sprite* s = sprite(kContraList, static_cast<int>(x), static_cast<int>(y));
        Sprite* b = make(kNpcList, static_cast<int>(x), static_cast<int>(y), kLayerCollisions);
        set_value(*b, kNpcType, kVanisherContraNpc);
        set_value(*b, kNpcVariable, s->get_fixed_value());
        set_value(*b, kNpcX, x);
        set_value(*b, kNpcY, y);
        set_value(*b, kNpcHealth, 1100);
        set_value(*b, kNpcMaxHealth, 1100);
        set_value(*b, kNpcDirection, 1);
        set_value(*b, kNpcHeight, 96);
        return {b, s};
    }
    Sprite* sprite(int list, int x = 0, int y = 0) {
        Sprite* s = make(list, x, y, kLayerSprites);
        s->set_animation("Default");
        return s;
    }
    double key(StoreKey k) { return working(frames).number(k); }
    bool has(StoreKey k) { return working(frames).has(k); }
    void set_key(StoreKey k, double x) {
        working(frames).insert(k, x);
        working(frames).set(k, x);
    }
    // A key pressed in this tick, alone (left Shift held with it when asked).
    void key_press(int code, bool shift = false) {
        input_records.key_count = 0;
        if (shift) press(SDLK_LSHIFT);
        press(code);
    }
    // The next tick: its number and time, what the last one made joins its
    // lists, what it destroyed leaves them.
    void next_tick() {
        ++frames.loop_count;
        frames.frame_time += frame_delta;
        frames.commit_new_instances();
        frames.process_destroy_queue();
    }
};

}  // namespace vanisher_swordbirds_test
