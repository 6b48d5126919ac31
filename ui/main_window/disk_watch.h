#pragma once

#include <QFileSystemWatcher>
#include <QObject>
#include <QStringList>

namespace ghs {

// Watches the files a window shows for changes that others make on disk.
// A save by rename (another editor's, `mv new.dat text_eng.dat`) gives the
// name a new file, and a watch on the old one would hear nothing more: the
// folder is watched too, and every event arms the watch on each name anew,
// so that it follows the file the name holds now. It only reports that
// something may have changed; what did is for the caller to tell (by the
// files' stamps), which also keeps the window's own saves quiet.
class DiskWatch : public QObject {
    Q_OBJECT
public:
    explicit DiskWatch(QObject* parent = nullptr);

    // The files to watch from now on, empty names left out.
    void watch(const QStringList& files);

signals:
    void touched();

private:
    void arm();

    QFileSystemWatcher watcher_;
    QStringList files_;
};

}  // namespace ghs
