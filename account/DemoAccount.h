#pragma once
#include "account/AccountCreate.h"
#include "account/AccountDatabase.h"

namespace account {

// Fills a freshly seeded account with realistic demo data of the given size:
// a second payroll category; auxiliary data types and entries (the employee
// groups among them); user-defined text, date and number columns per item
// class; a department tree coded 01, 01.01, ...; banks; employees with every
// personal field (Chinese names and addresses, valid identity numbers, Nulls
// in optional fields, quotes and line breaks in notes); wage items; multi-line
// formulas; zero-rounding; tax items, two tax rate tables with their grades and
// tax settings. The same size always gives the same account.
void FillDemoAccount(AccountDatabase &account, const DemoSize &size);

} // namespace account
