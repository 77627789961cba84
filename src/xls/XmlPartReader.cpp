// SPDX-License-Identifier: GPL-3.0-or-later
#include "xls/XmlPartReader.h"

#include <libxml/parser.h>
#include <libxml/parserInternals.h>

#include <algorithm>

namespace quarnel {

namespace {

// No entity substitution (no XML_PARSE_NOENT), no DTD loading (no XML_PARSE_DTDLOAD), no network,
// and libxml2's messages kept off standard error.
constexpr int kParseOptions = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;
constexpr std::size_t kChunkBytes = 64 * 1024;

void IgnoreError(void*, xmlErrorPtr) {}

std::string_view View(const xmlChar* text) {
    return text == nullptr ? std::string_view() : reinterpret_cast<const char*>(text);
}

// Without entity substitution libxml2 hands an attribute value over with every "&" it holds
// (from &amp; or &#38;) written as "&#38;", and no "&" otherwise.
void AssignAttributeValue(std::string& value, const xmlChar* begin, const xmlChar* end) {
    const std::string_view raw(reinterpret_cast<const char*>(begin),
                               static_cast<std::size_t>(end - begin));
    value.clear();
    constexpr std::string_view kAmpersand = "&#38;";
    std::size_t from = 0;
    for (std::size_t at; (at = raw.find(kAmpersand, from)) != std::string_view::npos;
         from = at + kAmpersand.size()) {
        value.append(raw.substr(from, at - from)).push_back('&');
    }
    value.append(raw.substr(from));
}

}  // namespace

XmlPartReader::XmlPartReader(std::string_view bytes) {
    if (bytes.size() > kMaxXmlPartBytes) {
        tooLarge_ = ended_ = true;
        return;
    }
    memory_ = bytes;
    Start();
}

XmlPartReader::XmlPartReader(GsfInput* part) : input_(part) {
    // The declared size is the archive's word, checked early; NextChunk counts what really comes.
    if (gsf_input_size(part) > static_cast<gsf_off_t>(kMaxXmlPartBytes)) {
        tooLarge_ = ended_ = true;
        return;
    }
    chunk_.resize(kChunkBytes);
    Start();
}

XmlPartReader::~XmlPartReader() {
    if (parser_ != nullptr) xmlFreeParserCtxt(parser_);
}

void XmlPartReader::Start() {
    static xmlSAXHandler handler = [] {
        xmlSAXHandler h{};
        h.initialized = XML_SAX2_MAGIC;
        h.startElementNs = OnStart;
        h.endElementNs = OnEnd;
        h.characters = OnText;
        h.cdataBlock = OnText;
        h.ignorableWhitespace = OnText;
        h.internalSubset = OnDocumentType;
        h.serror = IgnoreError;
        return h;
    }();
    parser_ = xmlCreatePushParserCtxt(&handler, this, nullptr, 0, nullptr);
    if (parser_ == nullptr) {
        failed_ = ended_ = true;
        return;
    }
    xmlCtxtUseOptions(parser_, kParseOptions);
}

std::string_view XmlPartReader::NextChunk() {
    if (input_ == nullptr) {
        const std::string_view chunk = memory_.substr(0, kChunkBytes);
        memory_.remove_prefix(chunk.size());
        return chunk;
    }
    const gsf_off_t left = gsf_input_remaining(input_);
    if (left <= 0) return {};
    const auto count = static_cast<std::size_t>(std::min<gsf_off_t>(left, kChunkBytes));
    if (inputRead_ + count > kMaxXmlPartBytes) {
        tooLarge_ = true;
        return {};
    }
    if (gsf_input_read(input_, count, reinterpret_cast<guint8*>(chunk_.data())) == nullptr) {
        failed_ = true;
        return {};
    }
    inputRead_ += count;
    return {chunk_.data(), count};
}

void XmlPartReader::Parse() {
    waiting_ = next_ = 0;
    while (waiting_ == 0 && !ended_) {
        const std::string_view chunk = NextChunk();
        if (tooLarge_ || failed_) {
            ended_ = true;
            break;
        }
        const bool last = chunk.empty();
        const int result =
            xmlParseChunk(parser_, chunk.data(), static_cast<int>(chunk.size()), last ? 1 : 0);
        if (result != 0 || parser_->wellFormed == 0) failed_ = true;
        ended_ = last || failed_ || refused_;
    }
}

bool XmlPartReader::Next() {
    current_.reset();
    if (next_ == waiting_) Parse();
    if (next_ == waiting_) return false;
    current_ = next_++;
    return true;
}

OpenResult XmlPartReader::Outcome() const {
    if (tooLarge_) return OpenResult::PartTooLarge;
    const bool whole = ended_ && !failed_ && !refused_ && next_ == waiting_;
    return whole ? OpenResult::Opened : OpenResult::Damaged;
}

XmlPartReader::Node& XmlPartReader::Push(Kind kind) {
    if (waiting_ == nodes_.size()) nodes_.emplace_back();
    Node& node = nodes_[waiting_++];
    node.kind = kind;
    node.empty = false;
    node.attributeCount = 0;
    node.text.clear();
    if (kind != Kind::Text) textRun_ = 0;
    return node;
}

void XmlPartReader::OnStart(void* self, const xmlChar* localName, const xmlChar*, const xmlChar*,
                            int, const xmlChar**, int attributeCount, int,
                            const xmlChar** attributes) {
    auto& reader = *static_cast<XmlPartReader*>(self);
    Node& node = reader.Push(Kind::Start);
    node.localName = View(localName);
    const auto count = static_cast<std::size_t>(std::max(attributeCount, 0));
    if (node.attributes.size() < count) node.attributes.resize(count);
    node.attributeCount = count;
    for (std::size_t i = 0; i < count; ++i) {
        // localname, prefix, URI, value, end of the value
        const xmlChar* const* a = attributes + 5 * i;
        NodeAttribute& attribute = node.attributes[i];
        attribute.localName = View(a[0]);
        attribute.ns = View(a[2]);
        AssignAttributeValue(attribute.value, a[3], a[4]);
    }
}

void XmlPartReader::OnEnd(void* self, const xmlChar* localName, const xmlChar*, const xmlChar*) {
    auto& reader = *static_cast<XmlPartReader*>(self);
    // An element whose start is the last node has nothing in it.
    if (Node* last = reader.Last(); last != nullptr && last->kind == Kind::Start && !last->empty) {
        last->empty = true;
        reader.textRun_ = 0;
        return;
    }
    reader.Push(Kind::End).localName = View(localName);
}

void XmlPartReader::OnText(void* self, const xmlChar* text, int length) {
    auto& reader = *static_cast<XmlPartReader*>(self);
    const auto bytes = static_cast<std::size_t>(std::max(length, 0));
    // The run of text goes on over chunks: the limit libxml2 keeps on a text node.
    reader.textRun_ += bytes;
    if (reader.textRun_ > XML_MAX_TEXT_LENGTH) {
        reader.failed_ = true;
        xmlStopParser(reader.parser_);
        return;
    }
    Node* last = reader.Last();
    Node& node = last != nullptr && last->kind == Kind::Text ? *last : reader.Push(Kind::Text);
    node.text.append(reinterpret_cast<const char*>(text), bytes);
}

void XmlPartReader::OnDocumentType(void* self, const xmlChar*, const xmlChar*, const xmlChar*) {
    // Refused before anything it declares is read.
    auto& reader = *static_cast<XmlPartReader*>(self);
    reader.refused_ = true;
    xmlStopParser(reader.parser_);
}

std::optional<std::string_view> XmlPartReader::Attribute(std::string_view localName,
                                                         std::string_view ns) const {
    const Node* node = Current();
    if (node == nullptr || node->kind != Kind::Start) return std::nullopt;
    for (std::size_t i = 0; i < node->attributeCount; ++i) {
        const NodeAttribute& attribute = node->attributes[i];
        if (attribute.localName == localName && attribute.ns == ns) return attribute.value;
    }
    return std::nullopt;
}

}  // namespace quarnel
