/*
 * Builds the version text by asking the caller's lookup for each string in a fixed order.
 */
#include "app/version_text.h"

CString ComposeVersionText(const std::function<CString(const char* name)>& value) {
    CString text = value("FileDescription");
    static const struct {
        const char* separator;
        const char* name;
    } kParts[] = {{"\n", "FileVersion"}, {"\t", "SpecialBuild"}, {"\n", "CompanyName"}, {"\n", "LegalCopyright"}};
    for (const auto& part : kParts) {
        const CString piece = value(part.name);
        // Testing the piece, not the text so far, keeps the separator after an empty description.
        if (!piece.IsEmpty()) text += CString(part.separator) + piece;
    }
    return text;
}
