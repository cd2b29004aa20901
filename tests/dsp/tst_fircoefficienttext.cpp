/*
 * Checks the reader that turns a text of one coefficient per line into numbers, or refuses it with
 * a status and a line index. Single lines go through readValue, which has only that line to judge
 * by; whole texts go through read, which also weighs what the other lines say about commas, points
 * and an index column. The same line can therefore be accepted in one setting and refused in the
 * other. The recurring rule is that a line with two plausible values is refused rather than
 * guessed.
 */
#include "dsp/fircoefficienttext.h"

#include <QtTest>

#include <cfloat>
#include <clocale>
#include <cstdlib>

using FirCoefficientText::Status;

// Needed so that a status can be a data column and be fetched by QFETCH.
Q_DECLARE_METATYPE(FirCoefficientText::Status)

namespace {

// n lines of "0.5", joined by lineEnd, with or without a final line end.
QByteArray lines(int n, const QByteArray &lineEnd = "\n", bool finalEnd = false, const QByteArray &value = "0.5")
{
    // A final line end opens one more, empty line for the reader: 256 values with a final LF count
    // as 257.
    QByteArray out;
    for (int i = 0; i < n; ++i) {
        out += value;
        if (i + 1 < n || finalEnd)
            out += lineEnd;
    }
    return out;
}

// 300 lines of the value with line 7 replaced.
QByteArray withLine7(const QByteArray &line, const QByteArray &value = "0.5")
{
    // Index 7 counts from 0, as does the line index in a result. The value must not contain LF, or
    // the split would shift the lines.
    QList<QByteArray> parts = lines(300, "\n", false, value).split('\n');
    parts[7] = line;
    return parts.join('\n');
}

// n lines of the row with line `at` replaced by `special`, no final line end.
QByteArray table(int n, const QByteArray &row, int at = -1, const QByteArray &special = QByteArray(),
                 const QByteArray &lineEnd = "\n")
{
    // The default at = -1 matches no index, so the rows are all alike.
    QList<QByteArray> parts;
    for (int i = 0; i < n; ++i)
        parts << (i == at ? special : row);
    return parts.join(lineEnd);
}

// The size is passed along because the text may hold NUL bytes; measuring it as a C string would
// cut it short.
FirCoefficientText::Result readText(const QByteArray &text)
{
    return FirCoefficientText::read(text.constData(), size_t(text.size()));
}

} // namespace

