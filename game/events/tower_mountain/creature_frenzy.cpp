// The mountain creature's frenzy (phase 300): without its tendon it
// crawls faster round all four walls, now and then stops on the ceiling
// and turns back, and hurts the player who comes near its contact box.
// When its core has no health left it is defeated: its hit parts and eyes
// go, the music changes, the view flashes, and the death sequence begins.
#include <cmath>

#include "game/definitions/values/npc.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object69.h"
#include "game/events/level/call_thunks.h"
#include "game/events/tower_mountain/creature_fight.h"
#include "game/events/vocabulary/hit_boxes.h"
#include "game/events/vocabulary/vocabulary.h"

namespace creature_frenzy_cpp {

constexpr double kFrenzySpeed = 800;
constexpr double kCeiling = 180;
// A visit to the ceiling stops the walk from its 50th to its 100th
// sixtieth of a second and turns back between its 80th and 90th, when the
// visit's draw (0 to 2) is this one.
constexpr int kReversalDraws = 3;
constexpr double kReversalDraw = 1;
constexpr double kStopFrom = 50;
constexpr double kStopUntil = 100;
constexpr double kTurnFrom = 80;
constexpr double kTurnUntil = 90;
// The player is hit within 160 pixels of the contact box, and within 70
// of its height.
constexpr double kContactReach = 160;
constexpr double kContactHeight = 70;
constexpr double kContactDamage = 7;
// The defeat's music: track 1, then the update with these numbers.
constexpr double kDefeatTrack = 1;
constexpr const char* kDefeatFlash = "#Type,16,AnimFrame,23,Width,1280,Height,720,Opacity,50,#Opacity,50,#SubOpacity,100";


// The selected bodies on the ceiling: the visit's stop and turn.
void reverse_creature_on_ceiling(Frames& frames) {
    const Store w = working(frames);
    const bool reverses = w.number(kCreatureRandom2) == kReversalDraw;
    const double visit = w.number(kCreatureAdd2);
    if (reverses && visit >= kStopFrom && visit < kStopUntil) w.set(kCreatureBehave, 0);
    if (w.number(kCreatureRandom2) == kReversalDraw && w.number(kCreatureAdd2) >= kTurnFrom &&
        w.number(kCreatureAdd2) < kTurnUntil) {
        each_selected(frames.list(kPartList),
                      [](Sprite& body) { set_value(body, kCreaturePreviousAngle, value(body, kCreatureAngle)); });
        w.set(kCreatureAdd2, 0);
        w.set(kCreatureRandom2, 0);
        w.set(kCreatureDir, -w.number(kCreatureDir));
    }
}

// A hit box on the player in every tick in which the player's centre is
// near the contact box.
void hit_player_near_contact_box(Frames& frames) {
    const double centre_x = player_x(frames);
    const double centre_y = player_centre_y(frames);
    const auto near = [&](const FrameObject& npc) {
        return value(npc, kNpcType) == kCreatureContactBox &&
               point_distance(box_centre_x(npc), npc.exact_y, centre_x, centre_y) <= kContactReach &&
               std::abs(npc.exact_y - centre_y) <= kContactHeight;
    };
    narrow(frames, kNpcList, near, [&] { hit_player(frames, kContactDamage); });
}

void read_creature_core_health(Frames& frames) {
    const Sprite* core = first_instance_where(
        frames, kNpcList, [](const Sprite& npc) { return value(npc, kNpcType) == kCreatureCore; });
    if (core != nullptr) set_global(frames, kGlobalScratch43, value(*core, kNpcHealth));
}

// Every NPC of a negative type goes (the creature's hit parts among them),
// and the generators are switched on, full.
void clear_creature_hit_parts(Frames& frames) {
    each_instance(frames, kNpcList, [](Sprite& npc) {
        if (value(npc, kNpcType) < 0) npc.destroy();
    });
    each_instance(frames, kObject162List, [](Sprite& generator) {
        if (!is_object162_kind(generator, kKindGenerator)) return;
        set_value(generator, kObject162GeneratorCharge, 1);
        set_value(generator, kObject162GeneratorDisplay, 1);
        set_value(generator, kObject162GeneratorDrain, 0);
        set_value(generator, kObject162GeneratorRunning, kGeneratorOn);
    });
}

void defeat_creature(Frames& frames) {
    const Store w = working(frames);
    w.set(kCreatureActive, kCreatureDying);
    w.set(kCreatureBehave, 0);
    w.set(kCreatureAdd, 0);
    w.set(kCreatureDrip, 0);
    for (StoreKey eye : {kRedEye1X, kRedEye1Y, kRedEye2X, kRedEye2Y}) w.remove(eye);
    call_play_track(frames, kDefeatTrack);
    call_update_music(frames, 0, 1, 2, 0);
    const Sprite& view = reference_object(frames);
    call_spawn_effects(frames, "Text", view.exact_x, view.exact_y, kDefeatFlash);
    clear_creature_hit_parts(frames);
}


}  // namespace creature_frenzy_cpp

void run_creature_frenzy(Frames& frames) {
    using namespace creature_frenzy_cpp;
    const Store w = working(frames);
    each_instance(frames, kPartList, [](Sprite& part) {
        if (value(part, kCreaturePartNumber) == kCreatureTendonPart) part.destroy();
    });
    w.set(kCreatureBehave, 1);
    w.set(kCreatureSpeedMax, kFrenzySpeed);
    // Off the ceiling a fresh draw decides the next visit.
    narrow(frames, kPartList, [](const FrameObject& p) { return is_creature_body()(p) && value(p, kCreatureAngle) != kCeiling; },
           [&] {
               w.set(kCreatureRandom2, random(kReversalDraws));
               w.set(kCreatureAdd2, 0);
           });
    narrow(frames, kPartList, [](const FrameObject& p) { return is_creature_body()(p) && value(p, kCreatureAngle) == kCeiling; },
           [&] {
               w.add(kCreatureAdd2, sixtieths());
               reverse_creature_on_ceiling(frames);
           });
    hit_player_near_contact_box(frames);
    set_global(frames, kGlobalScratch43, 0);
    read_creature_core_health(frames);
    if (global(frames, kGlobalScratch43) <= 0) defeat_creature(frames);
}
