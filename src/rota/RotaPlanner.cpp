// SPDX-License-Identifier: GPL-3.0-or-later
#include "rota/RotaPlanner.h"

#include <algorithm>
#include <deque>
#include <limits>
#include <map>
#include <optional>
#include <tuple>

#include "rota/FlowNetwork.h"
#include "rota/RotaRules.h"
#include "rota/RotaTexts.h"

namespace quarnel {
namespace {

constexpr std::int64_t kUnbounded = std::numeric_limits<int>::max();

// A segment tree over the positions of a session's rooms with places to fill, so that a teacher
// reaches a run of allowed rooms through a few arcs instead of one arc per room. Node ids are
// given in preorder, so a parent comes before its children.
class RoomTree {
  public:
    RoomTree(FlowNetwork& network, std::size_t positions) : network_(network) {
        if (positions > 0) Build(0, positions);
    }
    // The leaf node of a position.
    int Leaf(std::size_t position) const { return leaves_[position]; }
    // Nodes whose subtrees together are exactly the positions [first, last).
    void Cover(std::size_t first, std::size_t last, std::vector<int>& nodes) const {
        Cover(0, first, last, nodes);
    }
    // The tree's arcs, every arc into a node before the arcs out of it: parent, child, arc.
    struct Edge {
        int parent, child, arc;
    };
    std::vector<Edge> Edges() const { return {edges_.rbegin(), edges_.rend()}; }

  private:
    struct Node {
        std::size_t first, last;  // positions [first, last)
        int id;
        int left = -1, right = -1;  // indices into nodes_
    };
    int Build(std::size_t first, std::size_t last) {
        const int index = static_cast<int>(nodes_.size());
        nodes_.push_back({first, last, network_.AddNode()});
        if (leaves_.size() < last) leaves_.resize(last);
        if (last - first == 1) {
            leaves_[first] = nodes_[index].id;
            return index;
        }
        const std::size_t middle = first + (last - first) / 2;
        const int left = Build(first, middle);
        const int right = Build(middle, last);
        nodes_[index].left = left;
        nodes_[index].right = right;
        // Children's arcs are added first; Edges() gives them reversed.
        for (const int child : {right, left}) {
            edges_.push_back({nodes_[index].id, nodes_[child].id,
                              network_.AddArc(nodes_[index].id, nodes_[child].id, kUnbounded, 0)});
        }
        return index;
    }
    void Cover(int index, std::size_t first, std::size_t last, std::vector<int>& nodes) const {
        const Node& node = nodes_[index];
        if (last <= node.first || node.last <= first) return;
        if (first <= node.first && node.last <= last) {
            nodes.push_back(node.id);
            return;
        }
        Cover(node.left, first, last, nodes);
        Cover(node.right, first, last, nodes);
    }

    FlowNetwork& network_;
    std::vector<Node> nodes_;
    std::vector<int> leaves_;
    std::vector<Edge> edges_;
};

// The runs [first, last) of positions where allowed(position) holds.
template <typename Allowed>
std::vector<std::pair<std::size_t, std::size_t>> Runs(std::size_t positions, Allowed allowed) {
    std::vector<std::pair<std::size_t, std::size_t>> runs;
    for (std::size_t p = 0; p < positions;) {
        if (!allowed(p)) {
            ++p;
            continue;
        }
        std::size_t end = p;
        while (end < positions && allowed(end)) ++end;
        runs.emplace_back(p, end);
        p = end;
    }
    return runs;
}

class Planner {
  public:
    explicit Planner(const RotaProblem& problem)
        : p_(problem),
          rules_(problem.sessions, problem.teachers, problem.rooms, problem.options),
          S_(problem.sessions.size()),
          R_(problem.rooms.size()),
          T_(problem.teachers.size()),
          keptAt_(S_ * R_, -1),
          busyRoom_(T_ * S_, -1),
          load_(T_, 0),
          need_(S_ * R_, 0),
          filled_(S_ * R_, 0),
          roomOf_(T_ * S_, -1) {
        ReadKeptPlaces();
        roomOf_ = busyRoom_;  // a kept place is the room a teacher may stay in next
        for (std::size_t s = 0; s < S_; ++s) {
            for (std::size_t r = 0; r < R_; ++r) {
                if (rules_.Sits(s, r) && keptAt_[s * R_ + r] < 0) {
                    need_[s * R_ + r] = p_.options.perRoom;
                }
            }
        }
    }

