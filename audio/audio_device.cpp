/*
 * Mixes the game's voices into SDL's output buffer on the audio callback, while a second thread
 * keeps streamed voices supplied. Voices enter through two tables of atomic slots, where null
 * marks a free slot; pointers are published with release order and read with acquire. A streamed
 * voice leaves in steps: release requested, acknowledged by mix_audio, deleted by run_stream_pass.
 * close_audio joins the thread and closes the device before it empties the tables.
 */
#include "audio/audio_device.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "audio/stream_voice.h"
#include "audio/voice.h"
#include "runtime/log.h"

SDL_Thread* AudioDevice::thread = nullptr;
SDL_mutex* AudioDevice::stream_mutex = nullptr;
SDL_cond* AudioDevice::stream_cond = nullptr;
SDL_mutex* AudioDevice::wait_mutex = nullptr;
std::atomic<bool> AudioDevice::quit{false};
std::atomic<bool> AudioDevice::wake_pending{false};
std::atomic<StreamVoice*> AudioDevice::stream_voices[kVoiceSlots] = {};
std::atomic<SampleVoice*> AudioDevice::sample_voices[kVoiceSlots] = {};
SDL_AudioDeviceID AudioDevice::device = 0;

namespace audio_device_detail {

// While SDL looks for the output, the sound libraries below it write their
// complaints to the standard error: without a sound card ALSA spends a
// dozen lines on the card it cannot find. The game says what came of it in
// its own log, so the standard error is sent to /dev/null meanwhile and
// given back after; what SDL opens is the same either way.
class QuietStandardError {
public:
    QuietStandardError() {
        std::fflush(stderr);
        saved_ = dup(STDERR_FILENO);
        const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
        // Redirects only when the old descriptor was saved, since otherwise the destructor could
        // not put it back. The descriptor from open can then be closed, because descriptor 2 keeps
        // /dev/null open.
        if (saved_ >= 0 && null >= 0) dup2(null, STDERR_FILENO);
        if (null >= 0) close(null);
    }
    ~QuietStandardError() {
        if (saved_ < 0) return;
        std::fflush(stderr);
        dup2(saved_, STDERR_FILENO);
        close(saved_);
    }
    QuietStandardError(const QuietStandardError&) = delete;
    QuietStandardError& operator=(const QuietStandardError&) = delete;

private:
    int saved_ = -1;
};

SDL_AudioDeviceID open_output_device() {
    SDL_AudioSpec want{};
    want.freq = static_cast<int>(kOutputRate);
    want.format = AUDIO_F32LSB;
    want.channels = 2;
    want.samples = 512;
    want.callback = mix_audio;
    SDL_AudioSpec have{};
    SDL_AudioDeviceID id = 0;
    {
        QuietStandardError quiet;
        // The last 0 allows no change of format, so SDL converts for the hardware where needed and
        // mix_audio can count on stereo floats.
        id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    }
    if (id != 0) {
        const char* driver = SDL_GetCurrentAudioDriver();
        log_line("Audio: " + std::string(driver ? driver : "") + " " + std::to_string(have.freq) + " " +
                 std::to_string(have.format) + " " + std::to_string(have.channels) + " " +
                 std::to_string(have.samples));
    }
    return id;
}

}  // namespace audio_device_detail

void lock_audio_device() {
    if (AudioDevice::device != 0) {
        SDL_LockAudioDevice(AudioDevice::device);
    }
}

void unlock_audio_device() {
    if (AudioDevice::device != 0) {
        SDL_UnlockAudioDevice(AudioDevice::device);
    }
}

void open_audio() {
    using namespace audio_device_detail;
    AudioDevice::quit.store(false);
    AudioDevice::thread = nullptr;
    int initialised = 0;
    {
        QuietStandardError quiet;
        initialised = SDL_InitSubSystem(SDL_INIT_AUDIO);
    }
    if (initialised != 0) {
        log_cstring("SDL_AudioInit\n");
        show_audio_error();
    }
    AudioDevice::device = open_output_device();
    if (AudioDevice::device == 0) {
        log_cstring("Defaulting to dummy device\n");
        if (SDL_AudioInit("dummy") != 0) {
            log_cstring("SDL_AudioInit\n");
            show_audio_error();
        }
        AudioDevice::device = open_output_device();
        if (AudioDevice::device == 0) {
            log_cstring("SDL_OpenAudioDevice\n");
            show_audio_error();
        }
    }
    // Devices open paused. The callback may start here, before the mutexes exist, because it uses
    // only the device lock and the slot tables; the stream thread locks wait_mutex unchecked, so
    // it is created last.
    SDL_PauseAudioDevice(AudioDevice::device, 0);
    AudioDevice::stream_mutex = SDL_CreateMutex();
    AudioDevice::stream_cond = SDL_CreateCond();
    AudioDevice::wait_mutex = SDL_CreateMutex();
    AudioDevice::thread = SDL_CreateThread(run_stream_thread, "Stream thread", nullptr);
}

void show_audio_error() {
    log_line("Device open failed: ", SDL_GetError());
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Audio error",
                             "Could not open audio device. Ensure that at least 1 audio device is enabled.", nullptr);
    std::exit(1);
}

