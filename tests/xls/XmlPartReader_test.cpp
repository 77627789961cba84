// SPDX-License-Identifier: GPL-3.0-or-later
// The node-by-node XML reader of the .xlsx and .ods readers: what each node shows, nodes that
// straddle the chunks it parses, escaped ampersands in attribute values, and the limits it keeps.
#include "xls/XmlPartReader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quarnel {
namespace {

// The nodes of a part as "<name a=value ...>", "</name>", "<name/>" and "text", whole runs of
// text joined; the outcome last.
std::vector<std::string> Nodes(std::string_view part, const std::vector<const char*>& attributes) {
    XmlPartReader xml(part);
    std::vector<std::string> nodes;
    bool inText = false;
    while (xml.Next()) {
        if (xml.IsText()) {
            if (!inText) nodes.emplace_back();
            nodes.back() += xml.Text();
            inText = true;
            continue;
        }
        inText = false;
        for (const char* name : {"r", "c", "p", "s"}) {
            if (xml.IsEnd(name)) nodes.push_back(std::string("</") + name + ">");
            if (!xml.IsStart(name)) continue;
            std::string node = std::string("<") + name;
            for (const char* attribute : attributes) {
                if (const auto value = xml.Attribute(attribute)) {
                    node += std::string(" ") + attribute + "=" + std::string(*value);
                }
                if (const auto value = xml.Attribute(attribute, "urn:t")) {
                    node += std::string(" t:") + attribute + "=" + std::string(*value);
                }
            }
            nodes.push_back(node + (xml.IsEmptyElement() ? "/>" : ">"));
        }
    }
    nodes.push_back(xml.Outcome() == OpenResult::Opened ? "Opened" : "not opened");
    return nodes;
}

TEST(XmlPartReader, GivesEveryNodeAsTheDocumentHasIt) {
    const std::string part =
        "<?xml version=\"1.0\"?><r xmlns:t=\"urn:t\"><c a=\"x&amp;y&#38;z&lt;&#x4E00;\" "
        "t:a=\"&quot;q\"/><c a=\"&amp;#38;\"></c><p>a&amp;b<![CDATA[<c>]]>&#20108;<!-- note -->"
        "c</p></r>";
    EXPECT_EQ(Nodes(part, {"a"}),
              (std::vector<std::string>{"<r>", "<c a=x&y&z<一 t:a=\"q/>", "<c a=&#38;/>", "<p>",
                                        "a&b<c>二c", "</p>", "</r>", "Opened"}));
}

TEST(XmlPartReader, ReadsNodesAcrossTheChunksItParses) {
    // Elements, attributes and texts cut anywhere by the 64 KB chunks.
    std::string part = "<r>";
    std::vector<std::string> expected = {"<r>"};
    for (int i = 0; i < 20000; ++i) {
        const std::string n = std::to_string(i);
        part += "<c s=\"" + n + "\">文字" + n + "</c><s/>";
        expected.insert(expected.end(), {"<c s=" + n + ">", "文字" + n, "</c>", "<s/>"});
    }
    part += "</r>";
    expected.insert(expected.end(), {"</r>", "Opened"});
    ASSERT_GT(part.size(), 4u * 65536);
    EXPECT_EQ(Nodes(part, {"s"}), expected);
}

TEST(XmlPartReader, RefusesWhatItMustNotRead) {
    const std::string longText = "<r>" + std::string(10'000'001, 'x') + "</r>";
    const std::string cases[] = {
        "<!DOCTYPE r [<!ENTITY e \"e\">]><r>&e;</r>",  // a DOCTYPE
        "<r>&e;</r>",                                  // an entity never declared
        "<r><c></r>",                                  // not well-formed
        "<r>",                                         // cut short
        longText,                                      // text beyond libxml2's limit on a node
    };
    for (const std::string& part : cases) {
        SCOPED_TRACE(part.substr(0, 40));
        EXPECT_EQ(Nodes(part, {}).back(), "not opened");
    }
    // A shorter run of text is read whole, whatever the chunks.
    const std::string fitting = "<r>" + std::string(1'000'000, 'x') + "</r>";
    const std::vector<std::string> nodes = Nodes(fitting, {});
    ASSERT_EQ(nodes.size(), 4u);
    EXPECT_EQ(nodes[1].size(), 1'000'000u);
    EXPECT_EQ(nodes[3], "Opened");
}

}  // namespace
}  // namespace quarnel
