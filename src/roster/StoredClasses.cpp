// SPDX-License-Identifier: GPL-3.0-or-later
#include "roster/StoredClasses.h"

#include "exam/ClassLabel.h"
#include "exam/Exam.h"
#include "exam/ExamTexts.h"

namespace quarnel {

std::vector<StoredClass> ReadStoredClasses(Exam& exam, const std::vector<std::string>& labels) {
    std::vector<RosterFilter> filters;
    std::vector<StoredClass> classes;
    for (const std::string& label : labels) {
        // The reference is good only until the next emplace_back, which may move the filters; both
        // vectors grow together, so index c means the same class in each.
        const RosterFilter& filter = filters.emplace_back(ClassCondition(label));
        classes.push_back({label, filter.grade, filter.classNumber, {}});
    }
    // This order fixes the indexes used on record below: 0 name, 1 seat, 2 考号, 3 status.
    static constexpr RecordField kFields[] = {RecordField::Name, RecordField::Seat,
                                              RecordField::ExamNumber, RecordField::Status};
    const auto groups = exam.Store().ReadWhere(filters, kFields);
    for (std::size_t c = 0; c < classes.size(); ++c) {
        for (const RosterStore::RecordTexts& record : groups[c]) {
            // The order of the records becomes the position order. studentId and hand keep their
            // defaults, as these four fields do not give them.
            classes[c].students.push_back(
                {{record[0], record[1], record[2]}, record[3] == exam::kWithdrawnStatus});
        }
    }
    return classes;
}

std::vector<ExamNumberHolder> ReadExamNumberHolders(Exam& exam, std::string_view examNumber) {
    // The order again fixes the indexes below. The three texts are moved out of the record; the
    // status is only compared.
    static constexpr RecordField kFields[] = {RecordField::Grade, RecordField::ClassNumber,
                                              RecordField::Name, RecordField::Status};
    std::vector<ExamNumberHolder> holders;
    for (RosterStore::RecordTexts& record :
         exam.Store().ReadWithText(RecordField::ExamNumber, examNumber, kFields)) {
        holders.push_back({std::move(record[0]), std::move(record[1]), std::move(record[2]),
                           record[3] == exam::kWithdrawnStatus});
    }
    return holders;
}

}  // namespace quarnel
