// Every Chinese text of the component reaches the user through the catalogs,
// so a literal without a finished translation ships untranslated. This test
// reads the sources as they are when it runs (PAVIEW_SOURCE_DIR): it finds the
// Chinese string literals of the C++ sources and the Chinese <string> texts of
// the Designer forms (beside the code and under resources/forms), and asks
// both catalogs for each.

#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QXmlStreamReader>

namespace {

// Literals that are deliberately not translated, each with its reason.
const QHash<QString, QString> &Untranslated()
{
    static const QHash<QString, QString> list = {
        {QStringLiteral("男"), QStringLiteral("default gender written as is into the exchange database's SQL")},
        {QStringLiteral("宋体"), QStringLiteral("font family name of the form design, not a text")},
        {QStringLiteral("简体中文"), QStringLiteral("a language's name, shown in that language")},
        {QStringLiteral("繁體中文"), QStringLiteral("a language's name, shown in that language")},
    };
    return list;
}

const QStringList &ScannedFolders()
{
    static const QStringList folders = {
        QStringLiteral("entry"),           QStringLiteral("wizard"), QStringLiteral("export"), QStringLiteral("import"),
        QStringLiteral("exchangedb"),      QStringLiteral("host"),   QStringLiteral("app"),    QStringLiteral("suite"),
        QStringLiteral("resources/forms"), // the wizards' Designer forms
    };
    return folders;
}

const QStringList Catalogs = {QStringLiteral("CHT"), QStringLiteral("EN")};

bool IsChinese(char32_t c)
{
    return (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0x20000 && c <= 0x3134F) || // ideographs
           (c >= 0x3000 && c <= 0x303F) ||   // CJK punctuation
           (c >= 0xFF01 && c <= 0xFF60);     // full-width forms
}

bool HasChinese(const QString &text)
{
    const QList<uint> codes = text.toUcs4();
    return std::any_of(codes.begin(), codes.end(), [](uint c) { return IsChinese(c); });
}

struct Literal {
    QString text;
    int line = 0;
};

bool IsIdentifierChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_';
}

// A small C++ lexer: string literals with their escapes decoded, raw strings,
// adjacent literals joined as the compiler joins them; comments and character
// literals skipped.
class CppLiterals {
public:
    explicit CppLiterals(const QString &source) : s(source) {}

    QList<Literal> All()
    {
        QList<Literal> found;
        while (i < s.size()) {
            const QChar c = s[i];
            if (c == u'\n') {
                ++line;
                ++i;
            } else if (StartsWith(u"//")) {
                SkipTo(u"\n", false);
            } else if (StartsWith(u"/*")) {
                i += 2;
                SkipTo(u"*/", true);
            } else if (c == u'\'' && !(i > 0 && s[i - 1].isDigit())) {
                ReadQuoted(u'\'');
            } else if (c == u'"') {
                const int startLine = line;
                Literal literal{ReadStringAt(), startLine};
                for (;;) { // adjacent literals form one
                    const qsizetype save = i;
                    const int saveLine = line;
                    SkipBlanks();
                    qsizetype prefixEnd = i;
                    while (prefixEnd < s.size() && IsIdentifierChar(s[prefixEnd]))
                        ++prefixEnd;
                    const QString prefix = s.mid(i, prefixEnd - i);
                    static const QStringList prefixes = {"", "u8", "u", "U", "L", "R", "u8R", "uR", "UR", "LR"};
                    if (prefixEnd < s.size() && s[prefixEnd] == u'"' && prefixes.contains(prefix)) {
                        i = prefixEnd;
                        literal.text += ReadStringAt();
                    } else {
                        i = save;
                        line = saveLine;
                        break;
                    }
                }
                found << literal;
            } else {
                ++i;
            }
        }
        return found;
    }

private:
    bool StartsWith(QStringView token) const { return QStringView(s).mid(i).startsWith(token); }

    void SkipTo(QStringView end, bool consume)
    {
        while (i < s.size() && !StartsWith(end)) {
            if (s[i] == u'\n')
                ++line;
            ++i;
        }
        if (consume && i < s.size())
            i += end.size();
    }

    void SkipBlanks()
    {
        while (i < s.size() && s[i].isSpace()) {
            if (s[i] == u'\n')
                ++line;
            ++i;
        }
    }

