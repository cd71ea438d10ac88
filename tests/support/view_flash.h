#pragma once
// The flash a scene lays over the whole view, as every area's tests read it.
#include <gtest/gtest.h>

#include <vector>

#include "game/definitions/values/effects.h"
#include "runtime/frame_object.h"
#include "runtime/sprite.h"

namespace level_frame {

// A flash over the whole view: the white of frame 23 stretched to 1280 by
// 720, at `opacity` and fading by `fade`.
inline void expect_view_flash(const Sprite& e, double opacity, double fade) {
    EXPECT_EQ(e.get_frame(), 23);
    EXPECT_EQ(e.get_width(), 1280);
    EXPECT_EQ(e.get_height(), 720);
    EXPECT_EQ((std::vector<double>{value(e, kEffectsOpacity), value(e, kEffectsSubOpacity)}),
              (std::vector<double>{opacity, fade}));
}

}  // namespace level_frame
