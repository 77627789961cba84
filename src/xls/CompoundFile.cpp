// SPDX-License-Identifier: GPL-3.0-or-later
#include "xls/CompoundFile.h"

#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-output-memory.h>
#include <gsf/gsf-output-stdio.h>
#include <gsf/gsf-output.h>
#include <unistd.h>

#include <cstdio>

namespace quarnel {

namespace {

// Writes the compound file into sink and closes both; false if libgsf or fill fails.
bool WriteCompoundFile(GsfOutput* sink, const std::function<bool(CompoundStream&)>& fill) {
    GsfOutfile* ole = gsf_outfile_msole_new(sink);
    bool written = false;
    if (ole != nullptr) {
        GsfOutput* stream = gsf_outfile_new_child(ole, "Workbook", FALSE);
        if (stream != nullptr) {
            CompoundStream filled(stream);
            written = fill(filled);
            written = gsf_output_close(stream) && written;
            g_object_unref(stream);
        }
        written = gsf_output_close(GSF_OUTPUT(ole)) && written;
        g_object_unref(ole);
    }
    // Closing the compound file closed its sink as well.
    if (!gsf_output_is_closed(sink)) written = gsf_output_close(sink) && written;
    return written;
}

}  // namespace

bool CompoundStream::Append(std::string_view bytes) {
    return gsf_output_write(stream_, bytes.size(), reinterpret_cast<const guint8*>(bytes.data()));
}

bool CompoundStream::Overwrite(std::size_t offset, std::string_view bytes) {
    // A big-block stream lies in the file in one piece, so libgsf writes over it in place.
    return gsf_output_seek(stream_, static_cast<gsf_off_t>(offset), G_SEEK_SET) && Append(bytes) &&
           gsf_output_seek(stream_, 0, G_SEEK_END);
}

bool WriteCompoundFileWithWorkbook(int fd, const std::function<bool(CompoundStream&)>& fill) {
    // A descriptor of its own, which closing the stream closes; the caller's stays open.
    const int own = ::dup(fd);
    FILE* file = own < 0 ? nullptr : ::fdopen(own, "wb");
    if (file == nullptr) {
        if (own >= 0) ::close(own);
        return false;
    }
    // libgsf writes the stream in 512-byte sectors: buffered in large writes instead.
    constexpr std::size_t kWriteBuffer = std::size_t{1} << 20;
    std::setvbuf(file, nullptr, _IOFBF, kWriteBuffer);
    GsfOutput* sink = gsf_output_stdio_new_FILE("Workbook", file, FALSE);
    if (sink == nullptr) {
        std::fclose(file);
        return false;
    }
    const bool written = WriteCompoundFile(sink, fill);
    g_object_unref(sink);  // closed, so the FILE is closed too
    return written;
}

std::optional<std::string> CompoundFileWithWorkbook(std::string_view workbookStream) {
    GsfOutput* memory = gsf_output_memory_new();
    std::optional<std::string> bytes;
    if (WriteCompoundFile(memory, [workbookStream](CompoundStream& stream) {
            return stream.Append(workbookStream);
        })) {
        const guint8* data = gsf_output_memory_get_bytes(GSF_OUTPUT_MEMORY(memory));
        bytes.emplace(reinterpret_cast<const char*>(data),
                      static_cast<std::size_t>(gsf_output_size(memory)));
    }
    g_object_unref(memory);
    return bytes;
}

}  // namespace quarnel
