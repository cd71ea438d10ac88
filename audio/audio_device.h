#pragma once
// The audio output: the SDL device whose callback mixes every voice, the
// "Stream thread" that refills streamed voices, and the two slot tables
// through which voices reach them.
//
// Ownership: the main thread creates a voice and stores it into an empty
// slot; it never deletes a voice that has a slot. Released sample voices are
// deleted by the callback; released stream voices are acknowledged by the
// callback and then deleted by the stream thread, which empties the slot
// under the device lock first, so the callback can no longer be holding it.
#include <SDL.h>

#include <atomic>
#include <cstdint>

class Voice;
class SampleVoice;
class StreamVoice;

inline constexpr int kVoiceSlots = 64;

struct AudioDevice {
    static SDL_Thread* thread;
    static SDL_mutex* stream_mutex;
    static SDL_cond* stream_cond;
    static SDL_mutex* wait_mutex;
    static std::atomic<bool> quit;
    // Set by a wake-up so that the stream thread skips its next wait even
    // when the broadcast came while it was not waiting yet.
    static std::atomic<bool> wake_pending;
    static std::atomic<StreamVoice*> stream_voices[kVoiceSlots];
    static std::atomic<SampleVoice*> sample_voices[kVoiceSlots];
    static SDL_AudioDeviceID device;
};

// Opens the output and starts the stream thread.
void open_audio();
// Logs the SDL error, shows the message box and ends the process (code 1).
[[noreturn]] void show_audio_error();

// The SDL callback: mixes every voice into len bytes of stereo floats.
void mix_audio(void* userdata, Uint8* stream, int len);

// The stream thread's body, and one pass of its work (deletes acknowledged
// stream voices, refills the others).
int run_stream_thread(void* unused);
void run_stream_pass();
// Wakes the stream thread now instead of after its timed wait.
void wake_stream_thread();

// The SDL device lock, which the callback holds while it mixes: whoever
// holds it knows that no voice is being mixed. Nothing when no device is open.
void lock_audio_device();
void unlock_audio_device();

// Store a new voice into the first empty slot; false when none is free.
bool add_sample_voice(SampleVoice* voice);
bool add_stream_voice(StreamVoice* voice);

// Stops the stream thread, closes the device and deletes the voices still
// in the slot tables. Only after AudioManager::stop_all, which releases them.
void close_audio();