    // At the opening quote; the identifier right before it tells a raw string.
    QString ReadStringAt()
    {
        qsizetype start = i;
        while (start > 0 && IsIdentifierChar(s[start - 1]))
            --start;
        const QString prefix = s.mid(start, i - start);
        if (prefix.endsWith(u'R') &&
            (prefix == u"R" || prefix == u"u8R" || prefix == u"uR" || prefix == u"UR" || prefix == u"LR"))
            return ReadRaw();
        return ReadQuoted(u'"');
    }

    QString ReadRaw()
    {
        ++i; // the quote
        const qsizetype open = s.indexOf(u'(', i);
        if (open < 0) {
            i = s.size();
            return QString();
        }
        const QString close = u')' + s.mid(i, open - i) + u'"';
        const qsizetype end = s.indexOf(close, open + 1);
        const qsizetype stop = end < 0 ? s.size() : end;
        const QString text = s.mid(open + 1, stop - open - 1);
        line += text.count(u'\n');
        i = end < 0 ? s.size() : end + close.size();
        return text;
    }

    QString ReadQuoted(QChar quote)
    {
        QString text;
        ++i;
        while (i < s.size() && s[i] != quote && s[i] != u'\n') {
            if (s[i] != u'\\') {
                text += s[i++];
                continue;
            }
            ++i;
            if (i >= s.size())
                break;
            const QChar e = s[i++];
            switch (e.unicode()) {
            case 'n': text += u'\n'; break;
            case 'r': text += u'\r'; break;
            case 't': text += u'\t'; break;
            case 'a': text += u'\a'; break;
            case 'b': text += u'\b'; break;
            case 'f': text += u'\f'; break;
            case 'v': text += u'\v'; break;
            case 'x': text += Code(16, 8); break;
            case 'u': text += Code(16, 4); break;
            case 'U': text += Code(16, 8); break;
            case '\n': ++line; break; // line continuation
            default:
                if (e >= u'0' && e <= u'7') {
                    --i;
                    text += Code(8, 3);
                } else {
                    text += e; // \\ \" \' \?
                }
            }
        }
        if (i < s.size() && s[i] == quote)
            ++i;
        return text;
    }

    QString Code(int base, int maxDigits)
    {
        char32_t value = 0;
        for (int n = 0; n < maxDigits && i < s.size(); ++n, ++i) {
            bool ok = false;
            const int digit = QString(s[i]).toInt(&ok, base);
            if (!ok)
                break;
            value = value * base + digit;
        }
        return QString::fromUcs4(&value, 1);
    }

    const QString &s;
    qsizetype i = 0;
    int line = 1;
};

QList<Literal> ChineseLiteralsOfCpp(const QString &source)
{
    QList<Literal> chinese;
    for (const Literal &l : CppLiterals(source).All()) {
        if (HasChinese(l.text))
            chinese << l;
    }
    return chinese;
}

// The <string> texts of a Designer form, except those marked notr="true".
QList<Literal> ChineseTextsOfUi(const QByteArray &ui, QString *error)
{
    QList<Literal> chinese;
    QXmlStreamReader xml(ui);
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement() || xml.name() != QLatin1String("string"))
            continue;
        const bool notr = xml.attributes().value(QLatin1String("notr")) == QLatin1String("true");
        const int line = static_cast<int>(xml.lineNumber());
        const QString text = xml.readElementText(QXmlStreamReader::IncludeChildElements);
        if (!notr && HasChinese(text))
            chinese << Literal{text, line};
    }
    if (xml.hasError() && error)
        *error = xml.errorString();
    return chinese;
}

struct CatalogEntry {
    QString translation;
    bool finished = false;
};

struct Catalog {
    QHash<QString, CatalogEntry> entries;
    QStringList problems; // structural faults of the file
};

Catalog ReadCatalog(const QString &path)
{
    Catalog catalog;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        catalog.problems << QStringLiteral("cannot read %1").arg(path);
        return catalog;
    }
    QXmlStreamReader xml(&file);
    QString context;
    QString source;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("name")) {
            context = xml.readElementText();
            if (context != QLatin1String("ntv"))
                catalog.problems << QStringLiteral("context '%1' (only 'ntv' is read)").arg(context);
        } else if (xml.name() == QLatin1String("source")) {
            source = xml.readElementText();
        } else if (xml.name() == QLatin1String("translation")) {
            const QStringView type = xml.attributes().value(QLatin1String("type"));
            CatalogEntry entry;
            entry.finished = type.isEmpty();
            entry.translation = xml.readElementText();
            if (catalog.entries.contains(source))
                catalog.problems << QStringLiteral("'%1' twice").arg(source);
            catalog.entries.insert(source, entry);
        }
    }
    if (xml.hasError())
        catalog.problems << QStringLiteral("%1: %2 at line %3").arg(path, xml.errorString()).arg(xml.lineNumber());
    return catalog;
}

