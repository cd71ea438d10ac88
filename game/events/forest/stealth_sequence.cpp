// The hide-and-seek with the seeker: the root that runs its pieces each
// tick, its start and walk-in, the heart pickup, and the seeker's death.
#include <cmath>
#include <string>

#include "game/definitions/creators.h"
#include "game/definitions/values/demo.h"
#include "game/definitions/values/effects.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/n_mina.h"
#include "game/definitions/values/npc.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object220.h"
#include "game/definitions/values/object88.h"
#include "game/definitions/values/robin.h"
#include "game/events/cutscenes/cutscenes.h"
#include "game/events/forest/forest.h"
#include "game/events/forest/stealth.h"
#include "game/events/level/call_thunks.h"
#include "game/events/level/shared_routines.h"
#include "game/events/vocabulary/vocabulary.h"
#include "runtime/routine_parameters.h"

namespace stealth_sequence_cpp {

using namespace stealth;

// The keys of a new hunt, where they are missing ("wasx" comes from the
// seeker).
struct StartKey {
    StoreKey key;
    double start;
};
// The state starts as kWalkIn, which run_stealth_sequence tests right after the start, so the
// walk-in begins in the same tick.
constexpr StartKey kStartKeys[] = {
    {kBehave, kWalkIn},   {kBehave2, 0},     {kBehave3, 0},      {kAshMode, 0},     {kStepSoundClock, 0},
    {kStepGrassClock, 0},      {kSoundKey, 0},    {kSpawnCount, 125}, {kNoHide, 600},    {kHideRobin, 0},
    {kHideMina, 0},       {kWalkPoint, 0},   {kWalkWait, 0},     {kWalkRandom, 0},  {kWhoNoised, 0},
    {kCrawlCheck, 0},     {kVulnerableKey, 0}, {kHurtRetort, 0}, {kAshSays, 2127},  {kLenient, -1},
    {kHeart, 0},
};

// How far the seeker walks in before the hunt starts.
constexpr double kWalkInDistance = 700;

// The seeker's arm: its reach, its spin and its fade.
constexpr double kArmReach = 50;
constexpr double kArmSpin = 1200;
constexpr double kArmFade = 800;
// The seeker's speech stands this far above its sprite.
constexpr double kSpeechAbove = 212;
// The companion marker's size.
constexpr double kMarkerHeight = 32;

// A heart comes back this long after the last one was taken, there.
constexpr double kHeartWait = 12500;
constexpr int kHeartX = 2720;
constexpr int kHeartY = 592;

// The death's timeline: the white flash, then the end.
constexpr double kFlashFrom = 40;
constexpr double kFlashTo = 50;
// The clock has to pass kFlashTo first, as the flash sets it to exactly that value.
constexpr double kEndAt = 100;
constexpr const char* kFlash = "#Type,16,AnimFrame,23,Filter,0,#Opacity,0,Opacity,0,#SubOpacity,-150,#Cutscene,1";
// The companion alert and its kin go at the death.
constexpr double kAlertKindLow = 160;
constexpr double kAlertKindHigh = 163;
// The scene after the hunt, and its actors: the seeker (id 1) and the
// companion (id 3).
constexpr const char* kEndScenes = "ashboss2";
constexpr double kCompanionActor = 3;

void place_seeker_arms(Frames& frames) {
    const ObjectList& npcs = frames.list(kNpcList);
    const double behave = working(frames).number(kBehave);
    int k = 0;
    each_instance(frames, kEffectsList, [&](Sprite& arm) {
        if (value(arm, kEffectsType) != kSeekerArmEffect) return;
        // The index counts arms only, so the first arm goes with the first seeker in the list
        // whatever other effects lie between; an arm without a partner is left where it is.
        const FrameObject* npc = nth_in_list(npcs, k++);
        if (npc == nullptr) return;
        const double direction = value(*npc, kNpcDirection);
        arm.set_position(npc->exact_x + direction * kArmReach, npc->exact_y - kArmReach);
        set_width(arm, arm.get_image_width() * 2 * direction);
        set_value(arm, kEffectsAngle, direction * kArmSpin);
        // During a stun update_stealth_stun decides when the arms fade, so this applies only
        // outside it.
        if (behave != kStunned) set_value(arm, kEffectsSubOpacity, kArmFade);
    });
}

void place_seeker_speech(Frames& frames) {
    const ObjectList& ashes = frames.list(ash_list());
    select_where(frames, kTextList, value_equals(kTextSpeaker, 1), [&] {
        int k = 0;
        each_selected(frames.list(kTextList), [&](FrameObject& speech) {
            const FrameObject* ash = nth_in_list(ashes, k++);
            if (ash == nullptr) return;
            // Half the text's width is taken off to centre it: a sprite at 1000 with a text 200
            // wide puts the left edge at 900.
            set_value(speech, kTextViewX, ash->exact_x - value(speech, kTextWidest) * 0.5);
            set_value(speech, kTextViewY, ash->exact_y - kSpeechAbove);
        });
        clamp_seeker_speech(frames);
    });
}

// Pairs the bar's parts with the selected seekers, so it needs both selections at once; the root
// supplies the seekers and narrow the parts.
void feed_boss_bar(Frames& frames) {
    ObjectList& seekers = frames.list(kNpcList);
    narrow(frames, kHudItemList, is_boss_bar_item, [&] {
        each_selected_pair(frames.list(kHudItemList), seekers, [](Sprite& part, Sprite& seeker) {
            set_value(part, kBossBarHealth, value(seeker, kNpcHealth));
            set_value(part, kBossBarMaxHealth, value(seeker, kNpcMaxHealth));
        });
    });
}

void start_death(Frames& frames) {
    Store w = working(frames);
    // This key is both the mark that the death has begun and its clock. The root starts a death
    // only while it is missing, so the steps below run once.
    w.insert(kDeadAsh, 0);
    call_reset_player_state_all_npc(frames);
    call_freeze_player_all_npc(frames);
    set_value(player_sprite(frames), kRobinIdle, 0);
    call_play_track_all_npc(frames, 1);
    call_play_track_all_npc(frames, 3);
    call_update_music_all_npc(frames, 0, 1, 2, 0);
    start_seeker_death(frames);
}

void run_death_timeline(Frames& frames) {
    Store w = working(frames);
    if (!w.has(kDeadAsh)) return;
    w.add(kDeadAsh, sixtieths());
    frames.params.count = 0;
    reset_object88_states_all(frames);
    // Done every tick of the death, since other code may have hidden the sprite in between.
    each_instance(frames, ash_list(), [](Sprite& ash) { ash.set_visible(true); });
    update_seeker_death(frames);
}

}  // namespace stealth_sequence_cpp

