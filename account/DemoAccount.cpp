/*
 * Fills an account with generated demo records drawn from the "demo" object of AccountData.
 * FillDemoAccount runs DemoBuilder::Build once, and the order of its steps matters. User columns
 * must exist before any detail row. Employees pick from the groups, departments and banks that
 * earlier steps collected, and formulas, zero settings and tax settings find wage items by name.
 * The generator has a fixed seed, so the same data and DemoSize give the same random choices on
 * each run. DemoSize sets the counts and an optional progress callback.
 */
#include "account/DemoAccount.h"
#include "host/ExchangeFormat.h"
#include "account/AccountRows.h"
#include "account/AccountSchema.h"
#include "account/AccountSeed.h"
#include "account/UserColumns.h"

#include <QDate>
#include <QJsonArray>
#include <QRandomGenerator>

namespace account {

namespace {

// A JSON string gives one entry per QChar, so "ab" gives "a" and "b". An array gives the texts of
// its elements, and any other value gives an empty list.
QStringList Strings(const QJsonValue &value)
{
    QStringList out;
    if (value.isString()) {
        for (const QChar c : value.toString())
            out.append(c);
        return out;
    }
    for (const QJsonValue v : value.toArray())
        out.append(v.toString());
    return out;
}

// Each digit is drawn on its own, so leading zeros can occur.
QString Digits(QRandomGenerator &rng, int count)
{
    QString out;
    for (int i = 0; i < count; ++i)
        out += QChar(u'0' + rng.bounded(10));
    return out;
}

// An 18-digit resident identity number with its check character.
QString IdentityNumber(const QString &region, const QDate &birth, bool male, int sequence)
{
    // The loop reads 17 characters of body, so region must hold six digits to add to the eight of
    // the date and the three of the order.
    static const int weights[] = {7, 9, 10, 5, 8, 4, 2, 1, 6, 3, 7, 9, 10, 5, 8, 4, 2};
    // The order is odd for men and even for women, from 1 to 998. Sequence 0 gives 1 for a man;
    // sequence 500 wraps to 1 and gives 3.
    const int order = (sequence % 499) * 2 + (male ? 1 : 2);
    const QString body =
        region + birth.toString(QStringLiteral("yyyyMMdd")) + QStringLiteral("%1").arg(order, 3, 10, QChar(u'0'));
    int sum = 0;
    for (int i = 0; i < 17; ++i)
        sum += body[i].digitValue() * weights[i];
    // The weighted digit sum modulo 11 indexes the eleven-character check string; a remainder of
    // 2, for example, appends 'X'.
    return body + QStringLiteral("10X98765432")[sum % 11];
}

struct DepartmentPlan {
    QString number, name, fullName;
    // Because children are appended after their parent, parent always indexes an earlier entry of
    // the plan.
    int parent = -1; // index in the plan, -1 for a top-level department
    int level = 1;
    int children = 0;
    qint64 id = 0;
};

class DemoBuilder {
public:
    DemoBuilder(AccountDatabase &account, const DemoSize &size)
        : m_account(account)
        , m_size(size)
        , m_data(AccountData().value(QLatin1String("demo")).toObject())
    {
    }

    void Build()
    {
        // The category array holds the class id at index 0 and the name at index 1.
        const QJsonArray category = m_data.value(QLatin1String("category")).toArray();
        InsertRow(m_account, QStringLiteral("t_pa_Category"), {QStringLiteral("FClsID"), QStringLiteral("FName")},
                  {category.at(0).toInt(), category.at(1).toString()});
        AuxiliaryData();
        // Columns are added to every detail class before any detail row, because InsertDetail
        // appends a value for each of them.
        for (const int itemClass : host::DetailClasses)
            AddUserColumns(itemClass);
        Departments();
        Banks();
        Employees();
        WageItems();
        Formulas();
        TaxSettings();
    }

private:
    QString Pick(const QString &list) { return Pick(Strings(m_data.value(list))); }
    // The list must not be empty. Between and DateBetween include both ends: Between(1, 10) can
    // give 10.
    QString Pick(const QStringList &list) { return list.at(m_rng.bounded(static_cast<int>(list.size()))); }
    int Between(int low, int high) { return low + m_rng.bounded(high - low + 1); }
    QDate DateBetween(const QDate &first, const QDate &last)
    {
        return first.addDays(m_rng.bounded(static_cast<int>(first.daysTo(last)) + 1));
    }
    QString Text(const char *key) const { return m_data.value(QLatin1String(key)).toString(); }

