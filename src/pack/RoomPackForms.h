// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The forms of the room pack, each adding its A4 pages, in room order, to the pages of the pack.
// Every page carries the exam's name. Rooms without classes have no per-room form.
#include <span>
#include <vector>

#include "base/PageLayout.h"
#include "pack/DeskGrid.h"
#include "pack/RoomPackData.h"

namespace quarnel {

// 考场分布表: one row per room (考场, 地点, 人数, the classes with their ranges, 起止考号,
// 监考老师), the heading repeated on every page.
void AddRoomList(const PackExam& exam, std::vector<Page>& pages);

// 门贴, landscape: the room name in very large type over the table of its classes.
void AddDoorLabels(const PackExam& exam, std::vector<Page>& pages);

// 座位表, landscape, a page per room: the desks of the room's grid with 讲台 at the front, each
// desk with its seat number and its students. Every room must fit its grid.
void AddSeatPlans(const PackExam& exam, const DeskGridChoice& grid, std::vector<Page>& pages);

// 签到表, portrait, per room and sitting: a row per student in seat order, the foot with 应到,
// 实到 and the invigilators' signatures.
void AddSignInSheets(const PackExam& exam, std::span<const Sitting> sittings,
                     std::vector<Page>& pages);

// 考场情况记录表, portrait, a page per room and sitting.
void AddRoomRecords(const PackExam& exam, std::span<const Sitting> sittings,
                    std::vector<Page>& pages);

// 袋贴, portrait, 3 x 3 labels a page, one per room and sitting.
void AddEnvelopeLabels(const PackExam& exam, std::span<const Sitting> sittings,
                       std::vector<Page>& pages);

// 桌贴, portrait, 3 x 10 labels a page, one per student in seat order; each room on pages of
// its own.
void AddDeskLabels(const PackExam& exam, std::vector<Page>& pages);

}  // namespace quarnel
