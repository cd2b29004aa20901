#pragma once

// Reader of FIR coefficient text files: one value per line, LF or CR LF line
// ends, between 257 and 513 values (an empty last line counts as a value 0).
// The numbers are read the same way under every locale: "." is the decimal
// point whatever LC_NUMERIC says, and a line that holds one number written
// with a decimal comma and no other separator ("0,000123") reads the comma
// as the point. A table that would be all zeros is refused: staged, it would
// silence the output.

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
    NotANumber,   // a non-empty line that does not begin with a decimal number
    OutOfRange,   // beyond what a 32-bit float holds, or not finite
    AllZero,      // every value zero as a 32-bit float
};

struct Result
{
    Status status = Status::ValueCount;
    std::vector<double> values;  // filled only when status is Ok
    int line = -1;               // 0-based line of a NotANumber or OutOfRange value
};

// Reads the whole text (size bytes, which may hold anything).
Result read(const char *text, std::size_t size);

// One line's value: an empty line is 0; otherwise leading blanks, an optional
// sign, digits with an optional "." and fraction, an optional exponent; the
// rest of the line is ignored ("0.25,0.5" gives 0.25). A line of one number
// with a decimal comma and nothing after it but blanks reads the comma as
// the point ("0,5" gives 0.5; "1,5,2" gives 1).
Status readValue(const char *begin, const char *end, double &value);

const char *statusText(Status status);

} // namespace FirCoefficientText
