/*
 * Runs the ExportTests cases as a test program that needs no graphical display.
 */
#include "ExportTests.h"

#include <QTest>

QTEST_GUILESS_MAIN(ExportTests)
