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

struct Span
{
    const char *begin;
    const char *end;
};

// How the file's lines split their fields.
enum class Layout {
    Commas,      // "." the point; a comma separates columns or is a decimal comma
    Semicolons,  // a spreadsheet's table: fields split by ";"
    Tabs,        // fields split by tabs
};

// What a line of a comma layout tells about its commas.
enum class Kind {
    Plain,         // one reading only: no comma after its first number, or one that changes nothing ("3,")
    Row,           // a comma that surely separates columns ("0.25,0.5", "1,-1", "\"1,5\",2")
    IntegerRow,    // "1,5,2": integer columns, or a decimal comma and then a column
    DecimalComma,  // "0,25": a decimal comma, or two integer columns
    PointGroupRow, // "1.234,5": a point and a column, or a thousands point and a decimal comma
    CommaGroupRow, // "1,234.5": a column and a point number, or a thousands comma and a point
};

struct Reading
{
    Status status = Status::Ok;
    double value = 0.0;
    char mark = 0;         // the decimal mark of the number read, when it has one
    bool grouped = false;  // one mark with exactly three digits behind ("1.500"): maybe a thousands mark
    bool columns = false;  // a column follows the one read
    char thousands = 0;    // ThousandsMark: the mark ('.', ',', ' ' or '\'') that may be one
};

struct Line
{
    Kind kind = Kind::Plain;
    Reading point;  // the comma as a column separator, or the line's only reading
    Reading comma;  // the comma as the decimal point (DecimalComma)
    int commas = 0; // outside quotes
};

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\v' || c == '\f';
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

const char *skipBlanks(const char *p, const char *end)
{
    while (p != end && isBlank(*p))
        ++p;
    return p;
}

const char *trimBlanks(const char *begin, const char *end)
{
    while (end != begin && isBlank(end[-1]))
        --end;
    return end;
}

bool allBlank(const char *p, const char *end)
{
    return skipBlanks(p, end) == end;
}

const char *skipDigits(const char *p, const char *end)
{
    while (p != end && isDigit(*p))
        ++p;
    return p;
}

const char *signSkipped(const char *p, const char *end)
{
    return p != end && (*p == '+' || *p == '-') ? p + 1 : p;
}

// Where a thousands group's lead digits (1 to 3, the first not 0) end at p,
// or nullptr.
const char *groupLead(const char *p, const char *end)
{
    const char *q = skipDigits(p, end);
    if (q == p || q - p > 3 || *p == '0')
        return nullptr;
    return q;
}

// Whether exactly three digits follow p and then no digit.
bool threeDigits(const char *p, const char *end)
{
    return end - p >= 3 && isDigit(p[0]) && isDigit(p[1]) && isDigit(p[2]) && (end - p == 3 || !isDigit(p[3]));
}

// A space as spreadsheets put between thousands: a blank, a no-break space
// (U+00A0), a narrow no-break space (U+202F) or a thin space (U+2009), in
// UTF-8. Its length, or 0.
int groupSpace(const char *p, const char *end)
{
    if (p == end)
        return 0;
    if (*p == ' ')
        return 1;
    const auto starts = [&](const char *bytes, int n) { return end - p >= n && std::memcmp(p, bytes, size_t(n)) == 0; };
    if (starts("\xC2\xA0", 2))
        return 2;
    if (starts("\xE2\x80\xAF", 3) || starts("\xE2\x80\x89", 3))
        return 3;
    return 0;
}

// An apostrophe as Swiss exports put between thousands: U+0027 or the right
// single quote (U+2019) in UTF-8. Its length, or 0.
int groupApostrophe(const char *p, const char *end)
{
    if (p != end && *p == '\'')
        return 1;
    return end - p >= 3 && std::memcmp(p, "\xE2\x80\x99", 3) == 0 ? 3 : 0;
}

