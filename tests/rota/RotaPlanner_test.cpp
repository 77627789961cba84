// SPDX-License-Identifier: GPL-3.0-or-later
// The automatic assignment of invigilators, checked against the rules by a checker of its own,
// against flows of its own for optimality, against brute force on tiny instances, and for
// giving the same plan every time.
#include <gtest/gtest.h>
#include <lemon/network_simplex.h>
#include <lemon/smart_graph.h>

#include <algorithm>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "rota/RotaPlanner.h"

namespace quarnel::test {
namespace {

// Builds rota problems, from a seed or by hand, gives them to PlanDuties and judges the plans that
// come back. RuleBreaks recounts a plan from the problem alone, and Loads, Filled and SquareSum
// reduce it to figures. Those figures are compared with MostFilled, a min-cost flow, on the larger
// problems and with BruteForce on the tiny ones. Both share Allowed and SubjectsSat with
// RuleBreaks, so a change to either helper moves the checker and the optima together. Kept places
// need care throughout: they count in a teacher's load but not in the places filled.
bool Holds(const std::vector<std::string>& list, const std::string& x) {
    return std::find(list.begin(), list.end(), x) != list.end();
}

// The subjects the room's students sit in the session, read straight from the problem.
std::vector<std::string> SubjectsSat(const RotaRoom& room, const TimetableSession& session) {
    std::vector<std::string> subjects;
    for (const auto grade : room.grades) {
        // A grade with no entry sits nothing, and at() would throw for it. Two grades sitting the
        // same subject list it twice, which does no harm as callers test for emptiness or a match.
        if (session.subjects.contains(grade)) subjects.push_back(session.subjects.at(grade));
    }
    return subjects;
}

// Whether the teacher may take a place in the room in the session by rules 3 to 5.
bool Allowed(const Teacher& teacher, const RotaRoom& room, const TimetableSession& session,
             const RotaOptions& options) {
    if (std::count(teacher.excludedSessions.begin(), teacher.excludedSessions.end(),
                   session.number)) {
        return false;
    }
    for (const std::string& label : room.classes) {
        if (options.classRule && Holds(teacher.classes, label)) return false;
    }
    for (const std::string& subject : SubjectsSat(room, session)) {
        // The option switches off just the bar on a teacher's own subjects. An excluded subject
        // bars the teacher whatever the options say.
        if ((options.subjectRule && Holds(teacher.subjects, subject)) ||
            Holds(teacher.excludedSubjects, subject)) {
            return false;
        }
    }
    return true;
}

// Every rule the plan breaks, said in words; empty when it keeps them all.
std::vector<std::string> RuleBreaks(const RotaProblem& problem, const RotaPlan& plan) {
    std::vector<std::string> faults;
    std::map<std::string, int> loads;
    std::set<std::pair<int, std::string>> busy;  // (session, teacher)
    std::map<std::pair<int, std::string>, int> filled;
    for (const RotaPlace& place : plan.places) {
        // A kept place is recognised by session and room alone, so that one with changed names is
        // still found and can then be reported as changed.
        const auto kept = std::find_if(problem.kept.begin(), problem.kept.end(), [&](auto& k) {
            return k.session == place.session && k.room == place.room;
        });
        const auto session = std::find_if(problem.sessions.begin(), problem.sessions.end(),
                                          [&](auto& s) { return s.number == place.session; });
        const auto room = std::find_if(problem.rooms.begin(), problem.rooms.end(),
                                       [&](auto& r) { return r.name == place.room; });
        if (kept != problem.kept.end()) {
            if (!(*kept == place)) faults.push_back("kept place changed " + place.room);
        } else if (SubjectsSat(*room, *session).empty()) {
            faults.push_back("place in a room that sits nothing " + place.room);
        }
        for (const std::string& name : place.names) {
            const auto teacher = std::find_if(problem.teachers.begin(), problem.teachers.end(),
                                              [&](auto& t) { return t.name == name; });
            // The insert fails when the pair is already there, which catches a teacher in two
            // rooms at once as well as one named twice in the same room. Kept places go through
            // here too, so a new duty may not clash with a kept one.
            if (!busy.insert({place.session, name}).second) {
                faults.push_back(name + " twice in session " + std::to_string(place.session));
            }
            ++loads[name];
            // The rules bind new places alone. Testing for a kept place first also matters because
            // it may name someone outside the teacher list, for whom the search above ends without
            // a teacher to look at.
            if (kept == problem.kept.end() &&
                !Allowed(*teacher, *room, *session, problem.options)) {
                faults.push_back(name + " breaks a rule in " + place.room);
            }
        }
        if (kept == problem.kept.end()) {
            filled[{place.session, place.room}] = static_cast<int>(place.names.size());
            if (int(place.names.size()) > problem.options.perRoom) faults.push_back("too many");
        }
    }
    for (const Teacher& teacher : problem.teachers) {
        // The load includes kept places, so a teacher with a cap of 2 and one kept duty may be
        // given one more.
        if (teacher.cap && loads[teacher.name] > *teacher.cap)
            faults.push_back("cap " + teacher.name);
    }
    // Every place not filled is reported, exactly, kept places short of invigilators included.
    for (const TimetableSession& session : problem.sessions) {
        // Walks the problem rather than the plan, so a room the plan leaves out altogether is seen
        // as well: its entry in filled starts at 0 and all its places must be reported missing.
        for (const RotaRoom& room : problem.rooms) {
            const auto kept = std::find_if(problem.kept.begin(), problem.kept.end(), [&](auto& k) {
                return k.session == session.number && k.room == room.name;
            });
            if (SubjectsSat(room, session).empty()) continue;
            const int placed = kept != problem.kept.end() ? int(kept->names.size())
                                                          : filled[{session.number, room.name}];
            // A kept place may hold more names than perRoom, hence the floor of 0. With perRoom 2,
            // a kept place with one name must be reported as 1 missing.
            const int missing = std::max(0, problem.options.perRoom - placed);
            const auto reported = std::find_if(
                plan.missing.begin(), plan.missing.end(),
                [&](auto& m) { return m.session == session.number && m.room == room.name; });
            const int said = reported != plan.missing.end() ? reported->count : 0;
            if (said != missing) faults.push_back("missing not said in " + room.name);
        }
    }
    return faults;
}

// Counts kept places and names from outside the teacher list as well. A teacher without a duty has
// no entry, so callers look up with contains and take 0.
std::map<std::string, int> Loads(const RotaPlan& plan) {
    std::map<std::string, int> loads;
    for (const RotaPlace& place : plan.places) {
        for (const std::string& name : place.names) ++loads[name];
    }
    return loads;
}
int Filled(const RotaProblem& problem, const RotaPlan& plan) {
    int filled = 0;
    for (const auto& [name, load] : Loads(plan)) filled += load;
    // Subtracting the kept names leaves what the planner added: 9 names in the plan with 2 of them
    // kept give 7. This relies on kept places coming back unchanged, which RuleBreaks checks.
    // Outsiders are in both counts and cancel out.
    for (const RotaPlace& kept : problem.kept) filled -= static_cast<int>(kept.names.size());
    return filled;
}
// Runs over the teacher list, so outsiders in kept places add nothing. For the same number of
// duties a smaller sum is a more even spread: loads 2, 2 give 8, while 3, 1 give 10.
long long SquareSum(const RotaProblem& problem, const RotaPlan& plan) {
    long long sum = 0;
    const auto loads = Loads(plan);
    for (const Teacher& t : problem.teachers) {
        const int load = loads.contains(t.name) ? loads.at(t.name) : 0;
        sum += load * load;
    }
    return sum;
}

// The most places a flow of our own fills with every teacher's load (kept places included)
// between lowest and highest; nullopt when no assignment meets the lowest loads.
std::optional<int> MostFilled(const RotaProblem& problem, int lowest, int highest) {
    // Flow runs from source to teacher to that teacher's session to room place to sink. The bounds
    // on the first arc hold the load, and each unit reaching the sink through a room costs -1, so
    // the cheapest flow fills the most places.
    lemon::SmartDigraph g;
    lemon::SmartDigraph::ArcMap<long long> lower(g), upper(g), cost(g);
    const auto source = g.addNode(), sink = g.addNode();
    long long total = 0;
    const auto arc = [&](auto a, auto b, long long lo, long long up, long long c) {
        const auto e = g.addArc(a, b);
        lower[e] = lo, upper[e] = up, cost[e] = c;
    };
    std::map<std::pair<int, std::string>, lemon::SmartDigraph::Node> places;
    for (const TimetableSession& s : problem.sessions) {
        for (const RotaRoom& r : problem.rooms) {
            const bool kept = std::any_of(problem.kept.begin(), problem.kept.end(), [&](auto& k) {
                return k.session == s.number && k.room == r.name;
            });
            // Kept rooms get no node, so their places are not counted and the result can be
            // compared with Filled.
            if (kept || SubjectsSat(r, s).empty()) continue;
            const auto node = g.addNode();
            places[{s.number, r.name}] = node;
            arc(node, sink, 0, problem.options.perRoom, -1);
            total += problem.options.perRoom;
        }
    }
    for (const Teacher& t : problem.teachers) {
        int keptLoad = 0;
        std::set<int> keptSessions;
        for (const RotaPlace& k : problem.kept) {
            // The kept duties use up part of the load and block their sessions for this teacher.
            if (Holds(k.names, t.name)) ++keptLoad, keptSessions.insert(k.session);
        }
        const auto teacher = g.addNode();
        // Bounds are on the whole load, so the kept part comes off both. With lowest 2, highest 3
        // and one kept duty, the arc must carry 1 to 2.
        const int most = std::min(highest, t.cap.value_or(highest)) - keptLoad;
        // Stops when the kept duties alone exceed the upper bound, or when the cap lies below the
        // lowest load, as with cap 1 and lowest 2. Going on would give an arc whose lower bound is
        // above its upper one.
        if (most < 0 || most < lowest - keptLoad) return std::nullopt;
        arc(source, teacher, std::max(0, lowest - keptLoad), most, 0);
        for (const TimetableSession& s : problem.sessions) {
            if (keptSessions.contains(s.number)) continue;
            const auto session = g.addNode();
            // Capacity 1 into a node of its own per session keeps a teacher to one room at a time,
            // however many rooms are allowed.
            arc(teacher, session, 0, 1, 0);
            for (const RotaRoom& r : problem.rooms) {
                if (places.contains({s.number, r.name}) && Allowed(t, r, s, problem.options)) {
                    arc(session, places.at({s.number, r.name}), 0, 1, 0);
                }
            }
        }
    }
    // The supply must all reach the sink, so this free arc carries what no teacher can fill.
    // Without it a shortage of teachers would make the flow infeasible, which is to be kept for
    // lowest loads that cannot be met.
    arc(source, sink, 0, total, 0);
    lemon::NetworkSimplex<lemon::SmartDigraph, long long, long long> simplex(g);
    simplex.lowerMap(lower).upperMap(upper).costMap(cost).stSupply(source, sink, total);
    if (simplex.run() != decltype(simplex)::OPTIMAL) return std::nullopt;
    return static_cast<int>(-simplex.totalCost());
}

// A school: grades sitting a subject each per session over two days, rooms of one or two
// classes, teachers of one or two subjects and classes, some with exclusions and caps.
RotaProblem Generated(unsigned seed, int teachers, int rooms, int sessions, int perRoom) {
    std::mt19937 random(seed);
    // Takes plain remainders because the standard leaves the results of uniform_int_distribution
    // to the library, while mt19937 is fixed. Adding or moving a draw changes everything generated
    // after it. n must be above 0.
    const auto below = [&](int n) { return static_cast<int>(random() % unsigned(n)); };
    const std::vector<std::string> subjects = {"语文", "数学", "英语", "物理", "历史", "体育"};
    RotaProblem problem;
    problem.options.perRoom = perRoom;
    const int grades = 1 + below(3);
    for (int s = 1; s <= sessions; ++s) {
        // The first half, rounded up, falls on the first day, and start times begin again on the
        // second. With 5 sessions, 1 to 3 start at minutes 480, 630 and 780, and 4 and 5 at 480
        // and 630.
        TimetableSession session{s,
                                 s <= (sessions + 1) / 2 ? "2027-01-12" : "2027-01-13",
                                 480 + 150 * ((s - 1) % ((sessions + 1) / 2)),
                                 0,
                                 {}};
        session.endMinutes = session.startMinutes + 120;
        for (int g = 1; g <= grades; ++g) {
            // About one time in five a grade sits nothing, so some rooms may need nobody in a
            // session.
            if (below(5) > 0) session.subjects[g] = subjects[below(int(subjects.size()))];
        }
        problem.sessions.push_back(session);
    }
    std::vector<std::string> classes;
    for (int r = 1; r <= rooms; ++r) {
        RotaRoom room{"第" + std::to_string(r) + "考场", "", {}, {}};
        // Spreads the grades over the rooms in order: 5 rooms and 2 grades give 1, 1, 1, 2, 2.
        const int grade = 1 + (r - 1) * grades / rooms;
        room.grades.push_back(grade);
        room.classes.push_back(std::to_string(grade) + "(" + std::to_string(r) + ")班");
        if (below(3) == 0 && grade < grades) {
            room.grades.push_back(grade + 1);
            room.classes.push_back(std::to_string(grade + 1) + "(" + std::to_string(r) + ")班");
        }
        // Gathered before the teachers are made, so that their classes are ones that sit in some
        // room.
        classes.insert(classes.end(), room.classes.begin(), room.classes.end());
        problem.rooms.push_back(room);
    }
    for (int t = 0; t < teachers; ++t) {
        // Draws from the first five subjects, so nobody teaches 体育 and the exclusion further down
        // is what can bar a teacher from it.
        Teacher teacher{"教师" + std::to_string(t + 1), {subjects[below(5)]}, {}, {}, {}, {}};
        for (int k = below(3); k > 0; --k)
            teacher.classes.push_back(classes[below(int(classes.size()))]);
        if (below(6) == 0) teacher.excludedSessions.push_back(1 + below(sessions));
        if (below(8) == 0) teacher.excludedSubjects.push_back("体育");
        // The cap runs from 0, which allows no duty at all, up to the number of sessions.
        if (below(5) == 0) teacher.cap = below(sessions + 1);
        problem.teachers.push_back(teacher);
    }
    return problem;
}

class GeneratedPlans : public ::testing::TestWithParam<unsigned> {};

TEST_P(GeneratedPlans, KeepTheRulesAndAreOptimal) {
    const unsigned seed = GetParam();
    std::mt19937 sizes(seed);
    RotaProblem problem = Generated(seed, 4 + int(sizes() % 30), 2 + int(sizes() % 8),
                                    2 + int(sizes() % 6), 1 + int(sizes() % 2));
    // The two switches go off at different steps, so the seeds cover both rules on, either one
    // off, and both off, as with seed 12.
    problem.options.classRule = seed % 3 != 0;
    problem.options.subjectRule = seed % 4 != 0;
    // A kept place with a teacher who is not in the list counts for nobody.
    if (problem.rooms.size() > 1) {
        std::vector<std::string> names = {problem.teachers[0].name, "外校老师"};
        if (seed % 2 == 0) names.pop_back();  // one short of two a room
        problem.kept.push_back({1, problem.rooms[1].name, names, true, true, {}});
    }
    const RotaPlan plan = PlanDuties(problem);
    EXPECT_EQ(RuleBreaks(problem, plan), std::vector<std::string>()) << seed;
    const auto loads = Loads(plan);
    int highest = 0, lowest = 1 << 20;
    for (const Teacher& t : problem.teachers) {
        const int load = loads.contains(t.name) ? loads.at(t.name) : 0;
        highest = std::max(highest, load);
        lowest = std::min(lowest, load);
    }
    const int filled = Filled(problem, plan);
    // With a lowest load of 0 and a highest no teacher can reach, only the caps and rules bind, so
    // this is the most that can be filled at all.
    EXPECT_EQ(MostFilled(problem, 0, 1 << 20), filled) << seed;
    if (highest > 0) {
        // The highest load is the least possible if holding everyone one lower is impossible or
        // fills fewer places. If a plan fills 12 with a highest load of 3, a flow limited to 2
        // must stay below 12.
        const std::optional<int> capped = MostFilled(problem, 0, highest - 1);
        EXPECT_TRUE(!capped || *capped < filled) << seed;
    }
    // The same argument from below: if everyone could have one duty more than the least loaded
    // teacher has now, with as many places filled, the plan was not the most even.
    const std::optional<int> raised = MostFilled(problem, lowest + 1, 1 << 20);
    EXPECT_TRUE(!raised || *raised < filled) << seed;
    EXPECT_EQ(PlanDuties(problem).places, plan.places);
}

INSTANTIATE_TEST_SUITE_P(Seeds, GeneratedPlans, ::testing::Range(1u, 41u));

// The best (places filled, -sum of squares) over every assignment, session by session: what
// matters of a session is which teachers it takes and how many places it fills.
std::pair<int, long long> BruteForce(const RotaProblem& problem) {
    const int T = static_cast<int>(problem.teachers.size());
    // Keeps one entry per combination of loads, since later sessions depend on the past through
    // the loads alone. Kept places are not read, so the problem must have none.
    std::map<std::vector<int>, int> best{{std::vector<int>(T, 0), 0}};  // loads -> most filled
    for (const TimetableSession& session : problem.sessions) {
        std::map<int, int> fills;  // teacher mask -> most filled
        std::vector<int> taken(problem.rooms.size(), 0);
        // Decides teacher by teacher: leave out, or put in any allowed room with a place free. The
        // lambda receives itself as self because it cannot name itself in its own body.
        const auto place = [&](auto& self, int t, int mask, int filled) -> void {
            if (t == T) {
                fills[mask] = std::max(fills[mask], filled);
                return;
            }
            self(self, t + 1, mask, filled);
            for (std::size_t r = 0; r < problem.rooms.size(); ++r) {
                const RotaRoom& room = problem.rooms[r];
                if (SubjectsSat(room, session).empty() || taken[r] == problem.options.perRoom ||
                    !Allowed(problem.teachers[t], room, session, problem.options)) {
                    continue;
                }
                ++taken[r];
                self(self, t + 1, mask | 1 << t, filled + 1);
                // Gives the place back so that the next room is tried from the same state.
                --taken[r];
            }
        };
        place(place, 0, 0, 0);
        std::map<std::vector<int>, int> next;
        for (const auto& [loads, filled] : best) {
            for (const auto& [mask, more] : fills) {
                std::vector<int> after = loads;
                bool fits = true;
                for (int t = 0; t < T; ++t) {
                    after[t] += mask >> t & 1;
                    // 99 stands for no cap and is far above any load here, as a teacher gains at
                    // most one duty per session and the tiny problems have at most three.
                    fits = fits && after[t] <= problem.teachers[t].cap.value_or(99);
                }
                if (fits) next[after] = std::max(next[after], filled + more);
            }
        }
        best = std::move(next);
    }
    std::pair<int, long long> optimum{-1, 0};
    for (const auto& [loads, filled] : best) {
        long long squares = 0;
        for (const int load : loads) squares += load * load;
        // Places filled come first and evenness decides between equals, the order in which the
        // test's pairs compare. The start of -1 loses to any real entry, even one that fills
        // nothing.
        if (filled > optimum.first || (filled == optimum.first && -squares > optimum.second)) {
            optimum = {filled, -squares};
        }
    }
    return optimum;
}

class TinyPlans : public ::testing::TestWithParam<unsigned> {};

TEST_P(TinyPlans, HaveTheLeastSumOfSquaresOfAllAssignments) {
    const unsigned seed = GetParam();
    // Sizes stay at 2 to 6 teachers and 1 to 3 rooms and sessions, because the search grows
    // steeply with each. Seed 100 gives 2 teachers, 2 rooms, 2 sessions and one place a room.
    RotaProblem problem = Generated(seed, 2 + int(seed % 5), 1 + int(seed % 3), 1 + int(seed % 3),
                                    1 + int(seed / 7 % 2));
    const RotaPlan plan = PlanDuties(problem);
    EXPECT_EQ(RuleBreaks(problem, plan), std::vector<std::string>()) << seed;
    EXPECT_EQ(std::make_pair(Filled(problem, plan), -SquareSum(problem, plan)), BruteForce(problem))
        << seed;
}

INSTANTIATE_TEST_SUITE_P(Seeds, TinyPlans, ::testing::Range(100u, 160u));

RotaProblem TwoSessionsOfADay() {
    RotaProblem problem;
    problem.options.perRoom = 1;
    for (int s = 1; s <= 2; ++s) {
        // Times are minutes from midnight: session 1 runs 540 to 630, or 09:00 to 10:30, and
        // session 2 660 to 750, or 11:00 to 12:30.
        problem.sessions.push_back({s, "2027-01-12", 420 + 120 * s, 510 + 120 * s, {{1, "语文"}}});
    }
    for (int r = 1; r <= 3; ++r) {
        problem.rooms.push_back(
            {"第" + std::to_string(r) + "考场", "", {"一(" + std::to_string(r) + ")班"}, {1}});
    }
    // No teacher has a subject, class, exclusion or cap, so each could take any room until a test
    // adds something.
    for (const char* name : {"甲", "乙", "丙"})
        problem.teachers.push_back({name, {}, {}, {}, {}, {}});
    return problem;
}

TEST(RotaPlan, KeepsATeacherInTheRoomOfTheDaysPreviousSession) {
    RotaProblem problem = TwoSessionsOfADay();
    // The kept places put 丙 before 甲, against list order, so handing out session 2 in list order
    // would not pass. Every full assignment of session 2 gives loads of 2 each, which leaves the
    // room of the previous session to decide.
    problem.kept.push_back({1, "第1考场", {"丙"}, true, true, {}});
    problem.kept.push_back({1, "第3考场", {"甲"}, true, true, {}});
    const RotaPlan plan = PlanDuties(problem);
    using Place = std::pair<int, std::string>;
    std::map<Place, std::vector<std::string>> names;
    for (const RotaPlace& place : plan.places) names[{place.session, place.room}] = place.names;
    EXPECT_EQ(names[Place(1, "第2考场")], (std::vector<std::string>{"乙"}));
    EXPECT_EQ(names[Place(2, "第1考场")], (std::vector<std::string>{"丙"}));
    EXPECT_EQ(names[Place(2, "第2考场")], (std::vector<std::string>{"乙"}));
    EXPECT_EQ(names[Place(2, "第3考场")], (std::vector<std::string>{"甲"}));
}

TEST(RotaPlan, NamesEachSessionWithPlacesMissingAndWhy) {
    RotaProblem problem = TwoSessionsOfADay();
    problem.sessions[1].subjects = {{1, "历史"}};
    // Three rooms now need 6 in each session. All three teachers can take session 1, so 3 are
    // missing. In session 2, 甲 is barred by the subject and 乙 by the exclusion, leaving 丙 and 5
    // missing.
    problem.options.perRoom = 2;
    problem.teachers[0].subjects = {"历史"};
    problem.teachers[1].excludedSessions = {2};
    const RotaPlan plan = PlanDuties(problem);
    EXPECT_EQ(RuleBreaks(problem, plan), std::vector<std::string>());
    EXPECT_EQ(
        plan.missingLines,
        std::vector<std::string>({"第1场 2027-01-12 09:00-10:30 语文: 缺3人(需6人,可监考3人)",
                                  "第2场 2027-01-12 11:00-12:30 历史: 缺5人(需6人,可监考1人)"}));
    // The counts by room must add up to the same shortage as the lines, 3 + 5 = 8.
    int missing = 0;
    for (const MissingPlaces& m : plan.missing) missing += m.count;
    EXPECT_EQ(missing, 8);
}

}  // namespace
}  // namespace quarnel::test
