#include "account/ServerRecordSet.h"
#include "account/ServerValues.h"
#include "host/Error.h"
#include "sqlite/Text.h"

#include <QLoggingCategory>
#include <atomic>

Q_LOGGING_CATEGORY(lcServerRecordSet, "paview.account.records")

namespace account {

namespace {

// Rows per block: enough that the round trip per block does not count, few
// enough that a block of wide rows stays small.
constexpr int BlockRows = 500;
// The first block is small: a list's sets are made one after another
// before the caller can turn its pump, and a set is made with its first row.
constexpr int FirstBlockRows = 20;

QString NextCursorName()
{
    static std::atomic<quint64> counter{0};
    return QStringLiteral("paview_rows_%1").arg(++counter);
}

} // namespace

ServerRecordSet::ServerRecordSet(AccountDatabase &account, QString select, QString order, QList<host::Value> bindings)
    : m_account(account)
    , m_select(NumberedPlaceholders(select))
    , m_order(std::move(order))
    , m_cursor(NextCursorName())
{
    for (const host::Value &value : bindings)
        m_parameters.append(ServerText(value));
    Start();
    IndexFieldNames(m_names);
}

ServerRecordSet::~ServerRecordSet()
{
    CloseCursor();
}

void ServerRecordSet::CloseCursor() noexcept
{
    if (!m_cursorOpen)
        return;
    m_cursorOpen = false;
    try {
        m_account.Exchange(QStringLiteral("CLOSE ") + m_cursor, {});
    } catch (const host::Error &error) {
        // A connection that broke took the cursor with it.
        qCWarning(lcServerRecordSet).noquote() << error.description();
    }
}

bool ServerRecordSet::Restart()
{
    CloseCursor();
    m_ahead.reset(); // rows of the cursor just closed
    // Held past the end of a transaction, so that a set outlives the
    // snapshot it was read in, as a set of a file does.
    m_account.Exchange(
        QStringLiteral("DECLARE %1 NO SCROLL CURSOR WITH HOLD FOR %2%3").arg(m_cursor, m_select, m_order), m_parameters,
        m_busyPump);
    m_cursorOpen = true;
    m_block.clear();
    m_row = -1;
    m_lastBlock = false;
    m_blocksRead = 0;
    return StepNext();
}

QString ServerRecordSet::FetchStatement(int rows) const
{
    return QStringLiteral("FETCH FORWARD %1 FROM %2").arg(rows).arg(m_cursor);
}

bool ServerRecordSet::FetchBlock()
{
    if (m_lastBlock)
        return false;
    AccountDatabase::SentAnswer answer;
    int rows = 0;
    if (m_ahead) {
        // Asked for while the caller read the block before: here, or on its way.
        m_account.AwaitSent(m_busyPump);
        const std::shared_ptr<Ahead> ahead = std::exchange(m_ahead, {});
        if (!ahead->answer.ok)
            m_account.Fail(ahead->answer.error);
        answer = std::move(ahead->answer);
        rows = ahead->rows;
    } else {
        rows = m_blocksRead == 0 ? FirstBlockRows : BlockRows;
        answer = m_account.Exchange(FetchStatement(rows), {}, m_busyPump);
    }
    ++m_blocksRead;
    if (m_names.isEmpty()) {
        for (const QByteArray &name : std::as_const(answer.columnNames))
            m_names.append(QString::fromUtf8(name));
        m_types = answer.columnTypes;
    }
    m_block = std::move(answer.rows);
    m_row = 0;
    m_lastBlock = m_block.size() < rows;
    // From the second block on, the next one is asked for now, so that the
    // server reads it while the caller works through this one. The first
    // block is read while a list's sets are made, one after another.
    if (!m_lastBlock && m_blocksRead > 1) {
        auto ahead = std::make_shared<Ahead>();
        ahead->rows = BlockRows;
        m_account.Send(FetchStatement(BlockRows), {},
                       [ahead](const AccountDatabase::SentAnswer &taken) { ahead->answer = taken; });
        m_ahead = std::move(ahead);
    }
    return !m_block.isEmpty();
}

bool ServerRecordSet::StepNext()
{
    if (m_row + 1 < m_block.size()) {
        ++m_row;
        return true;
    }
    return FetchBlock();
}

int ServerRecordSet::RecordCount()
{
    if (m_count >= 0)
        return m_count;
    const AccountDatabase::SentAnswer answer = m_account.Exchange(
        QStringLiteral("SELECT count(*) FROM (%1) AS counted").arg(m_select), m_parameters, m_busyPump);
    m_count = answer.rows.isEmpty() ? 0 : answer.rows.first().first().toInt();
    return m_count;
}

int ServerRecordSet::FieldType(int index) const
{
    return host::AdoTypeOf(ServerMetaType(m_types.at(index)));
}

host::Value ServerRecordSet::FieldValue(int index)
{
    RequireRow();
    return ServerValue(m_block.at(m_row).at(index), m_types.at(index));
}

host::FieldUtf8 ServerRecordSet::FieldText(int index)
{
    if (!OnRow() || index < 0 || index >= m_types.size())
        return {};
    if (!IsServerTextType(m_types.at(index)))
        return {};
    // The server sends texts as UTF-8: they go on as they came.
    const QByteArray &bytes = m_block.at(m_row).at(index);
    if (bytes.isNull())
        return {host::FieldUtf8::Kind::Null};
    if (sqlite::FormOf(bytes) == sqlite::Utf8Form::Other)
        return {};
    return {host::FieldUtf8::Kind::Text, bytes.constData(), bytes.size()};
}

void ServerRecordSet::Close()
{
    CloseCursor();
    m_block.clear();
    ForwardRecordSet::Close();
}

} // namespace account
