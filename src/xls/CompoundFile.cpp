#include "xls/CompoundFile.h"

#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-output-memory.h>
#include <gsf/gsf-output.h>

#include <algorithm>

namespace quarnel {

bool WriteCompoundFileWithWorkbook(std::span<const std::string_view> workbookPieces,
                                   const std::function<bool(std::string_view)>& write) {
    GsfOutput* memory = gsf_output_memory_new();
    GsfOutfile* ole = gsf_outfile_msole_new(memory);
    bool written = false;
    if (ole != nullptr) {
        GsfOutput* stream = gsf_outfile_new_child(ole, "Workbook", FALSE);
        if (stream != nullptr) {
            written = std::all_of(
                workbookPieces.begin(), workbookPieces.end(), [stream](std::string_view piece) {
                    return gsf_output_write(stream, piece.size(),
                                            reinterpret_cast<const guint8*>(piece.data()));
                });
            written = gsf_output_close(stream) && written;
            g_object_unref(stream);
        }
        written = gsf_output_close(GSF_OUTPUT(ole)) && written;
        g_object_unref(ole);
    }
    if (written) {
        const guint8* data = gsf_output_memory_get_bytes(GSF_OUTPUT_MEMORY(memory));
        written = write({reinterpret_cast<const char*>(data),
                         static_cast<std::size_t>(gsf_output_size(memory))});
    }
    // Closing the compound file closed its sink as well.
    if (!gsf_output_is_closed(memory)) gsf_output_close(memory);
    g_object_unref(memory);
    return written;
}

std::optional<std::string> CompoundFileWithWorkbook(std::string_view workbookStream) {
    std::optional<std::string> bytes;
    const std::string_view whole[] = {workbookStream};
    WriteCompoundFileWithWorkbook(whole, [&bytes](std::string_view built) {
        bytes.emplace(built);
        return true;
    });
    return bytes;
}

}  // namespace quarnel
