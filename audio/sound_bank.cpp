/*
 * Fills the bank's slots from the asset file and turns a filled slot into voices. load_sound_bank
 * opens the audio output, sets the master gain and calls read_sound_bank, which empties the bank
 * and hands each record it finds to load_sound. That function decides by type and size between a
 * sound decoded at once and one of which only the location is kept. Later, create_voice gives a
 * player for either kind, or null if the sound cannot be played. get_music_index stands apart: it
 * computes a bank index from a track name without touching the bank.
 */
#include "audio/sound_bank.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <new>
#include <vector>

#include "assets/asset_file.h"
#include "audio/audio_device.h"
#include "audio/audio_manager.h"
#include "audio/decoder.h"
#include "audio/stream_voice.h"
#include "audio/voice.h"
#include "runtime/log.h"

namespace sound_bank_detail {

// Music names map to bank indexes by a hash of their length, last character
// and ninth character; no name is stored or compared.
constexpr std::array<std::uint8_t, 26> kLastLetter = {45, 60, 0,  0,  5,  5,  20, 15, 10, 30, 0,  45, 15,
                                                      15, 40, 0,  45, 0,  0,  40, 20, 5,  5,  55, 15, 91};
// The weights of kLastLetter moved by two letters: entry i equals kLastLetter[i + 2] for 'a' to
// 'x', while 'y' and 'z' have their own values.
constexpr std::array<std::uint8_t, 26> kNinthLetter = {0,  0, 5,  5, 20, 15, 10, 30, 0,  45, 15, 15, 40,
                                                       0,  45, 0, 0, 40, 20, 5,  5,  55, 15, 91, 20, 91};

struct MusicHash {
    int hash;
    int bank_index;
};

// The hashes are distinct and the largest is 90. A weight of 91 therefore rules a name out, since
// any sum containing it lies above the table.
constexpr MusicHash kMusicHashes[] = {
    {4, 199},  {5, 194},  {8, 197},  {9, 198},  {10, 137}, {12, 140}, {13, 182}, {14, 135}, {15, 136}, {17, 154},
    {18, 155}, {19, 196}, {20, 185}, {21, 157}, {22, 148}, {23, 156}, {24, 144}, {25, 134}, {26, 158}, {27, 161},
    {28, 147}, {29, 139}, {30, 153}, {31, 191}, {32, 152}, {33, 187}, {34, 151}, {35, 165}, {36, 150}, {37, 167},
    {38, 146}, {40, 169}, {41, 168}, {42, 174}, {43, 176}, {45, 186}, {46, 184}, {47, 177}, {48, 149}, {49, 181},
    {50, 141}, {51, 132}, {52, 166}, {53, 143}, {54, 170}, {55, 145}, {56, 138}, {57, 142}, {58, 188}, {59, 175},
    {60, 159}, {61, 179}, {62, 160}, {63, 192}, {64, 189}, {65, 183}, {67, 133}, {68, 190}, {69, 163}, {70, 162},
    {71, 195}, {72, 171}, {75, 164}, {76, 180}, {77, 173}, {78, 193}, {87, 172}, {90, 178},
};

// Upper and lower case give the same index, so the hash of a name does not depend on its case.
int letter_index(unsigned char c) {
    if (c >= 'a' && c <= 'z') {
        return c - 'a';
    }
    if (c >= 'A' && c <= 'Z') {
        return c - 'A';
    }
    return -1;
}

int last_weight(unsigned char c) {
    const int letter = letter_index(c);
    if (letter >= 0) {
        return kLastLetter[static_cast<std::size_t>(letter)];
    }
    return c == '2' || c == '4' ? 0 : 91;
}

int ninth_weight(unsigned char c) {
    const int letter = letter_index(c);
    if (letter >= 0) {
        return kNinthLetter[static_cast<std::size_t>(letter)];
    }
    if (c == '0' || c == '2') {
        return 0;
    }
    return c == '_' ? 45 : 91;
}

// Converts the 16-bit samples a decoder delivers into floats in [-1, 1).
void to_floats(const std::int16_t* in, float* out, std::uint32_t n) {
    for (std::uint32_t i = 0; i < n; ++i) {
        out[i] = in[i] / 32768.0f;
    }
}

}  // namespace sound_bank_detail

