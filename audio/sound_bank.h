#pragma once
// The sound bank: the 200 sound records of the asset file. Short sounds are
// decoded once into float samples; long ones are only located and streamed
// while they play.
#include <cstdint>
#include <memory>
#include <string>

class AssetFile;
class Voice;

inline constexpr int kSoundBankSize = 200;
// Records above these sizes are streamed instead of decoded into memory.
inline constexpr std::uint32_t kWavMemoryLimit = 314572;
inline constexpr std::uint32_t kOtherMemoryLimit = 524288;

struct SampleData {
    std::unique_ptr<float[]> samples;  // null when the sound could not be decoded
    std::uint32_t count = 0;           // samples of all channels
    std::uint32_t sample_rate = 0;
    std::uint32_t channels = 0;
};

class Sound {
public:
    explicit Sound(std::int32_t index) : index(index) {}
    virtual ~Sound() = default;
    // A new silent voice, or null when the sound cannot play.
    virtual Voice* create_voice() = 0;

    std::int32_t index;
    // Set once a play of this sound was ignored and logged, so that a sound
    // the game asks for again and again is logged once.
    bool play_ignored = false;
};

class MemorySound : public Sound {
public:
    // Decodes the WAV (type 1) or Ogg Vorbis (type 2) data of a record.
    MemorySound(std::int32_t index, const std::uint8_t* data, int type, std::uint32_t size);
    Voice* create_voice() override;

    SampleData sample;
};

class StreamedSound : public Sound {
public:
    StreamedSound(std::int32_t index, int type, std::uint32_t offset, std::uint32_t size)
        : Sound(index), type(type), offset(offset), size(size) {}
    Voice* create_voice() override;

    int type;
    std::uint32_t offset;  // of the sound data in the asset file
    std::uint32_t size;
};

// Opens the audio output, sets the master gain and reads the bank.
void load_sound_bank();
// Reads every sound record of the asset file into AudioManager::sounds.
void read_sound_bank();
// The record at the file's current position into bank slot index.
void load_sound(int index, AssetFile& file);
// Deletes the bank's sounds (no voice may be alive).
void clear_sound_bank();

// Bank index of a music track name, 132 to 199, or -1.
int get_music_index(const std::string& name);
