#pragma once
#include "host/DataService.h"
#include "account/AccountCreate.h"

#include <QDir>
#include <QMap>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStringList>
#include <optional>

// Helpers of the suite's tests: accounts in temporary folders, plain
// connections for checking them, and a stand-in for the two engines that
// writes GetList's lists into an exchange file the way the export does and
// hands its rows to XferUpdate the way the import does.
namespace fixture {

// The login property string the host builds for an account.
QString Props(const QString &account);

// The PostgreSQL server the tests run against (PAVIEW_TEST_PG_URI, a location
// whose database may create databases), or empty for the embedded store.
QString ServerUri();
bool OnServer();

// A new account (seeded; a demo when size is given): a file in dir, or with a
// server a new database there, named after name, dropped by DropServerAccounts.
QString NewAccount(const QDir &dir, const QString &name, std::optional<account::DemoSize> size = std::nullopt);
// A new, empty database on the server for an account, or a path in dir.
QString NewLocation(const QDir &dir, const QString &name);
// Drops every database NewAccount made on the server.
void DropServerAccounts();

// A plain connection to an account or exchange file, or to a server location,
// for looking at it from outside.
class Connection {
public:
    explicit Connection(const QString &path);
    ~Connection();
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    QSqlDatabase &db() { return m_db; }
    QVariant Scalar(const QString &sql, const QVariantList &values = {});
    void Exec(const QString &sql, const QVariantList &values = {});
    // Every row of a query, each as its values joined by '|' (Null as <null>).
    QStringList Rows(const QString &sql, const QVariantList &values = {});

private:
    QSqlQuery Run(const QString &sql, const QVariantList &values);

    QSqlDatabase m_db;
};

// The contents of an account by business keys, with references shown as the
// keys they point to and generated identifiers left out: kind -> rows.
// Formulas, zero-rounding and income-tax settings of one payroll category.
QMap<QString, QStringList> DumpAccount(const QString &path, int category);

// Makes an empty exchange file with the fifteen tables of the exchange format.
void CreateExchange(const QString &path);
// Writes every list of a GetList answer into the exchange file as the export
// does: the values each column takes, the defaults for Nulls, the
// user-defined columns added and filled, formula line breaks folded.
void WriteExchange(const host::Dictionary &lists, const QString &path, int isEdit);

struct ImportCounts {
    int stored = 0;
    int refused = 0;
};
// Reads the exchange file with the import's queries and hands every row to the
// service as the import's record dictionary, for the kinds named (all when empty).
ImportCounts ImportExchange(const QString &path, host::XferUpdate &service, const QString &props, int category,
                            const QStringList &kinds = {}, const QString &depFilter = {},
                            const QString &empFilter = {});

} // namespace fixture
