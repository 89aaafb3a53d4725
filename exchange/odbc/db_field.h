// TDbField and its kinds: one column of an exchange table. A column gives its definition for
// CREATE TABLE and the SQL literal of a value, binds itself as a character result column, and
// after each fetched row turns what the driver wrote into the value a record takes.
#pragma once

#include <cstdint>

#include "platform/cstring.h"
#include "platform/odbc/odbc.h"

class TOdbcStorage;
class TOdbcDriver;

class TDbField {
public:
    // driver: not owned; gives the SQL type names.
    TDbField(const CString& name, TOdbcDriver* driver, int size, const CString& defaultText);
    virtual ~TDbField();
    TDbField(const TDbField&) = delete;
    TDbField& operator=(const TDbField&) = delete;

    // A NULL value takes the default text.
    virtual void afterFetch();
    // Empties the buffer before the next fetch.
    virtual void clear();
    virtual CString definition() const = 0;
    virtual CString literal(const CString& value) const = 0;
    virtual CString literal(long value) const = 0;
    virtual CString literal(int value) const = 0;
    virtual CString literal(unsigned long value) const = 0;
    // Binds the buffer as the 1-based result column of the storage's statement; 0 when bound.
    // The buffer holds size characters and the NUL, so a value of the column's full size fits.
    virtual int bind(TOdbcStorage* storage, std::uint16_t column);

    const CString& name() const { return name_; }
    int size() const { return size_; }
    TOdbcDriver* driver() const { return driver_; }
    const CString& defaultText() const { return default_; }
    // Allocated, zero-filled, on first use.
    char* buffer();
    tv::odbc::Len indicator() const { return indicator_; }

    // The fetched value as text (the default for a NULL, once afterFetch has run).
    CString text() const;
    // The text read as a number (atol: text that is no number reads 0).
    long longValue() const;
    // True when the last value fetched was longer than the column and came cut to its size.
    bool truncated() const;

protected:
    CString name_;
    int size_;
    TOdbcDriver* driver_;
    char* buffer_ = nullptr;
    tv::odbc::Len indicator_ = 0;
    CString default_;
};

class TDbTextField : public TDbField {
public:
    TDbTextField(const CString& name, TOdbcDriver* driver, int size, const CString& defaultText)
        : TDbField(name, driver, size, defaultText) {}
    // "Name TEXT(255)"
    CString definition() const override;
    // null for an empty text, else the text in single quotes with every quote doubled.
    CString literal(const CString& value) const override;
    CString literal(long value) const override;
    CString literal(int value) const override;
    CString literal(unsigned long value) const override;
};

class TDbBitField : public TDbField {
public:
    TDbBitField(const CString& name, TOdbcDriver* driver) : TDbField(name, driver, 10, "No") {}
    void afterFetch() override;
    void clear() override;
    // "Interrupt TEXT(10)"
    CString definition() const override;
    // 'Yes' for a nonzero number, 'No' for 0; a text is 'Yes' when it reads Yes in any case.
    CString literal(const CString& value) const override;
    CString literal(long value) const override;
    CString literal(int value) const override;
    CString literal(unsigned long value) const override;
    // 1 when the fetched text was Yes in any case.
    int flag() const { return flag_; }

private:
    int flag_ = 0;
};

class TDbLongField : public TDbField {
public:
    TDbLongField(const CString& name, TOdbcDriver* driver) : TDbField(name, driver, 16, "0") {}
    // "Id LONG"
    CString definition() const override;
    // Bare decimal digits; a text is written as the number it reads as, never as itself.
    CString literal(const CString& value) const override;
    CString literal(long value) const override;
    CString literal(int value) const override;
    CString literal(unsigned long value) const override;
};
