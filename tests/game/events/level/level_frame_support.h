#pragma once
// Frame "Level" as its set-up leaves it (eleven layers, the 31 initial
// instances) on the event fixture's stores, with every group open, content
// that knows the animations the shared routines ask for, and a sound bank
// of silent test sounds.
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "assets/image.h"
#include "audio/audio_manager.h"
#include "audio/sound_bank.h"
#include "audio/voice.h"
#include "game/definitions/creators.h"
#include "game/definitions/level_setup.h"
#include "game/definitions/list_defaults.h"
#include "game/definitions/object_content.h"
#include "game/events/level/level.h"
#include "level_test_support.h"

namespace level_test {

inline AnimationDirection directions_of(int frames) {
    AnimationDirection d;
    d.speed = 1.0f;
    d.loops = -1;
    d.frames.assign(static_cast<std::size_t>(frames), AnimationFrame{kPlaceholderImageId, 1.0f});
    return d;
}

inline Animation animation(const char* name, int frames) { return Animation{name, {directions_of(frames)}}; }

// Placeholders for every type, with the animations the routines name.
inline void install_routine_content() {
    auto table = std::make_unique<ObjectContentTable>();
    for (const ObjectType& type : kObjectTypes) {
        if (takes_content(type.kind)) {
            (*table)[static_cast<std::size_t>(type.id)] = placeholder_content(type);
        }
    }
    (*table)[kEffectsList].animations = {
        animation("Default", 60),     animation("Quad", 5),      animation("Subtractive", 2),
        animation("Explosion 2", 9),  animation("Smoke 1", 6),   animation("HitSkull", 4),
        animation("HitCross", 4),
    };
    (*table)[kDemoList].animations = {animation("Default", 2), animation("Walk", 4)};
    (*table)[type_list("Object223")].animations = {animation("Default", 3), animation("7", 12)};
    install_object_content(std::move(table));
}

// Sounds that make silent voices, so that the audio manager's channels
// show what a routine asked for.
class TestSound : public Sound {
public:
    using Sound::Sound;
    Voice* create_voice() override { return new Voice(); }
};

class TestSoundBank {
public:
    TestSoundBank() { reset_channels(); }
    ~TestSoundBank() {
        reset_channels();
        for (const auto& sound : sounds_) {
            AudioManager::sounds[sound->index] = nullptr;
        }
    }
    TestSoundBank(const TestSoundBank&) = delete;
    TestSoundBank& operator=(const TestSoundBank&) = delete;

    // Sound number n (1-based), or a music track at bank index `index`.
    void add_sound(int number) { add_at(number - 1); }
    void add_at(int index) {
        sounds_.push_back(std::make_unique<TestSound>(index));
        AudioManager::sounds[index] = sounds_.back().get();
    }

    static void reset_channels() {
        AudioManager::stop_all();
        for (Channel& channel : AudioManager::channels) {
            channel = Channel{};
        }
        steal_index = 0;
    }

    // The channel that last started sound number n, -1 when none did.
    static int channel_of(int number) {
        for (int c = 0; c < kChannelCount; ++c) {
            const Channel& channel = AudioManager::channels[c];
            if (channel.voice != nullptr && channel.sound == number - 1) return c;
        }
        return -1;
    }

private:
    std::vector<std::unique_ptr<TestSound>> sounds_;
};

class LevelFixture : public EventFixture {
public:
    LevelFixture() {
        install_routine_content();
        fill_list_defaults(frames);
        setup_level_frame(frames);
        frames.level_group_flags.fill(1);
        init_parameter_keys(frames);
    }
    ~LevelFixture() {
        // Kept types outlive a frame change: let go of them here.
        frames.commit_new_instances();
        std::vector<FrameObject*> kept;
        for (int t = 0; t < Frames::kTypeListCount; ++t) {
            ObjectList& list = frames.list(t);
            for (int i = 1; i < list.count(); ++i) {
                if ((list.instance(i)->flags & FrameObject::kKeptAcrossFrames) != 0) kept.push_back(list.instance(i));
            }
        }
        for (FrameObject* instance : kept) frames.dispose_instance(instance);
    }
    LevelFixture(const LevelFixture&) = delete;
    LevelFixture& operator=(const LevelFixture&) = delete;

    // An instance in its lists at once.
    template <typename Creator>
    auto& put(Creator creator, double x = 0, double y = 0, int layer = kLayerSprites) {
        auto* instance = creator(static_cast<int>(x), static_cast<int>(y));
        frames.place_instance(instance, frames.layer(layer));
        return *instance;
    }

    // Numbers 1, 2, ... as a call would pass them, and the count.
    void numbers(std::initializer_list<double> values) {
        int k = 0;
        for (double n : values) frames.params.set_number(++k, n);
        frames.params.count = k;
    }

    // Instances made since the last commit, of one list, in creation order.
    std::vector<Sprite*> made(int list) const {
        std::vector<Sprite*> out;
        for (FrameObject* o : frames.new_instances) {
            if (o->type_id == list) out.push_back(static_cast<Sprite*>(o));
        }
        return out;
    }

    int layer_of(const FrameObject& o) {
        for (int i = 0; i < frames.layer_count(); ++i) {
            if (o.layer == &frames.layer(i)) return i;
        }
        return -1;
    }

    // Closes one group; the others stay open.
    void close(LevelFlag f) { set_flag(frames, f, false); }
};

}  // namespace level_test