QString CatalogPath(const QString &language)
{
    return QStringLiteral(PAVIEW_SOURCE_DIR "/resources/i18n/ntv_%1.ts").arg(language);
}

// Every Chinese literal of the scanned folders, with the place it was first seen.
QList<std::pair<QString, Literal>> ScanSources(QStringList *problems)
{
    QList<std::pair<QString, Literal>> found;
    for (const QString &folder : ScannedFolders()) {
        const QString root = QStringLiteral(PAVIEW_SOURCE_DIR "/") + folder;
        QDirIterator it(root, {QStringLiteral("*.cpp"), QStringLiteral("*.h"), QStringLiteral("*.ui")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly)) {
                *problems << QStringLiteral("cannot read %1").arg(path);
                continue;
            }
            const QByteArray bytes = file.readAll();
            const QString relative = path.mid(qsizetype(sizeof(PAVIEW_SOURCE_DIR)));
            QList<Literal> literals;
            if (path.endsWith(QLatin1String(".ui"))) {
                QString error;
                literals = ChineseTextsOfUi(bytes, &error);
                if (!error.isEmpty())
                    *problems << QStringLiteral("%1: %2").arg(relative, error);
            } else {
                literals = ChineseLiteralsOfCpp(QString::fromUtf8(bytes));
            }
            for (const Literal &l : literals)
                found.append({relative, l});
        }
    }
    return found;
}

QString Visible(const QString &text)
{
    QString shown = text;
    shown.replace(u'\r', QStringLiteral("\\r")).replace(u'\n', QStringLiteral("\\n"));
    return u'"' + shown + u'"';
}

} // namespace

class TestCatalogs : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cppLiterals_data();
    void cppLiterals();
    void uiTexts();
    void scanReachesTheSources();
    void catalogsAreWellFormed();
    void everyLiteralTranslated();
};

void TestCatalogs::cppLiterals_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("QStringLiteral") << R"(f(QStringLiteral("秒"));)" << QStringList{"秒"};
    QTest::newRow("prefixes") << R"(a = u"部门"; b = u8"职员"; c = L"银行";)" << QStringList{"部门", "职员", "银行"};
    QTest::newRow("not Chinese") << R"(x("ClsID"); y("..."))" << QStringList{};
    QTest::newRow("comments skipped") << "// LocalizeText(\"部门\")\n/* \"职员\"\n*/ z(\"到\");" << QStringList{"到"};
    QTest::newRow("escapes decoded") << R"(s("引出\"总数\"\r\n\\"))" << QStringList{"引出\"总数\"\r\n\\"};
    QTest::newRow("unicode escape") << R"(s("\u79d2"))" << QStringList{"秒"};
    QTest::newRow("adjacent literals join") << "s(\"引出\" \"总数为：\"\n   \"x\")" << QStringList{"引出总数为：x"};
    QTest::newRow("raw string") << R"-(s(R"(引"出)"); t(u8R"xy(职员)xy");)-" << QStringList{"引\"出", "职员"};
    QTest::newRow("character literals") << R"(c('"'); d('\''); s("秒"); n = 1'000;)" << QStringList{"秒"};
    QTest::newRow("punctuation only") << R"(s("："))" << QStringList{"："};
    QTest::newRow("blanks kept") << R"(s("下一步(&N) "))" << QStringList{"下一步(&N) "};
}

void TestCatalogs::cppLiterals()
{
    QFETCH(QString, code);
    QFETCH(QStringList, expected);
    QStringList texts;
    for (const Literal &l : ChineseLiteralsOfCpp(code))
        texts << l.text;
    QCOMPARE(texts, expected);
}

void TestCatalogs::uiTexts()
{
    const QByteArray ui = R"(<?xml version="1.0" encoding="UTF-8"?>
<ui version="4.0">
 <widget class="QDialog" name="frmExpWizard">
  <property name="windowTitle"><string>引出工资基础数据</string></property>
  <property name="font"><font><family>宋体</family><pointsize>9</pointsize></font></property>
  <widget class="QPushButton" name="btPrev">
   <property name="text"><string>上一步(&amp;B)</string></property>
  </widget>
  <widget class="QPushButton" name="cmdBrowse">
   <property name="text"><string>...</string></property>
   <property name="toolTip"><string notr="true">内部</string></property>
  </widget>
 </widget>
</ui>
)";
    QString error;
    QStringList texts;
    QList<int> lines;
    for (const Literal &l : ChineseTextsOfUi(ui, &error)) {
        texts << l.text;
        lines << l.line;
    }
    QCOMPARE(error, QString());
    QCOMPARE(texts, QStringList({"引出工资基础数据", "上一步(&B)"}));
    QCOMPARE(lines, QList<int>({4, 7}));
}