void run_stealth_sequence(Frames& frames) {
    using namespace stealth_sequence_cpp;
    Store w = working(frames);
    // A missing kBehave means that no hunt is running, so clearing the working store is enough to
    // make the next run begin afresh.
    if (!w.has(kBehave)) for_seekers(frames, [&] { start_stealth_sequence(frames); });
    if (w.number(kBehave) == kWalkIn) for_seekers(frames, [&] { update_stealth_walk_in(frames); });
    update_stealth_hiding(frames);
    if (w.number(kBehave) >= 0) for_seekers(frames, [&] { update_stealth_seeker(frames); });
    if (w.number(kBehave) != kHiding) w.set(kHurtRetort, 0);
    if (w.number(kBehave) >= 0 && w.number(kBehave) != kChasing &&
        value(player_controller(frames), kMotherMove1) != kStateGrab) {
        for_seekers(frames, [&] { update_stealth_hide_timer(frames); });
    }
    if (w.number(kBehave) >= 0) {
        w.add(kHeart, sixtieths());
        // The flag is cleared before the check that may raise it, so it speaks for this tick
        // alone.
        set_global(frames, kGlobalScratch37, 0);
        update_stealth_heart(frames);
    }
    for_seekers(frames, [&] {
        // Picks the mirror side of a tuft for this tick; update_stealth_footsteps turns the 0 into
        // -1.
        set_global(frames, kGlobalCounter, random(2));
        update_stealth_footsteps(frames);
    });
    for_seekers(frames, [&] {
        ObjectList& seekers = frames.list(kNpcList);
        each_selected(seekers, [](Sprite& seeker) {
            // Everything is reset to an enemy that can be seen before place_seeker_sprites takes
            // it back for a closed seeker; without the reset a seeker closed once would stay so.
            set_value(seeker, kNpcNotEnemy, 0);
            set_value(seeker, kNpcSeeMe, 1);
        });
        const FrameObject& first = *seekers.first_selected();
        set_global(frames, kGlobalScratch3, static_cast<double>(string(first, kNpcStrWeaknesses).size()));
        place_seeker_sprites(frames);
    });
    select_where(frames, kHudItemList, value_equals(kHudItemKind, kSightMarkerKind), [&] {
        each_selected(frames.list(kHudItemList), [](Sprite& marker) {
            marker.set_position(0, 0);
            set_height(marker, kMarkerHeight);
        });
        place_companion_marker(frames);
    });
    place_seeker_arms(frames);
    // Comes after place_seeker_sprites because the speech is placed from the sprite's position in
    // this tick.
    place_seeker_speech(frames);
    for_seekers(frames, [&] { feed_boss_bar(frames); });
    if (w.number(kBehave) >= 0 && !w.has(kDeadAsh)) {
        narrow(
            frames, kNpcList, [](const Sprite& npc) { return is_seeker(npc) && value(npc, kNpcHealth) <= 0; },
            [&] { start_death(frames); });
    }
    // Kept last because the end of the death clears the working store, and the steps above still
    // read their keys from it.
    run_death_timeline(frames);
}

