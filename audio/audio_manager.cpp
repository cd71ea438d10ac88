/*
 * Maps the game's play, pause, volume, pan and rate requests onto voices, one per channel.
 * Starting a sound picks a channel, releases what it held, makes a new voice and resets the
 * channel's settings, so settings have to follow the start. Pausing acts at once, but resuming
 * only marks the channel until update runs. A finished voice stays attached until the next start
 * or stop_all, so the volume, pan and frequency setters ask live_voice before touching it.
 */
#include "audio/audio_manager.h"

#include <cmath>

#include "audio/audio_device.h"
#include "audio/voice.h"
#include "runtime/log.h"

Sound* AudioManager::sounds[kSoundBankSize] = {};
Channel AudioManager::channels[kChannelCount];
std::int32_t steal_index = 0;

namespace audio_manager_detail {

bool valid_channel(int channel) { return channel >= 0 && channel < kChannelCount; }

bool live_voice(const Channel& channel) { return channel.voice && !channel.voice->stopped.load(); }

// A channel waiting for its resume counts as busy, so a second automatic start in the same tick
// does not take the channel chosen by the first.
bool channel_busy(const Channel& channel) {
    return live_voice(channel) && (channel.resume_pending || channel.voice->get_state() == 2);
}

Sound* sound_of_number(int number) {
    return number >= 1 && number <= kSoundBankSize ? AudioManager::sounds[number - 1] : nullptr;
}

}  // namespace audio_manager_detail

void release_voice(Voice* voice) {
    voice->stop();
    if (voice->in_slot) {
        // The audio thread may delete the voice as soon as this is stored, so nothing here may
        // touch it afterwards and callers drop their pointer.
        voice->release_requested.store(true, std::memory_order_release);
    } else {
        delete voice;  // never mixed nor refilled: no other thread knows it
    }
}

void AudioManager::stop_all() {
    for (Channel& channel : channels) {
        channel.resume_pending = false;
        if (channel.voice) {
            release_voice(channel.voice);
            channel.voice = nullptr;
        }
    }
}

void AudioManager::close() {
    // Releases first: close_audio deletes the voices left in the tables, and the channels must no
    // longer point at them.
    stop_all();
    close_audio();
}

void AudioManager::update() {
    for (Channel& channel : channels) {
        if (channel.resume_pending) {
            channel.resume_pending = false;
            if (channel.voice) {
                channel.voice->resume();
            }
        }
    }
}

bool start_voice(int channel, Sound* sound, int loop) {
    Channel& ch = AudioManager::channels[channel];
    ch.resume_pending = false;
    // The old voice goes before the new sound is checked, so an unknown sound number still
    // silences the channel.
    if (ch.voice) {
        release_voice(ch.voice);
        ch.voice = nullptr;
    }
    Voice* voice = nullptr;
    if (sound) {
        ch.sound = sound->index;
        voice = sound->create_voice();
    }
    if (!voice) {
        // A sound the pack does not carry is simply not heard; one that it
        // carries but that cannot play is a fault of the data, told once.
        if (sound && !sound->play_ignored) {
            sound->play_ignored = true;
            log_line("Ignored play");
        }
        return false;
    }
    ch.volume_db = 0.0;
    voice->gain.store(1.0f);
    ch.pan = 0.0;
    set_voice_pan(voice, 0.0);
    ch.frequency = 1.0;
    if (voice->rate.load() != 1.0f) {
        voice->rate.store(1.0f);
        set_voice_rate(voice);
    }
    voice->set_loop(loop != 0);
    ch.voice = voice;
    return true;
}

int choose_channel_and_start(Sound* sound, int channel, int loop) {
    using namespace audio_manager_detail;
    if (channel == -1) {
        for (int c = 0; c < kChannelCount; ++c) {
            const Channel& candidate = AudioManager::channels[c];
            if (!candidate.locked && !channel_busy(candidate)) {
                channel = c;
                steal_index = (c + 1) % kChannelCount;
                break;
            }
        }
        // Tries each channel at most once, so it ends even when all are locked. With steal_index
        // at 62 and channels 62 and 63 locked, it moves to 63, then takes 0.
        for (int tries = 0; channel == -1 && tries < kChannelCount; ++tries) {
            if (!AudioManager::channels[steal_index].locked) {
                channel = steal_index;
            } else {
                steal_index = (steal_index + 1) % kChannelCount;
            }
        }
        if (channel == -1) {
            return -1;  // every channel is locked
        }
    } else if (!valid_channel(channel)) {
        return -1;
    }
    // A channel named by the caller is used even when locked or busy; the lock affects only the
    // automatic choice.
    return start_voice(channel, sound, loop) ? channel : -1;
}

