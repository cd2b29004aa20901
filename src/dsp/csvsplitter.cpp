/*
 * Scans a line once and records where each field starts and ends, leaving the text uncopied until
 * field is called. The constructor runs split, so the object is ready at once. Quotes have no
 * special meaning.
 */
#include "dsp/csvsplitter.h"

#include <climits>
#include <cstring>

CsvSplitter::CsvSplitter(const char *text, char delimiter)
    : m_begin(text), m_end(text + std::strlen(text)), m_delimiter(delimiter)
{
    // Field indices are ints: a longer text is cut to what they can address.
    if (m_end - m_begin > INT_MAX)
        m_end = m_begin + INT_MAX;
    split();
}

void CsvSplitter::split()
{
    m_fields.clear();
    int start = 0;
    int length = 0;
    bool afterDelimiter = false;
    for (const char *p = m_begin; p != m_end; ++p) {
        const char c = *p;
        // Adjacent delimiters give an empty field: "a,,b" is recorded as (0,1), (2,2), (3,4).
        if (c == m_delimiter) {
            m_fields.emplace_back(start, start + length);
            start = start + length + 1;
            length = 0;
            afterDelimiter = true;
        } else if (c == '\r' || c == '\n') {
            m_fields.emplace_back(start, start + length);
            return;
        } else {
            ++length;
            afterDelimiter = false;
        }
    }
    // A trailing delimiter adds an empty last field, while empty text gives no fields.
    if (length > 0 || afterDelimiter)
        m_fields.emplace_back(start, start + length);
}

std::string CsvSplitter::field(int index) const
{
    if (index < 0 || size_t(index) >= m_fields.size())
        return std::string();
    const std::pair<int, int> &f = m_fields[size_t(index)];
    return std::string(m_begin + f.first, m_begin + f.second);
}