// The number from p to q has one `mark` with exactly three digits behind it
// and one to three digits before it, no exponent: "1.500", "-12,375". Read
// with that mark as the point or as a thousands mark it is two numbers.
bool isGrouped(const char *p, const char *q, char mark)
{
    const char *lead = groupLead(signSkipped(p, q), q);
    return lead && lead != q && *lead == mark && q - lead == 4 && threeDigits(lead + 1, q);
}

// The mark of a number at p that can only be a thousands mark (0 when there
// is none): lead digits and a space or an apostrophe before three digits
// ("1 234,5" with a no-break space, "1'234.5"); with `marks`, also a point
// or comma that groups twice ("1.234.567") or stands before the other mark
// ("1.234,5", "1,234.5").
char thousandsMark(const char *p, const char *end, bool marks)
{
    const char *lead = groupLead(signSkipped(p, end), end);
    if (!lead || lead == end)
        return 0;
    const int space = groupSpace(lead, end);
    if (space > 0)
        return threeDigits(lead + space, end) ? ' ' : 0;
    const int apostrophe = groupApostrophe(lead, end);
    if (apostrophe > 0)
        return threeDigits(lead + apostrophe, end) ? '\'' : 0;
    const char mark = *lead;
    if (!marks || (mark != '.' && mark != ',') || !threeDigits(lead + 1, end) || lead + 4 == end)
        return 0;
    const char after = lead[4];
    const char other = mark == '.' ? ',' : '.';
    if (after == mark && threeDigits(lead + 5, end))
        return mark;
    if (after == other && lead + 5 != end && isDigit(lead[5]))
        return mark;
    return 0;
}

Reading thousandsAt(char mark)
{
    Reading r;
    r.status = Status::ThousandsMark;
    r.thousands = mark;
    return r;
}

// End of the decimal number that starts at p, or p when there is none;
// `point` separates the fraction.
const char *numberEnd(const char *p, const char *end, char point)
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

// The number from p to q (as numberEnd found it), its point written `point`.
Reading valueOf(const char *p, const char *q, char point)
{
    std::string text(p, q);
    std::replace(text.begin(), text.end(), point, '.');
    const char *b = text.data();
    const char *e = b + text.size();
    if (b != e && *b == '+')  // from_chars takes no plus sign
        ++b;
    Reading r;
    const std::from_chars_result got = std::from_chars(b, e, r.value, std::chars_format::general);
    if (got.ec == std::errc::result_out_of_range)
        r.status = Status::OutOfRange;
    else if (got.ec != std::errc() || got.ptr != e)
        r.status = Status::NotANumber;
    else if (!std::isfinite(r.value) || std::fabs(r.value) > double(FLT_MAX))
        r.status = Status::OutOfRange;
    if (r.status != Status::Ok) {
        r.value = 0.0;
        return r;
    }
    const bool exponent = std::any_of(p, q, [](char c) { return c == 'e' || c == 'E'; });
    if (std::find(p, q, point) != q) {
        r.mark = point;
        r.grouped = !exponent && isGrouped(p, q, point);
    }
    return r;
}

Reading notANumber()
{
    Reading r;
    r.status = Status::NotANumber;
    return r;
}

// A field of its own (a spreadsheet's cell), blanks around it left off: one
// number with "." or "," for its point. Quoted, the quotes hold the number
// alone; unquoted, text may follow that holds no digit and no second point
// ("1,5 dB"; "1.234,5" and "1,5 2" are refused).
Reading readField(const char *p, const char *end)
{
    p = skipBlanks(p, end);
    end = trimBlanks(p, end);
    const bool quoted = p != end && *p == '"';
    if (quoted) {
        if (end - p < 2 || end[-1] != '"' || std::find(p + 1, end - 1, '"') != end - 1)
            return notANumber();
        p = skipBlanks(p + 1, end - 1);
        end = trimBlanks(p, end - 1);
    }
    if (const char mark = thousandsMark(p, end, true))
        return thousandsAt(mark);
    const char *withPoint = numberEnd(p, end, '.');
    const char *withComma = numberEnd(p, end, ',');
    const char point = withComma > withPoint ? ',' : '.';
    const char *q = std::max(withPoint, withComma);
    if (q == p)
        return notANumber();
    const bool restTells = quoted ? q == end
                                  : (q == end || (*q != ',' && *q != '.' && std::none_of(q, end, isDigit)));
    if (!restTells)
        return notANumber();
    return valueOf(p, q, point);
}

