// The file a target is built in: a temporary file beside the target
// (".NAME.XXXXXX"), renamed over it when the build is complete and removed
// otherwise, also when the builder is interrupted by a signal.
#pragma once
#include <QByteArray>
#include <QString>
#include <csignal>

class TemporaryTarget {
public:
    TemporaryTarget() = default;
    ~TemporaryTarget() { Remove(); }
    TemporaryTarget(const TemporaryTarget&) = delete;
    TemporaryTarget& operator=(const TemporaryTarget&) = delete;

    // Creates an empty temporary file beside target and returns its open
    // descriptor (owned by the caller), or -1 with errno set.
    int Create(const QString& target);
    // The temporary file's path; empty when there is none.
    QString Path() const;
    // Gives the file mode 0755 and renames it over the target. False when
    // that fails; the temporary file is then removed.
    bool Commit();
    // Removes the temporary file, if any.
    void Remove();

    // Installs the handlers that remove a temporary file when the builder
    // is ended by SIGINT, SIGTERM, SIGHUP or SIGQUIT. Called once at start.
    static void InstallSignalCleanup();
    // Holds these signals back while a block of code must not be cut (a
    // resource update renaming its own temporary file).
    class SignalsHeld {
    public:
        SignalsHeld();
        ~SignalsHeld();
    private:
        sigset_t saved;
    };

private:
    QByteArray path;
    QByteArray target;
};
