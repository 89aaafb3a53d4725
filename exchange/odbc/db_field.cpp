/*
 * Turns values into SQL text and fetched characters into record values, one object per column. For
 * reading, bind hands the driver the buffer and the indicator, and each row then takes clear, the
 * fetch and afterFetch in that order before the value is asked for. The derived kinds differ in
 * their type names, in how they write literals and, for Yes/No columns, in how they read.
 */
#include "exchange/odbc/db_field.h"

#include <cstdlib>
#include <cstring>

#include "exchange/odbc/odbc_driver.h"
#include "exchange/odbc/odbc_storage.h"

// A size below 1 becomes 1, so the buffer always has room for one character and the NUL.
TDbField::TDbField(const CString& name, TOdbcDriver* driver, int size, const CString& defaultText)
    : name_(name), size_(size > 0 ? size : 1), driver_(driver), default_(defaultText) {}

TDbField::~TDbField() { delete[] buffer_; }

char* TDbField::buffer() {
    // The driver keeps this address once bound, so the buffer is allocated once and not replaced
    // until the destructor.
    if (!buffer_) buffer_ = new char[static_cast<size_t>(size_) + 1]();
    return buffer_;
}

void TDbField::afterFetch() {
    if (indicator_ != tv::odbc::kNullData) return;
    // A default longer than the column is cut: with size 3, "12345" becomes "123" and the
    // indicator 3, so truncated() stays false.
    const int length = default_.GetLength() < size_ ? default_.GetLength() : size_;
    std::memcpy(buffer(), default_.c_str(), static_cast<size_t>(length));
    buffer_[length] = '\0';
    indicator_ = length;
}

void TDbField::clear() {
    if (!buffer_) return;
    std::memset(buffer_, 0, static_cast<size_t>(size_) + 1);
    indicator_ = 0;
}

int TDbField::bind(TOdbcStorage* storage, std::uint16_t column) {
    return storage->BindCol(column, tv::odbc::kCChar, buffer(), size_ + 1, &indicator_);
}

CString TDbField::text() const { return CString(buffer_ ? buffer_ : ""); }

long TDbField::longValue() const { return std::atol(buffer_ ? buffer_ : ""); }

bool TDbField::truncated() const {
    if (indicator_ == tv::odbc::kNullData) return false;
    // With size 10, a value of 14 characters leaves 14 in the indicator and 10 characters in the
    // buffer. kNoTotal means the driver gave no length, which also counts as cut.
    return indicator_ == tv::odbc::kNoTotal || indicator_ > size_;
}

namespace {
CString Quoted(const CString& text) {
    CString doubled = text;
    doubled.Replace("'", "''");
    return CString("'") + doubled + "'";
}
CString YesNo(bool yes) { return yes ? "'Yes'" : "'No'"; }
template <class T>
CString Formatted(const char* format, T value) {
    CString text;
    text.Format(format, value);
    return text;
}
}  // namespace

CString TDbTextField::definition() const {
    CString text;
    text.Format("%s %s(%d)", name_.c_str(), driver_->textTypeName().c_str(), size_);
    return text;
}

CString TDbTextField::literal(const CString& value) const {
    if (value.IsEmpty()) return "null";
    return Quoted(value);
}

CString TDbTextField::literal(long value) const { return Formatted("'%ld'", value); }

CString TDbTextField::literal(int value) const { return Formatted("'%d'", value); }

CString TDbTextField::literal(unsigned long value) const { return Formatted("'%lu'", value); }

void TDbBitField::afterFetch() {
    // The base version is not called: a NULL leaves the cleared buffer empty, which reads as 0.
    flag_ = CString(buffer()).CompareNoCase("Yes") == 0 ? 1 : 0;
}

void TDbBitField::clear() {
    flag_ = 0;
    TDbField::clear();
}

CString TDbBitField::definition() const {
    CString text;
    text.Format("%s %s(%d)", name_.c_str(), driver_->bitTypeName().c_str(), size_);
    return text;
}

CString TDbBitField::literal(const CString& value) const { return YesNo(value.CompareNoCase("Yes") == 0); }
CString TDbBitField::literal(long value) const { return YesNo(value != 0); }
CString TDbBitField::literal(int value) const { return YesNo(value != 0); }
CString TDbBitField::literal(unsigned long value) const { return YesNo(value != 0); }

CString TDbLongField::definition() const {
    CString text;
    text.Format("%s %s", name_.c_str(), driver_->longTypeName().c_str());
    return text;
}

// Text such as "12abc" is written as 12 and "abc" as 0, so no quoting is needed.
CString TDbLongField::literal(const CString& value) const { return literal(std::strtol(value.c_str(), nullptr, 10)); }

CString TDbLongField::literal(long value) const { return Formatted("%ld", value); }

CString TDbLongField::literal(int value) const { return Formatted("%d", value); }

CString TDbLongField::literal(unsigned long value) const { return Formatted("%lu", value); }
