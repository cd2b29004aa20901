#include "dsp/fircoefficienttext.h"

#include "dsp/csvsplitter.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string>
#include <system_error>

namespace FirCoefficientText {

namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\v' || c == '\f';
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

const char *skipDigits(const char *p, const char *end)
{
    while (p != end && isDigit(*p))
        ++p;
    return p;
}

// End of the decimal number that starts at p, or p when there is none;
// `point` separates the fraction.
const char *numberEnd(const char *p, const char *end, char point = '.')
{
    const char *q = p;
    if (q != end && (*q == '+' || *q == '-'))
        ++q;
    const char *intEnd = skipDigits(q, end);
    bool digits = intEnd != q;
    q = intEnd;
    if (q != end && *q == point) {
        const char *fracEnd = skipDigits(q + 1, end);
        digits = digits || fracEnd != q + 1;
        q = fracEnd;
    }
    if (!digits)
        return p;
    if (q != end && (*q == 'e' || *q == 'E')) {
        const char *e = q + 1;
        if (e != end && (*e == '+' || *e == '-'))
            ++e;
        const char *expEnd = skipDigits(e, end);
        if (expEnd != e)
            q = expEnd;
    }
    return q;
}

// Whether the line from p (blanks skipped) is one number written with a
// decimal comma and nothing else: one comma between digits, no point, only
// blanks after the number ("0,000123" as a spreadsheet writes it in many
// countries). A comma in any other line separates columns ("0.25,0.5",
// "1,2,3", ",5").
bool holdsDecimalComma(const char *p, const char *end)
{
    const char *comma = std::find(p, end, ',');
    if (comma == end || comma == p || comma + 1 == end || !isDigit(comma[-1]) || !isDigit(comma[1]))
        return false;
    if (std::find(comma + 1, end, ',') != end || std::find(p, end, '.') != end)
        return false;
    return std::all_of(numberEnd(p, end, ','), end, isBlank);
}

// CR LF becomes LF; any other CR refuses the text.
bool joinLineEnds(const char *text, std::size_t size, std::string &out)
{
    out.clear();
    out.reserve(size);
    for (std::size_t i = 0; i < size; ++i) {
        const char c = text[i];
        if (c != '\r') {
            out.push_back(c);
        } else if (i + 1 < size && text[i + 1] == '\n') {
            out.push_back('\n');
            ++i;
        } else {
            return false;
        }
    }
    return true;
}

} // namespace

Status readValue(const char *begin, const char *end, double &value)
{
    if (begin == end) {
        value = 0.0;
        return Status::Ok;
    }
    const char *p = begin;
    while (p != end && isBlank(*p))
        ++p;
    std::string pointed;
    if (holdsDecimalComma(p, end)) {
        pointed.assign(p, end);
        std::replace(pointed.begin(), pointed.end(), ',', '.');
        p = pointed.data();
        end = p + pointed.size();
    }
    const char *q = numberEnd(p, end);
    if (q == p)
        return Status::NotANumber;
    if (*p == '+')  // from_chars takes no plus sign
        ++p;
    double v = 0.0;
    const std::from_chars_result r = std::from_chars(p, q, v, std::chars_format::general);
    if (r.ec == std::errc::result_out_of_range)
        return Status::OutOfRange;
    if (r.ec != std::errc() || r.ptr != q)
        return Status::NotANumber;
    if (!std::isfinite(v) || std::fabs(v) > double(FLT_MAX))
        return Status::OutOfRange;
    value = v;
    return Status::Ok;
}

Result read(const char *text, std::size_t size)
{
    Result result;
    if (size > 0 && std::memchr(text, 0, size)) {
        result.status = Status::NulByte;
        return result;
    }
    std::string joined;
    if (!joinLineEnds(text, size, joined)) {
        result.status = Status::LoneCr;
        return result;
    }
    const CsvSplitter lines(joined.c_str(), '\n');
    const int count = int(lines.size());
    if (count < minValues || count > maxValues) {
        result.status = Status::ValueCount;
        return result;
    }
    std::vector<double> values(std::size_t(count), 0.0);
    for (int i = 0; i < count; ++i) {
        const std::string line = lines.field(i);
        const Status s = readValue(line.data(), line.data() + line.size(), values[std::size_t(i)]);
        if (s != Status::Ok) {
            result.status = s;
            result.line = i;
            return result;
        }
    }
    // Staged as 32-bit floats: a table of zeros there would silence the output.
    if (std::all_of(values.begin(), values.end(), [](double v) { return float(v) == 0.0f; })) {
        result.status = Status::AllZero;
        return result;
    }
    result.status = Status::Ok;
    result.values = std::move(values);
    return result;
}

const char *statusText(Status status)
{
    switch (status) {
    case Status::Ok: return "ok";
    case Status::NulByte: return "NUL byte";
    case Status::LoneCr: return "CR without LF";
    case Status::ValueCount: return "value count outside 257..513";
    case Status::NotANumber: return "line is not a number";
    case Status::OutOfRange: return "value beyond the float range";
    case Status::AllZero: return "every value zero";
    }
    return "?";
}

} // namespace FirCoefficientText
