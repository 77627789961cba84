// SPDX-License-Identifier: GPL-3.0-or-later
#include "rota/FlowNetwork.h"

#include <lemon/network_simplex.h>
#include <lemon/static_graph.h>

#include <algorithm>
#include <utility>

namespace quarnel {

// Collects arcs in call order and has LEMON's network simplex look for the cheapest way to send an
// amount from one node to another. AddArc returns the arc's position in arcs_, and Solve stores
// the flows under the same positions, so the number AddArc gave is the one to pass to Flow. Solve
// sorts an index rather than arcs_ itself, which keeps those numbers good. Flow is meant to be
// read after a Solve that returned Optimal; the other statuses return before flows_ is written.
int FlowNetwork::AddArc(int from, int to, std::int64_t capacity, std::int64_t cost) {
    arcs_.push_back({from, to, capacity, cost});
    return static_cast<int>(arcs_.size()) - 1;
}

std::string_view FlowStatusText(FlowStatus status) {
    switch (status) {
        case FlowStatus::Optimal:
            return "最优";
        case FlowStatus::Infeasible:
            return "无可行解";
        case FlowStatus::Unbounded:
            return "费用无下界";
    }
    return {};
}

FlowStatus FlowNetwork::Solve(int source, int sink, std::int64_t amount) {
    // StaticDigraph wants its arcs sorted by source; arcs keep their number through `order`.
    std::vector<std::pair<int, int>> ends;
    // order[k] is the AddArc number of the graph's k-th arc: arcs leaving nodes 2, 0 and 1 give
    // the order 1, 2, 0.
    std::vector<std::size_t> order(arcs_.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return arcs_[a].from < arcs_[b].from; });
    ends.reserve(arcs_.size());
    for (const std::size_t i : order) ends.emplace_back(arcs_[i].from, arcs_[i].to);
    lemon::StaticDigraph graph;
    graph.build(nodeCount_, ends.begin(), ends.end());
    lemon::StaticDigraph::ArcMap<std::int64_t> capacity(graph), cost(graph);
    for (std::size_t k = 0; k < order.size(); ++k) {
        const lemon::StaticDigraph::Arc arc = graph.arc(static_cast<int>(k));
        capacity[arc] = arcs_[order[k]].capacity;
        cost[arc] = arcs_[order[k]].cost;
    }
    lemon::NetworkSimplex<lemon::StaticDigraph, std::int64_t, std::int64_t> simplex(graph);
    simplex.upperMap(capacity).costMap(cost).stSupply(graph.node(source), graph.node(sink), amount);
    using Simplex = decltype(simplex);
    switch (simplex.run()) {
        case Simplex::OPTIMAL:
            break;
        case Simplex::INFEASIBLE:
            return FlowStatus::Infeasible;
        case Simplex::UNBOUNDED:
            return FlowStatus::Unbounded;
    }
    flows_.assign(arcs_.size(), 0);
    for (std::size_t k = 0; k < order.size(); ++k) {
        flows_[order[k]] = simplex.flow(graph.arc(static_cast<int>(k)));
    }
    return FlowStatus::Optimal;
}

}  // namespace quarnel
