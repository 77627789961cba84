// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's form: every control under its name, with its kind, caption, geometry,
// colour and initial state, and the digit-only and read-only boxes.
#include <gtest/gtest.h>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "support/FormCheck.h"
#include "support/TestWindow.h"

namespace quarnel::test {
namespace {

// The form's row of a control and its text colour (invalid: the default colour).
struct ColouredControl {
    ControlRow control;
    QColor colour;
};

// A default-constructed QColor is invalid, and the form test takes that as a request to compare
// with the default text colour.
const QColor kDefault;
const QColor kBlue(0, 0, 255);
const QColor kRed(255, 0, 0);

// 标签17 covers x 104 to 361 and y 173 to 221, so it lies over 列表框2, 编辑框3 and part of their
// neighbours. That overlap is intended in the table: the label starts hidden and appears while a
// workbook is being written.
const ColouredControl kForm[] = {
    {"标签5", "QLabel", "考试名称:", {24, 10, 72, 24}, kDefault},
    {"编辑框1", "QLineEdit", "", {96, 8, 352, 32}, kDefault},
    {"标签16", "QLabel", "", {24, 49, 152, 24}, kBlue},
    {"按钮6", "QPushButton", "创建学生名册表", {200, 48, 120, 28}, kDefault},
    {"按钮1", "QPushButton", "导入名册...", {352, 48, 96, 28}, kDefault},
    {"标签1", "QLabel", "考场设置", {16, 90, 56, 24}, kDefault},
    {"选择框1", "QCheckBox", "锁定考场数", {88, 92, 96, 24}, kDefault},
    {"标签6", "QLabel", "所选班级:", {200, 90, 56, 24}, kBlue},
    {"标签15", "QLabel", "人数", {264, 90, 24, 24}, kBlue},
    {"编辑框2", "QLineEdit", "", {296, 92, 40, 20}, kRed},
    {"标签10", "QLabel", "已排", {344, 90, 24, 24}, kBlue},
    {"编辑框5", "QLineEdit", "", {376, 92, 40, 20}, kRed},
    {"标签11", "QLabel", "人", {424, 90, 24, 24}, kDefault},
    {"标签2", "QLabel", "考场数", {24, 116, 48, 24}, kDefault},
    {"组合框1", "QComboBox", "", {72, 118, 64, 20}, kDefault},
    {"标签3", "QLabel", "待选班级", {168, 116, 80, 24}, kDefault},
    {"标签13", "QLabel", "已设起止人数:", {264, 115, 104, 24}, kBlue},
    {"标签14", "QLabel", "", {368, 115, 80, 24}, kRed},
    {"标签12", "QLabel", "请设置起止人数:", {288, 141, 120, 24}, kDefault},
    {"列表框1", "QListWidget", "", {24, 146, 112, 200}, kDefault},
    {"列表框2", "QListWidget", "", {160, 146, 112, 200}, kDefault},
    {"标签7", "QLabel", "第", {288, 173, 24, 24}, kDefault},
    {"编辑框3", "QLineEdit", "", {312, 173, 32, 20}, kDefault},
    {"标签8", "QLabel", "至第", {352, 173, 24, 24}, kDefault},
    {"编辑框4", "QLineEdit", "", {384, 173, 32, 20}, kDefault},
    {"标签9", "QLabel", "人", {424, 173, 24, 24}, kDefault},
    {"标签17", "QLabel", "", {104, 173, 257, 48}, kRed},
    {"按钮3", "QPushButton", "添加", {296, 211, 72, 28}, kDefault},
    {"按钮4", "QPushButton", "清除", {384, 211, 64, 28}, kDefault},
    {"按钮9", "QPushButton", "打印考务材料", {296, 240, 152, 22}, kDefault},
    {"标签4", "QLabel", "考场考试班级", {296, 262, 80, 24}, kDefault},
    {"列表框3", "QListWidget", "", {296, 294, 152, 48}, kDefault},
    {"按钮5", "QPushButton", "监考设置", {24, 355, 80, 28}, kDefault},
    {"按钮7", "QPushButton", "导出名册", {127, 355, 80, 28}, kDefault},
    {"按钮2", "QPushButton", "生成标签", {230, 355, 80, 28}, kDefault},
    {"按钮8", "QPushButton", "自动编排", {333, 355, 80, 28}, kDefault},
    {"按钮10", "QPushButton", "生成考号", {380, 264, 68, 26}, kDefault},
    {"按钮11", "QPushButton", "监考安排", {384, 141, 64, 24}, kDefault},
    {"按钮12", "QPushButton", "名册", {416, 355, 36, 28}, kDefault},
};

// A line edit draws its text with the Text role and a label with WindowText, so the role depends
// on the kind of control. Rows of line edits marked kDefault are still compared with a label's
// WindowText, which relies on both roles having the same default colour in the palette.
QColor TextColourOf(const QWidget* w) {
    const bool editable = qobject_cast<const QLineEdit*>(w) != nullptr;
    return w->palette().color(QPalette::Active, editable ? QPalette::Text : QPalette::WindowText);
}

TEST(MainWindowForm, EveryControlHasItsNameKindCaptionGeometryAndColour) {
    TestWindow t;
    MainWindow window(t.desktop, t.programFolder());  // created, before the start-up steps
    EXPECT_EQ(window.windowTitle(), "Quarnel2.0");
    // Taken from a fresh label rather than written as a constant, so the test follows whatever
    // palette the platform style supplies.
    const QColor defaultText = QLabel().palette().color(QPalette::Active, QPalette::WindowText);
    for (const auto& [row, colour] : kForm) {
        SCOPED_TRACE(row.name);
        const auto* w = window.findChild<QWidget*>(Q(row.name));
        // Ends the whole test at the first missing control, so the rows after it are not checked
        // in that run.
        ASSERT_NE(w, nullptr);
        // className gives the most derived class that has its own meta-object, so replacing a
        // control with a Q_OBJECT subclass fails here.
        EXPECT_STREQ(w->metaObject()->className(), row.kind);
        EXPECT_EQ(CaptionOf(w), Q(row.caption));
        // Client coordinates of the window, whatever container holds the control.
        EXPECT_EQ(QRect(w->mapTo(&window, QPoint(0, 0)), w->size()), row.geometry);
        // A control that reaches past the window's edge would be cut off, and the fixed size
        // leaves the user no way to uncover it.
        EXPECT_TRUE(window.rect().contains(QRect(w->mapTo(&window, QPoint(0, 0)), w->size())));
        EXPECT_EQ(TextColourOf(w), colour.isValid() ? colour : defaultText);
    }
}

TEST(MainWindowForm, InitialStatesAndFixedSize) {
    TestWindow t;
    MainWindow window(t.desktop, t.programFolder());
    EXPECT_EQ(window.minimumSize(), window.maximumSize());  // not resizable
    // The window is never shown here, so isVisible would be false for every control. isVisibleTo
    // asks whether the label would appear once the window does.
    EXPECT_FALSE(window.标签17->isVisibleTo(&window));
    EXPECT_EQ(window.标签17->font().pixelSize(), 24);
    EXPECT_FALSE(window.组合框1->isEnabled());
    EXPECT_EQ(window.组合框1->count(), 0);
    // The ticked box and the disabled 组合框1 belong together as the locked state of the room count.
    EXPECT_TRUE(window.选择框1->isChecked());
    EXPECT_TRUE(window.编辑框2->isReadOnly());
    EXPECT_TRUE(window.编辑框5->isReadOnly());
    // The colour number holds red in its lowest byte, so 255 is pure red, the same colour as 标签17
    // has in kForm.
    EXPECT_EQ(window.ProgressColour(), 255);
    EXPECT_EQ(window.通用对话框1.mode, FileDialogState::Mode::Open);
    EXPECT_EQ(window.通用对话框1.filter, "*.xls|*.xls");
}

TEST(MainWindowForm, RangeBoxesAcceptDigitsOnly) {
    TestWindow t;
    MainWindow window(t.desktop, t.programFolder());
    for (QLineEdit* box : {window.编辑框3, window.编辑框4}) {
        // Keys are sent one at a time, and the letters, the dash and the space are each dropped
        // without clearing the digits already typed: 1, 2 and 3 remain.
        QTest::keyClicks(box, "1a2-b 3");
        EXPECT_EQ(box->text(), "123");
    }
    // This box is read-only, so even digits must leave it empty.
    QTest::keyClicks(window.编辑框2, "45");
    EXPECT_EQ(window.编辑框2->text(), "");
}

TEST(MainWindowForm, BusyGuardDisablesControlsAndRestoresTheirOwnStates) {
    TestWindow t;
    MainWindow window(t.desktop, t.programFolder());
    // Set explicitly so that the test has one control that was disabled before the guard, whatever
    // the initial state of the form.
    window.组合框1->setEnabled(false);  // locked room count
    {
        // The guard works by scope: creating it disables the controls, and the closing brace
        // destroys it and restores them.
        MainWindow::BusyGuard busy(window);
        EXPECT_FALSE(window.按钮2->isEnabled());
        EXPECT_FALSE(window.列表框1->isEnabled());
        // The progress label stays enabled, as it is the control that changes during the work.
        EXPECT_TRUE(window.标签17->isEnabled());
    }
    EXPECT_TRUE(window.按钮2->isEnabled());
    // Enabling everything at the end would unlock the room count as a side effect, so the guard
    // has to bring back the state each control had before.
    EXPECT_FALSE(window.组合框1->isEnabled());
    // isEnabledTo leaves the window's own state out, so this shows that the box itself, or a
    // container inside the window, is disabled.
    EXPECT_FALSE(window.组合框1->isEnabledTo(&window));
}

}  // namespace
}  // namespace quarnel::test
