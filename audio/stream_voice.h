#pragma once
// A voice that plays a long sound straight from the asset file. Its data is a
// ring of three blocks of about a third of a second each; the stream thread
// refills the block the mixer has just left while it plays the next one.
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "assets/asset_file.h"
#include "audio/decoder.h"
#include "audio/voice.h"

// The most samples one ring block holds: a third of a second of eight
// channels at the highest rate a decoder opens with.
inline constexpr std::uint64_t kMaxBlockSamples = kMaxSampleRate / 3 * 8;

class StreamVoice : public Voice {
public:
    // Opens its own file on the asset file at offset and a decoder of the
    // given type over the next size bytes. When the decoder does not open,
    // the voice stays empty (has_stream() is false) and never plays.
    StreamVoice(std::uint32_t offset, int type, std::uint32_t size);
    ~StreamVoice() override;

    int get_state() const override;
    void resume() override;
    void stop() override;
    bool get_loop() const override;
    void set_loop(bool on) override;
    void seek(double seconds) override;

    bool has_stream() const { return decoder && decoder->is_open(); }
    std::uint32_t block_samples() const { return block_samples_; }

    AssetFile file;
    std::unique_ptr<Decoder> decoder;
    std::atomic<bool> active{false};
    std::atomic<bool> restart_requested{false};
    std::atomic<double> pending_seek{-1.0};
    std::uint32_t next_block = 0;  // stream thread only

private:
    friend void init_stream_buffers(StreamVoice* voice);
    friend bool fill_stream_block(StreamVoice* voice, std::uint32_t block);

    std::uint32_t block_samples_ = 0;
    std::vector<float> ring_;
    std::vector<std::int16_t> pcm_;  // decoder output before conversion
};

void init_stream_buffers(StreamVoice* voice);
// Fills ring block `block` from the decoder; true when the data ended in it.
bool fill_stream_block(StreamVoice* voice, std::uint32_t block);
void prefill_stream(StreamVoice* voice);
// One refill step of the stream thread for this voice.
void refill_stream(StreamVoice* voice);
