// The background reader's view of one metafile record, every read checked against the record's
// own size, and the error a damaged metafile gives. The layouts are foundation/emf_format.h.
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "foundation/emf_format.h"

// A metafile that cannot be read as it stands; the text says which record and field.
class EmfFormatError : public std::runtime_error {
public:
    explicit EmfFormatError(const std::string& text) : std::runtime_error(text) {}
};

// One record of a metafile whose framing has been checked: every read is checked against the
// record's own size.
class EmfRecord {
public:
    EmfRecord(const std::uint8_t* bytes, std::uint32_t size, std::uint32_t index, std::size_t fileOffset)
        : bytes_(bytes), size_(size), index_(index), fileOffset_(fileOffset) {}

    std::uint32_t Type() const { return U32(0); }
    std::uint32_t Size() const { return size_; }
    std::uint32_t Index() const { return index_; }

    std::uint32_t U32(std::uint32_t offset) const;
    std::int32_t I32(std::uint32_t offset) const { return static_cast<std::int32_t>(U32(offset)); }
    std::uint16_t U16(std::uint32_t offset) const;
    std::int16_t I16(std::uint32_t offset) const { return static_cast<std::int16_t>(U16(offset)); }
    std::uint8_t U8(std::uint32_t offset) const;
    // The count items of itemSize bytes from offset, checked to lie inside the record.
    const std::uint8_t* Span(std::uint32_t offset, std::uint64_t count, std::uint32_t itemSize, const char* what) const;
    // Throws EmfFormatError naming this record.
    [[noreturn]] void Fail(const std::string& what) const;

private:
    void Need(std::uint32_t offset, std::uint32_t width) const;

    const std::uint8_t* bytes_;
    std::uint32_t size_;
    std::uint32_t index_;
    std::size_t fileOffset_;
};