void TestCatalogs::scanReachesTheSources()
{
    QStringList problems;
    const auto found = ScanSources(&problems);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
    // The elapsed-time text's units live in host/WaitHelp.cpp.
    QStringList units;
    for (const auto &[file, literal] : found) {
        if (file == QLatin1String("host/WaitHelp.cpp"))
            units << literal.text;
    }
    units.removeDuplicates();
    units.sort();
    QCOMPARE(units, QStringList({"分钟", "小时", "秒"}));
}

void TestCatalogs::catalogsAreWellFormed()
{
    QStringList problems;
    for (const QString &language : Catalogs) {
        const Catalog catalog = ReadCatalog(CatalogPath(language));
        for (const QString &p : catalog.problems)
            problems << language + QStringLiteral(": ") + p;
        QVERIFY2(!catalog.entries.isEmpty(), qPrintable(language));
        for (auto it = catalog.entries.cbegin(); it != catalog.entries.cend(); ++it) {
            const QString &source = it.key();
            const QString &translation = it->translation;
            if (!it->finished || translation.isEmpty())
                continue; // reported by everyLiteralTranslated when a source uses it
            // Blanks around a literal are part of the layout of the text it joins.
            if ((source.startsWith(u' ') && !translation.startsWith(u' ')) ||
                (source.endsWith(u' ') && !translation.endsWith(u' ')))
                problems << QStringLiteral("%1: blanks around %2 -> %3")
                                .arg(language, Visible(source), Visible(translation));
            // A button's access key survives the translation.
            if (source.contains(u'&') && !translation.contains(u'&'))
                problems << QStringLiteral("%1: access key lost in %2").arg(language, Visible(translation));
            // So do the places where values go.
            static const QRegularExpression place(QStringLiteral("%[1-9]"));
            QStringList sourcePlaces, translationPlaces;
            for (const auto &match : place.globalMatch(source))
                sourcePlaces << match.captured();
            for (const auto &match : place.globalMatch(translation))
                translationPlaces << match.captured();
            sourcePlaces.sort();
            translationPlaces.sort();
            if (sourcePlaces != translationPlaces)
                problems << QStringLiteral("%1: places of values differ in %2").arg(language, Visible(translation));
            // English texts use English punctuation: no full-width forms, no curly quotes.
            const bool curlyQuotes = std::any_of(translation.cbegin(), translation.cend(), [](QChar c) {
                return c == QChar(0x2018) || c == QChar(0x2019) || c == QChar(0x201C) || c == QChar(0x201D);
            });
            if (language == QLatin1String("EN") && (HasChinese(translation) || curlyQuotes))
                problems << QStringLiteral("EN: not English punctuation in %1").arg(Visible(translation));
        }
    }
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
}

void TestCatalogs::everyLiteralTranslated()
{
    QList<Catalog> catalogs;
    for (const QString &language : Catalogs)
        catalogs << ReadCatalog(CatalogPath(language));

    QStringList problems;
    const auto found = ScanSources(&problems);
    QSet<QString> reported;
    for (const auto &[file, literal] : found) {
        if (Untranslated().contains(literal.text) || reported.contains(literal.text))
            continue;
        QStringList lacking;
        for (int n = 0; n < Catalogs.size(); ++n) {
            const auto entry = catalogs[n].entries.constFind(literal.text);
            if (entry == catalogs[n].entries.cend() || !entry->finished || entry->translation.isEmpty())
                lacking << Catalogs[n];
        }
        if (!lacking.isEmpty()) {
            reported.insert(literal.text);
            problems << QStringLiteral("%1:%2: %3 lacks %4")
                            .arg(file)
                            .arg(literal.line)
                            .arg(Visible(literal.text), lacking.join(u'+'));
        }
    }
    QVERIFY2(problems.isEmpty(),
             qPrintable(QStringLiteral("%1 literal(s) without a finished translation:\n").arg(problems.size()) +
                        problems.join(u'\n')));
}

QTEST_GUILESS_MAIN(TestCatalogs)
#include "test_catalogs.moc"
