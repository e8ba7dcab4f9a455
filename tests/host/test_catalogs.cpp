// Every Chinese text of the component reaches the user through the catalogs,
// so a text without a finished translation ships untranslated. The code marks
// its texts for lupdate (QT_TRANSLATE_NOOP("ntv", ...)) and lupdate files the
// texts of each Designer form under the form's class. This test reads the
// catalogs as they are in the sources (PAVIEW_SOURCE_DIR): each text has a
// finished translation that keeps what the program relies on, and the update
// target (lupdate over the sources) would change nothing in them, so a text
// added to the sources without a translation fails here.

#include <QDir>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

namespace {

const QString CodeContext = QStringLiteral("ntv");

struct Message {
    QString context;
    QString source;
    QString translation;
    QString type; // empty when finished; "unfinished", "vanished", "obsolete"

    QString Key() const { return context + u'|' + source; }
    bool operator==(const Message &) const = default;
};

struct Catalog {
    QList<Message> messages;
    QStringList problems; // faults of the file itself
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
    Message message;
    QSet<QString> keys;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (xml.name() == QLatin1String("message")) {
            message = Message{context, {}, {}, {}};
        } else if (xml.name() == QLatin1String("source")) {
            message.source = xml.readElementText();
        } else if (xml.name() == QLatin1String("translation")) {
            message.type = xml.attributes().value(QLatin1String("type")).toString();
            message.translation = xml.readElementText();
            if (keys.contains(message.Key()))
                catalog.problems << QStringLiteral("%1: '%2' twice").arg(context, message.source);
            keys.insert(message.Key());
            catalog.messages << message;
        }
    }
    if (xml.hasError())
        catalog.problems << QStringLiteral("%1: %2 at line %3").arg(path, xml.errorString()).arg(xml.lineNumber());
    return catalog;
}

const QStringList Languages = {QStringLiteral("CHT"), QStringLiteral("EN")};

QString CatalogPath(const QString &language)
{
    return QStringLiteral(PAVIEW_SOURCE_DIR "/resources/i18n/ntv_%1.ts").arg(language);
}

