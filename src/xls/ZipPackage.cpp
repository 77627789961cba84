// SPDX-License-Identifier: GPL-3.0-or-later
#include "xls/ZipPackage.h"

#include <gsf/gsf-infile-zip.h>
#include <gsf/gsf-input-memory.h>

namespace quarnel {

ZipPackage::ZipPackage(std::string_view bytes)
    : bytes_(bytes),
      input_(gsf_input_memory_new(reinterpret_cast<const guint8*>(bytes.data()),
                                  static_cast<gsf_off_t>(bytes.size()), FALSE)) {
    GError* error = nullptr;
    zip_.reset(gsf_infile_zip_new(input_.get(), &error));
    if (error != nullptr) g_error_free(error);
}

namespace {

// Every member of a GsfInfileZip is an infile; only folders have children (files report -1).
bool IsFolder(GsfInput* member) {
    return GSF_IS_INFILE(member) && gsf_infile_num_children(GSF_INFILE(member)) >= 0;
}

}  // namespace

GsfPtr<GsfInput> ZipPackage::Member(std::string_view path) const {
    if (!zip_) return nullptr;
    if (path.starts_with('/')) path.remove_prefix(1);
    GsfPtr<GsfInput> heldFolder;  // keeps the folder being searched alive
    GsfInfile* folder = zip_.get();
    for (;;) {
        const std::size_t slash = path.find('/');
        GsfPtr<GsfInput> child = ChildByName(folder, path.substr(0, slash));
        if (!child) return nullptr;
        if (slash == std::string_view::npos)
            return IsFolder(child.get()) ? nullptr : std::move(child);
        if (!IsFolder(child.get())) return nullptr;
        heldFolder = std::move(child);
        folder = GSF_INFILE(heldFolder.get());
        path.remove_prefix(slash + 1);
    }
}

bool ZipPackage::SmallMember(std::string_view path, std::size_t maxBytes,
                             std::string& bytes) const {
    const GsfPtr<GsfInput> member = Member(path);
    if (!member) return false;
    const gsf_off_t size = gsf_input_size(member.get());
    if (size < 0 || static_cast<std::size_t>(size) > maxBytes) return false;
    bytes.resize(static_cast<std::size_t>(size));
    return size == 0 ||
           gsf_input_read(member.get(), size, reinterpret_cast<guint8*>(bytes.data())) != nullptr;
}

bool StartsAsZip(std::string_view bytes) { return bytes.starts_with("PK\x03\x04"); }

}  // namespace quarnel