    QString PersonName(int index)
    {
        // A compound surname is used for indexes 7, 30, 53 and so on. Index 500 modulo 997 takes a
        // rare given name alone; otherwise a second given name is added two times in three. Parts
        // are joined without a space.
        const QString surname =
            index % 23 == 7 ? Pick(QStringLiteral("compoundSurnames")) : Pick(QStringLiteral("surnames"));
        QString given = Pick(QStringLiteral("givenNames"));
        if (index % 997 == 500)
            given = Pick(QStringLiteral("rareGivenNames"));
        else if (m_rng.bounded(3) != 0)
            given += Pick(QStringLiteral("givenNames"));
        return surname + given;
    }

    void AuxiliaryData()
    {
        for (const QJsonValue value : m_data.value(QLatin1String("auxTypes")).toArray()) {
            const QJsonObject type = value.toObject();
            const qint64 typeId = InsertRowReturningId(
                m_account, QStringLiteral("t_Pa_ItemRefType"), QStringLiteral("FTypeID"),
                {QStringLiteral("FName"), QStringLiteral("FUnFisplay")},
                {type.value(QLatin1String("name")).toString(), type.value(QLatin1String("hidden")).toInt()});
            // Only entries of a type that begins while m_groups is still empty are collected,
            // normally the first type's. If that type has no entries, the next type's are
            // collected.
            const bool groups = m_groups.isEmpty();
            for (const QJsonValue entry : type.value(QLatin1String("entries")).toArray()) {
                const QJsonArray e = entry.toArray();
                const qint64 id =
                    InsertRowReturningId(m_account, QStringLiteral("t_Pa_ItemRef"), QStringLiteral("FItemRefID"),
                                         {QStringLiteral("FType"), QStringLiteral("FNumber"), QStringLiteral("FName")},
                                         {typeId, e.at(0).toString(), e.at(1).toString()});
                if (groups)
                    m_groups.append(id);
            }
        }
    }

    // Text, date and number columns in turn; the numbers run currency, real, whole.
    void AddUserColumns(int itemClass)
    {
        const QJsonArray named =
            m_data.value(QLatin1String("userColumns")).toObject().value(QString::number(itemClass)).toArray();
        const QStringList generic = Strings(m_data.value(QLatin1String("userColumnGeneric")));
        // New descriptor ids continue from the class's highest existing FPropID.
        int propId = static_cast<int>(
            IdOrZero(m_account, QStringLiteral("SELECT MAX(FPropID) FROM t_pa_itemPropDesc WHERE FItemClassID = ?"),
                     {itemClass}));
        for (int i = 0; i < m_size.udf; ++i) {
            // Kinds cycle text, date and number. The numbers take (i / 3) % 3, so i = 2 is
            // Currency, 5 Real, 8 Integer and 11 Currency again. Texts get size 40.
            const int turn = i % 3;
            static const ColumnKind numbers[] = {ColumnKind::Currency, ColumnKind::Real, ColumnKind::Integer};
            ColumnDef column{QString(),
                             turn == 0   ? ColumnKind::Text
                             : turn == 1 ? ColumnKind::Date
                                         : numbers[(i / 3) % 3],
                             turn == 0 ? 40 : 0};
            DescriptorNames names;
            if (i < named.size()) {
                const QJsonArray n = named.at(i).toArray();
                column.name = n.at(0).toString();
                names = {n.at(1).toString(), n.at(2).toString(), n.at(3).toString()};
            } else {
                // The generic list holds three column-name patterns, one per turn, then three
                // descriptor-name patterns, each filled with i + 1.
                column.name = generic.at(turn).arg(i + 1);
                names = {generic.at(3).arg(i + 1), generic.at(4).arg(i + 1), generic.at(5).arg(i + 1)};
            }
            // The column is added to the detail table before its descriptor and before any rows
            // use it.
            m_account.Execute(AddColumnStatement(DetailTableOfClass(itemClass), column, m_account));
            AddDescriptor(m_account, itemClass, ++propId, column, names);
            m_userColumns[itemClass].append(column);
        }
    }