void mix_audio(void* userdata, Uint8* stream, int len) {
    if (len <= 0) {
        return;
    }
    // SDL does not clear the buffer, so without this a callback with no voices could play stale
    // data.
    std::memset(stream, 0, static_cast<std::size_t>(len));
    // SDL already holds this lock around the callback; the same thread may take it again as long
    // as each lock is matched by an unlock.
    lock_audio_device();
    mix_master_copy = master_gain.load();
    float* out = reinterpret_cast<float*>(stream);
    // Counts floats, not frames: 4096 bytes give 1024 floats, or 512 stereo frames.
    const auto n = static_cast<std::uint32_t>(len) / 4;

    for (auto& slot : AudioDevice::sample_voices) {
        SampleVoice* voice = slot.load(std::memory_order_acquire);
        if (!voice) {
            continue;
        }
        if (voice->release_requested.load(std::memory_order_acquire)) {
            // The slot is cleared before the delete, so the table never points at freed memory and
            // add_sample_voice can reuse it.
            slot.store(nullptr, std::memory_order_relaxed);
            delete voice;
        } else {
            mix_voice(voice, out, n);
        }
    }
    for (auto& slot : AudioDevice::stream_voices) {
        StreamVoice* voice = slot.load(std::memory_order_acquire);
        if (!voice || voice->release_acknowledged.load(std::memory_order_acquire)) {
            continue;  // the stream thread deletes it
        }
        if (voice->release_requested.load(std::memory_order_acquire)) {
            voice->release_acknowledged.store(true, std::memory_order_release);
        } else {
            mix_voice(voice, out, n);
        }
    }

    // Overlapping voices can add up to more than full scale: 1.5 becomes 1.0 and -1.2 becomes
    // -1.0.
    for (std::uint32_t i = 0; i < n; ++i) {
        out[i] = std::clamp(out[i], -1.0f, 1.0f);
    }
    unlock_audio_device();
}

void run_stream_pass() {
    if (AudioDevice::stream_mutex) {
        SDL_LockMutex(AudioDevice::stream_mutex);
    }
    for (auto& slot : AudioDevice::stream_voices) {
        StreamVoice* voice = slot.load(std::memory_order_acquire);
        if (!voice) {
            continue;
        }
        if (voice->release_acknowledged.load(std::memory_order_acquire)) {
            // Once the slot is empty under the device lock, no callback can
            // still be looking at the voice.
            lock_audio_device();
            // This thread takes stream_mutex first and the device lock second; code that needs
            // both must keep that order or the two can deadlock.
            slot.store(nullptr, std::memory_order_relaxed);
            unlock_audio_device();
            delete voice;
        } else {
            refill_stream(voice);
        }
    }
    if (AudioDevice::stream_mutex) {
        SDL_UnlockMutex(AudioDevice::stream_mutex);
    }
}

int run_stream_thread(void* unused) {
    while (!AudioDevice::quit.load()) {
        while (!AudioDevice::quit.load() && SDL_GetAudioDeviceStatus(AudioDevice::device) == SDL_AUDIO_PAUSED) {
            // Polls while the device is paused; wake_stream_thread does not cut this delay short,
            // so quitting can take up to about 125 ms here.
            SDL_Delay(125);
        }
        run_stream_pass();
        SDL_LockMutex(AudioDevice::wait_mutex);
        // A wake that arrives during the pass leaves the flag set, so the exchange consumes it and
        // the next pass starts without waiting. Otherwise the next pass follows after about 125 ms
        // at the latest.
        if (!AudioDevice::wake_pending.exchange(false) && !AudioDevice::quit.load()) {
            SDL_CondWaitTimeout(AudioDevice::stream_cond, AudioDevice::wait_mutex, 125);
        }
        SDL_UnlockMutex(AudioDevice::wait_mutex);
    }
    return 0;
}

void wake_stream_thread() {
    AudioDevice::wake_pending.store(true);
    if (AudioDevice::stream_cond) {
        SDL_CondBroadcast(AudioDevice::stream_cond);
    }
}

bool add_sample_voice(SampleVoice* voice) {
    for (auto& slot : AudioDevice::sample_voices) {
        // A failed exchange writes the slot's current pointer into this variable, so it must be
        // null again for every slot.
        SampleVoice* empty = nullptr;
        if (slot.compare_exchange_strong(empty, voice, std::memory_order_release, std::memory_order_relaxed)) {
            return true;
        }
    }
    return false;
}

bool add_stream_voice(StreamVoice* voice) {
    for (auto& slot : AudioDevice::stream_voices) {
        StreamVoice* empty = nullptr;
        if (slot.compare_exchange_strong(empty, voice, std::memory_order_release, std::memory_order_relaxed)) {
            return true;
        }
    }
    return false;
}

void close_audio() {
    AudioDevice::quit.store(true);
    wake_stream_thread();
    if (AudioDevice::thread) {
        // Joined before the device and the mutexes go, since the thread uses them until it
        // returns; a pass under way is finished first.
        SDL_WaitThread(AudioDevice::thread, nullptr);
        AudioDevice::thread = nullptr;
    }
    if (AudioDevice::device != 0) {
        // SDL waits for a running callback here, so none touches the tables afterwards.
        SDL_CloseAudioDevice(AudioDevice::device);
        AudioDevice::device = 0;
    }
    SDL_DestroyMutex(AudioDevice::stream_mutex);
    SDL_DestroyCond(AudioDevice::stream_cond);
    SDL_DestroyMutex(AudioDevice::wait_mutex);
    AudioDevice::stream_mutex = nullptr;
    AudioDevice::stream_cond = nullptr;
    AudioDevice::wait_mutex = nullptr;
    // Both audio threads are gone: what is left in the tables has been
    // released and is deleted here.
    for (auto& slot : AudioDevice::sample_voices) {
        delete slot.exchange(nullptr);
    }
    for (auto& slot : AudioDevice::stream_voices) {
        delete slot.exchange(nullptr);
    }
}