    RotaPlan Plan() {
        ChooseSessions();
        for (const std::size_t s : TimeOrder()) PlaceInRooms(s);
        return Result();
    }

  private:
    void ReadKeptPlaces() {
        std::map<std::string, std::size_t> teacherIndex, roomIndex;
        std::map<int, std::size_t> sessionIndex;
        for (std::size_t t = 0; t < T_; ++t) teacherIndex[p_.teachers[t].name] = t;
        for (std::size_t r = 0; r < R_; ++r) roomIndex[p_.rooms[r].name] = r;
        for (std::size_t s = 0; s < S_; ++s) sessionIndex[p_.sessions[s].number] = s;
        for (std::size_t k = 0; k < p_.kept.size(); ++k) {
            const RotaPlace& place = p_.kept[k];
            const auto s = sessionIndex.find(place.session);
            const auto r = roomIndex.find(place.room);
            if (s == sessionIndex.end() || r == roomIndex.end()) continue;
            keptAt_[s->second * R_ + r->second] = static_cast<int>(k);
            for (const std::string& name : place.names) {
                const auto t = teacherIndex.find(name);
                if (t == teacherIndex.end()) continue;
                busyRoom_[t->second * S_ + s->second] = static_cast<int>(r->second);
                ++load_[t->second];
            }
        }
    }

    // The rooms of the session with places to fill, in room order.
    std::vector<std::size_t> OpenRooms(std::size_t s) const {
        std::vector<std::size_t> rooms;
        for (std::size_t r = 0; r < R_; ++r) {
            if (need_[s * R_ + r] > 0) rooms.push_back(r);
        }
        return rooms;
    }

    bool MayTake(std::size_t t, std::size_t s, std::size_t r) const {
        return rules_.Breaks(t, s, r) == 0;
    }

    // The most sessions the teacher can still take.
    std::int64_t FreeLoad(std::size_t t) const {
        const int cap = p_.teachers[t].cap.value_or(static_cast<int>(S_));
        return std::max<std::int64_t>(0, std::min<std::int64_t>(cap, S_) - load_[t]);
    }

    // First stage: who invigilates in which session, and how many places of each room are
    // filled. Filling a place earns `fill`, far more than any loads can cost; the j-th session
    // of teacher t costs `even` * (2j - 1) + t, the t breaking ties towards earlier teachers.
    void ChooseSessions() {
        FlowNetwork network;
        const int source = network.AddNode();
        const int sink = network.AddNode();
        std::int64_t ties = 0, squares = 0, total = 0;
        for (std::size_t t = 0; t < T_; ++t) {
            const std::int64_t free = FreeLoad(t);
            ties += free * static_cast<std::int64_t>(t);
            squares += (load_[t] + free) * (load_[t] + free) - load_[t] * load_[t];
        }
        for (const int n : need_) total += n;
        const std::int64_t even = ties + 1;
        const std::int64_t fill = even * squares + ties + 1;

        std::vector<int> teacherNode(T_);
        std::vector<std::vector<std::pair<std::size_t, int>>> sessionArcs(T_);  // (s, arc)
        for (std::size_t t = 0; t < T_; ++t) {
            teacherNode[t] = network.AddNode();
            for (std::int64_t j = load_[t] + 1; j <= load_[t] + FreeLoad(t); ++j) {
                network.AddArc(source, teacherNode[t], 1,
                               even * (2 * j - 1) + static_cast<std::int64_t>(t));
            }
        }
        available_.assign(S_, 0);
        std::vector<int> cover;
        for (std::size_t s = 0; s < S_; ++s) {
            const std::vector<std::size_t> rooms = OpenRooms(s);
            const RoomTree tree(network, rooms.size());
            for (std::size_t i = 0; i < rooms.size(); ++i) {
                fillArc_[s * R_ + rooms[i]] =
                    network.AddArc(tree.Leaf(i), sink, need_[s * R_ + rooms[i]], -fill);
            }
            for (std::size_t t = 0; t < T_; ++t) {
                if (busyRoom_[t * S_ + s] >= 0 || FreeLoad(t) == 0) continue;
                const auto runs =
                    Runs(rooms.size(), [&](std::size_t i) { return MayTake(t, s, rooms[i]); });
                if (runs.empty()) continue;
                ++available_[s];
                const int node = network.AddNode();
                sessionArcs[t].emplace_back(s, network.AddArc(teacherNode[t], node, 1, 0));
                cover.clear();
                for (const auto& [first, last] : runs) tree.Cover(first, last, cover);
                for (const int target : cover) network.AddArc(node, target, 1, 0);
            }
        }
        network.AddArc(source, sink, total, 0);  // places left empty
        // Cannot fail (the empty plan is a flow); if it did, the plan says so.
        if (const FlowStatus status = network.Solve(source, sink, total);
            status != FlowStatus::Optimal) {
            solver_ = status;
            return;
        }
        for (std::size_t t = 0; t < T_; ++t) {
            for (const auto& [s, arc] : sessionArcs[t]) {
                if (network.Flow(arc) > 0) inSession_.emplace_back(s, t);
            }
        }
        for (const auto& [place, arc] : fillArc_) filled_[place] = network.Flow(arc);
    }

