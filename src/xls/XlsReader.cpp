#include "xls/XlsReader.h"

#include <fcntl.h>
#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-memory.h>
#include <gsf/gsf-input.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <memory>
#include <optional>

#include "xls/XlsGlobals.h"
#include "xls/XlsSheetCells.h"

namespace quarnel {

namespace {

constexpr std::string_view kCompoundFileSignature = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";

struct GObjectUnref {
    void operator()(void* object) const { g_object_unref(object); }
};
template <typename T>
using GsfPtr = std::unique_ptr<T, GObjectUnref>;

XlsReadResult Outcome(OpenResult outcome) { return {outcome, {}}; }

bool SameNameIgnoringAsciiCase(const char* name, std::string_view wanted) {
    return name != nullptr && std::strlen(name) == wanted.size() &&
           g_ascii_strncasecmp(name, wanted.data(), wanted.size()) == 0;
}

// Directory names in a compound file compare without regard to case.
GsfPtr<GsfInput> ChildStream(GsfInfile* storage, std::string_view name) {
    const int count = gsf_infile_num_children(storage);
    for (int i = 0; i < count; ++i) {
        if (SameNameIgnoringAsciiCase(gsf_infile_name_by_index(storage, i), name)) {
            return GsfPtr<GsfInput>(gsf_infile_child_by_index(storage, i));
        }
    }
    return nullptr;
}

// The stream's bytes; false when its chain cannot be read. A stream can never be longer than
// the file holding it, so a damaged size field cannot make this allocate more than the input.
bool ReadStream(GsfInput* stream, std::size_t containerSize, std::string& bytes) {
    const gsf_off_t size = gsf_input_size(stream);
    if (size < 0 || static_cast<std::size_t>(size) > containerSize) return false;
    bytes.resize(static_cast<std::size_t>(size));
    return size == 0 ||
           gsf_input_read(stream, size, reinterpret_cast<guint8*>(bytes.data())) != nullptr;
}

// The whole file, or nullopt when it cannot be read.
std::optional<std::string> ReadRegularFile(int fd, off_t sizeHint) {
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(sizeHint));  // the file's own size, not a field in it
    std::array<char, 1 << 16> chunk;
    for (;;) {
        const ssize_t n = read(fd, chunk.data(), chunk.size());
        if (n == 0) return bytes;
        if (n < 0) {
            if (errno == EINTR) continue;
            return std::nullopt;
        }
        bytes.append(chunk.data(), static_cast<std::size_t>(n));
    }
}

}  // namespace

XlsReadResult ReadXlsWorkbookStream(std::string_view stream) {
    XlsGlobals globals;
    if (const OpenResult outcome = ReadXlsGlobals(stream, globals); outcome != OpenResult::Opened) {
        return Outcome(outcome);
    }
    XlsReadResult result{OpenResult::Opened, {}};
    std::size_t byteBudget = stream.size() - globals.size;
    for (XlsSheetEntry& entry : globals.worksheets) {
        XlsSheetValues sheet{std::move(entry.name), {}};
        if (ReadXlsSheetCells(stream, entry.offset, globals.sharedStrings, byteBudget,
                              sheet.cells) != OpenResult::Opened) {
            return Outcome(OpenResult::Damaged);
        }
        result.sheets.push_back(std::move(sheet));
    }
    return result;
}

XlsReadResult ReadXlsBytes(std::string_view bytes) {
    if (!bytes.starts_with(kCompoundFileSignature)) return Outcome(OpenResult::NotAWorkbook);
    GsfPtr<GsfInput> input(gsf_input_memory_new(reinterpret_cast<const guint8*>(bytes.data()),
                                                static_cast<gsf_off_t>(bytes.size()), FALSE));
    GError* error = nullptr;
    GsfPtr<GsfInfile> compound(gsf_infile_msole_new(input.get(), &error));
    if (error != nullptr) g_error_free(error);
    // It carries the compound-file signature, so a container that does not parse is damaged.
    if (!compound) return Outcome(OpenResult::Damaged);
    if (GsfPtr<GsfInput> workbook = ChildStream(compound.get(), "Workbook")) {
        std::string stream;
        if (!ReadStream(workbook.get(), bytes.size(), stream)) {
            return Outcome(OpenResult::Damaged);
        }
        return ReadXlsWorkbookStream(stream);
    }
    if (ChildStream(compound.get(), "Book")) return Outcome(OpenResult::OldFormat);
    return Outcome(OpenResult::NotAWorkbook);
}

XlsReadResult ReadXlsFile(const std::filesystem::path& path) {
    // O_NONBLOCK so that opening a FIFO cannot wait for a writer; only regular files are read.
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return Outcome(errno == ENOENT ? OpenResult::NoSuchFile : OpenResult::Unreadable);
    }
    struct stat info;
    std::optional<std::string> bytes;
    if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) bytes = ReadRegularFile(fd, info.st_size);
    close(fd);
    if (!bytes) return Outcome(OpenResult::Unreadable);
    return ReadXlsBytes(*bytes);
}

}  // namespace quarnel
