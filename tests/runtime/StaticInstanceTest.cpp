/*
 * Checks that StaticInstance keeps a static pointer on its one living owner. The guard is a member
 * of Controller, so it takes the slot during construction and gives it up on destruction.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "platform/runtime/StaticInstance.h"

namespace {

struct Controller {
    static inline Controller* current = nullptr;
    StaticInstance<Controller> instance_{current, this, "Controller"};
};

TEST(StaticInstanceTest, PointsAtTheLivingOwnerAndClearsWithIt) {
    {
        Controller a;
        EXPECT_EQ(Controller::current, &a);
    }
    EXPECT_EQ(Controller::current, nullptr);
    Controller b;
    EXPECT_EQ(Controller::current, &b);
}

TEST(StaticInstanceTest, ASecondOwnerIsRefusedAndLeavesTheFirstInPlace) {
    Controller a;
    try {
        // The guard throws while this object is being built, so `a` keeps the slot.
        Controller b;
        FAIL() << "a second controller was made";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "a second Controller while one lives");
    }
    EXPECT_EQ(Controller::current, &a);
}

TEST(StaticInstanceTest, AnOwnerThatLostItsSlotDoesNotClearAnother) {
    auto a = std::make_unique<Controller>();
    // A made-up address that is only compared, never dereferenced.
    Controller* other = reinterpret_cast<Controller*>(0x10);
    Controller::current = other;
    a.reset();
    EXPECT_EQ(Controller::current, other);
    // The slot is static and would carry the made-up address into later tests.
    Controller::current = nullptr;
}

}  // namespace
