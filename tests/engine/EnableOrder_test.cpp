// Renumbering enable orders before they wrap: the order stays, the numbers close up from 1.
#include "engine/core/EnableOrder.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Holder {
    uint32_t serial;
};

TEST(EnableOrder, RenumberingKeepsTheOrderAndCountsAHolderListedTwiceOnce) {
    Holder a{UINT32_MAX - 1}, b{7}, c{4000000000u}, d{12};
    // Listed out of order, with gaps, and `c` twice (a collider spanning two cells).
    const uint32_t next = engine::RenumberInOrder(std::vector<Holder*>{&a, &c, &b, &c, &d}, &Holder::serial);
    EXPECT_EQ(b.serial, 1u);
    EXPECT_EQ(d.serial, 2u);
    EXPECT_EQ(c.serial, 3u);
    EXPECT_EQ(a.serial, 4u);
    EXPECT_EQ(next, 5u);
    EXPECT_EQ(engine::RenumberInOrder(std::vector<Holder*>{}, &Holder::serial), 1u);
}

}  // namespace
