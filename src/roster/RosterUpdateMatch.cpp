// SPDX-License-Identifier: GPL-3.0-or-later
#include "roster/RosterUpdateMatch.h"

#include <deque>
#include <string>
#include <unordered_map>

namespace quarnel {
namespace {

// A 考号 or 学号 that row and student both have and that differs: two different students.
bool Contradicts(const IncomingStudent& row, const StoredStudent& student) {
    const auto differ = [](const std::string& a, const std::string& b) {
        // A blank on either side is missing evidence, not a difference: a row without a 考号 does
        // not contradict a student whose 考号 is 17, but 18 against 17 does.
        return !a.empty() && !b.empty() && a != b;
    };
    return differ(row.fields.examNumber, student.fields.examNumber) ||
           differ(row.studentId, student.studentId);
}

// The passes share match_ and taken_, and each works only on rows and students that earlier ones
// left over, so the order of the calls decides which evidence wins. Both vectors change only
// through Take, which keeps a student from being given to two rows. The inputs are held by
// reference and must outlive the object.
class Matching {
  public:
    Matching(const std::vector<StoredClass>& stored, const std::vector<IncomingStudent>& incoming,
             const std::vector<std::size_t>& rowClass)
        : stored_(stored), incoming_(incoming), rowClass_(rowClass), match_(incoming.size()) {
        taken_.reserve(stored.size());
        // One flag per stored student, in the same shape as stored, so a StoredAt indexes both.
        for (const StoredClass& c : stored) taken_.emplace_back(c.students.size(), false);
    }

    // Callable only on an rvalue, because it moves match_ out and leaves the object with nothing
    // further to give.
    std::vector<std::optional<StoredAt>> Result() && { return std::move(match_); }

    // Passes 1 and 2: a key every student of the school has at most once, as a rule.
    template <typename StoredKey, typename RowKey>
    void ByKey(StoredKey storedKey, RowKey rowKey) {
        std::unordered_map<std::string, std::vector<StoredAt>> holders;
        ForEachStudent([&](StoredAt at, const StoredStudent& s) {
            // Holders of one key are listed by class and then by index, the order ForEachStudent
            // visits them; the choice below relies on it for ties.
            if (const std::string& key = storedKey(s); !key.empty()) holders[key].push_back(at);
        });
        for (std::size_t i = 0; i < incoming_.size(); ++i) {
            const std::string& key = rowKey(incoming_[i]);
            // A row matched by an earlier key keeps that match, so 学号 is consulted only where 考号
            // found nobody.
            if (match_[i] || key.empty()) continue;
            const auto found = holders.find(key);
            if (found == holders.end()) continue;
            std::optional<StoredAt> best;
            for (const StoredAt at : found->second) {
                // Better is false for equals, so the first holder by position stays. With a
                // withdrawn holder in the row's own class and a sitting one elsewhere, the
                // withdrawn one wins, since class is compared before status.
                if (!Taken(at) && (!best || Better(at, *best, rowClass_[i]))) best = at;
            }
            if (best) Take(i, *best);
        }
    }

    void ByNameInClass() {
        // For each class, the indices of its free students under each name, in position order.
        // With namesakes at indices 2 and 5, the first row of that name takes 2 and the second
        // takes 5. Withdrawn students are listed too, so a row can bring one back.
        std::vector<std::unordered_map<std::string, std::deque<std::size_t>>> byName(
            stored_.size());
        for (std::size_t c = 0; c < stored_.size(); ++c) {
            for (std::size_t s = 0; s < stored_[c].students.size(); ++s) {
                if (!taken_[c][s]) byName[c][stored_[c].students[s].fields.name].push_back(s);
            }
        }
        for (std::size_t i = 0; i < incoming_.size(); ++i) {
            const std::size_t c = rowClass_[i];
            // A class new to the exam has an index past the stored ones; it has no students to
            // search, and byName[c] would be out of range.
            if (match_[i] || c >= stored_.size()) continue;
            const auto found = byName[c].find(incoming_[i].fields.name);
            if (found == byName[c].end()) continue;
            std::deque<std::size_t>& students = found->second;
            while (!students.empty() && taken_[c][students.front()]) students.pop_front();
            if (students.empty()) continue;
            Take(i, {c, students.front()});
            students.pop_front();
        }
    }

    void ByNameInSchool() {
        // Both counts are taken before this pass matches anyone, so whether a name is unique does
        // not depend on the order of the rows.
        std::unordered_map<std::string, int> rowsNamed;
        for (std::size_t i = 0; i < incoming_.size(); ++i) {
            if (!match_[i]) ++rowsNamed[incoming_[i].fields.name];
        }
        std::unordered_map<std::string, std::vector<StoredAt>> sitting;
        ForEachStudent([&](StoredAt at, const StoredStudent& s) {
            // Withdrawn students are left out: a namesake who no longer sits is too weak a sign
            // that somebody changed class.
            if (!Taken(at) && !s.withdrawn) sitting[s.fields.name].push_back(at);
        });
        for (std::size_t i = 0; i < incoming_.size(); ++i) {
            const std::string& name = incoming_[i].fields.name;
            // With two unmatched rows of one name, nothing tells which of them is the student who
            // moved, so neither is matched here.
            if (match_[i] || rowsNamed[name] != 1) continue;
            const auto found = sitting.find(name);
            if (found == sitting.end() || found->second.size() != 1) continue;
            if (found->second.front().classIndex != rowClass_[i]) Take(i, found->second.front());
        }
    }

