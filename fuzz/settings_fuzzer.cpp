// Any bytes as the settings file: read, written back, read again.
//
// What is checked, for every input:
//  - reading never fails and never crashes;
//  - the file written holds the lines read, in the encoding read: read again, it gives the same
//    lines, and written again, the same bytes;
//  - the file written is the input byte for byte, unless the input has a line break other than
//    CR LF (the store writes every line break as CR LF) or bytes that the encoding its mark
//    names cannot hold (the store reads them as U+FFFD, and drops a last odd byte of UTF-16);
//    a file without a mark that is not UTF-8 is Latin-1, which holds every byte;
//  - values set by name after reading, including some Latin-1 cannot hold, read back after a
//    write and a read.

#include "FuzzFiles.h"

#include "station/SettingsStore.h"
#include "platform/ui/Error.h"

#include <QStringDecoder>
#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace {

SettingsStore load(const QString& path)
{
    SettingsStore store;
    try {
        if (!store.loadFromFile(path))
            FuzzFiles::fail("the settings file was not found");
    } catch (const platform::Error&) {
        FuzzFiles::fail("the settings file could not be read");
    }
    return store;
}

QByteArray save(const SettingsStore& store)
{
    const QString path = FuzzFiles::path(QStringLiteral("Written.cfg"));
    try {
        store.saveToFile(path);
    } catch (const platform::Error&) {
        FuzzFiles::fail("the settings file could not be written");
    }
    return FuzzFiles::read(path);
}

bool onlyCrLfBreaks(const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const bool crLf = text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n';
        if (crLf)
            ++i;
        else if (text[i] == u'\r' || text[i] == u'\n')
            return false;
    }
    return true;
}

// The text of the bytes in the encoding, and whether it holds every byte. A mark after the
// file's own is text.
bool decodesExactly(QStringConverter::Encoding encoding, QByteArrayView bytes, QString* text)
{
    QStringDecoder decoder(
        encoding, QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
    *text = decoder.decode(bytes);
    // Qt drops a last odd byte of UTF-16 without an error.
    const bool wholeUnits = encoding == QStringConverter::Utf8 || bytes.size() % 2 == 0;
    return !decoder.hasError() && wholeUnits;
}

// True when the store must write the bytes back unchanged.
bool writtenBackExactly(const QByteArray& bytes)
{
    QString text;
    bool exact = true;
    if (bytes.startsWith("\xEF\xBB\xBF"))
        exact = decodesExactly(QStringConverter::Utf8, QByteArrayView(bytes).sliced(3), &text);
    else if (bytes.startsWith("\xFF\xFE"))
        exact = decodesExactly(QStringConverter::Utf16LE, QByteArrayView(bytes).sliced(2), &text);
    else if (bytes.startsWith("\xFE\xFF"))
        exact = decodesExactly(QStringConverter::Utf16BE, QByteArrayView(bytes).sliced(2), &text);
    else if (!decodesExactly(QStringConverter::Utf8, bytes, &text))
        text = QString::fromLatin1(bytes);
    return exact && onlyCrLfBreaks(text);
}

// Gives the first names of the file new values, two of them beyond Latin-1, and adds a name.
QList<std::pair<QString, QString>> changeValues(SettingsStore& store)
{
    QList<std::pair<QString, QString>> changed;
    for (const QString& line : store.lines()) {
        const qsizetype equals = line.indexOf(u'=');
        if (equals < 0 || changed.size() == 4)
            continue;
        const QString name = line.left(equals);
        // Names are matched regardless of case: a second spelling names the same line.
        const auto sameName
            = [&](const auto& pair) { return pair.first.compare(name, Qt::CaseInsensitive) == 0; };
        if (std::any_of(changed.begin(), changed.end(), sameName))
            continue;
        const QString value
            = store.value(name) + (changed.size() % 2 ? QStringLiteral("ü") : QStringLiteral("€"));
        store.setValue(name, value);
        changed.append({name, value});
    }
    const QString added = QStringLiteral("Fuzz%1").arg(store.lines().size());
    if (store.value(added).isEmpty()) {
        store.setValue(added, QStringLiteral("1"));
        changed.append({added, QStringLiteral("1")});
    }
    return changed;
}

void checkRoundTrip(const QByteArray& input)
{
    const SettingsStore read = load(FuzzFiles::write(QStringLiteral("Config.cfg"), input));
    const QByteArray written = save(read);
    if (writtenBackExactly(input) && written != input)
        FuzzFiles::fail("a file was not written back byte for byte");
    const SettingsStore reread = load(FuzzFiles::write(QStringLiteral("Again.cfg"), written));
    if (reread.lines() != read.lines())
        FuzzFiles::fail("the lines written back read differently");
    if (save(reread) != written)
        FuzzFiles::fail("a file written back was not written back byte for byte");
}

void checkChangedValues(const QByteArray& input)
{
    SettingsStore store = load(FuzzFiles::write(QStringLiteral("Config.cfg"), input));
    const auto changed = changeValues(store);
    const SettingsStore reread = load(FuzzFiles::write(QStringLiteral("Again.cfg"), save(store)));
    for (const auto& [name, value] : changed) {
        if (store.value(name) != value || reread.value(name) != value)
            FuzzFiles::fail("a value set did not read back");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    checkRoundTrip(input);
    checkChangedValues(input);
    return 0;
}