// The data is needed only during construction, because the decoder is local and the samples are
// converted into an own array. On each early return sample.samples stays null, which create_voice
// takes as "cannot play".
MemorySound::MemorySound(std::int32_t index, const std::uint8_t* data, int type, std::uint32_t size)
    : Sound(index) {
    std::unique_ptr<Decoder> decoder(create_memory_decoder(data, type, size));
    if (!decoder || !decoder->is_open()) {
        log_line("Could not load sound");
        return;
    }
    const std::uint32_t total = decoder->total;
    // The size comes from the decoder's header data, so a failed allocation is turned into a sound
    // that does not play instead of an exception.
    std::unique_ptr<float[]> samples(new (std::nothrow) float[total]);
    std::unique_ptr<std::int16_t[]> pcm(new (std::nothrow) std::int16_t[total]);
    if (!samples || !pcm) {
        log_line("Could not load sound");
        return;
    }
    // Only what the decoder really delivered counts: its total may promise
    // more than the data holds.
    std::uint32_t delivered = 0;
    while (delivered < total) {
        const std::uint32_t got = decoder->read(pcm.get() + delivered, total - delivered);
        if (got == 0) {
            break;
        }
        delivered += std::min(got, total - delivered);
    }
    sound_bank_detail::to_floats(pcm.get(), samples.get(), delivered);
    sample.samples = std::move(samples);
    sample.count = delivered;
    sample.sample_rate = decoder->sample_rate;
    sample.channels = decoder->channels;
}

Voice* MemorySound::create_voice() {
    if (!sample.samples) {
        return nullptr;
    }
    // The voice reads the samples in place through this pointer, so this sound must outlive it.
    return new SampleVoice(&sample);
}

Voice* StreamedSound::create_voice() {
    auto* voice = new StreamVoice(offset, type, size);
    if (!voice->has_stream()) {
        delete voice;  // it would report "playing" for ever and never sound
        return nullptr;
    }
    return voice;
}

// Stores into the slot without deleting what was there, so the slot must be empty; read_sound_bank
// clears the bank first. A record of type 0 leaves its slot null.
void load_sound(int index, AssetFile& file) {
    std::uint32_t type = 0;
    if (!read_u32(file, type) || type == 0) {
        return;
    }
    std::uint32_t size = 0;
    if (!read_u32(file, size)) {
        size = 0;
    }
    // A record cannot hold more than the rest of the file.
    size = clamp_to_remaining(file, size);
    const std::int64_t start = file.tell();
    // The limits themselves still count as short: a WAV of 314572 bytes is decoded now, one of
    // 314573 is streamed.
    const bool streamed = type == 1 ? size > kWavMemoryLimit : size > kOtherMemoryLimit;
    if (streamed) {
        AudioManager::sounds[index] =
            new StreamedSound(index, static_cast<int>(type), static_cast<std::uint32_t>(start), size);
    } else {
        std::vector<std::uint8_t> data;
        read_bounded(file, data, size);
        AudioManager::sounds[index] =
            new MemorySound(index, data.data(), static_cast<int>(type), static_cast<std::uint32_t>(data.size()));
    }
    // Leaves the file just behind the record on both paths; the streaming path has read none of
    // the sound data.
    file.seek(start + size, 0);
}

void read_sound_bank() {
    clear_sound_bank();
    const auto t0 = std::chrono::steady_clock::now();
    AssetFile file;
    file.open_assets();
    for (int index = 0; index < kSoundBankSize; ++index) {
        if (file.seek_to_asset(index, kAssetKindSound)) {
            load_sound(index, file);
        }
    }
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - t0;
    log_line("Sound bank took ", took.count());
}

void load_sound_bank() {
    open_audio();
    // 10^(-3/20) is about 0.708, a master gain of -3 dB.
    master_gain.store(std::clamp(static_cast<float>(std::pow(10.0, -3.0 / 20.0)), 0.0f, 1.0f));
    read_sound_bank();
}

void clear_sound_bank() {
    for (Sound*& sound : AudioManager::sounds) {
        delete sound;
        sound = nullptr;
    }
}

int get_music_index(const std::string& name) {
    using namespace sound_bank_detail;
    const std::size_t n = name.size();
    // Without this check a short name could hit the table: three characters ending in 'e' would
    // sum to 3 + 5 = 8, which is bank index 197.
    if (n < 4) {
        return -1;
    }
    // Ten characters with 'e' as the ninth and 'a' as the last give 10 + 45 + 20 = 75, hence bank
    // index 164.
    std::size_t h = n + static_cast<std::size_t>(last_weight(static_cast<unsigned char>(name[n - 1])));
    if (n >= 9) {
        h += static_cast<std::size_t>(ninth_weight(static_cast<unsigned char>(name[8])));
    }
    for (const MusicHash& entry : kMusicHashes) {
        if (static_cast<std::size_t>(entry.hash) == h) {
            return entry.bank_index;
        }
    }
    return -1;
}
