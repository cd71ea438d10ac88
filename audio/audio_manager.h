#pragma once
// The 64 numbered channels through which the game plays sounds. Everything
// here runs on the main thread and takes no lock: it reaches the voices only
// through their atomic fields.
//
// A sound started in a tick is silent until the next AudioManager::update,
// which resumes the channels whose resume is pending; so the volume, pan and
// frequency set in the same tick apply before the first sample is heard.
#include <cstdint>
#include <string>

#include "audio/sound_bank.h"

class Voice;

inline constexpr int kChannelCount = 64;

struct Channel {
    std::int32_t sound = 0;  // bank index of the sound last started here
    bool locked = false;     // the automatic channel choice skips it
    bool resume_pending = false;
    Voice* voice = nullptr;
    double volume_db = 0.0;
    double frequency = 1.0;
    double pan = 0.0;
};

struct AudioManager {
    static Sound* sounds[kSoundBankSize];
    static Channel channels[kChannelCount];

    static void stop_all();
    static void close();
    static void update();

    // sound: 1 to 200; channel: 0 to 63, or -1 for any; loop: nonzero loops.
    static void play_sample(int sound, int channel, int loop);
    // Returns the channel that was started, -1 when none was, so that a
    // caller playing on any channel can set that channel up.
    static int play_sample_resume_pending(int sound, int channel, int loop);
    static void play_music(const std::string& name, int channel, int loop);
    static bool is_channel_playing(int channel);
    static void pause_channel(int channel);
    static void pause_all();
    static void resume_channel(int channel);
    static void set_channel_volume(int channel, double db);
    static void set_channel_pan(int channel, double v);
    static void set_channel_frequency(int channel, double ratio);
    static void set_channel_locked(int channel, bool locked);
};

// Next channel to take when every channel is busy.
extern std::int32_t steal_index;

// Picks the channel (-1: the first free one, else one to steal) and starts
// the sound there; returns the channel that got a voice, or -1.
int choose_channel_and_start(Sound* sound, int channel, int loop);
// Releases the channel's voice and starts a new one; false when the sound
// is missing (silently) or could not make a voice ("Ignored play", the
// first time for that sound).
bool start_voice(int channel, Sound* sound, int loop);
// Hands a voice over for deletion: it is stopped and released to the audio
// thread that owns it, or deleted at once when no audio thread knows it.
void release_voice(Voice* voice);