    host::Value UserValue(const ColumnDef &column, int itemClass, int index)
    {
        // Text is Null for indexes 3, 7, 11 and so on; date is Null for 4, 9, 14 and so on.
        // Currency is a whole part from 1000 to 999999 plus cents, Real is a multiple of 1/8 up to
        // 1250, and Integer is 0 to 100. Every call except a Null draws from the generator.
        switch (column.kind) {
        case ColumnKind::Text:
            if (index % 4 == 3)
                return host::Value();
            return itemClass == host::EmployeeClass ? Pick(QStringLiteral("skills")) : PersonName(index);
        case ColumnKind::Date:
            if (index % 5 == 4)
                return host::Value();
            return DateBetween(QDate(2005, 1, 1), QDate(2030, 12, 31)).toString(Qt::ISODate);
        case ColumnKind::Currency: return Between(1000, 999999) + Between(0, 99) / 100.0;
        case ColumnKind::Real: return Between(0, 10000) / 8.0;
        default: return Between(0, 100);
        }
    }

    // Inserts the detail row of an item with the given fixed values and the class's user-defined values.
    void InsertDetail(int itemClass, int index, QStringList columns, QList<host::Value> values)
    {
        // columns and values are taken by value so the user columns can be appended in matching
        // order.
        for (const ColumnDef &column : m_userColumns.value(itemClass)) {
            columns.append(column.name);
            values.append(UserValue(column, itemClass, index));
        }
        InsertRow(m_account, DetailTableOfClass(itemClass), columns, values);
    }

    qint64 InsertItem(int itemClass, const QString &number, qint64 parent, int level, bool detail, const QString &name,
                      const QString &fullName, bool deleted)
    {
        return InsertRowReturningId(
            m_account, QStringLiteral("t_pa_item"), QStringLiteral("FItemID"),
            {QStringLiteral("FItemClassID"), QStringLiteral("FNumber"), QStringLiteral("FParentID"),
             QStringLiteral("FLevel"), QStringLiteral("FDetail"), QStringLiteral("FName"), QStringLiteral("FFullName"),
             QStringLiteral("FIsDelete"), QStringLiteral("FIsEdit")},
            {itemClass, number, parent, level, detail ? 1 : 0, name, fullName, deleted ? 1 : 0, 0});
    }

    // A tree of fan-out four under about a fifth of the departments at the top.
    void Departments()
    {
        const int total = m_size.departments;
        const QStringList tops = Strings(m_data.value(QLatin1String("departments")));
        const QJsonArray levels = m_data.value(QLatin1String("subDepartments")).toArray();
        QList<DepartmentPlan> plan;
        // The top level is a fifth of the total, rounded up and at least one: 12 departments give
        // 3 tops. qMin keeps a total of 0 at no departments.
        const int topCount = qMax(1, (total + 4) / 5);
        const int width = topCount > 99 ? 3 : 2;
        for (int i = 0; i < qMin(topCount, total); ++i) {
            DepartmentPlan d;
            d.number = QStringLiteral("%1").arg(i + 1, width, 10, QChar(u'0'));
            // Names cycle through the top list, with a number added on later rounds: with five
            // names, index 7 gives the third name plus "2".
            d.name = tops.at(i % tops.size()) + (i >= tops.size() ? QString::number(i / tops.size() + 1) : QString());
            d.fullName = d.name;
            plan.append(d);
        }
        // Parents are filled in plan order, four children each, until the total is reached. For
        // 12, tops 01 to 03, then 01.01 to 01.04, 02.01 to 02.04 and 03.01.
        for (int parent = 0; plan.size() < total; ++parent) {
            while (plan[parent].children < 4 && plan.size() < total) {
                DepartmentPlan d;
                // p is used only before the append below, which can reallocate the plan.
                const DepartmentPlan &p = plan[parent];
                // Each level uses its own suffix list, deeper levels reuse the last one, and each
                // list needs at least four entries.
                const QStringList suffixes = Strings(levels.at(qMin(p.level - 1, static_cast<int>(levels.size()) - 1)));
                d.number = QStringLiteral("%1.%2").arg(p.number).arg(p.children + 1, 2, 10, QChar(u'0'));
                // Only children of a top department carry the parent's name. The full name joins
                // every ancestor with '_'.
                d.name = (p.level == 1 ? p.name : QString()) + suffixes.at(p.children);
                d.fullName = p.fullName + u'_' + d.name;
                d.parent = parent;
                d.level = p.level + 1;
                ++plan[parent].children;
                plan.append(d);
            }
        }
        const QStringList notes = Strings(m_data.value(QLatin1String("notes")));
        for (int i = 0; i < plan.size(); ++i) {
            DepartmentPlan &d = plan[i];
            // Insertion follows plan order, so a parent's id is set before its children's. A
            // department without children is a detail item and is collected for employees.
            d.id = InsertItem(host::DepartmentClass, d.number, d.parent < 0 ? 0 : plan[d.parent].id, d.level,
                              d.children == 0, d.name, d.fullName, false);
            const host::Value note = i % 3 == 0 ? host::Value() : host::Value(notes.at(i % notes.size()));
            InsertDetail(host::DepartmentClass, i,
                         {QStringLiteral("FItemID"), QStringLiteral("FNote"), QStringLiteral("FDepMemoryCode")},
                         {d.id, note, QStringLiteral("BM") + QString(d.number).remove(u'.')});
            if (d.children == 0)
                m_departments.append(d.id);
        }
    }

