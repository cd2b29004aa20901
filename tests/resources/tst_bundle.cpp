// The resource bundle as the program sees it: the pictures with their sizes
// and kinds, Qt's configuration, and the two compiled translations.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QLibraryInfo>
#include <QSet>
#include <QTranslator>
#include <QXmlStreamReader>
#include <QtEndian>
#include <QtTest>

#include <algorithm>

namespace {

// TwoColour: one bit a pixel and a palette of the picture's two colours,
// transparent ones included.
enum class Kind { Alpha, Opaque, Interlaced, TwoColour, Icon };

// One expected picture. The table drives both the listing test, which uses the names, and the size
// test, where the kind selects the header values and the transparency to expect.
struct Picture
{
    // The exact file name, blanks included; it also serves as the name of the test row.
    const char *name;
    // Width and height are in pixels, as Qt reports them after decoding; for the icon they are
    // compared with the entry's size bytes too.
    int width;
    int height;
    Kind kind;
};

// Every file of ":/img/image/".
const Picture pictures[] = {
    {"BRAND LOGO.png", 72, 32, Kind::Alpha},
    {"IP.png", 128, 127, Kind::Alpha},
    {"diconnect.png", 198, 46, Kind::Alpha},
    {"connect_blue.png", 2049, 507, Kind::Alpha},
    {"signal.png", 134, 135, Kind::Alpha},
    {"Btn_Gain.png", 245, 246, Kind::Alpha},
    {"Btn_Delay.png", 245, 245, Kind::Alpha},
    {"Btn_Matrix.png", 245, 245, Kind::Alpha},
    {"Btn_Comp.png", 185, 96, Kind::Alpha},
    {"Save.png", 225, 248, Kind::Alpha},
    {"Load.png", 225, 247, Kind::Alpha},
    {"back_A.png", 1245, 304, Kind::TwoColour},
    {"back_B.png", 1245, 303, Kind::TwoColour},
    {"back_C.png", 1245, 303, Kind::TwoColour},
    {"back_D.png", 1245, 303, Kind::TwoColour},
    {"back_1.png", 1245, 303, Kind::TwoColour},
    {"back_2.png", 1245, 303, Kind::TwoColour},
    {"back_3.png", 1245, 303, Kind::TwoColour},
    {"back_4.png", 1245, 303, Kind::TwoColour},
    {"back_5.png", 1245, 303, Kind::TwoColour},
    {"back_6.png", 1245, 303, Kind::TwoColour},
    {"back_7.png", 1245, 303, Kind::TwoColour},
    {"back_8.png", 1245, 303, Kind::TwoColour},
    {"Peq.png", 1161, 84, Kind::Alpha},
    {"GEQ.png", 311, 358, Kind::Alpha},
    {"peq_slider .png", 45, 80, Kind::Alpha},
    {"Deq_slider.png", 80, 45, Kind::Alpha},
    {"blue.png", 162, 162, Kind::Alpha},
    {"arrow_sans_up.png", 32, 32, Kind::Alpha},
    {"arrow_sans_down.png", 32, 32, Kind::Alpha},
    {"slider_Fir.png", 132, 244, Kind::Alpha},
    {"Comp_Gate.png", 69, 68, Kind::Alpha},
    {"Gain_Delay.png", 110, 110, Kind::Alpha},
    {"phaser.png", 245, 245, Kind::Alpha},
    {"mute.png", 221, 186, Kind::Alpha},
    {"fork.png", 200, 200, Kind::Alpha},
    {"circle.png", 200, 200, Kind::Alpha},
    {"ON.png", 119, 54, Kind::Alpha},
    {"OFF.png", 122, 56, Kind::Alpha},
    {"switch.png", 36, 36, Kind::Alpha},
    {"sine.png", 184, 186, Kind::Alpha},
    {"white.png", 184, 183, Kind::Alpha},
    {"pink.png", 185, 183, Kind::Alpha},
    {"sweep.png", 187, 189, Kind::Alpha},
    {"uesr_back.png", 547, 225, Kind::Alpha},
    {"user_key.png", 74, 58, Kind::Alpha},
    {"Lock.png", 132, 166, Kind::Alpha},
    {"Yes.png", 141, 141, Kind::Alpha},
    {"NO.png", 121, 121, Kind::Alpha},
    {"Btn_Close.png", 200, 200, Kind::Alpha},
    {"csvc.png", 100, 100, Kind::Opaque},
    {"login.png", 707, 329, Kind::Alpha},
    {"connect.png", 198, 46, Kind::Alpha},
    {"Key.png", 166, 129, Kind::Alpha},
    {"Btn_Min.png", 200, 200, Kind::Alpha},
    {"LargeFaderGrey.png", 39, 70, Kind::Interlaced},
    {"slider_Eq.png", 244, 132, Kind::Alpha},
    {"PEQ_DEQ.png", 595, 408, Kind::Alpha},
    {"signal_on.png", 226, 76, Kind::Alpha},
    {"signal_off.png", 266, 89, Kind::Alpha},
    {"Deq.png", 198, 84, Kind::Alpha},
    {"title.png", 294, 39, Kind::Alpha},
    {"labellog.png", 140, 100, Kind::Alpha},
    {"Delay.png", 38, 54, Kind::Alpha},
    {"logo128.ico", 256, 256, Kind::Icon},
};

// The name is appended as it stands, so a blank before the extension stays part of the path.
QString picturePath(const QString &name)
{
    return QStringLiteral(":/img/image/") + name;
}

// A missing file and an empty one both give an empty array. Callers need no separate error path:
// the picture test asks for bytes first, and qmMessageCount() returns -1 for an empty array.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// PNG header fields: the colour type and the interlace method of IHDR.
struct PngHeader
{
    // -1 remains in all three fields if the bytes are not a PNG. No expected value is negative, so
    // the comparisons then fail by themselves.
    int bitDepth = -1;
    int colourType = -1;
    int interlace = -1;
};

// Reads the fields at fixed offsets, which works because IHDR has to be the first chunk: 8 bytes
// of signature, 4 of length and 4 of type put its data at 16. Width and height take 8 bytes, so
// the bit depth is at 24.
PngHeader pngHeader(const QByteArray &bytes)
{
    PngHeader header;
    // The size is tested first, since the last byte read is at index 28.
    if (bytes.size() >= 29 && bytes.startsWith("\x89PNG\r\n\x1a\n") && bytes.mid(12, 4) == "IHDR") {
        // A plain char may be signed; the cast keeps a byte of 128 or more from turning negative.
        header.bitDepth = quint8(bytes[24]);
        header.colourType = quint8(bytes[25]);
        header.interlace = quint8(bytes[28]);
    }
    return header;
}

// Reads four bytes without checking the length, so the caller has to make sure that at + 4 lies
// within the array.
quint32 bigEndian32(const QByteArray &bytes, int at)
{
    return qFromBigEndian<quint32>(bytes.constData() + at);
}

// The number of messages of a compiled translation: its hash table holds
// eight bytes (hash and offset) per message. -1 for a malformed file.
int qmMessageCount(const QByteArray &qm)
{
    static const char magic[] = "\x3C\xB8\x64\x18\xCA\xEF\x9C\x95\xCD\x21\x1C\xBF\x60\xA1\xBD\xDD";
    // The length 16 is given because the array also holds the closing zero of the literal, which
    // is not part of the file's signature.
    if (!qm.startsWith(QByteArray(magic, 16)))
        return -1;
    const quint8 hashesTag = 0x42;
    int at = 16;
    // A section starts with one tag byte and four length bytes. Both are read below without
    // further checks, so five bytes must be left.
    while (at + 5 <= qm.size()) {
        const quint8 tag = quint8(qm[at]);
        const quint32 length = bigEndian32(qm, at + 1);
        at += 5;
        // The length is compared with what is left rather than added to the position first, as a
        // huge length could overflow the sum. The subtraction cannot go below zero because the
        // loop condition has just allowed for the five bytes.
        if (length > quint32(qm.size() - at))
            return -1;
        // The count comes from the size of the table alone: 385 messages take 3080 bytes. A size
        // that is no multiple of eight means a damaged table.
        if (tag == hashesTag)
            return length % 8 == 0 ? int(length / 8) : -1;
        // Skips a section of another kind. The cast is harmless here, since the length was just
        // found to be no larger than the rest of the array.
        at += int(length);
    }
    // The sections ran out before a hash table was found, which counts as malformed and not as
    // zero messages.
    return -1;
}

// One message of a translation source. Context and source text together form its key; the
// translation is what the compiled file must return for that key.
struct TsMessage
{
    QString context;
    QString source;
    QString translation;
};

// Walks the XML once and keeps the context name until the next one appears, since a context names
// itself once ahead of its messages. A file that cannot be opened or parsed gives an empty list,
// which the callers notice by comparing the count.
QVector<TsMessage> readTsFile(const QString &path)
{
    QVector<TsMessage> messages;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return messages;
    QXmlStreamReader xml(&file);
    QString context;
    TsMessage message;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("name"))
            context = xml.readElementText();
        else if (xml.name() == QLatin1String("message"))
            message = TsMessage{context, QString(), QString()};
        else if (xml.name() == QLatin1String("source"))
            message.source = xml.readElementText();
        else if (xml.name() == QLatin1String("translation")) {
            // The message is stored when its translation is reached, so the source element has to
            // come before it. readElementText() raises an error if it meets a child element, so a
            // translation split into plural forms would empty the whole result.
            message.translation = xml.readElementText();
            messages.append(message);
        }
    }
    // atEnd() is also true after an error, so the loop ends the same way for a broken file. The
    // messages read up to that point are dropped, or a cut file would pass for a short one.
    if (xml.hasError())
        messages.clear();
    return messages;
}

