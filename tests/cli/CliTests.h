#pragma once
#include <QObject>
#include <QStringList>
#include <QTemporaryDir>

// The paview command line driven as an executable: usage, refusals, round
// trip, statement log replay, stop by signal, progress on a terminal
// (test_cli.cpp); and what keeps a user's data safe: live files refused as
// targets, old targets kept until a run ends, files of unfinished exports
// marked, failed commits reported, read-only accounts and untouched sources
// (SafetyTests.cpp); exchange files sealed with a passphrase (SealedTests.cpp);
// targets of another kind and the causes of files that cannot be used
// (TargetTests.cpp); the history of an account's runs (HistoryTests.cpp).
class TestCommandLine : public QObject {
    Q_OBJECT

private:
    QString Path(const QString &name) const { return m_dir.filePath(name); }
    static QStringList Export(const QString &account, const QString &target)
    {
        return {QStringLiteral("export"), QStringLiteral("--account"), account, QStringLiteral("--to"), target};
    }
    static QStringList Import(const QString &account, const QString &source)
    {
        return {QStringLiteral("import"), QStringLiteral("--account"), account, QStringLiteral("--from"), source};
    }

    // --encrypt with the passphrase file of the sealed files.
    QStringList Sealing() const
    {
        return {QStringLiteral("--encrypt"), QStringLiteral("--passphrase-file"), m_passphraseFile};
    }
    void WriteSealedFixtures();

    static inline const QString SealedPassphrase = QStringLiteral("Sealed passphrase of the tests 7Qx!");

    QTemporaryDir m_dir;
    QString m_demo;
    QString m_large;
    QString m_text;
    QString m_passphraseFile; // SealedPassphrase, with a line break after it
    QString m_wrongPassphraseFile;
    QString m_sealed; // the demo account exported, sealed with SealedPassphrase

private Q_SLOTS:
    void initTestCase();

    void wrongUsage_data();
    void wrongUsage();
    void helpOfEachCommand_data();
    void helpOfEachCommand();
    void refusals_data();
    void refusals();
    void missingTemplateTouchesNothing();

    void roundTripBetweenAccounts();
    void runEndingOnAnErrorFails();
    void kindsAndLock();
    void completedInEveryLanguage_data();
    void completedInEveryLanguage();
    void categoryFromOptionElseSetting();
    void quotedCodesStayLiterals();
    void statementLogReplaysWithSqliteShell();
    void stopBySignal_data();
    void stopBySignal();
    void progressBarOnTerminal();
    void accountCreateTellsItsProgress();

    // SafetyTests.cpp
    void killedExportKeepsOldTarget();
    void failedExportKeepsOldTarget_data();
    void failedExportKeepsOldTarget();
    void importCommitFailureFails_data();
    void importCommitFailureFails();
    void readOnlyAccountExports();
    void readingLeavesNoSideFiles_data();
    void readingLeavesNoSideFiles();
    void nonAsciiColumnTravels();
    void exitStatusNotForgedByAFile();

    // ReportTests.cpp
    void refusedRowsReport();
    void previewChangesNothing();
    void exitStatusTellsRefusals();
    void danglingReferencesAreReported();
    void unwritableReportRefusesRun_data();
    void unwritableReportRefusesRun();

    // SealedTests.cpp
    void sealedRoundTrip();
    void sealedWrongUsage_data();
    void sealedWrongUsage();
    void passphraseTypedOnTerminal_data();
    void passphraseTypedOnTerminal();
    void damagedSealedFileRefused_data();
    void damagedSealedFileRefused();
    void encryptRefusesWhatASealedFileCannotHold();
    void sealedExportEndsUnfinished_data();
    void sealedExportEndsUnfinished();
    void sealedExportWithoutRoomKeepsOldTarget();

    // TargetTests.cpp
    void targetOfAnotherKindRefused_data();
    void targetOfAnotherKindRefused();
    void targetOfItsKindReplaced();
    void storageCauseNamed_data();
    void storageCauseNamed();
    // HistoryTests.cpp
    void historyOfAnAccount();
    void historyWrongUsage_data();
    void historyWrongUsage();
};
