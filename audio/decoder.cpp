#include "audio/decoder.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

#include "assets/asset_file.h"
#include "runtime/log.h"

namespace decoder_detail {

std::uint16_t u16_at(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }

std::uint32_t u32_at(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

// stb_vorbis lists the comments of a stream's second header in a block it
// does not clear; when one comment cannot be allocated (a length that runs
// past the header reads as 0xFFFFFFFF) it gives up and frees every entry of
// the list, the ones never set included, and the process crashes. So the
// comment header is walked here first, as stb_vorbis will read it: false
// when its comments do not fit it. A stream that stb_vorbis refuses before
// it reaches the comments (no Ogg page, a first page of more than the
// identification packet) is left to it. `read` (offset, out, n) gives n
// bytes of the stream or false.
template <typename Read>
bool comment_header_fits(Read read, std::uint64_t size) {
    constexpr std::size_t kMaxHeader = std::size_t{1} << 24;
    std::vector<std::uint8_t> packet;  // the second packet, from its pages
    bool in_second = false;
    std::uint64_t at = 0;
    for (int page_number = 0;; ++page_number) {
        std::uint8_t page[27];
        std::uint8_t lacing[255];
        if (at + 27 > size || !read(at, page, 27) || std::memcmp(page, "OggS", 4) != 0 ||
            !read(at + 27, lacing, page[26])) {
            return !in_second;
        }
        if (page_number == 0) {
            if (page[26] != 1) {
                return true;
            }
            at += 27 + 1 + lacing[0];
            continue;
        }
        // A page that goes on with the header says so, or stb_vorbis ends
        // the header there.
        if (in_second && (page[5] & 1) == 0) {
            return false;
        }
        std::uint64_t body = at + 27 + page[26];
        for (int k = 0; k < page[26]; ++k) {
            in_second = true;
            const std::size_t had = packet.size();
            if (had + lacing[k] > kMaxHeader) {
                return false;
            }
            packet.resize(had + lacing[k]);
            if (!read(body, packet.data() + had, lacing[k])) {
                return false;
            }
            body += lacing[k];
            if (lacing[k] == 255) {
                continue;
            }
            // "\x03vorbis", vendor length and vendor, comment count, then
            // each comment's length and bytes. A header of another kind is
            // stb_vorbis's to refuse, before it allocates anything.
            std::size_t left = packet.size();
            const std::uint8_t* p = packet.data();
            if (left < 7 || p[0] != 3 || std::memcmp(p + 1, "vorbis", 6) != 0) {
                return true;
            }
            p += 7;
            left -= 7;
            auto field = [&](std::uint32_t& n) {
                if (left < 4) return false;
                n = u32_at(p);
                p += 4;
                left -= 4;
                return true;
            };
            auto skip = [&](std::uint32_t n) {
                if (left < n) return false;
                p += n;
                left -= n;
                return true;
            };
            std::uint32_t n = 0;
            if (!field(n) || !skip(n) || !field(n) || n > left / 4) {
                return false;
            }
            for (std::uint32_t count = n; count > 0; --count) {
                if (!field(n) || !skip(n)) {
                    return false;
                }
            }
            return true;
        }
        at = body;
    }
}

}  // namespace decoder_detail

void WavDecoder::parse_wav_header(std::uint32_t limit) {
    using namespace decoder_detail;
    std::uint8_t riff[12];
    if (read_bytes(riff, 12) != 12 || std::memcmp(riff, "RIFF", 4) != 0 || std::memcmp(riff + 8, "WAVE", 4) != 0) {
        log_line("WAV: Invalid header");
        return;
    }
    bool have_format = false;
    while (data_offset == 0) {
        std::uint8_t chunk[8] = {};
        const std::uint32_t got = read_bytes(chunk, 8);
        if (got < 4) {
            break;
        }
        const std::uint32_t size = got == 8 ? u32_at(chunk + 4) : 0;
        const std::uint32_t body = get_offset();
        if (std::memcmp(chunk, "fmt ", 4) == 0 && size >= 16) {
            std::uint8_t fmt[16] = {};
            read_bytes(fmt, 16);
            const std::uint16_t tag = u16_at(fmt);
            if (tag != 1 && tag != 3) {
                log_line("WAV: Invalid type");
                return;
            }
            channels = static_cast<std::uint8_t>(u16_at(fmt + 2));
            sample_rate = u32_at(fmt + 4);
            block_align = u16_at(fmt + 12);
            if (block_align == 0) {
                log_line("WAV: Invalid blockalign");
                return;
            }
            bits = u16_at(fmt + 14);
            if (bits != 16) {
                log_line("WAV: Invalid sample size");
                return;
            }
            // Both are divisors further on (positions, rates, the mixer).
            if (channels == 0) {
                log_line("WAV: Invalid channels");
                return;
            }
            if (sample_rate == 0 || sample_rate > kMaxSampleRate) {
                log_line("WAV: Invalid samplerate");
                return;
            }
            have_format = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (!have_format) {
                log_line("WAV: Missing format");
                return;
            }
            data_offset = body;
            // The data cannot reach past the WAV's own bytes.
            data_size = std::min(size, limit - std::min(limit, body));
            remaining = data_size;
        }
        set_offset(static_cast<std::uint32_t>(std::min<std::uint64_t>(std::uint64_t{body} + size, limit)));
    }
    if (data_offset > 0) {
        flags |= 1;
        total = data_size / 2;
        set_offset(data_offset);
    }
}

std::uint32_t WavDecoder::read(std::int16_t* out, std::uint32_t n) {
    if (!is_open()) {
        return 0;
    }
    std::uint32_t bytes = static_cast<std::uint32_t>(std::min<std::uint64_t>(remaining, std::uint64_t{n} * 2));
    bytes -= bytes % block_align;
    std::uint32_t got = read_bytes(out, bytes);
    got -= got % block_align;
    remaining -= got;
    return got / 2;
}

void WavDecoder::seek(double seconds) {
    if (!is_open()) {
        return;
    }
    const double frames = std::trunc(static_cast<double>(sample_rate) * seconds);
    const double p = std::clamp(frames * (bits / 8) * channels, 0.0, static_cast<double>(data_size));
    const auto offset = static_cast<std::uint32_t>(p);
    set_offset(data_offset + offset);
    remaining = data_size - offset;
}

WavMemoryDecoder::WavMemoryDecoder(const std::uint8_t* data, std::uint32_t size) : block_(data), size_(size) {
    read_wav_memory();
}

void WavMemoryDecoder::read_wav_memory() { parse_wav_header(size_); }

std::uint32_t WavMemoryDecoder::read_bytes(void* out, std::uint32_t n) {
    // A read that the block cannot satisfy whole delivers nothing.
    if (n == 0 || size_ - cursor_ < n) {
        return 0;
    }
    std::memcpy(out, block_ + cursor_, n);
    cursor_ += n;
    return n;
}

void WavMemoryDecoder::set_offset(std::uint32_t offset) { cursor_ = std::min(offset, size_); }

WavFileDecoder::WavFileDecoder(AssetFile& file, std::uint32_t size)
    : file_(file), start_(file.tell()), size_(clamp_to_remaining(file, size)) {
    read_wav_file();
}

void WavFileDecoder::read_wav_file() { parse_wav_header(size_); }

std::uint32_t WavFileDecoder::read_bytes(void* out, std::uint32_t n) {
    n = std::min(n, size_ - cursor_);
    const auto got = static_cast<std::uint32_t>(file_.read(out, n));
    cursor_ += got;
    return got;
}

void WavFileDecoder::set_offset(std::uint32_t offset) {
    cursor_ = std::min(offset, size_);
    file_.seek(start_ + cursor_, 0);
}

OggDecoder::~OggDecoder() {
    if (vorbis) {
        stb_vorbis_close(vorbis);
    }
}

namespace decoder_detail {

// The library allocates a stream's tables while it opens it, and when it then
// finds the setup header broken it does not give all of them back: a hostile
// record would leak on every failed open. So it allocates from a block of
// ours instead, which a failed open frees whole. A block too small for the
// stream makes the open fail with VORBIS_outofmem; it is tried again with
// one twice the size, up to the last size (ordinary streams need a few
// hundred kilobytes).
constexpr int kFirstVorbisMemory = 256 << 10;
constexpr int kLastVorbisMemory = 16 << 20;

}  // namespace decoder_detail

template <typename Open>
void OggDecoder::open_in_own_memory(Open open, const char* failure) {
    using namespace decoder_detail;
    int error = 0;
    for (int bytes = kFirstVorbisMemory;; bytes *= 2) {
        memory_.reset(new (std::nothrow) char[static_cast<std::size_t>(bytes)]);
        if (!memory_) {
            error = VORBIS_outofmem;
            break;
        }
        const stb_vorbis_alloc memory{memory_.get(), bytes};
        vorbis = open(&memory, error);
        if (vorbis) {
            return;
        }
        memory_.reset();
        if (error != VORBIS_outofmem || bytes >= kLastVorbisMemory) {
            break;
        }
    }
    log_line(failure, error);
}

void OggDecoder::take_stream_info() {
    const stb_vorbis_info info = stb_vorbis_get_info(vorbis);
    if (info.sample_rate == 0 || info.sample_rate > kMaxSampleRate) {
        log_line("Ogg: Invalid samplerate");
        return;
    }
    flags |= 1;
    sample_rate = info.sample_rate;
    channels = static_cast<std::uint8_t>(info.channels <= 0 ? 1 : info.channels > 2 ? 2 : info.channels);
    // Counted in the channels delivered: a stream of more than two channels
    // is mixed down to two.
    const std::uint64_t frames = stb_vorbis_stream_length_in_samples(vorbis);
    total = static_cast<std::uint32_t>(std::min<std::uint64_t>(frames * channels, UINT32_MAX / channels * channels));
}

void OggDecoder::open_ogg_file_section(AssetFile& file, std::uint32_t size) {
    size = clamp_to_remaining(file, size);
    const std::int64_t start = file.tell();
    const bool fits = decoder_detail::comment_header_fits(
        [&](std::uint64_t offset, void* out, std::size_t n) {
            return file.seek(start + static_cast<std::int64_t>(offset), 0) && file.read(out, n) == n;
        },
        size);
    if (!fits || !file.seek(start, 0)) {
        log_line("Ogg: Invalid comment header");
        return;
    }
    open_in_own_memory(
        [&](const stb_vorbis_alloc* memory, int& error) -> stb_vorbis* {
            // Every attempt reads the stream from its start.
            if (!file.seek(start, 0)) {
                error = VORBIS_unexpected_eof;
                return nullptr;
            }
            return stb_vorbis_open_file_section(file.stream(), 0, &error, memory, size);
        },
        "stb_vorbis_open_file_section failed: ");
    if (!vorbis) {
        return;
    }
    take_stream_info();
}

void OggDecoder::open_ogg_memory(const std::uint8_t* data, std::uint32_t size) {
    const bool fits = decoder_detail::comment_header_fits(
        [&](std::uint64_t offset, void* out, std::size_t n) {
            if (offset > size || size - offset < n) return false;
            if (n > 0) std::memcpy(out, data + offset, n);
            return true;
        },
        size);
    if (!fits) {
        log_line("Ogg: Invalid comment header");
        return;
    }
    open_in_own_memory(
        [&](const stb_vorbis_alloc* memory, int& error) {
            return stb_vorbis_open_memory(data, static_cast<int>(std::min<std::uint32_t>(size, INT_MAX)), &error,
                                          memory);
        },
        "stb_vorbis_open_memory failed: ");
    if (!vorbis) {
        return;
    }
    take_stream_info();
}

std::uint32_t OggDecoder::read(std::int16_t* out, std::uint32_t n) {
    if (!vorbis || n < channels) {
        return 0;
    }
    const int frames = stb_vorbis_get_samples_short_interleaved(
        vorbis, channels, out, static_cast<int>(std::min<std::uint32_t>(n, INT_MAX)));
    return frames > 0 ? static_cast<std::uint32_t>(frames) * channels : 0;
}

void OggDecoder::seek(double seconds) {
    if (!vorbis) {
        return;
    }
    if (!(seconds >= 0.0)) {
        seconds = 0.0;
    }
    const double frame = std::min(std::trunc(sample_rate * seconds), static_cast<double>(UINT32_MAX));
    if (!stb_vorbis_seek(vorbis, static_cast<unsigned>(frame))) {
        const int error = stb_vorbis_get_error(vorbis);  // also clears it
        log_string("Seek failed: 0 " + std::to_string(error) + " with time ");
        log_double(seconds);
        log_char('\n');
    }
}

Decoder* create_memory_decoder(const std::uint8_t* data, int type, std::uint32_t size) {
    if (type == 1) {
        return new WavMemoryDecoder(data, size);
    }
    if (type == 2) {
        auto* decoder = new OggDecoder;
        decoder->open_ogg_memory(data, size);
        return decoder;
    }
    return nullptr;
}

Decoder* create_streamed_decoder(AssetFile& file, int type, std::uint32_t size) {
    if (type == 1) {
        return new WavFileDecoder(file, size);
    }
    if (type == 2) {
        auto* decoder = new OggDecoder;
        decoder->open_ogg_file_section(file, size);
        return decoder;
    }
    return nullptr;
}
