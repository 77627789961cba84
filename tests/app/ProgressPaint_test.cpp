// SPDX-License-Identifier: GPL-3.0-or-later
// The progress label 标签17 on a shown window while a large label workbook is written: events run
// at every fixed point as before, the label holds the latest count and colour there, and it is
// painted at most about 30 times a second.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "app/ProgressLabel.h"
#include "exam/ClassLabel.h"
#include "support/ExamFixture.h"
#include "support/TempFolder.h"
#include "support/TestWindow.h"

namespace quarnel::test {
namespace {

using Clock = std::chrono::steady_clock;
constexpr const char* kExam = "期末";
constexpr int kRooms = 120;
constexpr int kClassSize = 30;
constexpr int kRed = 255;

// Records the moment, the caption and the colour of every paint of the label, and the colour
// the window held for it then.
class PaintLog : public QObject {
  public:
    explicit PaintLog(const MainWindow& window) : window_(window) {}
    struct Paint {
        Clock::time_point at;
        QString caption;
        int paintedColour = 0;
        int heldColour = 0;
    };
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            const auto* label = static_cast<QLabel*>(watched);
            const QColor c = label->palette().color(QPalette::WindowText);
            paints.push_back({Clock::now(), label->text(),
                              c.red() | (c.green() << 8) | (c.blue() << 16),
                              window_.ProgressColour()});
        }
        return false;
    }
    std::vector<Paint> paints;

  private:
    const MainWindow& window_;
};

// Room r holds class r, one class of 30 per room, grades of 20 classes.
void SeedRooms(const std::filesystem::path& folder) {
    std::vector<Student> roster;
    std::vector<PlannedRoom> rooms;
    std::string placed;
    for (int r = 0; r < kRooms; ++r) {
        const std::string room = "第" + std::to_string(r + 1) + "考场";
        const std::string label = ClassLabel(1 + r / 20, std::to_string(1 + r % 20));
        for (Student s : MakeClass(1 + r / 20, 1 + r % 20, kClassSize)) {
            s.room = room;
            roster.push_back(s);
        }
        rooms.push_back({label + ",", "甲,乙,", ""});
        placed += label + ",";
    }
    SeedExam(folder, kExam, roster);
    PlanRooms(folder, kExam, rooms, placed);
}

TEST(ProgressPaintTest, LargeLabelWorkbookPaintsTheCaptionAtMostAboutThirtyTimesASecond) {
    TempFolder files;
    TestWindow window;
    SeedRooms(window.programFolder());
    MainWindow& w = window.Start();
    w.show();
    QCoreApplication::processEvents();
    w.SetProgressColour(kRed);

    PaintLog log(w);
    w.标签17->installEventFilter(&log);
    QStringList captions;
    std::vector<int> colours;
    window.desktop.onPumpEvents = [&] {
        captions << w.标签17->text();
        colours.push_back(w.ProgressColour());
        QCoreApplication::processEvents();
        // Rooms as slow as a loaded machine's, so that several paints fall among them.
        if (!w.标签17->text().isEmpty()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    };
    window.desktop.yesNoAnswers.push_back(true);  // the checks before printing warn: go on
    window.desktop.fileAnswers.push_back(Q((files.path() / "标签.xls").string()));
    const Clock::time_point started = Clock::now();
    window.Click(w.按钮2);
    const Clock::time_point ended = Clock::now();
    w.标签17->removeEventFilter(&log);

    ASSERT_EQ(window.desktop.messages, QStringList{QStringLiteral("导出完毕")});
    // Events still run at every fixed point: 2R - 3 added sheets, then one per room, where the
    // label shows the previous room's last count and the colour toggled once per room.
    const int added = 2 * kRooms - 3;
    ASSERT_EQ(captions.size(), added + kRooms);
    for (int r = 2; r <= kRooms; ++r) {
        EXPECT_EQ(captions[added + r - 1],
                  Q("第" + std::to_string(r - 1) + "考场" + std::to_string(kClassSize)));
        EXPECT_NE(colours[added + r - 1], colours[added + r - 2]) << r;
    }

    // Paints at most one per interval (a little slack for the paint following its fixed point).
    const std::vector<PaintLog::Paint>& paints = log.paints;
    ASSERT_FALSE(paints.empty());
    const auto interval = ProgressLabel::kPaintInterval;
    const auto allowed = 2 + (ended - started) / interval;
    EXPECT_LE(static_cast<long>(paints.size()), static_cast<long>(allowed));
    int tooSoon = 0;
    for (std::size_t i = 1; i < paints.size(); ++i) {
        tooSoon += paints[i].at - paints[i - 1].at < interval * 3 / 4;
    }
    EXPECT_EQ(tooSoon, 0);
    // Every paint shows the colour the window held then.
    for (const PaintLog::Paint& paint : paints) {
        EXPECT_EQ(paint.paintedColour, paint.heldColour) << paint.caption.toStdString();
    }
    // The last paint showed a running count.
    if (paints.size() > 1) {
        EXPECT_TRUE(paints.back().caption.startsWith(QStringLiteral("第")));
    }
}

}  // namespace
}  // namespace quarnel::test
