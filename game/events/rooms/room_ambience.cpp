// The room ambience: the small life of a room by its area look (leaves and
// fireflies, bubbles and fish, dust motes and specks, leaves and birds),
// made on the ticks of a pulse that fires two ticks out of three, then the
// snow and mist layers the room asks for and the per-tick rules of the
// particles. The effect motion moves, fades and removes the particles
// afterwards. Spawns take their draws in a fixed order, a position's y
// offset before its x offset, since every draw moves the shared seed.
#include "game/definitions/creators.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/robin.h"
#include "game/events/mechanics/mechanics.h"
#include "game/events/rooms/rooms.h"
#include "game/events/rooms/weather.h"

namespace room_ambience_cpp {

// The pulse counts sixtieths of a second and fires at each 1.5.
constexpr double kPulsePeriod = 1.5;
constexpr double kDustInterval = 0.2;

// False outside the "house" area as well as in the listed rooms, so a true result means a house
// room that is not an exception.
bool in_house_room_other_than(Frames& frames, std::initializer_list<const char*> rooms) {
    if (current_area(frames) != "house") return false;
    for (const char* r : rooms) {
        if (room_id(frames) == r) return false;
    }
    return true;
}
bool pulse(Frames& frames) { return working(frames).number(kAmbiencePulse) == 1; }
// The last draw lives in a shared global, not a local. Spawners redraw it on a pulse and then test
// it; on other ticks they test whatever is left there. That is why a spawn sets it back to 0: a
// leftover 2 or 3 would spawn again.
double draw(Frames& frames) { return global(frames, kGlobalCounter); }
bool drawn_2_or_3(Frames& frames) { return draw(frames) == 2 || draw(frames) == 3; }
// Looks from 15 to 17 with 16 left out.
bool city_looks(double l) { return in_range(l, 15, 17) && l != 16; }

// A new effect on the layer, at a point already drawn.
Sprite& new_effect(Frames& frames, double x, double y, int layer) {
    return spawn_at(frames, create_Effects, x, y, layer);
}
// A point of the view: the reference point plus random offsets, the y
// offset drawn first.
struct Point {
    double x, y;
};
Point view_point(Frames& frames, int width, double top, int height) {
    const Sprite& reference = reference_object(frames);
    const int dy = random(height);
    const int dx = random(width);
    return {reference.exact_x + dx, reference.exact_y + top + dy};
}

// A 1 in kGlobalScratch43 keeps leaves, fireflies and birds out of the room for this tick.
void mark_weatherless_house_rooms(Frames& frames) {
    if (in_house_room_other_than(frames, {"25+", "40+", "41+"})) set_global(frames, kGlobalScratch43, 1);
}

// Borrows the draw global as a flag, which update_room_weather tests right after this call; it
// must be 0 beforehand.
void mark_dustless_house_rooms(Frames& frames) {
    if (in_house_room_other_than(frames, {"8+", "25+", "40+", "41+"})) set_global(frames, kGlobalCounter, 1);
}

// Starts the pulse in a room whose look has ambience, then advances it. The caller must set
// kGlobalCounter to 0 first, since a 1 there is the signal to start. Once its keys exist the pulse
// runs on whatever the look is.
void update_ambience_pulse(Frames& frames) {
    const double l = room_look(frames);
    if (l == 1 || in_range(l, 5, 7) || city_looks(l)) set_global(frames, kGlobalCounter, 1);
    Store w = working(frames);
    if (global(frames, kGlobalCounter) == 1 && !w.has(kAmbienceTicks)) {
        w.insert(kAmbienceTicks, 0);
        w.insert(kAmbiencePulse, 0);
    }
    if (!w.has(kAmbienceTicks)) return;
    w.add(kAmbienceTicks, sixtieths());
    w.set(kAmbiencePulse, 0);
    // The remainder is carried over, which gives the two in three. With steps of 1 the count goes
    // to 1 (no pulse), 2 (pulse, 0.5 left), 1.5 (pulse, 0 left), and round again.
    if (w.number(kAmbienceTicks) >= kPulsePeriod) {
        w.subtract(kAmbienceTicks, kPulsePeriod);
        w.set(kAmbiencePulse, 1);
    }
}

void clear_for_village_scene(Frames& frames) {
    const double village = progress(frames).number(kVillage17);
    if (current_area(frames) == "blocky" && room_id(frames) == "12+" && in_range(village, 11, 12)) {
        set_global(frames, kGlobalScratch37, 0);
        set_global(frames, kGlobalCounter, 0);
    }
}

// The draw that made the leaf also picks its edge: 2 puts it 32 above the view, 3 puts it 32 past
// the right side. With a play width of 1280 the first case gives x offsets from 96 to 1279.
void place_new_leaf(Frames& frames, Sprite& leaf) {
    const Sprite& reference = reference_object(frames);
    const double w = global(frames, kGlobalPlayWidth);
    const double h = global(frames, kGlobalPlayHeight);
    if (draw(frames) == 2) {
        leaf.set_position(reference.exact_x + 96 + random(double_to_int(std::trunc(w - 96))), reference.exact_y - 32);
    } else if (draw(frames) == 3) {
        leaf.set_position(reference.exact_x + w + 32, reference.exact_y + random(double_to_int(std::trunc(h - 96))));
    }
    set_global(frames, kGlobalCounter, 0);
}

// Two of the 170 values make a leaf, so about one pulse in 85 does. It is created off screen at
// -32, -32 and moved by place_new_leaf, which needs the draw still unchanged.
void spawn_leaf(Frames& frames) {
    if (pulse(frames)) set_global(frames, kGlobalCounter, random(170));
    if (!drawn_2_or_3(frames)) return;
    Sprite& leaf = new_effect(frames, -32, -32, kLayerCollisions);
    leaf.set_animation("Leaf");
    set_value(leaf, kEffectsType, kLeafEffect);
    set_value(leaf, kEffectsMoveDir, 96 + random(32));
    set_value(leaf, kEffectsMoveSpeed, random(301) + 100);
    place_new_leaf(frames, leaf);
}

// The leaf goes first, with its own draw; the firefly then draws again and comes on one value in
// 210. It starts fully transparent at a random point of the view.
void spawn_leaves_and_fireflies(Frames& frames) {
    clear_for_village_scene(frames);
    spawn_leaf(frames);
    if (pulse(frames)) set_global(frames, kGlobalCounter, random(210));
    if (draw(frames) != 2) return;
    const Point p = view_point(frames, double_to_int(std::trunc(global(frames, kGlobalPlayWidth))), 0,
                               double_to_int(std::trunc(global(frames, kGlobalPlayHeight))));
    Sprite& firefly = new_effect(frames, p.x, p.y, kLayerCollisions);
    firefly.set_animation("Firefly");
    set_value(firefly, kEffectsType, kFireflyEffect);
    set_alpha(firefly, 0);
    set_global(frames, kGlobalCounter, 0);
}

Sprite& new_water_creature(Frames& frames) {
    const Point p = view_point(frames, 1280, 140, 580);
    return new_effect(frames, p.x, p.y, kLayerFar);
}

// Sets x alone; y stays as new_water_creature drew it. The "Fish" animation must be set before,
// because the width read here decides how far outside the view the fish starts. A draw of 2 enters
// from the left, 3 from the right with the width negated to mirror the sprite.
void place_new_fish(Frames& frames, Sprite& fish) {
    const Sprite& reference = reference_object(frames);
    const double w = global(frames, kGlobalPlayWidth);
    const float width = fish.get_scaled_width();
    if (draw(frames) == 2) {
        fish.set_x(reference.exact_x - width);
        set_value(fish, kEffectsMoveDir, 0);
    } else if (draw(frames) == 3) {
        fish.set_x(reference.exact_x + w + width);
        set_value(fish, kEffectsMoveDir, 180);
        fish.set_width(-width);
    }
    // A third value, 0, leaves the fish untinted.
    if (value(fish, kEffectsVariable) == 1) tint(fish, 192, 192, 192);
    if (value(fish, kEffectsVariable) == 2) tint(fish, 127, 127, 127);
    set_global(frames, kGlobalCounter, 0);
}

// Makes up to three spawns a tick, each with its own draw on a pulse: small bubbles on 2 values in
// 30, wobbling ones on 1 in 80, fish on 2 in 250. The caller clears kGlobalScratch19 first, so
// looks 5 and 6 are what switch this on.
void spawn_water_life(Frames& frames) {
    if (room_look(frames) == 5 || room_look(frames) == 6) set_global(frames, kGlobalScratch19, 1);
    if (global(frames, kGlobalScratch19) != 1) return;

    if (pulse(frames)) set_global(frames, kGlobalCounter, random(30));
    if (drawn_2_or_3(frames)) {
        Sprite& bubble = new_water_creature(frames);
        bubble.force_frame(81 + random(3));
        set_value(bubble, kEffectsMoveDir, -90);
        set_value(bubble, kEffectsMoveSpeed, random(151) + 25);
        set_value(bubble, kEffectsType, kRisingBubbleEffect);
        set_value(bubble, kEffectsVariable2, random(51) + 50);
        set_value(bubble, kEffectsOpacity, 0);
        set_alpha(bubble, 0);
        bubble.set_angle(static_cast<float>(random(4) * 90));
        set_global(frames, kGlobalCounter, 0);
    }

    if (pulse(frames)) set_global(frames, kGlobalCounter, random(80));
    if (draw(frames) == 2) {
        Sprite& bubble = new_water_creature(frames);
        bubble.force_frame(79 + random(2));
        set_value(bubble, kEffectsMoveDir, -90);
        set_value(bubble, kEffectsType, kWobblingBubbleEffect);
        set_value(bubble, kEffectsMoveSpeed, random(251) + 50);
        set_value(bubble, kEffectsVariable2, random(51) + 100);
        set_value(bubble, kEffectsOpacity, 0);
        set_value(bubble, kEffectsVariable, bubble.exact_x);
        set_alpha(bubble, 0);
        set_global(frames, kGlobalCounter, 0);
    }

    if (pulse(frames)) set_global(frames, kGlobalCounter, random(250));
    if (drawn_2_or_3(frames)) {
        Sprite& fish = new_water_creature(frames);
        fish.set_animation("Fish");
        set_value(fish, kEffectsType, kFishEffect);
        set_value(fish, kEffectsMoveSpeed, random(251) + 50);
        set_value(fish, kEffectsVariable, random(3));
        place_new_fish(frames, fish);
    }
}

// A mote comes from either the timer or a draw of 2 or 3; both only raise kGlobalScratch7, so one
// tick makes one mote at most. The caller must clear that flag first. Specks have a separate draw,
// 2 values in 120.
void spawn_mode_7_dust(Frames& frames) {
    if (pulse(frames)) set_global(frames, kGlobalCounter, random(30));
    if (every(frames, LevelTimer::kDustMote, kDustInterval)) set_global(frames, kGlobalScratch7, 1);
    if (drawn_2_or_3(frames)) set_global(frames, kGlobalScratch7, 1);
    if (global(frames, kGlobalScratch7) == 1) {
        const Point p = view_point(frames, 1280, 140, 720);
        Sprite& mote = new_effect(frames, p.x, p.y, kLayerCollisions);
        mote.force_frame(23);
        set_value(mote, kEffectsType, kDustMoteEffect);
        set_value(mote, kEffectsSubOpacity, random(91) + 60);
        set_value(mote, kEffectsOpacity, random(51) + 50);
        set_opacity_percent(mote, value(mote, kEffectsOpacity));
        mote.set_width(4);
        mote.set_height(4);
        tint(mote, 87, 255, 255);
        set_value(mote, kEffectsMoveDir, random(360));
        set_value(mote, kEffectsMoveSpeed, random(100));
        set_global(frames, kGlobalCounter, 0);
    }
    if (pulse(frames)) set_global(frames, kGlobalCounter, random(120));
    if (drawn_2_or_3(frames)) {
        const Point p = view_point(frames, 1280, 140, 720);
        Sprite& speck = new_effect(frames, p.x, p.y, kLayerCollisions);
        set_up_speck(speck, 3);
        randomize_angle_once(frames, speck);
    }
}

void spawn_bird(Frames& frames) {
    const Sprite& reference = reference_object(frames);
    // Half the play width, so that one formula reaches both sides: at 1280, v is 640 and the x
    // offset is 640 - 664 = -24 or 640 + 664 = 1304, just outside the view either way.
    const double v = single(global(frames, kGlobalPlayWidth), SingleOp::kTimes, 0.5);
    const int dy = random(128);
    const int side = 1 - 2 * random(2);
    auto& bird = static_cast<Sprite&>(
        *frames.add_instance(create_object_by_id(kObject162List, double_to_int(reference.exact_x + v + side * (v + 24)),
                                                 double_to_int(reference.exact_y + 64 + dy)),
                             kLayerFront));
    set_value(bird, kObject162Kind, kKindBird);
    bird.set_animation("Bird Fly");
    set_value(bird, kObject162ValueH, -800);
    set_value(bird, kObject162ValueI, random(300));
    // The sign is opposite to the side the bird starts on, so it points into the view: positive
    // from the left, negative from the right. The width below takes the same sign, which mirrors
    // the sprite, and doubles its size.
    set_value(bird, kObject162ValueJ, -sign_of(bird.exact_x - reference.exact_x) * (random(800) + 800));
    bird.set_width(static_cast<float>(bird.get_image_width() * sign_of(value(bird, kObject162ValueJ)) * 2));
    set_global(frames, kGlobalCounter, 0);
}

// With kDarkCity set, leaves still fall but no bird is drawn for. Otherwise one value in 300 makes
// a bird, except in room "2+".
void spawn_leaves_and_birds(Frames& frames) {
    clear_for_village_scene(frames);
    spawn_leaf(frames);
    const bool dark_city = progress(frames).has(kDarkCity);
    if (!dark_city && pulse(frames)) set_global(frames, kGlobalCounter, random(300));
    if (dark_city) return;
    if (draw(frames) == 1 && room_id(frames) != "2+") spawn_bird(frames);
}

}  // namespace room_ambience_cpp