// Duplicates collapse in the set, so a size below the number of messages reveals a repeated key.
// The line break between context and source keeps two pairs apart that would join to the same
// text, such as "ab" with "c" and "a" with "bc".
QSet<QString> keysOf(const QVector<TsMessage> &messages)
{
    QSet<QString> keys;
    for (const TsMessage &m : messages)
        keys.insert(m.context + QLatin1Char('\n') + m.source);
    return keys;
}

// The program's messages: 337 from the first pages, 4 of the settings and
// network pages (two in each language as source), and 44 of the main window,
// the pages and the dialogs that came later (15 of them in "QLabel").
const int messagesPerFile = 385;

} // namespace

// Tests the bundle through the paths the program would use. Pictures and configuration are read
// from the resource system, while the compiled translations are also compared with their XML
// sources on disk. Both translators are loaded once and never installed in the application, so a
// lookup goes to exactly one language file and cannot fall back on the other.
class TestBundle : public QObject
{
    Q_OBJECT

private:
    // Filled by initTestCase() and only read by the tests after that.
    QTranslator m_english;
    QTranslator m_chinese;

    // Any name other than "en" selects the Chinese file, so a misspelt name in a row would be
    // tested against Chinese. The result is a reference because a QTranslator cannot be copied.
    const QTranslator &translator(const QString &file) const
    {
        return file == QLatin1String("en") ? m_english : m_chinese;
    }

private slots:
    // QtTest runs this once before the other tests. If a translation fails to load, the remaining
    // tests do not run, so they may rely on both translators.
    void initTestCase()
    {
        QVERIFY(m_english.load(QStringLiteral(":/language/en.qm")));
        QVERIFY(m_chinese.load(QStringLiteral(":/language/ch.qm")));
    }