    void Banks()
    {
        const QStringList banks = Strings(m_data.value(QLatin1String("banks")));
        const QJsonArray places = m_data.value(QLatin1String("places")).toArray();
        for (int i = 0; i < m_size.banks; ++i) {
            // The city advances after each full round of bank names: with four names, banks 0 to 3
            // share the first place.
            const QString city = places.at((i / banks.size()) % places.size()).toArray().at(1).toString();
            const QString name = banks.at(i % banks.size()) + city + Text("branch");
            const qint64 id = InsertItem(host::BankClass, QStringLiteral("%1").arg(i + 1, 3, 10, QChar(u'0')), 0, 1,
                                         true, name, name, false);
            InsertDetail(host::BankClass, i, {QStringLiteral("FItemID"), QStringLiteral("FLong")},
                         {id, i % 2 == 0 ? 19 : 16});
            m_banks.append(id);
        }
    }

    void Employees()
    {
        const QJsonArray places = m_data.value(QLatin1String("places")).toArray();
        const QStringList notes = Strings(m_data.value(QLatin1String("notes")));
        // The values built below must follow the order of this column list exactly; InsertDetail
        // then appends the user columns.
        const QStringList columns = ColumnsOf(QStringLiteral("t_pa_Personal"));
        const QStringList genders = Strings(m_data.value(QLatin1String("genders")));
        for (int i = 0; i < m_size.employees; ++i) {
            if (m_size.progress && i % 1000 == 0)
                m_size.progress(i, m_size.employees);
            const QString name = PersonName(i);
            const bool male = m_rng.bounded(2) == 0;
            const QDate birth = DateBetween(QDate(1965, 1, 1), QDate(2003, 12, 31));
            const QJsonArray place = places.at(m_rng.bounded(static_cast<int>(places.size()))).toArray();
            const QString region = place.at(3).toString();
            const QString address = place.at(0).toString() +
                                    (place.at(0) == place.at(1) ? QString() : place.at(1).toString()) +
                                    place.at(2).toString() + Pick(QStringLiteral("streets")) +
                                    QString::number(Between(1, 300)) + Text("houseNumber");
            const QString identity = IdentityNumber(region, birth, male, i);
            const QDate started = birth.addYears(Between(18, 23)).addDays(Between(0, 200));
            const QDate hired = DateBetween(qMax(started, QDate(2000, 1, 1)), QDate(2024, 6, 30));
            const int probation = i % 2 == 0 ? 3 : 6;
            // Indexes 39, 79 and so on get no bank or account number, as does every employee when
            // there are no banks.
            const bool banked = !m_banks.isEmpty() && i % 40 != 39;
            const QString number = QStringLiteral("%1").arg(i + 1, 6, 10, QChar(u'0'));

            // Every hundredth employee, index 99, 199 and so on, is marked deleted.
            const qint64 id = InsertItem(host::EmployeeClass, number, 0, 1, true, name, name, i % 100 == 99);
            QList<host::Value> v;
            v.reserve(columns.size());
            // Optional values are Null on fixed index patterns, for example index % 10 == 9 for
            // the mail field and index % 30 == 29 for all but the leaving date. Identity and
            // address are each written twice. Years of service are whole 365-day spans from the
            // start date to a fixed day, never below 0.
            v << id << genders.at(male ? 0 : 1) << birth.toString(Qt::ISODate)
              << (i % 10 == 9 ? host::Value() : host::Value(QStringLiteral("e%1@example.com").arg(number))) << address
              << QStringLiteral("0%1-%2").arg(Between(10, 999)).arg(Between(20000000, 89999999)) << identity
              << Pick(QStringLiteral("duties")) << Pick(QStringLiteral("degrees")) << hired.toString(Qt::ISODate)
              << (i % 30 == 29 ? host::Value(hired.addDays(Between(30, 2000)).toString(Qt::ISODate)) : host::Value())
              << (i % 50 == 49 || m_groups.isEmpty() ? 0
                                                     : m_groups.at(m_rng.bounded(static_cast<int>(m_groups.size()))))
              << (m_departments.isEmpty() ? 0 : m_departments.at(m_rng.bounded(static_cast<int>(m_departments.size()))))
              << (banked ? m_banks.at(m_rng.bounded(static_cast<int>(m_banks.size()))) : 0)
              << (banked ? host::Value(QStringLiteral("6222") + Digits(m_rng, 15)) : host::Value())
              << (i % 7 == 3 ? host::Value(notes.at(i % notes.size())) : host::Value())
              << Pick(QStringLiteral("positions")) << Between(1, 10) << QStringLiteral("ZY") + number
              << Pick(QStringLiteral("jobSystems")) << QStringLiteral("CN")
              << (i % 20 == 11 ? host::Value(Pick(QStringLiteral("formerNames"))) : host::Value())
              << place.at(0).toString() + place.at(1).toString() << place.at(1).toString() << place.at(4).toString()
              << QStringLiteral("13") + Digits(m_rng, 9) << QString::number(Between(150, 190)) << identity << address
              << started.toString(Qt::ISODate) << hired.toString(Qt::ISODate)
              << (i % 9 == 8 ? host::Value() : host::Value(hired.addMonths(probation).toString(Qt::ISODate)))
              << probation << qMax(0, static_cast<int>(started.daysTo(QDate(2024, 7, 1)) / 365))
              << Pick(QStringLiteral("titles")) << Pick(QStringLiteral("jobClasses")) << Text("cardType")
              << Pick(QStringLiteral("married")) << Pick(QStringLiteral("bloodTypes"))
              << Pick(QStringLiteral("politics")) << Pick(QStringLiteral("nationalities")) << Text("country")
              << (i % 6 == 5 ? host::Value() : host::Value(QStringLiteral("SB") + identity));
            InsertDetail(host::EmployeeClass, i, columns, v);
        }
        // A final call reports completion, since the loop reports only at multiples of 1000.
        if (m_size.progress)
            m_size.progress(m_size.employees, m_size.employees);
    }