// The first field of a line split at `separator`; an empty line is 0.
Reading readFirstField(Span line, char separator)
{
    if (line.begin == line.end)
        return Reading();
    const char *cut = std::find(line.begin, line.end, separator);
    Reading r = readField(line.begin, cut);
    r.columns = cut != line.end;
    return r;
}

int commasOutsideQuotes(const char *p, const char *end)
{
    int commas = 0;
    bool quoted = false;
    for (; p != end; ++p) {
        if (*p == '"')
            quoted = !quoted;
        else if (*p == ',' && !quoted)
            ++commas;
    }
    return commas;
}

// A line of a comma layout: both readings where its comma could be either.
Line lookAtCommaLine(Span span)
{
    Line line;
    if (span.begin == span.end)
        return line;  // an empty line: 0
    const char *p = skipBlanks(span.begin, span.end);
    const char *end = span.end;
    line.commas = commasOutsideQuotes(p, end);
    if (p != end && *p == '"') {
        const char *close = std::find(p + 1, end, '"');
        if (close == end) {
            line.point = notANumber();
            return line;
        }
        line.point = readField(p, close + 1);
        const char *after = skipBlanks(close + 1, end);
        if (after != end && *after != ',')
            line.point = notANumber();
        if (after != end && line.point.status == Status::Ok)
            line.kind = Kind::Row;
        return line;
    }
    // Thousands spaces ("1 234,5"), apostrophes ("1'234.5") and points that
    // group twice ("1.234.567"):
    // no column reading gives such a line's first value.
    const char spaced = thousandsMark(p, end, false);
    const char twice = thousandsMark(p, end, true);
    if (spaced || twice == '.') {
        line.point = thousandsAt(spaced ? spaced : twice);
        if (twice == '.' && !spaced) {
            const char *lead = groupLead(signSkipped(p, end), end);
            if (lead[4] == ',')  // "1.234,5": a point and a column, or a thousands point
                line.point = Reading();
        }
        if (line.point.status == Status::ThousandsMark)
            return line;
    }
    const char *q = numberEnd(p, end, '.');
    if (q == p) {
        line.point = notANumber();  // also ",5": an empty first column
        return line;
    }
    // Text after the number is ignored, as it always was.
    line.point = valueOf(p, q, '.');
    if (q == end || *q != ',')
        return line;
    if (std::any_of(p, q, [](char c) { return c == '.' || c == 'e' || c == 'E'; })) {
        // "1.234,5": 1.234 and a column, or 1234.5 with a thousands point.
        line.kind = line.point.grouped && q + 1 != end && isDigit(q[1]) ? Kind::PointGroupRow : Kind::Row;
        return line;
    }
    const char *after = q + 1;
    if (allBlank(after, end))
        return line;  // "3,": 3 whatever the comma is
    if (!isDigit(*after)) {
        line.kind = Kind::Row;  // "1,-1", "1, 2", "1,,2"
        return line;
    }
    // An integer, a comma, digits: the comma may be the point.
    const char *c = numberEnd(p, end, ',');
    if (c != end && *c == ',') {
        line.kind = Kind::IntegerRow;
        return line;
    }
    if (c != end && *c == '.') {
        // "1,0.5": the point is a point, the comma separates; "1,234.5":
        // that, or 1234.5 with a thousands comma.
        line.kind = isGrouped(p, c, ',') ? Kind::CommaGroupRow : Kind::Row;
        return line;
    }
    line.comma = valueOf(p, c, ',');
    const bool sameEitherWay = line.comma.status == line.point.status && line.comma.value == line.point.value;
    if (!sameEitherWay)  // "3,0" is 3 either way
        line.kind = Kind::DecimalComma;
    return line;
}

