// SPDX-License-Identifier: GPL-3.0-or-later
// quarnel-cli pack as the office runs it, the PDF read back through poppler-utils: the pages of
// every form on A4, the font embedded as a subset, each room's names and exam numbers in seat
// order, the words of the seat plans and desk labels inside their boxes and the seat numbers
// where the numbering puts them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "base/TextChecks.h"
#include "base/WholeFile.h"
#include "cli/CliSession.h"
#include "exam/Exam.h"
#include "pack/RoomPack.h"
#include "store/RotaStore.h"
#include "support/ExamFixture.h"
#include "support/PdfPages.h"

namespace quarnel::test {
namespace {

constexpr const char* kExam = "期末";
const std::string kLongLocation = "实验楼三层东侧物理与化学综合实验室(二)";

class CliPack : public ::testing::Test, public CliSession {
  protected:
    // 第1考场: 一(1)班 1-10 beside 一(2)班 1-8; 第2考场: 二(1)班 1-7 at a long location.
    void SetUp() override {
        std::vector<Student> a = MakeClass(1, 1, 10), b = MakeClass(1, 2, 8),
                             c = MakeClass(2, 1, 7);
        a[3].name = "张𬌗";  // a character beyond the basic plane, text after it on the page
        for (Student& s : a) s.room = "第1考场";
        for (Student& s : b) s.room = "第1考场";
        for (Student& s : c) s.room = "第2考场";
        SeedExam(programFolder.path(), kExam, Interleaved({a, b, c}));
        PlanRooms(programFolder.path(), kExam,
                  {{"一(1)班,一(2)班,", "张老师,李老师,", "第一教学楼201室"},
                   {"二(1)班,", "王老师,", kLongLocation}},
                  "一(1)班,一(2)班,二(1)班,");
    }

    std::vector<PdfPage> Pack(const std::vector<std::string>& options) {
        std::vector<std::string> arguments = {"pack", kExam, pdf.string()};
        arguments.insert(arguments.end(), options.begin(), options.end());
        const SeparateOutputs run = Call(arguments);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.out, "导出完毕\n");
        return ReadPdfPages(pdf);
    }

    // The pages the exam's forms give as plain data, to compare the drawn words with.
    std::vector<Page> PlannedPages(const RoomPackRequest& request) {
        Exam exam(programFolder.path(), kExam);
        RoomPackBuilt built =
            BuildRoomPack(ReadPackExam(exam).value(), ReadSittings(exam), request);
        EXPECT_TRUE(built.outcome.ok) << built.outcome.message;
        return std::move(built.document.pages);
    }

    // The exam numbers of a room in seat order: desk by desk, the left class first.
    std::vector<std::string> SeatOrderOf(std::size_t room) {
        std::vector<std::string> numbers;
        for (const auto& [desk, number] : DesksOf(room)) numbers.push_back(number);
        return numbers;
    }
    // The desk of each exam number of the room, in seat order.
    std::vector<std::pair<int, std::string>> DesksOf(std::size_t room) {
        Exam exam(programFolder.path(), kExam);
        const PackExam pack = ReadPackExam(exam).value();
        std::vector<std::pair<int, std::string>> desks;
        for (const SeatedStudent& s : SeatOrder(pack.rooms.at(room))) {
            desks.emplace_back(s.desk, s.student->examNumber);
        }
        return desks;
    }

