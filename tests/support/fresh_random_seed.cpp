// Every test starts the shared random generator from one fixed state, so
// that what a test draws does not depend on the tests run before it (nor on
// their order, shuffled or filtered). A test that needs particular draws
// still seeds the generator itself.
#include <gtest/gtest.h>

#include "runtime/random.h"

namespace fresh_random_seed_cpp {

constexpr std::uint32_t kEveryTestSeed = 0;

class FreshRandomSeed : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override { random_seed = kEveryTestSeed; }
};

// Installed before main runs: every test program links this file.
const bool installed = [] {
    testing::UnitTest::GetInstance()->listeners().Append(new FreshRandomSeed);
    return true;
}();

}  // namespace fresh_random_seed_cpp