// Runs the ambience for one tick: clear the flags, advance the pulse, spawn by look, then update
// what exists. The flags are shared globals, so each reset must stay ahead of the code that sets
// or tests it.
void update_room_weather(Frames& frames) {
    using namespace room_ambience_cpp;
    set_global(frames, kGlobalScratch43, 0);
    mark_weatherless_house_rooms(frames);
    set_global(frames, kGlobalCounter, 0);
    update_ambience_pulse(frames);
    const bool weather_on = global(frames, kGlobalWeather) == 1;
    if (progress(frames).number(kRain) != 0 && room_look(frames) == 1 && room_id(frames) != "25+") {
        set_global(frames, kGlobalScratch43, 1);
    }
    if (global(frames, kGlobalScratch43) == 0 && room_look(frames) == 1 && weather_on) {
        spawn_leaves_and_fireflies(frames);
    }
    if (global(frames, kGlobalWeather) == 1) {
        set_global(frames, kGlobalScratch19, 0);
        spawn_water_life(frames);
    }
    // Besides readying the dust flag, this removes the 1 that update_ambience_pulse may have left.
    // spawn_leaves_and_birds takes a draw of 1 as a bird, so that leftover would pass its test on
    // ticks without a pulse.
    set_global(frames, kGlobalCounter, 0);
    mark_dustless_house_rooms(frames);
    if (room_look(frames) == 7 && global(frames, kGlobalCounter) == 0 && global(frames, kGlobalWeather) == 1) {
        set_global(frames, kGlobalScratch7, 0);
        spawn_mode_7_dust(frames);
    }
    if (global(frames, kGlobalScratch43) == 0 && city_looks(room_look(frames)) && global(frames, kGlobalWeather) == 1) {
        spawn_leaves_and_birds(frames);
    }
    // Drops a draw that no spawner used up, such as the one for specks.
    if (pulse(frames)) set_global(frames, kGlobalCounter, 0);
    Store p = progress(frames);
    if (p.has(kSnow)) update_snow_layers(frames);
    Sprite& player = player_sprite(frames);
    if (value(player, kRobinIdle) == 2 && !p.has(kSnow2)) set_value(player, kRobinIdle, 0);
    if (p.has(kMist)) update_mist_layers(frames);
    // Comes after the spawns and does not depend on kGlobalWeather: switching the weather off
    // stops new particles, while the rules for existing ones go on.
    update_ambient_particles(frames);
}
