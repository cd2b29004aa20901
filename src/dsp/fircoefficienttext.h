#pragma once

// Reader of FIR coefficient text files: one value per line, LF or CR LF line
// ends, between 257 and 513 values (an empty last line counts as a value 0);
// a UTF-8 byte order mark at the start is skipped. The value of a line is
// the number in its first column, read the same way under every locale, and
// never a value the line does not hold:
// - A file with a ";" in it, or a tab between a line's fields, is a
//   spreadsheet's table: the first field of each line is one number, with
//   "," or "." for its point ("1,5;2,5" and "1.5\t2.5" give 1.5); blanks
//   and one pair of double quotes around it are left off.
// - In any other file "." is the point and a comma after a number with a
//   point or an exponent separates columns ("0.25,0.5" gives 0.25). A comma
//   between digits ("0,25") may be either: it is read as the point when the
//   file holds no comma that separates columns, and the file is refused
//   when it does. A line of integer columns ("1,5,2") is read as columns
//   only in a table whose other rows show the commas separate columns, all
//   with as many commas.
// Thousands marks are never read as decimal marks, nor left off: a number
// that holds one ("1.234,5", "1,234.5", "1.234.567", "1 234" with a blank or
// a no-break, narrow or thin space, "1'234" with an apostrophe or a right
// single quote) refuses the file, and so does one mark
// before three digits ("1.500", "\"-2,000\"") where the file's other values
// use the other mark, or (a comma) no decimal mark at all; in a file whose
// values use that mark, it is the decimal mark. A first column that counts
// the lines (0 or 1, 2, 3 ...) beside a second one (after a separator or
// blanks: "1 0.5") is an index, not the coefficients: the file is refused.
// A table that would be all zeros is refused: staged, it would silence the
// output.

#include <cstddef>
#include <vector>

namespace FirCoefficientText {

constexpr int minValues = 257;
constexpr int maxValues = 513;
// Largest file read at all; 513 lines of ordinary numbers take a few kB.
constexpr long long maxFileBytes = 1024 * 1024;

enum class Status {
    Ok,
    NulByte,      // a NUL byte anywhere in the text
    LoneCr,       // a CR that does not begin a CR LF pair
    ValueCount,   // fewer than minValues or more than maxValues lines
    NotANumber,   // a non-empty line whose first field is no decimal number
    OutOfRange,   // beyond what a 32-bit float holds, or not finite
    UnsureComma,  // a comma that may be a decimal comma or a column separator
    ThousandsMark, // a point, comma or space that may be a thousands mark
    IndexColumn,  // the first column counts the lines beside a second one
    AllZero,      // every value zero as a 32-bit float
};

struct Result
{
    Status status = Status::ValueCount;
    std::vector<double> values;  // filled only when status is Ok
    int line = -1;               // 0-based line of a NotANumber, OutOfRange, UnsureComma or ThousandsMark
    char thousands = 0;          // ThousandsMark: '.', ',', ' ' (any of the spaces) or '\'' (either apostrophe)
};

// Reads the whole text (size bytes, which may hold anything).
Result read(const char *text, std::size_t size);

// One line's value, read as the only line of a file would be (after the
// byte order mark): an empty line is 0; otherwise the rules above ("0,5"
// gives 0.5, "1,5;2" 1.5, "0.25,0.5" 0.25; text after the number is
// ignored, "-1.5e-3 dB" gives -0.0015).
Status readValue(const char *begin, const char *end, double &value);

const char *statusText(Status status);

} // namespace FirCoefficientText