    const std::filesystem::path pdf = files / "考务材料.pdf";
};

bool Inside(const PdfWord& word, const PageBox& box) {
    constexpr double kSlack = 0.05;
    return word.left >= box.left - kSlack && word.right <= box.Right() + kSlack &&
           word.top >= box.top - kSlack && word.bottom <= box.Bottom() + kSlack;
}

// The planned frame that holds the word, if one does.
const PageFrame* FrameHolding(const Page& page, const PdfWord& word) {
    for (const PageFrame& frame : page.frames) {
        if (Inside(word, frame.box)) return &frame;
    }
    return nullptr;
}

// Where each text occurs in order in the page's text, all of them.
bool InOrder(const std::string& text, const std::vector<std::string>& parts) {
    std::size_t at = 0;
    for (const std::string& part : parts) {
        at = text.find(part, at);
        if (at == std::string::npos) return false;
        at += part.size();
    }
    return true;
}

bool IsSeatNumber(const std::string& text) { return text.size() == 2 && IsAsciiDigits(text); }

// The ranks (from 0) of a value among the distinct values, values within 5 points counting as one.
int RankOf(std::vector<double> values, double value) {
    std::sort(values.begin(), values.end());
    int rank = 0;
    for (std::size_t i = 1; i < values.size() && values[i] <= value + 5; ++i) {
        if (values[i] - values[i - 1] > 5) ++rank;
    }
    return rank;
}

TEST_F(CliPack, EveryFormOnA4WithItsFontEmbeddedAsASubset) {
    const std::vector<PdfPage> pages = Pack({});
    // 分布表 1, 门贴 2, 座位表 2, 签到表 2, 记录表 2, 袋贴 1, 桌贴 2 (a page per room).
    ASSERT_EQ(pages.size(), 12u);
    const std::vector<bool> landscape = {false, true,  true,  true,  true,  false,
                                         false, false, false, false, false, false};
    for (std::size_t p = 0; p < pages.size(); ++p) {
        SCOPED_TRACE(p + 1);
        const double width = landscape[p] ? kA4LongSide : kA4ShortSide;
        const double height = landscape[p] ? kA4ShortSide : kA4LongSide;
        EXPECT_NEAR(pages[p].width, width, 0.01);
        EXPECT_NEAR(pages[p].height, height, 0.01);
        EXPECT_NE(pages[p].text.find(kExam), std::string::npos);
        for (const PdfWord& word : pages[p].words) {
            EXPECT_TRUE(Inside(word, {0, 0, pages[p].width, pages[p].height})) << word.text;
        }
    }
    const std::vector<PdfFont> fonts = ReadPdfFonts(pdf);
    ASSERT_FALSE(fonts.empty());
    for (const PdfFont& font : fonts) {
        EXPECT_TRUE(font.embedded) << font.name;
        EXPECT_TRUE(font.subset) << font.name;
    }
    // The room list names both rooms with their classes, ranges and invigilators.
    for (const char* shown :
         {"第1考场", "第一教学楼201室", "一(1)班 1-10", "一(2)班 1-8", "101001 - 101010", "张老师",
          "李老师", "第2考场", "二(1)班 1-7", "王老师"}) {
        EXPECT_NE(pages[0].text.find(shown), std::string::npos) << shown << "\n" << pages[0].text;
    }
    // The long location is set smaller, whole.
    EXPECT_NE(pages[4].text.find(kLongLocation), std::string::npos) << pages[4].text;
}

// Each room's sign-in sheet and desk labels list its exam numbers in seat order; the seat plan
// shows the room and every one of them, the rare name whole and what follows it too.
TEST_F(CliPack, EachRoomShowsItsNameAndExamNumbersInSeatOrder) {
    const std::vector<PdfPage> pages = Pack({"--forms", "座位表,签到表,桌贴"});
    ASSERT_EQ(pages.size(), 6u);
    for (std::size_t room = 0; room < 2; ++room) {
        SCOPED_TRACE(room + 1);
        const std::string name = "第" + std::to_string(room + 1) + "考场";
        const std::vector<std::string> order = SeatOrderOf(room);
        const PdfPage& plan = pages[room];
        const PdfPage& signIn = pages[2 + room];
        const PdfPage& labels = pages[4 + room];
        EXPECT_NE(plan.text.find(name + " 座位表 (共" + std::to_string(order.size()) + "人)"),
                  std::string::npos)
            << plan.text;
        for (const std::string& number : order) {
            EXPECT_EQ(plan.WordsReading(number).size(), 1u) << number;
        }
        EXPECT_NE(signIn.text.find("考场: " + name), std::string::npos);
        EXPECT_TRUE(InOrder(signIn.text, order)) << signIn.text;
        EXPECT_NE(signIn.text.find("应到 " + std::to_string(order.size()) + " 人"),
                  std::string::npos);
        EXPECT_NE(labels.text.find(name), std::string::npos);
        EXPECT_TRUE(InOrder(labels.text, order)) << labels.text;
    }
    // The left class's 4th student sits at desk 4's left seat, 07.
    EXPECT_TRUE(InOrder(pages[2].text, {"07", "101004", "张𬌗", "一(1)班"})) << pages[2].text;
    EXPECT_EQ(pages[0].WordsReading("张𬌗").size(), 1u);
}

// Seat numbers stand where the numbering puts them, and every word of a desk or a desk label
// lies inside its box.
TEST_F(CliPack, SeatPlanAndDeskLabelWordsLieInsideTheirBoxes) {
    for (const DeskOrder order : {DeskOrder::Snake, DeskOrder::ByColumn}) {
        SCOPED_TRACE(order == DeskOrder::Snake ? "snake" : "by column");
        std::vector<std::string> options = {"--forms", "座位表,桌贴", "--columns",
                                            "3",       "--rows",      "4"};
        if (order == DeskOrder::ByColumn) options.push_back("--by-column");
        const std::vector<PdfPage> pages = Pack(options);
        const RoomPackRequest request{{PackForm::SeatPlans, PackForm::DeskLabels}, {3, 4, order}};
        const std::vector<Page> planned = PlannedPages(request);
        ASSERT_EQ(pages.size(), planned.size());
        ASSERT_EQ(pages.size(), 4u);

        // 第1考场: ten desks fill every column and row of 3 x 4; desk k holds the left class's
        // seat 2k-1 and, for k up to 8, the right class's seat 2k.
        const PdfPage& plan = pages[0];
        std::vector<PdfWord> seats;
        std::copy_if(plan.words.begin(), plan.words.end(), std::back_inserter(seats),
                     [](const PdfWord& w) { return IsSeatNumber(w.text); });
        ASSERT_EQ(seats.size(), 18u);
        std::vector<int> numbers;
        for (const PdfWord& w : seats) numbers.push_back(std::stoi(w.text));
        std::sort(numbers.begin(), numbers.end());
        std::vector<int> expected;
        for (int seat = 1; seat <= 19; ++seat) {
            if (seat != 18) expected.push_back(seat);
        }
        EXPECT_EQ(numbers, expected);
        std::vector<double> xs, ys;
        for (const PdfWord& w : seats) {
            xs.push_back((w.left + w.right) / 2);
            ys.push_back((w.top + w.bottom) / 2);
        }
        std::map<int, const PageFrame*> frames;  // by desk: the frame that holds its number
        for (const PdfWord& seat : seats) {
            const int number = std::stoi(seat.text), desk = (number + 1) / 2;
            // Column (n-1)/R + 1; row (n-1) mod R + 1 from the front, in the even columns of
            // the snake R - (n-1) mod R.
            const int column = (desk - 1) / 4 + 1, step = (desk - 1) % 4;
            const int row = order == DeskOrder::Snake && column % 2 == 0 ? 4 - step : step + 1;
            // Each desk's two seats stand side by side: its column is that of either.
            EXPECT_EQ((RankOf(xs, (seat.left + seat.right) / 2) + 2) / 2, column) << number;
            EXPECT_EQ(RankOf(ys, (seat.top + seat.bottom) / 2) + 1, row) << number;
            const PageFrame* frame = FrameHolding(planned[0], seat);
            EXPECT_NE(frame, nullptr) << number;
            if (frames.contains(desk)) {
                EXPECT_EQ(frames[desk], frame) << "one desk, " << number;
            }
            frames[desk] = frame;
        }
        // The desk's students are inside the frame that holds its number.
        for (const auto& [desk, number] : DesksOf(0)) {
            const std::vector<PdfWord> found = plan.WordsReading(number);
            ASSERT_EQ(found.size(), 1u) << number;
            ASSERT_NE(frames[desk], nullptr) << desk;
            EXPECT_TRUE(Inside(found[0], frames[desk]->box)) << number << " at desk " << desk;
        }
        // Below the 讲台 every word of a seat plan is a desk's, inside its frame; every word of
        // the desk labels inside a label.
        for (const std::size_t p : {0u, 1u, 2u, 3u}) {
            const bool deskLabels = p >= 2;
            const double desksTop = deskLabels ? 0 : plan.WordsReading("讲台").at(0).bottom;
            for (const PdfWord& word : pages[p].words) {
                if (word.top < desksTop) continue;
                EXPECT_NE(FrameHolding(planned[p], word), nullptr)
                    << "page " << p + 1 << ": " << word.text << " at " << word.left << ","
                    << word.top;
            }
        }
    }
}

// With a timetable each room gets its sheets for the sessions its grades sit, with the room's
// subjects, the session's date and time and the invigilators the schedule places there; the
// exam's database is only read.
TEST_F(CliPack, PerSittingFormsFollowTheTimetableAndTheSchedule) {
    const std::filesystem::path database = Exam(programFolder.path(), kExam).Database();
    {
        const Exam exam(programFolder.path(), kExam);
        RotaStore& store = exam.Duties();
        ASSERT_TRUE(store.IsOpen());
        ASSERT_TRUE(store.SaveSessions({{1, "2027-01-12", 480, 570, {{1, "语文"}, {2, "数学"}}},
                                        {2, "2027-01-12", 600, 690, {{1, "英语"}}}}));
        ASSERT_TRUE(store.SaveTeachers(
            {Teacher{.name = "赵老师"}, Teacher{.name = "钱老师"}, Teacher{.name = "孙老师"}}));
        ASSERT_TRUE(store.SavePlaces(
            {RotaPlace{.session = 1, .room = "第1考场", .names = {"赵老师", "钱老师"}},
             RotaPlace{.session = 1, .room = "第2考场", .names = {"孙老师"}},
             RotaPlace{.session = 2, .room = "第1考场", .names = {"孙老师"}}}));
    }
    const std::optional<std::string> before = ReadWholeFile(database);
    ASSERT_TRUE(before);

    // Room by room, each room's sessions in order; 第2考场 sits nothing in the second.
    const std::vector<PdfPage> sheets = Pack({"--forms", "签到表"});
    ASSERT_EQ(sheets.size(), 3u);
    const std::vector<std::vector<std::string>> expected = {
        {"考场: 第1考场", "科目: 语文", "日期: 2027-01-12", "时间: 08:00-09:30", "赵老师、钱老师"},
        {"考场: 第1考场", "科目: 英语", "日期: 2027-01-12", "时间: 10:00-11:30", "孙老师"},
        {"考场: 第2考场", "科目: 数学", "日期: 2027-01-12", "时间: 08:00-09:30", "孙老师"},
    };
    for (std::size_t p = 0; p < sheets.size(); ++p) {
        EXPECT_TRUE(InOrder(sheets[p].text, expected[p])) << sheets[p].text;
        for (const char* own : {"张老师", "李老师", "王老师"}) {
            EXPECT_EQ(sheets[p].text.find(own), std::string::npos) << own << "\n" << sheets[p].text;
        }
    }
    EXPECT_EQ(sheets[2].text.find("语文"), std::string::npos) << sheets[2].text;
    EXPECT_EQ(Pack({"--forms", "记录表"}).size(), 3u);
    EXPECT_EQ(ReadWholeFile(database), before);
}

// Without a timetable (a teacher list alone makes none) there is one sitting, nothing set, and
// each room's own invigilators sign its one sheet.
TEST_F(CliPack, WithoutATimetableEachRoomHasOneSheetWithItsOwnInvigilators) {
    const std::filesystem::path database = Exam(programFolder.path(), kExam).Database();
    for (const bool withTeachers : {false, true}) {
        SCOPED_TRACE(withTeachers);
        if (withTeachers) {
            ASSERT_TRUE(Exam(programFolder.path(), kExam)
                            .Duties()
                            .SaveTeachers({Teacher{.name = "赵老师"}}));
        }
        const std::vector<Sitting> sittings = ReadSittings(Exam(programFolder.path(), kExam));
        ASSERT_EQ(sittings.size(), 1u);
        EXPECT_TRUE(sittings[0].subject.empty() && sittings[0].date.empty() &&
                    sittings[0].time.empty() && sittings[0].invigilators.empty() &&
                    !sittings[0].rooms && sittings[0].subjects.empty());
        const std::vector<PdfPage> sheets = Pack({"--forms", "签到表"});
        ASSERT_EQ(sheets.size(), 2u);
        EXPECT_TRUE(InOrder(sheets[0].text, {"考场: 第1考场", "张老师、李老师"})) << sheets[0].text;
        EXPECT_TRUE(InOrder(sheets[1].text, {"考场: 第2考场", "王老师"})) << sheets[1].text;
        EXPECT_EQ(sheets[0].text.find("赵老师"), std::string::npos) << sheets[0].text;
    }
}

TEST_F(CliPack, ReplacesAnEarlierFileWhole) {
    ASSERT_TRUE(ReplaceWholeFile(pdf, "earlier"));
    const std::vector<PdfPage> pages = Pack({"--forms", "分布表"});
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_NE(pages[0].text.find("考场分布表"), std::string::npos);
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(files.path())) {
        ++entries;
    }
    EXPECT_EQ(entries, 1u);  // no temporary file beside it
}

}  // namespace
}  // namespace quarnel::test
