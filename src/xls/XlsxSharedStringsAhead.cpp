// SPDX-License-Identifier: GPL-3.0-or-later
#include "xls/XlsxSharedStringsAhead.h"

#include <system_error>
#include <utility>

#include "xls/ReadLimits.h"
#include "xls/XlsxParts.h"

namespace quarnel {

XlsxSharedStringsAhead::XlsxSharedStringsAhead(std::string_view packageBytes, std::string path)
    : path_(std::move(path)) {
    if (!path_.empty()) package_.emplace(packageBytes);
    Begin();
}

XlsxSharedStringsAhead::XlsxSharedStringsAhead(std::string_view xml) : xml_(xml) { Begin(); }

void XlsxSharedStringsAhead::Begin() {
    // One string more than the reading keeps: the one that makes it refuse too many.
    blocks_.resize((kMaxSheetCells + 1) / kBlockStrings + 1);
    try {
        reading_ = std::jthread([this] { ReadAll(); });
    } catch (const std::system_error&) {
        ReadAll();  // without a thread to be had, the table is read before the sheets
    }
}

void XlsxSharedStringsAhead::ReadAll() {
    OpenResult outcome = OpenResult::Opened;
    const auto read = [&](XmlPartReader& xml) {
        return ReadXlsxSharedStrings(xml, [this](std::string text) { Add(std::move(text)); });
    };
    if (package_) {
        const GsfPtr<GsfInput> member = package_->Member(path_);
        if (member) {
            XmlPartReader xml(member.get());
            outcome = read(xml);
        } else {
            outcome = OpenResult::Damaged;
        }
    } else if (!xml_.empty()) {
        XmlPartReader xml(xml_);
        outcome = read(xml);
    }
    {
        const std::scoped_lock lock(mutex_);
        published_.store(added_, std::memory_order_release);
        outcome_ = outcome;
        ended_ = true;
    }
    changed_.notify_all();
}

void XlsxSharedStringsAhead::Add(std::string text) {
    std::unique_ptr<std::string[]>& block = blocks_[added_ / kBlockStrings];
    if (!block) block = std::make_unique<std::string[]>(kBlockStrings);
    block[added_ % kBlockStrings] = std::move(text);
    ++added_;
    if (added_ % kStringsPerHandOver == 0) {
        {
            const std::scoped_lock lock(mutex_);
            published_.store(added_, std::memory_order_release);
        }
        changed_.notify_all();
    }
}

const std::string* XlsxSharedStringsAhead::At(std::size_t index) {
    if (index >= published_.load(std::memory_order_acquire)) {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return ended_ || index < published_.load(); });
        if (index >= published_.load()) return nullptr;
    }
    return &blocks_[index / kBlockStrings][index % kBlockStrings];
}

OpenResult XlsxSharedStringsAhead::Outcome() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return ended_; });
    return outcome_;
}

}  // namespace quarnel