// The files the update target hands to lupdate, one a line.
QStringList TranslatedSources()
{
    QFile list(QStringLiteral(PAVIEW_TRANSLATED_SOURCES));
    if (!list.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(list.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

// The class of each Designer form among the sources: the context of its texts.
QSet<QString> FormClasses()
{
    QSet<QString> classes;
    for (const QString &path : TranslatedSources()) {
        if (!path.endsWith(QLatin1String(".ui")))
            continue;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        QXmlStreamReader xml(&file);
        while (xml.readNextStartElement()) {
            if (xml.name() == QLatin1String("ui"))
                continue;
            if (xml.name() == QLatin1String("class"))
                classes.insert(xml.readElementText());
            else
                xml.skipCurrentElement();
        }
    }
    return classes;
}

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

QString Visible(const QString &text)
{
    QString shown = text;
    shown.replace(u'\r', QStringLiteral("\\r")).replace(u'\n', QStringLiteral("\\n"));
    return u'"' + shown + u'"';
}

// What a translation must keep of its source for the program to work with it.
QStringList TranslationProblems(const QString &language, const QString &source, const QString &translation)
{
    QStringList problems;
    // Blanks around a text are part of the layout of the text it joins.
    if ((source.startsWith(u' ') && !translation.startsWith(u' ')) ||
        (source.endsWith(u' ') && !translation.endsWith(u' ')))
        problems << QStringLiteral("blanks around %1 -> %2").arg(Visible(source), Visible(translation));
    // A button's access key survives the translation.
    if (source.contains(u'&') && !translation.contains(u'&'))
        problems << QStringLiteral("access key lost in %1").arg(Visible(translation));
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
        problems << QStringLiteral("places of values differ in %1").arg(Visible(translation));
    // English texts use English punctuation: no full-width forms, no curly quotes.
    const bool curlyQuotes = std::any_of(translation.cbegin(), translation.cend(), [](QChar c) {
        return c == QChar(0x2018) || c == QChar(0x2019) || c == QChar(0x201C) || c == QChar(0x201D);
    });
    if (language == QLatin1String("EN") && (HasChinese(translation) || curlyQuotes))
        problems << QStringLiteral("not English punctuation in %1").arg(Visible(translation));
    // Traditional Chinese says payroll with one word, as the wizards' own texts do.
    if (language == QLatin1String("CHT") && source.contains(QStringLiteral("工资")) &&
        !translation.contains(QStringLiteral("工資")))
        problems << QStringLiteral("payroll is not 工資 in %1").arg(Visible(translation));
    return problems;
}

} // namespace

class TestCatalogs : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void everyTextTranslated_data();
    void everyTextTranslated();
    void catalogsFollowTheSources();
};

void TestCatalogs::everyTextTranslated_data()
{
    QTest::addColumn<QString>("language");
    for (const QString &language : Languages)
        QTest::newRow(qPrintable(language)) << language;
}

void TestCatalogs::everyTextTranslated()
{
    QFETCH(QString, language);
    const Catalog catalog = ReadCatalog(CatalogPath(language));
    QVERIFY2(catalog.problems.isEmpty(), qPrintable(catalog.problems.join(u'\n')));
    QVERIFY(!catalog.messages.isEmpty());

    // The loaders look texts up in the code's context and in a form's class.
    QSet<QString> contexts = FormClasses();
    QVERIFY2(!contexts.isEmpty(), PAVIEW_TRANSLATED_SOURCES " names no form");
    contexts.insert(CodeContext);

    QStringList problems;
    for (const Message &m : catalog.messages) {
        const QString where = m.context + QStringLiteral(": ");
        if (!contexts.contains(m.context)) {
            problems << where + QStringLiteral("no loader reads this context (%1)").arg(Visible(m.source));
            continue;
        }
        if (!m.type.isEmpty() || m.translation.isEmpty()) {
            problems << where + QStringLiteral("%1 has no finished translation").arg(Visible(m.source));
            continue;
        }
        for (const QString &p : TranslationProblems(language, m.source, m.translation))
            problems << where + p;
    }
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
}

void TestCatalogs::catalogsFollowTheSources()
{
    const QStringList sources = TranslatedSources();
    QVERIFY2(!sources.isEmpty(), "cannot read " PAVIEW_TRANSLATED_SOURCES);

    // The update target's lupdate run, on copies of the catalogs.
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QStringList copies;
    for (const QString &language : Languages) {
        copies << folder.filePath(QStringLiteral("ntv_%1.ts").arg(language));
        QVERIFY(QFile::copy(CatalogPath(language), copies.last()));
        QVERIFY(QFile::setPermissions(copies.last(), QFile::ReadOwner | QFile::WriteOwner));
    }
    QProcess lupdate;
    lupdate.setProcessChannelMode(QProcess::MergedChannels);
    lupdate.start(QStringLiteral(PAVIEW_LUPDATE),
                  QStringLiteral(PAVIEW_LUPDATE_OPTIONS).split(u' ', Qt::SkipEmptyParts) +
                      QStringList{u'@' + QStringLiteral(PAVIEW_TRANSLATED_SOURCES), QStringLiteral("-ts")} + copies);
    QVERIFY2(lupdate.waitForFinished(120000), qPrintable(lupdate.errorString()));
    const QString output = QString::fromLocal8Bit(lupdate.readAll());
    QVERIFY2(lupdate.exitStatus() == QProcess::NormalExit && lupdate.exitCode() == 0, qPrintable(output));

    QStringList problems;
    for (int n = 0; n < Languages.size(); ++n) {
        const Catalog before = ReadCatalog(CatalogPath(Languages[n]));
        const Catalog after = ReadCatalog(copies[n]);
        QVERIFY2(after.problems.isEmpty(), qPrintable(after.problems.join(u'\n')));
        QHash<QString, Message> kept;
        for (const Message &m : before.messages)
            kept.insert(m.Key(), m);
        for (const Message &m : after.messages) {
            const auto old = kept.constFind(m.Key());
            if (old == kept.cend())
                problems << QStringLiteral("%1: %2: %3 is not in the catalog")
                                .arg(Languages[n], m.context, Visible(m.source));
            else if (*old != m)
                problems << QStringLiteral("%1: %2: %3 would change").arg(Languages[n], m.context, Visible(m.source));
            kept.remove(m.Key());
        }
        for (const Message &m : std::as_const(kept))
            problems << QStringLiteral("%1: %2: no source uses %3").arg(Languages[n], m.context, Visible(m.source));
    }
    QVERIFY2(problems.isEmpty(),
             qPrintable(QStringLiteral("The catalogs are not what \"cmake --build build --target update_translations\" "
                                       "makes of the sources:\n") +
                        problems.join(u'\n') + u'\n' + output));
}

QTEST_GUILESS_MAIN(TestCatalogs)
#include "test_catalogs.moc"
