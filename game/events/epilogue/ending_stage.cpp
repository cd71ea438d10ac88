// The ending's stage: the backdrops and props the scenes are shot against,
// built on the first tick, and hidden again at the start of every scene
// from the second on, so that each scene shows only what it asks for.
#include "game/definitions/creators.h"
#include "game/definitions/values/object135.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object165.h"
#include "game/definitions/values/object166.h"
#include "game/definitions/values/object18.h"
#include "game/definitions/values/object188.h"
#include "game/definitions/values/object189.h"
#include "game/definitions/values/object203.h"
#include "game/definitions/values/object208.h"
#include "game/definitions/values/object219.h"
#include "game/definitions/values/object222.h"
#include "game/definitions/values/object236.h"
#include "game/definitions/values/object49.h"
#include "game/definitions/values/object52.h"
#include "game/definitions/values/object75.h"
#include "game/events/epilogue/ending.h"
#include "game/events/rooms/rooms.h"

namespace ending_stage_cpp {

using namespace ending;

constexpr int kDoorFrame = 26;
// The same frame that hide_scene_overlays looks for, so the wreath vanishes at a change of scene.
// A new number here must be matched by kPropFrame in the sequence.
constexpr int kWreathFrame = 27;
constexpr float kWreathAngle = -22.5f;
constexpr Color kMoonlight{14, 70, 254, 0};
constexpr Color kNightSky{14, 134, 254, 0};
constexpr Color kWhite{255, 255, 255, 0};

// A pattern backdrop of the stage at (x, y) on that layer: its size and a
// pattern at twice its scale.
PatternBackdrop& stage_pattern(Frames& frames, PatternBackdrop* (*creator)(int, int), double x, double y, int layer,
                               int width, int height) {
    // The size passed in is used as it is; only the pattern inside it is doubled. The backdrop is
    // returned so that the caller can go on to shift its pattern, tint it or set its values.
    PatternBackdrop& backdrop = spawn_at(frames, creator, x, y, layer);
    backdrop.set_pattern_scale(2, 2);
    backdrop.set_width(width);
    backdrop.set_height(height);
    return backdrop;
}

// A sprite at twice the size it shows.
void double_size(Sprite& s) {
    // Both sizes are read before either is written, so each is doubled from its old value: 60 by
    // 40 becomes 120 by 80. A second call would double it again.
    const float w = s.get_scaled_width();
    const float h = s.get_scaled_height();
    s.set_width(w * 2);
    s.set_height(h * 2);
}

// The night tint of the room's lamps, on those that show animation "3".
void light_stage_lamps(Frames& frames) {
    // The tint routine is given no tile, so the limit to animation "3" has to come from the
    // selection made around the call.
    select_where(
        frames, kTileList, [](const Sprite& tile) { return tile.is_animation("3"); },
        [&] { tint_object219_at_night(frames); });
}

// Called from start_scenes, before the first scene runs. It builds the whole set at once;
// afterwards scenes only change what is shown, and reset_stage clears the view between them.
void build_stage(Frames& frames) {
    const int fw = frames.frame_width;
    const int fh = frames.frame_height;
    each_instance(frames, kTileList, [](Sprite& tile) {
        if (layer_index_of(tile) == kLayerOverlay) tile.set_layer(kLayerHud);
    });
    stage_pattern(frames, create_object_208, 8320, 848, kLayerFront, 640, 720);
    Sprite& door = spawn_at(frames, create_object_75, 8770, 1288, kLayerFront);
    door.force_frame(kDoorFrame);
    // Doubled after the frame is forced, because the size is taken from what the sprite shows at
    // that moment.
    double_size(door);
    Sprite& wreath = spawn_at(frames, create_object_75, 8285, 848, kLayerFront);
    wreath.force_frame(kWreathFrame);
    double_size(wreath);
    wreath.set_angle(kWreathAngle);

    // The far backdrops start at the frame's full height, its bottom edge, and most are as wide as
    // the frame.
    stage_pattern(frames, create_object_207, 0, fh, kLayerFar, fw, fh);
    stage_pattern(frames, create_object_205, 0, fh, kLayerFar, fw, 512).set_pattern_offset(0, 128);
    stage_pattern(frames, create_object_203, 0, fh, kLayerFar, fw, 256).set_pattern_offset(0, 64);
    Sprite& band = spawn_at(frames, create_object_236, 0, fh, kLayerFar);
    // The band and the moon are sprites of one type, so this role is what tells them apart later.
    set_value(band, kObject236Role, kSkyRoleEndingBand);
    band.force_frame(2);
    band.set_width(1280);
    band.set_height(752);
    tint_with(band, {75, 94, 91, 0});
    Sprite& moon = spawn_at(frames, create_object_236, 0, fh, kLayerFar);
    set_value(moon, kObject236Role, kSkyRoleEndingMoon);
    moon.set_width(static_cast<float>(moon.get_image_width() * 2));
    moon.set_height(static_cast<float>(moon.get_image_height() * 2));
    moon.force_frame(8);
    PatternBackdrop& hills = stage_pattern(frames, create_object_52, 0, fh, kLayerFar, fw, 512);
    hills.set_pattern_offset(0, 132);
    // The two hill backdrops share type, place, size and pattern offset. This value marks the
    // nearer one; the other keeps its default and gets a tint instead.
    set_value(hills, kObject52Rule, 1);
    stage_pattern(frames, create_object_51, 0, fh, kLayerFar, fw, 1024).set_pattern_offset(0, 258);
    PatternBackdrop& far_hills = stage_pattern(frames, create_object_52, 0, fh, kLayerFar, fw, 512);
    far_hills.set_pattern_offset(0, 132);
    tint_with(far_hills, {153, 179, 201, 0});
    PatternBackdrop& glow = stage_pattern(frames, create_object_9, 7680, 1440, kLayerFar,
                                          double_to_int(global(frames, kGlobalPlayWidth)),
                                          double_to_int(global(frames, kGlobalPlayHeight)));
    tint_with(glow, {196, 32, 0, 0});
    stage_pattern(frames, create_object_165, 1920, 592, kLayerFront, 640, 128);
    tint_with(stage_pattern(frames, create_object_166, 1920, 400, kLayerBack, 640, 256), {55, 154, 254, 0});
    // The rain is only hidden, so a scene can show it again, whereas the Object239 instances below
    // are destroyed for good.
    show_all(frames, kFastRainList, false);
    show_all(frames, kSlowRainList, false);
    each_instance<FrameObject>(frames, type_list("Object239"), [](FrameObject& o) { o.destroy(); });
    Sprite& shade = spawn_at(frames, create_object_135, 0, 0, kLayerFront);
    shade.set_width(640);
    shade.set_height(720);
    // The same opacity on two scales: 40 percent of 255 is 102. Change this and the value below
    // together.
    shade.blend_color.a = 102;
    set_value(shade, kObject135Opacity, 40);
    shade.force_frame(2);
    shade.set_visible(false);
    // Night is looked at only here, while the stage is built, so a change of the key during the
    // ending does not tint these objects again.
    if (double_to_int(progress(frames).number(kNight)) == 1) {
        each_instance<FrameObject>(frames, kObject18List, [](FrameObject& o) { tint_with(o, kMoonlight); });
        light_stage_lamps(frames);
    }
}

// What no scene shows unless it asks for it.
void reset_stage(Frames& frames) {
    // Brings the stage back to a bare state. Nearly everything is hidden and not destroyed, so the
    // one set made by build_stage serves all the scenes.
    set_value(level_controller(frames), kLevelControllerLook, 0);
    for (int list : {type_list("Object207"), type_list("Object205"), kObject203List, kSkySpriteList}) {
        show_all(frames, list, false);
    }
    // White takes off the tint a former scene may have left. A scene that wants coloured sky
    // sprites has to tint them again after this.
    each_instance<FrameObject>(frames, kSkySpriteList, [](FrameObject& o) { tint_with(o, kWhite); });
    for (int list : {kObject52List, type_list("Object51"), type_list("Object9"), type_list("Object238"),
                     type_list("Object237"), kBackSnowList, kObject222List}) {
        show_all(frames, list, false);
    }
    each_instance<FrameObject>(frames, kObject222List, [](FrameObject& o) { tint_with(o, kNightSky); });
    for (int list : {kFastRainList, kSlowRainList, kObject135List}) show_all(frames, list, false);
    progress(frames).set(kSubtractive, 0);
    // Scene props are destroyed, not hidden, so a scene that needs them has to spawn its own.
    destroy_cutscene_effects(frames, kCutsceneSceneProp);
    each_instance(frames, kObject162List, [](Sprite& o) {
        // Only the gas bubbles of this type are hidden; its other kinds keep their state.
        if (value(o, kObject162Kind) == kKindGasBubble) o.set_visible(false);
    });
}

}  // namespace ending_stage_cpp

void build_ending_stage(Frames& frames) { ending_stage_cpp::build_stage(frames); }

// Called by run_ending in every scene but the first, and before the scene's own code. That order
// matters: run after it, the hiding here would undo what the scene had just shown.
void update_ending_stage(Frames& frames) {
    using namespace ending_stage_cpp;
    const Sprite& ref = reference_object(frames);
    each_instance(frames, kEffectsList, [&](Sprite& e) {
        const double cutscene = value(e, kEffectsCutscene);
        // Set each tick so that the overlay keeps to the view as it moves, with its position 640
        // to the left of the view's edge: a reference x of 2000 gives 1360.
        if (cutscene == kCutsceneSkyOverlay) e.set_position(ref.exact_x - 640, ref.exact_y);
        // Hidden on each tick and not just at a scene's start, so a scene has to show these two
        // again for as long as it wants them.
        if (cutscene == kCutsceneSkyOverlay2 || cutscene == kCutsceneSkyStrip) e.set_visible(false);
    });
    // A scene clock of 0 marks the start of a scene. The reset repeats on each tick until the
    // clock has moved on.
    if (working(frames).number(kEndTime1) == 0) reset_stage(frames);
}
