#include "audio/stream_voice.h"

#include <algorithm>
#include <cmath>

#include "audio/audio_device.h"
#include "runtime/log.h"

StreamVoice::StreamVoice(std::uint32_t offset, int type, std::uint32_t size) {
    if (file.open_assets() && file.seek(offset, 0)) {
        decoder.reset(create_streamed_decoder(file, type, size));
    }
    if (!has_stream()) {
        log_line("Could not load sound");
        return;
    }
    channels = decoder->channels;
    sample_rate = decoder->sample_rate;
    total_samples = decoder->total;
    init_stream_buffers(this);
}

StreamVoice::~StreamVoice() { StreamVoice::stop(); }

int StreamVoice::get_state() const {
    if (paused.load()) {
        return 1;
    }
    return active.load() || restart_requested.load() || playing.load() ? 2 : 0;
}

void StreamVoice::resume() {
    paused.store(false);
    if (!playing.load()) {
        restart_requested.store(true);
        active.store(true);
        wake_stream_thread();
    }
}

void StreamVoice::stop() {
    stopped.store(true);
    playing.store(false);
    active.store(false);
}

bool StreamVoice::get_loop() const { return stream_loop.load(); }

void StreamVoice::set_loop(bool on) { stream_loop.store(on); }

void StreamVoice::seek(double seconds) {
    counter_frozen.store(true);
    const double sample = std::clamp(std::trunc(sample_rate * seconds) * channels, 0.0, 4294967295.0);
    position_counter.store(static_cast<std::uint32_t>(sample));
    pending_seek.store(seconds);
    wake_stream_thread();
}

void init_stream_buffers(StreamVoice* voice) {
    voice->restart_requested.store(false);
    voice->active.store(false);
    voice->pending_seek.store(-1.0);
    voice->loop.store(true);
    set_voice_rate(voice);
    // A third of a second of every channel, counted in 64 bits and capped:
    // rate and channels come from the file's header.
    const std::uint64_t channels = std::max<std::uint64_t>(voice->channels, 1);
    const std::uint64_t block = std::uint64_t{voice->sample_rate} / 3 * voice->channels;
    voice->block_samples_ = static_cast<std::uint32_t>(std::min(block, kMaxBlockSamples / channels * channels));
    voice->ring_.assign(std::size_t{voice->block_samples_} * 3, 0.0f);
    voice->pcm_.assign(voice->block_samples_, 0);
    voice->data = voice->ring_.data();
    voice->length = voice->block_samples_ * 3;
    voice->in_slot = add_stream_voice(voice);
}

bool fill_stream_block(StreamVoice* voice, std::uint32_t block) {
    const std::uint32_t size = voice->block_samples_;
    float* target = voice->ring_.data() + std::size_t{block} * size;
    std::uint32_t filled = 0;
    bool after_rewind = false;
    bool ended = false;
    while (filled < size) {
        const std::uint32_t c = std::min(voice->decoder->read(voice->pcm_.data(), size - filled), size - filled);
        for (std::uint32_t k = 0; k < c; ++k) {
            target[filled + k] = voice->pcm_[k] / 32768.0f;
        }
        filled += c;
        if (filled == size) {
            break;
        }
        if (c > 0) {
            after_rewind = false;
        }
        // The source ended inside this block. A looping stream goes on from
        // its start, unless even its start gives nothing: then it ends here
        // rather than spin on the stream thread.
        if (!voice->stream_loop.load() || (c == 0 && after_rewind)) {
            voice->end_marker.store(static_cast<std::int32_t>(block * size + filled), std::memory_order_release);
            voice->active.store(false);
            ended = true;
            break;
        }
        voice->decoder->seek(0.0);
        after_rewind = true;
    }
    voice->blocks_written.fetch_add(1, std::memory_order_release);
    return ended;
}

void prefill_stream(StreamVoice* voice) {
    voice->next_block = 0;
    voice->end_marker.store(-1);
    for (std::uint32_t block = 0; block < 3; ++block) {
        if (fill_stream_block(voice, block)) {
            break;
        }
    }
}

namespace stream_voice_detail {

void restart_stream(StreamVoice* voice) {
    // Taken under the device lock, so that no mix of this voice is running
    // while the whole ring is rewritten.
    lock_audio_device();
    voice->busy.store(true);
    unlock_audio_device();
    voice->pending_position.store(0);
    prefill_stream(voice);
    voice->busy.store(false, std::memory_order_release);
    voice->paused.store(false);
    voice->playing.store(true, std::memory_order_release);
    voice->counter_frozen.store(false);
}

}  // namespace stream_voice_detail

void refill_stream(StreamVoice* voice) {
    if (!voice->active.load()) {
        return;
    }
    if (voice->block_samples() == 0) {
        // A rate below three frames per second leaves no ring to play.
        voice->restart_requested.store(false);
        voice->active.store(false);
        return;
    }
    bool restart = voice->restart_requested.exchange(false);
    const double seek = voice->pending_seek.exchange(-1.0);
    if (seek != -1.0) {
        voice->decoder->seek(seek);
        restart = true;
    }
    if (restart) {
        stream_voice_detail::restart_stream(voice);
        return;
    }
    // Until the mixer has taken the position of a restart, the position it
    // reports belongs to the old ring.
    if (!voice->playing.load() || voice->paused.load() || voice->pending_position.load() != -1) {
        return;
    }
    const std::uint32_t current = voice->position.load(std::memory_order_acquire) / voice->block_samples() % 3;
    while (voice->next_block != current) {
        if (voice->end_marker.load() == -1) {
            fill_stream_block(voice, voice->next_block);
        }
        voice->next_block = (voice->next_block + 1) % 3;
    }
}
