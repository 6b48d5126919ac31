/*
 * Reports through `touched()` that something happened to the given files or in their directories;
 * the receiver has to find out what.
 */
#include "ui/main_window/disk_watch.h"


#include <QFileInfo>

namespace ghs {

DiskWatch::DiskWatch(QObject* parent) : QObject(parent)
{
    const auto onEvent = [this] {
        // Qt stops watching a file once it is removed or replaced, so the files are added again
        // after each event.
        arm();
        emit touched();
    };
    connect(&watcher_, &QFileSystemWatcher::fileChanged, this, onEvent);
    connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, onEvent);
}

void DiskWatch::watch(const QStringList& files)
{
    files_.clear();
    if (!watcher_.directories().isEmpty())
        watcher_.removePaths(watcher_.directories());
    for (const QString& file : files) {
        if (file.isEmpty())
            continue;
        const QFileInfo info(file);
        files_ << info.absoluteFilePath();
        // Watching the directory too reveals a file that appears later.
        watcher_.addPath(info.absolutePath());
    }
    arm();
}

void DiskWatch::arm()
{
    if (!watcher_.files().isEmpty())
        watcher_.removePaths(watcher_.files());
    // Missing files are skipped here and picked up by a later directory event.
    for (const QString& file : files_)
        if (QFileInfo::exists(file))
            watcher_.addPath(file);
}

}  // namespace ghs
