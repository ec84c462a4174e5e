/*
 * Checks FileDialog against the fixture's scripted fileDialogs. These answer each showing with the
 * next queued choice or a cancel, and log "open dialog <title>". The file also checks
 * qtNameFilters, which turns "label|patterns" pairs into Qt filter strings. listedBy applies one
 * such filter to a real folder to show what the dialog would list.
 */
#include "StationFixture.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/QtFileDialogs.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

class FileDialogComponent : public StationFixture { };

TEST_F(FileDialogComponent, RemembersTheChosenFileAndKeepsItOnCancel)
{
    platform::FileDialog dialog(platform::FileDialog::Kind::Open);
    dialog.title = "Seleccionar Mensaje Uno";
    fileDialogs.chooseNext("/tmp/uno.mp3");
    EXPECT_TRUE(dialog.exec());
    EXPECT_EQ(dialog.fileName, "/tmp/uno.mp3");
    fileDialogs.cancelNext();
    EXPECT_FALSE(dialog.exec());
    EXPECT_EQ(dialog.fileName, "/tmp/uno.mp3");
    // The cancelled showing was opened with the name chosen before.
    EXPECT_EQ(fileDialogs.lastRequest().fileName, "/tmp/uno.mp3");
    EXPECT_EQ(log.take(),
        (QStringList {
            "open dialog Seleccionar Mensaje Uno", "open dialog Seleccionar Mensaje Uno"}));
}

TEST_F(FileDialogComponent, RefusedFileKeepsTheDialogOpen)
{
    platform::FileDialog dialog(platform::FileDialog::Kind::Save);
    // A false answer from acceptHandler sends the dialog back for another choice. a.txt is
    // refused, a second showing takes b.wav, and the log gets two entries.
    dialog.acceptHandler = [](const QString& name) { return name.endsWith(".wav"); };
    fileDialogs.chooseNext("/tmp/a.txt");
    fileDialogs.chooseNext("/tmp/b.wav");
    EXPECT_TRUE(dialog.exec());
    EXPECT_EQ(dialog.fileName, "/tmp/b.wav");
    EXPECT_EQ(log.take().size(), 2);
}

TEST(QtNameFilters, PairsBecomeQtFilters)
{
    // "*.*" becomes "*", semicolon-separated patterns become space-separated, and a pattern with
    // more dots is kept as written.
    EXPECT_EQ(platform::qtNameFilters("All Files|*.*|mp3|*.mp3|wav|*.wav"),
        "All Files (*);;mp3 (*.mp3);;wav (*.wav)");
    EXPECT_EQ(platform::qtNameFilters("Sound|*.wav;*.mp3"), "Sound (*.wav *.mp3)");
    EXPECT_EQ(platform::qtNameFilters("Backups|*.*.bak"), "Backups (*.*.bak)");
}

// The patterns of a Qt name filter as the file dialog applies them to a folder.
QStringList listedBy(const QString& nameFilter, const QDir& folder)
{
    // The capture runs from the first "(" to the closing ")" at the end, so "mp3 (*.mp3)" gives
    // "*.mp3".
    const QRegularExpressionMatch patterns
        = QRegularExpression(QStringLiteral("\\((.*)\\)$")).match(nameFilter);
    return folder.entryList(patterns.captured(1).split(QLatin1Char(' ')), QDir::Files, QDir::Name);
}

TEST(QtNameFilters, AllFilesListsNamesWithoutADotToo)
{
    QTemporaryDir dir;
    for (const char* name : {"README", "cq.mp3", "llamada"})
        QFile(dir.filePath(QLatin1String(name))).open(QIODevice::WriteOnly);
    const QStringList filters
        = platform::qtNameFilters("All Files|*.*|mp3|*.mp3").split(QStringLiteral(";;"));
    // "*" lists README and llamada too, which a "*.*" pattern would skip because their names have
    // no dot.
    EXPECT_EQ(
        listedBy(filters[0], QDir(dir.path())), (QStringList {"README", "cq.mp3", "llamada"}));
    EXPECT_EQ(listedBy(filters[1], QDir(dir.path())), QStringList {"cq.mp3"});
}

} // namespace