    void WageItems()
    {
        // Sequence numbers continue from the highest existing FSno.
        int sequence = static_cast<int>(IdOrZero(m_account, QStringLiteral("SELECT MAX(FSno) FROM t_paitem"), {}));
        for (const QJsonValue value : m_data.value(QLatin1String("wageItems")).toArray()) {
            const QJsonArray e = value.toArray();
            // The values fill every column except FItemID, in the order ColumnsOf returns them.
            InsertRow(m_account, QStringLiteral("t_paitem"),
                      ColumnsOf(QStringLiteral("t_paitem"), {QStringLiteral("FItemID")}),
                      {e.at(0).toString(), e.at(1).toInt(), ++sequence, 1, QStringLiteral(""), e.at(2).toInt(), 2, 5, 1,
                       8, 0});
        }
    }

    qint64 WageItemId(const QString &name)
    {
        // A wage item is found by name, so this works only after WageItems has inserted it.
        return IdOrZero(m_account, QStringLiteral("SELECT FItemID FROM t_paitem WHERE FItemName = ?"), {name});
    }

    void Formulas()
    {
        for (const QJsonValue value : m_data.value(QLatin1String("formulas")).toArray()) {
            const QJsonObject f = value.toObject();
            InsertRow(m_account, QStringLiteral("t_paFormula"),
                      {QStringLiteral("FForName"), QStringLiteral("FClsID"), QStringLiteral("FFormula"),
                       QStringLiteral("FIsEdit")},
                      {f.value(QLatin1String("name")).toString(), f.value(QLatin1String("category")).toInt(),
                       Strings(f.value(QLatin1String("lines"))).join(QStringLiteral("\r\n")), 0});
        }
        for (const QJsonValue value : m_data.value(QLatin1String("zero")).toArray()) {
            const QJsonObject z = value.toObject();
            InsertRow(m_account, QStringLiteral("t_PAZeroset"),
                      {QStringLiteral("FClsID"), QStringLiteral("FZeroItemID"), QStringLiteral("FZeroLevel"),
                       QStringLiteral("FLastItemID")},
                      {z.value(QLatin1String("category")).toInt(),
                       WageItemId(z.value(QLatin1String("item")).toString()), z.value(QLatin1String("level")).toInt(),
                       WageItemId(z.value(QLatin1String("last")).toString())});
        }
    }

