// The test programs' main: Google Test, and after every test a look at the hubs. Whatever a
// test built, once it is over no handler may be left on a hub, or the next test's raise would
// call into a component that is gone.
#include <gtest/gtest.h>

#include "support/hubs.h"

namespace {

class LeftoverHandlerCheck : public ::testing::EmptyTestEventListener {
    // Listeners hear a test's end before the printer does, so a failure added here is the
    // test's own and is reported with it.
    void OnTestEnd(const ::testing::TestInfo&) override {
        const std::string left = mgtest::leftoverHandlers();
        if (!left.empty()) ADD_FAILURE() << "the test left handlers registered on " << left;
    }
};

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new LeftoverHandlerCheck);
    return RUN_ALL_TESTS();
}
