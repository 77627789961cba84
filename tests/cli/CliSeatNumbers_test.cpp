// SPDX-License-Identifier: GPL-3.0-or-later
// One seat per student, read back from what quarnel-cli prints: the exam numbers made with the
// seat in them, then the seat labels of the label workbook (read by xlrd) and the seat plans,
// sign-in sheets and desk labels of the room pack (read by poppler-utils) each show every
// student at that seat, with as many digits as his room needs; and the per-sitting forms of a
// room of two grades list and count only the grade that sits.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <tuple>

#include "base/TextChecks.h"
#include "cli/CliSession.h"
#include "exam/Exam.h"
#include "store/RotaStore.h"
#include "support/ExamFixture.h"
#include "support/LabelSheetReaders.h"
#include "support/PdfPages.h"

namespace quarnel::test {
namespace {

constexpr const char* kExam = "2026期末";
// {年2}{考场2}{座号3}: the number's last three digits are its student's seat.
constexpr const char* kSeatPattern = "{年2}{考场2}{座号3}";

using SeatOf = std::map<std::string, int>;  // exam number -> seat

bool IsExamNumber(const std::string& text) {
    return text.size() == 7 && text.starts_with("26") && IsAsciiDigits(text);
}
bool IsSeatText(const std::string& text) {
    return (text.size() == 2 || text.size() == 3) && IsAsciiDigits(text);
}

class CliSeatNumbers : public ::testing::Test, public CliSession {
  protected:
    // 第1考场: 一(1)班 5 beside 一(2)班 4; 第2考场: 二(1)班 of 120 alone; 第3考场: 三(1)班 4 beside
    // 四(1)班 3, two grades.
    void SetUp() override {
        std::vector<Student> a = MakeClass(1, 1, 5), b = MakeClass(1, 2, 4),
                             c = MakeClass(2, 1, 120), d = MakeClass(3, 1, 4),
                             e = MakeClass(4, 1, 3);
        for (Student& s : a) s.room = "第1考场";
        for (Student& s : b) s.room = "第1考场";
        for (Student& s : c) s.room = "第2考场";
        for (Student& s : d) s.room = "第3考场";
        for (Student& s : e) s.room = "第3考场";
        SeedExam(programFolder.path(), kExam, Interleaved({a, b, c, d, e}));
        PlanRooms(programFolder.path(), kExam,
                  {{"一(1)班,一(2)班,", "张老师,", "201"},
                   {"二(1)班,", "王老师,", "202"},
                   {"三(1)班,四(1)班,", "李老师,", "203"}},
                  "一(1)班,一(2)班,二(1)班,三(1)班,四(1)班,");
    }

    void MakeSeatNumbers() {
        ExpectDone({"numbers", kExam, "--pattern", kSeatPattern, "--replace"}, "生成考号136个\n");
    }

    // The seat in each student's number, and the numbers of each class, as the roster holds them.
    SeatOf SeatsInNumbers() const {
        SeatOf seats;
        for (const Student& s : ReadRoster(programFolder.path(), kExam)) {
            seats[s.examNumber] = std::stoi(s.examNumber.substr(4));
        }
        return seats;
    }
    std::vector<std::string> NumbersOfClass(std::int64_t grade) const {
        std::vector<std::string> numbers;
        for (const Student& s : ReadRoster(programFolder.path(), kExam)) {
            if (s.grade == grade) numbers.push_back(s.examNumber);
        }
        return numbers;
    }

    std::vector<PdfPage> Pack(const std::vector<std::string>& options) const {
        std::vector<std::string> arguments = {"pack", kExam, pdf.string()};
        arguments.insert(arguments.end(), options.begin(), options.end());
        ExpectDone(arguments, "导出完毕\n");
        return ReadPdfPages(pdf);
    }