    void TaxSettings()
    {
        QHash<QString, qint64> taxItems, taxTables;
        for (const QJsonValue value : m_data.value(QLatin1String("taxItems")).toArray()) {
            const QJsonObject t = value.toObject();
            const QString name = t.value(QLatin1String("name")).toString();
            const qint64 id = InsertRowReturningId(m_account, QStringLiteral("t_pa_TaxPaItem"), QStringLiteral("FID"),
                                                   {QStringLiteral("FClsID"), QStringLiteral("FName")},
                                                   {t.value(QLatin1String("category")).toInt(), name});
            taxItems.insert(name, id);
            for (const QJsonValue part : t.value(QLatin1String("parts")).toArray())
                InsertRow(m_account, QStringLiteral("t_Pa_TaxPaItemRef"),
                          {QStringLiteral("FID"), QStringLiteral("FItemID"), QStringLiteral("Fattrib")},
                          {id, WageItemId(part.toArray().at(0).toString()), part.toArray().at(1).toInt()});
        }
        for (const QJsonValue value : m_data.value(QLatin1String("taxTables")).toArray()) {
            const QJsonObject t = value.toObject();
            const QString name = t.value(QLatin1String("name")).toString();
            const qint64 id = InsertRowReturningId(m_account, QStringLiteral("t_pa_TaxPama"), QStringLiteral("FTaxID"),
                                                   {QStringLiteral("FClsID"), QStringLiteral("FName")},
                                                   {t.value(QLatin1String("category")).toInt(), name});
            taxTables.insert(name, id);
            for (const QJsonValue grade : t.value(QLatin1String("grades")).toArray()) {
                const QJsonArray g = grade.toArray();
                InsertRow(m_account, QStringLiteral("t_pa_TaxPamaRef"),
                          {QStringLiteral("FTaxID"), QStringLiteral("FDegree"), QStringLiteral("Fmindeg"),
                           QStringLiteral("Fmaxdeg"), QStringLiteral("FtaxRate"), QStringLiteral("Faddition")},
                          {id, g.at(0).toInt(), g.at(1).toDouble(), g.at(2).toDouble(), g.at(3).toDouble(),
                           g.at(4).toDouble()});
            }
        }
        for (const QJsonValue value : m_data.value(QLatin1String("taxSettings")).toArray()) {
            const QJsonObject s = value.toObject();
            InsertRow(m_account, QStringLiteral("t_pa_Taxinit"),
                      {QStringLiteral("FClsID"), QStringLiteral("FName"), QStringLiteral("FTaxID"),
                       QStringLiteral("FIncomItemID"), QStringLiteral("FTaxPeriod"), QStringLiteral("FCurrencyID"),
                       QStringLiteral("FExchangeR"), QStringLiteral("FItemID"), QStringLiteral("Fbasic"),
                       QStringLiteral("Fotherexp")},
                      {s.value(QLatin1String("category")).toInt(), s.value(QLatin1String("name")).toString(),
                       taxTables.value(s.value(QLatin1String("table")).toString()),
                       taxItems.value(s.value(QLatin1String("income")).toString()),
                       s.value(QLatin1String("period")).toString(), s.value(QLatin1String("currency")).toString(),
                       s.value(QLatin1String("rate")).toDouble(),
                       taxItems.value(s.value(QLatin1String("item")).toString()),
                       s.value(QLatin1String("basic")).toDouble(), s.value(QLatin1String("other")).toDouble()});
        }
    }

    AccountDatabase &m_account;
    DemoSize m_size;
    QJsonObject m_data;
    // The fixed seed makes every run draw the same sequence.
    QRandomGenerator m_rng{20240601};
    QList<qint64> m_groups;      // the entries of the first auxiliary type: employee groups
    QList<qint64> m_departments; // departments without children, where employees work
    QList<qint64> m_banks;
    // The user columns added for each item class, in the order InsertDetail appends their values.
    QHash<int, QList<ColumnDef>> m_userColumns;
};

} // namespace

void FillDemoAccount(AccountDatabase &account, const DemoSize &size)
{
    // A fresh builder starts with empty lists and a reseeded generator on each call.
    DemoBuilder(account, size).Build();
}

} // namespace account
