#!/usr/bin/env python3
"""Jet exchange files for the tests and the benchmark, written by jetfile.py.

  jetgen.py fixtures TEMPLATE_SQL OUT_DIR
      the value fixtures values4.mdb (Jet 4) and values3.mdb (Jet 3, code
      page 936), each with the rows the reader must give in *.expected.sqlite,
      and damaged copies of values4.mdb
  jetgen.py seeds OUT_DIR
      small Jet 4 and Jet 3 files of every table with a few rows, the seeds
      of the fuzz target jet_file
  jetgen.py from-sqlite EXCHANGE_FILE OUT.mdb [--version 3|4] [--codepage N]
      the tables of an SQLite exchange file as a Jet file holding the same rows
"""
import argparse
import datetime
import decimal
import os
import random
import sqlite3
import struct
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import jetfile as jet  # noqa: E402

TEMPLATE_TABLES = [
    "t_pa_itemPropDesc", "t_pa_item", "t_pa_Department", "t_pa_Personal", "t_pa_BankName", "t_paitem",
    "t_paFormula", "t_PAZeroset", "t_pa_Taxinit", "t_pa_TaxPama", "t_pa_TaxPamaRef", "t_pa_TaxPaItem",
    "t_Pa_TaxPaItemRef", "t_Pa_ItemRef", "t_Pa_ItemRefType",
]


def template_columns(template_sql):
    db = sqlite3.connect(":memory:")
    db.executescript(open(template_sql, encoding="utf-8").read())
    return {t: [(c[1], c[2]) for c in db.execute("PRAGMA table_info(%s)" % t)] for t in TEMPLATE_TABLES}


# -- what the reader gives for a value -------------------------------------

