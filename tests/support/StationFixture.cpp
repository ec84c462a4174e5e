/*
 * Prepares each test. SetUp makes a Vexolan directory in a temporary one, enters it and installs
 * the fakes one service at a time. TearDown stops the program, uninstalls the services in reverse
 * order and returns to the former directory. startWith writes Config.cfg, copies the icons, builds
 * the windows and clears the log.
 */
#include "StationFixture.h"

#include "app/StationWindows.h"
#include "console/VexolanProyectoSeguridad.h"

#include <QDir>
#include <QFile>

void StationFixture::SetUp()
{
    // A failed ASSERT returns from SetUp, and the remaining steps are skipped.
    ASSERT_TRUE(dir_.isValid());
    previousDir_ = QDir::currentPath();
    // The working directory is named like the program's, so "..//Vexolan//" finds its icons.
    ASSERT_TRUE(QDir(dir_.path()).mkdir(QStringLiteral("Vexolan")));
    ASSERT_TRUE(QDir::setCurrent(workDir()));
    platform::Clocks::install(&clock);
    platform::MessageBoxes::install(&boxes);
    platform::FileDialogs::install(&fileDialogs);
    platform::HotKeyServices::install(&hotKeys);
    platform::SerialBackends::install(&serial);
    platform::Tones::install(&tones);
    platform::AudioBackends::install(&audio);
    platform::ModalDialogs::install(&modals);
}

void StationFixture::TearDown()
{
    // The windows go first, while the services they may use are still installed.
    stopStation();
    platform::ModalDialogs::install(nullptr);
    platform::AudioBackends::install(nullptr);
    platform::Tones::install(nullptr);
    platform::SerialBackends::install(nullptr);
    platform::HotKeyServices::install(nullptr);
    platform::FileDialogs::install(nullptr);
    platform::MessageBoxes::install(nullptr);
    platform::Clocks::install(nullptr);
    QDir::setCurrent(previousDir_);
}

void StationFixture::writeFile(const QString& name, const QByteArray& bytes) const
{
    QFile file(QDir(workDir()).filePath(name));
    // An ASSERT here returns only from writeFile, and the caller goes on.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

QByteArray StationFixture::readFile(const QString& name) const
{
    QFile file(QDir(workDir()).filePath(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void StationFixture::installIconFiles() const
{
    for (const char* name : {"IconoGeneral.ico", "IconoGeneralRojo.ico"}) {
        // Removed first, as QFile::copy does not overwrite.
        QFile::remove(QDir(workDir()).filePath(QLatin1String(name)));
        ASSERT_TRUE(QFile::copy(QStringLiteral(":/icons/") + QLatin1String(name),
            QDir(workDir()).filePath(QLatin1String(name))));
    }
}

void StationFixture::startStation()
{
    windows = startStationWindows();
}

void StationFixture::stopStation()
{
    windows.reset();
}

void StationFixture::startWith(const QByteArray& config)
{
    writeFile(QStringLiteral("Config.cfg"), config);
    installIconFiles();
    startStation();
    ASSERT_TRUE(windows);
    // The start-up's events are dropped, so a test sees only its own.
    log.clear();
}

TFormularioPrincipal& StationFixture::station() const
{
    return *FormularioPrincipal;
}
