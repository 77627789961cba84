// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The lines the per-sitting forms share: the room, its location and the sitting's subject, date
// and time, each filled in or left blank to be written by hand.
#include <string>

#include "pack/RoomPackData.h"

namespace quarnel::forms {

// "考场: 第n考场    地点: …"
std::string RoomLine(const PackRoom& room);
// "科目: …    日期: …    时间: …"
std::string SittingLine(const Sitting& sitting, const PackRoom& room);
// The invigilators' names separated by 、.
std::string NamesOf(const std::vector<std::string>& names);

}  // namespace quarnel::forms