Layout layoutOf(const std::vector<Span> &lines)
{
    const auto holds = [](Span s, char c) { return std::find(s.begin, s.end, c) != s.end; };
    if (std::any_of(lines.begin(), lines.end(), [&](Span s) { return holds(s, ';'); }))
        return Layout::Semicolons;
    const auto innerTab = [](Span s) {
        const char *b = skipBlanks(s.begin, s.end);
        return std::find(b, trimBlanks(b, s.end), '\t') != trimBlanks(b, s.end);
    };
    if (std::any_of(lines.begin(), lines.end(), innerTab))
        return Layout::Tabs;
    return Layout::Commas;
}

// The values of the lines of a comma layout, each comma read as the whole
// file shows it is meant.
std::vector<Reading> readCommaLines(const std::vector<Span> &spans)
{
    std::vector<Line> lines;
    lines.reserve(spans.size());
    for (const Span &s : spans)
        lines.push_back(lookAtCommaLine(s));
    const auto any = [&](auto test) { return std::any_of(lines.begin(), lines.end(), test); };
    const auto anyKind = [&](Kind k) { return any([k](const Line &l) { return l.kind == k; }); };
    const bool rows = anyKind(Kind::Row);
    const bool integerRows = anyKind(Kind::IntegerRow);
    // Decimal commas that group nothing ("0,0015"): a file of them has no
    // comma columns, and its points are no decimal points.
    const bool decimalCommas = !rows && !integerRows && any([](const Line &l) {
        return l.kind == Kind::DecimalComma && l.comma.status == Status::Ok && !l.comma.grouped;
    });
    int tableCommas = -1;
    bool sameCommas = true;
    for (const Line &l : lines) {
        if (l.kind != Kind::Row && l.kind != Kind::IntegerRow)
            continue;
        if (tableCommas >= 0 && l.commas != tableCommas)
            sameCommas = false;
        tableCommas = l.commas;
    }
    Reading unsure;
    unsure.status = Status::UnsureComma;

    std::vector<Reading> out;
    out.reserve(lines.size());
    for (const Line &l : lines) {
        switch (l.kind) {
        case Kind::Plain:
        case Kind::Row: out.push_back(l.point); break;
        // Integer columns only where the other rows show a table of them.
        case Kind::IntegerRow: out.push_back(rows && sameCommas ? l.point : unsure); break;
        // A decimal comma only where no comma separates columns.
        case Kind::DecimalComma: out.push_back(!rows && !integerRows ? l.comma : unsure); break;
        // Columns, unless the file's decimal commas make its point a thousands mark.
        case Kind::PointGroupRow: out.push_back(decimalCommas ? thousandsAt('.') : l.point); break;
        // A column and a point number only in a table of columns.
        case Kind::CommaGroupRow: out.push_back(rows && sameCommas ? l.point : thousandsAt(',')); break;
        }
        out.back().columns = l.commas > 0;  // a comma outside quotes follows the first number
    }
    return out;
}

// A number with one mark before three digits ("1.500", "1,500") is that
// mark's decimal only where the file's other values use the same mark and
// never the other one; with no other decimals only "." is the point (the
// form the export writes). Elsewhere it may be a thousands mark.
void settleGroupedMarks(std::vector<Reading> &readings)
{
    bool points = false;
    bool commas = false;
    for (const Reading &r : readings) {
        if (r.status != Status::Ok || r.grouped)
            continue;
        points = points || r.mark == '.';
        commas = commas || r.mark == ',';
    }
    for (Reading &r : readings) {
        if (r.status != Status::Ok || !r.grouped)
            continue;
        const bool decimal = r.mark == '.' ? !commas : commas && !points;
        if (!decimal)
            r = thousandsAt(r.mark);
    }
}

