// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Ownership of libgsf objects, and the lookup of a container's member by name.
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input.h>

#include <cstring>
#include <memory>
#include <string_view>

namespace quarnel {

struct GObjectUnref {
    void operator()(void* object) const { g_object_unref(object); }
};
template <typename T>
using GsfPtr = std::unique_ptr<T, GObjectUnref>;

// The child named name, compared without regard to ASCII case as compound-file directories and
// Office packages compare their names; null when there is none.
inline GsfPtr<GsfInput> ChildByName(GsfInfile* storage, std::string_view name) {
    const int count = gsf_infile_num_children(storage);
    for (int i = 0; i < count; ++i) {
        const char* child = gsf_infile_name_by_index(storage, i);
        if (child != nullptr && std::strlen(child) == name.size() &&
            g_ascii_strncasecmp(child, name.data(), name.size()) == 0) {
            return GsfPtr<GsfInput>(gsf_infile_child_by_index(storage, i));
        }
    }
    return nullptr;
}

}  // namespace quarnel
