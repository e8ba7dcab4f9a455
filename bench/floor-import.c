/* The per-record floor of an import's employees: the employees' query of
 * paview's import on the exchange file, and for every row the statements the
 * account's data service runs for a new employee (SAVEPOINT, the item's
 * INSERT ... ON CONFLICT DO NOTHING RETURNING, the detail row's INSERT,
 * RELEASE; a commit every 1 000 records), prepared once and bound with the
 * row's values as SQLite holds them. Nothing else: no record dictionaries, no
 * conversions, no count, no references looked up, no event pump. bench/run
 * times it against the bulk copy of the import.
 *
 *   floor-import EXCHANGE ACCOUNT     (ACCOUNT: a fresh copy of an empty account)
 */
#include "floor.h"

#include <string.h>
#include <strings.h>

/* The position of a result column of this name after the first "from" columns. */
static int column_at(sqlite3_stmt *statement, int from, const char *name)
{
    for (int i = from; i < sqlite3_column_count(statement); ++i) {
        if (strcasecmp(sqlite3_column_name(statement, i), name) == 0)
            return i;
    }
    fprintf(stderr, "floor-import: no column %s\n", name);
    exit(1);
}

int main(int argc, char **argv)
{
    floor_name = "floor-import";
    if (argc != 3) {
        fprintf(stderr, "usage: floor-import EXCHANGE ACCOUNT\n");
        return 2;
    }
    sqlite3 *exchange, *account;
    check(sqlite3_open_v2(argv[1], &exchange, SQLITE_OPEN_READONLY, NULL), exchange, argv[1]);
    check(sqlite3_open(argv[2], &account), account, argv[2]);
    check(sqlite3_exec(account, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL", NULL, NULL, NULL), account,
          "PRAGMA");

    /* The user-defined columns the file has and the account lacks, added first as the service adds them. */
    int detailCount = 0;
    static char detailColumns[8192], insert[20000];
    sqlite3_stmt *columns = prepare(exchange, "SELECT name, type FROM pragma_table_info('t_pa_Personal') ORDER BY cid");
    while (sqlite3_step(columns) == SQLITE_ROW) {
        const char *name = (const char *)sqlite3_column_text(columns, 0);
        if (!has_column(account, "t_pa_Personal", name)) {
            char sql[512];
            snprintf(sql, sizeof sql, "ALTER TABLE t_pa_Personal ADD COLUMN %s %s", name,
                     (const char *)sqlite3_column_text(columns, 1));
            check(sqlite3_exec(account, sql, NULL, NULL, NULL), account, sql);
        }
        strcat(detailColumns, detailCount++ ? "," : "");
        strcat(detailColumns, name);
    }
    sqlite3_finalize(columns);

    sqlite3_stmt *rows = prepare(
        exchange,
        " SELECT b.*, a.FItemclassID, a.FNumber, a.FParentID, a.FLevel,  a.FDetail, a.FName, a.FIsDelete, "
        "a.FIsEdit,a.FFullName,  d.FNumber AS FDepNumber, d.FName AS FDepName, t.FNumber AS FGroupNumber, t.FName AS "
        "FGroupName,  z.FNumber AS FBankNumber, z.FName AS FBankName  FROM ((((t_Pa_Item a Left JOIN t_Pa_Personal b "
        "ON b.FItemID = a.FItemID)  LEFT JOIN t_Pa_Item d ON b.FItemDepID = d.FItemID)  LEFT JOIN t_Pa_Item z ON "
        "b.FBankID = z.FItemID)   LEFT JOIN t_PA_ItemRef t ON b.FEmpGroupID = t.FItemRefID)  Where a.FitemClassId=3 "
        " Order by a.Fnumber ");
    const int item[] = {column_at(rows, detailCount, "FNumber"),   column_at(rows, detailCount, "FDetail"),
                        column_at(rows, detailCount, "FName"),     column_at(rows, detailCount, "FFullName"),
                        column_at(rows, detailCount, "FIsDelete"), column_at(rows, detailCount, "FIsEdit")};
    sqlite3_stmt *insertItem = prepare(account, "INSERT INTO t_pa_item (FItemClassID, FNumber, FParentID, FLevel, "
                                                "FDetail, FName, FFullName, FIsDelete, FIsEdit) "
                                                "VALUES (3, ?, 0, 1, ?, ?, ?, ?, ?) "
                                                "ON CONFLICT (FItemClassID, FNumber) DO NOTHING RETURNING FItemID");
    snprintf(insert, sizeof insert, "INSERT INTO t_pa_Personal (%s) VALUES (?", detailColumns);
    for (int i = 1; i < detailCount; ++i)
        strcat(insert, ",?");
    strcat(insert, ")");
    sqlite3_stmt *insertDetail = prepare(account, insert);
    const int itemIdAt = column_at(rows, 0, "FItemID");
    sqlite3_stmt *begin = prepare(account, "BEGIN IMMEDIATE");
    sqlite3_stmt *commit = prepare(account, "COMMIT");
    sqlite3_stmt *savepoint = prepare(account, "SAVEPOINT record");
    sqlite3_stmt *release = prepare(account, "RELEASE SAVEPOINT record");

    int employees = 0, batch = 0;
    run(account, begin, "BEGIN");
    while (sqlite3_step(rows) == SQLITE_ROW) {
        run(account, savepoint, "SAVEPOINT");
        for (int i = 0; i < 6; ++i)
            sqlite3_bind_value(insertItem, i + 1, sqlite3_column_value(rows, item[i]));
        sqlite3_int64 id = 0;
        const int stepped = sqlite3_step(insertItem);
        check(stepped, account, "item");
        if (stepped == SQLITE_ROW)
            id = sqlite3_column_int64(insertItem, 0);
        sqlite3_reset(insertItem);
        if (id != 0) {
            for (int i = 0; i < detailCount; ++i)
                sqlite3_bind_value(insertDetail, i + 1, sqlite3_column_value(rows, i));
            sqlite3_bind_int64(insertDetail, itemIdAt + 1, id);
            run(account, insertDetail, "detail");
            ++employees;
        }
        run(account, release, "RELEASE");
        if (++batch == 1000) {
            run(account, commit, "COMMIT");
            run(account, begin, "BEGIN");
            batch = 0;
        }
    }
    run(account, commit, "COMMIT");

    sqlite3_finalize(rows);
    sqlite3_finalize(insertItem);
    sqlite3_finalize(insertDetail);
    sqlite3_finalize(begin);
    sqlite3_finalize(commit);
    sqlite3_finalize(savepoint);
    sqlite3_finalize(release);
    sqlite3_close(account);
    sqlite3_close(exchange);
    printf("%d employees stored\n", employees);
    return 0;
}