    // The sessions in the order they are held.
    std::vector<std::size_t> TimeOrder() const {
        std::vector<std::size_t> order(S_);
        for (std::size_t s = 0; s < S_; ++s) order[s] = s;
        std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
            const TimetableSession& x = p_.sessions[a];
            const TimetableSession& y = p_.sessions[b];
            return std::tie(x.date, x.startMinutes) < std::tie(y.date, y.startMinutes);
        });
        return order;
    }

    // The session held just before s on the same day, if any.
    std::optional<std::size_t> PreviousOfDay(std::size_t s) const {
        std::optional<std::size_t> previous;
        for (std::size_t q = 0; q < S_; ++q) {
            const TimetableSession& x = p_.sessions[q];
            const TimetableSession& y = p_.sessions[s];
            if (q == s || x.date != y.date || x.startMinutes >= y.startMinutes) continue;
            if (!previous || p_.sessions[*previous].startMinutes < x.startMinutes) previous = q;
        }
        return previous;
    }

    // Second stage, for one session: its teachers are given; each goes to a room it may take,
    // the rooms taking as many as the first stage filled, and a teacher stays in the room of the
    // day's previous session wherever that is possible.
    void PlaceInRooms(std::size_t s) {
        std::vector<std::size_t> teachers;
        for (const auto& [session, t] : inSession_) {
            if (session == s) teachers.push_back(t);
        }
        if (teachers.empty()) return;
        std::vector<std::size_t> rooms;
        for (std::size_t r = 0; r < R_; ++r) {
            if (filled_[s * R_ + r] > 0) rooms.push_back(r);
        }
        std::vector<int> position(R_, -1);
        for (std::size_t i = 0; i < rooms.size(); ++i) position[rooms[i]] = static_cast<int>(i);
        const std::optional<std::size_t> previous = PreviousOfDay(s);

        FlowNetwork network;
        const int source = network.AddNode();
        const int sink = network.AddNode();
        const RoomTree tree(network, rooms.size());
        for (std::size_t i = 0; i < rooms.size(); ++i) {
            network.AddArc(tree.Leaf(i), sink, filled_[s * R_ + rooms[i]], 0);
        }
        struct Choice {
            int stay = -1;  // the arc into the previous session's room, if any
            std::vector<std::pair<int, int>> moves;  // (tree node, arc)
        };
        std::vector<Choice> choices(teachers.size());
        std::vector<int> cover;
        for (std::size_t k = 0; k < teachers.size(); ++k) {
            const std::size_t t = teachers[k];
            const int node = network.AddNode();
            network.AddArc(source, node, 1, 0);
            if (previous) {
                const int room = roomOf_[t * S_ + *previous];
                if (room >= 0 && position[room] >= 0 && MayTake(t, s, room)) {
                    choices[k].stay = network.AddArc(node, tree.Leaf(position[room]), 1, 0);
                }
            }
            cover.clear();
            for (const auto& [first, last] :
                 Runs(rooms.size(), [&](std::size_t i) { return MayTake(t, s, rooms[i]); })) {
                tree.Cover(first, last, cover);
            }
            for (const int target : cover) {
                choices[k].moves.emplace_back(target, network.AddArc(node, target, 1, 1));
            }
        }
        if (const FlowStatus status =
                network.Solve(source, sink, static_cast<std::int64_t>(teachers.size()));
            status != FlowStatus::Optimal) {
            solver_ = status;
            return;
        }

        // Who reached which tree node, handed down the tree along its flows to the leaves.
        std::map<int, std::deque<std::size_t>> arrived;
        for (std::size_t k = 0; k < teachers.size(); ++k) {
            if (choices[k].stay >= 0 && network.Flow(choices[k].stay) > 0) {
                roomOf_[teachers[k] * S_ + s] = roomOf_[teachers[k] * S_ + *previous];
                continue;
            }
            for (const auto& [target, arc] : choices[k].moves) {
                if (network.Flow(arc) > 0) arrived[target].push_back(teachers[k]);
            }
        }
        for (const RoomTree::Edge& edge : tree.Edges()) {
            std::deque<std::size_t>& from = arrived[edge.parent];
            std::deque<std::size_t>& to = arrived[edge.child];
            for (std::int64_t passed = network.Flow(edge.arc); passed > 0 && !from.empty();
                 --passed) {
                to.push_back(from.front());
                from.pop_front();
            }
        }
        for (std::size_t i = 0; i < rooms.size(); ++i) {
            for (const std::size_t t : arrived[tree.Leaf(i)]) {
                roomOf_[t * S_ + s] = static_cast<int>(rooms[i]);
            }
        }
    }

