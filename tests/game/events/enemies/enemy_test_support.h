#pragma once
// A Frames object for enemies and scene actors: the player controller, the
// reference object (the view's top-left corner), the level controller with
// an area and a room, a 1280 x 720 view, a tick of 1/60 s, the pan divisor
// of 1 the game starts with, and characters whose images stand on their feet
// (hot spot at the bottom centre).
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "assets/image.h"
#include "audio/audio_manager.h"
#include "audio/sound_bank.h"
#include "game/definitions/creators.h"
#include "game/definitions/list_defaults.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/object100.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object233.h"
#include "game/definitions/values/randoms.h"
#include "game/events/enemies/enemies.h"
#include "game/events/level/level_test_support.h"
#include "game/events/level_dispatch/level_dispatch.h"
#include "runtime/random.h"
#include "runtime/tick.h"

namespace enemy_test {

// Image ids no content of the tests uses.
inline constexpr int kCharacterImage = 9001;  // 32 x 96, standing on (16, 96)
inline constexpr int kActorImage = 9002;      // 32 x 32, standing on (16, 32)

inline void register_image(int id, int w, int h, int hx, int hy) {
    Image* image = get_image_record(id);
    image->width = static_cast<std::int16_t>(w);
    image->height = static_cast<std::int16_t>(h);
    image->hotspot_x = static_cast<std::int16_t>(hx);
    image->hotspot_y = static_cast<std::int16_t>(hy);
    image->alpha_mask.assign(static_cast<std::size_t>((w * h + 31) / 32), 0xffffffffu);
}

inline AnimationDirection frames_of(int image, int n) {
    AnimationDirection d;
    d.speed = 1.0f;
    d.loops = -1;
    d.frames.assign(static_cast<std::size_t>(n), AnimationFrame{image, 1.0f});
    return d;
}

// "Default" with 6 frames, "Walk" with 4.
inline const std::vector<Animation>& character_animations() {
    static const std::vector<Animation> table = {Animation{"Default", {frames_of(kCharacterImage, 6)}},
                                                 Animation{"Walk", {frames_of(kCharacterImage, 4)}}};
    return table;
}
inline const std::vector<Animation>& actor_animations() {
    static const std::vector<Animation> table = {Animation{"Default", {frames_of(kActorImage, 1)}}};
    return table;
}

// A sound as a player hears it: its sample (sound number), rate and volume
// in dB.
using Heard = level_frame::TestSoundBank::Heard;

// Every sound in the bank, heard at the volumes asked for: each sound a
// routine plays takes a channel and keeps it until `clear`.
class Ears {
public:
    explicit Ears(Frames& frames) {
        for (int n = 1; n <= kSoundBankSize; ++n) bank_.add_sound(n);
        level_frame::TestSoundBank::effects_at_full_volume(frames);
    }
    // The sounds playing, in channel order.
    static std::vector<Heard> heard() { return level_frame::TestSoundBank::heard(); }
    static void clear() { level_frame::TestSoundBank::reset_channels(); }

private:
    level_frame::TestSoundBank bank_;
};

// Where a sound asked for at x sits between the speakers: its offset from
// the view's middle over 22. The middle is 640: half the play width from
// the left screen border, which no test places (its edge at 0).
inline double heard_from(double x) { return (static_cast<float>(x) - 640.0f) / 22.0f; }

// Matches the sounds heard when they are these, in any order:
// EXPECT_THAT(Ears::heard(), are({{27, 0.6, 0}, {32, 0.6, -2}})).
inline auto are(const std::vector<Heard>& sounds) { return ::testing::UnorderedElementsAreArray(sounds); }

// Effects and hit boxes of 100 frames while it lives, so that the frame one
// is forced to shows, with the animations of effects, pickups and bomb
// sprites the routines ask for, so that each is seen by name (a name the
// table lacks leaves the first); the placeholder content again afterwards.
class EffectFrames {
public:
    EffectFrames() {
        level_frame::install_test_content(
            {{kEffectsList, level_frame::still_animations({"Default", "Explosion 1", "Explosion 2", "Red Puff", "Deathblock",
                                                           "Stars", "Smoke 1", "Subtractive"},
                                                          100)},
             {kRandomsList, {level_frame::placeholder_animation("Default", 100, 0, 1)}},
             {kObject162List, level_frame::still_animations({"Default", "Heart"}, 1)},
             {kChargeList, level_frame::still_animations({"Default", "Grenade", "Bomb", "Napalm", "EMP", "Shocker", "Egg",
                                                          "Bomb Elec", "Skullbomb"},
                                                         1)}});
    }
    ~EffectFrames() { level_frame::install_test_content(); }
    EffectFrames(const EffectFrames&) = delete;
    EffectFrames& operator=(const EffectFrames&) = delete;
};

class EnemyFixture : public level_test::EventFixture {
public:
    EnemyFixture() {
        register_image(kCharacterImage, 32, 96, 16, 96);
        register_image(kActorImage, 32, 32, 16, 32);
        fill_list_defaults(frames);
        frames.resize_layers(11);
        for (int i = 0; i < 11; ++i) {
            frames.setup_layer(i, 1.0, 1.0, true, 0, 0, "L" + std::to_string(i));
        }
        frame_delta = level_frame::kTick;
        random_seed = 4321;
        set_global(frames, kGlobalPlayWidth, 1280);
        set_global(frames, kGlobalPlayHeight, 720);
        set_global(frames, kGlobalRoomStarted, 1);
        set_global(frames, kGlobalPanDivisor, 1);
        player = add(create_Mother(500, 400));
        view = add(create_object_117(0, 0));
        controller = add(create_object_233(64, -64));
        enter("blocky", "10+");
    }

