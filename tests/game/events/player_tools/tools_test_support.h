#pragma once
// The fixture of the player's tools: frame "Level" entered with the
// animations of the player's sprites and of the other two characters, every
// group open, a tick of 1/60 s, the wrench owned, the sounds of the tools
// in the bank, and helpers to press the attack button, run ticks and count
// the sounds played.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/definitions/creators.h"
#include "game/definitions/named_variables.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/n_elro3.h"
#include "game/definitions/values/n_mina.h"
#include "game/definitions/values/object140.h"
#include "game/definitions/values/object141.h"
#include "game/definitions/values/object142.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object219.h"
#include "game/definitions/values/object220.h"
#include "game/definitions/values/randoms.h"
#include "game/definitions/values/robin.h"
#include "game/events/level/level_test_support.h"
#include "game/events/player_tools/player_tools.h"
#include "game/events/player_tools/wrench.h"
#include "runtime/tick.h"

namespace tools_test {

using level_frame::kTick;

inline Animation animation(const std::string& name, int frames = 1) {
    return level_frame::placeholder_animation(name, frames, 60, 1);
}

class ToolsFixture : public ::testing::Test, public level_test::EventFixture {
public:
    ToolsFixture() {
        enter_level({
            {kRobinList,
             {animation("Idle", 12), animation("Wrench Attack", 9), animation("Wrench Attack Air", 9),
              animation("Running", 10), animation("Turn", 6), animation("Crouch Down", 4), animation("Crawl", 8),
              animation("Walk", 10), animation("Gas", 8), animation("Land", 4), animation("Stand", 3),
              animation("Run Jump", 15), animation("Jumping", 3), animation("Falling", 5), animation("Flip", 8),
              animation("Battler"), animation("Windy"), animation("Relax"), animation("Headshake"),
              animation("Balance"), animation("Swim"), animation("Tread Water", 12), animation("Crouch Shot"),
              animation("Swing Wrench", 12), animation("Wrench Hang", 24), animation("Lift", 7),
              animation("Throw", 6), animation("Smackdown", 12), animation("Smackland", 8), animation("Stomp", 4),
              animation("Wrenching", 8), animation("Wrench Spin", 12), animation("Hang Travel", 8),
              animation("Thump Sit", 14), animation("Stills", 12), animation("Default2", 12)}},
            {kOverlay140List,
             {animation("Idle"), animation("Running", 10), animation("Jumping"), animation("Falling"),
              animation("Turn"), animation("Land", 4)}},
            {kOverlay141List,
             {animation("Default"), animation("Lift", 2), animation("Swim", 12), animation("Hang Shoot")}},
            {kMinaList,
             {animation("Shotgun Idle"), animation("Aim"), animation("Shotgun Fire", 12), animation("Melee", 13),
              animation("Shotgun Run", 10), animation("Shotgun Jump"), animation("Shotgun Fall"),
              animation("Shotgun Land"), animation("Crouch", 6), animation("Stand"), animation("Clap", 9)}},
            {kElro3List,
             {animation("Sword Idle"), animation("Sword Attack", 14), animation("Sword Block", 6),
              animation("Sword Walk", 9), animation("Sword Stand"), animation("Jump"), animation("Fall")}},
            {kRandomsList, {animation("Default", 8)}},
            {kEffectsList, {animation("Default", 130), animation("Smoke 1"), animation("Blue Puff")}},
            {kObject142List,
             {animation("Default"), animation("Usurper"), animation("Charged"), animation("Missile2", 2),
              animation("Missile", 2), animation("Usurp Detect", 2)}},
            {kObject162List, {animation("Default", 4), animation("Blue Bar"), animation("Red Bar")}},
            {kTileList, level_frame::still_animations({"Default", "a"}, 8)},
            {kHudItemList, {animation("Menu", 40)}},
        });
        working(frames).insert(kBaseFxVolume, 9);
        settings(frames).insert(kSetting3, 9);
        frames.level_group_flags.fill(1);
        time_scale = 1.0f;
        progress(frames).insert_text(store_key("tools"), "1,0,1");
        progress(frames).insert(store_key("wrenchplus"), 1);
        working(frames).insert(store_key("wrenchplus2"), 1);
        set_value(launcher(), kOverlayTool, kToolWrench);
        set_value(player(), kMotherDirection, 1);
        for (int sound : kSounds) bank.add_sound(sound);
    }

