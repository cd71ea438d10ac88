#pragma once
// Decoders of the sound data kept in the asset file: 16-bit PCM WAV, read
// from memory or from a file, and Ogg Vorbis. Every decoder delivers
// interleaved signed 16-bit samples.
#include <cstdint>
#include <memory>

class AssetFile;
struct stb_vorbis;

// The highest sample rate a decoder opens with. The rate sizes buffers and
// steps (a streamed voice's ring holds a second of it), so a rate from a
// broken or hostile header must not reach them: above this, or 0, the
// decoder does not open.
inline constexpr std::uint32_t kMaxSampleRate = 192000;

class Decoder {
public:
    virtual ~Decoder() = default;
    // Up to n samples (all channels) into out; returns how many it delivered.
    virtual std::uint32_t read(std::int16_t* out, std::uint32_t n) = 0;
    virtual void seek(double seconds) = 0;

    bool is_open() const { return (flags & 1) != 0; }

    std::uint32_t total = 0;  // samples of all channels the decoder will deliver
    std::uint32_t sample_rate = 0;
    std::uint8_t channels = 0;
    std::uint8_t flags = 0;  // bit 0: opened successfully
};

class WavDecoder : public Decoder {
public:
    std::uint32_t read(std::int16_t* out, std::uint32_t n) override;
    void seek(double seconds) override;

    std::uint16_t bits = 0;
    std::uint16_t block_align = 0;
    std::uint32_t data_offset = 0;  // from the start of the WAV data
    std::uint32_t data_size = 0;
    std::uint32_t remaining = 0;  // bytes not yet read

protected:
    // Walks the chunks up to the data; limit = bytes of the WAV from its
    // start. The decoder opens only with a usable format before the data.
    void parse_wav_header(std::uint32_t limit);
    // Raw access relative to the start of the WAV; each returns the bytes it
    // moved.
    virtual std::uint32_t read_bytes(void* out, std::uint32_t n) = 0;
    virtual void set_offset(std::uint32_t offset) = 0;
    virtual std::uint32_t get_offset() const = 0;
};

// A WAV held in a memory block.
class WavMemoryDecoder : public WavDecoder {
public:
    WavMemoryDecoder(const std::uint8_t* data, std::uint32_t size);
    void read_wav_memory();

private:
    std::uint32_t read_bytes(void* out, std::uint32_t n) override;
    void set_offset(std::uint32_t offset) override;
    std::uint32_t get_offset() const override { return cursor_; }

    const std::uint8_t* block_;
    std::uint32_t size_;
    std::uint32_t cursor_ = 0;
};

// A WAV read from a file, starting at the file's current position and
// confined to the next `size` bytes (its record).
class WavFileDecoder : public WavDecoder {
public:
    WavFileDecoder(AssetFile& file, std::uint32_t size);
    void read_wav_file();

private:
    std::uint32_t read_bytes(void* out, std::uint32_t n) override;
    void set_offset(std::uint32_t offset) override;
    std::uint32_t get_offset() const override { return cursor_; }

    AssetFile& file_;
    std::int64_t start_;
    std::uint32_t size_;
    std::uint32_t cursor_ = 0;
};

class OggDecoder : public Decoder {
public:
    ~OggDecoder() override;
    std::uint32_t read(std::int16_t* out, std::uint32_t n) override;
    void seek(double seconds) override;

    // The stream from the file's current position, `size` bytes long.
    void open_ogg_file_section(AssetFile& file, std::uint32_t size);
    void open_ogg_memory(const std::uint8_t* data, std::uint32_t size);

    stb_vorbis* vorbis = nullptr;

private:
    void take_stream_info();
    // Opens `vorbis` with open(memory, error), the library keeping all it
    // allocates in `memory_`; on failure nothing is left held.
    template <typename Open>
    void open_in_own_memory(Open open, const char* failure);

    // Everything the library holds for the stream, freed after it is closed.
    std::unique_ptr<char[]> memory_;
};

// type 1 WAV, 2 Ogg Vorbis; anything else: no decoder (null).
Decoder* create_memory_decoder(const std::uint8_t* data, int type, std::uint32_t size);
Decoder* create_streamed_decoder(AssetFile& file, int type, std::uint32_t size);
