// The FIR page's files: the bytes as a coefficient text file (reader, then
// the staging payload of an accepted file) and as a parameter file (the
// record check, then the record into an output's FIR block and exported
// again); and, when the first byte is odd, the bytes as the 32-bit values of
// a coefficient table written in one of the forms the reader takes (one
// number a line, decimal commas, ";" and tab columns, comma columns, quoted
// cells; CR LF, a byte order mark, blanks around), which read back to those
// values; or with a doubtful line among them (a thousands mark of a point,
// a comma, a space or an apostrophe, a "1,0.5"
// row among decimal commas) or an index column, which are refused.
//
// The oracle: an accepted coefficient file holds 257 to 513 finite values,
// not all zero; a parameter record is taken exactly when its structure is
// whole, and what the block then exports is the record's values byte for
// byte; a written table reads back value for value as its first column's
// text says (refused only when every value is zero, or at the first value
// beyond a float); a doubtful table is refused where its doubt lies.

#include "core/alldata.h"
#include "core/firimportstaging.h"
#include "core/firparamsfile.h"
#include "dsp/fircoefficienttext.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

void coefficientFile(const uint8_t *data, size_t size)
{
    using namespace FirCoefficientText;
    const Result r = read(reinterpret_cast<const char *>(data), size);
    if (r.status != Status::Ok) {
        if (!r.values.empty())
            std::abort();
        return;
    }
    const int n = int(r.values.size());
    if (n < minValues || n > maxValues)
        std::abort();
    for (double v : r.values)
        if (!std::isfinite(v) || std::fabs(v) > double(FLT_MAX))
            std::abort();
    if (std::all_of(r.values.begin(), r.values.end(), [](double v) { return float(v) == 0.0f; }))
        std::abort();  // a table of zeros would silence the output

    const QByteArray payload = FirImportStaging::payload(r.values.data(), n);
    if (payload.size() != 2 + 4 * n || quint8(payload[0]) * 256 + quint8(payload[1]) != n)
        std::abort();
    float back[maxValues];
    AllData::readInt32BE(payload.mid(2), back, n);
    for (int i = 0; i < n; ++i) {
        const float expected = float(r.values[size_t(i)]);
        if (std::memcmp(&back[i], &expected, sizeof expected) != 0)
            std::abort();
    }
    if (!FirImportStaging::stage(n % ModelLimits::outputs, r.values.data(), n))
        std::abort();
}

void parameterFile(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), int(qMin<size_t>(size, 64)));
    const QByteArray header = QByteArray::fromHex("e1f0f1f2d401");
    const bool whole = bytes.size() >= FirParamsFile::recordSize && bytes.startsWith(header);
    if ((FirParamsFile::check(bytes) == FirParamsFile::Status::Ok) != whole)
        std::abort();
    if (!whole)
        return;
    const int channel = ChannelIndex::firstOutput + int(size % ModelLimits::outputs);
    AllData::parseFirParams(bytes, channel);
    const QByteArray exported = AllData::firParamsDump(channel);
    if (FirParamsFile::check(exported) != FirParamsFile::Status::Ok)
        std::abort();
    if (exported.mid(8) != bytes.mid(8, FirParamsFile::recordSize - 8))
        std::abort();
}

// How a table is written: the layouts a spreadsheet or another program
// writes, and the line ends, mark and blanks around.
enum Layout {
    OneColumn,             // "0.5"
    OneColumnComma,        // "0,5"
    SemicolonsComma,       // "0,5;0,25"
    SemicolonsPoint,       // "0.5;0.25"
    TabsComma,             // "0,5\t0,25"
    TabsPoint,             // "0.5\t0.25"
    CommasPoint,           // "0.5,0.25"
    QuotedSemicolonsComma, // "\"0,5\";\"0,25\""
    QuotedCommasPoint,     // "\"0.5\",\"0.25\""
    QuotedCommasComma,     // "\"0,5\",\"0,25\""
    layouts
};

struct Form
{
    Layout layout = OneColumn;
    bool crlf = false, byteOrderMark = false, finalLineEnd = false, blanks = false;
    int columns = 1;
};

