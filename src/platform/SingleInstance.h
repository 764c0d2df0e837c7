// Keeps a second copy of the window program from running. The guard is a
// lock file in the user's runtime directory; a copy that crashed leaves a
// lock whose process is gone, which the next start takes over.
#pragma once

#include <QString>
#include <memory>

class QLockFile;

class SingleInstance final {
public:
    enum class Outcome {
        First,          // this copy holds the lock until it ends
        AlreadyRunning, // another live copy holds it
        Unchecked,      // the lock could not be made (no runtime directory,
                        // no permission): the rule cannot be enforced
    };

    // name: the lock's file name inside the runtime directory.
    explicit SingleInstance(const QString &name);
    ~SingleInstance();

    Outcome acquire();
    QString lockPath() const { return m_path; }

    // The runtime directory's lock path for a name; empty when the system
    // has no runtime directory.
    static QString lockPathFor(const QString &name);

private:
    QString m_path;
    std::unique_ptr<QLockFile> m_lock;
};