    const std::filesystem::path pdf = files / "考务材料.pdf";
};

// Every seat text of a room: its width and the students at it.
struct PrintedSeats {
    std::map<std::string, int> seats;  // exam number -> seat printed beside it
    std::set<std::size_t> widths;      // of the seat texts
    void Add(const std::string& number, const std::string& seat) {
        seats[number] = std::stoi(seat);
        widths.insert(seat.size());
    }
};

// The rows of a sign-in sheet: 座号 then 考号.
void ReadSignInRows(const PdfPage& page, PrintedSeats& printed) {
    static const std::regex row(R"(^\s*(\d{2,3})\s+(\d{6,7})\s)");
    std::istringstream lines(page.text);
    for (std::string line; std::getline(lines, line);) {
        std::smatch match;
        if (std::regex_search(line, match, row)) printed.Add(match[2], match[1]);
    }
}

// A seat plan: each exam number with the seat text nearest above it, centred over the same side
// of its desk.
void ReadSeatPlan(const PdfPage& page, PrintedSeats& printed) {
    std::vector<const PdfWord*> seats;
    for (const PdfWord& word : page.words) {
        if (IsSeatText(word.text)) seats.push_back(&word);
    }
    for (const PdfWord& number : page.words) {
        if (!IsExamNumber(number.text)) continue;
        const double centre = (number.left + number.right) / 2;
        const PdfWord* nearest = nullptr;
        for (const PdfWord* seatWord : seats) {
            const PdfWord& seat = *seatWord;
            if (seat.bottom > number.top) continue;
            if (std::abs((seat.left + seat.right) / 2 - centre) > 1) continue;
            if (!nearest || seat.top > nearest->top) nearest = &seat;
        }
        ASSERT_NE(nearest, nullptr) << number.text;
        printed.Add(number.text, nearest->text);
    }
}

// The label (from 0, left to right, top down) of a page of columns x rows labels within 20-point
// margins that holds the word.
int LabelOf(const PdfPage& page, const PdfWord& word, int columns, int rows) {
    const double width = (page.width - 40) / columns, height = (page.height - 40) / rows;
    return static_cast<int>(((word.left + word.right) / 2 - 20) / width) +
           columns * static_cast<int>(((word.top + word.bottom) / 2 - 20) / height);
}

// Desk labels, 3 x 10 a page: the seat text and the exam number of each label.
void ReadDeskLabels(const PdfPage& page, PrintedSeats& printed) {
    std::map<int, std::pair<std::string, std::string>> labels;  // number, seat
    for (const PdfWord& word : page.words) {
        auto& label = labels[LabelOf(page, word, 3, 10)];
        if (IsExamNumber(word.text)) label.first = word.text;
        if (IsSeatText(word.text)) label.second = word.text;
    }
    for (const auto& [n, label] : labels) {
        ASSERT_FALSE(label.first.empty() || label.second.empty()) << "label " << n;
        printed.Add(label.first, label.second);
    }
}

std::string Padded(int seat, int digits) {
    char text[16];
    std::snprintf(text, sizeof text, "%0*d", digits, seat);
    return text;
}

// The pages of the pack whose text holds the room's line, and the sitting's subject when given.
std::vector<const PdfPage*> PagesOf(const std::vector<PdfPage>& pages, const std::string& room,
                                    const std::string& subject = {}) {
    std::vector<const PdfPage*> found;
    for (const PdfPage& page : pages) {
        if (page.text.find(room) == std::string::npos) continue;
        if (!subject.empty() && !std::regex_search(page.text, std::regex("科目:?\\s+" + subject))) {
            continue;
        }
        found.push_back(&page);
    }
    return found;
}

TEST_F(CliSeatNumbers, EveryFormShowsEachStudentAtTheSeatOfHisExamNumber) {
    MakeSeatNumbers();
    const SeatOf expected = SeatsInNumbers();
    // Desk k of 第1考场 holds seats 2k-1 and 2k; 第2考场's 120 students sit at 1 to 120.
    EXPECT_EQ(expected.at("2601001"), 1);
    EXPECT_EQ(expected.at("2601002"), 2);
    EXPECT_EQ(expected.at("2601009"), 9);
    EXPECT_EQ(expected.at("2602120"), 120);

    const std::vector<PdfPage> pages =
        Pack({"--forms", "座位表,签到表,桌贴", "--columns", "12", "--rows", "10"});
    const struct {
        const char* form;
        std::function<void(const PdfPage&, PrintedSeats&)> read;
    } forms[] = {
        {"座位表", ReadSeatPlan},
        {"签到表", ReadSignInRows},
        {"桌贴", ReadDeskLabels},
    };
    for (const auto& form : forms) {
        for (const auto& [room, width, students] :
             {std::tuple{"第1考场", 2u, 9u}, std::tuple{"第2考场", 3u, 120u},
              std::tuple{"第3考场", 2u, 7u}}) {
            SCOPED_TRACE(std::string(form.form) + " " + room);
            PrintedSeats printed;
            for (const PdfPage& page : pages) {
                const bool ofForm = page.text.find(form.form) != std::string::npos ||
                                    (std::string(form.form) == "桌贴" &&
                                     page.text.find("座位表") == std::string::npos &&
                                     page.text.find("签到表") == std::string::npos);
                if (ofForm && page.text.find(room) != std::string::npos) form.read(page, printed);
            }
            EXPECT_EQ(printed.seats.size(), students);
            EXPECT_EQ(printed.widths, std::set<std::size_t>{width});
            for (const auto& [number, seat] : printed.seats) {
                EXPECT_EQ(seat, expected.at(number)) << number;
            }
        }
    }
}

TEST_F(CliSeatNumbers, SeatLabelsShowTheSeatsOfTheExamNumbers) {
    MakeSeatNumbers();
    const SeatOf expected = SeatsInNumbers();
    const std::filesystem::path workbook = files / "标签.xls";
    ExpectDone({"labels", kExam, workbook.string(), "--yes"}, "导出完毕\n");
    const std::vector<XlsSheet> sheets = ReadWithXlrd(workbook);
    ASSERT_GE(sheets.size(), 3u);

    // 第1考场: the mark between the band's labels names the left and the right student's seat.
    const XlsSheet& shared = sheets[0];
    for (int f = 1; f <= 5; ++f) {
        SCOPED_TRACE(f);
        const std::string mark = shared.At("D" + std::to_string(3 * f - 2)).text;
        const std::string seats = mark.substr(mark.rfind('\n') + 1);
        const std::string left = shared.At("C" + std::to_string(3 * f - 1)).text;
        const std::string right = shared.At("G" + std::to_string(3 * f - 1)).text;
        std::string wanted = Padded(expected.at(left), 2);
        if (!right.empty()) wanted += " " + Padded(expected.at(right), 2);
        EXPECT_EQ(seats, wanted);
    }

    // 第2考场: 120 seats, each under its label with three digits, none printed twice.
    const XlsSheet& alone = sheets[1];
    std::set<std::string> marks;
    for (int f = 1; f <= 120; ++f) {
        const std::string number = alone.At("C" + std::to_string(3 * f - 1)).text;
        const std::string mark = alone.At("B" + std::to_string(3 * f)).text;
        EXPECT_EQ(mark, "第2考场" + Padded(expected.at(number), 3)) << f;
        marks.insert(mark);
    }
    EXPECT_EQ(marks.size(), 120u);
}

// 三(1)班 and 四(1)班 share 第3考场; in the second session only grade 3 sits 物理.
TEST_F(CliSeatNumbers, ASessionOneGradeSitsListsAndCountsThatGradeAlone) {
    {
        const Exam exam(programFolder.path(), kExam);
        RotaStore& store = exam.Duties();
        ASSERT_TRUE(store.IsOpen());
        ASSERT_TRUE(store.SaveSessions(
            {{1, "2027-01-12", 480, 570, {{1, "语文"}, {2, "语文"}, {3, "语文"}, {4, "语文"}}},
             {2, "2027-01-12", 600, 690, {{3, "物理"}}}}));
    }
    const std::vector<std::string> third = NumbersOfClass(3), fourth = NumbersOfClass(4);
    const std::vector<PdfPage> pages = Pack({"--forms", "签到表,记录表"});
    const struct {
        const char* subject;
        std::size_t sitters;
        bool fourthSits;
    } sessions[] = {{"语文", 7, true}, {"物理", 4, false}};
    for (const auto& session : sessions) {
        SCOPED_TRACE(session.subject);
        const std::vector<const PdfPage*> found = PagesOf(pages, "第3考场", session.subject);
        ASSERT_EQ(found.size(), 2u);  // its sign-in sheet, then its record
        const PdfPage& signIn = *found[0];
        const PdfPage& record = *found[1];
        ASSERT_NE(signIn.text.find("签到表"), std::string::npos);
        PrintedSeats listed;
        ReadSignInRows(signIn, listed);
        EXPECT_EQ(listed.seats.size(), session.sitters);
        for (const std::string& number : third) EXPECT_TRUE(listed.seats.contains(number));
        for (const std::string& number : fourth) {
            EXPECT_EQ(listed.seats.contains(number), session.fourthSits) << number;
        }
        const std::string count = std::to_string(session.sitters) + " 人";
        EXPECT_NE(signIn.text.find("应到 " + count), std::string::npos) << signIn.text;
        EXPECT_TRUE(std::regex_search(
            record.text, std::regex("应考\\s+" + std::to_string(session.sitters) + "\\s*人")))
            << record.text;
    }
    // The envelope of the second session counts 4 and names 三(1)班's numbers only.
    const std::vector<PdfPage> envelopes = Pack({"--forms", "袋贴"});
    ASSERT_EQ(envelopes.size(), 1u);
    std::map<int, std::string> labels;  // 3 x 3 labels: the words of each, in reading order
    for (const PdfWord& word : envelopes[0].words) {
        labels[LabelOf(envelopes[0], word, 3, 3)] += word.text + " ";
    }
    ASSERT_EQ(labels.size(), 4u);  // rooms 1 and 2 in the first session, room 3 in both
    const std::string& physics = labels.at(3);
    EXPECT_NE(physics.find("科目: 物理"), std::string::npos) << physics;
    EXPECT_NE(physics.find("人数: 4 人"), std::string::npos) << physics;
    EXPECT_NE(physics.find(third.front() + " - " + third.back()), std::string::npos) << physics;
    EXPECT_EQ(physics.find(fourth.front()), std::string::npos) << physics;
    EXPECT_NE(labels.at(2).find("人数: 7 人"), std::string::npos) << labels.at(2);
}

}  // namespace
}  // namespace quarnel::test
