#include "xls/XmlPartReader.h"

#include <libxml/xmlreader.h>

#include <algorithm>

namespace quarnel {

namespace {

// No entity substitution (no XML_PARSE_NOENT), no DTD loading (no XML_PARSE_DTDLOAD), no network,
// and libxml2's messages kept off standard error.
constexpr int kParseOptions = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;

void IgnoreError(void*, xmlErrorPtr) {}

std::string_view View(const xmlChar* text) {
    return text == nullptr ? std::string_view() : reinterpret_cast<const char*>(text);
}

}  // namespace

XmlPartReader::XmlPartReader(std::string_view bytes) {
    if (bytes.size() > kMaxXmlPartBytes) {
        tooLarge_ = true;
        return;
    }
    reader_ = xmlReaderForMemory(bytes.data(), static_cast<int>(bytes.size()), nullptr, nullptr,
                                 kParseOptions);
    if (reader_ != nullptr) xmlTextReaderSetStructuredErrorHandler(reader_, IgnoreError, nullptr);
}

XmlPartReader::XmlPartReader(GsfInput* part) : input_(part) {
    // The declared size is the archive's word, checked early; ReadInput counts what really comes.
    if (gsf_input_size(part) > static_cast<gsf_off_t>(kMaxXmlPartBytes)) {
        tooLarge_ = true;
        return;
    }
    reader_ = xmlReaderForIO(ReadInput, nullptr, this, nullptr, nullptr, kParseOptions);
    if (reader_ != nullptr) xmlTextReaderSetStructuredErrorHandler(reader_, IgnoreError, nullptr);
}

XmlPartReader::~XmlPartReader() {
    if (reader_ != nullptr) xmlFreeTextReader(reader_);
}

int XmlPartReader::ReadInput(void* self, char* buffer, int size) {
    auto& reader = *static_cast<XmlPartReader*>(self);
    const gsf_off_t left = gsf_input_remaining(reader.input_);
    if (left <= 0 || size <= 0) return 0;
    const auto count = static_cast<std::size_t>(std::min<gsf_off_t>(left, size));
    if (reader.inputRead_ + count > kMaxXmlPartBytes) {
        reader.tooLarge_ = true;
        return -1;
    }
    if (gsf_input_read(reader.input_, count, reinterpret_cast<guint8*>(buffer)) == nullptr) {
        return -1;
    }
    reader.inputRead_ += count;
    return static_cast<int>(count);
}

bool XmlPartReader::Next() {
    if (reader_ == nullptr || finished_) return false;
    last_ = xmlTextReaderRead(reader_);
    type_ = last_ == 1 ? xmlTextReaderNodeType(reader_) : 0;
    refused_ = type_ == XML_READER_TYPE_DOCUMENT_TYPE;
    finished_ = last_ != 1 || refused_;
    return !finished_;
}

OpenResult XmlPartReader::Outcome() const {
    if (tooLarge_) return OpenResult::PartTooLarge;
    return last_ == 0 && !refused_ ? OpenResult::Opened : OpenResult::Damaged;
}

bool XmlPartReader::IsElementNamed(int type, std::string_view localName) const {
    return type_ == type && View(xmlTextReaderConstLocalName(reader_)) == localName;
}

bool XmlPartReader::IsStart(std::string_view localName) const {
    return IsElementNamed(XML_READER_TYPE_ELEMENT, localName);
}

bool XmlPartReader::IsEnd(std::string_view localName) const {
    return IsElementNamed(XML_READER_TYPE_END_ELEMENT, localName);
}

bool XmlPartReader::IsEmptyElement() const {
    return type_ == XML_READER_TYPE_ELEMENT && xmlTextReaderIsEmptyElement(reader_) == 1;
}

bool XmlPartReader::IsText() const {
    return type_ == XML_READER_TYPE_TEXT || type_ == XML_READER_TYPE_CDATA ||
           type_ == XML_READER_TYPE_WHITESPACE || type_ == XML_READER_TYPE_SIGNIFICANT_WHITESPACE;
}

std::string_view XmlPartReader::Text() const {
    return IsText() ? View(xmlTextReaderConstValue(reader_)) : std::string_view();
}

std::optional<std::string> XmlPartReader::Attribute(const char* localName, const char* ns) const {
    if (type_ != XML_READER_TYPE_ELEMENT) return std::nullopt;
    xmlChar* value =
        ns == nullptr
            ? xmlTextReaderGetAttribute(reader_, reinterpret_cast<const xmlChar*>(localName))
            : xmlTextReaderGetAttributeNs(reader_, reinterpret_cast<const xmlChar*>(localName),
                                          reinterpret_cast<const xmlChar*>(ns));
    if (value == nullptr) return std::nullopt;
    std::string text(reinterpret_cast<const char*>(value));
    xmlFree(value);
    return text;
}

}  // namespace quarnel
