#pragma once
#include "host/SuiteContracts.h"

namespace suite {

// The translation catalogs: Qt Linguist files "<base>_<LANGUAGE>.qm" in the
// component folder (ntv_CHT.qm, ntv_EN.qm), the Simplified Chinese literal as
// source text. The code's texts sit in the context named after the base, each
// Designer form's texts in the context of the form's class. The language code
// is taken in upper case, so "en" and "EN" find the same catalog.

// Where the catalog of base and language lies; empty when the names cannot
// form a catalog name (blank, or characters other than letters, digits, "-" and "_").
QString CatalogPath(const QString &baseName, const QString &language);
// True when that catalog exists and loads.
bool HasCatalog(const QString &baseName, const QString &language);
// The catalog's translation of literal in context; the null text when there is
// no catalog or it holds no translation (an empty translation counts as none).
QString TranslateLiteral(const QString &baseName, const QString &language, const QString &context,
                         const QString &literal);

// "ResText.Loader": answers a literal in the language "LanguageID" from the
// catalogs of "ResFileBaseName", or the literal itself when they have none.
class TextCatalogLoader : public host::TextLoader {
public:
    QString ResFileBaseName() const override { return m_baseName; }
    void SetResFileBaseName(const QString &name) override { m_baseName = name; }
    QString LanguageID() const override { return m_language; }
    void SetLanguageID(const QString &language) override { m_language = language; }
    QString LoadString(QString &text) override;

private:
    QString m_baseName;
    QString m_language;
};

} // namespace suite
