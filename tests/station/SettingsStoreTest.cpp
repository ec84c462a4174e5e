/*
 * Tests the line-based settings file. Each table row writes bytes, loads them, reads one name,
 * sets one name, saves and compares the bytes written. Other tests cover a store never loaded, a
 * missing file, an unreadable file, and a folder where no temporary file can be made. In all of
 * them, a failed load keeps the lines already set.
 */
#include "station/SettingsStore.h"
#include "StationFixture.h"
#include "WithoutRootFileAccess.h"
#include "platform/ui/Error.h"

#include <QFile>
#include <QFileInfo>
#include <QStringEncoder>

namespace {

// One round trip: the file's bytes before, a name and its expected value, a name and value to set,
// and the bytes expected after saving.
struct StoreCase {
    const char* name;
    QByteArray fileIn;
    const char* key;
    QString expectedValue;
    const char* setKey;
    QString setValue;
    QByteArray fileOut;
};

// Encodes without a byte order mark, so the table's rows add their marks by hand.
QByteArray utf16(QStringConverter::Encoding encoding, const QString& text)
{
    return QStringEncoder(encoding).encode(text);
}

// A non-ASCII value that shows whether each encoding survives the round trip.
const QString micro = QString::fromUtf8("Micrófono (USB)");

class StoreFile : public StationFixture, public ::testing::WithParamInterface<StoreCase> { };

TEST_P(StoreFile, ReadsSetsAndWritesBack)
{
    const StoreCase& c = GetParam();
    writeFile("Config.cfg", c.fileIn);
    SettingsStore store;
    store.loadFromFile("Config.cfg");
    EXPECT_EQ(store.value(c.key), c.expectedValue);
    store.setValue(c.setKey, c.setValue);
    store.saveToFile("Config.cfg");
    EXPECT_EQ(readFile("Config.cfg"), c.fileOut);
}

// The rows pin down the rules. Names match without regard to case, but the setter's spelling is
// written. The first duplicate is both read and replaced. An empty value removes only the first
// matching line. Notes and blank lines stay in place. Byte order marks and invalid UTF-8 bytes are
// kept. A Latin file given wider text becomes UTF-8. Lone LF or CR becomes CRLF, and a missing
// final line end stays missing.
INSTANTIATE_TEST_SUITE_P(Table, StoreFile,
    ::testing::Values(StoreCase {"NameCaseIgnoredAndRewritten", "ingles=1\r\nVox=3\r\n", "Ingles",
                          "1", "Ingles", "0", "Ingles=0\r\nVox=3\r\n"},
        StoreCase {"BlankBeforeEqualsIsAnotherName", "Ingles =1\r\n", "Ingles", "", "Ingles", "1",
            "Ingles =1\r\nIngles=1\r\n"},
        StoreCase {"FirstOfDuplicatesWins", "Vox=3\r\nVox=5\r\n", "Vox", "3", "Vox", "7",
            "Vox=7\r\nVox=5\r\n"},
        StoreCase {"ValueMayHoldEquals", "AudioIn=a=b \r\n", "AudioIn", "a=b ", "Port", "ttyUSB0",
            "AudioIn=a=b \r\nPort=ttyUSB0\r\n"},
        StoreCase {"NotesStayInPlace", "; mine\r\n\r\nFoo=bar\r\nVox=1\r\n", "Foo", "bar", "Vox",
            "2", "; mine\r\n\r\nFoo=bar\r\nVox=2\r\n"},
        StoreCase {"EmptyValueRemovesFirstLine", "Port=ttyS1\r\nVox=1\r\nPort=x\r\n", "Port",
            "ttyS1", "Port", "", "Vox=1\r\nPort=x\r\n"},
        StoreCase {
            "RemovingAbsentNameChangesNothing", "Vox=1\r\n", "Port", "", "Port", "", "Vox=1\r\n"},
        StoreCase {"Utf8WithMark",
            "\xEF\xBB\xBF"
            "AudioIn="
                + micro.toUtf8() + "\r\n",
            "AudioIn", micro, "Vox", "1",
            "\xEF\xBB\xBF"
            "AudioIn="
                + micro.toUtf8() + "\r\nVox=1\r\n"},
        StoreCase {"Utf16LEWithMark",
            "\xFF\xFE" + utf16(QStringConverter::Utf16LE, "AudioIn=" + micro + "\r\n"), "AudioIn",
            micro, "Vox", "1",
            "\xFF\xFE" + utf16(QStringConverter::Utf16LE, "AudioIn=" + micro + "\r\nVox=1\r\n")},
        StoreCase {"Utf16BEWithMark",
            "\xFE\xFF" + utf16(QStringConverter::Utf16BE, "AudioIn=" + micro + "\r\n"), "AudioIn",
            micro, "Vox", "1",
            "\xFE\xFF" + utf16(QStringConverter::Utf16BE, "AudioIn=" + micro + "\r\nVox=1\r\n")},
        StoreCase {"SecondMarkIsText",
            "\xFF\xFE" + utf16(QStringConverter::Utf16LE, QChar(0xFEFF) + QString("Vox=1\r\n")),
            "Vox", "", "Mic", "2",
            "\xFF\xFE"
                + utf16(QStringConverter::Utf16LE, QChar(0xFEFF) + QString("Vox=1\r\nMic=2\r\n"))},
        StoreCase {"Utf8WithoutMark", "AudioIn=" + micro.toUtf8() + "\r\n", "AudioIn", micro, "Vox",
            "1", "AudioIn=" + micro.toUtf8() + "\r\nVox=1\r\n"},
        StoreCase {"InvalidUtf8KeptByteForByte",
            "AudioIn=Micr\xF3"
            "fono\r\n",
            "AudioIn", QString::fromUtf8("Micrófono"), "Vox", "1",
            "AudioIn=Micr\xF3"
            "fono\r\nVox=1\r\n"},
        StoreCase {"LatinFileTakingWiderTextBecomesUtf8", "A=\xF3\r\n", "A", QString::fromUtf8("ó"),
            "AudioIn", QString::fromUtf8("Мик"),
            "A=" + QString::fromUtf8("ó").toUtf8()
                + "\r\nAudioIn=" + QString::fromUtf8("Мик").toUtf8() + "\r\n"},
        StoreCase {"LfOnlyBecomesCrLf", "Vox=1\nMic=2\n", "Mic", "2", "Msg", "3",
            "Vox=1\r\nMic=2\r\nMsg=3\r\n"},
        StoreCase {"CrOnlyBecomesCrLf", "Vox=1\rMic=2\r", "Mic", "2", "Msg", "3",
            "Vox=1\r\nMic=2\r\nMsg=3\r\n"},
        StoreCase {"NoFinalLineEndKept", "Vox=1\r\nMic=2", "Mic", "2", "Msg", "3",
            "Vox=1\r\nMic=2\r\nMsg=3"},
        StoreCase {"EmptyFile", "", "Vox", "", "Vox", "4", "Vox=4\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

class Store : public StationFixture { };

// A never-loaded store holds one empty line, so the saved file starts with a bare CRLF.
TEST_F(Store, NeverLoadedStartsWithOneEmptyLine)
{
    SettingsStore store;
    store.setValue("Noise", "0");
    store.setValue("Port", "COM1");
    store.saveToFile("Config.cfg");
    EXPECT_EQ(readFile("Config.cfg"), "\r\nNoise=0\r\nPort=COM1\r\n");
}

TEST_F(Store, MissingFileIsAFirstStartAndKeepsTheStore)
{
    SettingsStore store;
    store.setValue("Vox", "1");
    // A missing file returns false and keeps the lines set before.
    EXPECT_FALSE(store.loadFromFile("Config.cfg"));
    EXPECT_EQ(store.lines(), (QStringList {"", "Vox=1"}));
}

TEST_F(Store, UnreadableFileRaisesNamingTheFileAndKeepsTheStore)
{
    writeFile("Config.cfg", "Vox=3\r\n");
    // Write-only permission makes the file unreadable to its owner.
    QFile::setPermissions(workDir() + "/Config.cfg", QFile::WriteOwner);
    SettingsStore store;
    store.setValue("Vox", "1");
    try {
        WithoutRootFileAccess asOperator;
        store.loadFromFile("Config.cfg");
        FAIL() << "load of an unreadable file succeeded";
    } catch (const platform::Error& error) {
        // The error must name the file by its full path in the work folder.
        EXPECT_TRUE(error.text().contains(workDir() + "/Config.cfg")) << error.text().toStdString();
    }
    EXPECT_EQ(store.lines(), (QStringList {"", "Vox=1"}));
}

// One row: the file's permissions before saving, and whether the save must succeed and change the
// file.
struct ReadOnlyFolderCase {
    const char* name;
    QFile::Permissions file;
    bool written;
};

class ReadOnlyFolder : public StationFixture,
                       public ::testing::WithParamInterface<ReadOnlyFolderCase> { };

// Without room for a temporary file the file itself is written, or left as it was.
TEST_P(ReadOnlyFolder, WritesTheFileInPlaceWhereItMay)
{
    writeFile("Config.cfg", "Vox=1\r\n");
    SettingsStore store;
    store.loadFromFile("Config.cfg");
    store.setValue("Vox", "9");
    QFile::setPermissions(workDir() + "/Config.cfg", GetParam().file);
    // The folder loses its write permission, so no new entry, such as a temporary file, can be
    // created there.
    QFile::setPermissions(workDir(), QFile::ReadOwner | QFile::ExeOwner);
    {
        WithoutRootFileAccess asOperator;
        if (GetParam().written)
            EXPECT_NO_THROW(store.saveToFile("Config.cfg"));
        else
            EXPECT_THROW(store.saveToFile("Config.cfg"), platform::Error);
    }
    // Permissions are restored first so the file can be read back.
    QFile::setPermissions(workDir(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QFile::setPermissions(workDir() + "/Config.cfg", QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_EQ(readFile("Config.cfg"), GetParam().written ? "Vox=9\r\n" : "Vox=1\r\n");
    // Either way, the owner can still read the file afterwards.
    EXPECT_EQ(
        QFileInfo(workDir() + "/Config.cfg").permissions() & QFile::ReadOwner, QFile::ReadOwner);
}

INSTANTIATE_TEST_SUITE_P(Table, ReadOnlyFolder,
    ::testing::Values(
        ReadOnlyFolderCase {"WritableFile", QFile::ReadOwner | QFile::WriteOwner, true},
        ReadOnlyFolderCase {"ReadOnlyFile", QFile::ReadOwner, false}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