// The value's text as a program may write it: shortest, fixed with 18
// digits (as this program's export), or with an exponent and 1..12 digits.
std::string numberText(double v, uint8_t how, bool withPoint)
{
    char buf[128];
    std::to_chars_result w{};
    switch (how % 3) {
    case 0: w = std::to_chars(buf, buf + sizeof buf, v); break;
    case 1: w = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 18); break;
    default: w = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, 1 + how / 3 % 12); break;
    }
    std::string text(buf, w.ptr);
    if (withPoint && text.find_first_of(".e") == std::string::npos)
        text += ".0";  // a comma after an integer could be a decimal comma
    return text;
}

// One mark before exactly three digits ("1.125") may be a thousands mark
// where a file's other values use the other mark: a program writing the
// table as one number a cell adds a digit ("1.1250"), the same value.
std::string ungrouped(std::string text)
{
    const size_t lead = text[0] == '-' || text[0] == '+' ? 1 : 0;
    const size_t point = text.find('.');
    const bool grouped = point != std::string::npos && point > lead && point - lead <= 3 && text[lead] != '0'
                         && text.size() == point + 4 && text.find_first_not_of("0123456789", lead) == point
                         && text.find_first_not_of("0123456789", point + 1) == std::string::npos;
    return grouped ? text + "0" : text;
}

bool commaLayout(Layout layout)
{
    return layout == OneColumnComma || layout == SemicolonsComma || layout == TabsComma
           || layout == QuotedSemicolonsComma || layout == QuotedCommasComma;
}

std::string lineOf(const Form &form, const std::vector<std::string> &cells)
{
    const bool comma = commaLayout(form.layout);
    const bool quoted = form.layout == QuotedSemicolonsComma || form.layout == QuotedCommasPoint
                        || form.layout == QuotedCommasComma;
    const char separator = form.layout == SemicolonsComma || form.layout == SemicolonsPoint
                                   || form.layout == QuotedSemicolonsComma
                               ? ';'
                               : (form.layout == TabsComma || form.layout == TabsPoint ? '\t' : ',');
    const std::string blank = form.blanks ? "  " : "";
    std::string line;
    for (std::size_t k = 0; k < cells.size(); ++k) {
        std::string cell = cells[k];
        if (comma)
            std::replace(cell.begin(), cell.end(), '.', ',');
        if (quoted)
            cell = '"' + cell + '"';
        if (k > 0)
            line += separator;
        line += blank + cell + blank;
    }
    return line;
}

uint32_t wordAt(const uint8_t *data, size_t size, size_t at)
{
    uint32_t bits = 0;
    for (size_t b = 0; b < 4; ++b)
        bits = bits << 8 | data[8 + (at + b) % (size - 8)];
    return bits;
}

// What may be put in a written table to make its reading doubtful.
enum Doubt {
    NoDoubt,
    Thousands,     // one line's first cell holds a thousands mark
    CommaRow,      // one column of decimal commas with a line "1,0.5": its comma separates columns
    IndexColumn,   // the first column counts the lines beside a second one
    doubts
};

// Whether the comma of a one-column line of decimal commas changes its
// value when the comma is read as a column separator instead ("0,25"; not
// "3,000").
bool commaChangesValue(std::string line)
{
    line.erase(0, line.find_first_not_of(' '));
    const size_t comma = line.find(',');
    if (comma == std::string::npos)
        return false;
    double whole = 0.0;
    double before = 0.0;
    std::string point = line;
    point[comma] = '.';
    std::from_chars(point.data(), point.data() + point.size(), whole);
    std::from_chars(line.data(), line.data() + comma, before);
    return whole != before || std::fabs(whole) > double(FLT_MAX);
}

