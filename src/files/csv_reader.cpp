// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/csv_reader.h"

#include "text/text_encoding.h"

#include <csv.h>

#include <algorithm>

namespace
{
int IsSpace(unsigned char c)
{
    return c == ' ';
}
} // namespace

CsvReader::CsvReader(char delimiter, FoodCsvEncoding encoding) : m_delimiter(delimiter), m_encoding(encoding) {}

CsvReader::~CsvReader() = default;

void CsvReader::KeepColumns(std::vector<bool> keep)
{
    m_keep = std::move(keep);
    m_filtered = true;
}

void CsvReader::OnField(void* text, std::size_t length, void* self)
{
    CsvReader& reader = *static_cast<CsvReader*>(self);
    const std::size_t index = reader.m_count++;
    if (reader.m_filtered && (index >= reader.m_keep.size() || !reader.m_keep[index]))
        return;
    if (index >= reader.m_fields.size())
        reader.m_fields.resize(index + 1);
    reader.m_fields[index].assign(static_cast<const char*>(text), length);
}

void CsvReader::OnRecord(int, void* self)
{
    CsvReader& reader = *static_cast<CsvReader*>(self);
    if (!reader.m_stopped)
    {
        ++reader.m_records;
        reader.Record();
    }
    reader.m_count = 0;
    reader.m_inRecord = false;
}

CsvReading CsvReader::Read(std::string_view bytes)
{
    CsvReading reading;
    if (bytes.compare(0, 3, "\xEF\xBB\xBF") == 0)
        bytes.remove_prefix(3);
    std::string converted;
    bool windows1252 = m_encoding == FoodCsvEncoding::Windows1252;
    if (m_encoding == FoodCsvEncoding::Detect)
    {
        const std::size_t first = FirstNonUtf8Byte(bytes);
        if (first != std::string_view::npos)
        {
            windows1252 = true;
            reading.firstNonUtf8Line =
                1 + static_cast<std::size_t>(std::count(bytes.begin(), bytes.begin() + first, '\n'));
        }
    }
    if (windows1252)
    {
        // Line breaks stay where they were: lines keep their numbers.
        converted = Windows1252ToUtf8(bytes);
        bytes = converted;
    }

    csv_parser parser;
    csv_init(&parser, CSV_STRICT | CSV_STRICT_FINI);
    csv_set_delim(&parser, static_cast<unsigned char>(m_delimiter));
    // Blanks around unquoted fields are dropped, but never the delimiter itself. The
    // parser's own blanks are the space and the tab, found without a call per byte.
    if (m_delimiter == '\t')
        csv_set_space_func(&parser, IsSpace);

    // What the parser skips between records: blank lines, save that a delimiter begins one.
    const char* const blank = m_delimiter == '\t' ? " \r\n" : " \t\r\n";
    std::size_t start = 0;
    bool failed = false;
    // Given one line at a time, so that each record is known by the line it starts on.
    while (start < bytes.size() && !failed && !m_stopped)
    {
        std::size_t end = bytes.find('\n', start);
        end = end == std::string::npos ? bytes.size() : end + 1;
        ++m_feedLine;
        if (!m_inRecord && bytes.find_first_not_of(blank, start) < end)
        {
            m_inRecord = true;
            m_line = m_feedLine;
        }
        const std::size_t length = end - start;
        if (csv_parse(&parser, bytes.data() + start, length, OnField, OnRecord, this) != length)
        {
            m_line = m_feedLine;
            failed = true;
        }
        start = end;
    }
    if (!failed && !m_stopped && csv_fini(&parser, OnField, OnRecord, this) != 0)
        failed = true;
    if (failed)
        reading.brokenQuotesLine = m_line;
    csv_free(&parser);
    reading.records = m_records;
    return reading;
}
