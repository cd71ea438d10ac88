#pragma once
// Frame "Level" for the tests of event code, built one way for every
// directory: a Frames with the global store and the five named-value
// stores, either entered as the game enters frame "Level" (the lists'
// start-up, then the test content, the game's start values of the global
// store and the frame's set-up, at 60 ticks a second) or holding only the
// Level event state and the few layers a test needs; the content tests give
// the types; the one sound-bank double; and a capture of the log. A
// directory's own fixture adds only what is particular to it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <memory>
#include <ostream>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "assets/image.h"
#include "audio/audio_manager.h"
#include "audio/sound_bank.h"
#include "audio/voice.h"
#include "game/definitions/creators.h"
#include "game/definitions/frame_classes.h"
#include "game/events/level_dispatch/level_setup.h"
#include "game/definitions/object_content.h"
#include "game/definitions/object_type_table.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/npc.h"
#include "game/definitions/values/randoms.h"
#include "game/definitions/values/object177.h"
#include "game/definitions/values/object178.h"
#include "game/definitions/values/object242.h"
#include "game/events/level/level.h"
#include "game/events/level/shared_routines.h"
#include "game/events/vocabulary/selection_steps.h"
#include "game/events/vocabulary/vocabulary.h"
#include "input/key_bindings.h"
#include "runtime/alterables.h"
#include "runtime/default_instances.h"
#include "runtime/frames.h"
#include "runtime/tick.h"
#include "input/key_records.h"
#include "runtime/globals.h"
#include "runtime/random.h"
#include "tests/support/level_stores.h"

namespace level_frame {

inline constexpr double kTick = 1.0 / 60.0;

// An animation of one direction: `frames` frames of the placeholder image
// (32 by 32 solid pixels), at that speed, playing once (loops 1) or
// repeating (-1).
inline Animation placeholder_animation(const std::string& name, int frames, float speed, std::int16_t loops) {
    AnimationDirection direction;
    direction.speed = speed;
    direction.loops = loops;
    direction.frames.assign(static_cast<std::size_t>(frames), AnimationFrame{kPlaceholderImageId, 1.0f});
    return Animation{name, {std::move(direction)}};
}

// Animations of these names, each `frames` frames that stand still, so that
// a test sets the frame an instance shows.
inline std::vector<Animation> still_animations(std::initializer_list<const char*> names, int frames) {
    std::vector<Animation> list;
    for (const char* name : names) list.push_back(placeholder_animation(name, frames, 0, 1));
    return list;
}

// The animations a directory's routines name, for the type of that id.
struct TypeAnimations {
    int type;
    std::vector<Animation> animations;
};

// The test content: every type its placeholder, then the animations given.
// The lists' start-up reads the content file, so a fixture installs this
// after it.
inline void install_test_content(std::initializer_list<TypeAnimations> animations = {}) {
    auto table = std::make_unique<ObjectContentTable>();
    for (const ObjectType& type : kObjectTypes) {
        (*table)[static_cast<std::size_t>(type.id)] = placeholder_content(type);
    }
    for (const TypeAnimations& given : animations) {
        (*table)[static_cast<std::size_t>(given.type)].animations = given.animations;
    }
    install_object_content(std::move(table));
}

// Sounds that make silent voices, so that the audio manager's channels
// show what a routine asked for.
class TestSound : public Sound {
public:
    using Sound::Sound;
    Voice* create_voice() override { return new Voice(); }
};

// The sound bank of a test: the sounds it adds, every channel free at its
// start and end.
class TestSoundBank {
public:
    TestSoundBank() { reset_channels(); }
    ~TestSoundBank() {
        reset_channels();
        for (const auto& sound : sounds_) AudioManager::sounds[sound->index] = nullptr;
    }
    TestSoundBank(const TestSoundBank&) = delete;
    TestSoundBank& operator=(const TestSoundBank&) = delete;

    // Sound number n (counted from 1), or a music track at bank index `index`.
    void add_sound(int number) { add_at(number - 1); }
    void add_at(int index) {
        sounds_.push_back(std::make_unique<TestSound>(index));
        AudioManager::sounds[index] = sounds_.back().get();
    }

