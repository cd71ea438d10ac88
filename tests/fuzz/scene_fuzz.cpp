// A scene script ("data\scene\<name>", "ARR1.0") loaded into the scene
// array and played by the interpreter for four seconds of scene time.
#include <cstdint>
#include <string_view>

#include "game/events/cutscenes/cutscene_test_support.h"
#include "support/scratch_files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    scratch::write_bytes("scene", std::string_view(reinterpret_cast<const char*>(data), size));
    cutscene_test::SceneFixture scene;
    // Every input is read from the file, not from the load cache.
    scene.scenes->flags &= ~Array::kShared;
    scene.scenes->load("scene", kMaxSceneFileBytes);
    scene.start(1);
    for (int tick = 0; tick < 240; ++tick) {
        scene.tick();
    }
    return 0;
}
