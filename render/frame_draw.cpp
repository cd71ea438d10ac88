/*
 * Builds the picture in two passes over the layers. The first renders each layer that needs
 * composing into an offscreen target and notes the target's index in renderer.layer_target_of. The
 * second walks the layers again in index order, drawing the direct ones and laying the finished
 * targets down as full-screen quads. Both passes draw a layer's instances through draw_layer,
 * which moves the shared draw origin to suit the layer's scroll.
 */
#include "render/frame_draw.h"

#include <algorithm>
#include <cmath>

#include "render/effects.h"
#include "render/quad.h"
#include "render/renderer.h"
#include "runtime/box.h"
#include "runtime/frames.h"
#include "runtime/layer.h"
#include "runtime/value.h"

namespace frame_draw_detail {

// A packed colour (red in the lowest byte) as 0xAARRGGBB.
constexpr std::uint32_t packed_to_argb(std::uint32_t packed) {
    // Swaps the red and blue bytes and keeps alpha and green in place: 0xff112233 becomes
    // 0xff332211.
    return (packed & 0xff00ff00u) | ((packed & 0xffu) << 16) | ((packed >> 16) & 0xffu);
}

constexpr int kViewWidth = 1280;
constexpr int kViewHeight = 720;

// Alpha 0 needs no target because such a layer is not drawn at all; alpha 255 without an effect
// can go straight into the picture.
bool needs_target(const Layer& layer) { return layer.color.a != 0 && (layer.color.a < 255 || layer.effect_id != 0); }

}  // namespace frame_draw_detail

void draw_frame(Frames* frames) {
    using namespace frame_draw_detail;
    set_viewport(0, 0, kViewWidth, kViewHeight);
    renderer.device->Clear(0, nullptr, d3d9::D3DCLEAR_TARGET, packed_to_argb(frames->background_color), 0.0f, 0);

    const int layer_count = frames->layer_count();
    // -1 marks a layer without a target; refilling the list each frame drops the previous frame's
    // assignments.
    renderer.layer_target_of.assign(static_cast<std::size_t>(layer_count), -1);
    int k = 0;
    for (int i = 0; i < layer_count; ++i) {
        Layer& layer = frames->layer(i);
        // Past the last layer target a layer is drawn straight into the picture.
        if (!needs_target(layer) || k == Renderer::kLayerTargets) {
            continue;
        }
        renderer.layer_target_of[static_cast<std::size_t>(i)] = k;
        RenderTarget& target = renderer.layer_targets[static_cast<std::size_t>(k)];
        // Slot 0 means the target has no texture yet, so it is created on first use and reused by
        // later frames.
        if (target.texture_slot == 0) {
            target.create(kViewWidth, kViewHeight);
        }
        target.bind();
        // Alpha 0 leaves the pixels that no instance covers transparent.
        renderer.device->Clear(0, nullptr, d3d9::D3DCLEAR_TARGET, 0x00ffffffu, 0.0f, 0);
        draw_layer(&layer, frames->scroll_x, frames->scroll_y);
        target.unbind();
        ++k;
    }

    for (int i = 0; i < layer_count; ++i) {
        Layer& layer = frames->layer(i);
        // The first pass gives these layers no target, so without this check they would be drawn
        // directly and show.
        if (layer.color.a == 0) {
            continue;
        }
        const int target = renderer.layer_target_of[static_cast<std::size_t>(i)];
        if (target < 0) {
            draw_layer(&layer, frames->scroll_x, frames->scroll_y);
            continue;
        }
        // draw_layer leaves its scroll offset behind, which would shift this screen-aligned quad.
        set_draw_origin(0, 0);
        effect_active = layer.effect_id;
        set_effect(layer.effect_id, nullptr, 0, 0);
        draw_textured_quad(0, 0, kViewWidth, kViewHeight, layer.color,
                           renderer.layer_targets[static_cast<std::size_t>(target)].texture_slot, 0.0f, 0.0f, 1.0f,
                           1.0f);
        effect_active = 0;
    }
}

void draw_layer(Layer* layer, int scroll_x, int scroll_y) {
    using namespace frame_draw_detail;
    if (!layer->visible) {
        return;
    }
    // With scroll 100, parallax 0.5 and origin 0 the view starts at 50 and the draw origin becomes
    // -50, so an instance at x 60 lands on screen at 10.
    const double view_x = static_cast<double>(scroll_x) * layer->parallax_x - layer->origin_x;
    const double view_y = static_cast<double>(scroll_y) * layer->parallax_y - layer->origin_y;
    set_draw_origin(double_to_int(0.0 - std::floor(view_x)), double_to_int(0.0 - std::floor(view_y)));
    const int left = double_to_int(view_x);
    const int top = double_to_int(view_y);
    const Box view{left, top, left + kViewWidth, top + kViewHeight};

    // The list is shared through the renderer so its storage is reused between layers; an
    // instance's draw must not refill it while the loop below runs.
    std::vector<FrameObject*>& visible = renderer.visible_instances;
    visible.clear();
    layer->grid.query_visible(view, visible);
    std::sort(visible.begin(), visible.end(), compare_z_keys);
    for (FrameObject* instance : visible) {
        instance->draw();
    }
}
