#pragma once
// Area "descent" on frame "Level" for the tests of its arena rooms and its
// final room: the descent's root run once per tick, with the animations its
// steps name and the sounds they play.
#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "game/definitions/values/effects.h"
#include "game/definitions/values/npc.h"
#include "game/definitions/values/object162.h"
#include "game/definitions/values/object210.h"
#include "game/definitions/values/object69.h"
#include "game/events/story_late/story_late.h"
#include "tests/game/events/story_middle/story_middle_fixture.h"

namespace descent_fixture {

using story_middle_fixture::animation;

class DescentFixture : public story_middle_fixture::StoryFixture {
protected:
    explicit DescentFixture(std::initializer_list<int> sound_numbers = {})
        : StoryFixture("descent", run_story_descent,
                       {{kEffectsList,
                         {animation("Default", 120), animation("Default2", 80), animation("Default3", 64),
                          animation("Fueltube", 1)}},
                        {kPartList, {animation("Omega", 1), animation("Starworm", 20), animation("Starworm Close", 4)}},
                        {kObject162List, {animation("Default", 1), animation("Ivory Measure", 1)}}}) {
        sounds.hear(frames, sound_numbers);
    }

    // The sounds played in a tick are read off the channels, which each
    // tick starts free.
    std::vector<Sprite*> step_made_quietly(int list) {
        level_frame::TestSoundBank::reset_channels();
        return step_made(list);
    }
    static bool played(int sound) { return level_frame::TestSoundBank::channel_of(sound) >= 0; }

    // Instances of the list, in list order, that the test's test picks.
    std::vector<Sprite*> of_type(int list, int index, double x) {
        return live_instances(list, [&](const Sprite& o) { return value(o, index) == x; });
    }

    level_frame::TestSoundBank sounds;
};

}  // namespace descent_fixture
