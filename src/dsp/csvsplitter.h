#pragma once

#include <string>
#include <utility>
#include <vector>

// Cuts one line of text into fields at a one-character delimiter, recording
// index pairs only; a field is copied out on request. A CR or LF that is not
// the delimiter ends the scan.
class CsvSplitter
{
public:
    // text must be NUL-terminated and outlive the splitter.
    CsvSplitter(const char *text, char delimiter);

    void split();
    unsigned size() const { return unsigned(m_fields.size()); }
    // An index outside 0..size()-1 gives an empty string.
    std::string field(int index) const;

private:
    const char *m_begin;
    const char *m_end;
    char m_delimiter;
    std::vector<std::pair<int, int>> m_fields; // [first, last) relative to begin
};