def date_text(value):
    if value.hour == value.minute == value.second == 0 and value.microsecond == 0:
        return value.strftime("%Y-%m-%d")
    text = value.strftime("%Y-%m-%d %H:%M:%S")
    if value.microsecond:
        text += ".%03d" % (value.microsecond // 1000)
    return text


def decimal_text(value):
    text = format(decimal.Decimal(value).normalize(), "f")
    return "0" if text in ("-0", "") else text


def single_value(value):
    stored = struct.unpack("<f", struct.pack("<f", value))[0]
    for digits in range(1, 10):
        text = "%.*g" % (digits, stored)
        if struct.unpack("<f", struct.pack("<f", float(text)))[0] == stored:
            return float(text)
    return stored


def expected(column, value):
    if value is None:
        return 0 if column.kind == jet.BOOL else None
    if isinstance(value, tuple):
        value = value[0]
    kind = column.kind
    if kind == jet.BOOL:
        return 1 if value else 0
    if kind == jet.DATETIME:
        return date_text(value)
    if kind in (jet.MONEY, jet.NUMERIC):
        return decimal_text(value)
    if kind == jet.SINGLE:
        return single_value(value)
    return value


SQL_TYPES = {jet.TEXT: "TEXT", jet.MEMO: "TEXT", jet.DATETIME: "date", jet.BYTE: "byte", jet.INT: "int",
             jet.LONG: "int", jet.SINGLE: "float", jet.DOUBLE: "float", jet.MONEY: "currency",
             jet.NUMERIC: "decimal", jet.BOOL: "bit"}


def write_expected(path, template_sql, tables):
    """The image the reader makes of these tables: the template with every
    column the template lacks added, and the rows that were not deleted."""
    if os.path.exists(path):
        os.remove(path)
    db = sqlite3.connect(path)
    db.executescript(open(template_sql, encoding="utf-8").read())
    for table in tables:
        name = next(t for t in TEMPLATE_TABLES if t.lower() == table.name.lower())
        known = {c[1].lower(): c[1] for c in db.execute("PRAGMA table_info(%s)" % name)}
        names = []
        for column in table.columns:
            if column.name.lower() not in known:
                db.execute('ALTER TABLE %s ADD COLUMN "%s" %s' % (name, column.name, SQL_TYPES[column.kind]))
                known[column.name.lower()] = column.name
            names.append('"%s"' % known[column.name.lower()])
        statement = "INSERT INTO %s (%s) VALUES (%s)" % (name, ", ".join(names), ", ".join("?" * len(names)))
        for i, row in enumerate(table.rows):
            if i not in table.deleted:
                # A column added after the row was written is Null in it.
                db.execute(statement, [expected(c, v if i >= c.added_at else None) for c, v in zip(table.columns, row)])
    db.commit()
    db.close()


# -- the value fixtures ----------------------------------------------------

NAMES = ["张伟", "王芳", "Łukasz Nowak", "O'Brien", "李娜", "刘洋", "Zoë", "陈静"]
RARE = "𠀀𪚥"  # outside the basic plane: two UTF-16 units each


def can_encode(text, codec):
    try:
        text.encode(codec)
        return True
    except UnicodeEncodeError:
        return False


def value_tables(version):
    wide = version == 4
    rare = RARE if wide else "漢字"
    names = [n for n in NAMES if wide or can_encode(n, "gbk")]

    departments = 12
    employees = 300
    banks = 5
    items = []
    for i in range(departments):
        items.append([100 + i, 2, "D%03d" % i, 0, 1, 1, "部门%d" % i, "总部\\部门%d" % i, 1 if i == 11 else 0, 0])
    for i in range(employees):
        name = names[i % len(names)] + ("" if i % 7 else rare)
        items.append([1000 + i, 3, "E%05d" % i, 100 + i % departments, 2, 1, name, name, 0, i % 2])
    for i in range(banks):
        items.append([5000 + i, 81, "B%02d" % i, 0, 1, 1, "银行%d" % i, "银行%d" % i, 0, 0])
    item = jet.Table("T_PA_ITEM", [
        jet.Column("FITEMID", jet.LONG), jet.Column("FItemClassID", jet.INT), jet.Column("fnumber", jet.TEXT, 40),
        jet.Column("FParentID", jet.LONG), jet.Column("FLevel", jet.BYTE), jet.Column("FDetail", jet.BOOL),
        jet.Column("FName", jet.TEXT, 80), jet.Column("FFullName", jet.TEXT, 255), jet.Column("FIsDelete", jet.INT),
        jet.Column("FIsEdit", jet.INT)], items)

    department = jet.Table("t_pa_Department", [
        jet.Column("FItemID", jet.LONG), jet.Column("FNote", jet.MEMO), jet.Column("FDepMemoryCode", jet.TEXT, 20),
        jet.Column("F_Region", jet.TEXT, 20)],
        [[100 + i, "" if i == 0 else None if i == 1 else "备注%d" % i, "BM%d" % i, None if i % 3 else "华东"]
         for i in range(departments)])

    long_note = "长备注" * (400 if wide else 200)  # one long-value page of its own
    personal_columns = [
        jet.Column("FItemID", jet.LONG), jet.Column("FGender", jet.TEXT, 4), jet.Column("FBirthday", jet.TEXT, 20),
        jet.Column("FEmail", jet.TEXT, 80), jet.Column("FAddress", jet.MEMO), jet.Column("FPhone", jet.TEXT, 30),
        jet.Column("FID", jet.TEXT, 30), jet.Column("FDuty", jet.TEXT, 30), jet.Column("FDegree", jet.TEXT, 30),
        jet.Column("FHireDate", jet.DATETIME), jet.Column("FLeaveDate", jet.DATETIME),
        jet.Column("FEmpGroupID", jet.LONG), jet.Column("FItemDepID", jet.LONG), jet.Column("FBankID", jet.LONG),
        jet.Column("FBankAccount", jet.TEXT, 40), jet.Column("FNote", jet.MEMO),
        jet.Column("FPositionName", jet.TEXT, 40), jet.Column("FPositionIndex", jet.INT),
        jet.Column("FProbationterm", jet.DOUBLE), jet.Column("FCountWorkTime", jet.SINGLE),
        jet.Column("F_Salary", jet.MONEY, added_at=100), jet.Column("F_JoinDate", jet.DATETIME, added_at=100),
        jet.Column("F_Level", jet.BYTE, added_at=100), jet.Column("F_等级" if wide else "F_Grade", jet.TEXT, 20,
                                                                 added_at=150),
    ]
    people = []
    for i in range(employees):
        hired = datetime.datetime(2000 + i % 20, 1 + i % 12, 1 + i % 28)
        if i % 10 == 3:
            hired = hired.replace(hour=8, minute=30, second=15)
        note = None if i % 5 == 0 else "" if i % 5 == 1 else ("短" if i % 5 == 2 else (long_note, "page") if i == 4
                                                                else "说明%d" % i + rare)
        people.append([
            1000 + i, "男" if i % 2 else "女", "" if i % 4 == 0 else None if i % 4 == 1 else "1980-%02d-01" % (1 + i % 12),
            None if i % 3 else "e%d@example.com" % i, "地址%d号" % i if i % 6 else "", "1380000%04d" % i,
            "11010119800101%04d" % i, "职员", "本科", hired, None if i % 9 else hired + datetime.timedelta(days=400),
            7000 + i % 3, 100 + i % departments, 5000 + i % banks, "6222%012d" % i, note, "岗位%d" % (i % 4), i % 4,
            [0.5, 3.0, 1e-300, 2.0 ** 53 + 2][i % 4], [0.1, 2.5, 3.3, -7.25][i % 4],
            decimal.Decimal("%d.%04d" % (5000 + i, i % 10000)) if i % 8 else None,
            datetime.datetime(2021, 1 + i % 12, 2), i % 256, "A" if i % 2 else None,
        ])
    people[0][15] = ("X" * 200, "inline")
    personal = jet.Table("t_pa_Personal", personal_columns, people, deleted={10, 11, 57, 200, 299}, moved={20, 120})

    # Decimal columns came with Jet 4.
    bank = jet.Table("t_pa_BankName", [jet.Column("FItemID", jet.LONG),
                                       jet.Column("FLong", jet.NUMERIC if wide else jet.MONEY, precision=18, scale=4),
                                       jet.Column("F_Swift", jet.TEXT, 20)],
                     [[5000 + i, decimal.Decimal("12345.6789") * (i - 2), "SW%d" % i] for i in range(banks)])

    paitem = jet.Table("t_paitem", [
        jet.Column("FItemID", jet.LONG), jet.Column("FItemName", jet.TEXT, 40), jet.Column("Fattrib", jet.INT),
        jet.Column("FSno", jet.INT), jet.Column("FCurrencyID", jet.LONG), jet.Column("FEmpField", jet.TEXT, 40),
        jet.Column("FIsPayRollData", jet.BOOL), jet.Column("Fweisu", jet.BYTE), jet.Column("FDataType", jet.INT),
        jet.Column("FFieldType", jet.INT), jet.Column("FFieldSize", jet.INT), jet.Column("FIsEDit", jet.INT)],
        [[300 + i, "项目%d" % i, i % 3, i, 1, "F%d" % i, i % 2 == 0, 2, 5, 1 if i != 4 else 2, 8, 0] for i in range(8)])

    chained = ("基本工资*1.5$ZZ$" * 700) + rare + "$ZZ$结束"
    formula = jet.Table("t_paFormula", [
        jet.Column("FForID", jet.LONG), jet.Column("FForName", jet.TEXT, 40), jet.Column("FClsID", jet.LONG),
        jet.Column("FFormula", jet.MEMO), jet.Column("FIsEDit", jet.INT)],
        [[1, "短公式", 0, "A$ZZ$B$ZZ$", 0], [2, "长公式", 0, chained, 1], [3, "空公式", 0, "", 0]])

    zero = jet.Table("t_PAZeroset", [jet.Column("FClsID", jet.LONG), jet.Column("FZeroItemID", jet.LONG),
                                      jet.Column("FZeroLevel", jet.MONEY), jet.Column("FLastItemID", jet.LONG)],
                     [[0, 300, decimal.Decimal("0.01"), 301], [0, 302, decimal.Decimal("-922337203685477.5808"), 303]])
    taxinit = jet.Table("t_pa_Taxinit", [
        jet.Column("FTaxInID", jet.LONG), jet.Column("FClsID", jet.LONG), jet.Column("FName", jet.TEXT, 40),
        jet.Column("FTaxID", jet.LONG), jet.Column("FIncomItemID", jet.LONG), jet.Column("FTaxPeriod", jet.TEXT, 10),
        jet.Column("FCurrencyID", jet.TEXT, 10), jet.Column("FExchangeR", jet.DOUBLE), jet.Column("FItemID", jet.LONG),
        jet.Column("Fbasic", jet.DOUBLE), jet.Column("Fotherexp", jet.DOUBLE)],
        [[1, 0, "个税", 1, 1, "月", "RMB", 1.0, 2, 5000.0, 0.1 + 0.2]])
    pama = jet.Table("t_pa_TaxPama", [jet.Column("FTaxID", jet.LONG), jet.Column("FClsID", jet.LONG),
                                      jet.Column("FName", jet.TEXT, 40)], [[1, 0, "税率表"]])
    pamaref = jet.Table("t_pa_TaxPamaRef", [
        jet.Column("FTaxID", jet.LONG), jet.Column("FDegree", jet.INT), jet.Column("Fmindeg", jet.DOUBLE),
        jet.Column("Fmaxdeg", jet.DOUBLE), jet.Column("FtaxRate", jet.DOUBLE), jet.Column("Faddition", jet.DOUBLE)],
        [[1, g, [0, 3000, 12000][g], [3000, 12000, 25000][g], [0.03, 0.1, 0.2][g], [0, 210, 1410][g]]
         for g in range(3)])
    taxitem = jet.Table("t_pa_TaxPaItem", [jet.Column("FID", jet.LONG), jet.Column("FClsID", jet.LONG),
                                           jet.Column("FName", jet.TEXT, 40)], [[1, 0, "应税收入"], [2, 0, "税额"]])
    taxitemref = jet.Table("t_Pa_TaxPaItemRef", [jet.Column("FID", jet.LONG), jet.Column("FItemID", jet.LONG),
                                                 jet.Column("Fattrib", jet.INT)], [[1, 300, 1], [2, 301, -1]])
    itemref = jet.Table("t_Pa_ItemRef", [jet.Column("FItemRefID", jet.LONG), jet.Column("FType", jet.LONG),
                                         jet.Column("FNumber", jet.TEXT, 20), jet.Column("FName", jet.TEXT, 40)],
                        [[7000 + i, 1, "G%d" % i, "组%d" % i] for i in range(3)])
    itemreftype = jet.Table("t_Pa_ItemRefType", [jet.Column("FTypeID", jet.LONG), jet.Column("FName", jet.TEXT, 40),
                                                 jet.Column("FUnFisplay", jet.INT)], [[1, "职员类别", 0]])

    descriptor_columns = [
        ("FItemClassID", jet.LONG), ("FPropID", jet.LONG), ("FName", jet.TEXT), ("FSQLColumnName", jet.TEXT),
        ("FDataType", jet.LONG), ("FPrecision", jet.LONG), ("FScale", jet.LONG), ("FActualType", jet.LONG),
        ("FActualSize", jet.LONG), ("FBehavior", jet.TEXT), ("FBrNo", jet.TEXT), ("FSearch", jet.LONG),
        ("FAction", jet.TEXT), ("FSaveRule", jet.TEXT), ("FDefaultValue", jet.TEXT), ("FSrcTable", jet.TEXT),
        ("FSrcField", jet.TEXT), ("FDisplayField", jet.TEXT), ("FViewMask", jet.LONG), ("FFilterField", jet.LONG),
        ("FPageName", jet.TEXT), ("FComCall", jet.TEXT), ("FName_Cht", jet.TEXT), ("FName_En", jet.TEXT)]
    grade = "F_等级" if wide else "F_Grade"
    descriptors = []
    for n, (cls, column, datatype, precision) in enumerate([
            (2, "F_Region", 200, 20), (3, "F_Salary", 6, 19), (3, "F_JoinDate", 135, 0), (3, "F_Level", 11, 3),
            (3, grade, 200, 20), (81, "F_Swift", 200, 20), (3, "FName", 200, 80)]):
        row = [None] * len(descriptor_columns)
        row[0:6] = [cls, n + 1, column, column, datatype, precision]
        row[10] = "0"
        descriptors.append(row)
    propdesc = jet.Table("t_pa_itemPropDesc", [jet.Column(n, k) for n, k in descriptor_columns], descriptors)

    return [propdesc, item, department, personal, bank, paitem, formula, zero, taxinit, pama, pamaref, taxitem,
            taxitemref, itemref, itemreftype]


def build(version, codepage, tables):
    file = jet.JetFile(version, codepage)
    for table in tables:
        file.add_table(table)
    return file, file.build()


def page_of(file, number):
    return number * file.fmt.page_size


def write(path, data):
    with open(path, "wb") as out:
        out.write(data)


def write_damaged(out_dir, file, image):
    """Copies of values4.mdb damaged as files are found damaged."""
    size = file.fmt.page_size
    personal = next(t for t in file.tables if t.name == "t_pa_Personal")
    formula = next(t for t in file.tables if t.name == "t_paFormula")

    pages = len(image) // size
    write(os.path.join(out_dir, "truncated.mdb"), image[:size * (pages * 2 // 3)])

    # The usage map of the employees' details made a row of no length: the
    # row before it in the offset table is given the same start.
    damaged = bytearray(image)
    pointer = struct.unpack_from("<I", image, page_of(file, personal.definition_page) + 55)[0]
    page, row = pointer >> 8, pointer & 0xFF
    offsets = page_of(file, page) + file.fmt.row_count_offset + 2
    start = struct.unpack_from("<H", damaged, offsets + 2 * row)[0] & jet.OFFSET_MASK
    end = size if row == 0 else struct.unpack_from("<H", damaged, offsets + 2 * (row - 1))[0] & jet.OFFSET_MASK
    struct.pack_into("<H", damaged, offsets + 2 * row, end)
    write(os.path.join(out_dir, "usage-map.mdb"), bytes(damaged))
    del start

    # The last link of the long formula's chain points back to its first.
    damaged = bytearray(image)
    first = formula.chains[0]
    link = first
    while True:
        page, row = link >> 8, link & 0xFF
        base = page_of(file, page)
        start = struct.unpack_from("<H", damaged, base + file.fmt.row_count_offset + 2 + 2 * row)[0] & jet.OFFSET_MASK
        following = struct.unpack_from("<I", damaged, base + start)[0]
        if following == 0:
            struct.pack_into("<I", damaged, base + start, first)
            break
        link = following
    write(os.path.join(out_dir, "looped-chain.mdb"), bytes(damaged))

    # Three data pages of the employees' details overwritten with noise.
    damaged = bytearray(image)
    noise = random.Random(2028)
    for page in personal.data_pages[2:5]:
        damaged[page_of(file, page.number):page_of(file, page.number) + size] = bytes(
            noise.randrange(256) for _ in range(size))
    write(os.path.join(out_dir, "garbage-pages.mdb"), bytes(damaged))

    # The definition claims a row more than the data pages hold.
    damaged = bytearray(image)
    at = page_of(file, personal.definition_page) + 16
    struct.pack_into("<I", damaged, at, struct.unpack_from("<I", damaged, at)[0] + 1)
    write(os.path.join(out_dir, "row-count.mdb"), bytes(damaged))


def fixtures(template_sql, out_dir):
    os.makedirs(out_dir, exist_ok=True)
    for version, codepage in ((4, 1200), (3, 936)):
        tables = value_tables(version)
        file, image = build(version, codepage, tables)
        write(os.path.join(out_dir, "values%d.mdb" % version), image)
        write_expected(os.path.join(out_dir, "values%d.expected.sqlite" % version), template_sql, tables)
        if version == 4:
            write_damaged(out_dir, file, image)
            missing = [t for t in value_tables(version) if t.name != "t_Pa_ItemRefType"]
            write(os.path.join(out_dir, "missing-table.mdb"), build(version, codepage, missing)[1])


def seeds(out_dir):
    os.makedirs(out_dir, exist_ok=True)
    for version, codepage in ((4, 1200), (3, 936)):
        tables = value_tables(version)
        for table in tables:
            keep = [i for i in range(len(table.rows)) if i < 3 or i in table.moved]
            table.rows = [table.rows[i] for i in keep]
            table.deleted = {keep.index(i) for i in table.deleted if i in keep}
            table.moved = {keep.index(i) for i in table.moved if i in keep}
            for column in table.columns:
                column.added_at = min(column.added_at, 2)
        formula = next(t for t in tables if t.name == "t_paFormula")
        formula.rows[1][3] = "链" * 3000  # a chain of long-value rows
        write(os.path.join(out_dir, "seed%d.mdb" % version), build(version, codepage, tables)[1])


# -- an SQLite exchange file as a Jet file ---------------------------------

def column_kind(declared, values, version):
    declared = (declared or "").lower()
    kinds = {type(v) for v in values if v is not None}
    if kinds <= {int}:
        if declared == "byte" and all(0 <= v <= 255 for v in values if v is not None):
            return jet.BYTE, 0
        if all(-2 ** 31 <= v < 2 ** 31 for v in values if v is not None):
            return jet.LONG, 0
        return jet.DOUBLE, 0
    if kinds <= {int, float}:
        return (jet.MONEY, 0) if declared == "currency" else (jet.DOUBLE, 0)
    longest = max((len(v) for v in values if isinstance(v, str)), default=0)
    if longest > 255:
        return jet.MEMO, 0
    return jet.TEXT, 255


def from_sqlite(source, target, version, codepage):
    db = sqlite3.connect(source)
    file = jet.JetFile(version, codepage)
    for name in TEMPLATE_TABLES:
        info = list(db.execute("PRAGMA table_info(%s)" % name))
        rows = [list(r) for r in db.execute("SELECT * FROM %s ORDER BY rowid" % name)]
        columns = []
        for index, column in enumerate(info):
            kind, size = column_kind(column[2], [r[index] for r in rows], version)
            columns.append(jet.Column(column[1], kind, size or 255))
            if kind == jet.MONEY:
                for r in rows:
                    if r[index] is not None:
                        r[index] = decimal.Decimal(repr(r[index]))
            elif kind in (jet.TEXT, jet.MEMO):
                for r in rows:
                    if r[index] is not None and not isinstance(r[index], str):
                        r[index] = str(r[index])
        file.add_table(jet.Table(name, columns, rows))
    write(target, file.build())


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    commands = parser.add_subparsers(dest="command", required=True)
    made = commands.add_parser("fixtures")
    made.add_argument("template_sql")
    made.add_argument("out_dir")
    seeded = commands.add_parser("seeds")
    seeded.add_argument("out_dir")
    converted = commands.add_parser("from-sqlite")
    converted.add_argument("source")
    converted.add_argument("target")
    converted.add_argument("--version", type=int, choices=(3, 4), default=4)
    converted.add_argument("--codepage", type=int, default=None)
    args = parser.parse_args()
    if args.command == "fixtures":
        fixtures(args.template_sql, args.out_dir)
    elif args.command == "seeds":
        seeds(args.out_dir)
    else:
        codepage = args.codepage or (936 if args.version == 3 else 1200)
        from_sqlite(args.source, args.target, args.version, codepage)


if __name__ == "__main__":
    main()
