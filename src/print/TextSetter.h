// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Sets the texts of a page with pango on a cairo context in one font, Noto Sans CJK SC: each text
// at its size or, where it would not fit its box at that size, at the largest size that does.
//
// A text is shaped once, at a reference size and without hinting, and placed scaled to the size
// it is set at: its extent grows exactly in proportion to its size, so fitting it is arithmetic,
// and a text met again (a heading on every page, a name on several forms) is not shaped again.
// The glyphs of a page are shown together, one call per font and size: cairo's cost is per call,
// and a page of labels holds hundreds of texts.
#include <cairo.h>
#include <pango/pangocairo.h>

#include <map>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "base/PageLayout.h"

namespace quarnel {

// The one font of every printed page.
inline constexpr const char* kPrintFontFamily = "Noto Sans CJK SC";

class TextSetter {
  public:
    explicit TextSetter(cairo_t* cairo);
    ~TextSetter();
    TextSetter(const TextSetter&) = delete;
    TextSetter& operator=(const TextSetter&) = delete;

    // Places the text on the page at its fitted size, aligned in its box, centred vertically.
    void Place(const PageText& text);
    // Shows every text placed since the last call.
    void ShowPlaced();

  private:
    // The glyphs of one font of a shaped text, at the reference size, from the top left corner
    // of the text's extent, with the bytes of the text each cluster of them shows.
    struct Run {
        cairo_font_face_t* face = nullptr;
        std::vector<cairo_glyph_t> glyphs;
        std::string utf8;
        std::vector<cairo_text_cluster_t> clusters;
    };
    struct Shaped {
        std::vector<Run> runs;
        double width = 0, height = 0;  // the logical extent at the reference size
    };
    // What ShowPlaced shows with one font at one size (in hundredths of a point).
    using ShowKey = std::pair<cairo_font_face_t*, long>;

    const Shaped& Shape(const PageText& text);
    // The size in points at which the text fits its box: its own size or smaller, never larger.
    static double FittedSize(const PageText& text, const Shaped& shaped);
    void AddRuns(PangoLayout* layout, double left, double top, Shaped& shaped);

    cairo_t* cairo_;
    PangoContext* context_;
    PangoFontDescription* regular_;
    PangoFontDescription* bold_;
    cairo_font_options_t* fontOptions_;
    std::unordered_map<std::string, Shaped> shaped_;  // by text, weight and alignment
    std::vector<cairo_font_face_t*> faces_;           // referenced while runs name them
    std::map<ShowKey, Run> placed_;
};

}  // namespace quarnel
