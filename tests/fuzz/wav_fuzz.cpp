// WAV sound data, from memory (short sounds) and from a file (long sounds
// stream from "./Assets.dat"): every sample read, seeks included.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "assets/asset_file.h"
#include "audio/decoder.h"
#include "audio/sound_bank.h"
#include "fuzz/decoder_drain.h"
#include "support/scratch_files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    constexpr int kWav = 1;
    const auto length = static_cast<std::uint32_t>(size);
    MemorySound sound(0, data, kWav, length);
    std::unique_ptr<Decoder> memory(create_memory_decoder(data, kWav, length));
    fuzz::drain(*memory);

    scratch::write_bytes("input.wav", std::string_view(reinterpret_cast<const char*>(data), size));
    AssetFile file;
    if (file.open("input.wav")) {
        std::unique_ptr<Decoder> streamed(create_streamed_decoder(file, kWav, length));
        fuzz::drain(*streamed);
    }
    return 0;
}
