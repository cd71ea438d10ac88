// The nightmare's fourth dream: the crawler, a low figure that fades in and
// crawls to the left, hurting the player on contact once it is whole. Its
// dream ends when it gets past 35 % of the view from the left or when it
// has lost 80 of its health.
#include "game/events/final_area/nightmare_host.h"

namespace nightmare_crawler_cpp {

constexpr double kCrawlerShake = 0.4;
constexpr double kEndLine = 0.35;  // of the view width
constexpr double kEndHealth = 1000;
// Once whole it takes the shared damage, its seventh kind a hundredfold.
constexpr const char* kWholeWeaknesses = "1,1,1,1,1,1,100,1,1,1,1";

void end_crawl(Frames& frames, Sprite& npc) {
    end_dream(frames);
    each_shadow(frames, [](Sprite& s) { s.blend_color.a = 255; });
    set_string(npc, kNpcStrWeaknesses, "");
}

void update_crawler_fade_in(Frames& frames, Sprite& npc) {
    shrink_into_view(frames);
    on_shadows(frames, arrived_in_view, [&] {
        each_shadow(frames, settle_in_view);
        set_value(npc, kNpcSeeMe, 1);
        set_string(npc, kNpcStrWeaknesses, kWholeWeaknesses);
    });
    if (npc.get_x() <= global(frames, kGlobalPlayWidth) * kEndLine) end_crawl(frames, npc);
    if (value(npc, kNpcHealth) <= kEndHealth) end_crawl(frames, npc);
}

}  // namespace nightmare_crawler_cpp

void update_dream_crawler(Frames& frames, Sprite& npc) {
    using namespace nightmare_crawler_cpp;
    on_shadows(frames, in_dream_state(kDreamStart), [&] {
        set_value(npc, kNpcMoving, 1);
        each_shadow(frames, [](Sprite& s) {
            add_value(s, kObject221Clock, sixtieths());
            set_value(s, kObject221ShakeAmplitude, kCrawlerShake);
        });
        update_crawler_fade_in(frames, npc);
    });
    on_shadows(frames, [](const FrameObject& s) {
        return value(s, kObject221DreamState) != kDreamDefeat && dream_clock(s) >= kInViewClock;
    }, [&] { hit_player_on_nightmare_contact(frames, npc); });
}
