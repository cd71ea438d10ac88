// The city's rocks (NPCs of kCityRockNpc), which the boss calls up from
// below the view: each rises and slows, stops and aims at the player's
// centre, then flies at it and shatters on the ground; touching it in
// flight hurts. The rock's drawn sprite (Object136, its owner the rock's
// "id") holds the flight; the shared enemy code hurts and removes the rock
// itself, and a rock whose health runs out shatters its sprite here.
#include <string>

#include "game/definitions/values/object136.h"
#include "game/events/stronghold_city/concern_enemies.h"
#include "runtime/color.h"
#include "runtime/value.h"

namespace city_rocks_cpp {

using namespace concern_enemies;

constexpr double kRockSize = 70;
constexpr double kRockHealth = 50;
// A big rock, which the boss throws only after two knock-downs.
constexpr double kBigRock = 1;
constexpr double kBigRockSize = 100;
constexpr double kBigRockHealth = 100;
constexpr int kBigRockFrame = 2;
constexpr ValueSetting kSetUp[] = {
    {kNpcVulnerable, 1}, {kNpcDeathStyle, 2}, {kNpcSeeMe, 1}, {kNpcEnabled, 0}, {kNpcQuads, 0}, {kNpcDeathPause, 0},
};
constexpr const char* kWeakMulti = "0,0,0,1,2,2,0,0,0,0,0";
// The sprite is hit by its image's pixels.
constexpr int kPixelCollisions = 3;

// The trail: a puff each time the smoke clock reaches 0, which then falls
// back by kSmokeEvery (a puff every 8 ticks), each tinting the sprite blue
// for two ticks.
constexpr double kSmokeEvery = 8;
constexpr int kSmokeSpread = 32;
constexpr double kSmokeLeft = 16;
constexpr double kTintTicks = 2;
constexpr Color kSmokeTint{87, 201, 255, 255};
constexpr const char* kSmokePuff =
    "AnimFrame,75,Filter,255,Width*,0.4,Height*,0.4,#Opacity,200,#SubOpacity,800,#Resize,-400,Back";

// The flight: every speed gets the base added; rising, the speed decays by
// three times itself a second, held to 0 .. kTopSpeed; aiming lasts
// kAimTicks; the throw is at kThrowSpeed (plus the base).
constexpr double kBaseSpeed = 100;
constexpr double kRiseDecay = 3;
constexpr double kTopSpeed = 3000;
constexpr double kRiseSpin = 200;
constexpr double kFlightSpin = 1500;
constexpr double kAimTicks = 40;
constexpr double kThrowSpeed = 1200;
constexpr const char* kAimFlash =
    "AnimFrame,122,Filter,255,Width*,0.2,Height*,0.2,#Opacity,300,#SubOpacity,1500,#Resize,1200";
// The player is hurt by the rock at this share of its size, so that a
// near miss of its corners does not count.
constexpr double kContactScale = 0.65;

// The shattering.
constexpr double kShatterSound = 29;
constexpr double kShatterPitch = 0.8;
constexpr double kShatterShake = 10;
constexpr int kSmokePuffs = 4;
constexpr int kDebrisPieces = 5;
constexpr const char* kSmokeCloud = "AnimFrame,12,Width*,0.7,Height*,0.7,#SubOpacity,800";

bool in_state(const FrameObject& sprite, double state) { return value(sprite, kRockSpriteState) == state; }

// The rock's own size back from its "width" and "height".
void restore_rock_size(Sprite& rock) {
    rock.set_width(static_cast<float>(value(rock, kNpcWidth)));
    rock.set_height(static_cast<float>(value(rock, kNpcHeight)));
}

// The first selected sprite (the list's first while none is selected).
Sprite* first_rock_sprite(Frames& frames) {
    ObjectList& sprites = frames.list(kObject136List);
    FrameObject* first = sprites.first_selected();
    if (first == nullptr) first = sprites.first_instance();
    return static_cast<Sprite*>(first);
}
// That sprite's layer.
double rock_sprite_layer(Frames& frames) {
    const Sprite* sprite = first_rock_sprite(frames);
    return sprite != nullptr ? layer_index_of(*sprite) : 0;
}

// One puff of a shattering rock at (x, y): smoke driven off at a random
// heading and speed, then a fading cloud; `spawn` is the thunk of the
// caller's lists, given the layer index.
template <typename Spawn>
void puff_rock_smoke(double layer, double x, double y, Spawn&& spawn) {
    const int heading = random(360);
    const int speed = 200 + random(200);
    spawn(layer, x, y,
          "Animation,Smoke 2,#AnimDestroy,1,#MoveSpeed," + int_to_string(speed) + ",#MoveDir," + int_to_string(heading));
    spawn(layer, x, y, kSmokeCloud);
}

// One piece of a shattering rock's debris at (x, y) on "Front"; `spawn` is
// the thunk of the caller's lists, given the layer name.
template <typename Spawn>
void throw_rock_debris(double x, double y, Spawn&& spawn) {
    const int spin = random(400) - 200;
    const int gravity = random(800);
    const int heading = random(1000) - 500;
    const int frame = 10 + random(2);
    spawn("Front", x, y,
          "AnimFrame," + int_to_string(frame) + ",#Opacity,800,#SubOpacity,600,#MoveDir," + int_to_string(heading) +
              ",#Gravity," + int_to_string(gravity) + ",#MoveSpeed,-3000,#Angle," + int_to_string(spin));
}

void spawn_rock_smoke(Frames& frames, Sprite& rock) {
    puff_rock_smoke(rock_sprite_layer(frames), rock.exact_x, rock.exact_y,
                    [&](double layer, double x, double y, const std::string& text) {
                        call_spawn_effects_n_all_npc_object272_object136(frames, layer, x, y, text);
                    });
}

void spawn_rock_debris(Frames& frames, Sprite& rock) {
    throw_rock_debris(rock.exact_x, rock.exact_y, [&](const char* layer, double x, double y, const std::string& text) {
        call_spawn_effects_all_npc_object272_object136(frames, layer, x, y, text);
    });
}

void shatter_rock(Frames& frames, Sprite& rock) {
    each_selected(frames.list(kObject136List), [](Sprite& sprite) { sprite.destroy(); });
    rock.destroy();
    call_play_sound_all_npc_object272_object136(frames, kShatterSound, kShatterPitch, rock.exact_x, 0);
    shake_camera(frames, kShatterShake);
    for (int i = 0; i < kSmokePuffs; ++i) spawn_rock_smoke(frames, rock);
    for (int i = 0; i < kDebrisPieces; ++i) spawn_rock_debris(frames, rock);
}

void init_rock_npc(Frames& frames, Sprite& rock) {
    Sprite& sprite = spawn_at(frames, create_object_136, rock.exact_x, rock.exact_y, kLayerSprites);
    set_value(sprite, kRockSpriteOwner, value(rock, kNpcId));
    sprite.move_to_back();
    size_enemy(rock, kRockSize, kRockSize);
    set_value(rock, kNpcMaxHealth, kRockHealth);
    set_value(rock, kNpcHealth, kRockHealth);
    apply_values(rock, kSetUp);
    set_string(rock, kNpcStrWeaknesses, kWeaknessesOpen);
    set_string(rock, kNpcStrWeakMulti, kWeakMulti);
    set_value(sprite, kRockSpriteClock, data_token(rock, 1));
    set_value(sprite, kRockSpriteHeading, data_token(rock, 2));
    set_value(sprite, kRockSpriteSpeed, data_token(rock, 3));
    sprite.set_collision_mode(kPixelCollisions);
    if (value(rock, kNpcVariable) == kBigRock) {
        set_value(rock, kNpcMaxHealth, kBigRockHealth);
        set_value(rock, kNpcHealth, kBigRockHealth);
        size_enemy(rock, kBigRockSize, kBigRockSize);
        sprite.force_frame(kBigRockFrame);
    }
}

// The selected sprites (rising) that have finished rising stop on
// "Sprites", flash, and turn toward the player's centre, each coordinate
// in whole pixels.
void aim_rock(Frames& frames, Sprite& rock) {
    ObjectList& sprites = frames.list(kObject136List);
    narrow(frames, kObject136List, [](const Sprite& s) { return value(s, kRockSpriteClock) <= 0; }, [&] {
        each_selected(sprites, [](Sprite& s) { s.set_layer(kLayerSprites); });
        call_spawn_effects_n_all_npc_object136(frames, rock_sprite_layer(frames), rock.exact_x, rock.exact_y, kAimFlash);
        const double dy = double_to_int(player_centre_y(frames)) - double_to_int(rock.exact_y);
        const double dx = double_to_int(player_x(frames)) - double_to_int(rock.exact_x);
        each_selected(sprites, [&](Sprite& s) {
            set_value(s, kRockSpriteState, kRockAiming);
            set_value(s, kRockSpriteSpeed, 0);
            set_value(s, kRockSpriteHeading, degrees_atan2(dy, dx));
        });
    });
}

// The selected sprites (aiming) that have aimed long enough are thrown.
void launch_rock(Frames& frames, Sprite&) {
    narrow_each(frames, kObject136List, [](const Sprite& s) { return value(s, kRockSpriteClock) >= kAimTicks; },
                [](Sprite& s) {
                    set_value(s, kRockSpriteState, kRockFlying);
                    set_value(s, kRockSpriteSpeed, kThrowSpeed);
                });
}

// The selected sprites (flying): off the view the rock and they go; on the
// ground it shatters.
void check_rock_impact(Frames& frames, Sprite& rock) {
    if (value(rock, kNpcOnScreen) == 0) {
        each_selected(frames.list(kObject136List), [](Sprite& s) { s.destroy(); });
        rock.destroy();
    }
    if (overlaps_obstacle(frames, rock)) shatter_rock(frames, rock);
}

void move_rock(Frames& frames, Sprite& rock) {
    ObjectList& sprites = frames.list(kObject136List);
    narrow(frames, kObject136List, [](const Sprite& s) { return value(s, kRockSpriteSmokeClock) >= 0; }, [&] {
        each_selected(sprites, [](Sprite& s) { add_value(s, kRockSpriteSmokeClock, -kSmokeEvery); });
        const int down = random(kSmokeSpread);
        const int across = random(kSmokeSpread);
        call_spawn_effects_n_all_npc_object136(frames, rock_sprite_layer(frames), rock.exact_x - kSmokeLeft + across,
                                               rock.exact_y - kSmokeLeft + down, kSmokePuff);
        each_selected(sprites, [](Sprite& s) { set_value(s, kRockSpriteTintClock, kTintTicks); });
    });
    narrow(frames, kObject136List, [](const Sprite& s) { return in_state(s, kRockRising); }, [&] {
        each_selected(sprites, [](Sprite& s) {
            add_value(s, kRockSpriteClock, -sixtieths());
            const double speed = value(s, kRockSpriteSpeed);
            set_value(s, kRockSpriteSpeed, std::clamp(speed - speed * frame_delta * kRiseDecay, 0.0, kTopSpeed));
            s.set_layer(kLayerFront);
            s.set_angle(static_cast<float>(s.get_angle() + kRiseSpin * frame_delta));
        });
        aim_rock(frames, rock);
    });
    narrow(frames, kObject136List, [](const Sprite& s) { return in_state(s, kRockAiming); }, [&] {
        each_selected(sprites, [](Sprite& s) { add_value(s, kRockSpriteClock, sixtieths()); });
        launch_rock(frames, rock);
    });
    narrow_each(frames, kObject136List, [](const Sprite& s) { return in_state(s, kRockFlying); },
                [](Sprite& s) { s.set_angle(static_cast<float>(s.get_angle() + kFlightSpin * frame_delta)); });
    narrow(frames, kObject136List, [](const Sprite& s) { return !in_state(s, kRockAiming); }, [&] {
        const Sprite& sprite = *first_rock_sprite(frames);
        const double speed = value(sprite, kRockSpriteSpeed) + kBaseSpeed;
        const double heading = value(sprite, kRockSpriteHeading);
        rock.set_position(rock.exact_x + speed * cos_degrees(heading) * frame_delta,
                          rock.exact_y + speed * sin_degrees(heading) * frame_delta);
    });
    const bool flying =
        narrow(frames, kObject136List, [](const Sprite& s) { return in_state(s, kRockFlying); },
               [&] { check_rock_impact(frames, rock); });
    rock.set_width(static_cast<float>(rock.get_scaled_width() * kContactScale));
    rock.set_height(static_cast<float>(rock.get_scaled_height() * kContactScale));
    if (flying) hit_player_on_overlap(frames, rock);
    restore_rock_size(rock);
}

void update_rock_npc(Frames& frames, Sprite& rock) {
    each_selected(frames.list(kObject136List), [](Sprite& s) { add_value(s, kRockSpriteSmokeClock, sixtieths()); });
    move_rock(frames, rock);
}

void spawn_rock_sprite_smoke(Frames& frames, Sprite& sprite) {
    const Sprite& rock = static_cast<Sprite&>(*frames.list(kNpcList).first_selected());
    puff_rock_smoke(layer_index_of(sprite), rock.exact_x, rock.exact_y,
                    [&](double layer, double x, double y, const std::string& text) {
                        call_spawn_effects_n_all_npc(frames, layer, x, y, text);
                    });
}

void spawn_rock_sprite_debris(Frames& frames, Sprite&) {
    const Sprite& rock = static_cast<Sprite&>(*frames.list(kNpcList).first_selected());
    throw_rock_debris(rock.exact_x, rock.exact_y, [&](const char* layer, double x, double y, const std::string& text) {
        call_spawn_effects_all_npc(frames, layer, x, y, text);
    });
}

void update_rock_sprite_damage(Frames& frames, Sprite& sprite) {
    place_red_at_vulnerable_npc(frames, sprite);
    narrow(frames, kNpcList, [](const Sprite& rock) { return value(rock, kNpcHealth) <= 0; }, [&] {
        sprite.destroy();
        const Sprite& rock = static_cast<Sprite&>(*frames.list(kNpcList).first_selected());
        call_play_sound_all_npc(frames, kShatterSound, kShatterPitch, rock.exact_x, 0);
        shake_camera(frames, kShatterShake);
        for (int i = 0; i < kSmokePuffs; ++i) spawn_rock_sprite_smoke(frames, sprite);
        for (int i = 0; i < kDebrisPieces; ++i) spawn_rock_sprite_debris(frames, sprite);
    });
    if (value(sprite, kRockSpriteTintClock) <= 0) return;
    narrow(frames, kNpcList, [](const Sprite& rock) { return value(rock, kNpcVulnerable) > kEnemyHurt; }, [&] {
        tint_with(sprite, kSmokeTint);
        add_value(sprite, kRockSpriteTintClock, -sixtieths());
    });
}

void update_rock_sprite(Frames& frames, Sprite& sprite, Sprite& rock) {
    each_selected(frames.list(kNpcList), [](Sprite& r) {
        set_value(r, kNpcX, r.exact_x);
        set_value(r, kNpcY, r.exact_y);
    });
    place_on_owner(sprite, rock);
    tint_with(sprite, Color::white());
    update_rock_sprite_damage(frames, sprite);
}

void update_rock_npcs(Frames& frames) {
    set_up_new(frames, [&](Sprite& rock) { init_rock_npc(frames, rock); });
    each_enemy_with_bodies(frames, kObject136List, kRockSpriteOwner, [&](Sprite& rock) { update_rock_npc(frames, rock); });
    each_body_with_npc(frames, kObject136List, kRockSpriteOwner,
                         [&](Sprite& sprite, Sprite& rock) { update_rock_sprite(frames, sprite, rock); });
}

}  // namespace city_rocks_cpp

void update_city_rocks(Frames& frames) {
    narrow(frames, kNpcList, value_equals(kNpcType, kCityRockNpc), [&] { city_rocks_cpp::update_rock_npcs(frames); });
}