// Whether a number after blanks follows the line's first number ("1 0.5",
// "2   -0,25"): a second column, as tools that align their columns with
// blanks write it.
bool blankColumnFollows(Span line)
{
    const char *p = skipBlanks(line.begin, line.end);
    const char *q = numberEnd(p, line.end, '.');
    if (q == p || q == line.end || !isBlank(*q))
        return false;
    const char *r = skipBlanks(q, line.end);
    return r != line.end && (isDigit(*r) || *r == '-' || *r == '+' || *r == '.');
}

// Every line with text has a second column and a first that counts the
// lines, 0 or 1 on: an index beside the values, as some tools export.
bool firstColumnCounts(const std::vector<Span> &lines, const std::vector<Reading> &readings)
{
    if (lines.size() < 2 || allBlank(lines.front().begin, lines.front().end))
        return false;
    const double start = readings.front().value;
    if (start != 0.0 && start != 1.0)
        return false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (allBlank(lines[i].begin, lines[i].end))
            continue;
        const bool columns = readings[i].columns || blankColumnFollows(lines[i]);
        if (!columns || readings[i].value != start + double(i))
            return false;
    }
    return true;
}

// The lines' values in order, or the first line that has none for sure.
Status readLines(const std::vector<Span> &lines, std::vector<double> &values, int &badLine, char &thousands)
{
    std::vector<Reading> readings;
    const Layout layout = layoutOf(lines);
    if (layout == Layout::Commas) {
        readings = readCommaLines(lines);
    } else {
        const char separator = layout == Layout::Semicolons ? ';' : '\t';
        for (const Span &s : lines)
            readings.push_back(readFirstField(s, separator));
    }
    settleGroupedMarks(readings);
    values.assign(lines.size(), 0.0);
    for (std::size_t i = 0; i < readings.size(); ++i) {
        if (readings[i].status != Status::Ok) {
            badLine = int(i);
            thousands = readings[i].thousands;
            return readings[i].status;
        }
        values[i] = readings[i].value;
    }
    if (firstColumnCounts(lines, readings)) {
        badLine = 0;
        return Status::IndexColumn;
    }
    return Status::Ok;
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
    std::vector<double> values;
    int badLine = -1;
    char thousands = 0;
    const Status s = readLines({Span{begin, end}}, values, badLine, thousands);
    if (s == Status::Ok)
        value = values.front();
    return s;
}

Result read(const char *text, std::size_t size)
{
    Result result;
    if (size > 0 && std::memchr(text, 0, size)) {
        result.status = Status::NulByte;
        return result;
    }
    // A spreadsheet's "CSV UTF-8" begins with a byte order mark.
    static const char byteOrderMark[] = "\xEF\xBB\xBF";
    if (size >= 3 && std::memcmp(text, byteOrderMark, 3) == 0) {
        text += 3;
        size -= 3;
    }
    std::string joined;
    if (!joinLineEnds(text, size, joined)) {
        result.status = Status::LoneCr;
        return result;
    }
    const CsvSplitter fields(joined.c_str(), '\n');
    const int count = int(fields.size());
    if (count < minValues || count > maxValues) {
        result.status = Status::ValueCount;
        return result;
    }
    std::vector<std::string> lineTexts;
    lineTexts.reserve(std::size_t(count));
    std::vector<Span> lines;
    lines.reserve(std::size_t(count));
    for (int i = 0; i < count; ++i)
        lineTexts.push_back(fields.field(i));
    for (const std::string &line : lineTexts)
        lines.push_back(Span{line.data(), line.data() + line.size()});
    std::vector<double> values;
    const Status s = readLines(lines, values, result.line, result.thousands);
    if (s != Status::Ok) {
        result.status = s;
        return result;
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
    case Status::UnsureComma: return "comma may be a decimal comma or a column separator";
    case Status::ThousandsMark: return "a mark that may be a thousands mark";
    case Status::IndexColumn: return "the first column counts the lines";
    case Status::AllZero: return "every value zero";
    }
    return "?";
}

} // namespace FirCoefficientText
