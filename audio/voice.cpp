/*
 * Adds playing voices to an interleaved stereo float buffer and holds the controls that steer
 * them. The controls only store atomics; mix_voice reads them on its next call, takes over a
 * requested position and then either adds the samples directly at 44100 Hz or passes on to
 * mix_voice_resampled, which interpolates between frames. Two positions are kept: one is the
 * mixer's place in the data, which for a stream is a ring, and the other is a running sample
 * counter from which get_position derives the time. Streamed voices share this path and add an end
 * marker that stops the mixer inside the ring.
 */
#include "audio/voice.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include "audio/audio_device.h"
#include "audio/sound_bank.h"

std::atomic<float> master_gain{1.0f};
// output_gains reads this plain copy, so a new master_gain is heard only once it has been copied
// here.
float mix_master_copy = 1.0f;

namespace voice_detail {

// Channels as the mixer treats them: stereo, or one sample per frame.
std::uint32_t mix_channels(const Voice* voice) { return voice->channels == 2 ? 2u : 1u; }

// Counts modulo twice the total, so that a finished sound differs from one at its start: with a
// total of 1000, 990 + 10 gives 1000, which get_position reads as the end, where modulo 1000 would
// give 0. While a stream's seek is waiting the counter is frozen, so that samples of the old ring
// are not added to the new position.
void add_to_counter(Voice* voice, std::uint64_t samples) {
    if (samples == 0 || voice->total_samples == 0 || voice->counter_frozen.load(std::memory_order_relaxed)) {
        return;
    }
    const std::uint64_t modulus = 2ull * voice->total_samples;
    std::uint32_t old = voice->position_counter.load(std::memory_order_relaxed);
    std::uint32_t next;
    do {
        // A seek may store a new counter in between; the exchange then fails, reloads old and adds
        // to the new value instead of overwriting it.
        next = static_cast<std::uint32_t>((old + samples) % modulus);
    } while (!voice->position_counter.compare_exchange_weak(old, next, std::memory_order_relaxed));
}

void output_gains(const Voice* voice, float& gl, float& gr) {
    float left;
    float right;
    Voice::unpack_pan(voice->pan_gains.load(std::memory_order_relaxed), left, right);
    const float g = voice->gain.load(std::memory_order_relaxed);
    gl = left * g * mix_master_copy;
    gr = right * g * mix_master_copy;
}

// The end of the data the mixer may read from pos: the stream's end marker
// when it lies ahead (a stopping end), else the end of the buffer (a
// wrapping end).
std::uint32_t data_end(const Voice* voice, std::uint32_t pos, bool& stopping) {
    // Acquire pairs with the release store in fill_stream_block, so the samples before the marker
    // are visible. A marker equal to pos still counts as ahead: nothing is left to play and the
    // voice stops there.
    const std::int32_t marker = voice->end_marker.load(std::memory_order_acquire);
    stopping = marker != -1 && static_cast<std::uint32_t>(marker) >= pos;
    return stopping ? static_cast<std::uint32_t>(marker) : voice->length;
}

}  // namespace voice_detail

// Both gains share one word so that a single atomic store changes them together and the mixer
// cannot combine the left of one pan with the right of another.
std::uint64_t Voice::pack_pan(float left, float right) {
    return static_cast<std::uint64_t>(std::bit_cast<std::uint32_t>(left)) |
           static_cast<std::uint64_t>(std::bit_cast<std::uint32_t>(right)) << 32;
}

void Voice::unpack_pan(std::uint64_t word, float& left, float& right) {
    left = std::bit_cast<float>(static_cast<std::uint32_t>(word));
    right = std::bit_cast<float>(static_cast<std::uint32_t>(word >> 32));
}

// Returns 1 for paused, 2 for playing and 0 for neither; paused wins even while playing is set.
int Voice::get_state() const {
    if (paused.load()) {
        return 1;
    }
    return playing.load() ? 2 : 0;
}

// Leaves the position alone, so a voice that does not loop and stands at its end finishes again on
// the next mix unless a seek comes first.
void Voice::resume() {
    paused.store(false);
    playing.store(true);
}

void Voice::stop() {
    // The mixer clears only playing at a natural end, so this flag tells a requested stop from it.
    // It is set first, so it is already true when playing turns false.
    stopped.store(true);
    playing.store(false);
}

bool Voice::get_loop() const { return loop.load(); }

void Voice::set_loop(bool on) { loop.store(on); }

void Voice::seek(double seconds) {
    // Truncating to whole frames before multiplying keeps a stereo target on a left sample:
    // 0.50001 s at 44100 Hz is frame 22050, sample 44100. The lower clamp keeps negative times
    // away from -1, which means "no request" in pending_position.
    const double frame = std::trunc(static_cast<double>(sample_rate) * seconds);
    const double sample = std::clamp(frame * channels, 0.0, 2147483647.0);
    const auto target = static_cast<std::int32_t>(sample);
    position_counter.store(static_cast<std::uint32_t>(target));
    pending_position.store(target);
}