    static void reset_channels() {
        AudioManager::stop_all();
        for (Channel& channel : AudioManager::channels) channel = Channel{};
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
    // The frequency ratio of the channel that plays sound number n; 0 when
    // none does.
    static double frequency_of(int number) {
        const int c = channel_of(number);
        return c < 0 ? 0.0 : AudioManager::channels[c].frequency;
    }
    // Where the channel that last started sound number n sits between the
    // speakers (see sound_pan); NaN, which equals no pan, when none did.
    static double pan_of(int number) {
        const int c = channel_of(number);
        return c < 0 ? std::numeric_limits<double>::quiet_NaN() : AudioManager::channels[c].pan;
    }

    // What a player hears on one channel: the sound number (counted from
    // 1), its rate (the frequency ratio) and its volume in dB.
    struct Heard {
        int sound = 0;
        double rate = 0;
        double volume_db = 0;
        bool operator==(const Heard&) const = default;
        friend std::ostream& operator<<(std::ostream& out, const Heard& h) {
            return out << "{sound " << h.sound << ", rate " << h.rate << ", " << h.volume_db << " dB}";
        }
    };
    // Every sound playing, by channel. The automatic choice takes the lowest
    // free channel and a started channel stays busy until the mixer's next
    // update, so on channels reset before a step the sounds of that step
    // come in the order they were started.
    static std::vector<Heard> heard() {
        std::vector<Heard> out;
        for (const Channel& channel : AudioManager::channels) {
            if (channel.voice != nullptr) out.push_back({channel.sound + 1, channel.frequency, channel.volume_db});
        }
        return out;
    }
    // Where each sound playing sits between the speakers, in heard()'s
    // order: 0 for a sound asked for at x 0, which is never panned.
    static std::vector<double> pans() {
        std::vector<double> out;
        for (const Channel& channel : AudioManager::channels) {
            if (channel.voice != nullptr) out.push_back(channel.pan);
        }
        return out;
    }
    // Whether a channel plays that sound at that rate and volume.
    static bool playing(const Heard& sound) {
        for (const Heard& h : heard()) {
            if (h == sound) return true;
        }
        return false;
    }
    // Sound number n as the channel that last started it plays it; all 0
    // when none does.
    static Heard heard(int number) {
        const int c = channel_of(number);
        if (c < 0) return {};
        return {number, AudioManager::channels[c].frequency, AudioManager::channels[c].volume_db};
    }

    // Sound effects on at the top level of the settings, so that each sound
    // plays at the volume its caller asks for.
    static void effects_at_full_volume(Frames& frames) {
        working(frames).insert(kBaseFxVolume, 9);
        working(frames).set(kBaseFxVolume, 9);
        settings(frames).insert(kSetting3, 9);
        settings(frames).set(kSetting3, 9);
    }
    // These sounds in the bank, heard at the volumes asked for.
    void hear(Frames& frames, std::initializer_list<int> numbers) {
        for (int number : numbers) add_sound(number);
        effects_at_full_volume(frames);
    }

private:
    std::vector<std::unique_ptr<TestSound>> sounds_;
};
// Sounds heard, each with its rate and volume, in the order heard() gives.
using Sounds = std::vector<TestSoundBank::Heard>;

// An instance a test follows across destroy passes. A pass gives each
// destroyed instance's block back to its pool, which hands it to the next
// instance made, so an instance that may have gone is never read: it is
// found again by its fixed value, which no other instance ever has.
class Followed {
public:
    explicit Followed(const FrameObject& instance)
        : list_(instance.type_id), fixed_(instance.get_fixed_value()) {}

