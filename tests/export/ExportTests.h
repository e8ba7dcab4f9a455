#pragma once
#include <QObject>

// The export's tests: the statements that the sections write (StatementTests.cpp)
// and whole runs with their log, progress, stop and error paths and the rows
// left in the exchange file (RunTests.cpp).
class ExportTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Statements
    void statements_data();
    void statements();
    void userColumnTypes_data();
    void userColumnTypes();
    void userColumnUpdates();
    void nullPrecision();
    void quotedValues_data();
    void quotedValues();
    void unquotedValues_data();
    void unquotedValues();
    void userColumnNames_data();
    void userColumnNames();
    void storedTexts();
    void preparedMatchesText_data();
    void preparedMatchesText();
    void accountTextsMatchDriverValues();

    // Runs
    void allSwitchesOff();
    void switchesAreOnOnlyWhenTrue();
    void listsWithoutRecords();
    void localizedLog();
    void serviceReplacesParams();
    void runStartsAfresh();
    void progress_data();
    void progress();
    void stopDuringSection_data();
    void stopDuringSection();
    void errorAtThirdRecord();
    void missingField();
    void failedCreation();
    void serviceCannotBeCreated();
};
