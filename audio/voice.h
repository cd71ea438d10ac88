#pragma once
// Voices: one playing sound each, and the mixer that adds them into the
// 44,100 Hz stereo float output.
//
// Three threads touch a voice: the main thread (through the channels of the
// audio manager), SDL's audio thread (the mixer) and the stream thread
// (refills of streamed voices). Every field that one of them writes while
// another may read it is atomic; fields without std::atomic are fixed before
// the voice is published in a slot of the device tables, or belong to one
// thread only (noted per field).
#include <atomic>
#include <cstdint>

struct SampleData;

inline constexpr std::uint32_t kOutputRate = 44100;
// Source frames per output frame in 20.12 fixed point.
inline constexpr std::uint32_t kStepOne = 4096;
// Floats in the resampler's scratch buffer.
inline constexpr std::uint32_t kResampleScratch = 4096;

// Master gain of the whole mix: 1.0 until the sound bank sets it.
extern std::atomic<float> master_gain;
// The master gain as the running mix copied it (the mixing thread only).
extern float mix_master_copy;

class Voice {
public:
    Voice() = default;
    Voice(const Voice&) = delete;
    Voice& operator=(const Voice&) = delete;

    // 1 paused, 2 playing, 0 neither.
    virtual int get_state() const;
    virtual void resume();
    virtual void stop();
    virtual bool get_loop() const;
    virtual void set_loop(bool on);
    virtual void seek(double seconds);
    virtual double get_position() const;
    virtual ~Voice() = default;

    // The two pan gains, left and right, stored together as one 64-bit word
    // so that the mixer never sees half of an update.
    std::atomic<std::uint64_t> pan_gains{pack_pan(1.0f, 1.0f)};
    std::atomic<float> gain{1.0f};
    std::atomic<float> rate{1.0f};
    std::uint32_t channels = 1;  // 2 mixes as stereo, anything else as mono
    std::atomic<bool> stopped{false};
    std::atomic<std::uint32_t> step{kStepOne};  // 20.12 source frames per output frame
    std::atomic<std::uint32_t> fraction{0};  // 0..4095 of a source frame
    std::uint32_t sample_rate = kOutputRate;
    std::atomic<bool> loop{false};
    std::atomic<bool> stream_loop{false};
    std::atomic<bool> playing{false};
    std::atomic<bool> paused{false};
    std::atomic<bool> release_requested{false};
    std::atomic<bool> release_acknowledged{false};
    std::atomic<bool> resampling{false};
    std::atomic<bool> busy{false};  // the mixer keeps out while set
    // Source samples consumed, modulo twice total_samples.
    std::atomic<std::uint32_t> position_counter{0};
    std::atomic<bool> counter_frozen{false};
    float* data = nullptr;  // interleaved samples
    std::atomic<std::int32_t> pending_position{-1};
    std::atomic<std::uint32_t> position{0};  // written by the mixer, read by the stream thread
    std::uint32_t length = 0;                // samples in data
    std::atomic<std::int32_t> end_marker{-1};
    std::uint32_t total_samples = 0;
    // Bumped (release) by the stream thread after it writes a block of the
    // ring and read (acquire) by the mixer, so that the samples written are
    // visible to the mixer before it plays them.
    std::atomic<std::uint32_t> blocks_written{0};
    // Main thread only: the voice got a slot in the device tables. A voice
    // without one is never mixed, so the main thread deletes it on release.
    bool in_slot = false;

    static std::uint64_t pack_pan(float left, float right);
    static void unpack_pan(std::uint64_t word, float& left, float& right);
};

class SampleVoice : public Voice {
public:
    // Plays samples owned by a memory sound; takes the first free slot of the
    // device's sample-voice table (none free: it is never mixed).
    explicit SampleVoice(const SampleData* sample);

    const SampleData* sample = nullptr;
};

// Pan position p in [-1, 1]: only the far side is attenuated.
void set_voice_pan(Voice* voice, double p);
// Step and resampling flag from the source rate and the frequency ratio.
void set_voice_rate(Voice* voice);

// Adds the voice into n output floats (two per frame).
void mix_voice(Voice* voice, float* out, std::uint32_t n);
void mix_voice_resampled(Voice* voice, float* out, std::uint32_t n);
// Linear interpolation of frames_out output frames from src (n_src frames of
// `channels` samples, 1 or 2), starting at fraction; returns the fraction
// after the last frame (not masked).
std::uint64_t mix_interpolated(const float* src, std::uint32_t channels, float* out, std::uint32_t frames_out,
                               std::uint32_t fraction, std::uint32_t step, float gl, float gr);
