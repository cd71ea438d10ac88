#pragma once
// The giant of blocky room 12 for the tests of its fight.
#include <map>
#include <vector>

#include "first_area_fixture.h"
#include "game/definitions/values/mother.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object220.h"
#include "game/definitions/values/randoms.h"
#include "game/events/first_area/boss_fight.h"

namespace first_area_test {

// The giant as the harbour makes it: its parts at (512, 384) but the body
// at (896, 558), the second of each pair mirrored, the weak spot hidden,
// and its controller; the view 1280 wide.
class BossFightFixture : public FirstAreaFixture {
public:
    BossFightFixture() {
        for (LevelFlag f : {LevelFlag::kLevelGroups, LevelFlag::kGameplay, LevelFlag::kBlockrockBossFight,
                            LevelFlag::kGenericLevelObjects, LevelFlag::kSharedRoutines}) {
            set_flag(frames, f, true);
        }
        set_global(frames, kGlobalPlayWidth, 1280);
        frames.loop_count = 10;
        boss = make(kBossControllerList, 0, 0);
        set_value(*boss, kBlockrockBossPhase, kBlockrockPhaseIdle);
        sounds.hear(frames, {8, 12, 20, 23, 26, 27, 29, 32, 38, 57, 78});
        set_global(frames, kGlobalPanDivisor, 1);  // a sound asked for off 0 is panned
    }

    Sprite* part(double number, double x = 512, double y = 384) {
        Sprite* p = make(kPartList, x, y);
        set_value(*p, kBossPartNumber, number);
        const bool mirrored = number == 2 || number == 4 || number == 6 || number == 8 || number == 10 || number == 13;
        if (mirrored) p->set_width(-p->get_scaled_width());
        if (number == kBossPartWeakSpot) p->set_visible(false);
        parts[number] = p;
        return p;
    }
    void build_parts() {
        for (int n = 1; n <= 14; ++n) part(n);
        part(kBossPartBody, 896, 558);
    }
    // The parts past their first tick, their homes where they stand.
    void settle() {
        for (auto& [number, p] : parts) {
            set_value(*p, kBossPartSetUp, 1);
            set_value(*p, kBossPartHomeY, p->exact_y);
        }
        set_value(*parts[kBossPartBody], kBossPartHomeX, parts[kBossPartBody]->exact_x);
    }
    // A phase under way: taken by the root already, its timer at t.
    void in_phase(double phase, double t) {
        set_value(*boss, kBlockrockBossPhase, phase);
        set_value(*boss, kBlockrockBossLastPhase, phase);
        set_value(*boss, kBlockrockBossPhaseTimer, t);
    }

    void tick() {
        run_blockrock_boss_fight(frames);
        frames.commit_new_instances();
        frames.process_destroy_queue();
        frames.loop_count += 1;
    }
    // One tick, its sounds added to `heard` in the order heard, and where
    // each sits between the speakers to `pans` if given.
    void tick_hearing(level_frame::Sounds& heard, std::vector<double>* pans = nullptr) {
        level_frame::TestSoundBank::reset_channels();
        tick();
        const level_frame::Sounds now = level_frame::TestSoundBank::heard();
        heard.insert(heard.end(), now.begin(), now.end());
        if (pans == nullptr) return;
        const std::vector<double> now_pans = level_frame::TestSoundBank::pans();
        pans->insert(pans->end(), now_pans.begin(), now_pans.end());
    }
    // The stage control alone, on every controller.
    void stage_control() {
        boss_fight::run_boss_stage_control(frames);
        frames.commit_new_instances();
        frames.process_destroy_queue();
        frames.loop_count += 1;
    }

    double v(const FrameObject& o, int k) const { return value(o, k); }
    int count_type(int list, int k, double x) {
        int n = 0;
        each_instance(frames, list, [&](const FrameObject& o) { n += value(o, k) == x && !is_destroyed(o) ? 1 : 0; });
        return n;
    }

    // The live emitters of a kind in list order, each as its place, layer,
    // way, speed and strength (values 3 to 5) and grey.
    std::vector<double> emitters(double kind) {
        std::vector<double> out;
        each_instance(frames, kRandomsList, [&](const Sprite& r) {
            if (is_destroyed(r) || value(r, kRandomsType) != kEmitterType || value(r, kRandomsValue2) != kind) return;
            out.insert(out.end(), {r.exact_x, r.exact_y, static_cast<double>(layer_index_of(r)), value(r, kRandomsValue3),
                                   value(r, kRandomsValue4), value(r, kRandomsValue5), value(r, kRandomsGrey)});
        });
        return out;
    }

    // The fades of the live white flashes over the whole view, in list order.
    std::vector<double> flash_fades() {
        std::vector<double> out;
        each_instance(frames, kEffectsList, [&](const Sprite& e) {
            if (is_destroyed(e) || value(e, kEffectsType) != kEffectViewOverlay) return;
            out.push_back(value(e, kEffectsSubOpacity));
        });
        return out;
    }

    level_frame::TestSoundBank sounds;
    Sprite* boss = nullptr;
    std::map<double, Sprite*> parts;
};

}  // namespace first_area_test