    void bundleHoldsExactlyItsFiles()
    {
        // The table is not in alphabetical order, so both lists are sorted the same way before
        // they are compared. A missing, an additional and a renamed file each make them differ.
        QStringList expected;
        for (const Picture &picture : pictures)
            expected << QString::fromUtf8(picture.name);
        QStringList found = QDir(QStringLiteral(":/img/image")).entryList(QDir::Files);
        expected.sort();
        found.sort();
        QCOMPARE(found, expected);
        // entryList() sorts by name by default, so the expected names have to be written in that
        // order.
        QCOMPARE(QDir(QStringLiteral(":/language")).entryList(QDir::Files),
                 QStringList({QStringLiteral("ch.qm"), QStringLiteral("en.qm")}));
        QCOMPARE(QDir(QStringLiteral(":/qt/etc")).entryList(QDir::Files), QStringList(QStringLiteral("qt.conf")));
    }

    void pictureHasItsSizeAndKind_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QSize>("size");
        // The kind travels as an int, because the enum is not declared to Qt's meta-type system;
        // the test casts it back.
        QTest::addColumn<int>("kind");
        for (const Picture &picture : pictures)
            QTest::newRow(picture.name) << QString::fromUtf8(picture.name)
                                        << QSize(picture.width, picture.height) << int(picture.kind);
    }

    // Looks at the raw bytes first and at the decoded image second. Bit depth and interlacing
    // describe how the file is stored and can be read from its header, whereas size and
    // transparency are checked as Qt delivers them.
    void pictureHasItsSizeAndKind()
    {
        QFETCH(QString, name);
        QFETCH(QSize, size);
        QFETCH(int, kind);
        const QString path = picturePath(name);
        const QByteArray bytes = readAll(path);
        QVERIFY(!bytes.isEmpty());

        if (Kind(kind) == Kind::Icon) {
            // One entry; 0 in the width and height bytes stands for 256.
            QCOMPARE(bytes.left(6), QByteArray("\0\0\1\0\1\0", 6));
            // The size bytes hold one byte each, so 256 wraps to 0: 256 % 256 = 0. The modulo lets
            // the table keep the real size.
            QCOMPARE(quint8(bytes[6]), quint8(size.width() % 256));
            QCOMPARE(quint8(bytes[7]), quint8(size.height() % 256));
            // The bits per pixel of the entry, little-endian: 6 bytes of file header plus 6 bytes
            // into the entry make offset 12.
            QCOMPARE(qFromLittleEndian<quint16>(bytes.constData() + 12), quint16(32));
            // Decoding an icon needs a plugin that may be absent. The byte checks above have run
            // by then, so skipping gives up just the decoded part of this row.
            if (!QImageReader::supportedImageFormats().contains("ico"))
                QSKIP("Qt's icon reader is not installed");
        } else {
            const PngHeader header = pngHeader(bytes);
            // RGB, a palette or RGBA
            QCOMPARE(header.colourType, Kind(kind) == Kind::Opaque ? 2 : Kind(kind) == Kind::TwoColour ? 3 : 6);
            // A picture of two colours needs one bit a pixel for its palette index; the other
            // kinds use eight bits a channel.
            QCOMPARE(header.bitDepth, Kind(kind) == Kind::TwoColour ? 1 : 8);
            QCOMPARE(header.interlace, Kind(kind) == Kind::Interlaced ? 1 : 0);
        }
        // A failed load gives a null image of size 0 x 0, so the size comparison catches it before
        // a pixel is read.
        const QImage image(path);
        QCOMPARE(image.size(), size);
        // The two-colour pictures also count as having alpha, as one of their palette entries is
        // transparent.
        QCOMPARE(image.hasAlphaChannel(), Kind(kind) != Kind::Opaque);
        // A picture that is one flat colour is a drawing that went wrong.
        const QImage small = image.scaled(16, 16);
        // The samples are compared with the one at the top left, and the first difference ends
        // both loops. 256 samples are enough to tell a drawing from a flat area.
        bool varies = false;
        for (int y = 0; y < 16 && !varies; ++y)
            for (int x = 0; x < 16 && !varies; ++x)
                varies = small.pixel(x, y) != small.pixel(0, 0);
        QVERIFY(varies);
    }

    void interlacedPictureDecodesAsDrawn()
    {
        // The interlaced file is written by our own encoder: Qt must read it
        // back with its transparent corners and its opaque body.
        const QImage fader(picturePath(QStringLiteral("LargeFaderGrey.png")));
        // The picture is 39 x 70, so column 19 is the middle one and row 35 lies at half height.
        // Pixels put in the wrong place by the interlace passes would show here, while the header
        // checks cannot notice them.
        QCOMPARE(fader.pixelColor(0, 0).alpha(), 0);
        QCOMPARE(fader.pixelColor(19, 10).alpha(), 255);
        QCOMPARE(fader.pixelColor(19, 35), QColor(244, 244, 244)); // the grip line
    }

    // The expected colour for each channel's picture, inputs by letter and outputs by number.
    // Alpha is not given, so QColor makes it 255, and the test compares it along with the other
    // three values.
    void channelPictureHasItsCornerColour_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("A") << "back_A.png" << QColor(16, 151, 255);
        QTest::newRow("B") << "back_B.png" << QColor(214, 48, 49);
        QTest::newRow("C") << "back_C.png" << QColor(68, 189, 50);
        QTest::newRow("D") << "back_D.png" << QColor(171, 50, 189);
        QTest::newRow("1") << "back_1.png" << QColor(229, 168, 75);
        QTest::newRow("2") << "back_2.png" << QColor(75, 136, 229);
        QTest::newRow("3") << "back_3.png" << QColor(200, 22, 29);
        QTest::newRow("4") << "back_4.png" << QColor(103, 192, 43);
        QTest::newRow("5") << "back_5.png" << QColor(166, 126, 183);
        QTest::newRow("6") << "back_6.png" << QColor(124, 91, 62);
        QTest::newRow("7") << "back_7.png" << QColor(84, 118, 137);
        QTest::newRow("8") << "back_8.png" << QColor(192, 57, 43);
    }

    void channelPictureHasItsCornerColour()
    {
        QFETCH(QString, name);
        QFETCH(QColor, colour);
        // The file has one bit a pixel, but the loop reads each row as 32-bit QRgb values, so the
        // conversion has to come first. ARGB32 is not premultiplied, which allows a direct
        // comparison with colour.rgba().
        const QImage image = QImage(picturePath(name)).convertToFormat(QImage::Format_ARGB32);
        QVERIFY(!image.isNull());
        // Every pixel is either the channel's colour or fully transparent, and
        // the coloured ones form a small triangle in the top left corner.
        int coloured = 0;
        for (int y = 0; y < image.height(); ++y) {
            const QRgb *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                // A fully transparent pixel is accepted whatever its colour bits are, since they
                // cannot be seen.
                if (qAlpha(row[x]) == 0)
                    continue;
                // For a picture of 1245 x 303 the limits are 1245 / 12 = 103 and 303 / 5 = 60, so
                // colour may appear in columns 0 to 102 and rows 0 to 59. QFAIL leaves the test at
                // the first pixel that breaks the rule.
                if (row[x] != colour.rgba() || x >= image.width() / 12 || y >= image.height() / 5)
                    QFAIL(qPrintable(QStringLiteral("pixel %1,%2 is %3").arg(x).arg(y).arg(row[x], 8, 16)));
                ++coloured;
            }
        }
        QCOMPARE(image.pixel(0, 0), colour.rgba());
        // An almost empty picture would pass the loop and the corner check, so a minimum area is
        // required as well. The allowed box has 103 x 60 = 6180 pixels, of which more than 500
        // must be coloured.
        QVERIFY2(coloured > 500, qPrintable(QString::number(coloured)));
    }

    void pictureIsFoundOnlyByItsExactName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("found");
        // The blank before the extension belongs to the name, and the next row shows that leaving
        // it out finds nothing.
        QTest::newRow("fader handle with its blank") << "peq_slider .png" << true;
        QTest::newRow("fader handle without the blank") << "peq_slider.png" << false;
        QTest::newRow("logo with its blank") << "BRAND LOGO.png" << true;
        // Named by the equalizer page forms, but never carried.
        QTest::newRow("back1") << "back1.png" << false;
        QTest::newRow("back2") << "back2.png" << false;
    }

    // Asks in three ways, as a file, as a QImage and as a QPixmap. A picture that is not found
    // raises no error when loaded; it gives a null object, so a wrong name would otherwise show as
    // a blank place.
    void pictureIsFoundOnlyByItsExactName()
    {
        QFETCH(QString, name);
        QFETCH(bool, found);
        QCOMPARE(QFile::exists(picturePath(name)), found);
        QCOMPARE(QImage(picturePath(name)).isNull(), !found);
        QCOMPARE(QPixmap(picturePath(name)).isNull(), !found);
    }

    void qtConfigurationIsExact()
    {
        const QByteArray expected("[Platforms]\r\nWindowsArguments = dpiawareness=0");
        // Guards the literal itself: 13 bytes for the first line with its CR LF and 33 for the
        // second. There is no line end after the last line.
        QCOMPARE(expected.size(), 46);
        QCOMPARE(readAll(QStringLiteral(":/qt/etc/qt.conf")), expected);
    }

    void qtKeepsItsBuiltInPluginPath()
    {
        // Qt reads ":/qt/etc/qt.conf" for its paths; with only a [Platforms]
        // group it keeps the paths it was built with. A [Paths] group would
        // move the plugin lookup beside the program.
        QDir built(QStringLiteral(QT_PLATFORM_PLUGIN_DIR));
        // The macro names the folder of the platform plugins, so its parent is the plugin folder
        // that Qt should report. cdUp() fails if that parent does not exist.
        QVERIFY(built.cdUp());
        const QString plugins = QLibraryInfo::location(QLibraryInfo::PluginsPath);
        // Canonical paths have links and ".." resolved, so two spellings of the same folder
        // compare equal.
        QCOMPARE(QDir(plugins).canonicalPath(), built.canonicalPath());
        // Knowing the folder is not enough: the application also has to search it for plugins.
        QVERIFY(QCoreApplication::libraryPaths().contains(plugins));
        QVERIFY(QFileInfo(plugins + QStringLiteral("/platforms")).isDir());
    }

    void compiledTranslationHoldsItsSource_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("language");
        QTest::newRow("English") << "en" << "en";
        // The file is called "ch", but the language recorded in it is zh_CN, so the two columns
        // cannot be merged.
        QTest::newRow("Chinese") << "ch" << "zh_CN";
    }

    // Compares compiled file and source in both directions. Looking up each source message shows
    // that none is missing or out of date, and the equal counts show that the compiled file holds
    // no additional ones.
    void compiledTranslationHoldsItsSource()
    {
        QFETCH(QString, file);
        QFETCH(QString, language);
        const QTranslator &compiled = translator(file);
        QCOMPARE(compiled.language(), language);
        QCOMPARE(qmMessageCount(readAll(QStringLiteral(":/language/%1.qm").arg(file))), messagesPerFile);

        const QVector<TsMessage> source =
            readTsFile(QStringLiteral(TRANSLATION_SOURCES_DIR "/%1.ts").arg(file));
        QCOMPARE(source.size(), messagesPerFile);
        QCOMPARE(keysOf(source).size(), messagesPerFile); // no (context, source) twice
        int labelMessages = 0;
        for (const TsMessage &m : source) {
            // translate() returns an empty string for an unknown message. An empty translation in
            // the source would match that and hide a missing entry, so it is refused first.
            QVERIFY2(!m.translation.isEmpty(), qPrintable(m.context + ": " + m.source));
            QCOMPARE(compiled.translate(m.context.toUtf8().constData(), m.source.toUtf8().constData()),
                     m.translation);
            // The comparison adds 1 or 0, which counts the messages whose context is "QLabel"; 198
            // + 4 + 15 makes 217.
            labelMessages += m.context == QLatin1String("QLabel");
        }
        QCOMPARE(labelMessages, 198 + 4 + 15);
    }

    void bothTranslationsHoldTheSameMessages()
    {
        const auto english = keysOf(readTsFile(QStringLiteral(TRANSLATION_SOURCES_DIR "/en.ts")));
        const auto chinese = keysOf(readTsFile(QStringLiteral(TRANSLATION_SOURCES_DIR "/ch.ts")));
        // Two unreadable files would give two empty sets, which are equal, so the size has to be
        // checked before the sets are compared.
        QCOMPARE(english.size(), messagesPerFile);
        QCOMPARE(english, chinese);
    }

    // Spot checks of single texts, chosen by hand: both languages, the contexts in use, texts that
    // stay the same, and texts that must not be found. The comparison with the source files would
    // accept a wrong wording as long as both agree; these rows fix the wording.
    void textIsTranslated_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("context");
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("expected"); // empty: no message

        // English file: Chinese sources become English, English ones stay.
        QTest::newRow("en copy") << "en" << "QLabel" << "复制" << "Copy";
        QTest::newRow("en doubled groups") << "en" << "QLabel" << "Groups Groups" << "Groups";
        QTest::newRow("en doubled setting") << "en" << "QLabel" << "Setting Setting" << "Setting";
        QTest::newRow("en full-width colon") << "en" << "QLabel" << "Select Freq：" << "Select Freq：";
        QTest::newRow("en device error") << "en" << "QLabel" << "设备出现错" << "device error";
        QTest::newRow("en network")
            << "en" << "QLabel" << "网络异常，请检查相应的接口 !"
            << "The network is abnormal, please check the corresponding interface!";
        QTest::newRow("en data updated") << "en" << "QLabel" << "数据更新完成！" << "Data update complete!";
        // The %1 has to survive translation, because the lookup returns the text unfilled and a
        // caller can insert the outputs only where the mark stands.
        QTest::newRow("en save refused for coefficients")
            << "en" << "QLabel" << "未保存：%1 的 FIR 系数不是有效数字。请为这些输出重新设计滤波器或导入系数后再保存。"
            << "Not saved: the FIR coefficients of %1 are not numbers. Give these outputs a new design or import "
               "their coefficients, then save again.";
        QTest::newRow("en setting not saved")
            << "en" << "QLabel" << "设置保存失败!" << "The setting could not be saved!";
        QTest::newRow("en incomplete address")
            << "en" << "QLabel" << "请输入完整的IP地址!" << "Please enter a complete IP address!";
        QTest::newRow("en incomplete address, English source")
            << "en" << "QLabel" << "Please enter a complete IP address!" << "Please enter a complete IP address!";
        // A translation equal to its source is still a message. Were the entry missing, the lookup
        // would return an empty string and not "ON".
        QTest::newRow("en switch on") << "en" << "SwitchButton" << "ON" << "ON";
        QTest::newRow("en switch off") << "en" << "SwitchButton" << "OFF" << "OFF";
        QTest::newRow("en dynamic eq start mode") << "en" << "DeqView" << "启动模式" << "Start Mode";
        QTest::newRow("en update dialog") << "en" << "UpdateDialog" << "文件选择" << "file selection";
        QTest::newRow("en settings") << "en" << "SettingView" << "Password On" << "Password On";

        // Chinese file: English sources become Chinese, Chinese ones stay,
        // with the stated exceptions.
        QTest::newRow("ch doubled groups") << "ch" << "QLabel" << "Groups Groups" << "联调组";
        QTest::newRow("ch doubled setting") << "ch" << "QLabel" << "Setting Setting" << "设置";
        QTest::newRow("ch device error") << "ch" << "QLabel" << "设备出现错" << "设备出现错误";
        QTest::newRow("ch q") << "ch" << "QLabel" << "Q" << "Q值";
        QTest::newRow("ch correct password") << "ch" << "QLabel" << "请输入正确的密码!" << "请输入正确的密码！";
        QTest::newRow("ch initial password")
            << "ch" << "QLabel" << "请设置初始密码，并确认密码!" << "请设置初始密码，并确认密码！";
        QTest::newRow("ch data error") << "ch" << "QLabel" << "Data Error!" << "数据错误!";
        // The source text is matched character by character, so the ASCII and the full-width
        // exclamation mark make two messages, here with the same translation.
        QTest::newRow("ch data error full-width") << "ch" << "QLabel" << "Data Error！" << "数据错误!";
        // In the XML source an ampersand is written as an entity; this row shows that a plain one
        // arrives in both the key and the translation.
        QTest::newRow("ch ampersand") << "ch" << "QLabel" << "Comp & Gate" << "压限器 & 噪声门";
        QTest::newRow("ch full-width brackets") << "ch" << "QLabel" << "Frequency(Hz):" << "频率（Hz）：";
        QTest::newRow("ch output 8") << "ch" << "QLabel" << "OUTPUT 8" << "输出 8";
        QTest::newRow("ch out8") << "ch" << "QLabel" << "Out8" << "输出8";
        QTest::newRow("ch copy") << "ch" << "QLabel" << "复制" << "复制";
        QTest::newRow("ch setting not saved")
            << "ch" << "QLabel" << "The setting could not be saved!" << "设置保存失败!";
        QTest::newRow("ch incomplete address") << "ch" << "QLabel" << "请输入完整的IP地址!" << "请输入完整的IP地址!";
        QTest::newRow("ch switch on") << "ch" << "SwitchButton" << "ON" << "开";
        QTest::newRow("ch switch off") << "ch" << "SwitchButton" << "OFF" << "关";
        QTest::newRow("ch main window") << "ch" << "MainWindow" << "Setting" << "设置";
        QTest::newRow("ch fir") << "ch" << "FirView" << "Write" << "写入DSP";
        QTest::newRow("ch signal generator") << "ch" << "SignalGenView" << "Sweep Time:" << "扫描时间：";
        QTest::newRow("ch dynamics") << "ch" << "Comp_Gate_View" << "Threshold" << "阈值";
        QTest::newRow("ch link") << "ch" << "LinkView" << "Link Selection" << "联调选中";
        QTest::newRow("ch matrix") << "ch" << "Matrix_View" << "RESET" << "重置";
        QTest::newRow("ch settings") << "ch" << "SettingView" << "Device Id:" << "设备ID：";
        QTest::newRow("ch dynamic eq") << "ch" << "DeqView" << "启动" << "启动";
        QTest::newRow("ch channel copy") << "ch" << "ChCopyView" << "Signal Generator" << "信号发生器";
        QTest::newRow("ch equalizer") << "ch" << "EqualizerView" << "INPUT Garphics EQ" << "输入图形均衡器";
        QTest::newRow("ch store") << "ch" << "StoreView" << "Store To Device" << "存储到设备";
        QTest::newRow("ch presets") << "ch" << "UserPresetView" << "Select Preset" << "选择预设";
        QTest::newRow("ch graphic eq") << "ch" << "GeqView" << "Groups：" << "组：";
        QTest::newRow("ch parametric eq") << "ch" << "PeqView" << "Type" << "类型";
        QTest::newRow("ch update dialog") << "ch" << "UpdateDialog" << "文件选择" << "文件选择";

        // Texts of the main window, the pages and the dialogs, in the
        // context they are looked up in.
        QTest::newRow("en close question")
            << "en" << "QLabel" << "Would you really close the software?" << "Would you really close the software?";
        QTest::newRow("ch close question") << "ch" << "QLabel" << "Would you really close the software?" << "是否关闭软件？";
        QTest::newRow("ch connecting") << "ch" << "QLabel" << "Connecting, please wait." << "正在连接，请稍等。";
        QTest::newRow("en connecting, Chinese source") << "en" << "QLabel" << "正在连接，请稍等。" << "Connecting, please wait.";
        QTest::newRow("ch taps") << "ch" << "QLabel" << "Taps = %1" << "阶数 = %1";
        QTest::newRow("en taps") << "en" << "QLabel" << "Taps = %1" << "Taps = %1";
        QTest::newRow("ch compressor") << "ch" << "QLabel" << "Compressor/Limiter" << "压限器";
        QTest::newRow("ch compressor mode") << "ch" << "QLabel" << "Compressor/Limiter mode" << "压限器模式";
        QTest::newRow("en unreadable firmware")
            << "en" << "QLabel" << "固件文件无法读取或为空" << "The firmware file cannot be read or is empty!";
        QTest::newRow("ch unreadable firmware") << "ch" << "QLabel" << "固件文件无法读取或为空" << "固件文件无法读取或为空";
        QTest::newRow("en firmware not a file")
            << "en" << "QLabel" << "固件文件不是普通文件!" << "The firmware file is not a regular file!";
        QTest::newRow("en firmware too large") << "en" << "QLabel" << "固件文件过大!" << "The firmware file is too large!";
        QTest::newRow("ch firmware too large") << "ch" << "QLabel" << "固件文件过大!" << "固件文件过大!";
        QTest::newRow("ch edit text") << "ch" << "MainWindow" << "Edit Text" << "编辑文本";
        QTest::newRow("en new button text") << "en" << "MainWindow" << "Enter new button text:" << "Enter new button text:";
        QTest::newRow("ch new button text") << "ch" << "MainWindow" << "Enter new button text:" << "输入新的按钮文字：";
        // File dialogs take the pattern from the brackets, so (*.em) has to come through unchanged
        // in Chinese too.
        QTest::newRow("ch project filter") << "ch" << "MainWindow" << "Ember Files(*.em)" << "Ember Files(*.em)";
        QTest::newRow("ch groups form") << "ch" << "MainWindow" << "Groups" << "联调组";
        QTest::newRow("en update form") << "en" << "MainWindow" << "Updata" << "Update";
        QTest::newRow("ch external fir") << "ch" << "FirView" << "External FIR Loaded" << "已加载外部FIR";
        QTest::newRow("en fir filter") << "en" << "FirView" << "Ember Files(*.fir)" << "Ember Files(*.fir)";
        QTest::newRow("ch coefficient filter")
            << "ch" << "FirView" << "Ember Files(*.txt *.csv)" << "Ember Files(*.txt *.csv)";
        QTest::newRow("ch channel copy button") << "ch" << "ChCopyView" << "Copy" << "复制";
        // The blanks around the text are part of the key and of the translation, and a lookup
        // without them would be another message.
        QTest::newRow("en dynamic eq q") << "en" << "DeqView" << " Q 值 " << " Q ";
        QTest::newRow("ch equalizer high pass") << "ch" << "EqualizerView" << "HP" << "高通";
        QTest::newRow("en equalizer phase") << "en" << "EqualizerView" << "相位曲线" << "Phase Curve";
        QTest::newRow("ch graphic eq gain") << "ch" << "GeqView" << "Gain:" << "增益：";
        QTest::newRow("ch parametric eq q") << "ch" << "PeqView" << " Q  " << "Q值";
        QTest::newRow("en firmware filter") << "en" << "UpdateDialog" << "Ember Files(*.bin)" << "Ember Files(*.bin)";
        QTest::newRow("ch login") << "ch" << "LoginView" << "Login" << "登录";
        QTest::newRow("ch login title") << "ch" << "LoginView" << "Login In" << "登录界面";

        // Messages belong to their context: nothing is found elsewhere.
        QTest::newRow("ch plain groups") << "ch" << "QLabel" << "Groups" << "";
        // The same word is a message of "MainWindow", tested above, and "QLabel" holds it only in
        // its doubled form. Looking in the wrong context must return nothing and not the other
        // context's text.
        QTest::newRow("ch switch text in QLabel") << "ch" << "QLabel" << "ON" << "";
        QTest::newRow("en label text in the switch") << "en" << "SwitchButton" << "Setting" << "";
        QTest::newRow("ch window text in QLabel") << "ch" << "QLabel" << "Edit Text" << "";
        QTest::newRow("ch fir form text in QLabel") << "ch" << "QLabel" << "External FIR Loaded" << "";
        // Stays as written in both languages.
        QTest::newRow("ch dynamic eq threshold") << "ch" << "QLabel" << "Threshold" << "";
    }

    // Looks the text up in the one translator the row names. The result is the plain entry of that
    // file, with no fallback to the source text.
    void textIsTranslated()
    {
        QFETCH(QString, file);
        QFETCH(QString, context);
        QFETCH(QString, source);
        QFETCH(QString, expected);
        // translate() takes C strings. The temporary arrays made by toUtf8() live until the end of
        // this statement, so their pointers stay valid during the call.
        const QString found = translator(file).translate(context.toUtf8().constData(), source.toUtf8().constData());
        // A null and an empty QString compare equal, so the rows that expect "" match a message
        // that was not found.
        QCOMPARE(found, expected);
    }
};

// This main() creates an application object, unlike the APPLESS variant: QPixmap needs one, and so
// does the test of the plugin paths.
QTEST_MAIN(TestBundle)
#include "tst_bundle.moc"