double Voice::get_position() const {
    if (sample_rate == 0 || channels == 0 || total_samples == 0) {
        return 0.0;
    }
    const std::uint32_t counter = position_counter.load();
    const double per_second = static_cast<double>(sample_rate) * channels;
    if (!loop.load() && counter >= total_samples) {
        return total_samples / per_second;
    }
    // A looping counter may be in its second pass: at 44100 Hz stereo, with a total of 88200, a
    // counter of 132300 gives 44100 samples, or 0.5 s.
    return ((counter % total_samples) + fraction.load() / 4096.0) / per_second;
}

SampleVoice::SampleVoice(const SampleData* sample) : sample(sample) {
    channels = sample->channels;
    sample_rate = sample->sample_rate;
    data = sample->samples.get();
    length = sample->count;
    total_samples = sample->count;
    set_voice_rate(this);
    // Registered last, with data, length and step already set, so that the voice is complete once
    // others can reach it.
    in_slot = add_sample_voice(this);
}

// Works as a balance: the nearer side keeps full gain and the other drops. At p = 0 both are 1; at
// p = 0.5 left is 0.5 and right stays 1.
void set_voice_pan(Voice* voice, double p) {
    p = std::clamp(p, -1.0, 1.0);
    const auto left = static_cast<float>(std::min(1.0, std::max(0.0, 1.0 - p)));
    const auto right = static_cast<float>(std::min(1.0, std::max(0.0, 1.0 + p)));
    voice->pan_gains.store(Voice::pack_pan(left, right));
}

// The step is the distance in source frames per output frame, times 4096: 22050 Hz at ratio 1
// gives 0.5, so 2048. It is capped at 255 frames (0xFF000).
void set_voice_rate(Voice* voice) {
    const float ratio = voice->rate.load();
    const float r = static_cast<float>(voice->sample_rate) * ratio;
    if (r == 44100.0f) {
        voice->resampling.store(false);
        return;
    }
    const float b = static_cast<float>(voice->sample_rate) / 44100.0f * ratio;
    std::uint32_t step;
    if (b > 255.0f) {
        step = 0xFF000;
    } else if (b > 0.0f) {
        step = static_cast<std::uint32_t>(b * 4096.0f);
    } else {
        step = 0;  // ratio 0, or a rate that is not a number
    }
    // The step divides in mix_voice_resampled, so it must not be 0. It is stored before resampling
    // is switched on, so the mixer does not pick up an outdated one.
    voice->step.store(step == 0 ? 1 : step);
    voice->resampling.store(true);
}

// Adds to out and reads the frame after the current one, so src must hold one frame more than the
// last read point. The result is the distance from src in 1/4096 frames, starting fraction
// included: three frames at step 6144 from fraction 0 read at 0, 1.5 and 3 and return 18432, which
// is 4.5 frames.
std::uint64_t mix_interpolated(const float* src, std::uint32_t channels, float* out, std::uint32_t frames_out,
                               std::uint32_t fraction, std::uint32_t step, float gl, float gr) {
    std::uint32_t i = 0;
    if (channels == 2) {
        for (std::uint32_t k = 0; k < frames_out; ++k) {
            const float t = static_cast<float>(fraction) / 4096.0f;
            const float* s = src + 2 * i;
            const float l = s[0] + (s[2] - s[0]) * t;
            const float r = s[1] + (s[3] - s[1]) * t;
            out[2 * k] += l * gl;
            out[2 * k + 1] += r * gr;
            fraction += step;
            i += fraction >> 12;
            fraction &= 4095;
        }
    } else {
        for (std::uint32_t k = 0; k < frames_out; ++k) {
            const float t = static_cast<float>(fraction) / 4096.0f;
            const float v = src[i] + (src[i + 1] - src[i]) * t;
            out[2 * k] += v * gl;
            out[2 * k + 1] += v * gr;
            fraction += step;
            i += fraction >> 12;
            fraction &= 4095;
        }
    }
    return static_cast<std::uint64_t>(i) * 4096 + fraction;
}

