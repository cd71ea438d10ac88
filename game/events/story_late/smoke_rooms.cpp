// The two rooms with the smoke ambience: concernb's "7+", where Grey dies,
// and the city's "29+", where Chrome melts. Each runs its own story steps,
// then the shared smoke: a steady stream of puffs from the room's source
// with a repeating sound, a burst of smoke and debris on a cue, and the
// room change the scene asks for. The scene scripts pace it all through
// the "smokin" working keys.
#include <string>
#include <utility>

#include "game/definitions/values/demo.h"
#include "game/definitions/values/n_chrome.h"
#include "game/definitions/values/n_grey.h"
#include "game/definitions/values/object117.h"
#include "game/definitions/values/object88.h"
#include "game/definitions/values/object90.h"
#include "game/events/cutscenes/cutscenes.h"
#include "game/events/level/call_thunks.h"
#include "game/events/story_late/story_late.h"

namespace smoke_rooms_cpp {

// What the twin rooms differ in: the list the puffs come from, the steady
// puffs' x offset and the room change the scene asks for.
struct SmokeRoom {
    int source;
    double steady_offset;
    const char* transition;
};
constexpr SmokeRoom kGreyRoom{kGreyList, -32, "1,concern,9+,1,1,1"};
constexpr SmokeRoom kFatherRoom{kChromeList, -16, "1,city,16+,1,1,1"};
// The burst's puffs stand this far left of the source in both rooms.
constexpr double kBurstOffset = -32;

// The steady stream: a thin puff every 8 ticks, or with "smokin2" a thick
// one with a purple one every 4, once "smokin" has risen to 0; the sound
// every 9 once "smokin_s" has.
constexpr double kThinPace = 8;
constexpr double kThickPace = 4;
constexpr double kSoundPace = 9;
constexpr double kSmokeSound = 16;
constexpr double kSmokeSoundDb = -5;

constexpr const char* kThinPuff =
    "Animation,Default2,AnimFrame,107,Width*,0.2,Height*,0.2,#Angle,20,Opacity,50,#Opacity,50,Filter,13064191,"
    "#SubOpacity,60,#MoveDir,-90,#MoveSpeed,";
constexpr const char* kThickPuff =
    "Animation,Default2,AnimFrame,107,Width*,0.2,Height*,0.2,#Angle,20,Opacity,50,Filter,13064191,#Opacity,50,"
    "#SubOpacity,60,#MoveDir,-90,#MoveSpeed,";
constexpr const char* kPurplePuff = "Animation,Purple Puff,Opacity,50,#MoveDir,-90,#MoveSpeed,";

std::string text(int n) { return std::to_string(n); }

// A puff at the room's source: its parameter numbers are drawn first (by
// the caller), then its y, then its x.
void puff(Frames& frames, const SmokeRoom& room, const char* layer, double offset, const std::string& parameters) {
    const Sprite& source = first_sprite(frames, room.source);
    const double y = source.get_y() - random(97);
    const double x = source.get_x() + offset + random(65);
    call_spawn_effects(frames, layer, x, y, parameters);
}
void steady_puff(Frames& frames, const SmokeRoom& room, const char* parameters) {
    const int speed = 100 + random(200);
    puff(frames, room, kBackLayerName, room.steady_offset, parameters + text(speed));
}

// emit_concernb_smoke / emit_city_smoke
void emit_smoke(Frames& frames, const SmokeRoom& room) {
    Store w = working(frames);
    if (w.number(kSmokin) >= 0 && !w.has(kSmokinThick)) {
        w.subtract(kSmokin, kThinPace);
        steady_puff(frames, room, kThinPuff);
    }
    if (w.number(kSmokin) >= 0 && w.has(kSmokinThick)) {
        w.subtract(kSmokin, kThickPace);
        steady_puff(frames, room, kThickPuff);
        steady_puff(frames, room, kPurplePuff);
    }
}

// Panned at Grey in both rooms: in the city his list may be empty, and its
// default instance gives the x.
void play_smoke_sound(Frames& frames) {
    Store w = working(frames);
    if (w.number(kSmokinSound) < 0) return;
    w.subtract(kSmokinSound, kSoundPace);
    const float rate = static_cast<float>(180 + random(200)) / 100.0f;
    call_play_sound(frames, kSmokeSound, rate, first_sprite(frames, kGreyList).get_x(), kSmokeSoundDb);
}

// run_concernb_smoke / run_city_smoke
void run_smoke(Frames& frames, const SmokeRoom& room) {
    Store w = working(frames);
    if (w.has(kSmokin)) {
        w.add(kSmokin, sixtieths());
        emit_smoke(frames, room);
    }
    if (w.has(kSmokinSound)) {
        w.add(kSmokinSound, sixtieths());
        play_smoke_sound(frames);
    }
}

std::string cloud_parameters(int speed, int direction, int angle) {
    return "Animation,Default2,AnimFrame,107,Width*,0.45,Height*,0.45,#Resize,-50,#Angle," + text(angle) +
           ",Opacity,70,#Opacity,70,Filter,13064191,#SubOpacity,40,#MoveDir," + text(direction) +
           ",#SlowDown,1000,#MoveSpeed," + text(speed);
}

// burst_concernb_smoke_cloud_a / burst_city_smoke_cloud_a (up and right)
// and _b (up and left): a fast puff and a slow one.
template <typename Direction>
void burst_smoke_cloud(Frames& frames, const SmokeRoom& room, Direction&& direction) {
    for (const auto& [base, spread] : {std::pair{700, 700}, std::pair{300, 200}}) {
        const int speed = base + random(spread);
        const int dir = direction();
        const int angle = 20 + random(20);
        puff(frames, room, kSpritesLayerName, kBurstOffset, cloud_parameters(speed, dir, angle));
    }
}

// burst_concernb_smoke_debris / burst_city_smoke_debris: a piece thrown
// each way.
void burst_smoke_debris(Frames& frames, const SmokeRoom& room) {
    for (int piece = 0; piece < 2; ++piece) {
        const int gravity = -400 - random(1000);
        const int direction = piece == 0 ? random(700) - 800 : 800 - random(700);
        const int angle = random(100) - 50;
        puff(frames, room, kSpritesLayerName, kBurstOffset,
             "AnimFrame,44,#Angle," + text(angle) + ",#Opacity,300,Filter,13064191,#SubOpacity,120,#MoveDir," +
                 text(direction) + ",#MoveSpeed,-2500,#Gravity," + text(gravity));
    }
}

// burst_concernb_smoke_purple / burst_city_smoke_purple
void burst_smoke_purple(Frames& frames, const SmokeRoom& room) {
    const int speed = 300 + random(200);
    const int direction = -20 - random(140);
    puff(frames, room, kSpritesLayerName, kBurstOffset,
         "Animation,Purple Puff,#MoveDir," + text(direction) + ",#SlowDown,1000,AnimSpeed,4,#MoveSpeed," + text(speed));
}

void burst_smoke(Frames& frames, const SmokeRoom& room) {
    for (int i = 0; i < 4; ++i) burst_smoke_cloud(frames, room, [] { return -20 - random(60); });
    for (int i = 0; i < 4; ++i) burst_smoke_cloud(frames, room, [] { return random(60) - 160; });
    for (int i = 0; i < 10; ++i) burst_smoke_debris(frames, room);
    for (int i = 0; i < 4; ++i) burst_smoke_purple(frames, room);
}

void run_smoke_steps(Frames& frames, const SmokeRoom& room) {
    Store w = working(frames);
    if (!w.has(kSmokinOff)) run_smoke(frames, room);
    if (w.has(kSmokinBurst)) {
        w.remove(kSmokinBurst);
        burst_smoke(frames, room);
    }
    if (w.has(kGoRoom)) {
        w.remove(kGoRoom);
        request_room_transition(frames, room.transition);
    }
}

// ---------------------------------------------------------------------------
// Concernb's room "7+".

void start_concernb_grey_scene(Frames& frames) {
    Store p = progress(frames);
    if (p.has(kElroGreyFlag)) return;
    call_load_scene_scripts_1(frames, "eastcon_grey");
    call_start_cutscene_with_option(frames, 1, 0);
    spawn_at(frames, create_object_90, 0, 0, kLayerFront);
    p.insert(kElroGreyFlag, 1);
}

constexpr double kDyingSound = 13;
constexpr double kDyingRatio = 1.1;

// Grey's "Dying" at `frame`: fn(x of the first of them) once per reaching.
template <typename Fn>
void on_dying_frame(Frames& frames, int frame, LevelMarker marker, Fn&& fn) {
    ObjectList& greys = frames.list(kGreyList);
    SelectionScope scope(frames.selection_stack, greys);
    greys.select_all();
    const bool any = keep_if<Sprite>(greys, [&](const Sprite& g) {
                         return g.is_animation("Dying") && g.get_frame() == frame;
                     }) > 0;
    if (once(frames, marker, any)) fn(greys.first_selected()->get_x());
}

void end_concernb_actor4(Frames& frames) {
    each_instance(frames, kDemoList, [](Sprite& actor) {
        if (value(actor, kDemoId) == 4) set_value(actor, kDemoDestroy, 1);
    });
}

// The music on the dialogue's cue lines.
struct MusicCue {
    double line;
    double track, passed_on, ramp_rate, second_ramp;
};
constexpr MusicCue kGreyMusicCues[] = {
    {2517, 0, 1, 0.5, 0},
    {2520, 4, 0.25, 2, 0.25},
    {2536, 0, 1, 1, 0},
};

// ---------------------------------------------------------------------------
// The city's room "29+".

constexpr double kFatherObjective = 2919;
constexpr double kQuakeLineFirst = 2883;
constexpr double kQuakeLineLast = 2885;
// The talk point that is kept at Chrome, up and left of him.
constexpr double kChromeTalkLine = 2893;
constexpr double kChromeTalkDx = -160;
constexpr double kChromeTalkDy = -190;
constexpr int kMeltFrame = 27;

void start_city_father_scene(Frames& frames) {
    Store p = progress(frames);
    p.set(kObjective, kFatherObjective);
    p.remove(kMinaWaits);
    set_value(reference_object(frames), kReferenceHealth, 100);
    call_load_scene_scripts_1(frames, "city_father");
    call_start_cutscene_with_option(frames, 1, 0);
    call_mark_map_cell(frames, 71, 20);
    call_mark_map_cell(frames, 70, 20);
}

// Chrome's whole list partners the talk points; when it is empty its
// default instance does.
void place_chrome_talk(Frames& frames) {
    const Sprite& view = reference_object(frames);
    const ObjectList& chromes = frames.list(kChromeList);
    int k = 0;
    select_each_where(frames, kTextList, value_equals(kTextLineId, kChromeTalkLine), [&](Sprite& talk) {
        const FrameObject& chrome = *nth_instance_round(chromes, k++);
        set_value(talk, kTextViewX, chrome.get_x() + kChromeTalkDx - view.get_x());
        set_value(talk, kTextViewY, chrome.get_y() + kChromeTalkDy - view.get_y());
    });
}

void drop_chrome_clothes(Frames& frames) {
    select_where(frames, kChromeList, [](const Sprite& c) { return c.is_animation("Melt") && c.get_frame() == kMeltFrame; },
                 [&] {
                     const FrameObject& melting = *frames.list(kChromeList).first_selected();
                     call_spawn_effects_all_n_chrome(frames, kSpritesLayerName, melting.get_x(), melting.get_y(),
                                                     "Animation,Chrome Clothes,Back");
                 });
}

}  // namespace smoke_rooms_cpp