    // In its list (or made since the last commit) and not destroyed.
    bool alive(Frames& frames) const {
        ObjectList& list = frames.list(list_);
        for (int i = 1; i < list.count(); ++i) {
            if (list.instance(i)->get_fixed_value() == fixed_) return !is_destroyed(*list.instance(i));
        }
        for (const FrameObject* made : frames.new_instances) {
            if (made->get_fixed_value() == fixed_) return !is_destroyed(*made);
        }
        return false;
    }

private:
    int list_;
    double fixed_;
};

// Runs fn with standard output captured; returns what was written.
template <typename Fn>
std::string logged(Fn&& fn) {
    ::testing::internal::CaptureStdout();
    fn();
    return ::testing::internal::GetCapturedStdout();
}

// Draws of random(n) wanted in a row, each as (n, result); a result of
// kAnyDraw takes whatever the draw gives, so that a later draw of the row
// can be chosen alone.
using Draws = std::vector<std::pair<int, int>>;
inline constexpr int kAnyDraw = -1;

// A row of a table of seeds: what it takes to the tops of their ranges, and
// the draws that do.
struct TopDraws {
    const char* tops;
    Draws draws;
};

// A seed from which the shared generator gives those draws.
inline std::uint32_t seed_for(const Draws& draws) {
    for (std::uint32_t seed = 1; seed < 2000000; ++seed) {
        random_seed = seed;
        bool fits = true;
        for (const auto& [n, result] : draws) {
            const int drawn = random(n);
            fits = fits && (result == kAnyDraw || drawn == result);
        }
        if (fits) return seed;
    }
    ADD_FAILURE() << "no seed gives these draws";
    return 1;
}

// `pinned` after `skipped` draws left free (kAnyDraw): a seed that takes
// late draws of a tick to their tops without asking the earlier ones for a
// value too.
inline Draws draws_after(int skipped, const Draws& pinned) {
    Draws draws(static_cast<std::size_t>(skipped), {1, kAnyDraw});
    draws.insert(draws.end(), pinned.begin(), pinned.end());
    return draws;
}
// The draws the seed gives for random(n), for each n of `ranges` in turn
// and `rounds` times over, each that `pinned` fixes checked; the seed is
// set again afterwards, for the code under test to draw the same.
inline std::vector<int> replayed_draws(std::uint32_t seed, std::span<const int> ranges, const Draws& pinned,
                                       int rounds = 1) {
    random_seed = seed;
    std::vector<int> drawn;
    for (int round = 0; round < rounds; ++round) {
        for (int n : ranges) drawn.push_back(random(n));
    }
    for (std::size_t i = 0; i < pinned.size() && i < drawn.size(); ++i) {
        if (pinned[i].second != kAnyDraw) {
            EXPECT_EQ(drawn[i], pinned[i].second) << "draw " << i;
        }
    }
    random_seed = seed;
    return drawn;
}
// A want entry a seed leaves free (see pinned_by).
inline constexpr double kFree = std::numeric_limits<double>::quiet_NaN();
// `values` with the entries a seed leaves free (NaN in `want`) at 0, so
// that a row of a seed table compares only what its seed pins:
// EXPECT_EQ(pinned_by(got, want), pinned_by(want, want)).
inline std::vector<double> pinned_by(std::vector<double> values, const std::vector<double>& want) {
    for (std::size_t i = 0; i < values.size() && i < want.size(); ++i) {
        if (std::isnan(want[i])) values[i] = 0;
    }
    return values;
}

// What a fixture leaves behind for the next test: the frame cleared, the
// instances of the kinds kept across frames (which outlive the clear)
// disposed, the input and time state back at rest, and the shared default
// instance emptied: every empty sprite list reads it, so a value a test
// wrote through an empty list would reach the tests after it.
// The music request a room leaves in the table: the track, its rate and
// the fade-in speed.
inline std::vector<double> music_request(const MusicTable& music) {
    return {music.number(kMusicRequest), music.number(kMusicRequestRatio), music.number(kMusicFadeInSpeed)};
}

inline void tear_down_frames(Frames& frames) {
    frames.commit_new_instances();
    frames.clear_frame();
    for (int t = 0; t < Frames::kTypeListCount; ++t) {
        ObjectList& list = frames.list(t);
        for (int i = 1; i <= list.instance_count(); ++i) list.instance(i)->dispose();
        list.reset();
    }
    input_records.key_count = 0;
    input_records.mouse_count = 0;
    time_scale = 1.0f;
    input_bits = 0;
    frame_delta = 0.0;
    if (Alterables* shared_default = default_sprite_instance().alterables) {
        shared_default->values.fill(0);
        for (Alterables::Strings* group : shared_default->strings) {
            if (group) {
                for (std::string& text : group->items) text.clear();
            }
        }
    }
}

template <typename Keep>
std::vector<Sprite*> live_instances(Frames& frames, int list, Keep&& keep) {
    std::vector<Sprite*> out;
    each_instance(frames, list, [&](Sprite& s) {
        if (!is_destroyed(s) && keep(s)) out.push_back(&s);
    });
    return out;
}

class LevelFrameFixture {
public:
    LevelFrameFixture() {
        frames.globals = globals.get();
        test_stores::make_stores(frames);
    }
    ~LevelFrameFixture() {
        tear_down_frames(frames);
        test_stores::dispose_stores(frames);
    }
    LevelFrameFixture(const LevelFrameFixture&) = delete;
    LevelFrameFixture& operator=(const LevelFrameFixture&) = delete;