void start_stealth_sequence(Frames& frames) {
    using namespace stealth_sequence_cpp;
    Store w = working(frames);
    for (const StartKey& k : kStartKeys) w.insert(k.key, k.start);
    // The seeker's x at the start is kept so that the walk-in can measure its distance. The first
    // selected seeker is used without a test, so one must be selected.
    w.insert(kWasX, frames.list(kNpcList).first_selected()->exact_x);
    call_show_boss_bar_all_npc(frames, 0, 1);
}

void update_stealth_walk_in(Frames& frames) {
    using namespace stealth_sequence_cpp;
    const double from = working(frames).number(kWasX);
    ObjectList& seekers = frames.list(kNpcList);
    each_selected(seekers, [](Sprite& seeker) {
        set_value(seeker, kNpcDirection, 1);
        set_value(seeker, kNpcMoving, 1);
    });
    each_selected(seekers, [&](Sprite& seeker) {
        // A start at x 1000 ends the walk at 1700 or just beyond, as the seeker stops on the first
        // tick at which 700 is reached.
        if (std::fabs(from - seeker.exact_x) < kWalkInDistance) return;
        set_value(seeker, kNpcMoving, 0);
        working(frames).set(kBehave, kHiding);
    });
}

void update_stealth_heart(Frames& frames) {
    using namespace stealth_sequence_cpp;
    if (first_instance_where(frames, kObject162List, [](const Sprite& o) { return is_object162_kind(o, kKindFloatingPickup); })) {
        set_global(frames, kGlobalScratch37, 1);
    }
    Store w = working(frames);
    // The clock is held at 0 for as long as a pickup is there, so the wait runs from the moment it
    // is gone.
    if (global(frames, kGlobalScratch37) == 1) w.set(kHeart, 0);
    if (w.number(kHeart) < kHeartWait) return;
    Sprite& heart = spawn_at(frames, create_object_162, kHeartX, kHeartY, kLayerSprites);
    heart.set_animation("Heart");
    // This kind is what the check above looks for, so the new heart itself stops the clock and no
    // second one appears beside it.
    set_value(heart, kObject162Kind, kKindFloatingPickup);
    set_value(heart, kObject162HeartRestY, heart.exact_y);
    set_value(heart, kObject162LinkId, -1);
    heart.move_to_back();
    w.subtract(kHeart, kHeartWait);
}

void start_seeker_death(Frames& frames) {
    using namespace stealth_sequence_cpp;
    restart_animation(player_sprite(frames), "Idle");
    each_instance(frames, kMinaList, [](Sprite& mina) { restart_animation(mina, "Default"); });
    each_instance(frames, kHudItemList, [](FrameObject& item) {
        if (in_range(value(item, kHudItemKind), kAlertKindLow, kAlertKindHigh)) item.destroy();
    });
}

void update_seeker_death(Frames& frames) {
    using namespace stealth_sequence_cpp;
    Store w = working(frames);
    const double clock = w.number(kDeadAsh);
    if (clock >= kFlashFrom && clock < kFlashTo) {
        // Moving the clock to 50 puts it outside the flash's range, so the flash is spawned once
        // and not on each tick between 40 and 50.
        w.set(kDeadAsh, kFlashTo);
        const Sprite& view = reference_object(frames);
        call_spawn_effects(frames, kTopLayerName, view.exact_x, view.exact_y, kFlash);
    }
    if (w.number(kDeadAsh) < kEndAt) return;
    // From here on the hunt's keys are gone, kDeadAsh and kBehave among them, so nothing below may
    // depend on them.
    frames.working().clear();
    call_load_scene_scripts_1(frames, kEndScenes);
    call_start_cutscene_with_option(frames, 1, 0);
    call_respawn_player(frames, 0);
    const ObjectList& ashes = frames.list(ash_list());
    int k = 0;
    each_instance(frames, kDemoList, [&](Sprite& actor) {
        if (value(actor, kDemoId) != kSeekerActor) return;
        const FrameObject* ash = nth_in_list(ashes, k++);
        if (ash == nullptr) return;
        // The actor is tied to its sprite by the sprite's fixed value; the companion's actor below
        // is tied to Mina in the same way.
        set_value(actor, kDemoUid, ash->get_fixed_value());
    });
    const Sprite& mina = first_sprite(frames, kMinaList);
    Sprite& companion = spawn_at(frames, create_Demo, mina.exact_x, mina.exact_y, kLayerCollisions);
    set_value(companion, kDemoId, kCompanionActor);
    set_value(companion, kDemoUid, mina.get_fixed_value());
    each_instance(frames, kMinaList, [](Sprite& m) { set_value(m, kCompanionPlayed, 0); });
    set_flag(frames, LevelFlag::kStealth, false);
}
