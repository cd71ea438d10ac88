#pragma once
// The city boss's animation states, ball and keys on the city fixture: the
// fight set up past its start phases, the spawners on, sound effects heard
// with the samples the states play, and the routines run as the fight body
// runs them (the controller and the rig on the body parts, the ball on its
// pieces). Parameter strings are read as the game reads them.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "game/events/enemies/enemy_test_support.h"
#include "game/events/level/routines.h"
#include "tests/game/events/stronghold_city/city_fixture.h"

namespace mother_moves_test {

// What a player hears, in the order the sounds were started (channels are
// reset before each tick's routine).
using Heard = level_frame::TestSoundBank::Heard;
using level_frame::Sounds;
// Where instances stand: (x, y).
using Place = std::pair<double, double>;
using Places = std::vector<Place>;

class MotherMovesFixture : public city_test::CityFixture {
public:
    MotherMovesFixture() {
        mother();
        set_up_fight();
        set_flag(frames, LevelFlag::kSpawners, true);
        init_parameter_keys(frames);
        // A player the tail and the ball can touch.
        enemy_test::register_image(kSolidImage, 32, 32, 16, 16);
        make_solid(*player, "Default");
        player->set_height(64);
        level_frame::TestSoundBank::effects_at_full_volume(frames);
        // Sounds panned, so that pans() tells where each is heard from.
        set_global(frames, kGlobalPanDivisor, 1);
        for (int n : {12, 20, 23, 29, 34, 52, 57, 80, 90, 93, 106, 107}) sounds.add_sound(n);
        call_cityone_routine_all_object69(frames);
    }

    void animate() { narrow(frames, kPartList, is_body_or_loose, [&] { run_mother_animation(frames); }); }
    void rig() { narrow(frames, kPartList, is_mother_body_part, [&] { run_mother_rig(frames); }); }
    void ball() { narrow(frames, kPartList, is_mother_ball_piece, [&] { run_mother_ball(frames); }); }
    // The next tick, then the routine: what the last tick made is in its
    // lists, and made() counts what this one made.
    void tick(const std::function<void()>& routine) {
        next_tick();
        quiet();
        routine();
    }
    // Ticks of the routine until `done` holds; how many ran (0 when it
    // never held within `most`).
    int ticks_until(const std::function<void()>& routine, const std::function<bool()>& done, int most = 1000) {
        for (int n = 1; n <= most; ++n) {
            tick(routine);
            if (done()) return n;
        }
        return 0;
    }

    static bool played(int n) { return level_frame::TestSoundBank::channel_of(n) != -1; }
    static int plays(int n) {
        int k = 0;
        for (const Channel& c : AudioManager::channels) k += c.voice != nullptr && c.sound == n - 1 ? 1 : 0;
        return k;
    }
    static void quiet() { level_frame::TestSoundBank::reset_channels(); }
    static Sounds heard() { return level_frame::TestSoundBank::heard(); }
    static std::vector<double> pans() { return level_frame::TestSoundBank::pans(); }
    // Where a sound asked for at the boss is heard from.
    double from_boss() { return sound_pan(frames, mother_boss(frames).exact_x); }

    double shake() { return value(*view_camera, kScrollShake); }
    double shake_strength() { return value(*view_camera, kScrollShakeVel); }
    // Made in this tick, of that list, for which keep holds.
    int made_where(int list, const std::function<bool(const Sprite&)>& keep) {
        int n = 0;
        for (FrameObject* o : frames.new_instances) {
            n += o->type_id == list && keep(static_cast<const Sprite&>(*o)) ? 1 : 0;
        }
        return n;
    }
    // Where the instances of that list made in this tick stand, in the
    // order they were made, of those for which keep holds.
    Places places_made(int list, const std::function<bool(const Sprite&)>& keep = [](const Sprite&) { return true; }) {
        Places out;
        for (FrameObject* o : frames.new_instances) {
            if (o->type_id == list && keep(static_cast<const Sprite&>(*o))) out.emplace_back(o->exact_x, o->exact_y);
        }
        return out;
    }
    // The frame each effect made since the last commit shows, in creation
    // order.
    std::vector<int> effect_frames_made() {
        std::vector<int> out;
        for (FrameObject* o : frames.new_instances) {
            if (o->type_id == kEffectsList) out.push_back(static_cast<const Sprite&>(*o).get_frame());
        }
        return out;
    }
    // Flashes over the whole view made in this tick: view overlays at frame
    // 23, 1280 x 720, fading by `fade`, from that "opacity" when given.
    int view_flashes_made(double fade, std::optional<double> opacity = std::nullopt) {
        return made_where(kEffectsList, [&](const Sprite& e) {
            return value(e, kEffectsType) == kEffectViewOverlay && e.get_frame() == 23 &&
                   e.get_scaled_width() == 1280 && e.get_scaled_height() == 720 &&
                   value(e, kEffectsSubOpacity) == fade && (!opacity || value(e, kEffectsOpacity) == *opacity);
        });
    }
    int player_hits_made() {
        return made_where(kRandomsList, [](const Sprite& r) {
            return value(r, kRandomsType) == kHitBoxType && value(r, kRandomsValue3) == kHitPlayer &&
                   value(r, kRandomsValue2) == 10;
        });
    }
    void each_part(double kind, const std::function<void(Sprite&)>& fn) {
        each_instance(frames, kPartList, [&](Sprite& p) {
            if (value(p, kCityRigKind) == kind) fn(p);
        });
    }
    Sprite* head_overlay() {
        return first_instance_where(frames, kEffectsList, value_equals(kEffectsType, kMotherHeadOverlayEffect));
    }

    // The sprite shows that animation, every frame of it a solid 32 by 32
    // square centred on its hot spot, so that overlaps find it.
    void make_solid(Sprite& sprite, const char* animation) {
        solid_animations_.push_back({Animation{animation, {enemy_test::frames_of(kSolidImage, 40)}}});
        sprite.animations = solid_animations_.back();
        sprite.set_animation(animation);
        sprite.force_frame(1);
    }

    level_frame::TestSoundBank sounds;

private:
    // An image id no other content of these tests uses.
    static constexpr int kSolidImage = 9403;
    std::deque<std::vector<Animation>> solid_animations_;
    static bool is_body_or_loose(const FrameObject& part) { return value(part, kCityRigKind) < kMotherBallPiece; }
};

}  // namespace mother_moves_test
