// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One XML part of a workbook package, read node by node. Underneath, libxml2's SAX2 parser is fed
// the part a chunk at a time and the nodes of each chunk are handed out in order: memory stays
// at a chunk's nodes whatever the part's size, without the tree nodes that libxml2's own
// xmlTextReader builds and frees for every node (which took half of reading a large sheet).
// libxml2 is linked already through libgsf.
//
// Set up for untrusted input: a part with a document type declaration is refused (neither
// SpreadsheetML nor OpenDocument has one, so no entity can be declared, let alone expanded), no
// external entity or DTD is loaded, the network is never used, libxml2's default limits on names
// and attribute values stay on (no XML_PARSE_HUGE), a run of text is refused beyond the same
// limit libxml2 keeps on text nodes, and at most kMaxXmlPartBytes are read of a part, which also
// stops a zip member that inflates without end.
#include <gsf/gsf-input.h>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "xls/OpenResult.h"
#include "xls/ReadLimits.h"

typedef struct _xmlParserCtxt xmlParserCtxt;

namespace quarnel {

class XmlPartReader {
  public:
    // A part already in memory; bytes must outlive the reader.
    explicit XmlPartReader(std::string_view bytes);
    // A member of an archive, read as it inflates.
    explicit XmlPartReader(GsfInput* part);
    ~XmlPartReader();
    XmlPartReader(const XmlPartReader&) = delete;
    XmlPartReader& operator=(const XmlPartReader&) = delete;

    // Moves to the next node; false at the end of the document and on any failure.
    [[nodiscard]] bool Next();
    // After Next gave false: Opened when the whole document was read, PartTooLarge when the part
    // was over the limit, Damaged for anything else (not well-formed, a DOCTYPE, a read error).
    OpenResult Outcome() const;

    // An element's start; an empty element (<c/>, and <c></c> alike) is a start with
    // IsEmptyElement() and no end of its own.
    // Defined here, as they are asked of every node of a sheet many times over.
    bool IsStart(std::string_view localName) const {
        const Node* node = Current();
        return node != nullptr && node->kind == Kind::Start && node->localName == localName;
    }
    bool IsEnd(std::string_view localName) const {
        const Node* node = Current();
        return node != nullptr && node->kind == Kind::End && node->localName == localName;
    }
    bool IsEmptyElement() const {
        const Node* node = Current();
        return node != nullptr && node->kind == Kind::Start && node->empty;
    }
    // Character data: text, CDATA or white space; one run of it may come as several nodes.
    bool IsText() const {
        const Node* node = Current();
        return node != nullptr && node->kind == Kind::Text;
    }
    std::string_view Text() const { return IsText() ? std::string_view(Current()->text) : ""; }
    // The attribute's value by local name, in namespace ns (empty: no namespace); it stays as it
    // is until the next Next.
    std::optional<std::string_view> Attribute(std::string_view localName,
                                              std::string_view ns = {}) const;

  private:
    enum class Kind { Start, End, Text };
    struct NodeAttribute {
        std::string localName;
        std::string ns;  // empty: none
        std::string value;
    };
    // Kept from chunk to chunk, so that their strings are reused rather than allocated again.
    struct Node {
        Kind kind = Kind::Text;
        bool empty = false;
        std::string localName;  // of an element
        std::vector<NodeAttribute> attributes;
        std::size_t attributeCount = 0;
        std::string text;
    };

    void Start();
    // Parses chunks until at least one node is waiting or the part has ended.
    void Parse();
    // The next chunk of the part; empty at its end or on a failure (then failed_ or tooLarge_).
    std::string_view NextChunk();
    Node& Push(Kind kind);
    Node* Last() { return waiting_ > 0 ? &nodes_[waiting_ - 1] : nullptr; }
    const Node* Current() const { return current_ ? &nodes_[*current_] : nullptr; }

    static void OnStart(void* self, const unsigned char* localName, const unsigned char* prefix,
                        const unsigned char* uri, int namespaceCount,
                        const unsigned char** namespaces, int attributeCount, int defaulted,
                        const unsigned char** attributes);
    static void OnEnd(void* self, const unsigned char* localName, const unsigned char* prefix,
                      const unsigned char* uri);
    static void OnText(void* self, const unsigned char* text, int length);
    static void OnDocumentType(void* self, const unsigned char* name,
                               const unsigned char* externalId, const unsigned char* systemId);

    xmlParserCtxt* parser_ = nullptr;
    std::string_view memory_;  // the part in memory, what is left of it
    GsfInput* input_ = nullptr;
    std::vector<char> chunk_;  // read from input_
    std::size_t inputRead_ = 0;
    std::vector<Node> nodes_;
    std::size_t waiting_ = 0;  // nodes_[0, waiting_) are the nodes of the last chunk
    std::size_t next_ = 0;     // the next of them to hand out
    std::optional<std::size_t> current_;
    std::size_t textRun_ = 0;  // bytes of the text run going on, over chunks
    bool ended_ = false;       // the parser has seen the part's end or given up
    bool tooLarge_ = false;
    bool failed_ = false;   // not well-formed, a read error, a text run too long
    bool refused_ = false;  // a DOCTYPE was met
};

}  // namespace quarnel
