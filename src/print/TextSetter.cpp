// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/TextSetter.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace quarnel {
namespace {

// The size texts are shaped at before they are scaled to their own.
constexpr double kReferenceSize = 10;
// The shaped texts kept for texts met again; past it they are dropped and shaped anew when met.
constexpr std::size_t kShapedKept = 1 << 16;
// Sizes are set in hundredths of a point, rounded down, so that a fitted text stays inside its
// box and the texts of a page share few sizes.
constexpr double kSizeSteps = 100;

double Points(int pangoUnits) { return static_cast<double>(pangoUnits) / PANGO_SCALE; }

PangoFontDescription* FontOfWeight(PangoWeight weight) {
    PangoFontDescription* font = pango_font_description_new();
    pango_font_description_set_family(font, kPrintFontFamily);
    pango_font_description_set_absolute_size(font, kReferenceSize * PANGO_SCALE);
    pango_font_description_set_weight(font, weight);
    return font;
}

PangoAlignment AlignmentOf(TextAlign align) {
    switch (align) {
        case TextAlign::Left:
            return PANGO_ALIGN_LEFT;
        case TextAlign::Right:
            return PANGO_ALIGN_RIGHT;
        case TextAlign::Centre:
            break;
    }
    return PANGO_ALIGN_CENTER;
}

// A glyph that draws nothing, or one the font lacks (pango would draw a box with its code).
bool DrawsNothing(PangoGlyph glyph) {
    return glyph == PANGO_GLYPH_EMPTY || (glyph & PANGO_GLYPH_UNKNOWN_FLAG) != 0;
}

struct LayoutRelease {
    void operator()(PangoLayout* layout) const { g_object_unref(layout); }
};
struct IterRelease {
    void operator()(PangoLayoutIter* iter) const { pango_layout_iter_free(iter); }
};

}  // namespace