    void ByPlaceInClass() {
        // Row indices per stored class, in roster order; rows of new classes have no stored
        // neighbours and are left out.
        std::vector<std::vector<std::size_t>> rowsOf(stored_.size());
        for (std::size_t i = 0; i < incoming_.size(); ++i) {
            if (rowClass_[i] < stored_.size()) rowsOf[rowClass_[i]].push_back(i);
        }
        for (std::size_t c = 0; c < stored_.size(); ++c) {
            std::vector<std::size_t> run;  // unmatched rows since the last matched neighbour
            // Starting at -1 makes the students before the first matched one count as lying
            // between neighbours. The index is signed for that reason.
            long below = -1;               // index of that neighbour's student
            for (const std::size_t i : rowsOf[c]) {
                if (!match_[i]) {
                    run.push_back(i);
                } else if (match_[i]->classIndex == c) {
                    const auto above = static_cast<long>(match_[i]->index);
                    // Example: neighbours at indices 2 and 5 with two unmatched rows between them.
                    // If students 3 and 4 are both free and were on the last roster, the first row
                    // gets 3 and the second gets 4.
                    PairRun(c, run, below, above);
                    run.clear();
                    below = above;
                }
            }
            // The rows after the last matched neighbour are paired against the end of the class,
            // with its size as the upper bound.
            PairRun(c, run, below, static_cast<long>(stored_[c].students.size()));
        }
    }

  private:
    template <typename Visit>
    void ForEachStudent(Visit visit) const {
        for (std::size_t c = 0; c < stored_.size(); ++c) {
            for (std::size_t s = 0; s < stored_[c].students.size(); ++s) {
                visit(StoredAt{c, s}, stored_[c].students[s]);
            }
        }
    }

    const StoredStudent& At(StoredAt at) const { return stored_[at.classIndex].students[at.index]; }
    bool Taken(StoredAt at) const { return taken_[at.classIndex][at.index]; }
    // Sets both sides together; a pass that wrote only one of them would let a later pass hand out
    // the same student again.
    void Take(std::size_t row, StoredAt at) {
        taken_[at.classIndex][at.index] = true;
        match_[row] = at;
    }

    // Of two students with the row's key: the one of the row's class, then the one who sits.
    bool Better(StoredAt a, StoredAt b, std::size_t rowClass) const {
        // Status is compared only when class does not decide, that is, when both or neither are of
        // the row's class.
        if ((a.classIndex == rowClass) != (b.classIndex == rowClass)) {
            return a.classIndex == rowClass;
        }
        return !At(a).withdrawn && At(b).withdrawn;
    }

    // The rows of run take the students strictly between indices below and above whom the last
    // roster had and nobody took, when they are as many.
    void PairRun(std::size_t c, const std::vector<std::size_t>& run, long below, long above) {
        // below >= above means the new roster lists the two neighbours in another order than the
        // stored one, so there is no stretch between them to compare.
        if (run.empty() || below >= above) return;
        std::vector<std::size_t> free;
        for (long s = below + 1; s < above; ++s) {
            const auto index = static_cast<std::size_t>(s);
            // A student added by hand was not on the last roster and would upset the count, so he
            // is passed over and does not block the pairing.
            if (!taken_[c][index] && WasOnLastRoster(stored_[c].students[index])) {
                free.push_back(index);
            }
        }
        // With two rows for three free students there is no telling who is missing, so nobody in
        // the stretch is paired.
        if (free.size() != run.size()) return;
        for (std::size_t k = 0; k < run.size(); ++k) {
            // All pairs are checked before any is taken: one contradiction suggests the places
            // have shifted, and then the other pairs cannot be relied on either.
            if (Contradicts(incoming_[run[k]], stored_[c].students[free[k]])) return;
        }
        for (std::size_t k = 0; k < run.size(); ++k) Take(run[k], {c, free[k]});
    }

    const std::vector<StoredClass>& stored_;
    const std::vector<IncomingStudent>& incoming_;
    const std::vector<std::size_t>& rowClass_;
    std::vector<std::vector<bool>> taken_;
    // One entry per incoming row, empty until a pass matches it.
    std::vector<std::optional<StoredAt>> match_;
};

}  // namespace

bool SitsByHand(const StoredStudent& student) {
    // The hand mark alone is not enough; the status must agree with it. A student marked Added who
    // is withdrawn does not sit by hand.
    return !student.withdrawn &&
           (student.hand == HandChange::Added || student.hand == HandChange::Restored);
}

bool WithdrawnByHand(const StoredStudent& student) {
    return student.withdrawn && student.hand == HandChange::Withdrawn;
}

bool WasOnLastRoster(const StoredStudent& student) {
    // A student withdrawn with no hand withdrawal gives false: the last roster had already dropped
    // him. One withdrawn by hand gives true, since the roster still listed him when the office
    // took him out.
    return WithdrawnByHand(student) || (!student.withdrawn && !SitsByHand(student));
}

std::vector<std::optional<StoredAt>> MatchRosterRows(const std::vector<StoredClass>& stored,
                                                     const std::vector<IncomingStudent>& incoming,
                                                     const std::vector<std::size_t>& rowClass) {
    // The place pass must come last, because it needs the neighbours fixed by the keys and names.
    // Rows that no pass matches come back empty, and PlanRosterUpdate treats them as new students.
    Matching matching(stored, incoming, rowClass);
    matching.ByKey(
        [](const StoredStudent& s) -> const std::string& { return s.fields.examNumber; },
        [](const IncomingStudent& r) -> const std::string& { return r.fields.examNumber; });
    matching.ByKey([](const StoredStudent& s) -> const std::string& { return s.studentId; },
                   [](const IncomingStudent& r) -> const std::string& { return r.studentId; });
    matching.ByNameInClass();
    matching.ByNameInSchool();
    matching.ByPlaceInClass();
    return std::move(matching).Result();
}

}  // namespace quarnel
