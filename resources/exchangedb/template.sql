-- The exchange database template, built into PaBaseData.bak beside the
-- component. Every export starts from a fresh copy of it and adds rows
-- (INSERT), fills user-defined columns (ALTER TABLE ... ADD, UPDATE); the
-- import's structure check looks up columns in exactly these letters.
--
-- Column types: the export writes numbers unquoted and texts and dates
-- quoted, so identifiers, codes and flags are INTEGER, amounts and rates REAL,
-- other numbers NUMERIC (kept whole when whole, fractional when not), texts
-- TEXT. Dates are TEXT too: they are written as the source's text (an
-- empty text when the source holds none), and TEXT keeps such a value exactly
-- as written where a numeric affinity would turn "20240101" into a number.
-- No column has a key or a constraint: an exchange file carries the source
-- account's rows as they are, and the import decides what it accepts.

PRAGMA application_id = 1348556868; -- 0x50615844, "PaXD": an exchange database
PRAGMA user_version = 1;            -- the format of these tables

BEGIN;

-- Property descriptors of the account's items, one row per property.
CREATE TABLE t_pa_itemPropDesc (
    FItemClassID INTEGER,
    FPropID INTEGER,
    FName TEXT,
    FSQLColumnName TEXT,
    FDataType INTEGER,
    FPrecision INTEGER,
    FScale INTEGER,
    FActualType INTEGER,
    FActualSize INTEGER,
    FBehavior TEXT,
    FBrNo TEXT,
    FSearch INTEGER,
    FAction TEXT,
    FSaveRule TEXT,
    FDefaultValue TEXT,
    FSrcTable TEXT,
    FSrcField TEXT,
    FDisplayField TEXT,
    FViewMask INTEGER,
    FFilterField INTEGER,
    FPageName TEXT,
    FComCall TEXT,
    FName_Cht TEXT,
    FName_En TEXT
);

-- Departments (class 2), employees (3) and banks (81).
CREATE TABLE t_pa_item (
    FItemID INTEGER,
    FItemclassID INTEGER,
    FNumber TEXT,
    FParentID INTEGER,
    FLevel INTEGER,
    FDetail INTEGER,
    FName TEXT,
    FFullName TEXT,
    FIsDelete INTEGER,
    FIsEdit INTEGER
);

-- Department details; user-defined columns are added by the export.
CREATE TABLE t_pa_Department (
    FItemID INTEGER,
    FNote TEXT,
    FDepMemoryCode TEXT
);

-- Employee details; user-defined columns are added by the export.
CREATE TABLE t_pa_Personal (
    FItemID INTEGER,
    FGender TEXT,
    FBirthday TEXT,
    FEmail TEXT,
    FAddress TEXT,
    FPhone TEXT,
    FID TEXT,
    FDuty TEXT,
    FDegree TEXT,
    FHireDate TEXT,
    FLeaveDate TEXT,
    FEmpGroupID INTEGER,
    FItemDepID INTEGER,
    FBankID INTEGER,
    FBankAccount TEXT,
    FNote TEXT,
    FPositionName TEXT,
    FPositionIndex INTEGER,
    FPerMemoryCode TEXT,
    FJobSysName TEXT,
    FCountryCode TEXT,
    FEverName TEXT,
    FNativePlace TEXT,
    FBirthPlace TEXT,
    FPostalcode TEXT,
    FHandsetCode TEXT,
    FHeight TEXT,
    FIdcardID TEXT,
    FIdAddress TEXT,
    FStartWorkTime TEXT,
    FCompanyTime TEXT,
    FIndueDate TEXT,
    FProbationterm NUMERIC,
    FCountWorkTime NUMERIC,
    FTitleName TEXT,
    FJobClassName TEXT,
    FCardType TEXT,
    FMarriedStatus TEXT,
    FBloodType TEXT,
    FPoliticsStatus TEXT,
    FNationality TEXT,
    FCountry TEXT,
    FSocialSecurityCode TEXT
);

-- Bank details; user-defined columns are added by the export.
CREATE TABLE t_pa_BankName (
    FItemID INTEGER,
    FLong NUMERIC
);

-- Wage items.
CREATE TABLE t_paitem (
    FItemID INTEGER,
    FItemName TEXT,
    Fattrib INTEGER,
    FSno INTEGER,
    FCurrencyID INTEGER,
    FEmpField TEXT,
    FIsPayRollData INTEGER,
    Fweisu INTEGER,
    FDataType INTEGER,
    FFieldType INTEGER,
    FFieldSize INTEGER,
    FIsEDit INTEGER
);

-- Calculation formulas; line breaks are stored as "$ZZ$".
CREATE TABLE t_paFormula (
    FForID INTEGER,
    FForName TEXT,
    FClsID INTEGER,
    FFormula TEXT,
    FIsEDit INTEGER
);

-- Zero-rounding settings.
CREATE TABLE t_PAZeroset (
    FClsID INTEGER,
    FZeroItemID INTEGER,
    FZeroLevel NUMERIC,
    FLastItemID INTEGER
);

-- Income-tax settings.
CREATE TABLE t_pa_Taxinit (
    FTaxInID INTEGER,
    FClsID INTEGER,
    FName TEXT,
    FTaxID INTEGER,
    FIncomItemID INTEGER,
    FTaxPeriod TEXT,
    FCurrencyID TEXT,
    FExchangeR REAL,
    FItemID INTEGER,
    Fbasic REAL,
    Fotherexp REAL
);

-- Tax rate tables and their grades.
CREATE TABLE t_pa_TaxPama (
    FTaxID INTEGER,
    FClsID INTEGER,
    FName TEXT
);

CREATE TABLE t_pa_TaxPamaRef (
    FTaxID INTEGER,
    FDegree INTEGER,
    Fmindeg REAL,
    Fmaxdeg REAL,
    FtaxRate REAL,
    Faddition REAL
);

-- Tax items and the wage items composing them.
CREATE TABLE t_pa_TaxPaItem (
    FID INTEGER,
    FClsID INTEGER,
    FName TEXT
);

CREATE TABLE t_Pa_TaxPaItemRef (
    FID INTEGER,
    FItemID INTEGER,
    Fattrib INTEGER
);

-- Auxiliary data and its types.
CREATE TABLE t_Pa_ItemRef (
    FItemRefID INTEGER,
    FType INTEGER,
    FNumber TEXT,
    FName TEXT
);

CREATE TABLE t_Pa_ItemRefType (
    FTypeID INTEGER,
    FName TEXT,
    FUnFisplay INTEGER
);

-- The export fills each user-defined column with one UPDATE per detail row
-- keyed on FItemID, and the import joins the details to their items on it.
CREATE INDEX ix_pa_Department_FItemID ON t_pa_Department (FItemID);
CREATE INDEX ix_pa_Personal_FItemID ON t_pa_Personal (FItemID);
CREATE INDEX ix_pa_BankName_FItemID ON t_pa_BankName (FItemID);
CREATE INDEX ix_pa_item_FItemID ON t_pa_item (FItemID);
-- The import reads departments, employees and banks in the order of their
-- numbers: read along this index, no sort has to finish before the first row.
CREATE INDEX ix_pa_item_Class_Number ON t_pa_item (FItemClassID, FNumber);

COMMIT;

VACUUM;
