// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ExamNumbersDialog.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTableWidget>

#include "app/Controls.h"
#include "app/FormBuilding.h"
#include "app/MainWindow.h"
#include "base/TextNumber.h"

namespace quarnel {
namespace {

const char* const kColumns[] = {"班级", "姓名", "考场", "考号"};
constexpr int kColumnWidths[] = {96, 80, 80, 96};
// The preview shows the first students; the summary line counts them all.
constexpr std::size_t kPreviewRows = 200;

QTableWidgetItem* Cell(const std::string& text) {
    auto* item = new QTableWidgetItem(Qs(text));
    item->setFlags(Qt::ItemIsEnabled);
    return item;
}

}  // namespace

ExamNumbersDialog::ExamNumbersDialog(MainWindow& window_) : QDialog(&window_), window(window_) {
    setObjectName(QStringLiteral("ExamNumbersDialog"));
    setWindowTitle(QStringLiteral("生成考号"));
    setFixedSize(400, 396);
    BuildControls();
    WireEvents();
}

void ExamNumbersDialog::BuildControls() {
    patternCaption = PlaceControl<QLabel>(this, "patternCaption", "考号格式:", {12, 12, 64, 24});
    patternBox = PlaceControl<QLineEdit>(this, "patternBox", "", {80, 14, 200, 20});
    // The pattern and year the exam's numbers were written with last, else the default.
    const std::optional<StoredNumbering> stored = ReadStoredNumbering(window.CurrentExam());
    patternBox->setText(Qs(stored ? stored->pattern : std::string(kDefaultExamNumberPattern)));
    yearCaption = PlaceControl<QLabel>(this, "yearCaption", "年份:", {292, 12, 40, 24});
    yearBox = PlaceControl<QLineEdit>(this, "yearBox", "", {332, 14, 56, 20});
    yearBox->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,4}")), this));
    yearBox->setPlaceholderText(QStringLiteral("按考试名称"));
    if (stored) yearBox->setText(QString::number(stored->year).rightJustified(2, u'0'));
    tokensNote =
        PlaceControl<QLabel>(this, "tokensNote",
                             "可用: {年2} {年级1} {年级2} {班级2} {考场2} {考场3} {座号2} {座号3} "
                             "{班级座号}",
                             {12, 40, 376, 36});
    tokensNote->setWordWrap(true);
    replaceExistingBox =
        PlaceControl<QCheckBox>(this, "replaceExistingBox", "替换已有考号", {12, 78, 160, 24});
    previewTable = PlaceControl<QTableWidget>(this, "previewTable", "", {12, 106, 376, 208});
    previewTable->setColumnCount(static_cast<int>(std::size(kColumns)));
    for (int i = 0; i < previewTable->columnCount(); ++i) {
        previewTable->setHorizontalHeaderItem(i,
                                              new QTableWidgetItem(QString::fromUtf8(kColumns[i])));
        previewTable->setColumnWidth(i, kColumnWidths[i]);
    }
    previewTable->verticalHeader()->setVisible(false);
    previewTable->setSelectionMode(QAbstractItemView::NoSelection);
    previewSummary = PlaceControl<QLabel>(this, "previewSummary", "", {12, 318, 376, 24});
    previewButton = PlaceControl<QPushButton>(this, "previewButton", "预览", {12, 356, 80, 28});
    applyButton = PlaceControl<QPushButton>(this, "applyButton", "确定", {216, 356, 80, 28});
    cancelButton = PlaceControl<QPushButton>(this, "cancelButton", "取消", {308, 356, 80, 28});
}

void ExamNumbersDialog::WireEvents() {
    connect(previewButton, &QPushButton::clicked, this, [this] { Preview(); });
    connect(applyButton, &QPushButton::clicked, this, [this] { Apply(); });
    connect(cancelButton, &QPushButton::clicked, this, [this] { reject(); });
    // A changed choice: the preview no longer shows what 确定 writes.
    const auto forget = [this] {
        previewTable->setRowCount(0);
        previewSummary->clear();
    };
    connect(patternBox, &QLineEdit::textChanged, this, forget);
    connect(yearBox, &QLineEdit::textChanged, this, forget);
    connect(replaceExistingBox, &QCheckBox::toggled, this, forget);
}

void ExamNumbersDialog::Tell(std::string_view text) {
    if (!text.empty()) window.desktop.ShowMessage(this, Qs(text));
}

std::optional<ExamNumbersRequest> ExamNumbersDialog::Request() {
    ExamNumbersRequest request;
    request.pattern = patternBox->text().trimmed().toStdString();
    request.replaceAll = replaceExistingBox->isChecked();
    const std::string year = yearBox->text().toStdString();
    if (!year.empty()) {
        if (year.size() != 2 && year.size() != 4) {
            Tell("年份应写作26或2026!");
            return std::nullopt;
        }
        request.year = static_cast<int>(TextToInteger(year));
    }
    return request;
}

void ExamNumbersDialog::Preview() {
    const std::optional<ExamNumbersRequest> request = Request();
    if (!request) return;
    const ExamNumbersPlan plan =
        PlanExamNumbers(window.CurrentExam(), *request, window.desktop.Today());
    previewTable->setRowCount(0);
    previewSummary->clear();
    if (!plan.outcome.ok) {
        Tell(plan.outcome.message);
        return;
    }
    const std::size_t rows = std::min(plan.students.size(), kPreviewRows);
    previewTable->setRowCount(static_cast<int>(rows));
    for (std::size_t r = 0; r < rows; ++r) {
        const NumberedStudent& s = plan.students[r];
        const std::string number = s.kept ? s.number + "(原有)" : s.number;
        const std::string texts[] = {s.classLabel, s.name, s.room, number};
        for (int c = 0; c < 4; ++c) previewTable->setItem(static_cast<int>(r), c, Cell(texts[c]));
    }
    previewSummary->setText(Qs(plan.outcome.message));
}

void ExamNumbersDialog::Apply() {
    const std::optional<ExamNumbersRequest> request = Request();
    if (!request) return;
    const ExamNumbersPlan applied =
        ApplyExamNumbers(window.CurrentExam(), *request, window.desktop.Today());
    Tell(applied.outcome.message);
    if (applied.outcome.ok) accept();
}

}  // namespace quarnel
