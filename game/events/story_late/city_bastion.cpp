// Room "16+" of area "city": the bastion. The first visit plays its scene
// and marks it reached (which later lights the distant battle); a visit
// once its scenes have shown it plays the leave scene, which sets the party
// and opens six city rooms. The scene's room change leads to "27+".
#include "game/definitions/values/object117.h"
#include "game/events/cutscenes/cutscenes.h"
#include "game/events/story_late/story_late.h"

namespace city_bastion_cpp {

// "seen_bastion": shown by the scenes, then left.
constexpr double kBastionShown = 1;
constexpr double kBastionLeft = 2;

constexpr StoreKey kOpenedRooms[] = {kCityRoom15, kCityRoom12, kCityRoom11, kCityRoom7, kCityRoom4, kCityRoom1};

void start_city_bastion_scenes(Frames& frames) {
    Store p = progress(frames);
    if (!p.has(kBastionFlag)) {
        p.insert(kBastionFlag, 1);
        p.set_text(kParty, "");
        call_load_scene_scripts_1(frames, "city_bastion2");
        call_start_cutscene_with_option(frames, 1, 0);
        set_value(reference_object(frames), kReferenceHealth, 100);
    }
    if (p.has(kCitySeenBastion) && p.number(kCitySeenBastion) == kBastionShown) {
        p.set(kCitySeenBastion, kBastionLeft);
        p.set_text(kParty, "4,3,2");
        for (const StoreKey room : kOpenedRooms) p.insert(room, 1);
        call_load_scene_scripts_1(frames, "city_bastion_leave");
        call_start_cutscene_with_option(frames, 1, 0);
    }
}

}  // namespace city_bastion_cpp

void run_city_bastion_room(Frames& frames) {
    if (room_entry(frames)) city_bastion_cpp::start_city_bastion_scenes(frames);
    Store w = working(frames);
    if (w.has(kGoRoom)) {
        w.remove(kGoRoom);
        request_room_transition(frames, "1,city,27+,1,1,1");
    }
}