    // Frame "Level" as the game enters it: the lists' start-up (without a
    // content file beside the tests it logs a line per type, which the
    // fixture swallows), the test content with the animations given, the
    // game's start values of the global store, the frame's set-up (its
    // layers, initial instances and event state), 60 ticks a second and no
    // key down.
    void enter_level(std::initializer_list<TypeAnimations> animations = {}) {
        frames.slots = &game_frames_slots;
        ::testing::internal::CaptureStdout();
        frames.init_object_lists();
        ::testing::internal::GetCapturedStdout();
        install_test_content(animations);
        set_initial_globals(globals.get());
        setup_level_frame(frames);
        frame_delta = kTick;
        input_records.key_count = 0;
        input_records.mouse_count = 0;
    }

    // Only the Level event state (every group open, the once markers and
    // timers unset) and `layer_count` layers named "L0", "L1", ... on a
    // 2560 by 1440 frame, for tests that set up the lists they need.
    void enter_event_state(int layer_count) {
        frames.frame_width = 2560;
        frames.frame_height = 1440;
        frames.resize_layers(layer_count);
        for (int i = 0; i < layer_count; ++i) {
            frames.setup_layer(i, 1.0, 1.0, true, 0, 0, "L" + std::to_string(i));
        }
        frames.level_group_flags.fill(1);
        frames.once_markers.assign(kLevelMarkerSlots, kMarkerUnset);
        frames.every_timers.assign(kLevelTimerSlots, kTimerUnset);
    }

    // An instance of the type, in its lists at once.
    template <typename Kind = Sprite>
    Kind& place(int type, int x = 0, int y = 0, int layer = 2) {
        FrameObject* o = create_object_by_id(type, x, y);
        frames.place_instance(o, frames.layer(layer));
        return static_cast<Kind&>(*o);
    }

    // The music table with the music switched on, as a running level has
    // them: without both a room's music requests and tracks go nowhere.
    MusicTable music_on() {
        place<Array>(kMusicTableList, 0, 0, 0);
        set_global(frames, kGlobalMusicOn, 1);
        set_flag(frames, LevelFlag::kMusic, true);
        return MusicTable(frames);
    }

    // The scene array and its load buffer, so that a scene script's load
    // shows in the log (no scene files lie beside the tests).
    void make_scene_arrays() {
        place<FrameObject>(kSceneArrayList);
        place<FrameObject>(kSceneBufferList);
    }

    // Instances made since the last commit, of one list, in creation order,
    // as the list's kind: made<PatternBackdrop>(list) for backdrops, and so
    // on. An instance of another kind fails the test rather than being read
    // as what it is not.
    template <typename Kind = Sprite>
    std::vector<Kind*> made(int list) const {
        std::vector<Kind*> out;
        for (FrameObject* o : frames.new_instances) {
            if (o->type_id != list) continue;
            Kind* of_kind = dynamic_cast<Kind*>(o);
            if (of_kind == nullptr) {
                ADD_FAILURE() << "list " << list << " holds an instance of another kind: ask made<Kind>()";
                continue;
            }
            out.push_back(of_kind);
        }
        return out;
    }

    // The instances of a list that pass the test, in list order, leaving out
    // those destroyed this tick (they stay listed until the tick ends).
    template <typename Keep>
    std::vector<Sprite*> live_instances(int list, Keep&& keep) {
        return level_frame::live_instances(frames, list, keep);
    }

    // The live hit boxes aimed at the player: all of them, or those with that damage.
    std::vector<Sprite*> player_hits() {
        return live_instances(kRandomsList, [](const Sprite& r) { return value(r, kRandomsValue3) == kHitPlayer; });
    }
    std::vector<Sprite*> player_hits(double damage) {
        return live_instances(kRandomsList, [damage](const Sprite& r) {
            return value(r, kRandomsValue3) == kHitPlayer && value(r, kRandomsValue2) == damage;
        });
    }
    std::vector<Sprite*> effects_of(double type) {
        return live_instances(kEffectsList, [type](const Sprite& e) { return value(e, kEffectsType) == type; });
    }
    std::vector<Sprite*> npcs_of(double type) {
        return live_instances(kNpcList, [type](const Sprite& n) { return value(n, kNpcType) == type; });
    }

    std::unique_ptr<GlobalStore> globals = std::make_unique<GlobalStore>();
    Frames frames;
};

}  // namespace level_frame
