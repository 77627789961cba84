// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/PdfFile.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "base/WholeFile.h"
#include "print/TextSetter.h"

namespace quarnel {
namespace {

constexpr double kDash[] = {3, 2};

struct SurfaceRelease {
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
struct ContextRelease {
    void operator()(cairo_t* cairo) const { cairo_destroy(cairo); }
};

cairo_status_t WriteToFile(void* closure, const unsigned char* data, unsigned int length) {
    auto* file = static_cast<WholeFileWriter*>(closure);
    const bool written = file->Write({reinterpret_cast<const char*>(data), length});
    return written ? CAIRO_STATUS_SUCCESS : CAIRO_STATUS_WRITE_ERROR;
}

void SetStroke(cairo_t* cairo, double width, bool dashed) {
    cairo_set_line_width(cairo, width);
    cairo_set_dash(cairo, kDash, dashed ? 2 : 0, 0);
}

// The lines and frames of a page stroked together, one stroke per width and dash: cairo's cost is
// per stroke, and a page of labels or desks has hundreds of frames.
void StrokeLines(cairo_t* cairo, const Page& page) {
    std::map<std::pair<double, bool>, std::vector<const PageLine*>> lines;
    for (const PageLine& line : page.lines) lines[{line.width, line.dashed}].push_back(&line);
    for (const auto& [stroke, group] : lines) {
        for (const PageLine* line : group) {
            cairo_move_to(cairo, line->x1, line->y1);
            cairo_line_to(cairo, line->x2, line->y2);
        }
        SetStroke(cairo, stroke.first, stroke.second);
        cairo_stroke(cairo);
    }
    std::map<std::pair<double, bool>, std::vector<const PageFrame*>> frames;
    for (const PageFrame& frame : page.frames)
        frames[{frame.width, frame.dashed}].push_back(&frame);
    for (const auto& [stroke, group] : frames) {
        for (const PageFrame* frame : group) {
            const PageBox& box = frame->box;
            cairo_rectangle(cairo, box.left, box.top, box.width, box.height);
        }
        SetStroke(cairo, stroke.first, stroke.second);
        cairo_stroke(cairo);
    }
}

void DrawPage(cairo_t* cairo, TextSetter& texts, const Page& page) {
    cairo_set_source_rgb(cairo, 0, 0, 0);
    StrokeLines(cairo, page);
    for (const PageText& text : page.texts) texts.Place(text);
    texts.ShowPlaced();
}

}  // namespace

WriteResult WritePdfFile(const PageDocument& document, const std::filesystem::path& target,
                         const PagesDrawn& pagesDrawn) {
    if (document.pages.empty()) return WriteResult::Failed(0);
    WholeFileWriter file(target);
    const Page& first = document.pages.front();
    const std::unique_ptr<cairo_surface_t, SurfaceRelease> surface(
        cairo_pdf_surface_create_for_stream(&WriteToFile, &file, first.width, first.height));
    cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_TITLE, document.title.c_str());
    cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_CREATOR, "Quarnel");
    {
        const std::unique_ptr<cairo_t, ContextRelease> cairo(cairo_create(surface.get()));
        TextSetter texts(cairo.get());
        std::size_t drawn = 0;
        for (const Page& page : document.pages) {
            cairo_pdf_surface_set_size(surface.get(), page.width, page.height);
            DrawPage(cairo.get(), texts, page);
            cairo_show_page(cairo.get());
            if (cairo_status(cairo.get()) != CAIRO_STATUS_SUCCESS) return file.Abandon();
            if (pagesDrawn) pagesDrawn(++drawn);
        }
    }
    cairo_surface_finish(surface.get());
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) return file.Abandon();
    return file.Commit();
}

}  // namespace quarnel