// A table of 32-bit values the bytes choose (257 to 513 lines), written in
// a form the bytes choose, read back: every line's value is what its first
// column says, at the text's precision; a table of zeros or a value beyond
// a float is refused. The doubtful forms are refused at the line that holds
// them (or, for a column separator among decimal commas, at the first
// decimal comma), never read as another value.
void writtenTable(const uint8_t *data, size_t size)
{
    if (size < 12)
        return;
    Form form;
    form.crlf = data[0] & 2;
    form.byteOrderMark = data[0] & 4;
    form.finalLineEnd = data[0] & 8;
    form.blanks = data[0] & 16;
    form.layout = Layout(data[1] % layouts);
    form.columns = form.layout <= OneColumnComma ? 1 : 2 + (data[0] >> 5) % 3;
    const int lines = FirCoefficientText::minValues + data[2] % (FirCoefficientText::maxValues - FirCoefficientText::minValues + 1);
    const int written = lines - (form.finalLineEnd ? 1 : 0);
    Doubt doubt = Doubt(data[1] / layouts % doubts);
    if ((doubt == CommaRow && form.layout != OneColumnComma) || (doubt == IndexColumn && form.columns == 1))
        doubt = NoDoubt;
    const int doubtAt = data[3] % written;
    const bool pointLayout = !commaLayout(form.layout);
    const int thousandsForm = pointLayout ? data[4] % 4 : (data[4] >> 1 & 1) * 3;
    const int indexStart = data[4] & 1;
    std::vector<std::string> lineTexts;

    std::string text = form.byteOrderMark ? "\xEF\xBB\xBF" : "";
    std::vector<double> expected(static_cast<size_t>(lines), 0.0);
    for (int i = 0; i < written; ++i) {
        std::vector<std::string> cells;
        for (int k = 0; k < form.columns; ++k) {
            const size_t at = size_t(4 * (i * form.columns + k));
            const uint32_t bits = wordAt(data, size, at);
            float v;
            std::memcpy(&v, &bits, sizeof v);
            if (!std::isfinite(v))
                v = 0.0f;
            const uint8_t how = data[3 + size_t(i + k) % 5];
            cells.push_back(ungrouped(numberText(double(v), how, k == 0 && form.layout == CommasPoint)));
        }
        if (doubt == IndexColumn)
            cells = {std::to_string(indexStart + i), "0.5"};
        const std::string &first = cells.front();
        std::from_chars(first.data(), first.data() + first.size(), expected[size_t(i)]);
        std::string line = lineOf(form, cells);
        if (i == doubtAt && doubt == Thousands) {
            // "1 234.5" with a no-break space, "1.234.567", "1,500" in a
            // table whose values use points, or "1'234.5" with an apostrophe.
            static const char *const forms[] = {("1\xC2\xA0" "234.5"), "1.234.567", "1,500", "1'234.5"};
            cells.front() = forms[thousandsForm];
            if (thousandsForm == 2 && form.layout == CommasPoint)
                cells.front() = "\"1,500\"";
            line = lineOf(form, cells);
        } else if (i == doubtAt && doubt == CommaRow) {
            line = "1,0.5";
            expected[size_t(i)] = 1.0;
        }
        lineTexts.push_back(line);
        text += line;
        if (i + 1 < written || form.finalLineEnd)
            text += form.crlf ? "\r\n" : "\n";
    }
    const FirCoefficientText::Result r = FirCoefficientText::read(text.data(), text.size());
    using FirCoefficientText::Status;

    if (doubt == IndexColumn) {
        if (r.status != Status::IndexColumn || !r.values.empty())
            std::abort();
        return;
    }
    const auto beyond = std::find_if(expected.begin(), expected.end(), [](double v) { return std::fabs(v) > double(FLT_MAX); });
    const int firstBeyond = beyond == expected.end() ? lines : int(beyond - expected.begin());
    if (doubt == Thousands && doubtAt < firstBeyond) {
        static const char marks[] = {' ', '.', ',', '\''};
        if (r.status != Status::ThousandsMark || r.line != doubtAt || r.thousands != marks[thousandsForm]
            || !r.values.empty())
            std::abort();
        return;
    }
    if (doubt == CommaRow) {
        // Its comma separates columns: a decimal comma elsewhere may be one too.
        for (int i = 0; i < written; ++i) {
            if (i == doubtAt || !commaChangesValue(lineTexts[size_t(i)]))
                continue;
            if (r.status != Status::UnsureComma || r.line != i || !r.values.empty())
                std::abort();
            return;
        }
    }
    if (beyond != expected.end()) {
        if (r.status != Status::OutOfRange || r.line != firstBeyond)
            std::abort();
        return;
    }
    if (std::all_of(expected.begin(), expected.end(), [](double v) { return float(v) == 0.0f; })) {
        if (r.status != Status::AllZero)
            std::abort();
        return;
    }
    // Values that count the lines (1, 2, 3 ...) in cells that hold a
    // separator may be taken for an index column.
    bool counts = expected[0] == 0.0 || expected[0] == 1.0;
    for (int i = 0; i < written && counts; ++i)
        counts = expected[size_t(i)] == expected[0] + double(i);
    if (counts && r.status == Status::IndexColumn)
        return;
    if (r.status != Status::Ok || r.values != expected)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    coefficientFile(data, size);
    parameterFile(data, size);
    if (size > 0 && data[0] % 2 == 1)
        writtenTable(data, size);
    return 0;
}
