// Parameter strings ("Animation,Explosion 2,#MoveDir,-90,...") that room files
// and scene scripts hand to the spawners and editors: the first byte picks
// the key table, the rest is the string, applied to an effect as the
// routines apply it.
#include <cstdint>
#include <string>
#include <vector>

#include "assets/image.h"
#include "game/definitions/creators.h"
#include "game/definitions/list_defaults.h"
#include "game/events/level/level.h"
#include "game/events/level/level_test_support.h"

namespace {

AnimationDirection frames_of(int n) {
    AnimationDirection d;
    d.speed = 1.0f;
    d.loops = -1;
    d.frames.assign(static_cast<std::size_t>(n), AnimationFrame{kPlaceholderImageId, 1.0f});
    return d;
}

// Two animations, so that "Animation" and "AnimFrame" have something to choose.
const std::vector<Animation>& animations() {
    static const std::vector<Animation> table = {Animation{"Default", {frames_of(3)}},
                                                 Animation{"Default2", {frames_of(60)}}};
    return table;
}

const ParameterKeyTable* const kTables[] = {&kSpawnEffectsKeys, &kSpawnNpcKeys, &kSpawnRandomsKeys,
                                            &kEditEffectsKeys};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    level_test::EventFixture fixture;
    Frames& frames = fixture.frames;
    fill_list_defaults(frames);
    init_parameter_keys(frames);
    Sprite* effect = create_Effects(100, 200);
    effect->animations = animations();
    effect->set_animation("Default");
    frames.place_instance(effect, frames.layer(1));
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    apply_parameter_string(frames, *kTables[data[0] % 4], text, ParameterTargets::one(*effect));
    return 0;
}