class TestFirCoefficientText : public QObject
{
    Q_OBJECT

private slots:
    void values_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<Status>("status");
        QTest::addColumn<double>("value");
        // An empty line is a coefficient of 0, but a line of blanks further down is an error.
        QTest::newRow("empty line is 0") << QByteArray() << Status::Ok << 0.0;
        QTest::newRow("plain") << QByteArray("0.25") << Status::Ok << 0.25;
        QTest::newRow("first field of a csv line") << QByteArray("0.25,0.5") << Status::Ok << 0.25;
        QTest::newRow("text after the number") << QByteArray("-1.5e-3 dB") << Status::Ok << -1.5e-3;
        QTest::newRow("leading blanks") << QByteArray(" \t0.75") << Status::Ok << 0.75;
        QTest::newRow("plus sign") << QByteArray("+2") << Status::Ok << 2.0;
        QTest::newRow("no integer part") << QByteArray("-.5") << Status::Ok << -0.5;
        QTest::newRow("no fraction") << QByteArray("5.") << Status::Ok << 5.0;
        // An exponent without digits is left off as trailing text, and so is the "x10" of the next
        // row, which leaves 0.
        QTest::newRow("exponent without digits") << QByteArray("1e+") << Status::Ok << 1.0;
        QTest::newRow("hex is not decimal") << QByteArray("0x10") << Status::Ok << 0.0;
        // This value still fits a 32-bit float, while 3.5e38 below does not, although a double
        // could hold both.
        QTest::newRow("largest float") << QByteArray("3.4028234e38") << Status::Ok << 3.4028234e38;
        // Accepted, although it becomes 0 as a 32-bit float; 1e-400 below is refused because even
        // a double cannot hold it.
        QTest::newRow("tiny") << QByteArray("1e-50") << Status::Ok << 1e-50;
        QTest::newRow("letters") << QByteArray("abc") << Status::NotANumber << 0.0;
        QTest::newRow("blanks only") << QByteArray("   ") << Status::NotANumber << 0.0;
        QTest::newRow("point only") << QByteArray(".") << Status::NotANumber << 0.0;
        QTest::newRow("sign only") << QByteArray("-") << Status::NotANumber << 0.0;
        QTest::newRow("an empty first column") << QByteArray(",5") << Status::NotANumber << 0.0;
        // A decimal comma, as a spreadsheet writes it in many countries.
        QTest::newRow("decimal comma") << QByteArray("0,000123") << Status::Ok << 0.000123;
        QTest::newRow("decimal comma, negative") << QByteArray("-0,25") << Status::Ok << -0.25;
        QTest::newRow("decimal comma, exponent") << QByteArray("1,5E-3") << Status::Ok << 1.5e-3;
        QTest::newRow("decimal comma, blanks around") << QByteArray("  2,5 \t") << Status::Ok << 2.5;
        // "1" and "5,2", or "1,5" and "2": nothing on the line tells.
        QTest::newRow("integer columns or a decimal comma") << QByteArray("1,5,2") << Status::UnsureComma << 0.0;
        QTest::newRow("1,25,3") << QByteArray("1,25,3") << Status::UnsureComma << 0.0;
        // The first number already has its point, so the comma can only separate columns.
        QTest::newRow("a point and a comma") << QByteArray("1.5,2") << Status::Ok << 1.5;
        QTest::newRow("a comma and text") << QByteArray("1,5 dB") << Status::Ok << 1.5;
        QTest::newRow("an empty second column") << QByteArray("3,") << Status::Ok << 3.0;
        QTest::newRow("a comma before the exponent") << QByteArray("1e5,3") << Status::Ok << 1e5;
        // A sign cannot stand inside a fraction, so the comma separates columns and the value is
        // 1, not 1.1.
        QTest::newRow("a comma before a signed column") << QByteArray("1,-1") << Status::Ok << 1.0;
        QTest::newRow("a comma before a point number") << QByteArray("1,0.5") << Status::Ok << 1.0;
        QTest::newRow("a comma and zeros") << QByteArray("3,00") << Status::Ok << 3.0;
        // Quotes enclose a whole field, so a comma within them belongs to the number and one
        // between them separates columns.
        QTest::newRow("quoted columns") << QByteArray("\"0.5\",\"0.25\"") << Status::Ok << 0.5;
        QTest::newRow("a quoted decimal comma and a column") << QByteArray("\"1,5\",\"2,5\"") << Status::Ok << 1.5;
        // Text is tolerated after an unquoted number such as "1,5 dB", but not after a closing
        // quote.
        QTest::newRow("text after a quoted number") << QByteArray("\"1,5\" dB") << Status::NotANumber << 0.0;
        QTest::newRow("an open quote") << QByteArray("\"1,5") << Status::NotANumber << 0.0;
        // A spreadsheet's table: ";" or tabs between the fields.
        QTest::newRow("a comma and a second column") << QByteArray("1,5;7") << Status::Ok << 1.5;
        // Once ";" or a tab separates the fields, a comma inside a field is its decimal mark, and
        // the doubt of "1,5,2" does not arise.
        QTest::newRow("decimal commas in two columns") << QByteArray("1,5;2,5") << Status::Ok << 1.5;
        QTest::newRow("decimal points in two columns") << QByteArray("0.25;0.5") << Status::Ok << 0.25;
        QTest::newRow("an integer and a decimal comma") << QByteArray("1;2,5") << Status::Ok << 1.0;
        QTest::newRow("blanks around the fields") << QByteArray("  -0,5 ; 2 ") << Status::Ok << -0.5;
        QTest::newRow("quoted fields") << QByteArray("\"1,5\";\"2,5\"") << Status::Ok << 1.5;
        QTest::newRow("blanks in the quotes") << QByteArray("\" 1,5 \";2") << Status::Ok << 1.5;
        QTest::newRow("a field's exponent") << QByteArray("-2,5E-3;1") << Status::Ok << -2.5e-3;
        QTest::newRow("a field's text") << QByteArray("1,5 dB;2") << Status::Ok << 1.5;
        // With ";" present the leading comma is a decimal mark, giving 0.5. The same ",5" alone is
        // an empty first column and is refused.
        QTest::newRow("a field's short fraction") << QByteArray(",5;2") << Status::Ok << 0.5;
        QTest::newRow("a tab between the columns") << QByteArray("1,5\t2,5") << Status::Ok << 1.5;
        QTest::newRow("a tab and points") << QByteArray("0.25\t0.5") << Status::Ok << 0.25;
        QTest::newRow("an empty first field") << QByteArray(";5") << Status::NotANumber << 0.0;
        QTest::newRow("an empty first tab field") << QByteArray("\t5\t6") << Status::NotANumber << 0.0;
        QTest::newRow("a row of empty fields") << QByteArray(";;") << Status::NotANumber << 0.0;
        QTest::newRow("a thousands point") << QByteArray("1.234,5;2") << Status::ThousandsMark << 0.0;
        // The point has only one digit after it, so the comma and point cannot be read as
        // grouping, and the field is simply no number.
        QTest::newRow("two points in a field") << QByteArray("1,5.2;2") << Status::NotANumber << 0.0;
        // Alone, "0.25,0.5" reads as 0.25; inside a ";" field the comma would have to be a decimal
        // mark after a point, so the field is refused.
        QTest::newRow("comma columns in a field") << QByteArray("0.25,0.5;1") << Status::NotANumber << 0.0;
        QTest::newRow("two numbers in a field") << QByteArray("1,5 2;3") << Status::NotANumber << 0.0;
        QTest::newRow("a field of letters") << QByteArray("b;a") << Status::NotANumber << 0.0;
        QTest::newRow("a field beyond a float") << QByteArray("1e39;1") << Status::OutOfRange << 0.0;
        // Thousands marks: never a decimal mark, never left off.
        QTest::newRow("a thousands blank") << QByteArray("1 234,5") << Status::ThousandsMark << 0.0;
        // The literal is split after the escape because a hex escape takes in every hex digit that
        // follows, and "234" would be swallowed.
        QTest::newRow("a thousands no-break space") << QByteArray("1\xC2\xA0" "234,5") << Status::ThousandsMark << 0.0;
        QTest::newRow("a thousands narrow space") << QByteArray("-12\xE2\x80\xAF" "345") << Status::ThousandsMark << 0.0;
        QTest::newRow("a field's thousands space") << QByteArray("1\xC2\xA0" "234,5;2") << Status::ThousandsMark << 0.0;
        // A number has one decimal mark at most, so two points, each before three digits, can only
        // be grouping.
        QTest::newRow("points that group twice") << QByteArray("1.234.567") << Status::ThousandsMark << 0.0;
        QTest::newRow("a quoted thousands comma and a point") << QByteArray("\"1,234.5\"") << Status::ThousandsMark << 0.0;
        QTest::newRow("a thousands comma and a point") << QByteArray("1,234.5") << Status::ThousandsMark << 0.0;
        // Three digits after the comma could mean 1.5 or 1500. The six digits of "0,000123" above
        // rule out grouping.
        QTest::newRow("a comma before three digits") << QByteArray("1,500") << Status::ThousandsMark << 0.0;
        // A lone point is taken as decimal here; in a text whose other lines use decimal commas
        // the same "1.500" is refused.
        QTest::newRow("a point before three digits") << QByteArray("1.500") << Status::Ok << 1.5;
        // A group has three digits, so "23" is trailing text and the value is 1.
        QTest::newRow("a blank before two digits") << QByteArray("1 23") << Status::Ok << 1.0;
        QTest::newRow("a point number and a blank") << QByteArray("0.5 0.25") << Status::Ok << 0.5;
        // Only at the start of the file.
        QTest::newRow("byte order mark") << QByteArray("\xEF\xBB\xBF" "0.5") << Status::NotANumber << 0.0;
        QTest::newRow("nan") << QByteArray("nan") << Status::NotANumber << 0.0;
        QTest::newRow("inf") << QByteArray("inf") << Status::NotANumber << 0.0;
        QTest::newRow("-infinity") << QByteArray("-infinity") << Status::NotANumber << 0.0;
        QTest::newRow("1e39") << QByteArray("1e39") << Status::OutOfRange << 0.0;
        QTest::newRow("-1e39") << QByteArray("-1e39") << Status::OutOfRange << 0.0;
        QTest::newRow("float32 infinity") << QByteArray("3.5e38") << Status::OutOfRange << 0.0;
        QTest::newRow("beyond double") << QByteArray("1e400") << Status::OutOfRange << 0.0;
        QTest::newRow("below double") << QByteArray("1e-400") << Status::OutOfRange << 0.0;
    }
    void values()
    {
        QFETCH(QByteArray, line);
        QFETCH(Status, status);
        QFETCH(double, value);
        // The sentinel shows when readValue reports Ok without storing a value. After a refusal
        // the stored number is not checked.
        double got = -99.0;
        QCOMPARE(FirCoefficientText::readValue(line.constData(), line.constData() + line.size(), got), status);
        if (status == Status::Ok)
            QCOMPARE(got, value);
    }

    void files_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<Status>("status");
        QTest::addColumn<int>("count");
        QTest::newRow("256 lines") << lines(256) << Status::ValueCount << 0;
        // Between 257 and 513 values are accepted. The final LF adds an empty line worth 0, which
        // lifts 256 lines to the minimum here and pushes 513 over the maximum below.
        QTest::newRow("256 lines and a final LF") << lines(256, "\n", true) << Status::Ok << 257;
        QTest::newRow("257 lines") << lines(257) << Status::Ok << 257;
        QTest::newRow("513 lines") << lines(513) << Status::Ok << 513;
        QTest::newRow("513 lines and a final LF") << lines(513, "\n", true) << Status::ValueCount << 0;
        QTest::newRow("514 lines") << lines(514) << Status::ValueCount << 0;
        QTest::newRow("512 CR LF lines") << lines(512, "\r\n", true) << Status::Ok << 513;
        QTest::newRow("512 CR LF lines, no final end") << lines(512, "\r\n") << Status::Ok << 512;
        // Without an LF this is one single line, yet the result is LoneCr and not ValueCount, so
        // stray CRs are reported ahead of the count.
        QTest::newRow("lone CR line ends") << lines(300, "\r") << Status::LoneCr << 0;
        // The second CR belongs to the CR LF pair; the first is left over and counts as lone.
        QTest::newRow("CR CR LF") << lines(300, "\r\r\n") << Status::LoneCr << 0;
        QTest::newRow("lone CR at the end") << lines(300, "\n", false) + "\r" << Status::LoneCr << 0;
        // The explicit length of 4 keeps the NUL in the array; without it the literal would end
        // before the NUL.
        QTest::newRow("NUL inside") << withLine7(QByteArray("0.5\0", 4) + "junk") << Status::NulByte << 0;
        QTest::newRow("NUL at the end") << lines(300) + QByteArray(1, '\0') << Status::NulByte << 0;
        QTest::newRow("letters on line 7") << withLine7("x") << Status::NotANumber << 0;
        // A spreadsheet's "CSV UTF-8" begins with a byte order mark.
        QTest::newRow("BOM") << QByteArray("\xEF\xBB\xBF") + lines(300) << Status::Ok << 300;
        QTest::newRow("BOM twice") << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF") + lines(300) << Status::NotANumber << 0;
        QTest::newRow("BOM and 256 lines") << QByteArray("\xEF\xBB\xBF") + lines(256) << Status::ValueCount << 0;
        QTest::newRow("nan on line 7") << withLine7("nan") << Status::NotANumber << 0;
        QTest::newRow("1e39 on line 7") << withLine7("1e39") << Status::OutOfRange << 0;
        QTest::newRow("empty") << QByteArray() << Status::ValueCount << 0;
        // A million digits would also be out of range as a number, but the count is what gets
        // reported.
        QTest::newRow("one long line") << QByteArray(1 << 20, '7') << Status::ValueCount << 0;
        // A table of zeros would silence the output.
        QTest::newRow("all zeros") << lines(300, "\n", false, "0") << Status::AllZero << 0;
        QTest::newRow("all empty lines") << lines(300, "\n", false, "") << Status::AllZero << 0;
        // Each value is Ok on its own, but they all become 0 as 32-bit floats, so the test for an
        // all-zero table has to follow that conversion.
        QTest::newRow("all zero as 32-bit floats") << lines(300, "\n", false, "1e-50") << Status::AllZero << 0;
        QTest::newRow("one value not zero") << withLine7("0.5", "0") << Status::Ok << 300;
        // 300 lines and a final line end give 301 values, the last being 0.
        QTest::newRow("decimal commas") << lines(300, "\r\n", true, "0,000123") << Status::Ok << 301;
    }
    void files()
    {
        QFETCH(QByteArray, text);
        QFETCH(Status, status);
        QFETCH(int, count);
        const FirCoefficientText::Result r = readText(text);
        QCOMPARE(r.status, status);
        // The expected count is 0 for refused texts, so a refusal must not leave values behind.
        QCOMPARE(int(r.values.size()), count);
    }

    // Whole files as spreadsheets and other programs write them: what the
    // commas of a line mean is read from the whole file, and a line that
    // could mean two values refuses it.
    void tables_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<Status>("status");
        QTest::addColumn<int>("line");      // the line refused, or the line checked
        QTest::addColumn<double>("value");  // its value
        QTest::addColumn<double>("first");  // line 0's value
        const QByteArray bom("\xEF\xBB\xBF");
        // The line is the index whose value gets checked, and first is the value of the ordinary
        // rows, checked at both ends of the table.
        const auto ok = [](const char *name, const QByteArray &text, int line, double value, double first) {
            QTest::newRow(name) << text << Status::Ok << line << value << first;
        };
        // Here the line is the index that the reader must name.
        const auto refused = [](const char *name, const QByteArray &text, Status status, int line) {
            QTest::newRow(name) << text << status << line << 0.0 << 0.0;
        };
        ok("a German two-column table", table(301, "0,01;0,01", 150, "1,25;1,25", "\r\n"), 150, 1.25, 0.01);
        ok("tabs between decimal commas", table(300, "0,01\t0,01", 150, "1,5\t2,5"), 150, 1.5, 0.01);
        ok("one column of decimal commas after a byte order mark", bom + table(300, "0,01", 150, "-1,25"), 150,
           -1.25, 0.01);
        ok("a byte order mark and a German table", bom + table(300, "0,01;0,01", 150, "1,25;1,25", "\r\n"), 150,
           1.25, 0.01);
        ok("an English two-column table", table(300, "0.01,0.02", 150, "1.25,1.25"), 150, 1.25, 0.01);
        // One line, "0.5,0.5", shows that commas separate columns, and this settles the "0,0" rows
        // as well.
        ok("an English table's zero rows", table(300, "0,0", 150, "0.5,0.5"), 150, 0.5, 0.0);
        // Alone, "1,5,2" is unsure. The other rows prove three columns, and this one has three
        // integers, so it reads as 1.
        ok("integer rows of a three-column table", table(300, "0.01,0.02,0.03", 150, "1,5,2"), 150, 1.0, 0.01);
        ok("decimal commas and decimal points", table(300, "0,01", 150, "0.5"), 150, 0.5, 0.01);
        ok("a quoted German table", table(300, "\"0,01\";\"0,01\"", 150, "\"1,5\";\"2,5\""), 150, 1.5, 0.01);
        // An empty line is 0 even in a table, but a row of empty cells such as ";" is refused
        // further down.
        ok("a German table's empty line", table(300, "0,01;0,01", 150, ""), 150, 0.0, 0.01);
        ok("blanks around a German table's fields", table(300, " 0,01 ; 0,01 ", 150, "\t1,5\t;2"), 150, 1.5, 0.01);
        // 1 or 1.1; 1 or 1.5: the other lines do not tell.
        refused("an English table's integer row", table(300, "0.01,0.02", 150, "1,1"), Status::UnsureComma, 150);
        // Four integers do not match the three columns of the other rows, so "1,5" might still be
        // one number.
        refused("an integer row beside a ragged table", table(300, "0.01,0.02,0.03", 150, "1,5,2,4"),
                Status::UnsureComma, 150);
        refused("integer rows only", table(300, "0,5,2", 150, "1,5,2"), Status::UnsureComma, 0);
        refused("decimal commas and a line of columns", table(300, "0,01", 200, "0.25,0.5"), Status::UnsureComma, 0);
        refused("decimal commas and a line of integer columns", table(300, "0,01", 200, "1,5,2"),
                Status::UnsureComma, 0);
        refused("a German table and a line of comma columns", table(300, "0,01;0,01", 150, "0.25,0.5"),
                Status::NotANumber, 150);
        refused("a German table's header", "b;a\n" + table(300, "0,01;0,01"), Status::NotANumber, 0);
        refused("a German table's empty row", table(300, "0,01;0,01", 150, ";"), Status::NotANumber, 150);
        refused("a tab table's empty first cell", table(300, "0.5\t0.25", 150, "\t0.25"), Status::NotANumber, 150);
        refused("a column's header", "coefficient\n" + table(300, "0.5"), Status::NotANumber, 0);

        // A mark before three digits is the file's decimal mark, or may be a
        // thousands mark: the line that holds it is named.
        ok("a German column's three decimals", table(300, "0,125", 150, "-1,500"), 150, -1.5, 0.125);
        // The point is the decimal mark throughout, so three digits after it raise no doubt.
        ok("an English column's three decimals", table(300, "0.125", 150, "-1.500"), 150, -1.5, 0.125);
        ok("a German table's three decimals", table(300, "0,125;1", 150, "1,500;1"), 150, 1.5, 0.125);
        // The other lines use a decimal point, so this comma may group thousands. Quotes do not
        // change that.
        refused("an English column's quoted thousands", table(300, "0.25", 150, "\"1,500\""), Status::ThousandsMark, 150);
        refused("an English column's quoted negative thousands", table(300, "0.25", 150, "\"-2,000\""),
                Status::ThousandsMark, 150);
        refused("an English column's thousands", table(300, "0.25", 150, "1,500"), Status::ThousandsMark, 150);
        // The reverse case: decimal commas elsewhere make the point before three digits a possible
        // thousands mark, though the same line alone reads as 1.5.
        refused("a German column's thousands", table(300, "0,0015", 150, "1.500"), Status::ThousandsMark, 150);
        refused("a German column's thousands space", table(300, "0,0015", 150, "1\xC2\xA0" "234,5"),
                Status::ThousandsMark, 150);
        refused("a German column's thousands and decimal", table(300, "0,0015", 5, "1.234,5"),
                Status::ThousandsMark, 5);
        refused("a German table's thousands", table(300, "0,01;0,01", 150, "1.500;2"), Status::ThousandsMark, 150);
        refused("an English tab table's thousands", table(300, "0.01\t0.02", 150, "1,500\t2"),
                Status::ThousandsMark, 150);
        // A Swiss export writes an apostrophe (or a right single quote)
        // between the thousands.
        refused("a Swiss column's apostrophe", table(300, "0.25", 150, "1'234.5"), Status::ThousandsMark, 150);
        // The escape bytes are the UTF-8 form of the right single quote, and the literal is split
        // so that "345" is not read as hex digits.
        refused("a Swiss column's right single quote", table(300, "0.25", 150, "-12\xE2\x80\x99" "345.5"),
                Status::ThousandsMark, 150);
        refused("a Swiss column's apostrophe and decimal comma", table(300, "0,0015", 150, "1'500"),
                Status::ThousandsMark, 150);
        refused("a Swiss table's apostrophe", table(300, "0.01\t0.02", 150, "1'234.5\t2"), Status::ThousandsMark,
                150);
        refused("a Swiss German table's apostrophe", table(300, "0,01;0,01", 150, "1'234,5;2"),
                Status::ThousandsMark, 150);
        refused("an English column's thousands and a point", table(300, "0.25", 150, "1,234.5"),
                Status::ThousandsMark, 150);
        // In a table of comma columns the same lines are columns.
        ok("a point number before a column", table(300, "0.01,0.02", 150, "1.234,5"), 150, 1.234, 0.01);
        // The same "1,234.5" is refused in a single column above; here the other rows establish
        // comma columns, so the first column is 1.
        ok("an integer before a point number", table(300, "0.01,0.02", 150, "1,234.5"), 150, 1.0, 0.01);
        // A row of a column and a point number: the decimal commas of the
        // other lines may be columns.
        refused("a comma before a point number among decimal commas", table(300, "0,25", 150, "1,0.5"),
                Status::UnsureComma, 0);
    }

    // An index beside the values, as some tools export: the first column
    // counts the lines. It is never taken for the coefficients.
    void indexColumn_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<Status>("status");
        // Builds 300 lines that count up from first. A broken index gets the number 7 instead, and
        // -1 breaks none.
        const auto indexed = [](int first, const char *separator, const char *value, int broken = -1) {
            // This local list hides the helper function of the same name inside the lambda.
            QList<QByteArray> lines;
            for (int i = 0; i < 300; ++i)
                lines << QByteArray::number(i == broken ? 7 : first + i) + separator + value;
            return lines.join('\n');
        };
        QTest::newRow("from 1, comma columns") << indexed(1, ",", "0.5") << Status::IndexColumn;
        QTest::newRow("from 0, semicolons") << indexed(0, ";", "0,5") << Status::IndexColumn;
        QTest::newRow("from 1, tabs") << indexed(1, "\t", "0.25") << Status::IndexColumn;
        QTest::newRow("from 1, a blank") << indexed(1, " ", "0.25") << Status::IndexColumn;
        QTest::newRow("from 0, blanks") << indexed(0, "   ", "-0.25") << Status::IndexColumn;
        // The second field has to be a number, or be empty after a separator as in the row on
        // empty values, for the first to count as an index. A unit such as "dB" leaves the
        // counting numbers as the coefficients.
        QTest::newRow("from 1, a blank and a unit") << indexed(1, " ", "dB") << Status::Ok;
        // The empty last line does not count on, yet it must not hide the index column.
        QTest::newRow("from 1, a final line end") << indexed(1, ",", "0.5") + "\n" << Status::IndexColumn;
        QTest::newRow("from 1, empty values") << indexed(1, ",", "") << Status::IndexColumn;
        // An index starts at 0 or 1; counting from 2 is taken as data.
        QTest::newRow("from 2") << indexed(2, ",", "0.5") << Status::Ok;
        QTest::newRow("a line that does not count") << indexed(1, ",", "0.5", 150) << Status::Ok;
        // With nothing beside it, a counting column is the only data there is and is accepted.
        QTest::newRow("one column that counts") << indexed(1, "", "") << Status::Ok;
    }
    void indexColumn()
    {
        QFETCH(QByteArray, text);
        QFETCH(Status, status);
        const FirCoefficientText::Result r = readText(text);
        QCOMPARE(r.status, status);
        // Values are present exactly when the text was accepted.
        QCOMPARE(r.values.empty(), status != Status::Ok);
    }
    // Takes its rows from tables_data() above; Qt Test pairs the two by name, not by position.
    void tables()
    {
        QFETCH(QByteArray, text);
        QFETCH(Status, status);
        QFETCH(int, line);
        QFETCH(double, value);
        QFETCH(double, first);
        const FirCoefficientText::Result r = readText(text);
        QCOMPARE(r.status, status);
        if (status != Status::Ok) {
            QCOMPARE(r.line, line);
            QVERIFY(r.values.empty());
            // A refused text has no values, so indexing them below would run out of bounds.
            return;
        }
        QCOMPARE(r.values[size_t(line)], value);
        QCOMPARE(r.values[0], first);
        // The last row is an ordinary one, so it must match row 0; a value dropped or added at the
        // special line would not excuse a wrong end.
        QCOMPARE(r.values.back(), first);
    }

    void valuesInOrderWithEmptyLines()
    {
        // The three leading lines give 0.125, then 0 for the empty line, then -0.5 with its second
        // column left off. The 300 lines of "1" bring the total to 303.
        QByteArray text = "0.125\n\n-0.5,9\n";
        text += lines(300, "\n", false, "1");
        const FirCoefficientText::Result r = readText(text);
        QCOMPARE(r.status, Status::Ok);
        QCOMPARE(int(r.values.size()), 303);
        QCOMPARE(r.values[0], 0.125);
        QCOMPARE(r.values[1], 0.0);
        QCOMPARE(r.values[2], -0.5);
        QCOMPARE(r.values[3], 1.0);
    }

    void badLineIsNamed()
    {
        const FirCoefficientText::Result r = readText(withLine7("oops"));
        QCOMPARE(r.status, Status::NotANumber);
        // The index counts from 0, so this is the eighth line.
        QCOMPARE(r.line, 7);
        QVERIFY(r.values.empty());
    }

    // The C library's own reader follows LC_NUMERIC, which Qt sets from the
    // environment; this reader must not.
    void germanLocaleReadsPoint()
    {
        const char *was = std::setlocale(LC_ALL, nullptr);
        // The string from setlocale may be overwritten by the next call, so it is copied before
        // the locale changes.
        const QByteArray saved = was ? QByteArray(was) : QByteArray("C");
        QVERIFY2(std::setlocale(LC_ALL, "de_DE.UTF-8"),
                 "de_DE.UTF-8 is not available: run tools/install-deps.sh");
        // Under a decimal comma strtod stops at the point and returns 0. If it returned 0.25, the
        // checks below would prove nothing about the locale.
        QCOMPARE(std::strtod("0.25", nullptr), 0.0);  // the locale is in force
        const FirCoefficientText::Result r = readText(lines(300, "\n", false, "0.25"));
        const FirCoefficientText::Result commas = readText(lines(300, "\n", false, "0,25"));
        // The locale is restored before the results are compared, because a failing QCOMPARE
        // returns at once and would leave the German locale in force for later cases.
        std::setlocale(LC_ALL, saved.constData());
        QCOMPARE(r.status, Status::Ok);
        QCOMPARE(r.values[299], 0.25);
        QCOMPARE(commas.status, Status::Ok);
        QCOMPARE(commas.values[299], 0.25);
    }
};

QTEST_APPLESS_MAIN(TestFirCoefficientText)
#include "tst_fircoefficienttext.moc"
