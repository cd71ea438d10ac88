#pragma once
// The city rocks' tests on the city fixture: rock NPCs waiting for their
// set-up as the boss makes them, their drawn sprites with a few still
// frames, ground blocks, the effect spawners on, and ticks of the rocks'
// group alone.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/definitions/object_content.h"
#include "game/definitions/values/object136.h"
#include "tests/game/events/stronghold_city/city_fixture.h"

namespace city_rocks_test {

// The boss's rocks: rise for 150 ticks straight up from 1500 px/s.
inline constexpr const char* kBossRockData = "150,-90,1500";

class CityRocksFixture : public city_test::CityFixture {
public:
    CityRocksFixture() {
        auto table = std::make_unique<ObjectContentTable>();
        for (int id = 0; id < kObjectTypeCount; ++id) (*table)[static_cast<std::size_t>(id)] = object_content(id);
        (*table)[static_cast<std::size_t>(kObject136List)].animations = level_frame::still_animations({"Default"}, 3);
        install_object_content(std::move(table));
        set_flag(frames, LevelFlag::kCityRocks, true);
        set_flag(frames, LevelFlag::kSpawners, true);
        init_parameter_keys(frames);
    }

    // A rock at (x, y) through the shared set-up ("set" 1), with that "id"
    // and "data".
    Sprite* rock(double id, double x = 900, double y = 900, double big = 0, const char* data = kBossRockData) {
        Sprite* r = npc(kCityRockNpc, x, y);
        set_value(*r, kNpcSet, 1);
        set_value(*r, kNpcId, id);
        set_value(*r, kNpcVariable, big);
        set_string(*r, kNpcStrData, data);
        return r;
    }
    // The same set up and its sprite in its list, with the rock on screen.
    Sprite* ready_rock(double id, double x = 900, double y = 900, double big = 0) {
        Sprite* r = rock(id, x, y, big);
        rocks_tick();
        set_value(*r, kNpcOnScreen, 1);
        return r;
    }
    // One tick of the rocks' group, then the next tick begins.
    void rocks_tick() {
        update_city_rocks(frames);
        next_tick();
    }
    // The rock's drawn sprite (its owner value the rock's "id").
    Sprite* sprite_of(const Sprite& r) {
        return first_instance_where(frames, kObject136List, value_equals(kRockSpriteOwner, value(r, kNpcId)));
    }
    // The sprite put in a state with its clock, speed and heading.
    static void set_flight(Sprite& s, double state, double clock, double speed, double heading) {
        set_value(s, kRockSpriteState, state);
        set_value(s, kRockSpriteClock, clock);
        set_value(s, kRockSpriteSpeed, speed);
        set_value(s, kRockSpriteHeading, heading);
    }
    // What this tick made of that list, in creation order.
    std::vector<Sprite*> made_sprites(int list) { return level_frame::LevelFrameFixture::made<Sprite>(list); }
    // A solid ground block (qualifier group 272) with its top-left corner at (x, y).
    Sprite* ground(int x, int y, float w, float h) {
        Sprite* block = make(89, x, y, kLayerCollisions);
        block->set_width(w);
        block->set_height(h);
        return block;
    }
};

}  // namespace city_rocks_test
