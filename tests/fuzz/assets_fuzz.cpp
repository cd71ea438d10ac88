// "./Assets.dat": its index, then the records it points at as the game reads
// them at start-up: every sound of the bank, and image records (pixels
// decoded; the upload to a texture is not the file's business).
#include <cstdint>
#include <string_view>

#include "assets/asset_file.h"
#include "assets/image.h"
#include "audio/sound_bank.h"
#include "support/scratch_files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    scratch::write_bytes("Assets.dat", std::string_view(reinterpret_cast<const char*>(data), size));
    reset_asset_index();
    read_sound_bank();
    clear_sound_bank();
    int images = 0;
    for (int id = 0; id < Image::kImageCount && images < 64; ++id) {
        if (asset_record_exists(id, kAssetKindImage)) {
            Image image(id);
            image.load();
            ++images;
        }
    }
    reset_asset_index();
    return 0;
}