void run_concernb_grey_room(Frames& frames) {
    using namespace smoke_rooms_cpp;
    if (room_entry(frames)) start_concernb_grey_scene(frames);
    on_dying_frame(frames, 17, LevelMarker::kGreyDyingFrame17,
                   [&](double x) { call_play_sound_all_n_grey(frames, kDyingSound, kDyingRatio, x, 0); });
    on_dying_frame(frames, 26, LevelMarker::kGreyDyingFrame26, [&](double x) {
        call_play_sound(frames, kDyingSound, kDyingRatio, x, 0);
        call_play_sound(frames, 63, 1.9, x, -3);
        end_concernb_actor4(frames);
    });
    run_smoke_steps(frames, kGreyRoom);
    const double line = global(frames, kGlobalDialogueEvent);
    for (const MusicCue& cue : kGreyMusicCues) {
        if (line == cue.line) call_update_music(frames, cue.track, cue.passed_on, cue.ramp_rate, cue.second_ramp);
    }
}

void run_city_father_room(Frames& frames) {
    using namespace smoke_rooms_cpp;
    if (room_entry(frames)) start_city_father_scene(frames);
    if (in_range(global(frames, kGlobalDialogueEvent), kQuakeLineFirst, kQuakeLineLast)) {
        shake_camera(frames, 5);
        call_play_sound(frames, 15, 1.5, 0, 0);
    }
    place_chrome_talk(frames);
    drop_chrome_clothes(frames);
    run_smoke_steps(frames, kFatherRoom);
}