TextSetter::TextSetter(cairo_t* cairo)
    : cairo_(cairo),
      context_(pango_cairo_create_context(cairo)),
      regular_(FontOfWeight(PANGO_WEIGHT_NORMAL)),
      bold_(FontOfWeight(PANGO_WEIGHT_BOLD)),
      fontOptions_(cairo_font_options_create()) {
    cairo_font_options_set_hint_metrics(fontOptions_, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(fontOptions_, CAIRO_HINT_STYLE_NONE);
    pango_cairo_context_set_font_options(context_, fontOptions_);
    pango_context_set_round_glyph_positions(context_, FALSE);
}

TextSetter::~TextSetter() {
    for (cairo_font_face_t* face : faces_) cairo_font_face_destroy(face);
    cairo_font_options_destroy(fontOptions_);
    pango_font_description_free(bold_);
    pango_font_description_free(regular_);
    g_object_unref(context_);
}

void TextSetter::AddRuns(PangoLayout* layout, double left, double top, Shaped& shaped) {
    const char* text = pango_layout_get_text(layout);
    const std::unique_ptr<PangoLayoutIter, IterRelease> iter(pango_layout_get_iter(layout));
    do {
        PangoLayoutRun* run = pango_layout_iter_get_run_readonly(iter.get());
        if (!run) continue;  // the end of a line
        PangoRectangle extent{};
        pango_layout_iter_get_run_extents(iter.get(), nullptr, &extent);
        const double baseline = Points(pango_layout_iter_get_baseline(iter.get())) - top;

        cairo_scaled_font_t* font =
            pango_cairo_font_get_scaled_font(PANGO_CAIRO_FONT(run->item->analysis.font));
        if (!font) continue;
        Run& placed = shaped.runs.emplace_back();
        placed.face = cairo_scaled_font_get_font_face(font);
        if (std::find(faces_.begin(), faces_.end(), placed.face) == faces_.end()) {
            faces_.push_back(cairo_font_face_reference(placed.face));
        }
        const PangoGlyphString* glyphs = run->glyphs;
        std::vector<double> glyphX(static_cast<std::size_t>(glyphs->num_glyphs));
        double x = Points(extent.x) - left;
        for (int g = 0; g < glyphs->num_glyphs; ++g) {
            glyphX[g] = x + Points(glyphs->glyphs[g].geometry.x_offset);
            x += Points(glyphs->glyphs[g].geometry.width);
        }
        PangoGlyphItemIter cluster{};
        for (gboolean more = pango_glyph_item_iter_init_start(&cluster, run, text); more;
             more = pango_glyph_item_iter_next_cluster(&cluster)) {
            const int first = std::min(cluster.start_glyph, cluster.end_glyph);
            const int last = std::max(cluster.start_glyph, cluster.end_glyph);
            int shown = 0;
            for (int g = first; g < last; ++g) {
                const PangoGlyphInfo& info = glyphs->glyphs[g];
                if (DrawsNothing(info.glyph)) continue;
                placed.glyphs.push_back(
                    {info.glyph, glyphX[g], baseline + Points(info.geometry.y_offset)});
                ++shown;
            }
            placed.utf8.append(text + cluster.start_index, text + cluster.end_index);
            placed.clusters.push_back({cluster.end_index - cluster.start_index, shown});
        }
    } while (pango_layout_iter_next_run(iter.get()));
}

const TextSetter::Shaped& TextSetter::Shape(const PageText& text) {
    std::string key = text.text;
    key += '\0';
    key += text.bold ? 'b' : 'r';
    key += static_cast<char>('0' + static_cast<int>(text.align));
    if (const auto found = shaped_.find(key); found != shaped_.end()) return found->second;
    if (shaped_.size() >= kShapedKept) shaped_.clear();

    const std::unique_ptr<PangoLayout, LayoutRelease> layout(pango_layout_new(context_));
    pango_layout_set_font_description(layout.get(), text.bold ? bold_ : regular_);
    pango_layout_set_alignment(layout.get(), AlignmentOf(text.align));
    pango_layout_set_text(layout.get(), text.text.data(), static_cast<int>(text.text.size()));
    PangoRectangle logical{};
    pango_layout_get_extents(layout.get(), nullptr, &logical);
    Shaped shaped;
    shaped.width = Points(logical.width);
    shaped.height = Points(logical.height);
    AddRuns(layout.get(), Points(logical.x), Points(logical.y), shaped);
    return shaped_.emplace(std::move(key), std::move(shaped)).first->second;
}

double TextSetter::FittedSize(const PageText& text, const Shaped& shaped) {
    double size = text.size;
    if (shaped.width > 0) size = std::min(size, text.box.width / shaped.width * kReferenceSize);
    if (shaped.height > 0) size = std::min(size, text.box.height / shaped.height * kReferenceSize);
    return std::floor(std::max(size, 0.0) * kSizeSteps) / kSizeSteps;
}

void TextSetter::Place(const PageText& text) {
    if (text.text.empty()) return;
    const Shaped& shaped = Shape(text);
    const double size = FittedSize(text, shaped);
    const double scale = size / kReferenceSize;
    double left = text.box.left;
    if (text.align == TextAlign::Centre) left += (text.box.width - shaped.width * scale) / 2;
    if (text.align == TextAlign::Right) left += text.box.width - shaped.width * scale;
    const double top = text.box.top + (text.box.height - shaped.height * scale) / 2;
    for (const Run& run : shaped.runs) {
        Run& placed = placed_[{run.face, std::lround(size * kSizeSteps)}];
        placed.face = run.face;
        for (const cairo_glyph_t& glyph : run.glyphs) {
            placed.glyphs.push_back({glyph.index, left + glyph.x * scale, top + glyph.y * scale});
        }
        placed.utf8 += run.utf8;
        placed.clusters.insert(placed.clusters.end(), run.clusters.begin(), run.clusters.end());
    }
}

void TextSetter::ShowPlaced() {
    cairo_set_font_options(cairo_, fontOptions_);
    for (const auto& [key, run] : placed_) {
        cairo_set_font_face(cairo_, run.face);
        cairo_set_font_size(cairo_, static_cast<double>(key.second) / kSizeSteps);
        cairo_show_text_glyphs(cairo_, run.utf8.data(), static_cast<int>(run.utf8.size()),
                               run.glyphs.data(), static_cast<int>(run.glyphs.size()),
                               run.clusters.data(), static_cast<int>(run.clusters.size()),
                               cairo_text_cluster_flags_t{});
    }
    placed_.clear();
}

}  // namespace quarnel