void AudioManager::play_sample(int sound, int channel, int loop) {
    choose_channel_and_start(audio_manager_detail::sound_of_number(sound), channel, loop);
}

int AudioManager::play_sample_resume_pending(int sound, int channel, int loop) {
    const int started = choose_channel_and_start(audio_manager_detail::sound_of_number(sound), channel, loop);
    if (started >= 0) {
        // Set after the start, because start_voice clears the flag.
        channels[started].resume_pending = true;
    }
    return started;
}

void AudioManager::play_music(const std::string& name, int channel, int loop) {
    log_line("Load music: ", name);
    const int index = name.empty() ? -1 : get_music_index(name);
    if (index == -1) {
        log_line("Invalid name: ", name);
        return;
    }
    // The music index is used as a zero-based table index, unlike play_sample's numbers, which
    // start at 1.
    choose_channel_and_start(sounds[index], channel, loop);
}

bool AudioManager::is_channel_playing(int channel) {
    using namespace audio_manager_detail;
    return valid_channel(channel) && channel_busy(channels[channel]);
}

void AudioManager::pause_channel(int channel) {
    using namespace audio_manager_detail;
    if (!valid_channel(channel)) {
        return;
    }
    Channel& ch = channels[channel];
    // Without this, a resume requested earlier in the tick would undo the pause at the next
    // update.
    ch.resume_pending = false;
    if (live_voice(ch) && ch.voice->get_state() == 2) {
        ch.voice->paused.store(true);
    }
}

void AudioManager::pause_all() {
    for (int channel = 0; channel < kChannelCount; ++channel) {
        pause_channel(channel);
    }
}

void AudioManager::resume_channel(int channel) {
    if (audio_manager_detail::valid_channel(channel)) {
        channels[channel].resume_pending = true;
    }
}

void AudioManager::set_channel_volume(int channel, double db) {
    using namespace audio_manager_detail;
    if (!valid_channel(channel)) {
        return;
    }
    Channel& ch = channels[channel];
    ch.volume_db = db;
    if (live_voice(ch)) {
        // Decibels to linear gain: 0 gives 1.0 and -20 gives 0.1.
        ch.voice->gain.store(static_cast<float>(std::pow(10.0, static_cast<float>(db) / 20.0f)));
    }
}

void AudioManager::set_channel_pan(int channel, double v) {
    using namespace audio_manager_detail;
    if (!valid_channel(channel)) {
        return;
    }
    Channel& ch = channels[channel];
    ch.pan = v;
    if (live_voice(ch)) {
        // The pan is an attenuation in decibels whose sign picks the side: -20 gives a = 0.1 and p
        // = -0.9, 20 gives p = 0.9, and 0 gives 0.
        const auto a = static_cast<float>(std::pow(10.0, -std::fabs(v) / 20.0));
        const double p = v <= 0.0 ? a - 1.0 : 1.0 - a;
        set_voice_pan(ch.voice, p);
    }
}

void AudioManager::set_channel_frequency(int channel, double ratio) {
    using namespace audio_manager_detail;
    if (!valid_channel(channel)) {
        return;
    }
    // A ratio that is not a number (0 / 0 in event arithmetic) counts as 0.
    if (!(ratio > 0.0)) {
        ratio = 0.0;
    } else if (ratio > 4.0) {
        ratio = 4.0;
    }
    Channel& ch = channels[channel];
    ch.frequency = ratio;
    // Compared as float, the type the voice is given, so set_voice_rate runs only on a real
    // change.
    if (live_voice(ch) && ch.voice->rate.load() != static_cast<float>(ratio)) {
        ch.voice->rate.store(static_cast<float>(ratio));
        set_voice_rate(ch.voice);
    }
}

void AudioManager::set_channel_locked(int channel, bool locked) {
    if (audio_manager_detail::valid_channel(channel)) {
        channels[channel].locked = locked;
    }
}