    // The sounds the player's tools play.
    static constexpr int kSounds[] = {3, 5, 9, 10, 12, 19, 31, 52, 75, 76, 77, 80};
    level_frame::TestSoundBank bank;

    Sprite& player() { return player_controller(frames); }
    Sprite& robin() { return player_sprite(frames); }
    Sprite& input() { return input_helper(frames); }
    Sprite& launcher() { return first_sprite(frames, kOverlay141List); }
    Store store() { return working(frames); }
    Sprite& legs() { return first_sprite(frames, kOverlay140List); }

    void put_player(double x, double y) {
        set_value(player(), kMotherX, x);
        set_value(player(), kMotherY, y);
        player().set_position(x, y);
    }
    // The attack button on its first tick held.
    void press_attack() { set_value(input(), kInputHelperAttackHeld, 60 * kTick); }
    void release_attack() { set_value(input(), kInputHelperAttackHeld, 0); }

    // Runs fn as one tick: new instances join their lists, destroyed ones
    // leave, and the frame time and loop count move on.
    template <typename Fn>
    void tick(Fn&& fn) {
        frames.process_destroy_queue();
        fn();
        frames.commit_new_instances();
        frames.frame_time += frame_delta;
        ++frames.loop_count;
    }

    // The frequency ratios of the plays of sound number n, one per channel
    // it took, in channel order.
    static std::vector<double> plays(int number) {
        std::vector<double> ratios;
        for (const Channel& channel : AudioManager::channels) {
            if (channel.voice != nullptr && channel.sound == number - 1) ratios.push_back(channel.frequency);
        }
        return ratios;
    }

    int count(int list) { return frames.list(list).instance_count(); }
    Sprite& instance(int list, int i) { return static_cast<Sprite&>(*frames.list(list).instance(i)); }
    // Hit boxes still alive: those not queued for destruction.
    int live_hitboxes() {
        int n = 0;
        each_instance(frames, kRandomsList, [&](Sprite& box) {
            if (value(box, kRandomsType) == kHitBoxType && (box.flags & FrameObject::kDestroyed) == 0) ++n;
        });
        return n;
    }
};

// The player at (500, 400) inside the view (the play width and view height
// from the reference object at the origin), standing free, the room
// started, and helpers for the input ramps and buttons.
class CharacterFixture : public ToolsFixture {
public:
    CharacterFixture() {
        // Past the first loops, so that a once marker acts on its first tick.
        frames.loop_count = 10;
        set_global(frames, kGlobalRoomStarted, 1);
        set_global(frames, kGlobalPlayWidth, 1280);
        set_global(frames, kGlobalViewHeight, 720);
        set_global(frames, kGlobalViewWidth, 1280);
        reference_object(frames).set_position(0, 0);
        put_player(500, 400);
        set_value(player(), kMotherMaxSpeed, 600);
        set_value(player(), kMotherMultiX, 1);
        robin().set_visible(true);
    }
    void hold_x(double ramp) { set_value(input(), kInputHelperHorizontalRamp, ramp); }
    void hold_y(double ramp) { set_value(input(), kInputHelperVerticalRamp, ramp); }
    void press_button(int counter) { set_value(input(), counter, 60 * kTick); }
    // A played instance of N_Mina or N_Elro3, shown.
    Sprite& character(int list, int x, int y, double played = 1) {
        Sprite& s = *make<Sprite>(list, x, y);
        set_value(s, kCompanionPlayed, played);
        s.set_visible(true);
        return s;
    }
};

}  // namespace tools_test
