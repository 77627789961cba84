#pragma once
// A network of arcs with capacities and costs, solved for a flow of least cost by LEMON's
// network simplex. Nodes and arcs are numbered in the order they are added.
#include <cstdint>
#include <vector>

namespace quarnel {

class FlowNetwork {
  public:
    int AddNode() { return nodeCount_++; }
    int AddArc(int from, int to, std::int64_t capacity, std::int64_t cost);

    // The flow of amount from source to sink of least total cost, every arc within its capacity
    // and every other node passing on what it receives; false when no such flow exists.
    [[nodiscard]] bool Solve(int source, int sink, std::int64_t amount);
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
