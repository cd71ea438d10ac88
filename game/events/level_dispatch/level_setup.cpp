#include "game/events/level_dispatch/level_setup.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "game/definitions/creators.h"
#include "game/definitions/frame_classes.h"
#include "game/definitions/values/object233.h"
#include "game/events/vocabulary/event_state.h"
#include "game/events/vocabulary/vocabulary.h"
#include "runtime/frames.h"

namespace level_setup_cpp {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
// Opaque grey, red in the lowest byte.
constexpr std::uint32_t kBackground = 0xff4b4b4b;

constexpr std::string_view kLayerNames[] = {
    "Far", "Back", "Sprites", "Front", "Overlay", "Subtractive", "Collisions", "Text", "HUD", "Top", "Non-layout",
};

template <auto Creator>
FrameObject* make(int x, int y) {
    return Creator(x, y);
}

struct InitialInstance {
    FrameObject* (*create)(int x, int y);
    int layer;
    int x;
    int y;
};

// In creation order. Most lie outside the view; the events move them.
constexpr InitialInstance kInstances[] = {
    {make<create_object_234>, 0, -16, -128},
    {make<create_object_2_variant2>, 0, 144, -64},  // the input helper, Level's size
    {make<create_object_162>, 0, -64, 16},
    {make<create_object_219>, 0, 352, -160},
    {make<create_object_233>, 0, 64, -64},  // the level controller, Level's strings
    {make<create_object_229>, 0, -208, -192},
    {make<create_object_232>, 0, -256, -144},
    {make<create_object_231>, 0, -176, -224},
    {make<create_object_230>, 0, -240, -224},
    {make<create_object_220>, 0, 128, -208},
    {make<create_object_14>, 0, -96, 800},
    {make<create_object_102>, 1, 16, -160},
    {make<create_Mother>, 2, 816, -16},
    {make<create_Robin>, 2, 448, -64},
    {make<create_NPC>, 2, 336, -48},
    {make<create_object_141>, 2, 608, -80},
    {make<create_object_140>, 2, 720, -128},
    {make<create_object_46>, 2, 912, -128},
    {make<create_object_68>, 6, 224, -64},
    {make<create_Scroll>, 6, 48, -48},
    {make<create_object_89>, 6, -96, -208},
    {make<create_object_175>, 6, -64, -64},
    {make<create_object_190>, 6, -96, -160},
    {make<create_object_117>, 8, 0, -96},  // the reference object
    {make<create_object_20>, 8, 16, 736},
    {make<create_object_138>, 8, 0, 16},
    {make<create_object_118>, 9, -112, 400},  // the screen borders: left, right, top, bottom
    {make<create_object_119>, 9, -112, 448},
    {make<create_object_120>, 9, -112, 496},
    {make<create_object_121>, 9, -112, 544},
    {make<create_object_36>, 10, -10144, -10208},
};
static_assert(std::size(kInstances) == 31);

// Start values of the 132 Level group flags, ten to a row. The groups that
// start off are switched on by other events: the room switch turns on 0
// and 2, the story and area groups the fight and scene groups.
constexpr std::array<std::uint8_t, Frames::kLevelGroupFlags> kFlagStarts = {
    0, 1, 0, 1, 1, 1, 1, 1, 1, 1,  // 0-9
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1,  // 10-19
    1, 1, 1, 0, 0, 0, 0, 0, 1, 1,  // 20-29
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1,  // 30-39
    1, 1, 1, 1, 1, 1, 0, 0, 0, 1,  // 40-49
    1, 1, 0, 0, 1, 1, 1, 1, 1, 1,  // 50-59
    1, 0, 0, 1, 1, 1, 1, 1, 1, 0,  // 60-69
    0, 0, 1, 1, 1, 0, 1, 1, 1, 0,  // 70-79
    0, 1, 1, 1, 1, 0, 0, 1, 1, 0,  // 80-89
    1, 1, 0, 0, 0, 0, 0, 1, 1, 1,  // 90-99
    0, 0, 0, 0, 0, 0, 0, 1, 1, 1,  // 100-109
    1, 1, 0, 0, 0, 1, 1, 0, 1, 1,  // 110-119
    1, 0, 1, 1, 1, 1, 1, 1, 1, 1,  // 120-129
    1, 1,                          // 130-131
};

}  // namespace level_setup_cpp

void init_level_event_state(Frames& frames) {
    using namespace level_setup_cpp;
    frames.level_group_flags = kFlagStarts;
    frames.once_markers.assign(kLevelMarkerSlots, kMarkerUnset);
    frames.every_timers.assign(kLevelTimerSlots, kTimerUnset);
    frames.key_loop_value = 0.0;
}

void setup_level_frame(Frames& frames) {
    using namespace level_setup_cpp;
    set_up_frame_area(frames, {kFrameIndexLevel, kWidth, kHeight, kBackground, kLayerNames});
    for (const InitialInstance& initial : kInstances) {
        frames.place_instance(initial.create(initial.x, initial.y), frames.layer(initial.layer));
    }
    // The type starts every string of the level controller at "0"; a fresh
    // one has no pending room transition and no door to go through, or the
    // first load would take "0" for a door into area "0" and pass over the
    // story's start place.
    Sprite& controller = level_controller(frames);
    set_string(controller, kLevelControllerStrTransition, "");
    set_string(controller, kLevelControllerStrDoorDestination, "");
    init_level_event_state(frames);
}
