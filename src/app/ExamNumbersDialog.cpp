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
    标签1 = PlaceControl<QLabel>(this, "标签1", "考号格式:", {12, 12, 64, 24});
    编辑框1 = PlaceControl<QLineEdit>(this, "编辑框1", "", {80, 14, 200, 20});
    // The pattern and year the exam's numbers were written with last, else the default.
    const std::optional<StoredNumbering> stored = ReadStoredNumbering(window.CurrentExam());
    编辑框1->setText(Qs(stored ? stored->pattern : std::string(kDefaultExamNumberPattern)));
    标签2 = PlaceControl<QLabel>(this, "标签2", "年份:", {292, 12, 40, 24});
    编辑框2 = PlaceControl<QLineEdit>(this, "编辑框2", "", {332, 14, 56, 20});
    编辑框2->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,4}")), this));
    编辑框2->setPlaceholderText(QStringLiteral("按考试名称"));
    if (stored) 编辑框2->setText(QString::number(stored->year).rightJustified(2, u'0'));
    标签3 =
        PlaceControl<QLabel>(this, "标签3",
                             "可用: {年2} {年级1} {年级2} {班级2} {考场2} {考场3} {座号2} {座号3} "
                             "{班级座号}",
                             {12, 40, 376, 36});
    标签3->setWordWrap(true);
    选择框1 = PlaceControl<QCheckBox>(this, "选择框1", "替换已有考号", {12, 78, 160, 24});
    表格1 = PlaceControl<QTableWidget>(this, "表格1", "", {12, 106, 376, 208});
    表格1->setColumnCount(static_cast<int>(std::size(kColumns)));
    for (int i = 0; i < 表格1->columnCount(); ++i) {
        表格1->setHorizontalHeaderItem(i, new QTableWidgetItem(QString::fromUtf8(kColumns[i])));
        表格1->setColumnWidth(i, kColumnWidths[i]);
    }
    表格1->verticalHeader()->setVisible(false);
    表格1->setSelectionMode(QAbstractItemView::NoSelection);
    标签4 = PlaceControl<QLabel>(this, "标签4", "", {12, 318, 376, 24});
    按钮1 = PlaceControl<QPushButton>(this, "按钮1", "预览", {12, 356, 80, 28});
    按钮2 = PlaceControl<QPushButton>(this, "按钮2", "确定", {216, 356, 80, 28});
    按钮3 = PlaceControl<QPushButton>(this, "按钮3", "取消", {308, 356, 80, 28});
}

void ExamNumbersDialog::WireEvents() {
    connect(按钮1, &QPushButton::clicked, this, [this] { Preview(); });
    connect(按钮2, &QPushButton::clicked, this, [this] { Apply(); });
    connect(按钮3, &QPushButton::clicked, this, [this] { reject(); });
    // A changed choice: the preview no longer shows what 确定 writes.
    const auto forget = [this] {
        表格1->setRowCount(0);
        标签4->clear();
    };
    connect(编辑框1, &QLineEdit::textChanged, this, forget);
    connect(编辑框2, &QLineEdit::textChanged, this, forget);
    connect(选择框1, &QCheckBox::toggled, this, forget);
}

void ExamNumbersDialog::Tell(std::string_view text) {
    if (!text.empty()) window.desktop.ShowMessage(this, Qs(text));
}

std::optional<ExamNumbersRequest> ExamNumbersDialog::Request() {
    ExamNumbersRequest request;
    request.pattern = 编辑框1->text().trimmed().toStdString();
    request.replaceAll = 选择框1->isChecked();
    const std::string year = 编辑框2->text().toStdString();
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
    表格1->setRowCount(0);
    标签4->clear();
    if (!plan.outcome.ok) {
        Tell(plan.outcome.message);
        return;
    }
    const std::size_t rows = std::min(plan.students.size(), kPreviewRows);
    表格1->setRowCount(static_cast<int>(rows));
    for (std::size_t r = 0; r < rows; ++r) {
        const NumberedStudent& s = plan.students[r];
        const std::string number = s.kept ? s.number + "(原有)" : s.number;
        const std::string texts[] = {s.classLabel, s.name, s.room, number};
        for (int c = 0; c < 4; ++c) 表格1->setItem(static_cast<int>(r), c, Cell(texts[c]));
    }
    标签4->setText(Qs(plan.outcome.message));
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
