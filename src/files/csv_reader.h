// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The one reader of CSV tables (RFC 4180, quoting as the CSV library reads it), for
// food tables and meals alike: UTF-8 or Windows-1252, any of the three delimiters, and
// every record known by the line it starts on.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

/// How the bytes of a table are read.
enum class FoodCsvEncoding
{
    Detect,      ///< UTF-8 when they all are, Windows-1252 otherwise
    Utf8,        ///< UTF-8 (a name that is not is a problem)
    Windows1252, ///< what spreadsheets save as "CSV" in Western Europe
};

/// What reading a whole table found, besides its records.
struct CsvReading
{
    /// When the table was found not to be UTF-8, and so read as Windows-1252: the line
    /// of its first byte that is not UTF-8 (0 otherwise).
    std::size_t firstNonUtf8Line = 0;
    /// The line on which the quotes stop pairing up (a quote inside an unquoted field,
    /// text after a closing quote, a quoted field never closed); nothing from there on
    /// was read. 0 when they all pair up.
    std::size_t brokenQuotesLine = 0;
    std::size_t records = 0; ///< how many records were given to Record()
};

/// Reads a table record by record; a derived class takes each one in Record().
class CsvReader
{
public:
    /// delimiter: ',', ';' or '\t'. Blanks around unquoted fields are dropped.
    CsvReader(char delimiter, FoodCsvEncoding encoding);
    virtual ~CsvReader();
    CsvReader(const CsvReader&) = delete;
    CsvReader& operator=(const CsvReader&) = delete;

    /// Reads the whole table (a UTF-8 byte-order mark is skipped), giving Record() each
    /// record in turn, until the table ends or StopReading() is called. Lines keep their
    /// numbers whatever the encoding; blank lines hold no record.
    CsvReading Read(std::string_view bytes);

protected:
    /// One record: its fields are Field(0) to Field(FieldCount() - 1), of which only
    /// those of the columns kept hold their text (see KeepColumns).
    virtual void Record() = 0;

    std::size_t FieldCount() const { return m_count; }
    const std::string& Field(std::size_t index) const { return m_fields[index]; }
    /// The line the record starts on; the first line is 1.
    std::size_t Line() const { return m_line; }
    char Delimiter() const { return m_delimiter; }

    /// From the next record on, only the fields of the columns marked true are kept;
    /// the others are counted and left as they were, so that a table's columns that
    /// are not read cost nothing.
    void KeepColumns(std::vector<bool> keep);
    /// Ends the reading after the current record.
    void StopReading() { m_stopped = true; }

private:
    static void OnField(void* text, std::size_t length, void* self);
    static void OnRecord(int, void* self);

    char m_delimiter;
    FoodCsvEncoding m_encoding;
    std::vector<std::string> m_fields; // kept from record to record, their memory reused
    std::vector<bool> m_keep;
    bool m_filtered = false;
    std::size_t m_count = 0;
    std::size_t m_line = 0;     // where the record being read starts
    std::size_t m_feedLine = 0; // the line being given to the parser
    std::size_t m_records = 0;
    bool m_inRecord = false;
    bool m_stopped = false;
};
