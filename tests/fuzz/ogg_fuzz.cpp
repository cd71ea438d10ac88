// Ogg Vorbis sound data, from memory (short sounds) and from a file (long
// sounds stream from "./Assets.dat"): every sample read, seeks included.
#include <cstdint>
#include <memory>
#include <string_view>

#include "assets/asset_file.h"
#include "audio/decoder.h"
#include "audio/sound_bank.h"
#include "fuzz/decoder_drain.h"
#include "support/scratch_files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    constexpr int kOgg = 2;
    const auto length = static_cast<std::uint32_t>(size);
    // The memory path through the sound that decodes all of it; the file
    // path adds the seeks.
    MemorySound sound(0, data, kOgg, length);

    scratch::write_bytes("input.ogg", std::string_view(reinterpret_cast<const char*>(data), size));
    AssetFile file;
    if (file.open("input.ogg")) {
        std::unique_ptr<Decoder> streamed(create_streamed_decoder(file, kOgg, length));
        fuzz::drain(*streamed);
    }
    return 0;
}
