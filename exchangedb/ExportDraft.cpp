#include "exchangedb/ExportDraft.h"
#include "exchangedb/SealedDraft.h"

namespace exchangedb {

namespace {
// A copy of the template beside the target, written in place.
class PlainDraft : public ExportDraft {
public:
    explicit PlainDraft(std::unique_ptr<ExchangeDraft> draft) : m_draft(std::move(draft)) {}

    std::unique_ptr<ExchangeConnection> Open() override { return OpenExchangeDb(m_draft->path()); }

    QString Publish(std::unique_ptr<ExchangeConnection> connection, Placement placement) override
    {
        connection.reset(); // the draft is renamed only once nothing holds it open
        return m_draft->Publish(placement);
    }

private:
    std::unique_ptr<ExchangeDraft> m_draft;
};
} // namespace

std::unique_ptr<ExportDraft> CreateExportDraft(const host::Dictionary &params, const Passphrase *passphrase)
{
    if (!passphrase)
        return std::make_unique<PlainDraft>(CreateExchangeDb(params));
    return CreateSealedDraft(params.GetValue(QStringLiteral("SourceFile"), QString()).toString(),
                             params.GetValue(QStringLiteral("ObjectFile"), QString()).toString(), *passphrase);
}

} // namespace exchangedb
