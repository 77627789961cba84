// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ColumnMappingDialog.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include "app/Controls.h"
#include "app/FormBuilding.h"
#include "app/MainWindow.h"
#include "roster/PastedCellCleaning.h"

namespace quarnel {
namespace {

constexpr RosterField kFields[ColumnMappingDialog::kShownFields] = {
    RosterField::Name, RosterField::Class, RosterField::Grade, RosterField::ExamNumber,
    RosterField::Seat};
const char* const kBoxNames[ColumnMappingDialog::kShownFields] = {
    "nameColumnBox", "classColumnBox", "gradeColumnBox", "examNumberColumnBox", "seatColumnBox"};
const char* const kLabelNames[ColumnMappingDialog::kShownFields] = {
    "nameColumnCaption", "classColumnCaption", "gradeColumnCaption", "examNumberColumnCaption",
    "seatColumnCaption"};
const char* const kNone = "(无)";
const char* const kColumns[] = {"姓名", "班级", "考号", "座号"};
constexpr int kPreviewRows = 8;

QTableWidgetItem* Cell(const std::string& text) {
    auto* item = new QTableWidgetItem(Qs(text));
    item->setFlags(Qt::ItemIsEnabled);
    return item;
}

}  // namespace

ColumnMappingDialog::ColumnMappingDialog(MainWindow& window_, std::vector<XlsSheetValues> sheets,
                                         const RosterImportChoices& initial,
                                         const std::string& problem)
    : QDialog(&window_), window(window_), sheets_(std::move(sheets)) {
    setObjectName(QStringLiteral("ColumnMappingDialog"));
    setWindowTitle(QStringLiteral("选择名册的列"));
    setFixedSize(440, 396);
    BuildControls();
    // The header row: the chosen one, else the first the names found, else row 1.
    int row = initial.columns.headerRow;
    if (row == 0 && !sheets_.empty()) {
        row = FindRosterColumns(RosterGrid(sheets_.front()), initial.columns).headerRow + 1;
    }
    headerRowBox->setCurrentIndex(std::clamp(row, 1, kHeaderRowsLookedAt) - 1);
    listClassBox->setText(Qs(initial.className));
    FillHeaders(initial);
    WireEvents();
    UpdatePreview();
    if (!problem.empty()) previewStatus->setText(Qs(problem));
}

void ColumnMappingDialog::BuildControls() {
    headerRowCaption =
        PlaceControl<QLabel>(this, "headerRowCaption", "表头所在行:", {12, 12, 88, 24});
    headerRowBox = PlaceControl<QComboBox>(this, "headerRowBox", "", {104, 14, 64, 20});
    for (int r = 1; r <= kHeaderRowsLookedAt; ++r) headerRowBox->addItem(QString::number(r));
    for (std::size_t i = 0; i < kShownFields; ++i) {
        const int x = 12 + static_cast<int>(i % 2) * 212;
        const int y = 44 + static_cast<int>(i / 2) * 28;
        fieldLabels[i] = PlaceControl<QLabel>(this, kLabelNames[i],
                                              (std::string(FieldWord(kFields[i])) + ":").c_str(),
                                              {x, y, 40, 24});
        fieldBoxes[i] = PlaceControl<QComboBox>(this, kBoxNames[i], "", {x + 44, y + 2, 160, 20});
    }
    listClassCaption =
        PlaceControl<QLabel>(this, "listClassCaption", "名单的班级:", {224, 100, 76, 24});
    listClassBox = PlaceControl<QLineEdit>(this, "listClassBox", "", {300, 102, 128, 20});
    listClassBox->setPlaceholderText(QStringLiteral("如高一(3)班"));
    previewTable = PlaceControl<QTableWidget>(this, "previewTable", "", {12, 132, 416, 180});
    previewTable->setColumnCount(static_cast<int>(std::size(kColumns)));
    for (int i = 0; i < previewTable->columnCount(); ++i) {
        previewTable->setHorizontalHeaderItem(i,
                                              new QTableWidgetItem(QString::fromUtf8(kColumns[i])));
        previewTable->setColumnWidth(i, 98);
    }
    previewTable->verticalHeader()->setVisible(false);
    previewTable->setSelectionMode(QAbstractItemView::NoSelection);
    previewStatus = PlaceControl<QLabel>(this, "previewStatus", "", {12, 316, 416, 36});
    previewStatus->setWordWrap(true);
    importButton = PlaceControl<QPushButton>(this, "importButton", "确定", {256, 356, 80, 28});
    cancelButton = PlaceControl<QPushButton>(this, "cancelButton", "取消", {348, 356, 80, 28});
}

void ColumnMappingDialog::WireEvents() {
    connect(headerRowBox, &QComboBox::currentIndexChanged, this, [this] {
        FillHeaders(Choices());
        UpdatePreview();
    });
    for (QComboBox* box : fieldBoxes) {
        connect(box, &QComboBox::currentIndexChanged, this, [this] { UpdatePreview(); });
    }
    connect(listClassBox, &QLineEdit::textChanged, this, [this] { UpdatePreview(); });
    connect(importButton, &QPushButton::clicked, this, [this] { accept(); });
    connect(cancelButton, &QPushButton::clicked, this, [this] { reject(); });
}

void ColumnMappingDialog::FillHeaders(const RosterImportChoices& chosen) {
    filling_ = true;
    const int row = headerRowBox->currentIndex();
    ColumnChoices atRow = chosen.columns;
    atRow.headerRow = row + 1;
    const RosterColumns found =
        sheets_.empty() ? RosterColumns{} : FindRosterColumns(RosterGrid(sheets_.front()), atRow);
    std::vector<QString> headers;
    if (!sheets_.empty()) {
        for (const XlsCellValue& cell : RosterGrid(sheets_.front()).Row(row)) {
            const std::string_view text = TrimCell(cell.text);
            if (!text.empty()) headers.push_back(Qs(std::string(text)));
        }
    }
    for (std::size_t i = 0; i < kShownFields; ++i) {
        QComboBox* box = fieldBoxes[i];
        box->clear();
        box->addItem(QString::fromUtf8(kNone));
        for (const QString& header : headers) box->addItem(header);
        const int col = found.Of(kFields[i]);
        if (col >= 0) {
            const std::string header(TrimCell(RosterGrid(sheets_.front()).Text(row, col)));
            box->setCurrentIndex(std::max(0, box->findText(Qs(header))));
        }
    }
    filling_ = false;
}

RosterImportChoices ColumnMappingDialog::Choices() const {
    RosterImportChoices choices;
    choices.columns.headerRow = headerRowBox->currentIndex() + 1;
    for (std::size_t i = 0; i < kShownFields; ++i) {
        if (fieldBoxes[i]->currentIndex() > 0) {
            choices.columns.headers.emplace_back(kFields[i],
                                                 fieldBoxes[i]->currentText().toStdString());
        }
    }
    choices.className = listClassBox->text().trimmed().toStdString();
    return choices;
}

void ColumnMappingDialog::UpdatePreview() {
    if (filling_) return;
    previewTable->setRowCount(0);
    const RowsRead rows = ReadSchoolRows(sheets_, Choices(), window.CurrentExam().Classes());
    if (!rows.error.empty()) {
        previewStatus->setText(Qs(rows.error));
        return;
    }
    const int shown = std::min<int>(kPreviewRows, static_cast<int>(rows.records.size()));
    previewTable->setRowCount(shown);
    for (int r = 0; r < shown; ++r) {
        const RosterRecord& record = rows.records[static_cast<std::size_t>(r)];
        const std::string texts[] = {record.name, record.classLabel, record.examNumber,
                                     record.seat};
        for (int c = 0; c < 4; ++c) previewTable->setItem(r, c, Cell(texts[c]));
    }
    previewStatus->setText(Qs("共" + std::to_string(rows.records.size()) + "名学生"));
}

}  // namespace quarnel
