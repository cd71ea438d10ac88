#pragma once
// Frame "Level" as the game enters it, on the event fixture, with every
// group open, the parameter-string keys made, and content that knows the
// animations the shared routines ask for.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "game/definitions/creators.h"
#include "game/definitions/values/object223.h"
#include "game/events/level/level.h"
#include "level_test_support.h"

namespace level_test {

// One direction of placeholder frames at speed 1, repeating.
inline Animation animation(const char* name, int frames) {
    return level_frame::placeholder_animation(name, frames, 1.0f, -1);
}

class LevelFixture : public EventFixture {
public:
    LevelFixture() {
        enter_level({
            {kEffectsList,
             {animation("Default", 60), animation("Quad", 5), animation("Subtractive", 2), animation("Explosion 2", 9),
              animation("Smoke 1", 6), animation("HitSkull", 4), animation("HitCross", 4)}},
            {kDemoList, {animation("Default", 2), animation("Walk", 4)}},
            {kObject223List, {animation("Default", 3), animation("7", 12)}},
        });
        frames.level_group_flags.fill(1);
        init_parameter_keys(frames);
    }
    LevelFixture(const LevelFixture&) = delete;
    LevelFixture& operator=(const LevelFixture&) = delete;

    // An instance in its lists at once.
    template <typename Creator>
    auto& put(Creator creator, double x = 0, double y = 0, int layer = kLayerSprites) {
        auto* instance = creator(static_cast<int>(x), static_cast<int>(y));
        frames.place_instance(instance, frames.layer(layer));
        return *instance;
    }

    // Numbers 1, 2, ... as a call would pass them, and the count.
    void numbers(std::initializer_list<double> values) {
        int k = 0;
        for (double n : values) frames.params.set_number(++k, n);
        frames.params.count = k;
    }

    int layer_of(const FrameObject& o) {
        for (int i = 0; i < frames.layer_count(); ++i) {
            if (o.layer == &frames.layer(i)) return i;
        }
        return -1;
    }

    // Closes one group; the others stay open.
    void close(LevelFlag f) { set_flag(frames, f, false); }
};

}  // namespace level_test
