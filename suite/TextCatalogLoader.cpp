#include "suite/TextCatalogLoader.h"
#include "host/Files.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QTranslator>

namespace suite {

namespace {
// Catalogs loaded so far, by file path; they stay loaded until the process ends.
// A missing file is not remembered, so a catalog installed later is found.
QHash<QString, std::shared_ptr<QTranslator>> &LoadedCatalogs()
{
    static QHash<QString, std::shared_ptr<QTranslator>> catalogs;
    return catalogs;
}

// The names come from the login property string: they must not reach outside
// the component folder.
bool IsPlainName(const QString &name)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_-]+$"));
    return plain.match(name).hasMatch();
}

const QTranslator *Catalog(const QString &baseName, const QString &language)
{
    const QString path = CatalogPath(baseName, language);
    if (path.isEmpty())
        return nullptr;
    if (const auto it = LoadedCatalogs().constFind(path); it != LoadedCatalogs().constEnd())
        return it->get();
    // Only the exact file: QTranslator::load would otherwise fall back to
    // shorter names ("ntv.qm") when it is missing.
    if (!QFileInfo(path).isFile())
        return nullptr;
    auto translator = std::make_shared<QTranslator>();
    if (!translator->load(path))
        return nullptr;
    LoadedCatalogs().insert(path, translator);
    return translator.get();
}
} // namespace

QString CatalogPath(const QString &baseName, const QString &language)
{
    const QString code = language.trimmed().toUpper();
    if (!IsPlainName(baseName) || !IsPlainName(code))
        return QString();
    return QDir(host::ComponentFolder()).filePath(baseName + u'_' + code + QStringLiteral(".qm"));
}

bool HasCatalog(const QString &baseName, const QString &language)
{
    return Catalog(baseName, language) != nullptr;
}

QString TranslateLiteral(const QString &baseName, const QString &language, const QString &context,
                         const QString &literal)
{
    const QTranslator *catalog = Catalog(baseName, language);
    if (!catalog || literal.isEmpty())
        return QString();
    const QString translation = catalog->translate(context.toUtf8().constData(), literal.toUtf8().constData());
    return translation.isEmpty() ? QString() : translation;
}

QString TextCatalogLoader::LoadString(QString &text)
{
    const QString translation = TranslateLiteral(m_baseName, m_language, m_baseName, text);
    return translation.isNull() ? text : translation;
}

} // namespace suite
