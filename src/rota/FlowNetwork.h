// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A network of arcs with capacities and costs, solved for a flow of least cost by LEMON's
// network simplex. Nodes and arcs are numbered in the order they are added.
#include <cstdint>
#include <string_view>
#include <vector>

namespace quarnel {

// How a solve ended, as the network simplex tells it.
enum class FlowStatus {
    Optimal,     // a flow of least cost was found
    Infeasible,  // no flow of the amount fits the capacities
    Unbounded,   // the cost has no lower bound (a cycle of negative cost without a capacity)
};
// The status for a message: "最优", "无可行解", "费用无下界".
std::string_view FlowStatusText(FlowStatus status);

class FlowNetwork {
  public:
    int AddNode() { return nodeCount_++; }
    int AddArc(int from, int to, std::int64_t capacity, std::int64_t cost);

    // The flow of amount from source to sink of least total cost, every arc within its capacity
    // and every other node passing on what it receives; the solver's status otherwise, with no
    // flows to read.
    [[nodiscard]] FlowStatus Solve(int source, int sink, std::int64_t amount);
    // An arc's flow in the solution.
    std::int64_t Flow(int arc) const { return flows_[static_cast<std::size_t>(arc)]; }

  private:
    struct Arc {
        int from = 0, to = 0;
        std::int64_t capacity = 0, cost = 0;
    };
    int nodeCount_ = 0;
    std::vector<Arc> arcs_;
    std::vector<std::int64_t> flows_;
};

}  // namespace quarnel