    // In its lists at once.
    template <typename T>
    T* add(T* instance, int layer = 0) {
        frames.place_instance(instance, frames.layer(layer));
        return instance;
    }

    void enter(const std::string& area, const std::string& room) {
        set_string(*controller, kLevelControllerStrArea, area);
        set_string(*controller, kLevelControllerStrRoom, room);
    }

    // The sprites' and the collisions' layers under the game's names, so that
    // the spawn strings that name them put their objects there.
    void name_spawn_layers() {
        frames.setup_layer(kLayerSprites, 1.0, 1.0, true, 0, 0, kSpritesLayerName);
        frames.setup_layer(kLayerCollisions, 1.0, 1.0, true, 0, 0, kCollisionsLayerName);
    }

    // A scene actor bound to its own character sprite, both at (x, y).
    Sprite* make_actor(double id, double x, double y, Sprite** sprite_out = nullptr) {
        Sprite* s = add(create_N_Mina(0, 0), 2);
        s->animations = character_animations();
        s->set_animation("Default");
        s->set_position(x, y);
        Sprite* a = add(create_Demo(0, 0), 2);
        a->animations = actor_animations();
        a->set_animation("Default");
        a->set_position(x, y);
        set_value(*a, kDemoId, id);
        set_value(*a, kDemoUid, s->get_fixed_value());
        if (sprite_out != nullptr) *sprite_out = s;
        return a;
    }

    // A solid block with its top-left corner at (x, y).
    Sprite* make_solid(int x, int y, float w, float h, int type = 89) {
        Sprite* block = static_cast<Sprite*>(add(create_object_by_id(type, x, y), 6));
        block->set_width(w);
        block->set_height(h);
        return block;
    }

    Sprite* player = nullptr;
    Sprite* view = nullptr;
    Sprite* controller = nullptr;
};

// The area groups without the enemy movement, with the groups of the
// explosives, skull bombs and agents on, so that positions, air and fall
// speeds are what a test writes.
class AreaGroupFixture : public EnemyFixture {
public:
    AreaGroupFixture() {
        for (LevelFlag f : {LevelFlag::kLevelGroups, LevelFlag::kGameplay, LevelFlag::kThrownExplosives,
                            LevelFlag::kSkullBombs, LevelFlag::kArmedAgents, LevelFlag::kSharedRoutines,
                            LevelFlag::kSpawners}) {
            set_flag(frames, f, true);
        }
        frames.frame_width = 4000;
        frames.frame_height = 2000;
        init_parameter_keys(frames);  // the spawners' reading state
    }

    Sprite* npc(double type, double variable, const std::string& data, double x, double y) {
        Sprite* e = add(create_NPC(0, 0), 2);
        e->animations = actor_animations();
        e->set_animation("Default");
        e->set_position(x, y);
        set_value(*e, kNpcType, type);
        set_value(*e, kNpcVariable, variable);
        set_value(*e, kNpcSpeed, 0);
        set_value(*e, kNpcSpeed2, 0);
        set_value(*e, kNpcMaxSpeed, 0);
        set_value(*e, kNpcDirection, 1);
        set_string(*e, kNpcStrData, data);
        update_each_enemy(frames, *e);
        return e;
    }

    void tick() {
        ++frames.loop_count;
        run_area_groups(frames);
        frames.process_destroy_queue();
        frames.commit_new_instances();
    }
    // One tick of a single group, every list's selection whole first, then
    // the commit of what it made and the removal of what it destroyed.
    void tick_group(void (*group)(Frames&)) {
        ++frames.loop_count;
        for (int t = 0; t < Frames::kTypeListCount; ++t) frames.list(t).select_all();
        group(frames);
        frames.process_destroy_queue();
        frames.commit_new_instances();
    }
    int count(int list, const std::function<bool(const Sprite&)>& keep) {
        int n = 0;
        each_instance(frames, list, [&](const Sprite& o) { n += !is_destroyed(o) && keep(o) ? 1 : 0; });
        return n;
    }
    int player_hits() {
        return count(kRandomsList, [](const Sprite& r) {
            return value(r, kRandomsType) == kHitBoxType && value(r, kRandomsValue3) == kHitPlayer;
        });
    }

    std::vector<Sprite*> sprites_of(const Sprite& owner) {
        std::vector<Sprite*> out;
        each_instance(frames, kChargeList, [&](Sprite& s) {
            if (value(s, kBombSpriteOwner) == value(owner, kNpcId)) out.push_back(&s);
        });
        return out;
    }
    int count_effects(double type) {
        int n = 0;
        each_instance(frames, kEffectsList, [&](Sprite& e) { n += value(e, kEffectsType) == type ? 1 : 0; });
        return n;
    }
    int count_npcs() { return frames.list(kNpcList).instance_count(); }
    // A wrench swing's hit box over (x, y).
    Sprite* wrench_box(double x, double y) {
        Sprite* b = add(create_Randoms(static_cast<int>(x) - 32, static_cast<int>(y) - 32), 2);
        b->set_width(64);
        b->set_height(64);
        set_value(*b, kRandomsValue2, 1);
        set_value(*b, kRandomsValue6, 102);
        return b;
    }
};

}  // namespace enemy_test
