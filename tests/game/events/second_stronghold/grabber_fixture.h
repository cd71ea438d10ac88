#pragma once
// The second stronghold's group with sound effects heard and the sounds of
// its grabber fight and hazards in the bank; and the grabber fight started
// (its body and sprite in their lists), the body standing at its logical
// place on the arena's right.
#include <cstddef>
#include <vector>

#include "audio/audio_manager.h"
#include "tests/game/events/second_stronghold/second_stronghold_fixture.h"

namespace grabber_fixture {

class HeardFixture : public second_stronghold_fixture::StrongholdFixture {
protected:
    HeardFixture() {
        init_parameter_keys(frames);
        sounds.hear(frames,
                    {8, 12, 13, 14, 19, 23, 25, 29, 32, 54, 55, 63, 65, 69, 74, 78, 80, 85, 88, 92, 97, 106, 108});
    }

    // How many channels play sound n since the last `quiet`.
    static int plays(int n) {
        int k = 0;
        for (const Channel& c : AudioManager::channels) k += c.voice != nullptr && c.sound == n - 1 ? 1 : 0;
        return k;
    }
    static bool played(int n) { return plays(n) > 0; }
    static void quiet() { level_frame::TestSoundBank::reset_channels(); }
    // The pans of the sounds started after the first `from` that play:
    // channels stay taken until `quiet`, so in the order they started.
    static std::vector<double> pans_from(std::size_t from) {
        const std::vector<double> all = level_frame::TestSoundBank::pans();
        return {all.begin() + static_cast<std::ptrdiff_t>(from), all.end()};
    }

    level_frame::TestSoundBank sounds;
};

class GrabberFixture : public HeardFixture {
protected:
    static constexpr int kBodyX = 1500;
    static constexpr int kBodyY = 576;

    GrabberFixture() {
        set_flag(frames, LevelFlag::kGrabberFight, true);
        set_global(frames, kGlobalDifficulty, 1);
        tick();
        body_ = made(kNpcList).at(0);
        sprite_ = made(kMendelejevList).at(0);
        frames.commit_new_instances();
        set_value(*body_, kNpcX, kBodyX);
        set_value(*body_, kNpcY, kBodyY);
        body_->set_position(kBodyX, kBodyY);
    }
    Sprite& body() { return *body_; }
    Sprite& sprite() { return *sprite_; }
    // A floor platform at (x, y) on that side of the arena.
    Sprite& floor(int x, int y, double side) {
        Sprite& f = place(kObject162List, x, y);
        set_value(f, kObject162Kind, kKindWideSolid);
        set_value(f, kGrabberFloorSide, side);
        set_value(f, kGrabberFloorSlideWay, side);
        set_value(f, kGrabberFloorRestY, y);
        return f;
    }

    // The arena's two floor platforms, either side of its centre.
    void arena_floors() {
        floor(832, 600, -1);
        floor(1728, 600, 1);
    }
    // The Effects and the Randoms one step of the loop made.
    struct StepMade {
        std::vector<Sprite*> effects, randoms;
    };
    StepMade step_made_effects_and_randoms() {
        ++frames.loop_count;
        frames.frame_time += level_frame::kTick;
        tick();
        StepMade made_now{made(kEffectsList), made(kRandomsList)};
        frames.commit_new_instances();
        return made_now;
    }
    // A move from its first stage.
    void start(double move) {
        w.set(kMeMove1, move);
        w.set(kMeMove2, 0);
    }

    Sprite* body_ = nullptr;
    Sprite* sprite_ = nullptr;
};

}  // namespace grabber_fixture
