#pragma once
// The city's triggered shooters on the area-group fixture: the player
// controller (32 x 64, on its feet), the camera, shooters placed as the
// room data places them (through the shared set-up, on screen), their
// bodies with a "Triggered" look, the effects of every name their code
// gives, the player's special shots and thrown charges, and sounds that
// make silent voices. A tick runs the city's shooter group, which takes the
// NPCs of type 37.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/definitions/values/effects.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/npc.h"
#include "game/definitions/values/object100.h"
#include "game/definitions/values/object142.h"
#include "game/definitions/values/object151.h"
#include "game/definitions/values/randoms.h"
#include "game/definitions/values/scroll.h"
#include "game/events/enemies/enemy_test_support.h"
#include "game/events/level/routines.h"
#include "game/events/stronghold_city/stronghold_city.h"
#include "game/events/vocabulary/group_flags.h"

namespace city_shooters_test {

// Image ids no other content of the tests uses.
inline constexpr int kSquareImage = 9411;  // 32 x 32, centred
inline constexpr int kPlayerImage = 9412;  // 32 x 64, on its feet

class CityShootersFixture : public enemy_test::AreaGroupFixture {
public:
    CityShootersFixture() {
        enemy_test::register_image(kSquareImage, 32, 32, 16, 16);
        enemy_test::register_image(kPlayerImage, 32, 64, 16, 64);
        auto still = [](std::initializer_list<const char*> names, int frames) {
            std::vector<Animation> list;
            for (const char* name : names) {
                AnimationDirection d = enemy_test::frames_of(kSquareImage, frames);
                d.speed = 0;
                list.push_back(Animation{name, {d}});
            }
            return list;
        };
        level_frame::install_test_content({
            {kNpcList, still({"Default"}, 4)},
            {kMotherList, {Animation{"Default", {enemy_test::frames_of(kPlayerImage, 1)}}}},
            {kCityShooterBodyList, still({"Default", "Triggered"}, 2)},
            {kEffectsList, still({"Default", "Default2", "Frown Shot", "Smoke 1"}, 130)},
            {kObject142List, still({"Default"}, 1)},
            {kChargeList, still({"Default"}, 1)},
        });
        player_animations_ = {Animation{"Default", {enemy_test::frames_of(kPlayerImage, 1)}}};
        player->animations = player_animations_;
        player->set_animation("Default");
        player->force_frame(1);
        player->set_width(32);
        player->set_height(64);
        put_player_at(100, 100);
        view_camera = add(create_Scroll(640, 360), 0);
        init_parameter_keys(frames);  // the spawners read the effects' strings
        sounds.hear(frames, {23, 42, 61, 105});
        // Panned, so that TestSoundBank::pans() tells where each is heard from.
        set_global(frames, kGlobalPanDivisor, 1);
    }
    ~CityShootersFixture() { level_frame::install_test_content(); }

    // A shooter the room data placed at (x, y), turned by `angle`, through
    // the shared set-up ("set" 1) and on screen.
    Sprite* shooter(double x, double y, double angle = 0, const std::string& data = "") {
        Sprite* s = add(create_NPC(0, 0), 2);
        s->set_animation("Default");
        s->set_position(x, y);
        s->set_angle(static_cast<float>(angle));
        set_value(*s, kNpcType, kCityShooterNpc);
        set_value(*s, kNpcSet, 1);
        set_value(*s, kNpcId, ++ids_);
        set_value(*s, kNpcOnScreen, 1);
        set_string(*s, kNpcStrData, data);
        return s;
    }
    // The first living body of the shooter.
    Sprite* body_of(const Sprite& npc) {
        return first_instance_where(frames, kCityShooterBodyList, [&](const Sprite& b) {
            return value(b, kCityShooterBodyOwner) == value(npc, kNpcId) && !is_destroyed(b);
        });
    }
    Sprite* zone_of(const Sprite& npc) {
        return first_instance_where(frames, kEffectsList, [&](const Sprite& e) {
            return value(e, kEffectsVariable) == value(npc, kNpcId) && value(e, kEffectsType) == kCityShooterZoneEffect &&
                   !is_destroyed(e);
        });
    }
    // A special shot or a thrown charge of that kind centred on (x, y).
    Sprite* special_shot(double kind, double x, double y) {
        Sprite* s = add(create_object_142(0, 0), 2);
        s->set_animation("Default");
        s->set_position(x, y);
        set_value(*s, kObject142Type, kind);
        return s;
    }
    Sprite* thrown_charge(double look, double x, double y) {
        Sprite* c = add(create_object_100(0, 0), 2);
        c->set_animation("Default");
        c->set_position(x, y);
        set_value(*c, kBombSpriteLook, look);
        return c;
    }
    // The player centred on (x, y).
    void put_player_at(double x, double y) { player->set_position(x, y + 32); }

    // One tick: the city's shooter group, then the commit of what it made
    // and the removal of what it destroyed.
    void tick() { tick_group(run_city_type37_npcs); }
    static void quiet() { level_frame::TestSoundBank::reset_channels(); }

    Sprite* view_camera = nullptr;
    level_frame::TestSoundBank sounds;

private:
    std::vector<Animation> player_animations_;
    double ids_ = 0;
};

}  // namespace city_shooters_test
