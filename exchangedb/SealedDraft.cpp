#include "exchangedb/SealedDraft.h"
#include "exchangedb/ExchangeImage.h"
#include "exchangedb/ExchangeProvider.h"
#include "exchangedb/SealedFile.h"
#include "host/Files.h"
#include "host/Localize.h"
#include "sqlite/Error.h"

#include <QDir>
#include <QFile>
#include <sqlite3.h>

namespace exchangedb {

namespace {
class SealedDraft : public ExportDraft {
public:
    SealedDraft(std::unique_ptr<ExchangeDraft> draft, QByteArray templateImage, QString target,
                const Passphrase &passphrase)
        : m_draft(std::move(draft))
        , m_template(std::move(templateImage))
        , m_target(std::move(target))
        , m_passphrase(passphrase)
    {
    }

    std::unique_ptr<ExchangeConnection> Open() override
    {
        std::unique_ptr<ExchangeConnection> connection = OpenExchangeImage(m_template, m_target, Access::ReadWrite);
        sqlite3 *h = connection->handle();
        // Marked as a plain draft is marked (ExchangeDraft.h); the statement
        // trace does not see it, as it does not see the plain draft's mark.
        const QByteArray mark =
            "PRAGMA user_version = " + QByteArray::number(ExchangeFormatVersion | ExportIncompleteMark);
        if (const int result = sqlite3_exec(h, mark.constData(), nullptr, nullptr, nullptr); result != SQLITE_OK)
            throw sqlite::ErrorOf(result, QString::fromUtf8(sqlite3_errmsg(h)));
        // In memory the database may grow beyond the engine's default bound
        // of 1 GiB, up to what a sealed file holds.
        sqlite3_int64 sizeLimit = LargestPlainSize;
        sqlite3_file_control(h, "main", SQLITE_FCNTL_SIZE_LIMIT, &sizeLimit);
        return connection;
    }

    QString Publish(std::unique_ptr<ExchangeConnection> connection, Placement placement) override
    {
        if (!connection)
            connection = Open();
        SealInto(m_draft->descriptor(), ImageOf(*connection), m_passphrase, m_target);
        connection.reset();
        return m_draft->Publish(placement);
    }

private:
    // First in, last out: the database in memory is plaintext of the sealed file.
    PlaintextGuard m_plaintext;
    std::unique_ptr<ExchangeDraft> m_draft;
    QByteArray m_template;
    QString m_target;
    const Passphrase &m_passphrase;
};

QByteArray ReadTemplate(const QString &templatePath)
{
    QFile file(templatePath);
    QByteArray image;
    if (file.open(QIODevice::ReadOnly))
        image = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw host::Error(host::ErrPathFileAccess,
                          host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "不能读取模板文件“%1”：%2。请重新安装本程序。"))
                              .arg(QDir::toNativeSeparators(templatePath), file.errorString()),
                          QStringLiteral("CreateExchangeDb"));
    return image;
}
} // namespace

std::unique_ptr<ExportDraft> CreateSealedDraft(const QString &templatePath, const QString &target,
                                               const Passphrase &passphrase)
{
    std::unique_ptr<ExchangeDraft> draft = ExchangeDraft::CreateEmpty(templatePath, target);
    return std::make_unique<SealedDraft>(std::move(draft), ReadTemplate(templatePath), target, passphrase);
}

} // namespace exchangedb
