#pragma once
#include <QString>
#include <memory>

namespace exchangedb {

// Where a draft goes when it is published: in the target's place, or, for
// what a stopped export wrote, beside the target under a name that says that
// it is incomplete (IncompleteExportPath), so that an earlier file at the
// target stays as it was.
enum class Placement { OverTarget, BesideTarget };

// Where the part that a stopped export wrote to target is kept:
// "<name>.incomplete.<suffix>" beside it ("<name>.incomplete" for a name
// without a suffix); a symbolic link at target is followed, as a draft
// follows it.
QString IncompleteExportPath(const QString &target);

// The exchange file of one export while the export writes it: a copy of the
// template in a temporary file beside the target, readable by its owner only
// and marked as the file of an export that has not completed. The export
// writes the draft and publishes it when the run completes, or beside the
// target when a stopped run keeps what it wrote; only then is a file
// replaced, in one rename. A run that fails, or is stopped and keeps nothing,
// drops the draft. A run that is killed leaves the old target as it was and a
// stray draft, recognisable by its name (".<target>.paview-export-XXXXXX"),
// which the next draft made in that folder removes.
class ExchangeDraft {
public:
    // Removes stray drafts of the folder, then copies the template beside the
    // target. Raises host::Error with a text in the user's language.
    static std::unique_ptr<ExchangeDraft> Create(const QString &templatePath, const QString &target);
    // The same draft left empty, for contents that the caller writes through
    // descriptor() (a sealed exchange file); refuses the same targets.
    static std::unique_ptr<ExchangeDraft> CreateEmpty(const QString &templatePath, const QString &target);

    // Removes the draft unless it was published.
    ~ExchangeDraft();
    ExchangeDraft(const ExchangeDraft &) = delete;
    ExchangeDraft &operator=(const ExchangeDraft &) = delete;

    // The temporary file the export writes.
    const QString &path() const { return m_path; }
    // The draft open for reading and writing.
    int descriptor() const { return m_lock; }
    // Flushes the draft to disk and renames it over the target, or over the
    // target's incomplete name, which must be a name the export may write;
    // every connection to the draft must be closed. Returns the path the
    // draft now bears. Raises host::Error.
    QString Publish(Placement placement = Placement::OverTarget);

    // True for a file name that a draft bears.
    static bool IsDraftName(const QString &fileName);

private:
    ExchangeDraft(QString path, QString target, QString templatePath, int lock);
    // Removes stray drafts of the target's folder and makes an empty draft.
    static std::unique_ptr<ExchangeDraft> Reserve(const QString &templatePath, const QString &target);

    QString m_path;
    QString m_target;
    QString m_templatePath;
    int m_lock; // an open descriptor holding flock() while the draft is in use
    bool m_published = false;
};

} // namespace exchangedb
