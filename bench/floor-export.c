/* The per-record floor of an export's employees: for every employee of the
 * account the three statements paview's export runs (the item's INSERT, the
 * detail row's INSERT, the UPDATE of its user-defined columns), prepared once,
 * bound with the account's values as SQLite holds them (a Null stays Null
 * where the export writes its default), in one transaction on
 * a copy of the template. Nothing else: no values made, converted or logged,
 * no event pump. bench/run times it against the bulk copy of the export.
 *
 *   floor-export ACCOUNT TARGET     (TARGET: a fresh copy of the template)
 */
#include "floor.h"

#include <string.h>

int main(int argc, char **argv)
{
    floor_name = "floor-export";
    if (argc != 3) {
        fprintf(stderr, "usage: floor-export ACCOUNT TARGET\n");
        return 2;
    }
    sqlite3 *account, *target;
    check(sqlite3_open_v2(argv[1], &account, SQLITE_OPEN_READONLY, NULL), account, argv[1]);
    check(sqlite3_open(argv[2], &target), target, argv[2]);

    /* The detail columns the template has, then the account's user-defined ones. */
    static char base[8192], user[8192], read[16384], select[32768], insert[20000], update[20000];
    int baseCount = 0, userCount = 0;
    sqlite3_stmt *columns = prepare(account, "SELECT name, type FROM pragma_table_info('t_pa_Personal') ORDER BY cid");
    while (sqlite3_step(columns) == SQLITE_ROW) {
        const char *name = (const char *)sqlite3_column_text(columns, 0);
        if (has_column(target, "t_pa_Personal", name)) {
            strcat(base, baseCount++ ? "," : "");
            strcat(base, name);
            strcat(read, *read ? ",p." : "p.");
            strcat(read, name);
        } else {
            char sql[512];
            snprintf(sql, sizeof sql, "ALTER TABLE t_pa_Personal ADD COLUMN %s %s", name,
                     (const char *)sqlite3_column_text(columns, 1));
            check(sqlite3_exec(target, sql, NULL, NULL, NULL), target, sql);
            strcat(user, userCount++ ? "," : "");
            strcat(user, name);
        }
    }
    sqlite3_finalize(columns);

    check(sqlite3_exec(target, "BEGIN", NULL, NULL, NULL), target, "BEGIN");
    sqlite3_stmt *items = prepare(account, "SELECT FItemID, FItemClassID, FNumber, FParentID, FLevel, FDetail, FName, "
                                           "FFullName, FIsDelete, FIsEdit FROM t_pa_item WHERE FItemClassID = 3 "
                                           "ORDER BY FNumber");
    sqlite3_stmt *insertItem = prepare(target, "INSERT INTO t_pa_item (FItemID, FItemclassID, FNumber, FParentID, "
                                               "FLevel, FDetail, FName, FFullName, FIsDelete, FIsEdit) "
                                               "VALUES (?,?,?,?,?,?,?,?,?,?)");
    int employees = 0;
    while (sqlite3_step(items) == SQLITE_ROW) {
        for (int i = 0; i < 10; ++i)
            sqlite3_bind_value(insertItem, i + 1, sqlite3_column_value(items, i));
        run(target, insertItem, "item");
        ++employees;
    }

    /* The template's detail columns first, then the user-defined ones (only p has them). */
    snprintf(select, sizeof select,
             "SELECT %s%s%s FROM t_pa_Personal p JOIN t_pa_item i ON i.FItemID = p.FItemID "
             "WHERE i.FItemClassID = 3 ORDER BY i.FNumber",
             read, userCount ? "," : "", user);
    sqlite3_stmt *details = prepare(account, select);
    snprintf(insert, sizeof insert, "INSERT INTO t_pa_Personal (%s) VALUES (?", base);
    for (int i = 1; i < baseCount; ++i)
        strcat(insert, ",?");
    strcat(insert, ")");
    sqlite3_stmt *insertDetail = prepare(target, insert);
    sqlite3_stmt *updateUser = NULL;
    if (userCount) {
        strcpy(update, "UPDATE t_pa_Personal SET ");
        for (int i = 0; i < userCount; ++i) {
            strcat(update, i ? ",\"" : "\"");
            strcat(update, sqlite3_column_name(details, baseCount + i));
            strcat(update, "\"=?");
        }
        strcat(update, " WHERE FItemID = ?");
        updateUser = prepare(target, update);
    }
    while (sqlite3_step(details) == SQLITE_ROW) {
        for (int i = 0; i < baseCount; ++i)
            sqlite3_bind_value(insertDetail, i + 1, sqlite3_column_value(details, i));
        run(target, insertDetail, "detail");
        if (updateUser) {
            for (int i = 0; i < userCount; ++i)
                sqlite3_bind_value(updateUser, i + 1, sqlite3_column_value(details, baseCount + i));
            sqlite3_bind_value(updateUser, userCount + 1, sqlite3_column_value(details, 0));
            run(target, updateUser, "user-defined columns");
        }
    }
    check(sqlite3_exec(target, "COMMIT", NULL, NULL, NULL), target, "COMMIT");

    sqlite3_finalize(items);
    sqlite3_finalize(insertItem);
    sqlite3_finalize(details);
    sqlite3_finalize(insertDetail);
    sqlite3_finalize(updateUser);
    sqlite3_close(target);
    sqlite3_close(account);
    printf("%d employees\n", employees);
    return 0;
}
