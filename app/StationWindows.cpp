#include "app/StationWindows.h"

#include "console/VexolanProyectoSeguridad.h"
#include "dialogs/ABOUT.h"
#include "dialogs/Audio.h"
#include "dialogs/AyudaCastellano.h"
#include "dialogs/AyudaIngles.h"
#include "dialogs/Cruze.h"
#include "dialogs/HotKeys.h"
#include "dialogs/RetardoVox.h"
#include "dialogs/Tecla.h"
#include "dialogs/Tono.h"
#include "extptt/PttExterno.h"
#include "platform/ui/ErrorGuard.h"
#include "recorder/Grabador.h"

StationWindows::StationWindows()
{
    main_ = std::make_unique<TFormularioPrincipal>();
    main_->createAndShow();
    about_ = std::make_unique<TAboutBox>();
    keyChooser_ = std::make_unique<TFormTecla>();
    englishHelp_ = std::make_unique<TFormAyudaIngles>();
    spanishHelp_ = std::make_unique<TFormAyudaCastellano>();
    hotKeyList_ = std::make_unique<TFormHotKeys>();
    cwTone_ = std::make_unique<TForm1>();
    recorder_ = std::make_unique<TForm2>();
    audioDevices_ = std::make_unique<TForm3>();
    voxDelay_ = std::make_unique<TForm4>();
    radioAudioDevices_ = std::make_unique<TForm5>();
    externalPtt_ = std::make_unique<TForm6>();
    main_->bindKeyChooser();
    // The deferred start reaches other windows, so it waits for all of them.
    main_->startDeferredStart();
}

// The other windows go first; the main window, which they reach into, last.
StationWindows::~StationWindows()
{
    externalPtt_.reset();
    radioAudioDevices_.reset();
    voxDelay_.reset();
    audioDevices_.reset();
    recorder_.reset();
    cwTone_.reset();
    hotKeyList_.reset();
    spanishHelp_.reset();
    englishHelp_.reset();
    keyChooser_.reset();
    about_.reset();
    main_.reset();
}

std::unique_ptr<StationWindows> startStationWindows()
{
    try {
        return std::make_unique<StationWindows>();
    } catch (...) {
        platform::reportCurrentException();
        return nullptr;
    }
}
