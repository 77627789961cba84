#pragma once
// One XML part of a workbook package, read node by node with libxml2's xmlTextReader. A streaming
// reader keeps memory to the node at hand whatever the part's size, and libxml2 is linked already
// through libgsf; gsf's own GsfXMLIn would add a state table per document for no gain here.
//
// Set up for untrusted input: a part with a document type declaration is refused (neither
// SpreadsheetML nor OpenDocument has one, so no entity can be declared, let alone expanded), no
// external entity or DTD is loaded, the network is never used, libxml2's default limits on names
// and text nodes stay on (no XML_PARSE_HUGE), and at most kMaxXmlPartBytes are read of a part,
// which also stops a zip member that inflates without end.
#include <gsf/gsf-input.h>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "xls/ReadLimits.h"
#include "xls/SheetAutomation.h"

typedef struct _xmlTextReader xmlTextReader;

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
    bool Next();
    // After Next gave false: Opened when the whole document was read, PartTooLarge when the part
    // was over the limit, Damaged for anything else (not well-formed, a DOCTYPE, a read error).
    OpenResult Outcome() const;

    // An element's start; an empty element (<c/>) is a start with IsEmptyElement().
    bool IsStart(std::string_view localName) const;
    bool IsEnd(std::string_view localName) const;
    bool IsEmptyElement() const;
    // Character data: text, CDATA or white space.
    bool IsText() const;
    std::string_view Text() const;
    // The attribute's value by local name, in namespace ns (null: no namespace).
    std::optional<std::string> Attribute(const char* localName, const char* ns = nullptr) const;

  private:
    static int ReadInput(void* self, char* buffer, int size);
    bool IsElementNamed(int type, std::string_view localName) const;

    xmlTextReader* reader_ = nullptr;
    GsfInput* input_ = nullptr;
    std::size_t inputRead_ = 0;
    bool tooLarge_ = false;
    bool refused_ = false;  // a DOCTYPE was met
    bool finished_ = false;
    int last_ = -1;  // what xmlTextReaderRead last returned: 1 node, 0 end, -1 error
    int type_ = 0;
};

}  // namespace quarnel