// n counts floats, two for each output frame. A busy voice is left untouched, its pending position
// included, because restart_stream is rewriting its ring.
void mix_voice(Voice* voice, float* out, std::uint32_t n) {
    using namespace voice_detail;
    if (!voice->playing.load(std::memory_order_acquire) || voice->paused.load() ||
        voice->busy.load(std::memory_order_acquire)) {
        return;
    }
    // Only the ordering matters here, not the value: it pairs with the release in
    // fill_stream_block and makes the refilled ring data visible.
    voice->blocks_written.load(std::memory_order_acquire);
    // Exchanging with -1 takes each request once. refill_stream also waits for the -1 before it
    // trusts position again.
    const std::int32_t pending = voice->pending_position.exchange(-1, std::memory_order_acq_rel);
    if (pending != -1) {
        voice->position.store(static_cast<std::uint32_t>(pending), std::memory_order_relaxed);
        voice->fraction.store(0, std::memory_order_relaxed);
    }
    const std::uint32_t mc = mix_channels(voice);
    // Without one whole frame there is nothing to play: the voice finishes at
    // once instead of looping over nothing.
    if (voice->length < mc || voice->data == nullptr) {
        voice->playing.store(false);
        return;
    }
    if (voice->resampling.load(std::memory_order_relaxed)) {
        mix_voice_resampled(voice, out, n);
        return;
    }

    float gl;
    float gr;
    output_gains(voice, gl, gr);
    const float* data = voice->data;
    const bool looping = voice->loop.load(std::memory_order_relaxed);
    std::uint32_t pos = voice->position.load(std::memory_order_relaxed);
    while (n >= 2) {
        bool stopping;
        const std::uint32_t end = data_end(voice, pos, stopping);
        // The comparison guards the unsigned subtraction, as a seek may have put pos beyond the
        // end.
        const std::uint32_t frames = pos < end ? std::min((end - pos) / mc, n / 2) : 0;
        const float* s = data + pos;
        if (mc == 2) {
            for (std::uint32_t f = 0; f < frames; ++f) {
                out[2 * f] += gl * s[2 * f];
                out[2 * f + 1] += gr * s[2 * f + 1];
            }
        } else {
            for (std::uint32_t f = 0; f < frames; ++f) {
                out[2 * f] += gl * s[f];
                out[2 * f + 1] += gr * s[f];
            }
        }
        pos += frames * mc;
        out += 2 * frames;
        n -= 2 * frames;
        add_to_counter(voice, static_cast<std::uint64_t>(frames) * mc);
        // The end is reached when no whole frame is left before it.
        if (pos >= end || end - pos < mc) {
            // A stream has loop set for its ring, so it wraps here until its end marker lies
            // ahead; only then does it stop.
            if (looping && !stopping) {
                pos = 0;
                continue;
            }
            voice->playing.store(false);
            break;
        }
    }
    // Release pairs with the acquire in refill_stream, which overwrites a block only after the
    // mixer has finished reading it.
    voice->position.store(pos, std::memory_order_release);
}

// Works on a scratch copy because interpolation needs a right-hand neighbour for the last frame
// too, and at the end of the buffer that neighbour is the first frame or silence.
void mix_voice_resampled(Voice* voice, float* out, std::uint32_t n) {
    using namespace voice_detail;
    float gl;
    float gr;
    output_gains(voice, gl, gr);
    const std::uint32_t mc = mix_channels(voice);
    const std::uint32_t chunk = kResampleScratch / mc;
    const std::uint32_t step = voice->step.load(std::memory_order_relaxed);
    const bool looping = voice->loop.load(std::memory_order_relaxed);
    const float* data = voice->data;
    float scratch[kResampleScratch];

    std::uint32_t pos = voice->position.load(std::memory_order_relaxed);
    std::uint32_t fraction = voice->fraction.load(std::memory_order_relaxed);
    std::uint32_t frames_left = n / 2;
    while (frames_left > 0) {
        bool stopping;
        const std::uint32_t end = data_end(voice, pos, stopping);
        const std::uint32_t available = pos < end ? (end - pos) / mc : 0;
        std::uint32_t count;
        if (available >= chunk) {
            std::memcpy(scratch, data + pos, sizeof(float) * chunk * mc);
            count = chunk;
        } else {
            std::memcpy(scratch, data + pos, sizeof(float) * available * mc);
            // After the end of the buffer the data goes on at its start,
            // unless a stream's data ends right there.
            const bool goes_on = looping && !stopping && voice->end_marker.load(std::memory_order_acquire) != 0;
            float* tail = scratch + available * mc;
            for (std::uint32_t c = 0; c < mc; ++c) {
                tail[c] = goes_on ? data[c] : 0.0f;
            }
            count = available + 1;
        }
        // Output frames whose right-hand neighbour lies inside the chunk;
        // signed, since nothing may be available at all.
        std::int64_t k = (static_cast<std::int64_t>(count) * 4096 - fraction - 4097 + step) / step;
        // Happens only when no whole frame is left before the end, since one available frame
        // already allows k = 1.
        if (k <= 0) {
            if (looping && !stopping) {
                pos = 0;
                continue;
            }
            voice->playing.store(false);
            break;
        }
        k = std::min<std::int64_t>(k, frames_left);
        const std::uint64_t reached = mix_interpolated(scratch, mc, out, static_cast<std::uint32_t>(k), fraction,
                                                       step, gl, gr);
        const std::uint64_t taken = (reached >> 12) * mc;
        fraction = static_cast<std::uint32_t>(reached & 4095);
        add_to_counter(voice, taken);
        // A large step can jump past the end, so the sum is kept in 64 bits and checked below.
        const std::uint64_t next = pos + taken;
        out += 2 * k;
        frames_left -= static_cast<std::uint32_t>(k);
        if (next >= end) {
            if (looping && !stopping) {
                // The overshoot carries into the next pass, which keeps the pitch steady across
                // the loop: with end 100, next 104 continues at 4.
                pos = static_cast<std::uint32_t>(next % end);
                continue;
            }
            pos = static_cast<std::uint32_t>(std::min<std::uint64_t>(next, end));
            voice->playing.store(false);
            break;
        }
        pos = static_cast<std::uint32_t>(next);
    }
    // Stored before position, so that the release store below publishes both.
    voice->fraction.store(fraction, std::memory_order_relaxed);
    voice->position.store(pos, std::memory_order_release);
}
