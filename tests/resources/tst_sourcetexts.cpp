// Every text that the program's code hands to a translation has a message in
// both translation files, in the context it is looked up in. The code is read
// as text: literal arguments of QLabel::tr, of a class's own tr, of
// QCoreApplication::translate and QT_TRANSLATE_NOOP, and of the few helpers
// that translate their argument in the context "QLabel".
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QXmlStreamReader>
#include <QtTest>

namespace {

using Key = QPair<QString, QString>;  // context, source text

struct Found
{
    Key key;
    QString where;
};

// A C++ string literal's body with its escapes resolved (the ones the code uses).
QString unescape(const QString &body)
{
    QString out;
    for (int i = 0; i < body.size(); ++i) {
        if (body[i] == QLatin1Char('\\') && i + 1 < body.size()) {
            const QChar next = body[++i];
            out += next == QLatin1Char('n') ? QChar('\n') : next == QLatin1Char('t') ? QChar('\t') : next;
        } else {
            out += body[i];
        }
    }
    return out;
}

const QString literal = QStringLiteral("\"((?:[^\"\\\\\\n]|\\\\.)*)\"");

// The class of the member function that encloses an offset: the last
// "Class::function(" at the very start of a line before it (bodies are
// indented, so calls like "QLabel::tr(" inside them are not taken).
QString enclosingClass(const QString &code, int offset)
{
    static const QRegularExpression definition(QStringLiteral("^[A-Za-z_][\\w:<>*& ]*?\\b(\\w+)::~?\\w+\\("),
                                               QRegularExpression::MultilineOption);
    QString found;
    auto it = definition.globalMatch(code.left(offset));
    while (it.hasNext())
        found = it.next().captured(1);
    return found;
}

QVector<Found> textsOf(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QString code = QString::fromUtf8(file.readAll());
    const QString name = QFileInfo(path).fileName();
    QVector<Found> found;
    auto add = [&](const QString &context, const QString &body, int offset) {
        const int line = code.left(offset).count(QLatin1Char('\n')) + 1;
        found.append({{context, unescape(body)}, QStringLiteral("%1:%2").arg(name).arg(line)});
    };

    // translate("Context", "text") and QT_TRANSLATE_NOOP("Context", "text").
    static const QRegularExpression withContext(
        QStringLiteral("(?:\\btranslate|\\bQT_TRANSLATE_NOOP)\\(\\s*\"(\\w+)\"\\s*,\\s*") + literal);
    for (auto it = withContext.globalMatch(code); it.hasNext();) {
        const auto m = it.next();
        add(m.captured(1), m.captured(2), m.capturedStart());
    }
    // QLabel::tr("text") and the helpers that translate in "QLabel".
    static const QRegularExpression inLabel(
        QStringLiteral("(?:\\bQLabel::tr|\\blabelText|\\bwarn)\\(\\s*") + literal);
    for (auto it = inLabel.globalMatch(code); it.hasNext();) {
        const auto m = it.next();
        add(QStringLiteral("QLabel"), m.captured(1), m.capturedStart());
    }
    // tr("text") inside a member function: the class's context.
    static const QRegularExpression own(QStringLiteral("(?<![\\w:.>])tr\\(\\s*") + literal);
    for (auto it = own.globalMatch(code); it.hasNext();) {
        const auto m = it.next();
        add(enclosingClass(code, int(m.capturedStart())), m.captured(1), m.capturedStart());
    }
    // The lock rules hand out sources that the dialogs translate in "QLabel".
    if (name == QLatin1String("lockrules.cpp")) {
        static const QRegularExpression returned(QStringLiteral("\\breturn\\s+") + literal);
        for (auto it = returned.globalMatch(code); it.hasNext();) {
            const auto m = it.next();
            add(QStringLiteral("QLabel"), m.captured(1), m.capturedStart());
        }
    }
    return found;
}

QSet<Key> messagesOf(const QString &path)
{
    QSet<Key> keys;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return keys;
    QXmlStreamReader xml(&file);
    QString context;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("name"))
            context = xml.readElementText();
        else if (xml.name() == QLatin1String("source"))
            keys.insert({context, xml.readElementText()});
    }
    return xml.hasError() ? QSet<Key>() : keys;
}

// Texts that are meant to read as written in both languages.
const QSet<Key> untranslated = {
    {QStringLiteral("QLabel"), QStringLiteral("Threshold")},      // the dynamic equalizer's threshold row
    {QStringLiteral("FirGraphView"), QStringLiteral("Form")},     // a window title never shown
};

} // namespace

class TestSourceTexts : public QObject
{
    Q_OBJECT

    QVector<Found> texts;

private slots:
    void initTestCase()
    {
        QDirIterator it(QStringLiteral(SOURCE_TREE_DIR), {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                        QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            texts += textsOf(it.next());
    }

    void scanFindsTheKnownTexts()
    {
        // The scan itself: each way of translating is seen, with its context.
        QSet<Key> keys;
        for (const Found &f : texts)
            keys.insert(f.key);
        const QVector<Key> expected = {
            {"QLabel", "Would you really close the software?"},  // QLabel::tr
            {"MainWindow", "Edit Text"},                         // tr in a MainWindow member
            {"FirView", "Ember Files(*.fir)"},                   // translate with a context
            {"SwitchButton", "ON"},                              // QT_TRANSLATE_NOOP
            {"QLabel", "固件文件无法读取或为空"},                 // labelText
            {"QLabel", "请输入完整的IP地址!"},                    // warn
            {"QLabel", "两次输入的新密码不一致!"},                // the lock rules
        };
        for (const Key &k : expected)
            QVERIFY2(keys.contains(k), qPrintable(k.first + ": " + k.second));
        QVERIFY2(texts.size() > 200, qPrintable(QString::number(texts.size())));
    }

    void everyTextHasAMessage_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("English") << "en";
        QTest::newRow("Chinese") << "ch";
    }

    void everyTextHasAMessage()
    {
        QFETCH(QString, file);
        const QSet<Key> messages = messagesOf(QStringLiteral(TRANSLATION_SOURCES_DIR "/%1.ts").arg(file));
        QVERIFY(!messages.isEmpty());
        QStringList missing;
        for (const Found &f : texts) {
            if (!messages.contains(f.key) && !untranslated.contains(f.key))
                missing << QStringLiteral("%1: %2 \"%3\"").arg(f.where, f.key.first, f.key.second);
        }
        missing.removeDuplicates();
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QLatin1Char('\n'))));
    }

    void exceptionsStayUntranslated()
    {
        // An exception that gains a message must leave the list.
        for (const QString &file : {QStringLiteral("en"), QStringLiteral("ch")}) {
            const QSet<Key> messages = messagesOf(QStringLiteral(TRANSLATION_SOURCES_DIR "/%1.ts").arg(file));
            for (const Key &k : untranslated)
                QVERIFY2(!messages.contains(k), qPrintable(k.first + ": " + k.second));
        }
    }
};

QTEST_MAIN(TestSourceTexts)
#include "tst_sourcetexts.moc"