    RotaPlan Result() const {
        RotaPlan plan;
        plan.solver = solver_;
        for (std::size_t s = 0; s < S_; ++s) {
            const TimetableSession& session = p_.sessions[s];
            int missing = 0, needed = 0;
            for (std::size_t r = 0; r < R_; ++r) {
                if (const int kept = keptAt_[s * R_ + r]; kept >= 0) {
                    // A kept place short of invigilators stays short, and says so.
                    const RotaPlace& place = p_.kept[kept];
                    const int short_ = p_.options.perRoom - static_cast<int>(place.names.size());
                    if (rules_.Sits(s, r) && short_ > 0) {
                        plan.missing.push_back({session.number, place.room, short_});
                        missing += short_;
                        needed += short_;
                    }
                    plan.places.push_back(place);
                    continue;
                }
                RotaPlace place{session.number, p_.rooms[r].name, {}, false, false, {}};
                for (std::size_t t = 0; t < T_; ++t) {
                    if (roomOf_[t * S_ + s] == static_cast<int>(r)) {
                        place.names.push_back(p_.teachers[t].name);
                    }
                }
                const int short_ = need_[s * R_ + r] - static_cast<int>(place.names.size());
                needed += need_[s * R_ + r];
                if (!place.names.empty()) plan.places.push_back(std::move(place));
                if (short_ > 0) {
                    plan.missing.push_back({session.number, p_.rooms[r].name, short_});
                    missing += short_;
                }
            }
            if (missing > 0) {
                std::string line = SessionHeading(session) + " " + SessionSubjects(session) +
                                   ": 缺" + std::to_string(missing) + "人(需" +
                                   std::to_string(needed) + "人,可监考" +
                                   std::to_string(available_[s]) + "人)";
                if (available_[s] >= needed) line += ",受监考上限或回避所限";
                plan.missingLines.push_back(std::move(line));
            }
        }
        return plan;
    }

    const RotaProblem& p_;
    const RotaRules rules_;
    const std::size_t S_, R_, T_;
    std::vector<int> keptAt_;             // [s][r]: index into p_.kept, or -1
    std::vector<int> busyRoom_;           // [t][s]: room of a kept place, or -1
    std::vector<std::int64_t> load_;      // kept places per teacher
    std::vector<int> need_;               // [s][r]: places to fill
    std::vector<std::int64_t> filled_;    // [s][r]: places the first stage filled
    std::map<std::size_t, int> fillArc_;  // s * R_ + r -> its arc into the sink
    std::vector<int> available_;          // per session: teachers who could take a place
    std::vector<std::pair<std::size_t, std::size_t>> inSession_;  // (s, t) of the first stage
    std::vector<int> roomOf_;  // [t][s]: room of a kept place or the second stage, or -1
    FlowStatus solver_ = FlowStatus::Optimal;  // the first stage that failed, if one did
};

}  // namespace

RotaPlan PlanDuties(const RotaProblem& problem) { return Planner(problem).Plan(); }

}  // namespace quarnel
