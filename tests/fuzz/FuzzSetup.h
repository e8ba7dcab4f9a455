#pragma once
#include "host/Dictionary.h"

#include <QString>

// What the fuzz targets that run the engines share: the process set up as
// the command line sets it up, an empty account made once and copied afresh
// for each input, and the parameters of a whole import.
namespace fuzz {

// Registers the suite's objects, points the component folder at the build's,
// and logs into an empty account in a private folder. Once per process.
void Start(int argc, char **argv);

// The account of the session, made empty again; returns its path.
QString FreshAccount();

// Every kind switched on, payroll category 1, no ranges.
host::Dictionary ImportParams();

} // namespace fuzz
