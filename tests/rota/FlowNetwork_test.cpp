// SPDX-License-Identifier: GPL-3.0-or-later
// The flow network keeps how the solver ended, so that a failed solve is told instead of read
// as an empty plan.
#include "rota/FlowNetwork.h"

#include <gtest/gtest.h>

#include <limits>

namespace quarnel {
namespace {

// The base network can carry 5 from source to sink: 2 and 3 into the middle, then 5 out of it. So
// 3 is possible and 6 is not.
TEST(FlowNetwork, SolveTellsHowTheSolverEnded) {
    constexpr std::int64_t kNoLimit = std::numeric_limits<std::int64_t>::max();
    struct Case {
        const char* title;
        std::int64_t amount;
        bool negativeCycle;
        FlowStatus status;
        std::string_view text;
    };
    const Case cases[] = {
        {"within the capacities", 3, false, FlowStatus::Optimal, "最优"},
        {"more than the capacities", 6, false, FlowStatus::Infeasible, "无可行解"},
        {"a negative cycle without a limit", 1, true, FlowStatus::Unbounded, "费用无下界"},
    };
    for (const Case& c : cases) {
        // A new network for each case keeps the arcs of the cycle out of the others.
        FlowNetwork network;
        const int source = network.AddNode();
        const int middle = network.AddNode();
        const int sink = network.AddNode();
        // Both arcs join the same nodes and differ in price, so the best plan is unique: of 3
        // units, 2 fill the cheap arc at 1 each and the last goes over the dear one at 5.
        const int cheap = network.AddArc(source, middle, 2, 1);
        const int dear = network.AddArc(source, middle, 3, 5);
        network.AddArc(middle, sink, 5, 0);
        // Going round once costs -10 + 1 = -9, and neither arc has a limit, so the cost can fall
        // for ever. Limited arcs would end that and leave a least cost.
        if (c.negativeCycle) {
            network.AddArc(middle, source, kNoLimit, -10);
            network.AddArc(source, middle, kNoLimit, 1);
        }
        const FlowStatus status = network.Solve(source, sink, c.amount);
        EXPECT_EQ(status, c.status) << c.title;
        EXPECT_EQ(FlowStatusText(status), c.text) << c.title;
        // Flows are a plan only after an optimal solve, so the other endings are judged by their
        // status and text alone.
        if (status == FlowStatus::Optimal) {
            EXPECT_EQ(network.Flow(cheap), 2) << c.title;
            EXPECT_EQ(network.Flow(dear), 1) << c.title;
        }
    }
}

}  // namespace
}  // namespace quarnel
